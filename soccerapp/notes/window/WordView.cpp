// The notes' view: the editor, its defaults, the format and paragraph commands, page setup, printing, clipboard.
#include "soccerapp/notes/window/WordView.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/caret.h>
#include <wx/cmdproc.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/pdf_printer.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordEditBudget.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordEditCtrl.h"
#include "soccerapp/notes/window/WordPageSetupDlg.h"
#include "soccerapp/notes/window/WordPrinting.h"
#include "soccerapp/notes/window/WordPasteBudget.h"
#include "soccerapp/notes/window/WordRtfHandler.h"

wxDEFINE_EVENT(EVT_WORD_PRINTER_CHANGED, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(CWordView, wxView);

// The toolkit draws a window's parents, each with its own paint, under any
// part of it that is drawn again: the frame, the tabs and the frame manager
// of the main window, under every blink of the caret. A parent's paint that
// lies inside the editor, which draws all it is asked to, is left out.
class CEditorParentsPaintFilter : public wxEventFilter {
 public:
  explicit CEditorParentsPaintFilter(wxWindow& editor) : m_editor(editor) { wxEvtHandler::AddFilter(this); }
  ~CEditorParentsPaintFilter() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_PAINT) return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr || window == &m_editor || !m_editor.IsShownOnScreen()) return Event_Skip;
    // The editor's client area in the window's client coordinates, when the
    // window is one of its parents.
    wxPoint at = m_editor.GetClientAreaOrigin();
    const wxWindow* child = &m_editor;
    for (; child != nullptr && child->GetParent() != window; child = child->GetParent()) {
      if (child->IsTopLevel()) return Event_Skip;
      at += child->GetPosition() + child->GetParent()->GetClientAreaOrigin();
    }
    if (child == nullptr) return Event_Skip;
    at += child->GetPosition();
    const wxRect box = window->GetUpdateRegion().GetBox();
    return !box.IsEmpty() && wxRect(at, m_editor.GetClientSize()).Contains(box) ? Event_Processed : Event_Skip;
  }

 private:
  wxWindow& m_editor;
};

namespace {

// Capitals with marks above them: in many faces (the stand-ins for Times New
// Roman among them) the marks reach above the font's ascent, which is the
// top of its line.
const char kMarkedCapitals[] = "\xC3\x93\xC5\xB9\xC3\x85\xC3\x82\xD0\x81\xD0\x99";  // ÓŹÅÂЁЙ

// How many pixels a font's marked capitals reach above the top of its line
// (0 when they stay inside), found by drawing them; kept per font.
int CalcInkAboveLine(const wxFont& font) {
  static std::map<wxString, int> known;
  if (!font.IsOk()) return 0;
  const wxString key = font.GetNativeFontInfoDesc();
  if (const auto found = known.find(key); found != known.end()) return found->second;
  const wxString sample = wxString::FromUTF8(kMarkedCapitals);
  wxBitmap canvas(1, 1, 24);
  wxMemoryDC dc(canvas);
  dc.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetTextExtent(sample, &width, &height);
  int above = 0;
  if (width > 0 && height > 0) {
    // The line's top at row `height`, with as much room above it.
    canvas = wxBitmap(width + 8, 3 * height, 24);
    dc.SelectObject(canvas);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(sample, 4, height);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = canvas.ConvertToImage();
    for (int y = 0; y < height && above == 0; ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) < 224) {
          above = height - y;
          break;
        }
  }
  known.emplace(key, above);
  return above;
}

}  // namespace

namespace {

// The first page of a text read from a file, laid out before it shows: more
// than a window holds.
constexpr std::size_t kFirstPageParagraphs = 200;
constexpr std::size_t kFirstPageCharacters = 20000;

}  // namespace

CWordView::CWordView() : m_margins(WordDefaultMargins()) {}

CWordView::~CWordView() = default;

CWordDoc* CWordView::GetWordDocument() const { return wxDynamicCast(GetDocument(), CWordDoc); }

