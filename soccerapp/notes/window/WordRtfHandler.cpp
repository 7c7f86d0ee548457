// The notes' file handlers: the RTF subset and plain text between files and a wxRichTextBuffer.
#include "soccerapp/notes/window/WordRtfHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/WordPlainText.h"
#include "soccerapp/notes/WordRulerModel.h"

namespace {

// The buffer's property that holds the page's text height in twips.
const char kPageTextHeightProperty[] = "PageTextHeightTwips";

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string ToUtf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

wxColour WxColour(std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

std::uint32_t Rgb(const wxColour& c) {
  return std::uint32_t(c.Red()) << 16 | std::uint32_t(c.Green()) << 8 | c.Blue();
}

// The effects the notes map onto the editor's: strike-out and raised or lowered text.
constexpr int kWordEffects =
    wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT;

// The editor raises and lowers text only as a script, in a smaller size;
// text that a file raises or lowers at its own size (\up, \dn) shows as
// one, and keeps by how much in this property of its run (half points, up
// positive). Where a file sets both, the script is kept.
const char kWordRaiseProperty[] = "RaisedHalfPoints";

wxRichTextAttr CharAttr(const RTF_CHAR_FORMAT& format) {
  wxRichTextAttr attr;
  if (!format.face.empty()) attr.SetFontFaceName(FromUtf8(format.face));
  // wx keeps whole points: half points are cut.
  attr.SetFontPointSize(std::max(1, format.halfPoints / 2));
  attr.SetFontWeight(format.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(format.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(format.underline);
  if (format.colour) attr.SetTextColour(WxColour(*format.colour));
  if (format.background) attr.SetBackgroundColour(WxColour(*format.background));
  int effects = format.strike ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0;
  if (format.script == kRtfSuper || (format.script == kRtfBaseline && format.raise > 0))
    effects |= wxTEXT_ATTR_EFFECT_SUPERSCRIPT;
  if (format.script == kRtfSub || (format.script == kRtfBaseline && format.raise < 0))
    effects |= wxTEXT_ATTR_EFFECT_SUBSCRIPT;
  // A run without them names no effects, as before.
  if (effects != 0) {
    attr.SetTextEffectFlags(kWordEffects);
    attr.SetTextEffects(effects);
  }
  return attr;
}

// The run's raise kept beside its script (kWordRaiseProperty), or 0.
int RaiseOf(const wxRichTextObject& run) {
  const wxVariant property = run.GetProperties().GetProperty(kWordRaiseProperty);
  return property.IsNull() ? 0 : int(property.GetLong());
}

RTF_CHAR_FORMAT CharFormat(const wxRichTextAttr& attr) {
  RTF_CHAR_FORMAT format;
  if (attr.HasFontFaceName()) format.face = ToUtf8(attr.GetFontFaceName());
  if (attr.HasFontPointSize()) format.halfPoints = std::clamp(attr.GetFontSize() * 2, 2, RTF_LIMITS::kMostHalfPoints);
  format.bold = attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  format.italic = attr.HasFontItalic() && attr.GetFontStyle() != wxFONTSTYLE_NORMAL;
  format.underline = attr.HasFontUnderlined() && attr.GetFontUnderlined();
  if (attr.HasTextColour() && attr.GetTextColour().IsOk()) {
    const std::uint32_t rgb = Rgb(attr.GetTextColour());
    if (rgb != 0) format.colour = rgb;  // black is the automatic colour
  }
  format.strike = attr.HasTextEffect(wxTEXT_ATTR_EFFECT_STRIKETHROUGH) &&
                  (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) != 0;
  if (attr.HasTextEffect(wxTEXT_ATTR_EFFECT_SUPERSCRIPT) && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT))
    format.script = kRtfSuper;
  else if (attr.HasTextEffect(wxTEXT_ATTR_EFFECT_SUBSCRIPT) && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUBSCRIPT))
    format.script = kRtfSub;
  return format;
}

// A run's format: its attributes over its paragraph's and the buffer's,
// but for its background, which is its own or its paragraph's (the
// editor's basic style gives every text the window's background), and a
// raise kept beside a script of the same direction.
RTF_CHAR_FORMAT RunFormat(const wxRichTextParagraph& paragraph, const wxRichTextObject& run) {
  RTF_CHAR_FORMAT format = CharFormat(paragraph.GetCombinedAttributes(run.GetAttributes()));
  for (const wxRichTextAttr* own : {&run.GetAttributes(), &paragraph.GetAttributes()}) {
    if (own->HasBackgroundColour()) {
      format.background = Rgb(own->GetBackgroundColour());
      break;
    }
  }
  const int raise = RaiseOf(run);
  if ((raise > 0 && format.script == kRtfSuper) || (raise < 0 && format.script == kRtfSub)) {
    format.raise = raise;
    format.script = kRtfBaseline;
  }
  return format;
}

wxTextAttrAlignment WxAlign(RTF_ALIGN align) {
  switch (align) {
    case kRtfCentre:
      return wxTEXT_ALIGNMENT_CENTRE;
    case kRtfRight:
      return wxTEXT_ALIGNMENT_RIGHT;
    case kRtfJustify:
      return wxTEXT_ALIGNMENT_JUSTIFIED;
    default:
      return wxTEXT_ALIGNMENT_LEFT;
  }
}

RTF_ALIGN RtfAlign(wxTextAttrAlignment align) {
  switch (align) {
    case wxTEXT_ALIGNMENT_CENTRE:
      return kRtfCentre;
    case wxTEXT_ALIGNMENT_RIGHT:
      return kRtfRight;
    case wxTEXT_ALIGNMENT_JUSTIFIED:
      return kRtfJustify;
    default:
      return kRtfLeft;
  }
}

// A picture of the notes. It is decoded when it is first laid out, once, to
// its shown size; one whose data turns out broken shows the editor's
// placeholder, quietly, and keeps its bytes for the next save. It keeps the
// sizes its file gave (twips: shown, goal and scale; CalcPictureTwips) and is
// shown in their proportions, at the resolution the text is laid out in
// (its context's pixels per inch over the buffer's scale); one wider than
// its paragraph's lines is made as wide as they are, one taller than the
// page's text (CWordRtfHandler::SetPageTextHeight) as tall, in its
// proportions. Its file's sizes stay as they were: a fitted picture saves
// its own size.
class CWordPicture : public wxRichTextImage {
 public:
  CWordPicture(const wxRichTextImageBlock& block, wxRichTextObject* parent, wxRichTextAttr* charStyle,
               const RTF_PICTURE& sizes)
      : wxRichTextImage(block, parent, charStyle), m_sizes(sizes) {
    m_sizes.bytes.clear();
  }
  CWordPicture(const CWordPicture& other) = default;

  const RTF_PICTURE& GetFileSizes() const { return m_sizes; }
  // Whether its box still holds the size its file gave: the picture's
  // properties dialog (wx's own) may give it another, which wx then shows
  // and the notes save.
  bool IsSizedByFile() const {
    const wxTextBoxAttr& box = GetAttributes().GetTextBoxAttr();
    const auto holds = [](const wxTextAttrDimension& side, int twips) {
      if (twips <= 0) return !side.IsValid() || side.GetValue() <= 0;
      return side.IsValid() && side.GetUnits() == wxTEXT_ATTR_UNITS_TENTHS_MM &&
             side.GetValue() == WordTenthsFromTwips(twips);
    };
    return holds(box.GetWidth(), m_sizes.widthTwips) && holds(box.GetHeight(), m_sizes.heightTwips);
  }

  wxRichTextObject* Clone() const override { return new CWordPicture(*this); }
  bool LoadImageCache(wxDC& dc, wxRichTextDrawingContext& context, wxSize& retImageSize, bool resetCache,
                      const wxSize& parentSize) override {
    wxLogNull quiet;
    if (!m_imageBlock.IsOk()) return false;
    if (!IsSizedByFile()) return wxRichTextImage::LoadImageCache(dc, context, retImageSize, resetCache, parentSize);
    wxImage image;
    if (resetCache || m_originalImageSize.x <= 0 || m_originalImageSize.y <= 0) {
      if (!m_imageBlock.Load(image) || !image.IsOk())
        return wxRichTextImage::LoadImageCache(dc, context, retImageSize, resetCache, parentSize);
      m_originalImageSize = image.GetSize();
    }
    const wxSize shown = CalcShownSize(dc, parentSize);
    bool changed = false;
    if (resetCache) m_imageCache = wxNullBitmap;
    if (!LoadAndScaleImageCache(image, shown, context, changed) || !m_imageCache.IsOk())
      return wxRichTextImage::LoadImageCache(dc, context, retImageSize, resetCache, parentSize);
    m_imageState = ImageState_Loaded;
    retImageSize = shown;
    return true;
  }

 private:
  // Its size in the pixels the text is laid out in: the file's in twips
  // (else its pixels at 15 twips each), fitted into the width of its
  // paragraph's lines and the height of the page's text.
  wxSize CalcShownSize(wxDC& dc, const wxSize& parentSize) const {
    double width = m_sizes.widthTwips, height = m_sizes.heightTwips;
    if (width <= 0 || height <= 0) {
      width = m_originalImageSize.x * 15.0;
      height = m_originalImageSize.y * 15.0;
    }
    const wxRichTextBuffer* buffer = GetBuffer();
    const double scale = buffer != nullptr && buffer->GetScale() > 0 && buffer->GetDimensionScale() > 0
                             ? buffer->GetScale() / buffer->GetDimensionScale()
                             : 1.0;
    const double pixelsPerTwip = (dc.GetPPI().x > 0 ? dc.GetPPI().x : 96) / 1440.0 / scale;
    width *= pixelsPerTwip;
    height *= pixelsPerTwip;
    const int room = CalcRoom(dc, parentSize);
    if (room > 0 && width > room) {
      height *= room / width;
      width = room;
    }
    const double pageHeight =
        buffer != nullptr ? buffer->GetProperties().GetPropertyLong(kPageTextHeightProperty) * pixelsPerTwip : 0;
    // Whole pixels within the page: its text's height is cut to a pixel.
    if (pageHeight >= 1 && height > std::floor(pageHeight)) {
      width *= std::floor(pageHeight) / height;
      height = std::floor(pageHeight);
      return wxSize(std::max(1, int(width)), std::max(1, int(height)));
    }
    return wxSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
  }

  // The width of its paragraph's lines, in the pixels the text is laid out
  // in (0: not known yet): its container's (the size it is laid out in, else
  // the one it was last laid out at) less the container's margins and the
  // paragraph's indents, the wider of its first and its other lines' left one.
  int CalcRoom(wxDC& dc, const wxSize& parentSize) const {
    auto* paragraph = wxDynamicCast(GetParent(), wxRichTextParagraph);
    wxRichTextObject* container = paragraph != nullptr ? paragraph->GetParent() : nullptr;
    wxRichTextBuffer* buffer = GetBuffer();
    if (container == nullptr || buffer == nullptr) return 0;
    const int outer = parentSize.x > 0 ? parentSize.x : container->GetCachedSize().x;
    if (outer <= 0) return 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    wxRichTextObject::GetTotalMargin(dc, buffer, container->GetAttributes(), left, right, top, bottom);
    const wxRichTextAttr attr = paragraph->GetCombinedAttributes();
    const int indent = attr.GetLeftIndent() + std::max(0L, attr.GetLeftSubIndent());
    const int room = outer - left - right - ConvertTenthsMMToPixels(dc, std::max(0, indent)) -
                     ConvertTenthsMMToPixels(dc, std::max(0, int(attr.GetRightIndent())));
    return std::max(1, room);
  }

  RTF_PICTURE m_sizes;
};

// A picture as an image of the buffer, not decoded: its pixel size comes
// from its header; null when its bytes have none (no PNG or JPEG).
wxRichTextImage* MakeImage(const RTF_PICTURE& picture, wxRichTextParagraph* paragraph, const wxRichTextAttr& attr) {
  const std::optional<std::pair<int, int>> pixels = FindPicturePixels(picture);
  if (!pixels) return nullptr;
  const wxBitmapType type = picture.kind == RTF_PICTURE::kJpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG;
  wxRichTextImageBlock block;
  auto* data = new unsigned char[picture.bytes.size()];
  std::memcpy(data, picture.bytes.data(), picture.bytes.size());
  block.SetData(data);
  block.SetDataSize(picture.bytes.size());
  block.SetImageType(type);
  auto* image = new CWordPicture(block, paragraph, const_cast<wxRichTextAttr*>(&attr), picture);
  image->SetOriginalImageSize(wxSize(pixels->first, pixels->second));
  if (picture.widthTwips > 0 && picture.heightTwips > 0) {
    image->GetAttributes().GetTextBoxAttr().GetWidth().SetValue(WordTenthsFromTwips(picture.widthTwips),
                                                                 wxTEXT_ATTR_UNITS_TENTHS_MM);
    image->GetAttributes().GetTextBoxAttr().GetHeight().SetValue(WordTenthsFromTwips(picture.heightTwips),
                                                                  wxTEXT_ATTR_UNITS_TENTHS_MM);
  }
  return image;
}

std::optional<RTF_PICTURE> PictureOf(wxRichTextImage& image) {
  wxRichTextImageBlock& block = image.GetImageBlock();
  if (!block.IsOk()) return std::nullopt;
  RTF_PICTURE picture;
  if (block.GetImageType() == wxBITMAP_TYPE_PNG || block.GetImageType() == wxBITMAP_TYPE_JPEG) {
    picture.kind = block.GetImageType() == wxBITMAP_TYPE_JPEG ? RTF_PICTURE::kJpeg : RTF_PICTURE::kPng;
    picture.bytes.assign(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize());
  } else {
    wxImage decoded;
    if (!block.Load(decoded) || !decoded.IsOk()) return std::nullopt;
    wxMemoryOutputStream out;
    if (!decoded.SaveFile(out, wxBITMAP_TYPE_PNG)) return std::nullopt;
    picture.bytes.resize(out.GetSize());
    out.CopyTo(picture.bytes.data(), picture.bytes.size());
  }
  // The notes' own picture keeps its file's sizes, whatever size it is shown at.
  if (const auto* own = dynamic_cast<const CWordPicture*>(&image); own != nullptr && own->IsSizedByFile() &&
                                                                   own->GetFileSizes().widthTwips > 0 &&
                                                                   own->GetFileSizes().heightTwips > 0) {
    RTF_PICTURE sized = own->GetFileSizes();
    sized.kind = picture.kind;
    sized.bytes = std::move(picture.bytes);
    return sized;
  }
  const wxTextBoxAttr& box = image.GetAttributes().GetTextBoxAttr();
  if (box.GetWidth().IsValid() && box.GetWidth().GetUnits() == wxTEXT_ATTR_UNITS_TENTHS_MM)
    picture.widthTwips = WordTwipsFromTenths(box.GetWidth().GetValue());
  if (box.GetHeight().IsValid() && box.GetHeight().GetUnits() == wxTEXT_ATTR_UNITS_TENTHS_MM)
    picture.heightTwips = WordTwipsFromTenths(box.GetHeight().GetValue());
  if (picture.widthTwips == 0 || picture.heightTwips == 0) {
    wxImage decoded;
    if (const std::optional<std::pair<int, int>> pixels = FindPicturePixels(picture)) {
      picture.widthTwips = pixels->first * 15;  // 96 pixels an inch
      picture.heightTwips = pixels->second * 15;
    } else if (block.Load(decoded) && decoded.IsOk()) {
      picture.widthTwips = decoded.GetWidth() * 15;  // 96 pixels an inch
      picture.heightTwips = decoded.GetHeight() * 15;
    }
  }
  return picture;
}

// Paragraph spacing: the editor keeps tenths of a millimetre, and of a
// twips value the nearest; back in twips, the whole point (20 twips) that
// gives the same tenths when there is one, as word processors space
// paragraphs in whole points, else the nearest twips.
int SpacingTenthsFromTwips(int twips) { return WordTenthsFromTwips(twips); }

int SpacingTwipsFromTenths(int tenths) {
  const double twips = double(tenths) * 1440.0 / 254.0;
  const int point = int(std::lround(twips / 20.0)) * 20;
  if (WordTenthsFromTwips(point) == tenths) return point;
  return int(std::lround(twips));
}

// The editor spaces lines only as multiples of a single line, in tenths
// (10: single). A file's spacing in twips (exactly when negative, also with
// \slmult, or at least) is taken against the single line of the
// paragraph's first text, about 1.2 times its size; at least never less
// than a single line. Shown between half a line, so that lines never cover
// each other, and ten lines.
int LineSpacingTenths(const RTF_PARAGRAPH& paragraph) {
  constexpr int kTightest = 5, kLoosest = 100;
  if (paragraph.lineSpacing == 0) return 0;
  if (paragraph.lineMultiple && paragraph.lineSpacing > 0)
    return std::clamp(int(std::lround(paragraph.lineSpacing / 24.0)), kTightest, kLoosest);
  int halfPoints = 24;
  for (const RTF_RUN& run : paragraph.runs)
    if (!run.picture) {
      halfPoints = run.format.halfPoints;
      break;
    }
  const double singleTwips = halfPoints * 10 * 1.2;
  const int tenths = int(std::lround(std::abs(paragraph.lineSpacing) * 10.0 / singleTwips));
  return std::clamp(paragraph.lineSpacing > 0 ? std::max(10, tenths) : tenths, kTightest, kLoosest);
}

// A file's line spacing, kept on its paragraph in the editor beside the
// tenths it shows as (wx's paragraph properties): written back as the file
// had it while the tenths still are what it gave.
const char kWordLineSpacingProperty[] = "FileLineSpacing";
const char kWordLineMultipleProperty[] = "FileLineMultiple";

// The file's line spacings that the buffer's paragraphs keep, by the tenths
// they show as: a paragraph that took its spacing from one of them (a new
// one the Return key made) is written with it too.
using FILE_LINE_SPACINGS = std::map<int, std::pair<int, bool>>;

std::optional<std::pair<int, bool>> FileLineSpacing(const wxRichTextParagraph& paragraph) {
  const wxRichTextProperties& properties = paragraph.GetProperties();
  const wxVariant spacing = properties.GetProperty(kWordLineSpacingProperty);
  if (spacing.IsNull()) return std::nullopt;
  return std::pair<int, bool>(int(spacing.GetLong()), properties.GetPropertyBool(kWordLineMultipleProperty));
}

FILE_LINE_SPACINGS FindFileLineSpacings(wxRichTextBuffer& buffer) {
  FILE_LINE_SPACINGS found;
  for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
    if (paragraph == nullptr || !paragraph->GetAttributes().HasLineSpacing()) continue;
    if (const std::optional<std::pair<int, bool>> file = FileLineSpacing(*paragraph)) {
      RTF_PARAGRAPH probe;
      probe.lineSpacing = file->first;
      probe.lineMultiple = file->second;
      const int tenths = paragraph->GetAttributes().GetLineSpacing();
      // A spacing in twips shows by the paragraph's size; a multiple as its own tenths.
      const bool multiple = probe.lineMultiple && probe.lineSpacing > 0;
      if (!multiple || tenths == LineSpacingTenths(probe)) found.emplace(tenths, *file);
    }
  }
  return found;
}

// The paragraph's spacing in the editor onto the notes' paragraph: its own
// (the editor's basic style spaces every paragraph it makes by itself).
void SetSpacing(const wxRichTextParagraph& paragraph, const FILE_LINE_SPACINGS& fileLineSpacings, RTF_PARAGRAPH& out) {
  const wxRichTextAttr& own = paragraph.GetAttributes();
  if (own.HasParagraphSpacingBefore()) out.spaceBefore = SpacingTwipsFromTenths(own.GetParagraphSpacingBefore());
  if (own.HasParagraphSpacingAfter()) out.spaceAfter = SpacingTwipsFromTenths(own.GetParagraphSpacingAfter());
  if (!own.HasLineSpacing() || own.GetLineSpacing() <= 0) return;
  const int tenths = own.GetLineSpacing();
  std::optional<std::pair<int, bool>> file = FileLineSpacing(paragraph);
  if (file) {
    RTF_PARAGRAPH probe;
    probe.lineSpacing = file->first;
    probe.lineMultiple = file->second;
    // Sizes change what a spacing in twips shows as; a multiple shows as its own tenths.
    if (probe.lineMultiple && probe.lineSpacing > 0 && LineSpacingTenths(probe) != tenths) file.reset();
  }
  if (!file) {
    if (const auto found = fileLineSpacings.find(tenths); found != fileLineSpacings.end()) file = found->second;
  }
  if (file) {
    out.lineSpacing = file->first;
    out.lineMultiple = file->second;
  } else if (tenths != 10) {
    out.lineSpacing = tenths * 24;
    out.lineMultiple = true;
  }
}

}  // namespace

