// The notes' format bar: buttons drawn in code, the typeface and size lists and their sync with the view.
#include "soccerapp/notes/window/TextFormatBar.h"

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextctrl.h>

#include "platform/message_seam.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordView.h"

namespace {

// Builds the format bar from a table of buttons and two combo boxes, and keeps it in step with the
// selection in the parent frame's view. Choices in the boxes go to the view, sizes as twips, and
// the focus then returns to the text. In the other direction, idle handling compares the view's
// stamp with the last one seen, so the buttons and boxes are refreshed only after a change. The
// view is looked up anew for each action and may be absent, which the handlers allow for.
struct BUTTON {
  int command;
  const char* label;
  const char* tip;
  wxItemKind kind;
};

// Shown in this order. Separators carry null strings and must be skipped before TipOf and StatusOf
// are called.
const BUTTON kButtons[] = {
    {wxID_SAVE, "Save", "Save the active document\nSave", wxITEM_NORMAL},
    {0, nullptr, nullptr, wxITEM_SEPARATOR},
    {wxID_COPY, "Copy", "Copy the selection and put it on the Clipboard\nCopy", wxITEM_NORMAL},
    {wxID_CUT, "Cut", "Cut the selection and put it on the Clipboard\nCut", wxITEM_NORMAL},
    {wxID_PASTE, "Paste", "Insert Clipboard contents\nPaste", wxITEM_NORMAL},
    {wxID_UNDO, "Undo", "Undo the last action\nUndo", wxITEM_NORMAL},
    {0, nullptr, nullptr, wxITEM_SEPARATOR},
    {word_ids::kBold, "Bold", "Toggle boldface on or off\nBold", wxITEM_CHECK},
    {word_ids::kItalic, "Italic", "Toggle italic on or off\nItalic", wxITEM_CHECK},
    {word_ids::kUnderline, "Underline", "Toggle underline on or off\nUnderline", wxITEM_CHECK},
    {0, nullptr, nullptr, wxITEM_SEPARATOR},
    {word_ids::kAlignLeft, "Align Left", "Align text to the left\nAlign Left", wxITEM_CHECK},
    {word_ids::kAlignCenter, "Center", "Center text\nCenter", wxITEM_CHECK},
    {word_ids::kAlignRight, "Align Right", "Align text to the right\nAlign Right", wxITEM_CHECK},
    {0, nullptr, nullptr, wxITEM_SEPARATOR},
};

// The short help of a string "status text\ntool tip".
wxString TipOf(const char* strings) { return wxString(strings).AfterFirst('\n'); }
wxString StatusOf(const char* strings) { return wxString(strings).BeforeFirst('\n'); }

}  // namespace

