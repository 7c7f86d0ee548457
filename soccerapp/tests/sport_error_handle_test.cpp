// The application's error object: texts by code and the one argument.
#include <gtest/gtest.h>

#include <string>

#include "soccerapp/SportErrorHandle.h"

namespace {

// Builds CSportErrorHandle objects from a code, an argument and a length, and compares the code
// and text they give back with the expected ones, then walks kSportErrorTable itself. GetCode
// keeps the code as it was passed even when no text is found for it, while the text then names
// code 0: 4999 stays 4999 but reads "Quorra Error (0)".
TEST(SportErrorHandle, TextsByCodeAndArgument) {
  struct Case {
    int code;
    const char* argument;
    // Null with length 5 must act like no argument at all, leaving %s in the text.
    int length;
    int codeKept;
    const char* text;
  } cases[] = {
      {5007, "abc", 3, 5007, "Quorra Error (5007) \nReading object file error abc ."},
      {5007, "", 0, 5007, "Quorra Error (5007) \nReading object file error %s ."},
      {5007, nullptr, 5, 5007, "Quorra Error (5007) \nReading object file error %s ."},
      // The argument is put in as it stands, never read as a format.
      {5021, "%s%n%d", 6, 5021, "Quorra Error (5021) \nGraphic Object does not exist: %s%n%d "},
      {5022, "ignored", 7, 5022, "Quorra Error (5022) \nGraphic Scene not created."},
      {4999, nullptr, 0, 4999, "Quorra Error (0) \nError Code not found."},
      {0, nullptr, 0, 0, "Quorra Error (0) \nError Code not found."},
      {9999, nullptr, 0, 9999, "Quorra Error (9999) \nOut of Memory"},
      {5046, nullptr, 0, 5046, "Quorra Warning (5046) \nDo you want to view your swing without swing phases?."},
  };
  for (const auto& c : cases) {
    const CSportErrorHandle error(c.code, c.argument, c.length);
    EXPECT_EQ(error.GetCode(), c.codeKept);
    EXPECT_STREQ(error.GetText(), c.text) << c.code;
  }
  // Copies own their text.
  CSportErrorHandle copy(5005);
  {
    // This object is destroyed at the end of the block, so a copy that shared its buffer would
    // read freed text below.
    const CSportErrorHandle other(5007, "file.vof", 8);
    copy = other;
  }
  EXPECT_STREQ(copy.GetText(), "Quorra Error (5007) \nReading object file error file.vof .");
}

TEST(SportErrorHandle, EveryTableTextNamesItsOwnCode) {
  for (int i = 0; i < kSportErrorCount; ++i) {
    const std::string text = kSportErrorTable[i].text;
    EXPECT_NE(text.find("(" + std::to_string(kSportErrorTable[i].code) + ")"), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("Quorra ", 0), 0u) << text;
  }
}

}  // namespace
