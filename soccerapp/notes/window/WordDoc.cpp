// The notes' document: open by file type, save through a temporary file, Save As with the notes' types.
#include "soccerapp/notes/window/WordDoc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "appkit/KitDocManager.h"
#include "appkit/SaveFailure.h"
#include "core/open_regular_file.h"
#include "core/replace_file.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/WordRtf.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordRtfHandler.h"
#include "soccerapp/notes/window/WordView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWordDoc, wxDocument);

CWordDoc::~CWordDoc() {
  if (auto* manager = dynamic_cast<CKitDocManager*>(GetDocumentManager())) manager->OnDocumentGone(this);
}

CWordView* CWordDoc::GetWordView() const { return wxDynamicCast(GetFirstView(), CWordView); }

wxRichTextBuffer* CWordDoc::GetBuffer() const {
  CWordView* view = GetWordView();
  return view != nullptr && view->GetControl() != nullptr ? &view->GetControl()->GetBuffer() : nullptr;
}

bool CWordDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  m_nFileType = kWordRichText;
  if (CWordView* view = GetWordView()) view->ApplyDefaults(kWordRichText, true);
  Modify(false);
  return true;
}

bool CWordDoc::IsModified() const {
  if (wxDocument::IsModified()) return true;
  CWordView* view = GetWordView();
  return view != nullptr && view->GetControl() != nullptr && view->GetControl()->IsModified();
}

void CWordDoc::Modify(bool modified) {
  wxDocument::Modify(modified);
  CWordView* view = GetWordView();
  if (!modified && view != nullptr && view->GetControl() != nullptr) view->GetControl()->DiscardEdits();
  if (view != nullptr) view->OnChangeFilename();
}

namespace {

void ShowCannotOpen(const wxString& text) {
  MessageSeam::ShowMessageBox(text, wxEmptyString, wxOK | wxICON_EXCLAMATION);
}

// The bytes of the file the template measured last, for the document it makes.
struct CHECKED_FILE {
  wxString path;
  std::string bytes;
};

CHECKED_FILE& CheckedFile() {
  static CHECKED_FILE checked;
  return checked;
}

// Opens a notes file to read without waiting on it (core/open_regular_file.h):
// a path that is no regular file (a named pipe, whose open and reads wait for
// a writer; a device, which may never end) is refused with why. Null with why
// (for the user) when it cannot be read.
std::FILE* OpenRegularFile(const wxString& file, wxString& why) {
  const auto unreadable = [&file, &why](int errorNumber) {
    why = wxString::Format("Cannot open %s: the file cannot be read (%s).", file,
                           wxString::FromUTF8(std::strerror(errorNumber)));
    return nullptr;
  };
  const REGULAR_FILE_OPEN opened = OpenRegularFileToRead(file.fn_str());
  if (!opened.notAFile.empty()) {
    why = wxString::Format("Cannot open %s: %s; the notes editor opens only files.", file,
                           wxString::FromUTF8(opened.notAFile));
    return nullptr;
  }
  if (opened.descriptor < 0) return unreadable(opened.error);
  std::FILE* in = ::fdopen(opened.descriptor, "rb");
  if (in == nullptr) {
    const int errorNumber = errno;
    ::close(opened.descriptor);
    return unreadable(errorNumber);
  }
  return in;
}

// Reads and measures a file, reading no further than the first limit it
// passes; false with why (for the user) when the editor cannot open it.
bool ReadAndMeasure(const wxString& file, std::string& bytes, wxString& why) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(OpenRegularFile(file, why), &std::fclose);
  if (in == nullptr) return false;
  struct stat status {};
  const bool sized = ::fstat(::fileno(in.get()), &status) == 0;
  const std::uint64_t size = sized ? std::uint64_t(status.st_size) : 0;
  if (sized && size > kWordMostFileBytes) {
    why = wxString::FromUTF8(WordTooLargeText(file.utf8_string(), size));
    return false;
  }
  // The C library's file, whose failures leave their reason in errno (and
  // log nothing).
  errno = 0;
  WORD_CONTENT content;
  std::string error;
  // Room for the whole file, taken only as far as it is read.
  if (sized) bytes.reserve(std::size_t(size) + 1);
  const bool plainText = WordTypeOfPath(file.utf8_string()) == kWordPlainText;
  const auto readFile = [&in](char* into, std::size_t most) { return std::fread(into, 1, most, in.get()); };
  const auto rewind = [&in] { return std::fseek(in.get(), 0, SEEK_SET) == 0; };
  const bool measured = ReadWordFile(readFile, rewind, plainText, bytes, content, error);
  if (std::ferror(in.get()) != 0) {
    const int errorNumber = errno;
    why = wxString::Format(
        "Cannot open %s: the file cannot be read (%s).", file,
        errorNumber != 0 ? wxString::FromUTF8(std::strerror(errorNumber)) : wxString("a read error"));
    return false;
  }
  if (!measured) {
    why = wxString::Format("Cannot open %s: %s.", file, wxString::FromUTF8(error));
    return false;
  }
  if (content.passed == WORD_LIMIT::kNone) return true;
  why = wxString::FromUTF8(WordRefusalText(file.utf8_string(), content));
  return false;
}

}  // namespace