CWordRtfHandler::CWordRtfHandler() : wxRichTextFileHandler("RTF", "rtf", wxRICHTEXT_TYPE_RTF) {}

int CWordRtfHandler::AdoptPictures(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range) {
  int adopted = 0;
  for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
    if (paragraph == nullptr || paragraph->GetRange().GetEnd() < range.GetStart()) continue;
    if (paragraph->GetRange().GetStart() > range.GetEnd()) break;
    for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
         child = child->GetNext()) {
      auto* image = dynamic_cast<wxRichTextImage*>(child->GetData());
      if (image == nullptr || dynamic_cast<CWordPicture*>(image) != nullptr) continue;
      const std::optional<RTF_PICTURE> picture = PictureOf(*image);
      wxRichTextImage* made = picture ? MakeImage(*picture, paragraph, image->GetAttributes()) : nullptr;
      if (made == nullptr) continue;
      made->SetRange(image->GetRange());
      made->SetProperties(image->GetProperties());
      child->SetData(made);
      image->Dereference();
      ++adopted;
    }
  }
  if (adopted > 0) box.Invalidate(range);
  return adopted;
}

void CWordRtfHandler::SetPageTextHeight(wxRichTextBuffer& buffer, int twips) {
  buffer.GetProperties().SetProperty(kPageTextHeightProperty, long(std::max(0, twips)));
}

