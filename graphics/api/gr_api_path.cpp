// The flat API's path and text utilities: file name, folder and extension of a path, line splitting.
#include <cstring>

#include "graphics/api/gr.h"
#include "graphics/api/gr_api_p.h"

namespace {

// Index of the last '\' or '/', searching from the end; -1 when there is none.
int LastSeparator(const STRING& path) {
  const char* text = path.GetText();
  for (int i = path.GetLength() - 1; i >= 0; --i) {
    if (text[i] == '\\' || text[i] == '/') return i;
  }
  return -1;
}

}  // namespace

STRING GrFileName(const STRING& path) {
  return gr_api::Guarded(STRING(), [&] {
    if (path.GetLength() == 0) return path;
    return path.Mid(LastSeparator(path) + 1);
  });
}

STRING GrDirectory(const STRING& path) {
  return gr_api::Guarded(STRING(), [&] {
    if (path.GetLength() == 0) return path;
    const int separator = LastSeparator(path);
    return separator < 0 ? STRING() : path.Mid(0, separator + 1);
  });
}

STRING GrFileExtension(const STRING& path) {
  return gr_api::Guarded(STRING(), [&] {
    if (path.GetLength() == 0) return path;
    const char* text = path.GetText();
    for (int i = path.GetLength() - 1; i > 0; --i) {
      if (text[i] == '.') return path.Mid(i + 1);
    }
    // No '.', or only one in the first place ("." names such as ".profile").
    return STRING();
  });
}

int GrSplitLine(int n, char* line, char** tokens, const char* delimiters, int* count) {
  if (count) *count = 0;
  if (line == nullptr || tokens == nullptr || delimiters == nullptr || count == nullptr) return 1;
  const int capacity = n / 2;
  char* state = nullptr;
  char* token = strtok_r(line, delimiters, &state);
  if (token == nullptr) return 1;
  // The token table holds n / 2 entries; a full table ends the split.
  if (capacity <= 0) return 0;
  while (token != nullptr) {
    tokens[(*count)++] = token;
    token = strtok_r(nullptr, delimiters, &state);
    if (*count >= capacity) return 0;
  }
  return 1;
}
