// HUMAN_MODEL: time and frame conversion, point series, speeds, resampling, measured markers and the user transform.
#include <cmath>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/human_model.h"
#include "catalogue/markalog.h"
#include "core/cubic_spline.h"
#include "core/gap_trajectory3d.h"
#include "core/multibody_model.h"
#include "core/num.h"

namespace {

// This is 3600 seconds over the 1609.344 metres of a mile, so a speed of 10 becomes about 22.37.
constexpr double kMetresPerSecondToMph = 2.236936292054;
constexpr double kVelocitySeriesCutoffHz = 3.0;
// Tied to the double[100] outputs and the 0.01 step in ResamplePoint, so all three must change
// together.
constexpr int kResampleCount = 100;

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

// Displayed frames count from 1, and the inserted impact frame pushes each later sample up by one.
// With a period of 0.01, m_impactFrame 5 and m_impactTime 0.034, frame 4 gives 0.03, frame 5 gives
// 0.034 and frame 6 gives 0.04. An m_impactFrame of -1 means no frame is inserted.
double HUMAN_MODEL::GetTimeOfFrame(int frame) {
  const double period = m_multibody ? m_multibody->GetFramePeriod() : 0.0;
  if (m_impactFrame == -1 || frame < m_impactFrame) return (frame - 1) * period;
  if (frame == m_impactFrame) return m_impactTime;
  return (frame - 2) * period;
}

// The displayed frame nearest to t: the nearest sample, or the inserted frame
// when the impact time lies strictly nearer. Inverse of GetTimeOfFrame at every
// displayed frame (an impact time that falls on a sample time gives that
// sample's frame).
int HUMAN_MODEL::GetFrameOfTime(double t) {
  const double period = m_multibody ? m_multibody->GetFramePeriod() : 0.0;
  // The negated test also catches a NaN period, and it keeps the division below from running on
  // zero.
  if (!(period > 0.0)) return 1;
  // Adding 1.5 before the floor rounds to the nearest sample and makes it 1-based: t = 0.036 at a
  // period of 0.01 gives floor(5.1) = 5. The result is not clamped to the frame range.
  const int sample = int(std::floor(t / period + 1.5));
  if (m_impactFrame == -1) return sample;
  const int shown = sample < m_impactFrame ? sample : sample + 1;
  // Distances are compared with the sample's own time, not with its displayed number. With the
  // impact at 0.034 in frame 5, t = 0.036 lies 0.002 from the impact and 0.004 from sample 5, so
  // the impact frame wins. A tie goes to the sample.
  if (std::fabs(t - m_impactTime) < std::fabs(t - (sample - 1) * period)) return m_impactFrame;
  return shown;
}

// Fills x, y, z triples, so out needs room for 3 x m_frameCount values. When a frame fails, the
// triples before it have already been written.
bool HUMAN_MODEL::GetPointPositionSeries(int point, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetPointPosition(f, point, out + 3 * size_t(f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

// Collects the per-frame velocities first and then low-pass filters each axis over the whole
// series. The values therefore differ from those of GetPointVelocity, and from the speeds below,
// which are built on the unfiltered velocities.
bool HUMAN_MODEL::GetPointVelocitySeries(int point, double* out) {
  try {
    const int n = m_frameCount;
    for (int f = 1; f <= n; ++f)
      if (!GetPointVelocity(f, point, out + 3 * size_t(f - 1))) return false;
    const double period = m_multibody->GetFramePeriod();
    std::vector<double> axis(size_t(n > 0 ? n : 0));
    for (int a = 0; a < 3; ++a) {
      // The filter works in place on one contiguous series, so each axis is gathered out of the
      // interleaved triples and scattered back afterwards.
      for (int f = 0; f < n; ++f) axis[size_t(f)] = out[3 * size_t(f) + size_t(a)];
      NumFilterPadded(axis.data(), n, period, kVelocitySeriesCutoffHz, 20, 5);
      for (int f = 0; f < n; ++f) out[3 * size_t(f) + size_t(a)] = axis[size_t(f)];
    }
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointAccelerationSeries(int point, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetPointAcceleration(f, point, out + 3 * size_t(f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

// Takes the length of the vector from GetPointVelocity, which has already scaled it by 0.001. On
// failure *out is left as it was.
bool HUMAN_MODEL::GetPointSpeed(int frame, int point, double* out) {
  try {
    double v[3];
    if (!GetPointVelocity(frame, point, v)) return false;
    *out = Length(v);
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointAccelerationMagnitude(int frame, int point, double* out) {
  try {
    double a[3];
    if (!GetPointAcceleration(frame, point, a)) return false;
    *out = Length(a);
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointSpeedMph(int frame, int point, double* out) {
  try {
    double speed = 0.0;
    if (!GetPointSpeed(frame, point, &speed)) return false;
    *out = speed * kMetresPerSecondToMph;
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointSpeedSeries(int point, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetPointSpeed(f, point, out + (f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointAccelerationMagnitudeSeries(int point, double* out) {
  try {
    for (int f = 1; f <= m_frameCount; ++f)
      if (!GetPointAccelerationMagnitude(f, point, out + (f - 1))) return false;
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointMeanSpeed(int point, double* out) {
  try {
    // Refusing an empty motion here keeps the division by m_frameCount below from being a division
    // by zero.
    if (m_frameCount < 1) return false;
    double sum = 0.0;
    for (int f = 1; f <= m_frameCount; ++f) {
      double speed = 0.0;
      if (!GetPointSpeed(f, point, &speed)) return false;
      sum += speed;
    }
    *out = sum / m_frameCount;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// axis 0..2 a position coordinate, 3 the speed. A cubic spline with flat ends
// through ((f - 1) T, value of frame f), sampled at 1 %, 2 %, ..., 100 % of
// [t0, t1].
bool HUMAN_MODEL::ResamplePoint(int point, int axis, double t0, double t1, double out[100]) {
  // The output, model and frame count are checked before the period is read and the spline is
  // built.
  if (!out || !m_multibody || m_frameCount < 1) return false;
  const int n = m_frameCount;
  const double period = m_multibody->GetFramePeriod();
  std::vector<double> x(static_cast<size_t>(n));
  std::vector<double> y(static_cast<size_t>(n));
  for (int f = 1; f <= n; ++f) {
    x[size_t(f - 1)] = (f - 1) * period;
    if (axis == 3) {
      if (!GetPointSpeed(f, point, &y[size_t(f - 1)])) return false;
    } else {
      double p[3];
      if (!GetPointPosition(f, point, p)) return false;
      // Any axis other than 3 is used directly as an index into p, so callers must pass 0, 1 or 2
      // here.
      y[size_t(f - 1)] = p[axis];
    }
  }
  const int mode = 1;
  const CUBIC_SPLINE spline(n, x.data(), y.data(), 0.0, 0.0, mode);
  // Counting from 1 leaves out t0 itself and ends exactly on t1: for t0 = 0.2 and t1 = 1.2, out[0]
  // is taken at 0.21 and out[99] at 1.2.
  for (int i = 1; i <= kResampleCount; ++i)
    out[i - 1] = spline.Evaluate(t0 + i * (t1 - t0) * 0.01);
  return true;
}

bool HUMAN_MODEL::ResamplePointX(int point, double t0, double t1, double out[100]) {
  return ResamplePoint(point, 0, t0, t1, out);
}

bool HUMAN_MODEL::ResamplePointY(int point, double t0, double t1, double out[100]) {
  return ResamplePoint(point, 1, t0, t1, out);
}

bool HUMAN_MODEL::ResamplePointZ(int point, double t0, double t1, double out[100]) {
  return ResamplePoint(point, 2, t0, t1, out);
}

bool HUMAN_MODEL::ResamplePointSpeed(int point, double t0, double t1, double out[100]) {
  return ResamplePoint(point, 3, t0, t1, out);
}

// out[(c x frames + f) x 3 + axis], c the catalogue index of model point j's
// marker (j itself without marker names); a point the catalogue does not know
// is skipped.
bool HUMAN_MODEL::GetMarkersInModelFrame(double* out) {
  try {
    if (!out) return false;
    const int count = int(m_markerTrajectories.size());
    for (int j = 0; j < count; ++j) {
      const GAP_TRAJECTORY3D* t = m_markerTrajectories[size_t(j)].get();
      // A skipped marker leaves its block of out untouched, so a caller who needs to recognise
      // gaps must fill the buffer beforehand.
      if (!t) continue;
      int c = j;
      if (!m_markerNames.empty())
        c = GetIndexOfPoint(m_markerModelId, m_markerNames[size_t(j)].c_str());
      if (c < 0) continue;
      const int frames = t->GetFrameCount();
      for (int f = 0; f < frames; ++f) {
        VECTOR3 p = t->GetPoint(f);
        // The origin is subtracted before the rotation, the same order GetPointPosition uses, so
        // the markers line up with the model points it returns.
        p.x -= m_modelOrigin[0];
        p.y -= m_modelOrigin[1];
        p.z -= m_modelOrigin[2];
        m_modelRotation.Transform(p);
        // The block stride is this trajectory's own frame count, so the layout holds only if the
        // trajectories have equal lengths. With 100 frames, c = 2 and f = 5 start at element (200
        // + 5) x 3 = 615.
        double* at = out + (size_t(c) * size_t(frames) + size_t(f)) * 3;
        at[0] = p.x;
        at[1] = p.y;
        at[2] = p.z;
      }
    }
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// Prefers the model's own trajectory and falls back to the capture file's rows when the name or
// its trajectory is absent. Neither path applies the model origin or rotation here. Any of x, y
// and z may be null to skip that axis.
bool HUMAN_MODEL::GetMarkerTrajectory(const char* marker, double* x, double* y, double* z) {
  if (!marker) return false;
  int i = -1;
  // The cast turns a negative index into a huge one, so the single bound check rejects it too.
  if (FindModelPoint(marker, &i) && size_t(i) < m_markerTrajectories.size() &&
      m_markerTrajectories[size_t(i)]) {
    const GAP_TRAJECTORY3D& t = *m_markerTrajectories[size_t(i)];
    if (x) t.GetX(x);
    if (y) t.GetY(y);
    if (z) t.GetZ(z);
    return true;
  }
  if (!m_motion) return false;
  const double* rx = m_motion->GetXRow(marker);
  const double* ry = m_motion->GetYRow(marker);
  const double* rz = m_motion->GetZRow(marker);
  // All three rows must exist, even when the caller asks for just one axis.
  if (!rx || !ry || !rz) return false;
  CAPTURE_HEADER header;
  m_motion->GetHeader(&header);
  const size_t frames = header.GetFrameCount();
  for (size_t f = 0; f < frames; ++f) {
    if (x) x[f] = rx[f];
    if (y) y[f] = ry[f];
    if (z) z[f] = rz[f];
  }
  return true;
}

// Clears the origin as well as the user's shift and rotation. Stored poses and points need no
// update, because the transform is applied when they are queried.
bool HUMAN_MODEL::ResetModelTransform() {
  for (int i = 0; i < 3; ++i) {
    m_modelOrigin[i] = 0.0;
    m_userTranslation[i] = 0.0;
  }
  m_modelRotation.Set(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);
  return true;
}

// Shifts add up over calls. ToModelFrame adds the sum after rotating, so a later RotateModel does
// not turn it.
bool HUMAN_MODEL::TranslateModel(const double d[3]) {
  for (int i = 0; i < 3; ++i) m_userTranslation[i] += d[i];
  return true;
}

bool HUMAN_MODEL::RotateModel(const double angles[3]) {
  MAT33 r;
  r.SetRotationXYZ({angles[0], angles[1], angles[2]});
  // Multiplying on the left applies the new turn after the earlier ones, about the fixed axes
  // rather than the already turned ones. Swapping the factors would change the result of
  // successive calls. The pivot is m_modelOrigin, which is subtracted before the rotation is
  // applied.
  m_modelRotation = r * m_modelRotation;
  return true;
}
