// The flat DB functions: each forwards to CDBDatabase, with running out of memory turned into 9999.
#include "soccermodels/db_api.h"

#include <new>

#include "soccermodels/db_database.h"
#include "soccermodels/db_error_handle.h"

namespace {

// Puts free functions in front of CDBDatabase: each deals with a null database first and then
// calls the matching method. Guarded returns the call's result and turns std::bad_alloc into
// CDBErrorHandle(9999), while other exceptions pass through unchanged. DBCreate gives the caller
// an owning pointer, which has to go back through DBDelete once.
template <class CALL>
auto Guarded(CALL call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    throw CDBErrorHandle(9999);
  }
}

}  // namespace

CDBDatabase* DBCreate(const STRING& name) {
  return Guarded([&] { return new CDBDatabase(name); });
}

int DBDelete(CDBDatabase* database) {
  if (!database) return 0;
  // Unload's result is kept because the object is gone by the time it is returned.
  const int wasLoaded = database->Unload();
  delete database;
  return wasLoaded;
}

int DBLoad(CDBDatabase* database, const STRING& path) {
  if (!database) throw CDBErrorHandle(3001, path);
  return Guarded([&] { return database->Load(path); });
}

int DBGetFieldValues(CDBDatabase* database, const STRING& table, const STRING& row, const STRING& field, void** values,
                     int* type, int* count) {
  // The code and argument match those for a missing table in CDBDatabase::GetFieldValues, so
  // callers handle both alike.
  if (!database) throw CDBErrorHandle(3005, field);
  return Guarded([&] { return database->GetFieldValues(table, row, field, values, type, count); });
}

bool DBRowExists(CDBDatabase* database, const STRING& table, const STRING& row) {
  // The null test must come first, as it keeps the call from being made.
  return database && database->RowExists(table, row);
}

int DBFindRow(CDBDatabase* database, const STRING& table, const STRING& field, const void* values, int type, int count,
              STRING& rowName) {
  if (!database) throw CDBErrorHandle(3007, table);
  return Guarded([&] { return database->FindRow(table, field, values, type, count, rowName); });
}

int DBGetNextRowName(CDBDatabase* database, const STRING& table, const STRING& row, STRING& next) {
  if (!database) throw CDBErrorHandle(3007, row);
  return Guarded([&] { return database->GetNextRowName(table, row, next); });
}

int DBGetPrevRowName(CDBDatabase* database, const STRING& table, const STRING& row, STRING& previous) {
  if (!database) throw CDBErrorHandle(3007, row);
  return Guarded([&] { return database->GetPrevRowName(table, row, previous); });
}
