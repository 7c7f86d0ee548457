// Reading printed PDF files in tests with poppler-utils (pdftotext, pdfimages, pdfinfo).
#include "platform/tests/pdf_tools.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

namespace pdftest {

// Runs poppler-utils programs through RunTool and parses their text output into structs that tests
// can compare. ListImages and ListWords both empty the caller's vector first, then read the output
// line by line. When the tool fails, *error receives its output; when a line can't be parsed,
// *error receives that line and the entries read before it stay in the vector. On success *error
// is left untouched. FindInOrder runs no tool and only searches text the caller already has.
bool ListImages(const std::string& path, std::vector<PDF_IMAGE>* images, std::string* error) {
  images->clear();
  std::string listing;
  if (!RunTool("pdfimages", {"-list", path}, &listing)) {
    *error = listing;
    return false;
  }
  // Two heading lines, then: page num type width height color comp bpc enc
  // interp object ID x-ppi y-ppi size ratio.
  std::istringstream lines(listing);
  std::string line;
  // Output with fewer than two lines just ends the loop, so a listing without image rows gives
  // true and an empty vector.
  for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
  }
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    PDF_IMAGE image;
    int num = 0, comp = 0, bpc = 0, object = 0, id = 0;
    std::string type, color, enc, interp;
    // Extraction is positional, so the columns not kept must still be read to reach the two ppi
    // values; the size and ratio after them are left unread.
    if (!(fields >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >> enc >>
          interp >> object >> id >> image.xPpi >> image.yPpi)) {
      *error = "unexpected pdfimages line: " + line;
      return false;
    }
    images->push_back(image);
  }
  return true;
}

namespace {

// The number of name="..." in a tag, 0 when it has none.
double Attribute(const std::string& tag, const std::string& name) {
  // The leading space and the =" make the whole name match. The 3 added below skips those three
  // characters: for width, 5 + 3 lands on the first digit, and strtod stops at the closing quote.
  const std::size_t at = tag.find(" " + name + "=\"");
  return at == std::string::npos ? 0.0 : std::strtod(tag.c_str() + at + name.size() + 3, nullptr);
}

// The text of an HTML-escaped word.
std::string Unescaped(std::string text) {
  // &amp; must come last: "&amp;lt;" then ends as the literal "&lt;" instead of being unescaped
  // twice into "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::strlen(entity), character);
  return text;
}

}  // namespace

bool ListWords(const std::string& path, std::vector<PDF_WORD>* words, std::string* error) {
  words->clear();
  std::string html;
  if (!RunTool("pdftotext", {"-bbox", path, "-"}, &html)) {
    *error = html;
    return false;
  }
  // <page width="595.28" height="841.89">, then one line a word:
  // <word xMin="72.0" yMin="70.1" xMax="101.2" yMax="82.4">Drill</word>
  int page = 0;
  double width = 0, height = 0;
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    // The page number and size are kept for the word lines that follow, up to the next page tag.
    if (const std::size_t at = line.find("<page "); at != std::string::npos) {
      ++page;
      width = Attribute(line, "width");
      height = Attribute(line, "height");
      continue;
    }
    const std::size_t open = line.find("<word ");
    if (open == std::string::npos) continue;
    const std::size_t textAt = line.find('>', open);
    const std::size_t close = line.find("</word>", textAt);
    if (textAt == std::string::npos || close == std::string::npos) {
      *error = "unexpected pdftotext -bbox line: " + line;
      return false;
    }
    const std::string tag = line.substr(open, textAt - open);
    words->push_back(PDF_WORD{page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                              Attribute(tag, "yMax"), width, height, Unescaped(line.substr(textAt + 1, close - textAt - 1))});
  }
  return true;
}

std::string FindInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find(part, from);
    if (at == std::string::npos) return "\"" + part + "\" not found (in order) in:\n" + text;
    // Continuing past the match means a part listed twice must occur twice in the text.
    from = at + part.size();
  }
  return std::string();
}

}  // namespace pdftest
