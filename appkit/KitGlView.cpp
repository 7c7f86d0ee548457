// CKitGlView: a document view drawn with OpenGL in a document window of the kit's main frame.
#include "appkit/KitGlView.h"

#include <chrono>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "appkit/KitChildFrame.h"
#include "platform/gl_view_canvas.h"

// After wx: GL's headers.
#include <GL/gl.h>

// Draws a document view with OpenGL on a canvas inside its own tabbed frame, and can read the
// picture back. Canvas paints, document updates and captures all end in DrawWithContext, which
// makes the context current, calls Render and releases the context again. Paints are drawn only
// when the screen is stale, judged by the size and exposure count noted at the last swap. Captured
// pixels are stored bottom row first in blue, green, red order, so GetRgb flips both: in an image
// 100 high, y 0 reads stored row 99.
void KIT_CAPTURED_IMAGE::GetRgb(int x, int y, std::uint8_t rgb[3]) const {
  const std::uint8_t* p = pixels.data() + size_t(height - 1 - y) * size_t(RowBytes()) + size_t(3 * x);
  rgb[0] = p[2];
  rgb[1] = p[1];
  rgb[2] = p[0];
}

CKitGlView::~CKitGlView() {
  // The canvas may outlive the view until wx destroys its window: its
  // handlers must not reach the view any more.
  if (m_canvas) {
    m_canvas->SetPaintHandler({});
    m_canvas->Unbind(wxEVT_SIZE, &CKitGlView::OnCanvasSizeEvent, this);
  }
}

bool CKitGlView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  // The frame is a tab of the main window, so the application's top window must already be the AUI
  // parent frame; otherwise the view is not created.
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (parent == nullptr) return false;
  auto* frame = new CKitChildFrame(doc, this, parent, GetWindowTitle());
  m_childFrame = frame;
  m_canvas = new GlViewCanvas(frame, GetShareGroup());
  m_canvas->SetPaintHandler([this] { OnCanvasPaint(); });
  m_canvas->Bind(wxEVT_SIZE, &CKitGlView::OnCanvasSizeEvent, this);
  SetFrame(frame);
  // The document's other windows take their numbers.
  OnChangeFilename();
  return true;
}

void CKitGlView::OnCanvasSizeEvent(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = event.GetSize();
  if (size != m_lastSize) ++m_nSizeChanges;
  m_lastSize = size;
  // A window can pass through an empty size during layout; such sizes are counted above but not
  // handed to the view.
  if (size.x > 0 && size.y > 0) OnCanvasSize(size.x, size.y);
}

wxString CKitGlView::GetWindowTitle() {
  wxDocument* doc = GetDocument();
  if (doc == nullptr) return wxString();
  // Several windows of one document are numbered in the order they were
  // opened ("sample1.ksx:2"); only the windows its template makes count.
  const wxDocTemplate* docTemplate = doc->GetDocumentTemplate();
  const wxClassInfo* own = docTemplate != nullptr ? docTemplate->GetViewClassInfo() : nullptr;
  int number = 0;
  int windows = 0;
  for (wxView* view : doc->GetViewsVector()) {
    if (own != nullptr && view->GetClassInfo() != own) continue;
    ++windows;
    if (view == this) number = windows;
  }
  wxString title = doc->GetUserReadableName();
  if (windows > 1 && number > 0) title += wxString::Format(":%d", number);
  return title + (doc->IsModified() ? "*" : "");
}

void CKitGlView::OnChangeFilename() {
  wxDocument* doc = GetDocument();
  if (doc == nullptr) return;
  for (wxView* view : doc->GetViewsVector()) {
    auto* kitView = dynamic_cast<CKitGlView*>(view);
    if (kitView == nullptr) {
      // The qualified call runs the base version; a virtual call could reach an override that
      // walks all the views again.
      view->wxView::OnChangeFilename();
    } else if (auto* frame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame());
               frame != nullptr && !frame->IsBeingDeleted()) {
      frame->SetTitle(kitView->GetWindowTitle());
    }
  }
}

bool CKitGlView::OnClose(bool deleteWindow) {
  // Only the last window of a document closes the document; the window
  // itself goes with the view.
  wxDocument* doc = GetDocument();
  // With other views left, returning true lets this one go without asking the document to close.
  // The last view takes the base path, where the document may ask about changes and refuse.
  if (doc != nullptr && doc->GetViewsVector().size() > 1) {
    Activate(false);
    return true;
  }
  return wxView::OnClose(deleteWindow);
}

