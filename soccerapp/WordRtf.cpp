// The notes' RTF subset: a bounded reader of outside RTF files and the writer of the notes' own.
#include "soccerapp/WordRtf.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Indexed by byte - 0x80. Slots with no character of their own hold the byte value itself (0x81,
// 0x8D, 0x8F, 0x90, 0x9D); Cp1252Byte tells them apart by their being no greater than 0xFF.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
};

// Where the text of a group goes.
enum DESTINATION { kBody, kSkip, kFontTable, kColourTable, kPicture };

// What a '{' saves and its '}' restores. Read pushes a copy of the enclosing state, so a group
// inherits everything and its own changes vanish when it is popped.
struct GROUP_STATE {
  DESTINATION destination = kBody;
  // -1 means that no \f has been seen or that \plain cleared it; CurrentFormat then uses the
  // document's \deff font.
  int font = -1;
  // Half points, so 24 is 12 pt.
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // Index into the colour table; 0 stands for no explicit colour.
  int colour = 0;
  int skipAfterUnicode = 1;
  // Paragraph format in effect.
  RTF_ALIGN align = kRtfLeft;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  std::vector<int> tabs;
};

// Collects one \pict group. The reader has a single instance, reset when \pict begins and again
// when the picture is emitted.
struct PICTURE_STATE {
  bool supported = false;
  RTF_PICTURE::KIND kind = RTF_PICTURE::kPng;
  std::string bytes;
  // The first hex digit of a byte whose second digit has not come yet, or -1 between bytes.
  int pendingNibble = -1;
  // The goals are in twips and take precedence; width and height are in pixels and are used only
  // where the goal is 0.
  int widthGoal = 0, heightGoal = 0, width = 0, height = 0;
  int scaleX = 100, scaleY = 100;
  // Set by a format the reader does not take. It wins over supported, so a group naming both kinds
  // is dropped.
  bool refused = false;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ASCII ranges only, independent of the locale: control words consist of these letters, and a byte
// above 0x7F must end a word.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose text is never shown (with or without \*).
bool IsSkippedDestination(const std::string& word) {
  // A match silences the whole group, nested groups included. Listing fldinst leaves a field's
  // result as its only text, and listing nonshppict keeps a picture also given in shppict from
  // appearing twice.
  static const char* const kSkipped[] = {
      "stylesheet", "info",       "header",     "headerl",  "headerr",  "headerf",     "footer",
      "footerl",    "footerr",    "footerf",    "footnote", "annotation", "pntext",    "pntxta",
      "pntxtb",     "listtable",  "listoverridetable", "rsidtbl", "revtbl", "fldinst", "object",
      "nonshppict", "xe",         "tc",         "themedata", "colorschememapping", "latentstyles",
      "datastore",  "xmlnstbl",   "pgdsctbl",   "filetbl",  "generator", "private",   "template",
      "comment",    "atnid",      "atnauthor",  "bkmkstart", "bkmkend", "shpinst",   "shptxt",
      "do",         "mmathPr",    "userprops",  "docvar",   "ftnsep",   "ftnsepc",   "aftnsep",
      "listtext",   "pn",         "background", "blipuid",  "passwordhash", "wgrffmtfilter", "fchars",
      "lchars",     "panose",     "falt",       "fname",    "objdata",  "result",
  };
  return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* s) { return word == s; });
}

// A single pass over the bytes with a stack of group states. Read splits the input into braces,
// control words and text; text passes through Byte, which routes it by the group's destination,
// and Character, which builds the runs of m_paragraph. FinishParagraph moves that paragraph to
// m_out. One object serves one Read, since nothing resets its tables or position.
class RTF_READER {
 public:
  RTF_READER(const std::string& bytes, RTF_DOCUMENT& doc) : m_s(bytes), m_doc(doc) {}

