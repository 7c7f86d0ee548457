// TEXTURA_IMAGE: the pixels of a texture, read from a BMP or TIFF file, one entry per image level.
#include "graphics/textura_image.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "graphics/cdib.h"

namespace {

// Reads BMP and TIFF pictures into the levels of an image. ReadFile picks the reader by the end of
// the path, ReadTiffData takes a TIFF already in memory, and both TIFF routes meet in DecodeTiff,
// differing only in how libtiff gets its bytes. Each reader fills a local level that joins
// m_levels only after the read succeeded, so a failed read leaves the levels already there
// untouched. Both readers hold pictures to the same size limits.
int g_imageCounter = 1;

// The sides are tested before the product, which therefore stays within 2^30. 8192 x 8192 is
// exactly kMaxPixels and passes; 32768 x 2049 has two good sides but too many pixels and fails.
bool SizeAccepted(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= TEXTURA_IMAGE::kMaxDimension &&
         height <= TEXTURA_IMAGE::kMaxDimension && width * height <= TEXTURA_IMAGE::kMaxPixels;
}

bool ReadBmp(const char* path, TEXTURA_LEVEL& level) {
  CDIB dib;
  if (!dib.Load(path)) return false;
  if (!SizeAccepted(dib.GetWidth(), dib.GetHeight())) return false;
  if (!dib.CalcRgbaPixels(level.pixels)) return false;
  level.width = dib.GetWidth();
  level.height = dib.GetHeight();
  return true;
}

// libtiff's messages go to the standard error stream as "module: message".
// They are formatted with libtiff's own format and printed through "%s", so
// text taken from a file is never read as a format.
int ReportTiffMessage(TIFF*, void*, const char* module, const char* format, va_list args) {
  char message[1024];
  // Cuts a long message to 1023 characters and always ends it with a null.
  std::vsnprintf(message, sizeof message, format, args);
  if (module != nullptr) {
    std::fprintf(stderr, "%s: %s\n", module, message);
  } else {
    std::fprintf(stderr, "%s\n", message);
  }
  return 1;  // handled: libtiff's global handlers stay out of it
}

// Bytes libtiff may allocate at once for one file: the largest accepted
// raster, with room for its own strip buffers.
constexpr tmsize_t kTiffAllocLimit = tmsize_t(TEXTURA_IMAGE::kMaxPixels) * 4 + (tmsize_t(1) << 24);

TIFF* OpenTiff(const char* path) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, ReportTiffMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ReportTiffMessage, nullptr);
  // The limit comes to 2^28 + 2^24 = 285,212,672 bytes. It holds for a single request, so a file
  // that claims a huge strip fails instead of taking the memory.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kTiffAllocLimit);
  TIFF* tiff = TIFFOpenExt(path, "r", options);
  // libtiff has taken over the settings by now, so the options can go whether or not the open
  // worked.
  TIFFOpenOptionsFree(options);
  return tiff;
}

