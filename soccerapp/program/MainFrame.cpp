// CMainFrame: the soccer program's main window: the kit's frame with the soccer table and commands.
#include "soccerapp/program/MainFrame.h"

#include <algorithm>

#include <wx/menu.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitEvents.h"
#include "appkit/KitSceneView.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/ZoomBar.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportDoc.h"

namespace {

// The field of view the zoom bar shows, in degrees.
constexpr float kLeastFieldOfView = 10.0f;
constexpr float kMostFieldOfView = 135.0f;

float ClampFieldOfView(float degrees) { return std::clamp(degrees, kLeastFieldOfView, kMostFieldOfView); }

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, ProgramSettings* settings)
    : CKitMainFrame(manager, kTitle, GetSoccerFrameTable(), settings) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewWindow(); }, ID_NEW_WINDOW);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { TileAll(); }, ID_TILE_VERTICALLY);
  for (int id : {ID_NEW_WINDOW, ID_TILE_VERTICALLY}) {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetActiveSportDocument() != nullptr); }, id);
  }
  // The soccer help's own contents (the shared page begins with golf).
  Bind(wxEVT_MENU,
       [this](wxCommandEvent&) { OpenHelpPage(ProgramPaths::MakeDataPath("../help/soccer/Contents.htm")); },
       ID_HELP_CONTENTS);
  // Open Sport File (carried out by the application), Open (on the notes'
  // File menu) and New Notes are offered whatever window is in front.
  // The zoom bar's own toggle (the kit toggles the other bars).
  Bind(wxEVT_MENU, &CMainFrame::OnZoomBarToggle, this, ID_ZOOM_BAR);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(IsBarShown(ID_ZOOM_BAR)); }, ID_ZOOM_BAR);
  // The menus follow the desktop; the kit switches the bars.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    SetDesktopMenus(!IsBasicDesktop());
    e.Skip();
  }, ID_ADVANCED_DESKTOP);
  SetDesktopMenus(true);
  // The other commands of the table are carried out by the active view or
  // its document (or, for the application's, by the application): offered
  // while a soccer view is active, unless their own update rule says more.
  for (const KIT_COMMAND& command : GetSoccerFrameTable().commands) {
    const int id = command.id;
    const bool handled = id == ID_OPEN_SPORT_FILE || id == ID_NEW_WINDOW || id == ID_TILE_VERTICALLY ||
                         id == ID_HELP_CONTENTS || id == ID_ADVANCED_DESKTOP || id == ID_ZOOM_BAR ||
                         (id >= 32790 && id <= 32795) || id == 32827 || id == 32828 || id < 6000 ||
                         id == ID_MAIN_BAR || id == ID_STANDARD_BAR || id == ID_CAMERA_BAR || id == ID_DRAW_BAR ||
                         id == ID_PLAYER_BAR || id == ID_VIEW_BAR || id == kStatusBarId || id == kPlayBarId ||
                         id == ID_CAMERA_VIEWS || id == ID_POSITIONS || id == ID_TRACE_POINTS_PALETTE ||
                         id == ID_ANALYSIS_VALUES || id == ID_ADVANCED_GRAPHS;
    if (!handled) {
      Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(FindActiveSceneView() != nullptr); }, id);
    }
  }
  BindMotionManager();
}

CSportDoc* CMainFrame::GetActiveSportDocument() const {
  CKitSceneView* view = FindActiveSceneView();
  return view != nullptr ? dynamic_cast<CSportDoc*>(view->GetDocument()) : nullptr;
}

void CMainFrame::SetPlayRange(int start, int end) {
  CKitMainFrame::SetPlayRange(start, end);
  RelayPlayRange();
  if (auto* manager = dynamic_cast<CKitDocManager*>(GetDocumentManager())) {
    manager->GetProgramValues().Set(CSportDoc::kFrameInit, start);
  }
}

void CMainFrame::RefreshBarsForDocument() {
  AttachMotionManager();
  SyncPlayBar();
  SyncZoomBar();
}

void CMainFrame::SyncZoomBar() {
  CKitSceneView* view = FindActiveSceneView();
  float fov = 0.0f, minimum = 0.0f, maximum = 0.0f;
  if (view == nullptr || !view->GetFieldOfView(&fov, &minimum, &maximum)) return;
  minimum = ClampFieldOfView(minimum);
  maximum = std::max(minimum, ClampFieldOfView(maximum));
  GetZoomBar()->SetZoomRange(std::clamp(fov, minimum, maximum), minimum, maximum);
  GetZoomBar()->Refresh();
}

wxMenu* CMainFrame::GetToolbarsMenu() const {
  wxMenuBar* bar = GetMenuBar();
  const int view = bar != nullptr ? bar->FindMenu("View") : wxNOT_FOUND;
  if (view == wxNOT_FOUND) return nullptr;
  for (wxMenuItem* item : bar->GetMenu(size_t(view))->GetMenuItems()) {
    if (item->IsSubMenu()) return item->GetSubMenu();
  }
  return nullptr;
}

void CMainFrame::SetDesktopMenus(bool basic) {
  wxMenu* menu = GetToolbarsMenu();
  if (menu == nullptr) return;
  while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
  const KIT_MENU basicItems = {"", {ID_MAIN_BAR, kStatusBarId, 0, kPlayBarId, ID_ZOOM_BAR}};
  const KIT_MENU advancedItems = {"",
                                  {ID_STANDARD_BAR, kStatusBarId, 0, ID_CAMERA_BAR, ID_DRAW_BAR, 0, ID_PLAYER_BAR,
                                   ID_VIEW_BAR, 0, kPlayBarId, ID_ZOOM_BAR}};
  GetSoccerFrameTable().FillMenu(basic ? basicItems : advancedItems, menu);
}

void CMainFrame::ReportHelpError(int code) {
  MessageSeam::ShowMessageBox(wxString::FromUTF8(SportErrorText(code)), wxString(), wxOK | wxICON_EXCLAMATION, this);
}

bool CMainFrame::HasActiveDocument() const { return GetActiveSportDocument() != nullptr; }

bool CMainFrame::CanShowBarMenu() const { return FindActiveSceneView() != nullptr && !AreBarsHiddenForPreview(); }

void CMainFrame::OnZoomBarToggle(wxCommandEvent&) {
  wxAuiPaneInfo& pane = GetAuiManager().GetPane(GetZoomBar());
  pane.Show(!pane.IsShown());
  GetAuiManager().Update();
}