  // Fails on a missing signature, on groups nested too deep and on a \bin count larger than the
  // file; doc is left untouched then. Unknown words are passed over, and a file that ends inside a
  // group still yields the text read so far.
  bool Read(std::string& error) {
    std::size_t start = 0;
    while (start < m_s.size() && (m_s[start] == ' ' || m_s[start] == '\r' || m_s[start] == '\n' || m_s[start] == '\t'))
      ++start;
    if (m_s.compare(start, 5, "{\\rtf") != 0) {
      error = "not a Rich Text Format file: it does not begin with {\\rtf";
      return false;
    }
    m_pos = start;
    while (m_pos < m_s.size()) {
      const char c = m_s[m_pos];
      if (c == '{') {
        ++m_pos;
        // Tested before the push, so the stack holds at most kMostDepth states.
        if (m_stack.size() >= std::size_t(RTF_LIMITS::kMostDepth)) {
          error = "groups nested deeper than " + std::to_string(RTF_LIMITS::kMostDepth) + " at byte " +
                  std::to_string(m_pos - 1);
          return false;
        }
        m_stack.push_back(m_stack.empty() ? GROUP_STATE{} : m_stack.back());
        m_pendingSkip = 0;
      } else if (c == '}') {
        ++m_pos;
        m_pendingSkip = 0;
        if (m_stack.empty()) break;
        // The last paragraph may lack a \par. It has to be finished before EndGroup pops the
        // outermost state, from which FinishParagraph takes the alignment, indents and tabs.
        if (m_stack.size() == 1) FinishParagraph(false);
        EndGroup();
        if (m_stack.empty()) break;  // the document's group has ended
      } else if (c == '\\') {
        ++m_pos;
        if (!ControlWord(error)) return false;
      } else {
        ++m_pos;
        // Raw line breaks only wrap the file and are not text; a paragraph ends at \par, \row or a
        // backslash before the line break.
        if (c == '\r' || c == '\n') continue;
        if (c == '\t') {
          Character(U'\t');
          continue;
        }
        if (static_cast<unsigned char>(c) < 0x20) continue;
        Byte(static_cast<unsigned char>(c));
      }
    }
    // Reached with open groups only when the input ended before its closing brace.
    if (!m_stack.empty()) FinishParagraph(false);
    // The caller's document is replaced here, at the one successful exit.
    m_doc = std::move(m_out);
    return true;
  }

 private:
  GROUP_STATE& State() { return m_stack.back(); }

  void EndGroup() {
    GROUP_STATE ended = std::move(m_stack.back());
    m_stack.pop_back();
    // Groups nested in a picture inherit kPicture, so a picture is complete only when the group
    // being closed has a parent of another destination.
    const bool parentIsPicture = !m_stack.empty() && m_stack.back().destination == kPicture;
    if (ended.destination == kPicture && !parentIsPicture) EmitPicture(ended);
    // Catches a font entry that its group ends without the usual ';'. After a ';' the name is
    // already empty and nothing is stored twice.
    if (ended.destination == kFontTable && !m_fontName.empty()) StoreFont();
  }

  // Files the collected name under the last \f number, without surrounding spaces and trailing
  // semicolons.
  void StoreFont() {
    std::string name = m_fontName;
    while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    // Caps the table at 4096 fonts; a number already present can still be renamed when the table
    // is full.
    if (m_fonts.size() < 4096 || m_fonts.count(m_fontNumber) != 0) m_fonts[m_fontNumber] = name;
    m_fontName.clear();
  }

  // A byte of text: CP1252 outside \u's fallback.
  void Byte(unsigned char byte) {
    if (m_pendingSkip > 0) {
      --m_pendingSkip;
      return;
    }
    const DESTINATION d = State().destination;
    if (d == kPicture) {
      PictureHex(char(byte));
      return;
    }
    if (d == kFontTable && byte == ';') {
      StoreFont();
      return;
    }
    if (d == kColourTable) {
      if (byte == ';') {
        // Each ';' closes one entry. In \colortbl;\red255\green0\blue0; the first ';' has no
        // components before it, so entry 0 is empty and entry 1 is 0xFF0000.
        m_colours.push_back(m_colourSet ? std::optional<std::uint32_t>(m_colour) : std::nullopt);
        m_colour = 0;
        m_colourSet = false;
      }
      return;
    }
    Character(Cp1252ToUnicode(byte));
  }

