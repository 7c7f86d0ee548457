// The flat Gr API: node matrices and object edits seen in renders, picks, markers, modes, materials, textures, paths.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ptr_array.h"
#include "graphics/camera.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/api/gr.h"
#include "graphics/gr_group.h"
#include "graphics/gr_property.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_representation.h"
#include "graphics/light_gl.h"
#include "graphics/marker_point.h"
#include "graphics/scene_registry.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/scene_fixture.h"
#include "graphics/textura.h"

using namespace scene_fixture;

namespace {

// Exercises the flat Gr functions on a real offscreen context and checks them by lit pixels,
// returned codes and the state of the scene objects behind them. The GrApi fixture gives each of
// its tests a fresh context and scene; the scene creation and path tests at the end do without it.
// A typical test adds cubes, fits a camera, renders, changes something through the API and
// compares the two pictures. Project reads the matrices left in OpenGL, so a draw through the
// wanted camera has to come first. Drawing also empties the scene's node queue, which lets a test
// count what a single call queued.
constexpr int kSize = 128;

class GrApi : public testing::Test {
 protected:
  // A failed ASSERT here skips the test body but not TearDown.
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kSize, kSize);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  // m_gl may be null here when SetUp stopped early. The context is made current first so that the
  // scene is deleted with it in place, and m_gl itself goes only later, with the fixture.
  void TearDown() override {
    if (m_gl) m_gl->MakeCurrent();
    GrDeleteScene(m_scene);
  }

  // The default view 2 shows world x to the right and y upwards, which the pixel comparisons below
  // rely on. The scene lists the camera, so callers do not release it.
  CAMERA* FittedCamera(int view = 2) {
    CAMERA* camera = GrCreateCamera(m_scene, view, "");
    GrSetStandardView(m_scene, camera, view);
    return camera;
  }

  // Clearing first makes the returned box cover this draw alone, and the draw leaves behind the
  // matrices that Project needs.
  PIXEL_BOX Render(CAMERA* camera) {
    Clear(*m_gl);
    GrDrawScene(m_scene, camera, 1.0f);
    return LitBox(*m_gl);
  }

  // Window position (x, y from the bottom) of a world point under the
  // matrices the last draw loaded.
  static FVECTOR3 Project(FVECTOR3 p) {
    double modelview[16], projection[16], x, y, z;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
    return {float(x), float(y), float(z)};
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
};

// The angle is zero, so the axis passed to Pose has no effect.
FMAT44 Translation(float x, float y, float z) { return Pose(0.0f, {1, 0, 0}, {x, y, z}); }

}  // namespace

