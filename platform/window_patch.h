// WindowPatch: a small piece of a window's picture, drawn once the way the window draws and then put on it again and again without a paint.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

// A rectangle of a window's picture kept on the display's side, drawn in a
// surface made like the window's own (so text is drawn with the same font
// rendering, to the same pixels), then put straight on the window: no
// paint of the window, nor of its parents, follows. Drawing it again
// costs one small copy on the display.
class WindowPatch {
 public:
  WindowPatch() = default;
  ~WindowPatch();
  WindowPatch(const WindowPatch&) = delete;
  WindowPatch& operator=(const WindowPatch&) = delete;

  // Draws the patch of rect (the window's client coordinates): draw is
  // given a context whose coordinates are the window's client ones, as a
  // paint's are, clipped to rect. False when the window has no picture to
  // draw on (not shown, or not drawn through cairo).
  bool Render(wxWindow& window, const wxRect& rect, const std::function<void(wxDC&)>& draw);
  bool IsMade() const { return m_surface != nullptr; }
  const wxRect& GetRect() const { return m_rect; }
  // Puts the patch on the window where it was drawn; false when there is
  // none or the window cannot be drawn on now.
  bool PutOn(wxWindow& window) const;
  void Reset();

 private:
  void* m_surface = nullptr;  // cairo_surface_t
  wxRect m_rect;
};
