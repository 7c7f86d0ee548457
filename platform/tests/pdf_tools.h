// Reading printed PDF files in tests with poppler-utils (pdftotext, pdfimages, pdfinfo).
#pragma once

#include <string>
#include <vector>

#include "core/tests/run_tool.h"

namespace pdftest {

// Runs a poppler-utils program (pdftotext, pdfimages, pdfinfo).
using testtool::RunTool;

// An image placed in the file: its size in pixels and its pixels per inch
// on the paper across and down.
struct PDF_IMAGE {
  int page = 0;
  int width = 0;
  int height = 0;
  int xPpi = 0;
  int yPpi = 0;
};
// The images of path, from `pdfimages -list`; false with the reason in *error.
bool ListImages(const std::string& path, std::vector<PDF_IMAGE>* images, std::string* error);

// Empty when every part is found in text, each after the one before;
// otherwise which part is missing.
std::string FindInOrder(const std::string& text, const std::vector<std::string>& parts);

}  // namespace pdftest
