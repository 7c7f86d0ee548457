// What the notes editor's text holds, and pastes that would take it past what the editor holds.
#include "soccerapp/notes/window/WordPasteBudget.h"

#include <algorithm>
#include <cstdint>

#include "platform/message_seam.h"
#include "soccerapp/notes/WordPlainText.h"

namespace {

// Tells the user why a paste that would pass a limit is refused; true when it is.
bool RefuseWhenPassed(const WORD_CONTENT& held, const WORD_CONTENT& pasted) {
  if (pasted.passed == WORD_LIMIT::kNone) return false;
  MessageSeam::ShowMessageBox(wxString::FromUTF8(WordPasteRefusalText(held, pasted)), wxEmptyString,
                              wxOK | wxICON_EXCLAMATION);
  return true;
}

// What pasted adds to held, with the limit the sum passes.
WORD_CONTENT Added(const WORD_CONTENT& held, WORD_CONTENT added) {
  added.passed = AddWordContent(held, added).passed;
  return added;
}

// What the text at control's caret, or its selection, holds with what
// goes in there.
WORD_CONTENT CalcHeldContent(wxRichTextCtrl& control) {
  const long at = control.HasSelection() ? control.GetSelectionRange().GetStart() : control.GetInsertionPoint();
  return CalcWordContent(control.GetBuffer(), at);
}

}  // namespace

WORD_CONTENT CalcWordContent(wxRichTextBuffer& buffer, long joinedAt) {
  WORD_CONTENT content;
  const wxRichTextParagraph* joined = joinedAt >= 0 ? buffer.GetParagraphAtPosition(joinedAt) : nullptr;
  for (wxRichTextObject* child : buffer.GetChildren()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
    if (paragraph == nullptr) continue;
    // Of one paragraph, the most are those of the joined one when given.
    const std::size_t paragraphRuns = content.paragraphRuns;
    const std::uint64_t paragraphBytes = content.paragraphBytes;
    content.paragraphRuns = content.paragraphBytes = 0;
    AddWordParagraphContent(*paragraph, false, content);
    if (joined != nullptr && paragraph != joined) {
      content.paragraphRuns = paragraphRuns;
      content.paragraphBytes = paragraphBytes;
    } else {
      content.paragraphRuns = std::max(content.paragraphRuns, paragraphRuns);
      content.paragraphBytes = std::max(content.paragraphBytes, paragraphBytes);
    }
  }
  return content;
}

void AddWordParagraphContent(wxRichTextParagraph& paragraph, bool lines, WORD_CONTENT& content) {
  std::size_t runs = 0;
  std::uint64_t bytes = 0;
  // Its pieces, lines of a plain-text note or the paragraph itself.
  const auto endPiece = [&content, &runs, &bytes, lines] {
    runs = lines ? 1 : std::max<std::size_t>(runs, 1);
    ++content.paragraphs;
    content.runs += runs;
    content.textBytes += bytes + (lines ? 2 : 1);
    content.paragraphRuns = std::max(content.paragraphRuns, runs);
    content.paragraphBytes = std::max(content.paragraphBytes, bytes);
    runs = 0;
    bytes = 0;
  };
  const wxRichTextPlainText* last = nullptr;
  for (wxRichTextObject* object : paragraph.GetChildren()) {
    if (auto* text = dynamic_cast<wxRichTextPlainText*>(object)) {
      const wxString& value = text->GetText();
      if (value.empty()) continue;
      // The reader makes one run of text in one format.
      if (last == nullptr || !(last->GetAttributes() == text->GetAttributes())) ++runs;
      last = text;
      if (!lines || value.find(wxRichTextLineBreakChar) == wxString::npos) {
        bytes += value.utf8_str().length();
        continue;
      }
      for (std::size_t start = 0;;) {
        const std::size_t end = std::min(value.find(wxRichTextLineBreakChar, start), value.length());
        bytes += value.substr(start, end - start).utf8_str().length();
        if (end == value.length()) break;
        endPiece();
        runs = 1;
        start = end + 1;
      }
      continue;
    }
    last = nullptr;
    ++runs;
    if (auto* image = dynamic_cast<wxRichTextImage*>(object)) {
      const wxSize pixels = image->GetOriginalImageSize();
      if (pixels.x <= 0 || pixels.y <= 0) continue;
      const std::uint64_t count = std::uint64_t(pixels.x) * std::uint64_t(pixels.y);
      content.picturePixels += count;
      if (count > std::uint64_t(content.largestWidth) * std::uint64_t(content.largestHeight)) {
        content.largestWidth = pixels.x;
        content.largestHeight = pixels.y;
      }
    }
  }
  endPiece();
}

bool RefuseRtfPaste(wxRichTextCtrl& control, const std::string& rtf) {
  const WORD_CONTENT held = CalcHeldContent(control);
  WORD_CONTENT pasted;
  std::string error;
  // Bytes that are no RTF the reader reads are for the reader to refuse.
  if (!MeasureWordRtfInto(rtf, held, pasted, error)) return false;
  return RefuseWhenPassed(held, pasted);
}

bool RefuseBufferPaste(wxRichTextCtrl& control, wxRichTextBuffer& pasted) {
  const WORD_CONTENT held = CalcHeldContent(control);
  return RefuseWhenPassed(held, Added(held, CalcWordContent(pasted)));
}

bool RefuseTextPaste(wxRichTextCtrl& control, const wxString& text) {
  const WORD_CONTENT held = CalcHeldContent(control);
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return RefuseWhenPassed(held, Added(held, MeasureWordText(std::string(utf8.data(), utf8.length()))));
}
