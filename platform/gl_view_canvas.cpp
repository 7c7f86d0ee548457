// GlViewCanvas: the OpenGL window of a view, with its own context in a share group.
#include "platform/gl_view_canvas.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <GL/glx.h>
#include <wx/dcclient.h>

namespace {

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
    if (event.GetWindow() == this) CallAfter([this] { OnRealised(); });
  });
}

GlViewCanvas::~GlViewCanvas() {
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
  if (m_group->HasPendingWork()) m_group->RunPending(this);
  return GlCurrent::Ready;
}

void GlViewCanvas::Release() {
  if (Display* display = glXGetCurrentDisplay()) glXMakeCurrent(display, None, nullptr);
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

void GlViewCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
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