  // Resolves font and colour numbers against the tables as read so far, so the tables must come
  // before the text that uses them. An unknown font leaves the face at its default, and a colour
  // index beyond the table leaves the colour unset.
  RTF_CHAR_FORMAT CurrentFormat(const GROUP_STATE& state) const {
    RTF_CHAR_FORMAT format;
    const int font = state.font >= 0 ? state.font : m_defaultFont;
    const auto face = m_fonts.find(font);
    if (face != m_fonts.end()) format.face = face->second;
    format.halfPoints = state.halfPoints;
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    if (state.colour > 0 && std::size_t(state.colour) < m_colours.size()) format.colour = m_colours[state.colour];
    return format;
  }

  // Adds one code point to the font name or the paragraph, by destination; elsewhere it is
  // dropped.
  void Character(char32_t code) {
    GROUP_STATE& state = State();
    if (state.destination == kFontTable) {
      // Bounds the name of an entry that has no ';'.
      if (m_fontName.size() < 256) AppendUtf8(m_fontName, code);
      return;
    }
    if (state.destination != kBody) return;
    const RTF_CHAR_FORMAT format = CurrentFormat(state);
    std::vector<RTF_RUN>& runs = m_paragraph.runs;
    // Text of equal format shares a run, even across group borders. A picture holds a run of its
    // own, so text after it starts another.
    if (runs.empty() || runs.back().picture || !(runs.back().format == format)) runs.push_back(RTF_RUN{{}, format, {}});
    AppendUtf8(runs.back().text, code);
  }

  void Unicode(long value) {
    char32_t code = char32_t(value < 0 ? value + 65536 : value);
    if (code >= 0xD800 && code < 0xDC00) {
      m_highSurrogate = code;
    } else {
      if (code >= 0xDC00 && code < 0xE000) {
        // A low surrogate with no high one held becomes the replacement character.
        code = m_highSurrogate != 0 ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (code - 0xDC00) : 0xFFFD;
      }
      m_highSurrogate = 0;
      if (code > 0x10FFFF) code = 0xFFFD;
      Character(code);
    }
    // Set after the character is added, and for a high surrogate too, since each half of a pair
    // has its own fallback.
    m_pendingSkip = State().skipAfterUnicode;
  }

  // Pairs hex digits into bytes, so '8' then '9' gives 0x89. Other characters are passed over
  // without disturbing a waiting digit.
  void PictureHex(char c) {
    PICTURE_STATE& picture = m_picture;
    const int value = HexValue(c);
    if (value < 0) return;
    if (picture.pendingNibble < 0) {
      picture.pendingNibble = value;
    } else {
      picture.bytes.push_back(char(picture.pendingNibble * 16 + value));
      picture.pendingNibble = -1;
    }
  }

  // Turns the collected picture into a run. EndGroup has already popped the picture's group, so
  // state is that group's and m_stack.back() is its parent.
  void EmitPicture(const GROUP_STATE& state) {
    PICTURE_STATE picture = std::move(m_picture);
    m_picture = PICTURE_STATE{};
    if (!picture.supported || picture.refused || picture.bytes.empty()) return;
    // A picture inside a skipped group or a table must not reach the text.
    if (m_stack.empty() || m_stack.back().destination != kBody) return;
    RTF_RUN run;
    run.format = CurrentFormat(state);
    RTF_PICTURE out;
    out.kind = picture.kind;
    out.bytes = std::move(picture.bytes);
    // Applies the percentage and bounds the result. With no goal, a width of 100 pixels gives 100
    // * 15 = 1500 twips (96 pixels per inch), and a scale of 50 makes that 750.
    const auto scaled = [](int goal, int scale) {
      return int(std::clamp(long(goal) * std::clamp(scale, 1, 1000) / 100, 0L, long(RTF_LIMITS::kMostTwips)));
    };
    out.widthTwips = scaled(picture.widthGoal > 0 ? picture.widthGoal : picture.width * 15, picture.scaleX);
    out.heightTwips = scaled(picture.heightGoal > 0 ? picture.heightGoal : picture.height * 15, picture.scaleY);
    run.picture = std::move(out);
    m_paragraph.runs.push_back(std::move(run));
  }

