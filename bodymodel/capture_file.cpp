// CAPTURE_FILE: loading, creating, copying and saving a capture, its rows, subject values and records.
#include "bodymodel/capture_file.h"

#include <cassert>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "catalogue/markalog.h"
#include "core/byte_reader.h"

namespace {

// Marker-set model of version-'1' files, which carry no model block.
constexpr unsigned char kVersionOneModel = 11;

// Has no case for success: a read result of 0 would come out as kOtherFailure, so Load tests for 0
// before calling this.
int MapReadResult(int readResult) {
  switch (readResult) {
    case kCaptureCannotOpen:
      return CAPTURE_FILE::kCannotOpen;
    case kCaptureOutOfMemory:
      return CAPTURE_FILE::kOutOfMemory;
    case kCaptureShortRead:
      return CAPTURE_FILE::kShortRead;
    case kCaptureBadLayout:
      return CAPTURE_FILE::kBadLayout;
    case kCaptureBadVersion:
      return CAPTURE_FILE::kBadVersion;
    default:
      return CAPTURE_FILE::kOtherFailure;
  }
}

// Unlike the read mapping this one takes 0 as success, so WriteTo can pass the writer's result
// straight through. A file that cannot be created shares kCannotOpen with one that cannot be read.
int MapWriteResult(int writeResult) {
  switch (writeResult) {
    case 0:
      return CAPTURE_FILE::kOk;
    case kCaptureCannotCreate:
      return CAPTURE_FILE::kCannotOpen;
    case kCaptureOutOfMemory:
      return CAPTURE_FILE::kOutOfMemory;
    case kCaptureShortWrite:
      return CAPTURE_FILE::kShortWrite;
    default:
      return CAPTURE_FILE::kOtherFailure;
  }
}

// Length of the leading records that can be walked: up to the first record
// whose header or stated length reaches past the used bytes.
std::uint32_t ReadableRecordsLength(const TARMAN& records) {
  // Each record is an 8-byte header, whose last four bytes are the little-endian length, followed
  // by that many bytes. With 30 bytes used and a first length of 10, offset moves to 18; 12 bytes
  // are left, so a second record stating 5 does not fit in the remaining 4 and the result is 18.
  const unsigned char* data = records.GetData();
  const std::uint64_t used = records.GetUsed();
  std::uint64_t offset = 0;
  while (used - offset >= 8) {
    const std::uint64_t length = LoadU32LE(data + offset + 4);
    // Comparing with what is left, rather than adding length to offset first, keeps offset at or
    // below used, so the unsigned subtractions here and in the loop condition cannot wrap.
    if (length > used - offset - 8) break;
    offset += 8 + length;
  }
  return std::uint32_t(offset);
}

// Last frame index of a whole row; -1 (an empty range) when there are no frames.
int LastFrame(std::uint32_t frames) { return frames > std::uint32_t(INT_MAX) ? INT_MAX : int(frames) - 1; }

}  // namespace

// Close sets the empty state first, because a failed Load leaves the object as it was. The caller
// learns of the failure only through result, which may be null, or from version -1.
CAPTURE_FILE::CAPTURE_FILE(const char* path, int* result) {
  Close();
  const int loaded = Load(path);
  if (result) *result = loaded;
}

CAPTURE_FILE::CAPTURE_FILE(const char* path, int* result, const char* modelName, int sampleRate,
                           int frames, int points) {
  Close();
  const int created = Create(path, modelName, sampleRate, frames, points);
  if (result) *result = created;
}

CAPTURE_FILE::CAPTURE_FILE(const CAPTURE_FILE& other)
    : m_path(other.m_path), m_image(other.m_image), m_hasString(other.m_hasString) {
  // Flag, size and bytes are brought into agreement after the plain member copy: if one of them
  // says there is no blob, the other two are cleared as well.
  const bool holdsBlob = other.m_image.block.GetBlobFlag() != 0 && other.m_image.block.GetBlobSize() >= 1 &&
                         !other.m_image.blob.empty();
  if (!holdsBlob) {
    m_image.blob = std::vector<unsigned char>();
    m_image.block.SetBlobFlag(0);
    m_image.block.SetBlobSize(0);
  }
}

// Assigning a fresh image is not enough: version -1 is what marks the object as empty, and
// clearing m_hasString makes the four string getters return null instead of empty text.
void CAPTURE_FILE::Close() {
  m_path = std::string();
  m_image = CAPTURE_IMAGE();
  m_image.version = -1;
  m_image.block.SetReservedFloat(-1.0f);
  m_hasString = {};
}

