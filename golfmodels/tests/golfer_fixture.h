// Fixtures shared by the golfer multibody tests: built-in models, entity look-ups, a golfer at address.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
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

// The markers turned by degrees about the vertical axis through the origin.
inline std::vector<VECTOR3> Turned(const std::vector<VECTOR3>& markers, double degrees) {
  const double a = degrees * 3.141592653589793 / 180.0, c = std::cos(a), s = std::sin(a);
  std::vector<VECTOR3> turned;
  for (const VECTOR3& p : markers) turned.push_back({c * p.x + s * p.z, p.y, c * p.z - s * p.x});
  return turned;
}

// Everything a frame's fit and extraction leave in the model, in entity order:
// basic points, derived entities, coordinates, parameters' flags.
inline std::vector<double> FitState(const MULTIBODY_MODEL& model) {
  std::vector<double> state;
  const auto add = [&state](const GEOMETRIC_ENTITY& e) {
    state.insert(state.end(), {e.m_position.x, e.m_position.y, e.m_position.z, double(e.m_missing)});
  };
  for (int i = 0; i < model.GetBasicPointCount(); ++i) add(*model.GetBasicPointAt(i));
  for (int i = 0; i < model.GetDerivedEntityCount(); ++i) add(*model.GetDerivedEntityAt(i));
  for (int i = 0; i < model.GetCoordinateCount(); ++i)
    state.insert(state.end(),
                 {model.GetCoordinateAt(i)->m_value, double(model.GetCoordinateAt(i)->m_missing)});
  for (int i = 0; i < model.GetParameterCount(); ++i)
    state.push_back(double(model.GetParameterAt(i)->m_missing));
  return state;
}

// The fitting pass of a reconstruction, with estimation, over frames of model
// points (and their missing flags) on two models read and prepared alike:
// `kept` keeps each frame's fit across the calibration, `repeated` fits the
// frame again after it. Both must end every frame in the same state, bit for
// bit.
inline void ExpectTheKeptFitRepeats(MULTIBODY_MODEL& kept, MULTIBODY_MODEL& repeated,
                                    const std::vector<std::vector<VECTOR3>>& frames,
                                    const std::vector<std::vector<unsigned char>>& missing) {
  ASSERT_TRUE(kept.IsFitRepeatable());
  const int n = kept.GetBasicPointCount();
  std::vector<MODEL_PARAMETER> records(size_t(kept.GetParameterCount()));
  std::vector<double> flat;
  for (const VECTOR3& p : frames[0]) flat.insert(flat.end(), {p.x, p.y, p.z});
  for (MULTIBODY_MODEL* model : {&kept, &repeated}) {
    model->InitBasicPoints(n, flat.data(), records.data(), missing[0].data());
    model->ResetVectorContinuity();
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(testing::Message() << "frame " << f);
    const auto fit = [&](MULTIBODY_MODEL& model) {
      model.ClearMissingFlags();
      model.SetBasicPointsFromMarkers(int(f), n, frames[f].data(), records.data(), 1);
      model.SetBasicPointsMissing(missing[f].data());
      model.ComputeDerivedEntities();
    };
    for (MULTIBODY_MODEL* model : {&kept, &repeated}) {
      fit(*model);
      model->ComputeParameters();
    }
    kept.KeepFit();
    kept.CalibrateModel();
    kept.CalibrateBodies();
    kept.RestoreFit();
    repeated.CalibrateModel();
    repeated.CalibrateBodies();
    fit(repeated);
    kept.ExtractJointCoordinates();
    repeated.ExtractJointCoordinates();
    EXPECT_EQ(FitState(kept), FitState(repeated));
  }
}

}  // namespace golfer_test
