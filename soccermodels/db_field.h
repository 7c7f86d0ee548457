// CDBField and its four kinds: one named field of a table row, a fixed number of values of one type.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "core/str.h"

// Type codes of the fields, as DBGetFieldValues hands them out and
// DBFindRow takes them.
enum DB_FIELD_TYPE : int { kDBInt = 1, kDBString = 2, kDBFloat = 3, kDBDouble = 4 };

// The values are `count` elements of the field's type (int: std::int32_t,
// float, double, string: STRING), owned by the field; GetValues hands out
// their address, valid until the field is cleared or destroyed.
class CDBField {
 public:
  CDBField(const CDBField&) = delete;
  CDBField& operator=(const CDBField&) = delete;
  virtual ~CDBField() = default;

  // Clears, stores name, count (0 or more) and type code, then allocates
  // count default values (0, or empty strings). Returns 1.
  virtual int Init(const STRING& name, int count, int type);
  virtual int GetValues(void** values);
  // 1 when the field's count values equal the first count elements of
  // values (numbers by value, strings by exact text); a field of count 0
  // equals anything.
  virtual int Equals(const void* values) const = 0;
  // "name \t v1 \t v2 \t ... \n", flushed.
  virtual void Write(std::ostream& out) const = 0;
  // Frees the values; count and type code become 0.
  virtual void Clear();

  // Value i from a token of a table file: the leading number as "%d" or
  // "%f" reads it in the C locale (0 without one, or beyond a float's or
  // double's range), or the token's text. The caller keeps i in 0..count - 1.
  virtual void SetValue(int i, const char* token) = 0;

  int GetCount() const { return m_count; }
  int GetType() const { return m_type; }
  const STRING& GetName() const { return m_name; }

  // The type code of a type name ("int", "float", "double", "string", any
  // case); 0 for any other name.
  static int TypeCode(const char* typeName);
  // A new, empty field of the type code; null for another code.
  static std::unique_ptr<CDBField> Create(int type);

 protected:
  CDBField() = default;
  virtual void Allocate(int count) = 0;
  virtual void Free() = 0;
  virtual const void* GetData() = 0;

  int m_count = 0;
  STRING m_name;
  int m_type = 0;
};

// The four kinds share everything but the element type.
template <class T, int TYPE>
class CDBTypedField : public CDBField {
 public:
  int Equals(const void* values) const override;
  void Write(std::ostream& out) const override;
  void SetValue(int i, const char* token) override;

 protected:
  void Allocate(int count) override { m_values.reset(count > 0 ? new T[std::size_t(count)]() : nullptr); }
  void Free() override { m_values.reset(); }
  const void* GetData() override { return m_values.get(); }

  std::unique_ptr<T[]> m_values;
};

class CDBIntField : public CDBTypedField<std::int32_t, kDBInt> {};
class CDBFloatField : public CDBTypedField<float, kDBFloat> {};
class CDBDoubleField : public CDBTypedField<double, kDBDouble> {};
class CDBStringField : public CDBTypedField<STRING, kDBString> {};
