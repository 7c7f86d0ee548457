// CToolWindowPlace: where a modeless tool window opens: clear of the figure and the bars the first time, then where the user left it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class ProgramSettings;
class wxShowEvent;
class wxSizeEvent;
class wxTopLevelWindow;
class wxWindow;

// What a tool window's first place should leave free, in screen pixels: the
// main window (outside its 3D views lie its menus, bars and sliders), the 3D
// view, and the figure within it (empty when not known: the view's centre
// stands for it). views spans every 3D view on screen, the view and those
// beside it (windows laid side by side; empty: the view alone): a place
// over another view covers no bars. others are the program's other tool
// windows on screen, frames included.
struct TOOL_WINDOW_SURROUNDINGS {
  wxRect frame;
  wxRect view;
  wxRect figure;
  wxRect views = wxRect();
  std::vector<wxRect> others = {};
};

// Where a window of size (its frame included; a window the user can resize
// may be made as small as minSize) opens first, inside workArea. Where the
// screen has room it covers neither the figure's centre nor the main
// window's bars and sliders: outside the main window, else inside the view
// beside the figure, covering as little of the figure as it can, at the
// largest size that does so (the full size first). Where every place covers
// the figure's centre or the bars, the place that covers the least of the
// figure among those that cover the least of the bars (none when the view
// can hold the window). The other tool windows count as the bars do, after
// them: where the screen has room it covers none of them; else, rather
// than the figure, it leaves their title bars (the top kOtherTitle rows)
// and rows of buttons (the bottom kOtherButtons rows) in view, and covers
// as little of the rest of them as it can once the figure is spared.
// Ties go to the first of: right of the main window, left of it, below,
// above, then inside the view at its right edge (top, then bottom), its
// left edge, beside and above or below the figure, in the corners of the
// views, then beside, above, below or within the other tool windows.
wxRect CalcFirstPlace(const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& size, const wxSize& minSize,
                      const wxRect& workArea);
inline constexpr int kOtherTitle = 36;
inline constexpr int kOtherButtons = 44;

// The first place of a window as wx sizes it before the window manager has
// framed it (size and minSize may lack the borders and title bar the
// manager adds): room is left for a frame as large as the common managers'
// (kFrameRoom), so that the framed window keeps the place's promises. The
// place returned has the window's own size.
wxRect CalcFirstPlaceBeforeFraming(const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& size,
                                   const wxSize& minSize, const wxRect& workArea);
// openbox frames a window in 2 x 21 to 2 x 28 pixels, IceWM in 4 x 23 and
// more, xfwm4 in 10 x 34.
inline const wxSize kFrameRoom(12, 36);

// Where a window with a remembered place opens (remembered: where its frame
// starts and its size with the frame): there, unless that place would lie
// over a window of its own kind already open (ownKind: their frames; the
// same window opened for another document, say), whose title bar it would
// hide. The remembered place is for the first of a kind; a later one opens
// at its first place (CalcFirstPlaceBeforeFraming, of the remembered size,
// or smaller down to minSize), clear of every other tool window open
// (around.others, ownKind among them) where the screen has room, else
// leaving their title bars and buttons in view.
wxRect CalcOpeningPlace(const wxRect& remembered, const std::vector<wxRect>& ownKind,
                        const TOOL_WINDOW_SURROUNDINGS& around, const wxSize& minSize, const wxRect& workArea);

// rect (a window's frame included) moved inside workArea, and a window
// larger than the area made as small as it holds, down to minSize (a
// window smaller than that keeps its start at the area's top left).
wxRect FitInsideWorkArea(const wxRect& rect, const wxSize& minSize, const wxRect& workArea);

// Whether a window at rect can still be reached and dragged: a strip of its
// title bar (the top kTitleStrip rows, at least kGripWidth pixels of them)
// lies on one of the screens' work areas.
bool IsPlaceReachable(const wxRect& rect, const std::vector<wxRect>& workAreas);

// Keeps one tool window's place in the program's settings (section
// kSection, keys "<key>X" and "<key>Y": the outer frame's top left corner
// in screen pixels; a window the user can resize also its inside's size,
// "<key>W" and "<key>H", and it may open smaller than made to fit beside the
// figure). The dialog calls BeforeShow before it shows and BeforeHide before
// it hides (its own close and the program's hide alike): it opens where it
// was last hidden, in this run or an earlier one, as long as that place is
// on a screen and no window of the same key (the same tool window of
// another document) is open there (CalcOpeningPlace); otherwise at its
// first place (CalcFirstPlace).
class CToolWindowPlace {
 public:
  static constexpr const char* kSection = "Window Places";
  static constexpr int kTitleStrip = 16;
  static constexpr int kGripWidth = 48;

  // window is the tool window (not owned; it owns this).
  // It also keeps wx's idea of whether the window shows true: the window
  // manager's late answer to a show that a hide has already taken back
  // (the window closed at once on a loaded desktop) makes wx take the
  // window for shown while it is not on screen, and a later show then does
  // nothing.
  CToolWindowPlace(wxTopLevelWindow* window, const wxString& key);
  ~CToolWindowPlace();
  CToolWindowPlace(const CToolWindowPlace&) = delete;
  CToolWindowPlace& operator=(const CToolWindowPlace&) = delete;

  // settings (not owned, may be null: nothing is remembered) must outlive
  // the window; view gives the 3D view that the window keeps clear of (null,
  // or no function: the window's parent), figure the figure's rectangle on
  // the screen (empty, or no function: not known), views the rectangle that
  // spans every 3D view on screen (no function: the view alone).
  void SetSettings(ProgramSettings* settings, std::function<wxWindow*()> view,
                   std::function<wxRect()> figure = {}, std::function<wxRect()> views = {});

  void BeforeShow();
  // After the show: a window shown before and sent elsewhere than its
  // remembered place is moved there again (the system maps a window shown
  // again where it was hidden).
  void AfterShow();
  void BeforeHide();

  // The place remembered in the settings, when there is one: where the
  // window's frame starts, and its size with the frame wx believes in now
  // (inside, the inside's alone); the size is the window's own unless one is
  // remembered.
  bool ReadPlace(wxRect* place, wxSize* inside = nullptr) const;

 private:
  // What the first place keeps clear of (the other tool windows on screen
  // among them; those of this window's key also in ownKind, when given);
  // false without a view on screen.
  bool FindSurroundings(TOOL_WINDOW_SURROUNDINGS* around, std::vector<wxRect>* ownKind = nullptr) const;
  // The work area of the screen the view is on.
  static wxRect WorkAreaOf(const wxRect& view);
  bool IsResizable() const;
  // Shown on screen and not asked to hide.
  bool IsOpen() const;
  // Whether another window of this window's key is open.
  bool IsOwnKindOpen() const;

  void OnShowEvent(wxShowEvent& event);
  // Once the window manager has framed the window (its frame adds to the
  // size wx knew when placing it), the window is kept inside the work area.
  void OnSizeEvent(wxSizeEvent& event);
  void KeepInsideWorkArea();
  // The work area of the screen that holds most of rect (the first screen's
  // when none does).
  static wxRect WorkAreaHolding(const wxRect& rect);

  wxTopLevelWindow* m_window;
  wxString m_key;
  // The last the window was asked: to hide (true) or to show.
  bool m_bHideAsked = true;
  bool m_bShownBefore = false;
  std::optional<wxPoint> m_pendingMove;
  ProgramSettings* m_settings = nullptr;
  std::function<wxWindow*()> m_view;
  std::function<wxRect()> m_figure;
  std::function<wxRect()> m_views;
};
