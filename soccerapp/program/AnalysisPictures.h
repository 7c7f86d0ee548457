// The pictures of the Analysis pages, drawn in code: legs, knee, foot, target line and the posture seen from above.
#pragma once

#include <wx/bitmap.h>

// The pictures by the role they have on the pages (the numbers of the
// bitmaps they stand for in brackets).
enum class ANALYSIS_PICTURE {
  kFlexion,           // the kicking leg swung forward from the hip (308)
  kRotation,          // the foot turned about the leg, seen from above (307)
  kFootVelocity,      // the foot with its motion (328)
  kKnee,              // a bent knee with its angle (322)
  kShootingLegAngle,  // both legs with the angle between them (327)
  kTargetLine,        // the standing foot beside the target line (329)
  kPosture,           // shoulder and hip lines turning, seen from above (296)
};

// The picture at size (pixels), dark lines on the window's colour, the
// angle or motion it illustrates in red.
wxBitmap MakeAnalysisPicture(ANALYSIS_PICTURE picture, const wxSize& size);
