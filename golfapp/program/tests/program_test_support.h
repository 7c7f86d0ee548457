// Helpers of the golf program's GUI tests: scratch files, scripted swings, what the program showed.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/tests/kit_view_test_support.h"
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

using kittest::CountKind;
using kittest::Project;
using kittest::ShownCodes;

// The program started on a settings file of its own, one document open in one view.
class OneDocument : public testing::Test {
 protected:
  void Open(const std::string& path) {
    ASSERT_TRUE(App().StartProgram(wxString(), false));
    m_doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    ASSERT_NE(m_doc, nullptr);
    m_view = dynamic_cast<CTeevoView*>(m_doc->GetFirstView());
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
  // Before Open and after TearDown: the settings of this case alone.
  guitest::ScopedSettingsFile m_settingsFile;
  ScopedMessageRecorder m_recorder;
};

}  // namespace programtest
