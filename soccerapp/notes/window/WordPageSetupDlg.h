// CWordPageSetupDlg: the notes' Page Setup: the paper, its orientation and the page margins in thousandths of an inch.
#pragma once

#include <vector>

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include "soccerapp/notes/WordFileRules.h"

class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// Opens with the view's margins (twips) shown in thousandths of an inch,
// each rounded to the nearest 10 (1440 twips show 1000, 1000 twips 690),
// and the paper and orientation of the print data; after OK the margins
// come back in twips (the thousandths rounded to ten again, x 1440 / 1000)
// and the print data holds the paper and orientation chosen. The margin
// fields are named "left", "right", "top" and "bottom"; a field that holds
// no whole number from 0 to 99999 keeps the dialog open, saying which, and
// so do margins that leave less than an inch of text across or down the
// paper chosen in its orientation (the message names the paper and its
// size). A margin too large for its field shows as 99999.
class CWordPageSetupDlg : public wxDialog {
 public:
  CWordPageSetupDlg(wxWindow* parent, const WORD_MARGINS& margins, const wxPrintData& printData);

  // After OK: the margins and the print data chosen.
  WORD_MARGINS GetMargins() const;
  wxPrintData GetPrintData() const;

  bool TransferDataFromWindow() override;

 private:
  wxChoice* m_paper = nullptr;
  wxRadioBox* m_orientation = nullptr;
  wxTextCtrl* m_left = nullptr;
  wxTextCtrl* m_right = nullptr;
  wxTextCtrl* m_top = nullptr;
  wxTextCtrl* m_bottom = nullptr;
  wxPrintData m_printData;
  // The paper of each entry of the paper list.
  std::vector<wxPaperSize> m_papers;
};
