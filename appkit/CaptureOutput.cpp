// What a view's capture becomes: a BMP file, the bitmap to print (in memory), a clipboard image.
#include "appkit/CaptureOutput.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "appkit/core/BitmapFile.h"
#include "appkit/Dib.h"
#include "appkit/KitGlView.h"
#include "platform/clipboard_image.h"

// Turns one captured picture into a BMP file, a CDib or a wxImage, the first two sharing the same
// header and the encoding done in BitmapFile.
int WriteCaptureBitmapFile(const char* path, const KIT_CAPTURED_IMAGE& image) {
  if (image.width < 1 || image.height < 1) return -1;
  return WriteBitmapFile(path, MakeCaptureBitmapInfo(image.width, image.height), image.pixels);
}

// An empty capture or a failed encoding becomes an empty stream, which dib.Read refuses, so each
// failure takes the same path and leaves the CDib empty.
bool LoadCaptureIntoDib(const KIT_CAPTURED_IMAGE& image, CDib& dib) {
  std::optional<std::vector<std::uint8_t>> file;
  if (image.width >= 1 && image.height >= 1) {
    file = EncodeBitmapFile(MakeCaptureBitmapInfo(image.width, image.height), image.pixels);
  }
  std::istringstream in(file ? std::string(file->begin(), file->end()) : std::string(), std::ios::binary);
  return dib.Read(in);
}

wxImage MakeCaptureImage(const KIT_CAPTURED_IMAGE& image) {
  // The converter gets only a bare pointer, so the buffer's length has to be checked here.
  if (image.pixels.size() < std::size_t(image.RowBytes()) * std::size_t(image.height)) return wxImage();
  return ClipboardImage::FromBottomUpBgr(image.width, image.height, image.pixels.data(), image.RowBytes());
}
