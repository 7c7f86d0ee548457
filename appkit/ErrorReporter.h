// CErrorReporter: shows the entries of an error stack, newest first, as the program's table says, and says whether the caller may go on.
#pragma once

#include <functional>
#include <string>

class ANIMATED_MODEL;
class wxWindow;

// How an entry of one level shows.
struct ERROR_SHOW {
  enum KIND {
    kNothing,      // the entry is dropped without a word
    kSeverityDlg,  // the severity dialog (title and icon by the entry's level)
    kMessageBox,   // a message box with style's icon and buttons
  };
  KIND kind = kNothing;
  long style = 0;  // kMessageBox: wx icon and button flags (wxOK | wxICON_ERROR, ...)
};

// What differs between the programs' reporters. Levels 0, 1 and 2 have an
// entry each in found and missing; index 3 stands for every other level.
struct ERROR_REPORT_TABLE {
  enum SOURCE {
    kErrorStack,  // the global error stack (ErrorStackPop)
    kBodyModel,   // the body model's own stack (ANIMATED_MODEL::PopError)
  };
  SOURCE source = kErrorStack;
  int stopLevel = 2;                 // an entry of this level makes Run answer false
  bool codeZeroShowsNothing = true;  // a code 0 whose text is found shows nothing
  ERROR_SHOW found[4];               // the code's text is in the error-text file
  ERROR_SHOW missing[4];             // it is not: "<code>\nError code not found"
  const char* caption = "";          // kMessageBox: the box's title

  // Every level in the severity dialog, found or not; stopLevel stops.
  static ERROR_REPORT_TABLE Severity(int stopLevel);
  const ERROR_SHOW& FindShow(int level, bool textFound) const;
};

// Where a reporter's entries come from: a count, and the newest entry popped
// (level, code, text of up to 256 bytes; 0 when empty).
struct ERROR_SOURCE {
  std::function<int()> count;
  std::function<int(int* level, int* code, char* text)> pop;

  static ERROR_SOURCE GlobalStack();
  // The model is not owned and must outlive the source.
  static ERROR_SOURCE BodyModel(ANIMATED_MODEL& model);
};

// Empties its source. Each entry's text is "<code>\n<message>", the message
// being the code's line of the error-text file with the entry's text in place
// of "%s"; a code the file does not hold gives "<code>\nError code not
// found". The program table says how each level shows and which level stops.
class CErrorReporter {
 public:
  // With the program's table (SetProgramTable); a body model feeds a table
  // whose source is kBodyModel (none: nothing to report).
  explicit CErrorReporter(std::string programFolder, wxWindow* parent = nullptr, ANIMATED_MODEL* model = nullptr);
  CErrorReporter(std::string programFolder, wxWindow* parent, const ERROR_REPORT_TABLE& table,
                 ANIMATED_MODEL* model = nullptr);

  // The table every reporter made without one takes; a program sets it once
  // at start-up. Until then: the severity dialog for every level, level 2
  // stops.
  static void SetProgramTable(const ERROR_REPORT_TABLE& table);
  static const ERROR_REPORT_TABLE& GetProgramTable();

  // Entries from source instead of the table's.
  void SetSource(ERROR_SOURCE source) { m_source = std::move(source); }

  // False when at least one entry had the table's stop level; true
  // otherwise, also for an empty stack.
  bool Run() const;

  // The text shown for one entry; false when nothing is shown (a found code 0
  // where the table says so). found tells whether the file held the code.
  bool FormatEntry(int code, const char* entryText, std::string* out, bool* found = nullptr) const;

 private:
  std::string m_strProgramFolder;
  wxWindow* m_pParent;
  ERROR_REPORT_TABLE m_table;
  ERROR_SOURCE m_source;
};
