// CKitMainFrame: a program's main window: document windows side by side in tabs, docked bars, two desktops.
#pragma once

#include <wx/defs.h>

#include <map>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include "appkit/KitFrameTable.h"

class CDropDownToolBar;
class CKitFrameDocument;
class CKitSceneView;
class CPlayBar;
class CPlaybackBuffer;
class CZoomBar;
class ProgramSettings;
class wxAuiToolBar;

// The main frame of a document program: wx's document parent frame over an
// AUI multiple-document frame (the document windows are pages that can be
// laid side by side), with the bars a wxAuiManager docks: the status bar
// (message, CAP, NUM, SCRL), the toolbars of the table (the main bar with
// labels in the basic desktop, the small bars in the advanced one), the play
// bar at the bottom and the zoom bar at the right edge.
//
// Without a document only the first small bar (the file bar) shows; with
// documents the desktop's bars, the play, zoom and status bars do, each as
// the user last left it. The advanced desktop's layout is kept under
// "Bar State" in the program's settings.
class CKitMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame> {
 public:
  // Ids of the kit's own bars.
  static constexpr int kStatusBarId = 33015;
  static constexpr int kPlayBarId = 32994;
  static constexpr int kZoomBarId = 187;
  // Bar notifications (NotifyBars): the play button shown (value: a play
  // command), the slider's frame, the active document buffer's played range
  // (value: unused), the continuous flag (which the Play menu's check mark
  // shows by itself).
  static constexpr int kBarPlayCommand = 1125;
  static constexpr int kBarFrame = 1126;
  static constexpr int kBarPlayRange = 1127;
  static constexpr int kBarContinuous = 1134;
  // Warnings of a help page that cannot be shown.
  static constexpr int kHelpNotFound = 5013;
  static constexpr int kHelpNoProgram = 5014;
  static constexpr int kHelpFailed = 5015;

  CKitMainFrame(wxDocManager* manager, const wxString& title, const KIT_FRAME_TABLE& table,
                ProgramSettings* settings);
  ~CKitMainFrame() override;

  CPlayBar* GetPlayBar() const { return m_playBar; }
  CZoomBar* GetZoomBar() const { return m_zoomBar; }
  CDropDownToolBar* GetMainBar() const { return m_mainBar; }
  wxAuiToolBar* GetSmallBar(int barId) const;
  wxAuiManager& GetAuiManager() { return m_mgr; }
  bool IsBasicDesktop() const { return m_bBasicDesktop; }
  // The program's settings file (the bars' layout, windows' places).
  ProgramSettings* GetSettings() const { return m_settings; }
  // Whether a bar (by its id) is on screen now.
  bool IsBarShown(int barId);

  // The play bar's frame slider and play buttons (queued to the bar). A
  // program with a second play control (a playback dialog) tells it too.
  virtual void NotifyPlayCommand(int command);
  virtual void NotifyFrame(int frame);

  // The active view when it is a CKitFrameView, else null; its document when
  // that is a CKitFrameDocument.
  wxView* FindActiveFrameView() const;
  CKitFrameDocument* FindActiveFrameDocument() const;
  // The active view when it is a kit scene view, else null.
  CKitSceneView* FindActiveSceneView() const;
  // The rectangle on the screen that spans every 3D view shown (windows
  // laid side by side show several); empty when none shows.
  wxRect CalcViewsScreenRect() const;
  // Moves the active document to frame (the buffer, the document, the play
  // bar's slider) and, with redraw, redraws its views.
  void GoToFrame(int frame, bool redraw);
  // The play bar takes the active document's frames, played range, current
  // frame and play mode.
  void SyncPlayBar();
  // Keeps the play bar in step with the active document (kBar...).
  virtual void NotifyBars(int message, int value);
  // The zoom bar takes the active view's field of view and its limits (a
  // program may keep them within its own bounds).
  virtual void SyncZoomBar();
  // A document's view came to the front: the play bar and the zoom bar
  // follow its document and the view; a program's playback dialog too.
  virtual void RefreshBarsForDocument();
  // The active document's played range, from start to end (a lesson's): the
  // play bar shows it and the document's buffer takes it.
  virtual void SetPlayRange(int start, int end);
  // A program's playback dialog (a second play control over the active
  // document's buffer): a document's buffer is about to go and the dialog
  // lets go of it when it holds it; a document's reset closes the dialog.
  virtual void ReleasePlayback(const CPlaybackBuffer* /*buffer*/) {}
  virtual void ClosePlaybackDialog() {}
  // Opens a help page; ReportHelpError (5013, 5014 or 5015) when it cannot
  // be shown.
  void OpenHelpPage(const wxString& path);
  // A new view (and window) of the active document.
  void NewWindow();
  // Drops the table's menu of a toolbar button down under the button.
  void ShowDropDownMenu(int command);

