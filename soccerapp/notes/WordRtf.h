// The notes' RTF subset: a plain document of paragraphs and runs, read from and written to RTF bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Raised or lowered text as word processors set it: \super and \sub in a
// smaller size at the line's top or bottom.
enum RTF_SCRIPT { kRtfBaseline, kRtfSuper, kRtfSub };

// Character format of a run. Sizes in half points; colours as 0xRRGGBB,
// none for the automatic colour (no background: none); an empty face for
// the document's default. The background is a highlight or a shading
// (\highlight, \chcbpat, \cb; a highlight over a shading). raise moves the
// text up (positive, \upN) or down (negative, \dnN) in half points at its
// own size, beside a script.
struct RTF_CHAR_FORMAT {
  std::string face;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<std::uint32_t> colour;
  std::optional<std::uint32_t> background;
  bool strike = false;
  RTF_SCRIPT script = kRtfBaseline;
  int raise = 0;

  bool operator==(const RTF_CHAR_FORMAT&) const = default;
};

// A picture kept as its file bytes (PNG or JPEG) with its shown size in
// twips. A file that scales its picture (\picscalex, \picscaley: percent)
// gives its goal size (twips, before the scale) and the scale, which are
// kept as read (0 and 100 when it does not) and written back while the
// shown size is still theirs.
struct RTF_PICTURE {
  enum KIND { kPng, kJpeg } kind = kPng;
  std::string bytes;
  int widthTwips = 0;
  int heightTwips = 0;
  int goalWidthTwips = 0;
  int goalHeightTwips = 0;
  int scaleX = 100;
  int scaleY = 100;

  bool operator==(const RTF_PICTURE&) const = default;
};

// A run of text in one format (UTF-8; '\t' a tab, '\n' a line break inside
// the paragraph), or one picture.
struct RTF_RUN {
  std::string text;
  RTF_CHAR_FORMAT format;
  std::optional<RTF_PICTURE> picture;

  bool operator==(const RTF_RUN&) const = default;
};

enum RTF_ALIGN { kRtfLeft, kRtfCentre, kRtfRight, kRtfJustify };

// A paragraph: indents and tab stops in twips (left indent of the following
// lines, right indent, first line relative to the left indent, as \li \ri
// \fi say), its runs in order. Spacing as \sb \sa \sl \slmult say: twips
// before and after the paragraph; lineSpacing 0 for single lines, else in
// twips, at least that much when positive and exactly that much when
// negative, or with lineMultiple in 240ths of a single line (276: 1.15).
struct RTF_PARAGRAPH {
  RTF_ALIGN align = kRtfLeft;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  std::vector<int> tabs;
  int spaceBefore = 0;
  int spaceAfter = 0;
  int lineSpacing = 0;
  bool lineMultiple = false;
  std::vector<RTF_RUN> runs;

  bool operator==(const RTF_PARAGRAPH&) const = default;
};

struct RTF_DOCUMENT {
  std::vector<RTF_PARAGRAPH> paragraphs;
  bool operator==(const RTF_DOCUMENT&) const = default;
};

// Limits of the reader: it takes RTF files as outside input.
struct RTF_LIMITS {
  static constexpr int kMostDepth = 200;        // nested groups
  static constexpr int kMostHalfPoints = 3276;  // 1638 points
  static constexpr int kMostTwips = 31680;      // 22 inches, indents, tabs and spacing
  static constexpr int kMostTabs = 1000;        // per paragraph
  static constexpr int kMostScale = 1000;       // percent, of a picture
};

// Reads RTF bytes into doc. Paragraphs, the font table's faces, sizes, bold,
// italic, underline, strike-out, raised and lowered text, the colour table
// (text and background), alignment, \li \ri \fi, spacing, \tx, \line,
// \tab, \-, \uN with \ucN (its fallback: characters, control words and
// symbols, \'hh, up to the group's end), PNG and JPEG pictures (their shown
// size: CalcPictureTwips), list numbers
// and bullets (\listtext, \pntext) as text. Bytes (\'hh and literal) are
// read in the code page of the font's \fcharset or \cpg, else of \ansicpg
// (\mac, \pc, \pca), else CP1252; two bytes a character in the double-byte
// pages 932, 936, 949 and 950, also in the font that \dbch\afN names for
// them; the Symbol face's bytes as the glyphs they show. Text in a font the table does not name has an empty face. Unknown
// words are skipped, unknown destinations and other pictures and objects
// left out, table cells read as tabs and rows as paragraphs; sizes, indents
// and tabs are clamped to RTF_LIMITS. On failure (not RTF, groups nested
// deeper than kMostDepth, a \bin that runs past the end) returns false with a
// message naming the byte offset, and doc is left as it was.
bool ReadRtf(const std::string& bytes, RTF_DOCUMENT& doc, std::string& error);
// The same reading, handing each paragraph to onParagraph as soon as it
// ends, so that a large file is never held twice (as bytes and as a whole
// document). On failure the paragraphs before it have been handed on.
bool ReadRtfParagraphs(const std::string& bytes, const std::function<void(RTF_PARAGRAPH&&)>& onParagraph,
                       std::string& error);
