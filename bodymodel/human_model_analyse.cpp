// HUMAN_MODEL: the analysis pipeline (resampling, pose and velocity passes, centre of gravity, foot forces) and its queries.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <new>
#include <vector>

#include "bodymodel/human_model.h"
#include "bodymodel/prefetch_p.h"
#include "core/body_segment.h"
#include "core/double_pair.h"
#include "core/gap_curve.h"
#include "core/local_frame.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"

namespace {

constexpr double kForceCutoffHz = 6.0;
constexpr int kPadStart = 20;
constexpr int kPadEnd = 5;

// Where the pose pass reads a body's pose: its local frame's rotation and
// origin (the frame and the entity of its origin are fixed once the model is
// read); no rotation for a body without a frame.
struct POSE_SOURCE {
  const MAT33* rotation;
  const VECTOR3* origin;
};

POSE_SOURCE PoseSourceOf(const BODY_SEGMENT& body) {
  const LOCAL_FRAME* frame = body.GetFrame();
  if (!frame) return {nullptr, nullptr};
  return {&frame->m_rotation, frame->GetOrigin()};
}

// Rows 0 to 2 of the row-major [R t; 0 0 0 1] of a body's local frame; the
// identity for a body without a frame. Each entry is written once, two a
// store: the pose store is the largest array the pass writes. Streamed, the
// stores go past the cache (m on a 16-byte boundary), as the poses are read
// again only once the analysis is over.
template <bool kStreamed>
void BodyPose(const POSE_SOURCE& source, double m[12]) {
  const auto store = [m](int i, DOUBLE_PAIR pair) {
    if constexpr (kStreamed)
      StreamPair(m + 2 * i, pair);
    else
      StorePair(m + 2 * i, pair);
  };
  if (!source.rotation) {
    static constexpr double kIdentity[12] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0,
                                             0.0, 0.0, 0.0, 0.0, 1.0, 0.0};
    for (int i = 0; i < 6; ++i) store(i, LoadPair(kIdentity + 2 * i));
    return;
  }
  const MAT33& rotation = *source.rotation;
  const VECTOR3 t = source.origin ? *source.origin : VECTOR3{};
  const double origin[3] = {t.x, t.y, t.z};
  for (int r = 0; r < 3; ++r) {
    store(2 * r, MakePair(rotation(r, 0), rotation(r, 1)));
    store(2 * r + 1, MakePair(rotation(r, 2), origin[r]));
  }
}

// One joint coordinate's samples and derivatives, read straight from its
// curve in the frame loops.
struct COORDINATE_SOURCE {
  const double* values;
  const double* rates;
  int rateCount;
  const double* rates2;
  int rate2Count;
  MODEL_COORDINATE* coordinate;
};

// Every eighth sample, each coordinate's sample 8 on is fetched into the
// cache: addresses 64 bytes apart touch every line of an array once, each at
// least a sample before it is read (the curves are too many for the
// processor to follow on its own); with rates, their arrays too.
void PrefetchAhead(const std::vector<COORDINATE_SOURCE>& sources, int s, int readable,
                   bool rates) {
  if ((s & 7) != 0 || s + 8 >= readable) return;
  for (const COORDINATE_SOURCE& source : sources) {
    PrefetchLine(source.values + s + 8);
    if (!rates) continue;
    PrefetchLine(source.rates + s + 8);
    PrefetchLine(source.rates2 + s + 8);
  }
}

// The curves a frame loop fills, one value each per sample from sample 0 on,
// written straight into their arrays. Each curve is emptied and given room
// for every sample first (Allocate), so no write grows it; when the writer
// goes, whether the loop ended, returned or raised, each curve holds the
// samples written so far, as SetValue sample after sample would leave it.
class SAMPLE_WRITER {
 public:
  SAMPLE_WRITER(std::initializer_list<CURVE_TEMPL*> curves, int samples) {
    assert(curves.size() <= kMaxCurves);
    for (CURVE_TEMPL* curve : curves) {
      curve->Allocate(samples);
      m_curves[m_count] = curve;
      m_data[m_count] = curve->GetData();
      ++m_count;
    }
  }
  ~SAMPLE_WRITER() {
    for (int i = 0; i < m_count; ++i) m_curves[i]->SetLength(m_written);
  }
  SAMPLE_WRITER(const SAMPLE_WRITER&) = delete;
  SAMPLE_WRITER& operator=(const SAMPLE_WRITER&) = delete;

