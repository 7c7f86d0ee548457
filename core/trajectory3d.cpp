// TRAJECTORY3D.
#include "core/trajectory3d.h"

#include <cmath>
#include <cstdio>

#include "core/error_exception.h"

// Keeps a point's path as three separate curves and forwards reading, writing, gap filling and
// filtering to them axis by axis. The constructors leave the curve pointers null, so a derived
// class has to create all three before samples are used. The SetPoint overloads meet in the one
// taking three doubles, and failures found here leave through Error as exceptions.
TRAJECTORY3D::TRAJECTORY3D() = default;

TRAJECTORY3D::TRAJECTORY3D(const LABEL& name) : m_name(name) {}

TRAJECTORY3D::~TRAJECTORY3D() = default;

void TRAJECTORY3D::Reset() {
  m_x.reset();
  m_y.reset();
  m_z.reset();
}

// Reset is virtual, so a derived class's override runs from here too.
void TRAJECTORY3D::Free() { Reset(); }

// The array must hold count minus first index values: with first index 2 and count 10, eight are
// taken.
void TRAJECTORY3D::SetX(const double* values) { m_x->SetValues(values, m_x->GetCount() - m_x->GetFirstIndex()); }
void TRAJECTORY3D::SetY(const double* values) { m_y->SetValues(values, m_y->GetCount() - m_y->GetFirstIndex()); }
void TRAJECTORY3D::SetZ(const double* values) { m_z->SetValues(values, m_z->GetCount() - m_z->GetFirstIndex()); }
void TRAJECTORY3D::GetX(double* out) const { m_x->GetValues(out); }
void TRAJECTORY3D::GetY(double* out) const { m_y->GetValues(out); }
void TRAJECTORY3D::GetZ(double* out) const { m_z->GetValues(out); }

double* TRAJECTORY3D::GetXYZ(double out[3], int frame) const {
  const VECTOR3 p = GetPoint(frame);
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  return out;
}

void TRAJECTORY3D::SetPoint(const VECTOR3& p, int frame) { SetPoint(p.x, p.y, p.z, frame); }

void TRAJECTORY3D::SetPoint(double x, double y, double z, int frame) {
  // Each curve is set on its own; if a later one throws, the earlier ones keep the new value.
  m_x->SetValue(x, frame);
  m_y->SetValue(y, frame);
  m_z->SetValue(z, frame);
}

void TRAJECTORY3D::SetPoint(const double xyz[3], int frame) { SetPoint(xyz[0], xyz[1], xyz[2], frame); }

// sum over start <= i < end of |p_i - q_i|, divided by end - start (0/0 = NaN
// for an empty range).
double TRAJECTORY3D::MeanDistWith(const TRAJECTORY3D& other, int end, int start) const {
  const int n = GetFrameCount();
  if (n != other.GetFrameCount()) Error(4, "");
  // end is exclusive, so end == n is allowed and the last frame read is n - 1.
  if (end > n || start < 0) Error(2, "");
  if (end < start) Error(6, "");
  double sum = 0.0;
  for (int i = start; i < end; ++i) {
    const VECTOR3 p = GetPoint(i), q = other.GetPoint(i);
    const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    sum += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  return sum / double(end - start);
}

void TRAJECTORY3D::SaveText(const char* path) const {
  std::FILE* file = std::fopen(path, "wt");
  if (!file) Error(5, "");
  // The x curve's range serves all three lines.
  const int first = m_x->GetFirstIndex(), n = GetFrameCount();
  bool ok = true;
  try {
    for (const CURVE_TEMPL* curve : {m_x.get(), m_y.get(), m_z.get()}) {
      // The first failed write clears ok, which ends this loop and skips the remaining output.
      for (int i = first; i < n && ok; ++i) ok = std::fprintf(file, "%6.8lf ", curve->At(i)) > 0;
      ok = ok && std::fputs("\n", file) >= 0;
    }
  } catch (...) {
    // At throws for a frame outside a curve's samples; the file must be closed before the
    // exception passes on.
    std::fclose(file);
    throw;
  }
  // Buffered text may reach the disk only at closing, so a full disk can first show here.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) Error(5, "Writing the file failed");
}

void TRAJECTORY3D::InterpolateGap(int from, int to) {
  m_x->InterpolateGap(from, to);
  m_y->InterpolateGap(from, to);
  m_z->InterpolateGap(from, to);
}

void TRAJECTORY3D::InterpolateGapFlatEnd(int from, int to) {
  m_x->InterpolateGapFlatEnd(from, to);
  m_y->InterpolateGapFlatEnd(from, to);
  m_z->InterpolateGapFlatEnd(from, to);
}

void TRAJECTORY3D::Filter(double period, double cutoff, int padStart, int padEnd) {
  // x and y are filtered in one paired call, which takes two cut-offs; z follows alone with the
  // same settings.
  const double cutoffs[2] = {cutoff, cutoff};
  CURVE_TEMPL::FilterPaddedPair(*m_x, *m_y, period, cutoffs, padStart, padEnd);
  m_z->FilterPadded(period, cutoff, padStart, padEnd);
}

void TRAJECTORY3D::Error(int n, const char* description) {
  const char* message = nullptr;
  switch (n) {
    case 1: message = "Out of memory"; break;
    case 2: message = "Index exceeds TRAJECTORY3D dimensions"; break;
    case 3: message = "Negative index in DTRAJECTORY3D"; break;
    case 4: message = "Different lengths of trajectories in MeanDistWith"; break;
    case 5: message = "Can't open file to write"; break;
    case 6: message = "Bad input arguments: MeanDistWith"; break;
  }
  char className[64];
  std::snprintf(className, sizeof className, "Error code %i in class TRAJECTORY3D", n);
  throw ERROR_EXCEPTION(8000 + n, message, description, className);
}
