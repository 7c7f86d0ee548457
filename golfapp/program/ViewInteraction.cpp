// CTeevoView's interaction: camera drags, keys, wheels and zoom, standard views, sketches, colours, render modes, picks.
#include <cstring>

#include <wx/colordlg.h>
#include <wx/menu.h>

#include "appkit/KitEvents.h"
#include "golfapp/SwingOverlays.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"

namespace {

// Turns mouse, key, wheel and menu events into camera motion, 2D sketches and render modes on the
// document's scene. BindInteraction connects the canvas events and the view's commands, and
// UnbindInteraction takes the canvas ones off again. A left drag goes through OnLButtonDown,
// OnMouseMove and ApplyMotion to either the camera or the newest sketch, and EndDrag closes it. An
// armed tool and an active camera exclude each other. A right click leaves the picked node in
// m_nPickedNode, which SetBodyPartMode reads later. Code that sets modes or picks makes the canvas
// context current first and releases it afterwards.
enum VIEW_COMMAND {
  kPan = 32774,
  kRotate = 32775,
  kDownTheLine = 32814,
  kFromTheTarget = 32823,
  kOverhead = 32824,
  kFreehand = 32802,
  kLine = 32803,
  kCircle = 32804,
  kRectangle = 32805,
  kDeleteLast = 32916,
  kDeleteAll = 32837,
  kColorDialog = 32856,
  kRedColor = 33017,
  kYellowColor = 33016,
  kVeryThin = 32918,
  kThick = 32921,
  kWireframe = 32854,
  kNormal = 32853,
  kTexture = 32855,
  kBackground = 32922,
  kDefaultMode = 33018,
  kPartInvisible = 32892,
  kPartWireframe = 32893,
  kPartNormal = 32894,
  kPartTexture = 32895,
  kShaftSetUpLine = 32848,
  kTargetLine = 32842,
};

// Pan distance for one pixel of drag: 25 pixels move the camera by 0.25. Orbiting takes the pixel
// count itself, unscaled.
constexpr float kPanPerPixel = 0.01f;
// An arrow key counts as a drag of this many pixels, so one press pans by 0.1 or orbits by 10.
constexpr int kArrowStep = 10;
constexpr float kChannelScale = 0.00390625f;  // 1/256, as the colour dialog's channels were always scaled

// The message time of the last mouse move that moved anything, shared by every view.
long g_lastMotionTime = 0;

// A render mode chosen for one of these parts goes to its whole group.
struct BODY_PART_GROUP {
  std::vector<const char*> triggers;
  std::vector<std::pair<const char*, bool>> members;  // name, changed only when the scene holds it
};

// Built on the first call and kept until the program ends, so the pointers FindGroup hands out
// stay valid.
const std::vector<BODY_PART_GROUP>& BodyPartGroups() {
  static const std::vector<BODY_PART_GROUP> groups = {
      {{"lArm", "lArm2"}, {{"lArm", true}, {"lArm2", true}}},
      {{"rArm", "rArm2"}, {{"rArm", true}, {"rArm2", true}}},
      {{"lForeArm", "lForeArm2"}, {{"lForeArm", true}, {"lForeArm2", true}}},
      {{"rForeArm", "rForeArm2"}, {{"rForeArm", true}, {"rForeArm2", true}}},
      {{"face", "hair", "rEye", "lEye", "iris", "neck"},
       {{"face", false}, {"hair", false}, {"rEye", false}, {"lEye", false}, {"iris", false}, {"neck", false}}},
      {{"wriest", "frontTorso", "frontTorsoup", "rTorso", "lTorso", "lPectoral", "rPectoral", "lEscapula",
        "rEscapula", "lShoulder", "rShoulder"},
       {{"wriest", false}, {"frontTorso", false}, {"frontTorsoup", false}, {"rTorso", false}, {"lTorso", false},
        {"lPectoral", true}, {"rPectoral", true}, {"lEscapula", false}, {"rEscapula", false}, {"lShoulder", false},
        {"rShoulder", false}, {"lShoulderUp", true}, {"rShoulderUp", true}}},
  };
  return groups;
}

// Exact, case-sensitive comparison with the trigger names. Null means the node belongs to no group
// and is to be changed alone.
const BODY_PART_GROUP* FindGroup(const char* name) {
  for (const BODY_PART_GROUP& group : BodyPartGroups()) {
    for (const char* trigger : group.triggers) {
      if (std::strcmp(trigger, name) == 0) return &group;
    }
  }
  return nullptr;
}

// The colour dialog (black to start with); nothing when cancelled.
bool ChooseColour(float rgb[3]) {
  wxColourData data;
  data.SetColour(*wxBLACK);
  wxColourDialog dialog(wxGetApp().GetMainFrame(), &data);
  if (MessageSeam::RunModal(dialog, "wxColourDialog", wxString()) != wxID_OK) return false;
  const wxColour c = dialog.GetColourData().GetColour();
  rgb[0] = c.Red() * kChannelScale;
  rgb[1] = c.Green() * kChannelScale;
  rgb[2] = c.Blue() * kChannelScale;
  return true;
}

}  // namespace

