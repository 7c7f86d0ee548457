// FIGURE_MESH: lofted closed surfaces, their normals, and the PRAVO object text they are written
// as.
#include "tools/figure/figure_mesh.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace {

// Builds closed surfaces as stacks of elliptical rings and writes them out as text. Limbs and
// ellipsoids are turned into ring profiles and handed to AddLoft, the one place where vertices,
// normals and triangles are appended. Vertices and normals grow in step, so one index serves both,
// and triangles collect in per-material groups that point into the shared tables. Transform then
// acts on whatever has been added so far, and PravoText formats the result.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

FIG_VEC UnitOrUp(FIG_VEC a) {
  const double n = Norm(a);
  return n > 1e-12 ? a * (1.0 / n) : FIG_VEC{0.0, 1.0, 0.0};
}
FIG_VEC Across(FIG_VEC a, FIG_VEC n) { return UnitOrUp(a - n * Dot(a, n)); }

FIG_FRAME MakeFrame(FIG_VEC origin, FIG_VEC axis, FIG_VEC uHint) {
  FIG_FRAME f;
  f.o = origin;
  f.w = UnitOrUp(axis);
  // uHint must not be parallel to axis: nothing would be left across w, and the (0, 1, 0) fallback
  // need not be perpendicular to it.
  f.u = Across(uHint, f.w);
  f.v = Cross(f.w, f.u);
  return f;
}

FIGURE_MESH::GROUP& FIGURE_MESH::Group(const std::string& material) {
  for (GROUP& g : m_groups)
    if (g.material == material) return g;
  // Appending can move the groups in memory, so a reference returned earlier must not be kept
  // across a call that adds a material.
  m_groups.push_back({material, {}});
  return m_groups.back();
}

// Rings must run in ascending z, since the pole normals and the winding both assume it. With n
// rings and poles only at the ends, this adds 2 + (n - 2) * segments vertices and 2 * (n - 2) *
// segments triangles: 8 rings of 12 segments give 74 and 144.
void FIGURE_MESH::AddLoft(const FIG_FRAME& f, const std::vector<FIG_RING>& rings, int segments,
                          const std::string& material) {
  assert(rings.size() >= 3 && segments >= 3);
  // The comparison is exact, so callers store a literal 0.0 at the ends; sin(kPi) in floating
  // point is not quite zero.
  const auto isPole = [](const FIG_RING& r) { return r.a == 0.0 && r.b == 0.0; };
  assert(isPole(rings.front()) && isPole(rings.back()));
  const int n = int(rings.size());
  const auto centre = [&](const FIG_RING& r) { return f.o + f.w * r.z + f.u * r.du + f.v * r.dv; };
  const auto point = [&](int i, int j) {
    const FIG_RING& r = rings[size_t(i)];
    if (isPole(r)) return centre(r);
    const double phi = 2.0 * kPi * j / segments;
    return centre(r) + f.u * (r.a * std::cos(phi)) + f.v * (r.b * std::sin(phi));
  };
  // First vertex index of each ring.
  std::vector<int> first(size_t(n), 0);
  for (int i = 0; i < n; ++i) {
    first[size_t(i)] = int(m_vertices.size());
    const FIG_RING& r = rings[size_t(i)];
    if (isPole(r)) {
      m_vertices.push_back(centre(r));
      m_normals.push_back(i == 0 ? f.w * -1.0 : f.w);
      continue;
    }
    for (int j = 0; j < segments; ++j) {
      const double phi = 2.0 * kPi * j / segments;
      const FIG_VEC p = point(i, j);
      // Both neighbours exist here because the first and last rings are poles, handled above.
      const FIG_VEC along = point(i + 1, j) - point(i - 1, j);
      const FIG_VEC around = f.u * (-r.a * std::sin(phi)) + f.v * (r.b * std::cos(phi));
      FIG_VEC normal = UnitOrUp(Cross(around, along));
      // The vector from the ring's centre decides which side is out, whatever sign the cross
      // product came with.
      if (Dot(normal, p - centre(r)) < 0.0) normal = normal * -1.0;
      m_vertices.push_back(p);
      m_normals.push_back(normal);
    }
  }
  std::vector<int>& t = Group(material).triangles;
  const auto index = [&](int i, int j) {
    // The modulo closes the ring: j = segments comes back to the vertex of j = 0.
    return isPole(rings[size_t(i)]) ? first[size_t(i)] : first[size_t(i)] + (j % segments);
  };
  for (int i = 0; i + 1 < n; ++i) {
    const bool poleA = isPole(rings[size_t(i)]);
    const bool poleB = isPole(rings[size_t(i + 1)]);
    for (int j = 0; j < segments; ++j) {
      const int a0 = index(i, j), a1 = index(i, j + 1), b0 = index(i + 1, j),
                b1 = index(i + 1, j + 1);
      // Each quad a0 a1 b1 b0 is split along a0-b1. At a pole two corners coincide, so the
      // triangle that would have no area is left out.
      if (!poleA) t.insert(t.end(), {a0, a1, b1});
      if (!poleB) t.insert(t.end(), {a0, b1, b0});
    }
  }
}

