// A fixture for driving the soccer program's document and view by command ids on the test display.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/KitGlView.h"
#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/capture_file.h"
#include "graphics/marker_point.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/SportApp.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/program/SportView.h"

namespace docview {

namespace fs = std::filesystem;

inline std::string Scratch(const std::string& name) {
  return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name;
}

// The sample kick as installed in the build tree.
inline std::string SamplePath() { return std::string(ORVEX_BINARY_DIR) + "/samples/sample1.ksx"; }

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the sample under name in the scratch folder, changed by edit
// (through CAPTURE_FILE) when one is given.
inline std::string CopyOfSample(const std::string& name, const std::function<void(CAPTURE_FILE&)>& edit = {}) {
  const std::string path = Scratch(name);
  fs::create_directories(fs::path(path).parent_path());
  if (!edit) {
    fs::copy_file(SamplePath(), path, fs::copy_options::overwrite_existing);
    return path;
  }
  int result = 0;
  CAPTURE_FILE capture(SamplePath().c_str(), &result);
  EXPECT_EQ(result, CAPTURE_FILE::kOk);
  edit(capture);
  EXPECT_EQ(capture.SaveAs(path.c_str()), CAPTURE_FILE::kOk);
  return path;
}

// The program started afresh for every case with a settings file of its
// own; every message and modal dialog is answered by the recorder (OK
// unless a test queues otherwise).
class DocViewTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(App().StartProgram(wxString(), false)); }
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
    // What the application holds beyond the settings file outlives the
    // program's restart: a case that changes it gives it back, or the cases
    // after it (in one process) run with it.
    EXPECT_EQ(App().m_nAnalysisResolution, 1) << "the case left the analysis resolution changed";
    App().m_nAnalysisResolution = 1;
  }
  static CSportApp& App() { return wxGetApp(); }
  static CMainFrame* Frame() { return App().GetMainFrame(); }

  static CSportDoc* OpenFile(const std::string& path) {
    auto* doc = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    return doc;
  }
  static CSportView* FirstView(CSportDoc* doc) {
    CSportView* view = dynamic_cast<CSportView*>(doc->GetFirstView());
    EXPECT_NE(view, nullptr);
    if (view != nullptr) {
      EXPECT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
    }
    return view;
  }
  static int CountDocuments() {
    return int(App().GetDocManager()->GetDocumentsVector().size());
  }

  // The command as a menu, a button or a palette gives it to the main window.
  static void Command(int id) {
    Send(id);
    guitest::ProcessEvents();
    guitest::WaitForWindowManager();
  }
  // Only the command's own handling, no events after it.
  static void Send(int id) { kittest::SendCommand(Frame(), id); }
  // What the command's update handler says now.
  using COMMAND_STATE = kittest::COMMAND_STATE;
  static COMMAND_STATE State(int id) { return kittest::CommandState(Frame(), id); }
  // The picture of a view once it has been painted.
  static KIT_CAPTURED_IMAGE Picture(CSportView* view) { return kittest::PaintedPicture(view); }
  // Right click on the kick's trace-point marker index, where the view's camera puts it.
  static void RightClickMarker(CSportView* view, int index) {
    const KIT_CAPTURED_IMAGE image = Picture(view);
    const MARKER_POINT& m = view->GetSportDocument()->GetCore()->GetTracePoints()[size_t(index)];
    const double p[3] = {m.x, m.y, m.z};
    const wxRealPoint at = kittest::Project(*view->GetCamera(), p, image.width, image.height);
    wxMouseEvent event(wxEVT_RIGHT_DOWN);
    event.SetPosition(wxPoint(int(std::lround(at.x)), int(std::lround(at.y))));
    event.m_rightDown = true;
    event.SetEventObject(view->GetCanvas());
    view->GetCanvas()->ProcessWindowEvent(event);
    guitest::ProcessEvents();
  }

  // Whether a request (message box or dialog) showed text holding part.
  bool Shown(const wxString& part) const {
    for (const MessageRequest& r : m_recorder.GetRequests()) {
      if (r.text.Contains(part)) return true;
    }
    return false;
  }
  int Requests(const char* kind) const {
    int n = 0;
    for (const MessageRequest& r : m_recorder.GetRequests()) n += r.kind == kind ? 1 : 0;
    return n;
  }

  // Before SetUp and after TearDown: the settings of this case alone.
  guitest::ScopedSettingsFile m_settingsFile;
  ScopedMessageRecorder m_recorder;
};

// Pixels of a picture that pass test.
inline int CountPixels(const KIT_CAPTURED_IMAGE& image, const std::function<bool(const std::uint8_t*)>& test) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      n += test(rgb) ? 1 : 0;
    }
  }
  return n;
}

}  // namespace docview
