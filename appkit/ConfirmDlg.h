// CConfirmDlg: the confirmation message with OK and Cancel.
#pragma once

#include "appkit/MessageDlg.h"

// Title "Confirm", the question icon (kit bitmap 183). DoModal answers
// wxID_OK or wxID_CANCEL.
class CConfirmDlg : public CMessageDlg {
 public:
  explicit CConfirmDlg(wxWindow* parent);
  void SetText(const wxString& text) { SetMessage(text); }

 protected:
  const char* GetKind() const override { return "CConfirmDlg"; }
  wxString GetDialogTitle() const override { return "Confirm"; }
  MESSAGE_DLG_GEOMETRY CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                    int screenHeight) const override;
  void CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) override;
};
