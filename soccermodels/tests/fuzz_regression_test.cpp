// The soccer libraries' fuzz entry points run over seeds and a fixed set of seeded mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/tarman.h"
#include "core/tests/fuzz_driver.h"
#include "soccermodels/tests/soccer_test_support.h"

// soccermodels/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (soccermodels/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzTableFile(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzAttachments(const std::uint8_t* data, std::size_t size);

namespace {

// A capture's attachment records: two files, one without a name, one other tag.
std::string AttachmentSeed() {
  // Builds the body of one file record as nested tagged records. With withName false the name
  // argument is dropped and no fnam record is written, so "nameless" yields just an fdat of one
  // byte.
  auto file = [](const std::string& name, const std::string& bytes, bool withName) {
    TARMAN inner;
    if (withName) inner.Append("fnam", std::uint32_t(name.size()), name.data());
    inner.Append("fdat", std::uint32_t(bytes.size()), bytes.data());
    // Copied by explicit length, because inner dies with this call and binary bytes may include
    // zeros that would end a C string early.
    return std::string(reinterpret_cast<const char*>(inner.GetData()), inner.GetUsed());
  };
  TARMAN records;
  for (const std::string& record : {file("LOGO.BMP", "BM logo", true), file("../up.txt", "up", true),
                                    file("", "", true), file("nameless", "x", false)}) {
    records.Append("file", std::uint32_t(record.size()), record.data());
  }
  records.Append("DEVT", 2, "ev");
  return std::string(reinterpret_cast<const char*>(records.GetData()), records.GetUsed());
}

}  // namespace

TEST(SoccerFuzzRegression, ReadersSurviveMutatedSeeds) {
  const std::string materials = std::string(ORVEX_SOURCE_DIR) + "/data/files/materials/";
  // Two seeds are read from the materials directory and two are written inline: a table with
  // string, double and int fields, and a heading that lists other table files, one through a ".."
  // path.
  const std::vector<std::string> tables = {
      ReadFileBytes(materials + "tennisDB.dtb"),
      ReadFileBytes(materials + "skin.tbl"),
      "<HEADING> 1 3 2\r\n<FIELDFORMAT> s string 2\r\n<FIELDFORMAT> d double 1\r\n<FIELDFORMAT> n int 0\r\n"
      "<ROW> b\r\nd 0.1\r\nn\r\ns x y\r\n<ROW> A\r\nd 2\r\nn\r\ns x y\r\n",
      "<heading> 2 2\n<table> fuzz fuzz.tbl\n<table> FIXED sub\\..\\fixed.tbl\n",
  };
  // Stops before the run if a seed has no bytes, since mutations of an empty input would exercise
  // little of the reader.
  for (const std::string& table : tables) ASSERT_FALSE(table.empty());
  const fuzz_driver::ENTRY entries[] = {
      {"table_file", OrvexFuzzTableFile, {}, tables, 600},
      {"attachments", OrvexFuzzAttachments, {}, {AttachmentSeed()}, 600},
  };
  fuzz_driver::RunEntries(entries, 20261214, ORVEX_SCRATCH_DIR);
}
