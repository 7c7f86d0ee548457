// CLessonView and CLessonReadView: the 3D view a lesson plays on, with its player and bars.
#include "soccerapp/lessons/window/LessonView.h"

#include <algorithm>
#include <chrono>

#include <wx/app.h>
#include <wx/display.h>

#include "appkit/KitMainFrame.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "platform/gl_view_canvas.h"
#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/lessons/window/LessonBar.h"
#include "soccerapp/lessons/window/LessonMode.h"
#include "soccerapp/program/SportDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLessonView, CSportView);
wxIMPLEMENT_DYNAMIC_CLASS(CLessonReadView, CLessonView);

namespace {

// How long a recorded placement is held after the window manager's last
// answer (CLessonReadView::PlaceFrame): its next one comes within this time
// on a loaded machine too. On a loaded machine a manager takes a second and
// more for each of the restore's steps (the state, the place the window had,
// the borders), so the time is counted from the last of them, never from
// the first; kPlaceHeldAtMost after the restore it ends all the same, so a
// user's own moves of the window are not undone for long.
constexpr std::chrono::milliseconds kPlaceHeld(2000);
constexpr std::chrono::milliseconds kPlaceHeldAtMost(10000);

// Render modes the whole scene takes (the others leave it).
bool IsSceneMode(int mode) { return mode == 3 || mode == 5 || mode == 6; }

}  // namespace

CLessonReadView::CLessonReadView() = default;

CLessonReadView::~CLessonReadView() {
  if (CKitMainFrame* main = m_pPlacedFrame.get()) main->Unbind(wxEVT_IDLE, &CLessonReadView::OnMainFrameIdle, this);
  CLessonMode::ForgetLessonView(this);
}

bool CLessonReadView::OnCreate(wxDocument* doc, long flags) {
  if (!CLessonView::OnCreate(doc, flags)) return false;
  // Only the lesson's records move the camera or draw.
  IgnoreWindowInput();
  return true;
}

wxString CLessonReadView::GetWindowTitle() {
  wxDocument* doc = GetDocument();
  return doc != nullptr ? "Lesson: " + doc->GetUserReadableName() : wxString();
}

wxWindow* CLessonReadView::GetPaneHost() const {
  const CLessonMode* mode = CLessonMode::GetActive();
  if (mode == nullptr || mode->GetLessonView() != this) return nullptr;
  const CSportView* opener = mode->GetOpener();
  return opener != nullptr ? opener->GetFrame() : nullptr;
}

void CLessonReadView::SetBars(CLessonBar* bar, CLessonTextBar* textBar) {
  m_pBar = bar;
  m_pTextBar = textBar;
}

void CLessonReadView::SetPlayer(std::unique_ptr<CLessonPlayer> player) {
  m_pPlayer = std::move(player);
  if (m_pBar != nullptr) m_pBar->SetPlayer(m_pPlayer.get());
}

SOCCER_DOCUMENT* CLessonReadView::Core() const {
  CSportDoc* doc = GetSportDocument();
  return doc != nullptr ? doc->GetCore() : nullptr;
}

CLessonList* CLessonReadView::GetLessonList() const {
  CSportDoc* doc = GetSportDocument();
  return doc != nullptr ? &doc->GetLessonList() : nullptr;
}

// ---- The lesson bar's commands ----

bool CLessonReadView::CanStart() const { return m_pTextBar != nullptr && m_pPlayer != nullptr; }
bool CLessonReadView::CanPlay() const { return m_pPlayer != nullptr && m_pPlayer->GetState() == CLessonPlayer::kPaused; }
bool CLessonReadView::CanPause() const {
  return m_pPlayer != nullptr && m_pPlayer->GetState() == CLessonPlayer::kPlaying;
}
bool CLessonReadView::CanExit() const {
  return CanStart() && !m_bRecordRunning && m_pPlayer->GetState() != CLessonPlayer::kPlaying;
}

void CLessonReadView::Start() {
  CLessonList* list = GetLessonList();
  if (!CanStart() || list == nullptr) return;
  SetLessonText(" ");
  m_pPlayer->SetScript(list->GetCurrentScript());
  m_pPlayer->Load();
  m_pPlayer->Restart();
}

void CLessonReadView::Play() {
  if (m_pPlayer != nullptr) m_pPlayer->Resume();
}

void CLessonReadView::Pause() {
  if (m_pPlayer == nullptr) return;
  // A record waiting its delay is held where it stands: none runs now.
  if (m_pPlayer->Pause() == 1) SetRecordRunning(false);
}

