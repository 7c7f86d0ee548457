// The notes' RTF reader's fuzz entry point runs over hand-written files and seeded mutations of them;
// each file that reads must read again, once saved, as the same document.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/tests/fuzz_driver.h"
#include "soccerapp/notes/WordRtf.h"

// soccerapp/notes/fuzz/rtf_fuzz.cpp, its LLVMFuzzerTestOneInput renamed.
extern "C" int OrvexFuzzRtf(const std::uint8_t* data, std::size_t size);

TEST(WordRtfFuzzRegression, ReaderSurvivesMutatedFiles) {
  RTF_DOCUMENT notes;
  RTF_PARAGRAPH paragraph;
  paragraph.tabs = {720, 1440};
  paragraph.leftIndent = 360;
  RTF_CHAR_FORMAT format;
  format.face = "Arial";
  format.halfPoints = 20;
  format.bold = format.underline = true;
  format.colour = 0xFF;
  paragraph.runs.push_back(RTF_RUN{"Caf\xC3\xA9\t\xF0\x9F\x98\x80\n", format, {}});
  RTF_RUN picture;
  picture.picture = RTF_PICTURE{RTF_PICTURE::kPng, "\x89PNG", 100, 100};
  paragraph.runs.push_back(picture);
  notes.paragraphs = {paragraph, RTF_PARAGRAPH{}};
  const fuzz_driver::BYTES seeds[] = {
      WriteRtf(notes),
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman{\\*\\panose 0202}"
      "Times;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit;}\\viewkind4\\uc1\\pard\\plain"
      "\\f0\\fs20 Caf\\'e9 \\u8364?\\par\\pard\\qc\\li720\\fi-360\\tx1000\\b\\cf1 T\\b0\\par"
      "{\\pict\\wmetafile8\\picw1\\pich1 0100}{\\*\\shppict{\\pict\\pngblip\\bin2 ab}}\\trowd a\\cell\\row}",
      "{\\rtf1{{{{{{{{\\b{\\i x}}}}}}}}}\\uc2\\u-10179\\'80\\'80\\u-8704??{\\field{\\*\\fldinst A}{\\fldrslt B}}}",
      // Code pages of the document and of fonts, a symbol face, list numbers, \u's fallback.
      "{\\rtf1\\ansi\\ansicpg936\\deff2{\\fonttbl{\\f0\\fcharset2 Symbol;}{\\f1\\fcharset204\\cpg1251 \\'cf\\'f0;}"
      "{\\f3\\fcharset128 J\tK;}}{\\listtext\\f0 \\'b7\\tab}\\hich\\af0\\dbch\\af1\\loch\\'d6\\'d0{\\f1 \\'cf}\\f3\\'82\\'a0\\'83A\\uc2\\u8804\\~\\-x"
      "{\\pntext 1.\\tab}\\f0 a\\u-3913?\\par}",
      // Spacing, backgrounds, strike-out, raised and lowered text.
      "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;;}\\pard\\sb120\\sa200\\sl276\\slmult1 a{\\highlight1\\strike b}"
      "\\super c\\nosupersub\\up6 d\\dn4 e{\\chcbpat1\\cb2 f}\\par\\pard\\sl-360\\slmult0\\striked1 g\\plain h\\par}",
  };
  const fuzz_driver::ENTRY entries[] = {
      {"rtf", OrvexFuzzRtf, {}, {seeds[0], seeds[1], seeds[2], seeds[3], seeds[4]}, 3000},
  };
  fuzz_driver::RunEntries(entries, 20261215, ORVEX_SCRATCH_DIR);
}
