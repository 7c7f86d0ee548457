// What a notes file holds against what the notes editor holds, and the words that say why one is refused.
#include "soccerapp/notes/WordBudget.h"

#include <algorithm>

#include "soccerapp/notes/WordPlainText.h"
#include "soccerapp/notes/WordRtf.h"

namespace {

// The first limit content passes, in the order of WORD_LIMIT.
WORD_LIMIT FindPassedLimit(const WORD_CONTENT& content) {
  // Each test is strict, so content that exactly meets a limit still fits: 15,000 paragraphs pass
  // none, 15,001 give kParagraphs. When several limits are passed at once only the first is
  // reported, so the order of these lines decides which reason the user reads.
  if (content.fileBytes > WORD_BUDGET::kMostFileBytes) return WORD_LIMIT::kFileBytes;
  if (content.textBytes > WORD_BUDGET::kMostTextBytes) return WORD_LIMIT::kTextBytes;
  if (content.paragraphs > WORD_BUDGET::kMostParagraphs) return WORD_LIMIT::kParagraphs;
  if (content.runs > WORD_BUDGET::kMostRuns) return WORD_LIMIT::kRuns;
  if (content.paragraphBytes > WORD_BUDGET::kMostParagraphBytes) return WORD_LIMIT::kParagraphBytes;
  if (content.paragraphRuns > WORD_BUDGET::kMostParagraphRuns) return WORD_LIMIT::kParagraphRuns;
  // Both sides are widened before they are multiplied, since the product of two ints can overflow:
  // 50,000 x 50,000 is 2,500,000,000, past a 32-bit int. A picture of 5,000 x 5,000 is exactly the
  // 25,000,000 allowed; 5,001 x 5,000 is refused.
  if (std::uint64_t(content.largestWidth) * std::uint64_t(content.largestHeight) > WORD_BUDGET::kMostPicturePixels)
    return WORD_LIMIT::kPicturePixels;
  if (content.picturePixels > WORD_BUDGET::kMostAllPicturePixels) return WORD_LIMIT::kAllPicturePixels;
  return WORD_LIMIT::kNone;
}

}  // namespace

namespace {

// Folds the reader's counts into what a text holds, up to the first limit
// passed.
struct CONTENT_COUNTER {
  // Only what the measured bytes hold; held is never mixed into it, so a refusal can name the two
  // counts apart.
  WORD_CONTENT measured;
  // How many of the tally's pictures are already in measured. The tally's list keeps growing, so
  // without this index each call would add the earlier pictures again.
  std::size_t picturesSeen = 0;
  // What the text the measured bytes go into holds already.
  WORD_CONTENT held;

  // The limits are tested on held and measured together. For a file opened by itself held stays
  // all zero, and the test is on the file alone.
  WORD_LIMIT Passed() const { return AddWordContent(held, measured).passed; }

  // Called by the reader with its totals so far, which is why the counts are assigned and not
  // added; only pictures are accumulated here. False means that a limit is passed and there is no
  // more to measure. The reader's tally carries no file size, so fileBytes is left to whoever owns
  // the counter.
  bool KeepGoing(const RTF_TALLY& counted) {
    measured.textBytes = counted.textBytes;
    measured.paragraphs = counted.paragraphs;
    measured.runs = counted.runs;
    measured.paragraphRuns = counted.paragraphRuns;
    measured.paragraphBytes = counted.paragraphBytes;
    // Each picture as it comes: one that passes a limit ends the measure.
    for (; picturesSeen < counted.pictures.size(); ++picturesSeen) {
      const auto [width, height] = counted.pictures[picturesSeen];
      const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
      measured.picturePixels += pixels;
      // Pictures are compared by area, and width and height are replaced together, so the pair is
      // always that of one real picture. On equal areas the earlier one stays.
      if (pixels > std::uint64_t(measured.largestWidth) * std::uint64_t(measured.largestHeight)) {
        measured.largestWidth = width;
        measured.largestHeight = height;
      }
      if (Passed() != WORD_LIMIT::kNone) break;
    }
    measured.passed = Passed();
    // Each paragraph is measured as it ends (and within a long one): the
    // first to pass a paragraph's limit is the one just measured.
    if ((measured.passed == WORD_LIMIT::kParagraphBytes || measured.passed == WORD_LIMIT::kParagraphRuns) &&
        measured.passingParagraph == 0)
      measured.passingParagraph = counted.paragraphs + (counted.withinParagraph ? 1 : 0);
    // When a long paragraph is stopped midway it has not been counted as ended, hence the one
    // added above: with 4 paragraphs ended and the limit passed inside the next, the number kept
    // is 5.
    return measured.passed == WORD_LIMIT::kNone;
  }
};

}  // namespace

