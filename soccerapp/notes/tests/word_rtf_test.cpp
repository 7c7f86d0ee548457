// The notes' RTF subset: round trips, files as other word processors write them, and broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/run_tool.h"
#include "core/tests/core_test_support.h"
#include "soccerapp/notes/WordRtf.h"
#include "soccerapp/notes/tests/word_test_text.h"

namespace {

// Sizes are in half points, as in RTF's \fs, so 20 is 10 point. No colour means automatic, which
// is not the same as black, 0x000000.
RTF_CHAR_FORMAT Format(const char* face, int halfPoints, bool bold = false, bool italic = false,
                       bool underline = false, std::optional<std::uint32_t> colour = std::nullopt) {
  RTF_CHAR_FORMAT format;
  format.face = face;
  format.halfPoints = halfPoints;
  format.bold = bold;
  format.italic = italic;
  format.underline = underline;
  format.colour = colour;
  return format;
}

// The default format lets a test spell out just the attribute it is about. The last member is the
// picture, absent for text.
RTF_RUN TextRun(const std::string& text, const RTF_CHAR_FORMAT& format = Format("Times New Roman", 20)) {
  return RTF_RUN{text, format, std::nullopt};
}

RTF_PARAGRAPH Paragraph(std::vector<RTF_RUN> runs, RTF_ALIGN align = kRtfLeft) {
  RTF_PARAGRAPH paragraph;
  paragraph.align = align;
  paragraph.runs = std::move(runs);
  return paragraph;
}

// Uses EXPECT because gtest's ASSERT macros work only in functions that return void. After a
// failed read the caller still gets a document, so tests check sizes before they index into it.
RTF_DOCUMENT Read(const std::string& rtf) {
  RTF_DOCUMENT doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << error;
  return doc;
}

// Starts from a document that already holds text, so a reader that cleared or half filled its
// output before failing would be caught by the comparison with the copy.
std::string ReadError(const std::string& rtf) {
  RTF_DOCUMENT doc;
  doc.paragraphs.push_back(Paragraph({TextRun("kept")}));
  const RTF_DOCUMENT before = doc;
  std::string error;
  EXPECT_FALSE(ReadRtf(rtf, doc, error));
  EXPECT_EQ(doc, before) << "a failed read changes nothing";
  return error;
}

// Compares field by field rather than with ==, so that a failure names the paragraph, the run and
// the attribute. A failed ASSERT here leaves this function alone; the calling test goes on.
void ExpectSame(const RTF_DOCUMENT& got, const RTF_DOCUMENT& want) {
  // The counts must match before the loop, since it indexes both documents by the positions of the
  // wanted one.
  ASSERT_EQ(got.paragraphs.size(), want.paragraphs.size());
  for (std::size_t p = 0; p < want.paragraphs.size(); ++p) {
    SCOPED_TRACE("paragraph " + std::to_string(p));
    const RTF_PARAGRAPH& a = got.paragraphs[p];
    const RTF_PARAGRAPH& b = want.paragraphs[p];
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.leftIndent, b.leftIndent);
    EXPECT_EQ(a.rightIndent, b.rightIndent);
    EXPECT_EQ(a.firstIndent, b.firstIndent);
    EXPECT_EQ(a.tabs, b.tabs);
    EXPECT_EQ(a.spaceBefore, b.spaceBefore);
    EXPECT_EQ(a.spaceAfter, b.spaceAfter);
    EXPECT_EQ(a.lineSpacing, b.lineSpacing);
    EXPECT_EQ(a.lineMultiple, b.lineMultiple);
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (std::size_t r = 0; r < b.runs.size(); ++r) {
      SCOPED_TRACE("run " + std::to_string(r));
      EXPECT_EQ(a.runs[r].text, b.runs[r].text);
      EXPECT_EQ(a.runs[r].format.face, b.runs[r].format.face);
      EXPECT_EQ(a.runs[r].format.halfPoints, b.runs[r].format.halfPoints);
      EXPECT_EQ(a.runs[r].format.bold, b.runs[r].format.bold);
      EXPECT_EQ(a.runs[r].format.italic, b.runs[r].format.italic);
      EXPECT_EQ(a.runs[r].format.underline, b.runs[r].format.underline);
      EXPECT_EQ(a.runs[r].format.colour, b.runs[r].format.colour);
      EXPECT_EQ(a.runs[r].format.background, b.runs[r].format.background);
      EXPECT_EQ(a.runs[r].format.strike, b.runs[r].format.strike);
      EXPECT_EQ(a.runs[r].format.script, b.runs[r].format.script);
      EXPECT_EQ(a.runs[r].format.raise, b.runs[r].format.raise);
      EXPECT_EQ(a.runs[r].picture, b.runs[r].picture);
    }
  }
}

// Paragraphs joined by '|', each run as its text and <face bold italic
// underline strike colour background script raise>, a picture as [picture].
std::string Runs(const RTF_DOCUMENT& doc) {
  // Runs without a face or any effect end in "<>", so "a<>b< b>" is a plain a followed by a bold
  // b. A face name follows the bracket directly, while each effect brings its own leading space.
  std::string out;
  for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
    // The separator goes between paragraphs, so an empty last paragraph still shows as a trailing
    // '|'.
    if (p > 0) out += '|';
    for (const RTF_RUN& run : doc.paragraphs[p].runs) {
      // A picture's bytes and size are not in the result; tests that care about them compare the
      // picture itself.
      out += run.picture ? "[picture]" : run.text;
      out += '<' + run.format.face;
      if (run.format.bold) out += " b";
      if (run.format.italic) out += " i";
      if (run.format.underline) out += " u";
      if (run.format.strike) out += " s";
      // The longest text, " on #" with eight hexadecimal digits, takes 13 characters and the
      // terminator, so 16 are enough.
      char hex[16];
      // Tests whether a colour is set, not its value, so explicit black prints as " #000000" and
      // automatic prints nothing.
      if (run.format.colour) {
        std::snprintf(hex, sizeof hex, " #%06x", unsigned(*run.format.colour));
        out += hex;
      }
      if (run.format.background) {
        std::snprintf(hex, sizeof hex, " on #%06x", unsigned(*run.format.background));
        out += hex;
      }
      if (run.format.script == kRtfSuper) out += " super";
      if (run.format.script == kRtfSub) out += " sub";
      if (run.format.raise != 0) out += " raised " + std::to_string(run.format.raise);
      out += '>';
    }
  }
  return out;
}

