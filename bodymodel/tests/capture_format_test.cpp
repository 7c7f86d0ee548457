// Tests of the capture file format: hand-built fixtures of every version, round trips, broken files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "bodymodel/capture_format.h"
#include "core/tests/core_test_support.h"

namespace {

namespace fs = std::filesystem;

// Plain (unscrambled) file bytes, written field by field from the layout.
struct PLAIN {
  // Low byte first whatever the host's byte order: 356 (0x164) goes out as 64 01 00 00.
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    // The low half goes first, so the eight bytes are little-endian as a whole.
    U32(std::uint32_t(v));
    U32(std::uint32_t(v >> 32));
  }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  void Text(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  void Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  // Overwrites four bytes that are already there and never grows the vector, so at + 4 must not
  // pass the end. It serves words whose value is known only later, such as the total size.
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  }

  // The only data member, which keeps the struct an aggregate: PLAIN p{good} starts from a copy of
  // existing bytes, ready for patching.
  std::vector<unsigned char> bytes;
};

// Takes its argument by value, so the caller's plain bytes stay usable. The sum is cut back to a
// byte and so wraps at 256; subtracting the same offset restores every value.
std::vector<unsigned char> Stored(std::vector<unsigned char> plain) {
  for (unsigned char& b : plain) b = static_cast<unsigned char>(b + kCaptureByteOffset);
  return plain;
}

// What a fixture holds.
struct FIXTURE {
  // The defaults build a valid version-4 file with no blob and no records: 356 bytes of head, 31
  // of strings and 3 x 2 x 3 x 4 = 72 of coordinates, 459 in all.
  char version = '4';
  std::uint32_t frames = 3;
  std::uint32_t points = 2;
  double rate = 200.0;
  std::string strings[4] = {"Ann Example", "Range", "first swing", "golf"};
  // Lower case, like the gender below, so that the upper-casing done by the reader shows in the
  // result.
  char clubLetter = 'w';
  // The negative number checks that a signed value survives being stored as a byte.
  signed char clubNumbers[3] = {3, -2, 7};
  double target[3] = {1.0, 0.0, -0.5};
  unsigned char modelId = 11;
  char gender = 'f';
  unsigned char blobFlag = 0;
  // Kept apart from blob.size() so that a test can let the size word and the actual bytes
  // disagree.
  std::uint32_t blobSizeWord = 0;
  std::string blob;
  std::string records;  // raw record bytes after the blob
  std::string trailer;  // bytes after the coordinates in versions 1 and 2
};

// The fraction bits stay few: the 18 values of the default fixture run from 1000.25 to 1008.75, so
// a float32 round trip can be compared with plain equality.
double Coordinate(std::uint32_t i) { return 1000.25 + 0.5 * i; }  // exact in float

// A record is a 4-byte tag, a 32-bit payload length and the payload, so it takes 8 bytes more than
// its payload. The tag must have at least 4 characters, as exactly 4 are read from it.
std::string Record(const char* tag, const std::string& bytes) {
  PLAIN p;
  p.Text(std::string(tag, 4));
  p.U32(std::uint32_t(bytes.size()));
  p.Text(bytes);
  return std::string(p.bytes.begin(), p.bytes.end());
}

std::vector<unsigned char> BuildPlain(const FIXTURE& f) {
  PLAIN p;
  // The four leading words take 16 bytes and the header words 80, which gives 96. Versions other
  // than 1 add a 260-byte block, which gives 356.
  const std::uint32_t headerLength = f.version == '1' ? 96 : 356;
  std::uint32_t stringsLength = 0;
  for (const std::string& s : f.strings) stringsLength += std::uint32_t(s.size());
  p.Text("OVX");
  p.bytes.push_back(static_cast<unsigned char>(f.version));
  p.U32(0);  // total size, patched below
  p.U32(headerLength);
  // The coordinates start where the strings end; with the default strings that is 356 + 31 = 387.
  p.U32(headerLength + stringsLength);
  // Header words.
  p.U32(f.frames);
  p.U32(f.points);
  p.F64(f.rate);
  // Four length words in the order of the strings. The texts stand one after another with no
  // separator or terminator, so these lengths alone tell where each one ends.
  for (const std::string& s : f.strings) p.U32(std::uint32_t(s.size()));
  p.U32(6);
  p.U32(15);
  // The third of five date and time words; the tests read it back as kYear, and the last one, 30,
  // as kMinute.
  p.U32(2021);
  p.U32(14);
  p.U32(30);
  p.bytes.push_back(static_cast<unsigned char>(f.clubLetter));
  for (signed char n : f.clubNumbers) p.bytes.push_back(static_cast<unsigned char>(n));
  for (double t : f.target) p.F64(t);
  // Block.
  if (f.version != '1') {
    // Offsets below are relative to the block's start. The block is zeroed first, so only the
    // bytes set here differ from 0.
    const std::size_t block = p.bytes.size();
    p.Zeros(260);
    p.bytes[block + 0] = f.modelId;
    p.bytes[block + 1] = static_cast<unsigned char>(f.gender);
    p.bytes[block + 2] = 3;
    p.bytes[block + 8] = f.blobFlag;
    p.PatchU32(block + 12, std::bit_cast<std::uint32_t>(0.75f));
    p.PatchU32(block + 16, f.blobSizeWord);
    p.PatchU32(block + 20, std::bit_cast<std::uint32_t>(-1.0f));
    p.bytes[block + 100] = 0x42;  // reserved bytes are carried as held
  }
  for (const std::string& s : f.strings) p.Text(s);
  const std::uint32_t values = f.frames * f.points * 3;
  for (std::uint32_t i = 0; i < values; ++i) {
    if (f.version == '1') {
      // Near 1000 neighbouring floats lie about 6e-5 apart, so the added 1e-9 survives only if the
      // reader keeps the value as a double all the way.
      p.F64(Coordinate(i) + 1e-9);  // doubles keep what a float would lose
    } else {
      p.F32(float(Coordinate(i)));
    }
  }
  // Only version 4 has a sized blob followed by tagged records; the older versions get loose
  // trailing bytes instead.
  if (f.version == '4') {
    p.Text(f.blob);
    p.Text(f.records);
  } else {
    p.Text(f.trailer);
  }
  // Must stay after the last append, because the word at offset 4 counts the whole file, itself
  // included.
  p.PatchU32(4, std::uint32_t(p.bytes.size()));
  return p.bytes;
}

