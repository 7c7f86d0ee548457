// Helpers of the view tests of the kit and of the programs: where a world point lands, what the program showed.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "appkit/KitGlView.h"
#include "appkit/LoadingDlg.h"
#include "graphics/camera.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace kittest {

// A program's start under the window manager, once its events have settled:
// the view drew once for its first picture and at most once more per change
// of its size and per exposure of its window (nothing else changed what it
// shows), and a redraw of the whole main window around it draws nothing.
inline void ExpectOneDrawPerPicture(CKitGlView& view, wxWindow& mainWindow) {
  ASSERT_TRUE(guitest::WaitUntil([&] { return view.GetCanvas()->HasPainted(); }));
  // Settled: the windows are where the manager put them and every exposure
  // so far has been drawn.
  EXPECT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::WaitUntil([&] { return view.IsPictureOnScreen(); }));
  GlViewCanvas& canvas = *view.GetCanvas();
  ASSERT_TRUE(canvas.CanTellExposures());
  testing::Test::RecordProperty("draws", view.GetDrawCount());
  testing::Test::RecordProperty("sizeChanges", view.GetSizeChangeCount());
  testing::Test::RecordProperty("exposures", canvas.GetExposureCount());
  EXPECT_LE(view.GetDrawCount(), 1 + view.GetSizeChangeCount() + canvas.GetExposureCount())
      << view.GetSizeChangeCount() << " size changes, " << canvas.GetExposureCount() << " exposures";

  const int draws = view.GetDrawCount();
  const int exposures = canvas.GetExposureCount();
  const int kept = view.GetKeptPaintCount();
  mainWindow.Refresh();
  mainWindow.Update();
  guitest::ProcessEvents();
  EXPECT_EQ(canvas.GetExposureCount(), exposures);
  EXPECT_EQ(view.GetDrawCount(), draws);
  EXPECT_GT(view.GetKeptPaintCount(), kept);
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

// Loading boxes on screen now (a document's open shows one until it ends or
// a message comes).
inline int ShownLoadingBoxes() {
  int n = 0;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* loading = dynamic_cast<CLoadingDlg*>(window);
    n += loading != nullptr && !loading->IsBeingDeleted() && loading->IsShown() ? 1 : 0;
  }
  return n;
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

// The command as a menu, a button or a palette gives it to window: only the
// command's own handling, no events after it.
inline void SendCommand(wxWindow* window, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(window);
  window->ProcessWindowEvent(event);
}

// What a command's update handler says now.
struct COMMAND_STATE {
  bool enabled = true;
  bool checked = false;
};
inline COMMAND_STATE CommandState(wxWindow* window, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(window);
  window->ProcessWindowEvent(event);
  COMMAND_STATE state;
  if (event.GetSetEnabled()) state.enabled = event.GetEnabled();
  if (event.GetSetChecked()) state.checked = event.GetChecked();
  return state;
}

// The picture of a view once it has been painted.
inline KIT_CAPTURED_IMAGE PaintedPicture(CKitGlView* view) {
  KIT_CAPTURED_IMAGE image;
  EXPECT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
  EXPECT_TRUE(view->CaptureView(&image));
  return image;
}

// Empty when the screen shows the view's picture all over its window (what
// the view draws now, its document unchanged); otherwise how many of the
// pixels looked at differ, and the first of them. The picture is read
// without showing it: what the screen shows is the program's own doing.
inline std::string ScreenProblem(CKitGlView& view) {
  GlViewCanvas& canvas = *view.GetCanvas();
  const wxSize size = canvas.GetClientSize();
  const wxImage screen = guitest::CaptureScreen(&canvas, wxRect(size));
  KIT_CAPTURED_IMAGE picture;
  if (!screen.IsOk() || !view.CaptureView(&picture, false)) return "the screen or the picture could not be read";
  if (picture.width != screen.GetWidth() || picture.height != screen.GetHeight()) {
    return "a picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " for a window of " +
           std::to_string(screen.GetWidth()) + "x" + std::to_string(screen.GetHeight());
  }
  int wrong = 0;
  std::string first;
  for (int y = 0; y < picture.height; y += 7) {
    for (int x = 0; x < picture.width; x += 7) {
      std::uint8_t rgb[3];
      picture.GetRgb(x, y, rgb);
      const int r = screen.GetRed(x, y), g = screen.GetGreen(x, y), b = screen.GetBlue(x, y);
      if (std::abs(r - rgb[0]) <= 2 && std::abs(g - rgb[1]) <= 2 && std::abs(b - rgb[2]) <= 2) continue;
      if (wrong++ == 0) {
        first = " (" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + " for " +
                std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) + ", " + std::to_string(rgb[2]) + ") at " +
                std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels not the picture's, the first" + first;
}

}  // namespace kittest
