// The soccer reporter: a body model's entries newest first, each level shown its way, level 0 stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "appkit/ErrorReporter.h"
#include "appkit/tests/appkit_test_support.h"
#include "platform/message_seam.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/SoccerReportTable.h"

namespace {

// A body model's stack: newest last.
struct MODEL_STACK {
  struct ENTRY {
    int level;
    int code;
    std::string text;
  };
  std::vector<ENTRY> entries;
  // Both callables capture this, so the stack must stay alive and in place while a reporter holds
  // the source.
  ERROR_SOURCE Source() {
    return ERROR_SOURCE{[this] { return int(entries.size()); },
                        [this](int* level, int* code, char* text) {
                          // An empty stack returns 0 and leaves the outputs unwritten; 1 means
                          // that one entry was taken off and copied out.
                          if (entries.empty()) return 0;
                          // Copied, because pop_back destroys the element that a reference would
                          // name.
                          const ENTRY e = entries.back();
                          entries.pop_back();
                          *level = e.level;
                          *code = e.code;
                          // Writes at most 256 bytes with the terminator, so the caller's buffer
                          // must hold that many.
                          std::snprintf(text, 256, "%s", e.text.c_str());
                          return 1;
                        }};
  }
};

TEST(SportErrorReporter, ShowsTheModelsEntriesNewestFirstAndStopsOnLevelZero) {
  appkit_test::ScratchProgram program;
  // A text with conversions other than one "%s" is never used as a format.
  program.Write("files/error/englishErrorFile.txt",
                "1040 Marker \\n missing %s\n"
                "1061 Frame %d out of %s range\n");
  struct SHOWN {
    wxString text;
    long style;
    bool operator==(const SHOWN&) const = default;
  };
  struct CASE {
    const char* what;
    std::vector<MODEL_STACK::ENTRY> pushed;  // oldest first
    std::vector<SHOWN> shown;
    bool goOn;
  };
  // In the first case 1061 is pushed last and so shown first. Its "%s" becomes "the" while "%d"
  // stays as written. For 1040 the backslash and n in the file become a line break, and the blank
  // after them is dropped. In the third case neither 77 nor 78 is in the file, so the level alone
  // picks the icon and buttons.
  const CASE cases[] = {
      {"level 1 then level 0: the 0 first, then the 1; stops",
       {{1, 1040, "RHEE"}, {0, 1061, "the"}},
       {{"1061\nFrame %d out of the range ", wxOK | wxICON_ERROR},
        {"1040\nMarker \nmissing RHEE ", wxOK | wxICON_EXCLAMATION}},
       false},
      {"levels 1 and 2 found go on; 2 shows nothing", {{2, 1040, ""}, {1, 1040, "x"}},
       {{"1040\nMarker \nmissing x ", wxOK | wxICON_EXCLAMATION}}, true},
      {"missing texts: 2 asks, 1 informs", {{2, 77, ""}, {1, 78, ""}},
       {{"78\nError code not found", wxOK | wxICON_INFORMATION},
        {"77\nError code not found", wxOK | wxCANCEL | wxICON_QUESTION}},
       true},
      {"an empty stack goes on", {}, {}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMessageRecorder recorder;
    MODEL_STACK stack;
    stack.entries = c.pushed;
    CErrorReporter reporter(program.Folder(), nullptr, SoccerReportTable());
    reporter.SetSource(stack.Source());
    // Run returns false once a level 0 entry was met, yet it still drains the stack: the first
    // case shows 1040 after the level 0 entry 1061.
    EXPECT_EQ(reporter.Run(), c.goOn);
    EXPECT_TRUE(stack.entries.empty());
    std::vector<SHOWN> shown;
    for (const MessageRequest& r : recorder.GetRequests()) shown.push_back({r.text, r.style});
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(SportErrorReporter, TheTableStopsOnLevelZeroFromTheModelsStack) {
  const ERROR_REPORT_TABLE table = SoccerReportTable();
  EXPECT_EQ(table.source, ERROR_REPORT_TABLE::kBodyModel);
  EXPECT_EQ(table.stopLevel, 0);
  // The second argument says whether the code's text was found: level 2 is silent with a text and
  // asks with a Cancel button without one.
  EXPECT_EQ(table.FindShow(2, true).kind, ERROR_SHOW::kNothing);
  EXPECT_EQ(table.FindShow(2, false).style & wxCANCEL, wxCANCEL);
  EXPECT_EQ(table.FindShow(3, false).kind, ERROR_SHOW::kNothing);
  EXPECT_EQ(table.FindShow(1, false).style & wxICON_INFORMATION, wxICON_INFORMATION);
}

}  // namespace
