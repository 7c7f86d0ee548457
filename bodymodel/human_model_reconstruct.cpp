// HUMAN_MODEL: reconstruction of all frames, the two-pass fit of the multibody model to the markers.
#include <algorithm>
#include <new>
#include <vector>

#include "bodymodel/human_model.h"
#include "core/gap_curve.h"
#include "core/gap_trajectory3d.h"
#include "core/model_parameter.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"

namespace {

constexpr double kMarkerCutoffHz = 6.0;
constexpr int kPadStart = 20;
constexpr int kPadEnd = 5;

}  // namespace

// Two passes over the frames: the first estimates the model parameters
// (segment lengths and widths) frame by frame and reduces each to its
// statistic, which the second pass holds fixed while it fits every frame and
// extracts the joint coordinates. Gaps in the coordinate and parameter curves
// are bridged afterwards when the sport asks for it.
bool HUMAN_MODEL::Reconstruct() {
  if (m_state != 1) return false;
  try {
    MULTIBODY_MODEL& mb = *m_multibody;
    const double period = mb.GetFramePeriod();
    if (m_sport.fillMarkerGaps)
      for (const std::unique_ptr<GAP_TRAJECTORY3D>& t : m_markerTrajectories)
        if (t) t->FillGaps(false);
    if (m_sport.markerPreFilter) {
      // Every marker's x, y and z in turn, as each trajectory's Filter takes
      // them, filtered several curves at a time.
      std::vector<CURVE_TEMPL*> axes;
      axes.reserve(3 * m_markerTrajectories.size());
      for (const std::unique_ptr<GAP_TRAJECTORY3D>& t : m_markerTrajectories)
        if (t) axes.insert(axes.end(), {t->GetXCurve(), t->GetYCurve(), t->GetZCurve()});
      const std::vector<double> cutoffs(axes.size(), kMarkerCutoffHz);
      CURVE_TEMPL::FilterPaddedGroup(axes.data(), int(axes.size()), period, cutoffs.data(),
                                     kPadStart, kPadEnd);
    }
    const int c = mb.GetCoordinateCount();
    const int p = mb.GetBasicPointCount();
    const int b = mb.GetBodyCount();
    if (c == 0 || p == 0 || b == 0) {
      m_state = 2;
      return true;
    }

    const int n = int(m_markerTrajectories.size());
    const int frames = m_frameCount;
    const int k = mb.GetParameterCount();
    std::vector<VECTOR3> positions;
    std::vector<double> flat;
    std::vector<unsigned char> missing;
    std::vector<const TRAJECTORY3D*> trajectories;
    try {
      positions.resize(size_t(n));
      flat.resize(3 * size_t(n));
      missing.resize(size_t(n));
      trajectories.resize(size_t(n));
    } catch (const std::bad_alloc&) {
      RecordError(kOutOfMemory);
      return false;
    }
    for (int i = 0; i < n; ++i) trajectories[size_t(i)] = m_markerTrajectories[size_t(i)].get();
    // Each marker's axes, read directly for the frames all three hold; past
    // them GetPoint raises the trajectory's index error. The fit only reads
    // the trajectories, so the arrays stay where they are.
    struct MARKER_AXES {
      const GAP_TRAJECTORY3D* trajectory = nullptr;
      const double* x = nullptr;
      const double* y = nullptr;
      const double* z = nullptr;
      int frames = 0;
    };
    std::vector<MARKER_AXES> markers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const GAP_TRAJECTORY3D* t = m_markerTrajectories[size_t(i)].get();
      if (!t) continue;
      const CURVE_TEMPL& x = *t->GetXCurve();
      const CURVE_TEMPL& y = *t->GetYCurve();
      const CURVE_TEMPL& z = *t->GetZCurve();
      markers[size_t(i)] = {t, x.GetData(), y.GetData(), z.GetData(),
                            std::min({x.GetCount(), y.GetCount(), z.GetCount()})};
    }
    const auto pointAt = [](const MARKER_AXES& m, int f) {
      if (!m.trajectory) return VECTOR3{};
      return f < m.frames ? VECTOR3{m.x[f], m.y[f], m.z[f]} : m.trajectory->GetPoint(f);
    };
    const auto missingAt = [](const MARKER_AXES& m, int f) -> unsigned char {
      return m.trajectory ? (m.trajectory->IsMissing(f) ? 1 : 0) : 1;
    };
    // The markers of frame f as points (the fitting pass) or as x, y, z in a
    // row per marker (the parameter pass).
    const auto readFrame = [&](int f) {
      for (int i = 0; i < n; ++i) {
        positions[size_t(i)] = pointAt(markers[size_t(i)], f);
        missing[size_t(i)] = missingAt(markers[size_t(i)], f);
      }
    };
    const auto readFrameFlat = [&](int f) {
      for (int i = 0; i < n; ++i) {
        const VECTOR3 p = pointAt(markers[size_t(i)], f);
        flat[3 * size_t(i)] = p.x;
        flat[3 * size_t(i) + 1] = p.y;
        flat[3 * size_t(i) + 2] = p.z;
        missing[size_t(i)] = missingAt(markers[size_t(i)], f);
      }
    };

    for (int j = 0; j < k; ++j) {
      const MODEL_PARAMETER& q = *mb.GetParameterAt(j);
      m_finalParameters[j].SetParameter(q.m_statistic, q.m_name, q.m_value, q.m_missing);
      m_firstPassParameters[j].SetParameter(q.m_statistic, q.m_name, q.m_value, q.m_missing);
      m_finalParameters[j].SetName(q.m_name);
      m_firstPassParameters[j].SetName(q.m_name);
    }
    for (int j = 0; j < c; ++j) {
      MODEL_COORDINATE& q = *mb.GetCoordinateAt(j);
      q.m_value = 0.0;
      m_coordinateCurves[j].SetName(q.m_name);
      m_coordinateCurves[j].SetCutoffHz(q.m_cutoff);
      m_coordinateCurves[j].SetPeriod(period);
    }
    if (!ReconstructCheck()) return false;
    // Every curve takes its full length and its flags at once, so the frame
    // loops only write samples and flags: the samples are not zeroed first,
    // each is written by its pass. Should a pass stop early, the samples it
    // did not reach are set to 0.0 on the way out, as zeroed curves would
    // have held them.
    const auto presize = [frames](GAP_CURVE& curve) {
      curve.SetCountForOverwrite(frames);
      curve.SetGap(false, frames - 1);
    };
    struct UNREACHED_SAMPLES {
      HUMAN_MODEL& model;
      int k, c, frames;
      // The frames each set of curves holds.
      int firstPassDone = 0, finalDone = 0, coordinatesDone = 0;
      ~UNREACHED_SAMPLES() {
        const auto zero = [this](GAP_CURVE& curve, int from) {
          std::fill(curve.GetData() + from, curve.GetData() + frames, 0.0);
        };
        for (int j = 0; j < k && firstPassDone < frames; ++j)
          zero(model.m_firstPassParameters[j], firstPassDone);
        for (int j = 0; j < k && finalDone < frames; ++j) zero(model.m_finalParameters[j], finalDone);
        for (int j = 0; j < c && coordinatesDone < frames; ++j)
          zero(model.m_coordinateCurves[j], coordinatesDone);
      }
    };
    for (int j = 0; j < k; ++j) {
      presize(m_firstPassParameters[j]);
      presize(m_finalParameters[j]);
    }
    for (int j = 0; j < c; ++j) presize(m_coordinateCurves[j]);
    UNREACHED_SAMPLES unreached{*this, k, c, frames};
    // The model's parameters, looked up once for the frame loops.
    std::vector<const MODEL_PARAMETER*> parameters(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j) parameters[size_t(j)] = mb.GetParameterAt(j);

    // First pass: the parameters of every frame, measured on the markers; the
    // records keep the last frame's (InitBasicPoints frame by frame, the
    // records copied once).
    for (int f = 0; f < frames; ++f) {
      readFrameFlat(f);
      mb.ComputeFromBasicPoints(n, flat.data(), missing.data());
      for (int j = 0; j < k; ++j) {
        const MODEL_PARAMETER& q = *parameters[size_t(j)];
        m_firstPassParameters[j].SetUnchecked(q.m_value, q.m_missing != 0, f);
      }
      unreached.firstPassDone = f + 1;
    }
    if (frames > 0) mb.CopyParameters(m_calibratedParameters.get());
    for (int j = 0; j < k; ++j)
      m_calibratedParameters[j].m_value = m_firstPassParameters[j].ComputeStatistic();

    if (m_laterality == 1 || m_laterality == 3)
      mb.PrepareTrajectories(n, frames, trajectories.data(), 1, m_estimationSwitch);
    else if (m_laterality == 0 || m_laterality == 2)
      mb.PrepareTrajectories(n, frames, trajectories.data(), 0, m_estimationSwitch);
    if (m_sport.resetContinuity) mb.ResetVectorContinuity();

    // Second pass: fit every frame with the calibrated parameters, measure the
    // frame's parameters, calibrate the model with them and extract the joint
    // coordinates of the fit. A model whose fit repeats keeps it across the
    // calibration; another fits the frame again.
    const bool keepFit = mb.IsFitRepeatable();
    struct FIT_PASS {
      MULTIBODY_MODEL& model;
      explicit FIT_PASS(MULTIBODY_MODEL& m) : model(m) { model.BeginFitPass(); }
      ~FIT_PASS() { model.EndFitPass(); }
    };
    // The basic points of frame f from its markers, then the derived entities.
    const auto fitFrame = [&](int f) {
      mb.ClearMissingFlags();
      mb.SetBasicPointsFromMarkers(f, n, positions.data(), m_calibratedParameters.get(),
                                   m_estimationSwitch);
      mb.SetBasicPointsMissing(missing.data());
      mb.ComputeDerivedEntities();
    };
    {
      const FIT_PASS pass(mb);
      for (int f = 0; f < frames; ++f) {
        readFrame(f);
        fitFrame(f);
        mb.ComputeParameters();
        for (int j = 0; j < k; ++j) {
          const MODEL_PARAMETER& q = *parameters[size_t(j)];
          m_finalParameters[j].SetUnchecked(q.m_value, q.m_missing != 0, f);
        }
        unreached.finalDone = f + 1;
        if (keepFit) {
          mb.KeepFit();
          mb.CalibrateModel();
          mb.CalibrateBodies();
          mb.RestoreFit();
        } else {
          mb.CalibrateModel();
          mb.CalibrateBodies();
          fitFrame(f);
        }
        mb.ExtractJointCoordinates();
        for (int j = 0; j < c; ++j) {
          const MODEL_COORDINATE& q = *mb.GetCoordinateAt(j);
          m_coordinateCurves[j].SetUnchecked(q.m_value, q.m_missing != 0, f);
        }
        unreached.coordinatesDone = f + 1;
      }
    }
    missing.clear();

    if (m_sport.fillCoordinateGaps) {
      for (int j = 0; j < c; ++j) {
        m_coordinateCurves[j].FillGaps();
        m_coordinateCurves[j].ClearGaps();
      }
    }
    if (m_sport.fillParameterGaps) {
      for (int j = 0; j < k; ++j) {
        m_finalParameters[j].FillGaps();
        m_finalParameters[j].ClearGaps();
      }
    }
    for (int j = 0; j < k; ++j) mb.GetParameterAt(j)->m_value = m_finalParameters[j].ComputeStatistic();
    if (m_sport.coordinateDerivatives) {
      for (int j = 0; j < c; ++j) {
        m_coordinateCurves[j].EvaluateVelocities(period);
        m_coordinateCurves[j].EvaluateAccelerations(period);
      }
    }

    readFrame(0);
    ComputeFootPoints(positions.data());
    ComputeClubPoints(positions.data());
    if (m_sport.setupBodiesAfterReconstruct) SetupBodies();
    m_state = 2;
    return true;
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  } catch (...) {
    RecordError(kReconstructFailed);
    return false;
  }
}

void HUMAN_MODEL::ComputeFootPoints(const VECTOR3* positions) {
  int l = -1;
  int r = -1;
  if (!FindModelPoint("LTopFootP", &l) || !FindModelPoint("RTopFootP", &r)) return;
  const int n = int(m_markerTrajectories.size());
  if (l >= n || r >= n) return;
  const VECTOR3& pl = positions[l];
  const VECTOR3& pr = positions[r];
  m_modelOrigin[0] = 0.5 * (pr.x + pl.x);
  m_modelOrigin[1] = 0.5 * (pr.y + pl.y) - 80.0;
  m_modelOrigin[2] = 0.5 * (pr.z + pl.z);
}
