// CKitMainFrame: a program's main window: document windows side by side in tabs, docked bars, two desktops.
#include "appkit/KitMainFrame.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitClientWindow.h"
#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/KitFrameDocument.h"
#include "appkit/KitSceneView.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/PopupPalette.h"
#include "appkit/ToolWindowPlace.h"
#include "appkit/ZoomBar.h"
#include "core/error_exception.h"
#include "platform/desktop_services.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/program_paths.h"
#include "platform/program_settings.h"

namespace {

// A small bar's pane shown docked in the rows along the top.
bool IsShownAlongTheTop(const wxAuiPaneInfo& pane) {
  return pane.IsOk() && pane.IsShown() && !pane.IsFloating() && pane.dock_direction == wxAUI_DOCK_TOP;
}

// The work area (the screen less its panels) of the display showing the
// window; empty when it is on none.
wxRect WorkAreaOf(const wxWindow* window) {
  const int display = wxDisplay::GetFromWindow(window);
  return display == wxNOT_FOUND ? wxRect() : wxDisplay(unsigned(display)).GetClientArea();
}

constexpr const char* kBarStateName = "Bar State";
constexpr int kZoomCommand = 1198;
// What a docked toolbar takes beside its own width: the pane's borders and
// the gap to its neighbour.
constexpr int kPaneMargin = 8;

wxString PaneName(int barId) { return wxString::Format("bar%d", barId); }

void FillToolBar(wxAuiToolBar* bar, const KIT_FRAME_TABLE& table, const KIT_TOOLBAR& source) {
  bar->SetToolBitmapSize(source.imageSize);
  for (int id : source.buttons) {
    const KIT_COMMAND* command = id != 0 ? table.Find(id) : nullptr;
    if (command == nullptr) {
      bar->AddSeparator();
      continue;
    }
    const wxString label = source.labelled ? wxString::FromUTF8(command->label) : wxString();
    // A toolbar shows a check only on check buttons: a command with a check
    // mark gets one, pressed while its update handler checks it (the play
    // buttons show the play mode, the overlay buttons what is drawn).
    const wxItemKind kind = command->checkable ? wxITEM_CHECK : wxITEM_NORMAL;
    bar->AddTool(id, label, MakeToolBitmap(*command, source.imageSize, false), command->ToolTip(), kind);
    if (wxAuiToolBarItem* item = bar->FindTool(id)) {
      item->SetHoverBitmap(MakeToolBitmap(*command, source.imageSize, true));
      item->SetLongHelp(command->StatusText());
    }
  }
  bar->Realize();
}

}  // namespace