  // With always, an empty paragraph is kept, as \par needs for blank lines; without it, the end of
  // the document adds nothing when no run is waiting. The paragraph takes the format in effect at
  // its end, not at its first character.
  void FinishParagraph(bool always) {
    if (!always && m_paragraph.runs.empty()) return;
    const GROUP_STATE& state = State();
    m_paragraph.align = state.align;
    m_paragraph.leftIndent = state.leftIndent;
    m_paragraph.rightIndent = state.rightIndent;
    m_paragraph.firstIndent = state.firstIndent;
    // Sorted and rid of duplicates in a copy: the group's own list stays in effect for the
    // paragraphs after it.
    std::vector<int> tabs = state.tabs;
    std::sort(tabs.begin(), tabs.end());
    tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
    m_paragraph.tabs = std::move(tabs);
    m_out.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = RTF_PARAGRAPH{};
  }

  // Reads what follows a backslash: a symbol, or letters with an optional number and one
  // delimiting space. Returns false only when Binary does.
  bool ControlWord(std::string& error) {
    if (m_pos >= m_s.size()) return true;
    const char first = m_s[m_pos];
    if (!IsLetter(first)) {
      ++m_pos;
      ControlSymbol(first);
      return true;
    }
    std::string word;
    while (m_pos < m_s.size() && IsLetter(m_s[m_pos])) {
      // Letters past the 32nd are consumed but not kept, which bounds the word without leaving its
      // tail behind as text.
      if (word.size() < 32) word.push_back(m_s[m_pos]);
      ++m_pos;
    }
    bool hasValue = false;
    bool negative = false;
    long value = 0;
    // The '-' belongs to the word only when a digit follows; in \par-x it stays in the text.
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
    // One space ends the control word and is not text; a second one would be.
    if (m_pos < m_s.size() && m_s[m_pos] == ' ') ++m_pos;
    // Comes before the fallback test and the destination tests: the raw bytes must be stepped over
    // whatever the state, or braces among them would be read as groups.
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
    if (count < 0 || std::size_t(count) > left) {
      error = "\\bin" + std::to_string(count) + " at byte " + std::to_string(m_pos) + " asks for more bytes than the " +
              std::to_string(left) + " left in the file";
      return false;
    }
    // Raw bytes join the same buffer that PictureHex fills; in other destinations they are only
    // stepped over.
    if (!m_stack.empty() && State().destination == kPicture) m_picture.bytes.append(m_s, m_pos, std::size_t(count));
    m_pos += std::size_t(count);
    return true;
  }

  void ControlSymbol(char symbol) {
    switch (symbol) {
      case '\'': {
        const int high = m_pos < m_s.size() ? HexValue(m_s[m_pos]) : -1;
        const int low = m_pos + 1 < m_s.size() ? HexValue(m_s[m_pos + 1]) : -1;
        // Without two hex digits only the \' is dropped, and what follows is read as ordinary
        // text.
        if (high < 0 || low < 0) return;
        m_pos += 2;
        if (m_stack.empty()) return;
        Byte(static_cast<unsigned char>(high * 16 + low));
        return;
      }
      case '\\':
      case '{':
      case '}':
        if (!m_stack.empty()) Byte(static_cast<unsigned char>(symbol));
        return;
      case '~':
        if (!m_stack.empty()) Character(0xA0);
        return;
      case '_':
        if (!m_stack.empty()) Character(0x2011);
        return;
      case '*':
        // Marks the next control word as a destination that may be ignored; Word consumes the
        // flag.
        m_ignorableNext = true;
        return;
      case '\r':
      case '\n':
        // A backslash before a line break counts as \par.
        if (!m_stack.empty() && State().destination == kBody) FinishParagraph(true);
        return;
      default:
        return;
    }
  }

