// What a notes file holds, measured before the editor builds any of it, against what the editor holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What the notes editor holds at most. Its form of a text costs about 3 kB
// a paragraph and 1.5 kB a run (its text objects with their formats, laid
// out), and a picture about 4 bytes a pixel while it is decoded to be drawn
// (a picture is decoded once, to its shown size); the bytes of pictures'
// data cost it little. A paragraph is laid out whole, in time that grows
// faster than its runs (10,000 take a third of a second, 30,000 nearly two)
// and its text (a megabyte half a second, three megabytes six), and again
// on each key typed in it: a key costs about 0.1 ms a run and 1 ms a
// kilobyte of its paragraph. The toolkit measures a line's text in one
// piece, and a piece wider than 2,097,152 pixels (Pango's units overflow:
// about 300 kB of words) is drawn as one line, cut at the window's edge.
// The limits of one paragraph keep a key within about 50 ms and every
// paragraph well below that width, and real writers' files far inside (no
// paragraph of theirs holds more than a few runs or 3 kB).
//
// The whole text is laid out before a jump to its end (Ctrl+End) shows,
// at about 40 us of processor time a paragraph and 35 us a run, plus 0.2 s
// a megabyte of text; and every key typed walks the text's paragraphs
// several times over, at a cost that grows faster than their count once
// they no longer fit the processor's caches (a key 30 ms at 25,000 short
// paragraphs, 170-220 ms at 50,000, half a second at 100,000), as does a
// blink of the caret (its paint walks the paragraphs above the caret). The
// limits of the whole text keep the jump within about 2 s, a key within
// 50 ms and a blink within 2 ms, and real writers' files far inside (at
// most 2,655 paragraphs and 202 kB of text). A file is read at all only up
// to kMostFileBytes.
struct WORD_BUDGET {
  static constexpr std::uint64_t kMostFileBytes = 64000000;
  // The UTF-8 bytes of the text itself (a paragraph's end one byte).
  static constexpr std::uint64_t kMostTextBytes = 2000000;
  static constexpr std::size_t kMostParagraphs = 15000;
  // Text runs (a stretch of text in one format) and pictures.
  static constexpr std::size_t kMostRuns = 30000;
  // Runs, and UTF-8 bytes of text (its end not counted), of one paragraph.
  static constexpr std::size_t kMostParagraphRuns = 300;
  static constexpr std::uint64_t kMostParagraphBytes = 30000;
  // Pixels of one picture, and of all the pictures of a text.
  static constexpr std::uint64_t kMostPicturePixels = 25000000;
  static constexpr std::uint64_t kMostAllPicturePixels = 100000000;
};

// The limit of WORD_BUDGET a text passes; kNone when it passes none.
enum class WORD_LIMIT {
  kNone,
  kFileBytes,
  kTextBytes,
  kParagraphs,
  kRuns,
  kParagraphBytes,
  kParagraphRuns,
  kPicturePixels,
  kAllPicturePixels
};

// What a notes file holds, as far as it was measured: a measure stops at the
// first limit passed, so the counts are then the limit plus one (or the
// picture that passed, whole).
struct WORD_CONTENT {
  std::uint64_t fileBytes = 0;
  std::uint64_t textBytes = 0;
  std::size_t paragraphs = 0;
  std::size_t runs = 0;
  // The most runs, and the most text bytes, of one paragraph. Of a text
  // something is put into (a paste): those of the paragraph it goes into,
  // which its first paragraph joins.
  std::size_t paragraphRuns = 0;
  std::uint64_t paragraphBytes = 0;
  std::uint64_t picturePixels = 0;
  // The picture of most pixels so far.
  int largestWidth = 0;
  int largestHeight = 0;
  WORD_LIMIT passed = WORD_LIMIT::kNone;
  // The number (from 1) of the paragraph that passed a paragraph's limit
  // (kParagraphBytes, kParagraphRuns); 0 when none did or it is not known.
  std::size_t passingParagraph = 0;
  // A plain-text note's: its paragraphs are its lines.
  bool lines = false;
};

