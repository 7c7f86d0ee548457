// Reading printed PDF files in tests with poppler-utils (pdftotext, pdfimages, pdfinfo).
#include "platform/tests/pdf_tools.h"

#include <sstream>

namespace pdftest {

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
  for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
  }
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    PDF_IMAGE image;
    int num = 0, comp = 0, bpc = 0, object = 0, id = 0;
    std::string type, color, enc, interp;
    if (!(fields >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >> enc >>
          interp >> object >> id >> image.xPpi >> image.yPpi)) {
      *error = "unexpected pdfimages line: " + line;
      return false;
    }
    images->push_back(image);
  }
  return true;
}

std::string FindInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find(part, from);
    if (at == std::string::npos) return "\"" + part + "\" not found (in order) in:\n" + text;
    from = at + part.size();
  }
  return std::string();
}

}  // namespace pdftest
