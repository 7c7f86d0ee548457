// The owner-drawn controls on a display: clicks and drags give the right commands and looks.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/FrameSlider.h"
#include "appkit/KitControl.h"
#include "appkit/ThumbWheel.h"
#include "appkit/ZoomSlider.h"
#include "appkit/tests/kit_gui_fixture.h"

namespace {

const STRIP_BUTTON kPlay[] = {{0, ID_QUICK_BACKWARD}, {0, ID_STEP_BACK},    {0, ID_PLAY_BACKWARDS},
                              {0, ID_PLAY_PAUSE},     {0, ID_PLAY_FORWARDS}, {0, ID_STEP_FORWARD},
                              {0, ID_QUICK_FORWARD}};

using ControlsGui = KitWindowTest;

// The middle of button i of a play strip (buttons of 21 x 20, one pixel down).
wxPoint ButtonCentre(int i) { return wxPoint(i * 21 + 10, 11); }

TEST_F(ControlsGui, BitmapStripClicksSelectAndReleasingAwayRestores) {
  auto* strip = new CBitmapButtonStrip;
  strip->SetButtons(7, kPlay);
  strip->SetBitmapID(205);
  ASSERT_TRUE(strip->Create(wxRect(20, 20, 147, 22), m_frame, 1065));
  strip->SetButtonState({1, ID_PLAY_FORWARDS});
  ASSERT_TRUE(Show());
  EXPECT_EQ(strip->GetButtonWidth(), 21);
  EXPECT_EQ(strip->GetButtonHeight(), 20);
  // The selected button shows its pressed look (shadow at its top-left),
  // the others their raised one (highlight).
  ASSERT_TRUE(guitest::WaitUntil([&] {
    return guitest::ScreenPixel(strip, wxPoint(4 * 21, 1)) == CKitControl::Shadow();
  }));
  EXPECT_EQ(guitest::ScreenPixel(strip, wxPoint(0, 1)), CKitControl::Highlight());

  guitest::Click(strip, ButtonCentre(1));
  ASSERT_TRUE(WaitForCommands(1));
  EXPECT_EQ(commands[0], ID_STEP_BACK);
  EXPECT_EQ(commandSources[0], strip);
  EXPECT_EQ(strip->GetSelected(), 1);
  EXPECT_EQ(strip->GetButton(1).state & 1, 1);
  EXPECT_EQ(strip->GetButton(4).state & 1, 0);

  // Pressed on Backwards, released away from it: nothing, Step Back again.
  guitest::Press(strip, ButtonCentre(2));
  ASSERT_TRUE(guitest::WaitUntil([&] { return strip->GetSelected() == 2; }));
  EXPECT_EQ(strip->GetButton(2).state & 1, 1);
  guitest::Release(strip, wxPoint(60, 60));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(strip->GetSelected(), 1);
  EXPECT_EQ(strip->GetButton(1).state & 1, 1);
  EXPECT_EQ(strip->GetButton(2).state & 1, 0);

  // A press on the edge between two buttons hits neither.
  guitest::Click(strip, wxPoint(21, 11));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands.size(), 1u);
  EXPECT_EQ(strip->GetSelected(), 1);

  auto* missing = new CBitmapButtonStrip;
  missing->SetButtons(7, kPlay);
  missing->SetBitmapID(9999);
  EXPECT_FALSE(missing->Create(wxRect(20, 60, 147, 22), m_frame, 1066));
  delete missing;
}