// Measures the bytes of an RTF notes file (the notes' reader, keeping
// nothing); false with the reader's message when they are no RTF it reads.
bool MeasureWordRtf(const std::string& bytes, WORD_CONTENT& content, std::string& error);
// Measures the bytes of a plain-text note: a paragraph a line, of the bytes
// its file holds (WordPlainText.h).
WORD_CONTENT MeasureWordText(const std::string& bytes);

// What a text holds with more put into it: the counts added (a paragraph's
// too: at most, the added one joins the one it goes into), the larger of the
// largest pictures; passed is the first limit the sum passes.
WORD_CONTENT AddWordContent(const WORD_CONTENT& held, const WORD_CONTENT& added);
// Measures RTF bytes to be put into a text that holds held (a paste):
// content is what the bytes hold, measured up to the first limit that held
// and they pass together (content.passed).
bool MeasureWordRtfInto(const std::string& bytes, const WORD_CONTENT& held, WORD_CONTENT& content,
                        std::string& error);

// Reads a notes file and measures it as it comes, a piece at a time, keeping
// nothing and reading no further than the first limit it passes (nor than
// WORD_BUDGET::kMostFileBytes plus one); then, when it passes none, reads it
// again, whole, into bytes (measured again if it changed meanwhile). read
// puts up to most bytes at into and returns their count, 0 at the file's
// end; rewind goes back to its start (false when it cannot). False with why
// when the bytes are no RTF the reader reads (plainText false) or the file
// cannot be read again.
using WORD_READ = std::function<std::size_t(char* into, std::size_t most)>;
bool ReadWordFile(const WORD_READ& read, const std::function<bool()>& rewind, bool plainText, std::string& bytes,
                  WORD_CONTENT& content, std::string& error);

// Why a file that passes a limit cannot be opened, for the user: the path,
// what the file holds and the limit, numbers with their thousands grouped,
// the paragraph (or line) that passes a paragraph's limit by its number,
// then what the user can do ("Cannot open /a/b.rtf: it holds more than
// 15,000 paragraphs (lines of a text file), the most the notes editor
// holds. Split the file into smaller files in another editor, then open
// them one by one."). Empty when content passes no limit.
std::string WordRefusalText(const std::string& path, const WORD_CONTENT& content);
// Why a paste is refused: what the notes hold, what the pasted text holds
// and the limit they pass together (pasted.passed), for the user.
std::string WordPasteRefusalText(const WORD_CONTENT& held, const WORD_CONTENT& pasted);
// The first limit of WORD_BUDGET that an edit passes, in the order of
// WORD_LIMIT; kNone when it passes none. before and after are what the
// text holds before and after the edit; their paragraphs' counts are those
// of the paragraphs the edit touched (paragraphRuns, paragraphBytes). A
// limit is passed only by an edit that makes its count larger: one that
// keeps or shrinks it (a deletion) is never refused.
WORD_LIMIT FindLimitPassedByEdit(const WORD_CONTENT& before, const WORD_CONTENT& after);
// Why an edit of the notes is refused, for the user: what it would do
// ("type this", "start a new paragraph"), the limit it would pass
// (after.passed) with what the notes would hold, and what to do instead
// ("Cannot type this: the paragraph at the caret would take more than
// 30,000 bytes of text, the most a paragraph of the notes editor holds.
// Start a new paragraph with Return, or delete some of this one's text,
// then go on."). A plain-text note (after.lines) speaks of lines. Empty
// when after passes no limit.
std::string WordEditRefusalText(const std::string& what, const WORD_CONTENT& after);
// Why a file that memory ran out on, while it was read into the editor,
// could not be opened: its path and size.
std::string WordOutOfMemoryText(const std::string& path, std::uint64_t fileBytes);

// A number as a user reads it: thousands grouped with commas ("4,000,000").
std::string WordGroupDigits(std::uint64_t value);
