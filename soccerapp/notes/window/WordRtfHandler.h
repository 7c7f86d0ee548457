// The notes' file handlers for wxRichTextBuffer: the RTF subset and plain text (UTF-8, CP1252 accepted).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <wx/richtext/richtextbuffer.h>

#include "soccerapp/notes/WordRtf.h"

// Reads and writes ".rtf" through the notes' RTF subset (soccerapp/notes/WordRtf.h).
// A file it cannot read leaves the buffer as it was, and GetLastError says why.
class CWordRtfHandler : public wxRichTextFileHandler {
 public:
  CWordRtfHandler();

  bool CanSave() const override { return true; }
  bool CanLoad() const override { return true; }
  const wxString& GetLastError() const { return m_strLastError; }

  // The buffer's paragraphs as the RTF subset holds them, and the other way round.
  static RTF_DOCUMENT CalcDocument(wxRichTextBuffer& buffer);
  static void FillBuffer(const RTF_DOCUMENT& doc, wxRichTextBuffer& buffer);
  // The RTF bytes of a buffer; reading bytes into one (false and error on
  // failure). A text of more paragraphs than the editor holds
  // (kWordMostParagraphs) throws std::bad_alloc as memory running out does;
  // the buffer is then left as it was.
  static std::string CalcRtf(wxRichTextBuffer& buffer);
  static bool ReadInto(const std::string& bytes, wxRichTextBuffer& buffer, wxString& error);
  // Called with the number of paragraphs made so far, as each paragraph of
  // a file is made (tests make memory run out there); none by default.
  static void SetParagraphProbe(std::function<void(std::size_t)> probe);

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  wxString m_strLastError;
};

// Plain text, written as UTF-8; a file that is not valid UTF-8 is read as
// CP1252. A text of more lines than the editor holds paragraphs
// (kWordMostParagraphs) throws std::bad_alloc before the buffer is touched.
class CWordTextHandler : public wxRichTextFileHandler {
 public:
  CWordTextHandler();
  bool CanSave() const override { return true; }
  bool CanLoad() const override { return true; }

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
};

// Adds both handlers to wxRichTextBuffer once (the plain-text handler in
// place of wx's own), and the PNG and JPEG image handlers.
void AddWordHandlers();
// Reads all of a stream; false on a read error.
bool ReadAllBytes(wxInputStream& stream, std::string& bytes);