// TIFF bytes in memory, read through libtiff's client procedures.
struct TIFF_MEMORY {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

// Copies no more than what is left and returns 0 at the end. With size 100 and offset 90, a
// request for 20 bytes gives 10 and leaves the offset at 100.
tmsize_t ReadTiffMemory(thandle_t handle, void* buffer, tmsize_t count) {
  auto* memory = static_cast<TIFF_MEMORY*>(handle);
  if (count <= 0 || memory->offset >= memory->size) return 0;
  const std::size_t n = std::min(std::size_t(count), memory->size - memory->offset);
  std::memcpy(buffer, memory->data + memory->offset, n);
  memory->offset += n;
  return tmsize_t(n);
}

tmsize_t WriteTiffMemory(thandle_t, void*, tmsize_t) { return 0; }

// Keeps offset within 0..size, the end included. Offsets are unsigned, so a step of -1 from
// position 10 arrives as UINT64_MAX and is refused by the wrap test; a refused seek leaves the
// position alone.
toff_t SeekTiffMemory(thandle_t handle, toff_t offset, int whence) {
  auto* memory = static_cast<TIFF_MEMORY*>(handle);
  std::uint64_t base = 0;
  if (whence == SEEK_CUR) base = memory->offset;
  if (whence == SEEK_END) base = memory->size;
  if (offset > UINT64_MAX - base) return toff_t(-1);
  const std::uint64_t target = base + offset;
  if (target > memory->size) return toff_t(-1);
  memory->offset = std::size_t(target);
  return target;
}

// Nothing to free: the bytes belong to the caller.
int CloseTiffMemory(thandle_t) { return 0; }

toff_t SizeTiffMemory(thandle_t handle) { return static_cast<TIFF_MEMORY*>(handle)->size; }

int MapTiffMemory(thandle_t, void**, toff_t*) { return 0; }

void UnmapTiffMemory(thandle_t, void*, toff_t) {}

TIFF* OpenTiffMemory(TIFF_MEMORY& memory, const char* name) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, ReportTiffMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ReportTiffMessage, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kTiffAllocLimit);
  // The "m" in the mode turns memory mapping off, so the bytes come through ReadTiffMemory. The
  // handle is the address of memory, which must outlive the TIFF.
  TIFF* tiff = TIFFClientOpenExt(name, "rm", &memory, ReadTiffMemory, WriteTiffMemory, SeekTiffMemory,
                                 CloseTiffMemory, SizeTiffMemory, MapTiffMemory, UnmapTiffMemory, options);
  TIFFOpenOptionsFree(options);
  return tiff;
}

struct TIFF_CLOSER {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Ends an RGBA reader that began, whatever way the read leaves.
class RGBA_READER {
 public:
  // The buffer needs 1024 bytes because libtiff writes its reason there when it cannot begin. The
  // 0 tells libtiff to carry on past errors in the pixel data rather than stop at the first.
  RGBA_READER(TIFF* tiff, char message[1024]) : m_begun(TIFFRGBAImageBegin(&m_image, tiff, 0, message) != 0) {}
  ~RGBA_READER() {
    if (m_begun) TIFFRGBAImageEnd(&m_image);
  }
  RGBA_READER(const RGBA_READER&) = delete;
  RGBA_READER& operator=(const RGBA_READER&) = delete;

  bool IsBegun() const { return m_begun; }
  TIFFRGBAImage& Get() { return m_image; }

 private:
  TIFFRGBAImage m_image;
  bool m_begun;
};

// The RGBA raster of the first image of the file, bottom row first.
bool DecodeTiff(TIFF* opened, const char* path, TEXTURA_LEVEL& level) {
  // Owns the file from here on. Declared before the reader, it is destroyed after it, so the
  // reader ends while the file is still open.
  const std::unique_ptr<TIFF, TIFF_CLOSER> tiff(opened);
  if (!tiff) {
    std::fprintf(stderr, "Problem showing %s\n", path);
    return false;
  }
  char message[1024] = "";
  RGBA_READER reader(tiff.get(), message);
  if (!reader.IsBegun()) {
    TIFFErrorExtR(tiff.get(), path, "%s", message);
    return false;
  }
  TIFFRGBAImage& image = reader.Get();
  const std::int64_t width = image.width;
  const std::int64_t height = image.height;
  if (!SizeAccepted(width, height)) {
    TIFFErrorExtR(tiff.get(), path, "%s", "image size out of range");
    return false;
  }
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width * height));
  // The default orientation puts the bottom row first, as OpenGL wants it.
  if (!TIFFRGBAImageGet(&image, raster.data(), image.width, image.height)) {
    TIFFErrorExtR(tiff.get(), path, "%s", "cannot read the image");
    return false;
  }
  level.pixels.resize(raster.size() * 4);
  std::uint8_t* out = level.pixels.data();
  // libtiff packs red in the lowest byte and alpha in the highest, so the pixel 0xFF102030 is
  // stored as 30 20 10 FF on machines of either byte order.
  for (const std::uint32_t pixel : raster) {
    *out++ = static_cast<std::uint8_t>(TIFFGetR(pixel));
    *out++ = static_cast<std::uint8_t>(TIFFGetG(pixel));
    *out++ = static_cast<std::uint8_t>(TIFFGetB(pixel));
    *out++ = static_cast<std::uint8_t>(TIFFGetA(pixel));
  }
  level.width = static_cast<int>(width);
  level.height = static_cast<int>(height);
  return true;
}

