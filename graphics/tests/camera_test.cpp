// CAMERA_GL: view matrix, fitting, moves, clip planes and the cylinder against closed forms; projection and picks.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "graphics/camera_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/scene_fixture.h"
#include "platform/testing/offscreen_gl.h"

using namespace scene_fixture;

namespace {

const double kPi = std::acos(-1.0);
// Distance at which a sphere of radius R fills a 45 degree view.
double FitDistance(double radius) { return radius / std::sin(22.5 * kPi / 180.0); }

GR_PTR<CAMERA> NewCamera(const char* name = "") { return GR_PTR<CAMERA>(new CAMERA_GL(name, nullptr)); }

// Sets the scene box and fits from a standard view, as the flat API does.
void Fit(CAMERA& camera, int view, FVECTOR3 min, FVECTOR3 max) {
  camera.SetStandardView(view);
  camera.SetSceneBox(min, max);
  camera.FitView();
}

void ExpectNear(const FVECTOR3& v, const FVECTOR3& expected, float tolerance) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
}

bool Finite(const FVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// gluLookAt's matrix, column-major: rows s, u, -f; translation -R eye.
std::array<double, 16> LookAt(FVECTOR3 eye, FVECTOR3 target, FVECTOR3 up) {
  FVECTOR3 f = target - eye;
  f.Normalize();
  FVECTOR3 s = f.Cross(up);
  s.Normalize();
  const FVECTOR3 u = s.Cross(f);
  return {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, -s.Dot(eye), -u.Dot(eye), f.Dot(eye), 1};
}

// gluPerspective's matrix, column-major.
std::array<double, 16> Perspective(double fovDegrees, double aspect, double zNear, double zFar) {
  const double f = 1.0 / std::tan(fovDegrees * kPi / 360.0);
  return {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zFar + zNear) / (zNear - zFar), -1, 0, 0,
          2 * zFar * zNear / (zNear - zFar), 0};
}

}  // namespace

TEST(Camera, DefaultNamesFollowTheCounter) {
  const int n = CAMERA::GetCameraCounter();
  GR_PTR<CAMERA> a = NewCamera();
  GR_PTR<CAMERA> b = NewCamera("Side");
  GR_PTR<CAMERA> c = NewCamera();
  STRING first, third;
  first.Format("CAMERA%d", n + 1);
  third.Format("CAMERA%d", n + 3);
  EXPECT_STREQ(a->GetName().GetText(), first.GetText());
  EXPECT_STREQ(b->GetName().GetText(), "Side");
  EXPECT_STREQ(c->GetName().GetText(), third.GetText());
  EXPECT_EQ(a->GetRefCount(), 1);  // the GR_PTR's
  EXPECT_FLOAT_EQ(a->GetFov(), 45.0f);
  EXPECT_FLOAT_EQ(a->GetNear(), 0.1f);
  EXPECT_FLOAT_EQ(a->GetFar(), 100.0f);
}

// The view matrix equals gluLookAt's for the camera's eye, target and up,
// whatever moves brought it there.
TEST(Camera, ViewMatrixIsTheLookAtMatrix) {
  struct CASE {
    const char* what;
    int view;
    float yaw, pitch, roll;
    FVECTOR3 shift;
  };
  const CASE cases[] = {
      {"view 0", 0, 0, 0, 0, {}},       {"view 1", 1, 0, 0, 0, {}},          {"view 2", 2, 0, 0, 0, {}},
      {"view 3", 3, 0, 0, 0, {}},       {"view 4", 4, 0, 0, 0, {}},          {"view 5", 5, 0, 0, 0, {}},
      {"orbited", 0, 30, 20, 0, {}},    {"rolled", 1, 0, 0, 35, {}},         {"moved", 2, -50, 70, 10, {3, -4, 5}},
      {"steep", 4, 10, -85, 0, {0, 0, 1}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<CAMERA> camera = NewCamera();
    Fit(*camera, c.view, {-1, -2, -3}, {3, 2, 1});
    camera->Orbit(c.yaw, c.pitch);
    camera->Roll(c.roll);
    camera->Translate(c.shift);
    EXPECT_TRUE(camera->IsChanged());
    camera->UpdateViewMatrix();
    EXPECT_FALSE(camera->IsChanged());
    const auto expected = LookAt(camera->GetEye(), camera->GetTarget(), camera->GetUp());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera->GetViewMatrix()[i], expected[i], 2e-5 * (i >= 12 ? 10 : 1)) << i;
  }

  // View 0 at unit distance: the eye maps to the origin, -X to -Z, +Z to +Y.
  GR_PTR<CAMERA> camera = NewCamera();
  camera->SetStandardView(0);
  camera->UpdateViewMatrix();
  FMAT44 m;
  const float* v = camera->GetViewMatrix();
  m.Set(v[0], v[1], v[2], v[4], v[5], v[6], v[8], v[9], v[10], v[12], v[13], v[14]);
  FVECTOR3 eye(1, 0, 0), d(-1, 0, 0), up(0, 0, 1);
  m.TransformPoint(eye.x, eye.y, eye.z);
  m.TransformVector(d.x, d.y, d.z);
  m.TransformVector(up.x, up.y, up.z);
  ExpectNear(eye, {0, 0, 0}, 1e-6f);
  ExpectNear(d, {0, 0, -1}, 1e-6f);
  ExpectNear(up, {0, 1, 0}, 1e-6f);
}