// Used for every test of a paste, with held the notes and added the pasted bytes. The paragraph
// counts are summed as the worst case: a caret paragraph of 200 runs and a pasted one of 150 give
// 350, past 300, even if that pasted paragraph is not the one that joins. passingParagraph and
// lines are not carried over and keep their defaults in the sum.
WORD_CONTENT AddWordContent(const WORD_CONTENT& held, const WORD_CONTENT& added) {
  WORD_CONTENT sum;
  sum.fileBytes = held.fileBytes + added.fileBytes;
  sum.textBytes = held.textBytes + added.textBytes;
  sum.paragraphs = held.paragraphs + added.paragraphs;
  sum.runs = held.runs + added.runs;
  sum.paragraphRuns = held.paragraphRuns + added.paragraphRuns;
  sum.paragraphBytes = held.paragraphBytes + added.paragraphBytes;
  sum.picturePixels = held.picturePixels + added.picturePixels;
  // Pictures do not merge, so the larger one is taken instead of a sum. Held 4,000 x 1,000 and
  // added 1,000 x 5,000 give 1,000 x 5,000, never a mix of the two; on a tie the held one stays.
  const bool addedLarger = std::uint64_t(added.largestWidth) * std::uint64_t(added.largestHeight) >
                           std::uint64_t(held.largestWidth) * std::uint64_t(held.largestHeight);
  sum.largestWidth = addedLarger ? added.largestWidth : held.largestWidth;
  sum.largestHeight = addedLarger ? added.largestHeight : held.largestHeight;
  sum.passed = FindPassedLimit(sum);
  return sum;
}

// True means that the bytes were measured, not that they fit: the caller must look at
// content.passed. The counts in content are those of the bytes alone, while passed is judged with
// held added. With 14,000 paragraphs held, the measure ends once 1,001 are counted, since 15,001
// is past 15,000. On false, content is left as it was.
bool MeasureWordRtfInto(const std::string& bytes, const WORD_CONTENT& held, WORD_CONTENT& content,
                        std::string& error) {
  CONTENT_COUNTER counter;
  counter.held = held;
  counter.measured.fileBytes = bytes.size();
  counter.measured.passed = counter.Passed();
  // The size is known before any parsing, so bytes too many are refused without running the
  // reader; the other counts then stay 0.
  if (counter.measured.passed != WORD_LIMIT::kNone) {
    content = counter.measured;
    return true;
  }
  RTF_TALLY tally;
  if (!TallyRtf(bytes, tally, [&counter](const RTF_TALLY& counted) { return counter.KeepGoing(counted); }, error))
    return false;
  content = counter.measured;
  return true;
}

bool MeasureWordRtf(const std::string& bytes, WORD_CONTENT& content, std::string& error) {
  // An empty held adds nothing, so the limits apply to these bytes alone.
  return MeasureWordRtfInto(bytes, WORD_CONTENT{}, content, error);
}

