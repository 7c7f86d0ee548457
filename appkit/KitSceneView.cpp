// CKitSceneView: a 3D view of a document's scene: its own camera, sketches on top, render modes, picks, image output.
#include "appkit/KitSceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <wx/app.h>
#include <wx/image.h>

#include "appkit/Dib.h"
#include "appkit/KitDocument.h"
#include "appkit/KitMainFrame.h"
#include "appkit/core/PlaybackBuffer.h"
#include "bodymodel/animated_model.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/camera.h"
#include "platform/gl_view_canvas.h"

// After wx: GL's headers.
#include <GL/gl.h>

namespace {

constexpr int kMediumWidthOffset = 2;  // the third of the four widths
constexpr int kBaseOrigin = 24;        // body point: origin of the model frame
constexpr int kTopOfHead = 20;
// The body points that outline the figure: feet, ankles, knees, hips,
// shoulders, elbows, wrists and the top of the head.
constexpr int kOutlinePoints[] = {1, 2, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20};

// A hook for scripted runs: the first picture of a document is written to
// this file and the program is told to exit.
void SaveFirstImageOnce(CKitSceneView& view) {
  static bool done = false;
  const char* path = std::getenv("ORVEX_FIRST_IMAGE");
  if (done || path == nullptr || *path == '\0') return;
  done = true;
  wxTheApp->CallAfter([&view, target = wxString::FromUTF8(path)] {
    KIT_CAPTURED_IMAGE captured;
    if (view.CaptureView(&captured)) {
      wxImage image(captured.width, captured.height);
      for (int y = 0; y < captured.height; ++y) {
        for (int x = 0; x < captured.width; ++x) {
          std::uint8_t rgb[3];
          captured.GetRgb(x, y, rgb);
          image.SetRGB(x, y, rgb[0], rgb[1], rgb[2]);
        }
      }
      image.SaveFile(target, wxBITMAP_TYPE_PNG);
    }
    if (wxWindow* frame = CKitSceneView::GetProgramWindow()) {
      wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
    }
  });
}

}  // namespace

wxWindow* CKitSceneView::GetProgramWindow() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

CKitMainFrame* CKitSceneView::GetMainFrame() const {
  const auto* doc = dynamic_cast<const CKitDocument*>(GetDocument());
  return doc != nullptr ? doc->GetMainFrame() : nullptr;
}

CKitSceneView::CKitSceneView(const KIT_SCENE_VIEW_TABLE& table)
    : m_table(table), m_fBackRed(table.backRed), m_fBackBlue(table.backBlue), m_fBackGreen(table.backGreen) {}

CKitSceneView::~CKitSceneView() {
  if (m_pSketchScene != nullptr) DrDeleteScene2D(m_pSketchScene);
}

bool CKitSceneView::OnCreate(wxDocument* doc, long flags) {
  if (!CKitGlView::OnCreate(doc, flags)) return false;
  BindInteraction();
  // A new window on a document that is open already.
  if (GetScene() != nullptr) InitialUpdate();
  return true;
}

bool CKitSceneView::OnClose(bool deleteWindow) {
  UnbindInteraction();
  if (m_pCamera != nullptr && GetScene() != nullptr) GrDeleteCamera(GetScene(), m_pCamera);
  m_pCamera = nullptr;
  return CKitGlView::OnClose(deleteWindow);
}

void CKitSceneView::InitialUpdate() {
  SCENE* scene = GetScene();
  if (m_bInitialised || scene == nullptr) return;
  m_bInitialised = true;
  m_pCamera = CreateCamera(scene);
  if (m_pCamera != nullptr) {
    SetCameraConstraint();
    GrSetStandardView(scene, m_pCamera, GetFirstStandardView());
    GrSetCameraProjection(m_pCamera, float(m_dAspect));
    OnCameraCreated();
  } else if (!ReportErrors()) {
    return;
  }
  m_pSketchScene = DrCreateScene2D();
  if (m_pSketchScene != nullptr) {
    DrSetSceneColor(m_pSketchScene, 0.8f, 0.3f, 0.2f);
    m_nWidthCmd = m_table.veryThin + kMediumWidthOffset;
    DrSetSceneWidth(m_pSketchScene, 3.0f);
  } else if (!ReportErrors()) {
    return;
  }
  OnSceneViewReady();
}