  // Sample s (the next one) of every curve, in the order given.
  void Write(int s, const double* values) {
    for (int i = 0; i < m_count; ++i) m_data[i][s] = values[i];
    m_written = s + 1;
  }

 private:
  static constexpr size_t kMaxCurves = 4;
  CURVE_TEMPL* m_curves[kMaxCurves] = {};
  double* m_data[kMaxCurves] = {};
  int m_count = 0;
  int m_written = 0;
};

// A derivative sample, 0 where the curve has none.
double RateAt(const double* rates, int count, int s) {
  return rates && s < count ? rates[s] : 0.0;
}

}  // namespace

bool HUMAN_MODEL::Analyse() {
  if (m_state != 2) return false;
  try {
    MULTIBODY_MODEL& mb = *m_multibody;
    const int c = m_coordinateCount;
    const int k = m_parameterCount;
    const int n = m_samplesPerFrame;
    const double period = mb.GetFramePeriod();
    for (int j = 0; j < k; ++j) m_finalParameters[j].SetPeriod(period);
    for (int j = 0; j < c; ++j) m_coordinateCurves[j].SetPeriod(period);

    if (n > 1 && !m_resampled) {
      m_frameCount = (m_frameCount - 1) * n + 1;
      const double finer = period / n;
      mb.SetFramePeriod(finer);
      for (int j = 0; j < c; ++j) {
        GAP_CURVE& curve = m_coordinateCurves[j];
        curve.Resample(curve, n);
        if (m_sport.coordinateDerivatives) {
          curve.EvaluateVelocities(finer);
          curve.EvaluateAccelerations(finer);
        }
        curve.SetPeriod(finer);
      }
      for (int j = 0; j < k; ++j) {
        m_finalParameters[j].Resample(m_finalParameters[j], n);
        m_finalParameters[j].SetPeriod(finer);
      }
      m_resampled = true;
      // The inserted frame follows the finer numbering so that it still lies
      // at the impact time.
      if (m_impactFrame != -1) m_impactFrame = int(m_impactTime * GetFrameRate()) + 2;
    }

    mb.CalibrateModel();
    mb.CalibrateBodies();
    if (!NormalizeEulerParameters()) return false;

    const int samples = m_frameCount;
    const int bodies = m_bodyCount;
    const int points = m_pointCount;
    const int basic = mb.GetBasicPointCount();
    const int derived = mb.GetDerivedPointCount();
    // The frame loops read every coordinate curve up to the shortest one's
    // count without checks; a curve shorter than the samples raises its index
    // error at the first sample it lacks, as a checked read would.
    std::vector<COORDINATE_SOURCE> sources(static_cast<size_t>(c));
    int readable = samples;
    for (int j = 0; j < c; ++j) {
      const GAP_CURVE& curve = m_coordinateCurves[j];
      sources[size_t(j)] = {curve.GetData(), nullptr, 0, nullptr, 0, mb.GetCoordinateAt(j)};
      readable = std::min(readable, curve.GetCount());
    }
    const auto checkReadable = [&](int s) {
      if (s < readable) return;
      for (int j = 0; j < c; ++j) m_coordinateCurves[j].CheckIndex(s);
    };
    // The model's basic points, looked up once for both frame loops.
    std::vector<const GEOMETRIC_ENTITY*> basicPoints(size_t(basic > 0 ? basic : 0));
    for (int q = 0; q < basic; ++q) basicPoints[size_t(q)] = mb.GetBasicPointAt(q);
    std::vector<POSE_SOURCE> poseSources(size_t(bodies > 0 ? bodies : 0));
    for (int b = 0; b < bodies; ++b) poseSources[size_t(b)] = PoseSourceOf(*mb.GetBodyAt(b));
    // Pose pass (its block ends the writer of the centre of gravity).
    const bool streamPoses = bodies > 0 && CanStreamTo(m_poses.get());
    {
      SAMPLE_WRITER cogPositions({m_cogPosition.GetXCurve(), m_cogPosition.GetYCurve(),
                                  m_cogPosition.GetZCurve()},
                                 samples);
      for (int s = 0; s < samples; ++s) {
        checkReadable(s);
        for (const COORDINATE_SOURCE& source : sources) source.coordinate->m_value = source.values[s];
        PrefetchAhead(sources, s, readable, false);
        // This sample's rows of the stores are written below, after the
        // multibody model has moved: their lines are asked for now.
        const size_t row = size_t(s) * size_t(points);
        PrefetchForRead(m_pointPositions.data() + row, size_t(basic) * sizeof(VECTOR3));
        mb.UpdateJointPositions();
        const VECTOR3 cog = mb.ComputeCentreOfGravity();
        const double cogValues[3] = {cog.x, cog.y, cog.z};
        cogPositions.Write(s, cogValues);
        for (int b = 0; b < bodies; ++b) {
          if (streamPoses)
            BodyPose<true>(poseSources[size_t(b)], PoseAt(s, b).data());
          else
            BodyPose<false>(poseSources[size_t(b)], PoseAt(s, b).data());
        }
        for (int q = 0; q < basic; ++q)
          m_pointPositions[row + size_t(q)] = basicPoints[size_t(q)]->m_position;
      }
    }

    if (streamPoses) EndStreaming();

    // The final curves are finished: their statistics are computed afresh
    // on first use.
    m_finalStatistics.assign(size_t(k), KEPT_VALUE{});
    m_finalMeans.assign(size_t(k), KEPT_VALUE{});
    m_posesReady = true;

    if (m_sport.coordinateDerivatives) {
      const double h = mb.GetFramePeriod();
      if (m_sport.coordinateFilter) {
        // Each curve at its own period and cut-off, in order; the curves of a
        // run of one period several at a time.
        std::vector<CURVE_TEMPL*> run;
        std::vector<double> cutoffs;
        for (int j = 0; j < c;) {
          const double period = m_coordinateCurves[j].GetPeriod();
          run.clear();
          cutoffs.clear();
          do {
            run.push_back(&m_coordinateCurves[j]);
            cutoffs.push_back(m_coordinateCurves[j].GetCutoffHz());
          } while (++j < c && m_coordinateCurves[j].GetPeriod() == period);
          CURVE_TEMPL::FilterPaddedGroup(run.data(), int(run.size()), period, cutoffs.data(),
                                         kPadStart, kPadEnd);
        }
      }
      if (!NormalizeEulerParameters()) return false;
      for (int j = 0; j < c; ++j) {
        m_coordinateCurves[j].EvaluateVelocities(h);
        m_coordinateCurves[j].EvaluateAccelerations(h);
      }
      std::vector<const GEOMETRIC_ENTITY*> derivedPoints(size_t(derived > 0 ? derived : 0));
      for (int d = 0; d < derived; ++d) derivedPoints[size_t(d)] = mb.GetDerivedPoint(d);
      // Filtering and differentiating rewrote the curves: their arrays again.
      for (int j = 0; j < c; ++j) {
        const GAP_CURVE& curve = m_coordinateCurves[j];
        sources[size_t(j)] = {curve.GetData(),       curve.GetVelocities(),
                              curve.GetVelocityCount(), curve.GetAccelerations(),
                              curve.GetAccelerationCount(), mb.GetCoordinateAt(j)};
      }
      // Whether every curve has both derivatives at every sample, as it has
      // after differentiating: the frame loop then reads them unchecked.
      const auto hasRates = [samples](const COORDINATE_SOURCE& source) {
        return source.rates && source.rateCount >= samples && source.rates2 &&
               source.rate2Count >= samples;
      };
      const bool allRates = std::all_of(sources.begin(), sources.end(), hasRates);
      // Velocity pass (its block ends the writers of the centre of gravity
      // and of the foot forces).
      {
        SAMPLE_WRITER cogVelocities({m_cogVelocity.GetXCurve(), m_cogVelocity.GetYCurve(),
                                     m_cogVelocity.GetZCurve()},
                                    samples);
        SAMPLE_WRITER cogAccelerations({m_cogAcceleration.GetXCurve(),
                                        m_cogAcceleration.GetYCurve(),
                                        m_cogAcceleration.GetZCurve()},
                                       samples);
        // Forces of feet 0 and 1, then their second channels.
        SAMPLE_WRITER footForces(
            {&m_footForce[0], &m_footForce[1], &m_footForce2[0], &m_footForce2[1]}, samples);
        for (int s = 0; s < samples; ++s) {
          checkReadable(s);
          if (allRates) {
            for (const COORDINATE_SOURCE& source : sources) {
              MODEL_COORDINATE& q = *source.coordinate;
              q.m_value = source.values[s];
              q.m_rate = source.rates[s];
              q.m_rate2 = source.rates2[s];
            }
          } else {
            for (const COORDINATE_SOURCE& source : sources) {
              MODEL_COORDINATE& q = *source.coordinate;
              q.m_value = source.values[s];
              q.m_rate = RateAt(source.rates, source.rateCount, s);
              q.m_rate2 = RateAt(source.rates2, source.rate2Count, s);
            }
          }
          if (allRates) PrefetchAhead(sources, s, readable, true);
          const size_t row = size_t(s) * size_t(points);
          for (const std::vector<VECTOR3>* store :
               {&m_pointPositions, &m_pointVelocities, &m_pointAccelerations})
            PrefetchForRead(store->data() + row, size_t(points) * sizeof(VECTOR3));
          mb.UpdatePointKinematics();
          if (!AnalysisCheck(s + 1)) {
            RecordError(kAnalyseFailed);
            return false;
          }
          const VECTOR3 v = mb.ComputeCentreOfGravityVelocity();
          const double velocity[3] = {v.x, v.y, v.z};
          cogVelocities.Write(s, velocity);
          const VECTOR3 a = mb.ComputeCentreOfGravityAcceleration();
          const double acceleration[3] = {a.x, a.y, a.z};
          cogAccelerations.Write(s, acceleration);
          double forces[4] = {0.0, 0.0, 0.0, 0.0};
          mb.ComputeFootForces(forces);
          footForces.Write(s, forces);
          for (int q = 0; q < basic; ++q) {
            const GEOMETRIC_ENTITY& e = *basicPoints[size_t(q)];
            m_pointPositions[row + size_t(q)] = e.m_position;
            m_pointVelocities[row + size_t(q)] = e.m_velocity;
            m_pointAccelerations[row + size_t(q)] = e.m_acceleration;
          }
          for (int d = 0; d < derived; ++d) {
            const GEOMETRIC_ENTITY& e = *derivedPoints[size_t(d)];
            const size_t at = row + size_t(basic) + size_t(d);
            m_pointPositions[at] = e.m_position;
            m_pointVelocities[at] = e.m_velocity;
            m_pointAccelerations[at] = e.m_acceleration;
          }
        }
      }
      if (m_sport.coordinateFilter) {
        // Foot 1's second channel, then foot 0's.
        const double cutoffs[2] = {kForceCutoffHz, kForceCutoffHz};
        CURVE_TEMPL::FilterPaddedPair(m_footForce2[1], m_footForce2[0], h, cutoffs, kPadStart,
                                      kPadEnd);
      }
    }

    if (m_inverseDynamicsSwitch && !ComputeInverseDynamics()) return false;
    if (m_energySwitch && !ComputeEnergies()) return false;
    m_cogHeights.assign(size_t(samples), 0.0);
    m_cogPosition.GetY(m_cogHeights.data());
    const bool result = AnalysisHook();
    if (result) m_state = 3;
    return result;
  } catch (...) {
    RecordError(kAnalyseFailed);
    return false;
  }
}