void CLessonReadView::ExitLesson() {
  if (m_pPlayer != nullptr) m_pPlayer->Halt();
  SetRecordRunning(false);
  // Lesson mode ends once the button's own event is over (the bar goes).
  wxTheApp->CallAfter([] { CLessonMode::End(); });
}

void CLessonReadView::NextLesson() {
  CLessonList* list = GetLessonList();
  if (list == nullptr || list->IsEmpty()) return;
  list->SelectNext();
  if (m_pPlayer != nullptr) m_pPlayer->Reset();
}

void CLessonReadView::PreviousLesson() {
  CLessonList* list = GetLessonList();
  if (list == nullptr || list->IsEmpty()) return;
  list->SelectPrevious();
  if (m_pPlayer != nullptr) m_pPlayer->Reset();
}

void CLessonReadView::Print() { PrintImage(true); }

void CLessonReadView::SetSpeed(int speed) {
  if (m_pPlayer != nullptr) m_pPlayer->SetSpeed(speed);
}

void CLessonReadView::Tick() {
  while (m_pPlayer != nullptr && m_pPlayer->Poll() == 1) {
    SetRecordRunning(true);
    // A record waiting its delay stays under way until a later tick.
    if (m_pPlayer->Execute() != 1) return;
    SetRecordRunning(false);
  }
}

// ---- CLessonView ----

void CLessonReadView::CloseLesson() { CLessonMode::End(); }

void CLessonReadView::SetLessonText(const std::string& text) {
  if (m_pTextBar != nullptr) m_pTextBar->SetText(text);
}

void CLessonReadView::SetLessonTime(double seconds) {
  if (m_pBar != nullptr) m_pBar->SetCurrentTime(seconds);
}

void CLessonReadView::SetLessonLength(double seconds) {
  if (m_pBar != nullptr) m_pBar->SetTotalTime(seconds);
}

void CLessonReadView::SetLessonSliderRange(int range) {
  if (m_pBar != nullptr) m_pBar->SetSliderRange(range);
}

// ---- LessonHost: the view, its window and the main window ----

void CLessonReadView::InvalidateView() {
  if (GetCanvas() != nullptr) GetCanvas()->Refresh(true);
}

void CLessonReadView::UpdateViews(bool update) {
  if (update && GetDocument() != nullptr) GetDocument()->UpdateAllViews();
}

void CLessonReadView::RunCommand(int commandId) {
  if (commandId >= kWidthVeryThin && commandId <= kWidthThick) {
    CKitSceneView::SetSketchWidth(commandId);
    return;
  }
  // The play commands, as the menus give them to the main frame (whose
  // application plays the active document).
  if (CKitMainFrame* main = GetMainFrame()) {
    wxCommandEvent command(wxEVT_MENU, commandId);
    main->ProcessWindowEvent(command);
  }
}

void CLessonReadView::GoToFrame(int frame) {
  CSportDoc* doc = GetSportDocument();
  CPlaybackBuffer* buffer = doc != nullptr ? doc->GetPlayback() : nullptr;
  if (buffer == nullptr || frame < 0 || frame >= buffer->GetNumFrames()) return;
  buffer->GoToFrame(frame);
  doc->OnFramePicked(frame);
  if (CKitMainFrame* main = GetMainFrame()) main->NotifyFrame(frame);
}

void CLessonReadView::SetPlayRange(int start, int end) {
  if (CKitMainFrame* main = GetMainFrame()) main->SetPlayRange(start, end);
}

LESSON_LAYOUT CLessonReadView::GetLayout() const {
  LESSON_LAYOUT layout;
  CKitMainFrame* main = GetMainFrame();
  if (main == nullptr) return layout;
  const int index = wxDisplay::GetFromWindow(main);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
  layout.workArea = {area.x, area.y, area.width, area.height};
  const wxSize outer = main->GetSize();
  layout.frameWidth = outer.x;
  layout.frameHeight = outer.y;
  if (GetCanvas() != nullptr) {
    const wxSize client = GetCanvas()->GetClientSize();
    layout.viewWidth = client.x;
    layout.viewHeight = client.y;
  }
  return layout;
}

