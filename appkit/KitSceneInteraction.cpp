// CKitSceneView's interaction: camera drags, keys, wheels, zoom, standard views, sketches, colours, render modes, picks.
#include <cstring>

#include <wx/colordlg.h>
#include <wx/menu.h>

#include "appkit/KitEvents.h"
#include "appkit/KitSceneView.h"
#include "graphics/api/dr.h"
#include "core/str.h"
#include "graphics/api/gr.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"

namespace {

// Camera pan per pixel of movement, shared by mouse drags and arrow keys: a drag of 50 pixels to
// the right pans by 0.5.
constexpr float kPanPerPixel = 0.01f;
// One arrow key press counts as a drag of 10 pixels: it pans by 0.1, or hands 10 to the orbit.
constexpr int kArrowStep = 10;
// Full intensity stops just short of one: a channel of 255 gives 0.99609375, while the fixed red
// and yellow commands pass exactly 1.0.
constexpr float kChannelScale = 0.00390625f;  // 1/256, as the colour dialog's channels were always scaled

// The message time of the last mouse move that moved anything, shared by every view.
long g_lastMotionTime = 0;

// The colour dialog (black to start with); nothing when cancelled.
bool ChooseColour(float rgb[3]) {
  wxColourData data;
  data.SetColour(*wxBLACK);
  wxColourDialog dialog(CKitSceneView::GetProgramWindow(), &data);
  // On cancel rgb stays unwritten, and callers pass uninitialised arrays, so they must leave at
  // once when this returns false.
  if (MessageSeam::RunModal(dialog, "wxColourDialog", wxString()) != wxID_OK) return false;
  const wxColour c = dialog.GetColourData().GetColour();
  rgb[0] = c.Red() * kChannelScale;
  rgb[1] = c.Green() * kChannelScale;
  rgb[2] = c.Blue() * kChannelScale;
  return true;
}

}  // namespace

// One pointer serves every view: SetRenderMode and DefaultMode set the scene's mode through it, so
// replacing it changes both for all views. DefaultMode takes a result of 1 as success, and a
// CGraErrorHandle thrown from it is caught by both.
int (*CKitSceneView::s_pDefaultSceneMode)(SCENE* scene, int mode) = GrSetSceneMode;

// Finds the first group that lists name among its triggers, comparing case and all. When two
// groups share a trigger, the earlier one in the table wins. Null means the node stands alone and
// SetBodyPartMode treats it by itself.
const KIT_BODY_PART_GROUP* CKitSceneView::FindGroup(const char* name) const {
  if (m_table.bodyPartGroups == nullptr) return nullptr;
  for (const KIT_BODY_PART_GROUP& group : *m_table.bodyPartGroups) {
    for (const char* trigger : group.triggers) {
      if (std::strcmp(trigger, name) == 0) return &group;
    }
  }
  return nullptr;
}

void CKitSceneView::Redraw() {
  // Refresh only queues a paint for the event loop; DrawNow is called straight after, so the
  // change need not wait for that paint.
  if (GetCanvas() != nullptr) GetCanvas()->Refresh(true);
  DrawNow();
}

// After true the canvas's context is current and the caller owes a GlViewCanvas::Release on every
// way out, error paths included. After false the callers return without releasing. A missing
// canvas fails quietly; any other failure goes through FatalGLError.
bool CKitSceneView::MakeViewCurrent() {
  if (GetCanvas() == nullptr) return false;
  if (GetCanvas()->MakeCurrent() == GlCurrent::Ready) return true;
  FatalGLError();
  return false;
}

// The cursor is remembered in m_cursor even while there is no canvas to show it on.
void CKitSceneView::SetCursorImage(wxStockCursor cursor) {
  m_cursor = cursor;
  if (GetCanvas() != nullptr) GetCanvas()->SetCursor(wxCursor(cursor));
}

