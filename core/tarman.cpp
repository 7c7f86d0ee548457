// TARMAN and FILE_TARMAN: records appended, found, counted, removed, loaded and saved.
#include "core/tarman.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "core/byte_reader.h"
#include "core/error_exception.h"
#include "core/replace_file.h"

namespace {

// Keeps tagged records back to back in one heap block and reads or writes that block as a whole
// file. The shared state is the block, its used bytes and its capacity, with used never above
// capacity. Append writes behind the used bytes; FindOffset walks the records from offset 0, and
// both Find and Remove rely on the offset it has checked. FILE_TARMAN builds two records in a
// fresh buffer and swaps them in, then reads them back through Find. The 8 header bytes are 4 of
// tag and 4 of length.
constexpr std::uint32_t kRecordHeaderSize = 8;

// A caller's tag as its four bytes: reading stops at a terminator and the
// rest is taken as zero bytes, so "fil" never reads past its literal.
void NormaliseTag(const char* tag, unsigned char out[4]) {
  // A null tag counts as already ended and becomes four zero bytes. Once set, ended stays set, so
  // the test below no longer touches tag[i].
  bool ended = tag == nullptr;
  for (int i = 0; i < 4; ++i) {
    if (!ended && tag[i] == '\0') ended = true;
    out[i] = ended ? 0 : static_cast<unsigned char>(tag[i]);
  }
}

// Each caller here asks for at least one byte, so a null result tells it that the allocation
// failed.
unsigned char* NewBlock(std::uint64_t size) {
  if (size == 0) return nullptr;
  return new (std::nothrow) unsigned char[size];
}

// Closes the file on every return path of Load; unique_ptr does not call its deleter for a null
// pointer, so a failed fopen never reaches fclose.
struct FILE_CLOSER {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TARMAN::TARMAN() : m_used(0), m_capacity(0) {}

TARMAN::TARMAN(const void* bytes, std::uint32_t length) : m_used(0), m_capacity(0) {
  if (length == 0 || !bytes) return;
  m_data.reset(NewBlock(length));
  if (!m_data) return;
  std::memcpy(m_data.get(), bytes, length);
  m_used = m_capacity = length;
}

TARMAN::TARMAN(const TARMAN& other) : m_used(0), m_capacity(0) { Copy(other); }

TARMAN& TARMAN::operator=(const TARMAN& other) {
  Copy(other);
  return *this;
}

TARMAN::TARMAN(TARMAN&& other) noexcept : m_used(0), m_capacity(0) { Swap(other); }

TARMAN& TARMAN::operator=(TARMAN&& other) noexcept {
  if (this != &other) {
    // Without this the swap would hand the old block to other instead of leaving it empty.
    Free();
    Swap(other);
  }
  return *this;
}

TARMAN::~TARMAN() = default;

void TARMAN::Free() {
  m_data.reset();
  m_used = 0;
  m_capacity = 0;
}

void TARMAN::Copy(const TARMAN& other) {
  if (this == &other) return;
  // A large enough block is reused: with capacity 100 and 40 bytes to copy, capacity stays 100.
  // Otherwise the new block is obtained before the old one is released, so a throw leaves this
  // buffer unchanged.
  if (m_capacity < other.m_used) {
    unsigned char* block = NewBlock(other.m_used);
    if (!block) throw ERROR_EXCEPTION(1, "Out of memory using TARMAN's Copy function", nullptr, nullptr);
    m_data.reset(block);
    m_capacity = other.m_used;
  }
  if (other.m_used > 0) std::memcpy(m_data.get(), other.m_data.get(), other.m_used);
  m_used = other.m_used;
}

void TARMAN::Swap(TARMAN& other) {
  std::swap(m_used, other.m_used);
  std::swap(m_capacity, other.m_capacity);
  std::swap(m_data, other.m_data);
}

bool TARMAN::Load(const char* path) {
  if (!path) return false;
  std::unique_ptr<std::FILE, FILE_CLOSER> file(std::fopen(path, "rb"));
  if (!file) return false;
  // From here used is 0, so any later failing return leaves an empty buffer.
  Clear();
  if (fseeko(file.get(), 0, SEEK_END) != 0) return false;
  const off_t length = ftello(file.get());
  if (length < 0 || fseeko(file.get(), 0, SEEK_SET) != 0) return false;
  // Checked before narrowing: a length of 4294967296 would become 0 as 32 bits.
  if (std::uint64_t(length) > UINT32_MAX) {
    Free();
    return false;
  }
  const std::uint32_t size = std::uint32_t(length);
  if (size > m_capacity) {
    // The old contents are already given up, so the old block goes first and the two never
    // coexist. Capacity drops to 0 with it, which stays true if the allocation fails.
    Free();
    m_data.reset(NewBlock(size));
    if (!m_data) return false;
    m_capacity = size;
  }
  if (size > 0 && std::fread(m_data.get(), 1, size, file.get()) != size) return false;
  m_used = size;
  return true;
}

bool TARMAN::Save(const char* path) const {
  if (!path) return false;
  if (WriteFileReplacing(path, m_data.get(), m_used) != REPLACE_RESULT::kDone) return false;
  return m_used > 0;
}

bool TARMAN::Append(const char* tag, std::uint32_t length, const void* bytes) {
  if (length > 0 && !bytes) return false;
  // Summed in 64 bits: 4294967290 used bytes plus an empty record give 4294967298, which would
  // wrap to 2 in 32 bits.
  const std::uint64_t newUsed = std::uint64_t(m_used) + length + kRecordHeaderSize;
  if (newUsed > UINT32_MAX) return false;
  if (newUsed > m_capacity) {
    std::unique_ptr<unsigned char[]> block(NewBlock(newUsed));
    if (!block) return false;
    if (m_used > 0) std::memcpy(block.get(), m_data.get(), m_used);
    m_data = std::move(block);
    m_capacity = std::uint32_t(newUsed);
  }
  unsigned char* record = m_data.get() + m_used;
  NormaliseTag(tag, record);
  StoreU32LE(record + 4, length);
  if (length > 0) std::memcpy(record + kRecordHeaderSize, bytes, length);
  m_used = std::uint32_t(newUsed);
  return true;
}

std::int64_t TARMAN::FindOffset(const char* tag, int n) const {
  if (n < 0) return -1;
  unsigned char wanted[4];
  NormaliseTag(tag, wanted);
  int matches = 0;
  std::uint64_t offset = 0;
  // The length check below keeps offset from passing m_used, so this unsigned subtraction cannot
  // wrap. With 30 bytes used and a record at 12, lengths up to 30 - 12 - 8 = 10 are accepted and
  // 11 ends the walk.
  while (m_used - offset >= kRecordHeaderSize) {
    const unsigned char* record = m_data.get() + offset;
    const std::uint64_t length = LoadU32LE(record + 4);
    if (length > m_used - offset - kRecordHeaderSize) break;  // reaches past the used bytes
    // The counter moves only on a matching tag; for n = 1 the first match compares 0 and the
    // second returns.
    if (std::memcmp(record, wanted, 4) == 0 && matches++ == n) return std::int64_t(offset);
    offset += kRecordHeaderSize + length;
  }
  return -1;
}

TARMAN_RECORD TARMAN::Find(const char* tag, int n) const {
  const std::int64_t offset = FindOffset(tag, n);
  if (offset < 0) return {nullptr, 0};
  const unsigned char* record = m_data.get() + offset;
  // An empty record gives a non-null pointer with length 0, which tells it apart from an absent
  // one.
  return {record + kRecordHeaderSize, LoadU32LE(record + 4)};
}

int TARMAN::Count(const char* tag) const {
  unsigned char wanted[4];
  NormaliseTag(tag, wanted);
  int count = 0;
  std::uint64_t offset = 0;
  while (m_used - offset >= kRecordHeaderSize) {
    const unsigned char* record = m_data.get() + offset;
    const std::uint64_t length = LoadU32LE(record + 4);
    // Stops where FindOffset stops, so Find succeeds for n from 0 to Count - 1.
    if (length > m_used - offset - kRecordHeaderSize) break;
    if (std::memcmp(record, wanted, 4) == 0) ++count;
    offset += kRecordHeaderSize + length;
  }
  return count;
}

void TARMAN::Remove(const char* tag, int n) {
  const std::int64_t found = FindOffset(tag, n);
  if (found < 0) return;
  const std::uint32_t offset = std::uint32_t(found);
  // FindOffset has checked that the record lies within the used bytes, so neither this sum nor the
  // subtraction below can wrap.
  const std::uint32_t recordSize = kRecordHeaderSize + LoadU32LE(m_data.get() + offset + 4);
  const std::uint32_t newUsed = m_used - recordSize;
  if (newUsed == 0) {
    Free();
    return;
  }
  std::unique_ptr<unsigned char[]> block(NewBlock(newUsed));
  if (!block) return;
  std::memcpy(block.get(), m_data.get(), offset);
  // Closes the gap: with 30 bytes used and a 10-byte record at 12, 12 bytes are copied before it
  // and 8 after.
  std::memcpy(block.get() + offset, m_data.get() + offset + recordSize, m_used - offset - recordSize);
  m_data = std::move(block);
  m_used = m_capacity = newUsed;
}

bool TARMAN::SameTag(const char* a, const char* b) {
  unsigned char ta[4], tb[4];
  NormaliseTag(a, ta);
  NormaliseTag(b, tb);
  return std::memcmp(ta, tb, 4) == 0;
}

const char* TARMAN::FileNamePart(const char* path) {
  if (!path) return "";
  const char* backslash = std::strrchr(path, '\\');
  const char* slash = std::strrchr(path, '/');
  const char* last = backslash > slash ? backslash : slash;
  // The result points into path, so it lives only as long as path; a path ending in a separator
  // gives an empty string.
  return last ? last + 1 : path;
}

// The file is read whole into a temporary buffer and the two records are built
// in a fresh one; only when both are stored does this buffer take them over.
bool FILE_TARMAN::Load(const char* path) {
  TARMAN contents;
  if (!contents.TARMAN::Load(path)) return false;
  const char* name = FileNamePart(path);
  const std::size_t nameLength = std::strlen(name);
  if (nameLength > UINT32_MAX) return false;
  TARMAN records;
  if (!records.Append("fnam", std::uint32_t(nameLength), name)) return false;
  // An empty file passes length 0 with a null pointer, which Append accepts, so "fdat" still
  // exists.
  if (!records.Append("fdat", contents.GetUsed(), contents.GetData())) return false;
  Swap(records);
  return true;
}

std::optional<std::string> FILE_TARMAN::GetName() const {
  const TARMAN_RECORD name = Find("fnam", 0);
  if (!name.bytes) return std::nullopt;
  const char* text = reinterpret_cast<const char*>(name.bytes);
  // The record need not hold a terminator, so the scan is bounded by its length.
  return std::string(text, strnlen(text, name.length));
}

bool FILE_TARMAN::HasName(const char* name) const {
  const std::optional<std::string> stored = GetName();
  if (!stored || !name) return false;
  // Only the argument is cut to its last part; a stored name that contains a separator therefore
  // matches nothing.
  const char* wanted = FileNamePart(name);
  if (std::strlen(wanted) != stored->size()) return false;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < stored->size(); ++i) {
    if (fold((*stored)[i]) != fold(wanted[i])) return false;
  }
  return true;
}

bool FILE_TARMAN::SaveToFolder(const char* folder) const {
  const std::optional<std::string> stored = GetName();
  const TARMAN_RECORD data = Find("fdat", 0);
  // Tests the pointer, not the length, so an empty "fdat" still writes a file.
  if (!folder || !stored || !data.bytes) return false;
  // The name is file content: only its last part is used, never a way up or out.
  const std::string name = FileNamePart(stored->c_str());
  // Tested after the folders are cut off: "a/.." arrives here as ".." and "a/" as an empty name.
  if (name.empty() || name == "." || name == "..") return false;
  const std::string path = std::string(folder) + "/" + name;
  return WriteFileReplacing(path.c_str(), data.bytes, data.length) == REPLACE_RESULT::kDone;
}
