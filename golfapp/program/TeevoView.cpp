// CTeevoView: a 3D view of a swing: the golfer through a camera of its own, sketches and overlays on top.
#include "golfapp/program/TeevoView.h"

#include <cstdlib>

#include <wx/image.h>

#include "appkit/ErrorReporter.h"
#include "appkit/PlaybackBuffer.h"
#include "bodymodel/animated_model.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "platform/gl_view_canvas.h"

// After wx: GL's headers.
#include <GL/gl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CTeevoView, wxView);

namespace {

constexpr int kFaceOnRightHanded = 2;
constexpr int kFaceOnLeftHanded = 5;
constexpr int kMediumWidthCommand = 32920;
constexpr int kBaseOrigin = 24;  // body point: origin of the model frame
constexpr int kTopOfHead = 20;
// Colours of the trace-point marks: traced, and not (yet).
constexpr float kTracedMarkColour[3] = {1.0f, 0.0f, 0.0f};
constexpr float kTraceMarkColour[3] = {1.0f, 1.0f, 0.0f};

// A test-only hook: the first picture of a document is written to this file
// and the program is told to exit.
void SaveFirstImageOnce(CTeevoView& view) {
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
    if (wxWindow* frame = wxGetApp().GetMainFrame()) {
      wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
    }
  });
}

}  // namespace

CTeevoView::~CTeevoView() {
  if (m_pSketchScene != nullptr) DrDeleteScene2D(m_pSketchScene);
}

CTeevoDoc* CTeevoView::GetGolfDocument() const { return dynamic_cast<CTeevoDoc*>(GetDocument()); }

std::shared_ptr<GlShareGroup> CTeevoView::GetShareGroup() {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr ? doc->GetShareGroup() : std::make_shared<GlShareGroup>();
}

bool CTeevoView::OnCreate(wxDocument* doc, long flags) {
  if (!CKitGlView::OnCreate(doc, flags)) return false;
  BindCommands();
  // A new window on a document that is open already.
  CTeevoDoc* golfDoc = GetGolfDocument();
  if (golfDoc != nullptr && golfDoc->GetCore() != nullptr && golfDoc->GetCore()->GetScene() != nullptr) {
    InitialUpdate();
  }
  return true;
}

bool CTeevoView::OnClose(bool deleteWindow) {
  UnbindInteraction();
  CTeevoDoc* doc = GetGolfDocument();
  if (m_pCamera != nullptr && doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->GetScene() != nullptr) {
    GrDeleteCamera(doc->GetCore()->GetScene(), m_pCamera);
  }
  m_pCamera = nullptr;
  return CKitGlView::OnClose(deleteWindow);
}

void CTeevoView::InitialUpdate() {
  CTeevoDoc* doc = GetGolfDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (m_bInitialised || core == nullptr || core->GetScene() == nullptr) return;
  m_bInitialised = true;
  m_pCamera = GrCreateCamera(core->GetScene(), kFaceOnRightHanded, "");
  const std::string folder = wxGetApp().GetProgramFolder().ToStdString();
  if (m_pCamera != nullptr) {
    SetCameraConstraint();
    GrSetStandardView(core->GetScene(), m_pCamera, core->m_bRightHanded ? kFaceOnRightHanded : kFaceOnLeftHanded);
    GrSetCameraProjection(m_pCamera, float(m_dAspect));
    if (CMainFrame* frame = wxGetApp().GetMainFrame()) frame->SyncZoomBar();
  } else if (!CErrorReporter(folder, wxGetApp().GetMainFrame()).Run()) {
    return;
  }
  m_pSketchScene = DrCreateScene2D();
  if (m_pSketchScene != nullptr) {
    DrSetSceneColor(m_pSketchScene, 0.8f, 0.3f, 0.2f);
    m_nWidthCmd = kMediumWidthCommand;
    DrSetSceneWidth(m_pSketchScene, 3.0f);
  } else if (!CErrorReporter(folder, wxGetApp().GetMainFrame()).Run()) {
    return;
  }
  // Another document open already: every window side by side.
  if (wxGetApp().CountDocuments() > 1) {
    if (CMainFrame* frame = wxGetApp().GetMainFrame()) {
      wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_TILE_VERTICALLY));
    }
  }
}

