// SWING_OVERLAYS: the swing's analysis overlays, course, trace points and putter view, without any window.
#include "golfapp/SwingOverlays.h"

#include <cmath>
#include <cstring>
#include <new>

#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "core/fvector3.h"
#include "core/vector3.h"
#include "golfapp/BodyPointNames.h"
#include "golfapp/CustomizationDb.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/SwingDocument.h"
#include "golfapp/SwingGeometry.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_frame_angle.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_marked_trace.h"
#include "graphics/gr_frame_plane.h"
#include "graphics/gr_frame_ribbon.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_trace.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_geometry_gl.h"

namespace {

// Body point ids of the golfer body models.
constexpr int kRightFootTop = 1;
constexpr int kLeftFootTop = 2;
constexpr int kLeftKnee = 8;
constexpr int kKneeMidpoint = 9;
constexpr int kRightHip = 10;
constexpr int kLeftHip = 11;
constexpr int kHipCentre = 13;
constexpr int kRightShoulder = 14;
constexpr int kLeftShoulder = 15;
constexpr int kTopOfHead = 20;
constexpr int kThroat = 21;
constexpr int kCentreOfGravity = 22;
constexpr int kMotionOrigin = 24;
constexpr int kClubGrip = 29;
constexpr int kClubEnd = 31;
constexpr int kClubOuter = 32;

constexpr int kClubSlot = 19;  // the club segment's slot in the playback buffer
// Foot numbers for GetFootForce, separate from the body point ids above. Here the right foot is 0
// and the left foot 1.
constexpr int kLeftFoot = 1;
constexpr int kRightFoot = 0;

// Application render modes of scene nodes.
constexpr int kModeFollowScene = 0;
// Overlay nodes switch between this mode and kModeSmooth, while figure nodes hidden by the putter
// view go back to kModeFollowScene.
constexpr int kModeHidden = 1;
constexpr int kModeWireframe = 3;
constexpr int kModeSmooth = 5;

// Graphics codes of builders that refuse their geometry.
constexpr int kArrowRefused = 2470;
constexpr int kCylinderRefused = 2473;
constexpr int kCubeRefused = 2475;

// A coordinate at or above this marks a missing sample.
constexpr double kMissing = 1e10;

// These names are keys as well as labels. Adopt finds a new drawable by its name, and the putter
// paths are removed by theirs, so adding and looking up must use the same constant.
const char* const kBackSwing = "Back Swing";
const char* const kDownSwing = "Down Swing";
const char* const kFollowThrough = "Follow Through";
const char* const kAlignmentPlane = "Aligment Plane";
const char* const kHipLine = "Hip Line";
const char* const kShoulderLine = "Shoulder Line";
const char* const kSpineAngle = "Spine Angle";
const char* const kNeckAngle = "Neck Angle";
const char* const kCentreOfGravityTrace = "Center of Gravity";
const char* const kPutterOutside = "putterOutside";
const char* const kPutterInside = "putterInside";
const char* const kShaftSetUpLine = "shaftSetUpLine";
const char* const kClubLine = "clubLine";
const char* const kTargetLine = "targetLine";
const char* const kLeftArrow = "leftArrow";
const char* const kRightArrow = "rightArrow";
const char* const kCourse = "golfImage";
const char* const kPutterNode = "putter";

bool IsFinite(const FVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One bad coordinate rejects the whole sample, so a point is never mixed from good and missing
// parts.
bool IsSample(const VECTOR3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) < kMissing &&
         std::fabs(v.y) < kMissing && std::fabs(v.z) < kMissing;
}

FVECTOR3 ToFloat(const VECTOR3& v) { return FVECTOR3(float(v.x), float(v.y), float(v.z)); }

// A point list for the overlay container: the points and the PTR_ARRAY of
// their addresses that the GrTraj functions copy from.
class POINT_LIST {
 public:
  // The list stores addresses inside m_points, so the vector must be complete before this loop and
  // must not grow afterwards. A reallocation would leave every address in the list dangling.
  explicit POINT_LIST(std::vector<FVECTOR3> points) : m_points(std::move(points)) {
    for (FVECTOR3& p : m_points) m_list.Add(&p);
  }
  // A copy would have its own points, but its list would still hold addresses into the source
  // object.
  POINT_LIST(const POINT_LIST&) = delete;
  POINT_LIST& operator=(const POINT_LIST&) = delete;
  const PTR_ARRAY<FVECTOR3>* Get() const { return &m_list; }

 private:
  std::vector<FVECTOR3> m_points;
  PTR_ARRAY<FVECTOR3> m_list;
};

// Drawable points from body-model positions: a missing sample (not finite,
// or 1e10 and more) repeats the sample before it (the first one present for
// the leading ones; the origin when none is), so no vertex is ever NaN.
std::vector<FVECTOR3> DrawablePoints(const std::vector<VECTOR3>& series) {
  std::vector<FVECTOR3> points(series.size());
  // The first pass finds a value for the leading gaps and the second carries the latest good
  // sample forward. The series missing, A, missing, B becomes A, A, A, B.
  std::optional<FVECTOR3> last;
  for (const VECTOR3& v : series) {
    if (IsSample(v) && IsFinite(ToFloat(v))) {
      last = ToFloat(v);
      break;
    }
  }
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (IsSample(series[i]) && IsFinite(ToFloat(series[i]))) last = ToFloat(series[i]);
    points[i] = last.value_or(FVECTOR3());
  }
  return points;
}

// The same for values: a value that is not finite repeats the one before.
std::vector<float> DrawableValues(const std::vector<double>& values) {
  std::vector<float> out(values.size(), 0.0f);
  float last = 0.0f;
  bool found = false;
  for (double v : values) {
    // A finite double can still be too large for a float, so both forms are tested before the
    // value is accepted.
    if (std::isfinite(v) && std::isfinite(float(v))) {
      last = float(v);
      found = true;
      break;
    }
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (std::isfinite(values[i]) && std::isfinite(float(values[i]))) last = float(values[i]);
    out[i] = found ? last : 0.0f;
  }
  return out;
}

}  // namespace

// The handles here do not own what they point to: drawables belong to the overlay container and
// nodes to the scene. A null handle means that the overlay was not built. ShowDrawable and
// ShowNode skip null, so one refused overlay does not stop the others from being switched.
struct SWING_OVERLAYS::IMPL {
  // Hip centre, throat, knee midpoint, top of the head: frames x 3 doubles.
  std::array<std::vector<VECTOR3>, 4> cache;
  // Index 0 is the back swing, 1 the down swing and 2 the follow through, in the order of the
  // table in CreateSwingPlanes.
  std::array<GR_FRAME_ENTITY*, 3> swingPlanes{};
  GR_FRAME_ENTITY* alignmentPlane = nullptr;
  GR_FRAME_ENTITY* hipLine = nullptr;
  GR_FRAME_ENTITY* shoulderLine = nullptr;
  GR_FRAME_ENTITY* spineAngle = nullptr;
  GR_FRAME_ENTITY* neckAngle = nullptr;
  GR_FRAME_ENTITY* centreOfGravity = nullptr;
  GR_GEOMETRY* shaftSetUpLine = nullptr;
  GR_GEOMETRY* clubLine = nullptr;
  GR_GEOMETRY* targetLine = nullptr;
  GR_GEOMETRY* leftArrow = nullptr;
  GR_GEOMETRY* rightArrow = nullptr;
  // Each height object mirrors the y scale already applied to its arrow node, so it has to be
  // reset whenever that node is created anew.
  WEIGHT_ARROW_HEIGHT leftHeight;
  WEIGHT_ARROW_HEIGHT rightHeight;
  // Storage for the marks that m_marks points to. The array must not move or be replaced while
  // those pointers are in use.
  std::array<MARKER_POINT, kTracePointCount> markPoints{};
};