CKitMainFrame::CKitMainFrame(wxDocManager* manager, const wxString& title, const KIT_FRAME_TABLE& table,
                             ProgramSettings* settings)
    : m_table(table), m_settings(settings) {
  // Made after construction, so that the frame makes the kit's client
  // window (OnCreateClient).
  Create(manager, nullptr, wxID_ANY, title, wxDefaultPosition, SizeToStartWith());
#ifdef __WXGTK__
  // Shown at once, at its own size. wx otherwise holds the first show back
  // until the window manager has told the size of its frame, and GTK then
  // lays the window out at a width of a few pixels first, squeezing the
  // menu bar below its least width.
  m_deferShow = false;
#endif
  // The table's own Window menu only: the AUI frame's would be a second one.
  SetWindowMenu(nullptr);
  m_ownMenuBar = table.MakeMenuBar();
  SetMenuBar(m_ownMenuBar);
  m_mgr.SetManagedWindow(this);

  wxStatusBar* status = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, KitWindowId(kStatusBarId));
  const int widths[4] = {-1, 40, 40, 40};
  status->SetStatusWidths(4, widths);

  m_mainBar = new CDropDownToolBar(this, table.mainBar.barId, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT | wxAUI_TB_HORZ_LAYOUT);
  m_mainBar->SetWindowStyleFlag(wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT);
  FillToolBar(m_mainBar, table, table.mainBar);
  std::vector<int> flags(table.mainBar.buttons.size(), 0);
  for (int index : table.mainBar.dropDownIndices) {
    if (index >= 0 && size_t(index) < flags.size()) flags[size_t(index)] = 1;
  }
  m_mainBar->SetDropDownButtons(flags.data(), int(flags.size()));
  m_mgr.AddPane(m_mainBar, wxAuiPaneInfo()
                               .Name(PaneName(table.mainBar.barId))
                               .Caption(wxString::FromUTF8(table.mainBar.caption))
                               .ToolbarPane()
                               .Top()
                               .Row(0));

  int position = 0;
  for (const KIT_TOOLBAR& source : table.smallBars) {
    auto* bar = new wxAuiToolBar(this, KitWindowId(source.barId), wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE);
    FillToolBar(bar, table, source);
    m_smallBars[source.barId] = bar;
    m_mgr.AddPane(bar, wxAuiPaneInfo()
                           .Name(PaneName(source.barId))
                           .Caption(wxString::FromUTF8(source.caption))
                           .ToolbarPane()
                           .Top()
                           .Row(1)
                           .Position(position++));
  }

  // The play and zoom bars keep the size they are made with.
  auto dockFixed = [](int barId, const char* caption, const wxSize& size) {
    return wxAuiPaneInfo()
        .Name(PaneName(barId))
        .Caption(caption)
        .CaptionVisible(false)
        .Resizable(false)
        .MinSize(size)
        .BestSize(size);
  };
  m_playBar = new CPlayBar;
  m_playBar->Create(this, 0, kPlayBarId);
  m_mgr.AddPane(m_playBar, dockFixed(kPlayBarId, "Play", CPlayBar::GetTemplateSize()).Bottom());
  m_zoomBar = new CZoomBar;
  m_zoomBar->Create(this, 0, kZoomBarId);
  m_mgr.AddPane(m_zoomBar, dockFixed(kZoomBarId, "Zoom", CZoomBar::GetTemplateSize()).Right());
  m_mgr.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane());

  // The advanced desktop as the user left it.
  if (m_settings != nullptr) {
    const wxString state = m_settings->ReadBarState(kBarStateName);
    if (!state.empty()) m_mgr.LoadPerspective(state, false);
  }
  for (const auto& [id, bar] : m_smallBars) m_remembered[id] = m_mgr.GetPane(bar).IsShown();
  for (int id : {table.mainBar.barId, kPlayBarId, kZoomBarId, kStatusBarId}) m_remembered[id] = true;
  if (!table.smallBars.empty()) m_remembered[table.smallBars.front().barId] = true;

  // The empty desktop: the file bar only.
  for (const auto& [id, bar] : m_smallBars) m_mgr.GetPane(bar).Show(false);
  if (!table.smallBars.empty()) ShowBar(table.smallBars.front().barId, true);
  ShowBar(table.mainBar.barId, false);
  ShowBar(kPlayBarId, false);
  ShowBar(kZoomBarId, false);
  m_mgr.Update();

  // Menu items of commands whose ids wx menus cannot take.
  const int lastMapped = KIT_FRAME_TABLE::kFirstMappedItem + int(table.commands.size()) - 1;
  Bind(wxEVT_MENU, &CKitMainFrame::OnMappedMenu, this, KIT_FRAME_TABLE::kFirstMappedItem, lastMapped);
  Bind(wxEVT_UPDATE_UI, &CKitMainFrame::OnMappedUpdate, this, KIT_FRAME_TABLE::kFirstMappedItem, lastMapped);
  Bind(wxEVT_IDLE, &CKitMainFrame::OnIdleStatus, this);
  Bind(wxEVT_CHAR_HOOK, &CKitMainFrame::OnCharHook, this);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    m_bLockKeysStale = true;
  });
  m_restoreCheck.SetOwner(this);
  Bind(wxEVT_TIMER, &CKitMainFrame::OnRestoreCheck, this, m_restoreCheck.GetId());
  // Playback waits while the window is minimised; coming back wakes it.
  Bind(wxEVT_ICONIZE, [](wxIconizeEvent& event) {
    event.Skip();
    if (!event.IsIconized()) wxWakeUpIdle();
  });
  Bind(EVT_KIT_SET_PLAY_COMMAND, [this](wxCommandEvent& e) { m_playBar->PostToBar(EVT_KIT_SET_PLAY_COMMAND, e.GetInt()); });
  Bind(EVT_KIT_SET_FRAME, [this](wxCommandEvent& e) { m_playBar->PostToBar(EVT_KIT_SET_FRAME, e.GetInt()); });
  Bind(EVT_KIT_FRAME_PICKED, &CKitMainFrame::OnFramePicked, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SwitchDesktop(); }, ID_ADVANCED_DESKTOP);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(!m_bBasicDesktop); }, ID_ADVANCED_DESKTOP);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SyncZoomBar(); }, kZoomCommand);
  for (int id : {table.mainBar.barId, kPlayBarId, kStatusBarId}) {
    Bind(wxEVT_MENU, &CKitMainFrame::OnBarToggle, this, id);
    Bind(wxEVT_UPDATE_UI, &CKitMainFrame::OnBarToggleUpdate, this, id);
  }
  for (const auto& [id, bar] : m_smallBars) {
    Bind(wxEVT_MENU, &CKitMainFrame::OnBarToggle, this, id);
    Bind(wxEVT_UPDATE_UI, &CKitMainFrame::OnBarToggleUpdate, this, id);
  }
  for (const KIT_DROP_DOWN_MENU& entry : table.dropDownMenus) {
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ShowDropDownMenu(e.GetId()); }, entry.command);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(FindActiveFrameDocument() != nullptr); },
         entry.command);
  }
  for (const KIT_PALETTE& palette : table.palettes) {
    Bind(wxEVT_MENU, &CKitMainFrame::OnPalette, this, palette.command);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(HasActiveDocument()); }, palette.command);
  }
  // Right clicks on the bars, the docks and the status bar (a view's own
  // right click is the view's). Toolbars report theirs as toolbar events.
  Bind(wxEVT_CONTEXT_MENU, &CKitMainFrame::OnContextMenu, this);
  Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [this](wxAuiToolBarEvent&) { ShowBarMenu(wxGetMousePosition()); });
  // Print Setup is the frame's, also without documents (the document
  // manager, which sees menu events first, would run a dialog of its own).
  if (manager != nullptr) {
    manager->Bind(wxEVT_MENU, &CKitMainFrame::OnPageSetup, this, wxID_PRINT_SETUP);
    manager->Bind(wxEVT_UPDATE_UI, &CKitMainFrame::OnPageSetupUpdate, this, wxID_PRINT_SETUP);
  }
}

