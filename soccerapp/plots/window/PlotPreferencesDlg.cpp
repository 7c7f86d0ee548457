// CPlotPreferencesDlg: the Plot Preferences dialog: back, grid and cursor colours, one line colour and style per curve.
#include "soccerapp/plots/window/PlotPreferencesDlg.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"

namespace {

// Edits copies of the plot's three shared colours and of each curve's pen. The caller fills the
// copies with SetColors and SetCurves, runs DoModal, and after OK reads them back with GetColors
// and GetPens; nothing here writes to the plot, so a cancel needs no undo. DoModal loads the list
// through TransferDataToWindow, and from then on the list's selection decides which pen the line
// button and the style radios change. Colour changes go into the members first, and the swatches
// are then set again from them.
wxColour ToColour(PLOT_RGB rgb) {
  return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                  static_cast<unsigned char>(rgb));
}

// Reverses ToColour, which reads red from bits 16 to 23, green from 8 to 15 and blue from the
// lowest eight: 0xFF8000 is 255, 128, 0. Alpha is dropped.
PLOT_RGB FromColour(const wxColour& c) { return PlotRgb(c.Red(), c.Green(), c.Blue()); }

// A label's position is the pen style it stands for: OnLineStyle stores the radio's index as the
// style and ShowSelection uses the style as an index, so the order must match the pen style
// values.
const char* const kStyleLabels[5] = {"&Solid", "&Dotted", "D&ashed", "DashDo&tted", "Das&hDotDotted"};

}  // namespace

