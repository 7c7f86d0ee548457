// The notes' document window: bars above the editor, their View toggles, the menus, printer-change messages.
#include "soccerapp/notes/window/WordChildFrame.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/sizer.h>

#include "soccerapp/notes/window/TextFormatBar.h"
#include "soccerapp/notes/window/TextRuler.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordView.h"

CWordChildFrame::CWordChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title) {
  // On failure the bars and the sizer stay null, which IsCreated reports. SetEditor needs the
  // sizer, so check IsCreated before calling it.
  if (!Create(doc, view, parent, wxID_ANY, title)) return;
  m_sizer = new wxBoxSizer(wxVERTICAL);
  auto* formatBar = new CTextFormatBar(this, word_ids::kFormatBar);
  auto* ruler = new CTextRuler(this, word_ids::kRuler);
  m_sizer->Add(formatBar, 0, wxEXPAND);
  m_sizer->Add(ruler, 0, wxEXPAND);
  SetSizer(m_sizer);
  m_formatBar = formatBar;
  m_ruler = ruler;
  SetMenuBar(MakeMenuBar(doc != nullptr ? doc->GetDocumentManager() : nullptr));
  m_manager = doc != nullptr ? doc->GetDocumentManager() : nullptr;
  if (m_manager != nullptr && m_manager->GetFileHistory() != nullptr && GetMenuBar() != nullptr) {
    // Index 0 is the File menu because MakeMenuBar appends it first. Putting another menu before
    // it would move the recent files there.
    m_historyMenu = GetMenuBar()->GetMenu(0);
    m_manager->FileHistoryUseMenu(m_historyMenu);
    // Fills in the files already in the history. The menu is registered first, so that files added
    // later show up in it too.
    m_manager->FileHistoryAddFilesToMenu(m_historyMenu);
  }
  // Each id names both the bar's window and its item in the View menu, so one pair of handlers
  // serves both bars and tells them apart by the event's id.
  for (int id : {word_ids::kFormatBar, word_ids::kRuler}) {
    Bind(wxEVT_MENU, &CWordChildFrame::OnBarToggle, this, id);
    Bind(wxEVT_UPDATE_UI, &CWordChildFrame::OnBarToggleUpdate, this, id);
  }
}

CWordChildFrame::~CWordChildFrame() {
  // The document manager outlives this window, and its history would otherwise keep a pointer to a
  // menu that is destroyed with the frame.
  if (m_historyMenu != nullptr && m_manager != nullptr) m_manager->FileHistoryRemoveMenu(m_historyMenu);
}

wxMenuBar* CWordChildFrame::MakeMenuBar(wxDocManager*) {
  auto* bar = new wxMenuBar;
  auto* file = new wxMenu;
  file->Append(wxID_NEW, "&New Notes\tCtrl+N");
  file->Append(wxID_OPEN, "&Open...\tCtrl+O");
  file->Append(wxID_CLOSE, "&Close");
  file->Append(wxID_SAVE, "&Save\tCtrl+S");
  file->Append(wxID_SAVEAS, "Save &As...");
  file->AppendSeparator();
  file->Append(wxID_PRINT, "&Print...\tCtrl+P");
  file->Append(wxID_PREVIEW, "Print Pre&view");
  file->Append(word_ids::kPageSetup, "Page Set&up...");
  file->AppendSeparator();
  file->Append(wxID_EXIT, "E&xit");
  bar->Append(file, "&File");
  auto* edit = new wxMenu;
  edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
  edit->AppendSeparator();
  edit->Append(wxID_CUT, "Cu&t\tCtrl+X");
  edit->Append(wxID_COPY, "&Copy\tCtrl+C");
  edit->Append(wxID_PASTE, "&Paste\tCtrl+V");
  edit->Append(wxID_CLEAR, "Cle&ar\tDel");
  edit->Append(word_ids::kPasteSpecial, "Paste &Special...");
  edit->AppendSeparator();
  edit->Append(wxID_SELECTALL, "Select A&ll\tCtrl+A");
  bar->Append(edit, "&Edit");
  auto* view = new wxMenu;
  view->AppendCheckItem(word_ids::kFormatBar, "&Toolbar");
  view->AppendCheckItem(word_ids::kRuler, "&Ruler");
  bar->Append(view, "View");
  return bar;
}

// The editor takes the height the bars leave, as it alone has a share of 1. Each call adds to the
// sizer without removing an earlier editor, so it is meant for one call per window.
void CWordChildFrame::SetEditor(wxWindow* editor) {
  m_editor = editor;
  m_sizer->Add(editor, 1, wxEXPAND);
  Layout();
}

// Null when the frame has no view or its view is of another class.
CWordView* CWordChildFrame::GetWordView() const { return wxDynamicCast(GetView(), CWordView); }

// A listener already in the list is not added again, so it gets the event once per change. The
// list does not own its listeners, which must be removed before they are destroyed.
void CWordChildFrame::AddPrinterListener(wxEvtHandler* view) {
  if (std::find(m_printerListeners.begin(), m_printerListeners.end(), view) == m_printerListeners.end())
    m_printerListeners.push_back(view);
}

void CWordChildFrame::RemovePrinterListener(wxEvtHandler* view) {
  m_printerListeners.erase(std::remove(m_printerListeners.begin(), m_printerListeners.end(), view),
                           m_printerListeners.end());
}

void CWordChildFrame::SendPrinterChanged() {
  // The loop runs over a copy, so a handler that adds or removes listeners does not invalidate the
  // iteration. One added meanwhile first hears of the next change.
  const std::vector<wxEvtHandler*> listeners = m_printerListeners;
  for (wxEvtHandler* view : listeners) {
    wxCommandEvent event(EVT_WORD_PRINTER_CHANGED);
    view->ProcessEvent(event);
  }
}

void CWordChildFrame::ShowBar(int barId, bool show) {
  wxWindow* bar = barId == word_ids::kFormatBar ? static_cast<wxWindow*>(m_formatBar)
                  : barId == word_ids::kRuler   ? static_cast<wxWindow*>(m_ruler)
                                                : nullptr;
  // An unknown id, a bar not made, or a bar already in the wanted state needs no new layout.
  if (bar == nullptr || bar->IsShown() == show) return;
  bar->Show(show);
  // Hiding a window does not move its neighbours, so the sizer is run again to give the freed
  // height to the editor or take it back.
  Layout();
}

bool CWordChildFrame::IsBarShown(int barId) const {
  if (barId == word_ids::kFormatBar) return m_formatBar != nullptr && m_formatBar->IsShown();
  if (barId == word_ids::kRuler) return m_ruler != nullptr && m_ruler->IsShown();
  return false;
}

// The new state comes from the bar itself, not from the menu item's check mark, so the two cannot
// drift apart when ShowBar is called from elsewhere.
void CWordChildFrame::OnBarToggle(wxCommandEvent& event) { ShowBar(event.GetId(), !IsBarShown(event.GetId())); }

void CWordChildFrame::OnBarToggleUpdate(wxUpdateUIEvent& event) { event.Check(IsBarShown(event.GetId())); }
