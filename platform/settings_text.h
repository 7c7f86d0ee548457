// SettingsText: the lines of a settings file, read and written back byte for byte but for the values changed.
#pragma once

#include <cstddef>
#include <string>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of a settings file as groups ("[Settings]") of entries
// ("key=value"), in the escaping the programs have always written: a
// backslash before a blank or any other sign but "@_/-!.*%()" in names; in
// values "\n", "\r", "\t", "\\", and quotes around a value that starts with
// a blank or a quote. Lines starting with ";" or "#" are comments. An entry
// names its value "/<group>/<key>" ("/<key>" before the first group); an
// entry given twice counts by its last line.
//
// Every line is kept as it came, whatever it holds: a line that is not UTF-8
// is read as Latin-1; one that is neither a group, an entry, a comment nor
// blank is counted in GetUnreadLines and written back as it was. Values are
// UTF-8. Reading and writing take time in proportion to the text's size.
class SettingsText {
 public:
  // One change for Apply: the entry at path set to value, or removed.
  struct CHANGE {
    std::string path;
    std::string value;
    bool remove = false;
    // value is already the file's own text of a value (escaped, in the
    // file's bytes: see FindRawValue), written as it stands.
    bool raw = false;
  };

  SettingsText() = default;
  explicit SettingsText(std::string_view bytes);

  // The value of the entry at path, or null when the text has none.
  const std::string* Find(const std::string& path) const;
  // The bytes that stand for the entry's value in the file (valid while
  // this text lives), or none.
  std::optional<std::string_view> FindRawValue(const std::string& path) const;
  // The line numbers (from 1) of the lines that could not be read.
  const std::vector<size_t>& GetUnreadLines() const { return m_unread; }

  // The text with the changes made, in their order: an entry set keeps its
  // line's place and everything before its value; a new entry follows the
  // last entry of its group (after its header when it has none); a new
  // group comes at the end. A change to the value the entry holds already,
  // or the removal of an entry the text has not, leaves its line alone.
  // Every other line comes back byte for byte.
  std::string Apply(const std::vector<CHANGE>& changes) const;

  // The written form of a value.
  static std::string EscapeValue(const std::string& value);

 private:
  struct LINE {
    size_t begin = 0;       // the line's bytes in m_bytes, without its end
    size_t end = 0;
    size_t eolEnd = 0;      // after its "\n" (or "\r\n"); end when it has none
    size_t valueBegin = 0;  // an entry's value starts here
  };
  struct GROUP {
    std::string name;  // "" before the first header, else "/<name>"
    size_t lastLine;   // where a new entry goes after (its last entry or header)
  };
  struct ENTRY {
    size_t line;
    std::string value;
  };

  void ReadLine(size_t index, std::string_view text, size_t bytesBefore);
  size_t FindGroup(const std::string& name) const;

  std::string m_bytes;
  std::vector<LINE> m_lines;
  std::vector<GROUP> m_groups;
  std::unordered_map<std::string, size_t> m_groupIndex;
  std::unordered_map<std::string, ENTRY> m_entries;
  std::vector<size_t> m_unread;
  size_t m_currentGroup = 0;  // while reading
};