RTF_DOCUMENT CWordRtfHandler::CalcDocument(wxRichTextBuffer& buffer) {
  RTF_DOCUMENT doc;
  const FILE_LINE_SPACINGS fileLineSpacings = FindFileLineSpacings(buffer);
  for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
    if (paragraph == nullptr) continue;
    const wxRichTextAttr attr = paragraph->GetCombinedAttributes();
    RTF_PARAGRAPH out;
    out.align = attr.HasAlignment() ? RtfAlign(attr.GetAlignment()) : kRtfLeft;
    const int first = WordTwipsFromTenths(attr.GetLeftIndent());
    const int sub = WordTwipsFromTenths(attr.GetLeftSubIndent());
    out.leftIndent = first + sub;
    out.firstIndent = -sub;
    out.rightIndent = WordTwipsFromTenths(attr.GetRightIndent());
    for (int tab : attr.GetTabs()) out.tabs.push_back(WordTwipsFromTenths(tab));
    std::sort(out.tabs.begin(), out.tabs.end());
    out.tabs.erase(std::unique(out.tabs.begin(), out.tabs.end()), out.tabs.end());
    SetSpacing(*paragraph, fileLineSpacings, out);
    for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
         child = child->GetNext()) {
      wxRichTextObject* object = child->GetData();
      const RTF_CHAR_FORMAT format = RunFormat(*paragraph, *object);
      // C++ casts: wxDynamicCast first casts statically to the type asked for.
      if (auto* text = dynamic_cast<wxRichTextPlainText*>(object)) {
        wxString value = text->GetText();
        value.Replace(wxString(wxRichTextLineBreakChar), "\n");
        if (value.empty()) continue;
        if (!out.runs.empty() && !out.runs.back().picture && out.runs.back().format == format)
          out.runs.back().text += ToUtf8(value);
        else
          out.runs.push_back(RTF_RUN{ToUtf8(value), format, std::nullopt});
      } else if (auto* image = dynamic_cast<wxRichTextImage*>(object)) {
        if (std::optional<RTF_PICTURE> picture = PictureOf(*image))
          out.runs.push_back(RTF_RUN{{}, format, std::move(picture)});
      }
    }
    doc.paragraphs.push_back(std::move(out));
  }
  return doc;
}

