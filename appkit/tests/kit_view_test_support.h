// Helpers of the view tests of the kit and of the programs: where a world point lands, what the program showed.
#pragma once

#include <cmath>
#include <vector>

#include <wx/gdicmn.h>

#include "graphics/camera.h"
#include "platform/message_seam.h"

namespace kittest {

// Where a world point lands in a view's picture of width x height (y from
// the top), through the camera's last projection.
inline wxRealPoint Project(const CAMERA& camera, const double p[3], int width, int height) {
  const float* m = camera.GetViewMatrix();
  const double x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
  const double y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
  const double z = p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14];
  const double f = 1.0 / std::tan(camera.GetFov() * 3.14159265358979 / 360.0);
  const double aspect = double(width) / height;
  return {(f / aspect * x / -z + 1.0) * 0.5 * width, (1.0 - f * y / -z) * 0.5 * height};
}

// Error codes the program showed, from the severity dialogs' texts.
inline std::vector<int> ShownCodes(const ScopedMessageRecorder& recorder) {
  std::vector<int> codes;
  for (const MessageRequest& r : recorder.GetRequests()) {
    if (r.kind == "CSeverityDlg") codes.push_back(wxAtoi(r.text.BeforeFirst('\n')));
  }
  return codes;
}

// How many requests of one kind ("wxMessageBox", "CSeverityDlg", ...) the program made.
inline int CountKind(const ScopedMessageRecorder& recorder, const char* kind) {
  int n = 0;
  for (const MessageRequest& r : recorder.GetRequests()) n += r.kind == kind ? 1 : 0;
  return n;
}

}  // namespace kittest
