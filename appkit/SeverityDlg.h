// CSeverityDlg: a message titled and illustrated by its severity, with one OK button.
#pragma once

#include "appkit/MessageDlg.h"

// Severity 0 "Warning" (kit bitmap 181), 1 "Info" (184), 2 "Fatal Error"
// (182); any other severity shows no icon and the title "Application Error
// Dialog". The error reporters show every entry through it.
class CSeverityDlg : public CMessageDlg {
 public:
  explicit CSeverityDlg(wxWindow* parent);
  void SetText(const wxString& text, int severity);
  int GetSeverity() const { return m_nSeverity; }

  static wxString TitleOf(int severity);
  static int IconOf(int severity);

 protected:
  const char* GetKind() const override { return "CSeverityDlg"; }
  wxString GetDialogTitle() const override { return TitleOf(m_nSeverity); }
  MESSAGE_DLG_GEOMETRY CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                    int screenHeight) const override;
  void CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) override;

 private:
  int m_nSeverity = -1;
};
