// GAP_TRAJECTORY3D.
#include "core/gap_trajectory3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "core/cubic_spline.h"

namespace {

// Not finite or 1e10 and more: two comparisons, both false for NaN.
bool IsNotSeen(double coordinate) {
  return !(coordinate < 1e10 && coordinate > -std::numeric_limits<double>::infinity());
}

}  // namespace

GAP_TRAJECTORY3D::GAP_TRAJECTORY3D(const LABEL& name, int frames) : DTRAJECTORY3D(name, frames) {}

GAP_TRAJECTORY3D::~GAP_TRAJECTORY3D() = default;

void GAP_TRAJECTORY3D::SetMissing(bool flag, int frame) {
  if (frame < 0 || frame >= GetFrameCount()) Error(2, "");
  if (frame >= m_flagCount) ResizeFlags();
  m_flags[frame] = flag ? 1 : 0;
}

void GAP_TRAJECTORY3D::ResizeFlags() {
  const int frames = GetFrameCount();
  std::unique_ptr<unsigned char[]> flags;
  try {
    flags = std::make_unique<unsigned char[]>(std::size_t(frames));
  } catch (const std::bad_alloc&) {
    Error(1, "");
  }
  if (m_flags) std::copy(m_flags.get(), m_flags.get() + std::min(m_flagCount, frames), flags.get());
  m_flags = std::move(flags);
  m_flagCount = frames;
}

// From the last frame down, so the first flag set sizes the array at once.
// The axes are read directly: an axis shorter than the x axis raises the
// index error that reading the last frame's point would.
void GAP_TRAJECTORY3D::FlagMissingFrames() {
  const int n = GetFrameCount();
  if (n <= 0) return;
  if (m_y->GetCount() < n || m_z->GetCount() < n) CURVE_TEMPL::Error(2);
  const double* x = m_x->GetData();
  const double* y = m_y->GetData();
  const double* z = m_z->GetData();
  for (int i = n - 1; i >= 0; --i)
    if (IsNotSeen(x[i]) || IsNotSeen(y[i]) || IsNotSeen(z[i])) SetMissing(true, i);
}

void GAP_TRAJECTORY3D::FillGaps(bool linear) {
  if (m_flagCount == 0) return;
  const int n = GetFrameCount();
  int firstPresent = -1, lastPresent = -1;
  for (int i = 0; i < n; ++i)
    if (!IsMissing(i)) {
      if (firstPresent < 0) firstPresent = i;
      lastPresent = i;
    }
  if (firstPresent < 0) return;  // nothing to interpolate from

  // Knots over the frame number; missing end frames repeat the nearest point.
  std::vector<double> t;
  std::vector<int> source;  // the frame whose point each knot takes
  t.reserve(n);
  source.reserve(n);
  if (IsMissing(0)) {
    t.push_back(0.0);
    source.push_back(firstPresent);
  }
  for (int i = 0; i < n; ++i)
    if (!IsMissing(i)) {
      t.push_back(i);
      source.push_back(i);
    }
  if (IsMissing(n - 1)) {
    t.push_back(n - 1);
    source.push_back(lastPresent);
  }

  // One spline per axis through that axis's knot values, evaluated at every
  // frame; writing a frame's coordinate axis by axis stores what SetPoint
  // would, and each axis is read before it is rewritten. At a knot the
  // spline's cubic gives back the knot's value (its weights there are 1 and
  // 0), so in place only the missing frames are evaluated: the present ones
  // already hold their knot values.
  const int mode = linear ? 0 : 1;
  const int knots = int(t.size());
  const int flagged = std::min(n, m_flagCount);
  std::vector<double> values;
  CURVE_TEMPL* curves[3] = {m_x.get(), m_y.get(), m_z.get()};
  for (CURVE_TEMPL* curve : curves) {
    values.resize(knots);
    for (int j = 0; j < knots; ++j) values[j] = curve->At(source[j]);
    const CUBIC_SPLINE spline(knots, t.data(), values.data(), 0.0, 0.0, mode);
    if (curve->GetCount() >= n) {  // every axis as long as the x axis: in place
      spline.EvaluateStepsWhere(0.0, 1.0, flagged, m_flags.get(), curve->GetData());
      continue;
    }
    values.resize(n);
    spline.EvaluateSteps(0.0, 1.0, n, values.data());
    for (int i = 0; i < n; ++i) curve->SetValue(values[i], i);
  }
}
