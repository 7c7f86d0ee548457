// Helpers of the fuzz entry points whose readers take a path: a scratch folder of the process and bytes written into it.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz_files {

// <temporary folder>/orvex_fuzz_<process id>, made on first use.
inline const std::string& Folder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string f = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvex_fuzz_" + std::to_string(getpid());
    mkdir(f.c_str(), 0700);
    return f;
  }();
  return folder;
}

// A path in the scratch folder; relative names may hold folders, which are made.
inline std::string PathOf(const std::string& name) {
  const std::string& folder = Folder();
  for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    mkdir((folder + "/" + name.substr(0, slash)).c_str(), 0700);
  return folder + "/" + name;
}

// Writes the bytes to the scratch file name and returns its path.
inline std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = PathOf(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 std::streamsize(size));
  return path;
}

}  // namespace fuzz_files