TEST(Camera, StandardViewsAndFit) {
  const FVECTOR3 min(-2, 0, 1), max(4, 8, 1);  // centre (1, 4, 1), radius 5
  const double distance = FitDistance(5.0);
  const FVECTOR3 directions[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  for (int view = 0; view < 6; ++view) {
    SCOPED_TRACE(view);
    GR_PTR<CAMERA> camera = NewCamera();
    camera->SetFov(80.0f);
    Fit(*camera, view, min, max);
    ExpectNear(camera->GetTarget(), {1, 4, 1}, 1e-5f);
    ExpectNear(camera->GetEye(), FVECTOR3(1, 4, 1) + directions[view] * float(distance), 1e-4f);
    EXPECT_NEAR(camera->GetDistance(), distance, 1e-4 * distance);
    EXPECT_FLOAT_EQ(camera->GetFov(), 45.0f);
    // The eye is outside the sphere: near = e - R, far = near + 2R.
    EXPECT_NEAR(camera->GetNear(), distance - 5.0, 1e-4);
    EXPECT_NEAR(camera->GetFar(), distance + 5.0, 1e-4);
  }

  // View 6 keeps the placement; any other value zeroes it, and fitting
  // from there stays finite (no direction to back off along).
  GR_PTR<CAMERA> camera = NewCamera();
  Fit(*camera, 2, min, max);
  const FVECTOR3 eye = camera->GetEye();
  camera->SetStandardView(6);
  ExpectNear(camera->GetEye(), eye, 0);
  camera->SetStandardView(7);
  ExpectNear(camera->GetEye(), {0, 0, 0}, 0);
  ExpectNear(camera->GetUp(), {0, 0, 0}, 0);
  camera->FitView();
  EXPECT_TRUE(Finite(camera->GetEye()));
  camera->Pan(3, 4);  // a zero side and a zero up move nothing
  camera->Orbit(10, 10);
  EXPECT_TRUE(Finite(camera->GetEye()));
  EXPECT_TRUE(Finite(camera->GetTarget()));
  camera->UpdateViewMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(camera->GetViewMatrix()[i])) << i;
}