bool CWordView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (parent == nullptr) return false;
  AddWordHandlers();
  m_frame = new CWordChildFrame(doc, this, parent, doc->GetUserReadableName());
  if (!m_frame->IsCreated()) return false;
  auto* control = new CWordEditCtrl(m_frame->GetEditorParent());
  m_control = control;
  m_frame->SetEditor(control);
  m_parentsPaintFilter = std::make_unique<CEditorParentsPaintFilter>(*control);
  SetFrame(m_frame);
  m_frame->AddPrinterListener(this);
  m_margins = WordDefaultMargins();
  m_page = GetPage();
  control->SetWrapWidth(CalcWrapWidth());
  control->SetPageTextHeight(std::max(m_page.height - m_page.top - m_page.bottom, 1440 / 4));
  control->SetPlainTextQuery([this] {
    const CWordDoc* doc = GetWordDocument();
    return doc != nullptr && doc->GetFileType() == kWordPlainText;
  });
  ApplyDefaults(kWordRichText, false);
  UpdateFirstLineRoom(false);
  m_defaultParagraph = control->GetBuffer().GetBasicStyle();

  static const int kCommands[] = {word_ids::kBold,      word_ids::kItalic,      word_ids::kUnderline,
                                  word_ids::kAlignLeft, word_ids::kAlignCenter, word_ids::kAlignRight,
                                  word_ids::kPageSetup};
  for (int id : kCommands) {
    Bind(wxEVT_MENU, &CWordView::OnCommand, this, id);
    Bind(wxEVT_UPDATE_UI, &CWordView::OnCommandUpdate, this, id);
  }
  for (int id : {int(wxID_UNDO), int(wxID_REDO), int(wxID_CUT), int(wxID_COPY), int(wxID_PASTE), int(wxID_CLEAR),
                 int(wxID_SELECTALL), word_ids::kPasteSpecial}) {
    Bind(wxEVT_MENU, &CWordView::OnEdit, this, id);
    Bind(wxEVT_UPDATE_UI, &CWordView::OnEditUpdate, this, id);
  }
  Bind(wxEVT_MENU, &CWordView::OnPrint, this, wxID_PRINT);
  Bind(wxEVT_MENU, &CWordView::OnPrint, this, wxID_PREVIEW);
  Bind(EVT_WORD_PRINTER_CHANGED, &CWordView::OnPrinterChanged, this);
  // Typing and formatting change the editor, not the document: the title
  // follows once they are done.
  m_frame->Bind(wxEVT_IDLE, &CWordView::OnFrameIdle, this);
  control->Bind(wxEVT_IDLE, &CWordView::OnEditorIdle, this);
  control->Bind(wxEVT_KEY_DOWN, &CWordView::OnEditorKey, this);
  // The editor's own menu (its right click) selects, copies and pastes the
  // whole text.
  control->Bind(wxEVT_MENU, &CWordView::OnEditorMenu, this);
  // What the bars show is read again once the text has changed.
  control->Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &CWordView::OnTextChanged, this);
  control->Bind(wxEVT_RICHTEXT_CONTENT_DELETED, &CWordView::OnTextChanged, this);
  control->Bind(wxEVT_RICHTEXT_STYLE_CHANGED, &CWordView::OnTextChanged, this);
  control->Bind(wxEVT_RICHTEXT_PROPERTIES_CHANGED, &CWordView::OnTextChanged, this);
  control->Bind(wxEVT_RICHTEXT_BUFFER_RESET, &CWordView::OnTextChanged, this);
  control->Bind(wxEVT_TEXT, &CWordView::OnTextChanged, this);
  // Input keeps the caret blinking a while; the blink timer stops then.
  control->Bind(wxEVT_LEFT_DOWN, &CWordView::OnEditorInput, this);
  control->Bind(wxEVT_RIGHT_DOWN, &CWordView::OnEditorInput, this);
  control->Bind(wxEVT_MIDDLE_DOWN, &CWordView::OnEditorInput, this);
  control->Bind(wxEVT_MOUSEWHEEL, &CWordView::OnEditorInput, this);
  control->Bind(wxEVT_SET_FOCUS, &CWordView::OnEditorInput, this);
  control->Bind(wxEVT_KILL_FOCUS, &CWordView::OnEditorInput, this);
  m_blinkTimer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SetCaretBlinking(false); }, m_blinkTimer.GetId());
  m_blinkTimer.StartOnce(s_caretBlinkMs);
  SetCaretBlinking(true);
  // Keys typed while the window opens reach the tab row first.
  m_pKeyWindow = parent;
  m_pKeyWindow->Bind(wxEVT_CHAR_HOOK, &CWordView::OnTabRowKey, this);
  m_pKeyWindow->Bind(wxEVT_ACTIVATE, &CWordView::OnMainWindowActivate, this);
  m_frame->Show();
  m_frame->Activate();
  control->SetFocus();
  Activate(true);
  return true;
}

bool CWordView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  m_parentsPaintFilter.reset();
  m_blinkTimer.Stop();
  if (m_control != nullptr) {
    static_cast<CWordEditCtrl*>(m_control)->SetCaretBlink(0);
    // The editor goes after the view.
    static_cast<CWordEditCtrl*>(m_control)->SetPlainTextQuery(nullptr);
  }
  if (m_pKeyWindow != nullptr) {
    m_pKeyWindow->Unbind(wxEVT_CHAR_HOOK, &CWordView::OnTabRowKey, this);
    m_pKeyWindow->Unbind(wxEVT_ACTIVATE, &CWordView::OnMainWindowActivate, this);
  }
  m_pKeyWindow = nullptr;
  if (m_frame != nullptr) {
    m_frame->Unbind(wxEVT_IDLE, &CWordView::OnFrameIdle, this);
    if (m_control != nullptr) {
      m_control->Unbind(wxEVT_IDLE, &CWordView::OnEditorIdle, this);
      m_control->Unbind(wxEVT_KEY_DOWN, &CWordView::OnEditorKey, this);
      m_control->Unbind(wxEVT_MENU, &CWordView::OnEditorMenu, this);
      // The editor goes after the view: none of its last events (its focus
      // lost) may reach the view.
      m_control->Unbind(wxEVT_RICHTEXT_CONTENT_INSERTED, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_RICHTEXT_CONTENT_DELETED, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_RICHTEXT_STYLE_CHANGED, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_RICHTEXT_PROPERTIES_CHANGED, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_RICHTEXT_BUFFER_RESET, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_TEXT, &CWordView::OnTextChanged, this);
      m_control->Unbind(wxEVT_LEFT_DOWN, &CWordView::OnEditorInput, this);
      m_control->Unbind(wxEVT_RIGHT_DOWN, &CWordView::OnEditorInput, this);
      m_control->Unbind(wxEVT_MIDDLE_DOWN, &CWordView::OnEditorInput, this);
      m_control->Unbind(wxEVT_MOUSEWHEEL, &CWordView::OnEditorInput, this);
      m_control->Unbind(wxEVT_SET_FOCUS, &CWordView::OnEditorInput, this);
      m_control->Unbind(wxEVT_KILL_FOCUS, &CWordView::OnEditorInput, this);
    }
    m_frame->RemovePrinterListener(this);
    if (deleteWindow) {
      SetFrame(nullptr);
      m_frame->Destroy();
    }
  }
  m_frame = nullptr;
  m_control = nullptr;
  return true;
}

void CWordView::OnUpdate(wxView* sender, wxObject* hint) {
  wxView::OnUpdate(sender, hint);
  OnChangeFilename();
}

void CWordView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (!activate || m_frame == nullptr) return;
  if (auto* main = dynamic_cast<CKitMainFrame*>(m_frame->GetMDIParentFrame())) main->FollowDocumentWindow(m_frame);
  // The editor takes the keys once the tabs have settled on the window (they
  // give the focus to their tab row); while a question is up (the notes
  // brought forward for a question about them), only once the main window
  // has the keyboard back: taken now, the main window would take it from the
  // question, and some window managers then leave the question without it.
  CallAfter([this] {
    if (m_control == nullptr || !IsInFront()) return;
    m_bFocusOnReturn = MessageSeam::ShownModal() != nullptr;
    if (!m_bFocusOnReturn) m_control->SetFocus();
  });
}

