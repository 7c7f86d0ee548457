// CDBField: values allocated, converted from tokens in the C locale, compared and written.
#include "soccermodels/db_field.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <ostream>
#include <system_error>

#include "soccermodels/db_p.h"

namespace {

// A '+' that starts a number is skipped: std::from_chars takes '-' only.
const char* SkipPlus(const char* token) {
  // "+5" gives "5", but "+-5" keeps its '+', so from_chars finds no number there instead of
  // reading -5.
  if (token[0] == '+' && token[1] != '-' && token[1] != '+') return token + 1;
  return token;
}

template <class T>
T LeadingFloat(const char* token) {
  const char* first = SkipPlus(token);
  T value = 0;
  // Parsing stops at the first character that doesn't fit, so "2.5x" gives 2.5; a token like
  // "1e999" reports an error and yields 0.
  const std::from_chars_result read = std::from_chars(first, first + std::strlen(first), value);
  return read.ec == std::errc() ? value : T(0);
}

// There is no general body: a new element type needs its own specialization.
template <class T>
T ParseToken(const char* token);

template <>
std::int32_t ParseToken<std::int32_t>(const char* token) {
  return db_detail::LeadingInt(token).value_or(0);
}
template <>
float ParseToken<float>(const char* token) {
  return LeadingFloat<float>(token);
}
template <>
double ParseToken<double>(const char* token) {
  return LeadingFloat<double>(token);
}
template <>
STRING ParseToken<STRING>(const char* token) {
  return STRING(token);
}

// Being no template, this overload is the one chosen for a STRING.
void Put(std::ostream& out, const STRING& value) { out << value.GetText(); }
template <class T>
void Put(std::ostream& out, const T& value) {
  out << value;
}

// Values are compared with case, unlike names, which go through CompareNames.
bool Same(const STRING& a, const STRING& b) { return std::strcmp(a.GetText(), b.GetText()) == 0; }
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

}  // namespace

namespace db_detail {

int CompareNames(const char* a, const char* b) {
  // The unsigned bytes keep characters above 127 after the ASCII ones, whatever the signedness of
  // char.
  auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(c); };
  for (;; ++a, ++b) {
    const int x = fold(static_cast<unsigned char>(*a)), y = fold(static_cast<unsigned char>(*b));
    if (x != y) return x - y;
    // Both names ended together. If only one ends, its 0 is the smaller byte, so "ab" sorts before
    // "abc".
    if (x == 0) return 0;
  }
}

std::optional<int> LeadingInt(const char* token) {
  const char* first = SkipPlus(token);
  long long value = 0;
  const std::from_chars_result read = std::from_chars(first, first + std::strlen(first), value);
  // Too long even for long long: from_chars leaves value at 0, so the sign character picks the
  // limit.
  if (read.ec == std::errc::result_out_of_range) return first[0] == '-' ? INT_MIN : INT_MAX;
  if (read.ec != std::errc()) return std::nullopt;
  // Fits long long but not int: 3000000000 becomes INT_MAX.
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return int(value);
}

}  // namespace db_detail

int CDBField::Init(const STRING& name, int count, int type) {
  Clear();
  m_name = name;
  // The count is set only after this succeeds; if the allocation throws, the field stays at count
  // 0 with no values to loop over.
  Allocate(count);
  m_count = count > 0 ? count : 0;
  m_type = type;
  return 1;
}

int CDBField::GetValues(void** values) {
  *values = const_cast<void*>(GetData());
  return 1;
}

void CDBField::Clear() {
  // The name survives a Clear; Init overwrites it.
  Free();
  m_count = 0;
  m_type = 0;
}

int CDBField::TypeCode(const char* typeName) {
  struct TYPE_NAME {
    const char* name;
    int type;
  };
  static constexpr TYPE_NAME kTypes[] = {
      {"int", kDBInt}, {"string", kDBString}, {"float", kDBFloat}, {"double", kDBDouble}};
  for (const TYPE_NAME& t : kTypes) {
    if (db_detail::CompareNames(typeName, t.name) == 0) return t.type;
  }
  // 0 is no DB_FIELD_TYPE, so Create returns null for it.
  return 0;
}

std::unique_ptr<CDBField> CDBField::Create(int type) {
  switch (type) {
    case kDBInt:
      return std::make_unique<CDBIntField>();
    case kDBString:
      return std::make_unique<CDBStringField>();
    case kDBFloat:
      return std::make_unique<CDBFloatField>();
    case kDBDouble:
      return std::make_unique<CDBDoubleField>();
    default:
      return nullptr;
  }
}

// Trusts the caller for element type and length, which CDBRow::FieldEquals checks first. With
// count 0 the pointer is never read, so it may be null.
template <class T, int TYPE>
int CDBTypedField<T, TYPE>::Equals(const void* values) const {
  const T* given = static_cast<const T*>(values);
  for (int i = 0; i < m_count; ++i) {
    if (!Same(m_values[i], given[i])) return 0;
  }
  return 1;
}

template <class T, int TYPE>
void CDBTypedField<T, TYPE>::Write(std::ostream& out) const {
  out << m_name.GetText() << " \t ";
  for (int i = 0; i < m_count; ++i) {
    Put(out, m_values[i]);
    out << " \t ";
  }
  out << '\n';
  out.flush();
}

template <class T, int TYPE>
void CDBTypedField<T, TYPE>::SetValue(int i, const char* token) {
  // No range check here: CDBTable::ReadFile stays below the format's count, the one Init
  // allocated.
  m_values[i] = ParseToken<T>(token);
}

// The member bodies are visible only in this file, so each element type must be instantiated here
// for other files to link.
template class CDBTypedField<std::int32_t, kDBInt>;
template class CDBTypedField<float, kDBFloat>;
template class CDBTypedField<double, kDBDouble>;
template class CDBTypedField<STRING, kDBString>;
