// FIGURE_MESH: closed smooth meshes with explicit normals for the golfer figure, and their PRAVO
// object text.
#pragma once

#include <string>
#include <vector>

#include "core/vector3.h"

using FIG_VEC = VECTOR3;

// a / |a| (scaled by the reciprocal of the length); (0, 1, 0) for a vector of
// length 1e-12 or less.
FIG_VEC UnitOrUp(FIG_VEC a);
// The part of a across the unit vector n, made unit.
FIG_VEC Across(FIG_VEC a, FIG_VEC n);

// A right-handed orthonormal frame: origin o, axes u, v, w (w = u x v).
struct FIG_FRAME {
  FIG_VEC o, u, v, w;
};
// w along axis, u the part of uHint across w, v = w x u.
FIG_FRAME MakeFrame(FIG_VEC origin, FIG_VEC axis, FIG_VEC uHint);

// One cross-section of a loft: an ellipse of half-axes a (along u) and b
// (along v) at height z along w, its centre shifted by du along u and dv
// along v. A ring with a = b = 0 is a pole (one vertex).
struct FIG_RING {
  double z = 0.0, a = 0.0, b = 0.0, du = 0.0, dv = 0.0;
};

// Triangles over a shared table of vertices and normals (one normal per
// vertex), grouped by material. Indices are 0-based.
class FIGURE_MESH {
 public:
  // Adds the closed surface through the rings (first and last must be poles),
  // `segments` vertices around each ring, normals from the surface's
  // parametric tangents, triangles wound counter-clockwise seen from outside.
  void AddLoft(const FIG_FRAME& frame, const std::vector<FIG_RING>& rings, int segments,
               const std::string& material);
  // An ellipsoid of half-axes a, b (across) and c (along w) centred at frame.o.
  void AddEllipsoid(const FIG_FRAME& frame, double a, double b, double c, int segments, int rings,
                    const std::string& material);
  // A tapered capsule from p to q: radius r1 at p, r2 at q, round ends;
  // uHint orients the seam. flatten (<= 1) scales the radii along v.
  void AddLimb(FIG_VEC p, FIG_VEC q, double r1, double r2, FIG_VEC uHint, int segments,
               const std::string& material, double flatten = 1.0);

  // Every vertex p := A (p - t), every normal n := unit(N n); A and N
  // row-major 3x3.
  void Transform(const double a[9], FIG_VEC t, const double n[9]);

  int VertexCount() const { return int(m_vertices.size()); }
  int TriangleCount() const;
  const std::vector<FIG_VEC>& Vertices() const { return m_vertices; }
  const std::vector<FIG_VEC>& Normals() const { return m_normals; }
  // Materials in the order of first use.
  std::vector<std::string> Materials() const;
  // Triangles of one material, three indices each.
  const std::vector<int>* Triangles(const std::string& material) const;

  // The object as PRAVO text: a title line, the header, the materials, the
  // vertices and normals (4 decimals), one surface per material (normal
  // mode 1, orientation 0, front and back the material) and its triangles.
  std::string PravoText(const std::string& title) const;

 private:
  struct GROUP {
    std::string material;
    std::vector<int> triangles;
  };
  GROUP& Group(const std::string& material);

  std::vector<FIG_VEC> m_vertices;
  std::vector<FIG_VEC> m_normals;
  std::vector<GROUP> m_groups;
};

// A number as "%.4f" without the sign of a rounded zero.
std::string FormatFixed(double value);
