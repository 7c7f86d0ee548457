// CNumericalValuesDlg: the modeless Numerical Values window of a golf document.
#include "golfapp/program/NumericalValuesDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Builds the window once in Create and fills it from then on through Refresh. The value fields are
// static texts that are looked up by id, so the tables here and the one in Refresh are joined only
// by those ids. SetFrame just stores a number; Refresh asks the source for that frame's values and
// writes them to the fields and the two bars. Both ways of closing end in OnClose, which leaves
// the hiding to the command target when there is one, so that its menu state and the window stay
// in step.
struct FIELD_ROW {
  int id;
  const char* label;
};

// The order of the rows is the order on screen. A row added here stays empty until Refresh's table
// pairs its id with a member of SWING_VALUES.
constexpr FIELD_ROW kAngles[] = {
    {CNumericalValuesDlg::kShoulders, "Shoulder / Target Line"},
    {CNumericalValuesDlg::kHips, "Hips / Target Line"},
    {CNumericalValuesDlg::kKnees, "Knees / Target Line"},
    {CNumericalValuesDlg::kAnkles, "Ankles / Target Line"},
    {CNumericalValuesDlg::kRightKnee, "Right Knee angle"},
    {CNumericalValuesDlg::kLeftKnee, "Left Knee angle"},
    {CNumericalValuesDlg::kSpine, "Spine angle"},
    {CNumericalValuesDlg::kNeck, "Neck angle"},
};
constexpr FIELD_ROW kVelocities[] = {
    {CNumericalValuesDlg::kClubSpeed, "End of Club (MPH)"},
    {CNumericalValuesDlg::kShoulderRate, "Shoulder / Target Line"},
    {CNumericalValuesDlg::kHipRate, "Hips / Target Line"},
};

}  // namespace

