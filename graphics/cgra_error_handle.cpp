// CGraErrorHandle and the graphics library's message table.
#include "graphics/cgra_error_handle.h"

#include <cstring>

// Turns a numeric error code into the message that a thrown exception carries. The constructor
// hands its code to GrErrorText, which scans the table and returns a pointer to constant text; the
// constructor copies that text into m_text and splices the argument into the copy, so the table
// itself never changes. The array size and the scan's bound both come from kGrErrorCount, so a new
// record needs that count raised with it. Too many records do not compile, while too few leave
// trailing ones with code 0 and a null text.
const GR_ERROR_ENTRY kGrErrorTable[kGrErrorCount] = {
    {0, "Sorvane Error (0) \n Error Code not found. ", 0},
    {2401, "Sorvane Error (2401) \n Reading Graphic File. \n Graphic Format not available \n %s", 1},
    {2402, "Sorvane Error (2402) \n Reading Graphic File. \n File not found \n %s", 1},
    {2403, "Sorvane Error (2403) \n Reading Texture Image File. \n File not found. \n %s", 1},
    {2404, "Sorvane Error (2404) \n Reading Material File Error. \n File not found. \n %s", 1},
    {2405, "Sorvane Error (2405) \n Reading Background Image File. \n File not found. \n %s", 1},
    {2411, "Sorvane Error (2411) \n PRAVO Graphic Object File Error. \n Not PRAVO file format. \n %s", 1},
    {2412,
     "Sorvane Error (2412) \n WAVEFRONT Graphic Object File Error. \n Not WAVEFRONT file format. \n %s", 1},
    {2413,
     "Sorvane Error (2413) \n Velmar Binary Graphic Object File Error. \n Not Velmar Binary file format. \n %s",
     1},
    {2414, "Sorvane Error (2414) \n PRAVO Texture File Error. \n Not PRAVO Texture file format. \n %s", 1},
    {2415,
     "Sorvane Error (2415) \n PRAVO Textured Graphic Object Error. \n Not PRAVO Textured Graphic File format. "
     "\n %s",
     1},
    {2416, "Sorvane Error (2416) \n PRAVO Material File Error. \n Not PRAVO Material File format. \n %s", 1},
    {2417,
     "Sorvane Error (2417) \n WAVEFRONT Material File Error. \n Not WAVEFRONT Material File format. \n %s", 1},
    {2421, "Sorvane Error (2421) \n Reading Graphic File: \n Graphic Format not available \n %s", 1},
    {2422, "Sorvane Error (2422) \n Reading Texture Image File: \n Graphic Format not available \n %s", 1},
    {2423, "Sorvane Error (2423) \n Reading Material File: \n Material File Format not available \n %s", 1},
    {2431, "Sorvane Error (2431) \n Create Entity. \n Entity name already in use. \n %s", 1},
    {2432, "Sorvane Error (2432) \n Create Background. \n Background named already in use. \n %s", 1},
    {2433, "Sorvane Error (2433) \n Create Camera. \n Camera name already in use. \n %s", 1},
    {2434, "Sorvane Error (2434) \n Create Light. \n Light name already already in use. \n %s", 1},
    {2440, "Sorvane Error (2440) \n Material name not found. \n %s \n Adding Default Material.", 1},
    {2450, "Sorvane Error (2450) \n Texture Compile Render: Texture not resident.", 0},
    {2451, "Sorvane Error (2451) \n Texture Compile Render: Texture resident.", 0},
    {2460, "Sorvane Error (2460) \n Light Creation: Excesive number of lights.", 0},
    {2461, "Sorvane Error (2461) \n Light Deletion.", 0},
    {2470, "Sorvane Error (2470) \n Create  Cylindrical Arrow: Invalid input data.", 0},
    {2471, "Sorvane Error (2471) \n Create  Cylinder. \n Invalid number of faces.", 0},
    {2472, "Sorvane Error (2472) \n Create  Cylinder. \n Invalid radius.", 0},
    {2473, "Sorvane Error (2473) \n Create  Cylinder. \n Invalid directional line.", 0},
    {2474, "Sorvane Error (2474) \n Create  Sphere. \n Invalid input data.", 0},
    {2475, "Sorvane Error (2475) \n Create  Textured Cube. \n Invalid input data.", 0},
    {2476, "Sorvane Error (2476) \n Create  Cube. \n Invalid input data.", 0},
    {2477, "Sorvane Error (2477) \n Create  Plane Arrow. \n Invalid input data.", 0},
    {9999, "Sorvane Error (9999) \n Out of Memory", 0},
};

// Codes are compared one by one, so the records need not be sorted, and if two shared a code the
// earlier would win. Code 2402 stops at i = 2.
const char* GrErrorText(int code) {
  for (int i = 1; i < kGrErrorCount; ++i) {
    if (kGrErrorTable[i].code == code) return kGrErrorTable[i].text;
  }
  // Reached by any code without a record, such as 2406, and by 0 itself, so callers get a usable
  // string for every code.
  return kGrErrorTable[0].text;
}

// m_code keeps the code as thrown even when the text falls back: with 2406, GetCode returns 2406
// while the message shows error 0.
CGraErrorHandle::CGraErrorHandle(int code, const char* argument, int argumentLength)
    : m_code(code), m_text(GrErrorText(code)) {
  // The length only decides whether to substitute; it does not limit how much of the argument is
  // copied.
  if (argumentLength <= 0 || argument == nullptr) return;
  // Printf rules for a text whose only conversion is one "%s": the argument
  // goes in its place, a text without it stays unchanged. Substituting by hand
  // keeps the argument from ever being read as a format.
  const std::string::size_type at = m_text.find("%s");
  // Codes such as 2450 have no placeholder, and replace would throw std::out_of_range if given
  // npos. For 2402 with "a.bmp", two characters give way to five, so the text grows by three.
  if (at != std::string::npos) m_text.replace(at, 2, argument, std::strlen(argument));
}
