// The golf document's overlay toggles, traces, camera reset and putter view, driven by command ids, seen in pixels.
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/HintDlg.h"
#include "appkit/KitEvents.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/animated_model.h"
#include "golfapp/BodyPointNames.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/tests/swing_program_fixture.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/camera.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_representation.h"

namespace {

using OverlayCommands = SwingProgramTest;

// The ten overlay commands of the Golfer and Swing menus and the Lines button.
constexpr int kOverlayCommands[] = {ID_SWING_PLANES,  ID_ALIGNMENT_PLANE, ID_HIP_LINE,          ID_SHOULDER_LINE,
                                    ID_BODY_LINES,    ID_SPINE_ANGLE,     ID_NECK_ANGLE,        ID_CENTER_OF_GRAVITY,
                                    ID_WEIGHT_TRANSFER, ID_CLUB_DIRECTION};

int TraceEntry(const char* name) {
  for (int i = 0; i < kBodyPointNameCount; ++i) {
    if (std::strcmp(BODY_POINT_NAMES[std::size_t(i)].GetText(), name) == 0) return i;
  }
  return -1;
}

std::vector<std::string> ValueTraceNames(CTeevoDoc* doc) {
  PTR_ARRAY<const STRING> names;
  GrTrajGetValueTraceNames(doc->GetCore()->GetOverlayScene(), &names);
  std::vector<std::string> out;
  for (int i = 0; i < names.GetSize(); ++i) out.push_back(names[i]->GetText());
  return out;
}

int CountPixels(const KIT_CAPTURED_IMAGE& image, bool (*test)(const std::uint8_t rgb[3])) {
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

bool IsYellow(const std::uint8_t rgb[3]) { return rgb[0] > 200 && rgb[1] > 200 && rgb[2] < 90; }

// Window points (y from the top) of world points seen through a view's camera.
std::vector<wxRealPoint> Project(CTeevoView* view, const std::vector<std::array<double, 3>>& points, int width,
                                 int height) {
  CAMERA* camera = view->GetCamera();
  GLdouble model[16], projection[16];
  const float* m = camera->GetViewMatrix();
  for (int i = 0; i < 16; ++i) model[i] = m[i];
  // The camera's perspective as it loads it (gluPerspective), rebuilt here.
  const double f = 1.0 / std::tan(camera->GetFov() * M_PI / 360.0);
  const double n = camera->GetNear(), fa = camera->GetFar(), aspect = double(width) / double(height);
  const double p[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0, 2 * fa * n / (n - fa), 0};
  std::copy(p, p + 16, projection);
  const GLint viewport[4] = {0, 0, width, height};
  std::vector<wxRealPoint> out;
  for (const auto& q : points) {
    GLdouble x = 0, y = 0, z = 0;
    gluProject(q[0], q[1], q[2], model, projection, viewport, &x, &y, &z);
    out.emplace_back(x, height - y);
  }
  return out;
}

double DistanceToPath(const std::vector<wxRealPoint>& path, double x, double y) {
  double best = 1e30;
  for (size_t i = 1; i < path.size(); ++i) {
    const wxRealPoint a = path[i - 1], b = path[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return best;
}

// Every overlay command flips its overlay and its check mark; Lines takes
// the hip and shoulder lines with it.
TEST_F(OverlayCommands, EachCommandFlipsItsOverlayAndCheckMark) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  const SWING_OVERLAYS& overlays = doc->GetCore()->GetOverlays();
  for (const int id : kOverlayCommands) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(State(id).enabled);
    EXPECT_FALSE(State(id).checked);
    Command(id);
    EXPECT_TRUE(State(id).checked);
    Command(id);
    EXPECT_FALSE(State(id).checked);
  }
  Command(ID_HIP_LINE);
  Command(ID_BODY_LINES);
  EXPECT_TRUE(overlays.IsShown(kOverlayHipLine));
  EXPECT_TRUE(State(ID_SHOULDER_LINE).checked);
  Command(ID_BODY_LINES);
  EXPECT_FALSE(State(ID_HIP_LINE).checked);
  EXPECT_FALSE(State(ID_SHOULDER_LINE).checked);
  // Not a putt: no putter view.
  EXPECT_FALSE(State(ID_PUTTER_VIEW).enabled);
}

// "club_head" selected twice is one trace, drawn from slow blue to fast red
// along the club head's path as the camera sees it; Delete All Traces takes
// it away and leaves the swing planes as they were.
TEST_F(OverlayCommands, ClubHeadTraceFollowsItsPathAndGoesWithDeleteAllTraces) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveView();
  Command(ID_SWING_PLANES);
  Command(ID_SWING_END);
  const KIT_CAPTURED_IMAGE planes = Picture(view);

  Command(ID_TRACE_POINT);
  EXPECT_EQ(doc->GetCore()->GetState().interactionMode, 2);
  EXPECT_TRUE(State(ID_TRACE_POINT).checked);
  EXPECT_EQ(Requests("CHintDlg"), 1);
  const int clubHead = TraceEntry("club_head");
  ASSERT_GE(clubHead, 0);
  doc->SelectTracePoint(clubHead);
  doc->SelectTracePoint(clubHead);
  EXPECT_EQ(ValueTraceNames(doc), std::vector<std::string>{"club_head"});
  EXPECT_EQ(doc->GetCore()->GetOverlays().GetTracePointMarks()[clubHead]->selected, 1);
  Command(ID_TRACE_POINT);
  EXPECT_EQ(doc->GetCore()->GetState().interactionMode, 3);
  const KIT_CAPTURED_IMAGE traced = Picture(view);

  // The club head's path over the whole swing (the trace is drawn up to the
  // last frame, which is current).
  ANIMATED_MODEL* model = doc->GetCore()->GetBodyModel();
  const int n = doc->GetCore()->GetPlayback()->GetNumFrames();
  std::vector<double> series(3 * std::size_t(n));
  ASSERT_TRUE(model->GetPointPositionSeries(31, series.data()));
  std::vector<std::array<double, 3>> head;
  for (int i = 0; i < n; ++i) head.push_back({series[3 * i], series[3 * i + 1], series[3 * i + 2]});
  const std::vector<wxRealPoint> path = Project(view, head, traced.width, traced.height);

  int changed = 0, far = 0, reddish = 0, bluish = 0;
  for (int y = 0; y < traced.height; ++y) {
    for (int x = 0; x < traced.width; ++x) {
      std::uint8_t a[3], b[3];
      traced.GetRgb(x, y, a);
      planes.GetRgb(x, y, b);
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      ++changed;
      far += DistanceToPath(path, x + 0.5, y + 0.5) > 4.0 ? 1 : 0;
      reddish += a[0] > 150 && a[2] < 100 ? 1 : 0;
      bluish += a[2] > 150 && a[0] < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 100);
  EXPECT_LT(far, changed / 50) << "of " << changed << " changed pixels";
  EXPECT_GT(reddish, 10);
  EXPECT_GT(bluish, 10);

  Command(ID_DELETE_ALL_TRACES);
  EXPECT_TRUE(ValueTraceNames(doc).empty());
  EXPECT_EQ(doc->GetCore()->GetOverlays().GetTracePointMarks()[clubHead]->selected, 0);
  EXPECT_TRUE(State(ID_SWING_PLANES).checked);
  EXPECT_EQ(Picture(view).pixels, planes.pixels);
}

// The hint of Trace Point comes until the user ticks its box.
TEST_F(OverlayCommands, TraceHintStopsOnceTicked) {
  ASSERT_NE(OpenSwing(), nullptr);
  wxGetApp().m_bTraceMessage = 1;
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    EXPECT_EQ(r.text, "Click the right button to select the trace point.");
    dynamic_cast<CHintDlg*>(r.dialog)->OnDontDisplayAgain();
  });
  Command(ID_TRACE_POINT);
  EXPECT_EQ(wxGetApp().m_bTraceMessage, 0);
  Command(ID_TRACE_POINT);
  Command(ID_TRACE_POINT);
  EXPECT_EQ(Requests("CHintDlg"), 1);
  wxGetApp().m_bTraceMessage = 1;
}