  void ShowDocumentBars();
  void HideDocumentBars();
  // The menus and bars follow the document window in front. A window with
  // menus of its own (a document of another kind, such as the soccer
  // program's notes) shows its menus in place of the frame's, and the play
  // and zoom bars rest while it is in front, on show and taking no input;
  // every bar stays where it is, its buttons not offered, so the document
  // area, its tabs and its views keep their place and size. A window
  // without (the program's own documents) shows the frame's menus and wakes
  // the bars such a window had put to rest. The
  // bars' buttons follow at once. The windows call it when their view
  // becomes the active one.
  void FollowDocumentWindow(wxAuiMDIChildFrame* child);
  // Switches between the basic and the advanced desktop.
  void SwitchDesktop();
  // Shows the frame on the screen, then maximised: the window manager then
  // knows the frame's own size, which its restore gives back.
  void ShowMaximised();
  // Shows every document window at once, in equal panes: side by side for
  // wxVERTICAL (the Window menu's Tile Vertically), one above the other for
  // wxHORIZONTAL.
  void TileAll(wxOrientation orientation = wxVERTICAL);
  // Brings the next document window to the front (the previous one with
  // forward false), whatever kind, the keyboard in it: one Ctrl+Tab (or
  // Ctrl+Shift+Tab) from wherever the keyboard is in the frame. False with
  // fewer than two windows.
  bool BringNextWindowToFront(bool forward = true);
  // The kit's client window (CKitClientWindow), which tiles in equal panes.
  wxAuiMDIClientWindow* OnCreateClient() override;
  // A command's update rule that says nothing of enabling offers the
  // command (a rule that only ticks a button leaves it live), so a bar
  // button and its menu item always agree, whatever they showed before.
  bool ProcessEvent(wxEvent& event) override;
  // The bars' buttons take their update rules now, not at the next idle
  // time (a document window came to the front).
  void UpdateBarsNow();
  // Small bars docked along the top that run past the window's right edge
  // are laid in rows again, in the table's order, each row as full as the
  // window's width takes: every button stays on screen. Rows that fit stay
  // as the user left them. Runs by itself when the width changes.
  void FitBarRows();

  // Open documents of the frame's document manager.
  int CountDocuments() const;

  // Print preview: the play, zoom and main bars go while it shows and come
  // back afterwards as they were. A second hide before the restore changes
  // nothing; bars that came back meanwhile by a document switch follow the
  // documents.
  void HideBarsForPreview();
  void RestoreBarsAfterPreview();
  bool AreBarsHiddenForPreview() const { return m_bBarsHiddenForPreview; }

  // Runs the palette of a drop-down button of the main bar under the button;
  // the palette queues the chosen command on the main window.
  void RunPalette(const KIT_PALETTE& palette);
  // The bars' context menu of the desktop at position (screen pixels).
  void ShowBarMenu(const wxPoint& position);

 protected:
  // A help page could not be shown: by default a warning (level 0) of code
  // through the program's error reporter.
  virtual void ReportHelpError(int code);
  // Whether a document is active (the palettes' buttons) and whether the
  // bars' context menu may show (default: an active document, no preview).
  virtual bool HasActiveDocument() const;
  virtual bool CanShowBarMenu() const;

