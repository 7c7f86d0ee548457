// SettingsText: the lines of a settings file, read and written back byte for byte but for the values changed.
#include "platform/settings_text.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace {

// Cuts the text once into byte ranges, one per line, and indexes groups and entries over them, so
// that writing back is mostly copying ranges. The constructor hands the lines in order to
// ReadLine, which decodes names and values and notes where a group's new entries would go. Lookups
// use that index alone. Apply leaves the object as it is: it sorts the changes into edited lines,
// insertions and new groups, then walks the lines once to build a new text.
constexpr size_t kNone = size_t(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Whether the bytes are well-formed UTF-8 (no overlong forms, nothing past
// U+10FFFF, no surrogates).
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t more = 0;
    // Only the first byte after the lead has a narrower range: E0 needs A0 or more and F0 needs 90
    // or more (less would be overlong), ED stops at 9F (ED A0 begins the surrogates), F4 stops at
    // 8F (U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end fails here: for the two bytes E2 82, i is 0 and more is 2, and
    // 2 >= 2.
    if (i + more >= text.size()) return false;
    for (size_t k = 1; k <= more; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}

// Latin-1 bytes as UTF-8.
std::string FromLatin1(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size() * 2);
  for (const char b : text) {
    const unsigned char c = static_cast<unsigned char>(b);
    if (c < 0x80) {
      utf8 += b;
    } else {
      // E9 becomes C3 A9: its top two bits (3) go into the lead, its low six (29 hex) into the
      // second byte.
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// A group's or key's name as written: a backslash takes the next sign as it stands.
std::string UnescapeName(std::string_view text) {
  std::string name;
  name.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The increment steps onto the escaped sign, so an escaped backslash is not taken for a new
    // escape. A lone backslash at the end is dropped.
    if (text[i] == '\\' && ++i == text.size()) break;
    name += text[i];
  }
  return name;
}

std::string EscapeName(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  for (const char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 127 up stay bare, so no backslash lands inside a UTF-8 sequence.
    const bool plain = u >= 127 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       std::strchr("@_/-!.*%()", c) != nullptr;
    // strchr also finds the zero that ends its list, so a zero byte would pass as plain without
    // the second test.
    if (!plain || c == '\0') text += '\\';
    text += c;
  }
  return text;
}

// A value as written: quotes around it are dropped, "\n", "\r", "\t", "\\"
// and "\"" stand for their signs, any other backslash for nothing.
std::string UnescapeValue(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  size_t i = 0;
  // Only a quote as the very first sign makes the value quoted. Then every bare quote is dropped,
  // not just the outer pair; otherwise quotes are ordinary signs, as in a"b.
  const bool quoted = !text.empty() && text[0] == '"';
  if (quoted) i = 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (++i == text.size()) break;
      switch (text[i]) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case '\\': value += '\\'; break;
        case '"': value += '"'; break;
        default: break;
      }
    } else if (c != '"' || !quoted) {
      value += c;
    }
  }
  return value;
}

