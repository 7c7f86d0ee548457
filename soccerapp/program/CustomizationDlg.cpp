// CCustomizationDlg: the player's name, clothing configuration, gender and skin tone, stepped through the table database.
#include "soccerapp/program/CustomizationDlg.h"

#include <strings.h>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

#include "core/str.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccermodels/db_api.h"
#include "soccermodels/db_error_handle.h"

namespace {

// Runs a modal dialog that edits four names, keeping a working copy in members and moving it to
// and from the controls. SetCustomization fills the members; DoModal writes them to the controls,
// loads the database and loops until an answer is accepted or cancelled; the getters then hand the
// result back. The arrow buttons change the clothing name directly and repaint its label, whereas
// player name, gender and skin are read back from the controls. Gender and skin are held as
// indexes into the name tables below, so the order of the radio buttons and of the tables must
// agree.
const char* const kGenderNames[] = {"male", "female"};
const char* const kSkinNames[] = {"skin1", "skin2", "skin3", "skin4"};
// Entry i is painted beside skin button i, so these follow the order of kSkinNames.
const wxColour kSwatches[] = {wxColour(255, 231, 181), wxColour(255, 255, 255), wxColour(239, 148, 107),
                              wxColour(66, 33, 8)};
// Where the program keeps the table database, from its folder.
const char* const kDatabasePath = "..\\files\\materials\\tennisDB.dtb";
const char* const kDatabaseName = "Tennis";

// The index of name in the table (case ignored), -1 when absent.
template <std::size_t N>
int FindName(const char* const (&table)[N], const char* name) {
  // strcasecmp must not be given null, so a missing name counts as absent and SetCustomization
  // refuses it.
  if (name == nullptr) return -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (strcasecmp(table[i], name) == 0) return int(i);
  }
  return -1;
}

// The table is tried first, so "SKIN3" gives 2. A miss is then compared with "skin0", which gives
// 1, the index of "skin2"; another unknown name, or null, stays -1.
int SkinToneFromName(const char* name) {
  const int index = FindName(kSkinNames, name);
  if (index < 0 && name != nullptr && strcasecmp(name, "skin0") == 0) return 1;
  return index;
}

// The index of the last checked button of a group, 0 when none is.
template <std::size_t N>
int CheckedIndex(wxRadioButton* const (&buttons)[N]) {
  int value = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (buttons[i]->GetValue()) value = int(i);
  }
  return value;
}

// Refuses a text longer than its limit with the usual validation message
// (the text of an edit, or the label of a static).
class CMaxLengthValidator : public wxValidator {
 public:
  explicit CMaxLengthValidator(int maximum) : m_maximum(maximum) {}
  // SetValidator keeps a clone, not the temporary passed to it, so the copy has to carry the limit
  // along.
  wxObject* Clone() const override { return new CMaxLengthValidator(m_maximum); }
  // Both transfers just report success, because the dialog moves the data itself; wxValidator's
  // own versions answer false, which counts as a failed transfer.
  bool TransferToWindow() override { return true; }
  bool TransferFromWindow() override { return true; }
  bool Validate(wxWindow* parent) override {
    wxWindow* window = GetWindow();
    const auto* edit = dynamic_cast<const wxTextCtrl*>(window);
    const auto* control = dynamic_cast<const wxControl*>(window);
    // GetLabelText drops the mnemonic escapes that SetLabelText put in, so a clothing name "A&B"
    // counts as 3 characters, not 4.
    const wxString text = edit ? edit->GetValue() : control ? control->GetLabelText() : window->GetLabel();
    // The limit itself is allowed: with a maximum of 60, a text of 60 characters passes and one of
    // 61 is refused.
    if (static_cast<int>(text.length()) <= m_maximum) return true;
    MessageSeam::ShowMessageBox(wxString::Format("Please enter no more than %d characters.", m_maximum), wxString(),
                                wxOK | wxICON_EXCLAMATION, parent);
    if (edit) window->SetFocus();
    return false;
  }

 private:
  int m_maximum;
};

}  // namespace

// Defined here because the header only forward-declares CDBDatabase. What DBCreate made must go
// back through DBDelete, not plain delete.
void CCustomizationDlg::DB_DELETER::operator()(CDBDatabase* database) const { DBDelete(database); }

