// A body model for the plot tests: known series over a few frames, and rows that can be made to fail.
#pragma once

#include <cmath>
#include <set>

#include "bodymodel/human_model.h"

// Frames 1 .. frames at period seconds. Point p, axis a, frame f (1-based):
// position (mm) = 1000 p + 100 a + f; speed (m/s) = p + f / 100;
// acceleration = 2 x speed; variable v (degrees) = 10 v + f; its rate = -v - f.
// Each series writes frames values (x 3 for positions) unless its id is in
// the failing set: then it writes only the first value and answers false.
class PLOT_FAKE_MODEL : public HUMAN_MODEL {
 public:
  explicit PLOT_FAKE_MODEL(int frames = 10, double period = 0.005)
      : HUMAN_MODEL(1), m_frames(frames), m_period(period) {}

  static double Position(int point, int axis, int frame) { return 1000.0 * point + 100.0 * axis + frame; }
  static double Speed(int point, int frame) { return point + frame / 100.0; }
  static double Angle(int variable, int frame) { return 10.0 * variable + frame; }
  static double AngleRate(int variable, int frame) { return -variable - frame; }

  std::set<int> failingPoints;
  std::set<int> failingVariables;
  int seriesCalls = 0;

  bool GetNumFrames(int* n) override {
    *n = m_frames;
    return true;
  }
  bool GetFramePeriod(double* period) override {
    *period = m_period;
    return true;
  }
  bool GetPointPositionSeries(int point, double* out) override {
    ++seriesCalls;
    for (int f = 1; f <= m_frames; ++f) {
      for (int a = 0; a < 3; ++a) out[3 * (f - 1) + a] = Position(point, a, f);
      if (failingPoints.count(point)) return false;
    }
    return true;
  }
  bool GetPointSpeedSeries(int point, double* out) override {
    ++seriesCalls;
    return Fill(out, failingPoints.count(point) != 0, [&](int f) { return Speed(point, f); });
  }
  bool GetPointAccelerationMagnitudeSeries(int point, double* out) override {
    ++seriesCalls;
    return Fill(out, failingPoints.count(point) != 0, [&](int f) { return 2.0 * Speed(point, f); });
  }
  bool GetVariableSeries(int variable, double* out) override {
    ++seriesCalls;
    return Fill(out, failingVariables.count(variable) != 0, [&](int f) { return Angle(variable, f); });
  }
  bool GetVariableRateSeries(int variable, double* out) override {
    ++seriesCalls;
    return Fill(out, failingVariables.count(variable) != 0,
                [&](int f) { return AngleRate(variable, f); });
  }
  ANIMATED_MODEL* Clone() override { return new PLOT_FAKE_MODEL(m_frames, m_period); }

 protected:
  int LoadModelData() override { return kBadMotion; }
  int CreateMultibody() override { return 0; }

 private:
  template <class F>
  bool Fill(double* out, bool fail, F value) {
    for (int f = 1; f <= m_frames; ++f) {
      out[f - 1] = value(f);
      if (fail) return false;
    }
    return true;
  }

  int m_frames;
  double m_period;
};