// DefaultMode sets the scene's mode through this pointer, so another function with the same
// signature can take the place of GrSetSceneMode. A result of 1 counts as success there.
int (*CTeevoView::s_pDefaultSceneMode)(SCENE* scene, int mode) = GrSetSceneMode;

// Null when the document or its core is missing. A scene that is not null therefore proves that
// both exist, and the methods below rely on this when they test the scene alone and then use
// doc->GetCore().
SCENE* CTeevoView::GetScene() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr ? doc->GetCore()->GetScene() : nullptr;
}

void CTeevoView::Redraw() {
  // Refresh only marks the canvas for a later paint event; DrawNow follows without waiting for it.
  if (GetCanvas() != nullptr) GetCanvas()->Refresh(true);
  DrawNow();
}

// False means that nothing may be drawn or changed through GL. After true the caller owes a
// GlViewCanvas::Release on every way out, early returns and exceptions included.
bool CTeevoView::MakeViewCurrent() {
  if (GetCanvas() == nullptr) return false;
  if (GetCanvas()->MakeCurrent() == GlCurrent::Ready) return true;
  FatalGLError();
  return false;
}

void CTeevoView::SetCursorImage(wxStockCursor cursor) {
  m_cursor = cursor;
  if (GetCanvas() != nullptr) GetCanvas()->SetCursor(wxCursor(cursor));
}

