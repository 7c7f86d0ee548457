// SECTOR: a sector file, a surface swept through quarter-arc cross-sections, loaded as one NURBS surface.
#pragma once

#include <string>
#include <vector>

#include "core/str.h"

class GR_GEOMETRY;
class SCENE;

// The file, line by line:
//   title (ignored; the file must go on after it)
//   material name (the first word)
//   k1 k2 [s factor [t factor]] (factors 1 when missing)
//   n (at least 2), the rest of its line and the next line ignored
//   n sections in free layout: centre P, first arm V, second arm W (9 numbers)
// Section i is the rational quadratic arc from P + k1 V to P + k2 W around P:
// control points (P + V, 1), (w (P + V + W), w), (P + W, 1) with V and W
// scaled and w the sine of the angle between V and V + W (a quarter circle
// for perpendicular arms of equal length).
struct SECTOR {
  struct SECTION {
    float centre[3];
    float first[3];
    float second[3];
  };
  STRING material;
  float firstScale = 0.0f;
  float secondScale = 0.0f;
  int sFactor = 1;
  int tFactor = 1;
  std::vector<SECTION> sections;

  // Reads the file and adds one geometry node showing a GR_SHAPE_GL of one
  // GR_NURBS_SURFACE_GL to the scene's root group (queued): sections along
  // u (order 2 for two sections, else 3), the arc along v (order 3). The
  // material comes from the default material file (GR_READER); a texture
  // image (in the file's folder, BMP or TIFF) is put on in decal mode with
  // generated coordinates. Null when the scene has no material at all or
  // the node cannot be added. A file that cannot be opened throws
  // CGraErrorHandle 2402 with the path; one that ends in its title line, has
  // fewer than 2 sections (after printing "SECTOR::Load: The number of
  // surfaces must be at least 2") or is otherwise malformed throws 2401 with
  // the path.
  // Nothing reaches the scene then.
  static GR_GEOMETRY* Load(SCENE* scene, const STRING& path, const STRING& nodeName, const STRING& textureImage);

  // The parsing alone: false when the text ends in its title line; n below 2
  // is left to Load. Throws 2401 as above.
  static bool Parse(std::string text, const STRING& path, SECTOR& sector);
  // The n x 3 rational control points (x, y, z, w), section after section.
  std::vector<float> CalcControlPoints() const;
  // The knots along the sections: 0, 0, 1, 1 for two; else three 0s, 1 to
  // n - 3, three times n - 2.
  std::vector<float> CalcSectionKnots() const;
  int GetSectionOrder() const { return sections.size() == 2 ? 2 : 3; }
};