TEST(Camera, ClipPlanesAroundTheSceneSphere) {
  struct CASE {
    const char* what;
    float distance;  // eye to scene centre
    float zNear, zFar;
  };
  const float r = 10.0f;
  const CASE cases[] = {
      {"inside the sphere", 4.0f, 0.1f, 14.0f},
      {"on the sphere", 10.0f, 0.1f, 20.0f},
      {"0.05 beyond the sphere", 10.05f, 0.1f, 20.1f},
      {"far away", 100.0f, 90.0f, 110.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<CAMERA> camera = NewCamera();
    Fit(*camera, 1, {0, 0, 0}, {0, 0, 2 * r});
    camera->SetDistance(c.distance);
    camera->UpdateClipPlanes(12345.0f);  // the argument counts only for constrained cameras
    EXPECT_NEAR(camera->GetNear(), c.zNear, 1e-4f);
    EXPECT_NEAR(camera->GetFar(), c.zFar, 1e-4f);
  }
}

TEST(Camera, MovesAgainstClosedForms) {
  const double d = FitDistance(5.0);
  auto fitted = [] {
    GR_PTR<CAMERA> camera = NewCamera();
    Fit(*camera, 0, {-3, -4, 0}, {3, 4, 0});  // centre 0, radius 5, eye on +X, up +Z
    return camera;
  };

  // Orbit turns about the target and keeps its distance; 90 degrees of yaw
  // from +X brings the eye to -Y, 90 of pitch above the target.
  struct ORBIT {
    float yaw, pitch;
    FVECTOR3 eyeDirection;
    FVECTOR3 up;
  };
  const ORBIT orbits[] = {
      {90, 0, {0, -1, 0}, {0, 0, 1}},
      {-90, 0, {0, 1, 0}, {0, 0, 1}},
      {0, 90, {0, 0, 1}, {-1, 0, 0}},
      {180, 0, {-1, 0, 0}, {0, 0, 1}},
  };
  for (const ORBIT& o : orbits) {
    SCOPED_TRACE(testing::Message() << "yaw " << o.yaw << " pitch " << o.pitch);
    GR_PTR<CAMERA> camera = fitted();
    camera->Orbit(o.yaw, o.pitch);
    // The turn factor takes pi as 3.1416: a few 1e-6 of a turn off.
    ExpectNear(camera->GetEye(), o.eyeDirection * float(d), 1e-4f * float(d));
    ExpectNear(camera->GetUp(), o.up, 1e-4f);
    EXPECT_NEAR(camera->GetDistance(), d, 1e-5 * d);
  }
  GR_PTR<CAMERA> camera = fitted();
  for (int i = 0; i < 50; ++i) camera->Orbit(37, -23);
  EXPECT_NEAR(camera->GetDistance(), d, 1e-4 * d);
  ExpectNear(camera->GetTarget(), {0, 0, 0}, 1e-5f);

  // Roll turns up about the view direction.
  camera = fitted();
  camera->Roll(90);
  ExpectNear(camera->GetUp(), {0, 1, 0}, 1e-4f);

  // Pan: one unit moves a quarter of the view width (height) at the target.
  const double h = d * std::tan(22.5 * kPi / 180.0);
  camera = fitted();
  camera->Pan(1, 0);
  ExpectNear(camera->GetTarget(), {0, float(-0.5 * h), 0}, 1e-4f);
  ExpectNear(camera->GetEye() - camera->GetTarget(), {float(d), 0, 0}, 1e-4f);
  camera->Pan(0, -2);
  ExpectNear(camera->GetTarget(), {0, float(-0.5 * h), float(-h)}, 1e-4f);

  // Zoom clamps to the limits; SetFov does not.
  camera = fitted();
  camera->Zoom(200);
  EXPECT_FLOAT_EQ(camera->GetFov(), 135.0f);
  camera->Zoom(-200);
  EXPECT_FLOAT_EQ(camera->GetFov(), 10.0f);
  camera->SetFov(200);
  EXPECT_FLOAT_EQ(camera->GetFov(), 200.0f);
  camera->Zoom(0);
  EXPECT_FLOAT_EQ(camera->GetFov(), 135.0f);

  // Dolly keeps the direction.
  camera = fitted();
  camera->SetDistance(3.0f);
  ExpectNear(camera->GetEye(), {3, 0, 0}, 1e-5f);

  // Orthographic extents: the view at the target distance.
  camera = fitted();
  camera->SetProjectionKind(0);
  camera->UpdateExtents();
  float extents[4];
  camera->GetExtents(extents);
  EXPECT_NEAR(extents[1], h * camera->GetAspect(), 1e-4);
  EXPECT_NEAR(extents[2], -h, 1e-4);
}

// A cylinder around the subject: base centre a, axis end b, rim point c.
TEST(Camera, CylinderConstraint) {
  GR_PTR<CAMERA> camera = NewCamera();
  camera->SetStandardView(0);
  camera->SetSceneBox({-50, -50, 0}, {50, 50, 200});  // centre (0, 0, 100)
  const double radius = std::sqrt(100.0 * 100 + 100 * 100 + 200 * 200) / 2;

  EXPECT_FALSE(camera->SetConstraint({0, 0, 0}, {0, 0, 1000}, {0, 0, 0}, 3000));  // c on a
  EXPECT_FALSE(camera->SetConstraint({0, 0, 0}, {0, 0, 1000}, {0, 0, 500}, 3000));  // c on the axis
  EXPECT_FALSE(camera->IsConstrained());

  ASSERT_TRUE(camera->SetConstraint({0, 0, 0}, {0, 0, 1000}, {500, 0, 0}, 3000));
  EXPECT_TRUE(camera->IsConstrained());
  EXPECT_FLOAT_EQ(camera->GetConstraintRadius(), 500.0f);
  EXPECT_FLOAT_EQ(camera->GetConstraintHeight(), 1000.0f);
  EXPECT_FLOAT_EQ(camera->GetNear(), 200.0f);
  EXPECT_FLOAT_EQ(camera->GetFar(), 6000.0f);
  ExpectNear(camera->GetTarget(), {0, 0, 100}, 1e-4f);
  ExpectNear(camera->GetEye(), {float(FitDistance(radius)), 0, 100}, 1e-2f);

  // A dolly beyond the side stops on the side.
  camera->SetDistance(1000);
  ExpectNear(camera->GetEye(), {500, 0, 100}, 1e-2f);
  camera->SetDistance(400);
  ExpectNear(camera->GetEye(), {400, 0, 100}, 1e-3f);

  // A pan that would take the eye out does not move at all.
  const FVECTOR3 eye = camera->GetEye();
  const FVECTOR3 target = camera->GetTarget();
  camera->Pan(0, 100);
  ExpectNear(camera->GetEye(), eye, 0);
  ExpectNear(camera->GetTarget(), target, 0);
  camera->Pan(0, 0.1f);  // a small one inside moves both
  EXPECT_GT(camera->GetTarget().z, 100.0f);

  // Orbit below the base is refused; an orbit that stays inside keeps the distance.
  const FVECTOR3 before = camera->GetEye();
  camera->Orbit(0, -60);
  ExpectNear(camera->GetEye(), before, 0);
  camera->Orbit(45, 0);
  EXPECT_NEAR(camera->GetDistance(), 400.0, 0.05);

  // Translate: a target outside refuses; an eye outside is clipped to the side.
  camera = NewCamera();
  camera->SetStandardView(0);
  camera->SetSceneBox({-50, -50, 0}, {50, 50, 200});
  ASSERT_TRUE(camera->SetConstraint({0, 0, 0}, {0, 0, 1000}, {500, 0, 0}, 3000));
  camera->SetDistance(450);
  camera->Translate({0, 0, 2000});
  ExpectNear(camera->GetTarget(), {0, 0, 100}, 1e-3f);
  camera->Translate({100, 0, 0});
  ExpectNear(camera->GetTarget(), {100, 0, 100}, 1e-3f);
  ExpectNear(camera->GetEye(), {500, 0, 100}, 1e-2f);
}

// A view along the cylinder's axis (as from overhead) dollied beyond an end
// stops on that end, on the line of sight, as a dolly beyond the side stops
// on the side.
TEST(Camera, ADollyAlongTheAxisStopsOnTheCylindersEnd) {
  const struct {
    int view;  // 2: the eye on +Z, 5: on -Z
    float endZ;
  } cases[] = {{2, 1000.0f}, {5, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    GR_PTR<CAMERA> camera = NewCamera();
    camera->SetStandardView(c.view);
    camera->SetSceneBox({-50, -50, 0}, {50, 50, 200});  // centre (0, 0, 100)
    ASSERT_TRUE(camera->SetConstraint({0, 0, 0}, {0, 0, 1000}, {500, 0, 0}, 3000));
    ExpectNear(camera->GetTarget(), {0, 0, 100}, 1e-4f);
    camera->SetDistance(2000);
    ExpectNear(camera->GetEye(), {0, 0, c.endZ}, 1e-2f);
    ExpectNear(camera->GetTarget(), {0, 0, 100}, 1e-4f);
    camera->SetDistance(50);
    EXPECT_NEAR(camera->GetDistance(), 50.0, 1e-3);
  }
}

// An oblique cylinder: base centre (100, 200, 300), axis 800 along +X,
// radius 400 (rim towards +Z).
TEST(Camera, ObliqueCylinderInsideAndClip) {
  GR_PTR<CAMERA> camera = NewCamera();
  camera->SetStandardView(2);
  camera->SetSceneBox({400, 150, 250}, {500, 250, 350});
  const FVECTOR3 a(100, 200, 300);
  ASSERT_TRUE(camera->SetConstraint(a, a + FVECTOR3(800, 0, 0), a + FVECTOR3(0, 0, 400), 5000));

  struct CASE {
    FVECTOR3 offset;  // from a
    bool inside;
  };
  const CASE cases[] = {
      {{0, 0, 0}, true},    {{800, 0, 0}, true},    {{400, 399, 0}, true},   {{400, 0, -399}, true},
      {{-1, 0, 0}, false},  {{801, 0, 0}, false},   {{400, 283, 283}, false}, {{400, 282, 282}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z);
    EXPECT_EQ(camera->IsInside(a + c.offset), c.inside);
  }

  FVECTOR3 out;
  ASSERT_TRUE(camera->ClipToConstraint(a + FVECTOR3(400, 0, 0), a + FVECTOR3(400, 1000, 0), out));
  ExpectNear(out, a + FVECTOR3(400, 400, 0), 1e-2f);
  ASSERT_TRUE(camera->ClipToConstraint(a + FVECTOR3(400, -1000, 0), a + FVECTOR3(400, 0, 0), out));
  ExpectNear(out, a + FVECTOR3(400, -400, 0), 1e-2f);
  EXPECT_FALSE(camera->ClipToConstraint(a + FVECTOR3(400, 0, 0), a + FVECTOR3(400, 100, 0), out));  // stays inside
  EXPECT_FALSE(camera->ClipToConstraint(a + FVECTOR3(0, 0, 0), a + FVECTOR3(900, 0, 0), out));  // along the axis
  EXPECT_FALSE(camera->ClipToConstraint(a + FVECTOR3(0, 500, 0), a + FVECTOR3(900, 500, 0), out));  // misses
}

// A cube at a known pose seen through each standard view: the lit pixels
// span the projection of its eight corners, computed with gluLookAt's and
// gluPerspective's matrices from the fitted placement.
TEST(CameraGl, CubeSpansItsProjectedCorners) {
  const int width = 160, height = 120;
  auto gl = OffscreenGlContext::Create(width, height);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());

  FVECTOR3 axis(1, 2, 3);
  axis.Normalize();
  const FMAT44 pose = Pose(0.5f, axis, {3, -2, 1});
  const float h = 2.0f;
  FVECTOR3 corners[8];
  FVECTOR3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
  for (int i = 0; i < 8; ++i) {
    corners[i] = FVECTOR3(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
    pose.TransformPoint(corners[i].x, corners[i].y, corners[i].z);
    lo = FVECTOR3(std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y), std::min(lo.z, corners[i].z));
    hi = FVECTOR3(std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y), std::max(hi.z, corners[i].z));
  }
  const FVECTOR3 centre = (lo + hi) * 0.5f;
  const double distance = FitDistance((hi - lo).Length() / 2);
  const FVECTOR3 directions[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  const FVECTOR3 ups[6] = {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}};

  std::unique_ptr<SCENE_GL> scene(new SCENE_GL());
  AddCube(*scene, "cube", h, &pose);
  for (int view = 0; view < 6; ++view) {
    SCOPED_TRACE(view);
    CAMERA_GL* camera = AddFittedCamera(*scene, view);
    Clear(*gl);
    camera->SetProjection(float(width) / height);
    scene->Draw();
    const PIXEL_BOX box = LitBox(*gl);
    ASSERT_FALSE(box.Empty());

    const auto modelview = LookAt(centre + directions[view] * float(distance), centre, ups[view]);
    const auto projection = Perspective(45.0, double(width) / height, 0.1, 1000.0);
    const GLint viewport[4] = {0, 0, width, height};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const FVECTOR3& c : corners) {
      double x, y, z;
      ASSERT_TRUE(gluProject(c.x, c.y, c.z, modelview.data(), projection.data(), viewport, &x, &y, &z));
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    // Pixel i spans [i, i + 1]: the outer edges of the lit pixels lie
    // within a pixel of the projected extents (a pointed corner may light
    // no pixel of its own).
    EXPECT_NEAR(box.minX, minX, 1.0);
    EXPECT_NEAR(box.maxX + 1, maxX, 1.0);
    EXPECT_NEAR(box.minY, minY, 1.0);
    EXPECT_NEAR(box.maxY + 1, maxY, 1.0);
    EXPECT_EQ(scene->RemoveCamera(camera), 1);
  }

  // Orthographic from +Z: the view spans distance x tan(22.5 degrees) each
  // way vertically, times the aspect horizontally, around the target.
  CAMERA_GL* camera = AddFittedCamera(*scene, 2);
  camera->SetProjectionKind(0);
  Clear(*gl);
  camera->SetProjection(float(width) / height);
  scene->Draw();
  const PIXEL_BOX box = LitBox(*gl);
  const double half = distance * std::tan(22.5 * kPi / 180.0);
  const double halfWidth = half * width / height;
  const double pixelsPerUnit = height / (2 * half);
  EXPECT_NEAR(box.minX, (lo.x - centre.x + halfWidth) * pixelsPerUnit, 1.0);
  EXPECT_NEAR(box.maxX + 1, (hi.x - centre.x + halfWidth) * pixelsPerUnit, 1.0);
  EXPECT_NEAR(box.minY, (lo.y - centre.y + half) * pixelsPerUnit, 1.0);
  EXPECT_NEAR(box.maxY + 1, (hi.y - centre.y + half) * pixelsPerUnit, 1.0);
}