// The text only, paragraphs joined by '|'.
std::string Text(const RTF_DOCUMENT& doc) {
  // Leaves out faces and effects, for tests where the characters matter and the formatting around
  // them does not.
  std::string text;
  for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
    if (p > 0) text += '|';
    for (const RTF_RUN& run : doc.paragraphs[p].runs) text += run.text;
  }
  return text;
}

// What a file reads as once saved by the notes and read again.
RTF_DOCUMENT Resaved(const RTF_DOCUMENT& doc) { return Read(WriteRtf(doc)); }

// A 3 by 2 pixel PNG, red.
const std::string kPng3x2(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08"
    "\x02\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x41\x0c"
    "\x70\x16\x00\x41\xd2\x05\xfb\x87\xf0\xb9\x48\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

}  // namespace

// Each document is written, read and compared with the original. The reader joins neighbouring
// text of equal format into one run, so neighbouring text runs in these cases must differ in some
// attribute or the run counts would not match.
TEST(WordRtf, RoundTripKeepsTextAndAttributesRunByRun) {
  // The length is given because the data holds NUL bytes; without it the string would end after
  // the first eight. The braces and the backslash mean something in RTF, so picture bytes that
  // reached the file unencoded would upset its groups.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR{}\\", 20);
  RTF_RUN picture = TextRun("", Format("Arial", 24));
  picture.picture = RTF_PICTURE{RTF_PICTURE::kPng, png, 1440, 720};
  RTF_PARAGRAPH indented = Paragraph({TextRun("indented")});
  indented.leftIndent = 1440;
  // A negative first-line indent hangs to the left of the paragraph: the first line starts at 1440
  // - 360 = 1080 twips, the others at 1440.
  indented.firstIndent = -360;
  indented.rightIndent = 720;
  RTF_PARAGRAPH tabbed = Paragraph({TextRun("a\tb\tc\nnext line")});
  tabbed.tabs = {720, 1000, 4320};
  RTF_PARAGRAPH spaced = Paragraph({TextRun("spaced")});
  spaced.spaceBefore = 120;
  spaced.spaceAfter = 200;
  // With lineMultiple the value counts 240ths of a single line, so 276 is 1.15 lines.
  spaced.lineSpacing = 276;
  spaced.lineMultiple = true;
  RTF_PARAGRAPH exactly = Paragraph({TextRun("exactly")});
  // A negative value without lineMultiple is an exact line height, here 300 twips or 15 points.
  exactly.lineSpacing = -300;
  // Makes a plain run and lets the caller change one part of its format, so each case below shows
  // just the effect it tests.
  const auto effect = [](const char* text, auto change) {
    RTF_RUN run = TextRun(text);
    change(run.format);
    return run;
  };
  // Each effect stands alone first, then several are combined in one run, to show that writing one
  // does not drop or end another.
  const RTF_PARAGRAPH effects = Paragraph({
      effect("yellow", [](RTF_CHAR_FORMAT& f) { f.background = 0xFFFF00; }),
      effect("pale", [](RTF_CHAR_FORMAT& f) { f.background = 0xDDEEFF; }),
      effect("struck", [](RTF_CHAR_FORMAT& f) { f.strike = true; }),
      effect("2", [](RTF_CHAR_FORMAT& f) { f.script = kRtfSuper; }),
      effect("i", [](RTF_CHAR_FORMAT& f) { f.script = kRtfSub; }),
      effect("up", [](RTF_CHAR_FORMAT& f) { f.raise = 6; }),
      effect("down", [](RTF_CHAR_FORMAT& f) { f.raise = -4; }),
      effect("all", [](RTF_CHAR_FORMAT& f) {
        f.colour = 0xFF0000;
        f.background = 0xFFFF00;
        f.strike = true;
        f.script = kRtfSuper;
      }),
  });
  struct CASE {
    const char* what;
    RTF_DOCUMENT doc;
  };
  const CASE cases[] = {
      {"bold, italic, underline runs",
       {{Paragraph({TextRun("plain "), TextRun("bold", Format("Times New Roman", 20, true)),
                    TextRun("italic", Format("Times New Roman", 20, false, true)),
                    TextRun("under", Format("Times New Roman", 20, false, false, true)),
                    TextRun("all", Format("Times New Roman", 20, true, true, true))})}}},
      {"alignments",
       {{Paragraph({TextRun("l")}), Paragraph({TextRun("c")}, kRtfCentre), Paragraph({TextRun("r")}, kRtfRight),
         Paragraph({TextRun("j")}, kRtfJustify)}}},
      {"indents with a first-line offset", {{indented}}},
      {"tab stops, tabs and a line break", {{tabbed}}},
      {"faces and sizes",
       {{Paragraph({TextRun("a", Format("Courier New", 20)), TextRun("b", Format("Arial", 21)),
                    TextRun("c", Format("DejaVu Sans", 144)), TextRun("d", Format("Times New Roman", 16))})}}},
      {"colours",
       {{Paragraph({TextRun("red", Format("Arial", 24, false, false, false, 0xFF0000)),
                    TextRun("auto", Format("Arial", 24)), TextRun("teal", Format("Arial", 24, false, false, false, 0x008080)),
                    TextRun("red", Format("Arial", 24, true, false, false, 0xFF0000))})}}},
      {"non-ASCII text and RTF's own characters",
       {{Paragraph({TextRun("Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x98\xBA \xF0\x9D\x84\x9E {\\} \xC5\x93\xC2\xA0")})}}},
      {"a PNG picture between text", {{Paragraph({TextRun("before", Format("Arial", 24)), picture,
                                                  TextRun("after", Format("Arial", 24))})}}},
      {"empty paragraphs", {{Paragraph({}), Paragraph({TextRun("a")}), Paragraph({}), Paragraph({})}}},
      {"paragraph and line spacing", {{spaced, exactly, Paragraph({TextRun("single")})}}},
      {"backgrounds, strike-out, raised and lowered text", {{effects}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rtf = WriteRtf(c.doc);
    // Non-ASCII text has to leave as escapes, whatever its code page. The cast matters where char
    // is signed: a byte such as 0xE9 would be negative there and pass the comparison.
    for (char ch : rtf) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "the writer writes ASCII";
    ExpectSame(Read(rtf), c.doc);
  }
}

// The first file is checked with all its formatting, the shorter ones after it for their text.
TEST(WordRtf, ReadsFilesAsOtherWordProcessorsWriteThem) {
  const std::string word =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\froman\\fprq2\\fcharset238{\\*\\panose 02020603050405020304}Times New Roman CE;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\plain\\f0\\fs20 Caf\\'e9 costs \\u8364?5\\par\r\n"
      "\\pard\\qc\\li720\\fi-360\\b\\f1\\fs28\\cf1 Title\\b0\\par\r\n"
      "{\\pict\\wmetafile8\\picw100\\pich100 0100090000}\\pard\\plain After\\par\r\n}";
  RTF_DOCUMENT want;
  want.paragraphs.push_back(Paragraph({TextRun("Caf\xC3\xA9 costs \xE2\x82\xAC" "5", Format("Arial", 20))}));
  // \cf1 is red because the colour table opens with an empty entry, number 0, which stands for the
  // automatic colour.
  RTF_PARAGRAPH title = Paragraph({TextRun("Title", Format("Times New Roman CE", 28, true, false, false, 0xFF0000))},
                                  kRtfCentre);
  title.leftIndent = 720;
  title.firstIndent = -360;
  want.paragraphs.push_back(title);
  // \pard ends the title's centring and indents, and \plain goes back to the \deff0 face and RTF's
  // default size of 24 half points. The metafile before the text leaves no run behind, and the
  // line end after the last \par starts no further paragraph.
  want.paragraphs.push_back(Paragraph({TextRun("After", Format("Arial", 24))}));
  ExpectSame(Read(word), want);

  struct CASE {
    const char* what;
    std::string rtf;
    std::string text;  // paragraphs joined by '|'
  };
  // With the outer group this nests 151 deep, under the limit of 200 that
  // BrokenFilesGiveAClearMessageAndChangeNothing runs into.
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 150; ++i) deep += "{\\b ";
  deep += "deep";
  for (int i = 0; i < 150; ++i) deep += "}";
  deep += "}";
  const CASE cases[] = {
      {"a skipped destination and unknown words", "{\\rtf1 {\\*\\foo hidden}\\foo12 \\bar shown\\par}", "shown"},
      {"\\uc2 skips two fallback characters", "{\\rtf1\\uc2\\u8364\\'80\\'80X\\uc0\\u233 Y}", "\xE2\x82\xAC" "X\xC3\xA9Y"},
      {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
      {"a table reads as text", "{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c\\par}", "a\tb\t|c"},
      {"a field shows its result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\par}", "link"},
      {"an object is left out", "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result b}}c}", "ac"},
      {"a missing closing brace", "{\\rtf1 abc", "abc"},
      {"deep nesting within the limit", deep, "deep"},
      {"escapes, quotes and dashes", "{\\rtf1 \\{a\\}\\\\\\~\\lquote x\\rquote\\emdash}",
       "{a}\\\xC2\xA0\xE2\x80\x98x\xE2\x80\x99\xE2\x80\x94"},
      {"a \\bin inside a skipped group", "{\\rtf1 {\\*\\x \\bin3 }}}}a}", "a"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const RTF_DOCUMENT doc = Read(c.rtf);
    std::string text;
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
      if (p > 0) text += '|';
      for (const RTF_RUN& run : doc.paragraphs[p].runs) text += run.text;
    }
    EXPECT_EQ(text, c.text);
  }
}

// The first paragraph checks that the number of stops has no small limit, the second that values
// outside the allowed range move to its nearest end. \pard between them clears the forty stops, or
// they would show up in the second list.
TEST(WordRtf, KeepsEveryTabStopAndClampsOutsideValues) {
  std::string rtf = "{\\rtf1\\pard";
  for (int i = 1; i <= 40; ++i) rtf += "\\tx" + std::to_string(i * 360);
  // The \li number does not fit in 32 bits, so the reader must hold on to its size and sign while
  // parsing; a wrapped value could land inside the range.
  rtf += " forty\\par\\pard\\fs99999\\li-99999999999\\ri77777\\fi5\\tx99999\\tx-5 big\\par}";
  const RTF_DOCUMENT doc = Read(rtf);
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  ASSERT_EQ(doc.paragraphs[0].tabs.size(), 40u);
  EXPECT_EQ(doc.paragraphs[0].tabs.back(), 14400);
  const RTF_PARAGRAPH& big = doc.paragraphs[1];
  // at() throws when the paragraph has no run, which fails the test cleanly instead of reading
  // past the end.
  EXPECT_EQ(big.runs.at(0).format.halfPoints, RTF_LIMITS::kMostHalfPoints);
  EXPECT_EQ(big.leftIndent, -RTF_LIMITS::kMostTwips);
  EXPECT_EQ(big.rightIndent, RTF_LIMITS::kMostTwips);
  // Stops come out in ascending order whatever their order in the file: -5 is raised to 1 and
  // stands before the clamped 99999.
  EXPECT_EQ(big.tabs, (std::vector<int>{1, RTF_LIMITS::kMostTwips}));
}

// The JPEG sits inside a \* destination that the reader does know, while the \*\blipuid group
// within it is skipped, so its 00ff must not reach the picture's bytes. The metafiles leave
// nothing.
TEST(WordRtf, PicturesReadAsPngOrJpegAndOthersAreLeftOut) {
  const RTF_DOCUMENT doc = Read(
      "{\\rtf1 {\\*\\shppict{\\pict{\\*\\blipuid 00ff}\\jpegblip\\picwgoal1440\\pichgoal720 ffd8ffe0}}"
      "{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\pngblip\\picw4\\pich2\\picscalex50 \\bin2 \x89P}"
      "{\\pict\\emfblip 0102}}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  // Two pictures side by side stay two runs, though their formats are equal and text would have
  // been joined.
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 2u);
  const RTF_PICTURE& jpeg = *doc.paragraphs[0].runs[0].picture;
  EXPECT_EQ(jpeg.kind, RTF_PICTURE::kJpeg);
  EXPECT_EQ(jpeg.bytes, "\xff\xd8\xff\xe0");
  EXPECT_EQ(jpeg.widthTwips, 1440);
  EXPECT_EQ(jpeg.heightTwips, 720);
  const RTF_PICTURE& png = *doc.paragraphs[0].runs[1].picture;
  EXPECT_EQ(png.kind, RTF_PICTURE::kPng);
  // \bin2 gives raw bytes in place of hexadecimal digits, and exactly two are taken.
  EXPECT_EQ(png.bytes, "\x89P");
  EXPECT_EQ(png.widthTwips, 30);  // 4 pixels of 15 twips at 50 %
}

// The shown size is the goal size times the scale. Without goals it comes from \picw and \pich at
// 15 twips a pixel, and without those from the picture's own header.
TEST(WordRtf, PicturesAreShownInTheProportionsTheirFileGivesAndWriteBackTheSizesTheyWereReadWith) {
  // kPng3x2's header says 3 x 2 pixels.
  const std::string hex = wordtest::Hex(kPng3x2);
  struct CASE {
    const char* sizes;
    int width, height;  // shown, twips
  } const cases[] = {
      {"\\picw1572\\pich811\\picwgoal23580\\pichgoal12165", 23580, 12165},
      {"\\picw2000\\pich400\\picwgoal30000\\pichgoal6000", 30000, 6000},
      {"", 45, 30},                              // the header's pixels, 15 twips each
      {"\\picw300\\pich200", 4500, 3000},        // the file's pixels
      {"\\picwgoal900", 900, 600},               // one goal: the other follows the pixels
      {"\\pichgoal900", 1350, 900},
      {"\\picwgoal1000\\pichgoal800\\picscalex50\\picscaley25", 500, 200},
      {"\\picwgoal1001\\pichgoal999\\picscalex33\\picscaley67", 330, 669},
      {"\\picscalex200", 90, 30},
      // Larger than the reader takes: made smaller in its proportions, not cut a side at a time.
      {"\\picwgoal40000\\pichgoal8000", RTF_LIMITS::kMostTwips, RTF_LIMITS::kMostTwips / 5},
      {"\\picw20000\\pich4000", RTF_LIMITS::kMostTwips, RTF_LIMITS::kMostTwips / 5},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.sizes);
    // The space ends the last control word. Without it the picture's first hexadecimal digits
    // would be read as more digits of that word's number.
    const std::string rtf = std::string("{\\rtf1 {\\pict\\pngblip") + c.sizes + " " + hex + "}\\par}";
    const RTF_DOCUMENT doc = Read(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    const RTF_PICTURE& picture = *doc.paragraphs[0].runs[0].picture;
    EXPECT_EQ(picture.widthTwips, c.width);
    EXPECT_EQ(picture.heightTwips, c.height);
    // Written and read again: the same picture; a scaled one keeps its goal and scale.
    const std::string written = WriteRtf(doc);
    ExpectSame(Read(written), doc);
    const std::string sizes = c.sizes;
    // A goal and a scale cannot be worked back from the shown size, so where a file gives both,
    // the same words must be written again, not just an equal result.
    if (sizes.find("goal") != std::string::npos && sizes.find("scale") != std::string::npos) {
      EXPECT_NE(written.find(sizes), std::string::npos) << written;
    }
  }
}

// The messages are compared in full, because the byte positions in them are part of what is
// tested. Positions count from zero.
TEST(WordRtf, BrokenFilesGiveAClearMessageAndChangeNothing) {
  EXPECT_EQ(ReadError(""), "not a Rich Text Format file: it does not begin with {\\rtf");
  EXPECT_EQ(ReadError("Hello {\\rtf1}"), "not a Rich Text Format file: it does not begin with {\\rtf");
  // The opening group is depth 1 and takes seven bytes with its control word and space. The brace
  // at byte 205 opens depth 200, and the next one, at 206, is the first too deep.
  EXPECT_EQ(ReadError("{\\rtf1 " + std::string(300, '{')), "groups nested deeper than 200 at byte 206");
  // The position is where the data would start, after the space that ends \bin100; "abc}}" are the
  // five bytes left.
  EXPECT_EQ(ReadError("{\\rtf1 {\\pict\\pngblip\\bin100 abc}}"),
            "\\bin100 at byte 29 asks for more bytes than the 5 left in the file");
  // A negative length is refused with the same message rather than taken as zero or as a huge
  // unsigned number.
  EXPECT_EQ(ReadError("{\\rtf1 \\bin-1 x}"), "\\bin-1 at byte 14 asks for more bytes than the 2 left in the file");
}

TEST(WordRtf, TextEncodings) {
  // U+FFFD in the text is valid UTF-8 like any other character, though decoders also use it as a
  // replacement.
  EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9 \xEF\xBF\xBD"));
  EXPECT_FALSE(IsValidUtf8("Caf\xE9"));
  // A first byte without its continuation byte is invalid, also at the very end of the text.
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  // 0x80 is the euro sign in code page 1252, so the bytes cannot simply be taken as Latin-1 code
  // points.
  EXPECT_EQ(Utf8FromCp1252("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

// The answer must be true as soon as a single attribute would be lost, so each case carries one.
// Several runs of one format and empty paragraphs are still plain.
TEST(WordRtf, TellsWhenPlainTextWouldLoseFormatting) {
  RTF_PARAGRAPH indented = Paragraph({TextRun("a")});
  indented.leftIndent = 90;
  RTF_PARAGRAPH tabbed = Paragraph({TextRun("a")});
  tabbed.tabs = {720};
  RTF_RUN picture = TextRun("");
  // An empty picture is enough, since its presence counts and not its content.
  picture.picture = RTF_PICTURE{};
  RTF_PARAGRAPH spaced = Paragraph({TextRun("a")});
  spaced.spaceAfter = 200;
  RTF_PARAGRAPH lined = Paragraph({TextRun("a")});
  lined.lineSpacing = 276;
  lined.lineMultiple = true;
  RTF_RUN struck = TextRun("a");
  struck.format.strike = true;
  RTF_RUN shaded = TextRun("a");
  shaded.format.background = 0xFFFF00;
  RTF_RUN raised = TextRun("a");
  raised.format.script = kRtfSuper;
  // The label doubles as the expected answer: the empty one marks the plain document, any other a
  // document with formatting. The size and face cases set the changed text beside ordinary text,
  // and colour 1 is almost black but still a colour that was set.
  const std::pair<const char*, RTF_DOCUMENT> cases[] = {
      {"", {{Paragraph({TextRun("a"), TextRun("b")}), Paragraph({}), Paragraph({TextRun("c")})}}},
      {"bold", {{Paragraph({TextRun("a"), TextRun("b", Format("Times New Roman", 20, true))})}}},
      {"underline", {{Paragraph({TextRun("b", Format("Times New Roman", 20, false, false, true))})}}},
      {"colour", {{Paragraph({TextRun("b", Format("Times New Roman", 20, false, false, false, 1))})}}},
      {"size", {{Paragraph({TextRun("a")}), Paragraph({TextRun("b", Format("Times New Roman", 22))})}}},
      {"face", {{Paragraph({TextRun("a"), TextRun("b", Format("Arial", 20))})}}},
      {"alignment", {{Paragraph({TextRun("a")}, kRtfCentre)}}},
      {"indent", {{indented}}},
      {"tabs", {{tabbed}}},
      {"picture", {{Paragraph({picture})}}},
      {"spacing after", {{spaced}}},
      {"line spacing", {{lined}}},
      {"strike-out", {{Paragraph({struck})}}},
      {"background", {{Paragraph({shaded})}}},
      {"raised", {{Paragraph({raised})}}},
  };
  for (const auto& [what, doc] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(RtfHasFormatting(doc), *what != '\0');
  }
}

// A round trip through the notes' own reader cannot show a mistake that writer and reader share,
// so here the unrtf program reads the saved file. It has to be installed for the test to pass.
TEST(WordRtf, SavedNotesReadByAnotherReaderKeepTextFacesAndPictures) {
  // The pixel size goes with every picture: PNG from its header, JPEG from its frame header.
  const std::string jpeg("\xff\xd8\xff\xe0\x00\x04JF\xff\xc0\x00\x0b\x08\x00\x05\x01\x40\x01\x01\x11\x00\xff\xd9", 23);
  // In the JPEG the frame header follows another segment, which must be stepped over by its
  // length. The frame header gives the height first: 00 05 is 5 and 01 40 is 320, and at 15 twips
  // a pixel that makes goals of 75 and 4800.
  const std::pair<RTF_PICTURE, const char*> sizes[] = {
      {RTF_PICTURE{RTF_PICTURE::kPng, kPng3x2, 45, 30}, "\\picw3\\pich2\\picwgoal45\\pichgoal30"},
      {RTF_PICTURE{RTF_PICTURE::kJpeg, jpeg, 4800, 75}, "\\picw320\\pich5\\picwgoal4800\\pichgoal75"},
  };
  for (const auto& [picture, want] : sizes) {
    RTF_RUN run = TextRun("");
    run.picture = picture;
    const std::string rtf = WriteRtf(RTF_DOCUMENT{{Paragraph({run})}});
    EXPECT_NE(rtf.find(want), std::string::npos) << rtf;
  }

  RTF_RUN picture = TextRun("", Format("Arial", 24));
  // 45 by 30 twips is the natural size of 3 by 2 pixels, so no scaling comes into the picture.
  picture.picture = RTF_PICTURE{RTF_PICTURE::kPng, kPng3x2, 45, 30};
  // Text right after a character without a CP1252 byte, and a bullet in the Symbol face.
  const RTF_DOCUMENT notes{{Paragraph({TextRun("Plant foot ", Format("Arial", 24)), picture,
                                       TextRun("beside the ball", Format("Courier New", 24, true))}),
                            Paragraph({TextRun("\xE2\x80\xA2\t", Format("Symbol", 24)),
                                       TextRun("knee \xE2\x89\xA4" "40 degrees", Format("Arial", 24))})}};
  TestFolder folder;
  folder.Write("notes.rtf", WriteRtf(notes));
  std::string html;
  // The tool runs in the test's folder, because it writes the pictures it finds beside its output
  // under names of its own. The test stops here on failure, since the checks below would then have
  // no output to look at.
  ASSERT_TRUE(testtool::RunTool("unrtf", {"--html", "notes.rtf"}, &html, testtool::ERRORS::kKept, folder.Path().string())) << html;
  for (const char* part : {"<font face=\"Arial\"><font size=\"3\">Plant foot </font>",
                           "<font face=\"Courier New\"><font size=\"3\"><b>beside the ball</b>", "&bull;",
                           "knee &le;40 degrees",
                           "pict001.png", "picture dimensions are 3 by 2"})
    EXPECT_NE(html.find(part), std::string::npos) << part << " in\n" << html;
  // Byte equality proves that the hexadecimal data was written whole and in order, which the
  // dimensions alone would not.
  EXPECT_EQ(ReadFileBytes(folder.Path() / "pict001.png"), kPng3x2);
}

// Checks the first read and then a save and second read against the same text. Text whose font
// number is not in the table has no face, and it must not pick up the face of some other font when
// the saved file gets a table of its own.
TEST(WordRtf, ReadWriteReadKeepsEveryRunsFace) {
  const std::pair<const char*, const char*> cases[] = {
      // Text in a default face the font table does not name stays without a face.
      {"{\\rtf1\\deff3{\\fonttbl{\\f0 Arial;}}a{\\f0 b}\\par}", "a<>b<Arial>"},
      {"{\\rtf1{\\fonttbl{\\f1 Arial;}}a{\\f1 b}{\\f7 c}\\par}", "a<>b<Arial>c<>"},
      {"{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}a{\\f0 b}\\par}", "a<Courier New>b<Arial>"},
      // Names holding a raw tab, RTF's own characters and other letters.
      {"{\\rtf1\\deff0{\\fonttbl{\\f0 Tab\tName;}{\\f1\t;}{\\f2 Arial;}}a{\\f1 b}{\\f2 c}\\par}",
       "a<Tab\tName>b<\t>c<Arial>"},
      {"{\\rtf1{\\fonttbl{\\f0 Caf\\'e9 \\{x\\}\\\\ \\u955?;}}\\f0 a\\par}", "a<Caf\xC3\xA9 {x}\\ \xCE\xBB>"},
      {"{\\rtf1{\\fonttbl{\\f0;}{\\f1 Arial;}}\\f0 a\\f1 b\\par}", "a<>b<Arial>"},
      // A name in its font's character set.
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'cf\\'f0;}}\\f0 a\\par}", "a<\xD0\x9F\xD1\x80>"},
  };
  for (const auto& [rtf, runs] : cases) {
    SCOPED_TRACE(rtf);
    const RTF_DOCUMENT first = Read(rtf);
    EXPECT_EQ(Runs(first), runs);
    // The written file is printed on failure, since the mistake may lie in the writer or in the
    // second read.
    EXPECT_EQ(Runs(Resaved(first)), runs) << WriteRtf(first);
  }
}

TEST(WordRtf, SwitchesEndAtTheirZeroAndAtTheirGroupsEnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\\rtf1 {\\b bold\\b0 plain}\\par}", "bold< b>plain<>"},
      {"{\\rtf1 \\i it\\i0 up\\par}", "it< i>up<>"},
      {"{\\rtf1 \\ul u\\ul0 a\\uldb d\\ulnone n\\par}", "u< u>a<>d< u>n<>"},
      {"{\\rtf1 {\\b\\i both}neither\\par}", "both< b i>neither<>"},
      {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\\cf1 red\\cf0 auto\\cf2 black\\par}",
       "red< #ff0000>auto<>black< #000000>"},
      {"{\\rtf1\\b\\ul\\cf1 x\\plain y\\par}", "x< b u>y<>"},
  };
  // \cf0 and a table entry of 0, 0, 0 look alike on white paper but are kept apart: the first is
  // no colour, the second is black.
  for (const auto& [rtf, runs] : cases) {
    SCOPED_TRACE(rtf);
    const RTF_DOCUMENT first = Read(rtf);
    EXPECT_EQ(Runs(first), runs);
    EXPECT_EQ(Runs(Resaved(first)), runs) << WriteRtf(first);
  }
}

