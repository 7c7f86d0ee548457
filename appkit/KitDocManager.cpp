// CKitDocManager: the programs' document manager: the one way a file is opened, its dialog, the recent files.
#include "appkit/KitDocManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/aui/tabmdi.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "appkit/KitDocument.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitTargets.h"
#include "appkit/core/PlaybackController.h"
#include "core/error_exception.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"

namespace {

// The recent files, labelled as the framework's style has them (a name
// alone beside the newest file's folder, a whole path elsewhere) but each
// path shortened in its middle (CalcRecentFileLabel). The framework labels
// its entries itself when a file is added or removed and when a menu (a
// notes window's File menu) is filled: here they are labelled again after
// each.
class CRecentFiles : public wxFileHistory {
 public:
  CRecentFiles() : wxFileHistory(ProgramSettings::kRecentFiles) {}
  void AddFileToHistory(const wxString& file) override {
    wxFileHistory::AddFileToHistory(file);
    Relabel();
  }
  void RemoveFileFromHistory(size_t i) override {
    wxFileHistory::RemoveFileFromHistory(i);
    Relabel();
  }
  void AddFilesToMenu() override {
    wxFileHistory::AddFilesToMenu();
    Relabel();
  }
  void AddFilesToMenu(wxMenu* menu) override {
    wxFileHistory::AddFilesToMenu(menu);
    Relabel();
  }

 private:
  void Relabel() {
    if (GetCount() == 0) return;
    const wxString newest = GetHistoryFile(0);
    for (size_t i = 0; i < GetCount(); ++i) {
      // A name that is not UTF-8 reads with a mark for each such byte.
      wxString label = FileNames::Readable(CKitDocManager::CalcRecentFileLabel(GetHistoryFile(i), newest));
      // An '&' would be taken for a mnemonic.
      label.Replace("&", "&&");
      label = wxString::Format("&%d %s", int(i) + 1, label);
      for (wxObjectList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext()) {
        auto* menu = static_cast<wxMenu*>(node->GetData());
        if (menu->FindItem(GetBaseId() + int(i)) != nullptr) menu->SetLabel(GetBaseId() + int(i), label);
      }
    }
  }
};

// Marks that belong to the character before them (accents, joiners,
// variation selectors): a cut never parts them from it.
bool IsJoinedToPrevious(wxUniChar c) {
  const auto code = c.GetValue();
  return (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) || (code >= 0x1DC0 && code <= 0x1DFF) ||
         (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) ||
         code == 0x200D || (code >= 0xE0100 && code <= 0xE01EF);
}

// text in at most most characters: its start and its end, an ellipsis
// between them, cut only between whole characters.
wxString CutInTheMiddle(const wxString& text, size_t most) {
  if (text.length() <= most) return text;
  const size_t kept = most > 1 ? most - 1 : 0;
  size_t left = kept - kept / 2, right = text.length() - (kept - left);
  while (left > 0 && IsJoinedToPrevious(text[left])) --left;
  while (right < text.length() && IsJoinedToPrevious(text[right])) ++right;
  return text.Left(left) + CKitDocManager::kEllipsis + text.Mid(right);
}

}  // namespace

wxString CKitDocManager::CalcRecentFileLabel(const wxString& path, const wxString& newest, size_t most) {
  const wxFileName file(path);
  if (file.HasName() && file.GetPath() == wxFileName(newest).GetPath()) return CutInTheMiddle(file.GetFullName(), most);
  if (path.length() <= most) return path;
  const wxArrayString parts = wxSplit(path, '/', '\0');
  const size_t count = parts.size();
  const wxString& name = parts[count - 1];
  if (count < 2) return CutInTheMiddle(name, most);
  const wxString& folder = parts[count - 2];
  // The head: the first folder ("/home"), when it is not the file's own.
  const bool absolute = parts[0].empty();
  const size_t headEnd = absolute ? 2 : 1;
  const wxString head = headEnd < count - 1 ? (absolute ? "/" + parts[1] : parts[0]) : wxString();
  const wxString gap = wxString(kEllipsis) + "/";
  wxString tail = folder + "/" + name;
  if (!head.empty() && head.length() + 1 + gap.length() + tail.length() <= most) {
    // As many folders before the file's own as fit, from the nearest.
    for (size_t i = count - 2; i-- > headEnd;) {
      if (head.length() + 1 + gap.length() + parts[i].length() + 1 + tail.length() > most) break;
      tail = parts[i] + "/" + tail;
    }
    return head + "/" + gap + tail;
  }
  if (gap.length() + tail.length() <= most) return gap + tail;
  // The folder's name and the file's, each cut in its middle: the name
  // keeps at least half the room.
  const size_t room = most > gap.length() + 1 ? most - gap.length() - 1 : 0;
  const size_t nameRoom = std::min(name.length(), std::max(room / 2, room - std::min(room, folder.length())));
  return gap + CutInTheMiddle(folder, room - nameRoom) + "/" + CutInTheMiddle(name, nameRoom);
}

