// The notes' document: open by file type, save through a temporary file, Save As with the notes' types.
#include "soccerapp/notes/window/WordDoc.h"

#include <cstdint>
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
#include "core/replace_file.h"
#include "platform/message_seam.h"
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

void ShowTooLarge(const wxString& file) {
  const wxULongLong size = wxFileName::GetSize(file);
  const std::uint64_t bytes = size == wxInvalidSize ? 0 : std::uint64_t(size.GetValue());
  MessageSeam::ShowMessageBox(wxString::FromUTF8(WordTooLargeText(file.utf8_string(), bytes)), wxEmptyString,
                              wxOK | wxICON_EXCLAMATION);
}

}  // namespace

bool CWordDoc::RefuseTooLarge(const wxString& file) {
  const wxULongLong size = wxFileName::GetSize(file);
  if (size == wxInvalidSize || size.GetValue() <= kWordMostFileBytes) return false;
  ShowTooLarge(file);
  return true;
}

bool CWordDoc::DoOpenDocument(const wxString& file) {
  wxRichTextBuffer* buffer = GetBuffer();
  if (buffer == nullptr) return false;
  // What the editor cannot hold is refused before any of it is read.
  if (RefuseTooLarge(file)) return false;
  AddWordHandlers();
  const int type = WordTypeOfPath(file.ToStdString(wxConvUTF8));
  wxString why;
  bool outOfMemory = false;
  try {
    // A large file takes a while to read and lay out: the program shows it
    // is busy meanwhile, until the first page is laid out (not over a
    // message that follows).
    wxBusyCursor busy;
    wxFFileInputStream in(file, "rb");
    if (!in.IsOk()) {
      why = "the file cannot be read";
    } else if (type == kWordPlainText) {
      CWordView* view = GetWordView();
      view->ApplyDefaults(kWordPlainText, false);
      CWordTextHandler handler;
      if (!handler.LoadFile(buffer, in)) why = "the file cannot be read";
    } else {
      std::string bytes;
      if (!ReadAllBytes(in, bytes)) {
        why = "the file cannot be read";
      } else {
        GetWordView()->ApplyDefaults(kWordRichText, false);
        CWordRtfHandler::ReadInto(bytes, *buffer, why);
      }
    }
    if (why.empty()) GetWordView()->OnLoaded();
  } catch (const std::bad_alloc&) {
    // Memory ran out (or the text has more paragraphs than the editor
    // holds): this document is not made, and the others stay as they are.
    outOfMemory = true;
  }
  if (outOfMemory) {
    ShowTooLarge(file);
    return false;
  }
  if (!why.empty()) {
    MessageSeam::ShowMessageBox(wxString::Format("Cannot open %s: %s.", file, why), wxEmptyString,
                                wxOK | wxICON_EXCLAMATION);
    return false;
  }
  m_nFileType = type;
  return true;
}

bool CWordDoc::WriteFile(const wxString& path, int type, wxString* error) const {
  wxRichTextBuffer* buffer = GetBuffer();
  if (buffer == nullptr) {
    *error = "There is nothing to save.";
    return false;
  }
  std::string bytes;
  if (type == kWordPlainText) {
    wxMemoryOutputStream out;
    CWordTextHandler handler;
    handler.SaveFile(buffer, out);
    bytes.resize(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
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
  if (WriteFile(file, m_nFileType, &error)) return true;
  // Said as every failed save of the program says it.
  ReportSaveFailure(file, error.utf8_string());
  return false;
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

bool CWordDoc::SaveAs() {
  // A new document's name is its title, not a file. The document takes the
  // name it is saved under.
  const bool hasPath = !GetFilename().empty() && GetDocumentSaved();
  const wxString path =
      hasPath ? GetFilename() : wxString::FromUTF8(WordProposeSaveName(GetUserReadableName().utf8_string()));
  const wxFileName name(path);
  wxFileDialog dialog(GetDocumentWindow(), "Save As", name.GetPath(), name.GetFullName(), WordSaveFilter(),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  dialog.SetFilterIndex(WordSaveFilterOfType(m_nFileType));
  const wxString typed = MessageSeam::RunFileDialog(dialog, kSaveAsDialogKind);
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
  if (type == kWordPlainText && m_nFileType != kWordPlainText) {
    wxRichTextBuffer* buffer = GetBuffer();
    if (buffer != nullptr && RtfHasFormatting(CWordRtfHandler::CalcDocument(*buffer))) {
      wxString question(word_ids::kTextOnlyText);
      question.Replace("%1", wxFileName(chosen).GetFullName());
      if (MessageSeam::ShowMessageBox(question, wxEmptyString, wxYES_NO | wxICON_QUESTION) != wxYES) return false;
    }
  }
  const int oldType = m_nFileType;
  m_nFileType = type;
  if (!OnSaveDocument(chosen)) {
    m_nFileType = oldType;
    return false;
  }
  SetTitle(wxFileName(chosen).GetFullName());
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(chosen);
  UpdateAllViews();
  return true;
}