// Mouse, key and focus events are bound on the canvas, menu commands and bar events on the view
// itself. Without a canvas nothing is bound, the commands included, so the canvas must exist
// first. UnbindInteraction takes back the canvas's handlers alone.
void CKitSceneView::BindInteraction() {
  GlViewCanvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  canvas->Bind(wxEVT_LEFT_DOWN, &CKitSceneView::OnLButtonDown, this);
  canvas->Bind(wxEVT_LEFT_UP, &CKitSceneView::OnLButtonUp, this);
  canvas->Bind(wxEVT_KILL_FOCUS, &CKitSceneView::OnKillFocus, this);
  canvas->Bind(wxEVT_RIGHT_DOWN, &CKitSceneView::OnRButtonDown, this);
  canvas->Bind(wxEVT_MOTION, &CKitSceneView::OnMouseMove, this);
  canvas->Bind(wxEVT_KEY_DOWN, &CKitSceneView::OnKeyDown, this);
  canvas->Bind(wxEVT_CONTEXT_MENU, &CKitSceneView::OnContextMenu, this);
  SetCursorImage(wxCURSOR_ARROW);

  // The event's int goes to the same GrOrbitCamera call that drags use, so a value of 10 turns the
  // camera as a sideways drag of 10 pixels does.
  Bind(EVT_KIT_ORBIT_YAW, [this](wxCommandEvent& e) { Orbit(float(e.GetInt()), 0.0f); });
  Bind(EVT_KIT_ORBIT_PITCH, [this](wxCommandEvent& e) { Orbit(0.0f, float(e.GetInt())); });
  Bind(EVT_KIT_FIELD_OF_VIEW, [this](wxCommandEvent& e) {
    if (m_pCamera == nullptr || GetScene() == nullptr) return;
    GrSetCameraFov(GetScene(), m_pCamera, float(e.GetInt()));
    Redraw();
  });

  // Camera modes and standard views.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetCameraMode(2); }, m_table.pan);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetCameraMode(1); }, m_table.rotate);
  // An armed tool unticks both camera commands. The tool is tested as well as the mode because
  // SetInteraction can set a tool and a camera mode together.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == 0 && m_nCameraMode == 2); }, m_table.pan);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == 0 && m_nCameraMode == 1); },
       m_table.rotate);

  // Sketches.
  const std::pair<int, int> tools[] = {{m_table.line, 1}, {m_table.rectangle, 2}, {m_table.circle, 3},
                                       {m_table.freehand, 4}};
  // The tool numbers 1 to 4 are also positions, less one, in the add tables of OnLButtonDown and
  // ReplayButtonDown; the two orders must stay the same.
  for (const auto& [id, tool] : tools) {
    // The init capture copies the number, so the handler does not depend on the loop's structured
    // binding.
    Bind(wxEVT_MENU, [this, tool = tool](wxCommandEvent&) { ArmTool(tool); }, id);
    Bind(wxEVT_UPDATE_UI, [this, tool = tool](wxUpdateUIEvent& e) { e.Check(m_nDrawTool == tool); }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteLastSketch(); }, m_table.deleteLast);
  // Offered for one step only: deleting clears m_pLastEntity, and the command stays grey until
  // another sketch is added.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_pLastEntity != nullptr); }, m_table.deleteLast);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteAllSketches(true); }, m_table.deleteAll);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    float rgb[3];
    // The scene is tested first, so the dialog does not open when there is nothing to colour.
    if (m_pSketchScene == nullptr || !ChooseColour(rgb)) return;
    DrSetSceneColor(m_pSketchScene, rgb[0], rgb[1], rgb[2]);
    Redraw();
  }, m_table.colorDialog);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetSketchColor(1.0f, 0.0f, 0.0f); }, m_table.redColor);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetSketchColor(1.0f, 1.0f, 0.0f); }, m_table.yellowColor);
  // The four width commands must have consecutive ids starting at veryThin, since SetSketchWidth
  // works the width out from the distance to it.
  for (int id = m_table.veryThin; id <= m_table.veryThin + 3; ++id) {
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { SetSketchWidth(id); }, id);
    Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) { e.Check(m_nWidthCmd == id); }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    float rgb[3];
    if (!ChooseColour(rgb)) return;
    SetBackgroundColor(rgb[0], rgb[1], rgb[2]);
    Redraw();
  }, m_table.background);

  // Render modes: nothing while the view greys them (AreRenderModesGreyed).
  for (const auto& [id, mode] :
       {std::pair(m_table.wireframe, 3), std::pair(m_table.normal, 5), std::pair(m_table.texture, 6)}) {
    // The handler tests the greying itself, as a command can arrive without its update rule having
    // just run.
    Bind(wxEVT_MENU, [this, mode = mode](wxCommandEvent&) {
      if (!AreRenderModesGreyed()) SetRenderMode(mode, true);
    }, id);
    Bind(wxEVT_UPDATE_UI, [this, mode = mode](wxUpdateUIEvent& e) {
      e.Enable(!AreRenderModesGreyed());
      e.Check(GetScene() != nullptr && GetRenderMode() == mode);
    }, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DefaultMode(); }, m_table.defaultMode);

  // Image output.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveImage(); }, kSaveImage);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopyImage(); }, kCopyImage);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintImage(true); }, kPrintImage);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrintPreview(); }, kPrintPreview);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetDocument() != nullptr); }, kCopyImage);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_bPrintPreview); }, kPrintPreview);
  // These are the numbers the whole scene uses too: 1 invisible, 3 wireframe, 5 normal, 6 texture.
  // They act on the node last picked, or on the program's unpicked part when there is none.
  for (const auto& [id, mode] : {std::pair(m_table.partInvisible, 1), std::pair(m_table.partWireframe, 3),
                                 std::pair(m_table.partNormal, 5), std::pair(m_table.partTexture, 6)}) {
    Bind(wxEVT_MENU, [this, mode = mode](wxCommandEvent&) { SetBodyPartMode(mode, true); }, id);
  }
}

