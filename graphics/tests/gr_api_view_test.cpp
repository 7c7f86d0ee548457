// The flat Gr API of a view that owns its camera: cameras outside a scene, clipping and frame, the scene's
// light, scene axes, every node's render mode, textures put on a node, arrows; in renders where it shows.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/api/gr.h"
#include "graphics/camera.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_property.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "graphics/light.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/scene.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/scene_fixture.h"
#include "graphics/textura.h"

using namespace scene_fixture;

namespace {

constexpr int kSize = 128;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using PIXEL = std::array<std::uint8_t, 4>;

class GrApiView : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kSize, kSize);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  void TearDown() override {
    if (m_gl) m_gl->MakeCurrent();
    GrDeleteScene(m_scene);
  }

  std::vector<std::uint8_t> Render(CAMERA* camera) {
    Clear(*m_gl);
    GrDrawScene(m_scene, camera, 1.0f);
    return m_gl->ReadPixels();
  }

  // The pixel over a world point under the matrices the last draw loaded.
  PIXEL At(FVECTOR3 p) const {
    double modelview[16], projection[16], x, y, z;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
    return m_gl->Pixel(int(x), int(y));
  }

  // Whether any pixel within one of the one over the world point is lit
  // (thin lines land on either side of a pixel border).
  bool LitNear(FVECTOR3 p) const {
    double modelview[16], projection[16], x, y, z;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (Lit(m_gl->Pixel(int(x) + dx, int(y) + dy))) return true;
      }
    }
    return false;
  }

  static bool Lit(const PIXEL& p) { return p[0] > 0 || p[1] > 0 || p[2] > 0; }

  // A camera never listed in a scene goes with its last reference.
  static void Dispose(CAMERA* camera) {
    camera->AddRef();
    camera->Release();
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
};

// The code a call throws, 0 when it does not.
int Thrown(const std::function<void()>& call) {
  try {
    call();
  } catch (const CGraErrorHandle& error) {
    return error.GetCode();
  }
  return 0;
}

// A flat square ground from (-1, -1, 0) to (1, 1, 0) facing +Z, one quad in
// the scene's default material, added to the root and queued.
GR_GEOMETRY_GL* AddGround(SCENE& scene) {
  auto* mesh = new GR_MESH_GL("ground");
  const FVECTOR3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  const FVECTOR3 up(0, 0, 1);
  mesh->SetVertices(4, corners);
  mesh->SetNormals(1, &up);
  const int vertices[4] = {0, 1, 2, 3}, normals[4] = {0, 0, 0, 0};
  std::vector<GR_POLYGON_GL> polygons(1);
  polygons[0].SetVertexIndices(4, vertices, mesh->GetVertices(), 0);
  polygons[0].SetNormalIndices(4, normals, mesh->GetNormals(), 0);
  auto* surface = new GR_SURFACE_MESH_GL(scene.GetMaterials()[0]);
  surface->SetPolygons(std::move(polygons));
  mesh->AddSurface(surface);
  auto* node = new GR_GEOMETRY_GL(mesh, "ground");
  scene.AddToRoot(node);
  scene.QueueNode(node);
  return node;
}

// A 4 x 4 24-bit BMP whose quadrants are red (bottom left), green (bottom
// right), blue (top left) and white (top right).
const PIXEL kQuadrants[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 255}}};

bool WriteQuadrantBmp(const std::string& path) {
  std::vector<std::uint8_t> bytes = {'B', 'M'};
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    bytes.push_back(std::uint8_t(v));
    bytes.push_back(std::uint8_t(v >> 8));
  };
  const std::uint32_t pixelBytes = 4 * 4 * 3;
  put32(14 + 40 + pixelBytes);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(4);
  put32(4);  // bottom row first
  put16(1);
  put16(24);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const PIXEL& c = kQuadrants[row / 2][column / 2];
      bytes.insert(bytes.end(), {c[2], c[1], c[0]});  // BGR
    }
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

