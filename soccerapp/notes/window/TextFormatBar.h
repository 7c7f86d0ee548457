// CTextFormatBar: the notes' format bar: file and edit buttons, effects, alignment, typeface and size lists.
#pragma once

#include <optional>

#include <wx/aui/auibar.h>

#include "soccerapp/notes/window/WordView.h"

class wxComboBox;
class CWordView;

// A toolbar of 18 slots: Save, separator, Copy, Cut, Paste, Undo, separator,
// Bold, Italic, Underline, separator, Align Left, Center, Right, separator,
// the typeface box (32966: a sorted list of the installed faces that also
// takes a face's name typed and confirmed with Return), separator, the size
// box (32967: a list of 8 to 72 points that also takes a size typed and
// confirmed with Return, a whole number from 8 to 72). The buttons send
// their command ids; the lists apply the choice to the view's selection and
// give the keyboard focus back to the editor, also when one closes without a
// choice; a typed size that is not a whole number of points in the range is
// refused with a message naming the range, and the box shows the
// selection's size again; a typed face that is not installed is refused
// with a message naming it, and the editor takes the keyboard back. Escape
// in either box drops what was typed and gives the editor the keyboard.
// On idle, unless a list has the focus, the lists show the selection's face
// (as the view keeps it: read from the text only after a change)
// and size (the face's list no selection when mixed; a face not installed
// joins the list, so that its name shows; the size
// box is empty when mixed, and shows a size typed earlier though not listed).
class CTextFormatBar : public wxAuiToolBar {
 public:
  static constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72};
  // The sizes a user may type, in points.
  static constexpr int kLeastSize = 8;
  static constexpr int kMostSize = 72;
  // The message of a typed size out of range or not a number.
  static constexpr const char* kSizeRefused = "The font size must be a whole number of points from 8 to 72.";

  CTextFormatBar(wxWindow* parent, int id);

  // The message of a typed face that no installed family has.
  static wxString CalcFaceRefused(const wxString& face);

  wxComboBox* GetFaceList() const { return m_faceList; }
  wxComboBox* GetSizeList() const { return m_sizeList; }
  // The view whose selection the bar follows (the frame's view by default).
  CWordView* FindView() const;
  // Shows the view's face and size in the lists.
  void SyncWithView();
  // An idle time's update asks every button's update rule only when what
  // they show may have changed.
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

  // The 16 x 15 image of a button (command id), drawn in code.
  static wxBitmap MakeButtonImage(int command);

 private:
  void OnFaceChosen(wxCommandEvent& event);
  void OnSizeChosen(wxCommandEvent& event);
  void OnSizeTyped(wxCommandEvent& event);
  void OnFaceTyped(wxCommandEvent& event);
  void OnListKey(wxKeyEvent& event);
  void OnListClosed(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);
  // Whether what the buttons (button) or the lists show may have changed
  // since they were last brought up to date; the stamp is kept.
  bool HasChanged(bool button);
  // What the buttons and the lists were last brought up to date for.
  std::optional<CWordView::BARS_STAMP> m_buttonsUpdated;
  std::optional<CWordView::BARS_STAMP> m_listsUpdated;
  void FocusEditor();

  wxComboBox* m_faceList = nullptr;
  wxComboBox* m_sizeList = nullptr;
};
