// CSummaryDlg: the modal Summary window comparing the open kicks side by side.
#include "soccerapp/summary/window/SummaryDlg.h"

#include <wx/button.h>

#include "platform/message_seam.h"
#include "soccerapp/summary/SummaryValues.h"
#include "soccerapp/summary/window/SummaryTableWnd.h"

// Collects one column per kick and shows them in a table window with print and copy buttons. The
// constructor sets the row titles before any column can come in and lays out the buttons, but the
// table itself is made by CreateTable when the dialog is initialised. Kicks added before that wait
// in m_data, from which the table is built; later ones go to both. Until the table exists,
// m_pTable is null and the Print and Copy buttons do nothing.
CSummaryDlg::CSummaryDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Summary", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  m_data.SetRowTitles(GetSummaryRowTitles());
  // The table's place, 330 x 80 dialog units at (2, 7), and the buttons
  // below it.
  const wxPoint origin = ConvertDialogToPixels(wxPoint(2, 7));
  m_tablePlace = wxRect(origin, ConvertDialogToPixels(wxSize(330, 80)));
  const wxSize button = ConvertDialogToPixels(wxSize(50, 14));
  const int buttonsTop = ConvertDialogToPixels(wxPoint(0, 92)).y;
  const int gap = ConvertDialogToPixels(wxPoint(4, 0)).x;
  SetClientSize(ConvertDialogToPixels(wxSize(334, 111)));
  const struct {
    int id;
    const char* label;
  } buttons[] = {{kPrintButton, "&Print"}, {kCopyButton, "Copy"}, {wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}};
  int x = GetClientSize().x - 4 * (button.x + gap);
  for (const auto& b : buttons) {
    new wxButton(this, b.id, b.label, wxPoint(x, buttonsTop), button);
    x += button.x + gap;
  }
  SetAffirmativeId(wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_pTable != nullptr) m_pTable->Print(true);
  }, kPrintButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_pTable != nullptr && !m_pTable->CopyToClipboard()) {
      MessageSeam::ShowMessageBox("Unable to put the table on the clipboard.", wxString(), wxOK | wxICON_ERROR);
    }
  }, kCopyButton);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    CreateTable();
  });
  CentreOnScreen();
}

void CSummaryDlg::AddDocument(const SUMMARY_ENTRY& entry) {
  const std::vector<std::string> column = MakeSummaryColumn(entry.model, entry.keyFrame);
  m_data.AddColumn(column, entry.title);
  // A table that is already up was built from the earlier columns, so it gets the new one
  // separately.
  if (m_pTable != nullptr) m_pTable->AddColumn(column, entry.title);
}

void CSummaryDlg::AddDocuments(const std::vector<SUMMARY_ENTRY>& entries) {
  for (const SUMMARY_ENTRY& entry : entries) AddDocument(entry);
}

CSummaryTableWnd* CSummaryDlg::CreateTable() {
  // A repeated call returns the existing table, so there is never a second one.
  if (m_pTable != nullptr) return m_pTable;
  auto* table = new CSummaryTableWnd(m_data);
  if (!table->Create(this, wxID_ANY, m_tablePlace)) {
    // A window that was not created has no parent to destroy it, so it is deleted here; m_pTable
    // stays null and a later call can try again.
    delete table;
    return nullptr;
  }
  table->SetName(kTableName);
  m_pTable = table;
  return m_pTable;
}
