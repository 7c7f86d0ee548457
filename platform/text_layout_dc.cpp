// TextLayoutDC: the context rich text is measured in for its layout, and the glyph metrics every context drawing it takes.
#include "platform/text_layout_dc.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace {

cairo_t* CairoOf(const wxDC& dc) {
  if (wxGraphicsContext* context = dc.GetGraphicsContext())
    if (wxGraphicsRenderer* renderer = context->GetRenderer(); renderer == wxGraphicsRenderer::GetCairoRenderer())
      return static_cast<cairo_t*>(context->GetNativeContext());
  return static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
}

// Pango units to whole logical units, rounded.
int Pixels(double units) { return int(std::lround(units / PANGO_SCALE)); }

void SetLayoutMetrics(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_get_font_options(cr, options);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The pixels per inch a memory context of the screen has.
wxSize ScreenMemoryPPI() {
  wxBitmap canvas(1, 1, 24);
  wxMemoryDC dc(canvas);
  const wxSize ppi = dc.GetPPI();
  return ppi.x > 0 && ppi.y > 0 ? ppi : wxSize(96, 96);
}

class TextLayoutDCImpl : public wxGCDCImpl {
 public:
  // cr measures heights as the screen draws them; widths are measured in a
  // second context on the same surface, whose advances are not hinted.
  TextLayoutDCImpl(wxDC* owner, cairo_surface_t* surface, cairo_t* cr)
      : wxGCDCImpl(owner, wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr)),
        m_surface(surface),
        m_cr(cr),
        m_linear(cairo_create(surface)),
        m_ppi(ScreenMemoryPPI()) {
    SetLayoutMetrics(m_linear);
  }
  // The graphics context holds a reference of its own to the cairo context.
  ~TextLayoutDCImpl() override {
    cairo_destroy(m_linear);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }

  wxSize GetPPI() const override { return m_ppi; }

  // Heights as the base measures them, the width unhinted (as the partial
  // extents' last one).
  void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                       wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override {
    const wxFont& font = theFont != nullptr && theFont->IsOk() ? *theFont : GetFont();
    wxCoord width = 0;
    if (font.IsOk() && !string.empty() && IsPlainLatin(string)) {
      // The heights of a line of Latin letters are the font's own: measured
      // once for it (each measure of a line costs as much as its width), and
      // so is the width of one letter (the character's width and height a
      // layout asks for each paragraph among them).
      // The font last asked about is known without naming it again.
      if (font.GetRefData() != m_lastFont.GetRefData() || m_scaleX != m_lastScaleX || m_scaleY != m_lastScaleY) {
        m_last = &m_heights[font.GetNativeFontInfoDesc() + wxString::Format("@%g@%g", m_scaleX, m_scaleY)];
        m_lastFont = font;
        m_lastScaleX = m_scaleX;
        m_lastScaleY = m_scaleY;
      }
      HEIGHTS& known = *m_last;
      if (!known.measured) {
        wxGCDCImpl::DoGetTextExtent("Xg", nullptr, &known.height, &known.descent, &known.leading, &font);
        known.measured = true;
      }
      if (y != nullptr) *y = known.height;
      if (descent != nullptr) *descent = known.descent;
      if (externalLeading != nullptr) *externalLeading = known.leading;
      if (x == nullptr) return;
      if (string.length() == 1) {
        const auto found = known.letters.find(string[0].GetValue());
        if (found != known.letters.end()) {
          *x = found->second;
          return;
        }
        *x = MeasureWidth(font, string);
        known.letters.emplace(string[0].GetValue(), *x);
        return;
      }
    } else {
      wxGCDCImpl::DoGetTextExtent(string, &width, y, descent, externalLeading, theFont);
      if (x == nullptr) return;
    }
    *x = font.IsOk() ? MeasureWidth(font, string) : string.empty() ? 0 : width;
  }

  // widths[i]: the width of text up to and with character i, in logical
  // units, from one layout of the whole text (its kerning and ligatures).
  bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override {
    widths.assign(text.length(), 0);
    if (text.empty()) return true;
    const wxFont& font = GetFont();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (!font.IsOk() || utf8.length() == 0) return wxGCDCImpl::DoGetPartialTextExtents(text, widths);
    // The character each byte belongs to.
    std::vector<int> charOfByte(utf8.length() + 1);
    int character = -1;
    for (std::size_t i = 0; i < utf8.length(); ++i) {
      if ((static_cast<unsigned char>(utf8.data()[i]) & 0xC0) != 0x80) ++character;
      charOfByte[i] = std::max(character, 0);
    }
    const int characters = std::min(character + 1, int(text.length()));
    charOfByte[utf8.length()] = characters;

    PangoLayout* layout = MakeLayout(font, utf8);
    struct CLUSTER {
      int first;  // its first byte
      int width;  // Pango units
    };
    std::vector<CLUSTER> clusters;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
      PangoRectangle logical;
      pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
      clusters.push_back(CLUSTER{pango_layout_iter_get_index(iter), logical.width});
    } while (pango_layout_iter_next_cluster(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    // In the text's order (the layout goes in the order they are shown).
    std::sort(clusters.begin(), clusters.end(), [](const CLUSTER& a, const CLUSTER& b) { return a.first < b.first; });
    double sum = 0;
    int done = 0;
    for (std::size_t c = 0; c < clusters.size(); ++c) {
      const int first = charOfByte[std::size_t(std::clamp(clusters[c].first, 0, int(utf8.length())))];
      const int end = c + 1 < clusters.size()
                          ? charOfByte[std::size_t(std::clamp(clusters[c + 1].first, 0, int(utf8.length())))]
                          : characters;
      for (int i = done; i < first; ++i) widths[std::size_t(i)] = Pixels(sum);
      const int count = std::max(end - first, 1);
      for (int i = first; i < end; ++i) widths[std::size_t(i)] = Pixels(sum + double(clusters[c].width) * (i - first + 1) / count);
      sum += clusters[c].width;
      done = std::max(done, end);
    }
    for (std::size_t i = std::size_t(done); i < widths.size(); ++i) widths[i] = Pixels(sum);
    return true;
  }

 private:
  // Whether text holds only printable Latin-1 characters, which every face
  // the editor offers draws itself.
  static bool IsPlainLatin(const wxString& text) {
    for (wxUniChar c : text)
      if (c.GetValue() < 0x20 || c.GetValue() > 0xFF || (c.GetValue() >= 0x7F && c.GetValue() < 0xA0)) return false;
    return true;
  }

  struct HEIGHTS {
    bool measured = false;
    wxCoord height = 0, descent = 0, leading = 0;
    // The widths of single letters.
    std::map<wxUint32, wxCoord> letters;
  };

  // The unhinted width of text in font (0 for no text).
  wxCoord MeasureWidth(const wxFont& font, const wxString& text) const {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() == 0) return 0;
    PangoLayout* layout = MakeLayout(font, utf8);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return Pixels(logical.width);
  }
  mutable std::map<wxString, HEIGHTS> m_heights;
  // The font last measured (held, so that its shared data, by which it is
  // known, stays its own), the scale, and what is known of them.
  mutable wxFont m_lastFont;
  mutable double m_lastScaleX = 0;
  mutable double m_lastScaleY = 0;
  mutable HEIGHTS* m_last = nullptr;

  // A one-line layout of text in font, in the unhinted context at the
  // context's scale.
  PangoLayout* MakeLayout(const wxFont& font, const wxScopedCharBuffer& utf8) const {
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cr, &matrix);
    cairo_set_matrix(m_linear, &matrix);
    PangoLayout* layout = pango_cairo_create_layout(m_linear);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    font.GTKSetPangoAttrs(layout);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, utf8.data(), int(utf8.length()));
    return layout;
  }

  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  cairo_t* m_linear;
  wxSize m_ppi;
};

TextLayoutDCImpl* MakeImpl(wxDC* owner) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  return new TextLayoutDCImpl(owner, surface, cairo_create(surface));
}

}  // namespace

TextLayoutDC::TextLayoutDC() : wxDC(MakeImpl(this)) {}

void TextLayoutDC::UseLayoutMetrics(wxDC& dc) {
  if (cairo_t* cr = CairoOf(dc)) SetLayoutMetrics(cr);
}
