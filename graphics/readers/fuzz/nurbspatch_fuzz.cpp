// Fuzz entry point: the NURBS patch file parser, then the surface made from what it let through.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/readers/nurbs_patch.h"

// Turns the input bytes into a NURBS_PATCH and, if parsing succeeds, passes its knots, orders,
// control points and texture coordinates to a surface in the order GrLoadNurbsFile uses. Rejected
// input, CGraErrorHandle and failed allocations all end in a normal return of 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    NURBS_PATCH patch;
    if (!NURBS_PATCH::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.nurb", patch)) return 0;
    GR_PROPERTY_GL material("fuzz");
    // Declared after material, so the surface pointer is destroyed before the material it was
    // given.
    GR_PTR<GR_NURBS_SURFACE_GL> surface(new GR_NURBS_SURFACE_GL(&material));
    surface->SetUKnots(int(patch.uKnots.size()), patch.uKnots.data());
    surface->SetVKnots(int(patch.vKnots.size()), patch.vKnots.data());
    surface->SetOrders(patch.uOrder, patch.vOrder);
    surface->SetControlPoints(patch.rows, patch.columns, patch.rational ? 0 : 1, patch.points.data());
    surface->SetTexCoords(patch.CalcTexCoords().data());
  } catch (const CGraErrorHandle&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
