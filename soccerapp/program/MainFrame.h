// CMainFrame: the soccer program's main window: the kit's frame with the soccer table and commands.
#pragma once

#include "appkit/KitMainFrame.h"

class CSportDoc;
class CSportView;

// The kit's main frame (bars, desktops, palettes, drop-down menus, the
// play-bar relay) over the soccer program's table. Only a soccer view (a
// CSportView or derived) makes its document the active one: a rich-text
// window has none, and while it is active the bars' context menu does not
// show and Open Sport File is not offered.
class CMainFrame : public CKitMainFrame {
 public:
  CMainFrame(wxDocManager* manager, ProgramSettings* settings);

  // The active view when it is a soccer view, and its document; else null.
  CSportView* GetActiveSportView() const;
  CSportDoc* GetActiveSportDocument() const;

  // The played range of the active document (play bar and buffer, start
  // then end); the start becomes the application's FrameInit.
  void SetPlayRange(int start, int end);
  // The view was activated: the play bar takes its document's frames, range,
  // frame and play mode; the zoom bar its field of view.
  void RefreshBarsForDocument();
  // The zoom bar takes the active soccer view's field of view and limits,
  // each kept within 10..135 degrees (command 1198 too).
  void SyncZoomRange();
  // The View menu's "Tool&bars" pop-up of the desktop shown: the main bar
  // and the status bar on the basic desktop; the standard bar, the status
  // bar and the four small bars on the advanced one (and on both the play
  // and zoom bars).
  void SetDesktopMenus(bool basic);
  wxMenu* GetToolbarsMenu() const;

 protected:
  // Help that cannot be shown: the application's text of code (5013, 5014,
  // 5015) in a message box with the exclamation icon.
  void ReportHelpError(int code) override;
  // A soccer document is active (the palettes), and the bars' context menu
  // shows only over a soccer view that is not in print preview.
  bool HasActiveDocument() const override;
  bool CanShowBarMenu() const override;

 private:
  void OnZoomBarToggle(wxCommandEvent& event);
};
