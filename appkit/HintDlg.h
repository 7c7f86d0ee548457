// CHintDlg: a hint with OK and a check box that stops it from being shown again.
#pragma once

#include "appkit/MessageDlg.h"

// Title "Info", the information icon (kit bitmap 184). After DoModal the
// caller reads the don't-display-again flag: each click on the check box
// flips it.
class CHintDlg : public CMessageDlg {
 public:
  static constexpr int kCheckId = 1230;
  static constexpr const char* kCheckText = "Don't display this message again ?";

  explicit CHintDlg(wxWindow* parent);
  void SetText(const wxString& text) { SetMessage(text); }
  unsigned char GetDontDisplayAgain() const { return m_bDontDisplay; }
  // The check box's click: 1 when it was not 1, else 0.
  void OnDontDisplayAgain();

 protected:
  const char* GetKind() const override { return "CHintDlg"; }
  wxString GetDialogTitle() const override { return "Info"; }
  MESSAGE_DLG_GEOMETRY CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                    int screenHeight) const override;
  void CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) override;

 private:
  unsigned char m_bDontDisplay = 0;
};
