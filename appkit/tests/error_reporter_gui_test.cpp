// The error reporter: entries newest first, texts from the error-text file, the answer by the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
