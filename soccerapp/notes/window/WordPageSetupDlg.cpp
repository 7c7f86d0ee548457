// CWordPageSetupDlg: the notes' Page Setup: the paper, its orientation and the page margins in thousandths of an inch.
#include "soccerapp/notes/window/WordPageSetupDlg.h"

#include <utility>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_seam.h"

namespace {

// The papers offered, the usual ones first as the paper database lists them.
std::vector<wxPaperSize> OfferedPapers() {
  std::vector<wxPaperSize> papers;
  if (wxThePrintPaperDatabase == nullptr) return {wxPAPER_A4};
  for (std::size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i)
    papers.push_back(wxThePrintPaperDatabase->Item(i)->GetId());
  return papers;
}

// A margin field's number: a whole number of thousandths from 0 to 99999.
bool ReadThousandths(const wxTextCtrl& field, int* thousandths) {
  long value = 0;
  const wxString text = field.GetValue().Strip(wxString::both);
  if (!text.ToLong(&value) || value < 0 || value > 99999) return false;
  *thousandths = int(value);
  return true;
}

}  // namespace

CWordPageSetupDlg::CWordPageSetupDlg(wxWindow* parent, const WORD_MARGINS& margins, const wxPrintData& printData)
    : wxDialog(parent, wxID_ANY, "Page Setup"), m_printData(printData), m_papers(OfferedPapers()) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* paperRow = new wxBoxSizer(wxHORIZONTAL);
  paperRow->Add(new wxStaticText(this, wxID_ANY, "&Paper:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_paper = new wxChoice(this, wxID_ANY);
  m_paper->SetName("paper");
  const wxPaperSize current = printData.GetPaperId() == wxPAPER_NONE ? wxPAPER_A4 : printData.GetPaperId();
  for (wxPaperSize paper : m_papers) {
    const wxString name = wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->ConvertIdToName(paper) : "A4";
    m_paper->Append(name);
    if (paper == current) m_paper->SetSelection(int(m_paper->GetCount()) - 1);
  }
  if (m_paper->GetSelection() == wxNOT_FOUND && !m_papers.empty()) m_paper->SetSelection(0);
  paperRow->Add(m_paper, 1);
  top->Add(paperRow, 0, wxEXPAND | wxALL, 10);

  const wxString orientations[] = {"P&ortrait", "&Landscape"};
  m_orientation = new wxRadioBox(this, wxID_ANY, "Orientation", wxDefaultPosition, wxDefaultSize, 2, orientations, 1,
                                 wxRA_SPECIFY_ROWS);
  m_orientation->SetName("orientation");
  m_orientation->SetSelection(printData.GetOrientation() == wxLANDSCAPE ? 1 : 0);
  top->Add(m_orientation, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Margins (thousandths of an inch)");
  auto* grid = new wxFlexGridSizer(2, 4, 6, 8);
  const auto field = [this, box, grid](const char* label, const char* name, int twips) {
    grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString::Format("%d", WordThousandthsFromTwips(twips)));
    text->SetName(name);
    grid->Add(text, 1, wxEXPAND);
    return text;
  };
  m_left = field("&Left:", "left", margins.left);
  m_right = field("&Right:", "right", margins.right);
  m_top = field("&Top:", "top", margins.top);
  m_bottom = field("&Bottom:", "bottom", margins.bottom);
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(3);
  box->Add(grid, 0, wxEXPAND | wxALL, 6);
  top->Add(box, 0, wxEXPAND | wxALL, 10);

  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CWordPageSetupDlg::TransferDataFromWindow() {
  const std::pair<wxTextCtrl*, const char*> fields[] = {
      {m_left, "left"}, {m_right, "right"}, {m_top, "top"}, {m_bottom, "bottom"}};
  for (const auto& [text, name] : fields) {
    int thousandths = 0;
    if (!ReadThousandths(*text, &thousandths)) {
      MessageSeam::ShowMessageBox(
          wxString::Format("The %s margin must be a whole number of thousandths of an inch from 0 to 99999.", name),
          "Page Setup", wxOK | wxICON_EXCLAMATION, this);
      text->SetFocus();
      text->SelectAll();
      return false;
    }
  }
  const int chosen = m_paper->GetSelection();
  if (chosen >= 0 && std::size_t(chosen) < m_papers.size()) {
    m_printData.SetPaperId(m_papers[std::size_t(chosen)]);
    if (wxThePrintPaperDatabase != nullptr) {
      const wxSize tenths = wxThePrintPaperDatabase->GetSize(m_papers[std::size_t(chosen)]);
      if (tenths.x > 0 && tenths.y > 0) m_printData.SetPaperSize(wxSize(tenths.x / 10, tenths.y / 10));
    }
  }
  m_printData.SetOrientation(m_orientation->GetSelection() == 1 ? wxLANDSCAPE : wxPORTRAIT);
  return true;
}

WORD_MARGINS CWordPageSetupDlg::GetMargins() const {
  const auto twips = [](const wxTextCtrl* text) {
    int thousandths = 0;
    ReadThousandths(*text, &thousandths);
    return WordTwipsFromThousandths(thousandths);
  };
  return WORD_MARGINS{twips(m_left), twips(m_top), twips(m_right), twips(m_bottom)};
}

wxPrintData CWordPageSetupDlg::GetPrintData() const { return m_printData; }
