// What the soccer document asks of the main frame's Motion Manager and of the Path Manager dialog.
#include "soccerapp/program/SportDocDialogs.h"

#include <string>
#include <vector>

#include "appkit/KitMainFrame.h"
#include "appkit/KitTargets.h"
#include "soccerapp/program/PathManagerDlg.h"

namespace {

// The program's main frame while it lives (a frame being destroyed is no
// longer the top window).
CKitMainFrame* MainFrame() { return dynamic_cast<CKitMainFrame*>(CKitTargets::GetMainWindow()); }

}  // namespace

bool AskPathManager(const std::vector<std::string>& selectable, const std::vector<std::string>& selected,
                    std::vector<std::string>* chosen) {
  CPathManagerDlg dialog(selectable, selected, CKitTargets::GetMainWindow());
  if (dialog.DoModal() != wxID_OK) return false;
  *chosen = dialog.GetSelectedPoints();
  return true;
}

void CloseMotionManager() {
  if (CKitMainFrame* frame = MainFrame()) frame->ClosePlaybackDialog();
}

void ReleaseMotionManager(const CPlaybackBuffer* buffer) {
  if (CKitMainFrame* frame = MainFrame()) frame->ReleasePlayback(buffer);
}
