// CWordDoc: a rich-text notes document (".rtf" or ".txt"), its text held by its view's editor.
#pragma once

#include <wx/docview.h>

#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/window/WordRtfHandler.h"

class CWordView;
class wxRichTextBuffer;

// The notes' document. Its text lives in the buffer of its view's
// wxRichTextCtrl; the file type (WORD_FILE_TYPE) says how it is written.
// Saving writes a temporary file beside the target and renames it over the
// target, so a failed save keeps the old file and the modified flag.
class CWordDoc : public wxDocument {
  wxDECLARE_DYNAMIC_CLASS(CWordDoc);

 public:
  // Message boxes of the save and open failures (kind on the message seam).
  static constexpr const char* kSaveAsDialogKind = "WordSaveAs";

  // The last document of the program gone (notes or kick) brings back what
  // any last close does (the kit's document manager).
  ~CWordDoc() override;

  int GetFileType() const { return m_nFileType; }
  void SetFileType(int type) { m_nFileType = type; }
  CWordView* GetWordView() const;
  // The editor's buffer; null before the view exists.
  wxRichTextBuffer* GetBuffer() const;

  bool OnNewDocument() override;
  bool IsModified() const override;
  void Modify(bool modified) override;
  // Save As: the notes' file types, the proposed name, the type applied
  // (plain text after question 32963 when formatting or pictures would be
  // lost). Saved so, the notes keep on screen what the file lost and stay
  // changed (OnSaveDocument).
  bool SaveAs() override;
  // Saves through DoSaveDocument; notes saved as plain text while their
  // editor holds formatting or pictures stay marked changed, so that
  // nothing on screen is lost unasked.
  bool OnSaveDocument(const wxString& file) override;
  // Closing modified notes asks "Do you want to save changes to <name>?"
  // through the message seam: Yes saves, No drops the changes, Cancel keeps
  // the document open.
  bool OnSaveModified() override;
  // The title as a user reads it (tab, window title, messages, the printed
  // header): a byte of the file's name that is not UTF-8 shows as a
  // replacement mark.
  wxString GetUserReadableName() const override;

  // Reads a file and measures what it holds against what the editor holds
  // (WordBudget.h). One the editor cannot open (larger than
  // kWordMostFileBytes: nothing of it is read; unreadable, no RTF the
  // notes read, or beyond the budget) is said, naming the file and why, and
  // true returned. The notes' template asks before it makes a document and
  // its window for a path; the bytes read are kept for that document's open.
  static bool RefuseToOpen(const wxString& file);

  // Writes the buffer as type to path through a temporary file; false with
  // *error (for the user) when it could not. Plain text is written in the
  // form its file was read in (WORD_TEXT_FORM); written, when given, takes
  // the encoding it was written in.
  bool WriteFile(const wxString& path, int type, wxString* error, WORD_TEXT_ENCODING* written = nullptr) const;

 protected:
  bool DoOpenDocument(const wxString& file) override;
  bool DoSaveDocument(const wxString& file) override;

 private:
  int m_nFileType = kWordRichText;
  // What a plain-text note's file had around its lines.
  WORD_TEXT_FORM m_textForm;
  // Saved as plain text while the editor held formatting or pictures.
  bool m_bMoreThanText = false;
};
