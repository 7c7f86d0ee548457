// SECTOR: a sector file, a surface swept through quarter-arc cross-sections, loaded as one NURBS surface.
#include "graphics/readers/sector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/readers/gr_reader_p.h"
#include "graphics/textura.h"

using gr_reader_p::TEXT_SOURCE;

namespace {

[[noreturn]] void Fail(const STRING& path) { throw CGraErrorHandle(2401, path.GetText(), path.GetLength()); }

}  // namespace

// False comes only from the heading; other broken input throws 2401. True does not yet mean a
// usable sector: a count below 2 leaves sections as they were, so the caller must check their
// number.
bool SECTOR::Parse(std::string contents, const STRING& path, SECTOR& sector) {
  TEXT_SOURCE text;
  text.SetText(std::move(contents));
  if (!gr_reader_p::ReadNurbsHeading(text, path, sector.material)) return false;
  char line[1024];
  if (text.ReadLine(line, sizeof line) == TEXT_SOURCE::LINE::kNone) Fail(path);
  const char* p = line;
  if (!gr_reader_p::ScanNextFloat(p, sector.firstScale) || !gr_reader_p::ScanNextFloat(p, sector.secondScale)) {
    Fail(path);
  }
  // Both factors are optional, and the second is looked for only when the first was found.
  if (gr_reader_p::ScanNextInt(p, sector.sFactor)) gr_reader_p::ScanNextInt(p, sector.tFactor);

  int count = 0;
  if (!text.ExtractInt(count)) Fail(path);
  // This must precede the cast below, where a negative count would turn into a huge unsigned one.
  if (count < 2) return true;  // the caller refuses it
  // Nine numbers a section, each of a character and a separator at least.
  if (std::uint64_t(count) * 9 > (std::uint64_t(text.GetBytesLeft()) + 1) / 2) Fail(path);
  text.SkipLine();
  text.SkipLine();
  sector.sections.resize(std::size_t(count));
  for (SECTION& section : sector.sections) {
    for (float* vector : {section.centre, section.first, section.second}) {
      for (int k = 0; k < 3; ++k) {
        if (!text.ExtractFloat(vector[k])) Fail(path);
      }
    }
  }
  return true;
}

// Each section gives three points of four floats: the arc's start P + V, its corner P + V + W and
// its end P + W. With P = 0, V = (1, 0, 0) and W = (0, 1, 0) the cosine is 0.7071 and so is the
// weight, which makes the arc an exact quarter circle.
std::vector<float> SECTOR::CalcControlPoints() const {
  std::vector<float> points;
  points.reserve(sections.size() * 12);
  for (const SECTION& section : sections) {
    double p[3], v[3], w[3], s[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = section.centre[k];
      v[k] = double(section.first[k]) * firstScale;
      w[k] = double(section.second[k]) * secondScale;
      s[k] = v[k] + w[k];
    }
    // weight = sin (angle between V and S = V + W); arms that vanish or run
    // together give the straight limit, weight 0.
    const double lengthV = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double lengthS = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    double cosine = 1.0;
    if (lengthV > 0.0 && lengthS > 0.0) cosine = (v[0] * s[0] + v[1] * s[1] + v[2] * s[2]) / (lengthV * lengthS);
    // Rounding can carry the cosine just past 1, and the root below would then be NaN.
    cosine = std::clamp(cosine, -1.0, 1.0);
    const double weight = std::sqrt(1.0 - cosine * cosine);
    for (int k = 0; k < 3; ++k) points.push_back(float(p[k] + v[k]));
    points.push_back(1.0f);
    // The corner is stored already multiplied by its weight, as homogeneous coordinates; the end
    // points have weight 1 and need no scaling.
    for (int k = 0; k < 3; ++k) points.push_back(float(weight * (p[k] + v[k] + w[k])));
    points.push_back(float(weight));
    for (int k = 0; k < 3; ++k) points.push_back(float(p[k] + w[k]));
    points.push_back(1.0f);
  }
  return points;
}

// The knot count must equal sections plus order: 4 knots for two sections (order 2), n + 3 for
// more (order 3). Five sections give 0 0 0 1 2 3 3 3. Needs at least two sections, which Load
// ensures.
std::vector<float> SECTOR::CalcSectionKnots() const {
  const int n = int(sections.size());
  if (n == 2) return {0.0f, 0.0f, 1.0f, 1.0f};
  std::vector<float> knots = {0.0f, 0.0f, 0.0f};
  for (int i = 1; i <= n - 3; ++i) knots.push_back(float(i));
  knots.insert(knots.end(), 3, float(n - 2));
  return knots;
}

GR_GEOMETRY* SECTOR::Load(SCENE* scene, const STRING& path, const STRING& nodeName, const STRING& textureImage) {
  std::string contents;
  // A file that cannot be read, holds only a title or fewer than two sections
  // is refused before the scene is touched.
  if (!gr_reader_p::ReadWholeFile(path, contents)) throw CGraErrorHandle(2402, path.GetText(), path.GetLength());
  SECTOR sector;
  if (!Parse(std::move(contents), path, sector)) throw CGraErrorHandle(2401, path.GetText(), path.GetLength());
  if (sector.sections.size() < 2) {
    std::printf("SECTOR::Load: The number of surfaces must be at least 2\n");
    throw CGraErrorHandle(2401, path.GetText(), path.GetLength());
  }
  // Tested after the parsing, so a bad file throws even when there is no scene.
  if (scene == nullptr) return nullptr;
  try {
    TEXTURA* texture = gr_reader_p::LoadNurbsTexture(scene, path, textureImage);
    GR_PROPERTY* material = gr_reader_p::LoadNurbsMaterial(scene, sector.material);
    if (material == nullptr) return nullptr;

    auto* surface = new GR_NURBS_SURFACE_GL(material);
    GR_PTR<GR_NURBS_SURFACE_GL> hold(surface);
    if (texture != nullptr) {
      texture->SetEnvMode(0);  // decal
      surface->SetTexture(texture);
    }
    const std::vector<float> sectionKnots = sector.CalcSectionKnots();
    // Three points at order 3 with both ends clamped form one quadratic span, so the surface meets
    // the arc's end points.
    const float arcKnots[6] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    surface->SetUKnots(int(sectionKnots.size()), sectionKnots.data());
    surface->SetVKnots(6, arcKnots);
    surface->SetOrders(sector.GetSectionOrder(), 3);
    const int n = int(sector.sections.size());
    surface->SetControlPoints(n, 3, 0, sector.CalcControlPoints().data());
    if (textureImage.GetLength() > 0) {
      // s runs 4 x s factor over the sections, t the t factor over the arc.
      std::vector<float> pairs;
      pairs.reserve(std::size_t(n) * 6);
      for (int i = 0; i < n; ++i) {
        // At least two sections are certain here, so the divisor is not 0. Five sections with an s
        // factor of 1 get s = 0, 1, 2, 3, 4. Pairs follow the order of the control points, three
        // to a section.
        const float s = float(i) * 4.0f * float(sector.sFactor) / float(n - 1);
        const float t[3] = {0.0f, float(sector.tFactor) * 0.5f, float(sector.tFactor)};
        for (float tk : t) pairs.insert(pairs.end(), {s, tk});
      }
      surface->SetTexCoords(pairs.data());
    }
    return gr_reader_p::AddNurbsNode(scene, surface, nodeName);
  } catch (const std::bad_alloc&) {
    // Only running out of memory inside the try block becomes 9999; other exceptions pass through
    // unchanged.
    throw CGraErrorHandle(9999, nullptr, 0);
  }
}
