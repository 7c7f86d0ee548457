// The golf program's toolbar symbols: one for every button, drawn at the bar's size, each its own.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "appkit/KitFrameTable.h"
#include "appkit/KitToolIcons.h"
#include "golfapp/program/GolfCommands.h"

namespace {

// Pixels that the symbol covers (alpha above a half) and that are dark or
// coloured enough to read on the bar's light grey.
int InkedPixels(const wxImage& image) {
  int inked = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (!image.HasAlpha() || image.GetAlpha(x, y) < 128) continue;
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      const int spread = std::max({r, g, b}) - std::min({r, g, b});
      inked += (r + g + b < 3 * 170 || spread > 60) ? 1 : 0;
    }
  }
  return inked;
}

TEST(GolfToolIcons, EveryButtonOfEveryBarHasItsOwnReadableSymbol) {
  const KIT_FRAME_TABLE& table = GetGolfFrameTable();
  std::vector<KIT_TOOLBAR> bars = table.smallBars;
  bars.insert(bars.begin(), table.mainBar);
  std::vector<wxImage> sheetRows;
  for (const KIT_TOOLBAR& bar : bars) {
    SCOPED_TRACE(bar.caption);
    std::vector<std::pair<int, wxImage>> drawn;
    for (const int id : bar.buttons) {
      if (id == 0) continue;
      const KIT_COMMAND* command = table.Find(id);
      ASSERT_NE(command, nullptr) << id;
      EXPECT_TRUE(HasToolIcon(id)) << id << " " << command->label;
      const wxBitmap bitmap = MakeToolBitmap(*command, bar.imageSize, false);
      ASSERT_TRUE(bitmap.IsOk()) << id;
      EXPECT_EQ(bitmap.GetWidth(), bar.imageSize.x) << id;
      EXPECT_EQ(bitmap.GetHeight(), bar.imageSize.y) << id;
      const wxImage image = bitmap.ConvertToImage();
      // A drawn symbol covers a fair part of its square with ink, and leaves
      // the rest to the bar (no tile behind it).
      const int area = bar.imageSize.x * bar.imageSize.y;
      const int square = bar.imageSize.y * bar.imageSize.y;
      EXPECT_GT(InkedPixels(image), square / 12) << id << " " << command->label;
      int clear = 0;
      for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) clear += image.HasAlpha() && image.GetAlpha(x, y) == 0 ? 1 : 0;
      }
      EXPECT_GT(clear, area / 5) << id << " " << command->label;
      for (const auto& [otherId, other] : drawn) {
        const bool same = std::equal(image.GetData(), image.GetData() + 3 * area, other.GetData()) &&
                          std::equal(image.GetAlpha(), image.GetAlpha() + area, other.GetAlpha());
        EXPECT_FALSE(same) << id << " looks like " << otherId;
      }
      drawn.emplace_back(id, image);
    }
    // One row of the bar's symbols on the bar's grey, for a look by eye.
    wxBitmap row(int(drawn.size()) * (bar.imageSize.x + 4) + 4, bar.imageSize.y + 8, 24);
    {
      wxMemoryDC dc(row);
      dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
      dc.Clear();
      for (size_t i = 0; i < drawn.size(); ++i) {
        dc.DrawBitmap(wxBitmap(drawn[i].second), 4 + int(i) * (bar.imageSize.x + 4), 4, true);
      }
    }
    sheetRows.push_back(row.ConvertToImage());
  }
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    int width = 0, height = 0;
    for (const wxImage& row : sheetRows) {
      width = std::max(width, row.GetWidth() * 3);
      height += row.GetHeight() * 3;
    }
    wxImage sheet(width, height);
    sheet.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    int y = 0;
    for (const wxImage& row : sheetRows) {
      sheet.Paste(row.Scale(row.GetWidth() * 3, row.GetHeight() * 3, wxIMAGE_QUALITY_NEAREST), 0, y);
      y += row.GetHeight() * 3;
    }
    sheet.SaveFile(wxString::FromUTF8(folder) + "/golf_tool_icons.png", wxBITMAP_TYPE_PNG);
  }
}

TEST(GolfToolIcons, ACommandWithoutASymbolKeepsItsLetteredTile) {
  const KIT_COMMAND unknown{31999, "&Unheard Of", "Unheard", "Nothing"};
  ASSERT_FALSE(HasToolIcon(unknown.id));
  const wxBitmap tile = MakeToolBitmap(unknown, wxSize(16, 15), false);
  ASSERT_TRUE(tile.IsOk());
  EXPECT_EQ(tile.GetWidth(), 16);
  EXPECT_FALSE(DrawToolIcon(unknown.id, wxSize(16, 15)).IsOk());
}

}  // namespace
