// What a notes file holds against what the notes editor holds, and the words that say why one is refused.
#include "soccerapp/notes/WordBudget.h"

#include <algorithm>

#include "soccerapp/notes/WordPlainText.h"
#include "soccerapp/notes/WordRtf.h"

namespace {

// The first limit content passes, in the order of WORD_LIMIT.
WORD_LIMIT FindPassedLimit(const WORD_CONTENT& content) {
  if (content.fileBytes > WORD_BUDGET::kMostFileBytes) return WORD_LIMIT::kFileBytes;
  if (content.textBytes > WORD_BUDGET::kMostTextBytes) return WORD_LIMIT::kTextBytes;
  if (content.paragraphs > WORD_BUDGET::kMostParagraphs) return WORD_LIMIT::kParagraphs;
  if (content.runs > WORD_BUDGET::kMostRuns) return WORD_LIMIT::kRuns;
  if (std::uint64_t(content.largestWidth) * std::uint64_t(content.largestHeight) > WORD_BUDGET::kMostPicturePixels)
    return WORD_LIMIT::kPicturePixels;
  if (content.picturePixels > WORD_BUDGET::kMostAllPicturePixels) return WORD_LIMIT::kAllPicturePixels;
  return WORD_LIMIT::kNone;
}

}  // namespace

bool MeasureWordRtf(const std::string& bytes, WORD_CONTENT& content, std::string& error) {
  WORD_CONTENT measured;
  measured.fileBytes = bytes.size();
  measured.passed = FindPassedLimit(measured);
  if (measured.passed != WORD_LIMIT::kNone) {
    content = measured;
    return true;
  }
  std::size_t picturesSeen = 0;
  RTF_TALLY tally;
  const auto keepGoing = [&](const RTF_TALLY& counted) {
    measured.textBytes = counted.textBytes;
    measured.paragraphs = counted.paragraphs;
    measured.runs = counted.runs;
    // Each picture as it comes: one that passes a limit ends the measure.
    for (; picturesSeen < counted.pictures.size(); ++picturesSeen) {
      const auto [width, height] = counted.pictures[picturesSeen];
      const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
      measured.picturePixels += pixels;
      if (pixels > std::uint64_t(measured.largestWidth) * std::uint64_t(measured.largestHeight)) {
        measured.largestWidth = width;
        measured.largestHeight = height;
      }
      if (FindPassedLimit(measured) != WORD_LIMIT::kNone) break;
    }
    measured.passed = FindPassedLimit(measured);
    return measured.passed == WORD_LIMIT::kNone;
  };
  if (!TallyRtf(bytes, tally, keepGoing, error)) return false;
  content = measured;
  return true;
}

WORD_CONTENT MeasureWordText(const std::string& bytes) {
  WORD_CONTENT content;
  content.fileBytes = bytes.size();
  const std::size_t lines = CountWordPlainTextLines(bytes);
  // The editor holds one empty paragraph for an empty file.
  content.paragraphs = std::max<std::size_t>(lines, 1);
  content.runs = content.paragraphs;
  // The file's bytes, line ends counted as paragraphs' ends (CP1252 bytes
  // take more in UTF-8, which the limit does not split hairs over).
  content.textBytes = bytes.size();
  content.passed = FindPassedLimit(content);
  return content;
}

std::string WordGroupDigits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, ",");
  }
  return digits;
}

std::string WordRefusalText(const std::string& path, const WORD_CONTENT& content) {
  const auto group = [](std::uint64_t value) { return WordGroupDigits(value); };
  std::string why;
  switch (content.passed) {
    case WORD_LIMIT::kNone:
      return {};
    case WORD_LIMIT::kFileBytes:
      why = "the file has " + group(content.fileBytes) + " bytes; the notes editor opens files of up to " +
            group(WORD_BUDGET::kMostFileBytes) + " bytes";
      break;
    case WORD_LIMIT::kTextBytes:
      why = "its text takes more than " + group(WORD_BUDGET::kMostTextBytes) +
            " bytes, the most text the notes editor holds (pictures aside)";
      break;
    case WORD_LIMIT::kParagraphs:
      why = "it holds more than " + group(WORD_BUDGET::kMostParagraphs) +
            " paragraphs (lines of a text file), the most the notes editor holds";
      break;
    case WORD_LIMIT::kRuns:
      why = "it holds more than " + group(WORD_BUDGET::kMostRuns) +
            " runs of text (each change of font, size, colour, bold, italic or underline starts one), the most "
            "the notes editor holds";
      break;
    case WORD_LIMIT::kPicturePixels:
      why = "it holds a picture of " + group(std::uint64_t(content.largestWidth)) + " x " +
            group(std::uint64_t(content.largestHeight)) + " pixels, more than the " +
            group(WORD_BUDGET::kMostPicturePixels) + " pixels a picture the notes editor holds";
      break;
    case WORD_LIMIT::kAllPicturePixels:
      why = "its pictures hold more than " + group(WORD_BUDGET::kMostAllPicturePixels) +
            " pixels together, the most the notes editor holds";
      break;
  }
  return "Cannot open " + path + ": " + why + ".";
}

std::string WordOutOfMemoryText(const std::string& path, std::uint64_t fileBytes) {
  return "Cannot open " + path + ": memory ran out while its " + WordGroupDigits(fileBytes) +
         " bytes were read into the notes editor. Closing other documents or programs may let it open.";
}
