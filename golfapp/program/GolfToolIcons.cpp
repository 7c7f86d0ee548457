// The symbols of the golf program's toolbar buttons.
#include "golfapp/program/GolfToolIcons.h"

#include <wx/defs.h>
#include <wx/brush.h>
#include <wx/graphics.h>

#include "appkit/KitEvents.h"
#include "appkit/KitToolIcons.h"
#include "golfapp/program/GolfCommands.h"

namespace {

using namespace kit_icon;

// A golfer as a stick figure on the 16 x 16 square.
struct POSE {
  wxPoint2DDouble head, neck, hip, leftKnee, leftFoot, rightKnee, rightFoot, hands, clubHead;
};

void Golfer(KIT_ICON_CANVAS& c, const POSE& p) {
  c.Line(kSteel, 1.0, p.hands.m_x, p.hands.m_y, p.clubHead.m_x, p.clubHead.m_y);
  c.Polyline(kTrousers, 1.5, {p.leftFoot, p.leftKnee, p.hip, p.rightKnee, p.rightFoot});
  c.Line(kShirt, 2.0, p.neck.m_x, p.neck.m_y, p.hip.m_x, p.hip.m_y);
  c.Line(kShirt, 1.4, p.neck.m_x, p.neck.m_y, p.hands.m_x, p.hands.m_y);
  c.Ellipse(kSkin, kInk, p.head.m_x, p.head.m_y, 1.7, 1.7, 0.6);
}

void Grass(KIT_ICON_CANVAS& c) { c.Rect(kGreen, wxNullColour, 0.5, 14.6, 15, 1.2); }

void Ball(KIT_ICON_CANVAS& c, double x, double y) { c.Ellipse(*wxWHITE, kInk, x, y, 1.0, 1.0, 0.5); }

const POSE kAddress = {{8, 2.6}, {8, 4.6}, {8, 9}, {6.6, 11.8}, {5.6, 14.6}, {9.4, 11.8}, {10.4, 14.6}, {8.4, 10},
                       {9.6, 14.6}};

void FaceOn(KIT_ICON_CANVAS& c) {
  Grass(c);
  Golfer(c, kAddress);
}

void DownTheLine(KIT_ICON_CANVAS& c) {
  // From behind the golfer, the target line running away.
  Grass(c);
  c.Line(*wxWHITE, 0.8, 9, 15.2, 15.5, 12.5);
  Golfer(c, {{7.4, 3}, {6.8, 4.8}, {5, 9}, {6.4, 11.8}, {5.4, 14.6}, {6.6, 11.8}, {6.2, 14.6}, {9, 10.2},
             {12, 14.6}});
}

void FromTheTarget(KIT_ICON_CANVAS& c) {
  // Face on from the other side, the flag behind.
  Grass(c);
  c.Line(kInk, 0.7, 14, 1.5, 14, 14.6);
  c.Polygon(kRed, wxNullColour, {{14, 1.5}, {10.5, 3}, {14, 4.5}});
  Golfer(c, {{7, 2.6}, {7, 4.6}, {7, 9}, {5.6, 11.8}, {4.6, 14.6}, {8.4, 11.8}, {9.4, 14.6}, {6.6, 10}, {5.2, 14.6}});
}

void Overhead(KIT_ICON_CANVAS& c) {
  // From above: shoulders, head, the club down to the ball.
  c.Ellipse(wxNullColour, kShirt, 8, 6.5, 5.5, 2.6, 1.8);
  c.Ellipse(kSkin, kInk, 8, 6.5, 2.2, 2.2, 0.6);
  c.Line(kSteel, 1.0, 8, 9.5, 9.5, 13.5);
  Ball(c, 11.3, 14);
}

void PutterView(KIT_ICON_CANVAS& c) {
  // The putter's head from above, square to the line to the hole.
  c.Line(*wxWHITE, 0.8, 2, 12, 14.5, 12);
  c.Ellipse(kInk, wxNullColour, 14, 12, 1.4, 1.4);
  c.Rect(kSteel, kInk, 2, 5, 3, 8, 0.6);
  c.Line(kSteel, 1.2, 3.5, 5, 6, 1);
  Ball(c, 7.5, 12);
}

void Start(KIT_ICON_CANVAS& c) {
  Grass(c);
  Golfer(c, kAddress);
  Ball(c, 11, 14);
}

void Top(KIT_ICON_CANVAS& c) {
  Grass(c);
  Ball(c, 11, 14);
  Golfer(c, {{7.8, 2.8}, {8, 4.8}, {8, 9}, {6.6, 11.8}, {5.6, 14.6}, {9.4, 11.8}, {10.4, 14.6}, {5, 3}, {11.5, 1.5}});
}

void Impact(KIT_ICON_CANVAS& c) {
  Grass(c);
  Golfer(c, {{7.4, 2.8}, {7.8, 4.8}, {8.4, 9}, {7, 11.8}, {6, 14.6}, {9.8, 11.8}, {10.6, 14.6}, {9.2, 10},
             {10.6, 14.4}});
  Ball(c, 11.6, 14);
  c.Line(kYellow, 0.8, 12.8, 12.6, 14.6, 11.4);
}

void End(KIT_ICON_CANVAS& c) {
  Grass(c);
  Golfer(c, {{8.6, 2.6}, {8.4, 4.6}, {8, 9}, {6.8, 11.8}, {6, 14.6}, {9.4, 11.8}, {10.6, 14.6}, {10.6, 3.2},
             {3.4, 3.4}});
}

void Reset(KIT_ICON_CANVAS& c) {
  // Back to the first picture: an arrow turning back over a golfer.
  c.Arc(kBlue, 1.4, 8, 8, 6.2, -60, 200);
  const double x = 8 + 6.2 * 0.5, y = 8 - 6.2 * 0.866;
  c.Polygon(kBlue, kBlue, {{x + 0.4, y - 3}, {x + 2.2, y + 1.4}, {x - 1.9, y + 0.9}}, 0.3);
  c.Line(kShirt, 1.6, 8, 6.5, 8, 10);
  c.Ellipse(kSkin, kInk, 8, 5, 1.4, 1.4, 0.5);
}

void Background(KIT_ICON_CANVAS& c) {
  // A picture whose backdrop is being painted.
  c.Rect(wxColour(77, 125, 79), kInk, 1.5, 2.5, 13, 11);
  c.Line(kShirt, 1.6, 8, 6.5, 8, 11);
  c.Ellipse(kSkin, kInk, 8, 5, 1.4, 1.4, 0.5);
  c.Polygon(kYellow, kInk, {{10, 9}, {15, 9}, {15, 15}, {10, 15}});
  c.Rect(kRed, wxNullColour, 10.4, 11.8, 4.2, 2.8);
}

void Views(KIT_ICON_CANVAS& c) {
  // A film camera.
  c.Rect(kInk, kInk, 1.5, 6, 9, 7);
  c.Ellipse(kSteel, kInk, 4, 4, 2.2, 2.2, 0.7);
  c.Ellipse(kSteel, kInk, 8.4, 4, 2.2, 2.2, 0.7);
  c.Polygon(kInk, kInk, {{10.5, 8.5}, {14.5, 6.5}, {14.5, 12.5}, {10.5, 10.5}});
  c.Ellipse(kBlue, wxNullColour, 5.5, 9.5, 1.5, 1.5);
}

void Positions(KIT_ICON_CANVAS& c) {
  // The swing's arc with the club at the top.
  c.Arc(kYellow, 1.0, 8, 9, 6, 150, 390);
  Top(c);
}

void WeightTransfer(KIT_ICON_CANVAS& c) {
  // Two footprints with the weight moving from one to the other.
  c.Ellipse(kTrousers, kInk, 3.5, 11, 2.2, 3.5, 0.6);
  c.Ellipse(kTrousers, kInk, 12.5, 11, 2.2, 3.5, 0.6);
  c.Arrow(kRed, 1.4, 3, 4, 13.5, 4, 3.5);
}

void CentreOfGravity(KIT_ICON_CANVAS& c) {
  // The centre-of-gravity mark: a disc in black and white quarters.
  c.Ellipse(*wxWHITE, wxNullColour, 8, 8, 6.5, 6.5);
  wxGraphicsContext* gc = c.Gc();
  gc->SetBrush(gc->CreateBrush(wxBrush(kInk)));
  for (const double start : {0.0, 180.0}) {
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(8, 8);
    path.AddArc(8, 8, 6.5, start * 3.14159265358979 / 180.0, (start + 90.0) * 3.14159265358979 / 180.0, true);
    path.CloseSubpath();
    gc->FillPath(path);
  }
  c.Ellipse(wxNullColour, kInk, 8, 8, 6.5, 6.5, 1.0);
}

void SpineAngle(KIT_ICON_CANVAS& c) {
  // The bent spine against the vertical, with the angle between them.
  c.Line(kSteel, 0.8, 5, 14.5, 5, 1.5);
  c.Line(kShirt, 2.0, 5, 14, 11.5, 4);
  c.Ellipse(kSkin, kInk, 12.6, 2.6, 1.6, 1.6, 0.5);
  c.Arc(kRed, 1.2, 5, 14, 6, -90, -57);
}

void ShaftSetUpLine(KIT_ICON_CANVAS& c) {
  // The shaft at address drawn on up its line.
  c.Line(kRed, 1.0, 1.5, 1.5, 9, 9);
  c.Line(kSteel, 1.6, 8, 8, 13, 13);
  c.Line(kInk, 2.2, 7, 7, 9.5, 9.5);
  c.Polygon(kSteel, kInk, {{12, 13.5}, {15, 12}, {15.5, 14.5}, {13, 15}}, 0.5);
}

void AlignmentPlane(KIT_ICON_CANVAS& c) {
  // A plane along the feet, towards the target.
  c.Polygon(wxColour(120, 170, 230, 170), kBlue, {{1, 12}, {9, 12}, {15, 5}, {7, 5}});
  c.Ellipse(kTrousers, kInk, 6, 9.5, 1.2, 1.8, 0.5);
  c.Ellipse(kTrousers, kInk, 9.5, 9.5, 1.2, 1.8, 0.5);
}

void ClubDirection(KIT_ICON_CANVAS& c) {
  // The club's head with an arrow out of its face.
  c.Line(kSteel, 1.2, 3, 1, 5, 11);
  c.Polygon(kSteel, kInk, {{4, 10}, {7, 10}, {7.5, 14.5}, {2.5, 14.5}}, 0.6);
  c.Arrow(kRed, 1.4, 7.5, 12.5, 15, 12.5, 3.2);
}

void TorsoWithLine(KIT_ICON_CANVAS& c, double y, const wxColour& colour) {
  Golfer(c, kAddress);
  c.Line(colour, 1.3, 2.5, y, 13.5, y);
  c.Ellipse(colour, kInk, 4.5, y, 1.0, 1.0, 0.4);
  c.Ellipse(colour, kInk, 11.5, y, 1.0, 1.0, 0.4);
}

void ShoulderLine(KIT_ICON_CANVAS& c) { TorsoWithLine(c, 5.2, kRed); }

void HipLine(KIT_ICON_CANVAS& c) { TorsoWithLine(c, 9.2, kYellow); }

void SwingPlanes(KIT_ICON_CANVAS& c) {
  // A tilted disc through the golfer: the plane the club swings in.
  c.Ellipse(wxColour(240, 196, 30, 140), kYellow, 8, 8.5, 7.2, 3.2, 0.9);
  Golfer(c, kAddress);
}

void NumericalValues(KIT_ICON_CANVAS& c) { ValuesTable(c, kBlue); }

void TargetLine(KIT_ICON_CANVAS& c) {
  // An arrow along the ground to the flag.
  c.Line(kInk, 0.7, 13.5, 1.5, 13.5, 12);
  c.Polygon(kRed, wxNullColour, {{13.5, 1.5}, {10, 3}, {13.5, 4.5}});
  c.Ellipse(kInk, wxNullColour, 13.5, 12.5, 1.6, 0.7);
  Ball(c, 2, 12.5);
  c.Arrow(kYellow, 1.3, 3.5, 12.5, 11.5, 12.5, 3.0);
}

void Lines(KIT_ICON_CANVAS& c) {
  Golfer(c, kAddress);
  c.Line(kRed, 1.2, 2.5, 5.2, 13.5, 5.2);
  c.Line(kYellow, 1.2, 2.5, 9.2, 13.5, 9.2);
  c.Line(kBlue, 1.2, 1.5, 14, 14.5, 11);
}

}  // namespace