// Must run while the canvas is still there, with the same event and method pairs as
// BindInteraction: a canvas handler added there needs its line here.
void CKitSceneView::UnbindInteraction() {
  GlViewCanvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  canvas->Unbind(wxEVT_LEFT_DOWN, &CKitSceneView::OnLButtonDown, this);
  canvas->Unbind(wxEVT_LEFT_UP, &CKitSceneView::OnLButtonUp, this);
  canvas->Unbind(wxEVT_KILL_FOCUS, &CKitSceneView::OnKillFocus, this);
  canvas->Unbind(wxEVT_RIGHT_DOWN, &CKitSceneView::OnRButtonDown, this);
  canvas->Unbind(wxEVT_MOTION, &CKitSceneView::OnMouseMove, this);
  canvas->Unbind(wxEVT_KEY_DOWN, &CKitSceneView::OnKeyDown, this);
  canvas->Unbind(wxEVT_CONTEXT_MENU, &CKitSceneView::OnContextMenu, this);
}

void CKitSceneView::OnLButtonUp(wxMouseEvent& event) {
  EndDrag();
  event.Skip();
}

// The release of the button may go to another window once the focus is lost, so the drag ends here
// too. A tool armed but not yet used is put away as well.
void CKitSceneView::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  EndDrag();
}

// Mode 1 orbits and mode 2 pans. Choosing either puts away an armed tool, without touching the
// saved mode.
void CKitSceneView::SetCameraMode(int mode) {
  m_nDrawTool = 0;
  m_nCameraMode = mode;
  m_bCameraActive = true;
  SetCursorImage(wxCURSOR_ARROW);
}

void CKitSceneView::ArmTool(int tool) {
  m_nDrawTool = tool;
  SetCursorImage(wxCURSOR_PENCIL);
  // The mode is saved only when the camera was active, so changing tools does not overwrite it
  // with 0. From pan, arming the line saves 2 and sets 0; arming the circle next skips this block,
  // and EndDrag still gives back 2.
  if (m_bCameraActive) {
    m_nSavedCameraMode = m_nCameraMode;
    m_nCameraMode = 0;
    m_bCameraActive = false;
  }
}

// A tool lasts for one drag: ending it returns the camera mode that ArmTool saved. m_pLastEntity
// is kept, so the finished sketch can still be deleted. With no tool armed the camera mode stays
// as it is.
void CKitSceneView::EndDrag() {
  m_bButtonDown = false;
  if (m_nDrawTool != 0) {
    m_nCameraMode = m_nSavedCameraMode;
    m_nDrawTool = 0;
    m_bCameraActive = true;
  }
  SetCursorImage(wxCURSOR_ARROW);
}

void CKitSceneView::OnLButtonDown(wxMouseEvent& event) {
  // The start point from which the first mouse move measures its delta.
  m_ptLast = event.GetPosition();
  m_bButtonDown = true;
  if (m_bCameraActive) SetCursorImage(m_nCameraMode == 2 ? wxCURSOR_HAND : wxCURSOR_SIZING);
  if (m_nDrawTool != 0 && m_pSketchScene != nullptr && GetCanvas() != nullptr) {
    const wxSize client = GetCanvas()->GetClientSize();
    const float window[2] = {float(client.x), float(client.y)};
    const float point[2] = {float(m_ptLast.x), float(m_ptLast.y)};
    // Indexed by tool number less one, so m_nDrawTool has to lie between 1 and 4 here.
    DR_ENTITY2D* (*add[])(DR_SCENE2D*, const float*, const float*, const float*) = {DrAddLine, DrAddRectangle,
                                                                                  DrAddEllipse, DrAddFreehand};
    // The shape starts with both ends on the same point; the moves that follow stretch it by its
    // end point in ApplyMotion.
    m_pLastEntity = add[m_nDrawTool - 1](m_pSketchScene, point, point, window);
    Redraw();
  }
  event.Skip();
}