CPlotPreferencesDlg::CPlotPreferencesDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Plot Preferences") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* colours = new wxFlexGridSizer(3, 5, 5);
  const char* const kLabels[3] = {"Back Color:", "Grid Color:", "Cursor Color:"};
  const char* const kButtons[3] = {"Change &Back...", "Change &Grid...", "Change C&olor..."};
  // Ids are counted up from the first one, so the order back, grid, cursor must match the id enum
  // and the swatch indices in UpdateSwatches: i = 1 gives swatch 1074 and button 1071, both for
  // the grid.
  for (int i = 0; i < 3; ++i) {
    colours->Add(new wxStaticText(this, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
    m_swatches[i] = new wxPanel(this, kIdBackSwatch + i, wxDefaultPosition, wxSize(40, 20), wxBORDER_SIMPLE);
    colours->Add(m_swatches[i]);
    m_buttons[i] = new wxButton(this, kIdChangeBack + i, kButtons[i]);
    colours->Add(m_buttons[i]);
  }
  top->Add(colours, 0, wxALL, 8);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* plots = new wxStaticBoxSizer(wxVERTICAL, this, "Plots");
  m_plots = new wxListBox(plots->GetStaticBox(), kIdPlots, wxDefaultPosition, wxSize(160, 140));
  plots->Add(m_plots, 1, wxEXPAND | wxALL, 4);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  m_swatches[3] = new wxPanel(plots->GetStaticBox(), kIdLineSwatch, wxDefaultPosition, wxSize(40, 20),
                              wxBORDER_SIMPLE);
  line->Add(m_swatches[3], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_buttons[3] = new wxButton(plots->GetStaticBox(), kIdChangeLine, "Change &Line...");
  line->Add(m_buttons[3]);
  plots->Add(line, 0, wxALL, 4);
  lower->Add(plots, 1, wxEXPAND | wxRIGHT, 8);
  auto* styles = new wxStaticBoxSizer(wxVERTICAL, this, "Line Style");
  for (int i = 0; i < 5; ++i) {
    // Only the first radio opens a group; the other four join it, so choosing one clears the rest.
    m_styles[i] = new wxRadioButton(styles->GetStaticBox(), kIdSolid + i, kStyleLabels[i],
                                    wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    styles->Add(m_styles[i], 0, wxALL, 3);
  }
  lower->Add(styles, 0, wxEXPAND);
  top->Add(lower, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  // The id range covers 1070 to 1072 only. The line button is 1077, beyond the swatch ids, and
  // needs its own binding.
  Bind(wxEVT_BUTTON, &CPlotPreferencesDlg::OnChangeColour, this, kIdChangeBack, kIdChangeCursor);
  Bind(wxEVT_BUTTON, &CPlotPreferencesDlg::OnChangeColour, this, kIdChangeLine);
  m_plots->Bind(wxEVT_LISTBOX, &CPlotPreferencesDlg::OnSelectPlot, this);
  for (wxRadioButton* radio : m_styles) radio->Bind(wxEVT_RADIOBUTTON, &CPlotPreferencesDlg::OnLineStyle, this);
}

void CPlotPreferencesDlg::SetColors(PLOT_RGB back, PLOT_RGB grid, PLOT_RGB cursor) {
  m_back = back;
  m_grid = grid;
  m_cursor = cursor;
}

void CPlotPreferencesDlg::SetCurves(int count, const std::vector<std::string>& names,
                                    const std::vector<PLOT_PEN>& pens) {
  m_names.clear();
  m_pens.clear();
  // A vector shorter than count leaves both lists empty, so names and pens have equal length:
  // count 3 with two pens gives no curves at all.
  if (count < 1 || names.size() < static_cast<size_t>(count) || pens.size() < static_cast<size_t>(count))
    return;
  m_names.assign(names.begin(), names.begin() + count);
  m_pens.assign(pens.begin(), pens.begin() + count);
}

void CPlotPreferencesDlg::GetColors(PLOT_RGB* back, PLOT_RGB* grid, PLOT_RGB* cursor) const {
  *back = m_back;
  *grid = m_grid;
  *cursor = m_cursor;
}

bool CPlotPreferencesDlg::TransferDataToWindow() {
  // wxWidgets also calls this when it initialises a dialog for showing, so a second run must not
  // append the names twice.
  m_plots->Clear();
  for (const std::string& name : m_names) m_plots->Append(wxString::FromUTF8(name));
  const bool any = !m_names.empty();
  for (wxButton* button : m_buttons) button->Enable(any);
  for (wxRadioButton* radio : m_styles) radio->Enable(any);
  // Selecting from code sends no list event, so ShowSelection has to be called by hand.
  if (any) m_plots->SetSelection(0);
  ShowSelection();
  return true;
}

int CPlotPreferencesDlg::DoModal() {
  TransferDataToWindow();  // a handler answers without showing the dialog
  return MessageSeam::RunModal(*this, "CPlotPreferencesDlg", wxString());
}

void CPlotPreferencesDlg::UpdateSwatches() {
  m_swatches[0]->SetBackgroundColour(ToColour(m_back));
  m_swatches[1]->SetBackgroundColour(ToColour(m_grid));
  m_swatches[2]->SetBackgroundColour(ToColour(m_cursor));
  const int selected = m_plots->GetSelection();
  if (selected >= 0 && selected < GetCurveCount())
    m_swatches[3]->SetBackgroundColour(ToColour(m_pens[selected].colour));
  else
    m_swatches[3]->SetBackgroundColour(GetBackgroundColour());
  // Setting a background colour does not repaint the panel by itself.
  for (wxPanel* swatch : m_swatches) swatch->Refresh();
}

void CPlotPreferencesDlg::ShowSelection() {
  UpdateSwatches();
  const int selected = m_plots->GetSelection();
  if (selected < 0 || selected >= GetCurveCount()) return;
  int index = m_pens[selected].style;
  // An unknown style is shown as solid; the stored pen stays as it was until a radio is clicked.
  if (index < kPlotPenSolid || index > kPlotPenDashDotDot) index = 0;
  m_styles[index]->SetValue(true);
}

bool CPlotPreferencesDlg::ChooseColour(PLOT_RGB* rgb) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToColour(*rgb));
  wxColourDialog dialog(this, &data);
  // Anything but OK leaves the caller's colour untouched, and OnChangeColour then skips the
  // swatches.
  if (MessageSeam::RunModal(dialog, "wxColourDialog", wxString()) != wxID_OK) return false;
  *rgb = FromColour(dialog.GetColourData().GetColour());
  return true;
}

void CPlotPreferencesDlg::OnChangeColour(wxCommandEvent& event) {
  PLOT_RGB* target = nullptr;
  switch (event.GetId()) {
    case kIdChangeBack: target = &m_back; break;
    case kIdChangeGrid: target = &m_grid; break;
    case kIdChangeCursor: target = &m_cursor; break;
    // Only the line button is left here. Without a valid selection target stays null and no colour
    // dialog opens.
    default: {
      const int selected = m_plots->GetSelection();
      if (selected >= 0 && selected < GetCurveCount()) target = &m_pens[selected].colour;
      break;
    }
  }
  if (target != nullptr && ChooseColour(target)) UpdateSwatches();
}

void CPlotPreferencesDlg::OnSelectPlot(wxCommandEvent&) { ShowSelection(); }

void CPlotPreferencesDlg::OnLineStyle(wxCommandEvent& event) {
  const int selected = m_plots->GetSelection();
  if (selected < 0 || selected >= GetCurveCount()) return;
  const int index = event.GetId() - kIdSolid;
  // Id 1081 gives index 2, the dashed style.
  m_pens[selected].style = index >= 0 && index <= kPlotPenDashDotDot ? index : kPlotPenSolid;
}
