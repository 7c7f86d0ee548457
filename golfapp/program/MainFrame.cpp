// CMainFrame: the golf program's main window: the kit's frame with the golf table and commands.
#include "golfapp/program/MainFrame.h"

#include "appkit/KitEvents.h"
#include "appkit/KitSceneView.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoDoc.h"
#include "platform/program_paths.h"

namespace {
// The camera bar's last button: View > Background's colour chooser.
constexpr int kCameraBarBackground = 33025;
constexpr int kBackground = 32922;
}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, ProgramSettings* settings)
    : CKitMainFrame(manager, kTitle, GetGolfFrameTable(), settings) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewWindow(); }, ID_NEW_WINDOW);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { TileAll(); }, ID_TILE_VERTICALLY);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    NewWindow();
    TileAll();
  }, ID_NEW_WINDOW_AND_TILE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenHelpPage(ProgramPaths::MakeDataPath("..\\help\\ContentHelp.htm")); },
       ID_HELP_CONTENTS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenHelpPage(ProgramPaths::MakeDataPath("..\\help\\IndexHelp.htm")); },
       ID_HELP_INDEX);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (CTeevoDoc* doc = GetActiveDocument()) doc->OnFileInfo();
  }, ID_FILE_INFO);
  // The camera bar's background button does what View > Background does,
  // in the active view.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (CKitSceneView* view = FindActiveSceneView()) {
      wxCommandEvent background(wxEVT_MENU, kBackground);
      view->ProcessEvent(background);
    }
  }, kCameraBarBackground);
  for (int id : {ID_NEW_WINDOW, ID_TILE_VERTICALLY, ID_NEW_WINDOW_AND_TILE, ID_FILE_INFO}) {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetActiveDocument() != nullptr); }, id);
  }
  // Open Swing (the Welcome choices) is the application's. The other
  // commands are carried out by the active view or its document:
  // offered while a swing is open, unless their own update rule says more.
  for (const KIT_COMMAND& command : GetGolfFrameTable().commands) {
    const int id = command.id;
    const bool handled = id == ID_OPEN_SWING || id == ID_FILE_INFO || id == ID_NEW_WINDOW || id == ID_TILE_VERTICALLY ||
                         id == ID_NEW_WINDOW_AND_TILE || id == ID_HELP_CONTENTS || id == ID_HELP_INDEX ||
                         id == ID_SHOW_FILE_BAR || id == ID_ADVANCED_DESKTOP || (id >= 32790 && id <= 32795) ||
                         id == 32827 || id == 32828 || id < 6000 || id == 32939 || id == 32976 || id == 32979 ||
                         id == 32985 || id == 32982 || id == 33015 || id == 32994 || id == ID_VIEWS_PALETTE ||
                         id == ID_POSITIONS_PALETTE;
    if (!handled) {
      Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) {
        e.Enable(FindActiveSceneView() != nullptr);
      }, id);
    }
  }
}

CTeevoDoc* CMainFrame::GetActiveDocument() const {
  CKitSceneView* view = FindActiveSceneView();
  return view != nullptr ? dynamic_cast<CTeevoDoc*>(view->GetDocument()) : nullptr;
}