TEST_F(GrApiView, NewCameraGivenAFrameDrawsWhatACreatedCameraDraws) {
  const FMAT44 pose = Pose(0.6f, {0, 0, 1}, {0.2f, -0.1f, 0.0f});
  AddCube(*m_scene, "cube", 0.5f, &pose);
  const float position[3] = {2.0f, 1.5f, 3.0f}, direction[3] = {-2.0f, -1.6f, -3.0f}, up[3] = {0.0f, 1.0f, 0.0f};

  CAMERA* created = GrCreateCamera(m_scene, 0, "created");
  ASSERT_EQ(GrSetCameraFrame(m_scene, created, position, direction, up), 1);
  const std::vector<std::uint8_t> expected = Render(created);
  EXPECT_FALSE(LitBox(*m_gl).Empty());

  LIGHT* light = GrGetSceneLight(m_scene);
  ASSERT_EQ(light, m_scene->GetDefaultLight());
  const int lightCount = light->GetRefCount();
  CAMERA* fresh = GrNewCamera(0, "");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetLight(), nullptr);
  EXPECT_EQ(fresh->GetRefCount(), 0);
  EXPECT_EQ(fresh->GetNear(), 0.1f);
  EXPECT_EQ(fresh->GetFar(), 100.0f);
  float fov = 0, minimum = 0, maximum = 0;
  GrGetCameraFovRange(m_scene, fresh, &fov, &minimum, &maximum);
  EXPECT_EQ(fov, 45.0f);
  EXPECT_EQ(minimum, 10.0f);
  EXPECT_EQ(maximum, 135.0f);
  EXPECT_EQ(fresh->GetEye().x, 1.0f);  // standard view 0

  ASSERT_EQ(GrAddCamera(m_scene, fresh), 1);
  EXPECT_EQ(fresh->GetRefCount(), 1);
  ASSERT_EQ(GrAttachCameraLight(m_scene, fresh), 1);
  EXPECT_EQ(fresh->GetLight(), light);
  EXPECT_EQ(light->GetRefCount(), lightCount + 1);
  EXPECT_EQ(GrAttachCameraLight(m_scene, fresh), 1);  // the same light again: one reference
  EXPECT_EQ(light->GetRefCount(), lightCount + 1);
  ASSERT_EQ(GrSetCameraFrame(m_scene, fresh, position, direction, up), 1);
  // Whatever OpenGL's light was left as, the camera's own light lights the picture.
  const GLenum id = GL_LIGHT0 + GLenum(light->GetIndex());
  const float black[4] = {0, 0, 0, 1};
  glLightfv(id, GL_DIFFUSE, black);
  glLightfv(id, GL_AMBIENT, black);
  glDisable(id);
  EXPECT_EQ(Render(fresh), expected);

  // The scene gives back its reference: the camera dies, and so does its
  // reference on the light.
  EXPECT_EQ(GrDeleteCamera(m_scene, fresh), 1);
  EXPECT_EQ(light->GetRefCount(), lightCount);
}

