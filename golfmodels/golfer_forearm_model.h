// GOLFER_FOREARM_MODEL: the golfer body model of the forearm marker set (marker model 41).
#pragma once

#include "golfmodels/golfer_wrists_model.h"

// The wrists golfer whose multibody model is a GOLFER_FOREARM_MULTIBODY and
// whose forearm segments (18 to 21) are simple bones from the elbow to the
// wrist point; the upper-arm segments (14 to 17) are the human base's.
// Lengths in mm, capture coordinates.
class GOLFER_FOREARM_MODEL : public GOLFER_WRISTS_MODEL {
 public:
  GOLFER_FOREARM_MODEL();
  ~GOLFER_FOREARM_MODEL() override;

  // A new GOLFER_FOREARM_MODEL in its constructed state (nothing copied);
  // null when memory runs out. The caller owns it.
  ANIMATED_MODEL* Clone() override;

 protected:
  // Segments 18 to 21: axis v = unit(E - W) from the wrist point W to the
  // elbow E (right: point 16; left: the origin of LForeArmUpB), stretched by
  // (|W - E| + 20) / the forearm length statistic; origin E for 18 and 19,
  // W - 20 v (20 mm beyond the wrist) for 20 and 21. A direction without
  // length raises 9002 to the caller. Other segments go to the golfer's.
  bool ComputeSegmentMatrix(int frame, int segment, double out[16]) override;
  int CreateMultibody() override;
};

// A new forearm golfer body model for captures of marker model 41; null when
// memory runs out. The caller owns it.
ANIMATED_MODEL* CreateGolferForearmModel();