void RegisterGolfToolIcons() {
  const struct {
    int command;
    void (*painter)(KIT_ICON_CANVAS&);
  } icons[] = {
      {ID_OPEN_SWING, Open},
      {wxID_SAVE, Save},
      {ID_COPY_IMAGE, CopyImage},
      {ID_PRINT_IMAGE, Print},
      {ID_PLAY_FORWARDS, Play},
      {ID_PLAY_PAUSE, Pause},
      {ID_NEW_WINDOW_AND_TILE, NewWindowAndTile},
      {ID_VIEWS_PALETTE, Views},
      {ID_POSITIONS_PALETTE, Positions},
      {32774, Pan},
      {32775, Orbit},
      {32814, DownTheLine},
      {32823, FromTheTarget},
      {32822, FaceOn},
      {32824, Overhead},
      {32925, PutterView},
      {32882, Start},
      {32883, Top},
      {32890, Impact},
      {32885, End},
      {32997, Reset},
      {33025, Background},
      {32802, Freehand},
      {32803, StraightLine},
      {32804, EllipseTool},
      {32805, RectangleTool},
      {32916, DeleteLast},
      {32837, DeleteAll},
      {32843, WeightTransfer},
      {32844, CentreOfGravity},
      {32846, SpineAngle},
      {32848, ShaftSetUpLine},
      {32845, AlignmentPlane},
      {32928, ClubDirection},
      {32849, ShoulderLine},
      {32850, HipLine},
      {32838, SwingPlanes},
      {32840, TracePoint},
      {32998, DeleteTraces},
      {32898, NumericalValues},
      {32842, TargetLine},
      {32991, Lines},
      {32854, Wireframe},
      {32853, Shaded},
      {32855, Textured},
  };
  for (const auto& icon : icons) RegisterToolIcon(icon.command, icon.painter);
  RegisterToolIcon(33016, [](KIT_ICON_CANVAS& c) { ColourSwatch(c, kYellow); });
  RegisterToolIcon(33017, [](KIT_ICON_CANVAS& c) { ColourSwatch(c, kRed); });
}
