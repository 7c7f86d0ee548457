// The flat DB functions over a table database: create, load, look up by table, row and field, delete.
#pragma once

#include "core/str.h"
#include "soccermodels/db_field.h"

class CDBDatabase;

// Names of tables, rows and fields are compared without regard to case;
// string values exactly. Every failure throws CDBErrorHandle (codes and
// texts in db_error_handle.cpp); running out of memory throws it with 9999.
// The database is the one DBCreate returned; a null one counts as holding
// no table.

// A new, empty, unloaded database of that name.
CDBDatabase* DBCreate(const STRING& name);
// Unloads and destroys it: 1 when it was loaded, else 0; null is ignored.
int DBDelete(CDBDatabase* database);
// Reads the database file and every table file it names (unloading first
// when loaded). Returns 1.
int DBLoad(CDBDatabase* database, const STRING& path);
// 1 with the field's value array, its type code (DB_FIELD_TYPE) and its
// value count; 0 (outputs untouched) when the table has no such row; 3005
// (field name) when the table or the field is missing. Outputs may be null.
// The values belong to the database and live until it is unloaded.
int DBGetFieldValues(CDBDatabase* database, const STRING& table, const STRING& row, const STRING& field, void** values,
                     int* type, int* count);
// True when the table exists and holds the row; never throws.
bool DBRowExists(CDBDatabase* database, const STRING& table, const STRING& row);
// 1 and the name of the first row, in name order, whose field equals the
// values (count values of the type code given: std::int32_t, float,
// double or STRING); 0 when none does. 3007 (table name) for a missing
// table; 3005 (field name) when a row examined has no such field, or the
// field is of another type or holds more values than given.
int DBFindRow(CDBDatabase* database, const STRING& table, const STRING& field, const void* values, int type, int count,
              STRING& rowName);
// 1 and the row after (before) the given one in name order; the last (first)
// row yields itself. 3007 (row name) when the table or the row is missing.
int DBGetNextRowName(CDBDatabase* database, const STRING& table, const STRING& row, STRING& next);
int DBGetPrevRowName(CDBDatabase* database, const STRING& table, const STRING& row, STRING& previous);
