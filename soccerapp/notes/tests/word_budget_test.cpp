// What a notes file holds against what the editor holds, the refusals' words, and plain-text notes' lines.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/WordPlainText.h"
#include "soccerapp/notes/tests/word_test_text.h"

namespace {

using wordtest::Hex;
using wordtest::Repeat;

// Each cast keeps the low eight bits of the shifted value, so the most significant byte comes
// first, the order PNG uses: 20000 is 0x4E20 and gives 00 00 4E 20.
std::string BigEndian32(std::uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG's signature and header chunk claiming width x height; its pixel data follows as filler.
std::string PngHeader(std::uint32_t width, std::uint32_t height, std::size_t filler = 0) {
  // The header chunk's length of 13 is two four-byte sizes and the five bytes after them. Those
  // five include NULs, so their literal needs its explicit length, or it would end after the
  // second byte. The checksum is written as zero: the tests that use this header need only its
  // claimed size, not a picture that can be decoded.
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + "IHDR" + BigEndian32(width) + BigEndian32(height) +
         std::string("\x08\x06\x00\x00\x00", 5) + BigEndian32(0) + std::string(filler, '\x55');
}

// A JPEG's start and baseline frame header claiming width x height; its data follows as filler.
std::string JpegHeader(std::uint16_t width, std::uint16_t height, std::size_t filler = 0) {
  // JPEG puts the height before the width, the opposite of PNG, and the high byte of each first.
  // The frame's length field, 0x0011, is 17: two bytes for itself, one for the sample precision,
  // four for the sizes and the ten that follow. Change one of these pieces and the length must
  // change with it. The explicit lengths keep the NUL bytes inside the literals.
  return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + char(height >> 8) + char(height & 0xFF) + char(width >> 8) +
         char(width & 0xFF) + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) +
         std::string(filler, '\x55');
}

// The space after \f0 ends that control word and is not text, so a body of "x" measures as one
// character. The body sits inside the outer group, and its braces must balance or the document
// ends early.
std::string Rtf(const std::string& body) { return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0 " + body + "}"; }

WORD_CONTENT MeasureRtf(const std::string& rtf) {
  WORD_CONTENT content;
  std::string error;
  EXPECT_TRUE(MeasureWordRtf(rtf, content, error)) << error;
  return content;
}

}  // namespace

TEST(WordBudget, NumbersAreGroupedAsAUserReadsThem) {
  // The values stand on both sides of a new group (999 and 1000) and end with the largest 64-bit
  // number, whose leading group has only two digits.
  const struct {
    std::uint64_t value;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {4000000, "4,000,000"},
               {64000001, "64,000,001"}, {18446744073709551615u, "18,446,744,073,709,551,615"}};
  for (const auto& c : cases) EXPECT_EQ(WordGroupDigits(c.value), c.text);
}

