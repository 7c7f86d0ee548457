// CToolWindowPlace: where a modeless tool window opens: beside the 3D view the first time, then where the user left it.
#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class ProgramSettings;
class wxTopLevelWindow;
class wxWindow;

// Where a window of size (its frame included) opens so that it leaves the
// centre of view free, all in screen pixels: right of the view when the
// work area has room there, else left of it, else inside the view against
// its right edge (top, then bottom), then its left edge; each with its top
// at the view's top (bottom at the view's bottom), moved inside workArea.
// When every place covers the centre (a window larger than half the view),
// the same is tried with the window narrowed to just under half the view,
// then lowered, then both, never below minSize; when even that covers it,
// the view's top right corner at the full size.
wxRect CalcPlaceBesideView(const wxRect& view, const wxSize& size, const wxSize& minSize, const wxRect& workArea);

// Whether a window at rect can still be reached and dragged: a strip of its
// title bar (the top kTitleStrip rows, at least kGripWidth pixels of them)
// lies on one of the screens' work areas.
bool IsPlaceReachable(const wxRect& rect, const std::vector<wxRect>& workAreas);

// Keeps one tool window's place in the program's settings (section
// kSection, keys "<key>X" and "<key>Y": the outer frame's top left corner
// in screen pixels; a window the user can resize also its size, "<key>W"
// and "<key>H", and it may open smaller than made to fit beside the view). The dialog calls BeforeShow before it shows and
// BeforeHide before it hides (its own close and the program's hide alike):
// it opens where it was last hidden, in this run or an earlier one, as long
// as that place is on a screen; otherwise beside the view.
class CToolWindowPlace {
 public:
  static constexpr const char* kSection = "Window Places";
  static constexpr int kTitleStrip = 16;
  static constexpr int kGripWidth = 48;

  // window is the tool window (not owned; it owns this).
  CToolWindowPlace(wxTopLevelWindow* window, const wxString& key) : m_window(window), m_key(key) {}

  // settings (not owned, may be null: nothing is remembered) must outlive
  // the window; view gives the 3D view whose centre stays free (null, or no
  // function: the window's parent).
  void SetSettings(ProgramSettings* settings, std::function<wxWindow*()> view);

  void BeforeShow();
  void BeforeHide();

  // The place remembered in the settings, when there is one (its size is
  // the window's own unless one is remembered).
  bool ReadPlace(wxRect* place) const;

 private:
  wxRect CalcViewRect() const;
  bool IsResizable() const;

  wxTopLevelWindow* m_window;
  wxString m_key;
  ProgramSettings* m_settings = nullptr;
  std::function<wxWindow*()> m_view;
};
