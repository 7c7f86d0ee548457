// Lookups over the marker-set model catalogue tables.
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue_p.h"
#include "catalogue/catalogue_table.h"

namespace catalogue {
namespace {

// Answers id, name and index queries by scanning constant tables from the front, so the first
// matching row wins. A point query runs in steps: FindModel picks the record, PointIndexOf
// lower-cases the name, FindPointIndexInList finds it as a whole token and ReadIndexAfterName
// parses the number behind it. The reverse query searches for the index token and walks back to
// its name. The soccer lookups check their own id list first, then use the same point lists. The
// value -1 marks an unknown model or an absent name, and -2 an unmatched point.
constexpr int kNoModel = -1;
constexpr int kNoPoint = -2;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads "name index" at the start of text the way "%s %i" scans it (decimal,
// octal after a leading 0, hexadecimal after 0x); no number after the name
// gives -2, as does a value beyond int.
int ReadIndexAfterName(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // DigitValue gives 99 for a non-digit and 10 to 15 for hex letters, so a following name such as
  // "back_hip" is refused here, and so is a sign.
  if (i == text.size() || DigitValue(text[i]) > 9) return kNoPoint;

  int base = 10;
  if (text[i] == '0') {
    base = 8;
    // The x counts as a prefix only with a hex digit behind it; otherwise "0x" reads as octal 0.
    // "010" gives 8 and "0x10" gives 16.
    if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16) {
      base = 16;
      i += 2;
    }
  }
  long long value = 0;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    value = value * base + DigitValue(text[i]);
    // Testing after each digit keeps value at most INT_MAX before the next multiplication, so the
    // long long cannot overflow.
    if (value > INT_MAX) return kNoPoint;
  }
  return static_cast<int>(value);
}

// Lower-cases pointName into buffer; false when it does not fit (the buffer
// holds kMaxPointNameLength characters and the terminator).
bool LowerCopy(const char* pointName, std::array<char, kMaxPointNameLength + 1>& buffer,
               std::size_t& length) {
  length = 0;
  while (pointName[length] != '\0') {
    // Tested before the write, so a name of 1023 characters still leaves room for the terminator
    // and a longer one stops here.
    if (length == kMaxPointNameLength) return false;
    buffer[length] = LowerAscii(pointName[length]);
    ++length;
  }
  buffer[length] = '\0';
  return true;
}

int PointIndexOf(const MARKER_MODEL_RECORD& model, const char* pointName) {
  if (pointName == nullptr || pointName[0] == '\0') return kNoModel;
  std::array<char, kMaxPointNameLength + 1> query;
  std::size_t length = 0;
  if (!LowerCopy(pointName, query, length)) return kNoPoint;
  return FindPointIndexInList(model.pointList, std::string_view(query.data(), length));
}

}  // namespace

int FindPointIndexInList(std::string_view pointList, std::string_view lowerName) {
  // An empty name would match at every position without moving from forward, and the loop could
  // run for ever.
  if (lowerName.empty()) return kNoPoint;
  std::size_t from = 0;
  while (from < pointList.size()) {
    const std::size_t hit = pointList.find(lowerName, from);
    if (hit == std::string_view::npos) return kNoPoint;
    const std::size_t end = hit + lowerName.size();
    const bool startsToken = hit == 0 || pointList[hit - 1] == ' ';
    const bool endsToken = end < pointList.size() && pointList[end] == ' ';
    // Searching "18" in "neck 18 right_calf 19" lands on an index; the token behind it is a name,
    // so the result is -2.
    if (startsToken && endsToken) return ReadIndexAfterName(pointList.substr(hit));
    from = end;
  }
  return kNoPoint;
}

