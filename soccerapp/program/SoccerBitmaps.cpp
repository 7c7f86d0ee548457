// The soccer program's artwork, drawn in code and registered with the kit by resource id.
#include "soccerapp/program/SoccerBitmaps.h"

#include <vector>

#include "appkit/KitArtwork.h"
#include "appkit/KitBitmaps.h"

namespace {

using namespace kitart;

const wxColour kGrass(40, 120, 50);
const wxColour kSkin(230, 190, 150);
const wxColour kShirt(200, 30, 40);
const wxColour kShorts(245, 245, 245);
const wxColour kSocks(30, 30, 40);

// A player as a stick figure: joints in a 59 x 54 cell.
struct Pose {
  wxPoint head, neck, hip, leftKnee, leftFoot, rightKnee, rightFoot, leftHand, rightHand;
};

void DrawPlayer(wxDC& dc, const Pose& p, int dx, int dy) {
  auto at = [&](const wxPoint& q) { return wxPoint(q.x + dx, q.y + dy); };
  auto limb = [&](const wxColour& c, const wxPoint& a, const wxPoint& b, int width) {
    Line(dc, c, width, at(a).x, at(a).y, at(b).x, at(b).y);
  };
  limb(kShorts, p.hip, p.leftKnee, 3);
  limb(kSocks, p.leftKnee, p.leftFoot, 3);
  limb(kShorts, p.hip, p.rightKnee, 3);
  limb(kSocks, p.rightKnee, p.rightFoot, 3);
  limb(kShirt, p.neck, p.hip, 5);
  limb(kShirt, p.neck, p.leftHand, 2);
  limb(kShirt, p.neck, p.rightHand, 2);
  Disc(dc, kSkin, kInk, at(p.head).x, at(p.head).y, 4);
}

void Ball(wxDC& dc, int x, int y, int r = 3) {
  Disc(dc, *wxWHITE, kInk, x, y, r);
  Disc(dc, kInk, kInk, x, y, 1);
}

void Ground(wxDC& dc, int x, int y) { Fill(dc, kGrass, x + 3, y + 46, 53, 4); }

const Pose kStanding = {{29, 11}, {29, 16}, {29, 30}, {26, 38}, {24, 46}, {32, 38}, {34, 46}, {22, 27}, {36, 27}};

void CameraView(wxDC& dc, int view, int x, int y) {
  Ground(dc, x, y);
  switch (view) {
    case 0:  // right: the player side on, the ball ahead
      DrawPlayer(dc, {{24, 11}, {25, 16}, {25, 30}, {28, 38}, {26, 46}, {22, 38}, {21, 46}, {30, 26}, {20, 26}}, x,
                 y);
      Ball(dc, x + 44, y + 44);
      break;
    case 1:  // face on
      DrawPlayer(dc, kStanding, x, y);
      Ball(dc, x + 42, y + 44);
      break;
    case 2:  // overhead: shoulders, head and the ball from above
      dc.SetPen(wxPen(kShirt, 3));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawEllipse(x + 16, y + 20, 27, 12);
      Disc(dc, kSkin, kInk, x + 29, y + 26, 5);
      Ball(dc, x + 38, y + 42);
      break;
    case 3:  // left: the mirror of the right view
      DrawPlayer(dc, {{34, 11}, {33, 16}, {33, 30}, {30, 38}, {32, 46}, {36, 38}, {37, 46}, {28, 26}, {38, 26}}, x,
                 y);
      Ball(dc, x + 14, y + 44);
      break;
    default:  // behind: the goal beyond the player
      Line(dc, *wxWHITE, 2, x + 6, y + 30, x + 6, y + 8);
      Line(dc, *wxWHITE, 2, x + 6, y + 8, x + 52, y + 8);
      Line(dc, *wxWHITE, 2, x + 52, y + 8, x + 52, y + 30);
      DrawPlayer(dc, kStanding, x, y);
      break;
  }
}

void KickPosition(wxDC& dc, int position, int x, int y) {
  Ground(dc, x, y);
  switch (position) {
    case 0:  // start: standing behind the ball
      DrawPlayer(dc, kStanding, x - 6, y);
      Ball(dc, x + 42, y + 44);
      break;
    case 1:  // impact: the kicking foot on the ball
      DrawPlayer(dc, {{24, 11}, {26, 16}, {28, 30}, {24, 38}, {22, 46}, {36, 36}, {42, 43}, {16, 24}, {36, 22}}, x,
                 y);
      Ball(dc, x + 46, y + 43);
      break;
    default:  // end: the follow-through, the ball away
      DrawPlayer(dc, {{22, 12}, {24, 17}, {27, 30}, {24, 38}, {22, 46}, {38, 28}, {46, 20}, {14, 26}, {36, 20}}, x,
                 y);
      Ball(dc, x + 52, y + 8);
      break;
  }
}

void TraceButton(wxDC& dc, int button, int x, int y) {
  // A traced path of the foot; the second button strikes it through.
  const wxPoint points[] = {{8, 44}, {14, 34}, {21, 26}, {29, 20}, {37, 17}, {45, 18}, {51, 22}};
  for (const wxPoint& p : points) Disc(dc, wxColour(40, 96, 190), wxColour(40, 96, 190), x + p.x, y + p.y, 2);
  if (button == 0) {
    Disc(dc, wxColour(220, 40, 40), kInk, x + 45, y + 18, 4);
  } else {
    Line(dc, wxColour(220, 40, 40), 3, x + 12, y + 12, x + 48, y + 46);
    Line(dc, wxColour(220, 40, 40), 3, x + 48, y + 12, x + 12, y + 46);
  }
}

wxImage Palette(int id, int count) {
  CCanvas canvas(2 * count * kSoccerCellWidth, kSoccerCellHeight);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < count; ++b) {
      const int x = (pressed * count + b) * kSoccerCellWidth;
      Bevel(dc, x, 0, kSoccerCellWidth, kSoccerCellHeight, pressed != 0);
      if (id == kSoccerCameraViewsBitmap) {
        CameraView(dc, b, x + pressed, pressed);
      } else if (id == kSoccerPositionsBitmap) {
        KickPosition(dc, b, x + pressed, pressed);
      } else {
        TraceButton(dc, b, x + pressed, pressed);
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
  Fill(dc, wxColour(205, 225, 240), 3, 3, 114, 74);
  Fill(dc, kGrass, 3, 66, 114, 11);
  if (id == kSoccerMyKick) {
    // a kick from the disk: a drive beside a player about to kick
    Fill(dc, wxColour(70, 70, 80), 10, 38, 44, 22);
    Fill(dc, wxColour(120, 200, 120), 44, 52, 6, 3);
    Line(dc, kShadow, 1, 14, 44, 38, 44);
    DrawPlayer(dc, kStanding, 52, 16);
    Ball(dc, 98, 60);
  } else {
    // a model kick: the kicking leg through the ball, the goal behind
    Line(dc, *wxWHITE, 2, 70, 50, 70, 14);
    Line(dc, *wxWHITE, 2, 70, 14, 114, 14);
    Line(dc, *wxWHITE, 2, 114, 14, 114, 50);
    DrawPlayer(dc, {{24, 11}, {26, 16}, {28, 30}, {24, 38}, {22, 46}, {36, 36}, {42, 43}, {16, 24}, {36, 22}}, 8, 16);
    Ball(dc, 56, 59);
    Line(dc, wxColour(220, 40, 40), 2, 60, 56, 88, 30);
  }
  return canvas.Finish();
}

// The program's logo for "Powered by": a ball in flight over a goal line, on
// the face colour.
wxImage Logo() {
  CCanvas canvas(72, 28);
  wxDC& dc = canvas.Dc();
  dc.SetPen(wxPen(kGrass, 3));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawEllipticArc(4, 6, 60, 40, 30, 150);
  Fill(dc, kGrass, 2, 24, 68, 3);
  Line(dc, kShirt, 2, 58, 24, 58, 6);
  Line(dc, kShirt, 2, 58, 6, 70, 6);
  Disc(dc, *wxWHITE, kInk, 36, 10, 5);
  Disc(dc, kInk, kInk, 36, 10, 1);
  return canvas.Finish();
}

}  // namespace

void RegisterSoccerBitmaps() {
  CKitBitmaps::Register(kSoccerCameraViewsBitmap, Palette(kSoccerCameraViewsBitmap, 5));
  CKitBitmaps::Register(kSoccerPositionsBitmap, Palette(kSoccerPositionsBitmap, 3));
  CKitBitmaps::Register(kSoccerTraceBitmap, Palette(kSoccerTraceBitmap, 2));
  for (int id : {kSoccerMyKick, kSoccerModelKick}) CKitBitmaps::Register(id, WelcomeChoice(id));
  CKitBitmaps::Register(kSoccerLogo, Logo());
}
