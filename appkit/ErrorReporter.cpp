// CErrorReporter: shows the entries of an error stack, newest first, as the program's table says, and says whether the caller may go on.
#include "appkit/ErrorReporter.h"

#include "appkit/core/ErrorText.h"
#include "appkit/SeverityDlg.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "core/str.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"

namespace {

// Empties a stack of errors and shows each entry as a table prescribes for its level. The
// constructor takes a copy of the table and picks the source it names, and Run then pops entries,
// has FormatEntry build the text and FindShow choose the form. The table kept here is shared by
// the whole program and is used by reporters made without one of their own.
ERROR_REPORT_TABLE& ProgramTable() {
  // Built at first use, so it is ready even for a call made during static initialisation.
  static ERROR_REPORT_TABLE table = ERROR_REPORT_TABLE::Severity(2);
  return table;
}

ERROR_SOURCE SourceFor(const ERROR_REPORT_TABLE& table, ANIMATED_MODEL* model) {
  if (table.source == ERROR_REPORT_TABLE::kErrorStack) return ERROR_SOURCE::GlobalStack();
  if (model != nullptr) return ERROR_SOURCE::BodyModel(*model);
  // A table that asks for the body model when there is none gets a source that is always empty, so
  // Run answers true at once.
  return ERROR_SOURCE{[] { return 0; }, [](int*, int*, char*) { return 0; }};
}

}  // namespace

ERROR_REPORT_TABLE ERROR_REPORT_TABLE::Severity(int stopLevel) {
  ERROR_REPORT_TABLE table;
  table.stopLevel = stopLevel;
  for (int i = 0; i < 4; ++i) table.found[i] = table.missing[i] = ERROR_SHOW{ERROR_SHOW::kSeverityDlg, 0};
  return table;
}

const ERROR_SHOW& ERROR_REPORT_TABLE::FindShow(int level, bool textFound) const {
  // Levels such as -1 or 7 share index 3, which keeps the index inside the arrays.
  const int i = level >= 0 && level <= 2 ? level : 3;
  return textFound ? found[i] : missing[i];
}

ERROR_SOURCE ERROR_SOURCE::GlobalStack() {
  return ERROR_SOURCE{[] { return ErrorStackCount(); },
                      [](int* level, int* code, char* text) { return ErrorStackPop(level, code, text); }};
}

ERROR_SOURCE ERROR_SOURCE::BodyModel(ANIMATED_MODEL& model) {
  return ERROR_SOURCE{[&model] { return model.GetErrorCount(); },
                      [&model](int* level, int* code, char* text) { return model.PopError(level, code, text); }};
}

CErrorReporter::CErrorReporter(std::string programFolder, wxWindow* parent, ANIMATED_MODEL* model)
    : CErrorReporter(std::move(programFolder), parent, ProgramTable(), model) {}

CErrorReporter::CErrorReporter(std::string programFolder, wxWindow* parent, const ERROR_REPORT_TABLE& table,
                               ANIMATED_MODEL* model)
    : m_strProgramFolder(std::move(programFolder)),
      m_pParent(parent),
      m_table(table),
      m_source(SourceFor(table, model)) {}

// Reporters already made keep the copy they took.
void CErrorReporter::SetProgramTable(const ERROR_REPORT_TABLE& table) { ProgramTable() = table; }

const ERROR_REPORT_TABLE& CErrorReporter::GetProgramTable() { return ProgramTable(); }

bool CErrorReporter::FormatEntry(int code, const char* entryText, std::string* out, bool* found) const {
  STRING message;
  const bool inFile = GetErrorText(m_strProgramFolder.c_str(), code, entryText, message);
  if (found != nullptr) *found = inFile;
  if (!inFile) {
    *out = std::to_string(code) + "\nError code not found";
    // This comes before the code 0 test, so a code 0 missing from the file is still shown.
    return true;
  }
  if (code == 0 && m_table.codeZeroShowsNothing) return false;
  *out = std::to_string(code) + "\n" + message.GetText();
  return true;
}

bool CErrorReporter::Run() const {
  bool goOn = true;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (m_source.count() > 0) {
    // Cleared so that an entry without text cannot show the previous one's.
    text[0] = '\0';
    // Ends the loop even if the count stays above 0, which would otherwise repeat forever.
    if (m_source.pop(&level, &code, text) == 0) break;
    // Tested before formatting, so an entry that shows nothing can still stop the caller. The test
    // is for equality: with stopLevel 2, level 3 does not stop. The loop goes on, so the remaining
    // entries are shown too.
    if (level == m_table.stopLevel) goOn = false;
    std::string shown;
    bool found = false;
    if (!FormatEntry(code, text, &shown, &found)) continue;
    const ERROR_SHOW& show = m_table.FindShow(level, found);
    // An entry of kind kNothing matches neither branch and is dropped, though its level has
    // already counted.
    if (show.kind == ERROR_SHOW::kSeverityDlg) {
      CSeverityDlg dialog(m_pParent);
      dialog.SetText(FileNames::ReadableBytes(shown), level);
      dialog.DoModal();
    } else if (show.kind == ERROR_SHOW::kMessageBox) {
      MessageSeam::ShowMessageBox(FileNames::ReadableBytes(shown), wxString::FromUTF8(m_table.caption), show.style,
                                  m_pParent);
    }
  }
  return goOn;
}