// Euler parameters e0..e3 of one joint describe a rotation only as a unit
// quaternion; filtering and resampling take them off the unit sphere.
bool HUMAN_MODEL::NormalizeEulerParameters() {
  const MULTIBODY_MODEL& mb = *m_multibody;
  for (int r = 0; r < mb.GetEulerIndexCount(); ++r) {
    const std::array<int, 4>& idx = mb.GetEulerIndices(r);
    bool valid = true;
    for (int i : idx) valid = valid && i >= 0 && i < m_coordinateCount;
    if (!valid) continue;
    GAP_CURVE* e[4] = {&m_coordinateCurves[idx[0]], &m_coordinateCurves[idx[1]],
                       &m_coordinateCurves[idx[2]], &m_coordinateCurves[idx[3]]};
    int count = e[0]->GetCount();
    for (int i = 1; i < 4; ++i) count = std::min(count, e[i]->GetCount());
    for (int s = 0; s < count; ++s) {
      double sum = 0.0;
      for (GAP_CURVE* curve : e) sum += curve->UncheckedAt(s) * curve->UncheckedAt(s);
      const double norm = std::sqrt(sum);
      // A zero quadruple has no direction to keep.
      if (!(norm > 0.0)) continue;
      for (GAP_CURVE* curve : e) curve->UncheckedAt(s) /= norm;
    }
  }
  return true;
}