CKitMainFrame::~CKitMainFrame() {
  if (wxDocManager* manager = GetDocumentManager()) {
    manager->Unbind(wxEVT_MENU, &CKitMainFrame::OnPageSetup, this, wxID_PRINT_SETUP);
    manager->Unbind(wxEVT_UPDATE_UI, &CKitMainFrame::OnPageSetupUpdate, this, wxID_PRINT_SETUP);
  }
  if (m_settings != nullptr && !m_bBasicDesktop) m_settings->WriteBarState(kBarStateName, SaveBarLayout());
  m_mgr.UnInit();
}

wxAuiToolBar* CKitMainFrame::GetSmallBar(int barId) const {
  const auto it = m_smallBars.find(barId);
  return it == m_smallBars.end() ? nullptr : it->second;
}

wxWindow* CKitMainFrame::PaneWindow(int barId) {
  if (barId == m_table.mainBar.barId) return m_mainBar;
  if (barId == kPlayBarId) return m_playBar;
  if (barId == kZoomBarId) return m_zoomBar;
  return GetSmallBar(barId);
}

bool CKitMainFrame::IsBarShown(int barId) {
  if (barId == kStatusBarId) return GetStatusBar() != nullptr && GetStatusBar()->IsShown();
  wxWindow* window = PaneWindow(barId);
  return window != nullptr && m_mgr.GetPane(window).IsShown();
}

void CKitMainFrame::ShowBar(int barId, bool show) {
  if (barId == kStatusBarId) {
    if (GetStatusBar() != nullptr) GetStatusBar()->Show(show);
    return;
  }
  if (wxWindow* window = PaneWindow(barId)) m_mgr.GetPane(window).Show(show);
}

void CKitMainFrame::NotifyPlayCommand(int command) { m_playBar->PostToBar(EVT_KIT_SET_PLAY_COMMAND, command); }

void CKitMainFrame::NotifyFrame(int frame) { m_playBar->PostToBar(EVT_KIT_SET_FRAME, frame); }

wxView* CKitMainFrame::FindActiveFrameView() const {
  wxDocManager* manager = GetDocumentManager();
  wxView* view = manager != nullptr ? manager->GetCurrentView() : nullptr;
  return dynamic_cast<CKitFrameView*>(view) != nullptr ? view : nullptr;
}

CKitSceneView* CKitMainFrame::FindActiveSceneView() const {
  wxDocManager* manager = GetDocumentManager();
  return manager != nullptr ? dynamic_cast<CKitSceneView*>(manager->GetCurrentView()) : nullptr;
}

wxRect CKitMainFrame::CalcViewsScreenRect() const {
  wxRect views;
  wxDocManager* manager = GetDocumentManager();
  if (manager == nullptr) return views;
  for (wxDocument* doc : manager->GetDocumentsVector()) {
    for (wxView* view : doc->GetViewsVector()) {
      auto* glView = dynamic_cast<CKitGlView*>(view);
      GlViewCanvas* canvas = glView != nullptr ? glView->GetCanvas() : nullptr;
      if (canvas == nullptr || !canvas->IsShownOnScreen()) continue;
      views = views.IsEmpty() ? canvas->GetScreenRect() : views.Union(canvas->GetScreenRect());
    }
  }
  return views;
}

CKitFrameDocument* CKitMainFrame::FindActiveFrameDocument() const {
  wxView* view = FindActiveFrameView();
  return view != nullptr ? dynamic_cast<CKitFrameDocument*>(view->GetDocument()) : nullptr;
}

void CKitMainFrame::GoToFrame(int frame, bool redraw) {
  CKitFrameDocument* doc = FindActiveFrameDocument();
  if (doc == nullptr || doc->GetPlayback() == nullptr) return;
  doc->GetPlayback()->GoToFrame(frame);
  doc->OnFramePicked(frame);
  NotifyFrame(frame);
  if (redraw) FindActiveFrameView()->GetDocument()->UpdateAllViews();
}

void CKitMainFrame::SyncPlayBar() {
  CKitFrameDocument* doc = FindActiveFrameDocument();
  if (doc == nullptr || doc->GetPlayback() == nullptr) return;
  const CPlaybackBuffer& buffer = *doc->GetPlayback();
  // A frame or a button of the document shown before, still on its way to
  // the bar, would arrive after these and stand for this document's.
  m_playBar->ForgetQueued();
  m_playBar->SetFrameRange(0, buffer.GetNumFrames() - 1);
  m_playBar->SetPlayRange(buffer.GetStartFrame(), buffer.GetEndFrame());
  m_playBar->SetFrame(buffer.GetCurrentFrame());
  m_playBar->SetPlayMode(doc->GetPlayMode());
}

