// CWelcomeDlg: the Welcome dialog shown at start-up and by File Open, from the program's table.
#pragma once

#include <wx/dialog.h>

class wxButton;

// The program's texts and pictures (CKitBitmaps ids) of its Welcome dialog.
struct KIT_WELCOME_TABLE {
  const char* title;          // the caption
  const char* group;          // the group box around the choices
  const char* documentsLine;  // the line on how many documents may be open
  const char* diskCaption;    // beside the first picture (a file from the disk)
  const char* modelCaption;   // beside the second picture (a model file)
  int diskPicture;
  int modelPicture;
  int logo;  // beside "Powered by", in the 3D colours (LoadMapped)
};

// The program's title: two clickable pictures (open a file from the disk:
// choice 1; open a model file: choice 2), "Close" (ends with Cancel) and, in
// the start-up form, "Exit Application" in its place (choice 3). A choice
// ends the dialog with OK; Enter ends it with OK and the choice unchanged (0).
class CWelcomeDlg : public wxDialog {
 public:
  static constexpr int kDiskChoiceId = 1212;
  static constexpr int kModelChoiceId = 1213;
  static constexpr int kExitId = 1099;

  CWelcomeDlg(wxWindow* parent, const KIT_WELCOME_TABLE& table, bool startup);
  ~CWelcomeDlg() override;

  // Through the message seam: wxID_OK or wxID_CANCEL.
  int DoModal();
  int GetChoice() const { return m_nChoice; }
  // A choice made without the dialog on screen (scripted runs, tests).
  void SetChoice(int choice) { m_nChoice = choice; }
  bool IsStartup() const { return m_bStartup; }
  // The start-up form shows "Exit Application" instead of "Close".
  void SetStartup(bool startup);

 private:
  void Choose(int choice);
  // Grows the client area back to what the choices need and centres the
  // dialog on its parent.
  void Refit();
  void OnParentSize(wxSizeEvent& event);
  void OnCharHook(wxKeyEvent& event);

  int m_nChoice = 0;
  int m_nRefits = 0;
  bool m_bStartup;
  wxButton* m_close = nullptr;
  wxButton* m_exit = nullptr;
};
