// CCustomizationDlg: the golfer's name, clothing configuration, gender, skin tone and club type.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

class CTeevoDoc;
class CUSTOMIZATION_DB;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// Names as the body model stores them. Init maps the golfer's names through
// the tables without regard to case ("skin0" reads as "skin2"); the getters
// write the table's spelling. Opening reads the customisation database
// (owned by the dialog) to step through the clothing configurations;
// OK with an empty player name shows warning 5032 and keeps the dialog open.
class CCustomizationDlg : public wxDialog {
 public:
  static constexpr int kOkId = 1188;
  static constexpr int kCancelId = 1229;
  static constexpr int kPlayerNameId = 1226;
  static constexpr int kPreviousId = 1227;
  static constexpr int kNextId = 1228;
  static constexpr int kClothId = 1104;
  static constexpr int kMaleId = 1119;
  static constexpr int kFemaleId = 1121;
  static constexpr int kFirstSwatchId = 1218;
  static constexpr int kFirstSkinId = 1222;
  static constexpr int kWoodId = 1160;
  static constexpr int kIronId = 1164;
  static constexpr int kPutterId = 1180;
  static constexpr int kMaxName = 60;
  static constexpr int kEmptyName = 5032;
  static constexpr int kNotCustomizable = 5033;

  explicit CCustomizationDlg(wxWindow* parent);
  ~CCustomizationDlg() override;

  // 0 (the dialog must not run) when the club, skin or gender is not in its table.
  int Init(const char* subject, const char* figureSet, const char* club, const char* skin, const char* gender);
  void SetDocument(CTeevoDoc* document) { m_pDocument = document; }
  // Where the database files are read (the program folder).
  void SetProgramFolder(const std::string& folder) { m_strProgramFolder = folder; }

  // Reads the database and the current configuration (a failure the error
  // reporter stops on gives wxID_CANCEL), then runs modally through the
  // message seam until OK is accepted or the dialog is cancelled.
  int DoModal();
  // OK pressed: the controls' values taken; false (5032 shown) for an empty name.
  bool AcceptOk();

  // The table name of the chosen value: 0 and nothing written outside the
  // table; else 1 with at most size - 1 characters and a terminator.
  int GetClubTypeName(char* buffer, int size) const;
  int GetSkinToneName(char* buffer, int size) const;
  int GetGenderName(char* buffer, int size) const;
  int GetPlayerName(char* buffer, int size) const;
  int GetClothName(char* buffer, int size) const;

  // The clothing configuration steps, as "<-" and "->" do.
  void PreviousConfiguration();
  void NextConfiguration();

  int m_nClubType = 0;
  int m_nSkinTone = 0;
  int m_nGender = 0;
  wxString m_strCloth;
  wxString m_strPlayerName;

 private:
  bool ReadDatabase();
  void ShowConfiguration();
  void OnClubRadio(wxCommandEvent& event);
  void OnSkinRadio(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  std::unique_ptr<CUSTOMIZATION_DB> m_pDatabase;
  std::string m_strProgramFolder;
  CTeevoDoc* m_pDocument = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxStaticText* m_cloth = nullptr;
  wxRadioButton* m_gender[2] = {};
  wxRadioButton* m_skin[4] = {};
  wxRadioButton* m_club[3] = {};
};
