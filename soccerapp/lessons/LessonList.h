// CLessonList: the named lesson scripts of a kick, read from the capture's lesson blob, and the current lesson.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lessons of one document, in blob order: a name and a script text each
// (bytes as stored: no encoding is assumed). The current lesson is an index,
// -1 exactly when the list is empty.
//
// Lesson blob (capture blob of type 2; integers 32-bit little-endian):
//   0                4 bytes   N, the number of lessons
//   4 + 264 i        4 bytes   script length of lesson i
//   8 + 264 i        4 bytes   name length of lesson i (at most 256)
//   12 + 264 i     256 bytes   name of lesson i (its first name-length bytes)
//   4 + 264 N                  the N scripts back to back, without terminators
// Bytes after the last script are not read.
class CLessonList {
 public:
  static constexpr std::size_t kHeaderSize = 264;
  static constexpr std::size_t kNameSize = 256;

  CLessonList() = default;
  virtual ~CLessonList() = default;

  // Replaces the list by the lessons of a type-2 blob: each script is cut at
  // its first zero byte, lessons with an empty script are dropped, and the
  // first lesson left becomes current. A blob whose count, lengths or their
  // sum do not fit its size, or with a name longer than 256 bytes, gives an
  // empty list; nothing is read outside the size bytes. A null blob changes
  // nothing. True when the blob was consistent.
  bool LoadBlob(const unsigned char* bytes, std::size_t size);

  int GetCount() const { return int(m_scripts.size()); }
  bool IsEmpty() const { return m_scripts.empty(); }
  int GetCurrent() const { return m_current; }
  // current := i when 0 <= i < count; false (and no change) otherwise.
  bool SetCurrent(int i);
  // The next and the previous lesson, cyclically (the lesson bar's ">>" and
  // "<<"); nothing on an empty list.
  void SelectNext();
  void SelectPrevious();
  // Copies of the current lesson's name and script; empty when there is none.
  std::string GetCurrentName() const;
  std::string GetCurrentScript() const;
  const std::string& GetName(int i) const { return m_names.at(std::size_t(i)); }
  const std::string& GetScript(int i) const { return m_scripts.at(std::size_t(i)); }
  bool IsScriptEmpty(int i) const { return m_scripts.at(std::size_t(i)).empty(); }

  // Removes lesson i (nothing when out of range). The current index follows
  // its lesson: it moves down by one when i lies before it, or when i was
  // current and not the first; -1 once the list is empty.
  void RemoveAt(int i);
  // Removes every lesson with an empty script; returns how many.
  int RemoveEmpty();
  void Clear();

 private:
  std::vector<std::string> m_scripts;
  std::vector<std::string> m_names;
  int m_current = -1;
};