void CLessonReadView::PlaceFrame(const LESSON_RECT& rect) {
  CKitMainFrame* main = GetMainFrame();
  if (main == nullptr || rect.width <= 0 || rect.height <= 0) return;
  // A window manager answers a restore over a moment: a size asked of a
  // window it still maximises is lost (the restore brings back the size the
  // window had before), and the borders it gives the window back come after
  // the state, growing the window past the rectangle (the toolkit keeps the
  // inside). So the rectangle is held: asked for at each idle time at which
  // the window, no longer maximised, stands elsewhere, until kPlaceHeld
  // after the restore has come and after each answer since.
  m_placeAsked = wxRect(rect.left, rect.top, rect.width, rect.height);
  m_placeSeen = wxRect();
  const auto now = std::chrono::steady_clock::now();
  m_placeHeldUntil = now + kPlaceHeld;
  m_placeHeldAtMost = now + kPlaceHeldAtMost;
  m_bRestoreAsked = main->IsMaximized();
  m_placeMaximised = m_bRestoreAsked ? main->GetRect() : wxRect();
  m_restoreStateAt = {};
  if (m_pPlacedFrame.get() != main) {
    if (CKitMainFrame* before = m_pPlacedFrame.get()) before->Unbind(wxEVT_IDLE, &CLessonReadView::OnMainFrameIdle, this);
    main->Bind(wxEVT_IDLE, &CLessonReadView::OnMainFrameIdle, this);
    m_pPlacedFrame = main;
  }
  if (main->IsMaximized()) {
    main->Maximize(false);
    return;
  }
  main->SetSize(m_placeAsked);
}

void CLessonReadView::OnMainFrameIdle(wxIdleEvent& event) {
  event.Skip();
  CKitMainFrame* main = m_pPlacedFrame.get();
  if (main == nullptr) return;
  // Past its time, or the lesson over (its end takes the bars away first,
  // then gives the window its own place back).
  const auto now = std::chrono::steady_clock::now();
  if ((!m_bRestoreAsked && (now > m_placeHeldUntil || now > m_placeHeldAtMost)) || m_pBar == nullptr) {
    main->Unbind(wxEVT_IDLE, &CLessonReadView::OnMainFrameIdle, this);
    m_pPlacedFrame = nullptr;
    return;
  }
  if (main->IsMaximized() || main->IsIconized()) return;
  if (m_bRestoreAsked) {
    // The manager says the window is no longer maximised before it gives
    // it back its own size: the restore has come once the size has changed
    // (or kPlaceHeldAtMost after the state, for a manager that gives a
    // window back the size it had maximised).
    if (m_restoreStateAt == std::chrono::steady_clock::time_point{}) m_restoreStateAt = now;
    if (main->GetSize() == m_placeMaximised.GetSize() && now < m_restoreStateAt + kPlaceHeldAtMost) return;
    // The restore has come: the borders follow within the time held.
    m_bRestoreAsked = false;
    m_placeHeldUntil = now + kPlaceHeld;
    m_placeHeldAtMost = now + kPlaceHeldAtMost;
  }
  // Asked again only when the window has moved on since the last look: a
  // manager that will not take the rectangle is not asked at every idle time.
  const wxRect seen = main->GetRect();
  if (seen == m_placeAsked || seen == m_placeSeen) return;
  m_placeSeen = seen;
  m_placeHeldUntil = now + kPlaceHeld;
  main->SetSize(m_placeAsked);
}

void CLessonReadView::PumpPlayStep() {
  // The player waited the lesson delay: one step of the document's play
  // mode, shown at once, without dispatching events. The range end pauses
  // here and now, as the Pause the step asks for would.
  CSportDoc* doc = GetSportDocument();
  SOCCER_DOCUMENT* core = Core();
  if (core == nullptr || core->GetPlayback() == nullptr) return;
  const PLAY_STEP step = ::PlayStep(core->GetState().playMode, *core->GetPlayback());
  if (step.singleStep) core->SetPlayMode(kPlayPause);
  if (!step.moved) return;
  doc->SetCurrentFrame(step.frame);
  CKitMainFrame* main = GetMainFrame();
  if (main != nullptr) main->NotifyFrame(step.frame);
  if (step.postPause) {
    core->SetPlayMode(kPlayPause);
    if (main != nullptr) main->NotifyPlayCommand(LessonHost::kPause);
  }
  doc->UpdateAllViews();
}

// ---- LessonHost: the document ----

int CLessonReadView::GetFrameCount() const {
  SOCCER_DOCUMENT* core = Core();
  return core != nullptr && core->GetPlayback() != nullptr ? core->GetPlayback()->GetNumFrames() : 0;
}

void CLessonReadView::ResetDisplay(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ResetDisplay(redraw);
}

void CLessonReadView::ToggleLines(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleLines(redraw);
}

void CLessonReadView::ToggleHipLine(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleHipLine(redraw);
}

void CLessonReadView::ToggleShoulderLine(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleShoulderLine(redraw);
}

void CLessonReadView::ToggleCenterOfGravity(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleCenterOfGravity(redraw);
}

void CLessonReadView::ToggleCenterOfGravityProjection(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleCenterOfGravityProjection(redraw);
}

void CLessonReadView::ToggleToolView(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->ToggleToolView(redraw);
}

void CLessonReadView::GoToStart(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->GoToStart(redraw);
}