// Bytes are decoded by the font's character set if it names one, otherwise by the document's code
// page. Character set 1 means the default, so \f2's \'cf is read as Cyrillic from \ansicpg1251,
// while \f0's \'e9 stays Latin.
TEST(WordRtf, OtherWritersTextReadsRightAndKeepsThroughASave) {
  struct CASE {
    const char* what;
    std::string rtf;
    const char* text;
  };
  const CASE cases[] = {
      // Bytes in the document's code page, or in the code page of the font's character set.
      {"Cyrillic", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\par}", "\xD0\x9F\xD1\x80"},
      {"Central European", "{\\rtf1\\ansi\\ansicpg1250 si\\'ea\\par}", "si\xC4\x99"},
      {"Thai", "{\\rtf1\\ansi\\ansicpg874 \\'a1\\par}", "\xE0\xB8\x81"},
      {"the font's character set before the document's",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}{\\f2\\fcharset1 X;}}"
       "\\f0 caf\\'e9 {\\f1 \\'cf\\'f0 }{\\f2 \\'cf}\\par}",
       "caf\xC3\xA9 \xD0\x9F\xD1\x80 \xD0\x9F"},
      {"Simplified Chinese", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4\\par}", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"Traditional Chinese by the font", "{\\rtf1{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4\\par}",
       "\xE4\xB8\xAD"},
      {"Japanese: a literal second byte and a one-byte character",
       "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83A\\'b1\\par}", "\xE3\x81\x82\xE3\x82\xA2\xEF\xBD\xB1"},
      {"Chinese in the double-byte font beside a Latin one",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Times New Roman;}{\\f1\\fcharset134 SimSun;}}"
       "\\f0\\hich\\af0\\dbch\\af1\\loch\\f0 a\\'d6\\'d0\\'80\\par}",
       "a\xE4\xB8\xAD\xE2\x82\xAC"},
      {"Korean with a line break between the two bytes", "{\\rtf1\\ansi\\ansicpg949 \\'c7\r\n\\'d1\\par}", "\xED\x95\x9C"},
      {"a first byte cut by a group's end", "{\\rtf1\\ansi\\ansicpg936 {\\'d6}a\\par}", "\xEF\xBF\xBD" "a"},
      {"Symbol's bullet and letters", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1 \\'b7 a\\u-3913?}\\par}",
       "\xE2\x80\xA2 \xCE\xB1\xE2\x80\xA2"},
      // \uN's fallback: one character, control word, control symbol or \'hh each; a group ends it.
      {"a literal tab after \\u", "{\\rtf1 A\\u8804\t8804\\par}", "A\xE2\x89\xA4" "8804"},
      {"a control symbol and a word as the fallback", "{\\rtf1\\uc2 \\u8804\\~\\emdash x\\u8805\\-\\'41B\\par}",
       "\xE2\x89\xA4x\xE2\x89\xA5" "B"},
      {"a group ends the fallback", "{\\rtf1\\uc3 \\u8804{a}b\\par}", "\xE2\x89\xA4" "ab"},
      // List numbers and bullets for readers without lists.
      {"a list number", "{\\rtf1{\\listtext\\pard\\plain 10.\\tab}Trade and other receivables\\par}",
       "10.\tTrade and other receivables"},
      {"a bullet in Symbol",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\f0 Item\\par}",
       "\xE2\x80\xA2\tItem"},
      {"an older list number", "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}First\\par}", "1.\tFirst"},
      // The optional hyphen.
      {"an optional hyphen", "{\\rtf1 op\\-tional\\par}", "op\xC2\xADtional"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const RTF_DOCUMENT first = Read(c.rtf);
    // Compares text alone, since these cases give the same characters under different fonts and
    // only the characters are in question.
    EXPECT_EQ(Text(first), c.text);
    // Saving writes the decoded characters, so the second read must not depend on the code page of
    // the first file.
    EXPECT_EQ(Text(Resaved(first)), c.text) << WriteRtf(first);
  }
}

