// The soccer document's commands and view driven by command ids on the sample kick, seen in pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/HintDlg.h"
#include "appkit/KitEvents.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/animated_model.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "core/fvector3.h"
#include "graphics/camera.h"
#include "graphics/gr_geometry.h"
#include "platform/program_settings.h"
#include "soccerapp/SoccerDocument.h"
#include "graphics/sketch/dr_scene2d.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using namespace docview;

// A colour as 0..255 channels.
struct RGB {
  int r, g, b;
};

// Pixels that changed from before to after and now show colour (within a
// few steps of rounding).
int CountDrawnIn(const KIT_CAPTURED_IMAGE& before, const KIT_CAPTURED_IMAGE& after, RGB colour) {
  if (before.width != after.width || before.height != after.height) return -1;
  int n = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      std::uint8_t a[3], b[3];
      before.GetRgb(x, y, b);
      after.GetRgb(x, y, a);
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      const int want[3] = {colour.r, colour.g, colour.b};
      bool match = true;
      for (int c = 0; c < 3; ++c) match = match && std::abs(a[c] - want[c]) <= 6;
      n += match ? 1 : 0;
    }
  }
  return n;
}

int CountChanged(const KIT_CAPTURED_IMAGE& before, const KIT_CAPTURED_IMAGE& after) {
  int n = 0;
  for (size_t i = 0; i < std::min(before.pixels.size(), after.pixels.size()); ++i) {
    n += before.pixels[i] != after.pixels[i] ? 1 : 0;
  }
  return n;
}

constexpr RGB kOrange{255, 128, 0};
constexpr RGB kGreen{0, 255, 0};
constexpr RGB kYellow{255, 255, 0};
constexpr RGB kMagenta{255, 0, 255};
constexpr RGB kRed{255, 0, 0};

