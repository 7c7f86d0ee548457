// Fuzz entry point: a capture file's bytes decoded, loaded, its rows and records read, saved and loaded again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/capture_format.h"
#include "core/fuzz/fuzz_files.h"
#include "core/tarman.h"

namespace {

// A failure here is a fault the fuzzer must report.
void Require(bool condition) {
  if (!condition) std::abort();
}

// Every record of the buffer, and the records nested in "file" and "DEVT" ones.
void WalkRecords(const TARMAN& records, int depth) {
  for (const char* tag : {"file", "fnam", "fdat", "DEVT", "BDAT", "NDAT", "RC3D", "RC3O"}) {
    const int count = records.Count(tag);
    for (int n = 0; n < count; ++n) {
      const TARMAN_RECORD record = records.Find(tag, n);
      Require(record.length == 0 || record.bytes != nullptr);
      if (depth < 2 && (TARMAN::SameTag(tag, "file") || TARMAN::SameTag(tag, "DEVT")))
        WalkRecords(TARMAN(record.bytes, record.length), depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CAPTURE_IMAGE decoded;
  const int decodedResult = DecodeCaptureImage(data, size, decoded);

  const std::string path = fuzz_files::Write("capture.ovx", data, size);
  int result = 0;
  CAPTURE_FILE capture(path.c_str(), &result);
  // What loads from the file decodes from the bytes (the catalogue may
  // refuse more on loading).
  if (result != 0) return 0;
  Require(decodedResult == 0);

  CAPTURE_HEADER header;
  capture.GetHeader(&header);
  const int frames = int(header.GetFrameCount());
  double sum = 0.0;
  for (int p = 0; p < capture.GetNumPoints(); ++p) {
    const double* rows[3] = {capture.GetXRow(p, 0, frames - 1), capture.GetYRow(p, 0, frames - 1),
                             capture.GetZRow(p, 0, frames - 1)};
    for (const double* row : rows) {
      Require(row != nullptr || frames == 0);
      for (int f = 0; row && f < frames; ++f) sum += row[f] < 1e10 ? row[f] : 0.0;
    }
  }
  (void)sum;
  for (const char* text : {capture.GetSubjectName(), capture.GetPlaceName(), capture.GetComment(),
                           capture.GetFigureSetName()})
    if (text) (void)std::strlen(text);
  WalkRecords(decoded.records, 0);
  std::vector<unsigned char> record(capture.GetRecordLength("RC3D"));
  if (!record.empty()) Require(capture.GetRecord("RC3D", record.data(), std::uint32_t(record.size()), 0));

  // Saved and read back: the same points, frames and records.
  const std::string copy = fuzz_files::PathOf("copy.ovx");
  if (capture.SaveAs(copy.c_str()) != 0) return 0;
  CAPTURE_FILE again(copy.c_str(), &result);
  Require(result == 0);
  Require(again.GetNumPoints() == capture.GetNumPoints());
  CAPTURE_HEADER headerAgain;
  again.GetHeader(&headerAgain);
  Require(headerAgain.GetFrameCount() == header.GetFrameCount());
  Require(again.GetRecordLength("RC3O") == capture.GetRecordLength("RC3O"));
  return 0;
}