CKitDocManager::CKitDocManager(int mostDocuments, std::function<void()> report, const wxString& openFilter)
    : wxDocManager(0, false),
      m_nMostDocuments(mostDocuments),
      m_report(std::move(report)),
      m_strOpenFilter(openFilter) {
  // Made here, not by the base's constructor: only now is the recent-file
  // list this class's (4 entries, not the framework's 9).
  Initialize();
}

wxString CKitDocManager::RealPath(const wxString& path) {
  std::error_code error;
  // As bytes: a name need not be UTF-8.
  const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(FileNames::ToBytes(path)), error);
  return error ? path : FileNames::FromBytes(real.string());
}

wxDocument* CKitDocManager::FindOpenDocument(const wxString& path) const {
  const wxString real = RealPath(path);
  for (wxDocument* doc : GetDocumentsVector()) {
    if (!doc->GetFilename().empty() && RealPath(doc->GetFilename()) == real) return doc;
  }
  return nullptr;
}

bool CKitDocManager::IsOwnKind(const wxDocTemplate* docTemplate) {
  const wxClassInfo* made = docTemplate != nullptr ? docTemplate->GetDocClassInfo() : nullptr;
  return made != nullptr && made->IsKindOf(wxCLASSINFO(CKitDocument));
}

int CKitDocManager::CountOwnDocuments() const {
  int count = 0;
  for (wxDocument* doc : GetDocumentsVector()) {
    if (IsOwnKind(doc->GetDocumentTemplate())) ++count;
  }
  return count;
}

void CKitDocManager::BringForward(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (view == nullptr) return;
  view->Activate(true);
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
}

void CKitDocManager::Report() const {
  if (m_report) m_report();
}

void CKitDocManager::SetLastCloseCommand(int command, std::function<bool()> programClosing) {
  m_nLastCloseCommand = command;
  m_programClosing = std::move(programClosing);
}

void CKitDocManager::WatchMainWindow(wxWindow* mainWindow, bool& shuttingDown, std::function<void()> gone) {
  *m_pMainFrame = dynamic_cast<CKitMainFrame*>(mainWindow);
  mainWindow->Bind(wxEVT_CLOSE_WINDOW, [this, &shuttingDown](wxCloseEvent& event) {
    shuttingDown = true;
    if (event.CanVeto() && (!AskEveryDocument() || !CloseDocuments(false))) {
      shuttingDown = false;
      event.Veto();
      return;
    }
    event.Skip();
  });
  const std::weak_ptr<CKitMainFrame*> watched = m_pMainFrame;
  mainWindow->Bind(wxEVT_DESTROY, [watched, mainWindow, gone = std::move(gone)](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == mainWindow) {
      const std::shared_ptr<CKitMainFrame*> frame = watched.lock();
      if (frame != nullptr && *frame == mainWindow) *frame = nullptr;
      gone();
    }
    event.Skip();
  });
}

bool CKitDocManager::AskEveryDocument() {
  // A No counts only once every question is answered: a Cancel later on
  // leaves that document with its changes to ask about.
  std::vector<wxDocument*> unsaved;
  for (wxDocument* doc : GetDocumentsVector()) {
    if (!doc->IsModified()) continue;
    // The user sees what he answers about: its window in front first.
    BringForward(doc);
    const int answer = MessageSeam::ShowMessageBox(
        wxString::Format("Do you want to save changes to %s?", doc->GetUserReadableName()), wxString(),
        wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxCANCEL || (answer == wxYES && !doc->Save())) return false;
    if (answer != wxYES) unsaved.push_back(doc);
  }
  for (wxDocument* doc : unsaved) doc->Modify(false);
  return true;
}