// Plain characters and hexadecimal digits come in long stretches. These cases put something at a
// stretch's edge or inside it that must still be handled character by character: a fallback to
// skip, a line end, a changed format or a symbol font.
TEST(WordRtf, TextAndPictureBytesReadInStretchesKeepEveryRule) {
  std::string pictureHex;
  // The unsigned type keeps bytes above 0x7F positive, so the shift gives an index from 0 to 15.
  for (unsigned char byte : kPng3x2) {
    static const char kHex[] = "0123456789abcdef";
    pictureHex += kHex[byte >> 4];
    pictureHex += kHex[byte & 15];
    // Breaks the digits into lines, as word processors do. The length counts the line ends too, so
    // the first line has 40 digits and later ones 38; it grows by two each time and so meets every
    // multiple of 40.
    if (pictureHex.size() % 40 == 0) pictureHex += "\r\n";
  }
  const struct {
    const char* what;
    std::string rtf;
    std::string runs;
  } cases[] = {
      {"a fallback byte after \\u, then text", "{\\rtf1 ab\\u321?cd\\par}", "ab\xC5\x81" "cd<>"},
      {"\\uc2 skips two plain characters of a stretch", "{\\rtf1\\uc2 x\\u321 yzw\\par}", "x\xC5\x81w<>"},
      {"line ends inside text are no text", "{\\rtf1 ab\r\ncd\\tab e\\par}", "abcd\te<>"},
      {"a group's format ends with it", "{\\rtf1 {\\b bold}plain {\\i it}\\par}", "bold< b>plain <>it< i>"},
      {"a symbol face's bytes are its glyphs", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}{\\f1 Arial;}}\\f0 ab\\f1 ab\\par}",
       "\xCE\xB1\xCE\xB2<Symbol>ab<Arial>"},
      {"a double-byte character before plain text", "{\\rtf1\\ansicpg932 \\'82\\'a0ab\\par}",
       "\xE3\x81\x82" "ab<>"},
      {"a face named after the text began", "{\\rtf1 a{\\fonttbl{\\f0 Arial;}}b\\par}", "a<>b<Arial>"},
      {"colours given after the text began", "{\\rtf1\\cf1 a{\\colortbl;\\red255\\green0\\blue0;}b\\par}",
       "a<>b< #ff0000>"},
      {"a picture in lines of hexadecimal, then text", "{\\rtf1 {\\pict\\pngblip " + pictureHex + "}after\\par}",
       "[picture]<>after<>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RTF_DOCUMENT doc = Read(c.rtf);
    EXPECT_EQ(Runs(doc), c.runs);
    // Runs shows a picture merely as [picture], so the bytes need a check of their own; a line end
    // taken as data or a lost digit would change them.
    if (c.runs.rfind("[picture]", 0) == 0) {
      EXPECT_EQ(doc.paragraphs.at(0).runs.at(0).picture->bytes, kPng3x2);
    }
  }
}