// Most limits are tried at their exact value, which must pass, and one step beyond, which must be
// refused with the full message. Each text is built to stay under the other limits, so that only
// the one meant can decide: the 30,000 runs are 7,500 paragraphs of four, far from both 15,000
// paragraphs and 300 runs in one.
TEST(WordBudget, ATextWithinEveryLimitOpensAndOneBeyondSaysWhichLimitItPassed) {
  const std::string txt = "/notes/a.txt";
  const std::string rtf = "/notes/a.rtf";
  // How the sizes come about: a line end counts as one byte, so 66 lines of 29,999 bytes with
  // their ends make 1,980,000, and 19,999 more with an end make 2,000,000 exactly. \'e9 counts as
  // the two bytes it takes in UTF-8, so 29,998 + 2 is 30,000. A 5000 x 5000 picture has 25,000,000
  // pixels, so four reach 100,000,000 and the fifth passes it. Bold and italic alternate so that
  // neighbouring runs differ and cannot count as one.
  const struct {
    const char* what;
    const std::string path;
    // Measured while the table is built, so a failure inside MeasureRtf is reported before the
    // loop starts and without a case's name.
    WORD_CONTENT content;
    WORD_LIMIT passed;
    const char* message;
  } cases[] = {
      {"15,000 lines", txt, MeasureWordText(Repeat("x\n", 15000)), WORD_LIMIT::kNone, ""},
      {"15,001 lines", txt, MeasureWordText(Repeat("x\n", 15001)), WORD_LIMIT::kParagraphs,
       "Cannot open /notes/a.txt: it holds more than 15,000 paragraphs (lines of a text file), the most the notes "
       "editor holds. Split the file into smaller files in another editor, then open them one by one."},
      {"15,000 lines, the last without its end", txt, MeasureWordText(Repeat("x\n", 14999) + "x"), WORD_LIMIT::kNone,
       ""},
      {"15,000 paragraphs", rtf, MeasureRtf(Rtf(Repeat("x\\par ", 15000))), WORD_LIMIT::kNone, ""},
      {"15,001 paragraphs", rtf, MeasureRtf(Rtf(Repeat("x\\par ", 15001))), WORD_LIMIT::kParagraphs,
       "Cannot open /notes/a.rtf: it holds more than 15,000 paragraphs (lines of a text file), the most the notes "
       "editor holds. Split the file into smaller files in another editor, then open them one by one."},
      {"30,000 runs", rtf, MeasureRtf(Rtf(Repeat("{\\b a}{\\i b}{\\b a}{\\i b}\\par ", 7500))), WORD_LIMIT::kNone,
       ""},
      {"30,001 runs", rtf, MeasureRtf(Rtf(Repeat("{\\b a}{\\i b}{\\b a}{\\i b}\\par ", 7500) + "{\\ul c}")),
       WORD_LIMIT::kRuns,
       "Cannot open /notes/a.rtf: it holds more than 30,000 runs of text (each change of font, size, colour, bold, "
       "italic or underline starts one), the most the notes editor holds. Split the file into smaller files in "
       "another editor, then open them one by one."},
      {"300 runs in a paragraph", rtf, MeasureRtf(Rtf("x\\par " + Repeat("{\\b a}{\\i b}", 150) + "\\par x")),
       WORD_LIMIT::kNone, ""},
      {"301 runs in a paragraph", rtf,
       MeasureRtf(Rtf("x\\par " + Repeat("{\\b a}{\\i b}", 150) + "{\\ul c}\\par x")), WORD_LIMIT::kParagraphRuns,
       "Cannot open /notes/a.rtf: its paragraph 2 holds more than 300 runs of text (each change of font, "
       "size, colour, bold, italic or underline starts one), the most a paragraph of the notes editor holds. "
       "Split it into shorter paragraphs in another editor, then open the file again."},
      {"301 runs in the last paragraph, unended", rtf, MeasureRtf(Rtf(Repeat("{\\b a}{\\i b}", 150) + "{\\ul c}")),
       WORD_LIMIT::kParagraphRuns,
       "Cannot open /notes/a.rtf: its paragraph 1 holds more than 300 runs of text (each change of font, "
       "size, colour, bold, italic or underline starts one), the most a paragraph of the notes editor holds. "
       "Split it into shorter paragraphs in another editor, then open the file again."},
      {"a line of 30,000 bytes", txt, MeasureWordText("x\n" + std::string(30000, 'x') + "\r\nx"),
       WORD_LIMIT::kNone, ""},
      {"a line of 30,001 bytes", txt, MeasureWordText("x\n" + std::string(30001, 'x') + "\r\nx"),
       WORD_LIMIT::kParagraphBytes,
       "Cannot open /notes/a.txt: its line 2 takes more than 30,000 bytes of text, the most a paragraph of the "
       "notes editor holds. Split it into shorter lines in another editor, then open the file again."},
      {"a line of 30,001 bytes after 1,200 lines and before a longer one", txt,
       MeasureWordText(Repeat("x\n", 1200) + std::string(30001, 'x') + "\n" + std::string(40000, 'x')),
       WORD_LIMIT::kParagraphBytes,
       "Cannot open /notes/a.txt: its line 1,201 takes more than 30,000 bytes of text, the most a paragraph of the "
       "notes editor holds. Split it into shorter lines in another editor, then open the file again."},
      {"a paragraph of 30,000 bytes", rtf, MeasureRtf(Rtf("x\\par " + std::string(29998, 'x') + "\\'e9\\par x")),
       WORD_LIMIT::kNone, ""},
      {"a paragraph of 30,001 bytes", rtf,
       MeasureRtf(Rtf("x\\par " + std::string(29999, 'x') + "\\'e9\\par x")), WORD_LIMIT::kParagraphBytes,
       "Cannot open /notes/a.rtf: its paragraph 2 takes more than 30,000 bytes of text, the most a paragraph of "
       "the notes editor holds. Split it into shorter paragraphs in another editor, then open the file again."},
      // Measured within the paragraph, before its end comes.
      {"a paragraph of 70,000 bytes after two", rtf,
       MeasureRtf(Rtf("x\\par x\\par " + std::string(70000, 'x') + "\\par x")), WORD_LIMIT::kParagraphBytes,
       "Cannot open /notes/a.rtf: its paragraph 3 takes more than 30,000 bytes of text, the most a paragraph of "
       "the notes editor holds. Split it into shorter paragraphs in another editor, then open the file again."},
      // Lines of 29,999 bytes and their ends.
      {"2,000,000 bytes of text", txt, MeasureWordText(Repeat(std::string(29999, 'x') + "\n", 66) + std::string(19999, 'x') + "\n"),
       WORD_LIMIT::kNone, ""},
      {"2,000,001 bytes of text", txt, MeasureWordText(Repeat(std::string(29999, 'x') + "\n", 66) + std::string(19999, 'x') + "\nx"),
       WORD_LIMIT::kTextBytes,
       "Cannot open /notes/a.txt: its text takes more than 2,000,000 bytes, the most text the notes editor holds "
       "(pictures aside). Split the file into smaller files in another editor, then open them one by one."},
      {"a 20000 x 20000 picture", rtf, MeasureRtf(Rtf("{\\pict\\pngblip " + Hex(PngHeader(20000, 20000)) + "}")),
       WORD_LIMIT::kPicturePixels,
       "Cannot open /notes/a.rtf: it holds a picture of 20,000 x 20,000 pixels, more than the 25,000,000 pixels a "
       "picture the notes editor holds. Make the picture smaller in another program, then open the file again."},
      {"a 5000 x 5000 picture", rtf, MeasureRtf(Rtf("{\\pict\\pngblip " + Hex(PngHeader(5000, 5000)) + "}")),
       WORD_LIMIT::kNone, ""},
      {"five 5000 x 5000 pictures", rtf,
       MeasureRtf(Rtf(Repeat("{\\pict\\jpegblip " + Hex(JpegHeader(5000, 5000)) + "}", 5))),
       WORD_LIMIT::kAllPicturePixels,
       "Cannot open /notes/a.rtf: its pictures hold more than 100,000,000 pixels together, the most the notes editor "
       "holds. Make the pictures smaller, or fewer, in another program, then open the file again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.content.passed, c.passed);
    // Content that passed no limit must give an empty text, so the cases that open check this too.
    EXPECT_EQ(WordRefusalText(c.path, c.content), c.message);
  }
}

// The picture's hex digits alone are more than three times the 2,000,000 bytes of text allowed, so
// the file opens only if they are kept out of textBytes. The photo's 12,000,000 pixels are under
// the limit for one picture.
TEST(WordBudget, APhonePhotoInALargeFileOpensAndItsFileIsNotCountedAsText) {
  // A 4000 x 3000 photo of 3.45 MB: 6.9 MB of digits in the file.
  const std::string photo = JpegHeader(4000, 3000, 3450000);
  const std::string rtf = Rtf("Kick from the left {\\pict\\jpegblip\\picwgoal7200\\pichgoal5400 " + Hex(photo) +
                              "}\\par After the photo\\par ");
  // Guards the premise: with a smaller fixture the test would pass without showing anything about
  // large files.
  ASSERT_GT(rtf.size(), 6900000u);
  const WORD_CONTENT content = MeasureRtf(rtf);
  EXPECT_EQ(content.passed, WORD_LIMIT::kNone);
  EXPECT_EQ(content.paragraphs, 2u);
  // The size comes from the JPEG's own frame header in pixels, not from \picwgoal and \pichgoal,
  // which state the size on the page in twips.
  EXPECT_EQ(content.largestWidth, 4000);
  EXPECT_EQ(content.largestHeight, 3000);
  // The words around the photo are 34 characters, so a bound of 100 leaves room for paragraph ends
  // but none for picture data.
  EXPECT_LT(content.textBytes, 100u);
}

TEST(WordBudget, AFileLargerThanAnyTheEditorReadsIsRefusedByItsSizeAndABrokenOneByTheReader) {
  // Filled in by hand, one byte past the limit, because the refusal text needs only the file's
  // size and the limit's name, not 64 MB of data.
  WORD_CONTENT content;
  content.fileBytes = 64000001;
  content.passed = WORD_LIMIT::kFileBytes;
  EXPECT_EQ(WordRefusalText("/notes/huge.rtf", content),
            "Cannot open /notes/huge.rtf: the file has 64,000,001 bytes; the notes editor opens files of up to "
            "64,000,000 bytes. Split the file into smaller files in another editor, then open them one by one.");
  std::string error;
  // The other kind of refusal: false with a message in error, where a passed limit would return
  // true and be named in content.
  EXPECT_FALSE(MeasureWordRtf("PK\x03\x04 zipped", content, error));
  EXPECT_EQ(error, "not a Rich Text Format file: it does not begin with {\\rtf");
  EXPECT_EQ(WordOutOfMemoryText("/notes/a.rtf", 3990003),
            "Cannot open /notes/a.rtf: memory ran out while its 3,990,003 bytes were read into the notes editor. "
            "Closing other documents or programs may let it open.");
}

// A file read through ReadWordFile a piece at a time, counting what was taken.
struct PIECEMEAL_FILE {
  std::string bytes;
  // The most one call hands over. It must be above 0, since a count of 0 is also what the end of
  // the file gives.
  std::size_t piece;
  std::size_t at = 0;
  // Unlike at, this is not set back by a rewind, so it adds up the bytes of all passes over the
  // file.
  std::size_t taken = 0;
  // What the file becomes when it is read again (unchanged when empty).
  std::string changed = {};

  // Both callbacks capture this and work on the same position, so they are valid only while this
  // object lives. The return value is ReadWordFile's: true also when a limit was passed, which the
  // caller sees in content.passed.
  bool Read(std::string& read, WORD_CONTENT& content, std::string& error, bool plainText) {
    const WORD_READ readPiece = [this](char* into, std::size_t most) {
      // The smallest of the room offered, the piece size and what is left. As at never goes past
      // the end, the subtraction cannot wrap round, and at the end the count is 0.
      const std::size_t count = std::min({most, piece, bytes.size() - at});
      bytes.copy(into, count, at);
      at += count;
      taken += count;
      return count;
    };
    const auto rewind = [this] {
      // The swap happens at the rewind, between two passes, so what was measured first is no
      // longer what is read next.
      if (!changed.empty()) bytes = changed;
      at = 0;
      return true;
    };
    return ReadWordFile(readPiece, rewind, plainText, read, content, error);
  }
};

// The files are far larger than what must be read to refuse them, and mostTaken bounds the bytes
// taken. With five pictures of about 6,000,000 digits each, the fifth header begins just past
// 24,000,000 bytes. The bound of 26,000,000 therefore holds only if that header is enough and its
// digits are not read through.
TEST(WordBudget, AFileIsMeasuredAsItIsReadAndReadNoFurtherThanTheFirstLimitItPasses) {
  // 32 bytes repeated 600,000 times, 19.2 MB that follow the passed limit and should stay unread.
  const std::string tail = Repeat("Plain follow-up, left foot.\\par ", 600000);
  const struct {
    const char* what;
    bool plainText;
    std::string bytes;
    WORD_LIMIT passed;
    // What may be read of it at most: to its first limit and a megabyte on.
    std::size_t mostTaken;
    // The paragraph that passed a paragraph's limit (0: none).
    std::size_t passingParagraph = 0;
  } cases[] = {
      {"20 MB of one paragraph", false, Rtf(std::string(20000000, 'x')), WORD_LIMIT::kParagraphBytes, 3000000, 1},
      {"20 MB of paragraphs of 30 kB", false, Rtf(Repeat(std::string(30000, 'x') + "\\par ", 667)),
       WORD_LIMIT::kTextBytes, 6000000},
      {"short paragraphs, then more", false, Rtf(Repeat("x\\par ", 15001) + tail), WORD_LIMIT::kParagraphs,
       2000000},
      {"a run to a word in one paragraph", false, Rtf(Repeat("{\\b a}{\\i b}", 1000000)), WORD_LIMIT::kParagraphRuns,
       2000000, 1},
      {"a run to a word in the fourth paragraph", false,
       Rtf(Repeat("x\\par ", 3) + Repeat("{\\b a}{\\i b}", 1000000)), WORD_LIMIT::kParagraphRuns, 2000000, 4},
      {"a run to a word in short paragraphs", false, Rtf(Repeat("{\\b a}{\\i b}{\\b a}{\\i b}\\par ", 500000)),
       WORD_LIMIT::kRuns, 3000000},
      {"a 20000 x 20000 picture of 20 MB", false,
       Rtf("{\\pict\\pngblip " + Hex(PngHeader(20000, 20000, 10000000)) + "}\\par " + tail),
       WORD_LIMIT::kPicturePixels, 2000000},
      {"five 5000 x 5000 pictures of 6 MB each", false,
       Rtf(Repeat("{\\pict\\jpegblip " + Hex(JpegHeader(5000, 5000, 3000000)) + "}", 5) + tail),
       WORD_LIMIT::kAllPicturePixels, 26000000},
      {"20 MB of text", true, Repeat("A line of a plain note, as long as a paragraph of a report: the kick, seen "
                                     "from above, with the left foot planted beside the ball and the right "
                                     "swinging through.\n", 125000),
       WORD_LIMIT::kTextBytes, 5000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pieces of 1,048,576 bytes; at, taken and changed keep their defaults. A limit passed within
    // the first piece, as by 15,001 paragraphs of six bytes (90,006 bytes), costs one piece at
    // least, hence the bounds' spare megabyte.
    PIECEMEAL_FILE file{c.bytes, 1 << 20};
    std::string bytes;
    WORD_CONTENT content;
    std::string error;
    ASSERT_TRUE(file.Read(bytes, content, error, c.plainText)) << error;
    EXPECT_EQ(content.passed, c.passed);
    // Counted from 1, and 0 when the limit is one of the whole file, such as all its runs or all
    // its text.
    EXPECT_EQ(content.passingParagraph, c.passingParagraph);
    // A refused file hands over no text, not even the part read before the limit.
    EXPECT_TRUE(bytes.empty());
    EXPECT_LE(file.taken, c.mostTaken);
  }
}

// Reading in pieces must not depend on where they are cut, so the state of a half-read token has
// to carry over to the next piece. The \bin picture is 24 raw bytes, 21 of header and 3 of filler,
// which are taken by count and not looked at as control words.
TEST(WordBudget, AFileReadInPiecesIsReadWholeAndMeasuredAsAtOnce) {
  // Control words, \\bin, \\'hh, \\u and picture digits cut at every place.
  const std::string rtf =
      Rtf("{\\b Bold}\\par {\\i it\\'e9}\\u8364? euro\\par {\\pict\\pngblip " + Hex(PngHeader(300, 200, 40)) +
          "}{\\pict\\jpegblip\\bin" + std::to_string(JpegHeader(64, 48, 3).size()) + " " + JpegHeader(64, 48, 3) +
          "}\\par\n{\\ul under}{\\fs40 large}\\tab end\\par ");
  // All three kinds of line end and an empty last line: four lines. In pieces of one byte the CR
  // and LF of the first end arrive apart and must still count as one end, or there would be five.
  const std::string text = "one\r\ntwo\rthree\n\n";
  const struct {
    const char* what;
    bool plainText;
    // A reference, so the strings named in the table must outlive it; both are locals of this
    // test.
    const std::string& bytes;
    WORD_CONTENT whole;
  } cases[] = {{"rtf", false, rtf, MeasureRtf(rtf)}, {"text", true, text, MeasureWordText(text)}};
  for (const auto& c : cases) {
    // One byte cuts between all neighbouring bytes, seven cuts inside longer tokens, and a
    // megabyte takes either sample in a single piece.
    for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(1) << 20}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      PIECEMEAL_FILE file{c.bytes, piece};
      std::string bytes;
      WORD_CONTENT content;
      std::string error;
      ASSERT_TRUE(file.Read(bytes, content, error, c.plainText)) << error;
      EXPECT_EQ(bytes, c.bytes);
      EXPECT_EQ(content.passed, WORD_LIMIT::kNone);
      EXPECT_EQ(content.paragraphs, c.whole.paragraphs);
      EXPECT_EQ(content.runs, c.whole.runs);
      EXPECT_EQ(content.textBytes, c.whole.textBytes);
      EXPECT_EQ(content.picturePixels, c.whole.picturePixels);
      // The file's size is counted once, however many passes the reading takes.
      EXPECT_EQ(content.fileBytes, c.bytes.size());
    }
  }
  // Not RTF: the reader's message, at once.
  const std::string zipped = "PK\x03\x04 zipped" + std::string(5000000, 'z');
  PIECEMEAL_FILE file{zipped, 1 << 20};
  std::string bytes;
  WORD_CONTENT content;
  std::string error;
  EXPECT_FALSE(file.Read(bytes, content, error, false));
  EXPECT_EQ(error, "not a Rich Text Format file: it does not begin with {\\rtf");
  // Five megabytes follow the wrong signature, yet no more than the first piece may be taken.
  EXPECT_LE(file.taken, std::size_t(1) << 20);
  // A file that grew past a limit between its measure and its reading is
  // measured again.
  PIECEMEAL_FILE grown{Rtf("x\\par "), 1 << 20};
  // The first pass sees one paragraph and passes no limit. The rewind then puts 15,001 in its
  // place, so the result is right only if the second pass measures as well.
  grown.changed = Rtf(Repeat("x\\par ", 15001));
  // The refused read above left its message here, and it would otherwise show up in a failure of
  // the next assertion.
  error.clear();
  ASSERT_TRUE(grown.Read(bytes, content, error, false)) << error;
  EXPECT_EQ(content.passed, WORD_LIMIT::kParagraphs);
  EXPECT_TRUE(bytes.empty());
}