TEST_F(GrApiView, CameraRefusalsChangeNothing) {
  EXPECT_EQ(GrNewCamera(7, ""), nullptr);
  EXPECT_EQ(GrNewCamera(-1, ""), nullptr);

  CAMERA* top = GrNewCamera(2, "top");
  ASSERT_EQ(GrAddCamera(m_scene, top), 1);
  EXPECT_EQ(GrAddCamera(m_scene, top), 0);  // listed already
  EXPECT_EQ(top->GetRefCount(), 1);
  CAMERA* twin = GrNewCamera(0, "top");
  EXPECT_EQ(Thrown([&] { GrAddCamera(m_scene, twin); }), 2433);
  try {
    GrAddCamera(m_scene, twin);
  } catch (const CGraErrorHandle& error) {
    EXPECT_NE(std::strstr(error.GetText(), "top"), nullptr);
  }
  EXPECT_EQ(m_scene->GetCameras().GetSize(), 1);
  EXPECT_EQ(twin->GetRefCount(), 0);
  Dispose(twin);
  EXPECT_EQ(GrAddCamera(nullptr, top), 0);
  EXPECT_EQ(GrAddCamera(m_scene, nullptr), 0);
  EXPECT_EQ(GrAttachCameraLight(m_scene, nullptr), 0);
  EXPECT_EQ(GrAttachCameraLight(nullptr, top), 0);
  EXPECT_EQ(top->GetLight(), nullptr);

  // Clipping distances, applied in this order to the same camera.
  const struct {
    const char* what;
    bool isNear;
    float value;
    int result;
    float nearAfter, farAfter;
  } clipCases[] = {
      {"near zero", true, 0.0f, 0, 0.1f, 100.0f},
      {"near negative", true, -1.0f, 0, 0.1f, 100.0f},
      {"near not a number", true, kNaN, 0, 0.1f, 100.0f},
      {"far at near", false, 0.1f, 0, 0.1f, 100.0f},
      {"far before near", false, 0.05f, 0, 0.1f, 100.0f},
      {"far infinite", false, std::numeric_limits<float>::infinity(), 0, 0.1f, 100.0f},
      {"near beyond the old far", true, 200.0f, 1, 200.0f, 100.0f},
      {"far below the new near", false, 150.0f, 0, 200.0f, 100.0f},
      {"far beyond it", false, 4000.0f, 1, 200.0f, 4000.0f},
      {"back near", true, 0.5f, 1, 0.5f, 4000.0f},
  };
  for (const auto& c : clipCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.isNear ? GrSetCameraNear(m_scene, top, c.value) : GrSetCameraFar(m_scene, top, c.value), c.result);
    EXPECT_EQ(top->GetNear(), c.nearAfter);
    EXPECT_EQ(top->GetFar(), c.farAfter);
  }
  EXPECT_EQ(GrSetCameraNear(m_scene, nullptr, 1.0f), 0);
  EXPECT_EQ(GrSetCameraFar(m_scene, nullptr, 1.0f), 0);

  const float p[3] = {1, 2, 3}, zero[3] = {0, 0, 0}, down[3] = {0, 0, -2}, along[3] = {0, 0, 5},
              side[3] = {0, 1, 0}, bad[3] = {kNaN, 0, 0};
  const struct {
    const char* what;
    const float* direction;
    const float* up;
  } frameRefusals[] = {
      {"no direction", zero, side}, {"no up", down, zero},       {"up along the direction", down, along},
      {"direction not a number", bad, side}, {"up not a number", down, bad}, {"no up given", down, nullptr},
  };
  const FVECTOR3 eye = top->GetEye(), target = top->GetTarget(), up = top->GetUp();
  for (const auto& c : frameRefusals) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GrSetCameraFrame(m_scene, top, p, c.direction, c.up), 0);
    EXPECT_EQ((top->GetEye() - eye).Length(), 0.0f);
    EXPECT_EQ((top->GetTarget() - target).Length(), 0.0f);
    EXPECT_EQ((top->GetUp() - up).Length(), 0.0f);
  }
  EXPECT_EQ(GrSetCameraFrame(m_scene, top, p, down, side), 1);
  EXPECT_EQ((top->GetTarget() - FVECTOR3(1, 2, 1)).Length(), 0.0f);
}

TEST_F(GrApiView, LightColourComponentsReachOpenGl) {
  LIGHT* light = GrGetSceneLight(m_scene);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(GrGetSceneLight(nullptr), nullptr);
  const GLenum id = GL_LIGHT0 + GLenum(light->GetIndex());
  const struct {
    int component;
    GLenum name;
    std::function<const float*()> stored;
  } components[] = {{0, GL_AMBIENT, [&] { return light->GetAmbient(); }},
                    {1, GL_DIFFUSE, [&] { return light->GetDiffuse(); }},
                    {2, GL_SPECULAR, [&] { return light->GetSpecular(); }}};
  for (const auto& c : components) {
    SCOPED_TRACE(c.component);
    const float rgba[4] = {0.25f, 0.5f, 0.75f, 1.0f - 0.125f * float(c.component)};
    EXPECT_EQ(GrSetLightColor(m_scene, light, c.component, rgba[0], rgba[1], rgba[2], rgba[3]), 1);
    float sent[4];
    glGetLightfv(id, c.name, sent);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(sent[k], rgba[k]);
      EXPECT_EQ(c.stored()[k], rgba[k]);
    }
  }
  const std::array<float, 4> before{light->GetAmbient()[0], light->GetDiffuse()[0], light->GetSpecular()[0], 0.0f};
  EXPECT_EQ(GrSetLightColor(m_scene, light, 3, 1, 1, 1, 1), 0);
  EXPECT_EQ(GrSetLightColor(m_scene, light, -1, 1, 1, 1, 1), 0);
  EXPECT_EQ(GrSetLightColor(m_scene, nullptr, 0, 1, 1, 1, 1), 0);
  const std::array<float, 4> after{light->GetAmbient()[0], light->GetDiffuse()[0], light->GetSpecular()[0], 0.0f};
  EXPECT_EQ(after, before);
}

