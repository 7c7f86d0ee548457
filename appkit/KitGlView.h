// CKitGlView: a document view drawn with OpenGL in a document window of the kit's main frame.
#pragma once

#include <wx/defs.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/docview.h>
#include <wx/weakref.h>

#include "platform/gl_share_group.h"
#include "platform/gl_view_canvas.h"

class wxAuiMDIChildFrame;
class wxAuiMDIParentFrame;

// What a view's picture was when it was read back: 24-bit blue, green, red
// pixels, rows bottom-up, each row padded to a multiple of 4 bytes (the
// layout of a device-independent bitmap).
struct KIT_CAPTURED_IMAGE {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  int RowBytes() const { return (3 * width + 3) / 4 * 4; }
  // Red, green, blue of pixel (x, y), y counted from the top.
  void GetRgb(int x, int y, std::uint8_t rgb[3]) const;
};

// The view owns its document window (a wx document child frame on the AUI
// main frame) and the GlViewCanvas filling it; the canvas shares display
// lists with the document's other views through the document's share group.
// An update draws at once once the window has been painted, so every
// UpdateAllViews is on screen before it returns. A paint draws only when the
// picture may differ from the one on screen: the window was exposed, its
// size changed, a redraw was asked (the canvas's Refresh) or an update came
// before the window could be drawn; a paint of the same picture at the same
// size (the windows around it redrawn) leaves the picture as it is.
class CKitGlView : public wxView {
 public:
  CKitGlView() = default;
  ~CKitGlView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  // The document tells its first view only that its name or its modified
  // flag changed: every window of the document takes the new title ("*"
  // after the name while it is modified).
  void OnChangeFilename() override;

  GlViewCanvas* GetCanvas() const { return m_canvas; }
  wxAuiMDIChildFrame* GetChildFrame() const { return m_childFrame; }
  // Draws now when the window is on screen; false when it is not (yet), or
  // while its top-level window is minimised: nobody would see the picture.
  bool DrawNow();
  // Pictures drawn so far (painted, updated or read back).
  int GetDrawCount() const { return m_nDraws; }
  // Whether the screen shows the view's picture: false after an update,
  // a redraw asked, a new size or an exposure, until the next drawing.
  bool IsPictureOnScreen() const { return !IsScreenStale(); }
  // Paints that left the picture on screen as it was.
  int GetKeptPaintCount() const { return m_nKeptPaints; }
  // Changes of the window's size so far.
  int GetSizeChangeCount() const { return m_nSizeChanges; }
  // Reads the back buffer of the last drawing (draws first); false when the
  // window cannot be drawn. Shown, the picture then goes on the screen;
  // otherwise the screen keeps what it shows.
  bool CaptureView(KIT_CAPTURED_IMAGE* image, bool show = true);

  // A context that must work was refused: the program reports and ends.
  static void FatalGLError();

 protected:
  // The document's share group (its first view's context).
  virtual std::shared_ptr<GlShareGroup> GetShareGroup() = 0;
  // Draws the picture; the context is current and the viewport set. The
  // base swaps the buffers afterwards.
  virtual void Render(int width, int height) = 0;
  // The window's client size changed (never 0 wide or high).
  virtual void OnCanvasSize(int /*width*/, int /*height*/) {}
  // The title of the document window: the document's name, and "*" after
  // it while the document is modified.
  virtual wxString GetWindowTitle();

 private:
  bool DrawWithContext(bool swap);
  void OnCanvasSizeEvent(wxSizeEvent& event);
  void OnCanvasPaint();
  // Whether a paint must draw: what is on screen may not be the picture.
  bool IsScreenStale() const;

  // Weak: the window can go before the view (wx destroys windows late) or
  // after it (a paint still queued); whichever goes first, nothing dangles.
  wxWeakRef<GlViewCanvas> m_canvas;
  wxAuiMDIChildFrame* m_childFrame = nullptr;
  int m_nDraws = 0;
  int m_nKeptPaints = 0;
  int m_nSizeChanges = 0;
  wxSize m_lastSize;
  // What the last drawing showed: its size, the canvas's exposures then,
  // and whether an update came since (the picture may have changed).
  wxSize m_drawnSize;
  int m_nDrawnExposures = -1;
  bool m_bUpdatedSinceDraw = true;
};

// Opening a document: GTK gives a view's canvas its context only once the
// window is shown. Shows the document's first view's window and processes
// events until its canvas is realised; false when that did not happen
// within timeoutMs.
bool ShowFirstViewAndWait(wxDocument* doc, int timeoutMs = 5000);