// The length test comes first so that the comparison cannot start before the text: "a" against
// "bmp" stops at 1 >= 3.
bool EndsWith(const STRING& text, const char* ending) {
  const int length = text.GetLength();
  const int n = static_cast<int>(std::strlen(ending));
  return length >= n && std::strcmp(text.GetText() + length - n, ending) == 0;
}

}  // namespace

// The counter also advances for an image that Load renames straight afterwards, as
// TEXTURA_GL::Load does, so the numbers in use can have gaps.
TEXTURA_IMAGE::TEXTURA_IMAGE() {
  m_name.Format("TEXTURA %d", g_imageCounter);
  ++g_imageCounter;
}

// The result of the read is dropped here; HasImage or GetReadError tells how it went.
TEXTURA_IMAGE::TEXTURA_IMAGE(const STRING& path, const STRING& name) : m_name(name) { ReadFile(path); }

// A virtual call in a destructor runs this class's FreeImages, not an override further down.
TEXTURA_IMAGE::~TEXTURA_IMAGE() { FreeImages(); }

void TEXTURA_IMAGE::FreeImages() {
  while (!m_levels.empty()) m_levels.pop_back();
}

// The count is kept in a local because the member is gone after the delete. The image must have
// been made with new.
int TEXTURA_IMAGE::Release() {
  const int count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

bool TEXTURA_IMAGE::Load(const STRING& path, const STRING& name) {
  FreeImages();
  m_name = name;
  return ReadFile(path);
}

bool TEXTURA_IMAGE::ReadFile(const STRING& path) {
  TEXTURA_LEVEL level;
  bool read = false;
  try {
    if (EndsWith(path, "bmp")) {
      read = ReadBmp(path.GetText(), level);
    } else if (EndsWith(path, "tif")) {
      read = DecodeTiff(OpenTiff(path.GetText()), path.GetText(), level);
    }
  } catch (const std::bad_alloc&) {
    read = false;  // no memory for the pixels: a failed read like any other
  }
  if (!read) {
    m_readError = kReadErrorCode;
    return false;
  }
  // Moves the pixels instead of copying them. Each further successful ReadFile adds the next
  // level, the first file being level 0.
  m_levels.push_back(std::move(level));
  m_format = kFormatRgba;
  m_readError = 0;
  return true;
}

bool TEXTURA_IMAGE::ReadTiffData(const std::uint8_t* data, std::size_t size, const STRING& name) {
  TEXTURA_LEVEL level;
  bool read = false;
  try {
    // Lives on the stack, which suffices because DecodeTiff closes the TIFF before it returns;
    // data is likewise read only during this call.
    TIFF_MEMORY memory{data, size, 0};
    read = DecodeTiff(OpenTiffMemory(memory, name.GetText()), name.GetText(), level);
  } catch (const std::bad_alloc&) {
    read = false;
  }
  if (!read) {
    m_readError = kReadErrorCode;
    return false;
  }
  m_levels.push_back(std::move(level));
  m_format = kFormatRgba;
  m_readError = 0;
  return true;
}

// 100 gives 128, 128 stays 128, and 0 or less gives 2. The second condition ends the doubling at
// 2^30, the largest power of two an int holds, so larger sizes get 2^30 too.
int TEXTURA_IMAGE::NextPowerOfTwo(int size) {
  int power = 2;
  while (power < size && power <= (1 << 29)) power *= 2;
  return power;
}
