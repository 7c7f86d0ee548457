// The printed page's texts as each program words them, read back from the page drawn into an SVG file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/dcsvg.h>

#include "appkit/CaptureOutput.h"
#include "appkit/Dib.h"
#include "appkit/KitGlView.h"
#include "appkit/PrintPage.h"

namespace {

struct PAGE_TEXT_ITEM {
  std::string text;
  int x;
  int y;
};

// The value of attribute name="..." in an element's attributes, or -1.
int NumberAttribute(const std::string& attributes, const std::string& name) {
  const size_t at = attributes.find(" " + name + "=\"");
  if (at == std::string::npos) return -1;
  return int(std::stod(attributes.substr(at + name.size() + 3)));
}

// The text elements of an SVG file, in the order drawn.
std::vector<PAGE_TEXT_ITEM> ReadSvgTexts(const std::string& path) {
  std::ifstream in(path);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string svg = whole.str();
  std::vector<PAGE_TEXT_ITEM> items;
  for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const size_t open = svg.find('>', at);
    const size_t close = svg.find("</text>", open);
    if (open == std::string::npos || close == std::string::npos) break;
    const std::string attributes = svg.substr(at + 5, open - at - 5);
    items.push_back({svg.substr(open + 1, close - open - 1), NumberAttribute(attributes, "x"),
                     NumberAttribute(attributes, "y")});
  }
  return items;
}

// A 40 x 30 capture, every pixel grey.
void LoadGreyCapture(CDib& dib) {
  KIT_CAPTURED_IMAGE image;
  image.width = 40;
  image.height = 30;
  image.pixels.assign(size_t(image.RowBytes()) * 30, 128);
  ASSERT_TRUE(LoadCaptureIntoDib(image, dib));
}

TEST(PrintPage, EachProgramsTextsStandAboveAndBelowTheImage) {
  struct TABLE_CASE {
    const char* name;
    KIT_PRINT_PAGE_TABLE table;
    std::vector<std::string> expected;  // title, page, subject, place
  };
  const TABLE_CASE cases[] = {
      {"golf",
       {"3D Orvex Basic: ", "Page %d", "Golfer Name: %s", "Golf Course: %s"},
       {"3D Orvex Basic: swing.ovx", "Page 1", "Golfer Name: Ann Lee", "Golf Course: North Links"}},
      {"soccer",
       {"Soccer Dravik: ", "Page %d", "Player Name: %s", "Capture Site: %s"},
       {"Soccer Dravik: swing.ovx", "Page 1", "Player Name: Ann Lee", "Capture Site: North Links"}},
  };
  CDib dib;
  LoadGreyCapture(dib);
  const wxSize page(826, 1169);
  const wxRect area = CalcPrintImageArea(page);
  for (const TABLE_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const PRINT_PAGE_TEXT text = MakePrintPageText(c.table, "swing.ovx", "Ann Lee", "North Links");
    const std::string path =
        (std::filesystem::path(ORVEX_SCRATCH_DIR) / (std::string("print_page_") + c.name + ".svg")).string();
    {
      wxSVGFileDC dc(path, page.x, page.y, 100.0);
      ASSERT_TRUE(dc.IsOk());
      DrawPrintPage(dc, page, dib, text);
    }
    const std::vector<PAGE_TEXT_ITEM> items = ReadSvgTexts(path);
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(items[i].text, c.expected[i]) << i;
    // Title and page number on one line above the image, the number at the
    // right; subject and place below it, one line apart.
    EXPECT_EQ(items[0].x, area.GetLeft());
    EXPECT_GT(items[1].x, page.x / 2);
    EXPECT_LT(items[1].x, area.GetRight());
    EXPECT_EQ(items[0].y, items[1].y);
    EXPECT_LT(items[0].y, area.GetTop());
    EXPECT_GT(items[2].y, area.GetTop() + 30);
    EXPECT_GT(items[3].y, items[2].y);
    EXPECT_EQ(items[2].x, area.GetLeft());
    EXPECT_EQ(items[3].x, area.GetLeft());
    std::filesystem::remove(path);
  }
}

}  // namespace
