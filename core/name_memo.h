// NAME_MEMO: what lookups by name answered, kept for the next call with the same name.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Per-frame code names the same entities on every call, mostly through
// literals of static tables, and in the same order frame after frame. The
// memo keys each answer by the address of the name. A call first tries the
// entry that was asked for after the previous call's entry last time, so a
// repeated sequence of names is answered by one address comparison a name;
// other calls go through a hash of the addresses. Only the first call for a name allocates. The owner clears
// the memo when the answers may have changed.
template <class T>
class NAME_MEMO {
 public:
  // The answer kept for name, else lookup(name), which is then kept. A hit
  // is confirmed by the text, so another name that comes to live at a reused
  // address is looked up afresh.
  template <class Lookup>
  T Get(const char* name, Lookup lookup) {
    if (!name) return lookup(name);
    ENTRY* entry = Find(name);
    if (entry && entry->text == name) return entry->answer;
    T answer = lookup(name);
    Keep(entry, name, answer);
    return answer;
  }
  // The same with a check of the answer instead of the text: a kept answer
  // that confirm refuses is looked up again, and a fresh one is kept only
  // when confirm accepts it. confirm tells whether the answer bears the name
  // (a name that came to live at a reused address fails it as well).
  template <class Lookup, class Confirm>
  T Get(const char* name, Lookup lookup, Confirm confirm) {
    if (!name) return lookup(name);
    ENTRY* entry = Find(name);
    if (entry && confirm(entry->answer)) return entry->answer;
    T answer = lookup(name);
    if (confirm(answer)) Keep(entry, name, answer);
    return answer;
  }
  void Clear() {
    m_entries.clear();
    m_index.clear();
    m_last = kNone;
  }

 private:
  struct ENTRY {
    const char* name;
    std::string text;
    T answer;
    size_t next;
  };
  static constexpr size_t kNone = size_t(-1);

  // The entry of that address, null when there is none. Each entry
  // remembers the one asked for after it, the first guess of the next call.
  ENTRY* Find(const char* name) {
    size_t i = m_last < m_entries.size() ? m_entries[m_last].next : kNone;
    if (i >= m_entries.size() || m_entries[i].name != name) {
      const auto found = m_index.find(name);
      if (found == m_index.end()) return nullptr;
      i = found->second;
    }
    Follow(i);
    return &m_entries[i];
  }
  void Follow(size_t i) {
    if (m_last < m_entries.size()) m_entries[m_last].next = i;
    m_last = i;
  }
  void Keep(ENTRY* entry, const char* name, const T& answer) {
    if (entry) {
      entry->text = name;
      entry->answer = answer;
      return;
    }
    // The entry first: an index never names an entry that failed to come.
    m_entries.push_back({name, std::string(name), answer, kNone});
    Follow(m_entries.size() - 1);
    m_index[name] = m_entries.size() - 1;
  }

  std::vector<ENTRY> m_entries;
  std::unordered_map<const char*, size_t> m_index;
  size_t m_last = kNone;
};