PLAY_PACER& CKitDocManager::GetPlayPacer() {
  return m_pPlayer != nullptr ? m_pPlayer->GetPacer() : m_ownPacer;
}

void CKitDocManager::ActivateView(wxView* view, bool activate) {
  // The view in front is let go before the next one comes (the tabs
  // deactivate the one they leave first): the last document of the
  // program's own kind that was in front is kept.
  auto* coming = activate && view != nullptr ? dynamic_cast<CKitDocument*>(view->GetDocument()) : nullptr;
  if (coming != nullptr) {
    if (m_pFrontDocument != nullptr && m_pFrontDocument != coming) {
      for (wxDocument* open : GetDocumentsVector()) {
        auto* left = open == m_pFrontDocument ? dynamic_cast<CKitDocument*>(open) : nullptr;
        if (left != nullptr && !left->IsSteppedElsewhere() && left->GetPlayMode() != kPlayPause) {
          left->SetPlayMode(kPlayPause);
        }
      }
    }
    m_pFrontDocument = coming;
  }
  wxDocManager::ActivateView(view, activate);
}

void CKitDocManager::OnDocumentGone(wxDocument* doc) {
  for (wxDocument* other : GetDocumentsVector()) {
    if (other != doc) return;
  }
  QueueLastCloseCommand();
}

void CKitDocManager::QueueLastCloseCommand() {
  if (m_programClosing && m_programClosing()) return;
  wxWindow* main = CKitTargets::GetMainWindow();
  // Once: a refusal and the end of a document it made ask together.
  if (main == nullptr || m_pLastClosePending->get() == main) return;
  *m_pLastClosePending = main;
  // The empty desktop and the Welcome choices, once events run again. A
  // document goes inside its last view's destructor, whose window may still
  // be painted while the bars change.
  const int command = m_nLastCloseCommand;
  const std::function<bool()> closing = m_programClosing;
  main->CallAfter([main, command, closing, pending = m_pLastClosePending] {
    *pending = nullptr;
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    if ((manager != nullptr && !manager->GetDocumentsVector().empty()) || (closing && closing())) return;
    if (auto* frame = dynamic_cast<CKitMainFrame*>(main)) frame->HideDocumentBars();
    if (command != 0) wxQueueEvent(main, new wxCommandEvent(wxEVT_MENU, command));
  });
}

