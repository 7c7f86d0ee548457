// The lesson script reader: lines kept, tokens split at the separators, keys found without case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soccerapp/lessons/ScriptReader.h"

namespace {

// Checks the reader through its public calls alone. The helper opens a text, steps with NextLine
// until it stops returning 1, and joins the tokens of each line with "|", so that a whole script
// compares as one list of strings. The table test uses the separators a new reader starts with,
// the second sets the lesson's own before Open, and the third covers lookups and rewinding on a
// two-line text.
std::vector<std::string> Lines(const std::string& text) {
  SCRIPT_READER reader;
  reader.Open(text);
  std::vector<std::string> lines;
  while (reader.NextLine() == 1) {
    std::string line;
    for (int i = 0; i < reader.GetTokenCount(); ++i) line += (i ? "|" : "") + *reader.GetToken(i);
    lines.push_back(line);
  }
  return lines;
}

TEST(ScriptReader, LinesEndAtLineFeedsAndByteFFAndShortOnesAreDropped) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // tokens joined by |
  };
  // Length is measured on the raw line, before it is split: "TM" has two characters and goes, "
  // TM" has four and stays, though both hold the same token.
  const Case cases[] = {
      {"line feeds", "abc\ndef ghi\n", {"abc", "def|ghi"}},
      {"0xFF ends a line",
       "abc\xff"
       "def\xffghi",
       {"abc", "def", "ghi"}},
      {"two characters or fewer dropped", "ab\nabc\n\n x\nTM\n  TM", {"abc", "TM"}},
      {"a carriage return is kept", "abc\r\nde\r\n", {"abc\r", "de\r"}},
      {"no line feed at the end", "last line", {"last|line"}},
      {"only short lines",
       "a\nbc\n\xff\xff"
       "12\n",
       {}},
      {"a line of separators has no tokens", "   \t \nabc", {"", "abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lines(c.text), c.lines);
  }
}

TEST(ScriptReader, LessonSeparatorsMakeBracketAndPlainFormsTheSameTokens) {
  SCRIPT_READER reader;
  reader.SetSeparators(" \n<>\t=");
  // Runs of separators count as one and make no empty tokens, so "<<a==b>>" gives just "a" and
  // "b".
  reader.Open("<BUT PV VIEW=FOV> TM=3.0\nBUT\tPV  VIEW FOV TM 3.0\n<<a==b>>");
  ASSERT_EQ(reader.GetLineCount(), 3);
  std::vector<std::string> first, second;
  ASSERT_EQ(reader.NextLine(), 1);
  for (int i = 0; i < reader.GetTokenCount(); ++i) first.push_back(*reader.GetToken(i));
  ASSERT_EQ(reader.NextLine(), 1);
  for (int i = 0; i < reader.GetTokenCount(); ++i) second.push_back(*reader.GetToken(i));
  EXPECT_EQ(first, (std::vector<std::string>{"BUT", "PV", "VIEW", "FOV", "TM", "3.0"}));
  EXPECT_EQ(first, second);
  ASSERT_EQ(reader.NextLine(), 1);
  EXPECT_EQ(reader.GetTokenCount(), 2);
  EXPECT_EQ(reader.NextLine(), 0);
}

TEST(ScriptReader, FieldsAreFoundWithoutCaseAndNeverPastTheTokens) {
  SCRIPT_READER reader;
  reader.Open("but pv view fov tm\nxyz");
  EXPECT_EQ(reader.GetToken(0), nullptr);  // nothing tokenized yet
  EXPECT_EQ(reader.ValueAfter("VIEW"), nullptr);
  ASSERT_EQ(reader.NextLine(), 1);
  ASSERT_NE(reader.ValueAfter("VIEW"), nullptr);
  EXPECT_EQ(*reader.ValueAfter("VIEW"), "fov");
  EXPECT_EQ(reader.ValueAfter("TM"), nullptr);  // the last token has no value
  EXPECT_EQ(reader.ValueAfter("ZOOM"), nullptr);
  EXPECT_EQ(reader.IndexOf("PV"), 1);
  // The search starts at token 2, past the match at 1.
  EXPECT_EQ(reader.IndexOf("PV", 2), -1);
  EXPECT_EQ(reader.GetToken(5), nullptr);
  EXPECT_EQ(reader.GetToken(-1), nullptr);
  // Rewinding: only to a line that exists.
  EXPECT_FALSE(reader.SetLine(2));
  // A refused SetLine leaves the position alone: after one NextLine it still stands at 1, the line
  // to be read next.
  EXPECT_EQ(reader.GetLineIndex(), 1);
  EXPECT_TRUE(reader.SetLine(0));
  ASSERT_EQ(reader.NextLine(), 1);
  EXPECT_EQ(*reader.GetToken(0), "but");
}

}  // namespace
