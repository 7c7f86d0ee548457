// TARMAN: buffer of tagged records; FILE_TARMAN wraps a whole file as two records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// View of one record's bytes inside a TARMAN, as Find returns it; {null, 0}
// when the record is absent. Valid until the buffer changes.
struct TARMAN_RECORD {
  const unsigned char* bytes;
  std::uint32_t length;
};

// Records laid back to back from offset 0, no header, no padding:
//   4 bytes  tag (usually four printable characters, no terminator)
//   4 bytes  u32 length n, little-endian
//   n bytes  the record's bytes (possibly another TARMAN: nested records)
// The buffer holds exactly its used bytes; Save writes those and nothing else.
// Tags given by callers are four characters; a shorter zero-terminated tag is
// compared as if padded with zero bytes. Walks over the records stop at the
// first record whose header or stated length reaches past the used bytes, so
// a corrupt trailer read from a file is never followed.
// All operations report by their result, except Copy (and with it the copy
// constructor and assignment), which throws ERROR_EXCEPTION code 1 when memory fails.
class TARMAN {
 public:
  TARMAN();
  // A copy of a raw buffer; empty when the block cannot be allocated.
  TARMAN(const void* bytes, std::uint32_t length);
  TARMAN(const TARMAN& other);
  TARMAN& operator=(const TARMAN& other);
  // Moves take the other's block and leave it empty; they never throw.
  TARMAN(TARMAN&& other) noexcept;
  TARMAN& operator=(TARMAN&& other) noexcept;
  virtual ~TARMAN();

  // Reads the whole file as the raw buffer. On failure to open, the buffer is
  // unchanged; on a later failure it is left empty.
  virtual bool Load(const char* path);
  // Writes the used bytes as the whole file, through a temporary file beside
  // it: a failed save keeps the old file. An empty buffer writes an empty file
  // and reports false.
  virtual bool Save(const char* path) const;

  // used = 0; the block stays allocated for reuse.
  void Clear() { m_used = 0; }
  // Releases the block.
  void Free();
  // Makes this buffer hold the other's used bytes.
  void Copy(const TARMAN& other);

  // Appends one record; false (buffer unchanged) when memory fails or the
  // buffer would pass 4 GiB.
  bool Append(const char* tag, std::uint32_t length, const void* bytes);
  // The n-th (0-based) record with that tag.
  TARMAN_RECORD Find(const char* tag, int n) const;
  int Count(const char* tag) const;
  // Removes the n-th record with that tag; nothing when absent or memory fails.
  void Remove(const char* tag, int n);

  const unsigned char* GetData() const { return m_data.get(); }
  std::uint32_t GetUsed() const { return m_used; }
  std::uint32_t GetCapacity() const { return m_capacity; }

  // Compares two tags over their four bytes.
  static bool SameTag(const char* a, const char* b);
  // The part of a path after its last backslash or slash, or the whole path.
  static const char* FileNamePart(const char* path);

 protected:
  void Swap(TARMAN& other);

 private:
  // Offset of the n-th record with the tag, or -1.
  std::int64_t FindOffset(const char* tag, int n) const;

  std::uint32_t m_used;
  std::uint32_t m_capacity;
  std::unique_ptr<unsigned char[]> m_data;
};

// A TARMAN whose Load reads any file and holds it as exactly two records:
// "fnam" (the file's name without folders, no terminator) and "fdat" (its bytes).
// A buffer read from a capture is outside input: it may lack either record,
// and its "fnam" may hold folders or anything else.
class FILE_TARMAN : public TARMAN {
 public:
  FILE_TARMAN() = default;
  // A copy of the bytes of one "file" record.
  FILE_TARMAN(const void* bytes, std::uint32_t length) : TARMAN(bytes, length) {}

  // On failure the buffer is left as it was.
  bool Load(const char* path) override;

  // The "fnam" text up to its first zero byte, if any; none without "fnam".
  std::optional<std::string> GetName() const;
  // True when "fnam" equals the part of name after its last '\' or '/'
  // (the whole name when it has neither), 'A'-'Z' compared as 'a'-'z'. A
  // buffer without "fnam" has no name and matches nothing.
  bool HasName(const char* name) const;
  // Writes the "fdat" bytes (an empty file when "fdat" is empty) as
  // folder + "/" + the file-name part of "fnam", created or replaced through
  // a temporary file. False, nothing written, without both records, when
  // that part is empty, "." or "..", or when the file cannot be written.
  bool SaveToFolder(const char* folder) const;
};
