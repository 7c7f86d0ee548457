// The rich-text notes' file types, Save As proposal and page-setup rounding.
#include "soccerapp/notes/WordFileRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

// Keeps one table of note file types and derives from it the Save As filters, the type a typed
// name means and the extension to add. Filter indexes are positions among the writable rows, so
// reordering rows or changing a writable flag renumbers them. Paths are judged by extension first;
// file content is read only when the extension settles nothing. The rest converts page margins
// between twips, thousandths of an inch and millimetres, rounding at each step.
const std::vector<WORD_FILE_TYPE_ROW>& WordFileTypes() {
  static const std::vector<WORD_FILE_TYPE_ROW> rows = {
      {kWordRichText, "Rich Text Format (RTF)\nRich Text Format (*.rtf)\n*.rtf\nRich Text Document", true, true},
      {kWordPlainText, "Text Document\nText Documents (*.txt)\n*.txt\nText Document\n", true, true},
      {kWordAll, "All\nAll Documents (*.*)\n*.*\n", true, false},
  };
  return rows;
}

std::string WordFileTypeField(const WORD_FILE_TYPE_ROW& row, int field) {
  std::string strings(row.strings);
  std::size_t start = 0;
  for (int i = 0; i < field; ++i) {
    const std::size_t end = strings.find('\n', start);
    if (end == std::string::npos) return {};
    start = end + 1;
  }
  // For the last field find gives npos, and npos - start is still past the end, so substr takes
  // all that is left.
  return strings.substr(start, strings.find('\n', start) - start);
}

std::string WordSaveFilter() {
  std::string filter;
  for (const WORD_FILE_TYPE_ROW& row : WordFileTypes()) {
    if (!row.writable) continue;
    if (!filter.empty()) filter += '|';
    filter += WordFileTypeField(row, 1) + '|' + WordFileTypeField(row, 2);
  }
  return filter;
}

int WordTypeOfSaveFilter(int index) {
  int i = 0;
  for (const WORD_FILE_TYPE_ROW& row : WordFileTypes()) {
    if (!row.writable) continue;
    // Only writable rows advance i, as in WordSaveFilter and WordSaveFilterOfType; the three must
    // skip the same rows or a chosen filter would name another type.
    if (i++ == index) return row.type;
  }
  return kWordRichText;
}

int WordSaveFilterOfType(int type) {
  int i = 0;
  for (const WORD_FILE_TYPE_ROW& row : WordFileTypes()) {
    if (!row.writable) continue;
    if (row.type == type) return i;
    ++i;
  }
  return 0;
}

namespace {

std::string LowerExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "/my.notes/readme" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

}  // namespace

int WordTypeOfPath(const std::string& path) {
  return LowerExtension(path) == "txt" ? kWordPlainText : kWordRichText;
}

bool IsWordPath(const std::string& path) {
  const std::string extension = LowerExtension(path);
  return extension == "rtf" || extension == "txt";
}

bool IsRtfContent(const std::string& bytes) { return bytes.compare(0, 5, "{\\rtf") == 0; }

bool IsWordFile(const std::string& path) {
  if (IsWordPath(path)) return true;
  std::ifstream in(path, std::ios::binary);
  char start[5] = {};
  // The read also fails for a file that cannot be opened or holds fewer than five bytes.
  if (!in.read(start, sizeof start)) return false;
  return IsRtfContent(std::string(start, sizeof start));
}

int WordTypeOfSavedName(const std::string& path, int chosenType) {
  const std::string extension = LowerExtension(path);
  for (const WORD_FILE_TYPE_ROW& row : WordFileTypes()) {
    // The pattern "*.ext" gives "ext".
    if (row.writable && !extension.empty() && WordFileTypeField(row, 2) == "*." + extension) return row.type;
  }
  return chosenType;
}

std::string WordAddExtension(const std::string& path, int type) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The search starts at the name's second character, so ".notes" still gets an extension while
  // "a.b" is left alone. A path ending in a slash has no name to extend.
  if (path.size() - nameStart < 1 || path.find('.', nameStart + 1) != std::string::npos) return path;
  for (const WORD_FILE_TYPE_ROW& row : WordFileTypes()) {
    // The pattern "*.ext" gives ".ext".
    if (row.type == type && row.writable) return path + WordFileTypeField(row, 2).substr(1);
  }
  return path;
}

std::string WordProposeSaveName(const std::string& title) {
  return title.substr(0, title.find_first_of(" #%;/\\")) + ".rtf";
}

WORD_MARGINS& WordDefaultMargins() {
  static WORD_MARGINS margins;
  return margins;
}

int WordRoundToTen(int value) {
  // The remainder has the sign of value, hence the two branches: 15 gives 20, -15 gives -20 and
  // -14 gives -10.
  const int remainder = value % 10;
  if (remainder >= 5) return value - remainder + 10;
  if (remainder <= -5) return value - remainder - 10;
  return value - remainder;
}

// The division drops the fraction before the rounding: 1000 twips give 694, then 690, which
// WordTwipsFromThousandths turns into 993, not 1000.
int WordThousandthsFromTwips(int twips) { return WordRoundToTen(int(long(twips) * 1000 / 1440)); }

int WordTwipsFromThousandths(int thousandths) { return int(long(WordRoundToTen(thousandths)) * 1440 / 1000); }

// Whole millimetres lose precision: 1000 thousandths give 25 mm, and 25 mm give back 984.
int WordMillimetresFromThousandths(int thousandths) { return int(std::lround(thousandths * 0.0254)); }

int WordThousandthsFromMillimetres(int millimetres) { return int(std::lround(millimetres / 0.0254)); }

std::string WordTooLargeText(const std::string& path, std::uint64_t size) {
  WORD_CONTENT content;
  content.fileBytes = size;
  content.passed = WORD_LIMIT::kFileBytes;
  return WordRefusalText(path, content);
}