  // The bounds passed in fit an int, so the narrowing after the clamp loses nothing.
  static int Clamp(long value, long low, long high) { return int(std::clamp(value, low, high)); }

  // Carries out a control word by the group's destination. A change of destination is made in the
  // current state, so the closing brace undoes it.
  void Word(const std::string& word, bool hasValue, long value) {
    if (m_stack.empty()) return;
    GROUP_STATE& state = State();
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    const bool on = !hasValue || value != 0;
    // Nothing inside a skipped group can bring its text back, not even a destination word that
    // would otherwise be read.
    if (state.destination == kSkip) return;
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
    } else if (word == "pict") {
      state.destination = kPicture;
      m_picture = PICTURE_STATE{};
    } else if (word == "shppict" || word == "fldrslt" || word == "field") {
      // Their contents are read as the document's.
    } else if (ignorable || IsSkippedDestination(word)) {
      state.destination = kSkip;
    } else if (state.destination == kFontTable) {
      if (word == "f") m_fontNumber = Clamp(value, -1, 1 << 20);
    } else if (state.destination == kColourTable) {
      const int part = Clamp(value, 0, 255);
      // Each component replaces its own eight bits: red 255, green 128 and blue 0 make 0xFF8000.
      if (word == "red") m_colour = (m_colour & 0x00FFFF) | std::uint32_t(part) << 16;
      if (word == "green") m_colour = (m_colour & 0xFF00FF) | std::uint32_t(part) << 8;
      if (word == "blue") m_colour = (m_colour & 0xFFFF00) | std::uint32_t(part);
      // Tells an entry of explicit black, which has components, from an empty one.
      if (word == "red" || word == "green" || word == "blue") m_colourSet = true;
    } else {
      BodyWord(state, word, hasValue, value, on);
    }
  }

  // Applies a word to the text or to the current format. Words not listed have no effect, and the
  // text after them is still read.
  void BodyWord(GROUP_STATE& state, const std::string& word, bool hasValue, long value, bool on) {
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
    } else if (word == "plain") {
      state.font = -1;
      state.halfPoints = 24;
      state.bold = state.italic = state.underline = false;
      state.colour = 0;
    } else if (word == "pard") {
      state.align = kRtfLeft;
      state.leftIndent = state.rightIndent = state.firstIndent = 0;
      state.tabs.clear();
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
      // Stops beyond the limit are dropped.
      if (state.tabs.size() < std::size_t(RTF_LIMITS::kMostTabs)) state.tabs.push_back(Clamp(value, 1, kMost));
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

  // Notes the format and size of the picture; unknown words leave it as it is.
  void PictureWord(const std::string& word, long value) {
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
      picture.widthGoal = Clamp(value, 0, RTF_LIMITS::kMostTwips);
    } else if (word == "pichgoal") {
      picture.heightGoal = Clamp(value, 0, RTF_LIMITS::kMostTwips);
    } else if (word == "picw") {
      picture.width = Clamp(value, 0, 10000);
    } else if (word == "pich") {
      picture.height = Clamp(value, 0, 10000);
    } else if (word == "picscalex") {
      picture.scaleX = Clamp(value, 1, 1000);
    } else if (word == "picscaley") {
      picture.scaleY = Clamp(value, 1, 1000);
    }
  }

  const std::string& m_s;
  RTF_DOCUMENT& m_doc;
  // Built here and moved to m_doc on success, so a failed read leaves no half-filled document.
  RTF_DOCUMENT m_out;
  std::size_t m_pos = 0;
  // The innermost group is last. State() needs at least one entry, so code that can run outside a
  // group tests for an empty stack first.
  std::vector<GROUP_STATE> m_stack;
  RTF_PARAGRAPH m_paragraph;
  std::map<int, std::string> m_fonts;
  int m_fontNumber = 0;
  std::string m_fontName;
  int m_defaultFont = 0;
  std::vector<std::optional<std::uint32_t>> m_colours;
  std::uint32_t m_colour = 0;
  // Whether a component has been seen since the last ';' of the colour table.
  bool m_colourSet = false;
  PICTURE_STATE m_picture;
  bool m_ignorableNext = false;
  int m_pendingSkip = 0;
  char32_t m_highSurrogate = 0;
};