void CKitMainFrame::NotifyBars(int message, int value) {
  switch (message) {
    case kBarPlayCommand:
      NotifyPlayCommand(value);
      break;
    case kBarFrame:
      NotifyFrame(value);
      break;
    case kBarPlayRange: {
      CKitFrameDocument* doc = FindActiveFrameDocument();
      if (doc == nullptr || doc->GetPlayback() == nullptr) return;
      const CPlaybackBuffer& buffer = *doc->GetPlayback();
      m_playBar->SetFrameRange(0, buffer.GetNumFrames() - 1);
      m_playBar->SetPlayRange(buffer.GetStartFrame(), buffer.GetEndFrame());
      break;
    }
    default:
      break;
  }
}

void CKitMainFrame::RefreshBarsForDocument() {
  SyncPlayBar();
  SyncZoomBar();
}

void CKitMainFrame::SetPlayRange(int start, int end) {
  m_playBar->SetPlayRange(start, end);
  CKitFrameDocument* doc = FindActiveFrameDocument();
  if (CPlaybackBuffer* buffer = doc != nullptr ? doc->GetPlayback() : nullptr) {
    buffer->SetStartFrame(start);
    buffer->SetEndFrame(end);
  }
}

void CKitMainFrame::SyncZoomBar() {
  const auto* view = dynamic_cast<const CKitFrameView*>(FindActiveFrameView());
  float fov = 0.0f, minimum = 0.0f, maximum = 100.0f;
  if (view == nullptr || !view->GetFieldOfView(&fov, &minimum, &maximum)) return;
  m_zoomBar->SetZoomRange(fov, minimum, maximum);
  m_zoomBar->Refresh();
}

void CKitMainFrame::OpenHelpPage(const wxString& path) {
  switch (DesktopServices::OpenHelpPage(path)) {
    case OpenPageResult::Opened:
      return;
    case OpenPageResult::NotFound:
      ReportHelpError(kHelpNotFound);
      return;
    case OpenPageResult::NoProgram:
      ReportHelpError(kHelpNoProgram);
      return;
    case OpenPageResult::Failed:
      ReportHelpError(kHelpFailed);
      return;
  }
}

void CKitMainFrame::ReportHelpError(int code) {
  ErrorStackPush(0, code, "");
  CErrorReporter(ProgramPaths::GetProgramFolder().ToStdString(), this).Run();
}

void CKitMainFrame::NewWindow() {
  wxView* active = FindActiveFrameView();
  wxDocument* doc = active != nullptr ? active->GetDocument() : nullptr;
  if (doc == nullptr || doc->GetDocumentTemplate() == nullptr) return;
  wxView* view = doc->GetDocumentTemplate()->CreateView(doc);
  if (view == nullptr) return;
  if (wxWindow* frame = view->GetFrame()) frame->Show();
  view->Activate(true);
}

wxAuiToolBar* CKitMainFrame::FindToolBar(int command, wxRect* button) {
  std::vector<wxAuiToolBar*> bars = {m_mainBar};
  for (const auto& [id, bar] : m_smallBars) bars.push_back(bar);
  for (wxAuiToolBar* bar : bars) {
    if (bar == nullptr || bar->FindTool(command) == nullptr || !bar->IsShownOnScreen()) continue;
    *button = bar->GetToolRect(command);
    if (!button->IsEmpty()) return bar;
  }
  return nullptr;
}

void CKitMainFrame::ShowDropDownMenu(int command) {
  const KIT_DROP_DOWN_MENU* entry = m_table.FindDropDownMenu(command);
  if (entry == nullptr || FindActiveFrameDocument() == nullptr) return;
  wxMenu menu;
  m_table.FillMenu(entry->menu, &menu);
  if (menu.GetMenuItemCount() == 0) return;
  // Under the button, from its left edge; without the button on screen, at
  // the mouse.
  wxRect button;
  wxPoint position_S = wxGetMousePosition();
  if (wxAuiToolBar* bar = FindToolBar(command, &button)) {
    position_S = bar->ClientToScreen(wxPoint(button.GetLeft(), button.GetBottom() + 1));
  }
  MessageSeam::PopupMenu(*this, menu, ScreenToClient(position_S));
}

int CKitMainFrame::CountDocuments() const {
  wxDocManager* manager = GetDocumentManager();
  return manager != nullptr ? int(manager->GetDocumentsVector().size()) : 0;
}

void CKitMainFrame::ShowDocumentBars() {
  if (m_bDocumentBarsShown) return;
  m_bDocumentBarsShown = true;
  const int fileBar = m_table.smallBars.empty() ? 0 : m_table.smallBars.front().barId;
  if (m_bBasicDesktop) {
    ShowBar(m_table.mainBar.barId, m_remembered[m_table.mainBar.barId]);
    if (fileBar != 0) {
      m_remembered[fileBar] = IsBarShown(fileBar);
      ShowBar(fileBar, false);
    }
  } else {
    for (const auto& [id, bar] : m_smallBars) ShowBar(id, m_remembered[id]);
  }
  for (int id : {kPlayBarId, kZoomBarId, kStatusBarId}) ShowBar(id, m_remembered[id]);
  m_mgr.Update();
  m_nFittedWidth = -1;
  SendSizeEvent();
  UpdateBarsNow();
}