// The file is read and checked whole before anything held is replaced.
int CAPTURE_FILE::Load(const char* path) {
  CAPTURE_IMAGE read;
  const int readResult = ReadCaptureFile(path, read);
  if (readResult != 0) return MapReadResult(readResult);
  if (read.version == 1) {
    // With no model block in the file, byte 0 gets the fixed model and the next three bytes are
    // zeroed. This branch skips the catalogue lookup that the other versions go through.
    read.block.SetModelId(kVersionOneModel);
    read.block.bytes[1] = read.block.bytes[2] = read.block.bytes[3] = 0;
  } else if (ExistModelRef(read.block.GetModelId()) < 0) {
    return kUnknownModel;
  }
  // A broken record can never be read, and records appended after it could
  // not be either: the unreadable tail is dropped.
  const std::uint32_t readable = ReadableRecordsLength(read.records);
  if (readable < read.records.GetUsed()) {
    // The readable part is copied aside because its source is read.records itself. A used count
    // that differs from the length asked for is the sign that the copy failed.
    TARMAN records(read.records.GetData(), readable);
    if (records.GetUsed() != readable) return kOutOfMemory;
    read.records = std::move(records);
  }
  // The path is copied before any member changes, so running out of memory here still leaves the
  // old capture whole. It also lets path point into m_path, as when a capture is reloaded from
  // GetPath().
  std::string newPath;
  try {
    newPath = path;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  m_image = std::move(read);
  m_path = std::move(newPath);
  m_hasString.fill(true);  // the reader hands out every string, possibly empty
  return kOk;
}

// Built aside and taken over only when complete: a failed create keeps what
// the object held.
int CAPTURE_FILE::Create(const char* path, const char* modelName, int sampleRate, int frames, int points) {
  const int id = GetIndexOfModel(modelName);
  if (id < 0) return kUnknownModel;
  int pointCount = NumberOfPointsOfModel(id);
  if (pointCount == 0) pointCount = points;  // the free-points model takes the caller's count
  if (pointCount <= 0) return kNoPoints;
  // Refused before the conversion to unsigned below, where a negative count would turn into a huge
  // one. Zero frames are accepted and give a capture without coordinates.
  if (frames < 0) return kOutOfMemory;
  // A capture's size word is 32 bits: coordinates that cannot fit a file are refused.
  const std::uint64_t values = std::uint64_t(pointCount) * std::uint64_t(frames) * 3;
  if (kCaptureStringsOffset + values * 4 > UINT32_MAX) return kOutOfMemory;

  CAPTURE_IMAGE created;
  std::string newPath;
  try {
    if (path) newPath = path;
    // In memory a coordinate takes 8 bytes. A count beyond what a vector can hold throws
    // length_error rather than bad_alloc; both are reported as kOutOfMemory.
    created.coordinates.assign(std::size_t(values), 0.0);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::length_error&) {
    return kOutOfMemory;
  }

  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  // tm counts months from 0 and years from 1900, so tm_mon 0 and tm_year 124 are stored as 1 and
  // 2024. If the local time cannot be had, the date words keep their initial values.
  if (localtime_r(&now, &local)) {
    created.header.SetWord(CAPTURE_HEADER::kMonth, std::uint32_t(local.tm_mon + 1));
    created.header.SetWord(CAPTURE_HEADER::kDay, std::uint32_t(local.tm_mday));
    created.header.SetWord(CAPTURE_HEADER::kYear, std::uint32_t(local.tm_year + 1900));
    created.header.SetWord(CAPTURE_HEADER::kHour, std::uint32_t(local.tm_hour));
    created.header.SetWord(CAPTURE_HEADER::kMinute, std::uint32_t(local.tm_min));
  }
  created.version = 4;
  created.header.SetWord(CAPTURE_HEADER::kFrames, std::uint32_t(frames));
  created.header.SetWord(CAPTURE_HEADER::kPoints, std::uint32_t(pointCount));
  created.header.SetSampleRate(double(sampleRate));
  created.block.SetModelId(static_cast<unsigned char>(id));
  created.block.SetBlobFlag(0);
  created.block.SetReservedFloat(-1.0f);

  m_image = std::move(created);
  m_path = std::move(newPath);
  m_hasString = {};
  return kOk;
}

int CAPTURE_FILE::Save() {
  if (m_path.empty()) return kNoPath;
  return WriteTo(m_path.c_str());
}

// The new path is copied before writing, so once the file is written the capture takes the path by
// a move. After a failed write the old path stays, and a later Save still goes there. A null path
// reaches the writer as an empty one, not as kNoPath.
int CAPTURE_FILE::SaveAs(const char* path) {
  std::string newPath;
  try {
    if (path) newPath = path;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  const int result = WriteTo(newPath.c_str());
  if (result == kOk) m_path = std::move(newPath);
  return result;
}

// Always version 4; the held version stays as loaded.
int CAPTURE_FILE::WriteTo(const char* path) const {
  return MapWriteResult(WriteCaptureFile(path, 4, m_image));
}

// Hands out a copy: changing it does not change the capture. A null out is returned as null.
CAPTURE_HEADER* CAPTURE_FILE::GetHeader(CAPTURE_HEADER* out) const {
  if (out) *out = m_image.header;
  return out;
}

CAPTURE_BLOCK* CAPTURE_FILE::GetBlock(CAPTURE_BLOCK* out) const {
  if (out) *out = m_image.block;
  return out;
}

// An empty vector's data() need not be null, so absence is answered explicitly.
const unsigned char* CAPTURE_FILE::GetBlob() const {
  return m_image.blob.empty() ? nullptr : m_image.blob.data();
}

// The frame count is an unsigned 32-bit word and last is signed, so both are widened before
// comparing. With 100 frames, last may be 99 but not 100; with none, every range fails.
bool CAPTURE_FILE::CheckFrameRange(int first, int last) const {
  return first >= 0 && first <= last && std::int64_t(last) < std::int64_t(m_image.header.GetFrameCount());
}

// The index is not checked: it must be one of CAPTURE_IMAGE's four string indices. m_hasString
// tells a string that was set to "" from one never set.
const char* CAPTURE_FILE::GetString(int i) const {
  return m_hasString[i] ? m_image.strings[i].c_str() : nullptr;
}

bool CAPTURE_FILE::SetString(int i, const char* text) {
  std::string copy;
  if (text) {
    const std::size_t length = std::strlen(text);
    if (length > UINT32_MAX) return false;  // its length word could not hold it
    try {
      copy.assign(text, length);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // The held string is replaced only after the copy succeeded, so a failure keeps the old text,
  // and text may point into that same string.
  m_image.strings[i] = std::move(copy);
  m_hasString[i] = text != nullptr;
  // The four length words follow each other in the order of the strings, so i picks both. The
  // length leaves out the terminator and is 0 for an absent string.
  m_image.header.SetWord(CAPTURE_HEADER::kSubjectNameLength + i, std::uint32_t(m_image.strings[i].size()));
  return true;
}

// Each row holds all frames of one axis, and the three rows of a point lie together. With 100
// frames, point 2, axis 1 (Y) and first 10 give element (3 x 2 + 1) x 100 + 10 = 710. The axis is
// not checked and must be 0 to 2.
const double* CAPTURE_FILE::GetRow(int axis, int pointIndex, int first, int last) const {
  const std::uint32_t points = m_image.header.GetPointCount();
  if (pointIndex < 0 || std::uint32_t(pointIndex) >= points || !CheckFrameRange(first, last)) return nullptr;
  const std::size_t frames = m_image.header.GetFrameCount();
  // The index arithmetic relies on the header's counts matching the stored coordinates, so code
  // that changes either count must resize the coordinates with it.
  assert(m_image.coordinates.size() == std::size_t(points) * frames * 3);
  return m_image.coordinates.data() + (3 * std::size_t(pointIndex) + std::size_t(axis)) * frames +
         std::size_t(first);
}

// The name is looked up in the catalogue for the capture's model, and GetRow then checks the index
// against the points this capture really has.
const double* CAPTURE_FILE::GetRowByName(int axis, const char* pointName, int first, int last) const {
  const int pointIndex = GetIndexOfPoint(GetMarkerModelIndex(), pointName);
  if (pointIndex < 0) return nullptr;
  return GetRow(axis, pointIndex, first, last);
}

const double* CAPTURE_FILE::GetXRow(const char* pointName, int first, int last) const {
  return GetRowByName(0, pointName, first, last);
}
const double* CAPTURE_FILE::GetYRow(const char* pointName, int first, int last) const {
  return GetRowByName(1, pointName, first, last);
}
const double* CAPTURE_FILE::GetZRow(const char* pointName, int first, int last) const {
  return GetRowByName(2, pointName, first, last);
}
// Without frames LastFrame gives -1, the range 0..-1 fails the check and the result is null.
const double* CAPTURE_FILE::GetXRow(const char* pointName) const {
  return GetRowByName(0, pointName, 0, LastFrame(m_image.header.GetFrameCount()));
}
const double* CAPTURE_FILE::GetYRow(const char* pointName) const {
  return GetRowByName(1, pointName, 0, LastFrame(m_image.header.GetFrameCount()));
}
const double* CAPTURE_FILE::GetZRow(const char* pointName) const {
  return GetRowByName(2, pointName, 0, LastFrame(m_image.header.GetFrameCount()));
}

bool CAPTURE_FILE::SetRow(int axis, int pointIndex, const double* values, int first, int last) {
  if (!values) return false;
  const double* row = GetRow(axis, pointIndex, first, last);
  if (!row) return false;
  // GetRow does the checking but returns a const pointer; its distance from the start is used to
  // reach the same element for writing. The values must not overlap the target frames, since
  // memcpy does the copying.
  const std::size_t offset = std::size_t(row - m_image.coordinates.data());
  std::memcpy(m_image.coordinates.data() + offset, values, sizeof(double) * std::size_t(last - first + 1));
  return true;
}

// The caller's array must hold one value for each frame of the capture; with no frames nothing is
// copied and the answer is false.
bool CAPTURE_FILE::SetXRow(int pointIndex, const double* values) {
  return SetRow(0, pointIndex, values, 0, LastFrame(m_image.header.GetFrameCount()));
}
bool CAPTURE_FILE::SetYRow(int pointIndex, const double* values) {
  return SetRow(1, pointIndex, values, 0, LastFrame(m_image.header.GetFrameCount()));
}
bool CAPTURE_FILE::SetZRow(int pointIndex, const double* values) {
  return SetRow(2, pointIndex, values, 0, LastFrame(m_image.header.GetFrameCount()));
}

// Only the low byte of type counts: 257 is stored as flag 1, while 256 gives 0 and leaves the
// capture without a blob.
bool CAPTURE_FILE::SetBlob(const void* bytes, std::uint32_t size, int type) {
  // A type whose low byte is 0 would store a blob flagged as absent, which
  // saving drops: it is taken as "no blob".
  const unsigned char flag = static_cast<unsigned char>(type & 0xFF);
  m_image.blob = std::vector<unsigned char>();
  m_image.block.SetBlobFlag(0);
  m_image.block.SetBlobSize(0);
  if (!bytes || size == 0 || flag == 0) return true;
  try {
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    m_image.blob.assign(first, first + size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Flag and size are set only once the bytes are held, so a failed copy leaves all three saying
  // "no blob".
  m_image.block.SetBlobFlag(flag);
  m_image.block.SetBlobSize(size);
  return true;
}

void CAPTURE_FILE::SetGender(char gender) { m_image.block.SetGender(gender == 'F' ? 'F' : 'M'); }

// The loaded file is itself a small set of records, and its whole bytes become the content of one
// outer "file" record; ExtractAttachment opens that content again to find the name and the data. A
// file that cannot be loaded leaves the capture's records untouched.
int CAPTURE_FILE::AttachFile(const char* path) {
  FILE_TARMAN file;
  if (!path || !file.Load(path)) return -1;
  if (!m_image.records.Append("file", file.GetUsed(), file.GetData())) return -1;
  return 0;
}

bool CAPTURE_FILE::AddRecord(const char* tag, const void* bytes, std::uint32_t length) {
  return m_image.records.Append(tag, length, bytes);
}

bool CAPTURE_FILE::GetRecord(const char* tag, void* buffer, std::uint32_t capacity, int n) const {
  const TARMAN_RECORD record = m_image.records.Find(tag, n);
  // Null bytes mean no such record, whereas a record of length 0 is found and succeeds even with a
  // null buffer. A record shorter than capacity leaves the rest of the buffer as it was, and its
  // length is not reported.
  if (!record.bytes || record.length > capacity) return false;
  if (record.length > 0) {
    if (!buffer) return false;
    std::memcpy(buffer, record.bytes, record.length);
  }
  return true;
}
