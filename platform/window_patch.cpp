// WindowPatch: a small piece of a window's picture, drawn once the way the window draws and then put on it again and again without a paint.
#include "platform/window_patch.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <cairo.h>

#include <memory>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

// GDK's call, looked up at run time (the platform layer does not link GDK
// itself: the toolkit brings it).
cairo_t* GdkCairoCreate(GdkWindow* window) {
  using CREATE = cairo_t* (*)(GdkWindow*);
  static const auto create = reinterpret_cast<CREATE>(dlsym(RTLD_DEFAULT, "gdk_cairo_create"));
  return create != nullptr ? create(window) : nullptr;
}

// A context drawing straight on the window's client area, clipped to what
// of it shows (a client context of the toolkit would look its default font
// and colours up in the theme first, more than the drawing itself costs).
cairo_t* WindowCairo(wxWindow& window) {
  GdkWindow* drawing = window.GTKGetDrawingWindow();
  if (drawing == nullptr) return nullptr;
  cairo_t* cr = GdkCairoCreate(drawing);
  if (cr == nullptr) return nullptr;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return nullptr;
  }
  return cr;
}

// What was drawn on an X window's surface goes to the display now, not
// when the toolkit next waits for events.
void Flush(cairo_t* cr) {
  cairo_surface_flush(cairo_get_target(cr));
  if (Display* display = wxGetX11Display()) XFlush(display);
}

}  // namespace

WindowPatch::~WindowPatch() { Reset(); }

void WindowPatch::Reset() {
  if (m_surface != nullptr) cairo_surface_destroy(static_cast<cairo_surface_t*>(m_surface));
  m_surface = nullptr;
  m_rect = wxRect();
}

bool WindowPatch::Render(wxWindow& window, const wxRect& rect, const std::function<void(wxDC&)>& draw) {
  Reset();
  if (rect.IsEmpty() || !window.IsShownOnScreen()) return false;
  cairo_t* windowCairo = WindowCairo(window);
  if (windowCairo == nullptr) return false;
  cairo_surface_t* surface =
      cairo_surface_create_similar(cairo_get_target(windowCairo), CAIRO_CONTENT_COLOR, rect.width, rect.height);
  cairo_destroy(windowCairo);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // The window's client coordinates, as its paints have them.
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -rect.x, -rect.y);
  {
    wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
    dc.SetFont(window.GetFont());
    draw(dc);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  m_surface = surface;
  m_rect = rect;
  return true;
}

bool WindowPatch::PutOn(wxWindow& window) const {
  if (m_surface == nullptr || !window.IsShownOnScreen()) return false;
  cairo_t* cr = WindowCairo(window);
  if (cr == nullptr) return false;
  cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(m_surface), m_rect.x, m_rect.y);
  cairo_rectangle(cr, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
  cairo_fill(cr);
  Flush(cr);
  cairo_destroy(cr);
  return true;
}