// A line end closes a line and does not open another, so "a\n\n\n" is three lines and an empty
// file has none. Vertical tab and form feed stay inside their line.
TEST(WordPlainText, ANoteComesBackByteForByteAndItsLinesAreWhatAnEditorCounts) {
  const struct {
    const char* what;
    // The literal with control bytes is split after \x1D because a hex escape takes in all hex
    // digits that follow, and the b would become part of it.
    std::string bytes;
    std::size_t lines;
  } cases[] = {
      {"empty", "", 0},
      {"one line end", "\n", 1},
      {"no last line end", "line one\nline two", 2},
      {"a last line end", "line one\nline two\n", 2},
      {"an empty last line", "line one\nline two\n\n", 3},
      {"three line ends", "a\n\n\n", 3},
      {"a group separator and other control bytes", std::string("a\x1D" "b\x01\x0B\x0C\n", 7), 1},
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBFmarked\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WORD_PLAIN_TEXT text = ReadWordPlainText(c.bytes);
    EXPECT_EQ(text.lines.size(), c.lines);
    // Counting and reading are separate functions and must agree, or a limit on lines would be
    // checked against another number than the editor gets.
    EXPECT_EQ(CountWordPlainTextLines(c.bytes).count, c.lines);
    EXPECT_EQ(WriteWordPlainText(text), c.bytes);
  }
  // The second mark is text; line ends of other systems are read as lines
  // and written back as they were; CP1252 is read as such.
  EXPECT_EQ(ReadWordPlainText("\xEF\xBB\xBF\xEF\xBB\xBFm").lines[0], "\xEF\xBB\xBFm");
  const WORD_PLAIN_TEXT windows = ReadWordPlainText("a\r\nb\rc\r\n");
  // Lines are held without their ends; the form read with them is what lets the next check write
  // back CRLF, CR and CRLF in their places.
  EXPECT_EQ(windows.lines, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CountWordPlainTextLines("a\r\nb\rc\r\n").count, 3u);
  EXPECT_EQ(WriteWordPlainText(windows), "a\r\nb\rc\r\n");
  // A lone E9 is not valid UTF-8, so the bytes are taken as CP1252, and the line is held converted
  // to UTF-8 as C3 A9.
  EXPECT_EQ(ReadWordPlainText("Caf\xE9").lines[0], "Caf\xC3\xA9");
}

