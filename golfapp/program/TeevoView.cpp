// CTeevoView: a 3D view of a swing: the kit's scene view with the golf document's overlays, trace points, putter view.
#include "golfapp/program/TeevoView.h"

#include <vector>

#include "appkit/ErrorReporter.h"
#include "appkit/KitMainFrame.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/animated_model.h"
#include "golfapp/SwingOverlays.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoDoc.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "platform/gl_view_canvas.h"

// Connects the kit's scene view to one golf document. The kit does the general work and calls the
// overrides here, which look the document up afresh each time and pass its scene, body model,
// modes and overlays on from the core. Nothing is stored in the view itself, so the views of one
// document agree on what they show. Picks and render mode changes made here need the view's GL
// context current and release it afterwards.
wxIMPLEMENT_DYNAMIC_CLASS(CTeevoView, wxView);

namespace {

// Standard view numbers for Face On. A left-handed golfer faces the other way, so the same view of
// the body needs another number.
constexpr int kFaceOnRightHanded = 2;
constexpr int kFaceOnLeftHanded = 5;
// Colours of the trace-point marks: traced, and not (yet).
constexpr float kTracedMarkColour[3] = {1.0f, 0.0f, 0.0f};
constexpr float kTraceMarkColour[3] = {1.0f, 1.0f, 0.0f};

// The golfer's body-part groups of the Render menu.
const std::vector<KIT_BODY_PART_GROUP> kGolferBodyPartGroups = {
    {{"lArm", "lArm2"}, {{"lArm", true}, {"lArm2", true}}},
    {{"rArm", "rArm2"}, {{"rArm", true}, {"rArm2", true}}},
    {{"lForeArm", "lForeArm2"}, {{"lForeArm", true}, {"lForeArm2", true}}},
    {{"rForeArm", "rForeArm2"}, {{"rForeArm", true}, {"rForeArm2", true}}},
    {{"face", "hair", "rEye", "lEye", "iris", "neck"},
     {{"face", false}, {"hair", false}, {"rEye", false}, {"lEye", false}, {"iris", false}, {"neck", false}}},
    {{"wriest", "frontTorso", "frontTorsoup", "rTorso", "lTorso", "lPectoral", "rPectoral", "lEscapula", "rEscapula",
      "lShoulder", "rShoulder"},
     {{"wriest", false}, {"frontTorso", false}, {"frontTorsoup", false}, {"rTorso", false}, {"lTorso", false},
      {"lPectoral", true}, {"rPectoral", true}, {"lEscapula", false}, {"rEscapula", false}, {"lShoulder", false},
      {"rShoulder", false}, {"lShoulderUp", true}, {"rShoulderUp", true}}},
};

// What the kit's scene view has to be told about this program: its command ids, the starting clear
// colour, the camera factors, the body-part groups and the texts of a printed page. The
// constructor hands it to the base class. Commands that only the golf view has are bound in
// BindCommands instead, so an id belongs in one place or the other.
const KIT_SCENE_VIEW_TABLE kGolfSceneView = {
    .pan = 32774,
    .rotate = 32775,
    .freehand = 32802,
    .line = 32803,
    .circle = 32804,
    .rectangle = 32805,
    .deleteLast = 32916,
    .deleteAll = 32837,
    .colorDialog = 32856,
    .redColor = 33017,
    .yellowColor = 33016,
    .veryThin = 32918,
    .background = 32922,
    .wireframe = 32854,
    .normal = 32853,
    .texture = 32855,
    .defaultMode = 33018,
    .partInvisible = 32892,
    .partWireframe = 32893,
    .partNormal = 32894,
    .partTexture = 32895,
    .backRed = CTeevoView::kBackRed,
    .backGreen = CTeevoView::kBackGreen,
    .backBlue = CTeevoView::kBackBlue,
    .heightFactor = 5.0f,
    .sideFactor = 8.0f,
    .distanceFactor = 20.0f,
    .bodyPartGroups = &kGolferBodyPartGroups,
    .printPage = {"3D Orvex Basic: ", "Page %d", "Golfer Name: %s", "Golf Course: %s"},
};

}  // namespace

CTeevoView::CTeevoView() : CKitSceneView(kGolfSceneView) {}

CTeevoView::~CTeevoView() = default;

// Null when the view has no document or one of another class; the cast covers both.
CTeevoDoc* CTeevoView::GetGolfDocument() const { return dynamic_cast<CTeevoDoc*>(GetDocument()); }

// The core exists only from LoadFile on and is dropped again by DiscardOpen, so a view can have a
// document and still have no scene. Callers must accept null.
SCENE* CTeevoView::GetScene() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr ? doc->GetCore()->GetScene() : nullptr;
}

// Views of one document get the same group and so can share GL objects. Without a golf document
// each call makes a new group, shared with nobody.
std::shared_ptr<GlShareGroup> CTeevoView::GetShareGroup() {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr ? doc->GetShareGroup() : std::make_shared<GlShareGroup>();
}

bool CTeevoView::OnCreate(wxDocument* doc, long flags) {
  // The golf commands are bound only after the kit has created the view, so a failed creation adds
  // no handlers.
  if (!CKitSceneView::OnCreate(doc, flags)) return false;
  BindCommands();
  return true;
}

void CTeevoView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  CKitSceneView::OnActivateView(activate, activeView, deactiveView);
  // Deactivation leaves the bars alone; they are filled again when a view becomes active.
  if (!activate) return;
  if (CKitMainFrame* frame = GetMainFrame()) frame->RefreshBarsForDocument();
}

