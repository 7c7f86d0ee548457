// CPathManagerDlg: chooses the body points whose paths the document draws.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class wxListBox;

// Two sorted lists with extended selection: the selectable points (left) and
// the selected ones (right); Add and Delete move the highlighted items across
// (so does a double-click), Add All and Delete All move every item. Names are
// compared byte for byte, case included. OK makes the right list the result;
// Cancel leaves the selected names as given.
class CPathManagerDlg : public wxDialog {
 public:
  static constexpr int kSelectableId = 1084;
  static constexpr int kSelectedId = 1085;
  static constexpr int kAddId = 1088;
  static constexpr int kDeleteId = 1089;
  static constexpr int kDeleteAllId = 1090;
  static constexpr int kAddAllId = 1092;
  static constexpr int kOkId = 1188;

  // The selected names in their order; every one of allNames that equals no
  // selected name becomes selectable, in the order of allNames.
  CPathManagerDlg(const std::vector<std::string>& allNames, const std::vector<std::string>& selectedNames,
                  wxWindow* parent);

  // Runs modally through the message seam (an answer of wxID_OK counts as
  // the OK button).
  int DoModal();
  // After OK: for each item of the right list in list order, every offered
  // name equal to it; otherwise the selected names given.
  const std::vector<std::string>& GetSelectedPoints() const { return m_selected; }

  // The buttons' moves.
  void Add();
  void Delete();
  void AddAll();
  void DeleteAll();

 private:
  void Accept();
  static void MoveSelected(wxListBox* from, wxListBox* to);
  static void MoveAll(wxListBox* from, wxListBox* to);

  std::vector<std::string> m_selectable;
  std::vector<std::string> m_selected;
  bool m_bAccepted = false;
  wxListBox* m_selectableList = nullptr;
  wxListBox* m_selectedList = nullptr;
};