void CKitGlView::OnDraw(wxDC*) {}

void CKitGlView::OnUpdate(wxView*, wxObject*) {
  // Set before drawing: if DrawNow cannot draw, for example while the window is iconized, the flag
  // stays and the next paint draws the update.
  m_bUpdatedSinceDraw = true;
  DrawNow();
}

bool CKitGlView::IsScreenStale() const {
  if (m_canvas == nullptr) return false;
  // Without the exposures every paint may be one.
  if (!m_canvas->CanTellExposures()) return true;
  return m_bUpdatedSinceDraw || m_canvas->IsRedrawAsked() || m_canvas->GetClientSize() != m_drawnSize ||
         m_canvas->GetExposureCount() != m_nDrawnExposures;
}

// A paint that finds the picture still valid is only counted, which saves rendering the scene
// again.
void CKitGlView::OnCanvasPaint() {
  if (IsScreenStale()) {
    DrawWithContext(true);
  } else {
    ++m_nKeptPaints;
  }
}

// Draws at once rather than waiting for a paint event. Before the canvas's first paint, or while
// the main window is iconized, it does nothing and returns false.
bool CKitGlView::DrawNow() {
  if (m_canvas == nullptr || !m_canvas->HasPainted()) return false;
  const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(m_canvas));
  if (top != nullptr && top->IsIconized()) return false;
  return DrawWithContext(true);
}

// Returns true only if Render ran. With swap false the picture stays in the back buffer, and the
// record of what the screen shows is left alone, because the screen has not changed.
bool CKitGlView::DrawWithContext(bool swap) {
  if (m_canvas == nullptr) return false;
  switch (m_canvas->MakeCurrent()) {
    case GlCurrent::Ready:
      break;
    case GlCurrent::Refused:
      FatalGLError();
      return false;
    case GlCurrent::NoView:
    case GlCurrent::NotShown:
      return false;
  }
  const wxSize size = m_canvas->GetClientSize();
  // Taken before drawing: an exposure from here on needs another drawing.
  const int exposures = m_canvas->GetExposureCount();
  m_canvas->ClearRedrawAsked();
  glViewport(0, 0, size.x, size.y);
  Render(size.x, size.y);
  ++m_nDraws;
  glFlush();
  if (swap) m_canvas->SwapBuffers();
  GlViewCanvas::Release();
  if (swap) {
    m_drawnSize = size;
    m_nDrawnExposures = exposures;
    m_bUpdatedSinceDraw = false;
  }
  return true;
}

bool CKitGlView::CaptureView(KIT_CAPTURED_IMAGE* image, bool show) {
  if (m_canvas == nullptr || image == nullptr) return false;
  if (!DrawWithContext(false)) return false;
  // DrawWithContext released the context, so it is made current again before reading. The pixels
  // must be read before SwapBuffers, after which the back buffer's contents are undefined.
  if (m_canvas->MakeCurrent() != GlCurrent::Ready) return false;
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  image->width = viewport[2];
  image->height = viewport[3];
  image->pixels.assign(size_t(image->RowBytes()) * size_t(image->height), 0);
  glReadBuffer(GL_BACK);
  // GL pads each row to a multiple of 4 bytes, and RowBytes must agree with that: a row 5 pixels
  // wide has 15 bytes of colour and takes 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, image->width, image->height, GL_BGR, GL_UNSIGNED_BYTE, image->pixels.data());
  if (show) m_canvas->SwapBuffers();
  GlViewCanvas::Release();
  return true;
}

void CKitGlView::FatalGLError() { GlViewCanvas::CallFatalHandler(); }

// Blocks until the first view's canvas is realised, or returns false once timeoutMs has passed.
// Events are pumped meanwhile, since the window cannot appear without them, so other handlers can
// run during this call.
bool ShowFirstViewAndWait(wxDocument* doc, int timeoutMs) {
  auto* view = doc != nullptr ? dynamic_cast<CKitGlView*>(doc->GetFirstView()) : nullptr;
  if (view == nullptr || view->GetCanvas() == nullptr) return false;
  if (wxWindow* frame = view->GetFrame()) {
    frame->Show();
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame)) child->Activate();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!view->GetCanvas()->IsRealised()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(2);
  }
  return true;
}
