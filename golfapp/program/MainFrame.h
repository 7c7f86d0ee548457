// CMainFrame: the golf program's main window: the kit's frame with the golf table, playback relays and help.
#pragma once

#include "appkit/KitMainFrame.h"

class CTeevoDoc;
class CTeevoView;

class CMainFrame : public CKitMainFrame {
 public:
  static constexpr int kHelpNotFound = 5013;
  static constexpr int kHelpNoProgram = 5014;
  static constexpr int kHelpFailed = 5015;

  CMainFrame(wxDocManager* manager, ProgramSettings* settings);

  // The document of the active view when it is a golf view, else null.
  CTeevoDoc* GetActiveDocument() const;
  CTeevoView* GetActiveGolfView() const;

  // Moves the active document to frame (the buffer, the document, the play
  // bar's slider) and, with redraw, redraws its views.
  void GoToFrame(int frame, bool redraw) override;
  void SyncPlayBar();
  // Keeps the play bar in step with the active document: the play button
  // shown (value: a play command), the slider's frame, the document
  // buffer's played range (value: the swing phase), the continuous flag
  // (which the Play menu's check mark shows by itself).
  static constexpr int kBarPlayCommand = 1125;
  static constexpr int kBarFrame = 1126;
  static constexpr int kBarPlayRange = 1127;
  static constexpr int kBarContinuous = 1134;
  void NotifyBars(int message, int value);
  void SyncZoomBar() override;
  // Opens a help page; 5013, 5014 or 5015 (warnings) when it cannot be shown.
  void OpenHelpPage(const wxString& path);
  // A new view of the active document.
  void NewWindow();

 private:
  void OnPalette(wxCommandEvent& event);
};
