// The golf program's artwork, drawn in code and registered with the kit by resource id.
#include "golfapp/program/GolfBitmaps.h"

#include <vector>

#include "appkit/KitArtwork.h"
#include "appkit/KitBitmaps.h"

namespace {

using namespace kitart;

const wxColour kGreen(40, 110, 50);
const wxColour kSkin(230, 190, 150);
const wxColour kShirt(30, 70, 160);
const wxColour kTrousers(60, 60, 70);
const wxColour kClub(90, 60, 30);

// ---- palettes, 472 x 54 ----

// A golfer as a stick figure: joints in a 59 x 54 cell.
struct Pose {
  wxPoint head, neck, hip, leftFoot, rightFoot, leftKnee, rightKnee, hands, clubHead;
};

void DrawGolfer(wxDC& dc, const Pose& p, int dx, int dy) {
  auto at = [&](const wxPoint& q) { return wxPoint(q.x + dx, q.y + dy); };
  auto limb = [&](const wxColour& c, const wxPoint& a, const wxPoint& b, int width) {
    Line(dc, c, width, at(a).x, at(a).y, at(b).x, at(b).y);
  };
  limb(kClub, p.hands, p.clubHead, 2);
  limb(kTrousers, p.hip, p.leftKnee, 3);
  limb(kTrousers, p.leftKnee, p.leftFoot, 3);
  limb(kTrousers, p.hip, p.rightKnee, 3);
  limb(kTrousers, p.rightKnee, p.rightFoot, 3);
  limb(kShirt, p.neck, p.hip, 4);
  limb(kShirt, p.neck, p.hands, 3);
  Disc(dc, kSkin, kInk, at(p.head).x, at(p.head).y, 4);
}

void Ground(wxDC& dc, int x, int y) { Fill(dc, kGreen, x + 3, y + 46, 53, 4); }

void CameraView(wxDC& dc, int view, int x, int y) {
  Ground(dc, x, y);
  switch (view) {
    case 0:  // down the line: the golfer from behind, the target line away
      DrawGolfer(dc, {{24, 12}, {26, 17}, {22, 30}, {20, 46}, {28, 46}, {19, 38}, {27, 38},
                      {34, 30}, {44, 46}}, x, y);
      Line(dc, *wxWHITE, 1, x + 30, y + 47, x + 56, y + 41);
      break;
    case 1:  // face on
      DrawGolfer(dc, {{29, 11}, {29, 16}, {29, 30}, {22, 46}, {36, 46}, {24, 38}, {34, 38},
                      {30, 32}, {32, 46}}, x, y);
      break;
    case 2: {  // overhead: shoulders, head and club from above
      dc.SetPen(wxPen(kShirt, 3));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawEllipse(x + 16, y + 20, 27, 12);
      Disc(dc, kSkin, kInk, x + 29, y + 26, 5);
      Line(dc, kClub, 2, x + 29, y + 34, x + 33, y + 47);
      Disc(dc, *wxWHITE, kInk, x + 37, y + 47, 2);
      break;
    }
    default:  // from the target: face on, mirrored, with the flag behind
      Line(dc, kInk, 1, x + 50, y + 8, x + 50, y + 46);
      Polygon(dc, wxColour(220, 40, 40), {{50, 8}, {57, 11}, {50, 14}}, x, y);
      DrawGolfer(dc, {{29, 11}, {29, 16}, {29, 30}, {22, 46}, {36, 46}, {24, 38}, {34, 38},
                      {28, 32}, {26, 46}}, x, y);
      break;
  }
}

void SwingPosition(wxDC& dc, int position, int x, int y) {
  Ground(dc, x, y);
  Disc(dc, *wxWHITE, kInk, x + 34, y + 45, 2);  // the ball
  switch (position) {
    case 0:  // start: the club behind the ball
      DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                      {30, 32}, {32, 45}}, x, y);
      break;
    case 1:  // top of the backswing: the club over the shoulders
      DrawGolfer(dc, {{28, 12}, {28, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                      {20, 10}, {40, 6}}, x, y);
      break;
    case 2:  // impact
      DrawGolfer(dc, {{27, 12}, {28, 17}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {35, 38},
                      {32, 32}, {34, 45}}, x, y);
      break;
    default:  // end: the finish, club behind the head
      DrawGolfer(dc, {{31, 11}, {31, 16}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {34, 38},
                      {38, 10}, {18, 8}}, x, y);
      break;
  }
}

wxImage Palette(int id) {
  CCanvas canvas(472, 54);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < 4; ++b) {
      const int x = (pressed * 4 + b) * 59;
      Bevel(dc, x, 0, 59, 54, pressed != 0);
      if (id == 207) {
        CameraView(dc, b, x + pressed, pressed);
      } else {
        SwingPosition(dc, b, x + pressed, pressed);
      }
    }
  }
  return canvas.Finish();
}

// ---- Welcome dialog, 120 x 80 ----

wxImage WelcomeChoice(int id) {
  CCanvas canvas(120, 80);
  wxDC& dc = canvas.Dc();
  Bevel(dc, 0, 0, 120, 80, false);
  Fill(dc, wxColour(210, 230, 210), 3, 3, 114, 74);
  Fill(dc, kGreen, 3, 66, 114, 11);
  if (id == 220) {
    // my swing from the disk: a drive beside one golfer
    Fill(dc, wxColour(70, 70, 80), 12, 38, 44, 22);
    Fill(dc, wxColour(120, 200, 120), 46, 52, 6, 3);
    Line(dc, kShadow, 1, 16, 44, 40, 44);
    DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                    {20, 10}, {40, 6}}, 52, 16);
  } else {
    // a model swing beside yours
    DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                    {20, 10}, {40, 6}}, 2, 16);
    DrawGolfer(dc, {{27, 12}, {28, 17}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {35, 38},
                    {32, 32}, {34, 45}}, 56, 16);
    Line(dc, wxColour(220, 40, 40), 2, 60, 14, 60, 60);
  }
  return canvas.Finish();
}

// The program's logo for "Powered by": a swing arc over a ball, on the face colour.
wxImage Logo() {
  CCanvas canvas(72, 28);
  wxDC& dc = canvas.Dc();
  dc.SetPen(wxPen(kGreen, 3));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawEllipticArc(4, 3, 64, 40, 20, 160);
  Polygon(dc, kGreen, {{58, 4}, {66, 9}, {59, 12}});
  Disc(dc, *wxWHITE, kInk, 36, 21, 5);
  return canvas.Finish();
}

}  // namespace

void RegisterGolfBitmaps() {
  for (int id : {kGolfCameraViews, kGolfSwingPositions}) CKitBitmaps::Register(id, Palette(id));
  for (int id : {kGolfMySwing, kGolfModelSwing}) CKitBitmaps::Register(id, WelcomeChoice(id));
  CKitBitmaps::Register(kGolfLogo, Logo());
}
