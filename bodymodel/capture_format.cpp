// Capture files: decoding and encoding the scrambled little-endian image.
#include "bodymodel/capture_format.h"

#include <sys/types.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "core/byte_reader.h"
#include "core/replace_file.h"

namespace {

// Converts between the stored bytes of a capture file and a CAPTURE_IMAGE. Both readers subtract
// the byte offset and hand plain bytes to DecodePlain, which walks the layout into a local image
// and moves it to the caller once every check has passed. ReadCaptureFile first unscrambles and
// tests a head of at most 356 bytes, so LayoutFits can refuse a file before its body is allocated.
// Writing runs the other way: CaptureImageSize validates and sizes the image, EncodeCaptureImage
// lays it out and adds the byte offset last, and WriteCaptureFile hands the result to
// WriteFileReplacing. Versions '1', '2' and '4' are read, but only '4' is written.
constexpr std::uint32_t kClubLetterOffset = kCaptureHeaderOffset + 4 * CAPTURE_HEADER::kClub;

// Narrows a coordinate to float32; values beyond the float range become
// infinities of their sign (still read as missing), NaN stays NaN.
float NarrowToFloat(double value) {
  // Casting a double outside the float range is undefined in C++, so both ends are tested first.
  // NaN fails both comparisons and reaches the cast.
  if (value > double(FLT_MAX)) return std::numeric_limits<float>::infinity();
  if (value < -double(FLT_MAX)) return -std::numeric_limits<float>::infinity();
  return float(value);
}

// Changes ASCII letters only and does not depend on the locale; other bytes, including 0, pass
// through.
unsigned char UpperCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Deleter for the unique_ptr in ReadCaptureFile, so every return path closes the file. unique_ptr
// does not call it for a null pointer, which covers a failed open.
struct FILE_CLOSER {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether the parts that the header and model block place (subject strings,
// coordinates, a version-'4' blob) fit a file of count bytes: the checks the
// decoder makes, from the fixed head alone (plain bytes, at least up to the
// model block's end, 96 bytes for version '1'), so that a file whose size
// cannot match its header is refused before it is read.
bool LayoutFits(const unsigned char* plain, std::uint64_t headSize, std::uint64_t count, int version) {
  // Version '1' has no model block, so its fixed part ends at 96 instead of 356. The headSize test
  // keeps the copies below inside the head buffer.
  const std::uint64_t fixedSize = version == 1 ? kCaptureBlockOffset : kCaptureStringsOffset;
  if (count < fixedSize || headSize < fixedSize) return false;
  CAPTURE_HEADER header;
  std::memcpy(header.bytes, plain + kCaptureHeaderOffset, CAPTURE_HEADER::kSize);
  std::uint64_t offset = LoadU32LE(plain + 8);
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t length = header.GetStringLength(i);
    // Testing offset first keeps count - offset from wrapping below zero. Strings lie back to
    // back: from 356, lengths 5, 0, 3 and 2 start at 356, 361, 361 and 364 and end at 366.
    if (offset > count || length > count - offset) return false;
    offset += length;
  }
  const std::uint64_t coordinatesOffset = LoadU32LE(plain + 12);
  const std::uint64_t valueCount = std::uint64_t(header.GetPointCount()) * header.GetFrameCount();
  const std::uint64_t valueSize = version == 1 ? 8 : 4;
  // Two 32-bit counts multiply safely in 64 bits, but a further factor of 12 or 24 could wrap, so
  // the room is divided instead. With 600 bytes left and float32 values, 600 / 12 = 50: 5 points
  // by 10 frames fit, 51 point-frames do not.
  if (coordinatesOffset > count || valueCount > (count - coordinatesOffset) / (3 * valueSize)) return false;
  // Only version '4' states a blob size that must fit; in version '2' the blob is whatever follows
  // the coordinates.
  if (version != 4) return true;
  const std::uint64_t coordinatesEnd = coordinatesOffset + valueCount * 3 * valueSize;
  CAPTURE_BLOCK block;
  std::memcpy(block.bytes, plain + kCaptureBlockOffset, CAPTURE_BLOCK::kSize);
  return block.GetBlobSize() <= count - coordinatesEnd;
}

// Decodes plain (unscrambled) bytes into image; nothing is handed out on failure.
int DecodePlain(const unsigned char* plain, std::uint64_t count, CAPTURE_IMAGE& image) {
  // Magic, then version, then total size: in this order.
  if (count < 3 || std::memcmp(plain, "OVX", 3) != 0) return kCaptureBadLayout;
  if (count < 4) return kCaptureBadLayout;
  int version = 0;
  switch (plain[3]) {
    case '1':
      version = 1;
      break;
    case '2':
      version = 2;
      break;
    case '4':
      version = 4;
      break;
    default:
      return kCaptureBadVersion;
  }
  // Comes after the version switch, so an unknown version is reported as such even when the size
  // word is wrong too.
  if (count < 8 || LoadU32LE(plain + 4) != count) return kCaptureBadLayout;

  CAPTURE_IMAGE read;
  read.version = version;
  if (count < kCaptureBlockOffset) return kCaptureBadLayout;
  const std::uint64_t stringsOffset = LoadU32LE(plain + 8);
  const std::uint64_t coordinatesOffset = LoadU32LE(plain + 12);
  std::memcpy(read.header.bytes, plain + kCaptureHeaderOffset, CAPTURE_HEADER::kSize);
  // For version '1' the block keeps its zero bytes, so blob flag, blob size and gender all read as
  // 0.
  if (version != 1) {
    if (count < kCaptureStringsOffset) return kCaptureBadLayout;
    std::memcpy(read.block.bytes, plain + kCaptureBlockOffset, CAPTURE_BLOCK::kSize);
  }
  // The constant is a file offset, 16 + 4 * 13 = 68; taking off the header's 16 gives index 52 in
  // its bytes. A lower-case kind letter therefore becomes upper-case in the image.
  read.header.bytes[kClubLetterOffset - kCaptureHeaderOffset] =
      UpperCase(read.header.bytes[kClubLetterOffset - kCaptureHeaderOffset]);
  if (read.block.bytes[1] != 0) read.block.bytes[1] = UpperCase(read.block.bytes[1]);

  // Subject strings.
  std::uint64_t offset = stringsOffset;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t length = read.header.GetStringLength(i);
    if (offset > count || length > count - offset) return kCaptureBadLayout;
    read.strings[i].assign(reinterpret_cast<const char*>(plain + offset), std::size_t(length));
    offset += length;
  }