// A plain note has no formats and no pictures, so the picture counts stay 0 and only its size and
// its lines can pass a limit.
WORD_CONTENT MeasureWordText(const std::string& bytes) {
  WORD_CONTENT content;
  content.fileBytes = bytes.size();
  const WORD_PLAIN_LINES lines = CountWordPlainTextLines(bytes, WORD_BUDGET::kMostParagraphBytes);
  content.lines = true;
  // The editor holds one empty paragraph for an empty file.
  content.paragraphs = std::max<std::size_t>(lines.count, 1);
  // One run a line, empty lines too. The paragraph limit (15,000) is below the run limit (30,000)
  // and tested first, so a plain note is never refused for its runs.
  content.runs = content.paragraphs;
  content.paragraphRuns = 1;
  // A line's bytes as its file holds them, which a save writes again: a
  // note is saved in the encoding it was read in (WordPlainText.h).
  content.paragraphBytes = lines.longest;
  content.passingParagraph = lines.firstLong;
  // The file's bytes, line ends counted as paragraphs' ends.
  content.textBytes = bytes.size();
  content.passed = FindPassedLimit(content);
  return content;
}

// Two passes: the first only measures and may stop early, the second fills bytes. True with
// content.passed set is a refusal and leaves bytes empty, so a caller must check passed before
// using them. False is kept for bytes that the reader rejects or a rewind that fails, with error
// saying why.
bool ReadWordFile(const WORD_READ& read, const std::function<bool()>& rewind, bool plainText, std::string& bytes,
                  WORD_CONTENT& content, std::string& error) {
  bytes.clear();
  // A plain note's text is its bytes, so it is read no further than one
  // byte past the most text; no file is read past the most bytes.
  const std::uint64_t most = plainText ? WORD_BUDGET::kMostTextBytes + 1 : WORD_BUDGET::kMostFileBytes + 1;
  // Reads up to want bytes at into; fewer only at the file's end.
  const auto readFull = [&read](char* into, std::size_t want) {
    // A read may give fewer bytes than asked for before the end, so it is repeated until want is
    // met or it returns 0. Only this makes a short count mean the file's end, which the loops
    // below rely on.
    std::size_t got = 0;
    while (got < want) {
      const std::size_t more = read(into + got, want - got);
      if (more == 0) break;
      got += more;
    }
    return got;
  };
  // Measured a megabyte at a time in one buffer: memory taken afresh costs
  // more than reading the file, so a refused file costs the pieces before
  // its first limit, read once.
  constexpr std::size_t kPiece = std::size_t(1) << 20;
  std::string piece(kPiece, '\0');
  // Its held stays empty: a file is measured alone, not against notes already open.
  CONTENT_COUNTER counter;
  RTF_TALLIER tallier([&counter](const RTF_TALLY& counted) { return counter.KeepGoing(counted); });
  std::uint64_t total = 0;
  for (bool ended = false; !ended && !tallier.IsStopped();) {
    // Never asks past most. A long plain note is read as 1,048,576 bytes and then 951,425, which
    // makes 2,000,001. The result is never 0, since the loop breaks once total reaches most.
    const std::size_t want = std::size_t(std::min<std::uint64_t>(kPiece, most - total));
    const std::size_t got = readFull(piece.data(), want);
    total += got;
    // A file whose size is an exact multiple of the piece fills its last piece, so one more round
    // reads 0 bytes and passes the end on to the tallier.
    ended = got < want;
    // Reaching most means at least one byte over the limit, since most is the limit plus one. It
    // is tested before the tallier gets the piece, so a file too large is refused for its size
    // without parsing its last piece.
    if (total >= most) {
      counter.measured.passed = plainText ? WORD_LIMIT::kTextBytes : WORD_LIMIT::kFileBytes;
      break;
    }
    // A plain note skips the tallier, so this pass only counts its bytes; its lines are counted
    // after the second read. The view points into piece, which the next round overwrites.
    if (!plainText && !tallier.Add(std::string_view(piece).substr(0, got), ended, error)) return false;
  }
  // After an early stop this is the count of bytes read so far, not the size of the file.
  counter.measured.fileBytes = total;
  if (counter.measured.passed != WORD_LIMIT::kNone) {
    // The tallier never saw a plain note, so its text count is still 0 here and is set from the
    // bytes read.
    if (plainText) counter.measured.textBytes = total;
    content = counter.measured;
    return true;
  }
  // Within the budget: read whole.
  if (!rewind()) {
    error = "the file cannot be read again from its start";
    return false;
  }
  bytes.reserve(std::size_t(total) + 1);
  // One byte more than was measured is asked for, to notice growth. If 1,000 bytes were measured,
  // getting 1,000 means the same length, 1,001 that the file grew, and 900 that it shrank; the
  // last resize trims bytes to what came.
  bytes.resize(std::size_t(total) + 1);
  bytes.resize(readFull(bytes.data(), bytes.size()));
  // A file that grew meanwhile: the rest of it too, up to the most bytes.
  while (bytes.size() > total && bytes.size() < most) {
    const std::size_t before = bytes.size();
    const std::size_t want = std::size_t(std::min<std::uint64_t>(kPiece, most - before));
    // Grown by up to a piece, then cut back to what was read, so no filler bytes remain at the
    // end. A short read is the file's end.
    bytes.resize(before + want);
    bytes.resize(before + readFull(bytes.data() + before, want));
    if (bytes.size() < before + want) break;
  }
  // A plain note is measured whole; a file that changed since it was
  // measured, again.
  if (plainText) {
    // Lines are counted only here, so a plain note can still be refused after its second read, for
    // too many lines or one too long.
    content = MeasureWordText(bytes);
  } else if (bytes.size() != total) {
    if (bytes.size() >= most) {
      // Grown past the most bytes: refused without parsing. It starts from a fresh WORD_CONTENT
      // because the first pass's counts belong to the shorter file.
      content = WORD_CONTENT{};
      content.fileBytes = bytes.size();
      content.passed = WORD_LIMIT::kFileBytes;
    } else if (!MeasureWordRtf(bytes, content, error)) {
      return false;
    }
  } else {
    // Same length as measured, so the first pass's counts are used and the text is not parsed
    // twice.
    content = counter.measured;
  }
  // Keeps the rule that refused content never comes with bytes to load.
  if (content.passed != WORD_LIMIT::kNone) bytes.clear();
  return true;
}