// Selection records written by hand: the nearest record wins, the first on
// a tie; the names copied never exceed the caller's room.
TEST(CameraGl, EndPickChoosesTheNearestRecord) {
  auto gl = OffscreenGlContext::Create(64, 64);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());
  glViewport(0, 0, 64, 64);
  GR_PTR<CAMERA> camera = NewCamera();
  Fit(*camera, 2, {-1, -1, -1}, {1, 1, 1});  // looking down -Z at the origin

  auto quad = [](float z, float size) {
    glBegin(GL_QUADS);
    glVertex3f(-size, -size, z);
    glVertex3f(size, -size, z);
    glVertex3f(size, size, z);
    glVertex3f(-size, size, z);
    glEnd();
  };
  const unsigned int untouched = 0xdeadbeef;

  struct CASE {
    const char* what;
    float zFirst, zSecond;
    unsigned int expectedFirstName;
  };
  const CASE cases[] = {
      {"second nearer", 0.0f, 0.5f, 20},
      {"first nearer", 0.5f, 0.0f, 10},
      {"equal depth: the first", 0.25f, 0.25f, 10},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    camera->BeginPick(1.0f, 32, 32);
    glPushName(10);
    glPushName(11);
    glPushName(12);
    quad(c.zFirst, 0.5f);
    glPopName();
    glPopName();
    glLoadName(20);
    glPushName(21);
    glPushName(22);
    quad(c.zSecond, 0.5f);
    glPopName();
    glPopName();
    glPopName();
    unsigned int names[4] = {untouched, untouched, untouched, untouched};
    EXPECT_EQ(camera->EndPick(names, 2), 2);  // three names, room for two
    EXPECT_EQ(names[0], c.expectedFirstName);
    EXPECT_EQ(names[1], c.expectedFirstName + 1);
    EXPECT_EQ(names[2], untouched);
  }

  // Nothing under the cursor, and a buffer too small for the records.
  camera->BeginPick(1.0f, 2, 2);
  glPushName(1);
  quad(0.0f, 0.1f);
  glPopName();
  unsigned int names[16] = {};
  EXPECT_EQ(camera->EndPick(names, 16), -1);

  camera->BeginPick(1.0f, 32, 32);
  glPushName(0);
  for (int i = 0; i < 200; ++i) {
    glLoadName(GLuint(i));
    quad(0.0f, 0.5f);
  }
  glPopName();
  EXPECT_EQ(camera->EndPick(names, 16), -1);

  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(mode, GL_RENDER);
}
