// The kick-file check: files of any size judged from their head, and headers whose counts overflow.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/tests/core_test_support.h"
#include "soccerapp/KickFileCheck.h"
#include "tools/kick_capture.h"

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

// Stored bytes of a plain value: every byte of a capture is offset by 0x5A.
char Stored(unsigned char plain) { return char((plain + 0x5A) & 0xFF); }

std::string StoredWord(std::uint32_t value) {
  std::string word;
  for (int i = 0; i < 4; ++i) word += Stored(static_cast<unsigned char>(value >> (8 * i)));
  return word;
}

// A file of size bytes that holds head at its start and nothing written
// after it (a sparse file: it takes no room on the disk).
std::string WriteSparse(const std::filesystem::path& path, const std::string& head, std::uint64_t size) {
  std::ofstream(path, std::ios::binary) << head;
  std::filesystem::resize_file(path, size);
  return path.string();
}

// The first bytes of a version-4 soccer capture: magic, size word and the
// model block's marker set; the rest of the head is zeros as stored.
std::string SoccerHead(std::uint32_t sizeWord) {
  std::string head(356, Stored(0));
  const std::string magic = "OVX4";
  for (std::size_t i = 0; i < 4; ++i) head[i] = Stored(static_cast<unsigned char>(magic[i]));
  head.replace(4, 4, StoredWord(sizeWord));
  head[96] = Stored(32);
  return head;
}

// Whatever a file's size, the check reads no more than the capture's head
// and says what is wrong from it and from the size.
TEST(KickFileCheck, FilesOfAnySizeAreJudgedFromTheirHead) {
  const TestFolder folder;
  struct CASE {
    const char* name;
    std::string head;
    std::uint64_t size;
    std::string says;  // after the path
  };
  const CASE cases[] = {
      {"zeros64M.ksx", "", 64 * kMiB, " is not a soccer capture."},
      {"zeros1G.ksx", "", kGiB, " is not a soccer capture."},
      {"zeros5G.ksx", "", 5 * kGiB, " is not a soccer capture."},
      {"oversized.ksx", SoccerHead(1000), 6 * kGiB, " is damaged at byte 4: it cannot be read as a soccer capture."},
      {"short.ksx", SoccerHead(0xFFFFFFFFu), 2 * kGiB,
       " is cut short at byte 2147483648 of 4294967295: the rest of the capture is missing."},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteSparse(folder.Path() / c.name, c.head, c.size);
    std::uint64_t bytesRead = ~std::uint64_t(0);
    EXPECT_EQ(DescribeWrongKickFile(path.c_str(), &bytesRead), path + c.says);
    EXPECT_LE(bytesRead, kKickFileHeadSize);
    std::filesystem::remove(path);
  }
}

// Counts whose data size passes 64 bits name the frame count's byte, as
// counts that ask for more bytes than the file holds do; a whole capture
// still passes.
TEST(KickFileCheck, CountsThatOverflowAreDamageAtTheFrameCount) {
  const TestFolder folder;
  KICK_OPTIONS options;
  options.frames = 120;
  const std::filesystem::path good = folder.Path() / "good.ksx";
  ASSERT_EQ(WriteKickCapture(BuildKickCapture(options), good.string().c_str()), 0);
  const std::string bytes = ReadFileBytes(good);
  ASSERT_GT(bytes.size(), 356u);
  EXPECT_EQ(DescribeWrongKickFile(good.string().c_str()), "");

  struct CASE {
    const char* name;
    std::uint32_t frames;
    std::uint32_t points;
  };
  // The first two wrap in 64 bits: 2^62 x 12 bytes is 3 x 2^64 (0), and
  // (2^62 - 1) x 12 is 12 bytes short of 3 x 2^64, so the coordinates would
  // seem to end 12 bytes before they begin. The others ask for more bytes
  // than the file holds without wrapping.
  const CASE cases[] = {
      {"2^31 x 2^31", 0x80000000u, 0x80000000u},
      {"(2^31 + 1) x (2^31 - 1)", 0x80000001u, 0x7FFFFFFFu},
      {"(2^32 - 1) x (2^32 - 1)", 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"frames", 0xFFFFFFFFu, 40},
      {"points", 40, 0xFFFFFFFFu},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::string patched = bytes;
    patched.replace(16, 4, StoredWord(c.frames));
    patched.replace(20, 4, StoredWord(c.points));
    const std::string path = folder.Write("overflow.ksx", patched).string();
    EXPECT_EQ(DescribeWrongKickFile(path.c_str()),
              path + " is damaged at byte 16: it cannot be read as a soccer capture.");
  }
}

}  // namespace

namespace {

// The marker set byte of a kick capture changed: a set of the catalogue that
// is not a soccer one is named, a byte that names no set is damage there,
// and so is the rest of a file whose head only looks like a capture's.
TEST(KickFileCheck, OnlyMarkerSetsOfTheCatalogueOfWholeCapturesAreNamed) {
  const TestFolder folder;
  KICK_OPTIONS options;
  options.frames = 120;
  const std::filesystem::path good = folder.Path() / "good.ksx";
  ASSERT_EQ(WriteKickCapture(BuildKickCapture(options), good.string().c_str()), 0);
  const std::string bytes = ReadFileBytes(good);
  const struct {
    int model;
    std::uint32_t frames;  // 0: as written
    const char* says;      // after the path
  } cases[] = {
      {32, 0, ""},
      {36, 0, " is a capture of marker set 36, not a soccer capture."},
      {64, 0, " is a golf swing capture: open it with the golf analyser."},
      {166, 0, " is a capture of marker set 166, not a soccer capture."},
      {167, 0, " is damaged at byte 96: it cannot be read as a soccer capture."},
      {255, 0, " is damaged at byte 96: it cannot be read as a soccer capture."},
      // More frames than the file holds: its marker set byte is no more
      // believable than the count.
      {166, 0x7FFFFFFFu, " is damaged at byte 16: it cannot be read as a soccer capture."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    std::string patched = bytes;
    patched[96] = Stored(static_cast<unsigned char>(c.model));
    if (c.frames != 0) patched.replace(16, 4, StoredWord(c.frames));
    const std::string path = folder.Write("model.ksx", patched).string();
    EXPECT_EQ(DescribeWrongKickFile(path.c_str()), *c.says == '\0' ? std::string() : path + c.says);
  }
}

}  // namespace
