// The notes' RTF subset: a bounded reader of outside RTF files and the writer of the notes' own.
#include "soccerapp/notes/WordRtf.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>

namespace {

constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
};

// Code page of the symbol character set: bytes name the glyphs of a symbol face.
constexpr int kSymbolCodePage = -2;
constexpr char32_t kReplacement = 0xFFFD;
// The largest picture size (goal twips, pixels) the reader takes as given; larger ones are cut to it.
constexpr long kMostPictureSide = 1L << 24;

// The code page that a font's \fcharsetN stands for; 0 for the document's.
int CodePageOfCharset(long charset) {
  switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;  // 1 (the default set) and sets without a code page of their own
  }
}

// Whether the reader decodes code page cp; others are read as 1252.
bool IsKnownCodePage(long cp) {
  static const long kKnown[] = {437, 850, 852, 866, 874, 932, 936, 949, 950, 1250, 1251,
                                1252, 1253, 1254, 1255, 1256, 1257, 1258, 10000};
  return std::find(std::begin(kKnown), std::end(kKnown), cp) != std::end(kKnown);
}

// First bytes of the two-byte characters of the double-byte code pages.
bool IsLeadByte(int cp, unsigned char byte) {
  switch (cp) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
  }
}

// Faces whose bytes stand for glyphs other than letters, whatever their character set says.
bool IsSymbolFace(const std::string& face) { return face == "Symbol" || face.rfind("Wingdings", 0) == 0; }

