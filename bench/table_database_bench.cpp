// Loading a table database whose one table holds many rows, in ascending, descending and shuffled name order.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "soccermodels/db_api.h"
#include "soccermodels/db_error_handle.h"

namespace {

enum ROW_ORDER { kAscending, kDescending, kShuffled };

// A folder of its own under the temporary folder, removed with its files.
class SCRATCH {
 public:
  SCRATCH() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "orvex_db_bench_XXXXXX").string();
    if (error) pattern = "/tmp/orvex_db_bench_XXXXXX";
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~SCRATCH() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }
  const std::string& GetPath() const { return m_path; }

 private:
  std::string m_path;
};

// Writes a database file naming one table of `rows` rows, each with an int,
// three floats and a string, the rows standing in the given order of their
// names ("Row000000", "Row000001", ...); returns the database file's path.
std::string WriteDatabase(const std::string& folder, int rows, ROW_ORDER order) {
  std::vector<int> numbers(std::size_t(rows), 0);
  std::iota(numbers.begin(), numbers.end(), 0);
  if (order == kDescending) std::reverse(numbers.begin(), numbers.end());
  if (order == kShuffled) std::shuffle(numbers.begin(), numbers.end(), std::mt19937(20261215));
  std::ofstream table(folder + "/big.tbl", std::ios::binary | std::ios::trunc);
  table << "<HEADING> 1 3 " << rows << "\n<FIELDFORMAT> index int 1\n<FIELDFORMAT> colour float 3\n"
        << "<FIELDFORMAT> label string 1\n";
  char name[32];
  for (int n : numbers) {
    std::snprintf(name, sizeof name, "Row%06d", n);
    table << "<ROW> " << name << "\ncolour 0.25 0.5 " << n % 7 << "\nindex " << n << "\nlabel L" << n % 13 << "\n";
  }
  table.close();
  std::ofstream(folder + "/big.dtb", std::ios::binary | std::ios::trunc) << "<HEADING> 1 1\n<TABLE> big big.tbl\n";
  return folder + "/big.dtb";
}

// Arguments: the row order (ROW_ORDER) and the number of rows. The files are
// written before the timed loop; each iteration creates, loads and deletes
// the database.
void BM_LoadTable(benchmark::State& state) {
  const ROW_ORDER order = ROW_ORDER(state.range(0));
  const int rows = int(state.range(1));
  const SCRATCH scratch;
  if (scratch.GetPath().empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string path = WriteDatabase(scratch.GetPath(), rows, order);
  for (auto _ : state) {
    CDBDatabase* database = DBCreate("bench");
    try {
      DBLoad(database, path.c_str());
    } catch (const CDBErrorHandle& error) {
      DBDelete(database);
      state.SkipWithError(error.GetText());
      break;
    }
    benchmark::DoNotOptimize(DBRowExists(database, "big", "Row000000"));
    DBDelete(database);
  }
  state.SetLabel(order == kAscending ? "ascending" : order == kDescending ? "descending" : "shuffled");
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_LoadTable)
    ->ArgsProduct({{kAscending, kDescending, kShuffled}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
