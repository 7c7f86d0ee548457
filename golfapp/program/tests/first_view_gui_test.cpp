// What the user sees first in the golf program: the golfer framed in the middle of the view, the club in the hands.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "appkit/KitEvents.h"
#include "appkit/KitGlView.h"
#include "appkit/PlayBar.h"
#include "bodymodel/animated_model.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/camera.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace {

const std::string kSample = ORVEX_BINARY_DIR "/SwingFiles/ModelSwings/sample iron1.ovx";

constexpr int kTopClub = 29;   // body point at the grip's end
constexpr int kBaseClub = 31;  // body point at the club head

bool IsBackground(const KIT_CAPTURED_IMAGE& image, int x, int y) {
  std::uint8_t rgb[3];
  image.GetRgb(x, y, rgb);
  return std::abs(rgb[0] - 77) + std::abs(rgb[1] - 125) + std::abs(rgb[2] - 79) <= 12;
}

// Where a world point lands in the view's picture (y from the top), through
// the camera's last projection.
wxRealPoint Project(const CAMERA& camera, const double p[3], int width, int height) {
  const float* m = camera.GetViewMatrix();
  const double x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
  const double y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
  const double z = p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14];
  const double f = 1.0 / std::tan(camera.GetFov() * 3.14159265358979 / 360.0);
  const double aspect = double(width) / height;
  return {(f / aspect * x / -z + 1.0) * 0.5 * width, (1.0 - f * y / -z) * 0.5 * height};
}

class FirstView : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(wxGetApp().StartProgram(wxString(), false)); }
  void TearDown() override {
    wxGetApp().CloseProgram();
    guitest::ProcessEvents();
  }

  ScopedMessageRecorder m_recorder;
};

TEST_F(FirstView, TheGolferFillsMostOfTheHeightCentredWithTheClubInHisHands) {
  auto* doc = dynamic_cast<CTeevoDoc*>(wxGetApp().OpenDocumentFile(wxString::FromUTF8(kSample)));
  guitest::ProcessEvents();
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = wxGetApp().GetActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
  KIT_CAPTURED_IMAGE image;
  ASSERT_TRUE(view->CaptureView(&image));
  ASSERT_GT(image.height, 200);
  // The swing opens paused, and the play bar says so.
  EXPECT_EQ(doc->GetCore()->m_nPlayMode, 0);
  const CBitmapButtonStrip& strip = wxGetApp().GetMainFrame()->GetPlayBar()->GetStrip();
  ASSERT_GE(strip.GetSelected(), 0);
  EXPECT_EQ(strip.GetButton(strip.GetSelected()).id, ID_PLAY_PAUSE);

  // The rows and columns the figure covers.
  int top = image.height, bottom = -1, left = image.width, right = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (IsBackground(image, x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_GE(bottom, top) << "nothing but background";
  const double figureHeight = bottom - top + 1;
  EXPECT_GT(figureHeight, 0.6 * image.height) << "rows " << top << ".." << bottom << " of " << image.height;
  EXPECT_LT(figureHeight, 0.98 * image.height);
  EXPECT_NEAR(0.5 * (top + bottom), 0.5 * image.height, 0.1 * image.height);
  EXPECT_NEAR(0.5 * (left + right), 0.5 * image.width, 0.1 * image.width);

  // Along the shaft, from below the hands to above the head, the club shows:
  // a grey pixel of the shaft within a pixel of the line at nearly every step.
  ANIMATED_MODEL* model = doc->GetCore()->GetBodyModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(view->GetCamera(), nullptr);
  double grip[3] = {}, head[3] = {};
  ASSERT_TRUE(model->GetPointPosition(1, kTopClub, grip));
  ASSERT_TRUE(model->GetPointPosition(1, kBaseClub, head));
  const wxRealPoint a = Project(*view->GetCamera(), grip, image.width, image.height);
  const wxRealPoint b = Project(*view->GetCamera(), head, image.width, image.height);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  EXPECT_GT(length, 0.25 * image.height) << "the club is tiny";
  int steps = 0, shaft = 0;
  for (double t = 0.4; t <= 0.9; t += 0.02) {
    ++steps;
    const int cx = int(std::lround(a.x + t * (b.x - a.x)));
    const int cy = int(std::lround(a.y + t * (b.y - a.y)));
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy) {
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        std::uint8_t rgb[3];
        image.GetRgb(x, y, rgb);
        const int high = std::max({rgb[0], rgb[1], rgb[2]}), low = std::min({rgb[0], rgb[1], rgb[2]});
        found = high - low < 30 && high > 90;  // steel grey, neither grass nor trousers
      }
    }
    shaft += found ? 1 : 0;
  }
  EXPECT_GE(shaft, steps * 8 / 10) << "shaft pixels " << shaft << " of " << steps << " from (" << a.x << ","
                                   << a.y << ") to (" << b.x << "," << b.y << ")";
}

}  // namespace
