// GlViewCanvas: the OpenGL window of a view, with its own context in a share group.
#include "platform/gl_view_canvas.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <dlfcn.h>

#include <GL/glx.h>
#include <wx/dcclient.h>

namespace {

// GDK's per-window filter of the X events it receives, reached at run time
// (the program links GDK only through wx): the filter function returns
// GDK_FILTER_CONTINUE (0) to let GDK handle the event as usual.
using GdkFilter = int (*)(void* xevent, void* event, void* data);
using GdkFilterChange = void (*)(GdkWindow* window, GdkFilter filter, void* data);
constexpr int kGdkFilterContinue = 0;

GdkFilterChange FindGdkFunction(const char* name) {
  return reinterpret_cast<GdkFilterChange>(dlsym(RTLD_DEFAULT, name));
}

std::function<void()>& FatalHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

GlViewCanvas::GlViewCanvas(wxWindow* parent, std::shared_ptr<GlShareGroup> group, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxGLCanvas(parent, GetDisplayAttributes(), id, pos, size, style | wxFULL_REPAINT_ON_RESIZE),
      m_group(std::move(group)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The plain form gives a compatibility context. The attribute form is not
  // used: GLX refuses it (BadValue) for a canvas sharing with a living
  // context on a shown frame, and GDK ends the process on that X error
  // before the refusal could be seen here.
  m_context = std::make_unique<wxGLContext>(this, m_group->GetShareContext());
  m_group->Add(this);
  Bind(wxEVT_PAINT, &GlViewCanvas::OnPaint, this);
  // GTK realises the window when it is first shown; waiting work can run then.
  Bind(wxEVT_CREATE, [this](wxWindowCreateEvent& event) {
    event.Skip();
    if (event.GetWindow() == this) CallAfter([this] {
      WatchExposures();
      OnRealised();
    });
  });
}

GlViewCanvas::~GlViewCanvas() {
  if (m_bWatchingExposures) {
    static const GdkFilterChange removeFilter = FindGdkFunction("gdk_window_remove_filter");
    if (GdkWindow* window = GTKGetDrawingWindow(); window != nullptr && removeFilter != nullptr) {
      removeFilter(window, &GlViewCanvas::FilterExposure, this);
    }
  }
  if (m_context && glXGetCurrentContext() != nullptr) Release();
  m_group->Remove(this);
}

const wxGLAttributes& GlViewCanvas::GetDisplayAttributes() {
  static const wxGLAttributes attributes = [] {
    wxGLAttributes a;
    a.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return a;
  }();
  return attributes;
}

bool GlViewCanvas::IsRealised() const { return GetXWindow() != 0; }

GlCurrent GlViewCanvas::MakeCurrent() {
  if (!HasContext()) return GlCurrent::NoView;
  if (!IsRealised()) return GlCurrent::NotShown;
  if (!m_context->SetCurrent(*this)) return GlCurrent::Refused;
  // A software driver (Mesa's, on a machine without a graphics card) gives
  // the window's buffers their size when the context is first made current
  // after a swap, and keeps it until the next swap: a canvas made current
  // (waiting work, a read-back), then sized again before any swap, would
  // draw its next picture at the old size (a corner of it on the screen, or
  // nothing). A swap renews them; what it shows of the old buffers is
  // covered by the picture drawn next.
  const wxSize window = ReadWindowSize();
  if (m_bBufferSized && window != m_bufferSize) {
    SwapBuffers();
    Release();
    if (!m_context->SetCurrent(*this)) return GlCurrent::Refused;
  }
  if (!m_bBufferSized) {
    m_bufferSize = window;
    m_bBufferSized = true;
  }
  if (m_group->HasPendingWork()) m_group->RunPending(this);
  return GlCurrent::Ready;
}

void GlViewCanvas::Release() {
  if (Display* display = glXGetCurrentDisplay()) glXMakeCurrent(display, None, nullptr);
}

wxSize GlViewCanvas::ReadWindowSize() const {
  // The size the X server gives the window now (the toolkit's may be ahead
  // of it): the one the driver reads.
  ::Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr || XGetGeometry(display, GetXWindow(), &root, &x, &y, &width, &height, &border, &depth) == 0)
    return GetClientSize();
  return wxSize(int(width), int(height));
}

bool GlViewCanvas::SwapBuffers() {
  m_bBufferSized = false;
  return wxGLCanvas::SwapBuffers();
}

void GlViewCanvas::SetFatalHandler(std::function<void()> handler) {
  FatalHandler() = std::move(handler);
}

void GlViewCanvas::CallFatalHandler() {
  if (FatalHandler()) {
    FatalHandler()();
    return;
  }
  std::fputs("OpenGL: a view's context cannot be made current\n", stderr);
  std::exit(1);
}

void GlViewCanvas::Refresh(bool eraseBackground, const wxRect* rect) {
  m_bRedrawAsked = true;
  wxGLCanvas::Refresh(eraseBackground, rect);
}

// Counts the exposures of the canvas's own X window and has each drawn; GDK
// handles every event as before.
int GlViewCanvas::FilterExposure(void* xevent, void*, void* canvas) {
  const auto* event = static_cast<const XEvent*>(xevent);
  auto* self = static_cast<GlViewCanvas*>(canvas);
  if (event->type == Expose && event->xexpose.window == self->GetXWindow()) {
    ++self->m_nExposures;
    // The last event of an exposure: GDK does not always paint the canvas
    // for it (its pixels are GL's, not GDK's), so a paint is asked for.
    if (event->xexpose.count == 0) self->Refresh(false);
  }
  return kGdkFilterContinue;
}

void GlViewCanvas::WatchExposures() {
  if (m_bWatchingExposures || !IsRealised()) return;
  static const GdkFilterChange addFilter = FindGdkFunction("gdk_window_add_filter");
  static const GdkFilterChange removeFilter = FindGdkFunction("gdk_window_remove_filter");
  GdkWindow* window = GTKGetDrawingWindow();
  if (addFilter == nullptr || removeFilter == nullptr || window == nullptr) return;
  addFilter(window, &GlViewCanvas::FilterExposure, this);
  m_bWatchingExposures = true;
}

void GlViewCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Watched from the first paint on: that paint is drawn whatever it is.
  WatchExposures();
  m_bPainted = true;
  if (m_group->HasPendingWork()) OnRealised();
  if (m_paintHandler) m_paintHandler();
}

void GlViewCanvas::OnRealised() {
  if (!m_group->HasPendingWork()) return;
  switch (MakeCurrent()) {
    case GlCurrent::Ready:
      Release();
      break;
    case GlCurrent::Refused:
      CallFatalHandler();
      break;
    case GlCurrent::NoView:
    case GlCurrent::NotShown:
      break;
  }
}
