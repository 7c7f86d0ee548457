// GR_READER's text machinery: line pieces, strict and lenient ends, CRLF, tokens and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/readers/gr_reader_p.h"

using gr_reader_p::TEXT_SOURCE;

namespace {

// Every line the reader's strict ReadLine hands out, until it fails.
std::vector<std::string> StrictLines(const std::string& text) {
  GR_READER reader;
  std::istringstream in(text);
  reader.SetText(in, "lines.txt");
  std::vector<std::string> lines;
  try {
    // The loop has no exit of its own: it ends when ReadLine throws, and the lines gathered so far
    // are the result.
    for (;;) {
      reader.ReadLine(2411);
      lines.emplace_back(reader.GetLine());
    }
  } catch (const CGraErrorHandle& error) {
    // The reader throws the code that its caller handed to ReadLine, which is how one line reader
    // serves every file format.
    EXPECT_EQ(error.GetCode(), 2411);
  }
  return lines;
}

std::vector<std::string> Tokens(const std::string& line) {
  GR_READER reader;
  // The newline is added because strict reading refuses a last line without one.
  std::istringstream in(line + "\n");
  reader.SetText(in, "tokens.txt");
  reader.ReadLine(2411);
  std::vector<std::string> tokens;
  for (int i = 0; i < reader.GetTokenCount(); ++i) tokens.emplace_back(reader.GetToken(i));
  return tokens;
}

}  // namespace

TEST(GrReaderText, LongLinesComeInPiecesOf1023Characters) {
  const std::string long1500(1500, 'a');
  // 1500 characters split into 1023 and 477, and the rest comes with the next call, so nothing is
  // lost.
  EXPECT_EQ(StrictLines(long1500 + "\n"), (std::vector<std::string>{std::string(1023, 'a'), std::string(477, 'a')}));
  // A line of exactly 1023 characters: its newline ends an empty line next.
  const std::string exact(1023, 'b');
  // The piece is full before the newline is reached, so the next call finds only that newline and
  // returns an empty line.
  EXPECT_EQ(StrictLines(exact + "\nc\n"), (std::vector<std::string>{exact, "", "c"}));
}

