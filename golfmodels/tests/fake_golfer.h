// A golfer body model whose dimensions a test sets, for the readers that size the figure by them.
#pragma once

#include <map>

#include "golfmodels/golfer_model.h"

namespace golf_models_test {

// A golfer whose dimensions are set by the test: numerical values by id, the
// club from (0, 0, 0) at the grip to (0, clubLength, 0) at the head.
class FAKE_GOLFER : public GOLFER_MODEL {
 public:
  std::map<int, double> values;
  double clubLength = 0.0;

  bool GetNumericalValue(int id, double* out) override {
    const auto it = values.find(id);
    if (it == values.end()) return false;
    *out = it->second;
    return true;
  }
  bool GetPointPosition(int frame, int point, double out[3]) override {
    if (frame != 1 || (point != 29 && point != 31)) return false;
    out[0] = 0.0;
    out[1] = point == 31 ? clubLength : 0.0;
    out[2] = 0.0;
    return true;
  }
};

// Ratios 1, 2, 0.5, 3, 1, 1.25, 0.75, 1.5 of the reference figure; the
// left upper arm (9) must not be used.
inline void SetDimensions(FAKE_GOLFER& golfer) {
  golfer.values = {{23, 447.0},  {19, 490.0},  {5, 185.0}, {25, 1023.0}, {8, 298.0}, {9, 999.0},
                   {14, 381.25}, {15, 228.75}, {2, 690.0}, {6, 149.0},   {12, 305.0}};
  golfer.clubLength = 1386.0;
}

}  // namespace golf_models_test