wxString CWordView::GetWindowTitle() const {
  const wxDocument* doc = GetDocument();
  if (doc == nullptr) return wxString();
  return doc->GetUserReadableName() + (doc->IsModified() ? "*" : "");
}

void CWordView::OnFrameIdle(wxIdleEvent& event) {
  event.Skip();
  // Typing changes the modified flag without telling the document: the
  // title follows once it has changed (a new name comes through
  // OnChangeFilename itself).
  const int modified = GetDocument() != nullptr && GetDocument()->IsModified() ? 1 : 0;
  if (modified != m_nTitleModified) {
    m_nTitleModified = modified;
    OnChangeFilename();
  }
  // The first line's room follows its text: found again only once the text
  // has changed.
  if (m_nFirstLineRoomChanges == m_nTextChanges) return;
  m_nFirstLineRoomChanges = m_nTextChanges;
  UpdateFirstLineRoom(true);
}

int CWordView::CalcFirstLineRoom() const {
  if (m_control == nullptr) return 0;
  wxRichTextBuffer& buffer = m_control->GetBuffer();
  const wxRichTextObjectList::compatibility_iterator first = buffer.GetChildren().GetFirst();
  auto* paragraph = first ? dynamic_cast<wxRichTextParagraph*>(first->GetData()) : nullptr;
  if (paragraph == nullptr) return 0;
  int room = 0;
  std::size_t characters = 0;
  for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
       child = child->GetNext()) {
    auto* text = dynamic_cast<wxRichTextPlainText*>(child->GetData());
    if (text == nullptr) continue;
    const wxRichTextAttr attr = paragraph->GetCombinedAttributes(text->GetAttributes());
    room = std::max(room, CalcInkAboveLine(buffer.GetFontTable().FindFont(attr)));
    // More text than any first line holds: the rest is on later lines.
    characters += text->GetText().length();
    if (characters > 1000) break;
  }
  return room;
}

void CWordView::UpdateFirstLineRoom(bool layout) {
  if (m_control == nullptr) return;
  // The editor draws each line inside its text box: the box's top padding
  // is the only room above the first line, and its left padding with the
  // buffer's margin the selection bar left of the text.
  wxTextAttrDimensions& padding = m_control->GetBuffer().GetAttributes().GetTextBoxAttr().GetPadding();
  wxTextAttrDimension& top = padding.GetTop();
  wxTextAttrDimension& left = padding.GetLeft();
  const int room = CalcFirstLineRoom();
  const int bar = std::max(0, CWordEditCtrl::CalcSelectionBarPixels(GetScreenPixelsPerInch()) -
                                  m_control->GetBuffer().GetLeftMargin());
  const auto holds = [](const wxTextAttrDimension& dimension, int pixels) {
    return dimension.IsValid() && dimension.GetValue() == pixels && dimension.GetUnits() == wxTEXT_ATTR_UNITS_PIXELS;
  };
  if (holds(top, room) && holds(left, bar)) return;
  top.SetValue(room, wxTEXT_ATTR_UNITS_PIXELS);
  left.SetValue(bar, wxTEXT_ATTR_UNITS_PIXELS);
  if (!layout) return;
  m_control->LayoutContent();
  m_control->Refresh();
}

void CWordView::OnChangeFilename() {
  if (m_frame == nullptr || GetDocument() == nullptr) return;
  const wxString title = GetWindowTitle();
  if (m_frame->GetTitle() != title) m_frame->SetTitle(title);
}

wxRichTextAttr CWordView::CalcDefaultCharFormat(int fileType) {
  wxRichTextAttr attr;
  attr.SetFontFaceName(fileType == kWordPlainText ? word_ids::kPlainTextFace : word_ids::kRichTextFace);
  attr.SetFontPointSize(word_ids::kDefaultPoints);
  attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(false);
  attr.SetTextColour(*wxBLACK);
  return attr;
}

