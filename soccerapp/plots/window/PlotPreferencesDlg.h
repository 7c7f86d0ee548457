// CPlotPreferencesDlg: the Plot Preferences dialog: back, grid and cursor colours, one line colour and style per curve.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "soccerapp/plots/XYWaveData.h"

class wxListBox;
class wxPanel;
class wxRadioButton;
class wxButton;

// Edits copies of the plot's colours and pens; the control takes them back
// on OK. Without curves the list is empty and every change button is off,
// so nothing changes.
class CPlotPreferencesDlg : public wxDialog {
 public:
  enum {
    kIdChangeBack = 1070,
    kIdChangeGrid = 1071,
    kIdChangeCursor = 1072,
    kIdBackSwatch = 1073,
    kIdGridSwatch = 1074,
    kIdCursorSwatch = 1075,
    kIdLineSwatch = 1076,
    kIdChangeLine = 1077,
    kIdPlots = 1078,
    kIdSolid = 1079,  // .. 1083 DashDotDotted
  };

  explicit CPlotPreferencesDlg(wxWindow* parent);

  void SetColors(PLOT_RGB back, PLOT_RGB grid, PLOT_RGB cursor);
  // Copies names and pens; a count below 1 copies nothing.
  void SetCurves(int count, const std::vector<std::string>& names, const std::vector<PLOT_PEN>& pens);
  void GetColors(PLOT_RGB* back, PLOT_RGB* grid, PLOT_RGB* cursor) const;
  const std::vector<PLOT_PEN>& GetPens() const { return m_pens; }
  int GetCurveCount() const { return static_cast<int>(m_pens.size()); }

  // Fills the list, selects the first curve and shows its colour and style.
  bool TransferDataToWindow() override;
  // Through the message seam (kind "CPlotPreferencesDlg").
  int DoModal();

 private:
  void OnChangeColour(wxCommandEvent& event);
  void OnSelectPlot(wxCommandEvent& event);
  void OnLineStyle(wxCommandEvent& event);
  void ShowSelection();
  void UpdateSwatches();
  bool ChooseColour(PLOT_RGB* rgb);

  PLOT_RGB m_back = 0;
  PLOT_RGB m_grid = 0;
  PLOT_RGB m_cursor = 0;
  std::vector<std::string> m_names;
  std::vector<PLOT_PEN> m_pens;
  wxListBox* m_plots = nullptr;
  wxPanel* m_swatches[4] = {};
  wxRadioButton* m_styles[5] = {};
  wxButton* m_buttons[4] = {};
};
