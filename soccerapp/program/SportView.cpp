// CSportView: a 3D view of a kick: the kit's scene view with the soccer document's overlays, trace points and logos.
#include "soccerapp/program/SoccerReportTable.h"
#include "soccerapp/program/SportView.h"

#include <algorithm>
#include <vector>

#include "appkit/ErrorReporter.h"
#include "appkit/KitBitmaps.h"
#include "appkit/KitDocManager.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitTargets.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/animated_model.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/camera.h"
#include "graphics/cgra_error_handle.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/lessons/window/LessonMode.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportDoc.h"

// After wx: GL's headers.
#include <GL/gl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSportView, wxView);

namespace {

constexpr int kTileVertically = 57652;
constexpr int kBaseOrigin = 24;  // body point: the ground origin between the feet
constexpr int kTopOfHead = 20;
// Overlays show the last frames up to the current one.
constexpr int kOverlayFrames = 10;
constexpr const char* kProjectionName = "Center of Gravity Projection";
constexpr float kSelectedMarkColour[3] = {1.0f, 0.0f, 0.0f};
constexpr int kPoweredByLogo = 275;

const KIT_SCENE_VIEW_TABLE kSoccerSceneView = {
    .pan = 32774,
    .rotate = 32775,
    .freehand = 32802,
    .line = 32803,
    .circle = 32804,
    .rectangle = 32805,
    .deleteLast = 32916,
    .deleteAll = 32837,
    .colorDialog = 32856,
    .redColor = 33057,
    .yellowColor = 33058,
    .veryThin = 32918,
    .background = 32922,
    .wireframe = 32854,
    .normal = 32853,
    .texture = 32855,
    .defaultMode = 33060,
    .partInvisible = 32892,
    .partWireframe = 32893,
    .partNormal = 32894,
    .partTexture = 32895,
    .backRed = CSportView::kBackRed,
    .backGreen = CSportView::kBackGreen,
    .backBlue = CSportView::kBackBlue,
    .heightFactor = 3.0f,
    .sideFactor = 5.0f,
    .distanceFactor = 15.0f,
    .bodyPartGroups = &CSportView::kBodyPartGroups,
    .printPage = {"Soccer Dravik: ", "Page %d", "Player Name: %s", "Capture Site: %s"},
};

// An image made ready for a texture: RGBA rows, top row first, padded to
// powers of two; the pixels of the mask colour are clear.
struct LOGO_TEXTURE {
  int width = 0;
  int height = 0;
  int texWidth = 1;
  int texHeight = 1;
  std::vector<unsigned char> rgba;
};

LOGO_TEXTURE MakeLogoTexture(const wxImage& image, unsigned char maskRed, unsigned char maskGreen,
                             unsigned char maskBlue) {
  LOGO_TEXTURE t;
  t.width = image.GetWidth();
  t.height = image.GetHeight();
  while (t.texWidth < t.width) t.texWidth *= 2;
  while (t.texHeight < t.height) t.texHeight *= 2;
  t.rgba.assign(size_t(t.texWidth) * size_t(t.texHeight) * 4, 0);
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const unsigned char* p = rgb + (size_t(y) * size_t(t.width) + size_t(x)) * 3;
      unsigned char* q = t.rgba.data() + (size_t(y) * size_t(t.texWidth) + size_t(x)) * 4;
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
      q[3] = p[0] == maskRed && p[1] == maskGreen && p[2] == maskBlue ? 0 : 255;
    }
  }
  return t;
}