TEST(GrReaderText, StrictReadingStopsBeforeAnUnendedLastLine) {
  // The word "three" has no line end, so strict reading throws instead of returning it.
  EXPECT_EQ(StrictLines("one\ntwo\nthree"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(StrictLines("one\r\ntwo\r\n"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(StrictLines(""), std::vector<std::string>{});
  // A carriage return that does not end a line stays in it.
  EXPECT_EQ(StrictLines("a\rb\r\n"), (std::vector<std::string>{"a\rb"}));
}

TEST(GrReaderText, LenientReadingKeepsTheUnendedLastLine) {
  TEXT_SOURCE text;
  text.SetText("one\r\ntwo");
  char line[GR_READER::kLineLength];
  EXPECT_EQ(text.ReadLine(line, sizeof line), TEXT_SOURCE::LINE::kEnded);
  EXPECT_STREQ(line, "one");
  // The text of the last line is delivered even though it is unended. The return value leaves it
  // to the caller whether to accept it.
  EXPECT_EQ(text.ReadLine(line, sizeof line), TEXT_SOURCE::LINE::kUnended);
  EXPECT_STREQ(line, "two");
  EXPECT_EQ(text.ReadLine(line, sizeof line), TEXT_SOURCE::LINE::kNone);
}

TEST(GrReaderText, TokensSplitAtBlanksAndTabs) {
  EXPECT_EQ(Tokens("  v\t1.0   2 \t 3  "), (std::vector<std::string>{"v", "1.0", "2", "3"}));
  EXPECT_EQ(Tokens(" \t \t "), std::vector<std::string>{});
  EXPECT_EQ(Tokens(""), std::vector<std::string>{});

  // 511 one-character tokens fit the table; the 512th fills it: out of memory.
  std::string line511, line512;
  for (int i = 0; i < 511; ++i) line511 += "x ";
  // The line is 511 * 2 + 1 = 1023 characters long, just short enough to be read as one piece, so
  // all 512 tokens meet in one table.
  line512 = line511 + "y";
  EXPECT_EQ(Tokens(line511).size(), 511u);
  try {
    Tokens(line512);
    ADD_FAILURE() << "no error";
  } catch (const CGraErrorHandle& error) {
    // The code is the one for memory, not the 2411 that Tokens passes to ReadLine.
    EXPECT_EQ(error.GetCode(), 9999);
    EXPECT_STREQ(error.GetText(), "Sorvane Error (9999) \n Out of Memory");
  }
}

TEST(GrReaderText, ReadTokensWantsTheExactCount) {
  GR_READER reader;
  std::istringstream in("1 2 3\n\n1 2\n");
  reader.SetText(in, "counts.txt");
  // ReadTokens reads the next line itself and then compares its number of tokens, so no ReadLine
  // comes before it.
  EXPECT_TRUE(reader.ReadTokens(3, 2412));
  try {
    reader.ReadTokens(3, 2412);  // an empty line is a line of no tokens here
    ADD_FAILURE() << "no error";
  } catch (const CGraErrorHandle& error) {
    // The code also selects the wording of the message, which ends with the name given to SetText.
    EXPECT_EQ(error.GetCode(), 2412);
    EXPECT_EQ(
        std::string(error.GetText()),
        "Sorvane Error (2412) \n WAVEFRONT Graphic Object File Error. \n Not WAVEFRONT file format. \n counts.txt");
  }
}

TEST(GrReaderText, NumbersReadLikeScanf) {
  struct CASE {
    const char* token;
    bool read;
    // The result expected in a variable that starts at 5. A 5 therefore means that a failed scan
    // left the variable alone, while numbers too large for an int are clamped to its limits.
    int value;
  } ints[] = {{"12abc", true, 12},
              {"-7", true, -7},
              {"+3", true, 3},
              {"abc", false, 5},
              {"99999999999", true, 2147483647},
              {"-99999999999", true, -2147483647 - 1},
              {"", false, 5}};
  for (const CASE& c : ints) {
    SCOPED_TRACE(c.token);
    int value = 5;
    EXPECT_EQ(gr_reader_p::ScanInt(c.token, value), c.read);
    EXPECT_EQ(value, c.value);
  }
  float value = 5.0f;
  // The number fits a double but not the float that receives it.
  EXPECT_TRUE(gr_reader_p::ScanDouble("1e300", value));
  EXPECT_TRUE(std::isinf(value));  // beyond float: infinite, never undefined
  EXPECT_TRUE(gr_reader_p::ScanFloat("2.5x", value));
  EXPECT_EQ(value, 2.5f);
  EXPECT_FALSE(gr_reader_p::ScanFloat("x2.5", value));
  // Still the 2.5 of the scan before, since a failed scan does not write.
  EXPECT_EQ(value, 2.5f);

  // Extraction skips line ends and fails on what is not a number or does not fit.
  TEXT_SOURCE text;
  text.SetText(" 4\n\n  -2 x 99999999999 ");
  int number = 0;
  EXPECT_TRUE(text.ExtractInt(number));
  EXPECT_EQ(number, 4);
  EXPECT_TRUE(text.ExtractInt(number));
  EXPECT_EQ(number, -2);
  // Lines count from 1: the 4 stands on the first, the second is empty and the -2 is on the third.
  EXPECT_EQ(text.GetLineNumber(), 3);
  EXPECT_FALSE(text.ExtractInt(number));
}

TEST(GrReaderText, PathsSplitAtEitherSeparator) {
  // The directory keeps its last separator and its original slashes, so a file name can be
  // appended directly.
  EXPECT_STREQ(gr_reader_p::DirectoryOf("..\\files\\materials\\materials.d").GetText(), "..\\files\\materials\\");
  EXPECT_STREQ(gr_reader_p::DirectoryOf("a/b\\c.prv").GetText(), "a/b\\");
  EXPECT_STREQ(gr_reader_p::DirectoryOf("c.prv").GetText(), "");
  EXPECT_STREQ(gr_reader_p::FileNameOf("a\\b/c.prv").GetText(), "c.prv");
  // Only SystemPath turns backslashes into forward slashes; the two splitting functions leave them
  // as they are.
  EXPECT_EQ(gr_reader_p::SystemPath("..\\files\\x.prv"), "../files/x.prv");
}
