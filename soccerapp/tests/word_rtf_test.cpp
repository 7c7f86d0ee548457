// The notes' RTF subset: round trips, files as other word processors write them, and broken files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soccerapp/WordRtf.h"

namespace {

// Runs ReadRtf and WriteRtf on small documents and checks text, formats, pictures and error
// messages. Format, TextRun and Paragraph build the expected documents; Read demands success,
// while ReadError demands failure and hands back the message. ExpectSame then compares field by
// field, so that a mismatch names its paragraph and run. The default format, Times New Roman at 20
// half-points (10 points), is also one that RtfHasFormatting does not count as formatting.
RTF_CHAR_FORMAT Format(const char* face, int halfPoints, bool bold = false, bool italic = false,
                       bool underline = false, std::optional<std::uint32_t> colour = std::nullopt) {
  return RTF_CHAR_FORMAT{face, halfPoints, bold, italic, underline, colour};
}

RTF_RUN TextRun(const std::string& text, const RTF_CHAR_FORMAT& format = Format("Times New Roman", 20)) {
  return RTF_RUN{text, format, std::nullopt};
}

RTF_PARAGRAPH Paragraph(std::vector<RTF_RUN> runs, RTF_ALIGN align = kRtfLeft) {
  RTF_PARAGRAPH paragraph;
  paragraph.align = align;
  paragraph.runs = std::move(runs);
  return paragraph;
}

// ASSERT macros work only in functions returning void, so a failed read is recorded here and the
// test goes on with whatever doc holds.
RTF_DOCUMENT Read(const std::string& rtf) {
  RTF_DOCUMENT doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << error;
  return doc;
}

// The document starts with one paragraph, so a reader that clears or partly fills its output
// before failing is caught by the comparison.
std::string ReadError(const std::string& rtf) {
  RTF_DOCUMENT doc;
  doc.paragraphs.push_back(Paragraph({TextRun("kept")}));
  const RTF_DOCUMENT before = doc;
  std::string error;
  EXPECT_FALSE(ReadRtf(rtf, doc, error));
  EXPECT_EQ(doc, before) << "a failed read changes nothing";
  return error;
}

void ExpectSame(const RTF_DOCUMENT& got, const RTF_DOCUMENT& want) {
  // The counts are asserted because the loops index got by the sizes of want and could otherwise
  // run past its end. A fatal failure leaves only this function, not the calling test.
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
      EXPECT_EQ(a.runs[r].picture, b.runs[r].picture);
    }
  }
}

}  // namespace

TEST(WordRtf, RoundTripKeepsTextAndAttributesRunByRun) {
  // The length is explicit because the data holds zero bytes, where a plain C string would end. It
  // counts 19 written bytes and the literal's closing zero. The braces and backslash show that
  // RTF's own characters inside picture data are not taken as markup.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR{}\\", 20);
  // A picture run has a character format too, and ExpectSame compares it.
  RTF_RUN picture = TextRun("", Format("Arial", 24));
  picture.picture = RTF_PICTURE{RTF_PICTURE::kPng, png, 1440, 720};
  RTF_PARAGRAPH indented = Paragraph({TextRun("indented")});
  indented.leftIndent = 1440;
  // A negative first-line indent hangs to the left of the paragraph: 1440 - 360 puts the first
  // line at 1080 twips.
  indented.firstIndent = -360;
  indented.rightIndent = 720;
  RTF_PARAGRAPH tabbed = Paragraph({TextRun("a\tb\tc\nnext line")});
  tabbed.tabs = {720, 1000, 4320};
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
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rtf = WriteRtf(c.doc);
    // Without the cast, a byte such as 0xE2 is negative where char is signed and would pass as
    // below 0x80.
    for (char ch : rtf) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "the writer writes ASCII";
    // Comparing with the source document also pins the run boundaries, the return to no colour
    // between two coloured runs, and the empty paragraphs at the end.
    ExpectSame(Read(rtf), c.doc);
  }
}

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
  // The face is the text after the nested \panose group, which must not become part of the name.
  // \fs28 is already in half-points.
  RTF_PARAGRAPH title = Paragraph({TextRun("Title", Format("Times New Roman CE", 28, true, false, false, 0xFF0000))},
                                  kRtfCentre);
  title.leftIndent = 720;
  title.firstIndent = -360;
  want.paragraphs.push_back(title);
  // \pard drops the centring and indents, and \plain drops the colour and font 1, going back to
  // the \deff0 font at 24 half-points. The metafile before it leaves no run behind.
  want.paragraphs.push_back(Paragraph({TextRun("After", Format("Arial", 24))}));
  ExpectSame(Read(word), want);

  struct CASE {
    const char* what;
    std::string rtf;
    std::string text;  // paragraphs joined by '|'
  };
  std::string deep = "{\\rtf1 ";
  // With the outermost group this nests 151 deep, under the limit of 200 that the broken-file test
  // goes past.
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
      // The separator shows paragraph breaks: the input ending in \par must give "shown" without a
      // trailing '|', so a final \par opens no further paragraph.
      if (p > 0) text += '|';
      for (const RTF_RUN& run : doc.paragraphs[p].runs) text += run.text;
    }
    EXPECT_EQ(text, c.text);
  }
}

