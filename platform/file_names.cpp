// FileNames: file names taken as the bytes they are, between the system and the toolkit's strings.
#include "platform/file_names.h"

#include <wx/strconv.h>

namespace {

wxMBConv* ToolkitStartConverter() {
  // What the toolkit converts with before any of its start: its default.
  static wxMBConv* const start = wxConvFileName;
  return start;
}

// Asked for before the toolkit can change it.
[[maybe_unused]] wxMBConv* const kStartConverter = ToolkitStartConverter();

}  // namespace

namespace FileNames {

void KeepBytes() {
  static wxConvBrokenFileNames keeping("UTF-8");
  if (wxConvFileName == ToolkitStartConverter()) wxConvFileName = &keeping;
}

wxString FromBytes(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }

std::string ToBytes(const wxString& name) {
  const wxCharBuffer bytes = name.fn_str();
  return bytes.data() != nullptr ? std::string(bytes.data(), bytes.length()) : std::string();
}

}  // namespace FileNames