bool CNumericalValuesDlg::Create(wxWindow* parent, wxEvtHandler* commandTarget, SOURCE source) {
  m_commandTarget = commandTarget;
  m_source = std::move(source);
  // Hidden until the document shows it. It belongs to the main window: the
  // window manager keeps it above that window only, and it goes when the
  // main window is minimised.
  if (!CreateToolWindow(parent, "Numerical Values", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) return false;
  // The fixed width, with wxST_NO_AUTORESIZE, keeps the layout still while numbers change: the
  // window is fitted only once, when the fields are still empty.
  const wxSize fieldSize(70, -1);
  auto group = [this, fieldSize](const char* title, const FIELD_ROW* rows, size_t count) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    auto* grid = new wxFlexGridSizer(2, 4, 12);
    grid->AddGrowableCol(0);
    for (size_t i = 0; i < count; ++i) {
      // The controls are children of the static box, not of the dialog; FindWindow searches
      // downward through the children, so SetField still finds them.
      grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, rows[i].label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxStaticText(box->GetStaticBox(), rows[i].id, wxString(), wxDefaultPosition, fieldSize,
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                0, wxALIGN_CENTER_VERTICAL);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 4);
    return box;
  };
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group("Angles", kAngles, std::size(kAngles)), 0, wxEXPAND | wxALL, 6);
  top->Add(group("Velocity", kVelocities, std::size(kVelocities)), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

  auto* reactions = new wxStaticBoxSizer(wxVERTICAL, this, "Reactions");
  auto* grid = new wxFlexGridSizer(3, 4, 12);
  grid->AddGrowableCol(2);
  wxWindow* box = reactions->GetStaticBox();
  auto reaction = [&](const char* label, int fieldId, int barId) {
    grid->Add(new wxStaticText(box, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, fieldId, wxString(), wxDefaultPosition, fieldSize,
                               wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
              0, wxALIGN_CENTER_VERTICAL);
    // The range of 100 matches what BarPosition returns.
    auto* bar = new wxGauge(box, barId, 100, wxDefaultPosition, wxSize(120, 14));
    grid->Add(bar, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    return bar;
  };
  m_leftBar = reaction("Left Foot (%)", kLeftFoot, kLeftFootBar);
  m_rightBar = reaction("Right Foot (%)", kRightFoot, kRightFootBar);
  reactions->Add(grid, 1, wxEXPAND | wxALL, 4);
  top->Add(reactions, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

  // The time of the frame is kept but not shown.
  auto* timeLabel = new wxStaticText(this, wxID_STATIC, "Time");
  // Neither time control joins a sizer, so they take no room, yet Refresh still fills the field
  // and GetFieldText can read it.
  auto* time = new wxStaticText(this, kTime, wxString());
  timeLabel->Hide();
  time->Hide();

  auto* close = new wxButton(this, kCloseId, "&Close");
  top->Add(close, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(top);
  // SetCloseEnabled may have run before the button existed; the flag it kept is applied here.
  close->Enable(m_bCloseEnabled);
  Bind(wxEVT_BUTTON, &CNumericalValuesDlg::OnClose, this, kCloseId);
  // The title bar's close works as the button does.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A forced close cannot be refused, so it goes on to the default handling. Any other is
    // vetoed, which keeps the window alive for the next time it is shown.
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    wxCommandEvent command(wxEVT_BUTTON, kCloseId);
    OnClose(command);
  });
  Refresh();
  return true;
}

void CNumericalValuesDlg::OnClose(wxCommandEvent&) {
  if (m_commandTarget != nullptr) {
    // Queued, not run at once: the toggle comes after the present event has been handled.
    // wxQueueEvent takes ownership of the new event.
    wxQueueEvent(m_commandTarget, new wxCommandEvent(wxEVT_MENU, kToggleCommand));
  } else {
    Hide();
  }
}

void CNumericalValuesDlg::SetCloseEnabled(bool enabled) {
  m_bCloseEnabled = enabled;
  if (wxWindow* close = FindWindow(kCloseId)) close->Enable(enabled);
}

// For example, -0.004 formats as "-0.00", which holds nothing but "-", "0" and ".", so it becomes
// "0.00"; -0.25 keeps its sign.
wxString CNumericalValuesDlg::FormatValue(double value) {
  if (!std::isfinite(value)) return wxString();
  wxString text = wxString::Format("%2.2f", value);
  // A negative value that rounds to zero (or -0 itself) shows no sign.
  if (text.StartsWith("-") && text.find_first_not_of("-0.") == wxString::npos) text.erase(0, 1);
  return text;
}

// The limits are tested before the cast, because converting a double outside int's range is
// undefined. The fraction is dropped, not rounded: 57.9 gives 57.
int CNumericalValuesDlg::BarPosition(double percent) {
  if (!std::isfinite(percent) || percent <= 0.0) return 0;
  if (percent >= 100.0) return 100;
  return int(percent);
}

void CNumericalValuesDlg::SetField(int id, const std::optional<double>& value) {
  if (auto* field = dynamic_cast<wxStaticText*>(FindWindow(id))) {
    field->SetLabel(value ? FormatValue(*value) : wxString());
  }
}

// Takes no arguments and so hides wxWindow::Refresh instead of overriding it. The source is asked
// once, so all the fields belong to the same frame.
void CNumericalValuesDlg::Refresh() {
  if (!m_source || GetHandle() == nullptr) return;
  const SWING_VALUES v = m_source(m_nFrame);
  const struct {
    int id;
    std::optional<double> SWING_VALUES::*value;
  } fields[] = {{kTime, &SWING_VALUES::time},
                {kShoulders, &SWING_VALUES::shouldersToTarget},
                {kHips, &SWING_VALUES::hipsToTarget},
                {kKnees, &SWING_VALUES::kneesToTarget},
                {kAnkles, &SWING_VALUES::anklesToTarget},
                {kRightKnee, &SWING_VALUES::rightKnee},
                {kLeftKnee, &SWING_VALUES::leftKnee},
                {kSpine, &SWING_VALUES::spine},
                {kNeck, &SWING_VALUES::neck},
                {kShoulderRate, &SWING_VALUES::shouldersRate},
                {kHipRate, &SWING_VALUES::hipsRate},
                {kClubSpeed, &SWING_VALUES::clubEndMph},
                {kRightFoot, &SWING_VALUES::rightFoot},
                {kLeftFoot, &SWING_VALUES::leftFoot}};
  for (const auto& field : fields) SetField(field.id, v.*field.value);
  // A missing share empties its text field but puts its bar at 0, as a gauge has no empty state.
  m_rightBar->SetValue(BarPosition(v.rightFoot.value_or(0.0)));
  m_leftBar->SetValue(BarPosition(v.leftFoot.value_or(0.0)));
  if (IsShown()) Update();
}

wxString CNumericalValuesDlg::GetFieldText(int id) const {
  auto* field = dynamic_cast<wxStaticText*>(FindWindow(id));
  return field != nullptr ? field->GetLabel() : wxString();
}

// Returns -1 when no bar has the id, which tells that case from a bar standing at 0.
int CNumericalValuesDlg::GetBarValue(int id) const {
  auto* bar = dynamic_cast<wxGauge*>(FindWindow(id));
  return bar != nullptr ? bar->GetValue() : -1;
}
