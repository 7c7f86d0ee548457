// CPlayDelayDlg: the Play Delay dialog that edits how long each shown frame waits.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// One whole number, the delay in units of 10 ms per shown frame, in the edit
// box 1102 (label "Delay"), with OK and Cancel. OK accepts only 0..100 (at
// most one second a frame): anything else is said in a message box and the
// dialog stays open with the text selected.
class CPlayDelayDlg : public wxDialog {
 public:
  static constexpr int kDelayId = 1102;
  // The dialog's unit in milliseconds (the document keeps the delay in ms).
  static constexpr int kUnitMs = 10;
  static constexpr int kMinDelay = 0;
  static constexpr int kMaxDelay = 100;
  static constexpr const char* kOutOfRange = "Please enter a whole number from 0 to 100.";

  explicit CPlayDelayDlg(wxWindow* parent);

  void SetDelay(int delay);
  int GetDelay() const { return m_nDelay; }
  // Runs modally through the message seam until the delay is accepted or the
  // dialog is cancelled: wxID_OK (GetDelay holds the delay) or wxID_CANCEL.
  int DoModal();

  // The delay a text gives, or false when it is no whole number in 0..100.
  static bool ParseDelay(const wxString& text, int* delay);

 private:
  // Takes the box's text; false (after saying why) when it is refused.
  bool Accept();
  void OnOk(wxCommandEvent& event);

  int m_nDelay = 0;
  wxTextCtrl* m_edit = nullptr;
};
