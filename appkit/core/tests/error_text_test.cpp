// Error texts: the lookup of a code's message, the line-break token and the entry text put in place of %s.
#include <gtest/gtest.h>

#include <string>

#include "appkit/core/ErrorText.h"
#include "appkit/tests/appkit_test_support.h"

using appkit_test::ScratchProgram;

namespace {

constexpr const char* kErrorFile =
    "5005 Cannot find %s\n"
    "5031 Alone\n"
    "50x7 not a code line\n"
    "\n"
    "5011 Too  many\tdocuments \\n open \\N now\r\n"
    "5011 the second line of 5011\n"
    "5016 Rate 100% %d %n of %s and %s\n"
    "6003 Find the positions by hand ? %s";  // no line break at the end

TEST(ErrorText, MessagesAreAssembledWordByWord) {
  ScratchProgram program;
  program.Write("files/error/englishErrorFile.txt", kErrorFile);
  const std::string folder = program.Folder();
  struct CASE {
    int code;
    const char* entry;
    bool found;
    const char* message;
  };
  const CASE cases[] = {
      {5005, "/data/man.def", true, "Cannot find /data/man.def "},
      {5005, nullptr, true, "Cannot find  "},
      {5031, "", false, ""},  // two tokens are not enough
      {507, "", false, ""},
      {5011, "", true, "Too many documents \nopen \nnow "},
      // Nothing but %s is replaced: other directives and the entry's own stay text.
      {5016, "%s%n", true, "Rate 100% %d %n of %s%n and %s%n "},
      {6003, "", true, "Find the positions by hand ?  "},
      {1234, "", false, ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.code);
    STRING out = "unchanged";
    EXPECT_EQ(GetErrorText(folder.c_str(), c.code, c.entry, out), c.found);
    EXPECT_STREQ(out.GetText(), c.found ? c.message : "unchanged");
  }

  STRING raw;
  ASSERT_TRUE(CErrorMessage(folder.c_str(), 6003).GetText(raw));
  EXPECT_STREQ(raw.GetText(), "Find the positions by hand ? %s ");
  ASSERT_TRUE(CErrorMessage(folder.c_str(), 5005).GetText(raw));
  EXPECT_STREQ(raw.GetText(), "Cannot find %s ");
  EXPECT_FALSE(CErrorMessage(folder.c_str(), 5031).GetText(raw));
}

TEST(ErrorText, NoFileFindsNothing) {
  ScratchProgram program;
  STRING out;
  EXPECT_FALSE(GetErrorText(program.Folder().c_str(), 5005, "x", out));
  EXPECT_FALSE(CErrorMessage(program.Folder().c_str(), 5005).GetText(out));
}

}  // namespace
