// Helpers of the programs' main-bar tests: palettes run on screen and driven by the mouse, the commands the main window gets.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitFrameTable.h"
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

// As a user: presses the bar's drop-down button, and once its palette
// holds the pointer drags to image and releases there. palettes runs the
// palettes for real. True when a palette came and ended; the mouse button is
// up again in every case.
inline bool PickFromPalette(CDropDownToolBar& bar, int tool, int image, const ScopedRealModal& palettes,
                            int shift) {
  bool ended = false;
  bool came = false;
  guitest::Driver driver;
  auto open = [&palettes]() { return dynamic_cast<CPopupPalette*>(palettes.GetOpen()); };
  driver.When([&] { return open() != nullptr && open()->HasPointer(); },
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

// As on a user's desktop: each palette of the table opens from bar and takes
// a pick by the mouse (its images in turn); the palette's command and the
// pick's reach frame, and the mouse is given back; rounds times in a row.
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
      ASSERT_TRUE(PickFromPalette(bar, palette.command, image, palettes, shift = -shift));
      EXPECT_TRUE(guitest::WaitUntil([&] { return log.Has(palette.buttons[size_t(image)]); }));
      EXPECT_TRUE(log.Has(palette.command));
      ExpectPointerGivenBack();
    }
  }
}

}  // namespace kittest
