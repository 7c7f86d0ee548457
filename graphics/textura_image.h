// TEXTURA_IMAGE: the pixels of a texture, read from a BMP or TIFF file, one entry per image level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/str.h"

// One image level: 4 bytes a pixel R, G, B, A (3 for the RGB format), rows
// from the bottom row up, width x height pixels plus the border sizes.
struct TEXTURA_LEVEL {
  int width = 0;
  int height = 0;
  int borderWidth = 0;
  int borderHeight = 0;
  std::vector<std::uint8_t> pixels;
};

// Reference-counted like the scene-graph items (count 0 after construction,
// deletes itself when Release takes it from 1 to 0; GR_PTR holds one).
// Unnamed images take "TEXTURA %d" from a program-wide counter starting at 1.
//
// A file that cannot be read leaves the image without levels and its read
// error set to 2403 (the texture-image code of the library's message table);
// such an image is never uploaded.
class TEXTURA_IMAGE {
 public:
  static constexpr int kDimension1D = 1;
  static constexpr int kDimension2D = 2;
  static constexpr int kFormatRgb = 0;
  static constexpr int kFormatRgba = 1;
  static constexpr int kReadErrorCode = 2403;
  // Largest image accepted from a file, as for CDIB.
  static constexpr int kMaxDimension = 32768;
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

  TEXTURA_IMAGE();
  // The given name; ReadFile (path).
  TEXTURA_IMAGE(const STRING& path, const STRING& name);
  TEXTURA_IMAGE(const TEXTURA_IMAGE&) = delete;
  TEXTURA_IMAGE& operator=(const TEXTURA_IMAGE&) = delete;

  // Frees every level, last level first.
  virtual void FreeImages();
  // Sends the levels to the texture bound now.
  virtual void Upload() = 0;
  // Count - 1; deletes the image when the count falls from 1 to 0.
  virtual int Release();
  // Rescales the levels to power-of-two sizes (once; clears NeedsScaling).
  virtual void ScaleToPowerOfTwo() = 0;

  int AddRef() { return ++m_refCount; }
  int GetRefCount() const { return m_refCount; }

  // FreeImages, takes the name, ReadFile (path).
  bool Load(const STRING& path, const STRING& name);
  // Appends one level read from the file, chosen by the last three characters
  // of the path, compared case-sensitively: "bmp" through CDIB (alpha 255),
  // "tif" through libtiff's RGBA reader (alpha as libtiff gives it). Any
  // other ending, an unreadable or oversized file fails: false, nothing
  // appended, read error 2403. Problems opening a TIFF are reported on the
  // standard error stream ("Problem showing %s\n"), libtiff's own messages
  // too; the program goes on.
  bool ReadFile(const STRING& path);
  // The same for the bytes of a TIFF file held in memory; name stands for
  // the file in the messages.
  bool ReadTiffData(const std::uint8_t* data, std::size_t size, const STRING& name);

  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
  const TEXTURA_LEVEL& GetLevel(int level) const { return m_levels[level]; }
  bool HasImage() const { return !m_levels.empty(); }
  int GetReadError() const { return m_readError; }

  int GetDimension() const { return m_dimension; }
  void SetDimension(int dimension) { m_dimension = dimension; }
  int GetFormat() const { return m_format; }
  int GetMipmap() const { return m_mipmap; }
  void SetMipmap(int mipmap) { m_mipmap = mipmap; }
  bool NeedsScaling() const { return m_needsScaling != 0; }
  const STRING& GetName() const { return m_name; }

  // The smallest power of two not below size, at least 2.
  static int NextPowerOfTwo(int size);

 protected:
  virtual ~TEXTURA_IMAGE();

  std::vector<TEXTURA_LEVEL> m_levels;
  int m_dimension = kDimension2D;
  int m_format = kFormatRgba;
  STRING m_name;
  int m_mipmap = 0;
  int m_refCount = 0;
  std::uint8_t m_needsScaling = 1;
  int m_readError = 0;
};
