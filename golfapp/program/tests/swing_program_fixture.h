// A fixture for driving the golf program's swing commands by their ids on the test display.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "appkit/KitGlView.h"
#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/capture_file.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "tools/swing_capture.h"

// The program started afresh for every case on a settings file of its own,
// a scripted swing written once per hand and marker set, every message and
// modal dialog answered by the recorder (OK unless a test queues otherwise).
class SwingProgramTest : public testing::Test {
 public:
  static std::string ScratchPath(const std::string& name) {
    return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name;
  }
  // A one-second swing at 120 frames a second; its capture file and truth.
  struct SCRIPTED_SWING {
    std::string path;
    SWING_TRUTH truth;
  };
  static const SCRIPTED_SWING& Swing(bool leftHanded = false);
  // The same swing made with a putter.
  static const std::string& PutterSwing();

 protected:
  void SetUp() override { ASSERT_TRUE(wxGetApp().StartProgram(wxString(), false)); }
  void TearDown() override {
    wxGetApp().CloseProgram();
    guitest::ProcessEvents();
  }


  CTeevoDoc* OpenSwing(bool leftHanded = false) { return OpenFile(Swing(leftHanded).path); }
  static CTeevoDoc* OpenFile(const std::string& path) {
    auto* doc = dynamic_cast<CTeevoDoc*>(wxGetApp().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    return doc;
  }
  static CMainFrame* Frame() { return wxGetApp().GetMainFrame(); }
  static CTeevoView* ActiveView() {
    return Frame() != nullptr ? dynamic_cast<CTeevoView*>(Frame()->FindActiveSceneView()) : nullptr;
  }

  // The command as a menu, a button or a palette gives it to the main window.
  static void Command(int id) {
    Send(id);
    guitest::ProcessEvents();
    guitest::WaitForWindowManager();
  }
  // Only the command's own handling, no events after it (nothing plays on).
  static void Send(int id) { kittest::SendCommand(Frame(), id); }
  // What the command's update handler says now.
  using COMMAND_STATE = kittest::COMMAND_STATE;
  static COMMAND_STATE State(int id) { return kittest::CommandState(Frame(), id); }
  // The picture of a view once it has been painted.
  static KIT_CAPTURED_IMAGE Picture(CTeevoView* view) { return kittest::PaintedPicture(view); }

  // How many requests of a kind (a dialog's class name, "MessageBox") came.
  int Requests(const char* kind) const {
    int n = 0;
    for (const MessageRequest& r : m_recorder.GetRequests()) n += r.kind == kind ? 1 : 0;
    return n;
  }

  // Before SetUp and after TearDown: the settings of this case alone.
  guitest::ScopedSettingsFile m_settingsFile;
  ScopedMessageRecorder m_recorder;
};

inline const SwingProgramTest::SCRIPTED_SWING& SwingProgramTest::Swing(bool leftHanded) {
  static SCRIPTED_SWING swings[2];
  SCRIPTED_SWING& swing = swings[leftHanded ? 1 : 0];
  if (swing.path.empty()) {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    options.leftHanded = leftHanded;
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    swing.path = ScratchPath(leftHanded ? "left_swing.ovx" : "right_swing.ovx");
    EXPECT_EQ(WriteSwingCapture(capture, swing.path.c_str()), 0);
    swing.truth = capture.truth;
  }
  return swing;
}

inline const std::string& SwingProgramTest::PutterSwing() {
  static const std::string path = [] {
    const std::string p = ScratchPath("putter_swing.ovx");
    int result = 0;
    CAPTURE_FILE capture(Swing().path.c_str(), &result);
    EXPECT_EQ(result, CAPTURE_FILE::kOk);
    capture.SetClub({static_cast<unsigned char>('P'), 0, 0, 0});
    EXPECT_EQ(capture.SaveAs(p.c_str()), CAPTURE_FILE::kOk);
    return p;
  }();
  return path;
}