TEST(WordPlainText, AFileComesBackInItsEncodingWithItsLineEndsAndNoLineLosesAByte) {
  for (const wordtest::PLAIN_TEXT_FILE& file : wordtest::PlainTextFiles()) {
    SCOPED_TRACE(file.name);
    const WORD_PLAIN_TEXT text = ReadWordPlainText(file.bytes);
    EXPECT_EQ(text.form.encoding, file.cp1252 ? WORD_TEXT_ENCODING::kCp1252 : WORD_TEXT_ENCODING::kUtf8);
    // The editor takes each line whole: none holds what its conversion drops or shortens.
    for (const std::string& line : text.lines) EXPECT_TRUE(IsStrictUtf8(line)) << Hex(line);
    // Starts as UTF-8, so for a CP1252 file the check below fails if the writer does not set it.
    WORD_TEXT_ENCODING written = WORD_TEXT_ENCODING::kUtf8;
    // Compared as hex so that a failure shows the bytes themselves, including those that do not
    // print.
    EXPECT_EQ(Hex(WriteWordPlainText(text, &written)), Hex(file.bytes));
    EXPECT_EQ(written, text.form.encoding);
  }
}

// The cases stand at the borders of each length. U+0080, U+0800 and U+10000 are the least values
// of two, three and four bytes, while E0 9F BF would spell U+07FF in three bytes and is refused as
// overlong. Surrogates are refused, but non-characters such as U+FFFF are valid.
TEST(WordPlainText, Utf8IsWhatRfc3629AllowsAndNothingTheEditorWouldShortenOrDrop) {
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"ASCII and a NUL", std::string("a\0b", 3), true},
      {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"the least of each length", "\xC2\x80 \xE0\xA0\x80 \xF0\x90\x80\x80", true},
      {"U+10FFFF and the non-characters", "\xF4\x8F\xBF\xBF \xEF\xBF\xBF \xEF\xB7\x90", true},
      {"two-byte overlong", "\xC0\xA6", false},
      {"two-byte overlong of C1", "\xC1\xBF", false},
      {"three-byte overlong", "\xE0\x80\xAF", false},
      {"three-byte overlong of U+07FF", "\xE0\x9F\xBF", false},
      {"four-byte overlong", "\xF0\x8F\xBF\xBF", false},
      {"a high surrogate", "\xED\xA0\x80", false},
      {"a low surrogate", "\xED\xBF\xBF", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a lead byte past F4", "\xF5\x80\x80\x80", false},
      {"five bytes", "\xF8\x88\x80\x80\x80", false},
      {"a lone continuation byte", "a\x80", false},
      {"cut short", "\xE2\x82", false},
      {"a continuation byte missing inside", "\xE2\x82z", false},
      {"CP1252", "caf\xE9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsStrictUtf8(c.bytes), c.utf8);
  }
}