CAMERA* CKitSceneView::CreateCamera(SCENE* scene) { return GrCreateCamera(scene, 2, ""); }

void CKitSceneView::SetCameraConstraint() {
  ANIMATED_MODEL* model = GetBodyModel();
  if (model == nullptr) return;
  double base[3] = {}, head[3] = {};
  if (!model->GetPointPosition(1, kBaseOrigin, base) || !model->GetPointPosition(1, kTopOfHead, head)) return;
  const float bx = float(base[0]), by = float(base[1]), bz = float(base[2]);
  const float d = float(head[1]) - by;
  const float e = float(head[1]) + m_table.heightFactor * d;
  const float a[3] = {bx, by + (e - by) * 0.05f, bz};
  const float b[3] = {bx, e - (e - a[1]) * 0.05f, bz};
  const float c[3] = {bx + m_table.sideFactor * d, a[1], bz};
  GrSetCameraConstraint(GetScene(), m_pCamera, a, b, c, m_table.distanceFactor * d);
}

void CKitSceneView::OnCanvasSize(int width, int height) {
  // A drag does not go on across a new size; the picture's viewport follows
  // the client size at every draw.
  m_nClientWidth = width;
  m_nClientHeight = height;
  m_bButtonDown = false;
  m_dAspect = double(width) / double(height);
  if (m_pCamera != nullptr) GrSetCameraProjection(m_pCamera, float(m_dAspect));
}

void CKitSceneView::Render(int width, int height) {
  if (!m_bGlStateSet) {
    m_bGlStateSet = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
  }
  if (width > 0 && height > 0) m_dAspect = double(width) / double(height);
  glClearColor(m_fBackRed, m_fBackGreen, m_fBackBlue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Overlays set their own widths and leave them: each picture starts alike.
  glLineWidth(1.0f);
  glPointSize(1.0f);
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  if (m_pCamera != nullptr) GrDrawScene(scene, m_pCamera, float(m_dAspect));
  if (m_pSketchScene != nullptr) DrDrawScene2D(m_pSketchScene);
  RenderOverlays(scene, m_pCamera);
  SaveFirstImageOnce(*this);
}

void CKitSceneView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  CKitGlView::OnActivateView(activate, activeView, deactiveView);
  if (!activate) return;
  // The manager makes this the current view only after this call; the bars
  // read the active document from it.
  if (wxDocManager* manager = GetDocumentManager()) manager->ActivateView(this, true);
  // The frame's menus and bars, whatever window was in front before.
  if (auto* frame = dynamic_cast<CKitMainFrame*>(GetProgramWindow())) frame->FollowDocumentWindow(GetChildFrame());
}

float CKitSceneView::GetFov() const {
  float fov = 0.0f;
  if (m_pCamera != nullptr && GetScene() != nullptr) GrGetCameraFov(GetScene(), m_pCamera, &fov);
  return fov;
}

void CKitSceneView::GetFovRange(float* minimum, float* maximum) const {
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  float fov = 0.0f;
  GrGetCameraFovRange(GetScene(), m_pCamera, &fov, minimum, maximum);
}

bool CKitSceneView::GetFieldOfView(float* fov, float* minimum, float* maximum) const {
  if (m_pCamera == nullptr) return false;
  GetFovRange(minimum, maximum);
  *fov = GetFov();
  return true;
}

void CKitSceneView::SetBackgroundColor(float red, float green, float blue) {
  m_fBackRed = red;
  m_fBackGreen = green;
  m_fBackBlue = blue;
}