std::vector<unsigned char> Build(const FIXTURE& f) { return Stored(BuildPlain(f)); }

int Decode(const std::vector<unsigned char>& stored, CAPTURE_IMAGE& image) {
  return DecodeCaptureImage(stored.data(), stored.size(), image);
}

int DecodePlainBytes(const std::vector<unsigned char>& plain) {
  CAPTURE_IMAGE image;
  return Decode(Stored(plain), image);
}

// Reads through stream buffer iterators, which skip no white space. A file that cannot be opened
// gives an empty vector, so a comparison with expected bytes then fails.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The stream is flushed and closed when it goes out of scope, so the file is complete once this
// returns.
void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A capture as the body model would hand it to the writer.
CAPTURE_IMAGE SampleImage() {
  CAPTURE_IMAGE image;
  image.header.SetWord(CAPTURE_HEADER::kFrames, 4);
  image.header.SetWord(CAPTURE_HEADER::kPoints, 3);
  image.header.SetSampleRate(240.0);
  image.strings = {"Subject", "", "a comment", "figures"};
  // The four length words lie next to each other in the order of the strings, so one index serves
  // both.
  for (int i = 0; i < 4; ++i) {
    image.header.SetWord(CAPTURE_HEADER::kSubjectNameLength + i, std::uint32_t(image.strings[i].size()));
  }
  image.header.SetWord(CAPTURE_HEADER::kYear, 2024);
  image.header.SetClub({'I', 7, 0, static_cast<unsigned char>(-1)});
  image.header.SetTargetDirection(0, 0.25);
  image.header.SetTargetDirection(2, -1.0);
  image.block.SetModelId(64);
  image.block.SetGender('M');
  // Flag, size word and blob must agree: the writer refuses a flagged image whose blob is missing,
  // has size 0 or is shorter than its size word.
  image.block.SetBlobFlag(2);
  image.block.SetBlobSize(5);
  image.block.SetReservedFloat(-1.0f);
  image.blob = {1, 2, 3, 4, 5};
  // 36 values are 4 frames x 3 points x 3 axes. Value 7 is far too large for a float to keep its
  // fraction, which makes the narrowing to float32 visible.
  for (int i = 0; i < 36; ++i) image.coordinates.push_back(0.1 * i + (i == 7 ? 1e10 : 0.0));
  image.records.Append("DEVT", 3, "evt");
  image.records.Append("file", 2, "xy");
  return image;
}

class CaptureFiles : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (m_dir / name).string(); }

  TestFolder m_folder{"capture_"};
  // Refers into m_folder, and members are initialised in the order of their declaration, so
  // m_folder has to stay above it.
  const fs::path& m_dir = m_folder.Path();
};

}  // namespace

