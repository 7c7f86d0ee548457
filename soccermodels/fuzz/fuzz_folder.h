// A scratch folder of the fuzz process: files an entry point writes and reads, emptied before each input.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_folder {

// Made once under the temporary folder, removed with its contents when the
// process ends.
class FOLDER {
 public:
  FOLDER() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "orvex_fuzz_XXXXXX").string();
    if (error) pattern = "/tmp/orvex_fuzz_XXXXXX";
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~FOLDER() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }

  // The folder, emptied; empty when it could not be made.
  const std::string& Clean() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, error)) {
      std::filesystem::remove_all(entry.path(), error);
    }
    return m_path;
  }

 private:
  std::string m_path;
};

inline const FOLDER& Scratch() {
  static const FOLDER folder;
  return folder;
}

}  // namespace fuzz_folder
