// Helpers of the graphic file reader tests: a scene in an offscreen context, scratch files, meshes described as values.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_mesh.h"
#include "graphics/gr_polygon.h"
#include "graphics/gr_property.h"
#include "graphics/gr_surface.h"
#include "graphics/scene_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/textura.h"
#include "platform/testing/offscreen_gl.h"
#include "core/tests/core_test_support.h"

namespace reader_fixture {

// One offscreen context for every reader test, made current by each scene
// holder (other tests make contexts of their own current between tests).
inline OffscreenGlContext* ReaderContext() {
  static OffscreenGlContext* context = OffscreenGlContext::Create(32, 32).release();  // lives to the end
  return context;
}

// An empty scene in the current reader context; several may live at once.
struct SCENE_IN_CONTEXT {
  std::unique_ptr<SCENE_GL> scene;

  bool Make() {
    OffscreenGlContext* gl = ReaderContext();
    if (gl == nullptr || !gl->MakeCurrent()) return false;
    scene = std::make_unique<SCENE_GL>();
    return true;
  }
};

#define READER_SCENE(name)                                                 \
  reader_fixture::SCENE_IN_CONTEXT name##Holder;                           \
  if (!name##Holder.Make()) GTEST_SKIP() << "no offscreen OpenGL context"; \
  SCENE& name = *name##Holder.scene

// A folder of the running test's own in the build tree (files that name each
// other by relative paths live side by side there), and a file in it.
inline std::string ScratchFile(const std::string& name) {
  const std::string folder = graphics_test::ScratchPath("files");
  mkdir(folder.c_str(), 0755);
  return folder + "/" + name;
}

// Writes bytes to a file of the test's folder and returns its path.
inline std::string WriteScratch(const std::string& name, const std::string& bytes) {
  const std::string path = ScratchFile(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The code of the CGraErrorHandle the call throws, 0 when it throws none.
template <class CALL>
int ErrorOf(CALL call) {
  try {
    call();
  } catch (const CGraErrorHandle& error) {
    return error.GetCode();
  }
  return 0;
}

// A mesh as plain values: what the four file formats must agree on.
struct POLYGON_VALUES {
  std::vector<FVECTOR3> corners;
  std::vector<FVECTOR3> normals;
  std::vector<float> texCoords;
  int orientation = 0;
};
struct SURFACE_VALUES {
  std::string front;
  std::string back;  // empty: no back material
  std::string texture;
  std::vector<POLYGON_VALUES> polygons;
};

inline std::vector<SURFACE_VALUES> Describe(GR_OBJECT* object) {
  std::vector<SURFACE_VALUES> surfaces;
  for (int s = 0; s < object->GetSurfaceCount(); ++s) {
    GR_SURFACE* surface = object->GetSurface(s);
    SURFACE_VALUES values;
    if (surface->GetFrontMaterial()) values.front = surface->GetFrontMaterial()->GetName().GetText();
    if (surface->GetBackMaterial()) values.back = surface->GetBackMaterial()->GetName().GetText();
    if (surface->GetTexture()) values.texture = surface->GetTexture()->GetName().GetText();
    for (int p = 0; p < surface->GetPolygonCount(); ++p) {
      GR_POLYGON* polygon = surface->GetPolygon(p);
      POLYGON_VALUES face;
      for (int k = 0; k < polygon->GetCornerCount(); ++k) face.corners.push_back(*polygon->GetVertex(k));
      for (int k = 0; k < polygon->GetNormalCount(); ++k) face.normals.push_back(*polygon->GetNormal(k));
      for (int k = 0; k < polygon->GetTexCoordCount(); ++k) {
        face.texCoords.push_back(polygon->GetTexCoord(k)[0]);
        face.texCoords.push_back(polygon->GetTexCoord(k)[1]);
      }
      face.orientation = polygon->GetOrientation();
      values.polygons.push_back(face);
    }
    surfaces.push_back(values);
  }
  return surfaces;
}

inline bool Same(const FVECTOR3& a, const FVECTOR3& b, float tolerance = 0.0f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

inline void ExpectSameColour(const float* actual, std::initializer_list<float> expected, const char* what) {
  int i = 0;
  for (float value : expected) EXPECT_FLOAT_EQ(actual[i++], value) << what << " component " << i - 1;
}

}  // namespace reader_fixture