TEST(CaptureFormat, ReadsAHandBuiltVersion4File) {
  FIXTURE f;
  f.blobFlag = 2;
  f.blobSizeWord = 4;
  f.blob = "BLOB";
  // Three records of 8 + 6, 8 + 8 and 8 + 0 bytes. The empty one at the very end checks that a
  // record header with nothing behind it still counts.
  f.records = Record("DEVT", "events") + Record("RC3D", std::string(8, '\1')) + Record("zzzz", "");
  CAPTURE_IMAGE image;
  ASSERT_EQ(Decode(Build(f), image), 0);

  EXPECT_EQ(image.version, 4);
  EXPECT_EQ(image.header.GetFrameCount(), 3u);
  EXPECT_EQ(image.header.GetPointCount(), 2u);
  EXPECT_EQ(image.header.GetSampleRate(), 200.0);
  EXPECT_EQ(image.header.GetWord(CAPTURE_HEADER::kYear), 2021u);
  EXPECT_EQ(image.header.GetWord(CAPTURE_HEADER::kMinute), 30u);
  EXPECT_EQ(image.header.GetTargetDirection(2), -0.5);
  const std::array<unsigned char, 4> club = image.header.GetClub();
  EXPECT_EQ(club[0], 'W');  // upper-cased by the reader
  EXPECT_EQ(static_cast<signed char>(club[2]), -2);
  EXPECT_EQ(image.block.GetModelId(), 11);
  EXPECT_EQ(image.block.GetGender(), 'F');
  EXPECT_EQ(image.block.GetSkin(), 3);
  EXPECT_EQ(image.block.GetImpactTime(), 0.75f);
  EXPECT_EQ(image.block.GetReservedFloat(), -1.0f);
  EXPECT_EQ(image.block.bytes[100], 0x42);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image.strings[i], f.strings[i]);
  ASSERT_EQ(image.coordinates.size(), 18u);
  // 3 frames x 2 points x 3 axes give the 18 values, and they must come back in file order.
  for (std::uint32_t i = 0; i < 18; ++i) EXPECT_EQ(image.coordinates[i], Coordinate(i)) << i;
  EXPECT_EQ(std::string(image.blob.begin(), image.blob.end()), "BLOB");
  EXPECT_EQ(image.block.GetBlobSize(), 4u);
  EXPECT_EQ(image.records.Count("DEVT"), 1);
  EXPECT_EQ(image.records.Find("RC3D", 0).length, 8u);
  EXPECT_EQ(image.records.Count("zzzz"), 1);  // unknown tags are kept
}

TEST(CaptureFormat, ReadsHandBuiltVersion1And2Files) {
  // Version 1: no block, doubles, whatever follows the coordinates ignored.
  FIXTURE v1;
  v1.version = '1';
  v1.trailer = Record("DEVT", "ignored") + "junk";
  CAPTURE_IMAGE image;
  ASSERT_EQ(Decode(Build(v1), image), 0);
  EXPECT_EQ(image.version, 1);
  // Version 1 has no block to read, so the image's block must be all zero and not left with chance
  // values.
  for (unsigned char b : image.block.bytes) ASSERT_EQ(b, 0);
  EXPECT_EQ(image.strings[2], "first swing");
  ASSERT_EQ(image.coordinates.size(), 18u);
  EXPECT_EQ(image.coordinates[5], Coordinate(5) + 1e-9);
  EXPECT_TRUE(image.blob.empty());
  EXPECT_EQ(image.records.GetUsed(), 0u);
  EXPECT_EQ(image.header.GetClub()[0], 'W');

  // Version 2 with the blob flag: everything after the coordinates is the blob.
  FIXTURE v2;
  v2.version = '2';
  v2.blobFlag = 1;
  v2.blobSizeWord = 999;  // not trusted: the size is what follows
  v2.trailer = "lessons";
  // Decodes into the image already filled by the version-1 file, so this also checks that a
  // successful decode replaces what was there.
  ASSERT_EQ(Decode(Build(v2), image), 0);
  EXPECT_EQ(image.version, 2);
  EXPECT_EQ(std::string(image.blob.begin(), image.blob.end()), "lessons");
  EXPECT_EQ(image.block.GetBlobSize(), 7u);
  EXPECT_EQ(image.records.GetUsed(), 0u);
}

