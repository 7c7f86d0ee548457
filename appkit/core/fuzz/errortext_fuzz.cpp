// Fuzz entry point: the error-text file, every code it holds looked up with and without an entry text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "appkit/core/ErrorText.h"
#include "core/fuzz/fuzz_files.h"
#include "core/str.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // "<program folder>../files/error/englishErrorFile.txt"
  fuzz_files::Write("files/error/englishErrorFile.txt", data, size);
  fuzz_files::PathOf("bin/x");
  const std::string program = fuzz_files::Folder() + "/bin/";
  // The codes the file could name: the leading numbers of its lines, and a few fixed ones.
  const std::string text(reinterpret_cast<const char*>(data), size);
  int codes[64] = {0, -1, 1, 2147483647, 3000, 5005};
  int count = 6;
  for (std::size_t at = 0; at < text.size() && count < 64; at = text.find('\n', at) + 1) {
    codes[count++] = std::atoi(text.c_str() + at);
    if (text.find('\n', at) == std::string::npos) break;
  }
  for (int i = 0; i < count; ++i) {
    STRING out;
    GetErrorText(program.c_str(), codes[i], "entry %s %d", out);
    GetErrorText(program.c_str(), codes[i], nullptr, out);
    CErrorMessage(program.c_str(), codes[i]).GetText(out);
  }
  return 0;
}
