// Little-endian loads and stores, and BYTE_READER's bounds checks.
#include "core/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Checks the free load and store functions against one fixed array, then runs BYTE_READER over
// that same array. The bytes all differ, so a wrong order or a wrong offset gives a different
// number, and the last one, 0xF8, has its high bit set to expose sign mistakes. The reader tests
// follow the offset as calls move it, first through reads that fit, then through requests that
// must leave it in place, and last at the exact end of the data.
const unsigned char kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};

TEST(ByteOrder, LoadsReadTheLowByteFirst) {
  EXPECT_EQ(LoadU32LE(kBytes), 0x04030201u);
  EXPECT_EQ(LoadU32LE(kBytes + 4), 0xF8070605u);  // the top byte does not sign-extend
  EXPECT_EQ(LoadU64LE(kBytes), 0xF807060504030201ull);
}

TEST(ByteOrder, StoresAreTheInverseOfLoads) {
  unsigned char out[8] = {};
  StoreU64LE(out, 0xF807060504030201ull);
  EXPECT_EQ(std::memcmp(out, kBytes, 8), 0);
  // Starts at offset 2 and may touch only bytes 2 to 5: 0x01, 0x02 before them and 0x07, 0xF8
  // after them must survive.
  StoreU32LE(out + 2, 0xA1B2C3D4u);
  const unsigned char expected[8] = {0x01, 0x02, 0xD4, 0xC3, 0xB2, 0xA1, 0x07, 0xF8};
  EXPECT_EQ(std::memcmp(out, expected, 8), 0);
}

// The values chosen are exact in binary, so both the bytes and the loaded numbers can be compared
// without a tolerance.
TEST(ByteOrder, FloatsAndDoublesKeepTheirBitPatterns) {
  struct Case {
    double value;
    unsigned char bytes[8];
  };
  // 1.0 and -2.5 as stored little-endian IEEE-754 doubles.
  const Case cases[] = {{1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}}, {-2.5, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}}};
  for (const Case& c : cases) {
    unsigned char out[8] = {};
    StoreDoubleLE(out, c.value);
    EXPECT_EQ(std::memcmp(out, c.bytes, 8), 0) << c.value;
    EXPECT_EQ(LoadDoubleLE(c.bytes), c.value);
  }
  unsigned char out[4] = {};
  StoreFloatLE(out, 1.0f);
  const unsigned char oneFloat[4] = {0, 0, 0x80, 0x3F};
  EXPECT_EQ(std::memcmp(out, oneFloat, 4), 0);
  StoreFloatLE(out, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(LoadFloatLE(out), -std::numeric_limits<float>::infinity());
}

TEST(ByteReader, ReadsInEitherOrder) {
  // Each reader keeps its own offset over the shared bytes, so reads through one do not move the
  // other.
  BYTE_READER little(kBytes, sizeof kBytes);
  BYTE_READER big(kBytes, sizeof kBytes, BYTE_READER::ORDER::BigEndian);
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  ASSERT_TRUE(little.ReadU16(u16));
  EXPECT_EQ(u16, 0x0201);
  ASSERT_TRUE(big.ReadU16(u16));
  EXPECT_EQ(u16, 0x0102);
  ASSERT_TRUE(big.ReadU32(u32));
  EXPECT_EQ(u32, 0x03040506u);
  std::int32_t i32 = 0;
  // The 16-bit read left the offset at 2; skipping 2 more puts the 32-bit read on bytes 4 to 7,
  // which ends exactly at the end.
  ASSERT_TRUE(little.Skip(2));
  ASSERT_TRUE(little.ReadI32(i32));
  EXPECT_EQ(i32, std::int32_t(0xF8070605u));  // two's complement: negative
  EXPECT_EQ(little.GetLeft(), 0u);
}

// Each read that does not fit fails, reads nothing and leaves the offset where it was.
TEST(ByteReader, ReadsPastTheEndFailAndDoNotMove) {
  struct Case {
    const char* what;
    std::size_t start;  // offset before the read
    bool (*read)(BYTE_READER&);
  };
  // Starts are set against the 8 bytes: from 5, three remain, one short of a 32-bit read. The
  // count of 2^32 would become 0 if cut to 32 bits, and would then seem to fit.
  const Case cases[] = {
      {"u8 at end", 8, [](BYTE_READER& r) { std::uint8_t v = 0; return r.ReadU8(v); }},
      {"u16 one byte left", 7, [](BYTE_READER& r) { std::uint16_t v = 0; return r.ReadU16(v); }},
      {"u32 three bytes left", 5, [](BYTE_READER& r) { std::uint32_t v = 0; return r.ReadU32(v); }},
      {"i32 three bytes left", 5, [](BYTE_READER& r) { std::int32_t v = 0; return r.ReadI32(v); }},
      {"bytes one too many", 4, [](BYTE_READER& r) { unsigned char v[5]; return r.ReadBytes(v, 5); }},
      {"take one too many", 0, [](BYTE_READER& r) { return r.Take(9) != nullptr; }},
      {"take a count past 2^32", 1, [](BYTE_READER& r) { return r.Take(std::uint64_t(1) << 32) != nullptr; }},
      {"skip one too many", 3, [](BYTE_READER& r) { return r.Skip(6); }},
      {"seek past the end", 2, [](BYTE_READER& r) { return r.Seek(9); }},
      {"seek far past the end", 2, [](BYTE_READER& r) { return r.Seek(~std::uint64_t(0)); }},
  };
  for (const Case& c : cases) {
    // A new reader for each case keeps one failure from shifting the start of the next.
    BYTE_READER reader(kBytes, sizeof kBytes);
    ASSERT_TRUE(reader.Seek(c.start)) << c.what;
    EXPECT_FALSE(c.read(reader)) << c.what;
    EXPECT_EQ(reader.GetOffset(), c.start) << c.what;
  }
}

TEST(ByteReader, ReadsThatExactlyFitSucceed) {
  BYTE_READER reader(kBytes, sizeof kBytes);
  EXPECT_TRUE(reader.Seek(8));  // the end itself is a valid place
  // With no bytes asked for, a null destination is accepted, even at the end.
  EXPECT_TRUE(reader.ReadBytes(nullptr, 0));
  ASSERT_TRUE(reader.Seek(3));
  const std::uint8_t* taken = reader.Take(5);
  ASSERT_NE(taken, nullptr);
  // Take hands back a pointer into the reader's own data, not a copy.
  EXPECT_EQ(taken, kBytes + 3);
  EXPECT_EQ(reader.GetOffset(), 8u);
  BYTE_READER empty(nullptr, 0);
  EXPECT_TRUE(empty.Skip(0));
  EXPECT_FALSE(empty.Skip(1));
}

}  // namespace
