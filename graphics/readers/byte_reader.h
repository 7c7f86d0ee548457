// BYTE_READER: bounds-checked reading of binary values from a block of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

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
