// Fuzz entry point: the notes' RTF reader, and the writer's output of what it read, which must read again as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "soccerapp/notes/WordRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RTF_DOCUMENT doc;
  std::string error;
  if (!ReadRtf(std::string(reinterpret_cast<const char*>(data), size), doc, error)) return 0;
  RTF_DOCUMENT again;
  if (!ReadRtf(WriteRtf(doc), again, error)) std::abort();
  // Saving and reopening changes nothing: text, faces, formats, paragraphs and pictures.
  if (!(again == doc)) std::abort();
  return 0;
}