  // Coordinates: P x F x 3 values, sized in 64 bits and checked before allocating.
  const std::uint64_t valueCount = std::uint64_t(read.header.GetPointCount()) * read.header.GetFrameCount();
  const std::uint64_t valueSize = version == 1 ? 8 : 4;
  if (coordinatesOffset > count) return kCaptureBadLayout;
  const std::uint64_t room = count - coordinatesOffset;
  if (valueCount > room / (3 * valueSize)) return kCaptureBadLayout;
  const std::uint64_t values = valueCount * 3;
  // Values are bounded by the bytes present at this point. A failed allocation throws bad_alloc,
  // which both callers turn into kCaptureOutOfMemory.
  read.coordinates.resize(std::size_t(values));
  const unsigned char* source = plain + coordinatesOffset;
  if (version == 1) {
    for (std::uint64_t i = 0; i < values; ++i) read.coordinates[i] = LoadDoubleLE(source + 8 * i);
  } else {
    // Widening float32 to double is exact, so the image holds doubles whatever the version.
    for (std::uint64_t i = 0; i < values; ++i) read.coordinates[i] = double(LoadFloatLE(source + 4 * i));
  }
  const std::uint64_t coordinatesEnd = coordinatesOffset + values * valueSize;

  // Blob and records by version.
  if (version == 2) {
    // Version '2' takes everything after the coordinates as the blob and records that length in
    // the block, as CaptureImageSize requires the two to agree. If nothing is left the size
    // becomes 0, and the image cannot be written while the flag stays set.
    if (read.block.GetBlobFlag() != 0) {
      const std::uint64_t blobSize = count - coordinatesEnd;
      read.blob.assign(plain + coordinatesEnd, plain + count);
      read.block.SetBlobSize(std::uint32_t(blobSize));
    } else {
      read.block.SetBlobSize(0);
    }
  } else if (version == 4) {
    // The length must come from the block here, because records follow the blob and taking the
    // rest of the file would swallow them.
    const std::uint64_t blobSize = read.block.GetBlobSize();
    if (blobSize > count - coordinatesEnd) return kCaptureBadLayout;
    read.blob.assign(plain + coordinatesEnd, plain + coordinatesEnd + blobSize);
    const std::uint64_t recordsOffset = coordinatesEnd + blobSize;
    // Fits 32 bits because count was found equal to the 32-bit size word.
    const std::uint32_t recordsLength = std::uint32_t(count - recordsOffset);
    if (recordsLength > 0) {
      TARMAN records(plain + recordsOffset, recordsLength);
      // A TARMAN holding fewer bytes than it was given is reported as an allocation failure.
      if (records.GetUsed() != recordsLength) return kCaptureOutOfMemory;
      read.records = std::move(records);
    }
  }