// Glyphs of the symbol faces as Unicode; 0 where the table has none.
char32_t SymbolFaceChar(const std::string& face, unsigned char byte) {
  if (face == "Symbol") {
    static const char32_t kGreek[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                        0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                        0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static const char32_t kGreekSmall[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                             0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                             0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    static const char32_t kHigh[32] = {0,      0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
                                       0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
                                       0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
                                       0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0,      0,      0};
    if (byte >= 'A' && byte <= 'Z') return kGreek[byte - 'A'];
    if (byte >= 'a' && byte <= 'z') return kGreekSmall[byte - 'a'];
    if (byte >= 0xA0 && byte < 0xC0) return kHigh[byte - 0xA0];
    static const std::pair<unsigned char, char32_t> kOthers[] = {
        {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245},
        {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x7E, 0x223C}, {0xC0, 0x2135}, {0xC4, 0x2297}, {0xC5, 0x2295},
        {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xCE, 0x2208}, {0xCF, 0x2209}, {0xD0, 0x2220},
        {0xD1, 0x2207}, {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC}, {0xD9, 0x2227},
        {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1}, {0xDE, 0x21D2}, {0xDF, 0x21D3},
        {0xE0, 0x25CA}, {0xE5, 0x2211}, {0xF2, 0x222B}};
    for (const auto& [from, to] : kOthers)
      if (from == byte) return to;
    return 0;
  }
  if (face.rfind("Wingdings", 0) == 0) {
    static const std::pair<unsigned char, char32_t> kBullets[] = {
        {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x71, 0x2751}, {0x76, 0x2756}, {0xA7, 0x25AA}, {0xD8, 0x27A2}, {0xFC, 0x2713}};
    for (const auto& [from, to] : kBullets)
      if (from == byte) return to;
  }
  return 0;
}

// Bytes of the code pages other writers use, decoded with the system's
// converter; one converter per code page, opened when first needed.
class CODE_PAGE_DECODER {
 public:
  CODE_PAGE_DECODER() = default;
  CODE_PAGE_DECODER(const CODE_PAGE_DECODER&) = delete;
  CODE_PAGE_DECODER& operator=(const CODE_PAGE_DECODER&) = delete;
  ~CODE_PAGE_DECODER() {
    for (const auto& [cp, converter] : m_converters)
      if (converter != Failed()) iconv_close(converter);
  }

  // The character of one byte (ASCII stays itself).
  char32_t Single(int cp, unsigned char byte) {
    if (byte < 0x80) return byte;
    if (cp == 1252 || !IsKnownCodePage(cp)) return Cp1252ToUnicode(byte);
    auto table = m_tables.find(cp);
    if (table == m_tables.end()) {
      std::array<char32_t, 128> high{};
      for (int b = 0x80; b < 0x100; ++b) {
        const char in = char(b);
        const std::u32string out = Convert(cp, &in, 1);
        high[std::size_t(b - 0x80)] = out.size() == 1 ? out[0] : kReplacement;
      }
      table = m_tables.emplace(cp, high).first;
    }
    return table->second[byte - 0x80];
  }

  // The characters of a lead byte and the byte after it; empty when the
  // pair is no character of the code page.
  std::u32string Double(int cp, unsigned char lead, unsigned char trail) {
    const char in[2] = {char(lead), char(trail)};
    return Convert(cp, in, 2);
  }

 private:
  static iconv_t Failed() { return reinterpret_cast<iconv_t>(-1); }

  std::u32string Convert(int cp, const char* bytes, std::size_t size) {
    auto found = m_converters.find(cp);
    if (found == m_converters.end()) {
      const std::string name = cp == 10000 ? "MACINTOSH" : "CP" + std::to_string(cp);
      found = m_converters.emplace(cp, iconv_open("UTF-32LE", name.c_str())).first;
    }
    iconv_t converter = found->second;
    if (converter == Failed()) return {};
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char out[32];
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = size;
    char* at = out;
    std::size_t outLeft = sizeof out;
    if (iconv(converter, &in, &inLeft, &at, &outLeft) == std::size_t(-1) || inLeft != 0) return {};
    // Code pages that join base letters and marks keep the last letter until flushed.
    iconv(converter, nullptr, nullptr, &at, &outLeft);
    std::u32string code;
    for (const char* p = out; p + 4 <= at; p += 4) {
      const auto b = [&](int k) { return char32_t(static_cast<unsigned char>(p[k])); };
      code.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    return code;
  }

  std::map<int, iconv_t> m_converters;
  std::map<int, std::array<char32_t, 128>> m_tables;
};

// The thread's decoder: converters are costly to open, and one is used by one thread at a time.
CODE_PAGE_DECODER& ThreadDecoder() {
  static thread_local CODE_PAGE_DECODER decoder;
  return decoder;
}

// The character effects fewer texts have, kept together so that the
// reader compares and copies them as one: colour table entries of the
// background (highlight, shading \chcbpat and \cb; 0 for none), strike-out,
// script and raise (half points).
struct CHAR_EFFECTS {
  int highlight = 0;
  int shading = 0;
  int background = 0;
  int raise = 0;
  RTF_SCRIPT script = kRtfBaseline;
  bool strike = false;
  bool operator==(const CHAR_EFFECTS&) const = default;
};

// Where the text of a group goes.
enum DESTINATION { kBody, kSkip, kFontTable, kColourTable, kPicture };

struct GROUP_STATE {
  DESTINATION destination = kBody;
  int font = -1;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int colour = 0;
  CHAR_EFFECTS effects;
  int skipAfterUnicode = 1;
  // The font of double-byte characters (\dbch\afN), -1 for none, and whether \af names it now.
  int doubleByteFont = -1;
  bool doubleByteNext = false;
  // Paragraph format in effect.
  RTF_ALIGN align = kRtfLeft;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  std::vector<int> tabs;
  int spaceBefore = 0;
  int spaceAfter = 0;
  int lineSpacing = 0;
  bool lineMultiple = false;
};

// A paragraph's format back to the defaults (\pard).
void ResetParagraph(GROUP_STATE& state) {
  state.align = kRtfLeft;
  state.leftIndent = state.rightIndent = state.firstIndent = 0;
  state.tabs.clear();
  state.spaceBefore = state.spaceAfter = state.lineSpacing = 0;
  state.lineMultiple = false;
}

// A character format back to the defaults but the font (\plain).
void ResetCharacters(GROUP_STATE& state) {
  state.halfPoints = 24;
  state.bold = state.italic = state.underline = false;
  state.colour = 0;
  state.effects = CHAR_EFFECTS{};
}

struct PICTURE_STATE {
  bool supported = false;
  RTF_PICTURE::KIND kind = RTF_PICTURE::kPng;
  std::string bytes;
  int pendingNibble = -1;
  int widthGoal = 0, heightGoal = 0, width = 0, height = 0;
  int scaleX = 100, scaleY = 100;
  bool refused = false;
  bool reserved = false;  // room made for the bytes of the picture's digits
  // Counting only: the picture's pixels were counted from its header as soon
  // as its bytes showed it; the rest of its bytes are not kept.
  bool tallied = false;
  std::size_t nextProbe = 32;  // bytes at which its header is looked for again
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is never shown (with or without \*).
bool IsSkippedDestination(std::string_view word) {
  static const std::string_view kSkipped[] = {
      "stylesheet", "info",       "header",     "headerl",  "headerr",  "headerf",     "footer",
      "footerl",    "footerr",    "footerf",    "footnote", "annotation", "pntxta",
      "pntxtb",     "listtable",  "listoverridetable", "rsidtbl", "revtbl", "fldinst", "object",
      "nonshppict", "xe",         "tc",         "themedata", "colorschememapping", "latentstyles",
      "datastore",  "xmlnstbl",   "pgdsctbl",   "filetbl",  "generator", "private",   "template",
      "comment",    "atnid",      "atnauthor",  "bkmkstart", "bkmkend", "shpinst",   "shptxt",
      "do",         "mmathPr",    "userprops",  "docvar",   "ftnsep",   "ftnsepc",   "aftnsep",
      "pn",         "background", "blipuid",  "passwordhash", "wgrffmtfilter", "fchars",
      "lchars",     "panose",     "falt",       "fname",    "objdata",  "result",
  };
  // Every control word of a file is looked up here: sorted once by length,
  // then by letters, and halved, so that most steps compare lengths alone.
  const auto shorter = [](std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  };
  static const std::vector<std::string_view> sorted = [&shorter] {
    std::vector<std::string_view> words(std::begin(kSkipped), std::end(kSkipped));
    std::sort(words.begin(), words.end(), shorter);
    return words;
  }();
  return std::binary_search(sorted.begin(), sorted.end(), word, shorter);
}

}  // namespace

std::optional<std::pair<int, int>> CalcPictureTwips(const RTF_PICTURE_SIZES& sizes) {
  double width = double(std::max(sizes.goalWidth, 0L));
  double height = double(std::max(sizes.goalHeight, 0L));
  const double pixelWidth = double(std::max(sizes.pixelWidth, 0L));
  const double pixelHeight = double(std::max(sizes.pixelHeight, 0L));
  const bool pixels = pixelWidth > 0 && pixelHeight > 0;
  if (width <= 0 && height <= 0) {
    width = pixelWidth * 15;
    height = pixelHeight * 15;
  } else if (width <= 0 && pixels) {
    width = height * pixelWidth / pixelHeight;
  } else if (height <= 0 && pixels) {
    height = width * pixelHeight / pixelWidth;
  }
  if (width <= 0 || height <= 0) return std::nullopt;
  width *= std::clamp(sizes.scaleX, 1, RTF_LIMITS::kMostScale) / 100.0;
  height *= std::clamp(sizes.scaleY, 1, RTF_LIMITS::kMostScale) / 100.0;
  const double longest = std::max(width, height);
  if (longest > RTF_LIMITS::kMostTwips) {
    width *= RTF_LIMITS::kMostTwips / longest;
    height *= RTF_LIMITS::kMostTwips / longest;
  }
  const auto side = [](double twips) { return int(std::clamp(std::lround(twips), 1L, long(RTF_LIMITS::kMostTwips))); };
  return std::pair(side(width), side(height));
}

std::optional<std::pair<int, int>> FindPicturePixels(const RTF_PICTURE& picture) {
  const std::string& b = picture.bytes;
  const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[i])); };
  const auto be16 = [&](std::size_t i) { return byte(i) << 8 | byte(i + 1); };
  const auto be32 = [&](std::size_t i) { return be16(i) << 16 | be16(i + 2); };
  const auto size = [](std::uint32_t width, std::uint32_t height) -> std::optional<std::pair<int, int>> {
    if (width == 0 || height == 0) return std::nullopt;
    return std::pair<int, int>(int(std::min(width, 1u << 24)), int(std::min(height, 1u << 24)));
  };
  if (picture.kind == RTF_PICTURE::kPng) {
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
      return std::nullopt;
    return size(be32(16), be32(20));
  }
  if (b.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (byte(at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = byte(at + 1);
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or the scan before any frame header
    const std::uint32_t length = be16(at + 2);
    // Frame headers: C0 to CF but for the tables C4, C8 and CC; precision, height, width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 7 || at + 9 > b.size()) return std::nullopt;
      return size(be16(at + 7), be16(at + 5));
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

namespace {

// Hands each paragraph on as it ends; reading stops once it returns false.
using PARAGRAPH_SINK = std::function<bool(RTF_PARAGRAPH&&)>;

// What counting a text keeps: the counts, and whether to read on.
using TALLY_CHECK = std::function<bool(const RTF_TALLY&)>;

class RTF_READER {
 public:
  RTF_READER(std::string_view bytes, const PARAGRAPH_SINK& onParagraph) : m_s(bytes), m_onParagraph(&onParagraph) {}
  // A reader that keeps nothing of the text but its counts, asking check
  // whether to read on after each paragraph, each picture's header and every
  // kCheckEvery bytes within a paragraph.
  RTF_READER(RTF_TALLY& tally, const TALLY_CHECK& check) : m_tally(&tally), m_check(&check) {}

  bool Read(std::string& error) { return Feed(m_s, true, error); }

  // Reads on from where it stopped, over bytes: the bytes given before (but
  // those TakeConsumed took) and more after them; final when no more come.
  // Until then it stops short of a word that may go on in the next ones.
  bool Feed(std::string_view bytes, bool final, std::string& error) {
    m_s = bytes;
    m_final = final;
    if (!m_started) {
      std::size_t start = 0;
      while (start < m_s.size() && (m_s[start] == ' ' || m_s[start] == '\r' || m_s[start] == '\n' || m_s[start] == '\t'))
        ++start;
      if (!m_final && m_s.size() - start < 5) return true;
      if (m_s.compare(start, std::min<std::size_t>(5, m_s.size() - start), "{\\rtf") != 0 || m_s.size() - start < 5) {
        error = "not a Rich Text Format file: it does not begin with {\\rtf";
        return false;
      }
      m_pos = start;
      m_started = true;
    }
    while (m_pos < m_s.size() && !m_stopped && !m_ended) {
      // Within kLookahead of the end of what has come, a word may go on.
      if (!m_final && m_s.size() - m_pos < kLookahead) return true;
      if (m_tally != nullptr && m_pos >= m_nextCheck) {
        m_nextCheck = m_pos + kCheckEvery;
        CheckWithinParagraph();
        if (m_stopped) break;
      }
      const char c = m_s[m_pos];
      if (c == '{') {
        ++m_pos;
        if (m_stack.size() >= std::size_t(RTF_LIMITS::kMostDepth)) {
          error = "groups nested deeper than " + std::to_string(RTF_LIMITS::kMostDepth) + " at byte " +
                  std::to_string(m_base + m_pos - 1);
          return false;
        }
        EndLeadByte();
        m_stack.push_back(m_stack.empty() ? GROUP_STATE{} : m_stack.back());
        m_pendingSkip = 0;
      } else if (c == '}') {
        ++m_pos;
        m_pendingSkip = 0;
        if (m_stack.empty()) {
          m_ended = true;
          break;
        }
        EndLeadByte();
        if (m_stack.size() == 1) FinishParagraph(false);
        EndGroup();
        if (m_stack.empty()) m_ended = true;  // the document's group has ended
      } else if (c == '\\') {
        const std::size_t backslash = m_pos;
        ++m_pos;
        if (!ControlWord(error)) return false;
        if (m_waiting) {
          // The word runs to the end of what has come: read again with more.
          m_waiting = false;
          m_pos = backslash;
          return true;
        }
      } else if (const std::size_t plain = PlainStretch(); plain > 0) {
        Text(std::string_view(m_s).substr(m_pos, plain));
        m_pos += plain;
      } else if (const std::size_t hex = HexStretch(); hex > 0) {
        PictureHexStretch(std::string_view(m_s).substr(m_pos, hex));
        m_pos += hex;
      } else {
        ++m_pos;
        // Line ends and other control bytes are no text, and no fallback either.
        if (c != '\t' && static_cast<unsigned char>(c) < 0x20) continue;
        Byte(static_cast<unsigned char>(c), false);
      }
    }
    if (m_final && !m_stack.empty() && !m_stopped && !m_ended) {
      EndLeadByte();
      FinishParagraph(false);
    }
    return true;
  }

  bool IsStopped() const { return m_stopped; }

  // The bytes read for good since the last call, which the next Feed's
  // bytes no longer begin with.
  std::size_t TakeConsumed() {
    const std::size_t consumed = m_pos;
    m_base += consumed;
    m_pos = 0;
    m_nextCheck -= std::min(m_nextCheck, consumed);
    return consumed;
  }

 private:
  // A control word is read whole once this many bytes have come after its
  // start (longer ones wait for the next bytes); counting checks the
  // paragraph under way every kCheckEvery bytes.
  static constexpr std::size_t kLookahead = 512;
  static constexpr std::size_t kCheckEvery = 65536;

  // Whether reading waits for more bytes at the end of what has come.
  bool AtEndOfWhatCame(std::size_t at) const { return !m_final && at >= m_s.size(); }

  void Check() {
    if (!(*m_check)(*m_tally)) m_stopped = true;
  }

  // The counts with the paragraph under way (its runs and text so far).
  void CheckWithinParagraph() {
    const std::size_t runs = m_tally->runs;
    const std::uint64_t textBytes = m_tally->textBytes;
    const std::size_t paragraphRuns = m_tally->paragraphRuns;
    const std::uint64_t paragraphBytes = m_tally->paragraphBytes;
    m_tally->runs += m_paragraph.runs.size();
    m_tally->textBytes += m_paragraphTextBytes;
    m_tally->paragraphRuns = std::max(paragraphRuns, m_paragraph.runs.size());
    m_tally->paragraphBytes = std::max(paragraphBytes, m_paragraphTextBytes);
    m_tally->withinParagraph = true;
    Check();
    m_tally->withinParagraph = false;
    m_tally->runs = runs;
    m_tally->textBytes = textBytes;
    m_tally->paragraphRuns = paragraphRuns;
    m_tally->paragraphBytes = paragraphBytes;
  }

  // Counting: the picture under way is counted as soon as its header shows
  // its size, if it will be one of the text's (as EmitPicture takes it).
  void ProbePicture() {
    PICTURE_STATE& picture = m_picture;
    if (m_tally == nullptr || picture.tallied || picture.bytes.size() < picture.nextProbe) return;
    picture.nextProbe = picture.bytes.size() * 2;
    if (!picture.supported || picture.refused || m_stack.size() < 2 || m_stack[m_stack.size() - 2].destination != kBody)
      return;
    RTF_PICTURE probe;
    probe.kind = picture.kind;
    probe.bytes.swap(picture.bytes);
    const std::optional<std::pair<int, int>> pixels = FindPicturePixels(probe);
    probe.bytes.swap(picture.bytes);
    if (!pixels) return;
    picture.tallied = true;
    m_tally->pictures.push_back(*pixels);
    Check();
  }
  GROUP_STATE& State() { return m_stack.back(); }

  void EndGroup() {
    m_stateTouched = true;
    GROUP_STATE ended = std::move(m_stack.back());
    m_stack.pop_back();
    const bool parentIsPicture = !m_stack.empty() && m_stack.back().destination == kPicture;
    if (ended.destination == kPicture && !parentIsPicture) EmitPicture(ended);
    if (ended.destination == kFontTable && !m_fontName.empty()) StoreFont();
  }

  void StoreFont() {
    std::string name = m_fontName;
    while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    if (m_fonts.size() < 4096 || m_fonts.count(m_fontNumber) != 0) m_fonts[m_fontNumber] = name;
    m_fontName.clear();
    m_lastKeyValid = false;
  }

  // The number of the font the text is in: in the font table, the font being named.
  int CurrentFont() {
    const GROUP_STATE& state = State();
    if (state.destination == kFontTable) return m_fontNumber;
    return state.font >= 0 ? state.font : m_defaultFont;
  }

  // The code page of a font's bytes: its own, else the document's.
  int CodePageOf(int font) const {
    const auto found = m_fontCodePages.find(font);
    return found != m_fontCodePages.end() && found->second != 0 ? found->second : m_codePage;
  }
  int CurrentCodePage() { return CodePageOf(CurrentFont()); }

  // A symbol face's glyph of byte, or 0.
  char32_t SymbolChar(unsigned char byte) {
    if (State().destination == kFontTable) return 0;
    const auto face = m_fonts.find(CurrentFont());
    return face != m_fonts.end() ? SymbolFaceChar(face->second, byte) : 0;
  }

  // A byte of text (escaped when it came as \'hh), in its code page, outside \u's fallback.
  void Byte(unsigned char byte, bool escaped) {
    if (m_pendingSkip > 0) {
      --m_pendingSkip;
      return;
    }
    const DESTINATION d = State().destination;
    if (d == kPicture) {
      PictureHex(char(byte));
      return;
    }
    if (d == kColourTable) {
      if (byte == ';') {
        m_colours.push_back(m_colourSet ? std::optional<std::uint32_t>(m_colour) : std::nullopt);
        m_lastKeyValid = false;
        m_colour = 0;
        m_colourSet = false;
      }
      return;
    }
    if (d != kBody && d != kFontTable) return;
    if (byte < 0x80 && m_lead < 0 && !m_anySymbolFont) {
      if (d == kFontTable && byte == ';' && !escaped)
        StoreFont();
      else
        Character(byte);
      return;
    }
    int cp = CurrentCodePage();
    if (m_lead >= 0) {
      const auto lead = static_cast<unsigned char>(m_lead);
      m_lead = -1;
      const std::u32string pair = m_decoder.Double(m_leadCodePage, lead, byte);
      if (!pair.empty()) {
        for (char32_t code : pair) Character(code);
        return;
      }
      Character(kReplacement);  // no character: the second byte stands alone
    }
    // Word processors name a second font for double-byte characters beside
    // the font of the rest: a byte that begins a character of its code page
    // begins one there.
    if (d == kBody && State().doubleByteFont >= 0 && !IsLeadByte(cp, byte) &&
        IsLeadByte(CodePageOf(State().doubleByteFont), byte))
      cp = CodePageOf(State().doubleByteFont);
    if (d == kFontTable && byte == ';' && !escaped) {
      StoreFont();
    } else if (IsLeadByte(cp, byte)) {
      m_lead = byte;
      m_leadCodePage = cp;
    } else if (cp == kSymbolCodePage) {
      const char32_t symbol = SymbolChar(byte);
      Character(symbol != 0 ? symbol : Cp1252ToUnicode(byte));
    } else {
      Character(m_decoder.Single(cp, byte));
    }
  }

  // Bytes of the text that go in as they are: printable ASCII but the
  // syntax characters, in the body, with nothing to skip or to pair. Taken
  // a stretch at a time; their count from m_pos (0 when the next byte is no
  // such byte).
  std::size_t PlainStretch() const {
    if (m_pendingSkip > 0 || m_lead >= 0 || m_anySymbolFont || m_stack.empty() ||
        m_stack.back().destination != kBody)
      return 0;
    std::size_t end = m_pos;
    while (end < m_s.size()) {
      const auto c = static_cast<unsigned char>(m_s[end]);
      if (c < 0x20 || c >= 0x7F || c == '\\' || c == '{' || c == '}') break;
      ++end;
    }
    return end - m_pos;
  }

  // The same for a picture's hexadecimal digits and the line ends between them.
  std::size_t HexStretch() const {
    if (m_pendingSkip > 0 || m_stack.empty() || m_stack.back().destination != kPicture) return 0;
    std::size_t end = m_pos;
    while (end < m_s.size() && (HexValue(m_s[end]) >= 0 || m_s[end] == '\n' || m_s[end] == '\r')) ++end;
    return end - m_pos;
  }

  void Text(std::string_view text) {
    Character(static_cast<unsigned char>(text[0]));
    if (m_tally != nullptr)
      m_paragraphTextBytes += text.size() - 1;
    else
      m_paragraph.runs.back().text.append(text.substr(1));
  }

  void PictureHexStretch(std::string_view hex) {
    PICTURE_STATE& picture = m_picture;
    // Counting needs a picture's bytes only up to its header.
    if (picture.tallied) return;
    // Room for all the picture's bytes at once: its digits run to the
    // group's end.
    if (!picture.reserved && m_tally == nullptr) {
      picture.reserved = true;
      std::size_t digits = 0;
      for (std::size_t at = m_pos; at < m_s.size() && m_s[at] != '}' && m_s[at] != '{' && m_s[at] != '\\'; ++at)
        digits += HexValue(m_s[at]) >= 0 ? 1 : 0;
      picture.bytes.reserve(digits / 2);
    }
    for (char c : hex) {
      PictureHex(c);
      // Counting: the header is looked for as the bytes come, and the rest
      // of a picture whose header showed its size is passed over.
      if (m_tally != nullptr && picture.bytes.size() >= picture.nextProbe) {
        ProbePicture();
        if (picture.tallied) return;
      }
    }
  }

  // A first byte of two that no second byte followed.
  void EndLeadByte() {
    if (m_lead < 0) return;
    m_lead = -1;
    Character(kReplacement);
  }

  RTF_CHAR_FORMAT CurrentFormat(const GROUP_STATE& state) const {
    RTF_CHAR_FORMAT format;
    const int font = state.font >= 0 ? state.font : m_defaultFont;
    const auto face = m_fonts.find(font);
    if (face != m_fonts.end()) format.face = face->second;
    format.halfPoints = state.halfPoints;
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.colour = TableColour(state.colour);
    const CHAR_EFFECTS& effects = state.effects;
    if (effects == CHAR_EFFECTS{}) return format;
    // A highlight shows over a shading.
    format.background = TableColour(effects.highlight);
    if (!format.background) format.background = TableColour(effects.shading);
    if (!format.background) format.background = TableColour(effects.background);
    format.strike = effects.strike;
    format.script = effects.script;
    format.raise = effects.raise;
    return format;
  }

  // Entry of the colour table, none for 0, the automatic colour and entries the table lacks.
  std::optional<std::uint32_t> TableColour(int entry) const {
    if (entry > 0 && std::size_t(entry) < m_colours.size()) return m_colours[std::size_t(entry)];
    return std::nullopt;
  }

  void Character(char32_t code) {
    GROUP_STATE& state = State();
    // Of the control characters only the tab, and the line break in the text, are kept.
    if (code < 0x20 && code != '\t' && !(code == '\n' && state.destination == kBody)) return;
    if (state.destination == kFontTable) {
      if (m_fontName.size() < 256) AppendUtf8(m_fontName, code);
      return;
    }
    if (state.destination != kBody) return;
    std::vector<RTF_RUN>& runs = m_paragraph.runs;
    // Text in the state of the last run's text joins it; only a change of
    // state makes the format again (it copies a face name).
    // Only a control word or a group's end changes the state: between
    // them (a stretch of \'hh bytes) the characters go on the last run.
    if (m_stateTouched || !m_lastKeyValid || runs.empty() || runs.back().picture) {
      m_stateTouched = false;
      const FORMAT_KEY key{state.font >= 0 ? state.font : m_defaultFont,
                           state.halfPoints,
                           state.colour,
                           state.bold,
                           state.italic,
                           state.underline,
                           state.effects};
      if (!m_lastKeyValid || !(key == m_lastKey) || runs.empty() || runs.back().picture) {
        RTF_CHAR_FORMAT format = CurrentFormat(state);
        if (runs.empty() || runs.back().picture || !(runs.back().format == format))
          runs.push_back(RTF_RUN{{}, std::move(format), {}});
        m_lastKey = key;
        m_lastKeyValid = true;
      }
    }
    if (m_tally != nullptr)
      m_paragraphTextBytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    else
      AppendUtf8(runs.back().text, code);
  }

  void Unicode(long value) {
    char32_t code = char32_t(value < 0 ? value + 65536 : value);
    if (code >= 0xD800 && code < 0xDC00) {
      m_highSurrogate = code;
    } else {
      if (code >= 0xDC00 && code < 0xE000) {
        code = m_highSurrogate != 0 ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (code - 0xDC00) : kReplacement;
      }
      m_highSurrogate = 0;
      if (code > 0x10FFFF) code = kReplacement;
      // Symbol faces' glyphs written at U+F000 plus their byte.
      if (code >= 0xF020 && code <= 0xF0FF && m_anySymbolFont && CurrentCodePage() == kSymbolCodePage) {
        if (const char32_t symbol = SymbolChar(static_cast<unsigned char>(code - 0xF000)); symbol != 0) code = symbol;
      }
      Character(code);
    }
    m_pendingSkip = State().skipAfterUnicode;
  }

  void PictureHex(char c) {
    PICTURE_STATE& picture = m_picture;
    if (picture.tallied) return;
    const int value = HexValue(c);
    if (value < 0) return;
    if (picture.pendingNibble < 0) {
      picture.pendingNibble = value;
    } else {
      picture.bytes.push_back(char(picture.pendingNibble * 16 + value));
      picture.pendingNibble = -1;
    }
  }

  void EmitPicture(const GROUP_STATE& state) {
    PICTURE_STATE picture = std::move(m_picture);
    m_picture = PICTURE_STATE{};
    if (!picture.supported || picture.refused || picture.bytes.empty()) return;
    if (m_stack.empty() || m_stack.back().destination != kBody) return;
    if (m_tally != nullptr) {
      // Counted: a run, and its pixels unless its header counted them already.
      m_paragraph.runs.push_back(RTF_RUN{{}, CurrentFormat(state), RTF_PICTURE{}});
      if (picture.tallied) return;
      RTF_PICTURE counted;
      counted.kind = picture.kind;
      counted.bytes = std::move(picture.bytes);
      if (const std::optional<std::pair<int, int>> pixels = FindPicturePixels(counted)) {
        m_tally->pictures.push_back(*pixels);
        Check();
      }
      return;
    }
    RTF_RUN run;
    run.format = CurrentFormat(state);
    RTF_PICTURE out;
    out.kind = picture.kind;
    out.bytes = std::move(picture.bytes);
    const std::optional<std::pair<int, int>> pixels = FindPicturePixels(out);
    RTF_PICTURE_SIZES sizes;
    sizes.goalWidth = picture.widthGoal;
    sizes.goalHeight = picture.heightGoal;
    sizes.pixelWidth = picture.width > 0 ? picture.width : pixels ? pixels->first : 0;
    sizes.pixelHeight = picture.height > 0 ? picture.height : pixels ? pixels->second : 0;
    sizes.scaleX = picture.scaleX;
    sizes.scaleY = picture.scaleY;
    if (const std::optional<std::pair<int, int>> shown = CalcPictureTwips(sizes)) {
      out.widthTwips = shown->first;
      out.heightTwips = shown->second;
      // A scaled picture keeps its goal and scale, to be written back as read.
      if (picture.scaleX != 100 || picture.scaleY != 100) {
        RTF_PICTURE_SIZES unscaled = sizes;
        unscaled.scaleX = unscaled.scaleY = 100;
        const std::pair<int, int> goal = CalcPictureTwips(unscaled).value_or(*shown);
        out.goalWidthTwips = goal.first;
        out.goalHeightTwips = goal.second;
        out.scaleX = picture.scaleX;
        out.scaleY = picture.scaleY;
      }
    }
    run.picture = std::move(out);
    m_paragraph.runs.push_back(std::move(run));
  }

  void FinishParagraph(bool always) {
    if (!always && m_paragraph.runs.empty()) return;
    const GROUP_STATE& state = State();
    m_paragraph.align = state.align;
    m_paragraph.leftIndent = state.leftIndent;
    m_paragraph.rightIndent = state.rightIndent;
    m_paragraph.firstIndent = state.firstIndent;
    m_paragraph.spaceBefore = state.spaceBefore;
    m_paragraph.spaceAfter = state.spaceAfter;
    m_paragraph.lineSpacing = state.lineSpacing;
    m_paragraph.lineMultiple = state.lineSpacing != 0 && state.lineMultiple;
    std::vector<int> tabs = state.tabs;
    std::sort(tabs.begin(), tabs.end());
    tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
    m_paragraph.tabs = std::move(tabs);
    if (m_tally != nullptr) {
      ++m_tally->paragraphs;
      // The editor makes an empty text for a paragraph without runs; the
      // paragraph's end is a character of the text too.
      m_tally->runs += std::max<std::size_t>(m_paragraph.runs.size(), 1);
      m_tally->textBytes += m_paragraphTextBytes + 1;
      m_tally->paragraphRuns = std::max(m_tally->paragraphRuns, std::max<std::size_t>(m_paragraph.runs.size(), 1));
      m_tally->paragraphBytes = std::max(m_tally->paragraphBytes, m_paragraphTextBytes);
      m_paragraphTextBytes = 0;
      m_paragraph = RTF_PARAGRAPH{};
      Check();
      return;
    }
    if (!(*m_onParagraph)(std::move(m_paragraph))) m_stopped = true;
    m_paragraph = RTF_PARAGRAPH{};
  }

  bool ControlWord(std::string& error) {
    if (AtEndOfWhatCame(m_pos + 2)) {
      m_waiting = true;
      return true;
    }
    if (m_pos >= m_s.size()) return true;
    const char first = m_s[m_pos];
    if (!IsLetter(first)) {
      ++m_pos;
      ControlSymbol(first);
      return true;
    }
    // The word, its number and the blank after them, once they have all come.
    std::size_t end = m_pos;
    while (end < m_s.size() && IsLetter(m_s[end])) ++end;
    if (end < m_s.size() && m_s[end] == '-') ++end;
    while (end < m_s.size() && IsDigit(m_s[end])) ++end;
    if (AtEndOfWhatCame(end + 1)) {
      m_waiting = true;
      return true;
    }
    EndLeadByte();
    // Words are compared by their first 32 letters.
    const std::size_t wordStart = m_pos;
    while (m_pos < m_s.size() && IsLetter(m_s[m_pos])) ++m_pos;
    const std::string_view word = std::string_view(m_s).substr(wordStart, std::min<std::size_t>(m_pos - wordStart, 32));
    bool hasValue = false;
    bool negative = false;
    long value = 0;
    if (m_pos < m_s.size() && m_s[m_pos] == '-' && m_pos + 1 < m_s.size() && IsDigit(m_s[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    while (m_pos < m_s.size() && IsDigit(m_s[m_pos])) {
      hasValue = true;
      if (value < 1000000000L) value = value * 10 + (m_s[m_pos] - '0');
      ++m_pos;
    }
    if (negative) value = -value;
    if (m_pos < m_s.size() && m_s[m_pos] == ' ') ++m_pos;
    if (word == "bin") return Binary(hasValue ? value : 0, error);
    if (m_pendingSkip > 0 && word != "u") {
      --m_pendingSkip;
      return true;
    }
    Word(word, hasValue, value);
    return true;
  }

  bool Binary(long count, std::string& error) {
    const std::size_t left = m_s.size() - m_pos;
    if (!m_final && count >= 0 && std::size_t(count) > left) {
      m_waiting = true;
      return true;
    }
    if (count < 0 || std::size_t(count) > left) {
      error = "\\bin" + std::to_string(count) + " at byte " + std::to_string(m_base + m_pos) + " asks for more bytes than the " +
              std::to_string(left) + " left in the file";
      return false;
    }
    if (!m_stack.empty() && State().destination == kPicture && !m_picture.tallied) {
      m_picture.bytes.append(m_s.substr(m_pos, std::size_t(count)));
      ProbePicture();
    }
    m_pos += std::size_t(count);
    return true;
  }

  void ControlSymbol(char symbol) {
    if (symbol == '\'') {
      const int high = m_pos < m_s.size() ? HexValue(m_s[m_pos]) : -1;
      const int low = m_pos + 1 < m_s.size() ? HexValue(m_s[m_pos + 1]) : -1;
      if (high < 0 || low < 0) return;
      m_pos += 2;
      if (!m_stack.empty()) Byte(static_cast<unsigned char>(high * 16 + low), true);
      return;
    }
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
      if (!m_stack.empty()) Byte(static_cast<unsigned char>(symbol), true);
      return;
    }
    if (m_stack.empty()) return;
    EndLeadByte();
    if (m_pendingSkip > 0) {  // one symbol of \u's fallback
      --m_pendingSkip;
      return;
    }
    switch (symbol) {
      case '~':
        Character(0xA0);
        return;
      case '_':
        Character(0x2011);
        return;
      case '-':
        Character(0xAD);
        return;
      case '*':
        m_ignorableNext = true;
        return;
      case '\r':
      case '\n':
        if (State().destination == kBody) FinishParagraph(true);
        return;
      default:
        return;
    }
  }

  static int Clamp(long value, long low, long high) { return int(std::clamp(value, low, high)); }

  void Word(std::string_view word, bool hasValue, long value) {
    m_stateTouched = true;
    if (m_stack.empty()) return;
    GROUP_STATE& state = State();
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    const bool on = !hasValue || value != 0;
    if (state.destination == kSkip) return;
    // The words of nearly every paragraph, first: none of them is a
    // destination or a word of the tables.
    if (state.destination == kBody && !ignorable && word.size() <= 4 && CommonBodyWord(state, word, hasValue, value, on))
      return;
    if (state.destination == kPicture) {
      if (ignorable || IsSkippedDestination(word))
        state.destination = kSkip;
      else
        PictureWord(word, value);
      return;
    }
    if (word == "fonttbl") {
      state.destination = kFontTable;
    } else if (word == "colortbl") {
      state.destination = kColourTable;
      m_colours.clear();
      m_lastKeyValid = false;
    } else if (word == "pict") {
      state.destination = kPicture;
      m_picture = PICTURE_STATE{};
    } else if (word == "shppict" || word == "fldrslt" || word == "field" || word == "listtext" || word == "pntext") {
      // Their contents are read as the document's: a list's number or bullet for readers without lists.
    } else if (ignorable || IsSkippedDestination(word)) {
      state.destination = kSkip;
    } else if (state.destination == kFontTable) {
      FontTableWord(word, hasValue, value);
    } else if (state.destination == kColourTable) {
      const int part = Clamp(value, 0, 255);
      if (word == "red") m_colour = (m_colour & 0x00FFFF) | std::uint32_t(part) << 16;
      if (word == "green") m_colour = (m_colour & 0xFF00FF) | std::uint32_t(part) << 8;
      if (word == "blue") m_colour = (m_colour & 0xFFFF00) | std::uint32_t(part);
      if (word == "red" || word == "green" || word == "blue") m_colourSet = true;
    } else {
      BodyWord(state, word, hasValue, value, on);
    }
  }

  // What BodyWord does with the commonest words; false for other words.
  bool CommonBodyWord(GROUP_STATE& state, std::string_view word, bool hasValue, long value, bool on) {
    switch (word.size()) {
      case 1:
        if (word[0] == 'b') {
          state.bold = on;
        } else if (word[0] == 'i') {
          state.italic = on;
        } else if (word[0] == 'f') {
          state.font = Clamp(value, -1, 1 << 20);
        } else {
          return false;
        }
        return true;
      case 2:
        if (word != "fs") return false;
        state.halfPoints = hasValue ? Clamp(value, 2, RTF_LIMITS::kMostHalfPoints) : 24;
        return true;
      case 3:
        if (word != "par") return false;
        FinishParagraph(true);
        return true;
      case 4:
        if (word != "pard") return false;
        ResetParagraph(state);
        return true;
      default:
        return false;
    }
  }

  void FontTableWord(std::string_view word, bool hasValue, long value) {
    if (word == "f") {
      m_fontNumber = Clamp(value, -1, 1 << 20);
      return;
    }
    if (word == "u") {
      if (hasValue) Unicode(std::clamp(value, -65536L, 65535L));
      return;
    }
    std::optional<int> cp;
    if (word == "fcharset") cp = CodePageOfCharset(value);
    if (word == "cpg" && IsKnownCodePage(value)) cp = int(value);
    if (!cp || (m_fontCodePages.size() >= 4096 && m_fontCodePages.count(m_fontNumber) == 0)) return;
    m_fontCodePages[m_fontNumber] = *cp;
    if (*cp == kSymbolCodePage) m_anySymbolFont = true;
  }

  void BodyWord(GROUP_STATE& state, std::string_view word, bool hasValue, long value, bool on) {
    constexpr long kMost = RTF_LIMITS::kMostTwips;
    if (word == "par") {
      FinishParagraph(true);
    } else if (word == "row") {
      FinishParagraph(true);
    } else if (word == "line") {
      Character(U'\n');
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
      Character(U'\t');
    } else if (word == "u") {
      if (hasValue) Unicode(std::clamp(value, -65536L, 65535L));
    } else if (word == "uc") {
      state.skipAfterUnicode = Clamp(value, 0, 8);
    } else if (word == "deff") {
      m_defaultFont = Clamp(value, -1, 1 << 20);
    } else if (word == "ansicpg") {
      if (IsKnownCodePage(value)) m_codePage = int(value);
    } else if (word == "ansi") {
      m_codePage = 1252;
    } else if (word == "mac") {
      m_codePage = 10000;
    } else if (word == "pc") {
      m_codePage = 437;
    } else if (word == "pca") {
      m_codePage = 850;
    } else if (word == "dbch" || word == "loch" || word == "hich") {
      state.doubleByteNext = word == "dbch";
    } else if (word == "af") {
      if (state.doubleByteNext) state.doubleByteFont = Clamp(value, -1, 1 << 20);
    } else if (word == "plain") {
      state.font = -1;
      state.doubleByteFont = -1;
      ResetCharacters(state);
    } else if (word == "pard") {
      ResetParagraph(state);
    } else if (word == "f") {
      state.font = Clamp(value, -1, 1 << 20);
    } else if (word == "fs") {
      state.halfPoints = hasValue ? Clamp(value, 2, RTF_LIMITS::kMostHalfPoints) : 24;
    } else if (word == "b") {
      state.bold = on;
    } else if (word == "i") {
      state.italic = on;
    } else if (word == "ulnone") {
      state.underline = false;
    } else if (word.rfind("ul", 0) == 0 && word != "ulc") {
      state.underline = on;
    } else if (word == "cf") {
      state.colour = Clamp(value, 0, 1 << 20);
    } else if (word == "ql") {
      state.align = kRtfLeft;
    } else if (word == "qc") {
      state.align = kRtfCentre;
    } else if (word == "qr") {
      state.align = kRtfRight;
    } else if (word == "qj" || word == "qd") {
      state.align = kRtfJustify;
    } else if (word == "li" || word == "lin") {
      state.leftIndent = Clamp(value, -kMost, kMost);
    } else if (word == "ri" || word == "rin") {
      state.rightIndent = Clamp(value, -kMost, kMost);
    } else if (word == "fi") {
      state.firstIndent = Clamp(value, -kMost, kMost);
    } else if (word == "tx" || word == "tb") {
      if (state.tabs.size() < std::size_t(RTF_LIMITS::kMostTabs)) state.tabs.push_back(Clamp(value, 1, kMost));
    } else if (word == "highlight") {
      state.effects.highlight = Clamp(value, 0, 1 << 20);
    } else if (word == "chcbpat") {
      state.effects.shading = Clamp(value, 0, 1 << 20);
    } else if (word == "cb") {
      state.effects.background = Clamp(value, 0, 1 << 20);
    } else if (word == "strike" || word == "striked") {
      state.effects.strike = on;
    } else if (word == "super") {
      state.effects.script = kRtfSuper;
    } else if (word == "sub") {
      state.effects.script = kRtfSub;
    } else if (word == "nosupersub") {
      state.effects.script = kRtfBaseline;
    } else if (word == "up" || word == "dn") {
      // Half points, 6 when the word gives none.
      const int by = hasValue ? Clamp(value, -RTF_LIMITS::kMostHalfPoints, RTF_LIMITS::kMostHalfPoints) : 6;
      state.effects.raise = word == "up" ? by : -by;
    } else if (word == "sb") {
      state.spaceBefore = Clamp(value, 0, kMost);
    } else if (word == "sa") {
      state.spaceAfter = Clamp(value, 0, kMost);
    } else if (word == "sl") {
      state.lineSpacing = Clamp(value, -kMost, kMost);
    } else if (word == "slmult") {
      state.lineMultiple = on;
    } else if (word == "emdash") {
      Character(0x2014);
    } else if (word == "endash") {
      Character(0x2013);
    } else if (word == "bullet") {
      Character(0x2022);
    } else if (word == "lquote") {
      Character(0x2018);
    } else if (word == "rquote") {
      Character(0x2019);
    } else if (word == "ldblquote") {
      Character(0x201C);
    } else if (word == "rdblquote") {
      Character(0x201D);
    }
  }

  void PictureWord(std::string_view word, long value) {
    PICTURE_STATE& picture = m_picture;
    if (word == "pngblip") {
      picture.supported = true;
      picture.kind = RTF_PICTURE::kPng;
    } else if (word == "jpegblip") {
      picture.supported = true;
      picture.kind = RTF_PICTURE::kJpeg;
    } else if (word == "wmetafile" || word == "emfblip" || word == "macpict" || word == "pmmetafile" ||
               word == "dibitmap" || word == "wbitmap") {
      picture.refused = true;
    } else if (word == "picwgoal") {
      // Sizes past the limits are brought within them in their proportions (CalcPictureTwips).
      picture.widthGoal = Clamp(value, 0, kMostPictureSide);
    } else if (word == "pichgoal") {
      picture.heightGoal = Clamp(value, 0, kMostPictureSide);
    } else if (word == "picw") {
      picture.width = Clamp(value, 0, kMostPictureSide);
    } else if (word == "pich") {
      picture.height = Clamp(value, 0, kMostPictureSide);
    } else if (word == "picscalex") {
      picture.scaleX = Clamp(value, 1, RTF_LIMITS::kMostScale);
    } else if (word == "picscaley") {
      picture.scaleY = Clamp(value, 1, RTF_LIMITS::kMostScale);
    }
  }

  std::string_view m_s;
  const PARAGRAPH_SINK* m_onParagraph = nullptr;
  RTF_TALLY* m_tally = nullptr;
  const TALLY_CHECK* m_check = nullptr;
  std::uint64_t m_paragraphTextBytes = 0;  // counting: the UTF-8 bytes of the paragraph under way
  std::size_t m_nextCheck = kCheckEvery;
  std::size_t m_base = 0;  // the file's bytes before m_s
  bool m_final = true;
  bool m_started = false;
  bool m_waiting = false;  // a word runs to the end of what has come
  bool m_ended = false;    // the document's group has ended
  bool m_stopped = false;
  std::size_t m_pos = 0;
  std::vector<GROUP_STATE> m_stack;
  RTF_PARAGRAPH m_paragraph;
  std::map<int, std::string> m_fonts;
  // Code page of each font that names one (by \fcharset or \cpg), 0 for the document's.
  std::map<int, int> m_fontCodePages;
  bool m_anySymbolFont = false;
  int m_fontNumber = 0;
  std::string m_fontName;
  int m_defaultFont = 0;
  int m_codePage = 1252;
  CODE_PAGE_DECODER& m_decoder = ThreadDecoder();
  int m_lead = -1;  // first byte of a two-byte character, waiting for its second
  int m_leadCodePage = 0;
  std::vector<std::optional<std::uint32_t>> m_colours;
  std::uint32_t m_colour = 0;
  bool m_colourSet = false;
  PICTURE_STATE m_picture;
  // What the last run's format was made from (valid until the font or
  // colour table changes).
  struct FORMAT_KEY {
    int font, halfPoints, colour;
    bool bold, italic, underline;
    CHAR_EFFECTS effects;
    bool operator==(const FORMAT_KEY&) const = default;
  };
  FORMAT_KEY m_lastKey{};
  bool m_lastKeyValid = false;
  // A word or a group's end came after the last character: the state may differ.
  bool m_stateTouched = true;
  bool m_ignorableNext = false;
  int m_pendingSkip = 0;
  char32_t m_highSurrogate = 0;
};

char32_t DecodeUtf8(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + std::size_t(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + std::size_t(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += std::size_t(length);
  return code;
}

// The CP1252 byte of a code point, or -1.
int Cp1252Byte(char32_t code) {
  if (code >= 0xA0 && code <= 0xFF) return int(code);
  for (int k = 0; k < 32; ++k)
    if (kCp1252High[k] == code && code > 0xFF) return 0x80 + k;
  return -1;
}

// One character of 0x20 or more: ASCII as it is, RTF's own characters
// escaped, the rest as a CP1252 \'hh or as \uN with a '?' for readers
// without Unicode. The '?' goes as \'3f: some readers take a plain one and
// the letters after it as one word and skip all of it. In a symbol face
// readers take bytes as the face's glyphs, so there every character from
// 0x80 goes as \uN.
void WriteChar(std::string& out, char32_t code, bool symbolFace = false) {
  char buffer[16];
  if (code == '\\' || code == '{' || code == '}') {
    out += '\\';
    out += char(code);
  } else if (code < 0x7F) {
    out += char(code);
  } else if (const int byte = Cp1252Byte(code); byte >= 0 && !symbolFace) {
    std::snprintf(buffer, sizeof buffer, "\\'%02x", byte);
    out += buffer;
  } else {
    const auto unit = [&](unsigned value) {
      std::snprintf(buffer, sizeof buffer, "\\u%d\\'3f", int(value) > 32767 ? int(value) - 65536 : int(value));
      out += buffer;
    };
    if (code > 0xFFFF) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(unsigned(code));
    }
  }
}

void WriteText(std::string& out, const std::string& text, bool symbolFace) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t code = DecodeUtf8(text, i);
    if (code == '\t') {
      out += "\\tab ";
    } else if (code == '\n') {
      out += "\\line ";
    } else if (code == 0xAD) {
      out += "\\-";
    } else if (code >= 0x20) {
      WriteChar(out, code, symbolFace);
    }
  }
}

// Whether a background is one of the sixteen highlights of word
// processors' palettes (black, the primaries and their mixes, dark or
// bright, white and the two greys).
bool IsHighlightColour(std::uint32_t rgb) {
  static const std::uint32_t kHighlights[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000,
                                              0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080,
                                              0x800000, 0x808000, 0x808080, 0xC0C0C0};
  return std::find(std::begin(kHighlights), std::end(kHighlights), rgb) != std::end(kHighlights);
}

// A face name in the font table: its ';' and control characters (a tab) as
// \'hh, since the name ends at a plain ';' and words like \tab are no text there.
void WriteFaceName(std::string& out, const std::string& name) {
  char buffer[8];
  for (std::size_t i = 0; i < name.size();) {
    const char32_t code = DecodeUtf8(name, i);
    if (code < 0x20 || code == ';') {
      std::snprintf(buffer, sizeof buffer, "\\'%02x", unsigned(code));
      out += buffer;
    } else {
      WriteChar(out, code);
    }
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

bool IsValidUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t at = i;
    const bool ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    const char32_t code = DecodeUtf8(bytes, i);
    if (code == 0xFFFD && !(i - at == 3 && bytes.compare(at, 3, "\xEF\xBF\xBD") == 0) && !ascii) return false;
  }
  return true;
}

std::string Utf8FromCp1252(const std::string& bytes) {
  std::string out;
  for (char c : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

bool ReadRtf(const std::string& bytes, RTF_DOCUMENT& doc, std::string& error) {
  RTF_DOCUMENT read;
  if (!ReadRtfParagraphs(bytes, [&read](RTF_PARAGRAPH&& paragraph) { read.paragraphs.push_back(std::move(paragraph)); },
                         error))
    return false;
  doc = std::move(read);
  return true;
}

bool ReadRtfParagraphs(const std::string& bytes, const std::function<void(RTF_PARAGRAPH&&)>& onParagraph,
                       std::string& error) {
  const PARAGRAPH_SINK sink = [&onParagraph](RTF_PARAGRAPH&& paragraph) {
    onParagraph(std::move(paragraph));
    return true;
  };
  return RTF_READER(bytes, sink).Read(error);
}

struct RTF_TALLIER::IMPL {
  RTF_TALLY tally;
  TALLY_CHECK keepGoing;
  RTF_READER reader{tally, keepGoing};
  // The bytes not read for good yet: a word that may go on in the next ones.
  std::string rest;
};

RTF_TALLIER::RTF_TALLIER(std::function<bool(const RTF_TALLY&)> keepGoing) : m_impl(std::make_unique<IMPL>()) {
  m_impl->keepGoing = std::move(keepGoing);
}

RTF_TALLIER::~RTF_TALLIER() = default;

bool RTF_TALLIER::Add(std::string_view bytes, bool final, std::string& error) {
  IMPL& impl = *m_impl;
  impl.rest.append(bytes);
  if (!impl.reader.Feed(impl.rest, final, error)) return false;
  impl.rest.erase(0, impl.reader.TakeConsumed());
  return true;
}

bool RTF_TALLIER::IsStopped() const { return m_impl->reader.IsStopped(); }

const RTF_TALLY& RTF_TALLIER::GetTally() const { return m_impl->tally; }

bool TallyRtf(const std::string& bytes, RTF_TALLY& tally, const std::function<bool(const RTF_TALLY&)>& keepGoing,
              std::string& error) {
  RTF_TALLY counted;
  RTF_READER reader(counted, keepGoing);
  if (!reader.Feed(bytes, true, error)) return false;
  tally = std::move(counted);
  return true;
}

std::string WriteRtf(const RTF_DOCUMENT& doc) {
  std::vector<std::string> faces;
  std::vector<std::uint32_t> colours;
  bool defaultFace = false;
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    for (const RTF_RUN& run : paragraph.runs) {
      if (run.format.face.empty())
        defaultFace = true;
      else if (std::find(faces.begin(), faces.end(), run.format.face) == faces.end())
        faces.push_back(run.format.face);
      for (const std::optional<std::uint32_t>& colour : {run.format.colour, run.format.background})
        if (colour && std::find(colours.begin(), colours.end(), *colour) == colours.end()) colours.push_back(*colour);
    }
  }
  const auto entry = [&colours](std::uint32_t colour) {
    return std::to_string(std::find(colours.begin(), colours.end(), colour) - colours.begin() + 1);
  };
  // Text without a face is in the default font \f0, which names none, so
  // that it does not come back in the first named face.
  const std::size_t firstNamed = defaultFace ? 1 : 0;
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  if (defaultFace) out += "{\\f0\\fnil\\fcharset0 ;}";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += "{\\f" + std::to_string(i + firstNamed) + "\\fnil\\fcharset0 ";
    WriteFaceName(out, faces[i]);
    out += ";}";
  }
  out += "}\n{\\colortbl;";
  for (std::uint32_t colour : colours)
    out += "\\red" + std::to_string((colour >> 16) & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
           "\\blue" + std::to_string(colour & 0xFF) + ";";
  out += "}\n";
  static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    out += "\\pard";
    out += kAlign[paragraph.align];
    out += "\\li" + std::to_string(paragraph.leftIndent) + "\\ri" + std::to_string(paragraph.rightIndent) + "\\fi" +
           std::to_string(paragraph.firstIndent);
    for (int tab : paragraph.tabs) out += "\\tx" + std::to_string(tab);
    if (paragraph.spaceBefore != 0) out += "\\sb" + std::to_string(paragraph.spaceBefore);
    if (paragraph.spaceAfter != 0) out += "\\sa" + std::to_string(paragraph.spaceAfter);
    if (paragraph.lineSpacing != 0)
      out += "\\sl" + std::to_string(paragraph.lineSpacing) + (paragraph.lineMultiple ? "\\slmult1" : "\\slmult0");
    out += '\n';
    for (const RTF_RUN& run : paragraph.runs) {
      out += '{';
      if (run.format.face.empty())
        out += "\\f0";
      else
        out += "\\f" + std::to_string(std::find(faces.begin(), faces.end(), run.format.face) - faces.begin() +
                                       std::ptrdiff_t(firstNamed));
      out += "\\fs" + std::to_string(run.format.halfPoints);
      if (run.format.bold) out += "\\b";
      if (run.format.italic) out += "\\i";
      if (run.format.underline) out += "\\ul";
      if (run.format.colour) out += "\\cf" + entry(*run.format.colour);
      if (run.format.background) {
        // Word processors read a highlight in their palette of highlights,
        // any other colour as a shading, and some only \cb.
        out += IsHighlightColour(*run.format.background) ? "\\highlight" : "\\chcbpat";
        out += entry(*run.format.background) + "\\cb" + entry(*run.format.background);
      }
      if (run.format.strike) out += "\\strike";
      if (run.format.script == kRtfSuper) out += "\\super";
      if (run.format.script == kRtfSub) out += "\\sub";
      if (run.format.raise > 0) out += "\\up" + std::to_string(run.format.raise);
      if (run.format.raise < 0) out += "\\dn" + std::to_string(-run.format.raise);
      out += ' ';
      if (run.picture) {
        const RTF_PICTURE& picture = *run.picture;
        out += picture.kind == RTF_PICTURE::kJpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
        // The pixel size as well as the shown size: readers that go by it find no picture without it.
        if (const std::optional<std::pair<int, int>> pixels = FindPicturePixels(picture))
          out += "\\picw" + std::to_string(pixels->first) + "\\pich" + std::to_string(pixels->second);
        // The goal and scale the file gave, while they still give the shown size; else the shown size.
        int goalWidth = picture.widthTwips, goalHeight = picture.heightTwips;
        std::string scale;
        if ((picture.scaleX != 100 || picture.scaleY != 100) && picture.goalWidthTwips > 0 &&
            picture.goalHeightTwips > 0) {
          RTF_PICTURE_SIZES sizes;
          sizes.goalWidth = picture.goalWidthTwips;
          sizes.goalHeight = picture.goalHeightTwips;
          sizes.scaleX = picture.scaleX;
          sizes.scaleY = picture.scaleY;
          if (CalcPictureTwips(sizes) == std::pair(picture.widthTwips, picture.heightTwips)) {
            goalWidth = picture.goalWidthTwips;
            goalHeight = picture.goalHeightTwips;
            scale = "\\picscalex" + std::to_string(picture.scaleX) + "\\picscaley" + std::to_string(picture.scaleY);
          }
        }
        if (goalWidth > 0) out += "\\picwgoal" + std::to_string(goalWidth);
        if (goalHeight > 0) out += "\\pichgoal" + std::to_string(goalHeight);
        out += scale;
        static const char kHex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < picture.bytes.size(); ++i) {
          if (i % 64 == 0) out += '\n';
          const auto byte = static_cast<unsigned char>(picture.bytes[i]);
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        }
        out += '}';
      }
      WriteText(out, run.text, IsSymbolFace(run.format.face));
      out += '}';
    }
    out += "\\par\n";
  }
  out += "}\n";
  return out;
}

bool RtfHasFormatting(const RTF_DOCUMENT& doc) {
  const RTF_CHAR_FORMAT* first = nullptr;
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    if (paragraph.align != kRtfLeft || paragraph.leftIndent != 0 || paragraph.rightIndent != 0 ||
        paragraph.firstIndent != 0 || !paragraph.tabs.empty() || paragraph.spaceBefore != 0 ||
        paragraph.spaceAfter != 0 || paragraph.lineSpacing != 0)
      return true;
    for (const RTF_RUN& run : paragraph.runs) {
      const RTF_CHAR_FORMAT& f = run.format;
      if (run.picture || f.bold || f.italic || f.underline || f.colour || f.background || f.strike ||
          f.script != kRtfBaseline || f.raise != 0)
        return true;
      if (first == nullptr) first = &f;
      if (f.face != first->face || f.halfPoints != first->halfPoints) return true;
    }
  }
  return false;
}