namespace {

// Paragraphs made aside, deleted unless handed to a buffer.
struct MADE_PARAGRAPHS {
  std::vector<wxRichTextParagraph*> paragraphs;
  ~MADE_PARAGRAPHS() {
    for (wxRichTextParagraph* paragraph : paragraphs) delete paragraph;
  }
};

// A paragraph of the buffer (not yet in it) from one of the RTF subset.
wxRichTextParagraph* MakeParagraph(const RTF_PARAGRAPH& in, wxRichTextBuffer& buffer, const wxRichTextAttr& basic) {
  wxRichTextAttr paragraphAttr;
  paragraphAttr.SetAlignment(WxAlign(in.align));
  paragraphAttr.SetLeftIndent(WordTenthsFromTwips(in.leftIndent + in.firstIndent),
                              WordTenthsFromTwips(-in.firstIndent));
  paragraphAttr.SetRightIndent(WordTenthsFromTwips(in.rightIndent));
  wxArrayInt tabs;
  for (int tab : in.tabs) tabs.Add(WordTenthsFromTwips(tab));
  paragraphAttr.SetTabs(tabs);
  // Spacing only where the file spaces the paragraph (both sides then):
  // other paragraphs keep the editor's.
  if (in.spaceBefore != 0 || in.spaceAfter != 0) {
    paragraphAttr.SetParagraphSpacingBefore(SpacingTenthsFromTwips(in.spaceBefore));
    paragraphAttr.SetParagraphSpacingAfter(SpacingTenthsFromTwips(in.spaceAfter));
  }
  const int lineTenths = LineSpacingTenths(in);
  if (lineTenths != 0) paragraphAttr.SetLineSpacing(lineTenths);
  std::unique_ptr<wxRichTextParagraph> made(new wxRichTextParagraph(&buffer, &paragraphAttr));
  wxRichTextParagraph* paragraph = made.get();
  if (lineTenths != 0) {
    paragraph->GetProperties().SetProperty(kWordLineSpacingProperty, long(in.lineSpacing));
    paragraph->GetProperties().SetProperty(kWordLineMultipleProperty, in.lineMultiple);
  }
  for (const RTF_RUN& run : in.runs) {
    wxRichTextAttr attr = CharAttr(run.format);
    if (!attr.HasFontFaceName() && basic.HasFontFaceName()) attr.SetFontFaceName(basic.GetFontFaceName());
    if (run.picture) {
      if (wxRichTextImage* image = MakeImage(*run.picture, paragraph, attr)) paragraph->AppendChild(image);
      continue;
    }
    wxString text = FromUtf8(run.text);
    text.Replace("\n", wxString(wxRichTextLineBreakChar));
    auto* plain = new wxRichTextPlainText(text, paragraph, &attr);
    if (run.format.raise != 0 && run.format.script == kRtfBaseline)
      plain->GetProperties().SetProperty(kWordRaiseProperty, long(run.format.raise));
    paragraph->AppendChild(plain);
  }
  if (paragraph->GetChildCount() == 0) paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph));
  return made.release();
}

