// Fuzz entry point: the TIFF reader of TEXTURA_IMAGE on bytes in memory.
#include <cstddef>
#include <cstdint>

#include "graphics/gr_ptr.h"
#include "graphics/textura_image_gl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GR_PTR<TEXTURA_IMAGE_GL> image(new TEXTURA_IMAGE_GL());
  image->ReadTiffData(data, size, "fuzz.tif");
  return 0;
}