TEST_F(GrApiView, RenderModeOfEveryNodeLeavesTheSceneAxes) {
  AddCube(*m_scene, "cube", 0.5f, nullptr);
  const FMAT44 beside = Pose(0.0f, {1, 0, 0}, {-0.2f, 0.9f, 0.0f});
  AddCube(*m_scene, "small", 0.1f, &beside);
  CAMERA* camera = GrCreateCamera(m_scene, 2, "");
  GrSetStandardView(m_scene, camera, 2);
  EXPECT_EQ(GrAddSceneAxes(m_scene), 1);
  EXPECT_EQ(GrAddSceneAxes(nullptr), 0);

  // Points on the top faces away from the axes, and on the x axis beyond the cube.
  const FVECTOR3 inside(0.25f, 0.3f, 0.5f), small(-0.2f, 0.9f, 0.1f), axis(0.8f, 0.0f, 0.0f), edge(0.5f, 0.2f, 0.5f);
  Render(camera);
  EXPECT_TRUE(Lit(At(inside)));
  EXPECT_TRUE(Lit(At(small)));
  EXPECT_TRUE(LitNear(axis));

  const struct {
    int mode;
    bool faces;  // the top faces filled
    bool edges;  // the cube's outline drawn
  } modes[] = {{1, false, false}, {3, false, true}, {5, true, true}, {0, true, true}};
  for (const auto& c : modes) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(GrSetAllNodesRenderMode(m_scene, c.mode), 1);
    Render(camera);
    EXPECT_EQ(Lit(At(inside)), c.faces);
    EXPECT_EQ(Lit(At(small)), c.faces);
    EXPECT_EQ(LitNear(edge), c.edges);
    EXPECT_TRUE(LitNear(axis));  // the axes are no node's
  }
  EXPECT_EQ(GrSetAllNodesRenderMode(m_scene, 7), 0);

  // Every node hidden and the axes removed: nothing is left.
  GrSetAllNodesRenderMode(m_scene, 1);
  EXPECT_EQ(GrRemoveSceneAxes(m_scene), 1);
  Render(camera);
  EXPECT_TRUE(LitBox(*m_gl).Empty());
}

TEST_F(GrApiView, TexturedGroundShowsTheImageRepeated) {
  const std::string image = graphics_test::ScratchPath("quadrants.bmp");
  ASSERT_TRUE(WriteQuadrantBmp(image));
  GR_GEOMETRY_GL* ground = AddGround(*m_scene);
  CAMERA* camera = GrCreateCamera(m_scene, 2, "");
  GrSetStandardView(m_scene, camera, 2);
  ASSERT_EQ(GrApplyTexture(m_scene, ground, image.c_str(), 2.0f, 2.0f, -1, -1), 1);
  TEXTURA* texture = GrLoadTexture(m_scene, image.c_str());
  ASSERT_NE(texture, nullptr);
  GR_SURFACE* surface = ground->GetObject()->GetSurface(0);
  EXPECT_EQ(surface->GetTexture(), texture);
  EXPECT_EQ(texture->GetRefCount(), 2);  // the scene's and the surface's

  // s runs 0..2 along x and t 0..2 along y: two images each way, each cell
  // of a quarter image one quadrant's colour.
  Render(camera);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
      const PIXEL p = At(FVECTOR3(-0.75f + 0.5f * float(i), -0.75f + 0.5f * float(j), 0.0f));
      const PIXEL& expected = kQuadrants[j % 2][i % 2];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], expected[k], 2) << k;
    }
  }

  // A second image takes the surface's reference from the first.
  const std::string other = graphics_test::DataPath("rgb24_7x5.bmp");
  ASSERT_EQ(GrApplyTexture(m_scene, ground, other.c_str(), 1.0f, 1.0f, -1, -1), 1);
  EXPECT_EQ(texture->GetRefCount(), 1);
  EXPECT_EQ(surface->GetTexture(), GrLoadTexture(m_scene, other.c_str()));

  // Refusals leave the surface and the scene's textures as they were.
  GR_GEOMETRY_GL* bare = new GR_GEOMETRY_GL(nullptr, "bare");
  m_scene->AddToRoot(bare);
  const struct {
    const char* what;
    SCENE* scene;
    GR_GEOMETRY* node;
    std::string path;
    float scaleU, scaleV;
  } refusals[] = {
      {"no scene", nullptr, ground, image, 1, 1},
      {"no node", m_scene, nullptr, image, 1, 1},
      {"a node without object", m_scene, bare, image, 1, 1},
      {"a missing file", m_scene, ground, graphics_test::ScratchPath("missing.bmp"), 1, 1},
      {"an image kind not read", m_scene, ground, graphics_test::DataPath("two_faces.obj"), 1, 1},
      {"a zero scale", m_scene, ground, graphics_test::DataPath("pal8_7x5.bmp"), 0, 1},
      {"a scale not a number", m_scene, ground, graphics_test::DataPath("pal8_7x5.bmp"), 1, kNaN},
  };
  const TEXTURA* held = surface->GetTexture();
  const int textures = m_scene->GetTextures().GetSize();
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GrApplyTexture(c.scene, c.node, c.path.c_str(), c.scaleU, c.scaleV, -1, -1), 0);
    EXPECT_EQ(surface->GetTexture(), held);
    EXPECT_EQ(m_scene->GetTextures().GetSize(), textures);
  }
  std::remove(image.c_str());
}

