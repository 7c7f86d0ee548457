// CSportErrorHandle, the soccer program's own error object, and its message table.
#include "soccerapp/SportErrorHandle.h"

#include <cstring>

// Maps a numeric error code to a fixed message and wraps the two in an object that can be thrown
// and later asked for its code and text. Constructing a CSportErrorHandle looks the code up with
// SportErrorText, copies the message found into its own string and then puts an optional argument
// into that copy. The table itself is read-only, so one error's argument does not show up in
// another's text. Its first entry must stay first, because it is the answer for a code that is not
// found.
const SPORT_ERROR_ENTRY kSportErrorTable[] = {
    {0, "Quorra Error (0) \nError Code not found."},
    {5000, "Quorra Error (5000) \nInitializing Graphics: Impossible to create a Device Context"},
    {5001, "Quorra Error (5001) \nInitializing Graphics: Impossible to set up a Pixel Format"},
    {5002, "Quorra Error (5002) \nInitializing Graphics: Impossible to create a Rendering Context"},
    {5003, "Quorra Error (5003) \nApplication working directory exceeds the limit path \nPlease reinstall the "
           "application in other directory\t"},
    {5004, "Quorra Error (5004) \nDocument working directory exceeds the limit path \nPlease reinstall the "
           "application in other directory\t"},
    {5005, "Quorra Error (5005) \nScene definition file not found."},
    {5006, "Quorra Error (5006) \nScene definition file format undefined."},
    {5007, "Quorra Error (5007) \nReading object file error %s ."},
    {5008, "Quorra Error (5008) \nReading resgistry: access denied."},
    {5009, "Quorra Error (5009) \nReading resgistry: application not found."},
    {5010, "Quorra Error (5010) \nPlot creation error."},
    {5011, "Quorra Error (5011) \nThe number of open documents exceed the application limit (6). \nPlease close some "
           "document before opening any other."},
    {5012, "Quorra Error (5012) \nThe number of selected items exceed the application limit (30). \nPlease close "
           "some items before selecting any other."},
    {5013, "Quorra Error (5013) \nHelp file not found. "},
    {5014, "Quorra Error (5014) \nThere is not any browser application to visualize the help files. \nPlease "
           "install some browser application and \n associate the type extension 'htm' with it."},
    {5015, "Quorra Error (5015) \nIt is not possible to display the help."},
    {5016, "Quorra Error (5016) \nRendering context fatal error. \nThe application will be shut down."},
    {5021, "Quorra Error (5021) \nGraphic Object does not exist: %s "},
    {5022, "Quorra Error (5022) \nGraphic Scene not created."},
    {5023, "Quorra Error (5023) \nGraphic Trajectory Scene not created."},
    {5024, "Quorra Warning (5024) \nThis option will be applied in the next document open."},
    {5025, "Quorra Error (5025) \nMatrix undefined."},
    {5026, "Quorra Error (5026) \nReport file creation error."},
    {5027, "Quorra Error (5027) \nReport format file not found."},
    {5028, "Quorra Error (5028) \nNumerical Values Dialog creation error."},
    {5029, "Quorra Error (5029) \nTutorial demostration not installed."},
    {5030, "Quorra Error (5030) \nThere is not default printer. \nTo install and select a default printer, open the "
           "start button, choose settings, \nselect printers, and then select Add printer."},
    {5031, "Quorra Error (5031) \nThis swing is already opened. \nThe new active view belongs to this swing. "},
    {5032, "Quorra Warning (5032) \nPlayer Name field is empty. \nPlease, type a new player name. "},
    {5033, "Quorra Error (5033) \nCustomization field not supported. \nCheck the Swing File Version and your 3D "
           "Orvex version."},
    {5034, "Quorra Error (5034) \nUnable to get Graphic bitmap from screen!"},
    {5035, "Quorra Error (5035) \nUnable to get Graphic bitmap from screen!"},
    {5036, "Quorra Error (5036) \nUnable to get Graphic bitmap from screen!"},
    {5037, "Quorra Error (5037) \nQuorra resource unavailable."},
    {5038, "Quorra Error (5038) \nReading bitmap. Bitmap file empty."},
    {5039, "Quorra Error (5039) \nReading bitmap. Bitmap file not supported."},
    {5040, "Quorra Error (5040) \nReading bitmap file error."},
    {5041, "Quorra Error (5041) \nImpossible to compress bitmap file."},
    {5042, "Quorra Error (5042) \nImpossible to compress bitmap file."},
    {5043, "Quorra Error (5043) \nError reading bitmap file."},
    {5044, "Quorra Error (5044) \nError reading bitmap file."},
    {5045, "Quorra Error (5045) \nError writing bitmap file."},
    {5046, "Quorra Warning (5046) \nDo you want to view your swing without swing phases?."},
    {9999, "Quorra Error (9999) \nOut of Memory"},
};

// Computed beside the definition because the header declares the array without a size, where
// sizeof cannot be applied. The count includes entry 0.
const int kSportErrorCount = static_cast<int>(sizeof(kSportErrorTable) / sizeof(kSportErrorTable[0]));

// The result points at a string literal in the table, so it is never null, lasts as long as the
// program and must not be freed.
const char* SportErrorText(int code) {
  // Starts at 1 because entry 0 is the fallback, not a candidate. Code 0 matches nothing in the
  // loop and reaches the same text through the return below.
  for (int i = 1; i < kSportErrorCount; ++i)
    if (kSportErrorTable[i].code == code) return kSportErrorTable[i].text;
  // Code 6003, for example, has no entry, so it ends here with the "Error Code not found." text.
  return kSportErrorTable[0].text;
}

// Only the texts of 5007 and 5021 have a place for an argument. With 5007, "ball.obj" and length
// 8, "error %s ." becomes "error ball.obj .".
CSportErrorHandle::CSportErrorHandle(int code, const char* argument, int argumentLength)
    : m_code(code), m_text(SportErrorText(code)) {
  // The default arguments, null and 0, leave here with the table's text unchanged.
  if (argument == nullptr || argumentLength < 1) return;
  const std::string::size_type at = m_text.find("%s");
  // A text without a placeholder drops the argument: 5005 with a path still gives just the table's
  // sentence.
  if (at == std::string::npos) return;
  // The 2 is the length of the "%s" cut out. The argument goes in up to its terminating null
  // whatever argumentLength says, so it must be null-terminated.
  m_text.replace(at, 2, argument);
}