// The node keeps the address of slot, one level above the matrix. Each draw therefore follows slot
// to whatever matrix it points at then, and repointing it moves the node.
TEST_F(GrApi, NodeFollowsItsMatrixSlotWithoutAnyCall) {
  GR_GEOMETRY* node = AddCube(*m_scene, "cube", 0.5f, nullptr);
  CAMERA* camera = FittedCamera();
  const FMAT44 left = Translation(-0.1f, 0, 0), right = Translation(0.1f, 0, 0);
  FMAT44* slot = const_cast<FMAT44*>(&left);  // the playback buffer's slot for this segment
  FMAT44** slotAddress = &slot;
  ASSERT_EQ(GrSetNodeMatrixRef(m_scene, node, &slotAddress), 1);
  slotAddress = nullptr;  // the variable itself is not kept

  const PIXEL_BOX atLeft = Render(camera);
  slot = const_cast<FMAT44*>(&right);
  const PIXEL_BOX atRight = Render(camera);
  ASSERT_FALSE(atLeft.Empty());
  ASSERT_FALSE(atRight.Empty());
  // The two poses mirror each other about the view's centre line.
  EXPECT_GT(atRight.minX - atLeft.minX, 10);
  // Column c mirrors to 127 - c in a picture 128 wide. A left box over columns 30 to 70 would put
  // the right one over 57 to 97, and 127 - 97 is 30 again. One pixel is allowed for rounding at
  // the edges.
  EXPECT_NEAR(atLeft.minX, kSize - 1 - atRight.maxX, 1);
  EXPECT_NEAR(atLeft.maxX, kSize - 1 - atRight.minX, 1);
  EXPECT_EQ(atLeft.minY, atRight.minY);

  // GrSetNodeMatrix on a slot-following node writes into the slot.
  FMAT44 other = Translation(0, 0.1f, 0);
  EXPECT_EQ(GrSetNodeMatrix(m_scene, node, &other), 1);
  // The pointer is stored and the matrix is not copied, so other has to stay alive for the next
  // draw. Writing values through slot instead would have changed the const matrix right.
  EXPECT_EQ(slot, &other);
  const PIXEL_BOX raised = Render(camera);
  // The cube rose by 0.1 from the centre, while left and right lie 0.2 apart, so the vertical
  // shift is half the horizontal one: 24 pixels across would mean 12 up.
  EXPECT_NEAR(raised.minY - atLeft.minY, (atRight.minX - atLeft.minX) / 2.0, 1.5);

  // A node without a transform gets one that reads the caller's matrix.
  GR_GEOMETRY* plain = AddCube(*m_scene, "plain", 0.5f, nullptr);
  // Mode 1 hides the first cube; otherwise the lit box would span both cubes.
  GrSetRenderModeByName(GrGetSceneName(m_scene), "cube", 1);
  FMAT44 moved = Translation(0.1f, 0, 0);
  ASSERT_EQ(GrSetNodeMatrix(m_scene, plain, &moved), 1);
  const PIXEL_BOX plainBox = Render(camera);
  // Same size and same translation as the right pose, so the left edge must fall on the same
  // column.
  EXPECT_EQ(plainBox.minX, atRight.minX);
  EXPECT_EQ(GrSetNodeMatrix(m_scene, nullptr, &moved), 0);
  EXPECT_EQ(GrSetNodeMatrixRef(m_scene, plain, nullptr), 0);
}

TEST_F(GrApi, ScalingAnObjectScalesItsSilhouetteAndBox) {
  GR_GEOMETRY* node = AddCube(*m_scene, "cube", 0.25f, nullptr);
  CAMERA* camera = FittedCamera();
  GrSetCameraFov(m_scene, camera, 100.0f);  // room for the grown cube
  const PIXEL_BOX before = Render(camera);
  // Only x and y grow: the front face stays at its depth, so its picture
  // grows by exactly 2 about the view's centre.
  ASSERT_EQ(GrScaleObject(m_scene, node, 2.0f, 2.0f, 1.0f), 1);
  // The draw just before emptied the queue, so the one node counted was queued by GrScaleObject.
  EXPECT_EQ(m_scene->GetQueuedNodeCount(), 1);
  // The box follows the scale too: the half edge of 0.25 times 2 is 0.5.
  EXPECT_FLOAT_EQ(node->GetRepresentation()->GetBox().GetMax().x, 0.5f);
  const PIXEL_BOX after = Render(camera);
  // The box limits are inclusive, hence the 1: columns 50 to 77 are 28 wide. The tolerance of 2
  // below allows one pixel for each edge.
  const int widthBefore = before.maxX - before.minX + 1, widthAfter = after.maxX - after.minX + 1;
  const int heightBefore = before.maxY - before.minY + 1, heightAfter = after.maxY - after.minY + 1;
  EXPECT_NEAR(widthAfter, 2 * widthBefore, 2);
  EXPECT_NEAR(heightAfter, 2 * heightBefore, 2);

  // A translation by zero is still accepted and answers 1.
  ASSERT_EQ(GrTranslateObject(m_scene, node, 0.0f, 0.0f, 0.0f), 1);
  EXPECT_EQ(GrScaleObject(m_scene, nullptr, 2, 2, 2), 0);
}

