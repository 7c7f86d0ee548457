// The error reporter: entries newest first, texts from the error-text file, the answer by the levels, and the
// programs' tables (how each level shows, which level stops, where the entries come from).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "appkit/ErrorReporter.h"
#include "appkit/tests/appkit_test_support.h"
#include "core/error_exception.h"
#include "platform/message_seam.h"

namespace {

TEST(ErrorReporter, ShowsNewestFirstWithTheFileTextsAndSaysWhetherToGoOn) {
  appkit_test::ScratchProgram program;
  program.Write("files/error/englishErrorFile.txt",
                "5005 Cannot find %s\n"
                "5011 Six \\n open\n"
                "5031 single\n"
                "0 nothing to show\n");
  const CErrorReporter reporter(program.Folder());
  struct ENTRY {
    int level;
    int code;
    const char* text;
  };
  struct CASE {
    const char* what;
    std::vector<ENTRY> pushed;
    std::vector<wxString> shown;  // dialog texts, in the order shown
    std::vector<wxString> titles;
    bool goOn;
  };
  const CASE cases[] = {
      {"empty stack", {}, {}, {}, true},
      {"warning then fatal",
       {{0, 5031, ""}, {2, 5011, ""}},
       {"5011\nSix \nopen ", "5031\nError code not found"},
       {"Fatal Error", "Warning"},
       false},
      {"entry text in place of %s", {{1, 5005, "/a/b.def"}}, {"5005\nCannot find /a/b.def "}, {"Info"}, true},
      {"code 0 shows nothing", {{0, 0, ""}, {0, 4242, ""}}, {"4242\nError code not found"}, {"Warning"}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMessageRecorder recorder;
    for (const ENTRY& e : c.pushed) ErrorStackPush(e.level, e.code, e.text);
    EXPECT_EQ(reporter.Run(), c.goOn);
    EXPECT_EQ(ErrorStackCount(), 0);
    std::vector<wxString> shown, titles;
    for (const MessageRequest& r : recorder.GetRequests()) {
      EXPECT_EQ(r.kind, "CSeverityDlg");
      shown.push_back(r.text);
      titles.push_back(r.caption);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(ErrorReporter, WithoutTheErrorFileEveryEntryShowsTheFallback) {
  const CErrorReporter reporter("/nonexistent/program/");
  ScopedMessageRecorder recorder;
  ErrorStackPush(2, 5016, "");
  EXPECT_FALSE(reporter.Run());
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text, "5016\nError code not found");
}

// The soccer program's shape: entries from a body model's own stack, level 0
// stops; found texts show level 0 with the stop icon and 1 with the
// exclamation; missing ones 0 stop, 1 information, 2 a question with OK and
// Cancel; other levels nothing. A found code 0 shows like any other code.
ERROR_REPORT_TABLE ModelTable() {
  ERROR_REPORT_TABLE t;
  t.source = ERROR_REPORT_TABLE::kBodyModel;
  t.stopLevel = 0;
  t.codeZeroShowsNothing = false;
  t.found[0] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_ERROR};
  t.found[1] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_EXCLAMATION};
  t.missing[0] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_ERROR};
  t.missing[1] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_INFORMATION};
  t.missing[2] = {ERROR_SHOW::kMessageBox, wxOK | wxCANCEL | wxICON_QUESTION};
  return t;
}

// A body model's stack: newest last.
struct FAKE_MODEL_STACK {
  struct ENTRY {
    int level;
    int code;
    std::string text;
  };
  std::vector<ENTRY> entries;
  ERROR_SOURCE Source() {
    return ERROR_SOURCE{[this] { return int(entries.size()); },
                        [this](int* level, int* code, char* text) {
                          if (entries.empty()) return 0;
                          const ENTRY e = entries.back();
                          entries.pop_back();
                          *level = e.level;
                          *code = e.code;
                          snprintf(text, 256, "%s", e.text.c_str());
                          return 1;
                        }};
  }
};