TEST(CaptureFormat, EdgeCasesOfTheBlobAndRecords) {
  struct Case {
    const char* name;
    FIXTURE fixture;
    std::size_t blobSize;
    std::uint32_t blobSizeWord;
    std::uint32_t recordBytes;
  };
  FIXTURE v2NothingAfter;
  v2NothingAfter.version = '2';
  v2NothingAfter.blobFlag = 2;
  FIXTURE v2FlagOff;
  v2FlagOff.version = '2';
  // Without the flag, version 2 has no blob whatever the size word says: the 12 must come back as
  // 0 and the trailer must be dropped.
  v2FlagOff.blobSizeWord = 12;
  v2FlagOff.trailer = "not a blob";
  FIXTURE v4Plain;
  FIXTURE v4SizeWithoutFlag;
  // In version 4 the size word alone decides how many bytes the blob takes. If the reader went by
  // the flag, "abc" would be read as the start of the records.
  v4SizeWithoutFlag.blobSizeWord = 3;
  v4SizeWithoutFlag.blob = "abc";
  v4SizeWithoutFlag.records = Record("DEVT", "e");
  FIXTURE v4FlagWithoutSize;
  v4FlagWithoutSize.blobFlag = 2;
  // One record of 4 + 4 + 1 = 9 bytes directly after the coordinates; the set flag must not make
  // the reader take any of it as blob.
  v4FlagWithoutSize.records = Record("file", "f");
  const Case kCases[] = {
      {"v2 blob flag with nothing after the coordinates", v2NothingAfter, 0, 0, 0},
      {"v2 without blob flag", v2FlagOff, 0, 0, 0},
      {"v4 with no blob and no records", v4Plain, 0, 0, 0},
      {"v4 blob size without flag", v4SizeWithoutFlag, 3, 3, 9},
      {"v4 blob flag with size 0", v4FlagWithoutSize, 0, 0, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CAPTURE_IMAGE image;
    ASSERT_EQ(Decode(Build(c.fixture), image), 0);
    EXPECT_EQ(image.blob.size(), c.blobSize);
    EXPECT_EQ(image.block.GetBlobSize(), c.blobSizeWord);
    EXPECT_EQ(image.records.GetUsed(), c.recordBytes);
  }
}

TEST(CaptureFormat, BrokenHeadersGiveTheirCodes) {
  const std::vector<unsigned char> good = BuildPlain(FIXTURE());
  // Changes one byte of the plain file and leaves the size word alone, so each case has a single
  // cause.
  auto with = [&](std::size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<unsigned char> oneTooLong = good;
  oneTooLong.push_back(0);
  std::vector<unsigned char> version3WrongSize = with(3, '3');
  // Flipping the lowest bit of the size makes it wrong in any case. The expected code shows that
  // the version is judged before the size.
  version3WrongSize[4] ^= 1;
  struct Case {
    const char* name;
    std::vector<unsigned char> plain;
    int result;
  };
  const Case kCases[] = {
      {"good", good, 0},
      {"wrong magic", with(0, 'X'), kCaptureBadLayout},
      {"wrong magic, version 3", with(1, 'x'), kCaptureBadLayout},
      {"version 3", with(3, '3'), kCaptureBadVersion},
      {"version 3 and wrong size", version3WrongSize, kCaptureBadVersion},
      {"version 0 character", with(3, 0), kCaptureBadVersion},
      {"one byte longer than its size word", oneTooLong, kCaptureBadLayout},
      {"size word one too big", with(4, static_cast<unsigned char>(good[4] + 1)), kCaptureBadLayout},
      {"empty", {}, kCaptureBadLayout},
      {"magic only", {'O', 'V', 'X'}, kCaptureBadLayout},
      {"magic and version", {'O', 'V', 'X', '4'}, kCaptureBadLayout},
      {"magic and bad version", {'O', 'V', 'X', '5'}, kCaptureBadVersion},
  };
  // Together the cases fix the order of the checks: magic, then version, then size. That is why
  // four bytes with version '5' give the version code, while four bytes with version '4' give the
  // layout code.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodePlainBytes(c.plain), c.result);
  }
}

TEST(CaptureFormat, TruncationAtEveryByteIsRefused) {
  // Each prefix of a file carries a size word patched to its own length, so
  // that the section checks, not the size check, must catch it.
  for (const char version : {'1', '2', '4'}) {
    FIXTURE f;
    f.version = version;
    f.blobFlag = version == '4' ? 1 : 0;
    f.blobSizeWord = version == '4' ? 6 : 0;
    // Six blob bytes match the size word of 6, so a cut inside the blob has to be noticed by the
    // blob check.
    f.blob = version == '4' ? "BLOBBY" : "";
    f.records = Record("DEVT", "0123456789");
    const std::vector<unsigned char> full = BuildPlain(f);
    // In versions 1 and 2 BuildPlain writes no records, so this equals the full length and every
    // cut is expected to fail. In version 4 the record takes the last 8 + 10 = 18 bytes.
    const std::size_t recordsStart = full.size() - (version == '4' ? f.records.size() : 0);
    for (std::size_t length = 0; length < full.size(); ++length) {
      SCOPED_TRACE(std::string(1, version) + " cut at " + std::to_string(length));
      std::vector<unsigned char> cut(full.begin(), full.begin() + std::ptrdiff_t(length));
      // A shorter prefix does not hold the whole size word at offsets 4 to 7, so there is nothing
      // to patch.
      if (length >= 8) {
        for (int i = 0; i < 4; ++i) cut[4 + i] = static_cast<unsigned char>(length >> (8 * i));
      }
      CAPTURE_IMAGE image;
      const int result = Decode(Stored(cut), image);
      if (length >= recordsStart) {
        // Only the records are short: they are kept as they are.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(image.records.GetUsed(), length - recordsStart);
        // The loop stops before the full length, so the record is incomplete at each cut: its
        // bytes are held, but it is not counted as a DEVT record.
        EXPECT_EQ(image.records.Count("DEVT"), 0);
      } else {
        EXPECT_EQ(result, kCaptureBadLayout);
      }
    }
  }
}

TEST(CaptureFormat, AbsurdCountsAndOffsetsAreRefusedWithoutAllocating) {
  const std::vector<unsigned char> good = BuildPlain(FIXTURE());
  auto patched = [&](std::size_t at, std::uint32_t value) {
    // Starts from a copy of the good file, so the length and the size word stay right and only the
    // patched word can cause the refusal.
    PLAIN p{good};
    p.PatchU32(at, value);
    return p.bytes;
  };
  const std::size_t header = kCaptureHeaderOffset, block = kCaptureBlockOffset;
  struct Case {
    const char* name;
    std::vector<unsigned char> plain;
  };
  const Case kCases[] = {
      {"frames and points 2^32 - 1", [&] {
         PLAIN p{patched(header, 0xFFFFFFFF)};
         p.PatchU32(header + 4, 0xFFFFFFFF);
         return p.bytes;
       }()},
      {"P x F x 12 wraps 32 bits to 0", [&] {
         // 2^15 x 2^15 x 12 = 3 x 2^32, which is 0 in 32 bits; a 32-bit product would make these
         // counts seem to fit in any file.
         PLAIN p{patched(header, 0x8000)};
         p.PatchU32(header + 4, 0x8000);
         return p.bytes;
       }()},
      {"P x F x 12 wraps 64 bits to 0", [&] {
         // 2^31 x 2^31 x 12 = 3 x 2^64, so 64-bit arithmetic wraps to 0 as well. The counts must
         // be checked without forming the full product unguarded.
         PLAIN p{patched(header, 0x80000000)};
         p.PatchU32(header + 4, 0x80000000);
         return p.bytes;
       }()},
      {"P x F x 12 wraps 64 bits to 12 bytes short", [&] {
         // (2^31 + 1) x (2^31 - 1) x 12 = 3 x 2^64 - 12, which wraps to 12 below zero. Adding that
         // to an offset would move the end backwards and pass a simple bounds check.
         PLAIN p{patched(header, 0x80000001)};
         p.PatchU32(header + 4, 0x7FFFFFFF);
         return p.bytes;
       }()},
      {"frames one too many", patched(header, 4)},
      {"string length 2^32 - 1", patched(header + 16, 0xFFFFFFFF)},
      {"all string lengths 2^30", [&] {
         PLAIN p{good};
         // 4 x 2^30 = 2^32, so a 32-bit sum of the lengths would be 0 even though each one is far
         // larger than the file.
         for (int i = 0; i < 4; ++i) p.PatchU32(header + 16 + 4 * i, 0x40000000);
         return p.bytes;
       }()},
      {"strings offset past the end", patched(8, 0xFFFFFFF0)},
      {"coordinates offset past the end", patched(12, 0xFFFFFFFF)},
      {"coordinates offset one too far", patched(12, 356 + 11 + 5 + 11 + 4 + 1)},
      {"blob size 2^32 - 1", patched(block + 16, 0xFFFFFFFF)},
      {"blob size 1 with nothing after", patched(block + 16, 1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodePlainBytes(c.plain), kCaptureBadLayout);
  }
}

TEST(CaptureFormat, EncodeThenDecodeKeepsEverything) {
  const CAPTURE_IMAGE image = SampleImage();
  // Head, three non-empty strings, 36 floats, blob, then records of 8 + 3 and 8 + 2 bytes: 549 in
  // all.
  EXPECT_EQ(CaptureImageSize(image), 356 + 7 + 9 + 7 + 36 * 4 + 5 + 11 + 10);
  std::vector<unsigned char> stored;
  ASSERT_EQ(EncodeCaptureImage(stored, image), CaptureImageSize(image));
  ASSERT_EQ(stored.size(), std::size_t(CaptureImageSize(image)));

  CAPTURE_IMAGE back;
  ASSERT_EQ(Decode(stored, back), 0);
  EXPECT_EQ(back.version, 4);
  EXPECT_EQ(std::memcmp(back.header.bytes, image.header.bytes, CAPTURE_HEADER::kSize), 0);
  // The whole block is compared, so bytes without an accessor must pass through the writer
  // unchanged too.
  EXPECT_EQ(std::memcmp(back.block.bytes, image.block.bytes, CAPTURE_BLOCK::kSize), 0);
  EXPECT_EQ(back.strings, image.strings);
  ASSERT_EQ(back.coordinates.size(), image.coordinates.size());
  for (std::size_t i = 0; i < image.coordinates.size(); ++i) {
    EXPECT_EQ(back.coordinates[i], double(float(image.coordinates[i]))) << i;
  }
  // Floats near 1e10 lie 1024 apart, so the 0.7 is lost and exactly 1e10 comes back.
  EXPECT_EQ(back.coordinates[7], float(0.7 + 1e10));
  EXPECT_EQ(back.blob, image.blob);
  ASSERT_EQ(back.records.GetUsed(), image.records.GetUsed());
  EXPECT_EQ(std::memcmp(back.records.GetData(), image.records.GetData(), image.records.GetUsed()), 0);

  // The plain bytes start as the layout says.
  std::vector<unsigned char> plain = stored;
  for (unsigned char& b : plain) b = static_cast<unsigned char>(b - kCaptureByteOffset);
  EXPECT_EQ(std::memcmp(plain.data(), "OVX4", 4), 0);
  // The three words after the magic and version: total size 549, strings at 356 and coordinates at
  // 356 + 23 = 379.
  PLAIN expectedStart;
  expectedStart.U32(std::uint32_t(stored.size()));
  expectedStart.U32(356);
  expectedStart.U32(356 + 7 + 0 + 9 + 7);
  EXPECT_EQ(std::vector<unsigned char>(plain.begin() + 4, plain.begin() + 16), expectedStart.bytes);
  EXPECT_NE(stored[0], plain[0]);  // the offset is applied
}

TEST(CaptureFormat, WriterFixesTheSizeWordsAndNarrowsHugeValues) {
  CAPTURE_IMAGE image = SampleImage();
  image.block.SetBlobFlag(0);  // blob held but not flagged: not written, size 0
  // The writer has to take the length from the text, 9 characters. Writing 1000 would put the
  // later sections where the reader does not look for them.
  image.header.SetWord(CAPTURE_HEADER::kCommentLength, 1000);  // out of step with the text
  image.coordinates[0] = 1e300;
  image.coordinates[1] = -1e300;
  image.coordinates[2] = std::numeric_limits<double>::quiet_NaN();
  std::vector<unsigned char> stored;
  ASSERT_GT(EncodeCaptureImage(stored, image), 0);
  CAPTURE_IMAGE back;
  ASSERT_EQ(Decode(stored, back), 0);
  EXPECT_TRUE(back.blob.empty());
  // The size word must drop to 0 along with the blob: the reader goes by that word in version 4
  // and would otherwise take the first 5 record bytes as the blob.
  EXPECT_EQ(back.block.GetBlobSize(), 0u);
  EXPECT_EQ(back.header.GetWord(CAPTURE_HEADER::kCommentLength), 9u);
  EXPECT_EQ(back.strings[CAPTURE_IMAGE::kComment], "a comment");
  // Values beyond the float range become infinities with their sign and are not refused; NaN stays
  // NaN.
  EXPECT_EQ(back.coordinates[0], std::numeric_limits<double>::infinity());
  EXPECT_EQ(back.coordinates[1], -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(back.coordinates[2]));
  EXPECT_EQ(back.records.Count("file"), 1);
}

TEST(CaptureFormat, MissingDataIsRefusedBeforeWriting) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*change)(CAPTURE_IMAGE&);
  };
  const Case kCases[] = {
      {"flag without blob", [](CAPTURE_IMAGE& i) { i.blob.clear(); }},
      {"flag with size 0", [](CAPTURE_IMAGE& i) { i.block.SetBlobSize(0); }},
      {"blob shorter than its size", [](CAPTURE_IMAGE& i) { i.blob.pop_back(); }},
      {"coordinates missing", [](CAPTURE_IMAGE& i) { i.coordinates.pop_back(); }},
      {"points beyond the coordinates", [](CAPTURE_IMAGE& i) { i.header.SetWord(1, 0xFFFFFFFF); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CAPTURE_IMAGE image = SampleImage();
    c.change(image);
    // The size function returns the error code in place of a size, and the encoder must give the
    // same answer.
    EXPECT_EQ(CaptureImageSize(image), kCaptureShortWrite);
    std::vector<unsigned char> stored;
    EXPECT_EQ(EncodeCaptureImage(stored, image), kCaptureShortWrite);
  }
}

TEST_F(CaptureFiles, WriteReadWriteIsByteExact) {
  const CAPTURE_IMAGE image = SampleImage();
  ASSERT_EQ(WriteCaptureFile(Path("a.ovx").c_str(), 4, image), 0);
  CAPTURE_IMAGE back;
  ASSERT_EQ(ReadCaptureFile(Path("a.ovx").c_str(), back), 0);
  // The second file is written from what was read, so any difference between the two shows
  // something lost or changed on the way.
  ASSERT_EQ(WriteCaptureFile(Path("b.ovx").c_str(), back.version, back), 0);
  const std::vector<unsigned char> a = ReadBytes(m_dir / "a.ovx");
  EXPECT_EQ(a.size(), std::size_t(CaptureImageSize(image)));
  EXPECT_EQ(a, ReadBytes(m_dir / "b.ovx"));

  // A hand-built version-4 file with every part comes back byte for byte.
  FIXTURE f;
  // Upper case here, unlike the defaults: the reader upper-cases both letters, so lower-case ones
  // would not come back byte for byte.
  f.clubLetter = 'W';
  f.gender = 'F';
  // The flag must be set for the round trip, since the writer drops an unflagged blob even though
  // the reader accepts one.
  f.blobFlag = 2;
  f.blobSizeWord = 3;
  f.blob = "xyz";
  f.records = Record("DEVT", "e") + Record("RC3O", std::string(48, '\7'));
  const std::vector<unsigned char> fixture = Build(f);
  WriteBytes(m_dir / "fixture.ovx", fixture);
  ASSERT_EQ(ReadCaptureFile(Path("fixture.ovx").c_str(), back), 0);
  ASSERT_EQ(WriteCaptureFile(Path("c.ovx").c_str(), 4, back), 0);
  EXPECT_EQ(ReadBytes(m_dir / "c.ovx"), fixture);
}

TEST_F(CaptureFiles, OlderVersionsAreWrittenAsVersion4) {
  FIXTURE v1;
  v1.version = '1';
  v1.trailer = "whatever";
  WriteBytes(m_dir / "old.ovx", Build(v1));
  CAPTURE_IMAGE image;
  ASSERT_EQ(ReadCaptureFile(Path("old.ovx").c_str(), image), 0);
  // Asks for version 1 on purpose; the version byte and the size checked below show that version 4
  // is written all the same.
  ASSERT_EQ(WriteCaptureFile(Path("new.ovx").c_str(), 1, image), 0);
  const std::vector<unsigned char> written = ReadBytes(m_dir / "new.ovx");
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(written[3], static_cast<unsigned char>('4' + kCaptureByteOffset));
  // The 96-byte head has grown to 356 and the 8-byte doubles have shrunk to 4-byte floats.
  EXPECT_EQ(written.size(), 356u + 11 + 5 + 11 + 4 + 18 * 4);  // empty record buffer

  CAPTURE_IMAGE back;
  ASSERT_EQ(ReadCaptureFile(Path("new.ovx").c_str(), back), 0);
  EXPECT_EQ(back.version, 4);
  EXPECT_EQ(back.strings, image.strings);
  EXPECT_EQ(back.coordinates[3], double(float(image.coordinates[3])));
  EXPECT_EQ(back.records.GetUsed(), 0u);
}

TEST_F(CaptureFiles, FailedReadsLeaveTheImageAlone) {
  CAPTURE_IMAGE image = SampleImage();
  std::vector<unsigned char> before;
  // The encoded bytes serve as a snapshot of the image, so one comparison at the end covers
  // header, block, strings, coordinates, blob and records.
  ASSERT_GT(EncodeCaptureImage(before, image), 0);

  EXPECT_EQ(ReadCaptureFile(Path("missing.ovx").c_str(), image), kCaptureCannotOpen);
  EXPECT_EQ(ReadCaptureFile(m_dir.c_str(), image), kCaptureShortRead);  // a folder opens but cannot be read
  std::vector<unsigned char> broken = Build(FIXTURE());
  // The size word still counts the removed byte, so the file no longer matches its stated length.
  broken.pop_back();
  WriteBytes(m_dir / "broken.ovx", broken);
  EXPECT_EQ(ReadCaptureFile(Path("broken.ovx").c_str(), image), kCaptureBadLayout);

  std::vector<unsigned char> after;
  ASSERT_GT(EncodeCaptureImage(after, image), 0);
  EXPECT_EQ(after, before);
}

// Bytes this process has read through read calls so far.
std::uint64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  // The lines have the form "name: value", and reading a word up to the white space keeps the
  // colon, hence the comparison with "rchar:".
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  // The failure is recorded here because 0 returned from both calls would give a difference of 0
  // and pass the limit check.
  ADD_FAILURE() << "/proc/self/io has no rchar line";
  return 0;
}

