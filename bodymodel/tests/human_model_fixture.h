// A concrete golfer-shaped HUMAN_MODEL for tests, and synthetic model-11 captures in rigid motion.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/human_model.h"
#include "catalogue/markalog.h"
#include "core/gap_curve.h"
#include "golfmodels/golfer_multibody.h"

// The golfer multibody model behind the HUMAN_MODEL base, without the golf
// operations of GOLFER_MODEL.
class TEST_HUMAN_MODEL : public HUMAN_MODEL {
 public:
  explicit TEST_HUMAN_MODEL(bool derivatives = true) : HUMAN_MODEL(1) {
    m_sport.coordinateDerivatives = derivatives;
    m_sport.setupBodiesAfterReconstruct = true;
    m_sport.scaleLimbSegments = true;
    m_modelPointCount = kGolferPointCount;
    for (const GOLFER_POINT_MARKER& p : kGolferPointMarkers) {
      m_modelPointNames.emplace_back(p.point);
      m_markerNames.emplace_back(p.marker);
    }
  }

  int GetCoordinateCurveCount() const { return m_coordinateCount; }
  const GAP_CURVE& GetCoordinateCurve(int i) const { return m_coordinateCurves[i]; }
  int GetImpactFrameIndex() const { return m_impactFrame; }
  // Both the marker pre-filter and the coordinate filter.
  void SetFilterSwitch(unsigned char on) {
    m_sport.markerPreFilter = on != 0;
    m_sport.coordinateFilter = on != 0;
  }
  HUMAN_MODEL_SETTINGS& Sport() { return m_sport; }
  void SetLaterality(int laterality) { m_laterality = laterality; }
  bool CallComputeSegmentMatrix(int frame, int segment, double out[16]) {
    return ComputeSegmentMatrix(frame, segment, out);
  }

  ANIMATED_MODEL* Clone() override { return new TEST_HUMAN_MODEL(); }

 protected:
  int LoadModelData() override { return BuildMarkerTrajectories() ? 0 : kBadMotion; }
  int CreateMultibody() override {
    m_multibody = std::make_unique<GOLFER_MULTIBODY>();
    return 1;
  }
  void SetupBodies() override {
    const double clubLength = 1000.0;
    m_multibody->SetupBodies(&clubLength, 1);
  }
};

// A golfer at address, capture coordinates (mm, y up, x from the right side to
// the left, z forward).
struct MARKER_POSITION {
  const char* marker;
  double x, y, z;
};
inline constexpr MARKER_POSITION kAddressPose[] = {
    {"right_shoulder", -190, 1400, 40},  {"left_shoulder", 190, 1400, 40},
    {"right_elbow", -170, 1120, 180},    {"left_elbow", 170, 1130, 170},
    {"club_top", 10, 900, 330},          {"club_med", 20, 650, 430},
    {"club_down", 40, 90, 620},          {"front_head", 0, 1600, 140},
    {"top_head", 5, 1700, 40},           {"back_head", 0, 1620, -70},
    {"neck", 0, 1430, -40},              {"back_hip", 0, 1000, -120},
    {"right_hip", -160, 940, 20},        {"right_knee", -150, 510, 90},
    {"right_ankle", -160, 90, -10},      {"right_foot", -165, 40, 130},
    {"left_hip", 160, 945, 25},          {"left_knee", 155, 505, 85},
    {"left_ankle", 165, 92, -5},         {"left_foot", 170, 42, 135},
};

// Rigid motion of the whole body: p(t) = Ry(theta(t)) p0 + (vx t, 0, vz t) +
// offset, theta = A sin(2 pi f t), about the vertical axis through the origin.
struct RIGID_MOTION {
  double amplitude = 0.25;  // rad
  double frequencyHz = 0.5;
  double vx = 40.0;         // mm/s
  double vz = -20.0;
  double offset[3] = {0.0, 0.0, 0.0};

  double Theta(double t) const { return amplitude * std::sin(2.0 * M_PI * frequencyHz * t); }
  double Omega(double t) const {
    return amplitude * 2.0 * M_PI * frequencyHz * std::cos(2.0 * M_PI * frequencyHz * t);
  }
  double Alpha(double t) const {
    const double w = 2.0 * M_PI * frequencyHz;
    return -amplitude * w * w * std::sin(w * t);
  }
  void Apply(double t, const double p0[3], double out[3]) const {
    const double c = std::cos(Theta(t));
    const double s = std::sin(Theta(t));
    out[0] = c * p0[0] + s * p0[2] + vx * t + offset[0];
    out[1] = p0[1] + offset[1];
    out[2] = -s * p0[0] + c * p0[2] + vz * t + offset[2];
  }
  // The moving rotation axis passes through (vx t, ., vz t) + offset.
  void Centre(double t, double out[3]) const {
    out[0] = vx * t + offset[0];
    out[1] = offset[1];
    out[2] = vz * t + offset[2];
  }
};

// No motion at all: every marker stays at its place of frame 0.
inline RIGID_MOTION StandingStill() {
  RIGID_MOTION still;
  still.amplitude = 0.0;
  still.vx = 0.0;
  still.vz = 0.0;
  return still;
}

// A new model-11 capture of `frames` frames at `rate` Hz whose golfer markers
// follow the motion (the other markers of the set stay at 0).
inline std::unique_ptr<CAPTURE_FILE> MakeRigidCapture(const RIGID_MOTION& motion, int frames,
                                                      int rate) {
  int result = -1;
  auto capture = std::make_unique<CAPTURE_FILE>("", &result, NameOfModelRef(11), rate, frames, 0);
  if (result != 0) return nullptr;
  std::vector<double> axes[3];
  for (std::vector<double>& a : axes) a.resize(size_t(frames));
  for (const MARKER_POSITION& m : kAddressPose) {
    const double p0[3] = {m.x, m.y, m.z};
    for (int f = 0; f < frames; ++f) {
      double p[3];
      motion.Apply(double(f) / rate, p0, p);
      for (int a = 0; a < 3; ++a) axes[a][size_t(f)] = p[a];
    }
    const int index = GetIndexOfPoint(11, m.marker);
    if (index < 0) return nullptr;
    capture->SetXRow(index, axes[0].data());
    capture->SetYRow(index, axes[1].data());
    capture->SetZRow(index, axes[2].data());
  }
  return capture;
}

// Overwrites stored bytes of a capture file (each kept as byte + 0x5A).
inline bool PatchCaptureFile(const std::string& path, long offset, const void* bytes, int n) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) return false;
  file.seekp(offset);
  const unsigned char* b = static_cast<const unsigned char*>(bytes);
  for (int i = 0; i < n; ++i) file.put(char(static_cast<unsigned char>(b[i] + 0x5A)));
  return bool(file);
}