// Needs the canvas to exist already: without one it returns before the menu commands are bound as
// well. Mouse and key events are bound on the canvas, commands on the view itself.
void CTeevoView::BindInteraction() {
  GlViewCanvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  canvas->Bind(wxEVT_LEFT_DOWN, &CTeevoView::OnLButtonDown, this);
  canvas->Bind(wxEVT_LEFT_UP, &CTeevoView::OnLButtonUp, this);
  canvas->Bind(wxEVT_KILL_FOCUS, &CTeevoView::OnKillFocus, this);
  canvas->Bind(wxEVT_RIGHT_DOWN, &CTeevoView::OnRButtonDown, this);
  canvas->Bind(wxEVT_MOTION, &CTeevoView::OnMouseMove, this);
  canvas->Bind(wxEVT_KEY_DOWN, &CTeevoView::OnKeyDown, this);
  canvas->Bind(wxEVT_CONTEXT_MENU, &CTeevoView::OnContextMenu, this);
  SetCursorImage(wxCURSOR_ARROW);

  // Yaw and pitch arrive as separate events, so each one turns the camera about one axis and
  // passes zero for the other.
  Bind(EVT_KIT_ORBIT_YAW, [this](wxCommandEvent& e) { Orbit(float(e.GetInt()), 0.0f); });
  Bind(EVT_KIT_ORBIT_PITCH, [this](wxCommandEvent& e) { Orbit(0.0f, float(e.GetInt())); });
  Bind(EVT_KIT_FIELD_OF_VIEW, [this](wxCommandEvent& e) {
    if (m_pCamera == nullptr || GetScene() == nullptr) return;
    GrSetCameraFov(GetScene(), m_pCamera, float(e.GetInt()));
    Redraw();
  });

  // Camera modes and standard views.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetCameraMode(2); }, kPan);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetCameraMode(1); }, kRotate);
  // With a tool armed neither camera mode shows as checked; the check marks of the sketch tools
  // below take over.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == 0 && m_nCameraMode == 2); }, kPan);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == 0 && m_nCameraMode == 1); }, kRotate);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { StandardView(3, -90.0f); }, kDownTheLine);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { StandardView(0, 90.0f); }, kFromTheTarget);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    CTeevoDoc* doc = GetGolfDocument();
    // The overhead view is rolled by 180 for a right-handed golfer and not at all for a
    // left-handed one. Without a document or core it counts as right-handed.
    const bool right = doc == nullptr || doc->GetCore() == nullptr || doc->GetCore()->m_bRightHanded;
    StandardView(1, right ? 180.0f : 0.0f);
  }, kOverhead);

  // Sketches.
  const std::pair<int, int> tools[] = {{kLine, 1}, {kRectangle, 2}, {kCircle, 3}, {kFreehand, 4}};
  for (const auto& [id, tool] : tools) {
    // The init capture gives the lambda its own copy of the loop's value, because the lambda runs
    // long after the loop has ended.
    Bind(wxEVT_MENU, [this, tool = tool](wxCommandEvent&) { ArmTool(tool); }, id);
    Bind(wxEVT_UPDATE_UI, [this, tool = tool](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == tool); }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteLastSketch(); }, kDeleteLast);
  // Only the newest sketch can be removed this way. DeleteLastSketch clears m_pLastEntity, so the
  // item stays grey until another sketch is drawn.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_pLastEntity != nullptr); }, kDeleteLast);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteAllSketches(true); }, kDeleteAll);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    float rgb[3];
    // The scene is tested first, so the dialog does not open when there is nothing to colour.
    if (m_pSketchScene == nullptr || !ChooseColour(rgb)) return;
    DrSetSceneColor(m_pSketchScene, rgb[0], rgb[1], rgb[2]);
    Redraw();
  }, kColorDialog);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetSketchColor(1.0f, 0.0f, 0.0f); }, kRedColor);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetSketchColor(1.0f, 1.0f, 0.0f); }, kYellowColor);
  // Relies on the width commands having consecutive ids: 32918 to 32921 give four items, each
  // handler holding its own id.
  for (int id = kVeryThin; id <= kThick; ++id) {
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { SetSketchWidth(id); }, id);
    Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) { e.Check(m_nWidthCmd == id); }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    float rgb[3];
    if (!ChooseColour(rgb)) return;
    SetBackgroundColor(rgb[0], rgb[1], rgb[2]);
    Redraw();
  }, kBackground);

  // Render modes.
  // Greyed while the putter view is on.
  for (const auto& [id, mode] : {std::pair(kWireframe, 3), std::pair(kNormal, 5), std::pair(kTexture, 6)}) {
    Bind(wxEVT_MENU, [this, mode = mode](wxCommandEvent&) {
      // Tested here as well as in the update handler, so a command that arrives by another way
      // than the greyed item still does nothing.
      if (!IsPutterViewOn()) SetRenderMode(mode, true);
    }, id);
    Bind(wxEVT_UPDATE_UI, [this, mode = mode](wxUpdateUIEvent& e) {
      CTeevoDoc* doc = GetGolfDocument();
      e.Enable(!IsPutterViewOn());
      e.Check(doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->m_nRenderMode == mode);
    }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DefaultMode(); }, kDefaultMode);
  // The two analysis lines shown from the view.
  for (const auto& [id, overlay] : {std::pair(kShaftSetUpLine, kOverlayShaftSetUpLine),
                                    std::pair(kTargetLine, kOverlayTargetLine)}) {
    Bind(wxEVT_MENU, [this, overlay = overlay](wxCommandEvent&) {
      CTeevoDoc* doc = GetGolfDocument();
      if (doc == nullptr || doc->GetCore() == nullptr || GetScene() == nullptr) return;
      doc->GetCore()->GetOverlays().Toggle(overlay);
      // The overlays belong to the document's core, so all of its views are updated and not just
      // this one.
      doc->UpdateAllViews();
    }, id);
    Bind(wxEVT_UPDATE_UI, [this, overlay = overlay](wxUpdateUIEvent& e) {
      CTeevoDoc* doc = GetGolfDocument();
      e.Check(doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->GetOverlays().IsShown(overlay));
    }, id);
  }
  for (const auto& [id, mode] : {std::pair(kPartInvisible, 1), std::pair(kPartWireframe, 3),
                                 std::pair(kPartNormal, 5), std::pair(kPartTexture, 6)}) {
    // The same call as the context menu makes, so these commands too act on the node picked last,
    // or on the course when none is picked.
    Bind(wxEVT_MENU, [this, mode = mode](wxCommandEvent&) { SetBodyPartMode(mode, true); }, id);
  }
}

