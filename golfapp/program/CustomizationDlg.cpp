// CCustomizationDlg: the golfer's name, clothing configuration, gender, skin tone and club type.
#include "golfapp/program/CustomizationDlg.h"

#include <strings.h>

#include <cstring>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appkit/ErrorReporter.h"
#include "core/error_exception.h"
#include "core/str.h"
#include "golfapp/CustomizationDb.h"
#include "golfapp/CustomizationPaths.h"
#include "platform/message_seam.h"

namespace {

// Lets the user edit the golfer's name, clothing, gender, skin tone and club, holding the choices
// as indices into the name tables below. Init turns names into indices and must succeed before
// DoModal, which fills the controls, loads the database and runs the dialog until an answer is
// accepted. The arrow buttons step the database's current configuration and copy its name to the
// label. The getters turn the members back into names, so they give what was last taken from the
// controls.
const char* const kClubNames[] = {"wood_0_0_0", "iron_0_0_0", "putter_0_0_0"};
// The position in a table is the stored value and also the index of its radio button, so tables,
// swatches and button arrays must keep one order: "skin3" is value 2, kSwatches[2] and m_skin[2].
const char* const kSkinNames[] = {"skin1", "skin2", "skin3", "skin4"};
const char* const kGenderNames[] = {"male", "female"};
const wxColour kSwatches[] = {wxColour(255, 230, 181), wxColour(255, 255, 255), wxColour(132, 82, 57),
                              wxColour(32, 16, 0)};

// The index of name in the table (case ignored), -1 when absent.
template <std::size_t N>
int FindName(const char* const (&table)[N], const char* name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (strcasecmp(table[i], name) == 0) return int(i);
  }
  return -1;
}

// Rejects a bad index before the table is touched. strncpy adds no terminator when the name fills
// the space, so the last byte is set by hand: "wood_0_0_0" with size 5 gives "wood".
template <std::size_t N>
int WriteTableName(const char* const (&table)[N], int value, char* buffer, int size) {
  if (value < 0 || value >= int(N) || buffer == nullptr || size < 1) return 0;
  std::strncpy(buffer, table[value], std::size_t(size - 1));
  buffer[size - 1] = '\0';
  return 1;
}

// size counts UTF-8 bytes, while kMaxName counts characters: 60 two-byte letters need a buffer of
// 121.
int WriteText(const wxString& text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  // Kept in a local so that the bytes live until the copy below is done.
  const wxScopedCharBuffer utf8 = text.utf8_str();
  std::strncpy(buffer, utf8.data(), std::size_t(size - 1));
  buffer[size - 1] = '\0';
  return 1;
}

// The last checked button of a group, 0 when none.
template <std::size_t N>
int CheckedIndex(wxRadioButton* const (&buttons)[N]) {
  int value = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (buttons[i]->GetValue()) value = int(i);
  }
  return value;
}

}  // namespace