// The buffer's text replaced by paragraphs made beforehand; each one handed
// to the buffer is taken off the list.
void ReplaceParagraphs(wxRichTextBuffer& buffer, std::vector<wxRichTextParagraph*>& paragraphs) {
  buffer.ResetAndClearCommands();
  buffer.Clear();
  for (wxRichTextParagraph*& paragraph : paragraphs) {
    buffer.AppendChild(paragraph);
    paragraph = nullptr;
  }
  if (buffer.GetChildCount() == 0) buffer.AddParagraph(wxEmptyString);
  buffer.UpdateRanges();
  buffer.Invalidate(wxRICHTEXT_ALL);
}

}  // namespace

void CWordRtfHandler::FillBuffer(const RTF_DOCUMENT& doc, wxRichTextBuffer& buffer) {
  const wxRichTextAttr basic = buffer.GetBasicStyle();
  MADE_PARAGRAPHS made;
  made.paragraphs.reserve(doc.paragraphs.size());
  for (const RTF_PARAGRAPH& in : doc.paragraphs) made.paragraphs.push_back(MakeParagraph(in, buffer, basic));
  ReplaceParagraphs(buffer, made.paragraphs);
}

std::string CWordRtfHandler::CalcRtf(wxRichTextBuffer& buffer) { return WriteRtf(CalcDocument(buffer)); }