// Unbind finds a handler by event type, method and object, so this list has to match the canvas
// part of BindInteraction entry by entry. The commands bound on the view itself are not touched
// here.
void CTeevoView::UnbindInteraction() {
  GlViewCanvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  canvas->Unbind(wxEVT_LEFT_DOWN, &CTeevoView::OnLButtonDown, this);
  canvas->Unbind(wxEVT_LEFT_UP, &CTeevoView::OnLButtonUp, this);
  canvas->Unbind(wxEVT_KILL_FOCUS, &CTeevoView::OnKillFocus, this);
  canvas->Unbind(wxEVT_RIGHT_DOWN, &CTeevoView::OnRButtonDown, this);
  canvas->Unbind(wxEVT_MOTION, &CTeevoView::OnMouseMove, this);
  canvas->Unbind(wxEVT_KEY_DOWN, &CTeevoView::OnKeyDown, this);
  canvas->Unbind(wxEVT_CONTEXT_MENU, &CTeevoView::OnContextMenu, this);
}

void CTeevoView::OnLButtonUp(wxMouseEvent& event) {
  EndDrag();
  event.Skip();
}

void CTeevoView::OnKillFocus(wxFocusEvent& event) {
  // Focus events must be skipped so that wxWidgets can do its own focus handling.
  event.Skip();
  // After the focus is lost the button release may never reach this canvas, so the drag is ended
  // here.
  EndDrag();
}

// Disarms a tool without restoring the saved mode: with m_nDrawTool at zero, a later EndDrag
// leaves the mode chosen here alone.
void CTeevoView::SetCameraMode(int mode) {
  m_nDrawTool = 0;
  m_nCameraMode = mode;
  m_bCameraActive = true;
  SetCursorImage(wxCURSOR_ARROW);
}

void CTeevoView::ArmTool(int tool) {
  m_nDrawTool = tool;
  SetCursorImage(wxCURSOR_PENCIL);
  // Saved only while the camera is active. Going from pan (2) to the line tool saves 2 and sets
  // the mode to 0; choosing the circle next skips this block, so the saved 2 is not overwritten
  // with 0.
  if (m_bCameraActive) {
    m_nSavedCameraMode = m_nCameraMode;
    m_nCameraMode = 0;
    m_bCameraActive = false;
  }
}