class SoccerDocumentCommands : public DocViewTest {
 protected:
  void OpenSample() {
    m_doc = OpenFile(CopyOfSample("commands/kick.ksx"));
    ASSERT_NE(m_doc, nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
    m_core = m_doc->GetCore();
    m_recorder.Clear();
  }
  void RightClickMarker(int index) { DocViewTest::RightClickMarker(m_view, index); }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
  SOCCER_DOCUMENT* m_core = nullptr;
};

// Each toggle draws its overlay in its own colour and takes it away again;
// its check mark follows. Seen close up, where the overlay shows.
TEST_F(SoccerDocumentCommands, EachToggleDrawsInItsOwnColourAndUndoesItself) {
  OpenSample();
  Command(ID_SPORT_GO_IMPACT);
  // Face on, the hips and shoulders run across the picture; from the right,
  // the path of the centre of gravity.
  struct Case {
    const char* what;
    int view;
    int position;
    int id;
    RGB colour;
  };
  const Case cases[] = {
      {"hip line", CSportView::kFaceOn, ID_SPORT_GO_IMPACT, ID_SPORT_HIP_LINE, kOrange},
      {"shoulder line", CSportView::kFaceOn, ID_SPORT_GO_IMPACT, ID_SPORT_SHOULDER_LINE, kGreen},
      {"centre of gravity and its projection", CSportView::kRight, ID_SPORT_GO_END, ID_SPORT_CENTER_OF_GRAVITY, kOrange},
      {"lines (hip)", CSportView::kFaceOn, ID_SPORT_GO_IMPACT, ID_SPORT_LINES, kOrange},
      {"lines (shoulder)", CSportView::kFaceOn, ID_SPORT_GO_IMPACT, ID_SPORT_LINES, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Command(c.view);
    Command(c.position);
    // Closer: a field of view of 15 degrees.
    for (int i = 0; i < 6; ++i) Command(CSportView::kZoomIn);
    const KIT_CAPTURED_IMAGE before = Picture(m_view);
    EXPECT_TRUE(State(c.id).enabled);
    EXPECT_FALSE(State(c.id).checked);
    Command(c.id);
    EXPECT_TRUE(State(c.id).checked);
    const KIT_CAPTURED_IMAGE after = Picture(m_view);
    EXPECT_GT(CountDrawnIn(before, after, c.colour), 20);
    Command(c.id);
    EXPECT_FALSE(State(c.id).checked);
    EXPECT_EQ(Picture(m_view).pixels, before.pixels);
  }
  // Lines with only the hip line shown hides it.
  Command(ID_SPORT_HIP_LINE);
  Command(ID_SPORT_LINES);
  EXPECT_FALSE(State(ID_SPORT_HIP_LINE).checked);
  EXPECT_FALSE(State(ID_SPORT_SHOULDER_LINE).checked);
  // Continuous mode flips with its check mark.
  EXPECT_TRUE(State(ID_SPORT_CONTINUOUS).checked);
  Command(ID_SPORT_CONTINUOUS);
  EXPECT_FALSE(State(ID_SPORT_CONTINUOUS).checked);
  EXPECT_FALSE(m_core->GetPlayback()->IsContinuous());
  // Never offered, and the two that do nothing change nothing.
  EXPECT_FALSE(State(ID_SPORT_REPORT).enabled);
  const KIT_CAPTURED_IMAGE before = Picture(m_view);
  for (const int id : {ID_SPORT_NOTHING_1, ID_SPORT_NOTHING_2, ID_SPORT_ANALYSIS_POSTURE_PAGE,
                       ID_SPORT_ANALYSIS_THIRD_PAGE}) {
    Command(id);
  }
  EXPECT_EQ(Picture(m_view).pixels, before.pixels);
  EXPECT_TRUE(m_recorder.GetRequests().empty());
}

// Lines is ticked only while both lines show; each line's own item follows
// its line.
TEST_F(SoccerDocumentCommands, LinesIsTickedOnlyWhenBothLinesShow) {
  OpenSample();
  const struct {
    const char* what;
    bool hip;
    bool shoulder;
  } cases[] = {
      {"no line", false, false},
      {"hip line only", true, false},
      {"shoulder line only", false, true},
      {"both lines", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (m_core->m_bHipLineShown != c.hip) Command(ID_SPORT_HIP_LINE);
    if (m_core->m_bShoulderLineShown != c.shoulder) Command(ID_SPORT_SHOULDER_LINE);
    EXPECT_EQ(State(ID_SPORT_HIP_LINE).checked, c.hip);
    EXPECT_EQ(State(ID_SPORT_SHOULDER_LINE).checked, c.shoulder);
    EXPECT_EQ(State(ID_SPORT_LINES).checked, c.hip && c.shoulder);
  }
}

// Trace Points shows the 16 markers in magenta with its hint; a right click
// on one turns it red and draws its speed trace once; Delete All Traces
// takes the trace away; entered again, picking mode ends.
TEST_F(SoccerDocumentCommands, TracePointsPickAMarkerAndDrawItsPath) {
  OpenSample();
  Command(ID_SPORT_GO_IMPACT);
  const KIT_CAPTURED_IMAGE before = Picture(m_view);
  Command(ID_SPORT_TRACE_POINTS);
  EXPECT_TRUE(State(ID_SPORT_TRACE_POINTS).checked);
  EXPECT_EQ(Requests("CHintDlg"), 1);
  EXPECT_TRUE(Shown("Click the right button to select the trace point."));
  const KIT_CAPTURED_IMAGE marks = Picture(m_view);
  EXPECT_GE(CountDrawnIn(before, marks, kMagenta), 16);
  EXPECT_EQ(CountDrawnIn(before, marks, kRed), 0);

  // The kicking foot: a long path over the last ten frames.
  const int rightFoot = 0;
  RightClickMarker(rightFoot);
  EXPECT_EQ(m_core->GetTracePoints()[rightFoot].selected, 1);
  GR_SCENE_TRAJ* overlays = m_core->GetOverlayScene();
  EXPECT_EQ(GrTrajHasEntity(overlays, STRING("R Foot")), 1);
  const KIT_CAPTURED_IMAGE picked = Picture(m_view);
  EXPECT_GT(CountDrawnIn(marks, picked, kRed), 0);
  EXPECT_GT(CountChanged(marks, picked), 20);  // the path
  RightClickMarker(rightFoot);
  PTR_ARRAY<const STRING> names;
  GrTrajGetValueTraceNames(overlays, &names);
  EXPECT_EQ(names.GetSize(), 1);

  Command(ID_SPORT_DELETE_ALL_TRACES);
  EXPECT_EQ(GrTrajHasEntity(overlays, STRING("R Foot")), 0);
  EXPECT_EQ(m_core->GetTracePoints()[rightFoot].selected, 0);
  EXPECT_EQ(Picture(m_view).pixels, marks.pixels);
  Command(ID_SPORT_TRACE_POINTS);
  EXPECT_FALSE(State(ID_SPORT_TRACE_POINTS).checked);
  EXPECT_EQ(Picture(m_view).pixels, before.pixels);

  // In the other trace-point mode a pick only marks the point.
  m_doc->SetInteractionMode(1);
  RightClickMarker(rightFoot);
  EXPECT_EQ(m_core->GetTracePoints()[rightFoot].selected, 1);
  EXPECT_EQ(GrTrajHasEntity(overlays, STRING("R Foot")), 0);
}

// A kick document made empty (the framework's own New; the program's New
// makes notes) has no kick: its commands are greyed and do nothing, its view
// draws the background, and it closes without a word.
TEST_F(SoccerDocumentCommands, ADocumentWithoutAKickToleratesEveryCommand) {
  auto* doc = dynamic_cast<CSportDoc*>(App().GetDocManager()->wxDocManager::CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(doc, nullptr);
  guitest::ProcessEvents();
  EXPECT_EQ(doc->GetCore(), nullptr);
  const int ids[] = {ID_SPORT_SAVE_AS, ID_SPORT_FILE_INFO, ID_SPORT_CONTINUOUS, ID_SPORT_GO_START,
                     ID_SPORT_GO_IMPACT, ID_SPORT_GO_END, ID_SPORT_RESET, ID_SPORT_CENTER_OF_GRAVITY,
                     ID_SPORT_SHOULDER_LINE, ID_SPORT_HIP_LINE, ID_SPORT_LINES, ID_SPORT_TRACE_POINTS,
                     ID_SPORT_DELETE_ALL_TRACES, ID_SPORT_PATH_MANAGER, ID_SPORT_TOOL_VIEW};
  for (const int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(State(id).enabled);
    Command(id);
  }
  if (auto* view = dynamic_cast<CSportView*>(doc->GetFirstView())) {
    const KIT_CAPTURED_IMAGE image = Picture(view);
    std::uint8_t rgb[3];
    image.GetRgb(image.width / 2, image.height / 2, rgb);
    EXPECT_EQ(rgb[2], 232);
  }
  Send(wxID_CLOSE);
  guitest::ProcessEvents();
  EXPECT_EQ(CountDocuments(), 0);
  EXPECT_EQ(Requests("MessageBox"), 0);
}

// Tool View: its hint, the figure gone and the body-point lines in yellow;
// the player's commands greyed meanwhile; again, all back.
TEST_F(SoccerDocumentCommands, ToolViewShowsTheBodyPointLinesAlone) {
  OpenSample();
  Command(ID_SPORT_GO_IMPACT);
  const KIT_CAPTURED_IMAGE before = Picture(m_view);
  EXPECT_TRUE(State(ID_SPORT_TOOL_VIEW).enabled);
  Command(ID_SPORT_TOOL_VIEW);
  EXPECT_TRUE(State(ID_SPORT_TOOL_VIEW).checked);
  EXPECT_TRUE(Shown("racquet view"));
  EXPECT_GT(CountDrawnIn(before, Picture(m_view), kYellow), 50);
  for (const int id : {ID_SPORT_CENTER_OF_GRAVITY, ID_SPORT_SHOULDER_LINE, ID_SPORT_HIP_LINE, ID_SPORT_LINES,
                       ID_SPORT_TRACE_POINTS, ID_SPORT_DELETE_ALL_TRACES, ID_SPORT_PATH_MANAGER}) {
    EXPECT_FALSE(State(id).enabled) << id;
  }
  Command(ID_SPORT_TOOL_VIEW);
  EXPECT_FALSE(State(ID_SPORT_TOOL_VIEW).checked);
  EXPECT_EQ(Picture(m_view).pixels, before.pixels);
}

// Each hint's "Don't display this message again" is kept in the program's
// setting for that hint: the hint stays away afterwards, and the other hint's
// setting is left as it was.
TEST_F(SoccerDocumentCommands, EachHintTickedAwayStaysAwayAndLeavesTheOther) {
  OpenSample();
  const struct {
    const char* what;
    int command;
    int CSportApp::*setting;
    int CSportApp::*other;
  } cases[] = {
      {"Trace Points", ID_SPORT_TRACE_POINTS, &CSportApp::m_nTraceMessage, &CSportApp::m_nPutterViewMessage},
      {"Tool View", ID_SPORT_TOOL_VIEW, &CSportApp::m_nPutterViewMessage, &CSportApp::m_nTraceMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().*c.setting = 1;
    App().*c.other = 1;
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      dynamic_cast<CHintDlg*>(r.dialog)->OnDontDisplayAgain();
    });
    // On with the hint, ticked; off; on again without it; off.
    for (int i = 0; i < 4; ++i) Command(c.command);
    EXPECT_EQ(Requests("CHintDlg"), 1);
    EXPECT_EQ(App().*c.setting, 0);
    EXPECT_EQ(App().*c.other, 1);
  }
  App().m_nTraceMessage = 1;
  App().m_nPutterViewMessage = 1;
}

// Start, Impact and End each move the figure to their frame and pause.
TEST_F(SoccerDocumentCommands, PositionsShowTheirFrames) {
  OpenSample();
  const CPlaybackBuffer& buffer = *m_core->GetPlayback();
  struct Case {
    const char* what;
    int id;
    int frame;
  };
  const Case cases[] = {
      {"impact", ID_SPORT_GO_IMPACT, m_doc->GetKeyFrame()},
      {"end", ID_SPORT_GO_END, buffer.GetEndFrame()},
      {"start", ID_SPORT_GO_START, buffer.GetStartFrame()},
  };
  ASSERT_GT(m_doc->GetKeyFrame(), 0);
  ASSERT_LT(m_doc->GetKeyFrame(), buffer.GetEndFrame());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KIT_CAPTURED_IMAGE before = Picture(m_view);
    m_core->SetPlayMode(kPlayForward);
    Command(c.id);
    EXPECT_EQ(buffer.GetCurrentFrame(), c.frame);
    EXPECT_EQ(m_doc->GetCurrentFrame(), c.frame);
    EXPECT_EQ(m_core->GetState().playMode, kPlayPause);
    EXPECT_GT(CountChanged(before, Picture(m_view)), 100);
  }
}

// Whatever was done, Reset gives the picture a Reset gives right after the
// open, byte for byte.
TEST_F(SoccerDocumentCommands, ResetUndoesEverythingToTheResetOfAFreshOpen) {
  OpenSample();
  Command(ID_SPORT_RESET);
  const KIT_CAPTURED_IMAGE fresh = Picture(m_view);

  Command(ID_SPORT_GO_IMPACT);
  for (const int id : {ID_SPORT_HIP_LINE, ID_SPORT_SHOULDER_LINE, ID_SPORT_CENTER_OF_GRAVITY}) Command(id);
  Command(ID_SPORT_TRACE_POINTS);
  RightClickMarker(0);
  Command(ID_SPORT_CONTINUOUS);
  m_core->GetPlayback()->SetQuickStep(5);
  SCENE* scene = m_core->GetScene();
  GrOrbitCamera(scene, m_view->GetCamera(), 40.0f, 15.0f);
  GrZoomCamera(scene, m_view->GetCamera(), 10.0f);
  m_view->SetBackgroundColor(0.9f, 0.1f, 0.1f);
  const float a[2] = {10, 10}, b[2] = {200, 150}, size[2] = {400, 300};
  DrAddLine(m_view->GetSketchScene(), a, b, size);
  Command(32854);  // the scene as wires
  Command(ID_SPORT_TOOL_VIEW);
  Command(ID_SPORT_GO_END);
  App().Play(ID_PLAY_FORWARDS);
  Send(ID_SPORT_RESET);

  EXPECT_EQ(m_core->GetState().playMode, kPlayPause);
  EXPECT_TRUE(m_core->GetPlayback()->IsContinuous());
  EXPECT_EQ(m_core->GetPlayback()->GetQuickStep(), 3);
  EXPECT_EQ(m_core->GetState().interactionMode, 3);
  EXPECT_FALSE(m_core->m_bToolViewOn);
  EXPECT_EQ(m_core->GetState().renderMode, 6);
  EXPECT_EQ(Picture(m_view).pixels, fresh.pixels);
}

// The colour most pixels of the picture show.
RGB CommonestColour(const KIT_CAPTURED_IMAGE& image) {
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t c[3];
      image.GetRgb(x, y, c);
      ++counts[(std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2]];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return {int(most->first >> 16), int((most->first >> 8) & 0xff), int(most->first & 0xff)};
}

// Reset, one thing at a time: each case changes one thing, then Reset must
// give the values the program defines for it (not merely what an earlier
// Reset gave).
TEST_F(SoccerDocumentCommands, ResetGivesEachThingItsDefinedValue) {
  OpenSample();
  SCENE* scene = m_core->GetScene();
  const auto mode = [scene](const GR_GEOMETRY* node) {
    int m = -1;
    EXPECT_EQ(GrGetNodeRenderMode(scene, node, &m), 1);
    return m;
  };
  // The camera of the standard view Right at the field of view a kick opens with.
  CAMERA* camera = m_view->GetCamera();
  const float openFov = camera->GetFov();
  struct CAMERA_STATE {
    FVECTOR3 eye, target, up;
    float fov;
  };
  const auto cameraNow = [camera] { return CAMERA_STATE{camera->GetEye(), camera->GetTarget(), camera->GetUp(), camera->GetFov()}; };
  const auto near = [](const FVECTOR3& a, const FVECTOR3& b) { return (a - b).Length() < 1e-3f; };

  const struct {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
  } cases[] = {
      {"background colour",
       [&] { m_view->SetBackgroundColor(0.9f, 0.2f, 0.1f); },
       [&] {
         // 0.1, 0.61, 0.91 of full scale.
         const RGB back = CommonestColour(Picture(m_view));
         EXPECT_NEAR(back.r, 26, 2);
         EXPECT_NEAR(back.g, 156, 2);
         EXPECT_NEAR(back.b, 232, 2);
       }},
      {"scene, ground and grid modes",
       [&] { Command(32855); },  // textured
       [&] {
         EXPECT_EQ(m_core->GetState().renderMode, 6);
         EXPECT_EQ(mode(m_core->GetGroundNode()), 1);
         EXPECT_EQ(mode(m_core->GetGridNode()), 3);
       }},
      {"a body part's own mode",
       [&] { GrSetRenderModeByName(GrGetSceneName(scene), STRING("face"), 3); },
       [&] {
         for (GR_GEOMETRY* node : m_core->GetFigureNodes()) EXPECT_EQ(mode(node), 0) << GrGetName(node).GetText();
       }},
      // The target line keeps its switch (a kick opens with it shown).
      {"target line hidden stays hidden",
       [&] {
         ASSERT_TRUE(m_core->m_bTargetLineShown);
         Command(CSportView::kTargetLine);
       },
       [&] {
         EXPECT_FALSE(m_core->m_bTargetLineShown);
         EXPECT_EQ(mode(m_core->GetTargetLine()), 1);
       }},
      {"target line shown stays shown",
       [&] { Command(CSportView::kTargetLine); },
       [&] {
         EXPECT_TRUE(m_core->m_bTargetLineShown);
         EXPECT_EQ(mode(m_core->GetTargetLine()), 5);
       }},
      {"camera",
       [&] {
         GrOrbitCamera(scene, camera, 40.0f, 15.0f);
         GrZoomCamera(scene, camera, 10.0f);
       },
       [&] {
         const CAMERA_STATE reset = cameraNow();
         EXPECT_FLOAT_EQ(reset.fov, openFov);
         Command(CSportView::kRight);
         const CAMERA_STATE right = cameraNow();
         EXPECT_TRUE(near(reset.eye, right.eye));
         EXPECT_TRUE(near(reset.target, right.target));
         EXPECT_TRUE(near(reset.up, right.up));
       }},
      {"overlays",
       [&] {
         for (const int id : {ID_SPORT_HIP_LINE, ID_SPORT_SHOULDER_LINE, ID_SPORT_CENTER_OF_GRAVITY}) Command(id);
         Command(32903);  // global axes
       },
       [&] {
         EXPECT_FALSE(m_core->m_bHipLineShown);
         EXPECT_FALSE(m_core->m_bShoulderLineShown);
         EXPECT_FALSE(m_core->m_bCenterOfGravityShown);
         EXPECT_FALSE(m_core->m_bProjectionShown);
         EXPECT_FALSE(m_core->m_bAxesShown);
       }},
      {"traces and trace-point mode",
       [&] {
         Command(ID_SPORT_TRACE_POINTS);
         RightClickMarker(0);
       },
       [&] {
         PTR_ARRAY<const STRING> names;
         GrTrajGetValueTraceNames(m_core->GetOverlayScene(), &names);
         EXPECT_EQ(names.GetSize(), 0);
         for (const MARKER_POINT& m : m_core->GetTracePoints()) EXPECT_EQ(m.selected, 0);
         EXPECT_EQ(m_core->GetState().interactionMode, 3);
       }},
      {"tool view",
       [&] { Command(ID_SPORT_TOOL_VIEW); },
       [&] { EXPECT_FALSE(m_core->m_bToolViewOn); }},
      {"playback",
       [&] {
         Command(ID_SPORT_CONTINUOUS);
         m_core->GetPlayback()->SetQuickStep(5);
         Command(ID_SPORT_GO_IMPACT);
         App().Play(ID_PLAY_FORWARDS);
       },
       [&] {
         EXPECT_EQ(m_core->GetState().playMode, kPlayPause);
         EXPECT_TRUE(m_core->GetPlayback()->IsContinuous());
         EXPECT_EQ(m_core->GetPlayback()->GetQuickStep(), 3);
         EXPECT_EQ(m_core->GetState().currentFrame, m_core->GetPlayback()->GetStartFrame());
       }},
      {"sketches",
       [&] {
         const float a[2] = {10, 10}, b[2] = {200, 150}, size[2] = {400, 300};
         DrAddLine(m_view->GetSketchScene(), a, b, size);
       },
       [&] { EXPECT_EQ(m_view->GetSketchScene()->GetEntity(0), nullptr); }},
      {"analysis windows",
       [&] {
         Command(ID_SPORT_ANALYSIS_LEGS);
         Command(ID_SPORT_GRAPHS_VELOCITY);
         Command(ID_MOTION_MANAGER);
         // On screen, as a user sees them, before the Reset.
         for (wxWindow* w : {static_cast<wxWindow*>(m_doc->GetAnalysisDialog()),
                             static_cast<wxWindow*>(m_doc->GetGraphsDialog()),
                             static_cast<wxWindow*>(Frame()->GetMotionManager())}) {
           EXPECT_TRUE(guitest::WaitUntil([w] { return guitest::IsMappedOnScreen(w); }));
         }
       },
       [&] {
         EXPECT_FALSE(m_doc->GetAnalysisDialog()->IsShown());
         EXPECT_FALSE(m_doc->GetGraphsDialog()->IsShown());
         ASSERT_NE(Frame()->GetMotionManager(), nullptr);
         EXPECT_FALSE(Frame()->GetMotionManager()->IsShown());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    Command(ID_SPORT_RESET);
    c.check();
  }
}

// A frame reached by stepping draws as the same frame reached at once; a
// new window of the document draws the same picture.
TEST_F(SoccerDocumentCommands, SteppedToEqualsJumpedToAndANewWindowDrawsTheSame) {
  OpenSample();
  Command(ID_SPORT_CENTER_OF_GRAVITY);
  Command(ID_SPORT_HIP_LINE);
  const int target = 25;
  for (int i = 0; i < target; ++i) {
    App().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_core->GetState().playMode == kPlayPause; }));
  }
  ASSERT_EQ(m_core->GetPlayback()->GetCurrentFrame(), target);
  const KIT_CAPTURED_IMAGE stepped = Picture(m_view);
  Command(ID_SPORT_GO_END);
  Frame()->GoToFrame(target, true);
  EXPECT_EQ(m_doc->GetCurrentFrame(), target);
  EXPECT_EQ(Picture(m_view).pixels, stepped.pixels);

  Frame()->NewWindow();
  guitest::ProcessEvents();
  ASSERT_EQ(m_doc->GetViewsVector().size(), 2u);
  auto* second = dynamic_cast<CSportView*>(m_doc->GetViewsVector()[1]);
  ASSERT_NE(second, nullptr);
  const KIT_CAPTURED_IMAGE other = Picture(second);
  const KIT_CAPTURED_IMAGE first = Picture(m_view);
  ASSERT_EQ(other.width, first.width);
  ASSERT_EQ(other.height, first.height);
  EXPECT_EQ(other.pixels, first.pixels);
}

// The capture's logo at the top right and the program's at the bottom right.
TEST_F(SoccerDocumentCommands, BothLogosShowInTheirCorners) {
  OpenSample();
  ASSERT_TRUE(m_doc->HasLogo());
  const KIT_CAPTURED_IMAGE image = Picture(m_view);
  // The capture's logo: its own pixels where its picture is not white.
  const wxImage& logo = m_doc->GetLogo();
  int same = 0, opaque = 0;
  for (int y = 0; y < CSportDoc::kLogoHeight; ++y) {
    for (int x = 0; x < CSportDoc::kLogoWidth; ++x) {
      if (logo.GetRed(x, y) == 255 && logo.GetGreen(x, y) == 255 && logo.GetBlue(x, y) == 255) continue;
      ++opaque;
      std::uint8_t rgb[3];
      image.GetRgb(image.width - CSportDoc::kLogoWidth + x, y, rgb);
      same += rgb[0] == logo.GetRed(x, y) && rgb[1] == logo.GetGreen(x, y) && rgb[2] == logo.GetBlue(x, y);
    }
  }
  ASSERT_GT(opaque, 100);
  EXPECT_EQ(same, opaque);
  // The program's: drawn at the bottom right, its red ground left clear.
  int drawn = 0, red = 0;
  for (int y = image.height - CSportView::kProgramLogoHeight; y < image.height; ++y) {
    for (int x = image.width - CSportView::kProgramLogoWidth; x < image.width; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      const bool background = std::abs(rgb[0] - 26) <= 2 && std::abs(rgb[1] - 156) <= 2 && std::abs(rgb[2] - 232) <= 2;
      drawn += background ? 0 : 1;
      red += rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(red, 0);
}

// The last close brings Welcome back; the start frame and the units are in
// the settings after the program ends.
TEST_F(SoccerDocumentCommands, TheLastCloseShowsWelcomeAndTheSettingsOutliveTheProgram) {
  OpenSample();
  m_core->GetPlayback()->SetStartFrame(40);
  EXPECT_EQ(App().m_nFrameInit, 40);
  Send(wxID_CLOSE);
  ASSERT_TRUE(guitest::WaitUntil([this] { return Requests("CWelcomeDlg") > 0; }));
  EXPECT_EQ(CountDocuments(), 0);
  App().CloseProgram();
  guitest::ProcessEvents();
  ProgramSettings settings("3D Kestrom");
  EXPECT_EQ(settings.ReadInt("Settings", "FrameInit", -1), 40);
  EXPECT_EQ(settings.ReadInt("Settings", "MetricUnit", -1), 197);
  EXPECT_EQ(settings.ReadInt("Settings", "VelocityUnit", -1), 202);
  EXPECT_EQ(settings.ReadInt("Settings", "AngleUnit", -1), 207);
  EXPECT_EQ(settings.ReadInt("Settings", "AngVelocityUnit", -1), 209);
  ASSERT_TRUE(App().StartProgram(wxString(), false));  // for TearDown
}

// The view's camera: listed in the scene and tied to its light; its box from
// the body (h the top of the head above the ground origin at frame 1: radius
// 5h, height 7.42h); the standard views with their rolls; zoom by 5 degrees
// within the camera's limits; the wheels' and the zoom slider's events.
TEST_F(SoccerDocumentCommands, TheViewsCameraFollowsTheBodyAndTheViewCommands) {
  OpenSample();
  CAMERA* camera = m_view->GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetLight(), GrGetSceneLight(m_core->GetScene()));
  double origin[3] = {}, head[3] = {};
  ASSERT_TRUE(m_core->GetBodyModel()->GetPointPosition(1, 24, origin));
  ASSERT_TRUE(m_core->GetBodyModel()->GetPointPosition(1, 20, head));
  const double h = head[1] - origin[1];
  ASSERT_GT(h, 1000.0);
  EXPECT_NEAR(camera->GetConstraintRadius(), 5.0 * h, 1e-4 * h);
  EXPECT_NEAR(camera->GetConstraintHeight(), 7.42 * h, 1e-4 * h);

  struct Case {
    const char* what;
    int id;
    FVECTOR3 eye;  // from the target, before the roll
    FVECTOR3 up;
    float roll;
  };
  const Case cases[] = {
      {"behind", CSportView::kBehind, {-1, 0, 0}, {0, 0, 1}, -90.0f},
      {"right", CSportView::kRight, {0, 0, 1}, {0, 1, 0}, 0.0f},
      {"left", CSportView::kLeft, {0, 0, -1}, {0, 1, 0}, 0.0f},
      {"face on", CSportView::kFaceOn, {1, 0, 0}, {0, 0, 1}, 90.0f},
      {"overhead", CSportView::kOverhead, {0, 1, 0}, {0, 0, 1}, 180.0f},
      {"default", CSportView::kDefaultView, {0, 0, 1}, {0, 1, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Command(CSportView::kZoomIn);
    Command(c.id);
    FVECTOR3 eye = camera->GetEye() - camera->GetTarget();
    eye.Normalize();
    FVECTOR3 up = camera->GetUp();
    up.Normalize();
    EXPECT_NEAR(eye.Dot(c.eye), 1.0f, 1e-4f);
    EXPECT_NEAR(up.Dot(eye), 0.0f, 1e-4f);
    EXPECT_NEAR(up.Dot(c.up), std::cos(c.roll * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_FLOAT_EQ(camera->GetFov(), 45.0f);
  }
  for (int i = 1; i <= 8; ++i) {
    Command(CSportView::kZoomIn);
    EXPECT_FLOAT_EQ(camera->GetFov(), std::max(45.0f - 5.0f * float(i), camera->GetFovMin())) << i;
  }
  Command(CSportView::kZoomOut);
  EXPECT_FLOAT_EQ(camera->GetFov(), camera->GetFovMin() + 5.0f);

  // The zoom slider's event sets the field of view as it comes; the wheels orbit.
  wxCommandEvent fov(EVT_KIT_FIELD_OF_VIEW);
  fov.SetInt(140);
  m_view->ProcessEvent(fov);
  EXPECT_FLOAT_EQ(camera->GetFov(), 140.0f);
  const FVECTOR3 before = camera->GetEye();
  wxCommandEvent yaw(EVT_KIT_ORBIT_YAW);
  yaw.SetInt(30);
  m_view->ProcessEvent(yaw);
  EXPECT_GT((camera->GetEye() - before).Length(), 1.0f);
}

// Overhead looks down on the whole player: the top of the head and the
// ground around the feet are both in the picture, the head nearer the eye.
TEST_F(SoccerDocumentCommands, OverheadLooksDownOnTheWholePlayer) {
  OpenSample();
  CAMERA* camera = m_view->GetCamera();
  ASSERT_NE(camera, nullptr);
  Command(CSportView::kOverhead);
  const int frame = m_doc->GetCurrentFrame() + 1;
  double head[3] = {}, origin[3] = {};
  ASSERT_TRUE(m_core->GetBodyModel()->GetPointPosition(frame, 20, head));
  ASSERT_TRUE(m_core->GetBodyModel()->GetPointPosition(frame, 24, origin));
  const double ground[3] = {origin[0] + 500.0, 0.0, origin[2] + 500.0};
  const wxSize size = m_view->GetCanvas()->GetClientSize();
  FVECTOR3 ahead = camera->GetTarget() - camera->GetEye();
  ahead.Normalize();
  const auto depth = [&](const double p[3]) {
    return ahead.Dot(FVECTOR3(float(p[0]), float(p[1]), float(p[2])) - camera->GetEye());
  };
  const struct {
    const char* what;
    const double* point;
  } points[] = {{"top of the head", head}, {"ground beside the feet", ground}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    EXPECT_GT(depth(p.point), camera->GetNear());
    const wxRealPoint at = kittest::Project(*camera, p.point, size.x, size.y);
    EXPECT_GE(at.x, 0.0);
    EXPECT_LE(at.x, double(size.x));
    EXPECT_GE(at.y, 0.0);
    EXPECT_LE(at.y, double(size.y));
  }
  EXPECT_LT(depth(head), depth(ground));
}

}  // namespace