void CWordView::ApplyDefaults(int fileType, bool newDocument) {
  if (m_control == nullptr) return;
  wxRichTextAttr basic = m_control->GetBuffer().GetBasicStyle();
  basic.Apply(CalcDefaultCharFormat(fileType));
  m_control->GetBuffer().SetBasicStyle(basic);
  m_control->SetBasicStyle(basic);
  if (!newDocument) return;
  m_control->SelectAll();
  m_control->SetStyleEx(m_control->GetSelectionRange(), CalcDefaultCharFormat(fileType),
                        wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
  m_control->SetDefaultStyle(CalcDefaultCharFormat(fileType));
  m_control->SelectNone();
  m_control->SetInsertionPoint(0);
  OnLoaded();
}

void CWordView::OnLoaded(std::unique_ptr<CWordPendingText> text) {
  if (m_control == nullptr) return;
  NoteTextChanged();
  static_cast<CWordEditCtrl*>(m_control)->GetBudget().Forget();
  m_pending.reset();
  m_bLayingOut = false;
  wxRichTextBuffer& buffer = m_control->GetBuffer();
  if (text) {
    // The first page is made now, so that it shows at once; the rest is
    // made as idle time lays it out.
    buffer.ResetAndClearCommands();
    buffer.Clear();
    text->AppendTo(buffer, kFirstPageParagraphs, kFirstPageCharacters);
    if (buffer.GetChildCount() == 0) buffer.AddParagraph(wxEmptyString);
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    if (!text->IsEmpty()) {
      m_pending = std::move(text);
      m_bLayingOut = true;
    }
  }
  m_control->GetCommandProcessor()->ClearCommands();
  m_control->SetInsertionPoint(0);
  // What is typed first takes the format of the text at the caret, which
  // the format bar shows (a new note's is the default format).
  m_control->SetDefaultStyleToCursorStyle();
  UpdateFirstLineRoom(false);
  m_control->DiscardEdits();
  // The frame settles first (its bars are sized and laid out, each time
  // drawing the whole frame, and a window opened with the program grows to
  // its place): the editor lays its text out and shows it once, when idle,
  // at the width it has then.
  if (!m_bSettling) {
    m_bSettling = true;
    m_control->Freeze();
  }
  m_control->Refresh();
}

bool CWordView::IsLaidOut() const {
  return m_control != nullptr && !m_bLayingOut && !m_control->GetBuffer().IsDirty();
}

long CWordView::GetLayoutCount() const {
  return m_control != nullptr ? static_cast<CWordEditCtrl*>(m_control)->GetLayoutCount() : 0;
}

long CWordView::GetCaretPlacingCount() const {
  return m_control != nullptr ? static_cast<CWordEditCtrl*>(m_control)->GetCaretPlacingCount() : 0;
}

long CWordView::GetClipboardAskCount() const {
  return m_control != nullptr ? static_cast<CWordEditCtrl*>(m_control)->GetClipboardAskCount() : 0;
}

void CWordView::EndSettling() {
  if (!m_bSettling || m_control == nullptr) return;
  m_bSettling = false;
  // The text is laid out as the editor thaws, its pictures decoded.
  wxBusyCursor wait;
  m_control->Thaw();
}

bool CWordView::FinishLayout() {
  // Whatever needs the whole text needs its first page laid out and the
  // scroll bars set to it.
  EndSettling();
  if (m_control == nullptr || !m_bLayingOut) return m_pending == nullptr;
  wxBusyCursor wait;
  return MakePendingParagraphs(0);
}

bool CWordView::MakePendingParagraphs(std::size_t count) {
  if (!m_pending || m_pending->IsEmpty()) {
    m_bLayingOut = false;
    return m_pending == nullptr || m_pending->IsEmpty();
  }
  wxRichTextBuffer& buffer = m_control->GetBuffer();
  const wxRichTextObjectList::compatibility_iterator before = buffer.GetChildren().GetLast();
  try {
    m_pending->AppendTo(buffer, count);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the notes cannot hold their file whole. What was made
    // stays until they are closed, which comes next (nothing of it is
    // saved: the rest is not there).
    m_bLayingOut = false;
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    const wxString path = GetDocument() != nullptr ? GetDocument()->GetFilename() : wxString();
    const wxULongLong size = wxFileName::GetSize(path);
    const std::uint64_t fileBytes = size == wxInvalidSize ? 0 : std::uint64_t(size.GetValue());
    wxDocManager* manager = GetDocumentManager();
    wxDocument* doc = GetDocument();
    wxTheApp->CallAfter([manager, doc, path, fileBytes] {
      MessageSeam::ShowMessageBox(wxString::FromUTF8(WordOutOfMemoryText(path.utf8_string(), fileBytes)),
                                  wxEmptyString, wxOK | wxICON_EXCLAMATION);
      const wxList& docs = manager->GetDocuments();
      if (docs.Find(doc) == nullptr) return;
      doc->Modify(false);
      manager->CloseDocument(doc, true);
    });
    return false;
  }
  if (m_pending->IsEmpty()) m_pending.reset();
  m_bLayingOut = m_pending != nullptr;
  buffer.UpdateRanges();
  static_cast<CWordEditCtrl*>(m_control)->GetBudget().Forget();
  const wxRichTextObjectList::compatibility_iterator firstNode =
      before ? before->GetNext() : buffer.GetChildren().GetFirst();
  if (!firstNode) return true;
  const wxRichTextObject* first = firstNode->GetData();
  const wxRichTextRange made(first->GetRange().GetStart(),
                             buffer.GetChildren().GetLast()->GetData()->GetRange().GetEnd());
  // The scroll bar follows a few times a second, and at the end.
  const bool scrollbars = !m_bLayingOut || m_scrollbarWatch.Time() >= kScrollbarStepMs;
  if (scrollbars) m_scrollbarWatch.Start();
  static_cast<CWordEditCtrl*>(m_control)->LayoutMade(made, scrollbars);
  // The window shows them only when it is scrolled down to them; else the
  // scroll bar alone has changed.
  const wxRect visible(m_control->GetUnscaledPoint(m_control->GetLogicalPoint(wxPoint(0, 0))),
                       m_control->GetUnscaledSize(m_control->GetClientSize()));
  if (first->GetPosition().y <= visible.GetBottom()) m_control->Refresh();
  return true;
}

void CWordView::OnEditorIdle(wxIdleEvent& event) {
  event.Skip();
  if (m_bSettling) {
    // Laid out and shown; the rest of the text waits for the next idle time.
    EndSettling();
    if (m_bLayingOut) event.RequestMore();
    return;
  }
  if (m_control == nullptr) return;
  if (!m_bLayingOut) {
    // The whole text is counted for the limits of its edits while the user
    // does nothing (once a change), not at the next key.
    if (m_pending == nullptr) static_cast<CWordEditCtrl*>(m_control)->GetBudget().GetHeld();
    return;
  }
  // Steps of about a twentieth of a second: the program answers the user
  // between them.
  wxStopWatch watch;
  MakePendingParagraphs(m_nIdleStep);
  const long took = std::max(1L, watch.Time());
  m_nIdleStep = std::clamp<std::size_t>(m_nIdleStep * 50 / std::size_t(took), 200, 200000);
  if (m_bLayingOut) event.RequestMore();
}

void CWordView::OnEditorKey(wxKeyEvent& event) {
  OnEditorInput(event);
  // The format keys of the desktop's rich edit control do what the format
  // bar's buttons do (no menu of the program takes them).
  if (const int command = FindFormatKeyCommand(event)) {
    event.Skip(false);
    RunCommand(command);
    return;
  }
  // A key the editor acts on (one that moves the caret, types or deletes)
  // needs the whole text laid out. A modifier alone, a shortcut with Ctrl
  // or Alt and a function key go to the menus and the window manager: the
  // commands that need the whole text lay it out themselves, and Exit or
  // Alt+F4 does not wait for it.
  const int code = event.GetKeyCode();
  const bool types = !event.ControlDown() && !event.MetaDown() &&
                     ((code >= WXK_SPACE && code < WXK_DELETE) || (code > WXK_DELETE && code < WXK_START) ||
                      event.GetUnicodeKey() >= WXK_SPACE);
  const bool edits = event.IsKeyInCategory(WXK_CATEGORY_NAVIGATION | WXK_CATEGORY_TAB | WXK_CATEGORY_CUT) ||
                     code == WXK_RETURN || code == WXK_NUMPAD_ENTER;
  if (!event.AltDown() && (types || edits)) FinishLayout();
}

int CWordView::FindFormatKeyCommand(const wxKeyEvent& event) {
  if (event.GetModifiers() != wxMOD_CONTROL) return 0;
  switch (event.GetKeyCode()) {
    case 'B':
      return word_ids::kBold;
    case 'I':
      return word_ids::kItalic;
    case 'U':
      return word_ids::kUnderline;
    case 'L':
      return word_ids::kAlignLeft;
    case 'E':
      return word_ids::kAlignCenter;
    case 'R':
      return word_ids::kAlignRight;
    default:
      return 0;
  }
}

void CWordView::OnEditorMenu(wxCommandEvent& event) {
  event.Skip();
  FinishLayout();
  // Its Delete joins the paragraphs a selection spans: kept within what
  // the editor holds (its Cut, Paste, Undo and Redo are the editor's own).
  if (event.GetId() == wxID_CLEAR && m_control != nullptr && m_control->HasSelection()) {
    event.Skip(false);
    static_cast<CWordEditCtrl*>(m_control)->RunEdit("delete this", [this] { m_control->DeleteSelection(); });
  }
}

void CWordView::OnTextChanged(wxEvent& event) {
  event.Skip();
  NoteTextChanged();
}

void CWordView::OnEditorInput(wxEvent& event) {
  event.Skip();
  if (event.GetEventType() == wxEVT_KILL_FOCUS) {
    m_blinkTimer.Stop();
    return;
  }
  // A click or a key acts on the text as shown (the focus comes as the
  // window opens, before it settles).
  if (event.GetEventType() != wxEVT_SET_FOCUS) EndSettling();
  m_blinkTimer.StartOnce(s_caretBlinkMs);
  SetCaretBlinking(true);
}

int CWordView::GetCaretBlinkMs() {
  // The desktop's blink time, as the toolkit's carets take it.
  static const int kBlinkMs = wxCaret::GetBlinkTime() > 0 ? wxCaret::GetBlinkTime() : 500;
  return s_caretPeriodMs > 0 ? s_caretPeriodMs : kBlinkMs;
}

void CWordView::SetCaretBlinking(bool blinking) {
  m_bCaretBlinking = blinking;
  auto* control = static_cast<CWordEditCtrl*>(m_control);
  if (control == nullptr) return;
  // wx's caret stays lit (its timer waits longer than any session; the
  // blink time is every caret's, taken when a caret is shown, so a caret on
  // show is shown again to take it): the editor blinks it.
  constexpr int kStillMs = 1 << 30;
  GetCaretBlinkMs();
  if (wxCaret::GetBlinkTime() != kStillMs) {
    wxCaret::SetBlinkTime(kStillMs);
    if (wxCaret* caret = control->GetCaret(); caret != nullptr && caret->IsVisible()) {
      caret->Hide();
      caret->Show();
    }
  }
  control->SetCaretBlink(blinking ? GetCaretBlinkMs() : 0);
}

void CWordView::BlinkCaret() {
  if (m_control != nullptr) static_cast<CWordEditCtrl*>(m_control)->BlinkCaret();
}

long CWordView::GetCaretBlinkCount() const {
  return m_control != nullptr ? static_cast<CWordEditCtrl*>(m_control)->GetCaretBlinkCount() : 0;
}

long CWordView::GetCaretPatchCount() const {
  return m_control != nullptr ? static_cast<CWordEditCtrl*>(m_control)->GetCaretPatchCount() : 0;
}

CWordView::SELECTION_STAMP CWordView::CalcSelectionStamp() const {
  SELECTION_STAMP stamp;
  if (m_control == nullptr) return stamp;
  stamp.caret = m_control->GetCaretPosition();
  const wxRichTextRange selection = m_control->GetInternalSelectionRange();
  stamp.selectionStart = selection.GetStart();
  stamp.selectionEnd = selection.GetEnd();
  stamp.textChanges = m_nTextChanges;
  stamp.focus = m_control->GetFocusObject();
  if (const wxCommandProcessor* commands = m_control->GetCommandProcessor()) {
    stamp.command = commands->GetCurrentCommand();
    stamp.commands = commands->GetCommands().GetCount();
  }
  stamp.defaultShowing = m_control->IsDefaultStyleShowing();
  return stamp;
}

CWordView::BARS_STAMP CWordView::CalcBarsStamp() const {
  BARS_STAMP stamp;
  if (m_control == nullptr) return stamp;
  stamp.selection = CalcSelectionStamp();
  stamp.modified = GetDocument() != nullptr && GetDocument()->IsModified();
  stamp.canPaste = m_control->CanPaste();
  stamp.focus = wxWindow::FindFocus();
  stamp.page = GetPage();
  stamp.viewStart = m_control->GetViewStart();
  stamp.client = m_control->GetClientSize();
  stamp.editorAt = m_control->GetPosition();
  return stamp;
}

const CWordView::SELECTION_STATE& CWordView::GetSelectionState() const {
  const SELECTION_STAMP stamp = CalcSelectionStamp();
  if (stamp == m_stateStamp) return m_state;
  m_stateStamp = stamp;
  m_state = SELECTION_STATE();
  if (m_control == nullptr) return m_state;
  ++m_nSelectionWalks;
  // Each look-up of a place walks the paragraphs from the text's start:
  // the caret's place, its style and its paragraph are found once each.
  const wxRichTextAttr style = CalcSelectionStyle();
  if (m_control->HasSelection()) {
    m_state.bold = m_control->IsSelectionBold();
    m_state.italic = m_control->IsSelectionItalics();
    m_state.underline = m_control->IsSelectionUnderlined();
  } else {
    // What typing at the caret would give, read as wx reads it for the selection.
    m_state.bold = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
    m_state.italic = style.GetFontStyle() == wxFONTSTYLE_ITALIC;
    m_state.underline = style.GetFontUnderlined();
  }
  m_state.face = style.HasFontFaceName() ? style.GetFontFaceName() : wxString();
  m_state.twips = style.HasFontPointSize() ? style.GetFontSize() * 20 : -1;
  const long position = m_control->GetAdjustedCaretPosition(m_control->GetCaretPosition());
  const wxRichTextParagraph* paragraph = m_control->GetFocusObject()->GetParagraphAtPosition(position);
  const wxRichTextAttr paragraphStyle = paragraph != nullptr ? paragraph->GetCombinedAttributes() : wxRichTextAttr();
  if (paragraph != nullptr) m_state.paragraph = CalcParagraphFormat(paragraphStyle);
  const wxTextAttrAlignment align = paragraph != nullptr ? paragraphStyle.GetAlignment() : wxTEXT_ALIGNMENT_LEFT;
  m_state.alignment = align == wxTEXT_ALIGNMENT_DEFAULT ? wxTEXT_ALIGNMENT_LEFT : align;
  return m_state;
}

bool CWordView::IsInFront() const {
  return GetDocumentManager() != nullptr && GetDocumentManager()->GetCurrentView() == this;
}

void CWordView::OnMainWindowActivate(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive() || !m_bFocusOnReturn) return;
  m_bFocusOnReturn = false;
  if (m_control != nullptr && IsInFront()) m_control->SetFocus();
}

