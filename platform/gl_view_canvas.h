// GlViewCanvas: the OpenGL window of a view, with its own context in a share group.
#pragma once

#include <functional>
#include <memory>

#include <wx/glcanvas.h>

#include "platform/gl_share_group.h"

// An RGBA, double-buffered window with a 24-bit depth buffer and an OpenGL
// compatibility context of its own. The context is created with the canvas,
// sharing display lists and textures with the share group's first context.
//
// Discipline: every operation that uses OpenGL calls MakeCurrent, works, and
// calls Release; no context stays current between events. MakeCurrent also
// runs the group's waiting work first (see GlShareGroup). The background is
// never erased; painting runs the paint handler, if any, after that work.
class GlViewCanvas : public wxGLCanvas {
 public:
  GlViewCanvas(wxWindow* parent, std::shared_ptr<GlShareGroup> group, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
  ~GlViewCanvas() override;

  // The attributes every view asks for.
  static const wxGLAttributes& GetDisplayAttributes();

  // False when the context could not be created (the caller reports it).
  bool HasContext() const { return m_context && m_context->IsOK(); }
  wxGLContext* GetContext() const { return m_context.get(); }
  GlShareGroup& GetShareGroup() const { return *m_group; }
  const std::shared_ptr<GlShareGroup>& GetShareGroupPtr() const { return m_group; }

  // True once GTK has given the canvas its native window.
  bool IsRealised() const;
  // True once the canvas has had its first paint: its window is on screen,
  // so what is drawn and swapped is what the screen and read-backs show. A
  // realised canvas drawn before that may show nothing (X has not mapped it).
  bool HasPainted() const { return m_bPainted; }
  // Makes this canvas's context current: Ready, NotShown (not realised yet),
  // NoView (no context) or Refused. Ready, the buffers have the window's
  // size.
  GlCurrent MakeCurrent();
  // Leaves no context current on this thread.
  static void Release();
  bool SwapBuffers() override;

  // Called on paint, after the paint DC exists and waiting work has run.
  void SetPaintHandler(std::function<void()> handler) { m_paintHandler = std::move(handler); }

  // Exposures: the X server tells a window when part of it must be drawn
  // again (mapped, uncovered, grown). A paint also comes whenever a window
  // around the canvas is redrawn, with the canvas's pixels still in place;
  // the exposures tell the two apart. GetExposureCount counts the exposure
  // events of the canvas's window so far; CanTellExposures is false until
  // they are watched (the window is realised) or when they cannot be, and
  // every paint must then be taken for an exposure.
  bool CanTellExposures() const { return m_bWatchingExposures; }
  int GetExposureCount() const { return m_nExposures; }
  // Refresh asks for a new picture: IsRedrawAsked holds until ClearRedrawAsked.
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
  bool IsRedrawAsked() const { return m_bRedrawAsked; }
  void ClearRedrawAsked() { m_bRedrawAsked = false; }

  // What happens when a realised canvas's context is refused while work is
  // waiting for it (the programs: report and end with exit code 1). The
  // default writes a line to the standard error stream and exits with 1.
  static void SetFatalHandler(std::function<void()> handler);
  static void CallFatalHandler();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnRealised();
  void WatchExposures();
  wxSize ReadWindowSize() const;
  static int FilterExposure(void* xevent, void* event, void* canvas);

  std::shared_ptr<GlShareGroup> m_group;
  std::unique_ptr<wxGLContext> m_context;
  std::function<void()> m_paintHandler;
  bool m_bPainted = false;
  bool m_bWatchingExposures = false;
  bool m_bRedrawAsked = false;
  int m_nExposures = 0;
  // Made current since the last swap, its window then of that size.
  bool m_bBufferSized = false;
  wxSize m_bufferSize;
};