TEST_F(GrApiView, TexturedGroundRepeatsEachWayByItsOwnScale) {
  const std::string image = graphics_test::ScratchPath("quadrants_uv.bmp");
  ASSERT_TRUE(WriteQuadrantBmp(image));
  GR_GEOMETRY_GL* ground = AddGround(*m_scene);
  CAMERA* camera = GrCreateCamera(m_scene, 2, "");
  GrSetStandardView(m_scene, camera, 2);

  // s runs 0..scaleU along x and t 0..scaleV along y: each quadrant of the
  // image covers 1/scaleU of the ground's 2 units in x and 1/scaleV in y.
  const struct {
    int scaleU, scaleV;
  } scales[] = {{1, 3}, {3, 1}};
  for (const auto& c : scales) {
    SCOPED_TRACE(testing::Message() << "scales " << c.scaleU << " x " << c.scaleV);
    ASSERT_EQ(GrApplyTexture(m_scene, ground, image.c_str(), float(c.scaleU), float(c.scaleV), -1, -1), 1);
    Render(camera);
    for (int j = 0; j < 2 * c.scaleV; ++j) {
      for (int i = 0; i < 2 * c.scaleU; ++i) {
        SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
        const float x = -1.0f + (float(i) + 0.5f) / float(c.scaleU);
        const float y = -1.0f + (float(j) + 0.5f) / float(c.scaleV);
        const PIXEL p = At(FVECTOR3(x, y, 0.0f));
        const PIXEL& expected = kQuadrants[j % 2][i % 2];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], expected[k], 2) << k;
      }
    }
  }
  std::remove(image.c_str());
}

