// Binary values in a block of bytes: little-endian loads and stores at an
// address, and BYTE_READER, a bounds-checked cursor over the block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Little-endian values at an address. These check nothing: the caller has
// made sure the 4 or 8 bytes lie inside its block. Floats and doubles are
// their IEEE-754 bit patterns stored as integers of the same width.
inline std::uint32_t LoadU32LE(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

inline void StoreU32LE(unsigned char* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint64_t LoadU64LE(const unsigned char* p) {
  return std::uint64_t(LoadU32LE(p)) | (std::uint64_t(LoadU32LE(p + 4)) << 32);
}

inline void StoreU64LE(unsigned char* p, std::uint64_t value) {
  StoreU32LE(p, std::uint32_t(value));
  StoreU32LE(p + 4, std::uint32_t(value >> 32));
}

inline float LoadFloatLE(const unsigned char* p) { return std::bit_cast<float>(LoadU32LE(p)); }
inline void StoreFloatLE(unsigned char* p, float value) { StoreU32LE(p, std::bit_cast<std::uint32_t>(value)); }
inline double LoadDoubleLE(const unsigned char* p) { return std::bit_cast<double>(LoadU64LE(p)); }
inline void StoreDoubleLE(unsigned char* p, double value) {
  StoreU64LE(p, std::bit_cast<std::uint64_t>(value));
}

// Reads integers of a fixed byte order from memory the caller keeps alive.
// Every read checks the bytes left first; a read that does not fit returns
// false, reads nothing and leaves the offset where it was.
class BYTE_READER {
 public:
  enum class ORDER { LittleEndian, BigEndian };

  BYTE_READER(const std::uint8_t* data, std::size_t size, ORDER order = ORDER::LittleEndian)
      : m_data(data), m_size(size), m_offset(0), m_order(order) {}

  std::size_t GetSize() const { return m_size; }
  std::size_t GetOffset() const { return m_offset; }
  std::size_t GetLeft() const { return m_size - m_offset; }
  bool HasLeft(std::uint64_t count) const { return count <= GetLeft(); }

  // Moves to an absolute offset; false (and no move) beyond the end.
  bool Seek(std::uint64_t offset);
  bool Skip(std::uint64_t count);

  bool ReadU8(std::uint8_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadU32(std::uint32_t& value);
  bool ReadI32(std::int32_t& value);
  bool ReadBytes(void* out, std::uint64_t count);
  // Address of the next count bytes without copying them (nullptr when they
  // are not all there); the offset moves past them.
  const std::uint8_t* Take(std::uint64_t count);

 private:
  std::uint64_t ReadUnsigned(int width) const;

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_offset;
  ORDER m_order;
};