  image = std::move(read);
  return 0;
}

}  // namespace

// k is not checked and must be 0 to 19. Doubles take two words, so setting word 2 or 3 alone
// changes half of the sample rate.
std::uint32_t CAPTURE_HEADER::GetWord(int k) const { return LoadU32LE(bytes + 4 * k); }
void CAPTURE_HEADER::SetWord(int k, std::uint32_t value) { StoreU32LE(bytes + 4 * k, value); }
double CAPTURE_HEADER::GetSampleRate() const { return LoadDoubleLE(bytes + 4 * kSampleRate); }
void CAPTURE_HEADER::SetSampleRate(double framesPerSecond) { StoreDoubleLE(bytes + 4 * kSampleRate, framesPerSecond); }

std::array<unsigned char, 4> CAPTURE_HEADER::GetClub() const {
  const unsigned char* p = bytes + 4 * kClub;
  return {p[0], p[1], p[2], p[3]};
}

void CAPTURE_HEADER::SetClub(const std::array<unsigned char, 4>& club) {
  std::memcpy(bytes + 4 * kClub, club.data(), 4);
}

double CAPTURE_HEADER::GetTargetDirection(int axis) const {
  // Starts at byte 56, so axis 2 covers bytes 72 to 79, the last of the header; a larger axis
  // would run past it.
  return LoadDoubleLE(bytes + 4 * kTargetDirection + 8 * axis);
}

void CAPTURE_HEADER::SetTargetDirection(int axis, double value) {
  StoreDoubleLE(bytes + 4 * kTargetDirection + 8 * axis, value);
}

std::uint32_t CAPTURE_BLOCK::GetU32(int offset) const { return LoadU32LE(bytes + offset); }
void CAPTURE_BLOCK::SetU32(int offset, std::uint32_t value) { StoreU32LE(bytes + offset, value); }
float CAPTURE_BLOCK::GetFloat(int offset) const { return LoadFloatLE(bytes + offset); }
void CAPTURE_BLOCK::SetFloat(int offset, float value) { StoreFloatLE(bytes + offset, value); }