void CWordView::OnTabRowKey(wxKeyEvent& event) {
  event.Skip();
  // The main window's tab row holds the keyboard until the notes' window has
  // settled (it gives the editor the keys after the open), and the keys a
  // user types while the file is read reach it first: the editor takes
  // them. The row keeps its own keys (Left and Right change tabs, Tab moves
  // on), and the menus their shortcuts.
  if (m_control == nullptr || dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject()) == nullptr) return;
  if (!IsInFront()) return;
  const int code = event.GetKeyCode();
  switch (code) {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_TAB:
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_MENU:
    case WXK_ESCAPE:
      return;
    default:
      break;
  }
  if (event.AltDown() || ((event.ControlDown() || event.MetaDown()) && !event.IsKeyInCategory(WXK_CATEGORY_NAVIGATION)))
    return;
  event.Skip(false);
  m_control->SetFocus();
  wxKeyEvent down(event);
  down.SetEventType(wxEVT_KEY_DOWN);
  down.SetEventObject(m_control);
  down.SetId(m_control->GetId());
  if (m_control->GetEventHandler()->ProcessEvent(down)) return;
  // Not taken as a key: the character it types (a key's code is its
  // capital letter; Shift gives it).
  wxKeyEvent typed(down);
  typed.SetEventType(wxEVT_CHAR);
  if (!event.ShiftDown() && code >= 'A' && code <= 'Z') {
    typed.m_keyCode = code - 'A' + 'a';
    typed.m_uniChar = wxChar(typed.m_keyCode);
  }
  m_control->GetEventHandler()->ProcessEvent(typed);
}