bool CWordDoc::RefuseToOpen(const wxString& file) {
  CHECKED_FILE& checked = CheckedFile();
  checked = CHECKED_FILE{};
  std::string bytes;
  wxString why;
  {
    wxBusyCursor busy;
    if (ReadAndMeasure(file, bytes, why)) {
      checked.path = file;
      checked.bytes = std::move(bytes);
      return false;
    }
  }
  ShowCannotOpen(why);
  return true;
}

bool CWordDoc::DoOpenDocument(const wxString& file) {
  wxRichTextBuffer* buffer = GetBuffer();
  // The file's bytes as the template measured them, else read and measured here.
  std::string bytes;
  CHECKED_FILE& checked = CheckedFile();
  const bool measured = checked.path == file;
  if (measured) bytes = std::move(checked.bytes);
  checked = CHECKED_FILE{};
  if (buffer == nullptr) {
    ShowCannotOpen(wxString::Format("Cannot open %s: the notes window could not be made.", file));
    return false;
  }
  wxString why;
  if (!measured) {
    wxBusyCursor busy;
    if (!ReadAndMeasure(file, bytes, why)) {
      ShowCannotOpen(why);
      return false;
    }
  }
  AddWordHandlers();
  const int type = WordTypeOfPath(file.utf8_string());
  bool outOfMemory = false;
  try {
    // A large file takes a while to lay out: the program shows it is busy
    // meanwhile, until the first page is laid out (not over a message that
    // follows).
    wxBusyCursor busy;
    // The file is read whole; only its first page is made before it shows.
    auto text = std::make_unique<CWordPendingText>();
    if (type == kWordPlainText) {
      GetWordView()->ApplyDefaults(kWordPlainText, false);
      CWordTextHandler::ReadPending(bytes, *text, m_textForm);
    } else {
      GetWordView()->ApplyDefaults(kWordRichText, false);
      m_textForm = WORD_TEXT_FORM{};
      CWordRtfHandler::ReadPending(bytes, *text, why);
    }
    std::string().swap(bytes);
    if (why.empty()) GetWordView()->OnLoaded(std::move(text));
  } catch (const std::bad_alloc&) {
    // Memory ran out: this document is not made, and the others stay as they are.
    outOfMemory = true;
  }
  if (outOfMemory) {
    const wxULongLong size = wxFileName::GetSize(file);
    const std::uint64_t fileBytes = size == wxInvalidSize ? 0 : std::uint64_t(size.GetValue());
    ShowCannotOpen(wxString::FromUTF8(WordOutOfMemoryText(file.utf8_string(), fileBytes)));
    return false;
  }
  if (!why.empty()) {
    ShowCannotOpen(wxString::Format("Cannot open %s: %s.", file, why));
    return false;
  }
  m_nFileType = type;
  m_bMoreThanText = false;
  return true;
}

bool CWordDoc::WriteFile(const wxString& path, int type, wxString* error, WORD_TEXT_ENCODING* written) const {
  wxRichTextBuffer* buffer = GetBuffer();
  if (buffer == nullptr) {
    *error = "There is nothing to save.";
    return false;
  }
  // The whole text, made first if idle time has not made all of it yet.
  if (!GetWordView()->FinishLayout()) {
    *error = "Memory ran out before the whole text could be held.";
    return false;
  }
  std::string bytes;
  if (type == kWordPlainText) {
    // A note read as plain text is written as its file was; another in the
    // plain form (no mark, no last line end).
    bytes = CWordTextHandler::CalcText(*buffer, m_nFileType == kWordPlainText ? m_textForm : WORD_TEXT_FORM{},
                                       written);
  } else {
    bytes = CWordRtfHandler::CalcRtf(*buffer);
  }
  // A temporary file beside the target, renamed over it once written whole.
  TakeReplaceFailure();
  if (WriteFileReplacing(path.fn_str(), bytes.data(), bytes.size()) == REPLACE_RESULT::kDone) return true;
  *error = wxString::FromUTF8(DescribeReplaceFailure(TakeReplaceFailure()));
  if (error->empty()) *error = "The file could not be written.";
  return false;
}

bool CWordDoc::DoSaveDocument(const wxString& file) {
  wxString error;
  WORD_TEXT_ENCODING written = m_textForm.plain.encoding;
  if (WriteFile(file, m_nFileType, &error, &written)) {
    // A CP1252 note saved as UTF-8 (it came to hold a character CP1252
    // lacks) is UTF-8 from now on, as its file is.
    if (m_nFileType == kWordPlainText) m_textForm.plain.encoding = written;
    return true;
  }
  // Said as every failed save of the program says it.
  ReportSaveFailure(file, error.utf8_string());
  return false;
}

