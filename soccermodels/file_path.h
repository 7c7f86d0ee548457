// FILE_PATH: a file path held as one STRING, with its folder part.
#pragma once

#include <string>

#include "core/str.h"

// The path is kept as written: '\' and '/' both separate folders (database
// files name their tables with either). GetNativePath gives it with '/'
// only, as the file system takes it.
class FILE_PATH {
 public:
  FILE_PATH() = default;
  explicit FILE_PATH(const STRING& path) : m_path(path) {}

  const STRING& GetPath() const { return m_path; }
  void SetPath(const STRING& path) { m_path = path; }
  // The text up to and including the last '/' or '\'; "" when there is none.
  STRING Folder() const;
  std::string GetNativePath() const;

 private:
  STRING m_path;
};