 private:
  wxWindow* PaneWindow(int barId);
  void ShowBar(int barId, bool show);
  // The bars a window with menus of its own rested take input again; false
  // when none rested.
  bool WakeRestingBars();
  void OnIdleStatus(wxIdleEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMappedMenu(wxCommandEvent& event);
  void OnMappedUpdate(wxUpdateUIEvent& event);
  void OnBarToggle(wxCommandEvent& event);
  void OnBarToggleUpdate(wxUpdateUIEvent& event);
  void OnFramePicked(wxCommandEvent& event);
  void OnPalette(wxCommandEvent& event);
  // The toolbar holding command's button and the button's rectangle in it.
  wxAuiToolBar* FindToolBar(int command, wxRect* button);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnPageSetup(wxCommandEvent& event);
  void OnPageSetupUpdate(wxUpdateUIEvent& event);

  const KIT_FRAME_TABLE& m_table;
  ProgramSettings* m_settings;
  wxAuiManager m_mgr;
  CPlayBar* m_playBar = nullptr;
  CZoomBar* m_zoomBar = nullptr;
  CDropDownToolBar* m_mainBar = nullptr;
  std::map<int, wxAuiToolBar*> m_smallBars;
  bool m_bBasicDesktop = true;
  bool m_bDocumentBarsShown = false;
  // The frame's own menus (shown while none of a document window's are).
  wxMenuBar* m_ownMenuBar = nullptr;
  // A window with menus of its own is in front while documents are open;
  // m_rested holds which of the play and zoom bars it put to rest.
  bool m_bBarsRestingForWindow = false;
  std::map<int, bool> m_rested;
  // Remembered visibility of each bar while a desktop or document switch hides it.
  std::map<int, bool> m_remembered;
  bool m_bBarsHiddenForPreview = false;
  // The client width the bars' rows were last fitted to (-1: fit again).
  int m_nFittedWidth = -1;
  // Where each small bar docked along the top lies (by bar id): the places
  // they had before a narrow window wrapped them into more rows, and the
  // places the wrap gave them. Wide enough again, and not moved by the
  // user since, they go back; the layout saved is theirs before the wrap.
  struct BAR_PLACE {
    int layer = 0;
    int row = 0;
    int position = 0;
  };
  static bool InSameRows(const std::map<int, BAR_PLACE>& a, const std::map<int, BAR_PLACE>& b);
  // Whether a and b place the same bars, wherever.
  static bool HasSameBars(const std::map<int, BAR_PLACE>& a, const std::map<int, BAR_PLACE>& b);
  std::map<int, BAR_PLACE> BarPlacesNow();
  void ApplyBarPlaces(const std::map<int, BAR_PLACE>& places);
  wxString SaveBarLayout();
  std::map<int, BAR_PLACE> m_barsBeforeWrap;
  std::map<int, BAR_PLACE> m_barsAfterWrap;
  // A restore brings the window back inside its screen: some window
  // managers (IceWM) restore it at its maximised size. A manager answers a
  // restore over a moment (the state, the size, its frame), so the window is
  // judged once the answers are in (m_restoreCheck, after a restore).
  // m_normalClientSize: the inside it last had unmaximised, of a size of its
  // own; m_bWasMaximised: whether it was maximised at the last look.
  void KeepRestoredOnScreen();
  void OnRestoreCheck(wxTimerEvent& event);
  // Moves and sizes the window inside area, its inside at most wanted.
  void FitInside(const wxRect& area, const wxSize& wanted);
  // The size the window is made at: the work area holds it with its frame.
  static wxSize SizeToStartWith();
  wxSize m_normalClientSize{1080, 600};
  bool m_bWasMaximised = false;
  wxTimer m_restoreCheck;
  // The window's place and state at the last look: idle time, which follows
  // every event (a blink of a caret too), looks again only once they have
  // changed, as the screen's work area is a round trip to the X server.
  struct WINDOW_LOOK {
    wxRect rect;
    bool maximised = false;
    bool iconized = false;
    bool fullScreen = false;
    bool shown = false;
    bool checking = false;
    bool operator==(const WINDOW_LOOK&) const = default;
  };
  WINDOW_LOOK m_lastLook;
  // The lock keys' lights are read again (each a round trip) only after a
  // key or once the window is activated: nothing else changes them.
  bool m_bLockKeysStale = true;
  // Which of the play, zoom and main bars showed when a preview began.
  std::map<int, bool> m_shownBeforePreview;
};