// Draws one 16 by 15 picture on grey, then makes the grey transparent. A command with no case
// gives a wholly transparent picture.
wxBitmap CTextFormatBar::MakeButtonImage(int command) {
  wxBitmap bitmap(16, 15, 24);
  wxMemoryDC dc(bitmap);
  const wxColour back(192, 192, 192);
  dc.SetBackground(wxBrush(back));
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // Text lines for the alignment pictures, two pixels apart from y 3, so five rows end at y 11.
  // DrawLine leaves out its end point: {4, 11} covers x 4 to 10.
  const auto lines = [&dc](const int (*rows)[2], int count) {
    for (int i = 0; i < count; ++i) dc.DrawLine(rows[i][0], 3 + 2 * i, rows[i][1], 3 + 2 * i);
  };
  // Centred by its measured size, since the roman face differs from one system to another.
  const auto letter = [&dc](const char* text, wxFontWeight weight, wxFontStyle style, bool underline) {
    wxFont font = wxFontInfo(9).Family(wxFONTFAMILY_ROMAN).Weight(weight).Style(style).Underlined(underline);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    dc.DrawText(text, (16 - w) / 2, (15 - h) / 2);
  };
  switch (command) {
    case wxID_SAVE:
      // Later shapes cover earlier ones, so the dark body has to be drawn before the white parts
      // on it.
      dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
      dc.DrawRectangle(2, 1, 12, 13);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(4, 1, 8, 6);
      dc.DrawRectangle(5, 10, 6, 4);
      break;
    case wxID_COPY:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(1, 1, 8, 9);
      dc.DrawRectangle(6, 5, 8, 9);
      break;
    case wxID_CUT:
      dc.DrawLine(4, 1, 10, 10);
      dc.DrawLine(11, 1, 5, 10);
      dc.DrawCircle(4, 12, 2);
      dc.DrawCircle(11, 12, 2);
      break;
    case wxID_PASTE:
      dc.SetBrush(wxBrush(wxColour(128, 128, 0)));
      dc.DrawRectangle(1, 2, 10, 12);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(7, 6, 8, 8);
      break;
    case wxID_UNDO:
      dc.SetPen(wxPen(wxColour(0, 0, 128), 2));
      // The arc runs counterclockwise around (8, 11), from its right side over the top to the
      // upper left, where the two lines make the arrowhead. The brush is still transparent, so the
      // arc is not filled.
      dc.DrawArc(12, 11, 4, 7, 8, 11);
      dc.DrawLine(3, 4, 4, 8);
      dc.DrawLine(4, 8, 8, 7);
      break;
    case word_ids::kBold:
      letter("B", wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, false);
      break;
    case word_ids::kItalic:
      letter("I", wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC, false);
      break;
    case word_ids::kUnderline:
      letter("U", wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, true);
      break;
    case word_ids::kAlignLeft: {
      static const int rows[][2] = {{1, 14}, {1, 9}, {1, 14}, {1, 9}, {1, 14}};
      lines(rows, 5);
      break;
    }
    case word_ids::kAlignCenter: {
      static const int rows[][2] = {{1, 14}, {4, 11}, {1, 14}, {4, 11}, {1, 14}};
      lines(rows, 5);
      break;
    }
    case word_ids::kAlignRight: {
      static const int rows[][2] = {{1, 14}, {6, 14}, {1, 14}, {6, 14}, {1, 14}};
      lines(rows, 5);
      break;
    }
    default:
      break;
  }
  // The bitmap must leave the DC before the mask is made from it, as wx does not allow a selected
  // bitmap to be used freely elsewhere.
  dc.SelectObject(wxNullBitmap);
  // The bitmap takes ownership of the mask. A new fill colour must not be this grey, or it would
  // vanish with the background.
  bitmap.SetMask(new wxMask(bitmap, back));
  return bitmap;
}

// Tools and controls are added from left to right, and Realize lays them out, so it must follow
// the last addition. The boxes are children of the bar, and wx destroys them with it.
CTextFormatBar::CTextFormatBar(wxWindow* parent, int id)
    : wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_LAYOUT) {
  SetName("Styles");
  SetToolBitmapSize(wxSize(16, 15));
  for (const BUTTON& button : kButtons) {
    if (button.kind == wxITEM_SEPARATOR) {
      AddSeparator();
      continue;
    }
    AddTool(button.command, button.label, MakeButtonImage(button.command), TipOf(button.tip), button.kind);
    // AddTool is given only the tool tip here; the status text has to be set on the finished item.
    if (wxAuiToolBarItem* item = FindTool(button.command)) item->SetLongHelp(StatusOf(button.tip));
  }
  const int charWidth = GetCharWidth();
  wxArrayString faces = wxFontEnumerator::GetFacenames();
  faces.Sort();
  // wxTE_PROCESS_ENTER is needed for the Enter events bound below. With wxCB_SORT a face appended
  // later lands in alphabetical order, so its index is not simply the last one.
  m_faceList = new wxComboBox(this, word_ids::kFaceList, wxEmptyString, wxDefaultPosition,
                              wxSize(32 * charWidth, -1), faces, wxCB_SORT | wxTE_PROCESS_ENTER);
  m_faceList->SetToolTip("Typeface");
  AddControl(m_faceList, "Typeface");
  AddSeparator();
  wxArrayString sizes;
  for (int size : kSizes) sizes.Add(wxString::Format("%d", size));
  m_sizeList = new wxComboBox(this, word_ids::kSizeList, wxEmptyString, wxDefaultPosition,
                              wxSize(12 * charWidth, -1), sizes, wxTE_PROCESS_ENTER);
  m_sizeList->SetToolTip("Font Size");
  AddControl(m_sizeList, "Font Size");
  Realize();
  m_faceList->Bind(wxEVT_COMBOBOX, &CTextFormatBar::OnFaceChosen, this);
  m_sizeList->Bind(wxEVT_COMBOBOX, &CTextFormatBar::OnSizeChosen, this);
  m_sizeList->Bind(wxEVT_TEXT_ENTER, &CTextFormatBar::OnSizeTyped, this);
  m_faceList->Bind(wxEVT_TEXT_ENTER, &CTextFormatBar::OnFaceTyped, this);
  m_faceList->Bind(wxEVT_KEY_DOWN, &CTextFormatBar::OnListKey, this);
  m_sizeList->Bind(wxEVT_KEY_DOWN, &CTextFormatBar::OnListKey, this);
  m_faceList->Bind(wxEVT_COMBOBOX_CLOSEUP, &CTextFormatBar::OnListClosed, this);
  m_sizeList->Bind(wxEVT_COMBOBOX_CLOSEUP, &CTextFormatBar::OnListClosed, this);
  Bind(wxEVT_IDLE, &CTextFormatBar::OnIdle, this);
}

