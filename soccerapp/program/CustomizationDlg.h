// CCustomizationDlg: the player's name, clothing configuration, gender and skin tone, stepped through the table database.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

class CDBDatabase;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// Edits four names as the body model keeps them: the player name, the
// clothing configuration (a row of table "configuracion" of the "Tennis"
// database, read from <program folder>/../files/materials/tennisDB.dtb), the
// gender ("male", "female") and the skin tone ("skin1" to "skin4"; "skin0"
// reads as "skin2"). Gender and skin are looked up without regard to case and
// written back as the tables spell them. Both texts are kept to at most 60
// characters. The dialog only edits the names: the caller stores them and
// rebuilds the figure.
//
// Use: SetCustomization with the body model's names (false: 5033 was shown,
// do not run it), DoModal, and on wxID_OK read the four getters. Every
// message goes through MessageSeam; a database error shows its text and ends
// the dialog as cancelled.
class CCustomizationDlg : public wxDialog {
 public:
  static constexpr int kPlayerNameId = 1226;
  static constexpr int kPreviousId = 1227;
  static constexpr int kClothId = 1104;
  static constexpr int kNextId = 1228;
  static constexpr int kMaleId = 1119;
  static constexpr int kFemaleId = 1121;
  static constexpr int kFirstSkinId = 1222;    // 1222 to 1225
  static constexpr int kFirstSwatchId = 1218;  // 1218 to 1221
  static constexpr int kOkId = 1188;
  static constexpr int kCancelId = 1229;
  static constexpr int kMaxName = 60;
  // The table of clothing configurations.
  static constexpr const char* kClothTable = "configuracion";

  explicit CCustomizationDlg(wxWindow* parent);
  ~CCustomizationDlg() override;

  // Takes the body model's names. An unknown gender or skin name shows 5033
  // and answers false with nothing changed.
  bool SetCustomization(const char* player, const char* cloth, const char* skin, const char* gender);
  // Where the database is read from (default: the program folder).
  void SetProgramFolder(const wxString& folder) { m_programFolder = folder; }

  // Reads the database (an error: its text shown, wxID_CANCEL), then runs
  // modally through the message seam until OK is accepted or the dialog is
  // cancelled.
  int DoModal();
  // OK pressed: the controls' values taken and checked; false (and the
  // message shown) for a text over 60 characters or an empty player name.
  bool AcceptOk();
  // "<-" and "->": the row before or after the current one; the first and
  // last rows stay. A database error shows its text and cancels the dialog.
  void PreviousConfiguration();
  void NextConfiguration();

  // The chosen names (UTF-8); gender and skin null when their index is
  // outside the table.
  std::string GetPlayerName() const;
  std::string GetClothName() const;
  const char* GetGenderName() const;
  const char* GetSkinName() const;

  int GetSkinTone() const { return m_nSkinTone; }
  int GetGender() const { return m_nGender; }

 private:
  struct DB_DELETER {
    void operator()(CDBDatabase* database) const;
  };
  bool ReadDatabase();
  void StepConfiguration(bool forward);
  void Cancel();
  void ShowText(const char* text, long icon);
  void OnSkinTone(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  int m_nSkinTone = 0;
  int m_nGender = 0;
  wxString m_strCloth;
  wxString m_strPlayerName;
  wxString m_programFolder;
  std::unique_ptr<CDBDatabase, DB_DELETER> m_pDatabase;
  // A database error while stepping ended the dialog.
  bool m_bCancelled = false;

  wxTextCtrl* m_name = nullptr;
  wxStaticText* m_cloth = nullptr;
  wxRadioButton* m_gender[2] = {};
  wxRadioButton* m_skin[4] = {};
};