CCustomizationDlg::CCustomizationDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Customization"), m_programFolder(ProgramPaths::GetProgramFolder()) {
  // The clothing label is a child of its static box, not of the dialog, so validation has to go
  // down recursively to reach its validator.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  auto* top = new wxBoxSizer(wxVERTICAL);

  top->Add(new wxStaticText(this, wxID_ANY, "Player Name"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  m_name = new wxTextCtrl(this, kPlayerNameId, wxString(), wxDefaultPosition, wxSize(220, -1));
  m_name->SetValidator(CMaxLengthValidator(kMaxName));
  top->Add(m_name, 0, wxEXPAND | wxALL, 8);

  auto* clothBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Cloth Model");
  wxWindow* box = clothBox->GetStaticBox();
  clothBox->Add(new wxButton(box, kPreviousId, "<-", wxDefaultPosition, wxSize(40, -1)), 0, wxALL, 4);
  m_cloth = new wxStaticText(box, kClothId, "Cloth", wxDefaultPosition, wxSize(130, -1),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
  m_cloth->SetValidator(CMaxLengthValidator(kMaxName));
  clothBox->Add(m_cloth, 1, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
  clothBox->Add(new wxButton(box, kNextId, "->", wxDefaultPosition, wxSize(40, -1)), 0, wxALL, 4);
  top->Add(clothBox, 0, wxEXPAND | wxALL, 6);

  auto* genderBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Gender");
  box = genderBox->GetStaticBox();
  m_gender[0] = new wxRadioButton(box, kMaleId, "&Male", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_gender[1] = new wxRadioButton(box, kFemaleId, "&Female");
  for (wxRadioButton* b : m_gender) genderBox->Add(b, 0, wxALL, 4);
  top->Add(genderBox, 0, wxEXPAND | wxALL, 6);

  auto* skinBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Skin Tone");
  box = skinBox->GetStaticBox();
  for (int i = 0; i < 4; ++i) {
    // The first button opens a radio group and the next three join it, so checking one clears the
    // others. The ids run on from kFirstSkinId in table order, which lets CheckedIndex serve as
    // the skin index.
    m_skin[i] = new wxRadioButton(box, kFirstSkinId + i, wxString(), wxDefaultPosition, wxDefaultSize,
                                  i == 0 ? wxRB_GROUP : 0);
    auto* swatch = new wxPanel(box, kFirstSwatchId + i, wxDefaultPosition, wxSize(20, 20), wxBORDER_SIMPLE);
    swatch->SetBackgroundColour(kSwatches[i]);
    // Room above and below: the group's frame draws its bottom line inside
    // the box.
    skinBox->Add(m_skin[i], 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 4);
    skinBox->Add(swatch, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    skinBox->AddSpacer(4);
  }
  top->Add(skinBox, 0, wxEXPAND | wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // OK is the default button: Return presses it.
  auto* ok = new wxButton(this, kOkId, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 6);
  SetSizerAndFit(top);
  SetAffirmativeId(kOkId);
  // The buttons have their own ids instead of wxID_OK and wxID_CANCEL, so wx has to be told which
  // one Escape stands for.
  SetEscapeId(kCancelId);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PreviousConfiguration(); }, kPreviousId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NextConfiguration(); }, kNextId);
  Bind(wxEVT_BUTTON, &CCustomizationDlg::OnOk, this, kOkId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, kCancelId);
  for (int i = 0; i < 4; ++i) Bind(wxEVT_RADIOBUTTON, &CCustomizationDlg::OnSkinTone, this, kFirstSkinId + i);
  // Leaving the name saves every control, checked as OK checks them.
  m_name->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    // An empty name is stored here without a message; AcceptOk is where it is refused.
    if (Validate()) TransferDataFromWindow();
    // The native control needs to see the focus loss too, so the event is passed on.
    event.Skip();
  });
}

CCustomizationDlg::~CCustomizationDlg() = default;

bool CCustomizationDlg::SetCustomization(const char* player, const char* cloth, const char* skin,
                                         const char* gender) {
  const int genderIndex = FindName(kGenderNames, gender);
  const int skinIndex = SkinToneFromName(skin);
  // Both lookups are finished before a member is written, so a bad skin name cannot leave a new
  // gender behind.
  if (genderIndex < 0 || skinIndex < 0) {
    ShowText(CSportErrorHandle(kSportCustomizationField).GetText(), wxICON_ERROR);
    return false;
  }
  m_nGender = genderIndex;
  m_nSkinTone = skinIndex;
  // Null texts become empty ones. An empty player name is accepted here, but AcceptOk will not let
  // the dialog end with it.
  m_strCloth = wxString::FromUTF8(cloth ? cloth : "");
  m_strPlayerName = wxString::FromUTF8(player ? player : "");
  return true;
}

bool CCustomizationDlg::TransferDataToWindow() {
  m_name->ChangeValue(m_strPlayerName);
  m_cloth->SetLabelText(m_strCloth);
  // An index other than 1 selects the male button, so the group always has a choice to show.
  m_gender[m_nGender == 1 ? 1 : 0]->SetValue(true);
  if (m_nSkinTone >= 0 && m_nSkinTone < 4) m_skin[m_nSkinTone]->SetValue(true);
  return true;
}

// The clothing name is not read back: StepConfiguration changes m_strCloth and its label together,
// so the member is already current.
bool CCustomizationDlg::TransferDataFromWindow() {
  m_strPlayerName = m_name->GetValue();
  m_nGender = CheckedIndex(m_gender);
  m_nSkinTone = CheckedIndex(m_skin);
  return true;
}

void CCustomizationDlg::ShowText(const char* text, long icon) {
  // The parent window owns the message, since SetCustomization and ReadDatabase can report an
  // error before this dialog is on screen.
  MessageSeam::ShowMessageBox(wxString::FromUTF8(text), wxString(), wxOK | icon, GetParent());
}

bool CCustomizationDlg::ReadDatabase() {
  try {
    // The pointer owns the new database before loading starts, so an exception from DBLoad cannot
    // leak it. A database from an earlier run is released here.
    m_pDatabase.reset(DBCreate(kDatabaseName));
    const wxString path = ProgramPaths::Join(m_programFolder, kDatabasePath);
    DBLoad(m_pDatabase.get(), STRING(path.utf8_str().data()));
    return true;
  } catch (const CDBErrorHandle& error) {
    ShowText(error.GetText(), wxICON_ERROR);
  } catch (const CSportErrorHandle& error) {
    ShowText(error.GetText(), wxICON_ERROR);
  }
  // Reached after a caught error: a partly loaded database is dropped, and StepConfiguration does
  // nothing without one.
  m_pDatabase.reset();
  return false;
}

int CCustomizationDlg::DoModal() {
  // Cleared for each run, or a dialog cancelled once would report cancelled on its next use.
  m_bCancelled = false;
  TransferDataToWindow();
  if (!ReadDatabase()) return wxID_CANCEL;
  for (;;) {
    const int result = MessageSeam::RunModal(*this, "CCustomizationDlg", m_strPlayerName);
    // Tested before the result: Cancel can be called while the dialog is not modal, and then the
    // flag is the sole trace of it, whatever the seam answered.
    if (m_bCancelled) return wxID_CANCEL;
    // A real OK button ends the dialog only once accepted; an answer given
    // through the seam is checked here the same way.
    if (result != wxID_OK) return result;
    if (AcceptOk()) return wxID_OK;
  }
}

// Lengths are checked before the members are touched, so an overlong text leaves the old values in
// place. The empty-name test comes after the transfer, so on that refusal the members already hold
// what the controls show.
bool CCustomizationDlg::AcceptOk() {
  if (!Validate()) return false;
  TransferDataFromWindow();
  if (!m_strPlayerName.empty()) return true;
  ShowText(CSportErrorHandle(kSportEmptyPlayerName).GetText(), wxICON_EXCLAMATION);
  m_name->SetFocus();
  return false;
}

// When this ends the dialog, DoModal calls AcceptOk once more on the same controls, so AcceptOk
// must stay harmless to repeat.
void CCustomizationDlg::OnOk(wxCommandEvent&) {
  if (AcceptOk()) EndModal(wxID_OK);
}

// EndModal is valid only in a modal run; outside one the flag alone makes DoModal answer
// wxID_CANCEL.
void CCustomizationDlg::Cancel() {
  m_bCancelled = true;
  if (IsModal()) EndModal(wxID_CANCEL);
}

// Keeps GetSkinTone current while the dialog is open; the gender waits for the next transfer.
void CCustomizationDlg::OnSkinTone(wxCommandEvent&) {
  const int value = CheckedIndex(m_skin);
  if (value != m_nSkinTone) m_nSkinTone = value;
}

void CCustomizationDlg::PreviousConfiguration() { StepConfiguration(false); }

void CCustomizationDlg::NextConfiguration() { StepConfiguration(true); }

// Asks the table for the neighbour of the current name rather than counting rows, so no position
// has to be kept in step with the data. Both arrow buttons come through here.
void CCustomizationDlg::StepConfiguration(bool forward) {
  if (!m_pDatabase) return;
  try {
    const STRING current(m_strCloth.utf8_str().data());
    STRING other;
    if (forward) {
      DBGetNextRowName(m_pDatabase.get(), kClothTable, current, other);
    } else {
      DBGetPrevRowName(m_pDatabase.get(), kClothTable, current, other);
    }
    const wxString name = wxString::FromUTF8(other.GetText());
    // The same name, whatever its case, means there was no row to move to, so the spelling already
    // held is kept.
    if (name.CmpNoCase(m_strCloth) == 0) return;
    m_strCloth = name;
    m_cloth->SetLabelText(m_strCloth);
  } catch (const CDBErrorHandle& error) {
    ShowText(error.GetText(), wxICON_ERROR);
    // The message comes first; cancelling then ends the modal run, so no further steps are taken
    // on a failing database.
    Cancel();
  }
}

std::string CCustomizationDlg::GetPlayerName() const { return m_strPlayerName.utf8_string(); }

std::string CCustomizationDlg::GetClothName() const { return m_strCloth.utf8_string(); }

const char* CCustomizationDlg::GetGenderName() const {
  return m_nGender >= 0 && m_nGender < 2 ? kGenderNames[m_nGender] : nullptr;
}

const char* CCustomizationDlg::GetSkinName() const {
  return m_nSkinTone >= 0 && m_nSkinTone < 4 ? kSkinNames[m_nSkinTone] : nullptr;
}
