// CLessonList: the lesson blob read with every count and length checked against its size, and the current lesson.
#include "soccerapp/lessons/LessonList.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/byte_reader.h"

// Turns a lesson blob into two parallel vectors, scripts and names, with m_current indexing both.
// LoadBlob checks the header block before sizing anything by the count, and the 64-bit sum of the
// script lengths before taking scripts. It fills local vectors that are moved in once the reads
// have succeeded, and since Clear runs first, a refused blob leaves the list empty. RemoveEmpty
// then works through RemoveAt, which erases from both vectors and keeps m_current valid for the
// getters of the current lesson.
bool CLessonList::LoadBlob(const unsigned char* bytes, std::size_t size) {
  if (bytes == nullptr) return false;
  Clear();
  BYTE_READER reader(bytes, size);
  std::uint32_t count = 0;
  if (!reader.ReadU32(count)) return false;
  // All headers first: their lengths, in 64 bits, must fit the bytes after them.
  const std::uint64_t headers = std::uint64_t(count) * kHeaderSize;
  if (!reader.HasLeft(headers)) return false;
  std::vector<std::uint32_t> scriptLengths(count);
  std::vector<std::string> names(count);
  std::uint64_t scriptBytes = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t nameLength = 0;
    const std::uint8_t* name = nullptr;
    if (!reader.ReadU32(scriptLengths[i]) || !reader.ReadU32(nameLength) || nameLength > kNameSize ||
        (name = reader.Take(kNameSize)) == nullptr) {
      return false;
    }
    names[i].assign(reinterpret_cast<const char*>(name), nameLength);
    scriptBytes += scriptLengths[i];
  }
  if (!reader.HasLeft(scriptBytes)) return false;
  std::vector<std::string> scripts(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* script = reader.Take(scriptLengths[i]);
    if (script == nullptr) return false;
    const void* zero = std::memchr(script, 0, scriptLengths[i]);
    const std::size_t kept = zero ? std::size_t(static_cast<const std::uint8_t*>(zero) - script) : scriptLengths[i];
    scripts[i].assign(reinterpret_cast<const char*>(script), kept);
  }
  m_scripts = std::move(scripts);
  m_names = std::move(names);
  m_current = m_scripts.empty() ? -1 : 0;
  RemoveEmpty();
  m_current = m_scripts.empty() ? -1 : 0;
  return true;
}

bool CLessonList::SetCurrent(int i) {
  if (i < 0 || i >= GetCount()) return false;
  m_current = i;
  return true;
}

void CLessonList::SelectNext() {
  if (!IsEmpty()) m_current = (m_current + 1) % GetCount();
}

void CLessonList::SelectPrevious() {
  // Adding the count keeps the left side of % from going negative: from lesson 0 of 3, (0 + 3 - 1)
  // % 3 = 2, the last one.
  if (!IsEmpty()) m_current = (m_current + GetCount() - 1) % GetCount();
}

std::string CLessonList::GetCurrentName() const {
  return m_current >= 0 ? m_names[std::size_t(m_current)] : std::string();
}

std::string CLessonList::GetCurrentScript() const {
  return m_current >= 0 ? m_scripts[std::size_t(m_current)] : std::string();
}

void CLessonList::RemoveAt(int i) {
  if (i < 0 || i >= GetCount()) return;
  m_scripts.erase(m_scripts.begin() + i);
  m_names.erase(m_names.begin() + i);
  // With lesson 2 current, removing 1 or 2 gives index 1; with lesson 0 current, removing 0 leaves
  // index 0, now the lesson that followed.
  if (i < m_current || (i == m_current && i > 0)) --m_current;
  if (m_scripts.empty()) m_current = -1;
}

int CLessonList::RemoveEmpty() {
  int removed = 0;
  // From the back, so that an erase shifts only lessons already checked.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (m_scripts[std::size_t(i)].empty()) {
      RemoveAt(i);
      ++removed;
    }
  }
  return removed;
}

void CLessonList::Clear() {
  m_scripts.clear();
  m_names.clear();
  m_current = -1;
}
