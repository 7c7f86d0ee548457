// CLoadingDlg: the modeless "Loading..." dialog with three progress bars.
#pragma once

#include <wx/dialog.h>

class wxGauge;

// The document opening a file creates it, writes the three percentages
// (0..100) directly, calls UpdateProgress and Repaint after each change, and
// destroys it (Destroy) when the file is open. It belongs to the main
// window (the window manager keeps it with that window, never above the
// program's messages), and it hides itself before any message box or modal
// dialog is shown, for good: a message during an open is never covered.
class CLoadingDlg : public wxDialog {
 public:
  static constexpr int kKinematicsId = 1171;
  static constexpr int kGeometryId = 1173;
  static constexpr int kBuildingId = 1174;

  CLoadingDlg() = default;
  ~CLoadingDlg() override;

  // Makes the window (shown) over parent; false when it cannot be made.
  bool Create(wxWindow* parent);
  bool Destroy() override;
  // With flag true and the window made: each bar gets the range 0..100 and
  // its percentage.
  void UpdateProgress(bool flag);
  // Paints the window at once (no events are pumped while a file loads).
  void Repaint();

  int m_nKinematics = 0;
  int m_nGeometry = 0;
  int m_nBuilding = 0;

  wxGauge* GetBar(int index) const { return m_bars[index]; }

 private:
  void ForgetMessages();

  wxGauge* m_bars[3] = {nullptr, nullptr, nullptr};
  int m_nBeforeShow = 0;
};