std::string WordGroupDigits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so a comma put in never shifts the places still to come: 1234567 becomes
  // 1234,567 and then 1,234,567. Stopping at 3 or fewer keeps a comma from the front: 123456 gives
  // 123,456.
  for (std::size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, ",");
  }
  return digits;
}

namespace {

// What a run is, in a refusal's words.
constexpr char kRunsOfText[] =
    " runs of text (each change of font, size, colour, bold, italic or underline starts one)";

}  // namespace

// Expects the content of a measure that stopped at its first limit. That is why most texts say
// "more than" the limit instead of a total: the count at that point is not the whole file's.
std::string WordRefusalText(const std::string& path, const WORD_CONTENT& content) {
  const auto group = [](std::uint64_t value) { return WordGroupDigits(value); };
  // The paragraph that passed a paragraph's limit, and what splitting it
  // makes of it; "one of its paragraphs" when that is not known.
  const bool known = content.passingParagraph > 0;
  const std::string paragraph =
      !known          ? std::string("one of its paragraphs (lines of a text file)")
      : content.lines ? "its line " + group(content.passingParagraph)
                      : "its paragraph " + group(content.passingParagraph);
  const std::string pieces = content.lines ? "lines" : "paragraphs";
  // The advice says "it" only when the paragraph has been named by its number just before;
  // otherwise "it" would seem to mean the file.
  const std::string splitParagraph = " Split " + std::string(known ? "it" : "the paragraph") + " into shorter " +
                                     pieces + " in another editor, then open the file again.";
  const std::string splitFile = " Split the file into smaller files in another editor, then open them one by one.";
  std::string why;
  std::string todo;
  // There is no default: a new WORD_LIMIT needs a case here and in the two other refusal texts, or
  // the message comes out with no reason in it.
  switch (content.passed) {
    case WORD_LIMIT::kNone:
      return {};
    case WORD_LIMIT::kFileBytes:
      why = "the file has " + group(content.fileBytes) + " bytes; the notes editor opens files of up to " +
            group(WORD_BUDGET::kMostFileBytes) + " bytes";
      todo = splitFile;
      break;
    case WORD_LIMIT::kTextBytes:
      why = "its text takes more than " + group(WORD_BUDGET::kMostTextBytes) +
            " bytes, the most text the notes editor holds (pictures aside)";
      todo = splitFile;
      break;
    case WORD_LIMIT::kParagraphs:
      why = "it holds more than " + group(WORD_BUDGET::kMostParagraphs) +
            " paragraphs (lines of a text file), the most the notes editor holds";
      todo = splitFile;
      break;
    case WORD_LIMIT::kRuns:
      why = "it holds more than " + group(WORD_BUDGET::kMostRuns) + kRunsOfText + ", the most the notes editor holds";
      todo = splitFile;
      break;
    case WORD_LIMIT::kParagraphBytes:
      why = paragraph + " takes more than " + group(WORD_BUDGET::kMostParagraphBytes) +
            " bytes of text, the most a paragraph of the notes editor holds";
      todo = splitParagraph;
      break;
    case WORD_LIMIT::kParagraphRuns:
      // The unknown case leaves out the words about lines of a text file, since a plain note's
      // line is one run and cannot pass this limit.
      why = (known ? paragraph : std::string("one of its paragraphs")) + " holds more than " +
            group(WORD_BUDGET::kMostParagraphRuns) + kRunsOfText + ", the most a paragraph of the notes editor holds";
      todo = splitParagraph;
      break;
    case WORD_LIMIT::kPicturePixels:
      // A picture is counted whole before the limit is tested, so its exact size can be given
      // here.
      why = "it holds a picture of " + group(std::uint64_t(content.largestWidth)) + " x " +
            group(std::uint64_t(content.largestHeight)) + " pixels, more than the " +
            group(WORD_BUDGET::kMostPicturePixels) + " pixels a picture the notes editor holds";
      todo = " Make the picture smaller in another program, then open the file again.";
      break;
    case WORD_LIMIT::kAllPicturePixels:
      why = "its pictures hold more than " + group(WORD_BUDGET::kMostAllPicturePixels) +
            " pixels together, the most the notes editor holds";
      todo = " Make the pictures smaller, or fewer, in another program, then open the file again.";
      break;
  }
  return "Cannot open " + path + ": " + why + "." + todo;
}

