// Tests of TOKEN_READER: line ends, long lines, token limits, files that are not there or not files.
#include "soccermodels/token_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soccermodels/tests/soccer_test_support.h"

namespace {

using soccer_test::fs::path;

// What one ReadLine gives: its result, the token count and the first and
// last token ("" when none).
struct LINE {
  // A false result can still come with tokens, so the other fields are compared in either case.
  bool read;
  int tokens;
  std::string first;
  std::string last;
  bool operator==(const LINE&) const = default;
};

// Used by gtest to print mismatches; tokens are cut to 12 characters because some cases have
// tokens of 1023.
std::ostream& operator<<(std::ostream& out, const LINE& line) {
  return out << "{" << line.read << ", " << line.tokens << ", \"" << line.first.substr(0, 12) << "\", \""
             << line.last.substr(0, 12) << "\"}";
}

// Every ReadLine up to and including the first false.
std::vector<LINE> ReadAll(const path& file) {
  TOKEN_READER reader;
  EXPECT_TRUE(reader.Open(file.c_str()));
  std::vector<LINE> lines;
  // The longest case needs four reads; the bound ends the loop should a reader never return false.
  for (int guard = 0; guard < 10; ++guard) {
    const bool read = reader.ReadLine();
    const int count = reader.GetTokenCount();
    const char* first = reader.GetToken(0);
    // With no tokens this asks for index -1, which gives null and is stored as "".
    const char* last = reader.GetToken(count - 1);
    lines.push_back({read, count, first ? first : "", last ? last : ""});
    if (!read) break;
  }
  return lines;
}

// n one-letter tokens with single blanks between, 2n - 1 characters in all. The letters cycle
// through the alphabet: the last of 511 is number 510, 510 % 26 = 16, a 'q'; the last of 512 is an
// 'r'.
std::string Tokens(int n) {
  std::string line;
  for (int i = 0; i < n; ++i) line += (i ? " " : "") + std::string(1, char('a' + i % 26));
  return line;
}

}  // namespace

TEST(TokenReader, LinesAsATable) {
  const path folder = soccer_test::ScratchFolder();
  const std::string x1023(1023, 'x'), z477(477, 'z');
  const std::string t511 = Tokens(511), t512 = Tokens(512);
  // 1023 characters are the most one read stores, so all 512 tokens arrive in a single line and
  // reach the token limit.
  ASSERT_EQ(t512.size(), 1023u);
  struct CASE {
    const char* what;
    std::string text;
    std::vector<LINE> lines;
  };
  const LINE end{false, 0, "", ""};
  // After exactly 1023 characters the buffer is full before the line end is seen, so the next read
  // finds only the line end and gives an empty line. With 1500 characters the second read takes
  // the remaining 477 and the line feed together.
  const CASE cases[] = {
      {"empty file", "", {end}},
      {"empty line", "\n", {{true, 0, "", ""}, end}},
      {"separators only", " \t \n", {{true, 0, "", ""}, end}},
      {"blanks and tabs", "  a b\t\tc \n", {{true, 3, "a", "c"}, end}},
      {"LF", "one two\nthree\n", {{true, 2, "one", "two"}, {true, 1, "three", "three"}, end}},
      {"CRLF", "one two\r\nthree\r\n", {{true, 2, "one", "two"}, {true, 1, "three", "three"}, end}},
      {"CR inside a line", "a\rb\n", {{true, 1, "a\rb", "a\rb"}, end}},
      {"no LF at the end", "a\nb c", {{true, 1, "a", "a"}, {true, 2, "b", "c"}, {false, 2, "b", "c"}}},
      {"511 tokens", t511 + "\nnext\n", {{true, 511, "a", "q"}, {true, 1, "next", "next"}, end}},
      {"512 tokens", t512 + "\n", {{false, 512, "a", "r"}}},
      {"1023 characters", x1023 + "\ny\n", {{true, 1, x1023, x1023}, {true, 0, "", ""}, {true, 1, "y", "y"}, end}},
      {"1023 characters CRLF",
       x1023 + "\r\ny\r\n",
       {{true, 1, x1023, x1023}, {true, 0, "", ""}, {true, 1, "y", "y"}, end}},
      {"1500 characters", x1023 + z477 + "\n", {{true, 1, x1023, x1023}, {true, 1, z477, z477}, end}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const path file = folder / "lines.txt";
    soccer_test::WriteFile(file, c.text);
    std::vector<LINE> expected = c.lines;
    // After a failed read the table keeps the last split: end counts for it.
    for (std::size_t i = 1; i < expected.size(); ++i) {
      if (!expected[i].read && expected[i].tokens == 0)
        expected[i] = {false, expected[i - 1].tokens, expected[i - 1].first, expected[i - 1].last};
    }
    EXPECT_EQ(ReadAll(file), expected);
  }
}

TEST(TokenReader, TokensOutsideTheLineAreNull) {
  const path file = soccer_test::ScratchFolder() / "t.txt";
  soccer_test::WriteFile(file, "a b\n");
  TOKEN_READER reader;
  EXPECT_FALSE(reader.ReadLine());  // nothing open
  ASSERT_TRUE(reader.Open(file.c_str()));
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_STREQ(reader.Token(1), "b");
  EXPECT_EQ(reader.GetToken(2), nullptr);
  EXPECT_EQ(reader.GetToken(-1), nullptr);
  EXPECT_TRUE(reader.Close());
  // Close reports whether a file was open, so the second call is false.
  EXPECT_FALSE(reader.Close());
  EXPECT_FALSE(reader.ReadLine());
  ASSERT_TRUE(reader.Open(file.c_str()));  // again, from the start
  ASSERT_TRUE(reader.ReadLine());
  EXPECT_STREQ(reader.GetToken(0), "a");
}

TEST(TokenReader, OnlyRegularFilesOpen) {
  const path folder = soccer_test::ScratchFolder();
  TOKEN_READER reader;
  EXPECT_FALSE(reader.Open((folder / "missing.txt").c_str()));
  EXPECT_FALSE(soccer_test::fs::exists(folder / "missing.txt"));
  EXPECT_FALSE(reader.ReadLine());
  // A folder can be opened for reading by fopen on some systems, so it is the check for a regular
  // file that refuses it.
  EXPECT_FALSE(reader.Open(folder.c_str()));
  EXPECT_FALSE(reader.ReadLine());
  // A failed Open leaves no stream behind, so there is nothing to close.
  EXPECT_FALSE(reader.Close());
  EXPECT_FALSE(reader.Open(nullptr));
  EXPECT_TRUE(soccer_test::fs::is_empty(folder));
}