TEST_F(GrApi, PickingRoundTripsNodeIds) {
  // With half edges of 0.4 the cubes span x from -1.0 to -0.2 and from 0.2 to 1.0, so a pick
  // cannot touch both.
  const FMAT44 left = Translation(-0.6f, 0, 0), right = Translation(0.6f, 0, 0);
  GR_GEOMETRY* a = AddCube(*m_scene, "a", 0.4f, &left);
  GR_GEOMETRY* b = AddCube(*m_scene, "b", 0.4f, &right);
  CAMERA* camera = FittedCamera();
  Render(camera);
  // z of 0.4 is the face turned to the camera, so each point projects to the middle of a visible
  // face.
  const FVECTOR3 atA = Project({-0.6f, 0, 0.4f}), atB = Project({0.6f, 0, 0.4f});
  const float aspect = 1.0f;
  // Levels 2 and 3 report the node under the point. Levels 1 and 4 report none even over a cube,
  // and neither does the empty corner at level 2. The call itself answers 1 in all these cases.
  const struct {
    FVECTOR3 window;
    int level;
    GR_GEOMETRY* expected;
  } cases[] = {{atA, 2, a}, {atB, 2, b}, {atA, 3, a}, {{2, 2, 0}, 2, nullptr}, {atA, 1, nullptr}, {atB, 4, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << " " << c.level);
    // A start value that is neither -1 nor a likely id shows that a miss really writes -1.
    int hit = 12345;
    // Window y counts from the top.
    EXPECT_EQ(GrPick(m_scene, camera, c.window.x, float(kSize) - c.window.y, aspect, &hit, c.level), 1);
    if (c.expected == nullptr) {
      EXPECT_EQ(hit, -1);
    } else {
      EXPECT_EQ(hit, c.expected->GetPickId());
      EXPECT_EQ(GrFindNodeById(m_scene, hit), c.expected);
    }
  }
  EXPECT_EQ(GrFindNodeById(m_scene, -1), nullptr);
}

TEST_F(GrApi, MarkersArePickedByIndexAndDrawnAboveTheFigure) {
  AddCube(*m_scene, "figure", 0.5f, nullptr);
  CAMERA* camera = FittedCamera();
  // The middle marker stands behind the cube, seen through it.
  MARKER_POINT points[3] = {{-0.3f, 0.2f, 0.6f, 1}, {0.0f, -0.2f, -0.8f, 0}, {0.3f, 0.2f, 0.6f, 0}};
  PTR_ARRAY<MARKER_POINT> markers(0, 5);
  for (MARKER_POINT& p : points) markers.Add(&p);

  Clear(*m_gl);
  // This draw has to precede the Project calls, which take the camera's matrices from OpenGL.
  GrDrawScene(m_scene, camera, 1.0f);
  FVECTOR3 window[3];
  for (int i = 0; i < 3; ++i) window[i] = Project({points[i].x, points[i].y, points[i].z});
  GLfloat pointSize = 0;
  // The state is moved away from OpenGL's defaults first, so that the checks after GrDrawPoints
  // can tell a restored value from a reset one.
  glPointSize(7.0f);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  const graphics_test::GL_DEPTHS depths = graphics_test::GL_DEPTHS::Read();
  const float selected[3] = {1, 0, 0}, other[3] = {0, 1, 0};
  EXPECT_EQ(GrDrawPoints(m_scene, camera, &markers, selected, other), 1);
  EXPECT_EQ(graphics_test::GL_DEPTHS::Read(), depths);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  glDisable(GL_TEXTURE_2D);
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  EXPECT_EQ(pointSize, 7.0f);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto pixel = m_gl->Pixel(int(window[i].x), int(window[i].y));
    // Only the first point has 1 as its fourth value, so it alone is drawn in the selected colour,
    // red. The middle one must come out green although the cube stands in front of it.
    EXPECT_EQ(pixel[0], i == 0 ? 255 : 0);
    EXPECT_EQ(pixel[1], i == 0 ? 0 : 255);
    EXPECT_EQ(pixel[2], 0);
  }

  for (int i = 0; i < 3; ++i) {
    int hit = -7;
    // Picking counts y from the top while Project counts from the bottom, so 80 becomes 128 - 80 =
    // 48.
    GrPickPoint(m_scene, camera, &markers, 1.0f, int(window[i].x), kSize - int(window[i].y), &hit);
    EXPECT_EQ(hit, i);
  }
  int hit = -7;
  GrPickPoint(m_scene, camera, &markers, 1.0f, 3, 3, &hit);
  EXPECT_EQ(hit, -1);
  PTR_ARRAY<MARKER_POINT> none(0, 5);
  GrPickPoint(m_scene, camera, &none, 1.0f, int(window[0].x), kSize - int(window[0].y), &hit);
  EXPECT_EQ(hit, -1);
}

