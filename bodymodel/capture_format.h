// Capture files: CAPTURE_HEADER, CAPTURE_BLOCK, CAPTURE_IMAGE and the functions that read and write them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/tarman.h"

// Every byte of a capture file is stored as (plain byte + kCaptureByteOffset)
// modulo 256, from the first byte to the last; readers subtract it first.
constexpr unsigned char kCaptureByteOffset = 0x5A;

// Plain layout of a version-'4' file (all numbers little-endian):
//   0    "OVX" and the version character '1', '2' or '4'
//   4    u32 total size of the file
//   8    u32 offset of the first subject string (356 when written)
//   12   u32 offset of the coordinates
//   16   CAPTURE_HEADER, 80 bytes
//   96   CAPTURE_BLOCK, 260 bytes (absent in version '1')
//   356  the four subject strings back to back, no terminators
//   ..   coordinates: P x 3 rows of F float32 (doubles in version '1')
//   ..   blob of B bytes when the blob flag is set
//   ..   attachment records (a raw TARMAN) to the end of the file
constexpr std::uint32_t kCaptureHeaderOffset = 16;
constexpr std::uint32_t kCaptureBlockOffset = 96;
constexpr std::uint32_t kCaptureStringsOffset = 356;

// Reader results.
constexpr int kCaptureCannotOpen = -1;    // the file cannot be opened
constexpr int kCaptureOutOfMemory = -2;   // also: writing an image past 4 GiB
constexpr int kCaptureShortRead = -3;     // the file could not be read whole
constexpr int kCaptureBadLayout = -4;     // bad magic, wrong total size, a part past the end
constexpr int kCaptureBadVersion = -5;    // version character other than '1', '2', '4'
// Writer results.
constexpr int kCaptureCannotCreate = -1;  // the file cannot be created
constexpr int kCaptureShortWrite = -3;    // short write, or data missing (blob, coordinates)

// The 20 words of a capture header, held as their 80 file bytes so that a
// capture is written back byte for byte. Word k lies at file offset 16 + 4k:
//   0 F frames, 1 P points, 2-3 sample rate (double, frames per second),
//   4-7 lengths of subject name, place name, comment, figure-set name,
//   8 month (1-12), 9 day, 10 year (four digits), 11 hour (0-23), 12 minute,
//   13 club descriptor: a kind letter ('W', 'I', 'P') and three signed bytes,
//   14-19 target direction x, y, z (doubles).
struct CAPTURE_HEADER {
  static constexpr int kWordCount = 20;
  static constexpr int kSize = 80;
  enum WORD {
    kFrames = 0,
    kPoints = 1,
    kSampleRate = 2,
    kSubjectNameLength = 4,
    kPlaceNameLength = 5,
    kCommentLength = 6,
    kFigureSetNameLength = 7,
    kMonth = 8,
    kDay = 9,
    kYear = 10,
    kHour = 11,
    kMinute = 12,
    kClub = 13,
    kTargetDirection = 14,
  };

  std::uint32_t GetWord(int k) const;
  void SetWord(int k, std::uint32_t value);

  std::uint32_t GetFrameCount() const { return GetWord(kFrames); }
  std::uint32_t GetPointCount() const { return GetWord(kPoints); }
  double GetSampleRate() const;
  void SetSampleRate(double framesPerSecond);
  // Length of subject string i: 0 subject name, 1 place name, 2 comment, 3 figure-set name.
  std::uint32_t GetStringLength(int i) const { return GetWord(kSubjectNameLength + i); }
  std::array<unsigned char, 4> GetClub() const;
  void SetClub(const std::array<unsigned char, 4>& club);
  // axis 0 x, 1 y, 2 z.
  double GetTargetDirection(int axis) const;
  void SetTargetDirection(int axis, double value);

  unsigned char bytes[kSize] = {};
};