// The plain head of a version-4 capture of size bytes whose coordinates
// follow the head at once, its header claiming points x frames.
std::vector<unsigned char> Head(std::uint64_t size, std::uint32_t points, std::uint32_t frames) {
  PLAIN p;
  p.Text("OVX4");
  p.U32(std::uint32_t(size));
  p.U32(kCaptureStringsOffset);
  p.U32(kCaptureStringsOffset);
  // Frames come before points in the file, the reverse of the parameter order.
  p.U32(frames);
  p.U32(points);
  // The zeros leave the string lengths and the blob size at 0, so coordinates can begin right at
  // the strings offset.
  p.Zeros(kCaptureStringsOffset - p.bytes.size());
  return p.bytes;
}
// A file of the head and room for 2^20 float32 triples.
constexpr std::uint64_t kTripleRoom = kCaptureStringsOffset + 12 * (std::uint64_t(1) << 20);

// A file whose head does not agree with its length is refused from its head
// (its first 8 bytes, or its header and model block): none of a large file's
// other bytes is read.
TEST_F(CaptureFiles, LargeFilesThatAreNoCaptureAreRefusedFromTheirHead) {
  struct Case {
    const char* name;
    std::vector<unsigned char> plainHead;
    std::uint64_t size;
    int result;
  };
  const std::uint64_t kGiB = std::uint64_t(1) << 30;
  // The "version 7" head carries 0x40000000, the true size of 1 GiB, so only its version is wrong.
  // The 5 GiB case has a length that no 32-bit size word can hold.
  const Case kCases[] = {
      {"zeros", {}, kGiB, kCaptureBadLayout},
      {"a size word of 1000", {'O', 'V', 'X', '4', 0xE8, 0x03, 0, 0}, kGiB, kCaptureBadLayout},
      {"version 7", {'O', 'V', 'X', '7', 0, 0, 0, 0x40}, kGiB, kCaptureBadVersion},
      {"past 4 GiB", {'O', 'V', 'X', '4', 0, 0, 0, 0}, 5 * kGiB, kCaptureBadLayout},
      // The first 8 bytes are a capture's, but the header asks for 2^32
      // points' coordinates, which no file of this size can hold.
      {"counts past its size", [] {
         PLAIN p;
         p.Text("OVX4");
         p.U32(1u << 30);
         p.U32(kCaptureStringsOffset);
         p.U32(kCaptureStringsOffset);
         // 2^16 x 2^16 = 2^32 is 0 in 32 bits, so the count has to be worked out in a wider type
         // to be refused.
         p.U32(0x10000);
         p.U32(0x10000);
         p.Zeros(kCaptureStringsOffset - p.bytes.size());
         return p.bytes;
       }(), kGiB, kCaptureBadLayout},
      // Room for 2^20 coordinate triples of float32 after the head; the
      // header claims three times as many (3 points of 2^20 frames), then
      // one more triple than there is room for (2^20 + 1 frames of 1 point).
      {"3 times the values its size holds", Head(kTripleRoom, 3, 1u << 20), kTripleRoom, kCaptureBadLayout},
      {"one value more than its size holds", Head(kTripleRoom, 1, (1u << 20) + 1), kTripleRoom,
       kCaptureBadLayout},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = m_dir / "large.ovx";
    {
      std::ofstream out(path, std::ios::binary);
      for (unsigned char b : c.plainHead) out.put(char(b + kCaptureByteOffset));
    }
    // Must follow the closing brace above, which flushes and closes the stream. The file grows
    // with zero bytes to the wanted length, so no large buffer is needed to make it.
    fs::resize_file(path, c.size);
    const std::uint64_t before = BytesReadByThisProcess();
    CAPTURE_IMAGE image;
    EXPECT_EQ(ReadCaptureFile(path.c_str(), image), c.result);
    // The difference includes reading the counter file itself, so the limit is 1 MiB and not 0;
    // reading even the smallest of these files, a little over 12 MiB, would exceed it.
    EXPECT_LT(BytesReadByThisProcess() - before, std::uint64_t(1) << 20);
    fs::remove(path);
  }
}

