// The notes' file handlers for wxRichTextBuffer: the RTF subset and plain text (UTF-8 or CP1252, kept as read).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <wx/richtext/richtextbuffer.h>

#include "soccerapp/notes/WordPlainText.h"
#include "soccerapp/notes/WordRtf.h"

// The paragraphs of a file read but not yet made into the editor's objects,
// which cost far more than the file (about 3 kB a paragraph and 1.5 kB a
// run). The editor makes them in the file's order, each at the end of its
// buffer: the first page as the file opens, the rest a step at a time.
class CWordPendingText {
 public:
  bool IsEmpty() const { return m_nNext >= GetTotal(); }
  // Paragraphs of the file in all, made or not.
  std::size_t GetTotal() const { return m_bPlain ? m_lines.size() : m_paragraphs.size(); }
  // Makes the next paragraphs at the end of buffer (ranges not updated): at
  // most paragraphs of them (0: all that are left), and none after the one
  // whose text brings what this call made to characters (0: no such limit).
  // Returns how many were made.
  std::size_t AppendTo(wxRichTextBuffer& buffer, std::size_t paragraphs, std::size_t characters = 0);
  // The next paragraph made for buffer, not yet in it (the caller owns it);
  // characters takes about the length of its text (its UTF-8 bytes in rich
  // text, a picture one). Not when IsEmpty().
  wxRichTextParagraph* MakeNext(wxRichTextBuffer& buffer, std::size_t& characters);

 private:
  friend class CWordRtfHandler;
  friend class CWordTextHandler;

  bool m_bPlain = false;
  std::vector<RTF_PARAGRAPH> m_paragraphs;  // rich text
  std::vector<std::string> m_lines;         // plain text, UTF-8, its 0x1D bytes already stood in for
  char32_t m_standIn = 0;                   // what stands in the lines for 0x1D (0: none does)
  std::size_t m_nNext = 0;
};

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
  // The notes' pictures: shown in the proportions of their file's sizes
  // (RTF_PICTURE), made as wide as their paragraph's lines when wider and
  // as tall as the page's text when taller. Makes the pictures of box's
  // paragraphs within range that are wx's own
  // (a bitmap pasted, a picture dropped or written by wx's calls) the
  // notes' own, with the same bytes and the size their box (tenths of a
  // millimetre) or else their pixels (15 twips each) give: the notes' show
  // a picture in its proportions, within the width of its paragraph's
  // lines, wherever it is laid out. Returns how many it made; the range is
  // then to be laid out again.
  static int AdoptPictures(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range);
  // The height of the page's text (twips; 0: none), which the buffer's
  // pictures are made no taller than, in their proportions, so that each
  // fits on a page; kept in the buffer (its copies for printing take it).
  // Pictures take a new height when the text is next laid out whole.
  static void SetPageTextHeight(wxRichTextBuffer& buffer, int twips);
  // The RTF bytes of a buffer; reading bytes into one (false and error on
  // failure; the buffer is then left as it was). Pictures are not decoded
  // here: each is decoded once, when it is first laid out. What the editor
  // holds at most is for the caller to measure first (WordBudget.h).
  static std::string CalcRtf(wxRichTextBuffer& buffer);
  static bool ReadInto(const std::string& bytes, wxRichTextBuffer& buffer, wxString& error);
  // Reads bytes into text, its paragraphs not yet made (false and error on
  // failure; text is then left as it was).
  static bool ReadPending(const std::string& bytes, CWordPendingText& text, wxString& error);
  // Called with the number of paragraphs made so far from one file or
  // text, as each of its paragraphs is made (tests count them and make
  // memory run out there); none by default.
  static void SetParagraphProbe(std::function<void(std::size_t)> probe);

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  wxString m_strLastError;
};

// How a plain-text note's file was around its lines (WordPlainText.h), and
// the character that stands in the editor for its 0x1D bytes (0x1D itself
// is the editor's line break inside a paragraph): one the file does not
// hold, so that the file's own characters come back as they were; 0 when
// the file holds no 0x1D. The stand-ins read from the file are runs of
// their own that carry the property kWordStandInProperty (the stand-in's
// code); only those are written back as 0x1D, so the same character typed
// or pasted later is written as itself. Edits, undo and redo keep the
// runs apart (the editor merges no runs of different properties).
extern const char kWordStandInProperty[];

struct WORD_TEXT_FORM {
  WORD_PLAIN_FORM plain;
  char32_t groupSeparator = 0;
};

// Plain text, a paragraph a line. A note comes back from a read and a write
// byte for byte: its encoding (UTF-8, or CP1252 when it is not UTF-8), its
// line ends, its mark, its control bytes and its last line end with it.
class CWordTextHandler : public wxRichTextFileHandler {
 public:
  CWordTextHandler();
  bool CanSave() const override { return true; }
  bool CanLoad() const override { return true; }

  // Replaces the buffer's text with the note's lines; form takes what the
  // file had around them.
  static void ReadInto(const std::string& bytes, wxRichTextBuffer& buffer, WORD_TEXT_FORM& form);
  // The note's lines into text, not yet made into paragraphs.
  static void ReadPending(const std::string& bytes, CWordPendingText& text, WORD_TEXT_FORM& form);
  // The file's bytes of the buffer's text in a form (a line break inside a
  // paragraph ends a line; pictures are left out); written, when given,
  // takes the encoding they are in (UTF-8 when a CP1252 note holds a
  // character CP1252 lacks).
  static std::string CalcText(wxRichTextBuffer& buffer, const WORD_TEXT_FORM& form,
                              WORD_TEXT_ENCODING* written = nullptr);

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  WORD_TEXT_FORM m_form;
};

// Adds both handlers to wxRichTextBuffer once (the plain-text handler in
// place of wx's own), and the PNG and JPEG image handlers.
void AddWordHandlers();
// Reads all of a stream; false on a read error.
bool ReadAllBytes(wxInputStream& stream, std::string& bytes);
