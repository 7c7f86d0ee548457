// CAnalysisResolutionDlg: the resampling factor of the next capture opened, shown as frames per second.
#pragma once

#include <wx/dialog.h>

class wxSlider;
class wxStaticText;

// A slider of 1 to 5 with a read-out of the factor times 50 ("50" to "250").
// The caller sets the resolution, runs the dialog and on wxID_OK reads it.
class CAnalysisResolutionDlg : public wxDialog {
 public:
  static constexpr int kSliderId = 1190;
  static constexpr int kReadOutId = 1191;
  static constexpr int kMinResolution = 1;
  static constexpr int kMaxResolution = 5;

  explicit CAnalysisResolutionDlg(wxWindow* parent);

  // A value outside 1..5 is taken as the nearest end.
  void SetResolution(int resolution);
  int GetResolution() const { return m_nResolution; }

  // Runs modally through the message seam; on wxID_OK the resolution is the
  // slider's position, otherwise it stays what it was set to.
  int DoModal();

 private:
  void OnSlider(wxCommandEvent& event);
  void ShowReadOut(int resolution);

  int m_nResolution = 1;
  wxSlider* m_slider = nullptr;
  wxStaticText* m_readOut = nullptr;
};