TEST_F(GrApi, RenderModesMapToTheRepresentation) {
  GR_GEOMETRY* node = AddCube(*m_scene, "cube", 0.5f, nullptr);
  CAMERA* camera = FittedCamera();
  // API numbers and stored modes differ at the low end: 0 is stored as 8, 1 as 0 and 2 as 1, while
  // 3 to 6 are stored unchanged. 7 and -1 are refused and leave the 6 of the row before.
  const struct {
    int mode;
    int result;
    int stored;
  } nodeCases[] = {{0, 1, 8}, {1, 1, 0}, {2, 1, 1}, {3, 1, 3}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}, {7, 0, 6}, {-1, 0, 6}};
  for (const auto& c : nodeCases) {
    SCOPED_TRACE(c.mode);
    Render(camera);  // empties the queue
    EXPECT_EQ(GrSetNodeRenderMode(m_scene, node, c.mode), c.result);
    EXPECT_EQ(node->GetMode(), c.stored);
    // An accepted mode queues the node once and a refused one queues nothing, so the count equals
    // the result.
    EXPECT_EQ(m_scene->GetQueuedNodeCount(), c.result);
    int back = -1;
    EXPECT_EQ(GrGetNodeRenderMode(m_scene, node, &back), 1);
    // After a refusal the getter still answers with the earlier mode, so only accepted numbers
    // must read back the same.
    if (c.result == 1) {
      EXPECT_EQ(back, c.mode);
    }
  }
  int untouched = -1;
  EXPECT_EQ(GrGetNodeRenderMode(m_scene, nullptr, &untouched), 0);
  node->SetMode(GR_REPRESENTATION::kModePlain);  // no number of its own
  EXPECT_EQ(GrGetNodeRenderMode(m_scene, node, &untouched), 0);
  EXPECT_EQ(untouched, -1);
  EXPECT_EQ(GrSetRenderModeByName(GrGetSceneName(m_scene), "cube", 1), 1);
  EXPECT_EQ(node->GetMode(), 0);
  EXPECT_TRUE(Render(camera).Empty());  // hidden
  EXPECT_EQ(GrSetRenderModeByName("no scene", "cube", 1), 0);
  EXPECT_EQ(GrSetRenderModeByName(GrGetSceneName(m_scene), "no node", 1), 0);
  EXPECT_EQ(GrSetSceneRenderMode(m_scene, 5), 1);
  EXPECT_EQ(node->GetMode(), 5);
  EXPECT_EQ(GrSetSceneRenderMode(m_scene, 9), 0);

  // Scene modes follow the same mapping from 1 to 6, but 0 is refused here. 12 is accepted without
  // changing the stored mode.
  const struct {
    int mode;
    int result;
    int sceneMode;
  } sceneCases[] = {{1, 1, 0}, {2, 1, 1}, {3, 1, 3},  {4, 1, 4}, {5, 1, 5},
                    {6, 1, 6}, {0, 0, 6}, {12, 1, 6}, {7, 0, 6}, {17, 0, 6}};
  for (const auto& c : sceneCases) {
    SCOPED_TRACE(c.mode);
    Render(camera);
    EXPECT_EQ(GrSetSceneMode(m_scene, c.mode), c.result);
    EXPECT_EQ(m_scene->GetMode(), c.sceneMode);
    // The scene holds one node, queued only for accepted modes below 10; 12 answers 1 and queues
    // nothing.
    EXPECT_EQ(m_scene->GetQueuedNodeCount(), c.result == 1 && c.mode < 10 ? 1 : 0);
    // Back to 6, so that a row which changes nothing shows 6 whatever the row before it did.
    GrSetSceneMode(m_scene, 6);
  }
}