// ReadRtfParagraphs passes each paragraph on as it ends, while ReadRtf fills a document and leaves
// it untouched on failure. On a sound file both must give the same paragraphs.
TEST(WordRtf, ParagraphsAreHandedOnAsTheyEndAndAsAWholeDocumentAlike) {
  const std::string rtf =
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 one\\par\\pard\\qc {\\b two}\\par three\\line four\\par}";
  std::vector<RTF_PARAGRAPH> handed;
  std::string error;
  // The callback receives an rvalue and may move from it, which spares a copy of the runs and any
  // picture bytes.
  ASSERT_TRUE(ReadRtfParagraphs(rtf, [&](RTF_PARAGRAPH&& paragraph) { handed.push_back(std::move(paragraph)); },
                                error));
  EXPECT_EQ(handed, Read(rtf).paragraphs);
  // \line stays inside its paragraph, so three \par give three paragraphs.
  EXPECT_EQ(handed.size(), 3u);
  // A failure after two paragraphs: those two were handed on, the whole
  // document is left as it was.
  handed.clear();
  // The false result arrives after paragraphs have already been handed on, so a caller that wants
  // all or nothing must drop them itself. The picture's paragraph had not ended and is not handed
  // on.
  EXPECT_FALSE(ReadRtfParagraphs("{\\rtf1 a\\par b\\par {\\pict\\pngblip\\bin99 x}}",
                                 [&](RTF_PARAGRAPH&& paragraph) { handed.push_back(std::move(paragraph)); }, error));
  EXPECT_EQ(handed.size(), 2u);
  // The same bytes through ReadRtf: the data would start at byte 40, where "x}}" is left, and the
  // earlier document survives.
  EXPECT_EQ(ReadError("{\\rtf1 a\\par b\\par {\\pict\\pngblip\\bin99 x}}"),
            "\\bin99 at byte 40 asks for more bytes than the 3 left in the file");
}

