// The symbols of the soccer program's toolbar buttons.
#include "soccerapp/program/SoccerToolIcons.h"

#include <wx/defs.h>
#include <wx/brush.h>
#include <wx/graphics.h>

#include "appkit/KitEvents.h"
#include "appkit/KitToolIcons.h"
#include "soccerapp/program/SoccerFrameTable.h"

namespace {

using namespace kit_icon;

// A player as a stick figure on the 16 x 16 square: the kicking leg is the
// right one (rightKnee, rightFoot).
struct POSE {
  // Poses are filled by position, so this order is part of every pose below: a swapped pair still
  // compiles but bends the figure. Y grows downwards, with the feet near 14.6.
  wxPoint2DDouble head, neck, hip, leftKnee, leftFoot, rightKnee, rightFoot, leftHand, rightHand;
};

// Paints from back to front: legs, trunk, arms, then the head over the top of the trunk. The legs
// are one stroke from foot to foot through the hip, so they join there without a gap.
void Player(KIT_ICON_CANVAS& c, const POSE& p) {
  c.Polyline(kTrousers, 1.5, {p.leftFoot, p.leftKnee, p.hip, p.rightKnee, p.rightFoot});
  c.Line(kShirt, 2.0, p.neck.m_x, p.neck.m_y, p.hip.m_x, p.hip.m_y);
  c.Polyline(kShirt, 1.3, {p.leftHand, p.neck, p.rightHand});
  c.Ellipse(kSkin, kInk, p.head.m_x, p.head.m_y, 1.7, 1.7, 0.6);
}

// A ball: white with a dark patch.
void Ball(KIT_ICON_CANVAS& c, double x, double y, double r = 1.6) {
  c.Ellipse(*wxWHITE, kInk, x, y, r, r, 0.5);
  // The patch scales with the ball: 0.64 for the default radius of 1.6.
  c.Ellipse(kInk, wxNullColour, x, y, r * 0.4, r * 0.4);
}

// A strip from y 14.6 to 15.8. Its upper edge is the height of a standing foot, so moving it means
// moving the poses too.
void Pitch(KIT_ICON_CANVAS& c) { c.Rect(kGreen, wxNullColour, 0.5, 14.6, 15, 1.2); }

const POSE kStanding = {{8, 2.6}, {8, 4.6}, {8, 9}, {7, 11.8}, {6.6, 14.6}, {9, 11.8}, {9.4, 14.6},
                        {5.6, 8}, {10.4, 8}};
// The kicking foot ends at (12.2, 12.8), clear of the ground. Impact puts its ball at x 13.4 with
// radius 1.6, so its left edge, 11.8, meets the foot.
const POSE kKicking = {{6.6, 2.6}, {7, 4.6}, {7.6, 9}, {6.4, 11.8}, {5.8, 14.6}, {9.8, 11}, {12.2, 12.8},
                       {3.6, 6.6}, {11, 6}};

void Standing(KIT_ICON_CANVAS& c) {
  Pitch(c);
  Player(c, kStanding);
}

void Right(KIT_ICON_CANVAS& c) {
  // The player seen from the right, the ball ahead.
  Pitch(c);
  Player(c, {{6.4, 2.6}, {6.8, 4.6}, {6.8, 9}, {7.6, 11.8}, {7, 14.6}, {6.2, 11.8}, {5.6, 14.6}, {8.6, 8},
             {5.2, 8}});
  Ball(c, 12, 13.4);
}

void Left(KIT_ICON_CANVAS& c) {
  Pitch(c);
  Player(c, {{9.6, 2.6}, {9.2, 4.6}, {9.2, 9}, {8.4, 11.8}, {9, 14.6}, {9.8, 11.8}, {10.4, 14.6}, {7.4, 8},
             {10.8, 8}});
  Ball(c, 4, 13.4);
}

void FaceOn(KIT_ICON_CANVAS& c) {
  Standing(c);
  Ball(c, 11.6, 13.4);
}

void Behind(KIT_ICON_CANVAS& c) {
  // From behind: the goal beyond the player.
  c.Polyline(*wxWHITE, 0.9, {{1.5, 9}, {1.5, 3}, {14.5, 3}, {14.5, 9}});
  // Comes after the goal so that the player covers it.
  Standing(c);
}

void Overhead(KIT_ICON_CANVAS& c) {
  // From above: shoulders, head and the ball at the feet.
  c.Ellipse(wxNullColour, kShirt, 8, 7, 5.5, 2.6, 1.8);
  c.Ellipse(kSkin, kInk, 8, 7, 2.2, 2.2, 0.6);
  Ball(c, 11, 12.8);
}

void Start(KIT_ICON_CANVAS& c) {
  Standing(c);
  Ball(c, 12.4, 13.4);
}

void Impact(KIT_ICON_CANVAS& c) {
  Pitch(c);
  Player(c, kKicking);
  Ball(c, 13.4, 13.2);
  c.Line(kYellow, 0.8, 14.6, 10.6, 15.6, 9.4);
}

void End(KIT_ICON_CANVAS& c) {
  // The follow-through: the kicking leg high, the ball away.
  Pitch(c);
  // The kicking foot, at y 6.4, is above the hip at y 9.
  Player(c, {{6, 2.8}, {6.6, 4.8}, {7.4, 9}, {6.4, 11.8}, {5.8, 14.6}, {10.2, 8.6}, {13, 6.4}, {3.4, 7}, {10.6, 5.2}});
  Ball(c, 14, 3, 1.3);
}

void Reset(KIT_ICON_CANVAS& c) {
  // Back to the first picture: an arrow turning back around the ball.
  c.Arc(kBlue, 1.4, 8, 8, 6.2, -60, 200);
  // The point of the circle at -60 degrees, where the arrowhead goes: cosine 0.5 and sine 0.866
  // give about (11.1, 2.6). The sine is subtracted because y grows downwards.
  const double x = 8 + 6.2 * 0.5, y = 8 - 6.2 * 0.866;
  c.Polygon(kBlue, kBlue, {{x + 0.4, y - 3}, {x + 2.2, y + 1.4}, {x - 1.9, y + 0.9}}, 0.3);
  Ball(c, 8, 8.6, 2.4);
}

void CameraViews(KIT_ICON_CANVAS& c) {
  // A film camera.
  c.Rect(kInk, kInk, 1.5, 6, 9, 7);
  c.Ellipse(kSteel, kInk, 4, 4, 2.2, 2.2, 0.7);
  c.Ellipse(kSteel, kInk, 8.4, 4, 2.2, 2.2, 0.7);
  c.Polygon(kInk, kInk, {{10.5, 8.5}, {14.5, 6.5}, {14.5, 12.5}, {10.5, 10.5}});
  c.Ellipse(kGreen, wxNullColour, 5.5, 9.5, 1.5, 1.5);
}

void Positions(KIT_ICON_CANVAS& c) {
  // The kicking foot's arc through the ball.
  c.Arc(kYellow, 1.0, 8, 6, 7, 20, 160);
  // Drawn over the arc, and shared with the Impact button, so a change to Impact shows on both.
  Impact(c);
}

void MotionManager(KIT_ICON_CANVAS& c) {
  // A frame slider with the play buttons above it.
  c.Rect(kPaper, kInk, 1, 2, 14, 12, 0.7);
  c.Polygon(kGreen, kInk, {{3, 4.5}, {7, 6.5}, {3, 8.5}}, 0.4);
  c.Rect(kInk, wxNullColour, 8.5, 4.5, 1.2, 4);
  c.Rect(kInk, wxNullColour, 10.8, 4.5, 1.2, 4);
  c.Line(kSteel, 1.0, 3, 11.5, 13, 11.5);
  c.Rect(kBlue, kInk, 7.2, 10, 1.8, 3, 0.4);
}

void CentreOfGravity(KIT_ICON_CANVAS& c) {
  // The centre-of-gravity mark: a disc in black and white quarters.
  c.Ellipse(*wxWHITE, wxNullColour, 8, 8, 6.5, 6.5);
  // The quarters are filled through the graphics context itself, as paths.
  wxGraphicsContext* gc = c.Gc();
  gc->SetBrush(gc->CreateBrush(wxBrush(kInk)));
  for (const double start : {0.0, 180.0}) {
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(8, 8);
    // AddArc wants radians, hence the conversion. Starting from the centre and closing the path
    // makes a wedge; with y downwards, 0 to 90 degrees is the lower right quarter and 180 to 270
    // the upper left.
    path.AddArc(8, 8, 6.5, start * 3.14159265358979 / 180.0, (start + 90.0) * 3.14159265358979 / 180.0, true);
    path.CloseSubpath();
    gc->FillPath(path);
  }
  // The rim comes last, or the black quarters would cover its inner half.
  c.Ellipse(wxNullColour, kInk, 8, 8, 6.5, 6.5, 1.0);
}

// The height y chooses the body line: 5.2 lies just under the neck at 4.6, and 9.2 at the hip.
// Lines repeats both heights without the end dots, so keep them in step.
void TorsoWithLine(KIT_ICON_CANVAS& c, double y, const wxColour& colour) {
  Player(c, kStanding);
  c.Line(colour, 1.3, 2.5, y, 13.5, y);
  c.Ellipse(colour, kInk, 4.5, y, 1.0, 1.0, 0.4);
  c.Ellipse(colour, kInk, 11.5, y, 1.0, 1.0, 0.4);
}

void ShoulderLine(KIT_ICON_CANVAS& c) { TorsoWithLine(c, 5.2, kRed); }

void HipLine(KIT_ICON_CANVAS& c) { TorsoWithLine(c, 9.2, kYellow); }

void Lines(KIT_ICON_CANVAS& c) {
  Player(c, kStanding);
  c.Line(kRed, 1.2, 2.5, 5.2, 13.5, 5.2);
  c.Line(kYellow, 1.2, 2.5, 9.2, 13.5, 9.2);
}

void AnalysisValues(KIT_ICON_CANVAS& c) { ValuesTable(c, kGreen); }

void AdvancedGraphs(KIT_ICON_CANVAS& c) {
  // Axes with a curve.
  c.Rect(kPaper, kInk, 1.5, 1.5, 13, 13, 0.6);
  c.Line(kInk, 0.8, 3, 12.5, 13.5, 12.5);
  c.Line(kInk, 0.8, 3, 12.5, 3, 3);
  c.Polyline(kRed, 1.2, {{3, 11}, {5, 9}, {7, 5}, {9, 4}, {11, 7}, {13, 9}});
}

void TargetLine(KIT_ICON_CANVAS& c) {
  // An arrow from the ball to the goal.
  c.Polyline(kInk, 0.8, {{12, 11}, {12, 3}, {15.5, 3}, {15.5, 11}});
  Ball(c, 2.5, 12.5);
  c.Arrow(kYellow, 1.3, 4.5, 12, 13.6, 6, 3.0);
}

void GlobalAxis(KIT_ICON_CANVAS& c) {
  c.Arrow(kRed, 1.2, 4, 12, 14, 12, 2.6);
  c.Arrow(kGreen, 1.2, 4, 12, 4, 2, 2.6);
  c.Arrow(kBlue, 1.2, 4, 12, 10, 6, 2.6);
}

void NewWindow(KIT_ICON_CANVAS& c) {
  c.Rect(kPaper, kInk, 1.5, 2.5, 9, 8, 0.7);
  c.Rect(kBlue, wxNullColour, 1.9, 2.9, 8.2, 1.6);
  // The second window lies 4 units right and down and is painted later, so it hides the first
  // one's corner. Each title strip is inset by 0.4, which leaves 9 - 0.8 = 8.2 for its width.
  c.Rect(kPaper, kInk, 5.5, 6.5, 9, 8, 0.7);
  c.Rect(kBlue, wxNullColour, 5.9, 6.9, 8.2, 1.6);
}

void PlayLesson(KIT_ICON_CANVAS& c) {
  // A board with a lesson being played.
  c.Rect(kGreen, kInk, 1, 2, 14, 10, 0.7);
  c.Line(*wxWHITE, 0.7, 3, 5, 8, 5);
  c.Line(*wxWHITE, 0.7, 3, 7.5, 7, 7.5);
  c.Polygon(kYellow, kInk, {{9.5, 4.5}, {13.5, 7}, {9.5, 9.5}}, 0.4);
  c.Line(kInk, 1.0, 5, 12, 3.5, 15.5);
  c.Line(kInk, 1.0, 11, 12, 12.5, 15.5);
}

}  // namespace