// The group in the root is met first and is no geometry, so the search ends with null, although a
// geometry of the same name sits in the environment.
TEST_F(GrApi, FindObjectStopsAtAGroupOfThatName) {
  GR_GROUP* group = new GR_GROUP("thing");
  ASSERT_EQ(m_scene->AddToRoot(group), 1);
  GR_GEOMETRY* inEnvironment = new GR_GEOMETRY_GL(MakeCube("env", 0.5f, nullptr), "thing");
  ASSERT_EQ(m_scene->AddToEnvironment(inEnvironment), 1);
  GR_GEOMETRY* other = AddCube(*m_scene, "other", 0.5f, nullptr);
  EXPECT_EQ(GrFindObject(m_scene, "thing"), nullptr);
  EXPECT_EQ(GrFindObject(m_scene, "other"), other);
  EXPECT_EQ(GrSetNodeName(m_scene, other, "renamed"), 1);
  EXPECT_STREQ(GrGetName(other).GetText(), "renamed");
  EXPECT_STREQ(GrGetName(nullptr).GetText(), "");
  EXPECT_EQ(GrSetNodeName(nullptr, other, "x"), 0);
  // The answer is 0 although the node does go away, as the lookup after it shows.
  EXPECT_EQ(GrRemoveNode(m_scene, other), 0);
  EXPECT_EQ(GrFindObject(m_scene, "renamed"), nullptr);
}

TEST_F(GrApi, MaterialsAreNamedWithoutCaseAndSetFromElevenValues) {
  const float diffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  GR_PROPERTY* skin = GrCreateMaterial(m_scene, diffuse, nullptr, nullptr, "Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetDiffuse()[2], 0.3f);
  EXPECT_EQ(skin->GetAmbient()[0], 0.2f);  // null keeps the default
  // Names are compared without case, so this is a second "Skin" and is refused with null.
  EXPECT_EQ(GrCreateMaterial(m_scene, nullptr, nullptr, nullptr, "SKIN"), nullptr);
  GR_PROPERTY* unnamed = GrCreateMaterial(m_scene, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(unnamed, nullptr);
  // Without a name the material gets a generated one; only its first 11 characters, the length of
  // the prefix, are compared.
  EXPECT_EQ(std::strncmp(unnamed->GetName().GetText(), "GR_PROPERTY", 11), 0);

  // Three values each for ambient, diffuse and specular, then shininess, here 42, and last the
  // alpha. The 0.25 therefore turns up as the fourth component of all three colours.
  const float values[11] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 42.0f, 0.25f};
  EXPECT_EQ(GrSetMaterialValues(m_scene, "sKIN", values), 1);
  const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.25f}, diffuseSet[4] = {0.4f, 0.5f, 0.6f, 0.25f},
              specular[4] = {0.7f, 0.8f, 0.9f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(skin->GetAmbient()[i], ambient[i]);
    EXPECT_EQ(skin->GetDiffuse()[i], diffuseSet[i]);
    EXPECT_EQ(skin->GetSpecular()[i], specular[i]);
  }
  EXPECT_EQ(skin->GetShininess(), 42.0f);
  EXPECT_EQ(GrSetMaterialValues(m_scene, "bone", values), 0);

  // A material the scene holds is not looked for in the file.
  EXPECT_EQ(GrLoadMaterialFile(m_scene, "skin", graphics_test::ScratchPath("absent.d").c_str()), skin);
  EXPECT_EQ(GrCompileMaterials(m_scene), 1);
}

