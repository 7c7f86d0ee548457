// Fuzz entry point: the bytes as a table file, then as a database file, loaded and walked through every lookup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "soccermodels/db_api.h"
#include "soccermodels/db_database.h"
#include "soccermodels/db_error_handle.h"
#include "soccermodels/db_p.h"
#include "soccermodels/fuzz/fuzz_folder.h"

namespace {

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Every row's every field read, stepped from and looked up by its own values;
// the rows stand in strictly ascending name order and are found by name.
void WalkTables(CDBDatabase* database) {
  for (int t = 0; t < database->GetTableCount(); ++t) {
    const CDBTable& table = database->GetTable(t);
    for (int r = 0; r < table.GetRowCount(); ++r) {
      const STRING row = table.GetRow(r).GetName();
      if (r > 0 && db_detail::CompareNames(table.GetRow(r - 1).GetName(), row) >= 0) std::abort();
      if (!DBRowExists(database, table.GetName(), row)) std::abort();
      STRING other;
      DBGetNextRowName(database, table.GetName(), row, other);
      DBGetPrevRowName(database, table.GetName(), row, other);
      for (int f = 0; f < table.GetFieldFormatCount(); ++f) {
        const STRING field = table.GetFieldFormat(f).GetName();
        void* values = nullptr;
        int type = 0, count = 0;
        if (DBGetFieldValues(database, table.GetName(), row, field, &values, &type, &count) != 1) continue;
        try {
          DBFindRow(database, table.GetName(), field, values, type, count, other);
        } catch (const CDBErrorHandle&) {
        }
      }
    }
  }
}

void LoadAndWalk(const std::string& databasePath) {
  CDBDatabase* database = DBCreate("fuzz");
  try {
    DBLoad(database, databasePath.c_str());
  } catch (const CDBErrorHandle&) {
  }
  WalkTables(database);  // what a failed load kept is walked too
  DBDelete(database);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzz_folder::Scratch().Clean();
  if (folder.empty()) return 0;
  const std::string table = "<HEADING> 1 1 1\n<FIELDFORMAT> f int 1\n<ROW> r\nf 1\n";
  std::ofstream(folder + "/fixed.tbl") << table;
  std::ofstream(folder + "/fuzz.dtb") << "<HEADING> 1 2\n<TABLE> fuzz fuzz.tbl\n<TABLE> fixed fixed.tbl\n";
  WriteFile(folder + "/fuzz.tbl", data, size);
  LoadAndWalk(folder + "/fuzz.dtb");
  WriteFile(folder + "/fuzz.dtb", data, size);
  LoadAndWalk(folder + "/fuzz.dtb");
  return 0;
}
