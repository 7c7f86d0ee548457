// HUMAN_MODEL: subject information, blob access, the comment with its force-platform keys, storing and saving.
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "bodymodel/capture_file.h"
#include "bodymodel/human_model.h"

namespace {

// Keeps at most capacity - 1 characters of text (null: empty), terminated.
void KeepText(char* field, std::size_t capacity, const char* text) {
  std::snprintf(field, capacity, "%s", text ? text : "");
}

// The number after "PlatDelay": leading white space skipped, the longest
// prefix that forms a decimal number; 0 when none does.
double ReadDelay(const char* text) {
  while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
  if (*text == '+') ++text;
  double value = 0.0;
  const char* end = text + std::strlen(text);
  const std::from_chars_result r = std::from_chars(text, end, value, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

// A name of a file in a folder: not empty, no folder separators, not "." or
// "..", no control characters.
bool IsPlainFileName(const char* name) {
  if (!*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* c = name; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u == '/' || u == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool HUMAN_MODEL::GetSubjectName(char* buffer, int size) {
  return CopyText(buffer, size, m_subjectName);
}

bool HUMAN_MODEL::GetPlaceName(char* buffer, int size) { return CopyText(buffer, size, m_placeName); }

bool HUMAN_MODEL::GetFigureSetName(char* buffer, int size) {
  return CopyText(buffer, size, m_figureSetName);
}

bool HUMAN_MODEL::GetGender(char* buffer, int size) { return CopyText(buffer, size, m_gender); }

bool HUMAN_MODEL::GetSkinName(char* buffer, int size) { return CopyText(buffer, size, m_skinName); }

bool HUMAN_MODEL::GetDate(int out[5]) {
  if (!out) return false;
  for (int i = 0; i < 5; ++i) out[i] = m_date[i];
  return true;
}

bool HUMAN_MODEL::SetSubjectName(const char* text) {
  KeepText(m_subjectName, sizeof m_subjectName, text);
  return true;
}

bool HUMAN_MODEL::SetPlaceName(const char* text) {
  KeepText(m_placeName, sizeof m_placeName, text);
  return true;
}

bool HUMAN_MODEL::SetFigureSetName(const char* text) {
  KeepText(m_figureSetName, sizeof m_figureSetName, text);
  return true;
}

bool HUMAN_MODEL::SetGender(const char* text) {
  KeepText(m_gender, sizeof m_gender, text);
  return true;
}

bool HUMAN_MODEL::SetSkinName(const char* text) {
  KeepText(m_skinName, sizeof m_skinName, text);
  return true;
}

bool HUMAN_MODEL::SetDate(const int in[5]) {
  if (!in) return false;
  for (int i = 0; i < 5; ++i) m_date[i] = in[i];
  return true;
}

bool HUMAN_MODEL::GetBlobType(int* type) {
  if (!type || !m_motion) return false;
  CAPTURE_BLOCK block;
  m_motion->GetBlock(&block);
  *type = static_cast<signed char>(block.GetBlobFlag());
  return true;
}

bool HUMAN_MODEL::GetBlobSize(int* size) {
  if (!size || !m_motion) return false;
  const std::uint32_t blobSize = m_motion->GetBlob() ? m_motion->GetBlobSize() : 0;
  if (blobSize > std::uint32_t(INT_MAX)) return false;
  *size = int(blobSize);
  return true;
}

bool HUMAN_MODEL::GetBlob(void* buffer, int size) {
  if (!buffer || !m_motion || size < 0) return false;
  const unsigned char* blob = m_motion->GetBlob();
  const std::uint32_t available = blob ? m_motion->GetBlobSize() : 0;
  if (std::uint32_t(size) > available) return false;
  if (size > 0) std::memcpy(buffer, blob, std::size_t(size));
  return true;
}

bool HUMAN_MODEL::SetBlob(const void* bytes, int size) {
  if (!m_motion || size < 0) return false;
  return m_motion->SetBlob(bytes, std::uint32_t(size), 2);
}

bool HUMAN_MODEL::GetCommentLength(int* n) {
  if (n) *n = m_hasComment ? int(m_comment.size()) : 0;
  return true;
}

bool HUMAN_MODEL::GetComment(char* buffer, int size) {
  if (!m_hasComment) return false;
  return CopyText(buffer, size, m_comment.c_str());
}

// The first key found decides, in the order "PlatForces", "PlatDelay",
// "PlatFoot"; its value starts right after the key. A text with a key is not
// a comment and leaves the comment as it was.
bool HUMAN_MODEL::SetComment(const char* text) {
  try {
    if (!text) {
      m_comment.clear();
      m_hasComment = true;
      return true;
    }
    if (const char* key = std::strstr(text, "PlatForces")) {
      // Only a plain file name beside the capture, and only while force
      // platforms are in use: a comment read from a capture must not make the
      // model open arbitrary files.
      const char* name = key + std::strlen("PlatForces");
      if (!m_forcePlatformSwitch || !m_motion || !IsPlainFileName(name)) return true;
      const std::string& capturePath = m_motion->GetPath();
      if (capturePath.empty()) return true;
      const std::size_t slash = capturePath.find_last_of('/');
      std::string path = slash == std::string::npos ? std::string() : capturePath.substr(0, slash + 1);
      path += name;
      m_forceFilePath = std::move(path);
      return true;
    }
    if (const char* key = std::strstr(text, "PlatDelay")) {
      m_forceDelay = -ReadDelay(key + std::strlen("PlatDelay"));
      return true;
    }
    if (const char* key = std::strstr(text, "PlatFoot")) {
      const char letter = key[std::strlen("PlatFoot")];
      const bool right = letter == 'D' || letter == 'd' || letter == 'R' || letter == 'r';
      m_footFactors.assign(size_t(m_frameCount > 0 ? m_frameCount : 0), right ? 1.0 : 0.0);
      return true;
    }
    m_comment = text;
    m_hasComment = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HUMAN_MODEL::StoreSubjectInfo() {
  if (!m_motion) return false;
  CAPTURE_FILE& capture = *m_motion;
  if (!capture.SetSubjectName(m_subjectName) || !capture.SetPlaceName(m_placeName) ||
      !capture.SetFigureSetName(m_figureSetName))
    return false;
  if (m_hasComment && !capture.SetComment(m_comment.c_str())) return false;

  const auto club = static_cast<std::uint32_t>(m_clubDescriptor);
  capture.SetClub({static_cast<unsigned char>(club), static_cast<unsigned char>(club >> 8),
                   static_cast<unsigned char>(club >> 16), static_cast<unsigned char>(club >> 24)});
  capture.SetDate(m_date[0], m_date[1], m_date[2], m_date[3], m_date[4]);

  capture.SetGender(char(std::toupper(static_cast<unsigned char>(m_gender[0]))));

  // "skin%d"; a name of another form, or a number the skin byte cannot hold,
  // gives skin 2.
  int skin = 2;
  int n = 0;
  if (std::sscanf(m_skinName, "skin%d", &n) == 1 && n >= -128 && n <= 127) skin = n;
  capture.SetSkin(static_cast<signed char>(skin));

  return WriteEvents(m_events, capture);
}

bool HUMAN_MODEL::Save(const char* path) {
  if (!path || !m_motion) return false;
  // The store and the write go to the model's capture; a failure puts its
  // earlier contents back, so a failed save changes nothing.
  std::unique_ptr<CAPTURE_FILE> before;
  try {
    before = std::make_unique<CAPTURE_FILE>(*m_motion);
  } catch (...) {
    return false;
  }
  bool saved = false;
  try {
    saved = StoreSubjectInfo() && m_motion->SaveAs(path) == CAPTURE_FILE::kOk;
  } catch (...) {
    saved = false;
  }
  if (!saved) m_motion->Swap(*before);
  return saved;
}