void CLessonReadView::GoToEnd(bool redraw) {
  if (SOCCER_DOCUMENT* core = Core()) core->GoToEnd(redraw);
}

void CLessonReadView::SetContinuous(bool on) {
  if (SOCCER_DOCUMENT* core = Core()) core->SetContinuous(on);
}

void CLessonReadView::SetQuickStep(int frames) {
  SOCCER_DOCUMENT* core = Core();
  if (core != nullptr && core->GetPlayback() != nullptr) core->GetPlayback()->SetQuickStep(std::clamp(frames, 1, 99));
}

void CLessonReadView::ShowAnalysisPage(int page, bool show) {
  if (CSportDoc* doc = GetSportDocument()) doc->ShowAnalysisPage(page, show);
}

void CLessonReadView::AddTracePath(int index) {
  SOCCER_DOCUMENT* core = Core();
  if (core == nullptr || index < 0 || index >= int(core->GetTracePoints().size())) return;
  core->AddTracePath(index);
}

// ---- LessonHost: the view ----

void CLessonReadView::ToggleGlobalAxis(bool update) { CSportView::ToggleGlobalAxis(update); }

void CLessonReadView::ToggleTargetLine(bool update) { CSportView::ToggleTargetLine(update); }

void CLessonReadView::SetCameraFov(int degrees) {
  if (GetCamera() == nullptr || GetScene() == nullptr) return;
  GrSetCameraFov(GetScene(), GetCamera(), float(std::clamp(degrees, 10, 135)));
  Redraw();
}

void CLessonReadView::OrbitCamera(float yaw, float pitch, bool redraw) {
  if (GetCamera() == nullptr || GetScene() == nullptr) return;
  GrOrbitCamera(GetScene(), GetCamera(), yaw, pitch);
  if (redraw) InvalidateView();
}

void CLessonReadView::SetCamera(const LESSON_CAMERA& camera) {
  if (GetCamera() == nullptr || GetScene() == nullptr) return;
  GrSetCameraFov(GetScene(), GetCamera(), camera.fov);
  GrSetCameraNear(GetScene(), GetCamera(), camera.nearClip);
  GrSetCameraFar(GetScene(), GetCamera(), camera.farClip);
  GrSetCameraFrame(GetScene(), GetCamera(), camera.position, camera.direction, camera.up);
}

namespace {

// A recorded point inside the view's client area.
wxPoint ClampToView(int x, int y, const wxSize& client) {
  return wxPoint(std::clamp(x, 0, std::max(client.x - 1, 0)), std::clamp(y, 0, std::max(client.y - 1, 0)));
}

}  // namespace

void CLessonReadView::LessonMouseDown(int x, int y, bool redraw) {
  const wxSize client = GetCanvas() != nullptr ? GetCanvas()->GetClientSize() : wxSize();
  ReplayButtonDown(ClampToView(x, y, client), redraw);
}

void CLessonReadView::LessonMouseMove(int x, int y, bool redraw) {
  const wxSize client = GetCanvas() != nullptr ? GetCanvas()->GetClientSize() : wxSize();
  ReplayMotion(ClampToView(x, y, client), redraw);
}

void CLessonReadView::LessonMouseUp(int /*x*/, int /*y*/, bool redraw) {
  ReplayButtonUp();
  if (redraw) InvalidateView();
}

void CLessonReadView::DeleteLastEntity(bool redraw) {
  if (GetLastSketch() != nullptr) CSportView::DeleteLastEntity(redraw);
}

void CLessonReadView::SetSketchColorQuiet(float red, float green, float blue) {
  CSportView::SetSketchColorQuiet(red, green, blue);
}

void CLessonReadView::SetSketchWidth(float width) { CSportView::SetSketchWidth(width); }

void CLessonReadView::AddSketchEntity(const LESSON_SKETCH& sketch) {
  if (sketch.points.size() < 2) return;
  CSportView::AddSketchEntity(sketch.typeName, sketch.points, sketch.windowSize, sketch.color, sketch.width);
}

void CLessonReadView::SetSceneRenderMode(int mode, bool update) {
  if (IsSceneMode(mode)) CSportView::SetSceneRenderMode(mode, update);
}

void CLessonReadView::SetScenarioRenderMode(int mode, bool update) {
  CSportView::SetScenarioRenderMode(mode, update);
}

void CLessonReadView::SetPartRenderMode(const std::string& objectName, int mode, bool update) {
  CSportView::SetPartRenderMode(objectName, mode, update);
}

void CLessonReadView::SetNamedRenderMode(const std::string& objectName, int mode, bool update) {
  CSportView::SetNamedRenderMode(objectName, mode, update);
}
