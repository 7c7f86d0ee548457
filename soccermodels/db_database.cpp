// CDBDatabase: the database file read into tables; every lookup forwarded to the table of its name.
#include "soccermodels/db_database.h"

#include "soccermodels/db_error_handle.h"
#include "soccermodels/db_p.h"
#include "soccermodels/token_reader.h"

// Reads a database file into tables kept in name order, then answers lookups by finding the table
// and passing the question on to it. ReadFile takes the heading, then one line per table, and adds
// each table once its own file is loaded. FindTable serves the lookups, and its callers turn a
// null into false, 3005 or 3007. Load sets m_loaded before reading so that a retry after a failure
// unloads the tables already read; otherwise their names would be refused as duplicates.
int CDBDatabase::Load(const STRING& path) {
  if (m_loaded) Unload();
  m_path.SetPath(path);
  m_loaded = true;
  return ReadFile();
}

int CDBDatabase::Unload() {
  if (!m_loaded) return 0;
  // Pointers from FindTable and field values handed out earlier become invalid here; the path and
  // heading number stay.
  m_tables.clear();
  m_loaded = false;
  return 1;
}

int CDBDatabase::ReadFile() {
  const STRING& path = m_path.GetPath();
  TOKEN_READER in;
  if (!in.Open(m_path.GetNativePath().c_str())) throw CDBErrorHandle(3001, path);
  auto line = [&in](const char* keyword) { return db_detail::ReadLineOf(in, 3, keyword); };
  if (!line("<HEADING>")) throw CDBErrorHandle(3002, path);
  // A token without a leading number keeps the earlier value, 1 in a new database.
  if (const auto heading = db_detail::LeadingInt(in.GetToken(1))) m_headingNumber = *heading;
  // A missing, zero or negative count runs no loop, and the load succeeds with no tables.
  const int tables = db_detail::LeadingInt(in.GetToken(2)).value_or(0);
  const STRING folder = m_path.Folder();
  for (int t = 0; t < tables; ++t) {
    if (!line("<TABLE>")) throw CDBErrorHandle(3002, path);
    const STRING name(in.GetToken(1));
    const STRING fileName(in.GetToken(2));
    // Testing here reports a repeated name before its table file is opened.
    if (FindTable(name)) throw CDBErrorHandle(3000, name);
    auto table = std::make_unique<CDBTable>(name);
    // The table joins the list only after loading, so one that fails is destroyed with this
    // pointer.
    table->Load(folder + fileName, fileName);
    AddTable(std::move(table));
  }
  return 1;
}

void CDBDatabase::AddTable(std::unique_ptr<CDBTable> table) {
  // The name is copied first because table may be empty after the move, when the error needs it.
  const STRING name = table->GetName();
  if (!db_detail::InsertByName(m_tables, std::move(table))) throw CDBErrorHandle(3000, name);
}

const CDBTable* CDBDatabase::FindTable(const STRING& name) const {
  const int index = db_detail::FindByName(m_tables, name);
  // The list keeps ownership; adding further tables moves the pointers, not the tables they point
  // to.
  return index < 0 ? nullptr : m_tables[std::size_t(index)].get();
}

bool CDBDatabase::RowExists(const STRING& table, const STRING& row) const {
  const CDBTable* found = FindTable(table);
  return found && found->RowExists(row);
}

int CDBDatabase::GetFieldValues(const STRING& table, const STRING& row, const STRING& field, void** values, int* type,
                                int* count) const {
  const CDBTable* found = FindTable(table);
  if (!found) throw CDBErrorHandle(3005, field);
  return found->GetFieldValues(row, field, values, type, count);
}

int CDBDatabase::FindRow(const STRING& table, const STRING& field, const void* values, int type, int count,
                         STRING& rowName) const {
  const CDBTable* found = FindTable(table);
  if (!found) throw CDBErrorHandle(3007, table);
  return found->FindRow(field, values, type, count, rowName);
}

const CDBTable& CDBDatabase::TableForRow(const STRING& table, const STRING& row) const {
  const CDBTable* found = FindTable(table);
  // The row name is the argument, so a missing table and a missing row look the same to the
  // caller.
  if (!found) throw CDBErrorHandle(3007, row);
  return *found;
}

int CDBDatabase::GetNextRowName(const STRING& table, const STRING& row, STRING& next) const {
  return TableForRow(table, row).GetNextRowName(row, next);
}

int CDBDatabase::GetPrevRowName(const STRING& table, const STRING& row, STRING& previous) const {
  return TableForRow(table, row).GetPrevRowName(row, previous);
}