void CKitMainFrame::HideDocumentBars() {
  // Resting bars count as shown: they are remembered as the user left them.
  WakeRestingBars();
  if (!m_bDocumentBarsShown) return;
  m_bDocumentBarsShown = false;
  if (m_bBasicDesktop) {
    m_remembered[m_table.mainBar.barId] = IsBarShown(m_table.mainBar.barId);
    ShowBar(m_table.mainBar.barId, false);
  } else {
    if (m_settings != nullptr) m_settings->WriteBarState(kBarStateName, SaveBarLayout());
    for (const auto& [id, bar] : m_smallBars) {
      m_remembered[id] = IsBarShown(id);
      ShowBar(id, false);
    }
  }
  if (!m_table.smallBars.empty() && m_remembered[m_table.smallBars.front().barId]) {
    ShowBar(m_table.smallBars.front().barId, true);
  }
  for (int id : {kPlayBarId, kZoomBarId, kStatusBarId}) {
    m_remembered[id] = IsBarShown(id);
    ShowBar(id, false);
  }
  m_mgr.Update();
  SendSizeEvent();
}

bool CKitMainFrame::WakeRestingBars() {
  if (!m_bBarsRestingForWindow) return false;
  m_bBarsRestingForWindow = false;
  for (const auto& [id, rested] : m_rested) {
    if (!rested) continue;
    if (wxWindow* bar = PaneWindow(id)) bar->Enable(true);
  }
  m_rested.clear();
  return true;
}

void CKitMainFrame::FollowDocumentWindow(wxAuiMDIChildFrame* child) {
  if (child == nullptr) return;
  if (child->GetMenuBar() != nullptr) {
    if (GetMenuBar() != child->GetMenuBar()) SetChildMenuBar(child);
    if (m_bDocumentBarsShown && !m_bBarsRestingForWindow) {
      // The play and zoom bars rest where they are, taking no input; every
      // bar stays where it is, its buttons not offered, so that the area,
      // its tabs and the views in it neither move nor change size.
      m_bBarsRestingForWindow = true;
      for (int id : {kPlayBarId, kZoomBarId}) {
        wxWindow* bar = PaneWindow(id);
        m_rested[id] = bar != nullptr && bar->IsEnabled();
        if (m_rested[id]) bar->Enable(false);
      }
    }
    UpdateBarsNow();
    return;
  }
  if (GetMenuBar() != m_ownMenuBar) SetChildMenuBar(nullptr);
  WakeRestingBars();
  UpdateBarsNow();
}

void CKitMainFrame::SwitchDesktop() {
  if (!m_bBasicDesktop) {
    if (m_settings != nullptr) m_settings->WriteBarState(kBarStateName, SaveBarLayout());
    for (const auto& [id, bar] : m_smallBars) {
      m_remembered[id] = IsBarShown(id);
      ShowBar(id, false);
    }
    if (m_bDocumentBarsShown) ShowBar(m_table.mainBar.barId, m_remembered[m_table.mainBar.barId]);
    m_bBasicDesktop = true;
    m_playBar->SetAdvanced(true);
  } else {
    for (const auto& [id, bar] : m_smallBars) {
      const bool fileBar = id == m_table.smallBars.front().barId;
      if (m_bDocumentBarsShown || fileBar) ShowBar(id, m_remembered[id]);
    }
    m_remembered[m_table.mainBar.barId] = IsBarShown(m_table.mainBar.barId);
    ShowBar(m_table.mainBar.barId, false);
    m_bBasicDesktop = false;
    m_playBar->SetAdvanced(false);
  }
  m_mgr.Update();
  m_nFittedWidth = -1;  // other bars: their rows are looked at again
}

void CKitMainFrame::HideBarsForPreview() {
  if (m_bBarsHiddenForPreview) return;
  m_bBarsHiddenForPreview = true;
  for (int id : {kPlayBarId, kZoomBarId, m_table.mainBar.barId}) {
    m_shownBeforePreview[id] = IsBarShown(id);
    ShowBar(id, false);
  }
  m_mgr.Update();
  Refresh();
}

void CKitMainFrame::RestoreBarsAfterPreview() {
  if (!m_bBarsHiddenForPreview) return;
  m_bBarsHiddenForPreview = false;
  for (const auto& [id, shown] : m_shownBeforePreview) {
    if (!shown) continue;
    // The main bar belongs to the basic desktop; every bar here to the
    // documents: where they went meanwhile the bar is only remembered.
    const bool desktop = id != m_table.mainBar.barId || m_bBasicDesktop;
    if (m_bDocumentBarsShown && desktop) {
      ShowBar(id, true);
    } else {
      m_remembered[id] = true;
    }
  }
  m_shownBeforePreview.clear();
  m_mgr.Update();
  Refresh();
}

bool CKitMainFrame::HasActiveDocument() const {
  const wxDocManager* manager = GetDocumentManager();
  return manager != nullptr && manager->GetCurrentDocument() != nullptr;
}

