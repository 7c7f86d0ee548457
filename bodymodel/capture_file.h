// CAPTURE_FILE: one capture in memory, loaded, created, copied and saved, its rows found by marker name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "bodymodel/capture_format.h"

// Holds one capture: the path it came from, its version, the header and model
// block, the four subject strings, the coordinates, the blob and the trailing
// records (attached files, events, club data).
//
// Coordinates are doubles in mm, P points x 3 axes x F frames; point p, axis a
// (0 X, 1 Y, 2 Z), frame f (0-based) is element (3p + a) x F + f. A value of
// 1e10 or more marks a missing sample. Point p is the catalogue's point index
// p of the marker-set model in block byte 0, so rows are also found by point
// name through the catalogue.
//
// Absent data: a subject string never set (a new capture) reads as null; no
// blob reads as null with size 0; an empty object (before a successful Load or
// Create, or after Close) has version -1, no path, no points and no frames.
// Pointers handed out point into the object and stay valid until that member
// changes or the object goes.
//
// Results: Load, Create, Save and SaveAs return the codes below and never
// throw; on any failure the object keeps what it held. Copying throws
// ERROR_EXCEPTION code 1 (or std::bad_alloc) when memory fails.
class CAPTURE_FILE {
 public:
  // Result codes of Load, Create, Save and SaveAs.
  enum RESULT {
    kOk = 0,
    kCannotOpen = 1,       // Load: cannot be opened; Save: cannot be created
    kShortRead = 2,        // the file could not be read whole
    kShortWrite = 3,       // short write, or the blob is flagged but missing
    kOutOfMemory = 4,
    kBadLayout = 5,        // bad magic, size or layout
    kBadVersion = 6,       // a version character other than '1', '2' or '4'
    kUnknownModel = 7,     // the marker-set model is not in the catalogue
    kNoPath = 9,           // Save on an object that has no path
    kOtherFailure = 10,
    kNoPoints = 11,        // Create: the model has no points and none were given
  };

  // Starts empty, then Load (path); its result goes to *result.
  CAPTURE_FILE(const char* path, int* result);
  // Starts empty, then Create (...); its result goes to *result.
  CAPTURE_FILE(const char* path, int* result, const char* modelName, int sampleRate, int frames,
               int points);
  // A deep copy. A blob comes along only when the source holds one (flag set,
  // at least 1 byte); otherwise the copy has none, flag 0 and size 0.
  CAPTURE_FILE(const CAPTURE_FILE& other);
  CAPTURE_FILE& operator=(const CAPTURE_FILE&) = delete;
  ~CAPTURE_FILE() = default;

  // Reads a capture file. A version-'1' file is taken as the golfer model 11.
  int Load(const char* path);
  // A new version-4 capture of the named catalogue model dated now, all
  // coordinates 0. The point count is the catalogue's; for a model with none
  // (the free-points model) the given points. A null or empty path makes a
  // capture without a path.
  int Create(const char* path, const char* modelName, int sampleRate, int frames, int points);
  // Writes the capture as version 4 to its path, through a temporary file
  // beside it: a failed save keeps the old file. The held version is kept.
  int Save();
  // As Save, to the given path, which becomes the capture's path on success.
  int SaveAs(const char* path);
  // Returns the object to empty; may be called any number of times.
  void Close();

  CAPTURE_HEADER* GetHeader(CAPTURE_HEADER* out) const;
  CAPTURE_BLOCK* GetBlock(CAPTURE_BLOCK* out) const;
  const char* GetSubjectName() const { return GetString(CAPTURE_IMAGE::kSubjectName); }
  const char* GetPlaceName() const { return GetString(CAPTURE_IMAGE::kPlaceName); }
  const char* GetComment() const { return GetString(CAPTURE_IMAGE::kComment); }
  const char* GetFigureSetName() const { return GetString(CAPTURE_IMAGE::kFigureSetName); }
  int GetMarkerModelIndex() const { return m_image.block.GetModelId(); }
  const unsigned char* GetBlob() const;
  std::uint32_t GetBlobSize() const { return m_image.block.GetBlobSize(); }
  int GetVersion() const { return m_image.version; }
  int GetNumPoints() const { return int(m_image.header.GetPointCount()); }
  // True when 0 <= first <= last < F.
  bool CheckFrameRange(int first, int last) const;

  // Rows: a pointer to frame `first` of the point's row, through which the
  // caller reads frames first..last; null when the point index is outside
  // 0..P-1 (or the name is not a point of the capture's model) or the range
  // fails CheckFrameRange. Without a range: frames 0..F-1.
  const double* GetXRow(int pointIndex, int first, int last) const { return GetRow(0, pointIndex, first, last); }
  const double* GetYRow(int pointIndex, int first, int last) const { return GetRow(1, pointIndex, first, last); }
  const double* GetZRow(int pointIndex, int first, int last) const { return GetRow(2, pointIndex, first, last); }
  const double* GetXRow(const char* pointName, int first, int last) const;
  const double* GetYRow(const char* pointName, int first, int last) const;
  const double* GetZRow(const char* pointName, int first, int last) const;
  const double* GetXRow(const char* pointName) const;
  const double* GetYRow(const char* pointName) const;
  const double* GetZRow(const char* pointName) const;
  // Copies last - first + 1 values into frames first..last of the row; false,
  // nothing copied, under the getters' conditions or when values is null.
  bool SetXRow(int pointIndex, const double* values, int first, int last) { return SetRow(0, pointIndex, values, first, last); }
  bool SetYRow(int pointIndex, const double* values, int first, int last) { return SetRow(1, pointIndex, values, first, last); }
  bool SetZRow(int pointIndex, const double* values, int first, int last) { return SetRow(2, pointIndex, values, first, last); }
  bool SetXRow(int pointIndex, const double* values);
  bool SetYRow(int pointIndex, const double* values);
  bool SetZRow(int pointIndex, const double* values);