TEST_F(CaptureFiles, FailedWritesKeepTheOldFile) {
  const std::vector<unsigned char> old = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  WriteBytes(m_dir / "keep.ovx", old);
  CAPTURE_IMAGE image = SampleImage();

  image.blob.clear();
  // The image is refused for its missing blob, and the file already at that path must stay as it
  // was.
  EXPECT_EQ(WriteCaptureFile(Path("keep.ovx").c_str(), 4, image), kCaptureShortWrite);
  EXPECT_EQ(ReadBytes(m_dir / "keep.ovx"), old);

  image = SampleImage();
  {
    // The file system takes only 64 bytes of the new file.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    // Only the soft limit is lowered; with the hard limit unchanged the process may raise it again
    // afterwards.
    lowered.rlim_cur = 64;
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails instead and the writer can report it.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &lowered);
    const int result = WriteCaptureFile(Path("keep.ovx").c_str(), 4, image);
    // Restored before any check runs, because the limit holds for the whole process and would also
    // cut short a log file written by the test run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(result, kCaptureShortWrite);
  }
  EXPECT_EQ(ReadBytes(m_dir / "keep.ovx"), old);
  // The old file must be the only entry: a failed write may not leave a partly written file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

  EXPECT_EQ(WriteCaptureFile(Path("no/such/folder.ovx").c_str(), 4, image), kCaptureCannotCreate);
  // The same image and path succeed once the limit is back, which shows that the earlier failure
  // came from the limit alone.
  ASSERT_EQ(WriteCaptureFile(Path("keep.ovx").c_str(), 4, image), 0);
  EXPECT_EQ(ReadBytes(m_dir / "keep.ovx").size(), std::size_t(CaptureImageSize(image)));
}