bool CKitMainFrame::CanShowBarMenu() const { return HasActiveDocument() && !m_bBarsHiddenForPreview; }

void CKitMainFrame::RunPalette(const KIT_PALETTE& source) {
  std::vector<STRIP_BUTTON> entries;
  for (int command : source.buttons) entries.push_back(STRIP_BUTTON{0, command});
  CPopupPalette palette(this);
  palette.SetButtons(int(entries.size()), entries.data());
  if (!palette.SetBitmap(source.bitmapId)) return;
  // Beside the pressed button, on the side that faces the middle of the
  // screen: under it while the bar lies along the top.
  wxRect button = m_mainBar->GetToolRect(source.command);
  wxRect bar = m_mainBar->GetScreenRect();
  if (button.IsEmpty() || !m_mainBar->IsShownOnScreen()) {
    button = wxRect(wxGetMousePosition(), wxSize(1, 1));
    bar = wxRect(button.GetPosition(), wxSize(2, 1));
  } else {
    button.SetPosition(m_mainBar->ClientToScreen(button.GetPosition()));
  }
  palette.PlaceBeside(bar, button);
  // The button's tool tip would lie over the palette's first picture.
  m_mainBar->HideToolTip();
  palette.DoModal();
}

void CKitMainFrame::ShowBarMenu(const wxPoint& position) {
  if (!CanShowBarMenu()) return;
  wxMenu menu;
  m_table.FillMenu(m_bBasicDesktop ? m_table.basicBarMenu : m_table.advancedBarMenu, &menu);
  if (menu.GetMenuItemCount() == 0) return;
  MessageSeam::PopupMenu(*this, menu, ScreenToClient(position));
}

void CKitMainFrame::OnPalette(wxCommandEvent& event) {
  if (!HasActiveDocument()) return;
  if (const KIT_PALETTE* palette = m_table.FindPalette(event.GetId())) RunPalette(*palette);
}

void CKitMainFrame::OnContextMenu(wxContextMenuEvent& event) {
  for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr; window = window->GetParent()) {
    if (window == GetClientWindow()) {
      event.Skip();
      return;
    }
  }
  const wxPoint position = event.GetPosition();
  ShowBarMenu(position == wxDefaultPosition ? wxGetMousePosition() : position);
}

void CKitMainFrame::OnPageSetup(wxCommandEvent&) { PrintService::PageSetup(this); }

void CKitMainFrame::OnPageSetupUpdate(wxUpdateUIEvent& event) { event.Enable(true); }

std::map<int, CKitMainFrame::BAR_PLACE> CKitMainFrame::BarPlacesNow() {
  std::map<int, BAR_PLACE> places;
  for (const KIT_TOOLBAR& source : m_table.smallBars) {
    const wxAuiPaneInfo& pane = m_mgr.GetPane(GetSmallBar(source.barId));
    if (!IsShownAlongTheTop(pane)) continue;
    places[source.barId] = {pane.dock_layer, pane.dock_row, pane.dock_pos};
  }
  return places;
}

void CKitMainFrame::ApplyBarPlaces(const std::map<int, BAR_PLACE>& places) {
  for (const auto& [id, place] : places) {
    m_mgr.GetPane(GetSmallBar(id)).Layer(place.layer).Row(place.row).Position(place.position);
  }
}

bool CKitMainFrame::InSameRows(const std::map<int, BAR_PLACE>& a, const std::map<int, BAR_PLACE>& b) {
  // The layout numbers the bars along a row anew: only the rows tell.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.first == y.first && x.second.layer == y.second.layer && x.second.row == y.second.row;
  });
}