bool IsHiddenUnlessPutter(CTeevoDoc* doc, bool putterView) {
  for (GR_GEOMETRY* node : doc->GetCore()->GetFigureNodes()) {
    const bool putter = std::strcmp(GrGetName(node).GetText(), "putter") == 0;
    const int expected =
        putterView && !putter ? GR_REPRESENTATION::kModeHidden : GR_REPRESENTATION::kModeFollow;
    if (node->GetMode() != expected) return false;
  }
  return true;
}

// The putter view: the figure hidden but the putter, two yellow paths, every
// overlay command greyed but Club Direction; off again the figure comes back
// and the paths go.
TEST_F(OverlayCommands, PutterViewShowsThePutterAloneWithItsPaths) {
  CTeevoDoc* doc = OpenFile(PutterSwing());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->GetCore()->m_bPutter);
  CTeevoView* view = ActiveView();
  Command(ID_SWING_END);
  EXPECT_EQ(CountPixels(Picture(view), IsYellow), 0);
  Command(ID_SWING_PLANES);
  Command(ID_WEIGHT_TRANSFER);
  ASSERT_TRUE(State(ID_PUTTER_VIEW).enabled);

  m_recorder.Clear();
  Command(ID_PUTTER_VIEW);
  EXPECT_EQ(Requests("CHintDlg"), 1);
  EXPECT_TRUE(State(ID_PUTTER_VIEW).checked);
  EXPECT_TRUE(IsHiddenUnlessPutter(doc, true));
  for (const int id : kOverlayCommands) EXPECT_EQ(State(id).enabled, id == ID_CLUB_DIRECTION) << id;
  EXPECT_FALSE(State(ID_TRACE_POINT).enabled);
  EXPECT_FALSE(State(ID_DELETE_ALL_TRACES).enabled);
  EXPECT_FALSE(State(ID_SWING_PLANES).checked);
  EXPECT_FALSE(State(ID_WEIGHT_TRANSFER).checked);
  const KIT_CAPTURED_IMAGE putterView = Picture(view);
  EXPECT_GT(CountPixels(putterView, IsYellow), 40);
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    guitest::SaveScreen(Frame(), wxString::FromUTF8(folder) + "/putter_view.png");
  }

  m_recorder.Clear();
  Command(ID_PUTTER_VIEW);
  EXPECT_EQ(Requests("CHintDlg"), 0);  // only on the way in
  EXPECT_FALSE(State(ID_PUTTER_VIEW).checked);
  EXPECT_TRUE(IsHiddenUnlessPutter(doc, false));
  EXPECT_TRUE(State(ID_SWING_PLANES).enabled);
  EXPECT_FALSE(State(ID_SWING_PLANES).checked);  // what it switched off stays off
  EXPECT_EQ(CountPixels(Picture(view), IsYellow), 0);
}

