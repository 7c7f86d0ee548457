// CAnalysisResolutionDlg: the resampling factor of the next capture opened, shown as frames per second.
#include "soccerapp/program/AnalysisResolutionDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"

namespace {

// Frames per second shown for one step of the factor.
constexpr int kFramesPerStep = 50;

}  // namespace

// The slider starts at kMinResolution and the read-out at "50", which agree with the initial
// m_nResolution of 1 (1 x 50).
CAnalysisResolutionDlg::CAnalysisResolutionDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Analysis Resolution") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* readOut = new wxBoxSizer(wxHORIZONTAL);
  readOut->Add(new wxStaticText(this, wxID_ANY, "Frames per Second:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  // The fixed width with wxST_NO_AUTORESIZE keeps the label's size when its text grows from "50"
  // to "250".
  m_readOut = new wxStaticText(this, kReadOutId, "50", wxDefaultPosition, wxSize(40, -1), wxST_NO_AUTORESIZE);
  readOut->Add(m_readOut, 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(readOut, 0, wxALL, 8);
  m_slider = new wxSlider(this, kSliderId, kMinResolution, kMinResolution, kMaxResolution, wxDefaultPosition,
                          wxSize(220, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  m_slider->SetLineSize(1);
  m_slider->SetPageSize(1);
  m_slider->SetTickFreq(1);
  top->Add(m_slider, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* ends = new wxBoxSizer(wxHORIZONTAL);
  // The end labels are literals for 1 x 50 and 5 x 50; they must change along with the limits or
  // kFramesPerStep.
  ends->Add(new wxStaticText(this, wxID_ANY, "50"), 0);
  ends->AddStretchSpacer();
  ends->Add(new wxStaticText(this, wxID_ANY, "250"), 0);
  top->Add(ends, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  Bind(wxEVT_SLIDER, &CAnalysisResolutionDlg::OnSlider, this, kSliderId);
}

// Clamps first, so field, slider and read-out agree: 9 becomes 5 and shows "250".
// wxSlider::SetValue sends no slider event, hence the explicit ShowReadOut.
void CAnalysisResolutionDlg::SetResolution(int resolution) {
  m_nResolution = std::clamp(resolution, kMinResolution, kMaxResolution);
  m_slider->SetValue(m_nResolution);
  ShowReadOut(m_nResolution);
}

int CAnalysisResolutionDlg::DoModal() {
  // Moves the slider back to the stored value, since dragging alone never changes m_nResolution
  // and a cancelled run may have left it elsewhere.
  SetResolution(m_nResolution);
  const int result = MessageSeam::RunModal(*this, "CAnalysisResolutionDlg", wxString());
  if (result == wxID_OK) m_nResolution = m_slider->GetValue();
  return result;
}

// Dragging updates only the text; the factor is stored after wxID_OK in DoModal.
void CAnalysisResolutionDlg::OnSlider(wxCommandEvent&) { ShowReadOut(m_slider->GetValue()); }

// Factor 3, for example, shows as "150".
void CAnalysisResolutionDlg::ShowReadOut(int resolution) {
  m_readOut->SetLabel(wxString::Format("%d", resolution * kFramesPerStep));
}