std::string_view FindPointNameInList(std::string_view pointList, int index) {
  if (index < 0) return {};
  std::array<char, 16> needle;
  // The leading space ties the match to the start of a token. A space, at most 10 digits and the
  // terminator fit in the 16 bytes.
  const int needleLength = std::snprintf(needle.data(), needle.size(), " %d", index);
  const std::string_view indexToken(needle.data(), static_cast<std::size_t>(needleLength));

  // Indices ascend, so the first whole token equal to the index is its own.
  std::size_t hit = pointList.find(indexToken);
  while (hit != std::string_view::npos) {
    const std::size_t end = hit + indexToken.size();
    // For index 1, the hit inside " 10" is followed by '0' and is passed over.
    if (end == pointList.size() || pointList[end] == ' ') break;
    hit = pointList.find(indexToken, hit + 1);
  }
  if (hit == std::string_view::npos) return {};

  std::size_t nameEnd = hit;
  while (nameEnd > 0 && pointList[nameEnd - 1] == ' ') --nameEnd;
  std::size_t nameBegin = nameEnd;
  while (nameBegin > 0 && pointList[nameBegin - 1] != ' ') --nameBegin;
  return pointList.substr(nameBegin, nameEnd - nameBegin);
}

const MARKER_MODEL_RECORD* FindModel(int id) {
  for (const MARKER_MODEL_RECORD& model : ModelTable()) {
    if (model.id == id) return &model;
  }
  return nullptr;
}

int ExistModelRef(int id) {
  const MARKER_MODEL_RECORD* model = FindModel(id);
  // The slot is a pointer difference, which requires ModelTable() to return the same contiguous
  // array on both calls.
  return model == nullptr ? kNoModel : static_cast<int>(model - ModelTable().data());
}

int GetIndexOfModel(const char* name) {
  if (name == nullptr) return kNoModel;
  for (const MARKER_MODEL_RECORD& model : ModelTable()) {
    const char* a = model.name;
    const char* b = name;
    // When name is the shorter text, its terminator differs from the character in a, so the loop
    // stops without reading past it.
    while (*a != '\0' && LowerAscii(*a) == LowerAscii(*b)) {
      ++a;
      ++b;
    }
    if (*a == '\0' && *b == '\0') return model.id;
  }
  return kNoModel;
}

int GetIndexOfPoint(int id, const char* pointName) {
  const MARKER_MODEL_RECORD* model = FindModel(id);
  return model == nullptr ? kNoModel : PointIndexOf(*model, pointName);
}

std::string_view FindPointName(int id, int index) {
  const MARKER_MODEL_RECORD* model = FindModel(id);
  if (model == nullptr || index < 0 || index >= model->pointCount) return {};
  return FindPointNameInList(model->pointList, index);
}

const READABLE_CONF_RECORD* FindReadableConf(int id) {
  for (const READABLE_CONF_RECORD& conf : ReadableConfTable()) {
    if (conf.id == id) return &conf;
  }
  return nullptr;
}

bool FromIdToCMPIPP(int id, char* cmpName, std::size_t cmpCapacity, char* ippName,
                    std::size_t ippCapacity) {
  const READABLE_CONF_RECORD* conf = FindReadableConf(id);
  if (conf == nullptr || cmpName == nullptr || ippName == nullptr) return false;
  const std::size_t cmpSize = std::strlen(conf->cmpName) + 1;
  const std::size_t ippSize = std::strlen(conf->ippName) + 1;
  // Both sizes are checked before either copy, so a failure leaves both buffers untouched.
  if (cmpSize > cmpCapacity || ippSize > ippCapacity) return false;
  std::memcpy(cmpName, conf->cmpName, cmpSize);
  std::memcpy(ippName, conf->ippName, ippSize);
  return true;
}

int ThisModelRequiresCalibration(int id) {
  for (const CALIBRATION_RECORD& calibration : CalibrationTable()) {
    if (calibration.id == id) return calibration.calibrationId;
  }
  return 0;
}

namespace soccer {

int ExistModelRef(int id) {
  const std::span<const int> ids = SoccerModelIds();
  for (std::size_t slot = 0; slot < ids.size(); ++slot) {
    if (ids[slot] == id) return static_cast<int>(slot);
  }
  return kNoModel;
}

int GetIndexOfPoint(int id, const char* pointName) {
  // This gate turns a model known to the full catalogue but not to the soccer list into -1 before
  // its points are searched.
  if (ExistModelRef(id) < 0) return kNoModel;
  return catalogue::GetIndexOfPoint(id, pointName);
}

}  // namespace soccer
}  // namespace catalogue