ANIMATED_MODEL* CTeevoView::GetBodyModel() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr ? doc->GetCore()->GetBodyModel() : nullptr;
}

// Needs a document with its core: this method, StoreRenderMode and ResetRenderModes do not test
// for them, unlike GetInteractionMode, which answers 0.
int CTeevoView::GetRenderMode() const { return GetGolfDocument()->GetCore()->GetState().renderMode; }

void CTeevoView::StoreRenderMode(int mode) { GetGolfDocument()->GetCore()->SetRenderMode(mode); }

void CTeevoView::ResetRenderModes() { GetGolfDocument()->GetCore()->GetOverlays().ApplyOverlayVisibility(); }

int CTeevoView::GetInteractionMode() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr ? doc->GetCore()->GetState().interactionMode : 0;
}

bool CTeevoView::IsPutterViewOn() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->GetOverlays().IsPutterView();
}

bool CTeevoView::IsRightHanded() const {
  CTeevoDoc* doc = GetGolfDocument();
  // Right-handed is the answer until a core is there to say otherwise, so GetFirstStandardView
  // then gives 2.
  return doc == nullptr || doc->GetCore() == nullptr || doc->GetCore()->m_bRightHanded;
}

int CTeevoView::GetFirstStandardView() const { return IsRightHanded() ? kFaceOnRightHanded : kFaceOnLeftHanded; }

// Finds the trace-point mark under the last mouse position and selects its entry in the document.
// The pick needs the view's context, so nothing happens when that cannot be made current.
void CTeevoView::PickTracePoint() {
  CTeevoDoc* doc = GetGolfDocument();
  if (!MakeViewCurrent()) return;
  int hit = -1;
  if (GrPickPoint(GetScene(), GetCamera(), &doc->GetCore()->GetOverlays().GetTracePointMarks(), float(GetAspect()),
                  GetLastPoint().x, GetLastPoint().y, &hit) != 1) {
    // A pick that did not succeed counts as no hit, whatever it left in the variable.
    hit = -1;
  }
  // Released on both outcomes of the pick, and before the document starts to draw the path.
  GlViewCanvas::Release();
  // Entry 0 is a real trace point, so the test is for zero or more; -1 means none.
  if (hit >= 0) doc->SelectTracePoint(hit);
}

GR_GEOMETRY* CTeevoView::GetUnpickableNode() const {
  // The course's box surrounds the camera: it stays out of the pick, so the
  // Render menu reaches it only as "nothing picked", where it is never made
  // invisible.
  return GetGolfDocument()->GetCore()->GetOverlays().GetCourseNode();
}

bool CTeevoView::KeepsOwnRenderMode(GR_GEOMETRY* node) const {
  // The analysis lines keep the modes their own commands give them.
  return GetGolfDocument()->GetCore()->GetOverlays().IsAnalysisLine(node);
}

// False comes back only when the context cannot be made current. A request for invisible (mode 1)
// and a scene without a course both count as dealt with.
bool CTeevoView::SetUnpickedRenderMode(int mode) {
  // Nothing picked: the course (never made invisible), when the scene has one.
  if (mode == 1) return true;
  if (GR_GEOMETRY* course = GetGolfDocument()->GetCore()->GetOverlays().GetCourseNode()) {
    if (!MakeViewCurrent()) return false;
    GrSetNodeRenderMode(GetScene(), course, mode);
    GlViewCanvas::Release();
  }
  return true;
}

void CTeevoView::RenderOverlays(SCENE* scene, CAMERA* camera) {
  SWING_DOCUMENT* core = GetGolfDocument()->GetCore();
  if (core->GetOverlayScene() != nullptr && core->GetPlayback() != nullptr) {
    // The overlay scene is drawn for the playback's current frame, so it needs both the scene and
    // the buffer; before either exists this part is skipped.
    GrTrajDrawScene(core->GetOverlayScene(), core->GetPlayback()->GetCurrentFrame());
  }
  // Trace-point mode: the marks of the traceable points over everything,
  // the ones already traced in red.
  if (core->GetState().interactionMode == 2 && camera != nullptr) {
    // The colour of the traced marks goes first, then that of the others; swapping them would
    // reverse what red means.
    GrDrawPoints(scene, camera, &core->GetOverlays().GetTracePointMarks(), kTracedMarkColour, kTraceMarkColour);
  }
}

void CTeevoView::OnCameraCreated() {
  // The zoom bar shows a value of the camera, so it is brought into step as soon as there is one.
  if (CKitMainFrame* frame = GetMainFrame()) frame->SyncZoomBar();
}

void CTeevoView::OnSceneViewReady() {
  // Another document open already: every window side by side.
  CKitMainFrame* frame = GetMainFrame();
  if (frame != nullptr && frame->CountDocuments() > 1) {
    // Queued rather than run at once, so the windows are tiled after the present handler has
    // returned. The queue takes ownership of the event, which must not be deleted here.
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_TILE_VERTICALLY));
  }
}

bool CTeevoView::ReportErrors() {
  CTeevoDoc* doc = GetGolfDocument();
  // Without a document the reporter gets an empty program folder, but it still runs.
  return CErrorReporter(doc != nullptr ? doc->GetProgramFolder().ToStdString() : std::string(), GetMainFrame()).Run();
}

void CTeevoView::PauseForPreview() {
  CTeevoDoc* doc = GetGolfDocument();
  // Paused through the core, so it is the document's playback that stops and not just this view.
  if (doc != nullptr && doc->GetCore() != nullptr) doc->GetCore()->SetPlayMode(kPlayPause);
}