// Draws the texture as a quad at (left, top) in window pixels (y down),
// leaving the GL state as it was.
void DrawLogoQuad(const LOGO_TEXTURE& t, int left, int top, int viewWidth, int viewHeight) {
  if (t.width <= 0 || t.height <= 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, viewWidth, viewHeight, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.texWidth, t.texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  const float s = float(t.width) / float(t.texWidth);
  const float u = float(t.height) / float(t.texHeight);
  const float x0 = float(left), y0 = float(top), x1 = float(left + t.width), y1 = float(top + t.height);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(x0, y0);
  glTexCoord2f(s, 0.0f);
  glVertex2f(x1, y0);
  glTexCoord2f(s, u);
  glVertex2f(x1, y1);
  glTexCoord2f(0.0f, u);
  glVertex2f(x0, y1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &texture);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

// The program's logo at its size on screen with red where it is clear:
// resource 271 when the program registered it, else its "Powered by" logo
// (275) centred on red, its grey ground red too.
wxImage MakeProgramLogo() {
  wxImage logo = CKitBitmaps::LoadImage(CSportView::kProgramLogo);
  if (logo.IsOk()) {
    if (logo.GetWidth() != CSportView::kProgramLogoWidth || logo.GetHeight() != CSportView::kProgramLogoHeight) {
      logo.Rescale(CSportView::kProgramLogoWidth, CSportView::kProgramLogoHeight);
    }
    return logo;
  }
  wxImage small = CKitBitmaps::LoadImage(kPoweredByLogo);
  if (!small.IsOk()) return wxImage();
  // Its face-grey ground is clear as well.
  small.Replace(192, 192, 192, 255, 0, 0);
  logo.Create(CSportView::kProgramLogoWidth, CSportView::kProgramLogoHeight);
  logo.SetRGB(wxRect(0, 0, CSportView::kProgramLogoWidth, CSportView::kProgramLogoHeight), 255, 0, 0);
  logo.Paste(small, (CSportView::kProgramLogoWidth - small.GetWidth()) / 2,
             (CSportView::kProgramLogoHeight - small.GetHeight()) / 2);
  return logo;
}

}  // namespace

CSportView::CSportView() : CKitSceneView(kSoccerSceneView) {}

CSportView::~CSportView() = default;

CSportDoc* CSportView::GetSportDocument() const { return dynamic_cast<CSportDoc*>(GetDocument()); }

SOCCER_DOCUMENT* CSportView::GetCore() const {
  CSportDoc* doc = GetSportDocument();
  return doc != nullptr ? doc->GetCore() : nullptr;
}

SCENE* CSportView::GetScene() const {
  SOCCER_DOCUMENT* core = GetCore();
  return core != nullptr ? core->GetScene() : nullptr;
}

std::shared_ptr<GlShareGroup> CSportView::GetShareGroup() {
  CSportDoc* doc = GetSportDocument();
  return doc != nullptr ? doc->GetShareGroup() : std::make_shared<GlShareGroup>();
}

bool CSportView::OnCreate(wxDocument* doc, long flags) {
  // The program's logo, with red as the clear colour; none when the program
  // did not register it.
  m_programLogo = MakeProgramLogo();
  if (!CKitSceneView::OnCreate(doc, flags)) return false;
  BindCommands();
  BindToolCommands();
  return true;
}

void CSportView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  CKitSceneView::OnActivateView(activate, activeView, deactiveView);
  if (!activate) return;
  if (CKitMainFrame* frame = GetMainFrame()) {
    frame->RefreshBarsForDocument();
    frame->SyncZoomBar();
  }
}

ANIMATED_MODEL* CSportView::GetBodyModel() const {
  SOCCER_DOCUMENT* core = GetCore();
  return core != nullptr ? core->GetBodyModel() : nullptr;
}

int CSportView::GetRenderMode() const {
  SOCCER_DOCUMENT* core = GetCore();
  return core != nullptr ? core->GetState().renderMode : 6;
}

void CSportView::StoreRenderMode(int mode) {
  if (SOCCER_DOCUMENT* core = GetCore()) core->SetRenderMode(mode);
}


int CSportView::GetInteractionMode() const {
  SOCCER_DOCUMENT* core = GetCore();
  return core != nullptr ? core->GetState().interactionMode : 0;
}

bool CSportView::AreRenderModesGreyed() const {
  CSportDoc* doc = GetSportDocument();
  return doc != nullptr && doc->IsToolViewOn();
}

CAMERA* CSportView::CreateCamera(SCENE* scene) {
  // Made outside any scene, then listed in the document's and tied to its
  // light. A graphics library error is shown and the view goes on without
  // a camera.
  CAMERA* camera = nullptr;
  try {
    camera = GrNewCamera(2, STRING(""));
    if (camera == nullptr) return nullptr;
    if (GrAddCamera(scene, camera) != 1) {
      // Never listed: the camera is ours to dispose of.
      camera->AddRef();
      camera->Release();
      return nullptr;
    }
    GrAttachCameraLight(scene, camera);
  } catch (const CGraErrorHandle& error) {
    if (camera != nullptr && camera->GetRefCount() == 0) {
      camera->AddRef();
      camera->Release();
    }
    MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK);
    return nullptr;
  }
  return camera;
}