namespace {

std::function<void(std::size_t)>& ParagraphProbe() {
  static std::function<void(std::size_t)> probe;
  return probe;
}

}  // namespace

void CWordRtfHandler::SetParagraphProbe(std::function<void(std::size_t)> probe) { ParagraphProbe() = std::move(probe); }

bool CWordRtfHandler::ReadPending(const std::string& bytes, CWordPendingText& text, wxString& error) {
  // The file is read into plain paragraphs first, a small part of what the
  // editor's objects of them hold; what the editor holds at most is
  // measured before (WordBudget.h).
  std::vector<RTF_PARAGRAPH> paragraphs;
  std::string message;
  if (!ReadRtfParagraphs(bytes, [&paragraphs](RTF_PARAGRAPH&& in) { paragraphs.push_back(std::move(in)); }, message)) {
    error = FromUtf8(message);
    return false;
  }
  text = CWordPendingText();
  text.m_paragraphs = std::move(paragraphs);
  return true;
}

namespace {

// The buffer's text replaced by all of text's paragraphs, made aside first.
void ReplaceWithAll(CWordPendingText& text, wxRichTextBuffer& buffer) {
  MADE_PARAGRAPHS made;
  made.paragraphs.reserve(text.GetTotal());
  std::size_t characters = 0;
  while (!text.IsEmpty()) made.paragraphs.push_back(text.MakeNext(buffer, characters));
  ReplaceParagraphs(buffer, made.paragraphs);
}

}  // namespace