int ReadCaptureFile(const char* path, CAPTURE_IMAGE& image) {
  if (!path) return kCaptureCannotOpen;
  std::unique_ptr<std::FILE, FILE_CLOSER> file(std::fopen(path, "rb"));
  if (!file) return kCaptureCannotOpen;
  if (fseeko(file.get(), 0, SEEK_END) != 0) return kCaptureShortRead;
  const off_t length = ftello(file.get());
  // The length comes from seeking to the end, so the position must return to 0 before reading. A
  // stream that cannot seek ends as a short read.
  if (length < 0 || fseeko(file.get(), 0, SEEK_SET) != 0) return kCaptureShortRead;
  // The head first: a file whose magic or version is wrong, or whose size
  // word is not its length, is refused from its first 8 bytes, whatever its
  // size; one whose header and model block place parts past its end, from
  // them.
  constexpr std::uint64_t kHeadSize = kCaptureStringsOffset;
  const std::uint64_t headSize = std::min<std::uint64_t>(std::uint64_t(length), kHeadSize);
  unsigned char head[kHeadSize] = {};
  if (headSize > 0 && std::fread(head, 1, std::size_t(headSize), file.get()) != headSize) return kCaptureShortRead;
  // The cast keeps the result modulo 256: stored 0xA9 gives 0x4F, 'O', and stored 0x10 wraps to
  // 0xB6.
  for (std::uint64_t i = 0; i < headSize; ++i) head[i] = static_cast<unsigned char>(head[i] - kCaptureByteOffset);
  const bool knownVersion = headSize >= 4 && (head[3] == '1' || head[3] == '2' || head[3] == '4');
  if (headSize < 8 || std::memcmp(head, "OVX", 3) != 0 || !knownVersion ||
      LoadU32LE(head + 4) != std::uint64_t(length)) {
    // DecodePlain gets at most 8 bytes, just to choose the error code. It cannot succeed on them,
    // since even a size word of 8 then fails the 96-byte minimum.
    const int result = DecodePlain(head, std::min<std::uint64_t>(headSize, 8), image);
    return result != 0 ? result : kCaptureBadLayout;
  }
  if (!LayoutFits(head, headSize, std::uint64_t(length), head[3] - '0')) return kCaptureBadLayout;
  try {
    // Filled by the read, so not zeroed first.
    const std::size_t size = static_cast<std::size_t>(length);
    const std::unique_ptr<unsigned char[]> bytes = std::make_unique_for_overwrite<unsigned char[]>(size);
    // The head is already unscrambled, so the loop below starts at headSize; starting at 0 would
    // subtract the offset twice.
    std::memcpy(bytes.get(), head, std::size_t(headSize));
    const std::size_t rest = size - std::size_t(headSize);
    if (rest > 0 && std::fread(bytes.get() + headSize, 1, rest, file.get()) != rest) return kCaptureShortRead;
    file.reset();
    for (std::size_t i = std::size_t(headSize); i < size; ++i)
      bytes[i] = static_cast<unsigned char>(bytes[i] - kCaptureByteOffset);
    return DecodePlain(bytes.get(), size, image);
  } catch (const std::bad_alloc&) {
    return kCaptureOutOfMemory;
  }
}

int DecodeCaptureImage(const unsigned char* bytes, std::size_t count, CAPTURE_IMAGE& image) {
  if (!bytes && count > 0) return kCaptureBadLayout;
  try {
    // Works on a copy, leaving the caller's bytes scrambled as they were. An empty input fails the
    // magic test in DecodePlain.
    std::vector<unsigned char> plain(bytes, bytes + count);
    for (unsigned char& b : plain) b = static_cast<unsigned char>(b - kCaptureByteOffset);
    return DecodePlain(plain.data(), plain.size(), image);
  } catch (const std::bad_alloc&) {
    return kCaptureOutOfMemory;
  }
}

std::int64_t CaptureImageSize(const CAPTURE_IMAGE& image) {
  const std::uint64_t values =
      std::uint64_t(image.header.GetPointCount()) * image.header.GetFrameCount() * 3;
  // Dividing back by 3 reveals a product that wrapped, which could otherwise match a small
  // coordinate vector by chance.
  if (values / 3 != std::uint64_t(image.header.GetPointCount()) * image.header.GetFrameCount() ||
      image.coordinates.size() != values) {
    return kCaptureShortWrite;
  }
  // Coordinates count 4 bytes each even if the image was read from version '1'. For 2 points, 10
  // frames, 20 string bytes and no blob or records: 356 + 2 * 10 * 3 * 4 + 20 = 616.
  std::uint64_t size = kCaptureStringsOffset + values * 4 + image.records.GetUsed();
  for (const std::string& s : image.strings) size += s.size();
  if (image.block.GetBlobFlag() != 0) {
    const std::uint32_t blobSize = image.block.GetBlobSize();
    if (blobSize < 1 || image.blob.size() != blobSize) return kCaptureShortWrite;
    size += blobSize;
  }
  return std::int64_t(size);
}