bool CKitMainFrame::HasSameBars(const std::map<int, BAR_PLACE>& a, const std::map<int, BAR_PLACE>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

wxString CKitMainFrame::SaveBarLayout() {
  if (m_barsBeforeWrap.empty() || !InSameRows(BarPlacesNow(), m_barsAfterWrap)) return m_mgr.SavePerspective();
  ApplyBarPlaces(m_barsBeforeWrap);
  const wxString layout = m_mgr.SavePerspective();
  ApplyBarPlaces(m_barsAfterWrap);
  return layout;
}

void CKitMainFrame::FitBarRows() {
  const int width = GetClientSize().x;
  if (width <= 0) return;
  m_nFittedWidth = width;
  // The shown small bars along the top. Whether a row fits is judged from
  // the width each bar needs, not from the width the last layout gave it:
  // the layout squeezes the last bar of a row that is too wide, cutting off
  // its buttons.
  struct ROW_BAR {
    int barId;
    wxAuiPaneInfo* pane;
    int width;
  };
  std::vector<ROW_BAR> docked;
  std::map<int, int> widths;
  for (const KIT_TOOLBAR& source : m_table.smallBars) {
    wxAuiToolBar* bar = GetSmallBar(source.barId);
    wxAuiPaneInfo& pane = m_mgr.GetPane(bar);
    if (!IsShownAlongTheTop(pane)) continue;
    // The pane's frame and gaps come on top of the bar's own width.
    const int barWidth = std::max({pane.best_size.x, bar->GetBestSize().x, bar->GetSize().x}) + kPaneMargin;
    docked.push_back({source.barId, &pane, barWidth});
    widths[source.barId] = barWidth;
  }
  // Along each row in the order the layout takes (its positions); a bar
  // the user moved along its row starts no earlier than where it was put.
  auto fits = [&](const std::map<int, BAR_PLACE>& places) {
    std::vector<std::pair<int, BAR_PLACE>> byPlace(places.begin(), places.end());
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const auto& a, const auto& b) { return a.second.position < b.second.position; });
    std::map<std::pair<int, int>, int> rowEnds;  // by layer and row: where the row's last bar ends
    for (const auto& [id, place] : byPlace) {
      int& end = rowEnds[{place.layer, place.row}];
      end = std::max(end, place.position) + widths[id];
    }
    for (const auto& [row, end] : rowEnds) {
      if (end > width) return false;
    }
    return true;
  };
  const std::map<int, BAR_PLACE> now = BarPlacesNow();
  // Judged while the same bars show (a desktop or a document switch hides
  // them for a while).
  if (!m_barsBeforeWrap.empty() && HasSameBars(now, m_barsAfterWrap)) {
    if (!InSameRows(now, m_barsAfterWrap)) {
      // Moved by the user since: the places are the user's now.
      m_barsBeforeWrap.clear();
      m_barsAfterWrap.clear();
    } else if (fits(m_barsBeforeWrap)) {
      ApplyBarPlaces(m_barsBeforeWrap);
      m_barsBeforeWrap.clear();
      m_barsAfterWrap.clear();
      m_mgr.Update();
      return;
    }
  }
  if (fits(now)) return;
  if (m_barsBeforeWrap.empty() || !HasSameBars(now, m_barsAfterWrap)) m_barsBeforeWrap = now;
  // Below the main bar's row, as many bars to a row as fit.
  int row = m_mgr.GetPane(m_mainBar).dock_row + 1;
  int used = 0;
  int position = 0;
  for (ROW_BAR& entry : docked) {
    if (used > 0 && used + entry.width > width) {
      ++row;
      used = 0;
      position = 0;
    }
    entry.pane->Row(row).Position(position++).Layer(m_mgr.GetPane(m_mainBar).dock_layer);
    used += entry.width;
  }
  m_mgr.Update();
  m_barsAfterWrap = BarPlacesNow();
}

void CKitMainFrame::ShowMaximised() {
  // A frame maximised before it is mapped is mapped without a size of its
  // own (GTK gives the window manager the menu bar's), and a restore later
  // shrinks it to that strip, its bars squeezed below their least size.
  // Shown first, it is mapped at its own size; the least size holds also
  // where GTK delays the showing until the window manager has answered.
  SetMinSize(wxSize(640, 480));
  Show();
  m_normalClientSize = GetClientSize();
  Maximize();
}

wxAuiMDIClientWindow* CKitMainFrame::OnCreateClient() { return new CKitClientWindow(this); }

