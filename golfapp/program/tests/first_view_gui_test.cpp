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
#include "golfapp/SwingDocument.h"
#include "golfapp/SwingOverlays.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "golfapp/program/tests/program_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/camera.h"

namespace {

// The main frame's active view as a golf view, else null.
CTeevoView* ActiveGolfView() {
  CMainFrame* frame = wxGetApp().GetMainFrame();
  return frame != nullptr ? dynamic_cast<CTeevoView*>(frame->FindActiveSceneView()) : nullptr;
}

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/SwingFiles/ModelSwings/sample iron1.ovx";

constexpr int kTopClub = 29;   // body point at the grip's end
constexpr int kBaseClub = 31;  // body point at the club head

bool IsBackground(const KIT_CAPTURED_IMAGE& image, int x, int y) {
  std::uint8_t rgb[3];
  image.GetRgb(x, y, rgb);
  return std::abs(rgb[0] - 77) + std::abs(rgb[1] - 125) + std::abs(rgb[2] - 79) <= 12;
}

using FirstView = programtest::OneDocument;

TEST_F(FirstView, TheGolferFillsMostOfTheHeightCentredWithTheClubInHisHands) {
  Open(kSample);
  if (HasFatalFailure()) return;
  CTeevoDoc* doc = m_doc;
  CTeevoView* view = m_view;
  EXPECT_EQ(ActiveGolfView(), view);
  // The course's grid would cover the view: measured without it.
  SWING_DOCUMENT& core = *doc->GetCore();
  if (GR_GEOMETRY* course = core.GetOverlays().GetCourseNode()) GrSetNodeRenderMode(core.GetScene(), course, 1);
  KIT_CAPTURED_IMAGE image;
  ASSERT_TRUE(view->CaptureView(&image));
  ASSERT_GT(image.height, 200);
  // The swing opens paused, and the play bar says so.
  EXPECT_EQ(doc->GetCore()->GetState().playMode, 0);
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
  const wxRealPoint a = programtest::Project(*view->GetCamera(), grip, image.width, image.height);
  const wxRealPoint b = programtest::Project(*view->GetCamera(), head, image.width, image.height);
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
