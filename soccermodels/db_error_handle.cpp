// CDBErrorHandle: the message table of the table database and the texts built from it.
#include "soccermodels/db_error_handle.h"

#include <cstring>
#include <iterator>

namespace {

struct MESSAGE {
  int code;
  const char* format;
};

// Row 0 is the text of an unknown code.
constexpr MESSAGE kMessages[] = {
    {0, "Database Error (0)\nError Code not found."},
    {3000, "Database Error (3000)\nTable name already defined. \n %s"},
    {3001, "Database Error (3001)\nImpossible to open Database file. \n %s"},
    {3002, "Database Error (3002) \nDatabase file format undefined. \n %s"},
    {3003, "Database Error (3003) \nTable file format undefined. \n %s"},
    {3004, "Database Error (3004) \nImpossible to save Database file. \n %s"},
    {3005, "Database Error (3005) \nImpossible to access to field data. \n %s"},
    {3006, "Database Error (3006) \nImpossible to access to table. \n %s"},
    {3007, "Database Error (3007) \nImpossible to access to row. \n %s"},
    {3008, "Database Error (3008) \nRow name already defined. \n %s"},
    {3009, "Database Error (3009) \nImpossible to open Table file. \n %s"},
    {3010, "Database Error (3010) \nImpossible to save Table file. \n %s"},
    {3011, "Database Error (3011) \nField name already defined. \n %s"},
    {3012, "Database Error (3012) \nImpossible to create a field. \n %s"},
    {3013, "Database Error (3013) \nTable name already defined."},
    {9999, "Database Error (9999) \nOut of Memory"},
};

}  // namespace

const char* CDBErrorHandle::GetMessageFormat(int code) {
  for (auto it = std::next(std::begin(kMessages)); it != std::end(kMessages); ++it) {
    if (it->code == code) return it->format;
  }
  return kMessages[0].format;
}

// The argument goes in as text, never as a format: what a file holds is
// shown as it stands.
CDBErrorHandle::CDBErrorHandle(int code, const char* argument, int argumentLength)
    : m_code(code), m_text(GetMessageFormat(code)) {
  const std::size_t placeholder = m_text.find("%s");
  if (!argument || argumentLength < 1 || placeholder == std::string::npos) return;
  m_text.replace(placeholder, 2, argument, strnlen(argument, std::size_t(argumentLength)));
}
