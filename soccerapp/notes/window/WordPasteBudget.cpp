// What the notes editor's text holds, and pastes that would take it past what the editor holds.
#include "soccerapp/notes/window/WordPasteBudget.h"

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

}  // namespace

WORD_CONTENT CalcWordContent(wxRichTextBuffer& buffer) {
  WORD_CONTENT content;
  for (wxRichTextObject* child : buffer.GetChildren()) {
    auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
    if (paragraph == nullptr) continue;
    ++content.paragraphs;
    ++content.textBytes;
    std::size_t runs = 0;
    for (wxRichTextObject* object : paragraph->GetChildren()) {
      ++runs;
      if (auto* text = wxDynamicCast(object, wxRichTextPlainText)) {
        content.textBytes += text->GetText().utf8_str().length();
      } else if (auto* image = wxDynamicCast(object, wxRichTextImage)) {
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
    content.runs += runs > 0 ? runs : 1;
  }
  return content;
}

bool RefuseRtfPaste(wxRichTextBuffer& buffer, const std::string& rtf) {
  const WORD_CONTENT held = CalcWordContent(buffer);
  WORD_CONTENT pasted;
  std::string error;
  // Bytes that are no RTF the reader reads are for the reader to refuse.
  if (!MeasureWordRtfInto(rtf, held, pasted, error)) return false;
  return RefuseWhenPassed(held, pasted);
}

bool RefuseBufferPaste(wxRichTextBuffer& buffer, wxRichTextBuffer& pasted) {
  const WORD_CONTENT held = CalcWordContent(buffer);
  return RefuseWhenPassed(held, Added(held, CalcWordContent(pasted)));
}

bool RefuseTextPaste(wxRichTextBuffer& buffer, const wxString& text) {
  const WORD_CONTENT held = CalcWordContent(buffer);
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return RefuseWhenPassed(held, Added(held, MeasureWordText(std::string(utf8.data(), utf8.length()))));
}