bool CWordRtfHandler::ReadInto(const std::string& bytes, wxRichTextBuffer& buffer, wxString& error) {
  // The buffer changes only once the whole file has been read and made.
  CWordPendingText text;
  if (!ReadPending(bytes, text, error)) return false;
  ReplaceWithAll(text, buffer);
  return true;
}

const char kWordStandInProperty[] = "GroupSeparatorStandIn";

namespace {

// A paragraph of a plain-text line: its text in one run, or, where the line
// holds stand-ins for 0x1D bytes, each stretch of them a run of its own
// that carries the stand-in as its property.
wxRichTextParagraph* MakePlainParagraph(const wxString& text, char32_t standIn, wxRichTextBuffer& buffer) {
  const wxUniChar mark(static_cast<wxUint32>(standIn));
  if (standIn == 0 || text.find(mark) == wxString::npos) return new wxRichTextParagraph(text, &buffer);
  std::unique_ptr<wxRichTextParagraph> made(new wxRichTextParagraph(&buffer));
  wxString run;
  bool marked = false;
  const auto flush = [&] {
    if (run.empty()) return;
    auto* object = new wxRichTextPlainText(run, made.get());
    if (marked) object->GetProperties().SetProperty(kWordStandInProperty, long(standIn));
    made->AppendChild(object);
    run.clear();
  };
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const bool isMark = *it == mark;
    if (isMark != marked) {
      flush();
      marked = isMark;
    }
    run += *it;
  }
  flush();
  return made.release();
}

}  // namespace

wxRichTextParagraph* CWordPendingText::MakeNext(wxRichTextBuffer& buffer, std::size_t& characters) {
  wxRichTextParagraph* paragraph = nullptr;
  if (m_bPlain) {
    std::string& line = m_lines[m_nNext];
    const wxString text = FromUtf8(line);
    characters = text.length();
    paragraph = MakePlainParagraph(text, m_standIn, buffer);
    std::string().swap(line);
  } else {
    RTF_PARAGRAPH& in = m_paragraphs[m_nNext];
    characters = 0;
    for (const RTF_RUN& run : in.runs) characters += run.picture ? 1 : run.text.size();
    paragraph = MakeParagraph(in, buffer, buffer.GetBasicStyle());
    // What is made is not kept twice.
    std::vector<RTF_RUN>().swap(in.runs);
  }
  ++m_nNext;
  if (ParagraphProbe()) {
    // A paragraph the probe fails on is not made.
    std::unique_ptr<wxRichTextParagraph> made(paragraph);
    ParagraphProbe()(m_nNext);
    paragraph = made.release();
  }
  return paragraph;
}

std::size_t CWordPendingText::AppendTo(wxRichTextBuffer& buffer, std::size_t paragraphs, std::size_t characters) {
  std::size_t made = 0;
  std::size_t madeCharacters = 0;
  while (!IsEmpty() && (paragraphs == 0 || made < paragraphs) && (characters == 0 || madeCharacters < characters)) {
    std::size_t length = 0;
    std::unique_ptr<wxRichTextParagraph> paragraph(MakeNext(buffer, length));
    buffer.AppendChild(paragraph.get());
    paragraph.release();
    madeCharacters += length;
    ++made;
  }
  return made;
}

bool ReadAllBytes(wxInputStream& stream, std::string& bytes) {
  // Room for a file's bytes at once: a growing string would hold them twice.
  if (const wxFileOffset length = stream.GetLength(); length > 0) bytes.reserve(std::size_t(length) + 1);
  char chunk[65536];
  while (true) {
    stream.Read(chunk, sizeof chunk);
    const std::size_t got = stream.LastRead();
    bytes.append(chunk, got);
    if (stream.Eof() || got == 0) break;
    if (!stream.IsOk()) return false;
  }
  return stream.GetLastError() == wxSTREAM_NO_ERROR || stream.GetLastError() == wxSTREAM_EOF;
}

bool CWordRtfHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  m_strLastError.clear();
  std::string bytes;
  if (!ReadAllBytes(stream, bytes)) {
    m_strLastError = "the file could not be read";
    return false;
  }
  return ReadInto(bytes, *buffer, m_strLastError);
}

bool CWordRtfHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  const std::string bytes = CalcRtf(*buffer);
  stream.Write(bytes.data(), bytes.size());
  return stream.IsOk() && stream.LastWrite() == bytes.size();
}