namespace {

// Each paragraph's spacing as "before after line", the line spacing with an
// x when it is a multiple of a single line; paragraphs joined by '|'.
std::string Spacing(const RTF_DOCUMENT& doc) {
  // Example: \sa200\sl276\slmult1 gives "0 200 276x", and a paragraph without spacing gives "0 0
  // 0".
  std::string out;
  for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const RTF_PARAGRAPH& paragraph = doc.paragraphs[p];
    if (p > 0) out += '|';
    out += std::to_string(paragraph.spaceBefore) + ' ' + std::to_string(paragraph.spaceAfter) + ' ' +
           std::to_string(paragraph.lineSpacing) + (paragraph.lineMultiple ? "x" : "");
  }
  return out;
}

}  // namespace

// Each case checks runs and spacing on the first read and again after a save, so a loss in the
// reader is told apart from one in the writer.
TEST(WordRtf, SpacingBackgroundsStrikeOutAndRaisedTextReadAsWordProcessorsWriteThemAndKeepThroughASave) {
  const struct {
    const char* what;
    std::string rtf;
    const char* runs;
    const char* spacing;
  } cases[] = {
      {"a word processor's note",
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
       "{\\colortbl ;\\red255\\green255\\blue0;}\r\n"
       "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
       "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 First \\highlight1 marked\\highlight0  word.\\par\r\n"
       "\\pard\\sa200\\sl276\\slmult1 E = mc\\super 2\\nosupersub  and \\strike gone\\strike0  H\\sub 2\\nosupersub O\\par\r\n}",
       "First <Calibri>marked<Calibri on #ffff00> word.<Calibri>|"
       "E = mc<Calibri>2<Calibri super> and <Calibri>gone<Calibri s> H<Calibri>2<Calibri sub>O<Calibri>",
       "0 200 276x|0 200 276x"},
      {"a paragraph's spacing lasts until \\pard",
       "{\\rtf1\\pard\\sb120\\sa200\\sl276\\slmult1 a\\par b\\par\\pard c\\par}", "a<>|b<>|c<>",
       "120 200 276x|120 200 276x|0 0 0"},
      {"exactly and at least", "{\\rtf1\\pard\\sl-360\\slmult0 a\\par\\pard\\sl360 b\\par\\pard\\slmult1 c\\par}",
       "a<>|b<>|c<>", "0 0 -360|0 0 360|0 0 0"},
      {"spacing clamped", "{\\rtf1\\pard\\sb-5\\sa99999999\\sl-99999999 a\\par}", "a<>", "0 31680 -31680"},
      {"shading, \\cb, and a highlight over both",
       "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
       "\\chcbpat1 a\\chcbpat0 b\\cb2 c{\\highlight1 d}\\cb0 e{\\highlight9 f}\\par}",
       "a< on #ff0000>b<>c< on #0000ff>d< on #ff0000>ef<>", "0 0 0"},
      {"strike-out switches", "{\\rtf1 \\strike a\\strike0 b{\\striked1 c}d\\par}", "a< s>b<>c< s>d<>", "0 0 0"},
      {"raised and lowered by half points", "{\\rtf1 a{\\up b}{\\dn8 c}\\up4 d\\up0 e\\par}",
       "a<>b< raised 6>c< raised -8>d< raised 4>e<>", "0 0 0"},
      {"\\plain ends every effect",
       "{\\rtf1{\\colortbl;\\red0\\green255\\blue0;}\\strike\\super\\up2\\highlight1 a\\plain b\\par}",
       "a< s on #00ff00 super raised 2>b<>", "0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RTF_DOCUMENT first = Read(c.rtf);
    EXPECT_EQ(Runs(first), c.runs);
    EXPECT_EQ(Spacing(first), c.spacing);
    // The effects are saved in the notes' own choice of control words, so the document is compared
    // here and not the file's text.
    const RTF_DOCUMENT again = Resaved(first);
    EXPECT_EQ(Runs(again), c.runs) << WriteRtf(first);
    EXPECT_EQ(Spacing(again), c.spacing) << WriteRtf(first);
  }
}

// Looks at the written words themselves, which a round trip would not: other programs have to
// understand them, and notes without these effects must not change.
TEST(WordRtf, SpacingAndEffectsAreWrittenInWordProcessorsWordsAndPlainNotesAsBefore) {
  RTF_PARAGRAPH spaced = Paragraph({TextRun("a")});
  spaced.spaceBefore = 120;
  spaced.spaceAfter = 200;
  spaced.lineSpacing = 276;
  spaced.lineMultiple = true;
  RTF_PARAGRAPH exactly = Paragraph({TextRun("b")});
  // The exact paragraph has no space before or after, and the expected words below show that zero
  // spacing is left out rather than written as \sb0\sa0.
  exactly.lineSpacing = -300;
  RTF_RUN yellow = TextRun("c");
  yellow.format.background = 0xFFFF00;
  yellow.format.strike = true;
  yellow.format.script = kRtfSuper;
  RTF_RUN pale = TextRun("d");
  pale.format.background = 0xDDEEFF;
  pale.format.raise = -4;
  const std::string rtf = WriteRtf(RTF_DOCUMENT{{spaced, exactly, Paragraph({yellow, pale})}});
  // Colours are numbered from 1, after the automatic entry, in the order they are used. The yellow
  // run gets \highlight1 with \cb1 and the pale one \chcbpat2 with \cb2; 0xDDEEFF is 221, 238,
  // 255. A raise of -4 is written as \dn4.
  for (const char* words : {"{\\colortbl;\\red255\\green255\\blue0;\\red221\\green238\\blue255;}",
                            "\\pard\\ql\\li0\\ri0\\fi0\\sb120\\sa200\\sl276\\slmult1\n",
                            "\\pard\\ql\\li0\\ri0\\fi0\\sl-300\\slmult0\n", "{\\f0\\fs20\\highlight1\\cb1\\strike\\super c}",
                            "{\\f0\\fs20\\chcbpat2\\cb2\\dn4 d}"})
    EXPECT_NE(rtf.find(words), std::string::npos) << words << " in\n" << rtf;

  // A note without them is written as it always was.
  RTF_RUN bold = TextRun("bold", Format("Arial", 24, true, false, false, 0x0000FF));
  // The whole file is compared, so any word added to ordinary notes shows up here. The plain run
  // has no \cf, the paragraph no spacing words, and the fonts are numbered in the order their runs
  // appear.
  EXPECT_EQ(WriteRtf(RTF_DOCUMENT{{Paragraph({TextRun("plain"), bold}, kRtfCentre)}}),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
            "{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Arial;}}\n"
            "{\\colortbl;\\red0\\green0\\blue255;}\n"
            "\\pard\\qc\\li0\\ri0\\fi0\n"
            "{\\f0\\fs20 plain}{\\f1\\fs24\\b\\cf1 bold}\\par\n"
            "}\n");
}