void CKitSceneView::ResetView() {
  SetBackgroundColor(m_table.backRed, m_table.backGreen, m_table.backBlue);
  DeleteAllSketches(false);
  if (m_pCamera == nullptr || GetScene() == nullptr) return;
  GrSetStandardView(GetScene(), m_pCamera, GetFirstStandardView());
  TellZoomChanged();
}

void CKitSceneView::TellZoomChanged() {
  if (wxWindow* frame = GetProgramWindow()) {
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, kZoomChanged));
  }
}

void CKitSceneView::DeleteAllSketches(bool redraw) {
  if (m_pSketchScene == nullptr) return;
  DrClearScene2D(m_pSketchScene);
  m_pLastEntity = nullptr;
  if (redraw && GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}

wxRect CKitSceneView::CalcFigureScreenRect() {
  auto* doc = dynamic_cast<CKitDocument*>(GetDocument());
  CPlaybackBuffer* playback = doc != nullptr ? doc->GetPlayback() : nullptr;
  ANIMATED_MODEL* model = GetBodyModel();
  GlViewCanvas* canvas = GetCanvas();
  if (m_pCamera == nullptr || model == nullptr || playback == nullptr || canvas == nullptr ||
      !canvas->IsShownOnScreen()) {
    return wxRect();
  }
  const wxSize client = canvas->GetClientSize();
  if (client.x <= 0 || client.y <= 0) return wxRect();
  // The camera's frame as gluLookAt builds it: forward f, side s, up u.
  const FVECTOR3 eye = m_pCamera->GetEye();
  FVECTOR3 f = m_pCamera->GetTarget() - eye;
  FVECTOR3 side = f.Cross(m_pCamera->GetUp());
  if (f.Length() <= 0.0f || side.Length() <= 0.0f) return wxRect();
  f.Normalize();
  side.Normalize();
  const FVECTOR3 u = side.Cross(f);
  const double aspect = double(client.x) / double(client.y);
  const bool perspective = m_pCamera->GetProjectionKind() == CAMERA::kPerspective;
  const double halfHeight = std::tan(double(m_pCamera->GetFov()) * M_PI / 360.0);
  float extents[4] = {};  // left, right, bottom, top
  m_pCamera->GetExtents(extents);

  const int frame = playback->GetCurrentFrame() + 1;  // the body model counts from 1
  double left = 1e30, right = -1e30, top = 1e30, bottom = -1e30;
  for (int point : kOutlinePoints) {
    double p_W[3] = {};
    if (!model->GetPointPosition(frame, point, p_W)) continue;
    const FVECTOR3 d = FVECTOR3(float(p_W[0]), float(p_W[1]), float(p_W[2])) - eye;
    const double xe = side.Dot(d), ye = u.Dot(d), depth = f.Dot(d);
    double ndcX = 0.0, ndcY = 0.0;
    if (perspective) {
      if (depth <= 0.0 || halfHeight <= 0.0) continue;  // behind the eye
      ndcX = xe / (depth * halfHeight * aspect);
      ndcY = ye / (depth * halfHeight);
    } else {
      if (extents[1] == extents[0] || extents[3] == extents[2]) continue;
      ndcX = (2.0 * xe - (extents[1] + extents[0])) / (extents[1] - extents[0]);
      ndcY = (2.0 * ye - (extents[3] + extents[2])) / (extents[3] - extents[2]);
    }
    const double x = (ndcX + 1.0) / 2.0 * client.x, y = (1.0 - ndcY) / 2.0 * client.y;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (left > right) return wxRect();
  // The body round its points: a margin of a tenth of the figure's height.
  const double margin = (bottom - top) * 0.1;
  const auto clamp = [](double v, int most) { return int(std::lround(std::max(0.0, std::min(double(most), v)))); };
  const int x0 = clamp(left - margin, client.x), x1 = clamp(right + margin, client.x);
  const int y0 = clamp(top - margin, client.y), y1 = clamp(bottom + margin, client.y);
  if (x1 <= x0 || y1 <= y0) return wxRect();
  return wxRect(canvas->ClientToScreen(wxPoint(x0, y0)), wxSize(x1 - x0, y1 - y0));
}