SWING_OVERLAYS::SWING_OVERLAYS(SWING_DOCUMENT& document) : m_doc(document), m_impl(std::make_unique<IMPL>()) {}

// Defined here because IMPL is a complete type only in this file, and destroying the object that
// m_impl holds needs the complete type.
SWING_OVERLAYS::~SWING_OVERLAYS() = default;

// ---- Helpers ------------------------------------------------------------------

SWING_OVERLAYS::CONTEXT_SCOPE::CONTEXT_SCOPE(SWING_DOCUMENT& doc)
    : m_doc(doc), m_current(doc.MakeCurrent() == kContextReady) {}

SWING_OVERLAYS::CONTEXT_SCOPE::~CONTEXT_SCOPE() {
  // Release pairs with a MakeCurrent that succeeded. After a refusal nothing was taken, so nothing
  // is given back.
  if (m_current) m_doc.Release();
}

bool SWING_OVERLAYS::ReportBuildFailure(int code, const char* text) {
  // Build failures go on the stack at level 0, while the document's own codes in this file go on
  // at level 2. The reporter's answer is passed back: true means carry on without this overlay,
  // false means the step must stop.
  ErrorStackPush(0, code, text != nullptr ? text : "");
  return m_doc.Report();
}

// True means that the caller may go on, not that something was built. A reported failure also
// gives true when the reporter allows it, so callers test the node itself. Only graphics errors
// and running out of memory are caught; other exceptions pass through.
template <class BUILD>
bool SWING_OVERLAYS::TryBuild(BUILD build) {
  try {
    build();
    return true;
  } catch (const CGraErrorHandle& e) {
    return ReportBuildFailure(e.GetCode(), e.GetText());
  } catch (const std::bad_alloc&) {
    return ReportBuildFailure(9999, GrErrorText(9999));
  }
}

// Call this straight after a GrTrajAdd function, with the same name. If the lookup returns a
// different drawable, the container did not take the new one, so it is deleted here and null comes
// back. Otherwise the container owns it and the pointer returned is only a handle.
GR_FRAME_ENTITY* SWING_OVERLAYS::Adopt(GR_FRAME_ENTITY* made, const char* name) {
  if (made == nullptr) return nullptr;
  if (GrTrajFindEntity(m_doc.m_pOverlayScene, name) != made) {
    // The container refused it (a drawable of that name is there already).
    delete made;
    return nullptr;
  }
  return made;
}

int SWING_OVERLAYS::FrameCount() const {
  int n = 0;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  // No model, a failed query and a negative count all become 0, so callers can size vectors from
  // the result without further checks.
  if (model == nullptr || !model->GetNumFrames(&n) || n < 0) return 0;
  return n;
}

// The result has FrameCount entries even when the model cannot supply the point; the entries then
// keep their default value. Series read from one model therefore have equal lengths and can be
// paired by index.
std::vector<VECTOR3> SWING_OVERLAYS::ReadSeries(int point) const {
  const int n = FrameCount();
  std::vector<VECTOR3> series(static_cast<std::size_t>(n));
  if (n > 0) {
    std::vector<double> values(std::size_t(n) * 3, 0.0);
    // A frame count above zero implies that there is a body model, so the pointer needs no second
    // test. Positions arrive as x, y, z triples: frame index 2 is read from values 6, 7 and 8.
    if (m_doc.GetBodyModel()->GetPointPositionSeries(point, values.data())) {
      for (int f = 0; f < n; ++f) series[std::size_t(f)] = {values[3 * f], values[3 * f + 1], values[3 * f + 2]};
    }
  }
  return series;
}

VECTOR3 SWING_OVERLAYS::ReadFirstFrame(int point) const {
  double p[3] = {0.0, 0.0, 0.0};
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  // The body model numbers frames from 1, so 1 is the first frame. A failed read gives the default
  // vector, which the caller cannot tell from a real position with the same coordinates.
  if (model == nullptr || !model->GetPointPosition(1, point, p)) return {};
  return {p[0], p[1], p[2]};
}

void SWING_OVERLAYS::ShowDrawable(GR_FRAME_ENTITY* entity, bool show) {
  if (entity == nullptr) return;
  if (show) {
    GrTrajShow(m_doc.m_pOverlayScene, entity);
  } else {
    GrTrajHide(m_doc.m_pOverlayScene, entity);
  }
}

void SWING_OVERLAYS::ShowNode(GR_GEOMETRY* node, bool show) {
  // Changing a node's mode needs the graphics context, so callers open a CONTEXT_SCOPE first.
  // Drawables in the overlay container go through ShowDrawable instead.
  if (node != nullptr) GrSetNodeRenderMode(m_doc.m_pScene, node, show ? kModeSmooth : kModeHidden);
}

GR_FRAME_ENTITY* SWING_OVERLAYS::Styled(GR_FRAME_ENTITY* entity, const float (&rgba)[4], float width) {
  if (entity == nullptr) return nullptr;
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  GrTrajSetColor(container, entity, rgba);
  GrTrajSetWidth(container, entity, width);
  // Drawables start hidden and Toggle shows them later. The entity is returned so that the call
  // can fill a handle directly.
  GrTrajHide(container, entity);
  return entity;
}

// ---- Build steps ----------------------------------------------------------------