CWordTextHandler::CWordTextHandler() : wxRichTextFileHandler("Text", "txt", wxRICHTEXT_TYPE_TEXT) {}

namespace {

// The editor's line break inside a paragraph is the character 0x1D: a 0x1D
// byte of a text file stands in the editor as the first of these that the
// file does not hold: the symbol for it, else a character of the private
// use areas, else any other. The budget's most text (2,000,000 bytes) is
// less than every character takes, so one is always free.
char32_t FindGroupSeparatorStandIn(const std::vector<std::string>& lines) {
  constexpr char32_t kLast = 0x10FFFF;
  std::vector<bool> held(kLast + 1);
  for (const std::string& line : lines) {
    const wxString text = FromUtf8(line);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
      const auto code = static_cast<std::uint32_t>(wxUniChar(*it).GetValue());
      if (code <= kLast) held[code] = true;
    }
  }
  const auto isFree = [&held](char32_t code) {
    return !held[code] && !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
  };
  if (isFree(0x241D)) return 0x241D;
  for (char32_t code = 0xE000; code <= 0xF8FF; ++code)
    if (isFree(code)) return code;
  for (char32_t code = 0xF0000; code <= kLast; ++code)
    if (isFree(code)) return code;
  for (char32_t code = 0x80; code < 0xF0000; ++code)
    if (isFree(code)) return code;
  return 0x241D;
}

}  // namespace

void CWordTextHandler::ReadPending(const std::string& bytes, CWordPendingText& pending, WORD_TEXT_FORM& form) {
  WORD_PLAIN_TEXT text = ReadWordPlainText(bytes);
  form = WORD_TEXT_FORM{};
  form.plain = std::move(text.form);
  const bool separated = std::any_of(text.lines.begin(), text.lines.end(),
                                     [](const std::string& line) { return line.find('\x1D') != std::string::npos; });
  if (separated) {
    form.groupSeparator = FindGroupSeparatorStandIn(text.lines);
    std::string standIn;
    AppendUtf8(standIn, form.groupSeparator);
    for (std::string& line : text.lines)
      for (std::size_t at = line.find('\x1D'); at != std::string::npos; at = line.find('\x1D', at + standIn.size()))
        line.replace(at, 1, standIn);
  }
  pending = CWordPendingText();
  pending.m_bPlain = true;
  pending.m_lines = std::move(text.lines);
  pending.m_standIn = form.groupSeparator;
}

void CWordTextHandler::ReadInto(const std::string& bytes, wxRichTextBuffer& buffer, WORD_TEXT_FORM& form) {
  CWordPendingText text;
  ReadPending(bytes, text, form);
  ReplaceWithAll(text, buffer);
}

std::string CWordTextHandler::CalcText(wxRichTextBuffer& buffer, const WORD_TEXT_FORM& form,
                                       WORD_TEXT_ENCODING* written) {
  WORD_PLAIN_TEXT plain;
  plain.form = form.plain;
  // A paragraph's text, its pictures left out (the file holds text alone),
  // is a line; a line break inside it ends one too.
  for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
    if (paragraph == nullptr) continue;
    plain.lines.emplace_back();
    for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
         child = child->GetNext()) {
      auto* run = dynamic_cast<wxRichTextPlainText*>(child->GetData());
      if (run == nullptr) continue;
      // The stand-ins read from the file go back as the bytes they stand
      // for; the same character elsewhere is the text's own.
      std::string standIn;
      if (const wxVariant property = run->GetProperties().GetProperty(kWordStandInProperty); !property.IsNull())
        AppendUtf8(standIn, char32_t(property.GetLong()));
      const std::string text = ToUtf8(run->GetText());
      for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(char(wxRichTextLineBreakChar), start), text.size());
        std::string piece = text.substr(start, end - start);
        if (!standIn.empty())
          for (std::size_t at = piece.find(standIn); at != std::string::npos; at = piece.find(standIn, at + 1))
            piece.replace(at, standIn.size(), "\x1D");
        plain.lines.back() += piece;
        if (end == text.size()) break;
        plain.lines.emplace_back();
        start = end + 1;
      }
    }
  }
  if (plain.lines.empty()) plain.lines.emplace_back();
  return WriteWordPlainText(plain, written);
}

bool CWordTextHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  std::string bytes;
  if (!ReadAllBytes(stream, bytes)) return false;
  ReadInto(bytes, *buffer, m_form);
  return true;
}

bool CWordTextHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  const std::string bytes = CalcText(*buffer, m_form);
  stream.Write(bytes.data(), bytes.size());
  return stream.IsOk() && stream.LastWrite() == bytes.size();
}

void AddWordHandlers() {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler);
  if (dynamic_cast<CWordRtfHandler*>(wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_RTF)) == nullptr)
    wxRichTextBuffer::AddHandler(new CWordRtfHandler);
  if (dynamic_cast<CWordTextHandler*>(wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_TEXT)) == nullptr) {
    wxRichTextBuffer::RemoveHandler("Text");
    wxRichTextBuffer::InsertHandler(new CWordTextHandler);
  }
}