// Decodes the character at i, which must lie inside s, and moves i past it. A bad or cut-off
// sequence gives 0xFFFD and moves i by one byte, so callers' loops go on and decoding resumes at
// the next byte.
char32_t DecodeUtf8(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + std::size_t(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, leaving 2; the next
  // two bytes add six bits each, giving 0x20AC.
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

// Escapes UTF-8 text into plain ASCII that the reader turns back into the same characters. Control
// characters other than tab and line break are left out.
void WriteText(std::string& out, const std::string& text) {
  char buffer[16];
  for (std::size_t i = 0; i < text.size();) {
    const char32_t code = DecodeUtf8(text, i);
    if (code == '\\' || code == '{' || code == '}') {
      out += '\\';
      out += char(code);
    } else if (code == '\t') {
      // The space is the word's delimiter, which the reader swallows; without it a letter after
      // the tab would lengthen the word.
      out += "\\tab ";
    } else if (code == '\n') {
      out += "\\line ";
    } else if (code >= 0x20 && code < 0x7F) {
      out += char(code);
    } else if (code < 0x20) {
      continue;
    } else if (const int byte = Cp1252Byte(code); byte >= 0) {
      std::snprintf(buffer, sizeof buffer, "\\'%02x", byte);
      out += buffer;
    } else {
      const auto unit = [&](unsigned value) {
        std::snprintf(buffer, sizeof buffer, "\\u%d?", int(value) > 32767 ? int(value) - 65536 : int(value));
        out += buffer;
      };
      // Split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D
      // and lower ten bits 0xDE00.
      if (code > 0xFFFF) {
        unit(0xD800 + ((code - 0x10000) >> 10));
        unit(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        unit(unsigned(code));
      }
    }
  }
}

}  // namespace

// Bytes outside 0x80..0x9F are their own code points; inside that range 0x80 gives 0x20AC and 0x85
// gives 0x2026.
char32_t Cp1252ToUnicode(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte; }

// Appends one to four bytes by the size of the code; 0x20AC becomes E2 82 AC.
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

// Stops at the first sequence DecodeUtf8 cannot decode. An empty string passes.
bool IsValidUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t at = i;
    const bool ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    const char32_t code = DecodeUtf8(bytes, i);
    // 0xFFFD is also a real character. It is accepted when its own three bytes were consumed,
    // since a failed decode moves i by only one.
    if (code == 0xFFFD && !(i - at == 3 && bytes.compare(at, 3, "\xEF\xBF\xBD") == 0) && !ascii) return false;
  }
  return true;
}

