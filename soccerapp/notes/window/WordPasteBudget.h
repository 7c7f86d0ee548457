// What the notes editor's text holds, and pastes that would take it past what the editor holds.
#pragma once

#include <string>

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

#include "soccerapp/notes/WordBudget.h"

// What a buffer holds, counted as a notes file's reader counts it: its
// paragraphs, its runs (text objects and pictures), the UTF-8 bytes of its
// text (a paragraph's end one byte) and its pictures' pixels, from their
// headers; of one paragraph, the most runs and text bytes, or those of the
// paragraph at joinedAt when it is a position of the text.
WORD_CONTENT CalcWordContent(wxRichTextBuffer& buffer, long joinedAt = -1);

// Adds what one paragraph holds to content, as the notes' reader counts
// its saved form: its runs (a text run merged into the one before it where
// their formats are the same; pictures; at least one), the UTF-8 bytes of
// its text and its end, its pictures' pixels, and its own runs and bytes to
// content's most of a paragraph. Of a plain-text note (lines), its lines
// (a line break inside it ends one too, and a line's end is counted as two
// bytes, as a file of Windows' line ends holds it), a run each.
void AddWordParagraphContent(wxRichTextParagraph& paragraph, bool lines, WORD_CONTENT& content);

// Whether pasting into control's text at its caret (or its selection) would
// take it past what the editor holds, its paragraph there included:
// RTF bytes (measured before any of them is made into text, a picture by
// its header), a buffer of the editor's own, or plain text. When so, the
// user is told what the notes and the pasted text hold and which limit they
// pass, and the caller pastes nothing.
bool RefuseRtfPaste(wxRichTextCtrl& control, const std::string& rtf);
bool RefuseBufferPaste(wxRichTextCtrl& control, wxRichTextBuffer& pasted);
bool RefuseTextPaste(wxRichTextCtrl& control, const wxString& text);