// Whatever was done (every overlay, playing, a trace, the values, another
// camera, background and sketch, the putter view), Camera Reset gives the
// picture a Camera Reset gives right after the open, byte for byte, and the
// state that goes with it.
TEST_F(OverlayCommands, CameraResetUndoesEverythingToThePictureOfAFreshOpen) {
  CTeevoDoc* doc = OpenFile(PutterSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveView();
  Command(ID_CAMERA_RESET);
  const KIT_CAPTURED_IMAGE fresh = Picture(view);

  for (const int id : kOverlayCommands) Command(id);
  Command(ID_HIP_LINE);
  Command(ID_NUMERICAL_VALUES);
  Command(ID_PHASE_DOWN_SWING);
  doc->GetCore()->GetPlayback()->SetQuickStep(5);
  Command(ID_CONTINUOUS_MODE);
  for (int i = 0; i < 4; ++i) {
    wxGetApp().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetCore()->GetState().playMode == kPlayPause; }));
  }
  Command(ID_TRACE_POINT);
  doc->SelectTracePoint(TraceEntry("left_wrist"));
  SCENE* scene = doc->GetCore()->GetScene();
  GrOrbitCamera(scene, view->GetCamera(), 40.0f, 15.0f);
  GrZoomCamera(scene, view->GetCamera(), 10.0f);
  view->SetBackgroundColor(0.9f, 0.1f, 0.1f);
  const float a[2] = {10, 10}, b[2] = {200, 150}, size[2] = {400, 300};
  DrAddLine(view->GetSketchScene(), a, b, size);
  wxGetApp().Play(ID_PLAY_FORWARDS);
  Command(ID_PUTTER_VIEW);
  ASSERT_TRUE(doc->GetCore()->GetOverlays().IsPutterView());
  Send(ID_CAMERA_RESET);

  EXPECT_FALSE(doc->GetCore()->GetOverlays().IsPutterView());
  EXPECT_EQ(doc->GetCore()->GetState().playMode, kPlayPause);
  const CPlaybackBuffer& buffer = *doc->GetCore()->GetPlayback();
  EXPECT_EQ(buffer.GetCurrentFrame(), 0);
  EXPECT_EQ(buffer.GetStartFrame(), 0);
  EXPECT_EQ(buffer.GetEndFrame(), buffer.GetNumFrames() - 1);
  EXPECT_TRUE(buffer.IsContinuous());
  EXPECT_EQ(buffer.GetQuickStep(), 3);
  EXPECT_EQ(doc->GetSwingPhase(), 0);
  EXPECT_FALSE(doc->GetNumericalValuesDlg()->IsShown());
  EXPECT_TRUE(ValueTraceNames(doc).empty());
  for (const int id : kOverlayCommands) EXPECT_FALSE(State(id).checked) << id;
  EXPECT_TRUE(doc->GetCore()->GetOverlays().IsShown(kOverlayTargetLine));
  EXPECT_EQ(Picture(view).pixels, fresh.pixels);
}

}  // namespace
