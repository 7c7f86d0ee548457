// CDBRow: fields created from formats, kept in name order, found, handed out and compared.
#include "soccermodels/db_row.h"

#include <string>

#include "soccermodels/db_error_handle.h"
#include "soccermodels/db_p.h"

// Makes a row's fields from their declared formats and serves them by name. AddField returns a
// detached field, which the table fills before AddFieldSorted moves it into the sorted list. Reads
// and comparisons both go through GetField, so a missing name throws before any value is touched.
std::unique_ptr<CDBField> CDBRow::AddField(const CDBFieldFormat& format) {
  const int type = CDBField::TypeCode(format.GetTypeName().GetText());
  std::unique_ptr<CDBField> field = CDBField::Create(type);
  if (field) field->Init(format.GetName(), format.GetCount(), type);
  return field;
}

void CDBRow::AddFieldSorted(std::unique_ptr<CDBField> field) {
  // Copied first, because a duplicate is destroyed inside InsertByName and the error still needs
  // its name.
  const STRING name = field->GetName();
  if (!db_detail::InsertByName(m_fields, std::move(field))) throw CDBErrorHandle(3011, name);
}

int CDBRow::FindFieldIndex(const STRING& name) const { return db_detail::FindByName(m_fields, name); }

CDBField& CDBRow::GetField(const STRING& name) const {
  const int index = FindFieldIndex(name);
  if (index < 0) throw CDBErrorHandle(3005, name);
  return *m_fields[std::size_t(index)];
}

int CDBRow::GetFieldValues(const STRING& name, void** values, int* type, int* count) const {
  CDBField& field = GetField(name);
  void* data = nullptr;
  field.GetValues(&data);
  if (values) *values = data;
  if (type) *type = field.GetType();
  if (count) *count = field.GetCount();
  return 1;
}

int CDBRow::FieldEquals(const STRING& name, const void* values, int type, int count) const {
  const CDBField& field = GetField(name);
  // Surplus given values are ignored: a field of 2 matches against the first 2 of 3, while a field
  // of 3 against 2 throws.
  if (field.GetType() != type || field.GetCount() > count || (field.GetCount() > 0 && !values))
    throw CDBErrorHandle(3005, name);
  return field.Equals(values);
}
