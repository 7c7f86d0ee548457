// Fuzz entry point: the golfer body model opening a capture (events "DEVT" with "BDAT" and "NDAT", club length
// "RC3D", target line "RC3O"), then reconstructing and analysing it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "bodymodel/event_list.h"
#include "core/fuzz/fuzz_files.h"
#include "golfmodels/golfer_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_files::Write("golfer.ovx", data, size);
  int result = 0;
  const CAPTURE_FILE capture(path.c_str(), &result);
  if (result != 0) return 0;
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(capture.GetMarkerModelIndex()));
  if (!model || !model->InitFromFile(path.c_str(), nullptr, 1)) return 0;
  std::vector<EVENT*> events;
  model->GetEvents(&events);
  for (EVENT* event : events) {
    double start = 0.0, end = 0.0;
    int first = 0, last = 0;
    model->GetEventTimes(event, &start, &end);
    model->GetEventFrames(event, &first, &last);
  }
  if (!model->Reconstruct() || !model->Analyse()) return 0;
  model->DetectSwingPositions();
  int frames = 0;
  model->GetNumFrames(&frames);
  for (int f = 1; f <= frames; f += 7)
    for (int id = 0; id < 40; ++id) {
      double p[3];
      model->GetPointPosition(f, id, p);
    }
  (void)model->GetClubLength();
  return 0;
}
