// NAME_MEMO: what lookups by name answered, kept for the next call with the same name.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>

// Per-frame code names the same entities on every call, mostly through
// literals of static tables. The memo keys each answer by the address of the
// name and confirms a hit by the text, so another name that comes to live at
// a reused address is looked up afresh. Only the first call for a name
// allocates. The owner clears the memo when the answers may have changed.
template <class T>
class NAME_MEMO {
 public:
  // The answer kept for name, else lookup(name), which is then kept.
  template <class Lookup>
  T Get(const char* name, Lookup lookup) {
    return Get(name, lookup, [](const T&) { return true; });
  }
  // The same with a check of the answer: a kept answer that confirm refuses
  // is looked up again, and a fresh one is kept only when confirm accepts it.
  template <class Lookup, class Confirm>
  T Get(const char* name, Lookup lookup, Confirm confirm) {
    if (!name) return lookup(name);
    const auto found = m_answers.find(name);
    if (found != m_answers.end() && found->second.first == name && confirm(found->second.second))
      return found->second.second;
    T answer = lookup(name);
    if (confirm(answer)) m_answers[name] = {std::string(name), answer};
    return answer;
  }
  void Clear() { m_answers.clear(); }

 private:
  std::unordered_map<const char*, std::pair<std::string, T>> m_answers;
};