void FIGURE_MESH::AddEllipsoid(const FIG_FRAME& frame, double a, double b, double c, int segments,
                               int rings, const std::string& material) {
  std::vector<FIG_RING> profile;
  for (int i = 0; i <= rings; ++i) {
    const double theta = kPi * i / rings;
    const double s = (i == 0 || i == rings) ? 0.0 : std::sin(theta);
    profile.push_back({-c * std::cos(theta), a * s, b * s});
  }
  AddLoft(frame, profile, segments, material);
}

void FIGURE_MESH::AddLimb(FIG_VEC p, FIG_VEC q, double r1, double r2, FIG_VEC uHint, int segments,
                          const std::string& material, double flatten) {
  const double length = Norm(q - p);
  const FIG_FRAME f = MakeFrame(p, q - p, uHint);
  // Round ends: quarter circles of the end radii; the side between them is a
  // straight taper, which needs no ring of its own.
  constexpr int kCap = 3;
  std::vector<FIG_RING> profile;
  for (int i = 0; i <= kCap; ++i) {
    const double theta = 0.5 * kPi * i / kCap;
    const double r = i == 0 ? 0.0 : r1 * std::sin(theta);
    profile.push_back({-r1 * std::cos(theta), r, r * flatten});
  }
  // Counting down keeps z ascending through the far cap. With r1 = 10, r2 = 6 and length 100 the
  // profile runs from z = -10 to 106, so the caps add to the distance between p and q.
  for (int i = kCap; i >= 0; --i) {
    const double theta = 0.5 * kPi * i / kCap;
    const double r = i == 0 ? 0.0 : r2 * std::sin(theta);
    profile.push_back({length + r2 * std::cos(theta), r, r * flatten});
  }
  AddLoft(f, profile, segments, material);
}

void FIGURE_MESH::Transform(const double a[9], FIG_VEC t, const double n[9]) {
  const auto apply = [](const double m[9], FIG_VEC p) {
    return FIG_VEC{m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                   m[6] * p.x + m[7] * p.y + m[8] * p.z};
  };
  for (FIG_VEC& p : m_vertices) p = apply(a, p - t);
  // Normals take their own matrix because under uneven scaling they follow the inverse transpose
  // of a, not a itself. Triangle indices stay as they are, so a mirroring a would turn the winding
  // inside out.
  for (FIG_VEC& q : m_normals) q = UnitOrUp(apply(n, q));
}

int FIGURE_MESH::TriangleCount() const {
  size_t count = 0;
  for (const GROUP& g : m_groups) count += g.triangles.size() / 3;
  return int(count);
}

std::vector<std::string> FIGURE_MESH::Materials() const {
  std::vector<std::string> out;
  for (const GROUP& g : m_groups) out.push_back(g.material);
  return out;
}

const std::vector<int>* FIGURE_MESH::Triangles(const std::string& material) const {
  for (const GROUP& g : m_groups)
    if (g.material == material) return &g.triangles;
  return nullptr;
}

std::string FormatFixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  // A value such as -0.00003 rounds to "-0.0000".
  if (s == "-0.0000") s = "0.0000";
  return s;
}

std::string FIGURE_MESH::PravoText(const std::string& title) const {
  std::string out = title + "\n";
  const size_t v = m_vertices.size();
  out += std::to_string(v) + " " + std::to_string(v) + " " + std::to_string(m_groups.size()) + " " +
         std::to_string(TriangleCount()) + " " + std::to_string(m_groups.size()) + " 0\n";
  for (const GROUP& g : m_groups) out += g.material + "\n";
  const auto row = [&](FIG_VEC p) {
    out += FormatFixed(p.x) + " " + FormatFixed(p.y) + " " + FormatFixed(p.z) + "\n";
  };
  for (const FIG_VEC& p : m_vertices) row(p);
  for (const FIG_VEC& n : m_normals) row(n);
  // A surface row holds a triangle count but no start index, so the faces below must follow in the
  // same group order.
  for (size_t g = 0; g < m_groups.size(); ++g) {
    const std::string m = std::to_string(g + 1);
    out += std::to_string(m_groups[g].triangles.size() / 3) + " 1 0 " + m + " " + m + "\n";
  }
  for (const GROUP& g : m_groups) {
    for (size_t i = 0; i < g.triangles.size(); i += 3) {
      out += "3";
      for (size_t k = 0; k < 3; ++k) {
        // Indices become 1-based and are written twice, as vertex and normal: 0, 1, 13 gives "3 1
        // 1 2 2 14 14".
        const std::string index = std::to_string(g.triangles[i + k] + 1);
        out += " " + index + " " + index;
      }
      out += "\n";
    }
  }
  return out;
}