bool CWordDoc::OnSaveDocument(const wxString& file) {
  if (!wxDocument::OnSaveDocument(file)) return false;
  if (m_nFileType != kWordPlainText) {
    m_bMoreThanText = false;
  } else if (m_bMoreThanText) {
    // The file holds the text alone; the editor still shows its formatting
    // and pictures, which no file holds: the notes stay changed, so that
    // closing them asks, until the formatting is gone or they are saved
    // as RTF.
    wxRichTextBuffer* buffer = GetBuffer();
    m_bMoreThanText = buffer != nullptr && RtfHasFormatting(CWordRtfHandler::CalcDocument(*buffer));
    if (m_bMoreThanText) Modify(true);
  }
  return true;
}

wxString CWordDoc::GetUserReadableName() const {
  return FileNames::Readable(wxDocument::GetUserReadableName());
}

bool CWordDoc::OnSaveModified() {
  if (!IsModified()) return true;
  const int answer = MessageSeam::ShowMessageBox(
      wxString::Format("Do you want to save changes to %s?", GetUserReadableName()), wxString(),
      wxYES_NO | wxCANCEL | wxICON_QUESTION);
  if (answer == wxCANCEL) return false;
  if (answer == wxYES) return Save();
  Modify(false);
  return true;
}

namespace {

bool HasPictures(const RTF_DOCUMENT& doc) {
  for (const RTF_PARAGRAPH& paragraph : doc.paragraphs)
    for (const RTF_RUN& run : paragraph.runs)
      if (run.picture) return true;
  return false;
}

// The question of a Save As to plain text, of the file named name.
wxString TextOnlyQuestion(const wxString& name, bool pictures) {
  wxString ask(word_ids::kTextOnlyAsk);
  ask.Replace("%1", name);
  return wxString(word_ids::kTextOnlyText) + (pictures ? word_ids::kTextOnlyPictures : "") + ask;
}

}  // namespace

bool CWordDoc::SaveAs() {
  // A new document's name is its title, not a file. The document takes the
  // name it is saved under.
  const bool hasPath = !GetFilename().empty() && GetDocumentSaved();
  const wxString path =
      hasPath ? GetFilename() : wxString::FromUTF8(WordProposeSaveName(GetUserReadableName().utf8_string()));
  const wxFileName name(path);
  // A name that is not UTF-8 is proposed readably, and kept by its bytes.
  wxFileDialog dialog(GetDocumentWindow(), "Save As", name.GetPath(), FileNames::ProposedName(path), WordSaveFilter(),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  dialog.SetFilterIndex(WordSaveFilterOfType(m_nFileType));
  const wxString typed = FileNames::KeptPath(MessageSeam::RunFileDialog(dialog, kSaveAsDialogKind), path);
  if (typed.empty()) return false;
  // A name typed with the extension of a type is written as that type, so a
  // ".txt" never holds RTF markup; a name without an extension takes the
  // chosen type's. The dialog asked about the name as typed, so the
  // question about the file it names comes here.
  const int type = WordTypeOfSavedName(typed.utf8_string(), WordTypeOfSaveFilter(dialog.GetFilterIndex()));
  const wxString chosen = wxString::FromUTF8(WordAddExtension(typed.utf8_string(), type));
  if (chosen != typed && wxFileName::Exists(chosen) &&
      MessageSeam::ShowMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", chosen),
                                  "Save As", wxYES_NO | wxICON_WARNING) != wxYES) {
    return false;
  }
  // Notes saved as text before keep on screen what no file holds.
  bool moreThanText = type == kWordPlainText && m_bMoreThanText;
  if (type == kWordPlainText && m_nFileType != kWordPlainText) {
    wxRichTextBuffer* buffer = GetBuffer();
    if (buffer != nullptr && GetWordView()->FinishLayout()) {
      const RTF_DOCUMENT doc = CWordRtfHandler::CalcDocument(*buffer);
      moreThanText = RtfHasFormatting(doc);
      if (moreThanText &&
          MessageSeam::ShowMessageBox(TextOnlyQuestion(wxFileName(chosen).GetFullName(), HasPictures(doc)),
                                      "Save As", wxYES_NO | wxICON_QUESTION) != wxYES)
        return false;
    }
  }
  const int oldType = m_nFileType;
  const bool oldMoreThanText = m_bMoreThanText;
  m_nFileType = type;
  m_bMoreThanText = moreThanText;
  if (!OnSaveDocument(chosen)) {
    m_nFileType = oldType;
    m_bMoreThanText = oldMoreThanText;
    return false;
  }
  SetTitle(wxFileName(chosen).GetFullName());
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(chosen);
  UpdateAllViews();
  return true;
}
