// CSportErrorHandle, the soccer program's own error object, and its message table.
#pragma once

#include <string>

// Codes the soccer program raises itself.
enum SPORT_ERROR_CODE {
  kSportNoDeviceContext = 5000,
  kSportNoPixelFormat = 5001,
  kSportNoRenderingContext = 5002,
  kSportDefinitionNotFound = 5005,
  kSportDefinitionFormat = 5006,
  kSportObjectFile = 5007,
  kSportNoProgramPath = 5009,
  kSportPlotCreation = 5010,
  kSportTooManyDocuments = 5011,
  kSportTooManyItems = 5012,
  kSportHelpNotFound = 5013,
  kSportNoBrowser = 5014,
  kSportHelpFailed = 5015,
  kSportContextFatal = 5016,
  kSportNoObject = 5021,
  kSportNoScene = 5022,
  kSportNoOverlayScene = 5023,
  kSportNextOpen = 5024,
  kSportNumericalValuesCreation = 5028,
  kSportNoTutorial = 5029,
  kSportNoPrinter = 5030,
  kSportAlreadyOpen = 5031,
  kSportEmptyPlayerName = 5032,
  kSportCustomizationField = 5033,
  kSportNoScreenBitmap = 5034,
  kSportNoScreenBitmapRead = 5036,
  kSportOutOfMemory = 9999,
};

// One entry of the application's message table.
struct SPORT_ERROR_ENTRY {
  int code;
  const char* text;
};

// Entry 0 answers a code the table does not hold.
extern const SPORT_ERROR_ENTRY kSportErrorTable[];
extern const int kSportErrorCount;

// The table's text for code (entry 0's when the code is missing).
const char* SportErrorText(int code);

// Thrown by value (or made and shown). With an argument of length 1 or more
// the text is the code's text with the argument in place of its "%s" (one
// replacement; the argument is never read as a format); otherwise the text
// as the table holds it, "%s" included. A code missing from the table takes
// entry 0's text and keeps its own code.
class CSportErrorHandle {
 public:
  explicit CSportErrorHandle(int code, const char* argument = nullptr, int argumentLength = 0);
  virtual ~CSportErrorHandle() = default;
  CSportErrorHandle(const CSportErrorHandle&) = default;
  CSportErrorHandle& operator=(const CSportErrorHandle&) = default;

  int GetCode() const { return m_code; }
  const char* GetText() const { return m_text.c_str(); }

 private:
  int m_code;
  std::string m_text;
};