// "/<group>/<key>" split at its last slash.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a/b/c" gives "/a/b" and "c"; "/c" and "c" both give the empty group and "c".
  if (slash == std::string::npos || slash == 0) return {std::string(), path.substr(slash == 0 ? 1 : 0)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

SettingsText::SettingsText(std::string_view bytes) : m_bytes(bytes) {
  // Group 0 takes the entries before the first header. Its lastLine stays kNone until one is read,
  // which makes Apply put new ones before every line.
  m_groups.push_back(GROUP{std::string(), kNone});
  m_groupIndex.emplace(std::string(), 0);
  // A UTF-8 mark at the start belongs to no line's content.
  size_t start = m_bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const std::string_view all(m_bytes);
  while (start < all.size()) {
    const size_t newline = all.find('\n', start);
    LINE line;
    line.begin = start;
    line.eolEnd = newline == std::string_view::npos ? all.size() : newline + 1;
    line.end = newline == std::string_view::npos ? all.size() : newline;
    // For "a=1\r\n" at 0, eolEnd is 5 and end goes from 4 to 3, so the "\r" counts as part of the
    // line's end and not of the value.
    if (line.end > line.begin && all[line.end - 1] == '\r') --line.end;
    m_lines.push_back(line);
    ReadLine(m_lines.size() - 1, all.substr(line.begin, line.end - line.begin), line.begin);
    start = line.eolEnd;
  }
}

// Takes the lines in file order, since m_currentGroup carries over from the last header. The line
// must be in m_lines already, because an entry's valueBegin is stored there; bytesBefore turns
// positions in text into positions in m_bytes.
void SettingsText::ReadLine(size_t index, std::string_view text, size_t bytesBefore) {
  LINE& line = m_lines[index];
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i == text.size() || text[i] == ';' || text[i] == '#') return;
  // Judged over the whole line, so a name and its value are always decoded the same way, and one
  // Latin-1 line changes nothing for the others.
  const bool utf8 = IsUtf8(text);
  const auto decode = [utf8](std::string_view part) { return utf8 ? std::string(part) : FromLatin1(part); };
  if (text[i] == '[') {
    // Steps over escaped signs, so "\]" does not close the header. A backslash at the very end
    // makes close overshoot the size, hence the >= below.
    size_t close = i + 1;
    while (close < text.size() && text[close] != ']') close += text[close] == '\\' ? 2 : 1;
    if (close >= text.size()) {
      m_unread.push_back(index + 1);
      return;
    }
    // "[Settings]" and "[/Settings/]" both become "/Settings"; "[/]" becomes the empty name, which
    // is group 0.
    std::string name = decode(UnescapeName(text.substr(i + 1, close - i - 1)));
    while (!name.empty() && name.back() == '/') name.pop_back();
    if (!name.empty() && name.front() != '/') name.insert(name.begin(), '/');
    // A group named twice is one group: its entries follow its last entry.
    const auto [found, added] = m_groupIndex.emplace(name, m_groups.size());
    if (added) m_groups.push_back(GROUP{name, index});
    m_currentGroup = found->second;
    return;
  }
  size_t equals = i;
  while (equals < text.size() && text[equals] != '=') equals += text[equals] == '\\' ? 2 : 1;
  // The scan for "=" may also step past the end after a last backslash, so the key's end is held
  // to the text.
  size_t keyEnd = std::min(equals, text.size());
  while (keyEnd > i && IsBlank(text[keyEnd - 1])) --keyEnd;
  if (equals >= text.size() || keyEnd == i) {
    m_unread.push_back(index + 1);
    return;
  }
  size_t value = equals + 1;
  while (value < text.size() && IsBlank(text[value])) ++value;
  // Blanks after "=" count as before the value, so Apply keeps them: for "key =  5" at offset 10,
  // value is 7 and valueBegin 17.
  line.valueBegin = bytesBefore + value;
  GROUP& group = m_groups[m_currentGroup];
  group.lastLine = index;
  const std::string path = group.name + "/" + decode(UnescapeName(text.substr(i, keyEnd - i)));
  // A repeated path replaces both the value and the line number, so Apply edits the line that
  // counts.
  m_entries[path] = ENTRY{index, decode(UnescapeValue(text.substr(value)))};
}

size_t SettingsText::FindGroup(const std::string& name) const {
  const auto found = m_groupIndex.find(name);
  return found == m_groupIndex.end() ? kNone : found->second;
}

const std::string* SettingsText::Find(const std::string& path) const {
  const auto found = m_entries.find(path);
  return found == m_entries.end() ? nullptr : &found->second.value;
}

std::optional<std::string_view> SettingsText::FindRawValue(const std::string& path) const {
  const auto found = m_entries.find(path);
  if (found == m_entries.end()) return std::nullopt;
  const LINE& line = m_lines[found->second.line];
  return std::string_view(m_bytes).substr(line.valueBegin, line.end - line.valueBegin);
}

