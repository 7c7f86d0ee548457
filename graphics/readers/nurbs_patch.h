// NURBS_PATCH: a NURBS patch file parsed, ready to become one GR_NURBS_SURFACE_GL.
#pragma once

#include <string>
#include <vector>

#include "core/str.h"

// The file, line by line:
//   title (ignored; the file must go on after it)
//   material name (the first word)
//   first order, second order [word beginning with R or r: rational points]
//   c1 c2, then c1 + c2 knots in free layout (the rest of the last knot's line ignored)
//   rows columns [s repeat [t repeat]] (repeats 1 when missing)
//   heading (ignored)
//   rows x columns control points in free layout, row after row: x y z, or x y z w when rational
// The first order and knot vector belong to the rows (the first grid index).
struct NURBS_PATCH {
  STRING material;
  int uOrder = 0;
  int vOrder = 0;
  bool rational = false;
  std::vector<float> uKnots;
  std::vector<float> vKnots;
  int rows = 0;
  int columns = 0;
  float sRepeat = 1.0f;
  float tRepeat = 1.0f;
  std::vector<float> points;  // rows x columns x (3 or 4), row-major

  // False when the text ends in its title line (the loader then ends the
  // program). Throws CGraErrorHandle 2401 with path for anything missing,
  // a count below 1, or counts the rest of the text cannot hold.
  static bool Parse(std::string text, const STRING& path, NURBS_PATCH& patch);
  // One (s, t) pair per control point: s = i x s repeat / (rows - 1) along
  // the rows, t = j x t repeat / (columns - 1) along the columns (0 for a
  // single row or column).
  std::vector<float> CalcTexCoords() const;
};