wxRichTextAttr CWordView::CalcSelectionStyle() const {
  wxRichTextAttr attr;
  if (m_control == nullptr) return attr;
  ++m_nSelectionWalks;
  if (m_control->HasSelection()) {
    m_control->GetStyleForRange(m_control->GetSelectionRange(), attr);
    return attr;
  }
  const long position = m_control->GetAdjustedCaretPosition(m_control->GetCaretPosition());
  m_control->GetStyle(position, attr);
  if (m_control->IsDefaultStyleShowing()) attr.Apply(m_control->GetDefaultStyleEx());
  return attr;
}

bool CWordView::SetSelectionFace(const wxString& face) {
  if (m_control == nullptr || face.empty()) return false;
  const wxArrayString installed = wxFontEnumerator::GetFacenames();
  if (installed.Index(face, true) == wxNOT_FOUND) return false;
  wxRichTextAttr attr;
  attr.SetFontFaceName(face);
  if (m_control->HasSelection()) {
    static_cast<CWordEditCtrl*>(m_control)->RunEdit("apply this format", [this, &attr] {
      m_control->SetStyleEx(m_control->GetSelectionRange(), attr,
                            wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                                wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    });
  } else {
    wxRichTextAttr current = m_control->GetDefaultStyleEx();
    current.Apply(attr);
    m_control->SetAndShowDefaultStyle(current);
  }
  NoteTextChanged();
  return true;
}

void CWordView::SetSelectionSize(int twips) {
  if (m_control == nullptr || twips < 20) return;
  wxRichTextAttr attr;
  attr.SetFontPointSize(twips / 20);
  if (m_control->HasSelection()) {
    static_cast<CWordEditCtrl*>(m_control)->RunEdit("apply this format", [this, &attr] {
      m_control->SetStyleEx(m_control->GetSelectionRange(), attr,
                            wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                                wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    });
  } else {
    wxRichTextAttr current = m_control->GetDefaultStyleEx();
    current.Apply(attr);
    m_control->SetAndShowDefaultStyle(current);
  }
  NoteTextChanged();
}

void CWordView::GetSelectionFont(wxString* face, int* twips) const {
  const wxRichTextAttr attr = CalcSelectionStyle();
  *face = attr.HasFontFaceName() ? attr.GetFontFaceName() : wxString();
  *twips = attr.HasFontPointSize() ? attr.GetFontSize() * 20 : -1;
}

void CWordView::RunCommand(int id) {
  if (m_control == nullptr) return;
  if (id != word_ids::kPageSetup) {
    // A format that splits the runs of the selection is kept within what
    // the editor holds.
    static_cast<CWordEditCtrl*>(m_control)->RunEdit("apply this format", [this, id] { RunFormatCommand(id); });
    NoteTextChanged();
    return;
  }
  RunFormatCommand(id);
  NoteTextChanged();
}

void CWordView::RunFormatCommand(int id) {
  switch (id) {
    case word_ids::kBold:
      m_control->ApplyBoldToSelection();
      break;
    case word_ids::kItalic:
      m_control->ApplyItalicToSelection();
      break;
    case word_ids::kUnderline:
      m_control->ApplyUnderlineToSelection();
      break;
    case word_ids::kAlignLeft:
      m_control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT);
      break;
    case word_ids::kAlignCenter:
      m_control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
      break;
    case word_ids::kAlignRight:
      m_control->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
      break;
    case word_ids::kPageSetup:
      RunPageSetup();
      break;
    default:
      break;
  }
}

void CWordView::OnCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }

