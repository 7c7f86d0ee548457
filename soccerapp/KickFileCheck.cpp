// DescribeWrongKickFile: a folder, an empty file, a TRC file, a golf swing, no capture, a capture cut short or damaged.
#include "soccerapp/KickFileCheck.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "bodymodel/capture_format.h"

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

std::uint32_t WordAt(const std::vector<unsigned char>& plain, std::size_t at) {
  return std::uint32_t(plain[at]) | std::uint32_t(plain[at + 1]) << 8 | std::uint32_t(plain[at + 2]) << 16 |
         std::uint32_t(plain[at + 3]) << 24;
}

std::string Damaged(const std::string& path, std::uint64_t at) {
  return path + " is damaged at byte " + std::to_string(at) + ": it cannot be read as a soccer capture.";
}

// The first field of a capture's layout that does not hold together, as a
// byte offset; -1 when none is found.
std::int64_t FindDamage(const std::vector<unsigned char>& plain, unsigned char version) {
  const std::uint64_t count = plain.size();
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
  const std::uint64_t frames = WordAt(plain, kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kFrames);
  const std::uint64_t points = WordAt(plain, kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kPoints);
  const std::uint64_t coordinatesEnd = coordinatesOffset + frames * points * 3 * 4;
  if (coordinatesEnd > count) return kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kFrames;
  // A second-version capture's blob is whatever follows the coordinates.
  const std::uint64_t blobSize = version == '4' ? WordAt(plain, kCaptureBlockOffset + 16) : 0;
  if (coordinatesEnd + blobSize > count) return kCaptureBlockOffset + 16;
  return -1;
}

}  // namespace

std::string DescribeWrongKickFile(const char* path) {
  const std::string name = path != nullptr ? path : "";
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return name + " cannot be read.";
  if (S_ISDIR(info.st_mode)) return name + " is a folder, not a soccer capture.";
  const std::string ending = EndingOf(name);
  const std::string trc = name + " is a TRC file, which the soccer analyser does not read.";
  if (strcasecmp(ending.c_str(), "trc") == 0) return trc;
  if (info.st_size == 0) return name + " is empty: it holds no soccer capture.";

  std::ifstream in(name, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && bytes.empty()) return name + " cannot be read.";
  // A TRC file's first line names its kind.
  static constexpr char kTrcStart[] = "PathFileType";
  if (bytes.size() >= sizeof(kTrcStart) - 1 && std::memcmp(bytes.data(), kTrcStart, sizeof(kTrcStart) - 1) == 0) {
    return trc;
  }
  std::vector<unsigned char> plain(bytes);
  for (unsigned char& b : plain) b = static_cast<unsigned char>(b - kCaptureByteOffset);
  const std::string notACapture = name + " is not a soccer capture.";
  if (plain.size() < 3 || std::memcmp(plain.data(), "OVX", 3) != 0) return notACapture;
  if (plain.size() < 4) return name + " is cut short at byte 3: it holds no soccer capture.";
  const unsigned char version = plain[3];
  if (version != '1' && version != '2' && version != '4') return Damaged(name, 3);

  // Which sport: a first-version capture is always a golf swing.
  const std::string golf = name + " is a golf swing capture: open it with the golf analyser.";
  if (version == '1') return golf;
  if (plain.size() > kCaptureBlockOffset) {
    const int model = plain[kCaptureBlockOffset];
    if (IsGolfModel(model)) return golf;
    if (!IsSoccerModel(model)) {
      return name + " is a capture of marker set " + std::to_string(model) + ", not a soccer capture.";
    }
  }

  // Whole: the size word is the file's length.
  const std::uint64_t count = plain.size();
  if (count < 8) {
    return name + " is cut short at byte " + std::to_string(count) + ": it cannot be read as a soccer capture.";
  }
  const std::uint64_t size = WordAt(plain, 4);
  if (count < size) {
    return name + " is cut short at byte " + std::to_string(count) + " of " + std::to_string(size) +
           ": the rest of the capture is missing.";
  }
  if (count > size || count < kCaptureStringsOffset) return Damaged(name, 4);
  const std::int64_t damage = FindDamage(plain, version);
  if (damage >= 0) return Damaged(name, std::uint64_t(damage));
  if (strcasecmp(ending.c_str(), "ksx") != 0) {
    return name + " is a soccer capture whose name does not end in .ksx: the soccer analyser opens .ksx files.";
  }
  return std::string();
}
