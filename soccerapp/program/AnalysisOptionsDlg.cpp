// CAnalysisOptionsDlg: the display units of linear measures, time, velocity, angle and angular velocity.
#include "soccerapp/program/AnalysisOptionsDlg.h"

#include <span>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"
#include "soccerapp/SportUnits.h"

namespace {

// Turns five unit ids into editable texts and the chosen texts back into ids. The row number ties
// everything together: kFamilyRows, m_texts, m_combos and the header's enum are all indexed by it,
// so their orders must agree. The constructor fills m_texts from the ids, TransferDataFromWindow
// copies the combos into it, and FindUnit searches the family for the stored text. The getters
// therefore read m_texts and not the controls, and an edit counts only once it has been
// transferred.
struct FAMILY {
  const char* label;
  int controlId;
  std::span<const int> ids;
};

// In the order of the dialog's rows.
const FAMILY kFamilyRows[] = {
    {"Linear Measures:", CAnalysisOptionsDlg::kLengthId, gLengthUnitIds},
    {"Time:", CAnalysisOptionsDlg::kTimeId, gTimeUnitIds},
    {"Velocity:", CAnalysisOptionsDlg::kVelocityId, gVelocityUnitIds},
    {"Angle:", CAnalysisOptionsDlg::kAngleId, gAngleUnitIds},
    {"Angular Velocity:", CAnalysisOptionsDlg::kAngularVelocityId, gAngularVelocityUnitIds},
};

// The display text of id when it is one of the family's, else (or when it
// has no text) that of the family's first id.
wxString ShownText(const FAMILY& family, int id) {
  for (int member : family.ids) {
    if (member != id) continue;
    const wxString text = wxString::FromUTF8(GetUnitDisplayText(id));
    if (!text.empty()) return text;
  }
  // front() needs a non-empty family, so every span in the table must hold at least one id.
  return wxString::FromUTF8(GetUnitDisplayText(family.ids.front()));
}

}  // namespace

CAnalysisOptionsDlg::CAnalysisOptionsDlg(int lengthUnit, int timeUnit, int velocityUnit, int angleUnit,
                                         int angularVelocityUnit, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Analysis Options") {
  // Same order as the enum and kFamilyRows; a swapped entry would look up an id in the wrong
  // family and show that family's first unit.
  const int given[kFamilies] = {lengthUnit, timeUnit, velocityUnit, angleUnit, angularVelocityUnit};
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* units = new wxStaticBoxSizer(wxVERTICAL, this, "Units");
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  wxWindow* box = units->GetStaticBox();
  for (int f = 0; f < kFamilies; ++f) {
    const FAMILY& family = kFamilyRows[f];
    m_texts[f] = ShownText(family, given[f]);
    wxArrayString choices;
    for (int id : family.ids) choices.Add(wxString::FromUTF8(GetUnitDisplayText(id)));
    grid->Add(new wxStaticText(box, wxID_ANY, family.label), 0, wxALIGN_CENTRE_VERTICAL);
    // wxCB_SORT orders the list by text, so a list position says nothing about the position in
    // family.ids. That is why the choice is matched by text and not by selection index.
    m_combos[f] = new wxComboBox(box, family.controlId, m_texts[f], wxDefaultPosition, wxSize(200, -1), choices,
                                 wxCB_DROPDOWN | wxCB_SORT);
    m_combos[f]->SetValue(m_texts[f]);
    grid->Add(m_combos[f], 1, wxEXPAND);
  }
  grid->AddGrowableCol(1);
  units->Add(grid, 1, wxEXPAND | wxALL, 6);
  top->Add(units, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
}

int CAnalysisOptionsDlg::DoModal() {
  const int result = MessageSeam::RunModal(*this, "CAnalysisOptionsDlg", wxString());
  // After any other result m_texts keeps its earlier contents, so the getters still answer for the
  // texts from before the run.
  if (result == wxID_OK) TransferDataFromWindow();
  return result;
}

bool CAnalysisOptionsDlg::TransferDataFromWindow() {
  for (int f = 0; f < kFamilies; ++f) m_texts[f] = m_combos[f]->GetValue();
  return true;
}

// The comparison is case-sensitive and takes the first match in family order, should two ids share
// a text.
int CAnalysisOptionsDlg::FindUnit(int family) const {
  const std::span<const int> ids = kFamilyRows[family].ids;
  for (int id : ids) {
    if (wxString::FromUTF8(GetUnitDisplayText(id)) == m_texts[family]) return id;
  }
  return ids.front();
}

int CAnalysisOptionsDlg::GetLengthUnit() const { return FindUnit(kLength); }
int CAnalysisOptionsDlg::GetTimeUnit() const { return FindUnit(kTime); }
int CAnalysisOptionsDlg::GetVelocityUnit() const { return FindUnit(kVelocity); }
int CAnalysisOptionsDlg::GetAngleUnit() const { return FindUnit(kAngle); }
int CAnalysisOptionsDlg::GetAngularVelocityUnit() const { return FindUnit(kAngularVelocity); }