bool HUMAN_MODEL::ComputeEnergies() {
  MULTIBODY_MODEL& mb = *m_multibody;
  m_potentialEnergy = std::make_unique<DCURVE_TEMPL>(LABEL("Potential", 0), m_frameCount);
  m_kineticEnergy = std::make_unique<DCURVE_TEMPL>(LABEL("Kinetic", 0), m_frameCount);
  for (int s = 0; s < m_frameCount; ++s) {
    for (int j = 0; j < m_coordinateCount; ++j) {
      const GAP_CURVE& curve = m_coordinateCurves[j];
      MODEL_COORDINATE& q = *mb.GetCoordinateAt(j);
      q.m_value = curve.At(s);
      q.m_rate = RateAt(curve.GetVelocities(), curve.GetVelocityCount(), s);
      q.m_rate2 = RateAt(curve.GetAccelerations(), curve.GetAccelerationCount(), s);
    }
    mb.UpdateJointKinematics();
    m_potentialEnergy->At(s) = mb.ComputePotentialEnergy();
    m_kineticEnergy->At(s) = mb.ComputeKineticEnergy();
  }
  return true;
}

bool HUMAN_MODEL::GetFootForce(int frame, int foot, double* out) {
  try {
    if (frame < 1 || frame > m_frameCount) {
      RecordError(kBadFrame);
      return false;
    }
    if (foot != 0 && foot != 1) {
      RecordError(kBadFoot);
      return false;
    }
    *out = m_footForce[foot].At(frame - 1);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetFootForce2(int frame, int foot, double* out) {
  try {
    if (frame < 1 || frame > m_frameCount) {
      RecordError(kBadFrame);
      return false;
    }
    if (foot != 0 && foot != 1) {
      RecordError(kBadFoot);
      return false;
    }
    *out = m_footForce2[foot].At(frame - 1);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetFootForceSeries(int foot, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetFootForce(f, foot, out + (f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetFootForce2Series(int foot, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetFootForce2(f, foot, out + (f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetFootForce2Extreme(int foot, double* out) {
  try {
    if (foot != 0 && foot != 1) {
      RecordError(kBadFoot);
      return false;
    }
    *out = m_footForce2[foot].Max();
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}
