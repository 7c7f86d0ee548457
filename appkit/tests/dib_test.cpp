// CDib: what it reads, what it refuses with "Error de lectura", and what it writes.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/Dib.h"
#include "platform/message_seam.h"

namespace {

// Builds small BMP files byte by byte in memory and runs them through CDib's stream Read and
// Write, comparing sizes, palette, pixels and messages with what went in. MakeBmp turns a spec
// into a file, and the Read helper hands the bytes to the CDib as a stream. The refusal cases
// damage copies of one good file instead. A message recorder is set up before the first read or
// write of each case, so a test can check both silence and the error text.
void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}

// Low byte first whatever the host's byte order, as BMP fields are stored: 40 becomes 28 00 00 00
// in hex.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

std::uint32_t GetU32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  // The step through uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
  // widen with its upper bits set and spoil the higher bytes of the result.
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
  return v;
}

// A BMP file: file header, 40-byte information header, colour table of
// colours entries, rows of the given depth (each byte its offset & 0xFF).
struct BmpSpec {
  int width = 3;
  int height = 2;
  int bitCount = 24;
  // Zero leaves the reader to work the size out from the rows.
  std::uint32_t sizeImage = 0;
  // Independent of colours: a spec that sets it must write as many entries, or the header and the
  // table disagree.
  std::uint32_t clrUsed = 0;
  int colours = 0;  // entries actually written
};

