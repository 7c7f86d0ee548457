// CTeevoDoc's overlay toggles, trace points, camera reset and putter view.
#include "appkit/HintDlg.h"
#include "appkit/KitEvents.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitProgramValues.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/TeevoDoc.h"
#include "graphics/api/gr.h"

namespace {

// Connects the document's menu commands to the swing overlays, trace points, camera reset and
// putter view. A command checks that a document core exists, lets the core's overlays change the
// scene and their flags, then has the views redrawn. The update handlers read those same flags for
// grey states and check marks, so no second copy is kept here. The refresh parameters let a larger
// operation such as ResetViews put off the redraw to its end.
constexpr const char* kTraceHint = "Click the right button to select the trace point.";
constexpr const char* kPutterViewHint =
    "Click putter view button or select putter view menu option to\ncome back to normal view.";
constexpr int kSceneTextured = 6;
constexpr int kCourseWireframe = 3;
constexpr int kQuickStep = 3;

// The hint once more unless the user ticks "Don't display this message
// again ?": the program's value under setting becomes 0 then, else it stays 1.
void ShowHint(const CKitDocument& doc, const char* text, const char* setting) {
  CKitProgramValues& values = doc.GetProgramValues();
  // A setting other than 1 suppresses the hint. Closing the hint without OK stores nothing, so it
  // appears again next time.
  if (values.Get(setting, 1) != 1) return;
  CHintDlg hint(doc.GetMainFrame());
  hint.SetText(text);
  if (hint.DoModal() == wxID_OK) values.Set(setting, hint.GetDontDisplayAgain() == 1 ? 0 : 1);
}

}  // namespace

// One table drives both the command and its menu state. The shaft set-up line and the target line
// have no entry in it.
void CTeevoDoc::BindOverlayCommands() {
  const struct {
    int id;
    SWING_OVERLAY overlay;
  } toggles[] = {
      {ID_SWING_PLANES, kOverlaySwingPlanes},       {ID_ALIGNMENT_PLANE, kOverlayAlignmentPlane},
      {ID_HIP_LINE, kOverlayHipLine},               {ID_SHOULDER_LINE, kOverlayShoulderLine},
      {ID_BODY_LINES, kOverlayBodyLines},           {ID_SPINE_ANGLE, kOverlaySpineAngle},
      {ID_NECK_ANGLE, kOverlayNeckAngle},           {ID_CENTER_OF_GRAVITY, kOverlayCenterOfGravity},
      {ID_WEIGHT_TRANSFER, kOverlayWeightTransfer}, {ID_CLUB_DIRECTION, kOverlayClubDirection},
  };
  for (const auto& t : toggles) {
    // The overlay is copied into the handler, because the table is a local that is gone when the
    // command arrives. IsEnabled is asked again here rather than relying on the menu item being
    // greyed.
    Bind(wxEVT_MENU, [this, overlay = t.overlay](wxCommandEvent&) {
      if (!m_core || !m_core->GetOverlays().IsEnabled(overlay)) return;
      m_core->GetOverlays().Toggle(overlay);
      UpdateAllViews();
    }, t.id);
    Bind(wxEVT_UPDATE_UI, [this, overlay = t.overlay](wxUpdateUIEvent& e) {
      e.Enable(m_core != nullptr && m_core->GetOverlays().IsEnabled(overlay));
      e.Check(m_core != nullptr && m_core->GetOverlays().IsShown(overlay));
    }, t.id);
  }
  // Greyed while the putter view is on.
  const auto unlessPutterView = [this](wxUpdateUIEvent& e) {
    e.Enable(m_core != nullptr && !m_core->GetOverlays().IsPutterView());
  };
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (m_core && !m_core->GetOverlays().IsPutterView()) ToggleTracePoints();
  }, ID_TRACE_POINT);
  Bind(wxEVT_UPDATE_UI, [this, unlessPutterView](wxUpdateUIEvent& e) {
    // Called from inside this handler so that one handler sets both the grey state and the check
    // mark.
    unlessPutterView(e);
    e.Check(m_core != nullptr && m_core->GetState().interactionMode == 2);
  }, ID_TRACE_POINT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (m_core && !m_core->GetOverlays().IsPutterView()) DeleteAllTraces(true);
  }, ID_DELETE_ALL_TRACES);
  Bind(wxEVT_UPDATE_UI, unlessPutterView, ID_DELETE_ALL_TRACES);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ResetViews(true); }, ID_CAMERA_RESET);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr); }, ID_CAMERA_RESET);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPutterView(); }, ID_PUTTER_VIEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(m_core != nullptr && m_core->m_bPutter);
    e.Check(m_core != nullptr && m_core->GetOverlays().IsPutterView());
  }, ID_PUTTER_VIEW);
}

