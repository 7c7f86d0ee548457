// GR_GEOMETRY: a node showing one graphic object with its own draw mode, box and pick id.
#include "graphics/gr_geometry.h"

#include <cstring>

#include "core/fmat44.h"
#include "core/ptr_array.h"
#include "graphics/gr_object.h"
#include "graphics/gr_representation.h"

namespace {

// Ties a shared graphic object to a place in the scene tree, where it adds a pick id, a name and a
// representation holding mode and box. The constructor takes the name and id from one global
// counter and a reference on the object, which the destructor gives back. Box and centre queries
// combine the node's matrix with the one passed down, then carry the representation's box through
// the result.
STRING NodeName(const STRING& name) {
  if (name.GetLength() > 0) return name;
  STRING byCounter;
  byCounter.Format("GR_GEOMETRY %d", g_grGeometryCounter);
  return byCounter;
}

bool IsNamed(const STRING& own, const char* name) { return name != nullptr && std::strcmp(own.GetText(), name) == 0; }

}  // namespace

GR_GEOMETRY::GR_GEOMETRY(GR_OBJECT* object, const STRING& name)
    : GR_NODE(NodeName(name)), m_pickId(g_grGeometryCounter), m_object(object) {
  // Advanced only after the name and the pick id were taken from it, so both agree: at 7 an
  // unnamed node is "GR_GEOMETRY 7" with id 7. Named nodes use up a number too.
  ++g_grGeometryCounter;
  if (m_object) {
    m_type = m_object->GetType();
    m_object->AddRef();
  }
}

GR_GEOMETRY::~GR_GEOMETRY() {
  if (m_object) m_object->Release();
  m_representation.reset();
}

int GR_GEOMETRY::GetMode() const { return m_representation ? m_representation->GetMode() : 0; }

void GR_GEOMETRY::SetMode(int mode) {
  if (m_representation) m_representation->SetMode(mode);
}

void GR_GEOMETRY::CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i] == this) return;
  }
  list.Add(this);
}

void GR_GEOMETRY::CollectObjects(PTR_ARRAY<GR_OBJECT>& list) {
  if (m_object) m_object->CollectObjects(list);
}

void GR_GEOMETRY::GetNamedBoundingBox(GR_BOX& box, const FMAT44& matrix, const char* name) {
  if (IsNamed(m_name, name)) GetBoundingBox(box, matrix);
}

// c0 = min under M; ex, ey, ez = the box's edges turned by M; the corners
// are c0 plus every sum of a subset of the edges.
void GR_GEOMETRY::GetBoundingBox(GR_BOX& box, const FMAT44& matrix) {
  if (!m_representation) return;
  const GR_BOX& own = m_representation->GetBox();
  const FVECTOR3& min = own.GetMin();
  const FVECTOR3& max = own.GetMax();
  // An empty box has min above max; merging its corners would stretch the caller's box.
  if (min.x > max.x || min.y > max.y || min.z > max.z) return;

  const FMAT44 m = CombineMatrix(matrix);
  FVECTOR3 ex, ey, ez;
  own.GetEdges(ex, ey, ez);
  m.TransformVector(ex.x, ex.y, ex.z);
  m.TransformVector(ey.x, ey.y, ey.z);
  m.TransformVector(ez.x, ez.y, ez.z);
  FVECTOR3 c0 = min;
  m.TransformPoint(c0.x, c0.y, c0.z);

  // All eight are needed once the matrix rotates: a unit square turned 45 degrees about z sends
  // (0,0) and (1,1) to x = 0, while the other two corners reach x = -0.707 and 0.707.
  const FVECTOR3 corners[8] = {c0,           c0 + ex,      c0 + ey,      c0 + ez,
                               c0 + ex + ey, c0 + ex + ez, c0 + ey + ez, c0 + ex + ey + ez};
  for (const FVECTOR3& corner : corners) box.Merge(corner);
}

void GR_GEOMETRY::GetNamedCentre(FVECTOR3& point, const FMAT44& matrix, const char* name) {
  if (!IsNamed(m_name, name) || !m_representation) return;
  FVECTOR3 centre;
  m_representation->GetBox().GetCentre(centre);
  const FMAT44 m = CombineMatrix(matrix);
  m.TransformPoint(centre.x, centre.y, centre.z);
  // Written only on a match, so the caller's point otherwise keeps its value; when several nodes
  // share the name, the last one visited wins.
  point = centre;
}