std::string SettingsText::EscapeValue(const std::string& value) {
  if (value.empty()) return value;
  // Without quotes ReadLine would skip a leading blank, and UnescapeValue would take a leading
  // quote for an opening one. Trailing blanks need no quotes, since reading keeps them.
  const bool quote = IsBlank(value[0]) || value[0] == '\n' || value[0] == '"';
  std::string text;
  text.reserve(value.size() + 2);
  if (quote) text += '"';
  for (const char c : value) {
    switch (c) {
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      case '\\': text += "\\\\"; break;
      case '"': text += quote ? "\\\"" : "\""; break;
      default: text += c; break;
    }
  }
  if (quote) text += '"';
  return text;
}

std::string SettingsText::Apply(const std::vector<CHANGE>& changes) const {
  // The last change of a path counts; new entries come in the order of
  // their first change.
  std::unordered_map<std::string, size_t> last;
  for (size_t i = 0; i < changes.size(); ++i) last[changes[i].path] = i;
  std::unordered_map<size_t, const CHANGE*> onLine;
  // New entries by the line they follow (kNone: before every line), and
  // the new groups in their order.
  std::unordered_map<size_t, std::vector<std::string>> after;
  std::vector<std::pair<std::string, std::vector<std::string>>> newGroups;
  std::unordered_set<std::string> seen;
  for (const CHANGE& change : changes) {
    // Each path is handled once, at its first place but with its last change: new entries a=1,
    // b=2, a=3 come out as a=3, then b=2.
    if (!seen.insert(change.path).second) continue;
    const CHANGE& c = changes[last[change.path]];
    const auto found = m_entries.find(c.path);
    if (found != m_entries.end()) {
      const LINE& line = m_lines[found->second.line];
      // A plain value is compared decoded, so setting 5 where the file has "5" in quotes keeps the
      // file's spelling. A raw one is compared byte for byte.
      const bool same = c.raw ? m_bytes.compare(line.valueBegin, line.end - line.valueBegin, c.value) == 0
                              : found->second.value == c.value;
      if (c.remove || !same) onLine[found->second.line] = &c;
      continue;
    }
    if (c.remove) continue;
    const auto [groupName, key] = SplitPath(c.path);
    const std::string entry = EscapeName(key) + "=" + (c.raw ? c.value : EscapeValue(c.value));
    const size_t group = FindGroup(groupName);
    if (group != kNone) {
      after[m_groups[group].lastLine].push_back(entry);
      continue;
    }
    auto it = newGroups.begin();
    while (it != newGroups.end() && it->first != groupName) ++it;
    if (it == newGroups.end()) it = newGroups.insert(newGroups.end(), {groupName, {}});
    it->second.push_back(entry);
  }

  std::string out;
  out.reserve(m_bytes.size() + 256);
  const auto endLine = [&out] {
    // A last line without a line end gets one only when something is written after it.
    if (!out.empty() && out.back() != '\n') out += '\n';
  };
  const auto addAfter = [&](size_t anchor) {
    const auto found = after.find(anchor);
    if (found == after.end()) return;
    endLine();
    for (const std::string& entry : found->second) out += entry + "\n";
  };
  const size_t firstLine = m_lines.empty() ? 0 : m_lines[0].begin;
  out.append(m_bytes, 0, firstLine);
  addAfter(kNone);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const LINE& line = m_lines[i];
    const auto changed = onLine.find(i);
    if (changed == onLine.end()) {
      out.append(m_bytes, line.begin, line.eolEnd - line.begin);
    } else if (!changed->second->remove) {
      // Key, "=" and blanks come from the old line, as does its line end below, so "\r\n"
      // survives. A removed line writes nothing, not even its end.
      out.append(m_bytes, line.begin, line.valueBegin - line.begin);
      out += changed->second->raw ? changed->second->value : EscapeValue(changed->second->value);
      out.append(m_bytes, line.end, line.eolEnd - line.end);
    }
    // Runs for removed lines too; otherwise new entries placed after a removed last entry would be
    // lost.
    addAfter(i);
  }
  for (const auto& [name, entries] : newGroups) {
    endLine();
    // Drops the slash that group names carry inside. The empty name reaches this only in a
    // default-constructed object, which has no group 0; "[]" reads back as that group.
    out += "[" + EscapeName(name.empty() ? name : name.substr(1)) + "]\n";
    for (const std::string& entry : entries) out += entry + "\n";
  }
  return out;
}
