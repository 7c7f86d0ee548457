// CDBTable: one table of the database, read from its table file: field formats and rows in name order.
#pragma once

#include <memory>
#include <vector>

#include "core/str.h"
#include "soccermodels/db_row.h"
#include "soccermodels/file_path.h"

// Table file, lines of blank-separated tokens, keywords in any case:
//   <HEADING> heading-number F R
//   F lines   <FIELDFORMAT> field-name type-name count     (type: int float double string)
//   R blocks  <ROW> row-name
//             one line per declared field in name order: field-name value1 ... value<count>
// Counts without a leading number are 0; a value count must lie in 0..510
// (a line holds at most 511 tokens). Lines after the last row are not read.
// Every failure throws CDBErrorHandle; a row whose reading failed is not kept.
class CDBTable {
 public:
  explicit CDBTable(const STRING& name) : m_name(name) {}
  CDBTable(const CDBTable&) = delete;
  CDBTable& operator=(const CDBTable&) = delete;
  virtual ~CDBTable() = default;

  // Forgets what was read, stores both paths, sets the loaded flag and reads
  // the file at fullPath ('\' taken as '/'). Returns 1.
  int Load(const STRING& fullPath, const STRING& fileName);
  int ReadFile();
  // Inserts in name order; 3011 (field name) when the name is taken.
  void AddFieldFormat(std::unique_ptr<CDBFieldFormat> format);

  // -1 when the table has no such row.
  int FindRowIndex(const STRING& name) const;
  bool RowExists(const STRING& row) const { return FindRowIndex(row) >= 0; }
  // 0 for a missing row; 3005 (field name) for a missing field.
  int GetFieldValues(const STRING& row, const STRING& field, void** values, int* type, int* count) const;
  // The first row in name order whose field equals the values (see
  // CDBRow::FieldEquals); 0 when none does.
  int FindRow(const STRING& field, const void* values, int type, int count, STRING& rowName) const;
  // The next or previous row in name order, the last or first yielding
  // itself; 3007 (row name) for a missing row.
  int GetNextRowName(const STRING& row, STRING& next) const;
  int GetPrevRowName(const STRING& row, STRING& previous) const;

  const STRING& GetName() const { return m_name; }
  const FILE_PATH& GetFileName() const { return m_fileName; }
  const FILE_PATH& GetFullPath() const { return m_fullPath; }
  int GetHeadingNumber() const { return m_headingNumber; }
  int GetNumberOfFields() const { return m_numberOfFields; }
  int GetRowCount() const { return int(m_rows.size()); }
  const CDBRow& GetRow(int i) const { return *m_rows[std::size_t(i)]; }
  int GetFieldFormatCount() const { return int(m_formats.size()); }
  const CDBFieldFormat& GetFieldFormat(int i) const { return *m_formats[std::size_t(i)]; }
  bool IsLoaded() const { return m_loaded; }

 private:
  void Unload();
  // Puts the rows read (any order, names all different from each other and
  // from the rows kept) among the rows kept, in name order; empties read.
  void KeepRows(std::vector<std::unique_ptr<CDBRow>>& read);
  int StepRowName(const STRING& row, int step, STRING& out) const;

  std::vector<std::unique_ptr<CDBRow>> m_rows;
  STRING m_name;
  int m_headingNumber = 1;
  FILE_PATH m_fileName;
  FILE_PATH m_fullPath;
  std::vector<std::unique_ptr<CDBFieldFormat>> m_formats;
  int m_numberOfFields = 0;
  bool m_loaded = false;
};