wxDocument* CKitDocManager::OpenPath(const wxString& path) {
  if (path.empty()) return nullptr;
  wxDocTemplate* docTemplate = FindTemplateForPath(path);
  if (docTemplate == nullptr) return nullptr;
  const bool own = IsOwnKind(docTemplate);
  if (wxDocument* open = FindOpenDocument(path)) {
    if (own) {
      ErrorStackPush(0, kAlreadyOpen, "");
      Report();
    }
    BringForward(open);
    return open;
  }
  // Refused before anything shows: no half-made window behind the message.
  if (own && CountOwnDocuments() >= m_nMostDocuments) {
    ErrorStackPush(2, kTooManyDocuments, "");
    Report();
    return nullptr;
  }
  // The template makes the document and its first view; a failed open takes
  // both down again.
  wxDocument* doc = docTemplate->CreateDocument(path, wxDOC_SILENT);
  if (doc == nullptr) {
    // Refused before any document was made (a file too large for its
    // kind): with none open, the Welcome choices come back as after a
    // document's end.
    if (GetDocumentsVector().empty()) QueueLastCloseCommand();
    return nullptr;
  }
  doc->SetDocumentName(docTemplate->GetDocumentName());
  doc->SetDocumentTemplate(docTemplate);
  if (!doc->OnOpenDocument(path)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  AddFileToHistory(path);
  doc->Activate();
  return doc;
}

wxString CKitDocManager::NearestFolder(const wxString& folder) {
  wxFileName name = wxFileName::DirName(folder);
  name.MakeAbsolute();
  while (!name.DirExists() && name.GetDirCount() > 0) name.RemoveLastDir();
  return name.DirExists() ? name.GetPath() : wxGetHomeDir();
}

wxString CKitDocManager::GetCurrentFolder() {
  wxString current;
  {
    wxLogNull quiet;
    current = wxGetCwd();
  }
  if (!current.empty() && wxDirExists(current)) return current;
  return NearestFolder(GetLastDirectory());
}

int CKitDocManager::FindOpenFilterIndex() {
  const wxDocument* front = GetCurrentDocument();
  const wxDocTemplate* docTemplate = front != nullptr ? front->GetDocumentTemplate() : nullptr;
  if (docTemplate == nullptr || IsOwnKind(docTemplate) || docTemplate->GetDefaultExtension().empty()) return 0;
  wxArrayString descriptions, filters;
  const int count = wxParseCommonDialogsFilter(m_strOpenFilter, descriptions, filters);
  const wxString example = "name." + docTemplate->GetDefaultExtension();
  for (int i = 0; i < count; ++i) {
    for (const wxString& pattern : wxSplit(filters[size_t(i)], ';', '\0')) {
      if (!pattern.empty() && pattern != "*" && wxMatchWild(pattern, example, false)) return i;
    }
  }
  return 0;
}

wxString CKitDocManager::AskOpenPath() {
  wxFileDialog dialog(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, "Open", GetCurrentFolder(),
                      wxString(), m_strOpenFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  dialog.SetFilterIndex(FindOpenFilterIndex());
  return MessageSeam::RunFileDialog(dialog, kOpenDialogKind);
}

wxDocument* CKitDocManager::RunFileOpen() {
  const wxString path = AskOpenPath();
  if (path.empty()) return nullptr;
  const wxString folder = wxFileName(path).GetPath();
  wxSetWorkingDirectory(folder);
  SetLastDirectory(folder);
  return OpenPath(path);
}

void CKitDocManager::LoadRecentFiles(const ProgramSettings& settings, wxMenu* menu) {
  wxFileHistory* history = GetFileHistory();
  if (history == nullptr) return;
  // Read aside, then listed once, oldest first so that the newest ends on top.
  wxFileHistory read(ProgramSettings::kRecentFiles);
  settings.LoadRecentFiles(read);
  while (history->GetCount() > 0) history->RemoveFileFromHistory(0);
  if (menu != nullptr) FileHistoryUseMenu(menu);
  for (size_t i = read.GetCount(); i-- > 0;) AddFileToHistory(read.GetHistoryFile(i));
}

wxDocument* CKitDocManager::CreateDocument(const wxString& path, long flags) {
  if (!(flags & wxDOC_NEW)) return path.empty() ? RunFileOpen() : OpenPath(path);
  // The program never makes an empty document of its own kind itself.
  wxDocTemplate* docTemplate = nullptr;
  for (wxDocTemplate* candidate : GetTemplatesVector()) {
    if (!IsOwnKind(candidate)) {
      docTemplate = candidate;
      break;
    }
  }
  if (docTemplate == nullptr) return wxDocManager::CreateDocument(path, flags);
  wxDocument* doc = docTemplate->CreateDocument(wxString(), wxDOC_NEW);
  if (doc == nullptr) return nullptr;
  doc->SetDocumentName(docTemplate->GetDocumentName());
  doc->SetDocumentTemplate(docTemplate);
  if (!doc->OnNewDocument()) {
    doc->DeleteAllViews();
    return nullptr;
  }
  doc->Activate();
  return doc;
}

wxDocTemplate* CKitDocManager::FindTemplateForPath(const wxString& path) {
  const wxDocTemplateVector templates = GetTemplatesVector();
  wxDocTemplate* own = nullptr;
  for (wxDocTemplate* docTemplate : templates) {
    if (IsOwnKind(docTemplate)) {
      if (own == nullptr) own = docTemplate;
    } else if (docTemplate->FileMatchesTemplate(path)) {
      return docTemplate;
    }
  }
  if (own != nullptr) return own;
  return templates.empty() ? nullptr : templates.front();
}

wxFileHistory* CKitDocManager::OnCreateFileHistory() { return new CRecentFiles; }

void CKitDocManager::AddFileToHistory(const wxString& file) { wxDocManager::AddFileToHistory(RealPath(file)); }

void CKitDocManager::OnMRUFileNotExist(unsigned n, const wxString& filename) {
  RemoveFileFromHistory(n);
  MessageSeam::ShowMessageBox(wxString::Format("The file '%s' doesn't exist and couldn't be opened.\n"
                                               "It has been removed from the most recently used files list.",
                                               filename),
                              wxString(), wxOK | wxICON_EXCLAMATION);
}