TEST_F(GrApi, TexturesLoadOncePerPathFromBmpAndTifOnly) {
  const std::string path = graphics_test::DataPath("rgb24_5x3.bmp");
  TEXTURA* texture = GrLoadTexture(m_scene, path.c_str());
  ASSERT_NE(texture, nullptr);
  EXPECT_STREQ(texture->GetName().GetText(), path.c_str());
  EXPECT_TRUE(texture->GetImage()->HasImage());
  // A second load of the same path hands back the same object, and the list stays at one.
  EXPECT_EQ(GrLoadTexture(m_scene, path.c_str()), texture);
  EXPECT_EQ(m_scene->GetTextures().GetSize(), 1);

  // Backslashes are folder separators; the name keeps them.
  std::string backslashed = path;
  for (char& c : backslashed) c = c == '/' ? '\\' : c;
  TEXTURA* again = GrLoadTexture(m_scene, backslashed.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->GetName().GetText(), backslashed.c_str());
  EXPECT_TRUE(again->GetImage()->HasImage());

  // Refused are an upper-case extension, an absent file, an extension other than the two read, and
  // a path with no extension.
  const std::string refused[] = {path.substr(0, path.size() - 3) + "BMP", graphics_test::DataPath("absent.bmp"),
                                 graphics_test::DataPath("texture.txp"), graphics_test::DataPath("rgb_7x5")};
  for (const std::string& p : refused) EXPECT_EQ(GrLoadTexture(m_scene, p.c_str()), nullptr) << p;
  EXPECT_NE(GrLoadTexture(m_scene, graphics_test::DataPath("rgb_7x5.tif").c_str()), nullptr);
}

TEST_F(GrApi, CamerasRefuseDuplicateNamesAndKeepTheirFieldOfView) {
  CAMERA* front = GrCreateCamera(m_scene, 2, "front");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(m_scene->GetCameras().GetSize(), 1);
  try {
    GrCreateCamera(m_scene, 0, "front");
    ADD_FAILURE() << "no exception";
  } catch (const CGraErrorHandle& error) {
    EXPECT_EQ(error.GetCode(), 2433);
    EXPECT_NE(std::strstr(error.GetText(), "front"), nullptr);
  }
  EXPECT_EQ(m_scene->GetCameras().GetSize(), 1);

  float fov = 0, minimum = 0, maximum = 0;
  // Setting the angle does not clamp it, but zooming does: 200 stays as set until a zoom by 0
  // brings it to the maximum of 135.
  GrSetCameraFov(m_scene, front, 200.0f);
  GrGetCameraFov(m_scene, front, &fov);
  EXPECT_EQ(fov, 200.0f);
  GrZoomCamera(m_scene, front, 0.0f);
  GrGetCameraFovRange(m_scene, front, &fov, &minimum, &maximum);
  EXPECT_EQ(fov, 135.0f);
  EXPECT_EQ(minimum, 10.0f);
  EXPECT_EQ(maximum, 135.0f);

  // The default light's colours go to OpenGL when a camera is made.
  LIGHT* light = m_scene->GetDefaultLight();
  const GLenum id = GL_LIGHT0 + GLenum(light->GetIndex());
  const float black[4] = {0, 0, 0, 0};
  // Black is put in first, so the light's own colours read back below can only come from creating
  // the camera.
  glLightfv(id, GL_DIFFUSE, black);
  glLightfv(id, GL_AMBIENT, black);
  CAMERA* side = GrCreateCamera(m_scene, 0, "");
  float sent[4];
  glGetLightfv(id, GL_DIFFUSE, sent);
  EXPECT_EQ(sent[0], light->GetDiffuse()[0]);
  glGetLightfv(id, GL_AMBIENT, sent);
  EXPECT_EQ(sent[1], light->GetAmbient()[1]);

  // A camera someone else holds loses one reference and stays listed; the
  // last holder's delete takes it out of the list.
  const int listed = m_scene->GetCameras().GetSize();
  // The scene's reference and this one make two. The first delete leaves one and the camera stays
  // listed; the second drops the last, after which side must not be used.
  side->AddRef();
  EXPECT_EQ(GrDeleteCamera(m_scene, side), 1);
  EXPECT_EQ(side->GetRefCount(), 1);
  EXPECT_EQ(m_scene->GetCameras().GetSize(), listed);
  EXPECT_EQ(GrDeleteCamera(m_scene, side), 1);
  EXPECT_EQ(m_scene->GetCameras().GetSize(), listed - 1);
}