TEST_F(ControlsGui, FrameSliderPostsFramesWhileDraggedAndKeepsTheReleaseInTheSelection) {
  auto* slider = new CFrameSlider;
  ASSERT_TRUE(slider->Create(wxRect(20, 20, 200, 22), m_frame, 1040));
  slider->SetRange(0, 100);
  slider->SetSelection(0, 60);
  slider->SetPos(25);
  ASSERT_TRUE(Show());
  // The played part of the track, left of the thumb, is dark blue.
  const bool blue = guitest::WaitUntil(
      [&] { return guitest::ScreenPixel(slider, wxPoint(30, 11)) == wxColour(0, 0, 128); });
  if (!blue) guitest::SaveScreen(m_frame, "/tmp/frameslider.png");
  ASSERT_TRUE(blue);
  EXPECT_NE(guitest::ScreenPixel(slider, wxPoint(150, 11)), wxColour(0, 0, 128));

  // Pressing on the thumb posts nothing; dragging posts every move.
  const int thumbX = slider->GetGeometry().ValueToX(slider->GetModel(), 25);
  guitest::Press(slider, wxPoint(thumbX, 11));
  ASSERT_TRUE(guitest::WaitUntil([&] { return slider->GetModel().IsDragging(); }));
  EXPECT_TRUE(framesPicked.empty());
  guitest::MoveTo(slider, wxPoint(100, 11));  // frame 50
  ASSERT_TRUE(guitest::WaitUntil([&] { return !framesPicked.empty(); }));
  EXPECT_EQ(framesPicked.back(), 50);
  guitest::MoveTo(slider, wxPoint(195, 30));  // beyond the selection's end
  ASSERT_TRUE(guitest::WaitUntil([&] { return framesPicked.back() == 60; }));
  guitest::Release(slider, wxPoint(195, 30));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !slider->GetModel().IsDragging(); }));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(framesPicked.back(), 60);
  EXPECT_EQ(slider->GetPos(), 60);

  // A click off the thumb jumps there.
  framesPicked.clear();
  guitest::Click(slider, wxPoint(16, 11));
  ASSERT_TRUE(guitest::WaitUntil([&] { return framesPicked.size() >= 2; }));  // press, release
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(framesPicked.front(), 0);
  EXPECT_EQ(slider->GetPos(), 0);
}

// The sum over red, green and blue of the differences.
int Contrast(const wxImage& image, int x, int y, const wxColour& colour) {
  return std::abs(image.GetRed(x, y) - colour.Red()) + std::abs(image.GetGreen(x, y) - colour.Green()) +
         std::abs(image.GetBlue(x, y) - colour.Blue());
}

// What a slider draws, read back from a bitmap of its client size.
wxImage DrawnImage(CSliderControl& slider) {
  const wxSize size = slider.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    slider.Draw(dc);
  }
  return bitmap.ConvertToImage();
}

// Every pixel on the rectangle's outline stands out from the face.
void ExpectOutlineStandsOut(const wxImage& image, const KIT_RECT& r) {
  const wxColour face = CKitControl::Face();
  for (int x = r.left; x < r.right; ++x) {
    for (const int y : {r.top, r.bottom - 1}) {
      EXPECT_GE(Contrast(image, x, y, face), CKitControl::kLeastContrast) << x << "," << y;
    }
  }
  for (int y = r.top; y < r.bottom; ++y) {
    for (const int x : {r.left, r.right - 1}) {
      EXPECT_GE(Contrast(image, x, y, face), CKitControl::kLeastContrast) << x << "," << y;
    }
  }
}

TEST_F(ControlsGui, SlidersShowTheirThumbAndTrackApartFromTheFace) {
  const wxColour face = CKitControl::Face();
  const wxColour played(0, 0, 128);

  auto* frameSlider = new CFrameSlider;
  ASSERT_TRUE(frameSlider->Create(wxRect(20, 20, 300, 22), m_frame, 1040));
  frameSlider->SetRange(0, 100);
  frameSlider->SetSelection(0, 100);
  frameSlider->SetPos(50);
  wxImage image = DrawnImage(*frameSlider);
  const CFrameSliderGeometry g = frameSlider->GetGeometry();
  const KIT_RECT thumb = g.GetThumb(frameSlider->GetModel());
  ExpectOutlineStandsOut(image, thumb);
  const int middle = (thumb.top + thumb.bottom) / 2;
  EXPECT_EQ(Contrast(image, (thumb.left + thumb.right) / 2, middle, face), 0);  // a face-coloured thumb
  // The channel: played part dark blue, the rest the trough colour, both
  // unlike the face around them.
  const KIT_RECT track = g.GetTrack();
  EXPECT_EQ(Contrast(image, track.left + 5, track.top + 3, played), 0);
  EXPECT_GE(Contrast(image, track.right - 20, track.top + 3, face), CKitControl::kLeastContrast);
  EXPECT_EQ(Contrast(image, 2, 1, face), 0);

  auto* zoomSlider = new CZoomSlider;
  ASSERT_TRUE(zoomSlider->Create(wxRect(400, 20, 20, 150), m_frame, 1209));
  zoomSlider->SetPos(30);
  image = DrawnImage(*zoomSlider);
  ExpectOutlineStandsOut(image, zoomSlider->GetGeometry().GetThumb(zoomSlider->GetModel()));
  const KIT_RECT groove = zoomSlider->GetGeometry().GetGroove();
  EXPECT_GE(Contrast(image, (groove.left + groove.right) / 2, groove.top + 3, face), CKitControl::kLeastContrast);
}

