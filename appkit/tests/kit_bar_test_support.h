// Helpers of the programs' main-bar tests: palettes run on screen and driven by the mouse, the commands the main window gets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitBitmaps.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "appkit/ImageListButtonStrip.h"
#include "appkit/PopupPalette.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace kittest {

// Lets a kind of modal request run for real (on screen) while the handler
// before it (a test's recorder) answers the others; that handler comes back
// at the end.
class ScopedRealModal {
 public:
  explicit ScopedRealModal(const wxString& kind) {
    m_previous = MessageSeam::SetHandler([this, kind](const MessageRequest& r) {
      if (r.kind != kind || r.dialog == nullptr) return m_previous(r);
      m_open = r.dialog;
      const int result = r.dialog->ShowModal();
      m_open = nullptr;
      return result;
    });
  }
  ~ScopedRealModal() { MessageSeam::SetHandler(m_previous); }
  ScopedRealModal(const ScopedRealModal&) = delete;
  ScopedRealModal& operator=(const ScopedRealModal&) = delete;
  wxDialog* GetOpen() const { return m_open; }

 private:
  MessageSeam::Handler m_previous;
  wxDialog* m_open = nullptr;
};

// Keeps the id of every command the program handles while it lives (menus,
// bars, palettes and the programs' own posts alike; seen before the main
// window hands them to the active view); the handling goes on as usual.
class ScopedCommandLog : public wxEventFilter {
 public:
  explicit ScopedCommandLog(wxWindow*) { wxEvtHandler::AddFilter(this); }
  ~ScopedCommandLog() override { wxEvtHandler::RemoveFilter(this); }
  ScopedCommandLog(const ScopedCommandLog&) = delete;
  ScopedCommandLog& operator=(const ScopedCommandLog&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_MENU) m_ids.push_back(event.GetId());
    return Event_Skip;
  }
  const std::vector<int>& Ids() const { return m_ids; }
  void Clear() { m_ids.clear(); }
  bool Has(int id) const {
    for (int seen : m_ids) {
      if (seen == id) return true;
    }
    return false;
  }

 private:
  std::vector<int> m_ids;
};

// The centre of a palette's image i (strip pixels).
inline wxPoint PaletteImageCentre(const CImageListButtonStrip& strip, int i) {
  const int w = strip.GetButtonWidth();
  const int h = strip.GetButtonHeight();
  return strip.IsVertical() ? wxPoint(w / 2, i * h + h / 2) : wxPoint(i * w + w / 2, h / 2);
}

// The middle of a tool of a bar, shifted sideways by shift pixels (presses
// on one button a little apart make no double click).
inline wxPoint ToolPoint(const CDropDownToolBar& bar, int tool, int shift) {
  const wxRect r = bar.GetToolRect(tool);
  return wxPoint(r.x + r.width / 2 + shift, r.y + r.height / 2);
}

