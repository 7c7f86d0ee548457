// CLoadingDlg: the modeless "Loading..." dialog with three progress bars.
#pragma once

#include <wx/dialog.h>

class wxGauge;

// The document opening a file creates it, writes the three percentages
// (0..100) directly, calls UpdateProgress and Repaint after each change, and
// destroys it (Destroy) when the file is open. It has no parent window.
class CLoadingDlg : public wxDialog {
 public:
  static constexpr int kKinematicsId = 1171;
  static constexpr int kGeometryId = 1173;
  static constexpr int kBuildingId = 1174;

  CLoadingDlg() = default;

  // Makes the window (shown); false when it cannot be made.
  bool Create();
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
  wxGauge* m_bars[3] = {nullptr, nullptr, nullptr};
};