void CTeevoView::SetCameraConstraint() {
  SWING_DOCUMENT* core = GetGolfDocument()->GetCore();
  ANIMATED_MODEL* model = core->GetBodyModel();
  if (model == nullptr) return;
  double base[3] = {}, head[3] = {};
  if (!model->GetPointPosition(1, kBaseOrigin, base) || !model->GetPointPosition(1, kTopOfHead, head)) return;
  const float bx = float(base[0]), by = float(base[1]), bz = float(base[2]);
  const float d = float(head[1]) - by;
  const float e = float(head[1]) + 5.0f * d;
  const float a[3] = {bx, by + (e - by) * 0.05f, bz};
  const float b[3] = {bx, e - (e - a[1]) * 0.05f, bz};
  const float c[3] = {bx + 8.0f * d, a[1], bz};
  GrSetCameraConstraint(core->GetScene(), m_pCamera, a, b, c, 20.0f * d);
}

void CTeevoView::OnCanvasSize(int width, int height) {
  // A drag does not go on across a new size; the picture's viewport follows
  // the client size at every draw.
  m_nClientWidth = width;
  m_nClientHeight = height;
  m_bButtonDown = false;
  m_dAspect = double(width) / double(height);
  if (m_pCamera != nullptr) GrSetCameraProjection(m_pCamera, float(m_dAspect));
}

void CTeevoView::Render(int width, int height) {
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
  CTeevoDoc* doc = GetGolfDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || core->GetScene() == nullptr) return;
  if (m_pCamera != nullptr) GrDrawScene(core->GetScene(), m_pCamera, float(m_dAspect));
  if (m_pSketchScene != nullptr) DrDrawScene2D(m_pSketchScene);
  if (core->GetOverlayScene() != nullptr && core->GetPlayback() != nullptr) {
    GrTrajDrawScene(core->GetOverlayScene(), core->GetPlayback()->GetCurrentFrame());
  }
  // Trace-point mode: the marks of the traceable points over everything,
  // the ones already traced in red.
  if (core->m_nInteractionMode == 2 && m_pCamera != nullptr) {
    GrDrawPoints(core->GetScene(), m_pCamera, &core->GetOverlays().GetTracePointMarks(), kTracedMarkColour,
                 kTraceMarkColour);
  }
  SaveFirstImageOnce(*this);
}

void CTeevoView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  CKitGlView::OnActivateView(activate, activeView, deactiveView);
  if (!activate) return;
  // The manager makes this the current view only after this call; the bars
  // read the active document from it.
  if (wxDocManager* manager = GetDocumentManager()) manager->ActivateView(this, true);
  if (CMainFrame* frame = wxGetApp().GetMainFrame()) {
    frame->SyncPlayBar();
    frame->SyncZoomBar();
  }
}

float CTeevoView::GetFov() const {
  CTeevoDoc* doc = GetGolfDocument();
  float fov = 0.0f;
  if (m_pCamera != nullptr && doc != nullptr && doc->GetCore() != nullptr) {
    GrGetCameraFov(doc->GetCore()->GetScene(), m_pCamera, &fov);
  }
  return fov;
}

void CTeevoView::GetFovRange(float* minimum, float* maximum) const {
  CTeevoDoc* doc = GetGolfDocument();
  if (m_pCamera == nullptr || doc == nullptr || doc->GetCore() == nullptr) return;
  float fov = 0.0f;
  GrGetCameraFovRange(doc->GetCore()->GetScene(), m_pCamera, &fov, minimum, maximum);
}

bool CTeevoView::GetFieldOfView(float* fov, float* minimum, float* maximum) const {
  if (m_pCamera == nullptr) return false;
  GetFovRange(minimum, maximum);
  *fov = GetFov();
  return true;
}

void CTeevoView::SetBackgroundColor(float red, float green, float blue) {
  m_fBackRed = red;
  m_fBackGreen = green;
  m_fBackBlue = blue;
}