// pasted is what MeasureWordRtfInto gave, with passed set for the sum, and held must be the same
// content it was measured against. With 14,000 paragraphs held, the pasted count reads "1,001 or
// more", because measuring ended there.
std::string WordPasteRefusalText(const WORD_CONTENT& held, const WORD_CONTENT& pasted) {
  const auto group = [](std::uint64_t value) { return WordGroupDigits(value); };
  // The notes' count and the pasted text's, over the limit of what.
  const auto over = [&group](std::uint64_t heldCount, std::uint64_t pastedCount, std::uint64_t most,
                             const char* what) {
    return "the notes hold " + group(heldCount) + " " + what + " and the pasted text " + group(pastedCount) +
           " or more, more than the " + group(most) + " " + what + " the notes editor holds";
  };
  // The same for the paragraph the paste goes into.
  const auto overParagraph = [&group](std::uint64_t heldCount, std::uint64_t pastedCount, std::uint64_t most,
                                      const char* what) {
    return "the paragraph at the caret holds " + group(heldCount) + " " + what +
           " and a paragraph of the pasted text " + group(pastedCount) + " or more, more than the " + group(most) +
           " " + what + " a paragraph of the notes editor holds";
  };
  std::string why;
  switch (pasted.passed) {
    case WORD_LIMIT::kNone:
      return {};
    case WORD_LIMIT::kFileBytes:
      why = "the pasted text has " + group(pasted.fileBytes) + " bytes, more than the " +
            group(WORD_BUDGET::kMostFileBytes) + " the notes editor reads";
      break;
    case WORD_LIMIT::kTextBytes:
      why = over(held.textBytes, pasted.textBytes, WORD_BUDGET::kMostTextBytes, "bytes of text");
      break;
    case WORD_LIMIT::kParagraphs:
      why = over(held.paragraphs, pasted.paragraphs, WORD_BUDGET::kMostParagraphs, "paragraphs");
      break;
    case WORD_LIMIT::kRuns:
      why = over(held.runs, pasted.runs, WORD_BUDGET::kMostRuns, "runs of text");
      break;
    case WORD_LIMIT::kParagraphBytes:
      // held's paragraph counts are those of the paragraph at the caret, not the largest in the
      // notes, so the text can speak of that paragraph.
      why = overParagraph(held.paragraphBytes, pasted.paragraphBytes, WORD_BUDGET::kMostParagraphBytes,
                          "bytes of text");
      break;
    case WORD_LIMIT::kParagraphRuns:
      why = overParagraph(held.paragraphRuns, pasted.paragraphRuns, WORD_BUDGET::kMostParagraphRuns, "runs of text");
      break;
    case WORD_LIMIT::kPicturePixels:
      why = "the pasted text holds a picture of " + group(std::uint64_t(pasted.largestWidth)) + " x " +
            group(std::uint64_t(pasted.largestHeight)) + " pixels, more than the " +
            group(WORD_BUDGET::kMostPicturePixels) + " pixels a picture the notes editor holds";
      break;
    case WORD_LIMIT::kAllPicturePixels:
      why = over(held.picturePixels, pasted.picturePixels, WORD_BUDGET::kMostAllPicturePixels, "pixels of pictures");
      break;
  }
  return "Cannot paste: " + why + ".";
}

