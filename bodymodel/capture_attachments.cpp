// CAPTURE_FILE's attached files by index and name: their names, and the export of one into a folder.
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <string>

#include "bodymodel/capture_file.h"
#include "core/replace_file.h"
#include "core/schar.h"
#include "core/tarman.h"

namespace {

// True when the record's stored name ("fnam") holds a zero byte: such a name
// is cut short wherever it is read as text, so it names no file.
bool StoredNameHoldsZero(const FILE_TARMAN& file) {
  const TARMAN_RECORD name = file.Find("fnam", 0);
  return name.bytes && name.length > 0 && std::memchr(name.bytes, 0, name.length) != nullptr;
}

}  // namespace

std::optional<std::string> CAPTURE_FILE::GetAttachmentName(int i) const {
  if (i < 0 || i >= m_image.records.Count("file")) return std::nullopt;
  const TARMAN_RECORD record = m_image.records.Find("file", i);
  const FILE_TARMAN file(record.bytes, record.length);
  return file.GetName().value_or(std::string());
}

std::string CAPTURE_FILE::ExtractAttachment(const char* folder, const char* name) const {
  struct stat info;
  if (!folder || !name || stat(folder, &info) != 0) return {};
  // Only the file-name part of the name asked for ('/' and '\' both
  // separate) is written, directly inside the folder: "../logo.bmp" or
  // "sub/../../logo.bmp" give folder/logo.bmp, never a file elsewhere. A
  // name without a usable last part ("", ".", "..", "sub/") is refused.
  const std::string fileName = TARMAN::FileNamePart(name);
  if (fileName.empty() || fileName == "." || fileName == "..") return {};
  const int count = m_image.records.Count("file");
  for (int i = 0; i < count; ++i) {
    const TARMAN_RECORD record = m_image.records.Find("file", i);
    const FILE_TARMAN file(record.bytes, record.length);
    if (!file.HasName(name) || StoredNameHoldsZero(file)) continue;
    const TARMAN_RECORD data = file.Find("fdat", 0);
    if (data.length == 0) return {};  // nothing to write: no file is made
    SCHAR extension;
    extension.AssignExtension(SCHAR(fileName.c_str()));
    SCHAR base(fileName.c_str());
    base.ChangeExtension(SCHAR());
    const std::string prefix = std::string(folder) + "/";
    std::string path = prefix + fileName;
    NEW_FILE_RESULT result = WriteNewFile(path.c_str(), data.bytes, data.length);
    for (int n = 0; result == NEW_FILE_RESULT::kExists && n < INT_MAX; ++n) {
      path = prefix + base.GetText() + "." + std::to_string(n) + "." + extension.GetText();
      result = WriteNewFile(path.c_str(), data.bytes, data.length);
    }
    return result == NEW_FILE_RESULT::kDone ? path : std::string();
  }
  return {};
}