// Gives null when the parent is another kind of window or its frame has no view, so callers must
// test the result.
CWordView* CTextFormatBar::FindView() const {
  auto* frame = dynamic_cast<CWordChildFrame*>(GetParent());
  return frame != nullptr ? frame->GetWordView() : nullptr;
}

void CTextFormatBar::FocusEditor() {
  CWordView* view = FindView();
  if (view != nullptr && view->GetControl() != nullptr) view->GetControl()->SetFocus();
}

void CTextFormatBar::OnFaceChosen(wxCommandEvent& event) {
  if (CWordView* view = FindView()) view->SetSelectionFace(event.GetString());
  FocusEditor();
}

// Blank input skips the change and raises no message. Spaces around a name are dropped before the
// view is asked, and a false result from the view means the face was refused.
void CTextFormatBar::OnFaceTyped(wxCommandEvent&) {
  const wxString typed = m_faceList->GetValue().Strip(wxString::both);
  CWordView* view = FindView();
  if (!typed.empty() && view != nullptr && !view->SetSelectionFace(typed))
    MessageSeam::ShowMessageBox(CalcFaceRefused(typed), "Typeface", wxOK | wxICON_EXCLAMATION, this);
  // The face the selection has now (the old one when refused).
  SyncWithView();
  FocusEditor();
}

wxString CTextFormatBar::CalcFaceRefused(const wxString& face) {
  return wxString::Format("The typeface \"%s\" is not installed.", face);
}

// Only a plain Escape is handled here. Other keys, and Escape with a modifier, are skipped so that
// the box still receives them for typing and moving in the list.
void CTextFormatBar::OnListKey(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  // What was typed is dropped: the boxes show the selection's face and size.
  SyncWithView();
  FocusEditor();
}

void CTextFormatBar::OnSizeChosen(wxCommandEvent& event) {
  long points = 0;
  // List entries are in points and the view takes twips, 20 to a point: 12 becomes 240.
  if (CWordView* view = FindView(); view != nullptr && event.GetString().ToLong(&points) && points > 0)
    view->SetSelectionSize(int(points) * 20);
  FocusEditor();
}

// Takes whole points from kLeastSize to kMostSize. Blank text or "10.5" fails ToLong and is
// refused like a number out of range. Unlike a refused typeface, a refused size keeps the focus in
// the box for another try.
void CTextFormatBar::OnSizeTyped(wxCommandEvent&) {
  long points = 0;
  const wxString typed = m_sizeList->GetValue().Strip(wxString::both);
  if (!typed.ToLong(&points) || points < kLeastSize || points > kMostSize) {
    MessageSeam::ShowMessageBox(kSizeRefused, "Font Size", wxOK | wxICON_EXCLAMATION, this);
    // The selection's size again, ready to be typed over.
    SyncWithView();
    m_sizeList->SetFocus();
    m_sizeList->SelectAll();
    return;
  }
  // The range test above comes first, so the narrowing to int and the multiplication work on a
  // checked value.
  if (CWordView* view = FindView()) view->SetSelectionSize(int(points) * 20);
  FocusEditor();
}