// Unlike FindPassedLimit, this lets notes already past a limit be edited as long as that count
// does not grow: from 16,000 paragraphs, 15,999 or 16,000 is accepted and 16,001 refused. The
// result is only returned; it must be stored in after.passed before WordEditRefusalText is called,
// which reads it there.
WORD_LIMIT FindLimitPassedByEdit(const WORD_CONTENT& before, const WORD_CONTENT& after) {
  // Past a limit and larger than before.
  const auto grew = [](std::uint64_t was, std::uint64_t is, std::uint64_t most) { return is > most && is > was; };
  // A count past its limit that did not grow falls through to the next test, so an edit can still
  // be refused for another count that it did raise.
  if (grew(before.fileBytes, after.fileBytes, WORD_BUDGET::kMostFileBytes)) return WORD_LIMIT::kFileBytes;
  if (grew(before.textBytes, after.textBytes, WORD_BUDGET::kMostTextBytes)) return WORD_LIMIT::kTextBytes;
  if (grew(before.paragraphs, after.paragraphs, WORD_BUDGET::kMostParagraphs)) return WORD_LIMIT::kParagraphs;
  if (grew(before.runs, after.runs, WORD_BUDGET::kMostRuns)) return WORD_LIMIT::kRuns;
  if (grew(before.paragraphBytes, after.paragraphBytes, WORD_BUDGET::kMostParagraphBytes))
    return WORD_LIMIT::kParagraphBytes;
  if (grew(before.paragraphRuns, after.paragraphRuns, WORD_BUDGET::kMostParagraphRuns))
    return WORD_LIMIT::kParagraphRuns;
  const auto pixels = [](const WORD_CONTENT& content) {
    return std::uint64_t(content.largestWidth) * std::uint64_t(content.largestHeight);
  };
  // Compared by area, so a change of shape that adds no pixels is not growth.
  if (grew(pixels(before), pixels(after), WORD_BUDGET::kMostPicturePixels)) return WORD_LIMIT::kPicturePixels;
  if (grew(before.picturePixels, after.picturePixels, WORD_BUDGET::kMostAllPicturePixels))
    return WORD_LIMIT::kAllPicturePixels;
  return WORD_LIMIT::kNone;
}