TEST(WordPlainText, ACp1252NoteIsWrittenAsCp1252WhileItsCharactersFitElseAsUtf8Whole) {
  // Byte 80 is the euro sign in CP1252. It is held as E2 82 AC, which is why those bytes appear
  // where a case is written as UTF-8.
  WORD_PLAIN_TEXT text = ReadWordPlainText("caf\xE9\r\n\x80 5\r\n");
  ASSERT_EQ(text.form.encoding, WORD_TEXT_ENCODING::kCp1252);
  const struct {
    const char* what;
    const char* typed;  // UTF-8, at the end of the last line
    std::string bytes;
    WORD_TEXT_ENCODING written;
  } cases[] = {
      {"a CP1252 character typed", "\xE2\x80\x9C", "caf\xE9\r\n\x80 5\x93\r\n", WORD_TEXT_ENCODING::kCp1252},
      {"U+0080, which CP1252 lacks", "\xC2\x80", "caf\xC3\xA9\r\n\xE2\x82\xAC 5\xC2\x80\r\n", WORD_TEXT_ENCODING::kUtf8},
      {"an omega", "\xCE\xA9", "caf\xC3\xA9\r\n\xE2\x82\xAC 5\xCE\xA9\r\n", WORD_TEXT_ENCODING::kUtf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case, so that what one types does not reach the next.
    WORD_PLAIN_TEXT typed = text;
    // Goes into the text of the last line, before its CRLF, since the line does not hold its end.
    typed.lines.back() += c.typed;
    // The other line is known to fit, so the last one alone decides the encoding of the whole
    // note. One character that does not fit turns the earlier \xE9 into C3 A9 too, as a file has a
    // single encoding.
    EXPECT_EQ(FitsCp1252(typed.lines.back()), c.written == WORD_TEXT_ENCODING::kCp1252);
    WORD_TEXT_ENCODING written = WORD_TEXT_ENCODING::kCp1252;
    EXPECT_EQ(Hex(WriteWordPlainText(typed, &written)), Hex(c.bytes));
    EXPECT_EQ(written, c.written);
  }
}

// In the first case c keeps its own LF, and the new last line takes LF because the file ended so.
// In the second, b had no end and gets CR, the commonest, once lines follow it, while d stays
// without one. When c is taken away, b becomes the last line and changes its LF for the file's
// last end, CRLF.
TEST(WordPlainText, LinesAddedTakeTheEndMostLinesHadAndTheLastKeepsTheFilesLastEnd) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    std::string written;
  } cases[] = {
      {"a line added to CRLF lines ending in LF", "a\r\nb\r\nc\n", {"a", "b", "c", "d"}, "a\r\nb\r\nc\nd\n"},
      {"two lines added to CR lines without a last end", "a\rb", {"a", "b", "c", "d"}, "a\rb\rc\rd"},
      {"a line taken away", "a\r\nb\nc\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"a new note", "", {"a", "b"}, "a\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD_PLAIN_TEXT text = ReadWordPlainText(c.bytes);
    // Only the lines are replaced, as an edit would do; the ends remembered from reading stay in
    // the text's form and are fitted to the new number of lines.
    text.lines = c.lines;
    EXPECT_EQ(WriteWordPlainText(text), c.written);
  }
}