TEST(WordRtf, KeepsEveryTabStopAndClampsOutsideValues) {
  std::string rtf = "{\\rtf1\\pard";
  // The stops run from 360 to 14400 twips in steps of 360.
  for (int i = 1; i <= 40; ++i) rtf += "\\tx" + std::to_string(i * 360);
  rtf += " forty\\par\\pard\\fs99999\\li-99999999999\\ri77777\\fi5\\tx99999\\tx-5 big\\par}";
  const RTF_DOCUMENT doc = Read(rtf);
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  // The second \pard must clear these forty stops, since the next paragraph is expected to hold
  // just its own two.
  ASSERT_EQ(doc.paragraphs[0].tabs.size(), 40u);
  EXPECT_EQ(doc.paragraphs[0].tabs.back(), 14400);
  const RTF_PARAGRAPH& big = doc.paragraphs[1];
  EXPECT_EQ(big.runs.at(0).format.halfPoints, RTF_LIMITS::kMostHalfPoints);
  // The number in the file does not fit in 32 bits, so it has to saturate while being parsed;
  // wrapping round could give any value, even one inside the limits.
  EXPECT_EQ(big.leftIndent, -RTF_LIMITS::kMostTwips);
  EXPECT_EQ(big.rightIndent, RTF_LIMITS::kMostTwips);
  // The stops come in the file as 99999 and then -5; they are clamped to the range from 1 to
  // kMostTwips and kept in ascending order.
  EXPECT_EQ(big.tabs, (std::vector<int>{1, RTF_LIMITS::kMostTwips}));
}

TEST(WordRtf, PicturesReadAsPngOrJpegAndOthersAreLeftOut) {
  const RTF_DOCUMENT doc = Read(
      "{\\rtf1 {\\*\\shppict{\\pict{\\*\\blipuid 00ff}\\jpegblip\\picwgoal1440\\pichgoal720 ffd8ffe0}}"
      "{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\pngblip\\picw4\\pich2\\picscalex50 \\bin2 \x89P}"
      "{\\pict\\emfblip 0102}}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  // Only the JPEG and PNG pictures become runs. \shppict is read although it is marked with \*,
  // while the two metafiles vanish without an error.
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 2u);
  const RTF_PICTURE& jpeg = *doc.paragraphs[0].runs[0].picture;
  EXPECT_EQ(jpeg.kind, RTF_PICTURE::kJpeg);
  // The JPEG data is written as hex digits, two to a byte, and the \blipuid digits before it must
  // not be mixed in.
  EXPECT_EQ(jpeg.bytes, "\xff\xd8\xff\xe0");
  EXPECT_EQ(jpeg.widthTwips, 1440);
  EXPECT_EQ(jpeg.heightTwips, 720);
  const RTF_PICTURE& png = *doc.paragraphs[0].runs[1].picture;
  EXPECT_EQ(png.kind, RTF_PICTURE::kPng);
  // \bin2 switches from hex digits to raw bytes, so exactly the two bytes after the space are
  // taken.
  EXPECT_EQ(png.bytes, "\x89P");
  EXPECT_EQ(png.widthTwips, 30);  // 4 pixels of 15 twips at 50 %
}

TEST(WordRtf, BrokenFilesGiveAClearMessageAndChangeNothing) {
  EXPECT_EQ(ReadError(""), "not a Rich Text Format file: it does not begin with {\\rtf");
  // The header has to be the very first bytes; leading text is not skipped.
  EXPECT_EQ(ReadError("Hello {\\rtf1}"), "not a Rich Text Format file: it does not begin with {\\rtf");
  // The opening group is depth 1 and the added braces start at byte 7 with depth 2, so depth 201
  // is reached at byte 206.
  EXPECT_EQ(ReadError("{\\rtf1 " + std::string(300, '{')), "groups nested deeper than 200 at byte 206");
  // The position is that of the first data byte, after the space that ends the control word. From
  // byte 29 only "abc}}" is left, which makes 5 bytes.
  EXPECT_EQ(ReadError("{\\rtf1 {\\pict\\pngblip\\bin100 abc}}"),
            "\\bin100 at byte 29 asks for more bytes than the 5 left in the file");
  // A negative count is refused with the same message, not taken as zero.
  EXPECT_EQ(ReadError("{\\rtf1 \\bin-1 x}"), "\\bin-1 at byte 14 asks for more bytes than the 2 left in the file");
}

TEST(WordRtf, TextEncodings) {
  // The last three bytes are U+FFFD, the replacement character. It is valid text itself, so its
  // presence must not be read as a sign of a decoding error.
  EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9 \xEF\xBF\xBD"));
  // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it here.
  EXPECT_FALSE(IsValidUtf8("Caf\xE9"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  // In code page 1252 the byte 0x80 is the euro sign, U+20AC, so bytes above 0x7F cannot simply be
  // taken as code points of the same number.
  EXPECT_EQ(Utf8FromCp1252("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(WordRtf, TellsWhenPlainTextWouldLoseFormatting) {
  RTF_PARAGRAPH indented = Paragraph({TextRun("a")});
  indented.leftIndent = 90;
  RTF_PARAGRAPH tabbed = Paragraph({TextRun("a")});
  tabbed.tabs = {720};
  // The text stays empty so that the picture alone has to count as formatting.
  RTF_RUN picture = TextRun("");
  picture.picture = RTF_PICTURE{};
  // The name is also the expected answer: an empty one marks the case with nothing to lose, where
  // several runs of the same format and an empty paragraph do not count.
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
  };
  for (const auto& [what, doc] : cases) {
    SCOPED_TRACE(what);
    // The first character of the name is '\0' only for the empty name, so just that case expects
    // false.
    EXPECT_EQ(RtfHasFormatting(doc), *what != '\0');
  }
}