bool CKitMainFrame::ProcessEvent(wxEvent& event) {
  // Resting bars stay out of use whatever their update rules say.
  if (m_bBarsRestingForWindow && event.GetEventType() == wxEVT_UPDATE_UI &&
      (event.GetEventObject() == m_playBar || event.GetEventObject() == m_zoomBar)) {
    static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  const bool handled = wxDocParentFrameAny<wxAuiMDIParentFrame>::ProcessEvent(event);
  if (handled && event.GetEventType() == wxEVT_UPDATE_UI) {
    auto& update = static_cast<wxUpdateUIEvent&>(event);
    if (!update.GetSetEnabled()) update.Enable(true);
  }
  return handled;
}

void CKitMainFrame::UpdateBarsNow() {
  // A toolbar asks its buttons' update rules only on an idle time's update.
  if (m_mainBar != nullptr) m_mainBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  for (const auto& [id, bar] : m_smallBars) bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
}

void CKitMainFrame::TileAll(wxOrientation orientation) {
  auto* client = dynamic_cast<CKitClientWindow*>(GetClientWindow());
  if (client == nullptr) return;
  client->Tile(orientation);
  SendSizeEvent();
}

bool CKitMainFrame::BringNextWindowToFront(bool forward) {
  auto* client = dynamic_cast<CKitClientWindow*>(GetClientWindow());
  return client != nullptr && client->BringNeighbourToFront(forward);
}

void CKitMainFrame::OnCharHook(wxKeyEvent& event) {
  m_bLockKeysStale = true;
  // Ctrl+Tab is the document windows' own, before any control sees it: GTK
  // would otherwise move the keyboard to the tab row first, and a notes
  // editor would take it as a key.
  const int code = event.GetKeyCode();
  const bool tab = code == WXK_TAB || code == WXK_NUMPAD_TAB;
  if (!tab || !event.ControlDown() || event.AltDown() || event.MetaDown()) {
    event.Skip();
    return;
  }
  BringNextWindowToFront(!event.ShiftDown());
}

void CKitMainFrame::KeepRestoredOnScreen() {
  const WINDOW_LOOK look{GetRect(), IsMaximized(), IsIconized(), IsFullScreen(), IsShown(), m_restoreCheck.IsRunning()};
  if (look == m_lastLook) return;
  m_lastLook = look;
  const bool maximised = IsMaximized();
  // The restore's answers come within this time on a loaded machine too.
  constexpr int kRestoreSettleMs = 400;
  if (m_bWasMaximised && !maximised) m_restoreCheck.StartOnce(kRestoreSettleMs);
  m_bWasMaximised = maximised;
  if (maximised || IsIconized() || IsFullScreen() || !IsShown() || m_restoreCheck.IsRunning()) return;
  const wxRect area = WorkAreaOf(this);
  if (area.IsEmpty()) return;
  const wxRect rect = GetRect();
  // Larger than the screen holds: made so before the window manager's frame
  // was known (the frame comes on top of the size asked), or a size asked
  // that the manager let through. Never a size to work in.
  if (rect.width > area.width || rect.height > area.height) {
    FitInside(area, GetClientSize());
    return;
  }
  // A window as large as the work area may be a maximise on its way (the
  // size can come before the state): not a size of its own.
  if (rect.width < area.width || rect.height < area.height) m_normalClientSize = GetClientSize();
}

void CKitMainFrame::OnRestoreCheck(wxTimerEvent&) {
  if (IsMaximized() || IsIconized() || IsFullScreen() || !IsShown()) return;
  const wxRect area = WorkAreaOf(this);
  if (area.IsEmpty()) return;
  const wxRect rect = GetRect();
  if (rect.width <= area.width && rect.height <= area.height) return;
  FitInside(area, m_normalClientSize);
}

void CKitMainFrame::FitInside(const wxRect& area, const wxSize& wanted) {
  const wxRect rect = GetRect();
  // The inside wanted, as much of it as the screen holds around the frame,
  // menus and bars; asked as the inside, whatever frame wx believes in.
  const wxSize around = rect.GetSize() - GetClientSize();
  const wxSize inside(std::min(wanted.x, area.width - around.x), std::min(wanted.y, area.height - around.y));
  const wxSize size = inside + around;
  Move(std::clamp(rect.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x)),
       std::clamp(rect.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y)));
  SetClientSize(inside);
}

wxSize CKitMainFrame::SizeToStartWith() {
  // Its own size where the screen has room; on a smaller screen the work
  // area less room for the frame the window manager will add (not known
  // before the window is on screen). The display a window with no place of
  // its own opens on is the first.
  const wxSize own(1100, 760);
  if (wxDisplay::GetCount() == 0) return own;
  const wxRect area = wxDisplay(0U).GetClientArea();
  if (area.IsEmpty()) return own;
  return wxSize(std::min(own.x, area.width - kFrameRoom.x), std::min(own.y, area.height - kFrameRoom.y));
}

void CKitMainFrame::OnIdleStatus(wxIdleEvent& event) {
  event.Skip();
  KeepRestoredOnScreen();
  if (GetClientSize().x != m_nFittedWidth) FitBarRows();
  wxStatusBar* status = GetStatusBar();
  if (status == nullptr || !status->IsShown() || !m_bLockKeysStale) return;
  m_bLockKeysStale = false;
  const struct {
    int field;
    wxKeyCode key;
    const char* text;
  } keys[] = {{1, WXK_CAPITAL, "CAP"}, {2, WXK_NUMLOCK, "NUM"}, {3, WXK_SCROLL, "SCRL"}};
  for (const auto& k : keys) {
    const wxString text = wxGetKeyState(k.key) ? k.text : "";
    if (status->GetStatusText(k.field) != text) status->SetStatusText(text, k.field);
  }
}

void CKitMainFrame::OnMappedMenu(wxCommandEvent& event) {
  const int command = m_table.CommandOfMenuItem(event.GetId());
  if (command == event.GetId()) {
    event.Skip();
    return;
  }
  wxCommandEvent real(wxEVT_MENU, command);
  real.SetEventObject(this);
  GetEventHandler()->ProcessEvent(real);
}

void CKitMainFrame::OnMappedUpdate(wxUpdateUIEvent& event) {
  const int command = m_table.CommandOfMenuItem(event.GetId());
  if (command == event.GetId()) {
    event.Skip();
    return;
  }
  wxUpdateUIEvent real(command);
  real.SetEventObject(this);
  GetEventHandler()->ProcessEvent(real);
  if (real.GetSetEnabled()) event.Enable(real.GetEnabled());
  if (real.GetSetChecked()) event.Check(real.GetChecked());
}

void CKitMainFrame::OnBarToggle(wxCommandEvent& event) {
  ShowBar(event.GetId(), !IsBarShown(event.GetId()));
  m_mgr.Update();
  m_nFittedWidth = -1;
  if (event.GetId() == kStatusBarId) SendSizeEvent();
}

void CKitMainFrame::OnBarToggleUpdate(wxUpdateUIEvent& event) { event.Check(IsBarShown(event.GetId())); }

void CKitMainFrame::OnFramePicked(wxCommandEvent& event) { GoToFrame(event.GetInt(), true); }