TEST(WordPlainText, ACp1252LineAtTheLineLimitIsWrittenAsItWasReadAndOpensAgain) {
  // 30,000 bytes in the file, but 60,000 once held as UTF-8, so the limit has to be measured on
  // the file's own bytes for this line to open.
  const std::string line(WORD_BUDGET::kMostParagraphBytes, '\xE9');
  const std::string bytes = "first\r\n" + line + "\r\nlast\r\n";
  ASSERT_EQ(MeasureWordText(bytes).passed, WORD_LIMIT::kNone);
  const std::string written = WriteWordPlainText(ReadWordPlainText(bytes));
  EXPECT_EQ(written.size(), bytes.size());
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of 30 kB; the sizes are
  // checked separately above.
  EXPECT_TRUE(written == bytes);
  // Had the note been written as UTF-8, the line would be twice the limit and the saved file would
  // be refused.
  EXPECT_EQ(MeasureWordText(written).passed, WORD_LIMIT::kNone);
}

// An edit is refused only where it makes a count larger than its limit: up
// to the limit it is taken, and one that keeps or shrinks a count already
// past it (a deletion in a paragraph too long) is taken too. The message
// names the limit and what to do.
TEST(WordBudget, AnEditIsRefusedOnlyWhereItGrowsACountPastItsLimit) {
  // Builds counts that agree with each other without building a text: one byte for each
  // paragraph's end plus one paragraph's text, and at most one picture. A pictureSide of 0 means
  // no picture.
  const auto content = [](std::size_t paragraphs, std::size_t runs, std::uint64_t paragraphBytes, int pictureSide) {
    WORD_CONTENT c;
    c.paragraphs = paragraphs;
    c.runs = runs;
    c.textBytes = paragraphs + paragraphBytes;
    // Far below 300, so the limit on a paragraph's runs does not decide any case.
    c.paragraphRuns = 1;
    c.paragraphBytes = paragraphBytes;
    c.largestWidth = c.largestHeight = pictureSide;
    // Widened before multiplying, as the product of two 32-bit ints would overflow for sides above
    // 46,340.
    c.picturePixels = std::uint64_t(pictureSide) * std::uint64_t(pictureSide);
    return c;
  };
  // The deletion from 40,000 to 39,999 bytes ends above the limit and is still taken because the
  // count shrinks. The picture of 6000 x 6000 has 36,000,000 pixels, past the limit for one
  // picture but under the 100,000,000 for all, so the message names the first.
  const struct {
    const char* what;
    WORD_CONTENT before;
    WORD_CONTENT after;
    WORD_LIMIT passed;
    const char* message;  // of "drop this"
  } cases[] = {
      {"a paragraph up to its most bytes", content(2, 2, 29999, 0), content(2, 2, 30000, 0), WORD_LIMIT::kNone, ""},
      {"a paragraph past its most bytes", content(2, 2, 30000, 0), content(2, 2, 30001, 0),
       WORD_LIMIT::kParagraphBytes,
       "Cannot drop this: the paragraph at the caret would take more than 30,000 bytes of text, the most a "
       "paragraph of the notes editor holds. Start a new paragraph with Return, or delete some of this one's text, "
       "then go on."},
      {"a paragraph too long made shorter", content(2, 2, 40000, 0), content(2, 2, 39999, 0), WORD_LIMIT::kNone,
       ""},
      {"15,000 paragraphs", content(14999, 14999, 10, 0), content(15000, 15000, 10, 0), WORD_LIMIT::kNone, ""},
      {"15,001 paragraphs", content(15000, 15000, 10, 0), content(15001, 15001, 10, 0), WORD_LIMIT::kParagraphs,
       "Cannot drop this: the notes would hold more than 15,000 paragraphs (lines of a text file), the most the "
       "notes editor holds. Join or delete paragraphs to make room, or go on in another note."},
      {"a picture of 6000 x 6000 pixels", content(1, 1, 0, 10), content(1, 2, 0, 6000),
       WORD_LIMIT::kPicturePixels,
       "Cannot drop this: the notes would hold a picture of 6,000 x 6,000 pixels, more than the 25,000,000 pixels "
       "a picture the notes editor holds. Make the picture smaller in another program first."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD_CONTENT after = c.after;
    // The limit found is stored in the content after the edit, because the refusal text takes both
    // the limit and its figures, such as the picture's sides, from there.
    after.passed = FindLimitPassedByEdit(c.before, after);
    EXPECT_EQ(after.passed, c.passed);
    EXPECT_EQ(WordEditRefusalText("drop this", after), c.message);
  }
}
