// DescribeWrongKickFile: a folder, an empty file, a TRC file, a golf swing, no capture, a capture cut short or damaged.
#include "soccerapp/KickFileCheck.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "bodymodel/capture_format.h"
#include "catalogue/markalog.h"

// The head read is the header and the model block, all the check looks at.
static_assert(kKickFileHeadSize == kCaptureStringsOffset);

namespace {

// Marker-set models of the kick captures and of the golf swing captures.
bool IsSoccerModel(int id) { return id >= 32 && id <= 35; }
bool IsGolfModel(int id) { return id == 11 || id == 64 || id == 41; }

std::string EndingOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot + 1);
}

std::uint32_t WordAt(const unsigned char* plain, std::size_t at) {
  return std::uint32_t(plain[at]) | std::uint32_t(plain[at + 1]) << 8 | std::uint32_t(plain[at + 2]) << 16 |
         std::uint32_t(plain[at + 3]) << 24;
}

std::string Damaged(const std::string& path, std::uint64_t at) {
  return path + " is damaged at byte " + std::to_string(at) + ": it cannot be read as a soccer capture.";
}

// The first field of a capture's layout that does not hold together, as a
// byte offset; -1 when none is found. plain holds the header and model block
// (kCaptureStringsOffset bytes); count is the file's size. Every size made of
// counts is compared by division, so no product can wrap.
std::int64_t FindDamage(const unsigned char* plain, std::uint64_t count, unsigned char version) {
  const std::uint64_t stringsOffset = WordAt(plain, 8);
  const std::uint64_t coordinatesOffset = WordAt(plain, 12);
  if (stringsOffset > count) return 8;
  if (coordinatesOffset > count) return 12;
  std::uint64_t offset = stringsOffset;
  for (int i = 0; i < 4; ++i) {
    const std::size_t field = kCaptureHeaderOffset + 4 * std::size_t(CAPTURE_HEADER::kSubjectNameLength + i);
    offset += WordAt(plain, field);
    if (offset > count) return std::int64_t(field);
  }
  // Point count x frame count (each below 2^32) fits 64 bits; the 12 bytes
  // of each point's three floats are divided out of the room instead.
  const std::uint64_t frames = WordAt(plain, kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kFrames);
  const std::uint64_t points = WordAt(plain, kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kPoints);
  constexpr std::uint64_t kPointBytes = 3 * 4;
  if (frames * points > (count - coordinatesOffset) / kPointBytes) {
    return kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kFrames;
  }
  const std::uint64_t coordinatesEnd = coordinatesOffset + frames * points * kPointBytes;
  // A second-version capture's blob is whatever follows the coordinates.
  const std::uint64_t blobSize = version == '4' ? WordAt(plain, kCaptureBlockOffset + 16) : 0;
  if (blobSize > count - coordinatesEnd) return kCaptureBlockOffset + 16;
  return -1;
}

// An open file descriptor, closed on every path.
struct FILE_DESCRIPTOR {
  int fd = -1;
  ~FILE_DESCRIPTOR() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::string DescribeWrongKickFile(const char* path, std::uint64_t* bytesRead) {
  if (bytesRead != nullptr) *bytesRead = 0;
  const std::string name = path != nullptr ? path : "";
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return name + " cannot be read.";
  if (S_ISDIR(info.st_mode)) return name + " is a folder, not a soccer capture.";
  const std::string ending = EndingOf(name);
  const std::string trc = name + " is a TRC file, which the soccer analyser does not read.";
  if (strcasecmp(ending.c_str(), "trc") == 0) return trc;
  if (info.st_size == 0) return name + " is empty: it holds no soccer capture.";

  // The head of the file and its size are all that is judged.
  FILE_DESCRIPTOR file;
  file.fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat opened {};
  if (file.fd < 0 || fstat(file.fd, &opened) != 0) return name + " cannot be read.";
  const std::uint64_t count = opened.st_size > 0 ? std::uint64_t(opened.st_size) : 0;
  if (count == 0) return name + " is empty: it holds no soccer capture.";
  std::array<unsigned char, kKickFileHeadSize> plain{};
  const std::size_t wanted = std::size_t(std::min<std::uint64_t>(count, plain.size()));
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t n = pread(file.fd, plain.data() + got, wanted - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
    if (bytesRead != nullptr) *bytesRead = got;
  }
  // A file that cannot give the bytes its size promises cannot be judged.
  if (got < wanted) return name + " cannot be read.";
  const std::size_t head = got;

  // A TRC file's first line names its kind.
  static constexpr char kTrcStart[] = "PathFileType";
  if (head >= sizeof(kTrcStart) - 1 && std::memcmp(plain.data(), kTrcStart, sizeof(kTrcStart) - 1) == 0) {
    return trc;
  }
  for (std::size_t i = 0; i < head; ++i) plain[i] = static_cast<unsigned char>(plain[i] - kCaptureByteOffset);
  const std::string notACapture = name + " is not a soccer capture.";
  if (count < 3 || std::memcmp(plain.data(), "OVX", 3) != 0) return notACapture;
  if (count < 4) return name + " is cut short at byte 3: it holds no soccer capture.";
  const unsigned char version = plain[3];
  if (version != '1' && version != '2' && version != '4') return Damaged(name, 3);

  // Which sport: a first-version capture is always a golf swing.
  const std::string golf = name + " is a golf swing capture: open it with the golf analyser.";
  if (version == '1') return golf;

  // Whole: the size word is the file's length.
  if (count < 8) {
    return name + " is cut short at byte " + std::to_string(count) + ": it cannot be read as a soccer capture.";
  }
  const std::uint64_t size = WordAt(plain.data(), 4);
  if (count < size) {
    return name + " is cut short at byte " + std::to_string(count) + " of " + std::to_string(size) +
           ": the rest of the capture is missing.";
  }
  if (count > size || count < kCaptureStringsOffset) return Damaged(name, 4);
  const std::int64_t damage = FindDamage(plain.data(), count, version);
  if (damage >= 0) return Damaged(name, std::uint64_t(damage));
  // Only a capture whose parts hold together names its marker set, and only
  // a set of the catalogue: another byte there is damage too.
  const int model = plain[kCaptureBlockOffset];
  if (IsGolfModel(model)) return golf;
  if (ExistModelRef(model) < 0) return Damaged(name, kCaptureBlockOffset);
  if (!IsSoccerModel(model)) {
    return name + " is a capture of marker set " + std::to_string(model) + ", not a soccer capture.";
  }
  const std::uint32_t frames = WordAt(plain.data(), kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kFrames);
  if (frames < std::uint32_t(kLeastKickFrames)) {
    const std::string held = frames == 0 ? "no frames" : frames == 1 ? "1 frame" : std::to_string(frames) + " frames";
    return name + " is too short to be analysed: it holds " + held + ", and a kick needs at least " +
           std::to_string(kLeastKickFrames) + ".";
  }
  if (strcasecmp(ending.c_str(), "ksx") != 0) {
    return name + " is a soccer capture whose name does not end in .ksx: the soccer analyser opens .ksx files.";
  }
  return std::string();
}
