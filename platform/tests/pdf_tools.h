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

// A word placed in the file, its box in points from the page's top-left
// corner, and its page (from 1); the page's size beside it.
struct PDF_WORD {
  int page = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double pageWidth = 0, pageHeight = 0;
  std::string text;
};
// The words of path in the order they were drawn, from `pdftotext -bbox`;
// false with the reason in *error.
bool ListWords(const std::string& path, std::vector<PDF_WORD>* words, std::string* error);

// Empty when every part is found in text, each after the one before;
// otherwise which part is missing.
std::string FindInOrder(const std::string& text, const std::vector<std::string>& parts);

}  // namespace pdftest