int SWING_OVERLAYS::CreateCourse() {
  if (m_doc.m_pScene == nullptr) return 0;
  const VECTOR3 origin = ReadFirstFrame(kMotionOrigin);
  const VECTOR3 head = ReadFirstFrame(kTopOfHead);
  // Half the side of the course box is 5 s, so it grows with the golfer. With the head 1.8 above
  // the origin, s is 9: the box reaches from -45 to 45 in x and z and is 18 high.
  const double s = (head.y - origin.y) * 5.0;

  STRING faces[6];  // top, down, front, back, left, right
  {
    CUSTOMIZATION_DB db;
    const CUSTOMIZATION_PATHS paths = GetCustomizationReadPaths(m_doc.m_strProgramFolder.c_str());
    if (db.Read(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()) != 1) {
      // An unreadable database does not stop the step by itself. If the reporter allows it, the
      // face names stay empty and the box is built without pictures.
      if (!m_doc.Report()) return 0;
    } else {
      if (db.GetTextureSetFaces("course1", faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]) != 1) {
        // The missing set is told now, not left pending for whatever reports
        // next; the box is built without pictures.
        m_doc.Report();
      }
      if (!m_doc.WriteDatabase(db)) return 0;
    }
  }

  // Held to the end of the step, so the context is released on every return path below.
  CONTEXT_SCOPE context(m_doc);
  const float base[4] = {0.05f, 0.2f, 0.05f, 1.0f};
  const float side[4] = {0.05f, 0.1f, 0.05f, 1.0f};
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  GrCreateMaterial(m_doc.m_pScene, base, base, black, "baseProperty");
  GrCreateMaterial(m_doc.m_pScene, side, side, black, "sideProperty");

  // A golfer with no height (or none that can be measured) gets no box:
  // its faces would have no normal.
  if (!std::isfinite(float(s)) || !(float(s) > 0.0f)) {
    // The builder is not called at all in this case. The refusal is reported under the same code,
    // and the open continues without a course if the reporter agrees.
    if (!ReportBuildFailure(kCubeRefused, GrErrorText(kCubeRefused))) return 0;
  } else {
    const auto texture = [this](const STRING& name) {
      // An empty face name stays empty, because adding the folder to it would produce a path that
      // names no picture.
      return name.GetLength() == 0 ? STRING() : STRING((m_doc.m_strProgramFolder + "..\\Texturas\\" + name.GetText()).c_str());
    };
    const float fs = float(s);
    const FVECTOR3 corner(-5.0f * fs, float(origin.y), -5.0f * fs);
    const FVECTOR3 a(0.0f, 0.0f, 10.0f * fs), b(10.0f * fs, 0.0f, 0.0f), c(0.0f, 2.0f * fs, 0.0f);
    // Planes baseXY, baseXZ, baseYZ, topXY, topXZ, topYZ: the ground is cut
    // finely so that its picture repeats.
    const int counts[12] = {50, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const int repeats[12] = {500, 500, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // base XY, top XY, base XZ, top XZ, base YZ, top YZ.
    const STRING textures[6] = {texture(faces[1]), texture(faces[0]), texture(faces[4]),
                                texture(faces[5]), texture(faces[2]), texture(faces[3])};
    // Same order as textures, so only the ground at entry 0 uses baseProperty and the other five
    // faces use sideProperty.
    const STRING materials[6] = {"baseProperty", "sideProperty", "sideProperty",
                                 "sideProperty", "sideProperty", "sideProperty"};
    GR_GEOMETRY* node = nullptr;
    const bool goOn = TryBuild([&] {
      node = GrCreateTexturedCube(m_doc.m_pScene, &corner, &a, &b, &c, counts, repeats, textures, materials);
    });
    if (!goOn) return 0;
    // The node is still null when the build failed but the reporter let the open go on.
    if (node != nullptr) {
      GrSetNodeName(m_doc.m_pScene, node, kCourse);
      GrSetNodeRenderMode(m_doc.m_pScene, node, kModeWireframe);
      GrSetObjectCompiled(m_doc.m_pScene, node, 0);
      GrSetNodeMatrix(m_doc.m_pScene, node, &m_placement);
      m_pCourse = node;
    }
  }
  // A refused course still counts as one step, so the progress bar ends at the same value with or
  // without it.
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CacheTrajectories() {
  const int points[4] = {kHipCentre, kThroat, kKneeMidpoint, kTopOfHead};
  // The order of the four series is a contract: CreatePostureAngles and CalcValues read index 0 as
  // hip centre, 1 as throat, 2 as knee midpoint and 3 as top of head. This step must run before
  // both. The samples are stored as read; gaps are filled only in the copies made for drawing.
  for (int i = 0; i < 4; ++i) m_impl->cache[std::size_t(i)] = ReadSeries(points[i]);
  return 1;
}

int SWING_OVERLAYS::CheckSwingPositions() {
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  if (model == nullptr) return 0;
  if (model->DetectSwingPositions() == 0) {
    // The user may carry on although no positions were found. The frames then come from whatever
    // the model can give, with the first frame as the fallback.
    const bool goOn = m_doc.Confirm(kDocSwingPositionsUndetected);
    if (!goOn) return 0;
  }
  // Frames as the body model gives them (from 1); one it cannot give is 1.
  int top = 1, impact = 1;
  model->GetTopFrame(&top);
  model->GetImpactFrame(&impact);
  // The model counts frames from 1 and the overlays from 0, so model frame 41 becomes 40 here.
  // CreateSwingPlanes cuts its ribbons with these two values and therefore has to run after this
  // step.
  m_nTopFrame = top - 1;
  m_nImpactFrame = impact - 1;
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CreateSwingPlanes() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  if (container == nullptr) return 0;
  CONTEXT_SCOPE context(m_doc);
  // Grip and club end form the two edges of each ribbon. All three ribbons receive the whole
  // series, and only their frame limits differ.
  const POINT_LIST grip(DrawablePoints(ReadSeries(kClubGrip)));
  const POINT_LIST end(DrawablePoints(ReadSeries(kClubEnd)));
  const struct {
    const char* name;
    float rgba[4];
  } planes[3] = {{kBackSwing, {1.0f, 1.0f, 0.0f, 0.4f}},
                 {kDownSwing, {0.0f, 1.0f, 0.0f, 0.4f}},
                 {kFollowThrough, {0.0f, 0.0f, 1.0f, 0.4f}}};
  for (int i = 0; i < 3; ++i) {
    GR_FRAME_ENTITY* ribbon = Adopt(GrTrajAddRibbon(container, grip.Get(), end.Get(), planes[i].name), planes[i].name);
    if (ribbon == nullptr) {
      if (!ReportBuildFailure(9999, planes[i].name)) return 0;
      // The handle stays null, so toggling the planes later shows the ones that could be made.
      continue;
    }
    // With the top at frame 40 and impact at 60, the back swing ends at 40, the down swing runs
    // from 40 to 60 and the follow through starts at 60. Neighbouring ribbons share their boundary
    // frame, which leaves no gap between them.
    if (i == 0) GrTrajSetLastFrame(container, ribbon, m_nTopFrame);
    if (i == 1) {
      GrTrajSetFirstFrame(container, ribbon, m_nTopFrame);
      GrTrajSetLastFrame(container, ribbon, m_nImpactFrame);
    }
    if (i == 2) GrTrajSetFirstFrame(container, ribbon, m_nImpactFrame);
    m_impl->swingPlanes[std::size_t(i)] = Styled(ribbon, planes[i].rgba, 1.0f);
  }

  const POINT_LIST right(DrawablePoints(ReadSeries(kRightShoulder)));
  const POINT_LIST left(DrawablePoints(ReadSeries(kLeftShoulder)));
  // The alignment plane is spanned by the line between the shoulders and this straight downward
  // direction.
  const float down[3] = {0.0f, -1.0f, 0.0f};
  GR_FRAME_ENTITY* plane =
      Adopt(GrTrajAddPlane(container, right.Get(), left.Get(), down, kAlignmentPlane), kAlignmentPlane);
  if (plane == nullptr) {
    if (!ReportBuildFailure(9999, kAlignmentPlane)) return 0;
  } else {
    m_impl->alignmentPlane = Styled(plane, {0.0f, 0.5f, 0.0f, 0.5f}, 1000.0f);
    GrTrajSetExtent(container, plane, 0.25f);
  }
  CreateTracePointMarks();
  m_doc.AdvanceBuildProgress();
  return 1;
}

void SWING_OVERLAYS::CreateTracePointMarks() {
  for (MARKER_POINT& mark : m_impl->markPoints) {
    mark = MARKER_POINT();
    // The size test keeps a second run from adding the same addresses twice. The marks are still
    // reset, and the pointers already in the list remain right because the array stays in place.
    if (m_marks.GetSize() < kTracePointCount) m_marks.Add(&mark);
  }
}

int SWING_OVERLAYS::CreateBodyLines() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  SCENE* scene = m_doc.m_pScene;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  if (container == nullptr || scene == nullptr || model == nullptr) return 0;
  CONTEXT_SCOPE context(m_doc);
  // Laterality 0 is right-handed. The flag swaps the ends of the hip and shoulder lines and picks
  // the side of the club arrow.
  const bool right = model->GetLaterality() == 0;

  // Hip and shoulder lines: from the golfer's trailing side to the leading
  // side, so the head points towards the target.
  const struct {
    const char* name;
    int from, to;
    float rgba[4];
    GR_FRAME_ENTITY** handle;
  } lines[2] = {
      {kHipLine, kRightHip, kLeftHip, {0.8f, 0.8f, 0.0f, 1.0f}, &m_impl->hipLine},
      {kShoulderLine, kRightShoulder, kLeftShoulder, {0.0f, 0.05f, 0.4f, 1.0f}, &m_impl->shoulderLine},
  };
  for (const auto& line : lines) {
    // For a left-handed golfer the ends change places, so the hip line runs from the left hip to
    // the right hip.
    const POINT_LIST a(DrawablePoints(ReadSeries(right ? line.from : line.to)));
    const POINT_LIST b(DrawablePoints(ReadSeries(right ? line.to : line.from)));
    GR_FRAME_ENTITY* segment = Adopt(GrTrajAddSegment(container, a.Get(), b.Get(), line.name), line.name);
    if (segment == nullptr) {
      if (!ReportBuildFailure(9999, line.name)) return 0;
      continue;
    }
    *line.handle = Styled(segment, line.rgba, 2.0f);
  }

  // Shaft set-up line: the club at the first frame.
  {
    // The whole series is read although only its first point is used. If the club is missing at
    // the first frame, DrawablePoints puts the first sample present there, so the line still has a
    // usable end.
    const std::vector<FVECTOR3> grip = DrawablePoints(ReadSeries(kClubGrip));
    const std::vector<FVECTOR3> end = DrawablePoints(ReadSeries(kClubEnd));
    const float red[4] = {1.0f, 0.0f, 0.0f, 0.4f};
    const float dark[4] = {0.0f, 0.0f, 0.0f, 0.4f};
    GrCreateMaterial(scene, red, red, dark, "cilinderRed");
    const bool goOn = TryBuild([&] {
      // Throwing sends the empty case through the same report as a refusal by the builder. Both
      // series have FrameCount entries, so testing the grip covers the club end as well.
      if (grip.empty()) throw CGraErrorHandle(kCylinderRefused, nullptr, 0);
      GR_GEOMETRY* node = GrCreateCylinder(scene, kShaftSetUpLine, "cilinderRed", &grip[0], &end[0], 20.0f, 20.0f,
                                           1, 1, 10);
      if (node == nullptr) return;
      GrSetNodeMatrix(scene, node, &m_placement);
      GrSetNodeRenderMode(scene, node, kModeHidden);
      m_impl->shaftSetUpLine = node;
    });
    if (!goOn) return 0;
  }

  // Club direction: across the club face, in the club's own frame.
  {
    const float yellow[4] = {0.8f, 0.8f, 0.0f, 0.8f};
    const float dark[4] = {0.0f, 0.0f, 0.0f, 0.8f};
    GrCreateMaterial(scene, yellow, yellow, dark, "clubLineMaterial");
    CPlaybackBuffer* playback = m_doc.GetPlayback();
    FMAT44** slot = playback != nullptr ? playback->GetPoseSlot(kClubSlot) : nullptr;
    // Without a pose slot the club arrow would have no matrix to follow. This step then ends with
    // 0 whatever the reporter answers.
    if (slot == nullptr) {
      ErrorStackPush(2, kDocNoClubPose, "");
      m_doc.Report();
      return 0;
    }
    double length = model->GetClubLength();
    // A length that is not finite becomes 0, which places the arrow at the club frame's origin
    // height instead of giving the builder NaN.
    if (!std::isfinite(length)) length = 0.0;
    const float l = float(length);
    const float side = right ? -1.0f : 1.0f;
    // The arrow lies across the club at its far end. For a right-handed club of length 900 it runs
    // from (0, -900, -35) to a tip at (-280, -900, -35), with its head starting at x = -250. For a
    // left-handed one, x is positive.
    const FVECTOR3 from(0.0f, -l, -35.0f), head(side * 250.0f, -l, -35.0f), tip(side * 280.0f, -l, -35.0f);
    GR_GEOMETRY* node = nullptr;
    // The result is not used, because the null test below decides: with no arrow the step fails
    // even if the reporter would have gone on.
    TryBuild([&] {
      node = GrCreateCylindricalArrow(scene, kClubLine, "clubLineMaterial", &from, &head, &tip, 10.0f, 20.0f, 10);
    });
    if (node == nullptr) {
      // The club's arrow is part of every swing: without it the open stops.
      m_doc.Report();
      return 0;
    }
    FMAT44** slotEntry = slot;
    // The other lines use the fixed m_placement matrix, while this node takes its matrix by
    // reference from the club's slot. It therefore follows the club during playback, and the
    // playback buffer has to outlive the node.
    GrSetNodeMatrixRef(scene, node, &slotEntry);
    GrSetNodeRenderMode(scene, node, kModeHidden);
    m_impl->clubLine = node;
  }

  // Target line: along the target direction through the motion's origin,
  // sized by the stance width.
  {
    const float colour[4] = {0.3f, 0.5f, 0.6f, 0.7f};
    const float dark[4] = {0.0f, 0.0f, 0.0f, 0.7f};
    GrCreateMaterial(scene, colour, colour, dark, "cilinderTarget");
    const VECTOR3 rightFoot = ReadFirstFrame(kRightFootTop);
    const VECTOR3 leftFoot = ReadFirstFrame(kLeftFootTop);
    const double w = Norm(leftFoot - rightFoot);
    double direction[3] = {0.0, 0.0, 0.0};
    // A direction the model cannot give is set to zero as a whole, so no partly written components
    // reach the points below.
    if (!model->GetTargetDirection(direction)) direction[0] = direction[1] = direction[2] = 0.0;
    const VECTOR3 d{direction[0], direction[1], direction[2]};
    const VECTOR3 o = ReadFirstFrame(kMotionOrigin);
    // With a stance width of 0.5, the origin at 0 and the direction along x, the shaft starts at
    // -0.6, the head at 0.6 and the tip is at 0.7.
    const FVECTOR3 from = ToFloat(o - 1.2 * w * d);
    const FVECTOR3 head = ToFloat(o + 1.2 * w * d);
    const FVECTOR3 tip = ToFloat(o + 1.4 * w * d);
    const bool goOn = TryBuild([&] {
      // Unusable feet, origin or direction show up in these values, so one test before the builder
      // covers them all.
      if (!IsFinite(from) || !IsFinite(head) || !IsFinite(tip) || !std::isfinite(float(w))) {
        throw CGraErrorHandle(kArrowRefused, nullptr, 0);
      }
      GR_GEOMETRY* node = GrCreateCylindricalArrow(scene, kTargetLine, "cilinderTarget", &from, &head, &tip,
                                                   float(w * 0.03125), float(w * 0.0625), 10);
      if (node == nullptr) return;
      GrSetNodeMatrix(scene, node, &m_placement);
      m_impl->targetLine = node;
      // The target line is the only overlay node here that is not hidden after it is built. The
      // flag is set with it, so that the first Toggle hides it.
      m_shown[kOverlayTargetLine] = true;
    });
    if (!goOn) return 0;
  }
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CreateNumericalValues() {
  // An empty hook counts as success, which lets tests and benches run this step without any
  // dialog. When the hook fails, the reporter decides whether the open goes on.
  if (m_doc.m_hooks.createNumericalValues && !m_doc.m_hooks.createNumericalValues()) {
    ErrorStackPush(2, kDocNumericalValuesFailed, "");
    if (!m_doc.Report()) return 0;
  }
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CreateCenterOfGravity() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  if (container == nullptr) return 0;
  CONTEXT_SCOPE context(m_doc);
  std::vector<FVECTOR3> ground = DrawablePoints(ReadSeries(kCentreOfGravity));
  // The trace is the path of the centre of gravity projected on the ground. Height is dropped
  // after the gaps are filled, so every point lies on y = 0.
  for (FVECTOR3& p : ground) p.y = 0.0f;
  const POINT_LIST list(std::move(ground));
  GR_FRAME_ENTITY* trace =
      Adopt(GrTrajAddMarkedTrace(container, list.Get(), kCentreOfGravityTrace), kCentreOfGravityTrace);
  if (trace == nullptr) {
    if (!ReportBuildFailure(9999, kCentreOfGravityTrace)) return 0;
  } else {
    m_impl->centreOfGravity = Styled(trace, {1.0f, 0.5f, 0.0f, 0.3f}, 2.0f);
  }
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CreatePostureAngles() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  if (container == nullptr) return 0;
  CONTEXT_SCOPE context(m_doc);
  // These lists come from the cache, so CacheTrajectories must have run first. DrawablePoints
  // fills the gaps in a copy and leaves the cached samples alone.
  const POINT_LIST hip(DrawablePoints(m_impl->cache[0]));
  const POINT_LIST throat(DrawablePoints(m_impl->cache[1]));
  const POINT_LIST knees(DrawablePoints(m_impl->cache[2]));
  const POINT_LIST head(DrawablePoints(m_impl->cache[3]));
  const struct {
    // The corner points match the computed values: the spine angle sits at the hip centre between
    // throat and knees, the neck angle at the throat between head and hip centre. A change here
    // needs the same change in CalcSpineAngle or CalcNeckAngle, or the drawing and the numbers
    // disagree.
    const char* name;
    const POINT_LIST& vertex;
    const POINT_LIST& p;
    const POINT_LIST& q;
    GR_FRAME_ENTITY** handle;
  } angles[2] = {{kSpineAngle, hip, throat, knees, &m_impl->spineAngle},
                 {kNeckAngle, throat, head, hip, &m_impl->neckAngle}};
  for (const auto& angle : angles) {
    GR_FRAME_ENTITY* made =
        Adopt(GrTrajAddAngle(container, angle.vertex.Get(), angle.p.Get(), angle.q.Get(), angle.name), angle.name);
    if (made == nullptr) {
      if (!ReportBuildFailure(9999, angle.name)) return 0;
      continue;
    }
    *angle.handle = Styled(made, {1.0f, 0.5f, 0.0f, 0.3f}, 1.0f);
  }
  m_doc.AdvanceBuildProgress();
  return 1;
}

int SWING_OVERLAYS::CreateWeightArrows() {
  SCENE* scene = m_doc.m_pScene;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  CPlaybackBuffer* playback = m_doc.GetPlayback();
  if (scene == nullptr || model == nullptr || playback == nullptr) return 0;
  CONTEXT_SCOPE context(m_doc);
  // The playback buffer counts frames from 0 and the body model from 1.
  const int frame = playback->GetCurrentFrame() + 1;
  double leftForce = 0.0, rightForce = 0.0;
  // An unknown force becomes 0. ScaleFor gives no scale for it, so the arrow keeps the height it
  // was built with.
  if (!model->GetFootForce(frame, kLeftFoot, &leftForce)) leftForce = 0.0;
  if (!model->GetFootForce(frame, kRightFoot, &rightForce)) rightForce = 0.0;

  const VECTOR3 rightFoot = ReadFirstFrame(kRightFootTop);
  const VECTOR3 leftFoot = ReadFirstFrame(kLeftFootTop);
  const VECTOR3 leftKnee = ReadFirstFrame(kLeftKnee);
  const double l = Norm(leftFoot - leftKnee);  // the left shank
  // Every arrow size derives from the shank length. With l = 0.4 the arrow stands 0.15 to the side
  // of the foot, its head starts at height 0.3, its tip is at 0.4 and the two thickness values are
  // 0.05 and 0.1.
  const double k = 0.375 * l;
  const bool right = m_doc.m_bRightHanded;
  const VECTOR3 up{0.0, 1.0, 0.0};
  // Each arrow stands on the ground outside its foot along x.
  const VECTOR3 leftBase{right ? leftFoot.x + k : leftFoot.x - k, 0.0, leftFoot.z};
  // The offset is the mirror image of the left arrow's, and swapping the signs for a left-handed
  // golfer keeps both arrows outside the feet.
  const VECTOR3 rightBase{right ? rightFoot.x - k : rightFoot.x + k, 0.0, rightFoot.z};

  const struct {
    const char* name;
    VECTOR3 base;
    float rgba[4];
    double force;
    GR_GEOMETRY** handle;
    WEIGHT_ARROW_HEIGHT* height;
  } arrows[2] = {
      {kLeftArrow, leftBase, {0.5f, 0.04f, 0.1f, 0.8f}, leftForce, &m_impl->leftArrow, &m_impl->leftHeight},
      {kRightArrow, rightBase, {0.1f, 0.1f, 0.7f, 0.8f}, rightForce, &m_impl->rightArrow, &m_impl->rightHeight},
  };
  for (const auto& arrow : arrows) {
    const float dark[4] = {0.0f, 0.0f, 0.0f, arrow.rgba[3]};
    // The material and the node share the arrow's name. Without the material the arrow is skipped
    // and its handle stays null.
    if (GrCreateMaterial(scene, arrow.rgba, arrow.rgba, dark, arrow.name) == nullptr) {
      if (!ReportBuildFailure(9999, arrow.name)) return 0;
      continue;
    }
    const FVECTOR3 from = ToFloat(arrow.base);
    const FVECTOR3 head = ToFloat(arrow.base + 0.75 * l * up);
    const FVECTOR3 tip = ToFloat(arrow.base + l * up);
    const bool goOn = TryBuild([&] {
      if (!IsFinite(from) || !IsFinite(head) || !IsFinite(tip)) throw CGraErrorHandle(kArrowRefused, nullptr, 0);
      GR_GEOMETRY* node = GrCreateCylindricalArrow(scene, arrow.name, arrow.name, &from, &head, &tip,
                                                   float(0.125 * l), float(0.25 * l), 10);
      if (node == nullptr) return;
      GrSetNodeMatrix(scene, node, &m_placement);
      GrSetNodeRenderMode(scene, node, kModeHidden);
      *arrow.handle = node;
      *arrow.height = WEIGHT_ARROW_HEIGHT();
      // The height was just reset to 1 to match the fresh node, so the scale is taken from the
      // built height. A force of 60 at the current frame gives 0.6.
      if (const std::optional<float> scale = arrow.height->ScaleFor(arrow.force)) {
        GrScaleObject(scene, node, 1.0f, *scale, 1.0f);
      }
    });
    if (!goOn) return 0;
  }
  m_doc.AdvanceBuildProgress();
  return 1;
}

// ---- Visibility -----------------------------------------------------------------

bool SWING_OVERLAYS::Toggle(SWING_OVERLAY overlay) {
  IMPL& o = *m_impl;
  // Drawables in the overlay container are switched without a context, but scene nodes need one.
  // The line cases therefore leave their flag alone when the context is refused. The result is the
  // overlay's state after the call.
  switch (overlay) {
    case kOverlaySwingPlanes:
      m_shown[overlay] = !m_shown[overlay];
      for (GR_FRAME_ENTITY* plane : o.swingPlanes) ShowDrawable(plane, m_shown[overlay]);
      break;
    case kOverlayBodyLines:
      m_shown[overlay] = !m_shown[overlay];
      // Both lines take the state of the pair whatever they showed before. If only the hip line is
      // visible and the pair is off, this turns both on, and the next call turns both off.
      m_shown[kOverlayHipLine] = m_shown[kOverlayShoulderLine] = m_shown[overlay];
      ShowDrawable(o.hipLine, m_shown[overlay]);
      ShowDrawable(o.shoulderLine, m_shown[overlay]);
      break;
    case kOverlayAlignmentPlane:
    case kOverlayHipLine:
    case kOverlayShoulderLine:
    case kOverlaySpineAngle:
    case kOverlayNeckAngle:
    case kOverlayCenterOfGravity: {
      // The table is indexed by the overlay's enum value, so its order must follow SWING_OVERLAY.
      // The null entries stand at positions handled by other cases of this switch.
      GR_FRAME_ENTITY* const drawables[] = {nullptr,      o.alignmentPlane, o.hipLine,        o.shoulderLine, nullptr,
                                            o.spineAngle, o.neckAngle,      o.centreOfGravity};
      m_shown[overlay] = !m_shown[overlay];
      ShowDrawable(drawables[overlay], m_shown[overlay]);
      break;
    }
    case kOverlayClubDirection:
    case kOverlayShaftSetUpLine:
    case kOverlayTargetLine: {
      GR_GEOMETRY* node = overlay == kOverlayClubDirection   ? o.clubLine
                          : overlay == kOverlayShaftSetUpLine ? o.shaftSetUpLine
                                                              : o.targetLine;
      const CONTEXT_SCOPE context(m_doc);
      if (!context.IsCurrent()) break;  // a refusal has been reported
      m_shown[overlay] = !m_shown[overlay];
      ShowNode(node, m_shown[overlay]);
      break;
    }
    case kOverlayWeightTransfer: {
      // This flag changes even when the context is refused. ApplyOverlayVisibility sets the arrows
      // from it the next time it runs with a context.
      m_shown[overlay] = !m_shown[overlay];
      {
        const CONTEXT_SCOPE context(m_doc);
        if (context.IsCurrent()) {
          ShowNode(o.leftArrow, m_shown[overlay]);
          ShowNode(o.rightArrow, m_shown[overlay]);
        }
      }
      // Hidden arrows are not updated during playback, so their height is brought to the current
      // frame when they appear. The flag must be set first, because UpdateWeightArrows returns at
      // once while it is false.
      if (m_shown[overlay]) UpdateWeightArrows();
      break;
    }
    case kOverlayCount:
      break;
  }
  // The range test comes before the array access, so kOverlayCount or a value outside the enum
  // gives false instead of reading past m_shown.
  return overlay >= 0 && overlay < kOverlayCount && m_shown[overlay];
}

bool SWING_OVERLAYS::IsEnabled(SWING_OVERLAY overlay) const {
  // In the putter view only the club direction stays available. This merely answers the question;
  // Toggle does not consult it.
  return !m_bPutterView || overlay == kOverlayClubDirection;
}

void SWING_OVERLAYS::HideAllButTargetLine() {
  IMPL& o = *m_impl;
  for (GR_FRAME_ENTITY* entity : {o.hipLine, o.shoulderLine, o.centreOfGravity, o.spineAngle, o.neckAngle,
                                  o.swingPlanes[0], o.swingPlanes[1], o.swingPlanes[2], o.alignmentPlane}) {
    // Drawables and flags are dealt with before the context is requested, so they are cleared even
    // if it is refused. Only the scene nodes then keep their old mode.
    ShowDrawable(entity, false);
  }
  for (SWING_OVERLAY overlay : {kOverlayHipLine, kOverlayShoulderLine, kOverlayBodyLines, kOverlayCenterOfGravity,
                                kOverlaySpineAngle, kOverlayNeckAngle, kOverlaySwingPlanes, kOverlayAlignmentPlane,
                                kOverlayShaftSetUpLine, kOverlayClubDirection, kOverlayWeightTransfer}) {
    m_shown[overlay] = false;
  }
  const CONTEXT_SCOPE context(m_doc);
  if (!context.IsCurrent()) return;
  for (GR_GEOMETRY* node : {o.shaftSetUpLine, o.clubLine, o.leftArrow, o.rightArrow}) ShowNode(node, false);
  // The flag is raised only when the line exists, so it never claims that a missing node is
  // visible.
  if (o.targetLine != nullptr) {
    ShowNode(o.targetLine, true);
    m_shown[kOverlayTargetLine] = true;
  }
}

void SWING_OVERLAYS::ApplyOverlayVisibility() {
  const CONTEXT_SCOPE context(m_doc);
  if (!context.IsCurrent() || m_doc.m_pScene == nullptr) return;
  m_doc.SetRenderMode(6);
  GrSetSceneRenderMode(m_doc.m_pScene, kModeFollowScene);
  const IMPL& o = *m_impl;
  // The five nodes are set again from their flags after the scene's own mode has been changed. The
  // drawables of the overlay container are not touched here.
  ShowNode(o.targetLine, m_shown[kOverlayTargetLine]);
  ShowNode(o.shaftSetUpLine, m_shown[kOverlayShaftSetUpLine]);
  ShowNode(o.clubLine, m_shown[kOverlayClubDirection]);
  ShowNode(o.leftArrow, m_shown[kOverlayWeightTransfer]);
  ShowNode(o.rightArrow, m_shown[kOverlayWeightTransfer]);
}

void SWING_OVERLAYS::UpdateWeightArrows() {
  if (!m_shown[kOverlayWeightTransfer]) return;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  CPlaybackBuffer* playback = m_doc.GetPlayback();
  if (model == nullptr || playback == nullptr || m_doc.m_pScene == nullptr) return;
  const int frame = playback->GetCurrentFrame() + 1;
  const CONTEXT_SCOPE context(m_doc);
  if (!context.IsCurrent()) return;
  IMPL& o = *m_impl;
  const struct {
    int foot;
    GR_GEOMETRY* node;
    // A reference, because ScaleFor has to update the lasting factor in IMPL. With a copy, each
    // frame would be scaled from an outdated height.
    WEIGHT_ARROW_HEIGHT& height;
  } arrows[2] = {{kLeftFoot, o.leftArrow, o.leftHeight}, {kRightFoot, o.rightArrow, o.rightHeight}};
  for (const auto& arrow : arrows) {
    double force = 0.0;
    // A force that cannot be read leaves the arrow as it was at the last good frame, and the other
    // arrow is still updated.
    if (arrow.node == nullptr || !model->GetFootForce(frame, arrow.foot, &force)) continue;
    // An arrow showing 0.6 that gets a force of 90 is scaled by 0.9 / 0.6 = 1.5.
    if (const std::optional<float> scale = arrow.height.ScaleFor(force)) {
      GrScaleObject(m_doc.m_pScene, arrow.node, 1.0f, *scale, 1.0f);
    }
  }
}

float SWING_OVERLAYS::GetLeftArrowFactor() const { return m_impl->leftHeight.GetFactor(); }
float SWING_OVERLAYS::GetRightArrowFactor() const { return m_impl->rightHeight.GetFactor(); }

// ---- Trace points -----------------------------------------------------------------

void SWING_OVERLAYS::PlaceTracePointMarks(int frame) {
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  if (model == nullptr) return;
  for (int i = 0; i < m_marks.GetSize(); ++i) {
    double p[3] = {0.0, 0.0, 0.0};
    // Mark i belongs to entry i of kTracePointIds. The index stays in range because
    // CreateTracePointMarks adds no more than kTracePointCount marks.
    if (!model->GetPointPosition(frame + 1, kTracePointIds[std::size_t(i)], p)) continue;
    const FVECTOR3 point = ToFloat({p[0], p[1], p[2]});
    // When the sample is missing, the mark stays at its last good place instead of jumping away.
    if (!IsSample({p[0], p[1], p[2]}) || !IsFinite(point)) continue;
    MARKER_POINT& mark = *m_marks[i];
    mark.x = point.x;
    mark.y = point.y;
    mark.z = point.z;
  }
}

int SWING_OVERLAYS::SelectTracePoint(int entry) {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  if (entry < 0 || entry >= kTracePointCount || container == nullptr || model == nullptr) return 0;
  // The mark is selected before the trace is looked up or built, so it stays selected even if the
  // trace cannot be made.
  if (entry < m_marks.GetSize()) m_marks[entry]->selected = 1;
  const STRING& name = BODY_POINT_NAMES[std::size_t(entry)];
  // Selecting an entry whose trace is already there succeeds without building it again, since the
  // container refuses a second drawable of the same name.
  if (GrTrajFindEntityIndex(container, name) == 1) return 1;

  const int id = kTracePointIds[std::size_t(entry)];
  const POINT_LIST points(DrawablePoints(ReadSeries(id)));
  const int n = FrameCount();
  std::vector<double> speeds(std::size_t(n), 0.0);
  // A failed read may have written part of the buffer, so all speeds go back to zero. The path is
  // still drawn, with zero as its value throughout.
  if (n > 0 && !model->GetPointSpeedSeries(id, speeds.data())) speeds.assign(std::size_t(n), 0.0);
  std::vector<float> values = DrawableValues(speeds);
  PTR_ARRAY<float> valueList;
  // The list holds addresses into values, so that vector must be complete by now and must live
  // until the trace has been added.
  for (float& v : values) valueList.Add(&v);
  return Adopt(GrTrajAddValueTrace(container, points.Get(), &valueList, name), name.GetText()) != nullptr ? 1 : 0;
}

void SWING_OVERLAYS::RemoveValueTraces() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  if (container == nullptr) return;
  PTR_ARRAY<const STRING> names;
  GrTrajGetValueTraceNames(container, &names);
  // The names die with their drawables: copy them first.
  std::vector<STRING> copies;
  for (int i = 0; i < names.GetSize(); ++i) copies.push_back(*names[i]);
  for (const STRING& name : copies) {
    if (GR_FRAME_ENTITY* entity = GrTrajFindEntity(container, name)) GrTrajRemoveEntity(container, entity);
  }
}

void SWING_OVERLAYS::DeleteAllTraces() {
  // The putter view calls only this first part, so the marks keep their selection there. A full
  // delete clears the selection too.
  RemoveValueTraces();
  for (int i = 0; i < m_marks.GetSize(); ++i) m_marks[i]->selected = 0;
}

// ---- Numerical values -------------------------------------------------------------

SWING_VALUES SWING_OVERLAYS::CalcValues(int frame) const {
  SWING_VALUES values;
  ANIMATED_MODEL* model = m_doc.GetBodyModel();
  // A frame outside the motion gives the default result, not an error. The frame is counted from 0
  // here and raised by 1 for the model.
  if (model == nullptr || frame < 0 || frame >= FrameCount()) return values;
  const int f = frame + 1;
  // Numbers that are not finite become empty, so a reader of the result has one test for a value
  // that is not available.
  const auto finite = [](double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; };
  values.time = finite(model->GetTimeOfFrame(f));

  const auto variable = [&](int id) {
    double v = 0.0;
    return model->GetVariableValue(f, id, &v) ? finite(v) : std::nullopt;
  };
  const auto rate = [&](int id) {
    double v = 0.0;
    return model->GetVariableRate(f, id, &v) ? finite(v) : std::nullopt;
  };
  const auto force = [&](int foot) {
    double v = 0.0;
    return model->GetFootForce(f, foot, &v) ? finite(v) : std::nullopt;
  };
  values.shouldersToTarget = variable(7);
  values.hipsToTarget = variable(8);
  values.kneesToTarget = variable(9);
  values.anklesToTarget = variable(10);
  values.rightKnee = variable(11);
  values.leftKnee = variable(12);
  // Only the shoulders and hips have rates, and these use the same ids, 7 and 8, as their angles
  // above.
  values.shouldersRate = rate(7);
  values.hipsRate = rate(8);
  double mph = 0.0;
  if (model->GetPointSpeedMph(f, kClubEnd, &mph)) values.clubEndMph = finite(mph);
  values.rightFoot = force(kRightFoot);
  values.leftFoot = force(kLeftFoot);

  const auto& cache = m_impl->cache;
  const std::size_t i = std::size_t(frame);
  // Before CacheTrajectories has run the cache is empty, and this test then leaves both angles
  // unset. All four series are checked because the two angles together use every one of them.
  if (i < cache[0].size() && i < cache[1].size() && i < cache[2].size() && i < cache[3].size()) {
    values.spine = CalcSpineAngle(cache[0][i], cache[1][i], cache[2][i]);
    values.neck = CalcNeckAngle(cache[0][i], cache[1][i], cache[3][i]);
  }
  return values;
}

// ---- Putter view ------------------------------------------------------------------

int SWING_OVERLAYS::TogglePutterView() {
  if (!m_bPutterView) {
    m_bPutterView = true;
    m_doc.SetInteractionMode(3);
    // Going through Toggle keeps the flag and the two nodes in step. The test matters, since
    // Toggle would otherwise show arrows that were hidden.
    if (m_shown[kOverlayWeightTransfer]) Toggle(kOverlayWeightTransfer);
    {
      const CONTEXT_SCOPE context(m_doc);
      if (!context.IsCurrent()) return 0;
      const std::vector<GR_GEOMETRY*>& figure = m_doc.GetFigureNodes();
      // Every figure node is hidden except those named putter, so only the club head remains of
      // the figure.
      for (auto node = figure.rbegin(); node != figure.rend(); ++node) {
        if (std::strcmp(GrGetName(*node).GetText(), kPutterNode) != 0) {
          GrSetNodeRenderMode(m_doc.m_pScene, *node, kModeHidden);
        }
      }
    }
    for (SWING_OVERLAY overlay : {kOverlaySwingPlanes, kOverlayAlignmentPlane, kOverlayHipLine, kOverlayShoulderLine,
                                  kOverlaySpineAngle, kOverlayNeckAngle}) {
      if (m_shown[overlay]) Toggle(overlay);
    }
    RemoveValueTraces();
    // The result is not used: the view opens even when the club data yields no path.
    CreatePutterPaths();
    return 1;
  }
  m_bPutterView = false;
  if (m_shown[kOverlayWeightTransfer]) Toggle(kOverlayWeightTransfer);
  const CONTEXT_SCOPE context(m_doc);
  if (!context.IsCurrent()) return 0;
  const std::vector<GR_GEOMETRY*>& figure = m_doc.GetFigureNodes();
  for (auto node = figure.rbegin(); node != figure.rend(); ++node) {
    // Each node goes back to following the scene's mode. Overlays that were switched off on
    // entering are not switched on again.
    GrSetNodeRenderMode(m_doc.m_pScene, *node, kModeFollowScene);
  }
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  // Both paths must go when the view closes, because the container would refuse new ones under the
  // same names the next time it opens.
  for (const char* name : {kPutterOutside, kPutterInside}) {
    if (GR_FRAME_ENTITY* path = GrTrajFindEntity(container, name)) GrTrajRemoveEntity(container, path);
  }
  return 1;
}

int SWING_OVERLAYS::CreatePutterPaths() {
  GR_SCENE_TRAJ* container = m_doc.m_pOverlayScene;
  if (container == nullptr) return 0;
  // A missing sample of the club makes its frame degenerate: the frame
  // repeats the one before.
  std::vector<VECTOR3> series[3] = {ReadSeries(kClubEnd), ReadSeries(kClubGrip), ReadSeries(kClubOuter)};
  for (std::vector<VECTOR3>& points : series) {
    for (VECTOR3& p : points) {
      // The marker for a missing sample, 1e10, is itself finite and would pass the check in
      // CalcPutterHeadEnds. NaN makes that check fail.
      if (!IsSample(p)) p = {NAN, NAN, NAN};
    }
  }
  std::vector<FVECTOR3> outside, inside;
  if (!CalcPutterPaths(series[0], series[1], series[2], m_doc.m_bRightHanded, &outside, &inside)) return 0;
  const POINT_LIST outsideList(std::move(outside));
  const POINT_LIST insideList(std::move(inside));
  const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
  int made = 0;
  for (const auto& [name, list] : {std::pair(kPutterOutside, &outsideList), std::pair(kPutterInside, &insideList)}) {
    GR_FRAME_ENTITY* path = Adopt(GrTrajAddTrace(container, list->Get(), name), name);
    if (path == nullptr) continue;
    GrTrajSetColor(container, path, yellow);
    GrTrajSetWidth(container, path, 2.0f);
    ++made;
  }
  // Success needs both paths. If only one was added it stays in the container until
  // TogglePutterView removes it by name.
  return made == 2 ? 1 : 0;
}

void SWING_OVERLAYS::ForgetSceneNodes() {
  IMPL& o = *m_impl;
  // Only scene nodes are forgotten; drawables of the overlay container keep their handles. Once
  // the scene's nodes are gone, ShowNode and UpdateWeightArrows then see null and skip them,
  // instead of using pointers to deleted nodes.
  o.shaftSetUpLine = o.clubLine = o.targetLine = o.leftArrow = o.rightArrow = nullptr;
  m_pCourse = nullptr;
}

// ---- Lookup -----------------------------------------------------------------------

GR_GEOMETRY* SWING_OVERLAYS::FindNode(const char* name) const {
  return m_doc.m_pScene != nullptr ? GrFindObject(m_doc.m_pScene, name) : nullptr;
}

bool SWING_OVERLAYS::IsAnalysisLine(const GR_GEOMETRY* node) const {
  const IMPL& o = *m_impl;
  // The null test is needed because the handle of a line that was never built is null too, and a
  // null node would otherwise count as a match.
  return node != nullptr && (node == o.targetLine || node == o.shaftSetUpLine || node == o.clubLine);
}

GR_FRAME_ENTITY* SWING_OVERLAYS::FindDrawable(const char* name) const {
  return m_doc.m_pOverlayScene != nullptr ? GrTrajFindEntity(m_doc.m_pOverlayScene, name) : nullptr;
}
