// CDBRow: one named row of a table, its fields kept in name order; CDBFieldFormat: a table's declared field.
#pragma once

#include <memory>
#include <vector>

#include "core/str.h"
#include "soccermodels/db_field.h"

// A field as a table file declares it: name, type name (not checked when
// declared) and value count.
class CDBFieldFormat {
 public:
  CDBFieldFormat(const STRING& name, const STRING& typeName, int count)
      : m_name(name), m_typeName(typeName), m_count(count) {}

  const STRING& GetName() const { return m_name; }
  const STRING& GetTypeName() const { return m_typeName; }
  int GetCount() const { return m_count; }

 private:
  STRING m_name;
  STRING m_typeName;
  int m_count;
};

// Owns its fields, no two with names equal regardless of case. Errors are
// thrown as CDBErrorHandle.
class CDBRow {
 public:
  explicit CDBRow(const STRING& name) : m_name(name) {}
  CDBRow(const CDBRow&) = delete;
  CDBRow& operator=(const CDBRow&) = delete;
  virtual ~CDBRow() = default;

  // A new field of the format's type, name and count with default values
  // (not yet in the row); null for a type name that is none of the four.
  static std::unique_ptr<CDBField> AddField(const CDBFieldFormat& format);
  // Inserts in name order; 3011 (field name) when the name is taken.
  void AddFieldSorted(std::unique_ptr<CDBField> field);
  // -1 when the row has no such field.
  int FindFieldIndex(const STRING& name) const;
  // The field of that name; 3005 (field name) when there is none.
  CDBField& GetField(const STRING& name) const;
  // 1 and the field's values, type and count (each output may be null).
  int GetFieldValues(const STRING& name, void** values, int* type, int* count) const;
  // The field's Equals on count values of the given type; 3005 (field name)
  // when the row has no such field, it is of another type, or it holds more
  // values than given.
  int FieldEquals(const STRING& name, const void* values, int type, int count) const;

  const STRING& GetName() const { return m_name; }
  int GetFieldCount() const { return int(m_fields.size()); }

 private:
  std::vector<std::unique_ptr<CDBField>> m_fields;
  STRING m_name;
};