TEST(GrApiScenes, CreateSceneAnswersNullWhenNoLightIsLeft) {
  auto gl = OffscreenGlContext::Create(16, 16);
  ASSERT_TRUE(gl && gl->MakeCurrent());
  const int scenes = SceneRegistryCount();
  // The vector keeps the lights alive until the limit is reached, and it is declared after gl, so
  // they are released before the context goes.
  std::vector<GR_PTR<LIGHT_GL>> lights;
  while (LIGHT::GetLightCount() < LIGHT::kMaxLights) lights.emplace_back(new LIGHT_GL());
  EXPECT_EQ(GrCreateScene(), nullptr);
  EXPECT_EQ(SceneRegistryCount(), scenes);
  // Giving up a single light is enough for a scene to be created again.
  lights.pop_back();
  SCENE* scene = GrCreateScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(SceneRegistryFind(GrGetSceneName(scene).GetText()), scene);
  EXPECT_EQ(GrRemoveSceneAxes(scene), 1);
  EXPECT_EQ(GrDeleteScene(scene), 1);
  EXPECT_EQ(SceneRegistryCount(), scenes);
  EXPECT_EQ(GrDeleteScene(scene), 1);  // no longer registered: nothing happens
}

TEST(GrApiPaths, FileNameDirectoryAndExtension) {
  // Name and directory part after the last slash or backslash, and the directory keeps that
  // separator. The extension is what follows the last dot of the whole path, even one in a folder
  // name, so "dir.v2/file" gives "v2/file". A leading dot, as in ".profile", starts no extension.
  const struct {
    const char* path;
    const char* name;
    const char* directory;
    const char* extension;
  } cases[] = {
      {"..\\files\\materials\\materials.d", "materials.d", "..\\files\\materials\\", "d"},
      {"plain.txt", "plain.txt", "", "txt"},
      {"dir.v2/file", "file", "dir.v2/", "v2/file"},
      {"noext", "noext", "", ""},
      {".profile", ".profile", "", ""},
      {"a/b\\c.tar.gz", "c.tar.gz", "a/b\\", "gz"},
      {"folder/", "", "folder/", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(GrFileName(c.path).GetText(), c.name);
    EXPECT_STREQ(GrDirectory(c.path).GetText(), c.directory);
    EXPECT_STREQ(GrFileExtension(c.path).GetText(), c.extension);
  }
}

TEST(GrApiPaths, SplitLineStoresAtMostHalfTheBufferLength) {
  // At most n / 2 words are stored, and 1 is returned only while that limit is not reached by a
  // word. Four words give 0 with n of 8, which they fill exactly, and 1 with n of 10; with n of 6
  // only three are kept. Runs of separators count as one, so "one,,two" is two words.
  const struct {
    int n;
    const char* line;
    int result;
    int count;
  } cases[] = {
      {8, "one two three four", 0, 4},
      {10, "one two three four", 1, 4},
      {6, "one two three four", 0, 3},
      {8, "", 1, 0},
      {8, " \t ", 1, 0},
      {1, "one", 0, 0},
      {0, "", 1, 0},
      {8, "\tone,,two\t", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " '" << c.line << "'");
    // The call needs a writable line, so each row works on a copy of its literal.
    std::string line = c.line;
    std::vector<char*> tokens(std::size_t(c.n / 2) + 1, nullptr);
    // The vector's own address serves as a mark that no pointer into line can equal.
    char* const guard = reinterpret_cast<char*>(&tokens);
    tokens.back() = guard;  // one entry past the n / 2 the call may use
    int count = -1;
    EXPECT_EQ(GrSplitLine(c.n, line.data(), tokens.data(), " \t,", &count), c.result);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(tokens.back(), guard);
  }
  std::string line = "alpha beta";
  char* tokens[4];
  int count = 0;
  // n of 8 allows four words, the size of tokens. The words are ended inside line itself, so line
  // has to outlive the pointers.
  GrSplitLine(8, line.data(), tokens, " ", &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(tokens[0], "alpha");
  EXPECT_STREQ(tokens[1], "beta");
}
