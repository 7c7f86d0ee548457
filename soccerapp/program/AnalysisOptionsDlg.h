// CAnalysisOptionsDlg: the display units of linear measures, time, velocity, angle and angular velocity.
#pragma once

#include <wx/dialog.h>

class wxComboBox;

// Five editable combo boxes whose sorted lists hold the display texts of one
// unit family each (SportUnits.h). Each opens showing the text of the id it is
// given, or of its family's first id when the id is not the family's. After
// OK each getter answers the family's id whose display text equals its
// combo's text exactly, or the family's first id (a typed text that is no
// unit's).
class CAnalysisOptionsDlg : public wxDialog {
 public:
  static constexpr int kLengthId = 1262;
  static constexpr int kTimeId = 1263;
  static constexpr int kVelocityId = 1264;
  static constexpr int kAngleId = 1265;
  static constexpr int kAngularVelocityId = 1266;

  CAnalysisOptionsDlg(int lengthUnit, int timeUnit, int velocityUnit, int angleUnit, int angularVelocityUnit,
                      wxWindow* parent);

  // Runs modally through the message seam; on wxID_OK the combos' texts are
  // taken, otherwise nothing is.
  int DoModal();

  int GetLengthUnit() const;
  int GetTimeUnit() const;
  int GetVelocityUnit() const;
  int GetAngleUnit() const;
  int GetAngularVelocityUnit() const;

  bool TransferDataFromWindow() override;

 private:
  enum { kLength, kTime, kVelocity, kAngle, kAngularVelocity, kFamilies };
  int FindUnit(int family) const;

  wxString m_texts[kFamilies];
  wxComboBox* m_combos[kFamilies] = {};
};
