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
  void SyncZoomBar() override;
  // Opens a help page; 5013, 5014 or 5015 (warnings) when it cannot be shown.
  void OpenHelpPage(const wxString& path);
  // A new view of the active document.
  void NewWindow();

 private:
  void OnPalette(wxCommandEvent& event);
};