// Does the work of OnLButtonDown from a given point with no mouse event, leaving the cursor alone.
// Tool numbers outside 1 to 4 add no sketch but still mark the button as down.
void CKitSceneView::ReplayButtonDown(const wxPoint& point, bool redraw) {
  m_ptLast = point;
  m_bButtonDown = true;
  if (m_nDrawTool >= 1 && m_nDrawTool <= 4 && m_pSketchScene != nullptr && GetCanvas() != nullptr) {
    const wxSize client = GetCanvas()->GetClientSize();
    const float window[2] = {float(client.x), float(client.y)};
    const float p[2] = {float(point.x), float(point.y)};
    DR_ENTITY2D* (*add[])(DR_SCENE2D*, const float*, const float*, const float*) = {DrAddLine, DrAddRectangle,
                                                                                  DrAddEllipse, DrAddFreehand};
    m_pLastEntity = add[m_nDrawTool - 1](m_pSketchScene, p, p, window);
    if (redraw) Redraw();
  }
}

void CKitSceneView::ReplayMotion(const wxPoint& point, bool redraw) {
  // The deltas must be taken before m_ptLast moves on: from (100, 50) to (130, 40) they are 30 and
  // -10. Setting m_bButtonDown lets a camera motion apply even without a replayed press.
  m_nDeltaX = point.x - m_ptLast.x;
  m_nDeltaY = point.y - m_ptLast.y;
  m_ptLast = point;
  m_bButtonDown = true;
  ApplyMotion(redraw);
}

void CKitSceneView::ReplayButtonUp() { EndDrag(); }

void CKitSceneView::OnMouseMove(wxMouseEvent& event) {
  // The left button alone: no other button, no modifier key.
  const bool leftOnly = event.LeftIsDown() && !event.MiddleIsDown() && !event.RightIsDown() &&
                        !event.Aux1IsDown() && !event.Aux2IsDown() && event.GetModifiers() == wxMOD_NONE;
  // A move stamped earlier than the last one handled, in whichever view, is dropped; an equal
  // stamp passes. m_ptLast does not advance on a move left out here, so the next one handled
  // covers the whole distance since.
  if (leftOnly && event.GetTimestamp() >= g_lastMotionTime) {
    g_lastMotionTime = event.GetTimestamp();
    m_nDeltaX = event.GetX() - m_ptLast.x;
    m_nDeltaY = event.GetY() - m_ptLast.y;
    m_ptLast = event.GetPosition();
    ApplyMotion(true);
  }
  event.Skip();
}

void CKitSceneView::ApplyMotion(bool redraw) {
  SCENE* scene = GetScene();
  // The camera takes the motion while it is active and the button is down. Arming a tool from an
  // active camera clears m_bCameraActive, which sends the motion to the newest sketch's end point
  // instead.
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

void CKitSceneView::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int dx = key == WXK_LEFT ? -kArrowStep : key == WXK_RIGHT ? kArrowStep : 0;
  const int dy = key == WXK_UP ? -kArrowStep : key == WXK_DOWN ? kArrowStep : 0;
  // Arrow keys need no button held, only an active camera. The left arrow in pan mode moves by
  // -0.1; in orbit mode it passes -10. The event is skipped on even when used.
  if ((dx != 0 || dy != 0) && m_bCameraActive && m_pCamera != nullptr && GetScene() != nullptr) {
    m_nDeltaX = dx;
    m_nDeltaY = dy;
    if (m_nCameraMode == 2) GrPanCamera(GetScene(), m_pCamera, dx * kPanPerPixel, dy * kPanPerPixel);
    if (m_nCameraMode == 1) GrOrbitCamera(GetScene(), m_pCamera, float(dx), float(dy));
    Redraw();
  }
  event.Skip();
}

void CKitSceneView::Orbit(float yaw, float pitch) {
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  GrOrbitCamera(GetScene(), m_pCamera, yaw, pitch);
  Redraw();
}

// Sets the three fields as given, leaving the cursor and the saved camera mode alone. If a tool is
// set this way, EndDrag goes back to the mode saved earlier, not to cameraMode.
void CKitSceneView::SetInteraction(int cameraMode, int drawTool, bool cameraActive) {
  m_nCameraMode = cameraMode;
  m_nDrawTool = drawTool;
  m_bCameraActive = cameraActive;
}