TEST_F(ControlsGui, ZoomSliderSendsTheFieldOfViewToTheActiveViewOnly) {
  auto* slider = new CZoomSlider;
  ASSERT_TRUE(slider->Create(wxRect(20, 50, 20, 150), m_frame, 1209));
  slider->SetPos(0);
  ASSERT_TRUE(Show());
  guitest::Press(slider, wxPoint(10, 75));  // value 50, off the thumb at the top
  ASSERT_TRUE(guitest::WaitUntil([&] { return !m_view.seen.empty(); }));
  EXPECT_EQ(m_view.seen.back(), (SEEN_EVENT{EVT_KIT_FIELD_OF_VIEW, 50}));
  guitest::MoveTo(slider, wxPoint(10, 145));
  ASSERT_TRUE(guitest::WaitUntil([&] { return m_view.seen.back().value == 100; }));
  guitest::Release(slider, wxPoint(10, 145));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(slider->GetPos(), 100);

  m_viewActive = false;
  const size_t before = m_view.seen.size();
  guitest::Click(slider, wxPoint(10, 20));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(m_view.seen.size(), before);
  EXPECT_EQ(slider->GetPos(), 10);
  // The groove below the thumb is dark blue, above it not.
  ASSERT_TRUE(guitest::WaitUntil(
      [&] { return guitest::ScreenPixel(slider, wxPoint(10, 100)) == wxColour(0, 0, 128); }));
  EXPECT_NE(guitest::ScreenPixel(slider, wxPoint(10, 7)), wxColour(0, 0, 128));
}

TEST_F(ControlsGui, ThumbWheelReportsEveryMoveToItsParentAndTurns) {
  auto* parent = new wxWindow(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(300, 200));
  std::vector<int> moves;
  std::vector<int> ids;
  parent->Bind(EVT_KIT_WHEEL_MOVED, [&](wxCommandEvent& e) {
    ids.push_back(e.GetId());
    moves.push_back(e.GetInt());
  });
  auto* wheel = new CThumbWheel;
  wheel->SetOrientation(1);
  ASSERT_TRUE(wheel->Create(wxRect(10, 10, 110, 22), parent, 1193));
  auto* tilt = new CThumbWheel;
  tilt->SetOrientation(0);
  ASSERT_TRUE(tilt->Create(wxRect(200, 10, 22, 115), parent, 1200));
  ASSERT_TRUE(Show());

  guitest::Press(wheel, wxPoint(30, 10));
  ASSERT_TRUE(guitest::WaitUntil([&] { return wheel->GetState().IsDragging(); }));
  guitest::MoveTo(wheel, wxPoint(42, 10));  // 12 pixels in one move: one frame
  ASSERT_TRUE(guitest::WaitUntil([&] { return !moves.empty(); }));
  EXPECT_EQ(moves.back(), 12);
  EXPECT_EQ(ids.back(), 1193);
  EXPECT_EQ(wheel->GetLastMovement(), 12);
  EXPECT_EQ(wheel->GetState().GetOffsetX(), 75);
  EXPECT_EQ(wheel->GetState().GetDirection(), 1);
  guitest::Release(wheel, wxPoint(42, 10));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !wheel->GetState().IsDragging(); }));
  EXPECT_EQ(wheel->GetState().GetOffsetX(), 225);

  moves.clear();
  guitest::Press(tilt, wxPoint(10, 60));
  ASSERT_TRUE(guitest::WaitUntil([&] { return tilt->GetState().IsDragging(); }));
  guitest::MoveTo(tilt, wxPoint(10, 52));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !moves.empty(); }));
  EXPECT_EQ(moves.back(), -8);
  EXPECT_EQ(ids.back(), 1200);
  EXPECT_EQ(tilt->GetState().GetOffsetY(), 150);
  guitest::Release(tilt, wxPoint(10, 52));
  ASSERT_TRUE(SyncInput());
}

}  // namespace
