// Fuzz entry point: the sector file parser, then the surface made from what it let through.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/readers/sector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    SECTOR sector;
    if (!SECTOR::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.sec", sector)) return 0;
    // The loader refuses fewer than two sections.
    if (sector.sections.size() < 2) return 0;
    GR_PROPERTY_GL material("fuzz");
    GR_PTR<GR_NURBS_SURFACE_GL> surface(new GR_NURBS_SURFACE_GL(&material));
    const std::vector<float> sectionKnots = sector.CalcSectionKnots();
    const float arcKnots[6] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    surface->SetUKnots(int(sectionKnots.size()), sectionKnots.data());
    surface->SetVKnots(6, arcKnots);
    surface->SetOrders(sector.GetSectionOrder(), 3);
    surface->SetControlPoints(int(sector.sections.size()), 3, 0, sector.CalcControlPoints().data());
  } catch (const CGraErrorHandle&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