// what follows "Cannot" directly, so it must be a bare verb phrase without a full stop.
std::string WordEditRefusalText(const std::string& what, const WORD_CONTENT& after) {
  const auto group = [](std::uint64_t value) { return WordGroupDigits(value); };
  const std::string paragraph = after.lines ? "line" : "paragraph";
  const std::string atCaret = "the " + paragraph + " at the caret would ";
  // Where to go on when the whole text is full.
  const std::string elsewhere = ", or go on in another note.";
  std::string why;
  std::string todo;
  switch (after.passed) {
    case WORD_LIMIT::kNone:
      return {};
    case WORD_LIMIT::kFileBytes:
      why = "the notes would take more than " + group(WORD_BUDGET::kMostFileBytes) +
            " bytes, the most the notes editor reads";
      // elsewhere brings its own comma and full stop, so the words before it have neither. It is
      // used for limits of the whole text, where another note helps; a full paragraph or a large
      // picture gets other advice.
      todo = "Delete some of the notes to make room" + elsewhere;
      break;
    case WORD_LIMIT::kTextBytes:
      why = "the notes would take more than " + group(WORD_BUDGET::kMostTextBytes) +
            " bytes of text, the most text the notes editor holds";
      todo = "Delete some text to make room" + elsewhere;
      break;
    case WORD_LIMIT::kParagraphs:
      why = "the notes would hold more than " + group(WORD_BUDGET::kMostParagraphs) +
            " paragraphs (lines of a text file), the most the notes editor holds";
      todo = "Join or delete paragraphs to make room" + elsewhere;
      break;
    case WORD_LIMIT::kRuns:
      why = "the notes would hold more than " + group(WORD_BUDGET::kMostRuns) + kRunsOfText +
            ", the most the notes editor holds";
      // A run is text in one format, so giving neighbours the same format turns several runs into
      // one and lowers the count without deleting text.
      todo = "Give neighbouring text one format to make room" + elsewhere;
      break;
    case WORD_LIMIT::kParagraphBytes:
      why = atCaret + "take more than " + group(WORD_BUDGET::kMostParagraphBytes) +
            " bytes of text, the most a paragraph of the notes editor holds";
      todo = "Start a new " + paragraph + " with Return, or delete some of this one's text, then go on.";
      break;
    case WORD_LIMIT::kParagraphRuns:
      why = atCaret + "hold more than " + group(WORD_BUDGET::kMostParagraphRuns) + kRunsOfText +
            ", the most a paragraph of the notes editor holds";
      // Typing in the format beside the caret extends a run that is there already, so the count
      // does not grow and the edit is let through.
      todo = "Start a new " + paragraph + " with Return, or type in the format of the text beside the caret.";
      break;
    case WORD_LIMIT::kPicturePixels:
      why = "the notes would hold a picture of " + group(std::uint64_t(after.largestWidth)) + " x " +
            group(std::uint64_t(after.largestHeight)) + " pixels, more than the " +
            group(WORD_BUDGET::kMostPicturePixels) + " pixels a picture the notes editor holds";
      todo = "Make the picture smaller in another program first.";
      break;
    case WORD_LIMIT::kAllPicturePixels:
      why = "the notes' pictures would hold more than " + group(WORD_BUDGET::kMostAllPicturePixels) +
            " pixels together, the most the notes editor holds";
      todo = "Delete pictures to make room, or make them smaller in another program first.";
      break;
  }
  return "Cannot " + what + ": " + why + ". " + todo;
}

// No WORD_LIMIT is involved: a file within the budget can still run out of memory, so the advice
// is to free some and not to split the file.
std::string WordOutOfMemoryText(const std::string& path, std::uint64_t fileBytes) {
  return "Cannot open " + path + ": memory ran out while its " + WordGroupDigits(fileBytes) +
         " bytes were read into the notes editor. Closing other documents or programs may let it open.";
}