// Interaction mode 2 is trace-point picking, and leaving it goes to mode 3. The marks are placed
// for a single frame, so playback is paused first and the play bar told; the marks are in place
// before the modal hint opens.
void CTeevoDoc::ToggleTracePoints() {
  if (!m_core) return;
  if (m_core->GetState().interactionMode == 2) {
    m_core->SetInteractionMode(3);
  } else {
    m_core->SetInteractionMode(2);
    m_core->SetPlayMode(kPlayPause);
    NotifyBars(CKitMainFrame::kBarPlayCommand, ID_PLAY_PAUSE);
    m_core->GetOverlays().PlaceTracePointMarks(m_core->GetState().currentFrame);
    ShowHint(*this, kTraceHint, kTraceMessage);
  }
  UpdateAllViews();
}

void CTeevoDoc::SelectTracePoint(int entry) {
  if (!m_core) return;
  m_core->GetOverlays().SelectTracePoint(entry);
  UpdateAllViews();
}

void CTeevoDoc::DeleteAllTraces(bool refresh) {
  if (!m_core) return;
  m_core->GetOverlays().DeleteAllTraces();
  if (refresh) UpdateAllViews();
}

// Needs both a playback buffer and a scene, else nothing changes. The putter view is left first,
// since it has hidden figure nodes and changed the interaction mode; the overlays are hidden after
// that. The inner steps get false so that the redraw comes last.
void CTeevoDoc::ResetViews(bool refresh) {
  CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr || m_core->GetScene() == nullptr) return;
  if (!buffer->IsContinuous()) SetContinuousMode(true);
  buffer->SetQuickStep(kQuickStep);
  if (m_core->GetOverlays().IsPutterView()) TogglePutterView(false);
  m_core->GetOverlays().HideAllButTargetLine();
  ShowNumericalValues(false);
  DeleteAllTraces(false);
  GoToSwingStart(false);
  m_core->GetOverlays().ApplyOverlayVisibility();
  SCENE* scene = m_core->GetScene();
  GR_GEOMETRY* course = m_core->GetOverlays().GetCourseNode();
  m_group->RunWithContext([scene, course] {
    GrSetSceneMode(scene, kSceneTextured);
    // The course keeps its wireframe look, so its own mode is set after the scene-wide one.
    if (course != nullptr) GrSetNodeRenderMode(scene, course, kCourseWireframe);
    GrRemoveSceneAxes(scene);
  });
  ResetSceneViews();
  if (refresh) UpdateAllViews();
}

void CTeevoDoc::OnPutterView() {
  if (!m_core || !m_core->m_bPutter) return;
  if (!m_core->GetOverlays().IsPutterView()) ShowHint(*this, kPutterViewHint, kPutterViewMessage);
  TogglePutterView(true);
}

bool CTeevoDoc::TogglePutterView(bool refresh) {
  if (!m_core) return false;
  // Read before the toggle, which flips the flag. On failure the cameras stay untouched and
  // nothing is redrawn. Switching off redraws whatever refresh says.
  const bool switchingOn = !m_core->GetOverlays().IsPutterView();
  if (m_core->GetOverlays().TogglePutterView() != 1) return false;
  if (switchingOn) {
    TakeDocumentCameras();
    if (refresh) UpdateAllViews();
  } else {
    UpdateAllViews();
  }
  return true;
}