// The 260-byte model block (file offset 96):
//   0 u8 marker-set model identifier, 1 gender 'M' or 'F', 2 i8 skin number,
//   8 u8 blob flag (read as the signed blob type; 0 no blob),
//   9 u8 marker-set flag, 12-15 float impact time in seconds,
//   16-19 u32 blob size B, 20-23 float set to -1.0 in new or cleared
//   captures; the other bytes are reserved and carried as held.
struct CAPTURE_BLOCK {
  static constexpr int kSize = 260;

  unsigned char GetModelId() const { return bytes[0]; }
  void SetModelId(unsigned char id) { bytes[0] = id; }
  char GetGender() const { return char(bytes[1]); }
  void SetGender(char gender) { bytes[1] = static_cast<unsigned char>(gender); }
  signed char GetSkin() const { return static_cast<signed char>(bytes[2]); }
  void SetSkin(signed char skin) { bytes[2] = static_cast<unsigned char>(skin); }
  unsigned char GetBlobFlag() const { return bytes[8]; }
  void SetBlobFlag(unsigned char flag) { bytes[8] = flag; }
  unsigned char GetMarkerSetFlag() const { return bytes[9]; }
  void SetMarkerSetFlag(unsigned char flag) { bytes[9] = flag; }
  float GetImpactTime() const { return GetFloat(12); }
  void SetImpactTime(float seconds) { SetFloat(12, seconds); }
  std::uint32_t GetBlobSize() const { return GetU32(16); }
  void SetBlobSize(std::uint32_t size) { SetU32(16, size); }
  float GetReservedFloat() const { return GetFloat(20); }
  void SetReservedFloat(float value) { SetFloat(20, value); }

  // Little-endian values at a byte offset of the block (0..256).
  std::uint32_t GetU32(int offset) const;
  void SetU32(int offset, std::uint32_t value);
  float GetFloat(int offset) const;
  void SetFloat(int offset, float value);

  unsigned char bytes[kSize] = {};
};

// One capture as the functions below read and write it.
struct CAPTURE_IMAGE {
  enum SUBJECT_STRING { kSubjectName = 0, kPlaceName = 1, kComment = 2, kFigureSetName = 3 };

  int version = 4;  // 1, 2 or 4 after a read
  CAPTURE_HEADER header;
  CAPTURE_BLOCK block;
  // Subject name, place name, comment, figure-set name; their lengths are
  // header words 4..7.
  std::array<std::string, 4> strings;
  // P x F x 3 values in mm: point p, axis a (0 X, 1 Y, 2 Z), frame f is
  // element (3p + a) x F + f. A value of 1e10 or more marks a missing sample.
  std::vector<double> coordinates;
  // The blob; empty when there is none.
  std::vector<unsigned char> blob;
  // The attachment records ("file", "DEVT", "RC3D", "RC3O", and any other).
  TARMAN records;
};

// Reads a capture file. Returns 0 or a reader result; on failure the image is
// left untouched.
int ReadCaptureFile(const char* path, CAPTURE_IMAGE& image);
// Decodes a capture file's bytes (as stored, offset by kCaptureByteOffset).
// Every count and offset is checked against the bytes present before use.
int DecodeCaptureImage(const unsigned char* bytes, std::size_t count, CAPTURE_IMAGE& image);
// Size in bytes of the version-'4' image of the capture, or kCaptureShortWrite
// when the blob flag is set but the blob is missing, its size is below 1 or
// differs from the block's blob size, or the coordinates are not P x F x 3.
std::int64_t CaptureImageSize(const CAPTURE_IMAGE& image);
// Builds the stored bytes of the version-'4' file into destination (resized
// to fit). Header words 4..7 are written from the strings' lengths; the blob
// size is written as 0 when the blob flag is 0. Returns the byte count or a
// writer result.
std::int64_t EncodeCaptureImage(std::vector<unsigned char>& destination, const CAPTURE_IMAGE& image);
// Writes the capture as version '4' whatever version is asked, through a
// temporary file beside the target: a failed write keeps the old file.
// Returns 0 or a writer result.
int WriteCaptureFile(const char* path, int version, const CAPTURE_IMAGE& image);
