// The owner-drawn controls' maths: slider values and pixels, strip hits, wheel frames, dialog layout, palette
// placement.
#include <gtest/gtest.h>

#include "appkit/core/ButtonStripLayout.h"
#include "appkit/core/FrameSliderGeometry.h"
#include "appkit/KitEvents.h"
#include "appkit/MessageDlgLayout.h"
#include "appkit/PlayBar.h"
#include "appkit/PopupPalette.h"
#include "appkit/core/SliderModel.h"
#include "appkit/core/ThumbWheelState.h"
#include "appkit/core/ZoomSliderGeometry.h"

namespace {

TEST(SliderModel, RangeSelectionAndPositionRules) {
  CSliderModel m;
  EXPECT_EQ(m.GetMin(), 0);
  EXPECT_EQ(m.GetMax(), 100);
  EXPECT_FALSE(m.SetRange(0, 0));  // refused: the old range stays
  EXPECT_EQ(m.GetMax(), 100);
  EXPECT_TRUE(m.SetRange(0, 99));
  EXPECT_EQ(m.GetMax(), 99);
  EXPECT_FALSE(m.SetSelection(30, 20));
  EXPECT_EQ(m.GetSelStart(), 0);
  EXPECT_TRUE(m.SetSelection(-5, 150));  // clamped into the range
  EXPECT_EQ(m.GetSelStart(), 0);
  EXPECT_EQ(m.GetSelEnd(), 99);
  EXPECT_FALSE(m.SetSelection(150, 200));  // nothing of it lies in the range
  EXPECT_EQ(m.GetSelEnd(), 99);
  EXPECT_TRUE(m.SetSelection(20, 60));
  EXPECT_EQ(m.GetPos(), 20);  // the position follows into the selection
  m.SetPos(75);
  EXPECT_EQ(m.GetPos(), 60);
  m.SetPos(-3);
  EXPECT_EQ(m.GetPos(), 20);
  EXPECT_TRUE(m.SetRange(30, 40));
  EXPECT_EQ(m.GetPos(), 30);  // clamped into the new range
}

struct SliderPixelCase {
  int min, max, selStart, selEnd;
  int value, x;          // ValueToX(value) == x
  int dragX, dragValue;  // XToValue(dragX) == dragValue
};

TEST(FrameSliderGeometry, ValuesAndPixels) {
  // A slider 200 pixels wide: the track runs from 16 to 184 (168 pixels).
  const SliderPixelCase cases[] = {
      {0, 100, 0, 100, 0, 16, 0, 0},        // left of the track: the minimum
      {0, 100, 0, 100, 100, 184, 250, 100},  // right of it: the maximum
      {0, 100, 0, 100, 50, 100, 100, 50},
      {0, 100, 0, 100, 33, 71, 71, 32},      // truncating both ways
      {0, 99, 0, 99, 1, 17, 17, 0},
      {10, 20, 10, 20, 15, 100, 100, 15},
      {10, 20, 10, 20, 20, 184, 117, 16},
      {0, 100, 20, 60, 20, 49, 5, 20},       // dragged before the selection: its start
      {0, 100, 20, 60, 60, 116, 190, 60},    // beyond its end: its end
  };
  const CFrameSliderGeometry g(0, 0, 200, 22);
  EXPECT_EQ(g.GetTrackLeft(), 16);
  EXPECT_EQ(g.GetTrackRight(), 184);
  EXPECT_EQ(g.GetTrack().top, 8);
  EXPECT_EQ(g.GetTrack().bottom, 14);
  for (const SliderPixelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " sel " << c.selStart << ".."
                                    << c.selEnd << " v " << c.value << " x " << c.dragX);
    CSliderModel m;
    ASSERT_TRUE(m.SetRange(c.min, c.max));
    ASSERT_TRUE(m.SetSelection(c.selStart, c.selEnd));
    EXPECT_EQ(g.ValueToX(m, c.value), c.x);
    EXPECT_EQ(g.XToValue(m, c.dragX), c.dragValue);
  }
}

