// NURBS_PATCH: a NURBS patch file parsed, ready to become one GR_NURBS_SURFACE_GL.
#include "graphics/readers/nurbs_patch.h"

#include <cstdint>

#include "graphics/cgra_error_handle.h"
#include "graphics/readers/gr_reader_p.h"

using gr_reader_p::TEXT_SOURCE;

namespace {

[[noreturn]] void Fail(const STRING& path) { throw CGraErrorHandle(2401, path.GetText(), path.GetLength()); }

// count numbers, each of at least one character and a separator, fit in
// what is left of the text.
bool Fits(std::int64_t count, const TEXT_SOURCE& text) {
  return count >= 0 && std::uint64_t(count) <= (std::uint64_t(text.GetBytesLeft()) + 1) / 2;
}

void ExtractFloats(TEXT_SOURCE& text, std::int64_t count, std::vector<float>& values, const STRING& path) {
  if (!Fits(count, text)) Fail(path);
  values.resize(std::size_t(count));
  for (float& value : values) {
    if (!text.ExtractFloat(value)) Fail(path);
  }
}

}  // namespace

bool NURBS_PATCH::Parse(std::string contents, const STRING& path, NURBS_PATCH& patch) {
  TEXT_SOURCE text;
  text.SetText(std::move(contents));
  if (!gr_reader_p::ReadNurbsHeading(text, path, patch.material)) return false;
  char line[1024];
  if (text.ReadLine(line, sizeof line) == TEXT_SOURCE::LINE::kNone) Fail(path);
  const char* p = line;
  std::string word;
  if (!gr_reader_p::ScanNextInt(p, patch.uOrder) || !gr_reader_p::ScanNextInt(p, patch.vOrder)) Fail(path);
  patch.rational = gr_reader_p::ScanNextWord(p, word) && (word[0] == 'R' || word[0] == 'r');

  int uKnotCount = 0, vKnotCount = 0;
  if (!text.ExtractInt(uKnotCount) || !text.ExtractInt(vKnotCount) || uKnotCount < 1 || vKnotCount < 1) Fail(path);
  ExtractFloats(text, uKnotCount, patch.uKnots, path);
  ExtractFloats(text, vKnotCount, patch.vKnots, path);
  text.SkipLine();

  if (text.ReadLine(line, sizeof line) == TEXT_SOURCE::LINE::kNone) Fail(path);
  p = line;
  if (!gr_reader_p::ScanNextInt(p, patch.rows) || !gr_reader_p::ScanNextInt(p, patch.columns)) Fail(path);
  if (patch.rows < 1 || patch.columns < 1) Fail(path);
  if (gr_reader_p::ScanNextFloat(p, patch.sRepeat)) gr_reader_p::ScanNextFloat(p, patch.tRepeat);
  text.ReadLine(line, sizeof line);  // the heading of the points

  // rows x columns points of 3 or 4 numbers must fit in what is left: checked
  // by division first, as the product of two large counts overflows.
  const std::int64_t perPoint = patch.rational ? 4 : 3;
  const std::int64_t room = std::int64_t(text.GetBytesLeft() / 2 + 1) / perPoint;
  if (patch.rows > room / patch.columns) Fail(path);
  ExtractFloats(text, std::int64_t(patch.rows) * patch.columns * perPoint, patch.points, path);
  return true;
}

std::vector<float> NURBS_PATCH::CalcTexCoords() const {
  std::vector<float> pairs;
  pairs.reserve(std::size_t(rows) * std::size_t(columns) * 2);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      pairs.push_back(rows > 1 ? float(i) * sRepeat / float(rows - 1) : 0.0f);
      pairs.push_back(columns > 1 ? float(j) * tRepeat / float(columns - 1) : 0.0f);
    }
  }
  return pairs;
}
