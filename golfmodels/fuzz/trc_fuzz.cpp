// Fuzz entry point: the TRC reader, its golfer points and frame, then the golfer model importing the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "bodymodel/trc_reader.h"
#include "catalogue/markalog.h"
#include "core/fuzz/fuzz_files.h"
#include "core/mat33.h"
#include "golfmodels/golfer_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TRC_READER reader;
  if (!reader.Read(in, "fuzz.trc")) return 0;
  const int frames = reader.GetFrameCount();
  std::vector<double> series(std::size_t(frames) + 2);
  for (int i = 0; i < NumberOfPointsOfModel(11); ++i)
    if (const char* name = NameOfPointOfModelRef(11, i))
      for (int axis = 0; axis < 3; ++axis) reader.GetMarkerSeries(name, axis, series.data(), frames + 2);
  (void)reader.GetGolferFrame(11);

  const std::string path = fuzz_files::Write("golf.trc", data, size);
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(11));
  // Few frames: the reconstruction as well.
  if (model && model->ImportTrc(path.c_str(), nullptr, 11, 1) && frames <= 64 && model->Reconstruct()) model->Analyse();
  return 0;
}