// The focus moves only after the current event is done, since the box is still handling its own
// closing here. This also covers a list closed without a choice.
void CTextFormatBar::OnListClosed(wxCommandEvent& event) {
  event.Skip();
  CallAfter([this] { FocusEditor(); });
}

// Compares and records in one step: once it has returned true for a view, the same question gives
// false until the stamp differs. Buttons and lists keep separate stamps, or whichever asked first
// would use up the change for the other. With no view it returns true and records nothing.
bool CTextFormatBar::HasChanged(bool button) {
  CWordView* view = FindView();
  if (view == nullptr || view->GetControl() == nullptr) return true;
  std::optional<CWordView::BARS_STAMP>& updated = button ? m_buttonsUpdated : m_listsUpdated;
  const CWordView::BARS_STAMP stamp = view->CalcBarsStamp();
  if (updated == stamp) return false;
  updated = stamp;
  return true;
}

void CTextFormatBar::UpdateWindowUI(long flags) {
  // Only idle-time updates are held back. An explicit call passes straight through, and because of
  // the short circuit it does not touch the recorded stamp.
  if ((flags & wxUPDATE_UI_FROMIDLE) && !HasChanged(true)) return;
  wxAuiToolBar::UpdateWindowUI(flags);
}

void CTextFormatBar::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!HasChanged(false)) return;
  const wxWindow* focus = wxWindow::FindFocus();
  // Text being typed must not be overwritten. The parent is tested too, because on some platforms
  // the focus is in an edit field inside the combo box.
  if (focus != nullptr && (focus == m_faceList || focus == m_sizeList || focus->GetParent() == m_faceList ||
                           focus->GetParent() == m_sizeList))
    return;
  SyncWithView();
}

// Writes to a box only when it differs from the selection, which leaves the caret and list
// position alone otherwise. It never changes the text's format.
void CTextFormatBar::SyncWithView() {
  CWordView* view = FindView();
  if (view == nullptr || view->GetControl() == nullptr) return;
  // The state the view keeps: read from the text only after a change.
  const CWordView::SELECTION_STATE& state = view->GetSelectionState();
  const wxString& face = state.face;
  const int twips = state.twips;
  if (face != m_faceList->GetValue()) {
    // The search is case-sensitive, so a name that differs only in case counts as another face.
    int index = face.empty() ? wxNOT_FOUND : m_faceList->FindString(face, true);
    // A face the text names that no installed family is called by (Arial,
    // Times New Roman, drawn with the faces that stand in for them) joins
    // the list, so that the box shows it.
    if (index == wxNOT_FOUND && !face.empty()) index = m_faceList->Append(face);
    m_faceList->SetSelection(index);
    // No selection leaves the box's text as it was: it shows none.
    if (index == wxNOT_FOUND && !m_faceList->GetValue().empty()) m_faceList->ChangeValue(wxEmptyString);
  }
  long shown = -1;
  if (!m_sizeList->GetValue().ToLong(&shown)) shown = -1;
  // Negative twips mean there is no single size to show. Otherwise the division drops any part of
  // a point: 240 gives 12, and 210 gives 10.
  const long points = twips < 0 ? -1 : twips / 20;
  if (points != shown) {
    const wxString text = points < 0 ? wxString() : wxString::Format("%ld", points);
    const int index = points < 0 ? wxNOT_FOUND : m_sizeList->FindString(text);
    m_sizeList->SetSelection(index);
    // The box's text is its own: a size not listed (typed earlier) shows as
    // typed, and a mixed selection shows none.
    if (index == wxNOT_FOUND && m_sizeList->GetValue() != text) m_sizeList->ChangeValue(text);
  }
}
