// FILE_PATH: folder part and the path with '/' separators.
#include "soccermodels/file_path.h"

// Scans back from the end of the path for its folder part, and swaps separators in a copy, so the
// stored text stays as written.
STRING FILE_PATH::Folder() const {
  const char* text = m_path.GetText();
  for (int i = m_path.GetLength() - 1; i >= 0; --i) {
    if (text[i] == '/' || text[i] == '\\') return m_path.Left(i + 1);
  }
  return STRING();
}

std::string FILE_PATH::GetNativePath() const {
  std::string path(m_path.GetText(), std::size_t(m_path.GetLength()));
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}