TEST(FrameSliderGeometry, TheThumbIsTenBySixteenAroundThePosition) {
  const CFrameSliderGeometry g(0, 0, 200, 22);
  CSliderModel m;
  m.SetPos(50);  // x 100; track centre y 11
  const KIT_RECT thumb = g.GetThumb(m);
  EXPECT_EQ(thumb.left, 95);
  EXPECT_EQ(thumb.top, 3);
  EXPECT_EQ(thumb.right, 105);
  EXPECT_EQ(thumb.bottom, 19);
  struct Hit {
    int x, y;
    bool hit;
  };
  for (const Hit& h : {Hit{95, 3, true}, Hit{104, 18, true}, Hit{105, 11, false},
                       Hit{94, 11, false}, Hit{100, 19, false}, Hit{100, 2, false}}) {
    SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
    EXPECT_EQ(g.HitThumb(m, h.x, h.y), h.hit);
  }
  m.SetDragPos(0);
  const KIT_RECT marker = g.GetDragMarker(m);
  EXPECT_EQ(marker.left, 13);
  EXPECT_EQ(marker.right, 19);
  EXPECT_EQ(marker.top, 5);
  EXPECT_EQ(marker.bottom, 17);
}

TEST(ZoomSliderGeometry, ValuesAndPixels) {
  // 20 x 150: inner rectangle 1..19 across, 5..145 down; groove 6 wide at 7.
  const CZoomSliderGeometry g(0, 0, 20, 150);
  EXPECT_EQ(g.GetGroove().left, 7);
  EXPECT_EQ(g.GetGroove().right, 13);
  EXPECT_EQ(g.GetGroove().top, 5);
  EXPECT_EQ(g.GetGroove().bottom, 145);
  struct Case {
    int min, max, value, y, dragY, dragValue;
  };
  for (const Case& c : {Case{0, 100, 0, 5, 0, 0}, Case{0, 100, 100, 145, 300, 100},
                        Case{0, 100, 50, 75, 75, 50}, Case{10, 80, 45, 75, 76, 45},
                        Case{10, 80, 10, 5, 6, 10}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " v " << c.value);
    CSliderModel m;
    ASSERT_TRUE(m.SetRange(c.min, c.max));
    ASSERT_TRUE(m.SetSelection(c.min, c.max));
    EXPECT_EQ(g.ValueToY(m, c.value), c.y);
    EXPECT_EQ(g.YToValue(m, c.dragY), c.dragValue);
  }
  CSliderModel m;
  m.SetPos(50);
  const KIT_RECT thumb = g.GetThumb(m);  // the inner width wide (18), half as tall
  EXPECT_EQ(thumb.left, 1);
  EXPECT_EQ(thumb.right, 19);
  EXPECT_EQ(thumb.top, 71);
  EXPECT_EQ(thumb.bottom, 79);
  EXPECT_TRUE(g.HitThumb(m, 10, 75));
  EXPECT_FALSE(g.HitThumb(m, 10, 80));
}

TEST(ButtonStripLayout, HitsAreStrictBetweenButtons) {
  // The play strip: 147 x 22 with seven buttons of 21 x 20, one pixel down.
  const CButtonStripLayout row(0, 0, 147, 22, 21, 20, 7, false);
  EXPECT_EQ(row.GetTop(0), 1);
  EXPECT_EQ(row.GetLeft(3), 63);
  struct Hit {
    int x, y, index;
  };
  for (const Hit& h : {Hit{21, 10, -1}, Hit{22, 10, 1}, Hit{20, 10, 0}, Hit{0, 10, -1},
                       Hit{1, 1, 0}, Hit{1, 21, 0}, Hit{1, 0, -1}, Hit{1, 22, -1},
                       Hit{146, 10, 6}, Hit{147, 10, -1}}) {
    SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
    EXPECT_EQ(row.HitTest(h.x, h.y), h.index);
  }
  EXPECT_TRUE(row.IsOverButton(2, 50, 10));
  EXPECT_FALSE(row.IsOverButton(2, 42, 10));
  EXPECT_FALSE(row.IsOverButton(7, 146, 10));

  // A palette column: four images of 59 x 54.
  const CButtonStripLayout column(0, 0, 59, 216, 59, 54, 4, true);
  for (const Hit& h : {Hit{-1, 30, -1}, Hit{60, 30, -1}, Hit{0, 30, 0}, Hit{59, 30, 0},
                       Hit{30, 54, -1}, Hit{30, 108, -1}, Hit{30, 130, 2}, Hit{30, 200, 3}}) {
    SCOPED_TRACE(testing::Message() << "column " << h.x << "," << h.y);
    EXPECT_EQ(column.HitTest(h.x, h.y), h.index);
  }
}