void CWordView::OnCommandUpdate(wxUpdateUIEvent& event) {
  if (m_control == nullptr) return;
  const auto state = [this]() -> const SELECTION_STATE& { return GetSelectionState(); };
  switch (event.GetId()) {
    case word_ids::kBold:
      event.Check(state().bold);
      break;
    case word_ids::kItalic:
      event.Check(state().italic);
      break;
    case word_ids::kUnderline:
      event.Check(state().underline);
      break;
    case word_ids::kAlignLeft:
      event.Check(state().alignment == wxTEXT_ALIGNMENT_LEFT);
      break;
    case word_ids::kAlignCenter:
      event.Check(state().alignment == wxTEXT_ALIGNMENT_CENTRE);
      break;
    case word_ids::kAlignRight:
      event.Check(state().alignment == wxTEXT_ALIGNMENT_RIGHT);
      break;
    default:
      event.Enable(true);
      break;
  }
}

void CWordView::OnEdit(wxCommandEvent& event) {
  if (m_control == nullptr) return;
  if (!FinishLayout()) return;
  switch (event.GetId()) {
    case wxID_UNDO:
      m_control->Undo();
      break;
    case wxID_REDO:
      m_control->Redo();
      break;
    case wxID_CUT:
      m_control->Cut();
      break;
    case wxID_COPY:
      m_control->Copy();
      break;
    case wxID_PASTE:
      m_control->Paste();
      break;
    case wxID_CLEAR:
      if (m_control->HasSelection())
        static_cast<CWordEditCtrl*>(m_control)->RunEdit("delete this", [this] { m_control->DeleteSelection(); });
      break;
    case wxID_SELECTALL:
      m_control->SelectAll();
      break;
    case word_ids::kPasteSpecial:
      PasteSpecial();
      break;
    default:
      event.Skip();
      break;
  }
}

void CWordView::OnEditUpdate(wxUpdateUIEvent& event) {
  if (m_control == nullptr) return;
  switch (event.GetId()) {
    case wxID_UNDO:
      event.Enable(m_control->CanUndo());
      break;
    case wxID_REDO:
      event.Enable(m_control->CanRedo());
      break;
    case wxID_CUT:
    case wxID_CLEAR:
      event.Enable(m_control->CanCut());
      break;
    case wxID_COPY:
      event.Enable(m_control->CanCopy());
      break;
    case wxID_PASTE:
    case word_ids::kPasteSpecial:
      event.Enable(m_control->CanPaste());
      break;
    default:
      event.Enable(true);
      break;
  }
}

void CWordView::PasteSpecial() {
  auto* control = static_cast<CWordEditCtrl*>(m_control);
  wxArrayString names;
  std::vector<int> formats;
  if (wxTheClipboard->Open()) {
    if (wxTheClipboard->IsSupported(WordRtfFormat())) {
      names.Add("Rich Text Format");
      formats.push_back(-1);
    }
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
      names.Add("Unformatted Text");
      formats.push_back(wxDF_TEXT);
    }
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
      names.Add("Picture");
      formats.push_back(wxDF_BITMAP);
    }
    wxTheClipboard->Close();
  }
  if (names.empty()) return;
  wxSingleChoiceDialog dialog(m_frame, "Paste the clipboard's contents as:", "Paste Special", names);
  if (MessageSeam::RunModal(dialog, "WordPasteSpecial", "Paste Special") != wxID_OK) return;
  const int chosen = dialog.GetSelection();
  if (chosen < 0 || chosen >= int(formats.size())) return;
  control->RunEdit("paste this", [control, format = formats[chosen]] {
    if (format == wxDF_TEXT) {
      wxString text;
      if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
        wxTheClipboard->Close();
      }
      if (RefuseTextPaste(*control, text)) return;
      if (control->HasSelection()) control->DeleteSelection();
      control->WriteText(text);
      return;
    }
    control->PasteAs(format);
  });
}

WORD_PAGE CWordView::GetPage() const {
  const wxSize paper = PdfPrinter::GetPaperSizeMM(PrintService::GetPrintData());
  WORD_PAGE page;
  page.width = int(std::lround(paper.GetWidth() * 1440.0 / 25.4));
  page.height = int(std::lround(paper.GetHeight() * 1440.0 / 25.4));
  page.left = m_margins.left;
  page.top = m_margins.top;
  page.right = m_margins.right;
  page.bottom = m_margins.bottom;
  return page;
}

void CWordView::SetMargins(const WORD_MARGINS& margins) { m_margins = margins; }

WORD_PARA_FORMAT CWordView::GetSelectionParagraph() const {
  WORD_PARA_FORMAT format;
  if (m_control == nullptr) return format;
  ++m_nSelectionWalks;
  const long position = m_control->GetAdjustedCaretPosition(m_control->GetCaretPosition());
  wxRichTextParagraph* paragraph = m_control->GetFocusObject()->GetParagraphAtPosition(position);
  if (paragraph == nullptr) return format;
  return CalcParagraphFormat(paragraph->GetCombinedAttributes());
}