TEST_F(GrApiView, ArrowCoversItsAxisInTheFileMaterial) {
  const STRING defaultFile = GR_READER::GetDefaultMaterialFile();
  GR_READER::SetDefaultMaterialFile(graphics_test::DataPath("two_faces_materials.d").c_str());
  const FVECTOR3 start(-1, 0, 0), end(0.5f, 0, 0), tip(1, 0, 0);
  GR_GEOMETRY_GL* arrow = nullptr;
  const int code = Thrown([&] { arrow = GrCreateArrow(m_scene, "targetLine", "fixture_blue", &start, &end, &tip,
                                                      0.05f, 0.2f, 10); });
  ASSERT_EQ(code, 0);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(GrFindObject(m_scene, "targetLine"), arrow);
  EXPECT_NE(m_scene->FindMaterial("fixture_blue"), nullptr);

  CAMERA* camera = GrCreateCamera(m_scene, 2, "");
  GrSetStandardView(m_scene, camera, 2);
  Render(camera);
  for (int i = 0; i <= 38; ++i) {
    const float x = -0.95f + 0.05f * float(i);
    SCOPED_TRACE(x);
    const PIXEL p = At(FVECTOR3(x, 0.0f, 0.0f));
    EXPECT_TRUE(Lit(p));
    EXPECT_GT(p[2], p[0]);  // the file's blue, not the default material
  }
  EXPECT_FALSE(Lit(At(FVECTOR3(-1.1f, 0.0f, 0.0f))));
  EXPECT_FALSE(Lit(At(FVECTOR3(1.1f, 0.0f, 0.0f))));
  EXPECT_FALSE(Lit(At(FVECTOR3(-0.5f, 0.12f, 0.0f))));  // beside the shaft
  EXPECT_TRUE(Lit(At(FVECTOR3(0.55f, 0.12f, 0.0f))));   // within the head

  const FVECTOR3 bad(kNaN, 0, 0);
  const struct {
    const char* what;
    const FVECTOR3* end;
    const FVECTOR3* tip;
    float rs, rh;
    int faces;
  } refusals[] = {
      {"two faces", &end, &tip, 0.05f, 0.2f, 2},       {"no radius", &end, &tip, 0.0f, 0.0f, 10},
      {"no shaft", &start, &tip, 0.05f, 0.2f, 10},     {"tip at the start", &end, &start, 0.05f, 0.2f, 10},
      {"radius not a number", &end, &tip, kNaN, 0.2f, 10}, {"end not a number", &bad, &tip, 0.05f, 0.2f, 10},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Thrown([&] { GrCreateArrow(m_scene, "bad", "fixture_blue", &start, c.end, c.tip, c.rs, c.rh, c.faces); }),
              2470);
    EXPECT_EQ(GrFindObject(m_scene, "bad"), nullptr);
  }
  GR_READER::SetDefaultMaterialFile(defaultFile);
}

// Two views that share one camera each let go of it through GrDeleteCamera:
// the scene keeps it listed while another reference remains, and the last
// one takes it out of the list and ends it. A scene destroyed while such a
// camera is still listed gives back the last reference itself.
TEST_F(GrApiView, DeletedCameraStaysListedWhileAnotherHolderRemains) {
  const float position[3] = {0, 0, 4}, direction[3] = {0, 0, -1}, up[3] = {0, 1, 0};
  LIGHT* light = GrGetSceneLight(m_scene);
  const int lightCount = light->GetRefCount();
  CAMERA* shared = GrNewCamera(2, "shared");
  ASSERT_EQ(GrAddCamera(m_scene, shared), 1);
  ASSERT_EQ(GrAttachCameraLight(m_scene, shared), 1);
  ASSERT_EQ(GrSetCameraFrame(m_scene, shared, position, direction, up), 1);
  shared->AddRef();  // the second view's hold
  AddGround(*m_scene);
  const std::vector<std::uint8_t> expected = Render(shared);
  ASSERT_FALSE(LitBox(*m_gl).Empty());

  EXPECT_EQ(GrDeleteCamera(m_scene, shared), 1);
  EXPECT_EQ(shared->GetRefCount(), 1);
  ASSERT_EQ(m_scene->GetCameras().GetSize(), 1);
  EXPECT_EQ(m_scene->GetCameras()[0], shared);
  EXPECT_EQ(Render(shared), expected);  // the remaining view still draws through it

  EXPECT_EQ(GrDeleteCamera(m_scene, shared), 1);
  EXPECT_EQ(m_scene->GetCameras().GetSize(), 0);
  EXPECT_EQ(light->GetRefCount(), lightCount);  // the camera is gone with its light reference

  const int lights = LIGHT::GetLightCount();
  SCENE* other = GrCreateScene();
  ASSERT_NE(other, nullptr);
  CAMERA* held = GrNewCamera(0, "held");
  ASSERT_EQ(GrAddCamera(other, held), 1);
  ASSERT_EQ(GrAttachCameraLight(other, held), 1);
  held->AddRef();
  EXPECT_EQ(GrDeleteCamera(other, held), 1);
  EXPECT_EQ(other->GetCameras().GetSize(), 1);
  GrDeleteScene(other);  // releases the camera once: it dies, and the scene's light with it
  EXPECT_EQ(LIGHT::GetLightCount(), lights);
}