TEST(ThumbWheelState, MovesTurnTheWheelAFrameForMoreThanFivePixels) {
  struct Step {
    int coordinate;
    int d, offset, direction;
  };
  CThumbWheelState wheel;  // horizontal
  EXPECT_EQ(wheel.GetOffsetX(), 225);
  EXPECT_EQ(wheel.GetImageWidth(), 75);
  wheel.Press(100);
  EXPECT_EQ(wheel.GetOffsetX(), 0);
  const Step steps[] = {
      {112, 12, 75, 1},   // 12 pixels at once: one frame, d = 12
      {115, 3, 75, 1},    // 3 since the turn: no frame
      {117, 2, 75, 1},    // 5 since the turn: still none
      {118, 1, 150, 1},   // 6: a frame
      {118, 0, 150, 1},   // no move: direction kept
      {125, 7, 0, 1},     // from 150 it wraps to 0
      {119, -6, 150, 2},  // backward from 0 wraps to 150
      {110, -9, 75, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.coordinate);
    EXPECT_EQ(wheel.Move(s.coordinate), s.d);
    EXPECT_EQ(wheel.GetLastMovement(), s.d);
    EXPECT_EQ(wheel.GetOffsetX(), s.offset);
    EXPECT_EQ(wheel.GetOffsetY(), 0);
    EXPECT_EQ(wheel.GetDirection(), s.direction);
  }
  wheel.Release();
  EXPECT_EQ(wheel.GetOffsetX(), 225);
  EXPECT_EQ(wheel.GetDirection(), 0);
  EXPECT_FALSE(wheel.IsDragging());

  CThumbWheelState vertical;
  vertical.SetOrientation(0);
  EXPECT_EQ(vertical.GetImageHeight(), 75);
  EXPECT_EQ(vertical.GetOffsetY(), 225);
  vertical.Press(40);
  EXPECT_EQ(vertical.Move(30), -10);
  EXPECT_EQ(vertical.GetOffsetY(), 150);
  EXPECT_EQ(vertical.GetOffsetX(), 0);
  EXPECT_EQ(vertical.GetDirection(), 2);
}

TEST(MessageDlgLayout, TextMeasure) {
  struct Case {
    const char* text;
    int lines, longest;
  };
  for (const Case& c : {Case{"", 1, 0}, Case{"hello", 1, 5}, Case{"abc\n", 2, 3},
                        Case{"a\nlongest line", 2, 12}, Case{"\n\n", 3, 0},
                        Case{"5031\nError code not found", 2, 20}}) {
    SCOPED_TRACE(c.text);
    const TEXT_MEASURE m = CMessageDlgLayout::MeasureText(c.text);
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_EQ(m.longest, c.longest);
  }
}

TEST(MessageDlgLayout, ConfirmSeverityAndHintGeometry) {
  // A one-line message of 5 characters: the buttons set the width.
  const MESSAGE_DLG_GEOMETRY c =
      CMessageDlgLayout::CalcConfirm(CMessageDlgLayout::MeasureText("Quit?"), 1280, 1024);
  EXPECT_EQ(c.window.Width(), 255);
  EXPECT_EQ(c.window.Height(), 110);
  EXPECT_EQ(c.window.left, 640 - 127);
  EXPECT_EQ(c.window.top, 512 - 55);
  EXPECT_EQ(c.ok.top, c.window.bottom - 35);
  EXPECT_EQ(c.ok.bottom, c.window.bottom - 10);
  EXPECT_EQ(c.ok.left, (c.window.left + c.window.right) / 2 - 95);
  EXPECT_EQ(c.ok.Width(), 90);
  EXPECT_EQ(c.cancel.left, c.ok.right + 10);
  EXPECT_EQ(c.text.left, c.window.left + 55);
  EXPECT_EQ(c.text.right, c.window.right - 10);
  EXPECT_EQ(c.text.top, c.window.top + 30);
  EXPECT_EQ(c.text.Height(), 15);
  EXPECT_EQ(c.icon.left, c.window.left + 10);
  EXPECT_EQ(c.icon.top, c.window.top + 55 - 17);
  EXPECT_EQ(c.icon.bottom, c.window.top + 55 + 17);

  // A two-line severity message whose second line is the longest.
  const MESSAGE_DLG_GEOMETRY s = CMessageDlgLayout::CalcSeverity(
      CMessageDlgLayout::MeasureText("5016\nThe view cannot draw"), 1280, 1024);
  EXPECT_EQ(s.window.Width(), 200 + 35 + 30);
  EXPECT_EQ(s.window.Height(), 35 + 10 + 25 + 40);
  EXPECT_EQ(s.ok.left, (s.window.left + s.window.right) / 2 - 45);
  EXPECT_EQ(s.ok.right, (s.window.left + s.window.right) / 2 + 45);
  EXPECT_EQ(s.cancel.Width(), 0);

  // The hint: the check box sets the minimum width.
  const MESSAGE_DLG_GEOMETRY h = CMessageDlgLayout::CalcHint(
      CMessageDlgLayout::MeasureText("Pick a point\nthen another"), 1280, 1024);
  EXPECT_EQ(h.window.Width(), 350 + 35 + 24);
  EXPECT_EQ(h.window.Height(), (40 + 25 + 30) + 15 + 16);
  EXPECT_EQ(h.check.left, h.window.left + 8);
  EXPECT_EQ(h.check.right, h.window.left + 350);
  EXPECT_EQ(h.check.bottom, h.window.bottom - 8);
  EXPECT_EQ(h.ok.bottom, h.check.top - 8);
  EXPECT_EQ(h.ok.Height(), 25);
  EXPECT_EQ(h.text.top, h.window.top + 24);
  EXPECT_EQ(h.icon.top, h.window.top + (h.window.Height() - 15) / 2 - 17);
}