TEST(ErrorReporter, EachProgramTableShowsTheLevelsItsWayAndStopsOnItsLevel) {
  appkit_test::ScratchProgram program;
  program.Write("files/error/englishErrorFile.txt",
                "0 code zero text\n"
                "1040 Marker \\n missing\n"
                "5005 Cannot find %s\n");
  struct SHOWN {
    wxString kind;
    wxString text;
    long style;
    bool operator==(const SHOWN&) const = default;
  };
  struct CASE {
    const char* what;
    bool model;  // the model table, else the severity table with stop level 2
    std::vector<FAKE_MODEL_STACK::ENTRY> pushed;  // oldest first
    std::vector<SHOWN> shown;
    bool goOn;
  };
  const wxString sev = "CSeverityDlg", box = "MessageBox";
  const CASE cases[] = {
      {"model: level 1 then 0: the 0 first, stops",
       true,
       {{1, 1040, ""}, {0, 5005, "/k.ksx"}},
       {{box, "5005\nCannot find /k.ksx ", wxOK | wxICON_ERROR}, {box, "1040\nMarker \nmissing ", wxOK | wxICON_EXCLAMATION}},
       false},
      {"model: found level 2 shows nothing, goes on", true, {{2, 1040, ""}}, {}, true},
      {"model: missing levels 0, 1, 2, 3",
       true,
       {{3, 77, ""}, {2, 78, ""}, {1, 79, ""}, {0, 80, ""}},
       {{box, "80\nError code not found", wxOK | wxICON_ERROR},
        {box, "79\nError code not found", wxOK | wxICON_INFORMATION},
        {box, "78\nError code not found", wxOK | wxCANCEL | wxICON_QUESTION}},
       false},
      {"model: a found code 0 shows", true, {{1, 0, ""}}, {{box, "0\ncode zero text ", wxOK | wxICON_EXCLAMATION}}, true},
      {"severity: every level in the dialog, 2 stops",
       false,
       {{3, 77, ""}, {2, 5005, "x"}, {0, 1040, ""}},
       {{sev, "1040\nMarker \nmissing ", 0}, {sev, "5005\nCannot find x ", 0}, {sev, "77\nError code not found", 0}},
       false},
      {"severity: level 0 does not stop, code 0 shows nothing", false, {{0, 0, ""}, {0, 79, ""}},
       {{sev, "79\nError code not found", 0}}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMessageRecorder recorder;
    FAKE_MODEL_STACK stack;
    stack.entries = c.pushed;
    CErrorReporter reporter(program.Folder(), nullptr, c.model ? ModelTable() : ERROR_REPORT_TABLE::Severity(2));
    reporter.SetSource(stack.Source());
    EXPECT_EQ(reporter.Run(), c.goOn);
    EXPECT_TRUE(stack.entries.empty());
    std::vector<SHOWN> shown;
    for (const MessageRequest& r : recorder.GetRequests()) shown.push_back({r.kind, r.text, r.style});
    EXPECT_EQ(shown, c.shown);
  }
}

// A reporter made without a table takes the one the program set; a table
// drawing on a body model leaves the global stack alone.
TEST(ErrorReporter, TheProgramTableIsSetOnceForEveryReporter) {
  appkit_test::ScratchProgram program;
  const ERROR_REPORT_TABLE before = CErrorReporter::GetProgramTable();
  EXPECT_EQ(before.stopLevel, 2);
  ERROR_REPORT_TABLE stopsOnWarnings = ERROR_REPORT_TABLE::Severity(0);
  CErrorReporter::SetProgramTable(stopsOnWarnings);
  {
    ScopedMessageRecorder recorder;
    ErrorStackPush(0, 5031, "");
    EXPECT_FALSE(CErrorReporter(program.Folder()).Run());
    EXPECT_EQ(recorder.GetRequests().size(), 1u);
  }
  CErrorReporter::SetProgramTable(ModelTable());
  {
    ScopedMessageRecorder recorder;
    ErrorStackPush(0, 5031, "");
    EXPECT_TRUE(CErrorReporter(program.Folder()).Run());  // no model: nothing to report
    EXPECT_EQ(ErrorStackCount(), 1);
    EXPECT_TRUE(recorder.GetRequests().empty());
  }
  CErrorReporter::SetProgramTable(before);
  ScopedMessageRecorder recorder;
  EXPECT_TRUE(CErrorReporter(program.Folder()).Run());  // the golf-shaped table again shows it
  EXPECT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(ErrorStackCount(), 0);
}

}  // namespace
