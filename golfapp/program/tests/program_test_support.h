// Helpers of the golf program's GUI tests: scratch files, scripted swings, what the program showed.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/camera.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "tools/swing_capture.h"

namespace programtest {

inline std::string Scratch(const std::string& name) {
  return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name;
}

// A scripted swing of 120 frames at 120 Hz, written once per run under name.
inline std::string ScriptedSwing(const std::string& name) {
  const std::string path = Scratch(name);
  if (!std::ifstream(path)) {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    WriteSwingCapture(BuildSwingCapture(options), path.c_str());
  }
  return path;
}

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

inline int CountKind(const ScopedMessageRecorder& recorder, const char* kind) {
  int n = 0;
  for (const MessageRequest& r : recorder.GetRequests()) n += r.kind == kind ? 1 : 0;
  return n;
}

// The program started, one document open in one view.
class OneDocument : public testing::Test {
 protected:
  void Open(const std::string& path) {
    ASSERT_TRUE(App().StartProgram(wxString(), false));
    m_doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    ASSERT_NE(m_doc, nullptr);
    m_view = m_doc->GetFirstGolfView();
    ASSERT_NE(m_view, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_view->GetCanvas()->HasPainted(); }));
    m_recorder.Clear();
  }
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  static CTeevoApp& App() { return wxGetApp(); }

  CTeevoDoc* m_doc = nullptr;
  CTeevoView* m_view = nullptr;
  ScopedMessageRecorder m_recorder;
};

}  // namespace programtest