CCustomizationDlg::CCustomizationDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Customization") {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, "Player Name");
  m_name = new wxTextCtrl(nameBox->GetStaticBox(), kPlayerNameId);
  m_name->SetMaxLength(kMaxName);
  nameBox->Add(m_name, 0, wxEXPAND | wxALL, 4);
  top->Add(nameBox, 0, wxEXPAND | wxALL, 6);

  auto* clothBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Cloth Model");
  clothBox->Add(new wxButton(clothBox->GetStaticBox(), kPreviousId, "<-", wxDefaultPosition, wxSize(40, -1)), 0,
                wxALL, 4);
  m_cloth = new wxStaticText(clothBox->GetStaticBox(), kClothId, "Cloth", wxDefaultPosition, wxSize(180, -1),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  clothBox->Add(m_cloth, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
  clothBox->Add(new wxButton(clothBox->GetStaticBox(), kNextId, "->", wxDefaultPosition, wxSize(40, -1)), 0,
                wxALL, 4);
  top->Add(clothBox, 0, wxEXPAND | wxALL, 6);

  auto* genderBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Gender");
  // wxRB_GROUP starts a new group and the buttons created after it join it, so the first button of
  // each set carries the flag and creation order matters.
  m_gender[0] = new wxRadioButton(genderBox->GetStaticBox(), kMaleId, "&Male", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
  m_gender[1] = new wxRadioButton(genderBox->GetStaticBox(), kFemaleId, "&Female");
  for (wxRadioButton* b : m_gender) genderBox->Add(b, 0, wxALL, 4);
  top->Add(genderBox, 0, wxEXPAND | wxALL, 6);

  auto* skinBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Skin Tone");
  for (int i = 0; i < 4; ++i) {
    auto* swatch = new wxPanel(skinBox->GetStaticBox(), kFirstSwatchId + i, wxDefaultPosition, wxSize(24, 24),
                               wxBORDER_SIMPLE);
    swatch->SetBackgroundColour(kSwatches[i]);
    m_skin[i] = new wxRadioButton(skinBox->GetStaticBox(), kFirstSkinId + i, wxString(), wxDefaultPosition,
                                  wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    skinBox->Add(swatch, 0, wxALL, 4);
    skinBox->Add(m_skin[i], 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  }
  top->Add(skinBox, 0, wxEXPAND | wxALL, 6);

  auto* clubBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Club Type");
  m_club[0] = new wxRadioButton(clubBox->GetStaticBox(), kWoodId, "Woo&d", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
  m_club[1] = new wxRadioButton(clubBox->GetStaticBox(), kIronId, "&Iron");
  m_club[2] = new wxRadioButton(clubBox->GetStaticBox(), kPutterId, "&Putter");
  for (wxRadioButton* b : m_club) clubBox->Add(b, 0, wxALL, 4);
  top->Add(clubBox, 0, wxEXPAND | wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // OK is the default button: Return presses it.
  auto* ok = new wxButton(this, kOkId, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 6);
  SetSizerAndFit(top);
  // The buttons use the program's own ids instead of wxID_OK and wxID_CANCEL, so wxWidgets has to
  // be told which one Escape presses and which one accepts.
  SetEscapeId(kCancelId);
  SetAffirmativeId(kOkId);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviousConfiguration(); }, kPreviousId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NextConfiguration(); }, kNextId);
  // OnOk does not skip the event, so the default handling of the affirmative button, which would
  // close the dialog, does not run and an empty name can keep it open.
  Bind(wxEVT_BUTTON, &CCustomizationDlg::OnOk, this, kOkId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, kCancelId);
  Bind(wxEVT_RADIOBUTTON, &CCustomizationDlg::OnClubRadio, this, kWoodId);
  Bind(wxEVT_RADIOBUTTON, &CCustomizationDlg::OnClubRadio, this, kIronId);
  Bind(wxEVT_RADIOBUTTON, &CCustomizationDlg::OnClubRadio, this, kPutterId);
  for (int i = 0; i < 4; ++i) Bind(wxEVT_RADIOBUTTON, &CCustomizationDlg::OnSkinRadio, this, kFirstSkinId + i);
  // Leaving the name field takes over all the controls' values, not just the name. Skip passes the
  // event on, which the native text control needs for its own focus handling.
  m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    TransferDataFromWindow();
    event.Skip();
  });
}

// Defined here, where CUSTOMIZATION_DB is a complete type; the header merely declares it, and the
// unique_ptr must be able to delete it.
CCustomizationDlg::~CCustomizationDlg() = default;

// The lookups go into locals first, so a refused call leaves the members as they were.
// "Iron_0_0_0", "SKIN0" and "Male" give club 1, skin tone 1 and gender 0. The figure set is not
// checked here; ReadDatabase tries to select it later.
int CCustomizationDlg::Init(const char* subject, const char* figureSet, const char* club, const char* skin,
                            const char* gender) {
  const int clubType = FindName(kClubNames, club);
  int skinTone = FindName(kSkinNames, skin);
  if (skinTone < 0 && strcasecmp(skin, "skin0") == 0) skinTone = 1;
  const int genderValue = FindName(kGenderNames, gender);
  if (clubType < 0 || skinTone < 0 || genderValue < 0) return 0;
  m_nClubType = clubType;
  m_nSkinTone = skinTone;
  m_nGender = genderValue;
  m_strCloth = wxString::FromUTF8(figureSet).Left(kMaxName);
  m_strPlayerName = wxString::FromUTF8(subject).Left(kMaxName);
  return 1;
}

// ChangeValue sets the text without sending a change event. The indices are public members, so
// they are checked before use: a gender other than 1 shows as male, and a skin or club out of
// range leaves its buttons alone.
bool CCustomizationDlg::TransferDataToWindow() {
  m_name->ChangeValue(m_strPlayerName);
  m_cloth->SetLabel(m_strCloth);
  m_gender[m_nGender == 1 ? 1 : 0]->SetValue(true);
  if (m_nSkinTone >= 0 && m_nSkinTone < 4) m_skin[m_nSkinTone]->SetValue(true);
  if (m_nClubType >= 0 && m_nClubType < 3) m_club[m_nClubType]->SetValue(true);
  return true;
}

bool CCustomizationDlg::TransferDataFromWindow() {
  m_strPlayerName = m_name->GetValue().Left(kMaxName);
  m_nGender = CheckedIndex(m_gender);
  m_nSkinTone = CheckedIndex(m_skin);
  m_nClubType = CheckedIndex(m_club);
  return true;
}

// Starts from a fresh database on each opening. Both a failed read and a configuration that cannot
// be selected are put to the reporter: when Run answers true the dialog opens all the same,
// otherwise DoModal gives up. The reporter gets the parent window because this dialog is not
// running yet.
bool CCustomizationDlg::ReadDatabase() {
  const CErrorReporter reporter(m_strProgramFolder, GetParent());
  m_pDatabase = std::make_unique<CUSTOMIZATION_DB>();
  const CUSTOMIZATION_PATHS paths = GetCustomizationReadPaths(m_strProgramFolder.c_str());
  if (m_pDatabase->Read(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()) != 1 &&
      !reporter.Run()) {
    return false;
  }
  if (m_pDatabase->SelectConfiguration(m_strCloth.utf8_str()) != 1 && !reporter.Run()) return false;
  return true;
}

// The controls are filled before the database is read, so the label first shows the name given to
// Init. An accepted OK button passes AcceptOk twice, in OnOk and again in the loop; the second
// pass just takes the same values once more.
int CCustomizationDlg::DoModal() {
  TransferDataToWindow();
  if (!ReadDatabase()) return wxID_CANCEL;
  for (;;) {
    const int result = MessageSeam::RunModal(*this, "CCustomizationDlg", m_strPlayerName);
    // A real OK button ends the dialog only once accepted; an answer given
    // through the seam is checked here the same way.
    if (result != wxID_OK) return result;
    if (AcceptOk()) return wxID_OK;
  }
}

// The reporter displays what is on the error stack, so the code is pushed first. Its answer is
// ignored, since an empty name is refused whatever the user replies.
bool CCustomizationDlg::AcceptOk() {
  TransferDataFromWindow();
  if (!m_strPlayerName.empty()) return true;
  ErrorStackPush(0, kEmptyName, "");
  CErrorReporter(m_strProgramFolder, this).Run();
  return false;
}

void CCustomizationDlg::OnOk(wxCommandEvent&) {
  if (AcceptOk()) EndModal(wxID_OK);
}

void CCustomizationDlg::OnClubRadio(wxCommandEvent&) {
  const int value = CheckedIndex(m_club);
  // An event that leaves the choice unchanged returns before the repaint.
  if (value == m_nClubType) return;
  m_nClubType = value;
  Refresh();
}

void CCustomizationDlg::OnSkinRadio(wxCommandEvent&) { m_nSkinTone = CheckedIndex(m_skin); }

void CCustomizationDlg::PreviousConfiguration() {
  // There is no database until DoModal has read it, and this method is public, so it may be called
  // earlier.
  if (!m_pDatabase) return;
  m_pDatabase->PreviousConfiguration();
  ShowConfiguration();
}

void CCustomizationDlg::NextConfiguration() {
  if (!m_pDatabase) return;
  m_pDatabase->NextConfiguration();
  ShowConfiguration();
}

void CCustomizationDlg::ShowConfiguration() {
  STRING name;
  if (m_pDatabase->GetCurrentConfigurationName(name) != 1) return;
  // Cut to the same length as in Init, so that a long name compares equal to the stored one and
  // the label is not set again needlessly. If no current name can be had, the old one stays.
  const wxString current = wxString::FromUTF8(name.GetText()).Left(kMaxName);
  if (current == m_strCloth) return;
  m_strCloth = current;
  m_cloth->SetLabel(m_strCloth);
}

int CCustomizationDlg::GetClubTypeName(char* buffer, int size) const {
  return WriteTableName(kClubNames, m_nClubType, buffer, size);
}

int CCustomizationDlg::GetSkinToneName(char* buffer, int size) const {
  return WriteTableName(kSkinNames, m_nSkinTone, buffer, size);
}

int CCustomizationDlg::GetGenderName(char* buffer, int size) const {
  return WriteTableName(kGenderNames, m_nGender, buffer, size);
}

int CCustomizationDlg::GetPlayerName(char* buffer, int size) const { return WriteText(m_strPlayerName, buffer, size); }

int CCustomizationDlg::GetClothName(char* buffer, int size) const { return WriteText(m_strCloth, buffer, size); }
