// Fuzz entry point: the bytes as a capture's attachment records, named, matched and written out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bodymodel/capture_file.h"
#include "core/tarman.h"
#include "soccermodels/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzz_folder::Scratch().Clean();
  if (folder.empty() || size > UINT32_MAX) return 0;
  int result = -1;
  CAPTURE_FILE capture(nullptr, &result, "Golfer swing", 100, 1, 0);
  if (result != 0) return 0;
  const TARMAN records(data, std::uint32_t(size));
  const int count = records.Count("file");
  for (int i = 0; i < count; ++i) {
    const TARMAN_RECORD record = records.Find("file", i);
    capture.AddRecord("file", record.bytes, record.length);
    FILE_TARMAN(record.bytes, record.length).SaveToFolder(folder.c_str());
  }
  // Every name is asked for as stored, folders and all, and by its last part:
  // whatever it holds, a written file lies directly in the folder.
  auto extract = [&capture, &folder](const std::string& name) {
    const std::string written = capture.ExtractAttachment(folder.c_str(), name.c_str());
    if (!written.empty() && std::filesystem::path(written).parent_path() != std::filesystem::path(folder)) std::abort();
  };
  for (int i = -1; i <= count; ++i) {
    const std::optional<std::string> name = capture.GetAttachmentName(i);
    if (!name) continue;
    extract(*name);
    extract(TARMAN::FileNamePart(name->c_str()));
    extract(TARMAN::FileNamePart(name->c_str()));
  }
  capture.ExtractAttachment(folder.c_str(), "logo.bmp");
  return 0;
}