// Empty when the screen (as the X server holds it) shows the open
// palette's images in their normal looks as its bitmap bitmapId holds them,
// every pixel but those of the images' transparent grey; otherwise what it
// shows instead.
inline std::string PaletteScreenProblem(CPopupPalette& palette, int bitmapId) {
  CImageListButtonStrip* strip = palette.GetStrip();
  const wxImage bitmap = CKitBitmaps::LoadMapped(bitmapId).ConvertToImage();
  const int w = strip->GetButtonWidth();
  const int h = strip->GetButtonHeight();
  const int count = strip->GetButtonCount();
  if (!bitmap.IsOk() || w < 1 || h < 1) return "no images to compare with";
  const wxImage screen = guitest::CaptureScreen(strip, wxRect(strip->GetClientSize()));
  if (!screen.IsOk() || screen.GetWidth() < (strip->IsVertical() ? w : count * w) ||
      screen.GetHeight() < (strip->IsVertical() ? count * h : h)) {
    return "the palette could not be read from the screen";
  }
  int compared = 0;
  int wrong = 0;
  std::string first;
  for (int i = 0; i < count; ++i) {
    const wxPoint at = strip->IsVertical() ? wxPoint(0, i * h) : wxPoint(i * w, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const wxColour want(bitmap.GetRed(i * w + x, y), bitmap.GetGreen(i * w + x, y), bitmap.GetBlue(i * w + x, y));
        if (want == wxColour(192, 192, 192)) continue;
        ++compared;
        const wxColour seen(screen.GetRed(at.x + x, at.y + y), screen.GetGreen(at.x + x, at.y + y),
                            screen.GetBlue(at.x + x, at.y + y));
        if (seen == want) continue;
        if (wrong++ == 0) {
          first = "image " + std::to_string(i) + " at (" + std::to_string(x) + "," + std::to_string(y) + ") shows " +
                  seen.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() + " instead of " +
                  want.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
        }
      }
    }
  }
  if (compared == 0) return "the images hold only transparent pixels";
  if (wrong == 0) return std::string();
  return std::to_string(wrong) + " of " + std::to_string(compared) + " pixels differ; first: " + first;
}

// As a user: presses the bar's drop-down button, and once its palette
// holds the pointer drags to image and releases there. palettes runs the
// palettes for real. With checkBitmapId, the palette must first show that
// bitmap's images on screen; what it showed instead goes to screenProblem.
// True when a palette came and ended; the mouse button is up again in every
// case.
inline bool PickFromPalette(CDropDownToolBar& bar, int tool, int image, const ScopedRealModal& palettes,
                            int shift, int checkBitmapId = 0, std::string* screenProblem = nullptr) {
  bool ended = false;
  bool came = false;
  guitest::Driver driver;
  auto open = [&palettes]() { return dynamic_cast<CPopupPalette*>(palettes.GetOpen()); };
  auto ready = [&] {
    if (open() == nullptr || !open()->HasPointer()) return false;
    if (checkBitmapId == 0) return true;
    std::string problem = "the palette never settled on screen";
    if (guitest::IsSettled(open())) problem = PaletteScreenProblem(*open(), checkBitmapId);
    if (screenProblem != nullptr) *screenProblem = problem;
    return problem.empty();
  };
  driver.When(ready,
              [&] {
                came = true;
                CImageListButtonStrip* strip = open()->GetStrip();
                guitest::MoveTo(strip, PaletteImageCentre(*strip, image));
                wxUIActionSimulator().MouseUp();
              },
              8000, [&] {
                wxUIActionSimulator().MouseUp();
                if (open() != nullptr) open()->EndModal(wxID_ABORT);
              });
  // Ended: none open after one came (a palette's end is its modal run's end).
  driver.When([&] { return came && open() == nullptr; }, [&] { ended = true; }, 8000, [&] {
    if (open() != nullptr) open()->EndModal(wxID_ABORT);
  });
  guitest::Press(&bar, ToolPoint(bar, tool, shift));
  guitest::WaitUntil([&] { return ended || driver.TimedOut(); }, 20000);
  return ended && !driver.TimedOut();
}

// No window of the program holds the mouse, and another program could take
// the pointer.
inline void ExpectPointerGivenBack() {
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  EXPECT_TRUE(guitest::PointerIsFree());
}

// As on a user's desktop: each palette of the table opens from bar, shows
// its images (checked on the screen in the first round) and takes a pick
// by the mouse (its images in turn); the palette's command and the pick's
// reach frame, and the mouse is given back; rounds times in a row.
inline void ExpectEachPalettePicksAndGivesTheMouseBack(wxWindow* frame, CDropDownToolBar& bar,
                                                       const std::vector<KIT_PALETTE>& table, int rounds) {
  ScopedCommandLog log(frame);
  ScopedRealModal palettes("CPopupPalette");
  int shift = 6;
  for (int round = 0; round < rounds; ++round) {
    for (const KIT_PALETTE& palette : table) {
      const int image = round % int(palette.buttons.size());
      SCOPED_TRACE(testing::Message() << "round " << round << ", palette " << palette.command << ", image " << image);
      log.Clear();
      std::string screen;
      const int check = round == 0 ? palette.bitmapId : 0;
      ASSERT_TRUE(PickFromPalette(bar, palette.command, image, palettes, shift = -shift, check, &screen))
          << "what the palette showed on screen: " << screen;
      EXPECT_TRUE(guitest::WaitUntil([&] { return log.Has(palette.buttons[size_t(image)]); }));
      EXPECT_TRUE(log.Has(palette.command));
      ExpectPointerGivenBack();
    }
  }
}

