// TextLayoutDC: the context rich text is measured in for its layout, and the glyph metrics every context drawing it takes.
#pragma once

#include <wx/dc.h>

// A context of the screen's resolution, drawing nowhere, in which a text is
// measured for its layout into lines. Two things differ from a memory
// context's measures:
// - its partial extents hold one width per character: the toolkit's hold one
//   per glyph cluster, so that after each ligature ("fi", "fl", "ff") every
//   later character is given the width up to the character after it, and the
//   last characters of the text, as many as the text has ligatures, the
//   whole text's width (the rest of a long paragraph then measures too short
//   by the width of as many characters, and its last line runs past the
//   margin). The characters of one cluster share its width evenly.
// - glyph advances are not hinted to the device's pixels (they are still
//   placed at whole units of the context): a text measures the same at any
//   scale, so that a line measured here has the same width on the screen, in
//   a print preview at any zoom and on paper, when the context drawing it
//   takes the same metrics through UseLayoutMetrics.
class TextLayoutDC : public wxDC {
 public:
  TextLayoutDC();

  // Makes dc draw and measure text with the metrics a layout measured in
  // this context has (advances not hinted to the device). A context that is
  // not drawn through cairo is left as it is.
  static void UseLayoutMetrics(wxDC& dc);
};