void CKitSceneView::StandardView(int view, float roll) {
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  GrSetStandardView(GetScene(), m_pCamera, view);
  // The roll turns the camera from the standard view just set, so it has to come second.
  if (roll != 0.0f) GrRollCamera(GetScene(), m_pCamera, roll);
  TellZoomChanged();
  Redraw();
}

void CKitSceneView::SetSketchColor(float red, float green, float blue) {
  if (m_pSketchScene == nullptr) return;
  DrSetSceneColor(m_pSketchScene, red, green, blue);
  Redraw();
}

void CKitSceneView::SetSketchWidth(int command) {
  if (m_pSketchScene == nullptr) return;
  m_nWidthCmd = command;
  // The width is the command's place in the run plus one: veryThin gives 1.0 and veryThin + 3
  // gives 4.0. Nothing is redrawn here.
  DrSetSceneWidth(m_pSketchScene, float(command - m_table.veryThin) + 1.0f);
}

void CKitSceneView::DeleteLastSketch(bool redraw) {
  if (m_pSketchScene == nullptr || m_pLastEntity == nullptr) return;
  DrRemoveEntity(m_pSketchScene, m_pLastEntity);
  // Cleared so that neither a later motion nor a second delete reaches the removed entity.
  m_pLastEntity = nullptr;
  if (redraw) Redraw();
}

DR_ENTITY2D* CKitSceneView::AddSketchEntity(const char* typeName, int n, const float* points, const float* windowSize,
                                            const float* color, float width) {
  if (m_pSketchScene == nullptr || typeName == nullptr) return nullptr;
  DR_ENTITY2D* entity = DrAddEntity(m_pSketchScene, STRING(typeName), n, points, windowSize, color, width);
  // A failed add keeps the previous sketch as the one Delete Last removes.
  if (entity != nullptr) m_pLastEntity = entity;
  return entity;
}

// Resets the individual node modes, sets the scene's mode and stores it once the graphics call has
// returned. OnSceneModeSet runs after the store and may still throw, which is why the catch puts
// the old mode back.
void CKitSceneView::SetRenderMode(int mode, bool redraw) {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // A graphics error is shown and the program goes on; the document's mode
  // stays as it was.
  const int before = GetRenderMode();
  // Every node back in the scene's mode, the program's lines as their flags say.
  ResetRenderModes();
  if (!MakeViewCurrent()) return;
  try {
    s_pDefaultSceneMode(scene, mode);
    StoreRenderMode(mode);
    OnSceneModeSet(mode);
  } catch (const CGraErrorHandle& error) {
    // Released before the message box, whose event loop may have canvases paint.
    GlViewCanvas::Release();
    StoreRenderMode(before);
    MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK);
    return;
  }
  GlViewCanvas::Release();
  if (redraw) GetDocument()->UpdateAllViews();
}

void CKitSceneView::DefaultMode() {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // A graphics error is shown and the program goes on: every other open
  // document stays, and the mode is left as it was.
  const int before = GetRenderMode();
  try {
    ResetRenderModes();
    if (!MakeViewCurrent()) return;
    // Normal mode is stored only when the call reports success with 1; otherwise the document
    // keeps the mode it had.
    if (s_pDefaultSceneMode(scene, 5) == 1) StoreRenderMode(5);
    GlViewCanvas::Release();
  } catch (const CGraErrorHandle& error) {
    GlViewCanvas::Release();
    StoreRenderMode(before);
    MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK);
    return;
  }
  // Forgetting the pick sends the next call to SetUnpickedRenderMode, so wireframe goes to the
  // part outside the figure and not to a node picked earlier.
  m_nPickedNode = -1;
  SetBodyPartMode(3, true);
  // SetBodyPartMode returns before its own update when the unpicked part refuses the mode; this
  // one still shows the new scene mode.
  GetDocument()->UpdateAllViews();
}

// The pick happens on the press, so m_nPickedNode is ready for OnContextMenu. Modes 1 and 2 pick a
// trace point, mode 3 a node. Skipping the event leaves wx free to go on with it.
void CKitSceneView::OnRButtonDown(wxMouseEvent& event) {
  m_ptLast = event.GetPosition();
  if (GetScene() != nullptr && m_pCamera != nullptr) {
    const int mode = GetInteractionMode();
    if (mode == 2 || mode == 1) PickTracePoint();
    if (mode == 3) PickNode();
  }
  event.Skip();
}

