// Fuzz entry point: the notes' RTF reader, and the writer's output of what it read, which must read again as the same document.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "soccerapp/notes/WordRtf.h"

// A broken promise is thrown, not aborted on: the suite's regression driver
// names the input and goes on with its other cases, and libFuzzer takes the
// exception that leaves the entry point for a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RTF_DOCUMENT doc;
  std::string error;
  if (!ReadRtf(std::string(reinterpret_cast<const char*>(data), size), doc, error)) return 0;
  RTF_DOCUMENT again;
  if (!ReadRtf(WriteRtf(doc), again, error)) {
    throw std::logic_error("the notes as written cannot be read again: " + error);
  }
  // Saving and reopening changes nothing: text, faces, formats, paragraphs and pictures.
  if (!(again == doc)) throw std::logic_error("the notes read again differ from the notes written");
  return 0;
}
