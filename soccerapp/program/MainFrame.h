// CMainFrame: the soccer program's main window: the kit's frame with the soccer table and commands.
#pragma once

#include "appkit/KitMainFrame.h"

class CMotionManagerDlg;
class CPlaybackBuffer;
class CSportDoc;

// The kit's main frame (bars, desktops, palettes, drop-down menus, the
// play-bar relay) over the soccer program's table. Only a scene view (a
// soccer view, CSportView or derived) makes its document the active one: a
// rich-text window has none, and while it is in front its own menus show,
// the kicks' bars rest and the bars' context menu does not show.
class CMainFrame : public CKitMainFrame {
 public:
  static constexpr const char* kTitle = "3D Kestrom";

  CMainFrame(wxDocManager* manager, ProgramSettings* settings);

  // The document of the active view when it is a soccer view, else null.
  CSportDoc* GetActiveSportDocument() const;

  // The played range of the active document (play bar and buffer, start
  // then end), told to the Motion Manager; the start becomes the program's
  // FrameInit.
  void SetPlayRange(int start, int end) override;
  // The view was activated: the Motion Manager takes its document's buffer
  // when it shows, the play bar its frames, range, frame and play mode; the
  // zoom bar its field of view.
  void RefreshBarsForDocument() override;
  // The zoom bar takes the active soccer view's field of view and limits,
  // each kept within 10..135 degrees (command 1198 too).
  void SyncZoomBar() override;
  // The View menu's "Tool&bars" pop-up of the desktop shown: the main bar
  // and the status bar on the basic desktop; the standard bar, the status
  // bar and the four small bars on the advanced one (and on both the play
  // and zoom bars).
  void SetDesktopMenus(bool basic);
  wxMenu* GetToolbarsMenu() const;

  // The Motion Manager (MainFrameMotion.cpp): made once with the frame and
  // kept; shown by command 32864 over the active document's playback
  // buffer, attached again when a soccer view is activated while it shows.
  CMotionManagerDlg* GetMotionManager() const { return m_pMotionManager; }
  void OnMotionManager();
  // Hides it and lets go of its buffer, unless keep is set (the document's
  // reset).
  void CloseMotionManager(bool keep);
  // A document's buffer is about to go: the Motion Manager lets go of it
  // when it holds that one (a later soccer view's activation attaches it
  // again).
  void ReleasePlayback(const CPlaybackBuffer* buffer) override;
  // A document's reset: the Motion Manager hides and lets go of its buffer.
  void ClosePlaybackDialog() override { CloseMotionManager(false); }
  // What the play bar is told the Motion Manager is told too, and the play
  // bar takes the active document's played range with a play command or
  // frame.
  void NotifyPlayCommand(int command) override;
  void NotifyFrame(int frame) override;
  void NotifyBars(int message, int value) override;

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
  void BindMotionManager();
  // While the Motion Manager shows: it takes the active soccer document's
  // buffer and play mode and shows them.
  void AttachMotionManager();
  // The active document's played range to the play bar; to the Motion
  // Manager when it holds that document's buffer.
  void SyncPlayBarRange();
  void RelayPlayRange();
  void QueueOnMotionManager(wxEventType type, int value, long extra = 0);

  CMotionManagerDlg* m_pMotionManager = nullptr;
};