void CKitSceneView::PickNode() {
  SCENE* scene = GetScene();
  if (!MakeViewCurrent()) return;
  // A node the program leaves out of the pick: one that surrounds the
  // camera would be nearer than anything standing on the ground and lie
  // behind every empty point. It is hidden while picking, so the menu
  // reaches it only as "nothing picked".
  GR_GEOMETRY* course = GetUnpickableNode();
  int courseMode = 0;
  // Hidden only if its present mode could be read, so that there is a valid mode to put back.
  const bool hideCourse = course != nullptr && GrGetNodeRenderMode(scene, course, &courseMode) == 1;
  if (hideCourse) GrSetNodeRenderMode(scene, course, 1);
  int hit = -1;
  // Any result but 1 counts as a miss and resets hit to -1, the value that SetBodyPartMode reads
  // as nothing picked.
  if (GrPick(scene, m_pCamera, float(m_ptLast.x), float(m_ptLast.y), float(m_dAspect), &hit, 2) != 1) hit = -1;
  // Put back before any drawing is asked for, so the node does not vanish from the view.
  if (hideCourse) GrSetNodeRenderMode(scene, course, courseMode);
  m_nPickedNode = hit;
  GlViewCanvas::Release();
}

void CKitSceneView::OnContextMenu(wxContextMenuEvent&) {
  if (GetScene() == nullptr || GetInteractionMode() != 3) return;
  if (AreRenderModesGreyed()) return;
  // Menu items take ids below 32767: the body-part commands by position.
  static constexpr int kModes[] = {1, 3, 5, 6};
  static constexpr const char* kTexts[] = {"Invisible", "Wireframe", "Normal", "Texture"};
  constexpr int kFirstItem = 1;
  constexpr int kCustomizationItem = 5;
  wxMenu render;
  for (int i = 0; i < 4; ++i) render.Append(kFirstItem + i, kTexts[i]);
  render.AppendSeparator();
  render.Append(kCustomizationItem, "&Customization");
  // Item ids run from 1 to 5: Normal is 3, which picks kModes[2], mode 5. A result outside that
  // range, as when the menu is dismissed, changes nothing.
  const int chosen = MessageSeam::PopupMenu(*GetCanvas(), render, wxDefaultPosition);
  if (chosen == kCustomizationItem) {
    OnCustomization();
  } else if (chosen >= kFirstItem && chosen < kFirstItem + 4) {
    SetBodyPartMode(kModes[chosen - kFirstItem], true);
  }
}

// Takes one of three ways: a picked node in a group changes the whole group, another picked node
// changes alone, and the grid or ground, or no pick at all, goes to SetUnpickedRenderMode. The
// views are updated only when the chosen way was carried through.
void CKitSceneView::SetBodyPartMode(int mode, bool redraw) {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // Ids from 0 up are nodes; -1 means nothing picked.
  if (m_nPickedNode >= 0) {
    if (!MakeViewCurrent()) return;
    GR_GEOMETRY* node = GrFindNodeById(scene, m_nPickedNode);
    // The program's lines keep the modes their own commands give them.
    if (node == nullptr || KeepsOwnRenderMode(node)) {
      GlViewCanvas::Release();
      return;
    }
    const STRING name = GrGetName(node);
    const KIT_BODY_PART_GROUP* group = FindGroup(name.GetText());
    if (group != nullptr) {
      const STRING sceneName = GrGetSceneName(scene);
      for (const auto& [member, ifPresent] : group->members) {
        // Members marked ifPresent are passed over when the scene lacks them; the others are set
        // by name without a check.
        if (ifPresent && GrFindObject(scene, member) == nullptr) continue;
        GrSetRenderModeByName(sceneName, member, mode);
      }
    } else if (!IsUnpickedNode(node)) {
      GrSetNodeRenderMode(scene, node, mode);
    }
    // Released before SetUnpickedRenderMode, which the branch for nothing picked also calls
    // without making the view current.
    GlViewCanvas::Release();
    // The scenario's grid or ground: the Render menu's mode for nothing picked.
    if (group == nullptr && IsUnpickedNode(node) && !SetUnpickedRenderMode(mode)) return;
  } else if (!SetUnpickedRenderMode(mode)) {
    // Nothing picked: the program's part outside the figure.
    return;
  }
  if (redraw) GetDocument()->UpdateAllViews();
}