std::int64_t EncodeCaptureImage(std::vector<unsigned char>& destination, const CAPTURE_IMAGE& image) {
  const std::int64_t size = CaptureImageSize(image);
  if (size < 0) return size;
  if (std::uint64_t(size) > UINT32_MAX) return kCaptureOutOfMemory;  // the size word cannot hold it
  try {
    destination.assign(std::size_t(size), 0);
  } catch (const std::bad_alloc&) {
    return kCaptureOutOfMemory;
  }
  unsigned char* out = destination.data();
  std::memcpy(out, "OVX4", 4);
  StoreU32LE(out + 4, std::uint32_t(size));
  StoreU32LE(out + 8, kCaptureStringsOffset);
  std::uint32_t stringsLength = 0;
  for (const std::string& s : image.strings) stringsLength += std::uint32_t(s.size());
  StoreU32LE(out + 12, kCaptureStringsOffset + stringsLength);

  // Edits a copy because the image is const. Lengths come from the strings themselves, so header
  // words left stale by a changed string do not reach the file.
  CAPTURE_HEADER header = image.header;
  for (int i = 0; i < 4; ++i) {
    header.SetWord(CAPTURE_HEADER::kSubjectNameLength + i, std::uint32_t(image.strings[i].size()));
  }
  std::memcpy(out + kCaptureHeaderOffset, header.bytes, CAPTURE_HEADER::kSize);
  CAPTURE_BLOCK block = image.block;
  // The decoder goes by the size word in version '4', so a leftover size without a blob would make
  // it take record bytes as the blob.
  if (block.GetBlobFlag() == 0) block.SetBlobSize(0);
  std::memcpy(out + kCaptureBlockOffset, block.bytes, CAPTURE_BLOCK::kSize);

  std::size_t offset = kCaptureStringsOffset;
  for (const std::string& s : image.strings) {
    std::memcpy(out + offset, s.data(), s.size());
    offset += s.size();
  }
  for (double value : image.coordinates) {
    StoreFloatLE(out + offset, NarrowToFloat(value));
    offset += 4;
  }
  // Blob before records, the order in which DecodePlain looks for them; CaptureImageSize has
  // already matched the blob to its size word.
  if (block.GetBlobFlag() != 0) {
    std::memcpy(out + offset, image.blob.data(), image.blob.size());
    offset += image.blob.size();
  }
  if (image.records.GetUsed() > 0) {
    std::memcpy(out + offset, image.records.GetData(), image.records.GetUsed());
    offset += image.records.GetUsed();
  }
  // Must come last, since everything above stores plain bytes, and must cover the whole buffer,
  // header included.
  for (unsigned char& b : destination) b = static_cast<unsigned char>(b + kCaptureByteOffset);
  return std::int64_t(offset);
}

int WriteCaptureFile(const char* path, int /*version: always 4*/, const CAPTURE_IMAGE& image) {
  std::vector<unsigned char> bytes;
  const std::int64_t size = EncodeCaptureImage(bytes, image);
  // Negative sizes are writer result codes, so narrowing to int loses nothing, and the target has
  // not been touched yet.
  if (size < 0) return int(size);
  switch (WriteFileReplacing(path, bytes.data(), bytes.size())) {
    case REPLACE_RESULT::kDone:
      return 0;
    case REPLACE_RESULT::kShortWrite:
      return kCaptureShortWrite;
    case REPLACE_RESULT::kCannotCreate:
    // Any result other than done or short write is reported as a file that cannot be created.
    default:
      return kCaptureCannotCreate;
  }
}
