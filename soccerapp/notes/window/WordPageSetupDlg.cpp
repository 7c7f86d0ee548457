// CWordPageSetupDlg: the notes' Page Setup: the paper, its orientation and the page margins in thousandths of an inch.
#include "soccerapp/notes/window/WordPageSetupDlg.h"

#include <algorithm>
#include <cmath>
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
#include "platform/pdf_printer.h"

namespace {

// The least the margins leave of the text each way: an inch.
constexpr int kLeastTextTwips = 1440;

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

// What a margin field shows for a margin in twips: thousandths rounded to
// ten, kept within what the field takes back (143,999 twips would show
// 100000).
int ShownThousandths(int twips) { return std::clamp(WordThousandthsFromTwips(twips), 0, 99999); }

// The paper of print data as the user knows it: its name and its size in
// inches as it lies, e.g. "A4 sheet, 210 x 297 mm, portrait: 8.27 x 11.69 in".
wxString DescribePaper(const wxPrintData& data) {
  wxString name = wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->ConvertIdToName(data.GetPaperId())
                                                     : wxString();
  if (name.empty()) name = "The paper";
  // The paper database keeps tenths of a millimetre; the print data's own
  // size (whole millimetres) serves a paper it does not know.
  wxSize tenths = wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->GetSize(data.GetPaperId()) : wxSize();
  if (tenths.x <= 0 || tenths.y <= 0) tenths = PdfPrinter::GetPaperSizeMM(data) * 10;
  else if (data.GetOrientation() == wxLANDSCAPE) std::swap(tenths.x, tenths.y);
  return wxString::Format("%s, %s: %.2f x %.2f in", name, data.GetOrientation() == wxLANDSCAPE ? "landscape" : "portrait",
                          tenths.x / 254.0, tenths.y / 254.0);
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
    auto* text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString::Format("%d", ShownThousandths(twips)));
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
  wxPrintData chosenData = m_printData;
  const int chosen = m_paper->GetSelection();
  if (chosen >= 0 && std::size_t(chosen) < m_papers.size()) {
    chosenData.SetPaperId(m_papers[std::size_t(chosen)]);
    if (wxThePrintPaperDatabase != nullptr) {
      const wxSize tenths = wxThePrintPaperDatabase->GetSize(m_papers[std::size_t(chosen)]);
      if (tenths.x > 0 && tenths.y > 0) chosenData.SetPaperSize(wxSize(tenths.x / 10, tenths.y / 10));
    }
  }
  chosenData.SetOrientation(m_orientation->GetSelection() == 1 ? wxLANDSCAPE : wxPORTRAIT);

  // The text keeps at least an inch each way on the paper as it lies: the
  // page the view lays its lines out on.
  const WORD_MARGINS margins = GetMargins();
  const wxSize paperMM = PdfPrinter::GetPaperSizeMM(chosenData);
  const auto twipsOf = [](int mm) { return int(std::lround(mm * 1440.0 / 25.4)); };
  const struct {
    int paper;
    int first, second;  // the two margins, in twips
    wxTextCtrl* firstField;
    wxTextCtrl* secondField;
    const char* pair;
    const char* way;
  } rooms[] = {
      {twipsOf(paperMM.x), margins.left, margins.right, m_left, m_right, "left and right", "across"},
      {twipsOf(paperMM.y), margins.top, margins.bottom, m_top, m_bottom, "top and bottom", "down"},
  };
  for (const auto& room : rooms) {
    if (room.paper - room.first - room.second >= kLeastTextTwips) continue;
    MessageSeam::ShowMessageBox(
        wxString::Format("The %s margins leave less than an inch of text %s the page.\n"
                         "The paper is %s.",
                         room.pair, room.way, DescribePaper(chosenData)),
        "Page Setup", wxOK | wxICON_EXCLAMATION, this);
    // The larger of the two is the one to mend, most likely.
    wxTextCtrl* larger = room.second > room.first ? room.secondField : room.firstField;
    larger->SetFocus();
    larger->SelectAll();
    return false;
  }
  m_printData = chosenData;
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
