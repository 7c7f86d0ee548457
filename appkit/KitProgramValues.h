// CKitProgramValues: the values a program keeps between its documents, reached by the names they are saved under.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

// A program keeps a few ints that outlive any one document: the switches of
// its hints ("do not show again"), the start of the last played range, its
// display units, the resolution of the next capture opened. The application
// owns them (and writes most to its settings); its documents and views read
// and write them here, through their document manager, each by the name it
// is saved under ("TraceMessage", "FrameInit"). The table points at the
// application's own ints, which outlive it.
class CKitProgramValues {
 public:
  struct VALUE {
    const char* name;
    int* value;
  };

  CKitProgramValues() = default;
  explicit CKitProgramValues(std::vector<VALUE> values) : m_values(std::move(values)) {}

  // The int kept under name; null when the program keeps none so named.
  int* Find(std::string_view name) const;
  // The value under name, or fallback when the program keeps none so named.
  int Get(std::string_view name, int fallback = 0) const;
  // Stores value under name; a name the program does not keep changes nothing.
  void Set(std::string_view name, int value);

 private:
  std::vector<VALUE> m_values;
};
