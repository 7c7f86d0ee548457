// What the notes editor's text holds, and pastes that would take it past what the editor holds.
#pragma once

#include <string>

#include <wx/richtext/richtextbuffer.h>

#include "soccerapp/notes/WordBudget.h"

// What a buffer holds, counted as a notes file's reader counts it: its
// paragraphs, its runs (text objects and pictures), the UTF-8 bytes of its
// text (a paragraph's end one byte) and its pictures' pixels, from their
// headers.
WORD_CONTENT CalcWordContent(wxRichTextBuffer& buffer);

// Whether pasting into buffer would take it past what the editor holds:
// RTF bytes (measured before any of them is made into text, a picture by
// its header), a buffer of the editor's own, or plain text. When so, the
// user is told what the notes and the pasted text hold and which limit they
// pass, and the caller pastes nothing.
bool RefuseRtfPaste(wxRichTextBuffer& buffer, const std::string& rtf);
bool RefuseBufferPaste(wxRichTextBuffer& buffer, wxRichTextBuffer& pasted);
bool RefuseTextPaste(wxRichTextBuffer& buffer, const wxString& text);