// A user's walk through a main bar: every button of table's main bar by the
// mouse, each palette with a pick of its last image; each button's command
// (and the pick's) reaches frame and the mouse is given back. *walked
// counts the buttons walked, separators left out.
inline void WalkTheMainBar(wxWindow* frame, CDropDownToolBar& bar, const KIT_FRAME_TABLE& table, int* walked) {
  ScopedCommandLog log(frame);
  ScopedRealModal palettes("CPopupPalette");
  *walked = 0;
  for (int tool : table.mainBar.buttons) {
    if (tool == 0) continue;  // a separator
    SCOPED_TRACE(tool);
    log.Clear();
    if (const KIT_PALETTE* palette = table.FindPalette(tool)) {
      ASSERT_TRUE(PickFromPalette(bar, tool, int(palette->buttons.size()) - 1, palettes, 0));
      EXPECT_TRUE(guitest::WaitUntil([&] { return log.Has(palette->buttons.back()); })) << "the pick";
    } else {
      guitest::Click(&bar, ToolPoint(bar, tool, 0));
    }
    EXPECT_TRUE(guitest::WaitUntil([&] { return log.Has(tool); })) << "the button's command";
    ExpectPointerGivenBack();
    ++*walked;
  }
}


// Every button of every bar of frame (the main bar and the small bars, as
// the idle updates left them) against the item of its command in the menu
// bar shown now, as the menus show when opened; a button without a menu
// item against its command's update rule. Empty when all agree; otherwise
// one line for each button that does not.
inline std::vector<std::string> BarButtonsUnlikeTheirMenuItems(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  std::vector<std::string> unlike;
  wxMenuBar* menus = frame.GetMenuBar();
  if (menus == nullptr) return {"no menu bar"};
  for (size_t i = 0; i < menus->GetMenuCount(); ++i) frame.DoMenuUpdates(menus->GetMenu(i));
  std::vector<const KIT_TOOLBAR*> sources = {&table.mainBar};
  for (const KIT_TOOLBAR& small : table.smallBars) sources.push_back(&small);
  for (const KIT_TOOLBAR* source : sources) {
    wxAuiToolBar* bar = source == &table.mainBar ? frame.GetMainBar() : frame.GetSmallBar(source->barId);
    if (bar == nullptr) {
      unlike.push_back("bar " + std::to_string(source->barId) + " missing");
      continue;
    }
    for (int id : source->buttons) {
      if (id == 0 || bar->FindTool(id) == nullptr) continue;
      const bool button = bar->GetToolEnabled(id);
      wxMenuItem* item = menus->FindItem(table.MenuItemId(id));
      bool menu = true;
      std::string what = "menu item";
      if (item != nullptr) {
        menu = item->IsEnabled();
      } else {
        wxUpdateUIEvent rule(id);
        rule.SetEventObject(&frame);
        frame.ProcessWindowEvent(rule);
        if (rule.GetSetEnabled()) menu = rule.GetEnabled();
        what = "update rule";
      }
      if (button == menu) continue;
      unlike.push_back("bar " + std::to_string(source->barId) + " button " + std::to_string(id) +
                       (button ? " live" : " dead") + ", its " + what + (menu ? " enabled" : " disabled"));
    }
  }
  return unlike;
}

}  // namespace kittest