  // Keep a copy of the text and its length in header words 4..7; a null text
  // makes the string absent. False when the copy cannot be allocated.
  bool SetSubjectName(const char* text) { return SetString(CAPTURE_IMAGE::kSubjectName, text); }
  bool SetPlaceName(const char* text) { return SetString(CAPTURE_IMAGE::kPlaceName, text); }
  bool SetComment(const char* text) { return SetString(CAPTURE_IMAGE::kComment, text); }
  bool SetFigureSetName(const char* text) { return SetString(CAPTURE_IMAGE::kFigureSetName, text); }
  // Keeps a copy of size bytes with the type's low byte as the blob flag when
  // bytes are given, size > 0 and that low byte is not 0; otherwise the
  // capture has no blob (flag 0, size 0). False only when the copy cannot be
  // allocated (the capture then has no blob).
  bool SetBlob(const void* bytes, std::uint32_t size, int type);
  // Header word 13: the club kind letter and three signed bytes.
  void SetClub(const std::array<unsigned char, 4>& club) { m_image.header.SetClub(club); }
  // 'M' or 'F' are stored as given; any other character stores 'M'.
  void SetGender(char gender);
  void SetSkin(signed char skin) { m_image.block.SetSkin(skin); }
  // Model block byte 9: 0 asks the body model to estimate the joint centres
  // from the markers, any other value to take the markers as they are.
  void SetMarkerSetFlag(unsigned char flag) { m_image.block.SetMarkerSetFlag(flag); }
  // Header words 8..12: month, day, year, hour, minute.
  void SetDate(int year, int month, int day, int hour, int minute) {
    m_image.header.SetWord(CAPTURE_HEADER::kMonth, std::uint32_t(month));
    m_image.header.SetWord(CAPTURE_HEADER::kDay, std::uint32_t(day));
    m_image.header.SetWord(CAPTURE_HEADER::kYear, std::uint32_t(year));
    m_image.header.SetWord(CAPTURE_HEADER::kHour, std::uint32_t(hour));
    m_image.header.SetWord(CAPTURE_HEADER::kMinute, std::uint32_t(minute));
  }
  // Header words 2-3: frames per second, kept exactly (59.94 stays 59.94).
  void SetSampleRate(double framesPerSecond) { m_image.header.SetSampleRate(framesPerSecond); }
  // Header words 14-19: the direction of the target, as the capture system
  // recorded it (the golfer models replace it with an "RC3O" target line).
  void SetTargetDirection(double x, double y, double z) {
    m_image.header.SetTargetDirection(0, x);
    m_image.header.SetTargetDirection(1, y);
    m_image.header.SetTargetDirection(2, z);
  }
  // The path the capture was loaded from or last saved to; empty when none.
  const std::string& GetPath() const { return m_path; }
  // Exchanges the whole contents (path included) with other.
  void Swap(CAPTURE_FILE& other) noexcept {
    std::swap(m_path, other.m_path);
    std::swap(m_image, other.m_image);
    std::swap(m_hasString, other.m_hasString);
  }

  // Appends the file as one "file" record holding "fnam" (the name without
  // folders, no terminator) and "fdat" (its bytes). -1 when the file cannot
  // be read or stored, else 0.
  int AttachFile(const char* path);
  // The name ("fnam", up to a zero byte) of the i-th attached file: empty
  // for a "file" record without one; none when i is outside 0..count - 1.
  std::optional<std::string> GetAttachmentName(int i) const;
  // Writes the first attached file whose name matches the file-name part of
  // name (after its last '/' or '\'; letters compared without case; a stored
  // name holding a zero byte matches nothing) into the existing folder, as
  // folder/<file-name part>, or, when that is taken, as folder/base.<n>.ext
  // for the first counter n = 0, 1, ... that names nothing (base and ext: the
  // file-name part without and with its extension; "ext" may be empty). The
  // folders of name are never followed: "../logo.bmp" is written as
  // folder/logo.bmp. Each try creates the file exclusively, so nothing
  // existing is ever overwritten. Returns the path written; empty when the
  // folder does not exist, the file-name part is empty, "." or "..", no
  // attachment matches, it has no bytes, or the file cannot be written whole
  // (a partly written file is removed).
  std::string ExtractAttachment(const char* folder, const char* name) const;
  // Forgets every record, of any tag.
  void ClearAttachments() { m_image.records.Free(); }
  // Appends one record; false on memory failure.
  bool AddRecord(const char* tag, const void* bytes, std::uint32_t length);
  // Copies the n-th (0-based) record with that tag into buffer, which holds
  // capacity bytes; false, nothing copied, when there is no such record or it
  // does not fit.
  bool GetRecord(const char* tag, void* buffer, std::uint32_t capacity, int n) const;
  // Length of the first record with that tag, 0 when there is none.
  std::uint32_t GetRecordLength(const char* tag) const { return m_image.records.Find(tag, 0).length; }
  // Removes the n-th record with that tag; nothing when there is none.
  void RemoveRecord(const char* tag, int n) { m_image.records.Remove(tag, n); }

 private:
  const char* GetString(int i) const;
  bool SetString(int i, const char* text);
  const double* GetRow(int axis, int pointIndex, int first, int last) const;
  const double* GetRowByName(int axis, const char* pointName, int first, int last) const;
  bool SetRow(int axis, int pointIndex, const double* values, int first, int last);
  int WriteTo(const char* path) const;

  std::string m_path;  // empty: no path
  // version (-1 when empty), header, block, strings, coordinates, blob and records.
  CAPTURE_IMAGE m_image;
  std::array<bool, 4> m_hasString = {};
};
