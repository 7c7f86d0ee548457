// BYTE_READER: bounds-checked reading of binary values from a block of bytes.
#include "core/byte_reader.h"

#include <cstring>

// Decodes fixed-width integers and raw byte runs from a block through a cursor that moves only
// when the request fits. The multi-byte integer reads test the bytes left, assemble the value with
// ReadUnsigned and then advance; ReadBytes gets its source from Take. Since Seek admits no offset
// beyond m_size, the subtraction behind HasLeft cannot wrap.
bool BYTE_READER::Seek(std::uint64_t offset) {
  if (offset > m_size) return false;
  m_offset = static_cast<std::size_t>(offset);
  return true;
}

bool BYTE_READER::Skip(std::uint64_t count) {
  if (!HasLeft(count)) return false;
  m_offset += static_cast<std::size_t>(count);
  return true;
}

// Neither checks bounds nor moves the offset; callers do both. Bytes 12 34 (hex) give 0x3412
// little-endian, with shifts 0 and 8, and 0x1234 big-endian, with shifts 8 and 0.
std::uint64_t BYTE_READER::ReadUnsigned(int width) const {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    const int shift = m_order == ORDER::LittleEndian ? 8 * i : 8 * (width - 1 - i);
    value |= std::uint64_t(m_data[m_offset + i]) << shift;
  }
  return value;
}

bool BYTE_READER::ReadU8(std::uint8_t& value) {
  if (!HasLeft(1)) return false;
  value = m_data[m_offset++];
  return true;
}

bool BYTE_READER::ReadU16(std::uint16_t& value) {
  if (!HasLeft(2)) return false;
  value = static_cast<std::uint16_t>(ReadUnsigned(2));
  m_offset += 2;
  return true;
}

bool BYTE_READER::ReadU32(std::uint32_t& value) {
  if (!HasLeft(4)) return false;
  value = static_cast<std::uint32_t>(ReadUnsigned(4));
  m_offset += 4;
  return true;
}

bool BYTE_READER::ReadI32(std::int32_t& value) {
  std::uint32_t bits = 0;
  if (!ReadU32(bits)) return false;
  value = static_cast<std::int32_t>(bits);  // two's complement, as stored
  return true;
}

bool BYTE_READER::ReadBytes(void* out, std::uint64_t count) {
  // An empty read succeeds even over a null block, where Take(0) would return a null address that
  // looks like a failure.
  if (count == 0) return true;
  const std::uint8_t* bytes = Take(count);
  if (bytes == nullptr) return false;
  std::memcpy(out, bytes, static_cast<std::size_t>(count));
  return true;
}

const std::uint8_t* BYTE_READER::Take(std::uint64_t count) {
  if (!HasLeft(count)) return nullptr;
  const std::uint8_t* bytes = m_data + m_offset;
  m_offset += static_cast<std::size_t>(count);
  return bytes;
}