void CSportView::SetCameraConstraint() {
  // The ground origin A and the top of the head Q at frame 1 (A is the
  // origin of the body model's points); d = Q.y - A.y:
  //   Y = Q.y + 3d, A1 = A.y + 0.05 (Y - A.y), Y2 = Y - 0.05 (Y - A1), L = A1 - Y2,
  //   a = (A.x, L, A.z), b = (A.x, Y2, A.z), c = (A.x + 5d, L, A.z), distance 15d.
  ANIMATED_MODEL* model = GetBodyModel();
  if (model == nullptr || GetCamera() == nullptr) return;
  double base[3] = {}, head[3] = {};
  if (!model->GetPointPosition(1, kBaseOrigin, base) || !model->GetPointPosition(1, kTopOfHead, head)) return;
  const float ax = float(base[0]), ay = float(base[1]), az = float(base[2]);
  const float d = float(head[1]) - ay;
  const float y = float(head[1]) + 3.0f * d;
  const float a1 = ay + 0.05f * (y - ay);
  const float y2 = y - 0.05f * (y - a1);
  const float l = a1 - y2;
  const float a[3] = {ax, l, az};
  const float b[3] = {ax, y2, az};
  const float c[3] = {ax + 5.0f * d, l, az};
  GrSetCameraConstraint(GetScene(), GetCamera(), a, b, c, 15.0f * d);
}

void CSportView::PickTracePoint() {
  CSportDoc* doc = GetSportDocument();
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr || core->GetTraceMarkers() == nullptr || GetCamera() == nullptr || !MakeViewCurrent()) return;
  int hit = -1;
  if (GrPickPoint(GetScene(), GetCamera(), core->GetTraceMarkers(), float(GetAspect()), GetLastPoint().x,
                  GetLastPoint().y, &hit) != 1) {
    hit = -1;
  }
  GlViewCanvas::Release();
  if (hit >= 0) doc->PickTracePoint(hit);
}

void CSportView::RenderOverlays(SCENE* scene, CAMERA* camera) {
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr) return;
  GR_SCENE_TRAJ* overlays = core->GetOverlayScene();
  if (overlays != nullptr && core->GetPlayback() != nullptr) {
    // The last ten frames up to the current one; the projection of the
    // centre of gravity its whole path.
    const int frame = core->GetPlayback()->GetCurrentFrame();
    GrTrajSetFirstFrameAll(overlays, std::max(frame - kOverlayFrames, 0));
    if (GR_FRAME_ENTITY* projection = GrTrajFindEntity(overlays, STRING(kProjectionName))) {
      GrTrajSetFirstFrame(overlays, projection, 0);
    }
    GrTrajDrawScene(overlays, frame);
  }
  const int mode = core->GetState().interactionMode;
  if ((mode == 1 || mode == 2) && camera != nullptr && core->GetTraceMarkers() != nullptr) {
    GrDrawPoints(scene, camera, core->GetTraceMarkers(), kSelectedMarkColour, core->GetTracePointColor());
  }
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  DrawLogos(viewport[2], viewport[3]);
}

void CSportView::DrawLogos(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (m_programLogo.IsOk()) {
    DrawLogoQuad(MakeLogoTexture(m_programLogo, 255, 0, 0), width - kProgramLogoWidth, height - kProgramLogoHeight,
                 width, height);
  }
  CSportDoc* doc = GetSportDocument();
  if (doc != nullptr && doc->HasLogo()) {
    DrawLogoQuad(MakeLogoTexture(doc->GetLogo(), 255, 255, 255), width - kDocumentLogoWidth, 0, width, height);
  }
}

void CSportView::OnCameraCreated() {
  if (CKitMainFrame* frame = GetMainFrame()) frame->SyncZoomBar();
}