// A tool serves for one drag: ending it disarms the tool and brings back the camera mode that
// ArmTool saved. Without a tool only the button flag and the cursor change, so it does no harm
// when no drag is under way.
void CTeevoView::EndDrag() {
  m_bButtonDown = false;
  if (m_nDrawTool != 0) {
    m_nCameraMode = m_nSavedCameraMode;
    m_nDrawTool = 0;
    m_bCameraActive = true;
  }
  SetCursorImage(wxCURSOR_ARROW);
}

void CTeevoView::OnLButtonDown(wxMouseEvent& event) {
  m_ptLast = event.GetPosition();
  m_bButtonDown = true;
  if (m_bCameraActive) SetCursorImage(m_nCameraMode == 2 ? wxCURSOR_HAND : wxCURSOR_SIZING);
  if (m_nDrawTool != 0 && m_pSketchScene != nullptr && GetCanvas() != nullptr) {
    const wxSize client = GetCanvas()->GetClientSize();
    const float window[2] = {float(client.x), float(client.y)};
    const float point[2] = {float(m_ptLast.x), float(m_ptLast.y)};
    DR_ENTITY2D* (*add[])(DR_SCENE2D*, const float*, const float*, const float*) = {DrAddLine, DrAddRectangle,
                                                                                  DrAddEllipse, DrAddFreehand};
    // The sketch starts with both points at the click, and ApplyMotion then drags its end point.
    // The index needs a tool from 1 to 4, which the test for zero above and the tools table
    // together give.
    m_pLastEntity = add[m_nDrawTool - 1](m_pSketchScene, point, point, window);
    Redraw();
  }
  // Skipping lets the default handling give the canvas the keyboard focus, which the arrow keys in
  // OnKeyDown need.
  event.Skip();
}

void CTeevoView::OnMouseMove(wxMouseEvent& event) {
  // The left button alone: no other button, no modifier key.
  const bool leftOnly = event.LeftIsDown() && !event.MiddleIsDown() && !event.RightIsDown() &&
                        !event.Aux1IsDown() && !event.Aux2IsDown() && event.GetModifiers() == wxMOD_NONE;
  // Moves older than the last one handled are dropped; an equal time still passes. Nothing is lost
  // by it, since m_ptLast stays put: from x 100, a dropped move to 104 and then one to 110 give a
  // step of 10.
  if (leftOnly && event.GetTimestamp() >= g_lastMotionTime) {
    g_lastMotionTime = event.GetTimestamp();
    m_nDeltaX = event.GetX() - m_ptLast.x;
    m_nDeltaY = event.GetY() - m_ptLast.y;
    m_ptLast = event.GetPosition();
    ApplyMotion(true);
  }
  event.Skip();
}

void CTeevoView::ApplyMotion(bool redraw) {
  SCENE* scene = GetScene();
  // The button flag is needed besides the event's own button state, so that only a drag begun on
  // this canvas moves the camera and EndDrag stops it at once.
  if (m_bCameraActive && m_bButtonDown && m_pCamera != nullptr && scene != nullptr) {
    if (m_nCameraMode == 2) GrPanCamera(scene, m_pCamera, m_nDeltaX * kPanPerPixel, m_nDeltaY * kPanPerPixel);
    if (m_nCameraMode == 1) GrOrbitCamera(scene, m_pCamera, float(m_nDeltaX), float(m_nDeltaY));
    if (redraw) Redraw();
  } else if (m_nDrawTool != 0 && m_pSketchScene != nullptr && m_pLastEntity != nullptr) {
    const float point[2] = {float(m_ptLast.x), float(m_ptLast.y)};
    DrSetEndPoint(m_pSketchScene, m_pLastEntity, point);
    if (redraw) Redraw();
  }
}

