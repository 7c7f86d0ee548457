// Fuzz entry point: the BMP reader of CDIB and its conversion to the RGBA pixels of a texture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/cdib.h"
#include "graphics/readers/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CDIB dib;
  auto in = fuzz_support::Stream(data, size);
  if (dib.Load(in)) {
    std::vector<std::uint8_t> rgba;
    dib.CalcRgbaPixels(rgba);
  }
  return 0;
}
