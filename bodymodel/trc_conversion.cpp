// TRC_READER: the dot-named TRC marker set as the golfer points of marker-set model 11.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "bodymodel/trc_reader.h"
#include "core/mat33.h"

namespace {

struct Vec {
  double x = 0.0, y = 0.0, z = 0.0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Axis(Vec v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// unit(v) = v / |v|; false for a length of 1e-16 or less (the core's
// "Vector of norm zero" threshold), where no direction exists.
bool Unit(Vec v, Vec& out) {
  double length = std::sqrt(Dot(v, v));
  if (!(length > 1e-16)) return false;
  out = (1.0 / length) * v;
  return true;
}

bool IsMissing(Vec v) {
  auto gone = [](double c) { return !std::isfinite(c) || c >= TRC_READER::kMissing; };
  return gone(v.x) || gone(v.y) || gone(v.z);
}

constexpr Vec kMissingPoint{TRC_READER::kMissing, TRC_READER::kMissing, TRC_READER::kMissing};

// Golfer point <- TRC marker, searched in this order.
struct Renaming {
  const char* golferName;
  const char* trcName;
};
constexpr Renaming kRenamings[] = {
    {"right_elbow", "R.Elbow"}, {"left_elbow", "L.Elbow"}, {"neck", "Rear.Neck"},  {"back_hip", "V.Sacral"},
    {"right_knee", "R.Knee"},   {"right_ankle", "R.Ankle"}, {"right_foot", "R.Toe"}, {"left_knee", "L.Knee"},
    {"left_ankle", "L.Ankle"},  {"left_foot", "L.Toe"},     {"top_head", "Top.Head"},
};

// Computed points, one frame at a time. s holds the source markers in the
// order of the row's list; false when the geometry gives no direction.
// Offsets are in millimetres.
using PointRule = bool (*)(const Vec* s, Vec& out);

// Club frame from handle H, mid-shaft M and end E: A = unit(M - H) along the
// shaft, C = unit((H - M) x (E - M)) normal to the club plane, B = unit(C x A).
bool ClubAxes(const Vec* s, Vec& a, Vec& b) {
  Vec c;
  return Unit(s[1] - s[0], a) && Unit(Cross(s[0] - s[1], s[2] - s[1]), c) && Unit(Cross(c, a), b);
}

bool ClubTop(const Vec* s, Vec& out) {
  Vec a, b;
  if (!ClubAxes(s, a, b)) return false;
  out = s[0] - 350.0 * a - 20.0 * b;
  return true;
}

bool ClubMed(const Vec* s, Vec& out) {
  Vec a, b;
  if (!ClubAxes(s, a, b)) return false;
  out = s[0] - 350.0 * a - 20.0 * b + 150.0 * b;
  return true;
}

bool ClubDown(const Vec* s, Vec& out) {
  Vec a, b;
  if (!ClubAxes(s, a, b)) return false;
  out = (s[0] - 350.0 * a) + 345.0 * a - 20.0 * b;
  return true;
}

// Head from L.Head L, R.Head R, Top.Head T: P = (L + R) / 2,
// U = unit((L - T) x (R - T)); front = P - 110 U, back = P + 110 U.
bool HeadAxis(const Vec* s, Vec& p, Vec& u) {
  p = 0.5 * (s[0] + s[1]);
  return Unit(Cross(s[0] - s[2], s[1] - s[2]), u);
}

bool FrontHead(const Vec* s, Vec& out) {
  Vec p, u;
  if (!HeadAxis(s, p, u)) return false;
  out = p - 110.0 * u;
  return true;
}

bool BackHead(const Vec* s, Vec& out) {
  Vec p, u;
  if (!HeadAxis(s, p, u)) return false;
  out = p + 110.0 * u;
  return true;
}

// Hips from L.ASIS L, R.ASIS R, V.Sacral S, MidSpine D:
// P = (L + R) / 2 - 50 unit(D - S), U = unit(L - R); right = P - 200 U, left = P + 200 U.
bool HipAxis(const Vec* s, Vec& p, Vec& u) {
  Vec spine;
  if (!Unit(s[3] - s[2], spine) || !Unit(s[0] - s[1], u)) return false;
  p = 0.5 * (s[0] + s[1]) - 50.0 * spine;
  return true;
}

bool RightHip(const Vec* s, Vec& out) {
  Vec p, u;
  if (!HipAxis(s, p, u)) return false;
  out = p - 200.0 * u;
  return true;
}

bool LeftHip(const Vec* s, Vec& out) {
  Vec p, u;
  if (!HipAxis(s, p, u)) return false;
  out = p + 200.0 * u;
  return true;
}

// Shoulder from Sternum St, Rear.Neck N, MidSpine D and its shoulder marker Sh:
// Sh + 80 (unit(N - St) + unit(D - N)).
bool Shoulder(const Vec* s, Vec& out) {
  Vec forward, down;
  if (!Unit(s[1] - s[0], forward) || !Unit(s[2] - s[1], down)) return false;
  out = s[3] + 80.0 * (forward + down);
  return true;
}

struct Computed {
  const char* golferName;
  const char* sources[4];
  PointRule rule;
};
constexpr Computed kComputed[] = {
    {"club_top", {"ClubHandle", "ClubMid", "ClubEnd", nullptr}, ClubTop},
    {"club_med", {"ClubHandle", "ClubMid", "ClubEnd", nullptr}, ClubMed},
    {"club_down", {"ClubHandle", "ClubMid", "ClubEnd", nullptr}, ClubDown},
    {"front_head", {"L.Head", "R.Head", "Top.Head", nullptr}, FrontHead},
    {"back_head", {"L.Head", "R.Head", "Top.Head", nullptr}, BackHead},
    {"right_hip", {"L.ASIS", "R.ASIS", "V.Sacral", "MidSpine"}, RightHip},
    {"left_hip", {"L.ASIS", "R.ASIS", "V.Sacral", "MidSpine"}, LeftHip},
    {"right_shoulder", {"Sternum", "Rear.Neck", "MidSpine", "R.Shoulder"}, Shoulder},
    {"left_shoulder", {"Sternum", "Rear.Neck", "MidSpine", "L.Shoulder"}, Shoulder},
};

// x, y, z of a TRC marker at every frame; false when the file lacks it.
bool ReadTrcMarker(const TRC_READER& reader, const char* trcName, std::vector<Vec>& out) {
  const int frames = reader.GetFrameCount();
  std::vector<double> axis[3];
  for (int a = 0; a < 3; ++a) {
    axis[a].resize(frames);
    if (!reader.GetColumnSeries(trcName, a, axis[a].data(), frames)) return false;
  }
  out.resize(frames);
  for (int f = 0; f < frames; ++f) out[f] = {axis[0][f], axis[1][f], axis[2][f]};
  return true;
}

// A golfer point at every frame, kMissingPoint where a source is missing or
// the geometry degenerate; false when the name is no golfer point or a source
// marker is absent.
bool CalcGolferPoint(const TRC_READER& reader, const char* golferName, std::vector<Vec>& out) {
  for (const Renaming& r : kRenamings)
    if (std::strcmp(r.golferName, golferName) == 0) return ReadTrcMarker(reader, r.trcName, out);
  for (const Computed& c : kComputed) {
    if (std::strcmp(c.golferName, golferName) != 0) continue;
    std::vector<Vec> sources[4];
    int count = 0;
    for (; count < 4 && c.sources[count] != nullptr; ++count)
      if (!ReadTrcMarker(reader, c.sources[count], sources[count])) return false;
    const int frames = reader.GetFrameCount();
    out.assign(frames, kMissingPoint);
    for (int f = 0; f < frames; ++f) {
      Vec at[4];
      bool seen = true;
      for (int i = 0; i < count; ++i) {
        at[i] = sources[i][f];
        seen = seen && !IsMissing(at[i]);
      }
      Vec point;
      if (seen && c.rule(at, point)) out[f] = point;
    }
    return true;
  }
  return false;
}

}  // namespace

bool TRC_READER::GetMarkerSeries(const char* golferName, int axis, double* out, int n) const {
  if (axis < 0 || axis > 2) return false;
  std::vector<Vec> series;
  if (!CalcGolferPoint(*this, golferName, series)) return false;
  assert(out != nullptr || n <= 0);
  const int copied = std::min(n, static_cast<int>(series.size()));
  for (int f = 0; f < copied; ++f) out[f] = Axis(series[f], axis);
  for (int f = std::max(copied, 0); f < n; ++f) out[f] = kMissing;
  return true;
}

std::vector<std::string> TRC_READER::FindMissingGolferMarkers() const {
  std::vector<std::string> missing;
  auto need = [&](const char* trcName) {
    if (FindColumn(trcName, 0) >= 0 && FindColumn(trcName, 2) >= 0) return;
    if (std::find(missing.begin(), missing.end(), trcName) == missing.end()) missing.emplace_back(trcName);
  };
  for (const Renaming& r : kRenamings) need(r.trcName);
  for (const Computed& c : kComputed) {
    for (const char* source : c.sources) {
      if (source != nullptr) need(source);
    }
  }
  return missing;
}

bool TRC_READER::GetMarkerAtFrame(const char* golferName, int frame, double* out, int count) const {
  if (count < 0 || count > 3 || frame < 0 || frame >= GetFrameCount()) return false;
  std::vector<Vec> series;
  if (!CalcGolferPoint(*this, golferName, series)) return false;
  assert(out != nullptr || count == 0);
  for (int a = 0; a < count; ++a) out[a] = Axis(series[frame], a);
  return true;
}

// Rows x, y, z of the golfer frame. x is made horizontal first, so that feet
// at different heights tilt nothing: x = unit of the horizontal part of
// (left_foot - right_foot) at frame 0, reversed when club_down's projection on
// x reaches its (first) largest value before its (first) smallest; y = (0, 1, 0);
// z = x cross y = (-x.z, 0, x.x).
MAT33 TRC_READER::GetGolferFrame(int markerModelId) const {
  MAT33 frame;
  frame.SetDiagonal(1.0, 1.0, 1.0);
  if (markerModelId != 11) return frame;

  double right[3], left[3];
  if (!GetMarkerAtFrame("right_foot", 0, right, 3) || !GetMarkerAtFrame("left_foot", 0, left, 3)) return frame;
  Vec r{right[0], right[1], right[2]}, l{left[0], left[1], left[2]};
  Vec x;
  if (IsMissing(r) || IsMissing(l) || !Unit({l.x - r.x, 0.0, l.z - r.z}, x)) return frame;

  std::vector<Vec> clubDown;
  if (CalcGolferPoint(*this, "club_down", clubDown)) {
    int highest = -1, lowest = -1;
    double high = 0.0, low = 0.0;
    for (int f = 0; f < static_cast<int>(clubDown.size()); ++f) {
      if (IsMissing(clubDown[f])) continue;
      double p = Dot(x, clubDown[f]);
      if (highest < 0 || p > high) {
        high = p;
        highest = f;
      }
      if (lowest < 0 || p < low) {
        low = p;
        lowest = f;
      }
    }
    if (highest >= 0 && highest < lowest) x = -1.0 * x;
  }
  frame.Set(x.x, 0.0, x.z, 0.0, 1.0, 0.0, -x.z, 0.0, x.x);
  return frame;
}

MAT33 TRC_READER::BuildGolferFrame(int markerModelId) const { return GetGolferFrame(markerModelId); }