void CTeevoView::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int dx = key == WXK_LEFT ? -kArrowStep : key == WXK_RIGHT ? kArrowStep : 0;
  const int dy = key == WXK_UP ? -kArrowStep : key == WXK_DOWN ? kArrowStep : 0;
  // Works without a mouse button, unlike ApplyMotion, but does nothing while a tool is armed,
  // because the camera is then inactive.
  if ((dx != 0 || dy != 0) && m_bCameraActive && m_pCamera != nullptr && GetScene() != nullptr) {
    m_nDeltaX = dx;
    m_nDeltaY = dy;
    if (m_nCameraMode == 2) GrPanCamera(GetScene(), m_pCamera, dx * kPanPerPixel, dy * kPanPerPixel);
    if (m_nCameraMode == 1) GrOrbitCamera(GetScene(), m_pCamera, float(dx), float(dy));
    Redraw();
  }
  event.Skip();
}

void CTeevoView::Orbit(float yaw, float pitch) {
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  GrOrbitCamera(GetScene(), m_pCamera, yaw, pitch);
  Redraw();
}

void CTeevoView::StandardView(int view, float roll) {
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  GrSetStandardView(GetScene(), m_pCamera, view);
  if (roll != 0.0f) GrRollCamera(GetScene(), m_pCamera, roll);
  if (CMainFrame* frame = wxGetApp().GetMainFrame()) {
    // Queued, not processed here, so the frame handles it after this method has returned. The
    // queue takes ownership of the event.
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_ZOOM_CHANGED));
  }
  Redraw();
}

void CTeevoView::SetSketchColor(float red, float green, float blue) {
  if (m_pSketchScene == nullptr) return;
  DrSetSceneColor(m_pSketchScene, red, green, blue);
  Redraw();
}

void CTeevoView::SetSketchWidth(int command) {
  if (m_pSketchScene == nullptr) return;
  m_nWidthCmd = command;
  // The width follows from the command's place in its range: kVeryThin gives 1 and kThick, three
  // ids further, gives 4.
  DrSetSceneWidth(m_pSketchScene, float(command - kVeryThin) + 1.0f);
}

void CTeevoView::DeleteLastSketch() {
  if (m_pSketchScene == nullptr || m_pLastEntity == nullptr) return;
  DrRemoveEntity(m_pSketchScene, m_pLastEntity);
  // Has to be cleared with the removal, or ApplyMotion and a second delete would use an entity
  // that is no longer in the scene.
  m_pLastEntity = nullptr;
  Redraw();
}

void CTeevoView::SetRenderMode(int mode, bool redraw) {
  CTeevoDoc* doc = GetGolfDocument();
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // Every node back in the scene's mode, the lines as their flags say.
  doc->GetCore()->GetOverlays().ApplyOverlayVisibility();
  // On failure m_nRenderMode keeps its value, so the menu goes on checking the mode the scene was
  // last given.
  if (!MakeViewCurrent()) return;
  GrSetSceneMode(scene, mode);
  doc->GetCore()->m_nRenderMode = mode;
  // Released before the update, so that this canvas's context is not held current while the
  // document's views redraw.
  GlViewCanvas::Release();
  if (redraw) doc->UpdateAllViews();
}

void CTeevoView::DefaultMode() {
  CTeevoDoc* doc = GetGolfDocument();
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // A graphics error is shown and the program goes on: every other open
  // document stays, and the mode is left as it was.
  const int before = doc->GetCore()->m_nRenderMode;
  try {
    doc->GetCore()->GetOverlays().ApplyOverlayVisibility();
    if (!MakeViewCurrent()) return;
    // Recorded only when the scene took the mode, so the checked menu item matches what is drawn.
    if (s_pDefaultSceneMode(scene, 5) == 1) doc->GetCore()->m_nRenderMode = 5;
    GlViewCanvas::Release();
  } catch (const CGraErrorHandle& error) {
    GlViewCanvas::Release();
    doc->GetCore()->m_nRenderMode = before;
    MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK);
    return;
  }
  // The pick is dropped first because SetBodyPartMode prefers a picked node: with -1 the wireframe
  // mode (3) goes to the course, while the figure keeps the scene's mode.
  m_nPickedNode = -1;
  SetBodyPartMode(3, true);
  doc->UpdateAllViews();
}

