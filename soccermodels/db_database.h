// CDBDatabase: a named set of tables read from a database file and the table files beside it.
#pragma once

#include <memory>
#include <vector>

#include "core/str.h"
#include "soccermodels/db_table.h"
#include "soccermodels/file_path.h"

// Database file, lines of blank-separated tokens, keywords in any case:
//   <HEADING> heading-number N
//   N lines   <TABLE> table-name table-file-name
// Each table file is read from the database file's folder followed directly
// by its file name ('\' and '/' both separate folders). Lines after the N-th
// are not read. The loaded flag is set before the file is read: after a
// failure the tables read before it stay, and Unload (or the destructor)
// frees them. Every failure throws CDBErrorHandle.
class CDBDatabase {
 public:
  explicit CDBDatabase(const STRING& name) : m_name(name) {}
  CDBDatabase(const CDBDatabase&) = delete;
  CDBDatabase& operator=(const CDBDatabase&) = delete;
  virtual ~CDBDatabase() = default;

  // Unloads when loaded, stores the path, sets the loaded flag and reads.
  int Load(const STRING& path);
  // Deletes every table when loaded and clears the flag: 1; 0 when not loaded.
  int Unload();
  int ReadFile();
  // Inserts in name order; 3000 (table name) when the name is taken.
  void AddTable(std::unique_ptr<CDBTable> table);

  // The table of that name, null when none.
  const CDBTable* FindTable(const STRING& name) const;
  bool RowExists(const STRING& table, const STRING& row) const;
  // 3005 (field name) for a missing table; else as CDBTable.
  int GetFieldValues(const STRING& table, const STRING& row, const STRING& field, void** values, int* type,
                     int* count) const;
  // 3007 (table name) for a missing table; else as CDBTable.
  int FindRow(const STRING& table, const STRING& field, const void* values, int type, int count, STRING& rowName) const;
  // 3007 (row name) for a missing table or row.
  int GetNextRowName(const STRING& table, const STRING& row, STRING& next) const;
  int GetPrevRowName(const STRING& table, const STRING& row, STRING& previous) const;

  const STRING& GetName() const { return m_name; }
  const FILE_PATH& GetPath() const { return m_path; }
  int GetHeadingNumber() const { return m_headingNumber; }
  int GetTableCount() const { return int(m_tables.size()); }
  const CDBTable& GetTable(int i) const { return *m_tables[std::size_t(i)]; }
  bool IsLoaded() const { return m_loaded; }

 private:
  const CDBTable& TableForRow(const STRING& table, const STRING& row) const;

  std::vector<std::unique_ptr<CDBTable>> m_tables;
  STRING m_name;
  FILE_PATH m_path;
  int m_headingNumber = 1;
  bool m_loaded = false;
};