// What a text holds, as the reader hands it on: its paragraphs, its runs
// (text runs and pictures; a paragraph without any counts one, the empty
// text the editor gives it), the UTF-8 bytes of its text (a paragraph's end
// one byte), and the pixel size of each picture, read from its header
// (FindPicturePixels) without decoding it; a picture without a readable
// header is left out, as the editor leaves it out. Of one paragraph: the
// most runs and the most UTF-8 bytes of text (its end not counted).
struct RTF_TALLY {
  std::size_t paragraphs = 0;
  std::size_t runs = 0;
  std::uint64_t textBytes = 0;
  std::size_t paragraphRuns = 0;
  std::uint64_t paragraphBytes = 0;
  std::vector<std::pair<int, int>> pictures;
  // The counts hold the paragraph under way too (its runs and text so far),
  // which paragraphs does not count yet.
  bool withinParagraph = false;
};
// Reads as ReadRtfParagraphs does, keeping nothing but the counts (of a
// picture, its bytes up to its header); after each paragraph, as soon as a
// picture's header shows its size and every 64 kB within a paragraph (the
// counts then hold the paragraph so far) asks keepGoing, and stops reading
// when it says no. On
// failure returns false with the reader's message and leaves tally as it was.
bool TallyRtf(const std::string& bytes, RTF_TALLY& tally, const std::function<bool(const RTF_TALLY&)>& keepGoing,
              std::string& error);
// The same counting over a file's bytes as they come: each Add hands it the
// next bytes of the file, final once no more come; it reads on from where it
// stopped and keeps back only a control word that may go on in the next
// bytes. It stops, for good,
// when keepGoing says no, which it also asks within a long paragraph and as
// soon as a picture's header shows its size. On failure Add returns false
// with the reader's message.
class RTF_TALLIER {
 public:
  explicit RTF_TALLIER(std::function<bool(const RTF_TALLY&)> keepGoing);
  ~RTF_TALLIER();
  RTF_TALLIER(const RTF_TALLIER&) = delete;
  RTF_TALLIER& operator=(const RTF_TALLIER&) = delete;

  bool Add(std::string_view bytes, bool final, std::string& error);
  bool IsStopped() const;
  const RTF_TALLY& GetTally() const;

 private:
  struct IMPL;
  std::unique_ptr<IMPL> m_impl;
};
// The size a picture is shown at, in twips, from what its file gives: its
// goal size (\picwgoal, \pichgoal; of one alone the other follows the
// pixels' proportions), else its pixel size (\picw, \pich, else its
// header's, pixels) at 15 twips a pixel; times its scale (percent, 1 to
// kMostScale); made smaller in its proportions when a side would be longer
// than kMostTwips, and at least 1 a side. None when neither goal nor pixels
// give a side.
struct RTF_PICTURE_SIZES {
  long goalWidth = 0, goalHeight = 0;
  long pixelWidth = 0, pixelHeight = 0;
  int scaleX = 100, scaleY = 100;
};
std::optional<std::pair<int, int>> CalcPictureTwips(const RTF_PICTURE_SIZES& sizes);

// Pixel width and height of a picture, from a PNG's header (IHDR) or a
// JPEG's frame header (SOFn), each at most 2^24; none when its bytes hold
// no such header or it gives a zero size.
std::optional<std::pair<int, int>> FindPicturePixels(const RTF_PICTURE& picture);

// RTF bytes of doc (ASCII; other characters as CP1252 \'hh or \uN with
// \'3f, in a symbol face always as \uN), which
// ReadRtf reads back as the same runs. Runs without a face are in the default
// font \f0, written without a name; pictures carry their pixel size and
// their shown size (as goal and scale when the picture keeps the ones that
// give it, else as the goal). Spacing and effects go only where a note has
// them, in the words word processors read: \sb \sa, \sl with \slmult,
// \highlight (a colour of their highlights' palette) or \chcbpat, each with
// \cb, \strike, \super, \sub, \up and \dn.
std::string WriteRtf(const RTF_DOCUMENT& doc);

// CP1252 byte to Unicode code point (undefined bytes map to themselves).
char32_t Cp1252ToUnicode(unsigned char byte);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code);
// Whether bytes are valid UTF-8; and CP1252 bytes as UTF-8.
bool IsValidUtf8(const std::string& bytes);
std::string Utf8FromCp1252(const std::string& bytes);

// Whether writing doc as plain text would lose formatting: bold, italic,
// underline, strike-out, raised text, a colour, a background or a picture
// anywhere, a paragraph not left-aligned or with indents, tab stops or
// spacing, or more than one face or size.
bool RtfHasFormatting(const RTF_DOCUMENT& doc);
