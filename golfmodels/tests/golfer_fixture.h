// Fixtures shared by the golfer multibody tests: built-in models, entity look-ups, a golfer at address.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/derived_points.h"
#include "core/multibody_model.h"
#include "core/vector3.h"

namespace golfer_test {

// A model read from its built-in definition for a marker-set model id (11 the
// golfer, 41 the forearm golfer), sampled at 200 frames per second.
template <class Model>
std::unique_ptr<Model> BuiltIn(int modelId) {
  auto model = std::make_unique<Model>();
  model->SetFramePeriod(0.005);
  EXPECT_EQ(model->Read(nullptr, modelId), 0);
  return model;
}

// Position of a named point; the origin (and a failure) when there is none.
inline VECTOR3 Position(const MULTIBODY_MODEL& model, const char* name) {
  const GEOMETRIC_ENTITY* e = model.FindEntity(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? e->m_position : VECTOR3{};
}

inline TRIAD_POINT& Triad(const MULTIBODY_MODEL& model, const char* name) {
  return dynamic_cast<TRIAD_POINT&>(*model.FindDerivedEntity(name));
}

// Frame-0 markers of a golfer at address (y up, x from right to left, z
// forward), in basic-point order; toes 40 mm below the ankles.
inline std::vector<VECTOR3> AddressMarkers() {
  return {{-190, 1400, 0}, {190, 1400, 0},  {-200, 1100, 60}, {200, 1100, 60}, {0, 850, 300},
          {30, 700, 330},  {0, 500, 400},   {0, 1600, 100},   {0, 1700, 0},    {0, 1600, -100},
          {0, 1450, -30},  {0, 1000, -120}, {-150, 950, 0},   {-120, 500, 30}, {-120, 80, 0},
          {-120, 40, 180}, {150, 950, 0},   {120, 500, 30},   {120, 80, 0},    {120, 40, 180}};
}

// Segment lengths (mm) that give the reference posture a subject; the
// golfer's half-hip widths are its test's own.
inline void SetSubject(MULTIBODY_MODEL& model) {
  const struct {
    const char* name;
    double value;
  } kLengths[] = {{"HipWidthPAR", 200},        {"TorsoHeightPAR", 500},
                  {"MeanThighLengthPAR", 420}, {"MeanCalfLengthPAR", 420},
                  {"MeanFootLengthPAR", 160},  {"ShoulderWidthPAR", 380},
                  {"MeanArmLengthPAR", 300},   {"MeanForearmLengthPAR", 260},
                  {"NeckLengthPAR", 120},      {"RHipCentrePDist_PerpHipLinePAR", 110},
                  {"Head1PAR", 200},           {"Head4PAR", 100},
                  {"Head5PAR", 100},           {"Club1PAR", 400},
                  {"Club4PAR", 150},           {"Club5PAR", 40}};
  for (const auto& l : kLengths) model.GetParameter(l.name)->m_value = l.value;
}

}  // namespace golfer_test