TEST(PlayBar, SliderWidthAndPlayModeButtons) {
  EXPECT_EQ(CPlayBar::CalcSliderWidth(0, 700), 338);
  EXPECT_EQ(CPlayBar::CalcSliderWidth(0, 1200), 400);
  EXPECT_EQ(CPlayBar::CalcSliderWidth(0, 300), 0);  // never negative
  const int expected[] = {ID_PLAY_PAUSE,   ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_STEP_FORWARD,
                          ID_STEP_BACK,    ID_QUICK_BACKWARD, ID_QUICK_FORWARD, ID_PLAY_PAUSE};
  for (int mode = 0; mode <= 7; ++mode) EXPECT_EQ(CPlayBar::PlayModeCommand(mode), expected[mode]);
  EXPECT_EQ(CPlayBar::PlayModeCommand(-1), ID_PLAY_PAUSE);
}

// A main bar docked on each side of a 1280 x 1024 screen (and on second
// screens right of it and below it) opens a five-button palette toward the
// middle of its screen: a column below or above the button, a row right or
// left of it.
TEST(PopupPalette, OpensBesideTheButtonTowardTheMiddleOfTheScreen) {
  const wxRect screen(0, 0, 1280, 1024);
  const wxSize image(59, 54);  // one button of the strip
  struct CASE {
    const char* dock;
    wxRect screen;
    wxRect bar;
    wxRect button;
    POPUP_SIDE side;
    wxRect palette;
  };
  const CASE cases[] = {
      {"top", screen, {0, 40, 1280, 30}, {100, 42, 24, 24}, kPopupBelow, {99, 64, 59, 5 * 54}},
      {"bottom", screen, {0, 990, 1280, 30}, {100, 992, 24, 24}, kPopupAbove, {99, 992 - 270 + 2, 59, 270}},
      {"left", screen, {0, 80, 30, 600}, {2, 200, 24, 24}, kPopupRight, {25, 200, 5 * 59, 54}},
      {"right", screen, {1250, 80, 30, 600}, {1252, 200, 24, 24}, kPopupLeft, {1252 - 295 + 1, 200, 295, 54}},
      // The halves are those of the bar's own screen.
      {"top of a second screen", {1280, 0, 1024, 768}, {1280, 300, 1024, 30}, {1400, 302, 24, 24}, kPopupBelow,
       {1399, 324, 59, 270}},
      {"right half of a second screen", {1280, 0, 1024, 768}, {2000, 80, 30, 600}, {2002, 90, 24, 24}, kPopupLeft,
       {2002 - 295 + 1, 90, 295, 54}},
      // Counted from where the screen starts: left of x = 1280 + 512, above
      // y = 1024 + 384.
      {"left half of a second screen", {1280, 0, 1024, 768}, {1300, 80, 30, 600}, {1302, 90, 24, 24}, kPopupRight,
       {1325, 90, 295, 54}},
      {"top of a screen below the first", {0, 1024, 1024, 768}, {0, 1100, 1024, 30}, {100, 1102, 24, 24},
       kPopupBelow, {99, 1124, 59, 270}},
      // A bar whose top lies just at the middle counts as the lower half.
      {"middle", screen, {0, 512, 1280, 30}, {100, 514, 24, 24}, kPopupAbove, {99, 514 - 270 + 2, 59, 270}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.dock);
    const POPUP_SIDE side = CalcPopupSide(c.bar, c.screen);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(CalcPopupRect(side, c.button, image, 5), c.palette);
  }
}

}  // namespace