void CTeevoView::OnRButtonDown(wxMouseEvent& event) {
  m_ptLast = event.GetPosition();
  CTeevoDoc* doc = GetGolfDocument();
  SCENE* scene = GetScene();
  // Picks only in interaction mode 3, the mode in which OnContextMenu offers its commands.
  if (doc != nullptr && scene != nullptr && m_pCamera != nullptr && doc->GetCore()->m_nInteractionMode == 3) {
    if (MakeViewCurrent()) {
      int hit = -1;
      // Any result but 1 is turned into -1 whatever the call left in hit, so a click beside the
      // figure clears the earlier pick.
      if (GrPick(scene, m_pCamera, float(m_ptLast.x), float(m_ptLast.y), float(m_dAspect), &hit, 2) != 1) hit = -1;
      m_nPickedNode = hit;
      GlViewCanvas::Release();
    }
  }
  event.Skip();
}

void CTeevoView::OnContextMenu(wxContextMenuEvent&) {
  CTeevoDoc* doc = GetGolfDocument();
  if (doc == nullptr || doc->GetCore() == nullptr || doc->GetCore()->m_nInteractionMode != 3) return;
  // Menu items take ids below 32767: the body-part commands by position.
  static constexpr int kModes[] = {1, 3, 5, 6};
  // Runs parallel to kModes: the second item, Wireframe, has id 2 and gives kModes[1], which is 3.
  // A new entry needs both arrays, the counts of 4 and kCustomizationItem changed together.
  static constexpr const char* kTexts[] = {"Invisible", "Wireframe", "Normal", "Texture"};
  constexpr int kFirstItem = 1;
  constexpr int kCustomizationItem = 5;
  wxMenu render;
  for (int i = 0; i < 4; ++i) render.Append(kFirstItem + i, kTexts[i]);
  render.AppendSeparator();
  render.Append(kCustomizationItem, "&Customization");
  const int chosen = MessageSeam::PopupMenu(*GetCanvas(), render, wxDefaultPosition);
  if (chosen == kCustomizationItem) {
    OnCustomization();
  } else if (chosen >= kFirstItem && chosen < kFirstItem + 4) {
    SetBodyPartMode(kModes[chosen - kFirstItem], true);
  }
}

void CTeevoView::SetBodyPartMode(int mode, bool redraw) {
  CTeevoDoc* doc = GetGolfDocument();
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  if (m_nPickedNode >= 0) {
    if (!MakeViewCurrent()) return;
    GR_GEOMETRY* node = GrFindNodeById(scene, m_nPickedNode);
    // The pick is stored as an id, not as a pointer, so a node that has since left the scene shows
    // up as null here; the context still has to be released.
    if (node == nullptr) {
      GlViewCanvas::Release();
      return;
    }
    const STRING name = GrGetName(node);
    if (const BODY_PART_GROUP* group = FindGroup(name.GetText())) {
      const STRING sceneName = GrGetSceneName(scene);
      for (const auto& [member, ifPresent] : group->members) {
        // Only members marked true are looked up first and passed over when the scene lacks them;
        // the others are set by name without a test.
        if (ifPresent && GrFindObject(scene, member) == nullptr) continue;
        GrSetRenderModeByName(sceneName, member, mode);
      }
    } else {
      GrSetNodeRenderMode(scene, node, mode);
    }
    GlViewCanvas::Release();
  } else if (mode != 1) {
    // Nothing picked: the course (never made invisible), when the scene has one.
    if (GR_GEOMETRY* course = doc->GetCore()->GetOverlays().GetCourseNode()) {
      if (!MakeViewCurrent()) return;
      GrSetNodeRenderMode(scene, course, mode);
      GlViewCanvas::Release();
    }
  }
  if (redraw) doc->UpdateAllViews();
}
