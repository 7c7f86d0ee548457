// GR_SURFACE: the part of a graphic object drawn with one material pair and one texture.
#include "graphics/gr_surface.h"

namespace {

// Gives a surface its name, id and draw mode, and turns the mode into one of the draw calls that
// derived classes supply. The base class is built before m_id, so the default name uses the
// counter before it advances: at 5 the surface becomes "GR_SURFACE 5" with id 6. Surfaces given a
// name advance the counter too.
STRING DefaultSurfaceName() {
  STRING name;
  name.Format("GR_SURFACE %d", g_grSurfaceCounter);
  return name;
}

}  // namespace

GR_SURFACE::GR_SURFACE() : GR_BASE(DefaultSurfaceName()), m_id(++g_grSurfaceCounter) { m_type = kGrTypeSurface; }

GR_SURFACE::GR_SURFACE(GR_PROPERTY* frontMaterial)
    : GR_BASE(DefaultSurfaceName()), m_id(++g_grSurfaceCounter), m_frontMaterial(frontMaterial) {
  m_type = kGrTypeSurface;
}

GR_SURFACE::GR_SURFACE(const STRING& name) : GR_BASE(name), m_id(++g_grSurfaceCounter) { m_type = kGrTypeSurface; }

// The representation stays null, so GetMode answers follow until a derived class makes one.
GR_SURFACE::GR_SURFACE(const GR_SURFACE& other)
    : GR_BASE(other),
      m_id(other.m_id),
      m_frontMaterial(other.m_frontMaterial),
      m_backMaterial(other.m_backMaterial),
      m_texture(other.m_texture),
      m_secondTexture(other.m_secondTexture) {}

void GR_SURFACE::Draw(int mode) {
  int m = GetMode();
  if (m == GR_REPRESENTATION::kModeHidden) return;
  // Follow is resolved just once: if the caller's mode is itself follow or hidden, the switch
  // reaches its default and nothing is drawn.
  if (m == GR_REPRESENTATION::kModeFollow) m = mode;
  switch (m) {
    case GR_REPRESENTATION::kModeWireframe:
      DrawWireframe();
      break;
    case GR_REPRESENTATION::kModeFlat:
      DrawFlat();
      break;
    case GR_REPRESENTATION::kModeSmooth:
      DrawSmooth();
      break;
    case GR_REPRESENTATION::kModeTextured:
      DrawTextured();
      break;
    default:
      break;  // points (1), no look (2) and unknown modes draw no geometry
  }
}

void GR_SURFACE::AppendPolygons(GR_SURFACE&) {}

GR_SURFACE* GR_SURFACE::Clone() const { return nullptr; }

bool GR_SURFACE::HasNormals() const { return false; }

int GR_SURFACE::GetMode() const {
  return m_representation ? m_representation->GetMode() : GR_REPRESENTATION::kModeFollow;
}

void GR_SURFACE::SetMode(int mode) {
  if (m_representation) m_representation->SetMode(mode);
}
