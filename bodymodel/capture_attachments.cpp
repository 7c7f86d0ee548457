// CAPTURE_FILE's attached files by index and name: their names, and the export of one into a folder.
#include <sys/stat.h>

#include <climits>
#include <string>

#include "bodymodel/capture_file.h"
#include "core/replace_file.h"
#include "core/schar.h"
#include "core/tarman.h"

std::optional<std::string> CAPTURE_FILE::GetAttachmentName(int i) const {
  if (i < 0 || i >= m_image.records.Count("file")) return std::nullopt;
  const TARMAN_RECORD record = m_image.records.Find("file", i);
  const FILE_TARMAN file(record.bytes, record.length);
  return file.GetName().value_or(std::string());
}

std::string CAPTURE_FILE::ExtractAttachment(const char* folder, const char* name) const {
  struct stat info;
  if (!folder || !name || stat(folder, &info) != 0) return {};
  const int count = m_image.records.Count("file");
  for (int i = 0; i < count; ++i) {
    const TARMAN_RECORD record = m_image.records.Find("file", i);
    const FILE_TARMAN file(record.bytes, record.length);
    if (!file.HasName(name)) continue;
    const TARMAN_RECORD data = file.Find("fdat", 0);
    if (data.length == 0) return {};  // nothing to write: no file is made
    // The extension is taken from the file-name part, so that a dot in a
    // folder of the name does not move the file elsewhere.
    SCHAR extension;
    extension.AssignExtension(SCHAR(TARMAN::FileNamePart(name)));
    SCHAR base(name);
    base.ChangeExtension(SCHAR());
    const std::string prefix = std::string(folder) + "/";
    std::string path = prefix + name;
    NEW_FILE_RESULT result = WriteNewFile(path.c_str(), data.bytes, data.length);
    for (int n = 0; result == NEW_FILE_RESULT::kExists && n < INT_MAX; ++n) {
      path = prefix + base.GetText() + "." + std::to_string(n) + "." + extension.GetText();
      result = WriteNewFile(path.c_str(), data.bytes, data.length);
    }
    return result == NEW_FILE_RESULT::kDone ? path : std::string();
  }
  return {};
}