WORD_PARA_FORMAT CWordView::CalcParagraphFormat(const wxRichTextAttr& attr) {
  WORD_PARA_FORMAT format;
  format.startIndent = WordTwipsFromTenths(attr.GetLeftIndent());
  format.offset = WordTwipsFromTenths(attr.GetLeftSubIndent());
  format.rightIndent = WordTwipsFromTenths(attr.GetRightIndent());
  for (int tab : attr.GetTabs()) format.tabs.push_back(WordTwipsFromTenths(tab));
  return format;
}

wxRichTextRange CWordView::CalcSelectionParagraphs() const {
  if (m_control->HasSelection()) return m_control->GetSelectionRange();
  const long position = m_control->GetAdjustedCaretPosition(m_control->GetCaretPosition());
  wxRichTextParagraph* paragraph = m_control->GetFocusObject()->GetParagraphAtPosition(position);
  if (paragraph == nullptr) return wxRichTextRange(position, position);
  return paragraph->GetRange().FromInternal();
}

void CWordView::ApplyParagraph(const WORD_PARA_FORMAT& format) {
  if (m_control == nullptr) return;
  wxRichTextAttr attr;
  attr.SetLeftIndent(WordTenthsFromTwips(format.startIndent), WordTenthsFromTwips(format.offset));
  attr.SetRightIndent(WordTenthsFromTwips(format.rightIndent));
  wxArrayInt tabs;
  for (int tab : format.tabs) tabs.Add(WordTenthsFromTwips(tab));
  attr.SetTabs(tabs);
  attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT | wxTEXT_ATTR_TABS);
  m_control->SetStyleEx(CalcSelectionParagraphs(), attr,
                        wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
  NoteTextChanged();
  const long position = m_control->GetAdjustedCaretPosition(m_control->GetCaretPosition());
  if (wxRichTextParagraph* paragraph = m_control->GetFocusObject()->GetParagraphAtPosition(position))
    m_defaultParagraph = paragraph->GetCombinedAttributes();
}

void CWordView::RunPageSetup() {
  // Over the main window: the notes' own window is not a top-level one, and
  // GTK can make a dialog belong only to a top-level window.
  wxWindow* parent = m_frame != nullptr ? wxGetTopLevelParent(m_frame) : nullptr;
  CWordPageSetupDlg dialog(parent, m_margins, PrintService::GetPrintData());
  if (MessageSeam::RunModal(dialog, "WordPageSetup", "Page Setup") != wxID_OK) return;
  PrintService::GetPrintData() = dialog.GetPrintData();
  m_margins = dialog.GetMargins();
  WordDefaultMargins() = m_margins;
  if (m_frame != nullptr) m_frame->SendPrinterChanged();
  Rewrap();
}

void CWordView::OnPrinterChanged(wxCommandEvent&) {
  if (m_printing) m_printing->SetPrintData(PrintService::GetPrintData());
  // Another paper is another width.
  if (m_control != nullptr && CalcWrapWidth() != static_cast<CWordEditCtrl*>(m_control)->GetWrapWidth()) Rewrap();
}

int CWordView::GetScreenPixelsPerInch() {
  const int ppi = wxScreenDC().GetPPI().x;
  return ppi > 0 ? ppi : 96;
}

int CWordView::CalcWrapWidth() const {
  return CTextRulerModel::PixelsFromTwips(std::max(GetPage().TextWidth(), 1440 / 4), GetScreenPixelsPerInch());
}

void CWordView::Rewrap() {
  if (m_control == nullptr) return;
  wxBusyCursor wait;
  m_page = GetPage();
  static_cast<CWordEditCtrl*>(m_control)->SetWrapWidth(CalcWrapWidth());
  static_cast<CWordEditCtrl*>(m_control)->SetPageTextHeight(
      std::max(m_page.height - m_page.top - m_page.bottom, 1440 / 4));
  m_control->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  auto* top = wxDynamicCast(wxGetTopLevelParent(m_control), wxFrame);
  wxStatusBar* status = top != nullptr ? top->GetStatusBar() : nullptr;
  if (status != nullptr) {
    status->SetStatusText(word_ids::kFormatting);
    status->Update();
  }
  m_control->LayoutContent();
  m_control->Refresh();
  if (status != nullptr) {
    status->SetStatusText(word_ids::kReady);
    status->Update();
  }
}

bool CWordView::Print(bool prompt) {
  if (m_control == nullptr || GetDocument() == nullptr || !FinishLayout()) return false;
  CWordPrinting printing(GetDocument()->GetUserReadableName(), m_frame, GetPage(), GetScreenPixelsPerInch());
  const bool printed = printing.PrintNotes(m_control->GetBuffer(), prompt);
  if (m_frame != nullptr) m_frame->SendPrinterChanged();
  return printed;
}

bool CWordView::Preview() {
  if (m_control == nullptr || GetDocument() == nullptr || !FinishLayout()) return false;
  m_printing =
      std::make_unique<CWordPrinting>(GetDocument()->GetUserReadableName(), m_frame, GetPage(), GetScreenPixelsPerInch());
  if (!m_printing->PreviewNotes(m_control->GetBuffer())) return false;
  // Once the preview closes, the note has the keyboard again.
  if (wxFrame* preview = m_printing->GetPreviewFrame()) {
    const wxWeakRef<wxWindow> editor(m_control);
    preview->Bind(wxEVT_CLOSE_WINDOW, [editor](wxCloseEvent& event) {
      event.Skip();
      PrintService::GiveKeyboardBack(editor.get());
    });
  }
  return true;
}

void CWordView::OnPrint(wxCommandEvent& event) {
  if (event.GetId() == wxID_PRINT)
    Print(true);
  else
    Preview();
}