std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
  // Rows are padded to whole 4-byte units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, 12 bytes. Two such rows after the 54 header bytes make a 78-byte file.
  const std::size_t stride = (std::size_t(s.bitCount) * s.width + 31) / 32 * 4;
  const std::size_t offset = 54 + 4 * std::size_t(s.colours);
  std::vector<std::uint8_t> b(offset + stride * s.height, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
  PutU32(b, 10, static_cast<std::uint32_t>(offset));
  PutU32(b, 14, 40);
  PutU32(b, 18, static_cast<std::uint32_t>(s.width));
  PutU32(b, 22, static_cast<std::uint32_t>(s.height));
  PutU16(b, 26, 1);
  PutU16(b, 28, static_cast<std::uint16_t>(s.bitCount));
  PutU32(b, 34, s.sizeImage);
  PutU32(b, 38, 2952);
  PutU32(b, 42, 2952);
  PutU32(b, 46, s.clrUsed);
  for (int i = 0; i < s.colours; ++i) {
    b[54 + 4 * i] = static_cast<std::uint8_t>(i);          // blue
    b[54 + 4 * i + 2] = static_cast<std::uint8_t>(255 - i);  // red
  }
  // Padding bytes get the pattern too, so a round trip that dropped or zeroed them would show.
  // Offset 54 holds 378 & 0xFF = 122.
  for (std::size_t i = offset; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  return b;
}

bool Read(CDib& dib, const std::vector<std::uint8_t>& bytes) {
  // The stream ends with this call, so whatever the tests look at afterwards has to be held by the
  // CDib itself.
  std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
  return dib.Read(in);
}

TEST(Dib, ReadsA24BitImageAndSizesItsRows) {
  ScopedMessageRecorder messages;
  CDib dib;
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_EQ(dib.GetDimensions(), wxSize(0, 0));
  ASSERT_TRUE(Read(dib, MakeBmp({})));  // 3 x 2 at 24 bits, image size 0 in the header
  EXPECT_EQ(dib.GetDimensions(), wxSize(3, 2));
  EXPECT_EQ(dib.GetImageSize(), 24u);  // rows of 9 bytes brought up to 12
  EXPECT_EQ(dib.GetColorEntries(), 0);
  EXPECT_TRUE(messages.GetRequests().empty());
}

TEST(Dib, AnEightBitImageWithoutColoursUsedHasAFullPalette) {
  ScopedMessageRecorder messages;
  CDib dib;
  BmpSpec s;
  s.bitCount = 8;
  s.colours = 256;
  ASSERT_TRUE(Read(dib, MakeBmp(s)));
  EXPECT_EQ(dib.GetColorEntries(), 256);
  // Entry 7 was written with red 255 - 7 = 248 and blue 7, so swapped channels would fail here.
  EXPECT_EQ(dib.GetImage().GetColors()[7].red, 248);
  // With no colours-used count, the palette is 2 to the power of the depth, and none at 24 bits; a
  // count that is given wins, as 12 does at 8 bits.
  EXPECT_EQ(CDib::ComputePaletteSize(1, 0), 2);
  EXPECT_EQ(CDib::ComputePaletteSize(4, 0), 16);
  EXPECT_EQ(CDib::ComputePaletteSize(24, 0), 0);
  EXPECT_EQ(CDib::ComputePaletteSize(8, 12), 12);
}

TEST(Dib, WritesWhatItReadWithFileSizeZeroAndThePixelOffsetOfItsTable) {
  ScopedMessageRecorder messages;
  struct Case {
    const char* what;
    BmpSpec spec;
  };
  BmpSpec eight;
  eight.bitCount = 8;
  eight.width = 5;
  eight.clrUsed = 4;
  eight.colours = 4;
  BmpSpec sized;
  // Exactly the two 12-byte rows, so the stated size agrees with the computed one.
  sized.sizeImage = 24;
  for (const Case& c : {Case{"24 bits", BmpSpec{}}, Case{"8 bits, 4 colours", eight},
                        Case{"image size given", sized}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> original = MakeBmp(c.spec);
    CDib dib;
    ASSERT_TRUE(Read(dib, original));
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(dib.Write(out));
    const std::string written = out.str();
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(written.substr(0, 2), "BM");
    EXPECT_EQ(GetU32(written, 2), 0u);  // file size field 0
    // With four colours the pixels start at 54 + 16 = 70.
    EXPECT_EQ(GetU32(written, 10), 54u + 4u * c.spec.colours);
    // Everything after the file-size field as read.
    EXPECT_EQ(written.substr(6), std::string(original.begin() + 6, original.end()));
  }
  EXPECT_TRUE(messages.GetRequests().empty());
}

TEST(Dib, BrokenFilesAreRefusedWithTheReadErrorAndLeaveItEmpty) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  const std::vector<std::uint8_t> good = MakeBmp({});
  // One byte short of the 14-byte file header.
  cases.push_back({"shorter than the file header", std::vector<std::uint8_t>(good.begin(), good.begin() + 13)});
  // Each change works on a fresh copy of the good file, so faults do not add up from case to case.
  auto broken = [&](const char* what, auto change) {
    std::vector<std::uint8_t> b = good;
    change(b);
    cases.push_back({what, b});
  };
  broken("not BM", [](auto& b) { b[1] = 'X'; });
  broken("a 108-byte information header", [](auto& b) { PutU32(b, 14, 108); });
  broken("a 12-byte core header", [](auto& b) { PutU32(b, 14, 12); });
  broken("width 0", [](auto& b) { PutU32(b, 18, 0); });
  // The field is signed: 0xFFFFFFFE is -2.
  broken("a top-down image (negative height)", [](auto& b) { PutU32(b, 22, 0xFFFFFFFEu); });
  broken("more than 256 colours", [](auto& b) {
    PutU16(b, 28, 8);
    PutU32(b, 46, 300);
  });
  broken("pixels inside the headers", [](auto& b) { PutU32(b, 10, 20); });
  // At 8 bits the two rows take 4 bytes each, so pixels from 58 would end at 66, inside the
  // 78-byte file; only the overlap with the table is wrong.
  broken("pixels inside the colour table", [](auto& b) {
    PutU16(b, 28, 8);
    PutU32(b, 46, 2);  // two entries end at 62
    PutU32(b, 10, 58);
  });
  broken("pixel offset past the end", [](auto& b) { PutU32(b, 10, 4000); });
  // One byte more than the 24 that follow the headers.
  broken("image size past the end", [](auto& b) { PutU32(b, 34, 25); });
  // Added to offset 54 in 32 bits this wraps round to 38, which would look like an end inside the
  // file.
  broken("a huge image size", [](auto& b) { PutU32(b, 34, 0xFFFFFFF0u); });
  // The header gives image size 0 here, so the missing byte shows only against the size computed
  // from the rows.
  broken("rows cut short", [](auto& b) { b.resize(b.size() - 1); });
  // In unsigned 32-bit arithmetic the row's bit count plus 31 wraps to 7, giving a stride of 0
  // that any file could satisfy.
  broken("a huge width", [](auto& b) { PutU32(b, 18, 0x7FFFFFFF); });

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case: the single message expected below must come from the refused
    // read, and the good read before it must add none.
    ScopedMessageRecorder messages;
    CDib dib;
    ASSERT_TRUE(Read(dib, good));  // something to lose
    EXPECT_FALSE(Read(dib, c.bytes));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.GetDimensions(), wxSize(0, 0));
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].text, "Error de lectura");
  }
}

TEST(Dib, AFailedWriteSaysSo) {
  ScopedMessageRecorder messages;
  CDib dib;
  std::ostringstream out;
  EXPECT_FALSE(dib.Write(out));  // nothing to write
  ASSERT_TRUE(Read(dib, MakeBmp({})));
  std::ostringstream broken;
  // A stream already in the bad state fails all output, which stands in for a disk that refuses
  // the data.
  broken.setstate(std::ios::badbit);
  EXPECT_FALSE(dib.Write(broken));
  // One message from each failed write, the empty one included; the good read between them adds
  // nothing.
  ASSERT_EQ(messages.GetRequests().size(), 2u);
  EXPECT_EQ(messages.GetRequests()[1].text, "error de escritura");
}

}  // namespace
