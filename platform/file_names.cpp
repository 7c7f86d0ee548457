// FileNames: file names taken as the bytes they are, between the system and the toolkit's strings.
#include "platform/file_names.h"

#include <string>

#include <wx/filename.h>
#include <wx/strconv.h>

namespace {

wxMBConv* ToolkitStartConverter() {
  // What the toolkit converts with before any of its start: its default.
  static wxMBConv* const start = wxConvFileName;
  return start;
}

// Asked for before the toolkit can change it.
[[maybe_unused]] wxMBConv* const kStartConverter = ToolkitStartConverter();

constexpr wchar_t kReplacement = 0xFFFD;

bool StandsForByte(wxUint32 code) { return code >= FileNames::kByteMark + 0x80 && code <= FileNames::kByteMark + 0xFF; }

// The length of the well-formed UTF-8 sequence at bytes[0] (of at most
// left bytes) and its code; 0 when the byte starts none. Well-formed as
// Unicode has it: no overlong form, no surrogate, nothing past U+10FFFF.
size_t ReadSequence(const unsigned char* bytes, size_t left, wxUint32* code) {
  const unsigned char c = bytes[0];
  if (c < 0x80) {
    *code = c;
    return 1;
  }
  size_t more = 0;
  unsigned char low = 0x80, high = 0xBF;
  wxUint32 value = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    more = 1;
    value = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    more = 2;
    value = c & 0x0F;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    more = 3;
    value = c & 0x07;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (more >= left) return 0;
  for (size_t k = 1; k <= more; ++k) {
    const unsigned char next = bytes[k];
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  *code = value;
  return more + 1;
}

// Bytes to characters: the conversion that keeps the bytes. Counts as the
// toolkit's converters do: with srcLen wxNO_LEN the source ends at its
// first NUL, which is converted too and counted.
class CByteKeepingConv : public wxMBConv {
 public:
  size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override {
    const bool toNul = srcLen == wxNO_LEN;
    if (toNul) srcLen = std::char_traits<char>::length(src) + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(src);
    size_t out = 0;
    for (size_t i = 0; i < srcLen;) {
      wxUint32 code = 0;
      size_t length = ReadSequence(bytes + i, srcLen - i, &code);
      // A character that stands for a byte, spelt in UTF-8, is bytes too.
      if (length == 0 || StandsForByte(code)) {
        code = FileNames::kByteMark + bytes[i];
        length = 1;
      }
      if (dst != nullptr) {
        if (out >= dstLen) return wxCONV_FAILED;
        dst[out] = wchar_t(code);
      }
      ++out;
      i += length;
    }
    return out;
  }

  size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override {
    if (srcLen == wxNO_LEN) srcLen = std::char_traits<wchar_t>::length(src) + 1;
    size_t out = 0;
    const auto put = [&](unsigned char byte) {
      if (dst != nullptr) {
        if (out >= dstLen) return false;
        dst[out] = char(byte);
      }
      ++out;
      return true;
    };
    for (size_t i = 0; i < srcLen; ++i) {
      const auto code = wxUint32(src[i]);
      bool fits = true;
      if (StandsForByte(code)) {
        fits = put(static_cast<unsigned char>(code - FileNames::kByteMark));
      } else if (code < 0x80) {
        fits = put(static_cast<unsigned char>(code));
      } else if (code < 0x800) {
        fits = put(static_cast<unsigned char>(0xC0 | (code >> 6))) && put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
      } else if (code < 0x10000) {
        // A surrogate has no UTF-8 form: no name holds one.
        if (code >= 0xD800 && code <= 0xDFFF) return wxCONV_FAILED;
        fits = put(static_cast<unsigned char>(0xE0 | (code >> 12))) &&
               put(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F))) &&
               put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
      } else if (code <= 0x10FFFF) {
        fits = put(static_cast<unsigned char>(0xF0 | (code >> 18))) &&
               put(static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F))) &&
               put(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F))) &&
               put(static_cast<unsigned char>(0x80 | (code & 0x3F)));
      } else {
        return wxCONV_FAILED;
      }
      if (!fits) return wxCONV_FAILED;
    }
    return out;
  }

  // UTF-8 as far as every well-formed name goes: the toolkit hands such
  // names to GTK as they are.
  bool IsUTF8() const override { return true; }
  wxMBConv* Clone() const override { return new CByteKeepingConv; }
};

CByteKeepingConv& Keeping() {
  static CByteKeepingConv keeping;
  return keeping;
}

}  // namespace

namespace FileNames {

void KeepBytes() {
  // The toolkit's start puts a converter of its own in place: for UTF-8
  // names (it writes "\xE9" as UTF-8) it reads bytes past U+10FFFF,
  // surrogates and the old long forms as characters that have no UTF-8
  // form (or as other bytes).
  if (wxConvFileName == &Keeping()) return;
  const wxCharBuffer e = wxString(wxUniChar(0xE9)).mb_str(*wxConvFileName);
  const bool utf8 = e.data() != nullptr && std::string(e.data(), e.length()) == "\xC3\xA9";
  if (wxConvFileName == ToolkitStartConverter() || utf8) wxConvFileName = &Keeping();
}

wxString FromBytes(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }

std::string ToBytes(const wxString& name) {
  const wxCharBuffer bytes = name.fn_str();
  return bytes.data() != nullptr ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString DecodeBytes(const std::string& bytes) { return wxString(bytes.c_str(), Keeping()); }

std::string EncodeBytes(const wxString& name) {
  const wxCharBuffer bytes = name.mb_str(Keeping());
  return bytes.data() != nullptr ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString Readable(const wxString& text) {
  wxString readable;
  readable.reserve(text.length());
  for (const wxUniChar c : text) readable += StandsForByte(c.GetValue()) ? wxUniChar(kReplacement) : c;
  return readable;
}

wxString ReadableBytes(const std::string& bytes) { return Readable(DecodeBytes(bytes)); }

wxString ProposedName(const wxString& path) { return Readable(wxFileName(path).GetFullName()); }

wxString KeptPath(const wxString& chosen, const wxString& proposed) {
  if (chosen.empty() || proposed.empty()) return chosen;
  const wxFileName was(proposed), now(chosen);
  if (now.GetPath() == was.GetPath() && now.GetFullName() == ProposedName(proposed)) return proposed;
  return chosen;
}

}  // namespace FileNames