// Pairs command ids with painters and registers them one by one. Names with no painter above, such
// as Open or Pan, come from the kit's namespace; a painter here with the same name as one there
// would make the name ambiguous. Two commands may share a painter, as 33045 and ID_ANALYSIS_VALUES
// do.
void RegisterSoccerToolIcons() {
  const struct {
    int command;
    void (*painter)(KIT_ICON_CANVAS&);
  } icons[] = {
      {ID_OPEN_SPORT_FILE, Open},
      {wxID_SAVE, Save},
      {57634, CopyImage},
      {57607, Print},
      {ID_PLAY_LESSON, PlayLesson},
      {ID_PLAY_FORWARDS, Play},
      {ID_PLAY_PAUSE, Pause},
      {ID_CAMERA_VIEWS, CameraViews},
      {ID_POSITIONS, Positions},
      {ID_TRACE_POINTS_PALETTE, TracePoint},
      {32774, Pan},
      {32775, Orbit},
      {32822, Right},
      {32823, FaceOn},
      {32824, Overhead},
      {33016, Left},
      {32814, Behind},
      {33013, Start},
      {33017, Impact},
      {33014, End},
      {ID_MOTION_MANAGER, MotionManager},
      {32997, Reset},
      {32802, Freehand},
      {32803, StraightLine},
      {32804, EllipseTool},
      {32805, RectangleTool},
      {32916, DeleteLast},
      {32837, DeleteAll},
      {32844, CentreOfGravity},
      {32849, ShoulderLine},
      {32850, HipLine},
      {32991, Lines},
      {32840, TracePoint},
      {32998, DeleteTraces},
      {ID_ANALYSIS_VALUES, AnalysisValues},
      {33045, AnalysisValues},
      {ID_ADVANCED_GRAPHS, AdvancedGraphs},
      {33064, TargetLine},
      {32854, Wireframe},
      {32853, Shaded},
      {32855, Textured},
      {32903, GlobalAxis},
      {ID_NEW_WINDOW, NewWindow},
  };
  for (const auto& icon : icons) RegisterToolIcon(icon.command, icon.painter);
  // ColourSwatch also takes a colour, so it does not fit the list's function pointer; a small
  // lambda supplies the colour for each of the two buttons.
  RegisterToolIcon(33058, [](KIT_ICON_CANVAS& c) { ColourSwatch(c, kYellow); });
  RegisterToolIcon(33057, [](KIT_ICON_CANVAS& c) { ColourSwatch(c, kRed); });
}