// Cannot fail, as every byte has a mapping; each one grows to between one and three bytes.
std::string Utf8FromCp1252(const std::string& bytes) {
  std::string out;
  for (char c : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

bool ReadRtf(const std::string& bytes, RTF_DOCUMENT& doc, std::string& error) {
  return RTF_READER(bytes, doc).Read(error);
}

// Works in two passes: the first collects the distinct faces and colours, whose positions become
// the \f and \cf numbers, and the second writes the paragraphs. The tables precede the text
// because a reader resolves the numbers as it goes.
std::string WriteRtf(const RTF_DOCUMENT& doc) {
  std::vector<std::string> faces;
  std::vector<std::uint32_t> colours;
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    for (const RTF_RUN& run : paragraph.runs) {
      if (!run.format.face.empty() && std::find(faces.begin(), faces.end(), run.format.face) == faces.end())
        faces.push_back(run.format.face);
      if (run.format.colour && std::find(colours.begin(), colours.end(), *run.format.colour) == colours.end())
        colours.push_back(*run.format.colour);
    }
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    WriteText(out, faces[i]);
    out += ";}";
  }
  // The lone ';' is entry 0, the default colour, so colours[0] is written as \cf1.
  out += "}\n{\\colortbl;";
  for (std::uint32_t colour : colours)
    out += "\\red" + std::to_string((colour >> 16) & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
           "\\blue" + std::to_string(colour & 0xFF) + ";";
  out += "}\n";
  // Indexed by paragraph.align, so the order must follow the values of RTF_ALIGN.
  static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    // Paragraph format carries over from one \par to the next; without \pard the tab stops of
    // earlier paragraphs would pile up. It is written outside the run groups so that it still
    // holds at the \par.
    out += "\\pard";
    out += kAlign[paragraph.align];
    out += "\\li" + std::to_string(paragraph.leftIndent) + "\\ri" + std::to_string(paragraph.rightIndent) + "\\fi" +
           std::to_string(paragraph.firstIndent);
    for (int tab : paragraph.tabs) out += "\\tx" + std::to_string(tab);
    out += '\n';
    for (const RTF_RUN& run : paragraph.runs) {
      // Each run has its own group, so bold or colour ends with it and the next run needs no words
      // to turn it off.
      out += '{';
      const auto face = std::find(faces.begin(), faces.end(), run.format.face);
      if (face != faces.end()) out += "\\f" + std::to_string(face - faces.begin());
      out += "\\fs" + std::to_string(run.format.halfPoints);
      if (run.format.bold) out += "\\b";
      if (run.format.italic) out += "\\i";
      if (run.format.underline) out += "\\ul";
      if (run.format.colour)
        out += "\\cf" + std::to_string(std::find(colours.begin(), colours.end(), *run.format.colour) - colours.begin() + 1);
      // Ends the last control word; otherwise text starting with a digit would be read as part of
      // its number.
      out += ' ';
      if (run.picture) {
        const RTF_PICTURE& picture = *run.picture;
        out += picture.kind == RTF_PICTURE::kJpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
        // The stored size already includes any scaling, so it is written as the goal with no
        // \picscalex or \picscaley.
        out += "\\picwgoal" + std::to_string(picture.widthTwips) + "\\pichgoal" + std::to_string(picture.heightTwips);
        static const char kHex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < picture.bytes.size(); ++i) {
          // Breaks before every 64 bytes, the first included. That first break also keeps the
          // digits of \pichgoal apart from the hex data.
          if (i % 64 == 0) out += '\n';
          const auto byte = static_cast<unsigned char>(picture.bytes[i]);
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        }
        out += '}';
      }
      WriteText(out, run.text);
      out += '}';
    }
    // Written after the last paragraph too. Read back, this adds no extra paragraph, as the final
    // FinishParagraph finds no runs waiting.
    out += "\\par\n";
  }
  out += "}\n";
  return out;
}

// Tells whether saving as plain text would lose anything but a uniform font. One face and size
// throughout does not count: all runs at 20 half points give false, a single one at 28 gives true.
// A document without runs is judged by its paragraph formats alone.
bool RtfHasFormatting(const RTF_DOCUMENT& doc) {
  const RTF_CHAR_FORMAT* first = nullptr;
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
    if (paragraph.align != kRtfLeft || paragraph.leftIndent != 0 || paragraph.rightIndent != 0 ||
        paragraph.firstIndent != 0 || !paragraph.tabs.empty())
      return true;
    for (const RTF_RUN& run : paragraph.runs) {
      const RTF_CHAR_FORMAT& f = run.format;
      if (run.picture || f.bold || f.italic || f.underline || f.colour) return true;
      // Points into doc at the first run's format, against which the face and size of later runs
      // are compared.
      if (first == nullptr) first = &f;
      if (f.face != first->face || f.halfPoints != first->halfPoints) return true;
    }
  }
  return false;
}