void CSportView::OnSceneViewReady() {
  // Another kick open already: every window side by side. A kick opened
  // beside notes alone is laid out beside them by the document area itself,
  // as every window that comes beside windows of another kind.
  CSportDoc* doc = GetSportDocument();
  CKitDocManager* manager = doc != nullptr ? doc->GetKitDocManager() : nullptr;
  if (manager != nullptr && manager->CountOwnDocuments() > 1) {
    if (wxWindow* frame = CKitTargets::GetMainWindow()) {
      wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, kTileVertically));
    }
  }
}

bool CSportView::ReportErrors() {
  ERROR_REPORT_TABLE table = SoccerReportTable();
  table.source = ERROR_REPORT_TABLE::kErrorStack;
  CSportDoc* doc = GetSportDocument();
  CErrorReporter reporter(doc != nullptr ? doc->GetProgramFolder().ToStdString() : std::string(), GetMainFrame(), table);
  reporter.SetSource(ERROR_SOURCE::GlobalStack());
  return reporter.Run();
}

void CSportView::PauseForPreview() {
  if (SOCCER_DOCUMENT* core = GetCore()) core->SetPlayMode(kPlayPause);
}

void CSportView::SetStandardView(int view, float roll, bool redraw) {
  if (GetCamera() == nullptr || GetScene() == nullptr) return;
  GrSetStandardView(GetScene(), GetCamera(), view);
  if (roll != 0.0f) GrRollCamera(GetScene(), GetCamera(), roll);
  TellZoomChanged();
  if (redraw) Redraw();
}

void CSportView::SetStandardViewBehind(bool redraw) { SetStandardView(3, -90.0f, redraw); }
void CSportView::SetStandardViewRight(bool redraw) { SetStandardView(2, 0.0f, redraw); }
void CSportView::SetStandardViewLeft(bool redraw) { SetStandardView(5, 0.0f, redraw); }
void CSportView::SetStandardViewFaceOn(bool redraw) { SetStandardView(0, 90.0f, redraw); }
void CSportView::SetStandardViewOverhead(bool redraw) { SetStandardView(1, 180.0f, redraw); }

void CSportView::SetStandardViewDefault(bool update) {
  SetStandardView(2, 0.0f, false);
  if (update && GetDocument() != nullptr) GetDocument()->UpdateAllViews();
}

void CSportView::ResetView() {
  CKitSceneView::ResetView();
  ResetLight(false);
  SetInteraction(1, 0, true);
}

void CSportView::ResetLight(bool redraw) {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  // The light sends its colours to GL: with the view's context.
  if (!MakeViewCurrent()) return;
  LIGHT* light = GrGetSceneLight(scene);
  for (int component = 0; component < 3; ++component) GrSetLightColor(scene, light, component, 1.0f, 1.0f, 1.0f, 1.0f);
  GlViewCanvas::Release();
  if (redraw) Redraw();
}

void CSportView::Zoom(float delta) {
  if (GetCamera() == nullptr || GetScene() == nullptr) return;
  GrZoomCamera(GetScene(), GetCamera(), delta);
  Redraw();
}

void CSportView::BindCommands() {
  const struct {
    int id;
    void (CSportView::*set)(bool);
  } views[] = {
      {kBehind, &CSportView::SetStandardViewBehind},     {kRight, &CSportView::SetStandardViewRight},
      {kLeft, &CSportView::SetStandardViewLeft},         {kFaceOn, &CSportView::SetStandardViewFaceOn},
      {kOverhead, &CSportView::SetStandardViewOverhead}, {kDefaultView, &CSportView::SetStandardViewDefault},
  };
  for (const auto& v : views) Bind(wxEVT_MENU, [this, set = v.set](wxCommandEvent&) { (this->*set)(true); }, v.id);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Zoom(-5.0f); }, kZoomIn);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Zoom(5.0f); }, kZoomOut);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPlayLesson(); }, ID_PLAY_LESSON);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!IsLessonView() && !CLessonMode::IsActive()); },
       ID_PLAY_LESSON);
}

void CSportView::OnPlayLesson() {
  if (!IsLessonView() && !CLessonMode::IsActive()) CLessonMode::Play(*this);
}

bool CSportView::IsLessonView() const { return CLessonMode::IsRunningFrom(this); }

bool CSportView::OnClose(bool deleteWindow) {
  CLessonMode::EndForClosingOpener(this);
  return CKitSceneView::OnClose(deleteWindow);
}
