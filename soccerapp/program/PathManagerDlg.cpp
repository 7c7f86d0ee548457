// CPathManagerDlg: chooses the body points whose paths the document draws.
#include "soccerapp/program/PathManagerDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"

// Splits the names into two lists, lets the user move items between them and turns the right list
// back into a vector of names when the dialog is accepted. While the dialog runs, the moves change
// only the list boxes; m_selectable and m_selected stay as they were. Accept is the one step that
// reads the right list back and rebuilds both vectors, so leaving by Cancel keeps the given
// selection. The buttons and the double-clicks run the same public moves that other code can call.
CPathManagerDlg::CPathManagerDlg(const std::vector<std::string>& allNames,
                                 const std::vector<std::string>& selectedNames, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Path Manager Dialog"), m_selected(selectedNames) {
  for (const std::string& name : allNames) {
    // A selected name missing from allNames still appears on the right, as only the left side is
    // filtered.
    if (std::find(m_selected.begin(), m_selected.end(), name) == m_selected.end()) m_selectable.push_back(name);
  }

  const long listStyle = wxLB_SORT | wxLB_EXTENDED | wxLB_NEEDED_SB;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Selectable Points"), 0, wxBOTTOM, 4);
  m_selectableList = new wxListBox(this, kSelectableId, wxDefaultPosition, wxSize(170, 220), 0, nullptr, listStyle);
  left->Add(m_selectableList, 1, wxEXPAND);
  left->Add(new wxButton(this, kAddAllId, "Add Al&l"), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
  lists->Add(left, 1, wxEXPAND | wxALL, 6);

  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->AddStretchSpacer();
  middle->Add(new wxButton(this, kAddId, "&Add ---->"), 0, wxEXPAND | wxBOTTOM, 6);
  middle->Add(new wxButton(this, kDeleteId, "<--- &Delete"), 0, wxEXPAND);
  middle->AddStretchSpacer();
  lists->Add(middle, 0, wxEXPAND | wxALL, 6);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, "Selected Points"), 0, wxBOTTOM, 4);
  m_selectedList = new wxListBox(this, kSelectedId, wxDefaultPosition, wxSize(170, 220), 0, nullptr, listStyle);
  right->Add(m_selectedList, 1, wxEXPAND);
  right->Add(new wxButton(this, kDeleteAllId, "D&elete All"), 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 4);
  lists->Add(right, 1, wxEXPAND | wxALL, 6);
  top->Add(lists, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kOkId, "&OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);

  for (const std::string& name : m_selectable) m_selectableList->Append(wxString::FromUTF8(name));
  for (const std::string& name : m_selected) m_selectedList->Append(wxString::FromUTF8(name));

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kAddId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); }, kDeleteId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddAll(); }, kAddAllId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteAll(); }, kDeleteAllId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Add(); }, kSelectableId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Delete(); }, kSelectedId);
  // Accept comes before EndModal so that the result is stored by the time DoModal returns.
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         Accept();
         EndModal(wxID_OK);
       },
       kOkId);
}

int CPathManagerDlg::DoModal() {
  m_bAccepted = false;
  const int result = MessageSeam::RunModal(*this, "CPathManagerDlg", wxString());
  // RunModal can answer wxID_OK without the button's handler having run; the flag makes Accept run
  // here only in that case.
  if (result == wxID_OK && !m_bAccepted) Accept();
  return result;
}

// Matches the right list's text against the names known before the dialog. With A and C
// selectable, B selected and C moved across, offered is A, C, B, the right list holds B and C, and
// A alone stays selectable.
void CPathManagerDlg::Accept() {
  // Every name offered, then for each item of the right list in its order
  // every offered name equal to it.
  std::vector<std::string> offered = m_selectable;
  // Copied before both vectors are rewritten below. The reversal shows in m_selectable: if P, Q
  // were selected and both are deleted, they end up there as Q, P.
  offered.insert(offered.end(), m_selected.rbegin(), m_selected.rend());
  std::vector<std::string> chosen;
  for (unsigned i = 0; i < m_selectedList->GetCount(); ++i) {
    const std::string item = m_selectedList->GetString(i).utf8_string();
    for (const std::string& name : offered) {
      if (name == item) chosen.push_back(name);
    }
  }
  m_selected = std::move(chosen);
  m_selectable.clear();
  for (const std::string& name : offered) {
    if (std::find(m_selected.begin(), m_selected.end(), name) == m_selected.end()) m_selectable.push_back(name);
  }
  m_bAccepted = true;
}

void CPathManagerDlg::MoveSelected(wxListBox* from, wxListBox* to) {
  wxArrayInt picked;
  from->GetSelections(picked);
  if (picked.empty()) return;
  // The backward deletion below relies on ascending order.
  std::sort(picked.begin(), picked.end());
  for (int index : picked) to->Append(from->GetString(index));
  // Highest index first, because each deletion shifts the later items down: with 1 and 3 picked,
  // deleting 1 first would leave the other item at 2.
  for (auto it = picked.rbegin(); it != picked.rend(); ++it) from->Delete(*it);
}

void CPathManagerDlg::MoveAll(wxListBox* from, wxListBox* to) {
  for (unsigned i = 0; i < from->GetCount(); ++i) to->Append(from->GetString(i));
  from->Clear();
}

void CPathManagerDlg::Add() {
  MoveSelected(m_selectableList, m_selectedList);
  Refresh();
}

void CPathManagerDlg::Delete() {
  MoveSelected(m_selectedList, m_selectableList);
  Refresh();
}

void CPathManagerDlg::AddAll() {
  MoveAll(m_selectableList, m_selectedList);
  Refresh();
}

void CPathManagerDlg::DeleteAll() {
  MoveAll(m_selectedList, m_selectableList);
  Refresh();
}
