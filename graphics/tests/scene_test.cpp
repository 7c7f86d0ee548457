// GR_GROUP, GR_GEOMETRY_GL, SCENE_GL and the registry: tree edits, boxes, queues, names, picks and lifetimes.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "graphics/gr_group.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/light_gl.h"
#include "graphics/scene_registry.h"
#include "graphics/textura_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/scene_fixture.h"

using namespace graphics_test;
using namespace scene_fixture;

namespace {

// A geometry node that notes its recompilations and its destruction.
class LOGGED_NODE : public GR_GEOMETRY_GL {
 public:
  LOGGED_NODE(GR_OBJECT* object, const char* name, std::vector<std::pair<int, int>>* log, int* destroyed)
      : GR_GEOMETRY_GL(object, name), m_log(log), m_destroyed(destroyed) {}

  void RecompileObject(int sceneMode) override {
    if (m_log) m_log->emplace_back(m_pickId, sceneMode);
    GR_GEOMETRY_GL::RecompileObject(sceneMode);
  }

 protected:
  ~LOGGED_NODE() override {
    if (m_destroyed) ++*m_destroyed;
  }

 private:
  std::vector<std::pair<int, int>>* m_log;
  int* m_destroyed;
};

// A cube mesh that counts its destruction.
class COUNTED_CUBE : public GR_MESH_GL {
 public:
  static COUNTED_CUBE* Make(float h, GR_PROPERTY* material, int* destroyed) {
    auto* cube = new COUNTED_CUBE(destroyed);
    FillCube(cube, h, material);
    return cube;
  }

 protected:
  ~COUNTED_CUBE() override { ++*m_destroyed; }

 private:
  explicit COUNTED_CUBE(int* destroyed) : GR_MESH_GL("counted"), m_destroyed(destroyed) {}
  int* m_destroyed;
};

std::unique_ptr<OffscreenGlContext> MakeContext(int width, int height) {
  auto gl = OffscreenGlContext::Create(width, height);
  if (gl && !gl->MakeCurrent()) gl.reset();
  return gl;
}

void ExpectBox(const GR_BOX& box, FVECTOR3 min, FVECTOR3 max, float tolerance) {
  EXPECT_NEAR(box.GetMin().x, min.x, tolerance);
  EXPECT_NEAR(box.GetMin().y, min.y, tolerance);
  EXPECT_NEAR(box.GetMin().z, min.z, tolerance);
  EXPECT_NEAR(box.GetMax().x, max.x, tolerance);
  EXPECT_NEAR(box.GetMax().y, max.y, tolerance);
  EXPECT_NEAR(box.GetMax().z, max.z, tolerance);
}

// Window position of a world point through the current matrices (y from the bottom).
FVECTOR3 Project(FVECTOR3 p) {
  double modelview[16], projection[16], x, y, z;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
  return {float(x), float(y), float(z)};
}

// GrPick's sequence at level 2: the first name of the nearest hit, or -1.
int PickNode(SCENE& scene, CAMERA& camera, const OffscreenGlContext& gl, FVECTOR3 window) {
  camera.BeginPick(float(gl.Width()) / gl.Height(), window.x, float(gl.Height()) - window.y);
  scene.PickNodes();
  unsigned int names[16];
  const int count = camera.EndPick(names, 16);
  return count > 0 ? int(names[0]) : -1;
}

}  // namespace

TEST(GrGroup, AddInsertMoveAndFind) {
  int destroyed = 0;
  GR_PTR<GR_GROUP> outer(new GR_GROUP("outer"));
  GR_GROUP* inner = new GR_GROUP("inner");
  GR_GEOMETRY_GL* leaf = new LOGGED_NODE(nullptr, "leaf", nullptr, &destroyed);
  GR_GEOMETRY_GL* other = new LOGGED_NODE(nullptr, "other", nullptr, &destroyed);
  const std::pair<GR_GROUP*, GR_BASE*> edges[] = {{outer.Get(), inner}, {inner, leaf}, {outer.Get(), other}};
  for (auto [group, child] : edges) {
    ASSERT_EQ(group->AddChild(child), 1);
    child->AddRef();
  }

  EXPECT_EQ(outer->AddChild(leaf), 0);  // already two levels down
  EXPECT_EQ(outer->AddChild(outer.Get()), 0);
  EXPECT_EQ(inner->AddChild(nullptr), 0);
  EXPECT_EQ(outer->GetChildCount(), 2);
  EXPECT_EQ(inner->GetChildCount(), 1);
  EXPECT_EQ(outer->InsertChild(0, leaf), 0);
  EXPECT_EQ(outer->GetChild(5), nullptr);

  EXPECT_EQ(outer->FindChild("leaf"), nullptr);  // direct children only
  EXPECT_EQ(outer->FindByName("leaf"), leaf);
  EXPECT_EQ(outer->FindByName("LEAF"), nullptr);
  EXPECT_EQ(outer->FindChild("other"), other);
  EXPECT_EQ(outer->FindByPointer(leaf), leaf);

  EXPECT_EQ(outer->MoveChildToEnd(inner), 2);
  EXPECT_EQ(outer->GetChild(1), inner);
  EXPECT_EQ(outer->RaiseChild(other), 0);
  EXPECT_EQ(outer->GetChild(1), other);
  EXPECT_EQ(outer->RaiseChild(outer.Get()), 1);

  // An index outside the list inserts nothing and says so: a caller that
  // took a reference on 1 would leak the child.
  GR_PTR<GR_GEOMETRY_GL> spare(new LOGGED_NODE(nullptr, "spare", nullptr, &destroyed));
  EXPECT_EQ(outer->InsertChild(2, spare.Get()), 0);
  EXPECT_EQ(outer->InsertChild(0, spare.Get()), 1);
  spare->AddRef();
  EXPECT_EQ(outer->GetChild(0), spare.Get());

  // Removing a node two levels down: the inner group drops it and the call
  // at the top answers 0; the node loses exactly its one reference.
  EXPECT_EQ(outer->Remove(leaf), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(inner->GetChildCount(), 0);
  EXPECT_EQ(outer->GetChildCount(), 3);
  EXPECT_EQ(outer->Remove(leaf), 0);  // gone: nothing is touched
  EXPECT_EQ(spare->GetRefCount(), 2);

  outer.Reset();  // releases inner, other and the list's reference on spare
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(spare->GetRefCount(), 1);
}

TEST(GrGeometry, PickIdsAndDefaultNames) {
  const int n = g_grGeometryCounter;
  GR_PTR<GR_GEOMETRY_GL> a(new GR_GEOMETRY_GL(nullptr, ""));
  GR_PTR<GR_GEOMETRY_GL> b(new GR_GEOMETRY_GL(nullptr, "named"));
  GR_PTR<GR_GEOMETRY_GL> c(new GR_GEOMETRY_GL(nullptr, ""));
  STRING first, third;
  first.Format("GR_GEOMETRY %d", n);
  third.Format("GR_GEOMETRY %d", n + 2);
  EXPECT_STREQ(a->GetName().GetText(), first.GetText());
  EXPECT_STREQ(c->GetName().GetText(), third.GetText());
  EXPECT_EQ(a->GetPickId(), n);
  EXPECT_EQ(b->GetPickId(), n + 1);  // a named node still takes an id
  EXPECT_EQ(c->GetPickId(), n + 2);
  EXPECT_EQ(a->GetMode(), GR_REPRESENTATION::kModeFollow);
}

// World boxes of a cube of half size 1 with extents (1, 2, 3) after scaling
// the mesh: transforms of the node and of the groups above it count.
TEST(GrGeometry, BoundingBoxUnderTransforms) {
  auto makeNode = [](const char* name) {
    GR_MESH_GL* cube = MakeCube(name, 1.0f, nullptr);
    cube->Scale(1, 2, 3);
    return new GR_GEOMETRY_GL(cube, name);
  };
  const FMAT44 turnZ = Pose(float(std::acos(-1.0) / 2), {0, 0, 1}, {0, 0, 0});
  const FMAT44 shift = Pose(0, {0, 0, 1}, {10, 20, 30});

  struct CASE {
    const char* what;
    const FMAT44* node;
    const FMAT44* group;
    FVECTOR3 min, max;
  };
  const CASE cases[] = {
      {"no transform", nullptr, nullptr, {-1, -2, -3}, {1, 2, 3}},
      {"turned 90 degrees about z: x and y swap", &turnZ, nullptr, {-2, -1, -3}, {2, 1, 3}},
      {"group shifted", nullptr, &shift, {9, 18, 27}, {11, 22, 33}},
      {"turned inside a shifted group", &turnZ, &shift, {8, 19, 27}, {12, 21, 33}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<GR_GROUP> group(new GR_GROUP("g"));
    GR_GEOMETRY_GL* node = makeNode("box");
    // The box in object coordinates is the mesh's, whatever the transform.
    ExpectBox(node->GetRepresentation()->GetBox(), {-1, -2, -3}, {1, 2, 3}, 1e-5f);
    if (c.node) node->SetTransform(new GR_MATRIX_TRANSFORM_GL(const_cast<FMAT44*>(c.node)));
    if (c.group) group->SetTransform(new GR_MATRIX_TRANSFORM_GL(const_cast<FMAT44*>(c.group)));
    group->AddChild(node);
    node->AddRef();
    GR_BOX box;
    group->GetBoundingBox(box, FMAT44());
    ExpectBox(box, c.min, c.max, 1e-4f);

    GR_BOX named, none;
    group->GetNamedBoundingBox(named, FMAT44(), "box");
    group->GetNamedBoundingBox(none, FMAT44(), "Box");
    ExpectBox(named, c.min, c.max, 1e-4f);
    EXPECT_GT(none.GetMin().x, none.GetMax().x);
    FVECTOR3 centre(-7, -7, -7);
    group->GetNamedCentre(centre, FMAT44(), "box");
    EXPECT_NEAR(centre.x, (c.min.x + c.max.x) / 2, 1e-4f);
    EXPECT_NEAR(centre.z, (c.min.z + c.max.z) / 2, 1e-4f);
  }

  // A node whose object has no surfaces has an empty box: it adds nothing
  // (its corners would otherwise span +-1e10).
  GR_PTR<GR_GROUP> group(new GR_GROUP("g"));
  GR_GEOMETRY_GL* empty = new GR_GEOMETRY_GL(new GR_MESH_GL("nothing"), "empty");
  GR_GEOMETRY_GL* cube = makeNode("box");
  for (GR_BASE* node : {static_cast<GR_BASE*>(empty), static_cast<GR_BASE*>(cube)}) {
    group->AddChild(node);
    node->AddRef();
  }
  GR_BOX box;
  group->GetBoundingBox(box, FMAT44());
  ExpectBox(box, {-1, -2, -3}, {1, 2, 3}, 1e-5f);
}

TEST(Scene, NamesAndRegistry) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  const int n = g_grSceneCounter;
  SCENE* first = new SCENE_GL();
  SCENE* second = new SCENE_GL();
  STRING name1, name2;
  name1.Format("SCENE_%d", n + 1);
  name2.Format("SCENE_%d", n + 2);
  EXPECT_STREQ(first->GetName().GetText(), name1.GetText());
  EXPECT_STREQ(second->GetName().GetText(), name2.GetText());
  EXPECT_STREQ(first->GetMaterials()[0]->GetName().GetText(), "Default Property");
  EXPECT_EQ(first->GetQueuedMaterialCount(), 1);
  EXPECT_EQ(first->GetMode(), GR_REPRESENTATION::kModeTextured);
  EXPECT_STREQ(first->GetRoot()->GetName().GetText(), "root");
  EXPECT_STREQ(first->GetEnvironment()->GetName().GetText(), "environment");
  EXPECT_EQ(LIGHT::GetLightCount(), 2);

  const int registered = SceneRegistryCount();
  SceneRegistryAdd(first);
  SceneRegistryAdd(second);
  SceneRegistryAdd(first);  // listed once
  EXPECT_EQ(SceneRegistryCount(), registered + 2);
  EXPECT_EQ(SceneRegistryFind(name2.GetText()), second);
  EXPECT_EQ(SceneRegistryFind("scene_1"), nullptr);

  SceneRegistryRemove(first);
  EXPECT_EQ(SceneRegistryFind(name1.GetText()), nullptr);
  EXPECT_EQ(LIGHT::GetLightCount(), 1);  // deleted with its light

  SCENE* loose = new SCENE_GL();
  SceneRegistryRemove(loose);  // not registered: nothing deleted
  EXPECT_EQ(LIGHT::GetLightCount(), 2);
  STRING name3;
  name3.Format("SCENE_%d", n + 3);  // numbers are never reused
  EXPECT_STREQ(loose->GetName().GetText(), name3.GetText());
  delete loose;
  SceneRegistryRemove(second);
  EXPECT_EQ(SceneRegistryCount(), registered);
  EXPECT_EQ(LIGHT::GetLightCount(), 0);
}

TEST(Scene, NameRulesOfMaterialsTexturesAndCameras) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  SCENE_GL scene;

  auto* skin = new GR_PROPERTY_GL("Skin");
  EXPECT_EQ(scene.AddMaterial(skin), 1);
  std::unique_ptr<GR_PROPERTY_GL> shout(new GR_PROPERTY_GL("SKIN"));
  EXPECT_EQ(scene.AddMaterial(shout.get()), 0);
  std::unique_ptr<GR_PROPERTY_GL> defaultShout(new GR_PROPERTY_GL("default property"));
  EXPECT_EQ(scene.AddMaterial(defaultShout.get()), 0);
  EXPECT_EQ(scene.GetMaterials().GetSize(), 2);
  EXPECT_EQ(scene.FindMaterial("sKiN"), skin);
  EXPECT_EQ(scene.FindMaterial("Skin "), nullptr);

  GR_PTR<TEXTURA> wood(new TEXTURA_GL());
  wood->SetName("Wood");
  GR_PTR<TEXTURA> woodUpper(new TEXTURA_GL());
  woodUpper->SetName("WOOD");
  GR_PTR<TEXTURA> woodAgain(new TEXTURA_GL());
  woodAgain->SetName("Wood");
  EXPECT_EQ(scene.AddTexture(wood.Get()), 1);
  EXPECT_EQ(scene.AddTexture(woodUpper.Get()), 1);  // exact names: a different texture
  EXPECT_EQ(scene.AddTexture(woodAgain.Get()), 0);
  EXPECT_EQ(scene.GetTextures().GetSize(), 2);
  EXPECT_EQ(scene.FindTexture("WOOD"), woodUpper.Get());
  EXPECT_EQ(wood->GetRefCount(), 2);
  EXPECT_EQ(woodAgain->GetRefCount(), 1);

  GR_PTR<CAMERA> front(new CAMERA_GL("Front", scene.GetDefaultLight()));
  GR_PTR<CAMERA> front2(new CAMERA_GL("Front", scene.GetDefaultLight()));
  EXPECT_EQ(scene.AddCamera(front.Get()), 1);
  EXPECT_EQ(scene.AddCamera(front2.Get()), 0);
  EXPECT_EQ(scene.AddCamera(front.Get()), 0);
  EXPECT_EQ(scene.GetCameras().GetSize(), 1);
  EXPECT_EQ(front->GetRefCount(), 2);
  EXPECT_EQ(front2->GetRefCount(), 1);
  EXPECT_EQ(scene.RemoveCamera(front2.Get()), 0);  // same name, not listed
  EXPECT_EQ(front2->GetRefCount(), 1);
  EXPECT_EQ(scene.GetDefaultLight()->GetRefCount(), 3);  // the scene's and the cameras'
}

// A camera still held elsewhere stays listed and loses exactly one
// reference per removal; the removal that gives back its last reference
// takes it out of the list, and the scene's destruction releases a camera
// still listed once, not twice.
TEST(Scene, RemovingAHeldCameraGivesBackOneReference) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  auto scene = std::make_unique<SCENE_GL>();
  CAMERA* camera = new CAMERA_GL("", scene->GetDefaultLight());
  ASSERT_EQ(scene->AddCamera(camera), 1);
  camera->AddRef();  // the view's own hold
  EXPECT_EQ(camera->GetRefCount(), 2);

  EXPECT_EQ(scene->RemoveCamera(camera), 1);
  ASSERT_EQ(scene->GetCameras().GetSize(), 1);
  EXPECT_EQ(scene->GetCameras()[0], camera);
  EXPECT_EQ(camera->GetRefCount(), 1);
  EXPECT_EQ(scene->RemoveCamera(camera), 1);  // the last reference: the camera is gone
  EXPECT_EQ(scene->GetCameras().GetSize(), 0);
  EXPECT_EQ(LIGHT::GetLightCount(), 1);  // the scene's own hold on its light

  CAMERA* listed = new CAMERA_GL("listed", scene->GetDefaultLight());
  ASSERT_EQ(scene->AddCamera(listed), 1);
  listed->AddRef();
  EXPECT_EQ(scene->RemoveCamera(listed), 1);
  EXPECT_EQ(scene->GetCameras().GetSize(), 1);
  scene.reset();  // gives back the camera's last reference, then the light's
  EXPECT_EQ(LIGHT::GetLightCount(), 0);
}

TEST(Scene, FindAndMeasureOnlyWhatTheRulesSay) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  SCENE_GL scene;

  // Nothing under the root: the empty box, centre 0, extent -2e10.
  FVECTOR3 centre(5, 5, 5);
  scene.GetCentre(centre);
  EXPECT_EQ(centre.x, 0.0f);
  EXPECT_FLOAT_EQ(scene.GetLargestExtent(), -2e10f);

  auto* group = new GR_GROUP("X");
  scene.AddToRoot(group);
  auto* far = new GR_GEOMETRY_GL(MakeCube("far", 50.0f, nullptr), "X");
  scene.AddToEnvironment(far);
  auto* onlyEnv = new GR_GEOMETRY_GL(MakeCube("e", 1.0f, nullptr), "Y");
  scene.AddToEnvironment(onlyEnv);
  EXPECT_EQ(scene.FindObjectNode("X"), nullptr);  // the root's X is a group
  EXPECT_EQ(scene.FindObjectNode("Y"), onlyEnv);
  int mode = -1;
  EXPECT_EQ(scene.GetObjectMode("X", &mode), 0);
  EXPECT_EQ(scene.GetObjectMode("Y", &mode), 1);
  EXPECT_EQ(mode, GR_REPRESENTATION::kModeFollow);
  scene.SetObjectMode("Y", GR_REPRESENTATION::kModeFlat);
  EXPECT_EQ(onlyEnv->GetMode(), GR_REPRESENTATION::kModeFlat);

  const FMAT44 pose = Pose(0, {0, 0, 1}, {1, 2, 3});
  GR_GEOMETRY_GL* cube = AddCube(scene, "cube", 2.0f, &pose);
  EXPECT_EQ(scene.AddToRoot(cube), 0);
  EXPECT_EQ(scene.AddToEnvironment(group), 1);  // not in the environment yet
  scene.ComputeBoundingBox();  // the environment's 100-unit cube is not measured
  ExpectBox(scene.GetRepresentation()->GetBox(), {-1, 0, 1}, {3, 4, 5}, 1e-5f);
  EXPECT_FLOAT_EQ(scene.GetLargestExtent(), 4.0f);
  scene.GetNamedCentre(centre, "cube");
  EXPECT_NEAR(centre.y, 2.0f, 1e-5f);

  // A hidden node still counts in the box.
  cube->SetMode(GR_REPRESENTATION::kModeHidden);
  scene.GetCentre(centre);
  EXPECT_NEAR(centre.z, 3.0f, 1e-5f);

  EXPECT_EQ(scene.RemoveNode(scene.GetRoot()), 0);  // the groups stay
  EXPECT_EQ(scene.RemoveNode(scene.GetEnvironment()), 0);
  EXPECT_EQ(scene.GetRoot()->GetRefCount(), 1);
}

// Several nodes may bear one name: each is collected, found by its pick id,
// re-queued and picked on its own.
TEST(Scene, NodesSharingANameStayDistinct) {
  auto gl = MakeContext(120, 60);
  ASSERT_TRUE(gl);
  SCENE_GL scene;
  std::vector<std::pair<int, int>> log;
  auto* material = new GR_PROPERTY_GL("Paint");
  scene.AddMaterial(material);
  const FMAT44 left = Pose(0, {0, 0, 1}, {-4, 0, 0}), right = Pose(0, {0, 0, 1}, {4, 0, 0});
  LOGGED_NODE* twins[2];
  for (int i = 0; i < 2; ++i) {
    twins[i] = new LOGGED_NODE(MakeCube("twin", 1.0f, material), "twin", &log, nullptr);
    twins[i]->SetTransform(new GR_MATRIX_TRANSFORM_GL(const_cast<FMAT44*>(i == 0 ? &left : &right)));
    scene.AddToRoot(twins[i]);
  }

  PTR_ARRAY<GR_GEOMETRY> nodes;
  scene.CollectNodes(nodes);
  ASSERT_EQ(nodes.GetSize(), 2);
  EXPECT_EQ(scene.FindNodeById(twins[0]->GetPickId()), twins[0]);
  EXPECT_EQ(scene.FindNodeById(twins[1]->GetPickId()), twins[1]);
  EXPECT_EQ(scene.HasNodeNamed("twin"), 1);
  PTR_ARRAY<GR_GEOMETRY> painted;
  scene.CollectNodesWithMaterial("PAINT", painted);
  EXPECT_EQ(painted.GetSize(), 2);

  // Re-queuing every collected node (a scene mode change) rebuilds both.
  scene.SetMode(GR_REPRESENTATION::kModeSmooth);
  for (int i = 0; i < nodes.GetSize(); ++i) scene.QueueNode(nodes[i]);
  CAMERA_GL* camera = AddFittedCamera(scene, 2);
  Clear(*gl);
  camera->SetProjection(2.0f);
  scene.Draw();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], std::make_pair(twins[1]->GetPickId(), int(GR_REPRESENTATION::kModeSmooth)));
  EXPECT_EQ(log[1].first, twins[0]->GetPickId());

  for (int i = 0; i < 2; ++i) {
    camera->SetProjection(2.0f);
    const FVECTOR3 at = Project({i == 0 ? -4.0f : 4.0f, 0, 0});
    EXPECT_TRUE(IsLit(gl->ReadPixels(), gl->Width(), int(at.x), int(at.y)));
    EXPECT_EQ(PickNode(scene, *camera, *gl, at), twins[i]->GetPickId()) << i;
  }
}

// Two cubes side by side and a third in front of one: a pick at a
// projected centre names the nearest cube; empty space names none; a
// hidden cube is not picked.
TEST(Scene, PicksNameTheNearestNode) {
  auto gl = MakeContext(160, 100);
  ASSERT_TRUE(gl);
  SCENE_GL scene;
  const FMAT44 poses[3] = {Pose(0, {0, 0, 1}, {-3, 0, 0}), Pose(0.3f, {0, 0, 1}, {3, 0, 0}),
                           Pose(0, {0, 0, 1}, {3, 0, 3})};
  GR_GEOMETRY_GL* a = AddCube(scene, "a", 1.0f, &poses[0]);
  GR_GEOMETRY_GL* b = AddCube(scene, "b", 1.0f, &poses[1]);
  CAMERA_GL* camera = AddFittedCamera(scene, 2);  // from +Z
  Clear(*gl);
  camera->SetProjection(1.6f);
  scene.Draw();

  const FVECTOR3 atA = Project({-3, 0, 0}), atB = Project({3, 0, 0});
  const FVECTOR3 empty = Project({0, 0, 0});
  EXPECT_EQ(PickNode(scene, *camera, *gl, atA), a->GetPickId());
  EXPECT_EQ(PickNode(scene, *camera, *gl, atB), b->GetPickId());
  EXPECT_EQ(PickNode(scene, *camera, *gl, empty), -1);

  // c stands between the camera and b (larger z is nearer the eye on +Z),
  // and is drawn after it: the depth decides, not the order.
  GR_GEOMETRY_GL* c = AddCube(scene, "c", 0.5f, &poses[2]);
  Clear(*gl);
  camera->SetProjection(1.6f);
  scene.Draw();  // compiles c's list
  EXPECT_EQ(PickNode(scene, *camera, *gl, atB), c->GetPickId());
  scene.MoveNodeToEnd(b);
  EXPECT_EQ(PickNode(scene, *camera, *gl, atB), c->GetPickId());
  scene.SetNodeMode(c, GR_REPRESENTATION::kModeHidden);
  EXPECT_EQ(PickNode(scene, *camera, *gl, atB), b->GetPickId());

  // Surfaces: a mesh's hit carries the node's pick id, then the surface id.
  camera->BeginPick(1.6f, atA.x, float(gl->Height()) - atA.y);
  scene.PickSurfaces();
  unsigned int names[16] = {};
  ASSERT_EQ(camera->EndPick(names, 16), 2);
  EXPECT_EQ(int(names[0]), a->GetPickId());
  EXPECT_EQ(int(names[1]), a->GetObject()->GetSurface(0)->GetId());
}

// Node modes: 8 follows the scene, others draw in their own; 0 hides the
// node from drawing, picking and rebuilding.
TEST(Scene, NodeModesDecideWhatIsDrawn) {
  auto gl = MakeContext(100, 100);
  ASSERT_TRUE(gl);
  SCENE_GL scene;
  std::vector<std::pair<int, int>> log;
  auto* node = new LOGGED_NODE(MakeCube("cube", 1.0f, scene.GetMaterials()[0]), "cube", &log, nullptr);
  scene.AddToRoot(node);
  CAMERA_GL* camera = AddFittedCamera(scene, 2);  // looking at the +Z face

  struct CASE {
    const char* what;
    int sceneMode;
    int nodeMode;
    bool centreLit;  // the middle of the face
    bool edgeLit;    // a point on the face's outline
    int picked;      // 1 the node, 0 nothing, -1 not checked (lines far from the cursor)
  };
  const CASE cases[] = {
      {"follow the scene's wireframe", GR_REPRESENTATION::kModeWireframe, GR_REPRESENTATION::kModeFollow, false,
       true, -1},
      {"own smooth mode in a wireframe scene", GR_REPRESENTATION::kModeWireframe, GR_REPRESENTATION::kModeSmooth,
       true, true, 1},
      {"own wireframe in a smooth scene", GR_REPRESENTATION::kModeSmooth, GR_REPRESENTATION::kModeWireframe, false,
       true, -1},
      {"hidden", GR_REPRESENTATION::kModeSmooth, GR_REPRESENTATION::kModeHidden, false, false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    scene.SetMode(c.sceneMode);
    scene.SetNodeMode(node, c.nodeMode);
    scene.QueueNode(node);
    Clear(*gl);
    camera->SetProjection(1.0f);
    const GL_DEPTHS before = GL_DEPTHS::Read();
    scene.Draw();
    EXPECT_TRUE(GL_DEPTHS::Read() == before);
    EXPECT_EQ(log.size(), 1u);  // rebuilt once (a hidden node then does nothing)
    EXPECT_EQ(scene.GetQueuedNodeCount(), 0);
    const FVECTOR3 middle = Project({0, 0, 1}), edge = Project({1, 0, 1});
    const auto pixels = gl->ReadPixels();
    EXPECT_EQ(IsLit(pixels, 100, int(middle.x), int(middle.y)), c.centreLit);
    const bool edgeLit =
        IsLit(pixels, 100, int(edge.x), int(edge.y)) || IsLit(pixels, 100, int(edge.x) - 1, int(edge.y));
    EXPECT_EQ(edgeLit, c.edgeLit);
    if (c.picked >= 0) {
      EXPECT_EQ(PickNode(scene, *camera, *gl, middle), c.picked ? node->GetPickId() : -1);
    }
  }

  // Scene mode 0 draws nothing but still empties the queues.
  scene.SetMode(GR_REPRESENTATION::kModeHidden);
  scene.SetNodeMode(node, GR_REPRESENTATION::kModeFollow);
  scene.QueueNode(node);
  scene.QueueMaterial(scene.GetMaterials()[0]);
  log.clear();
  Clear(*gl);
  camera->SetProjection(1.0f);
  scene.Draw();
  EXPECT_TRUE(LitBox(*gl).Empty());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(scene.GetQueuedMaterialCount(), 0);
  EXPECT_FALSE(scene.IsChanged());
}

// Queued twice, rebuilt once; the queue is emptied last entry first.
TEST(Scene, QueueRebuildsOnceLastQueuedFirst) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  SCENE_GL scene;
  std::vector<std::pair<int, int>> log;
  LOGGED_NODE* nodes[3];
  for (LOGGED_NODE*& node : nodes) {
    node = new LOGGED_NODE(MakeCube("n", 1.0f, nullptr), "n", &log, nullptr);
    scene.AddToRoot(node);
  }
  scene.Draw();  // the default material
  EXPECT_FALSE(scene.IsChanged());
  scene.QueueNode(nodes[0]);
  scene.QueueNode(nodes[2]);
  scene.QueueNode(nodes[1]);
  scene.QueueNode(nodes[0]);
  EXPECT_EQ(scene.GetQueuedNodeCount(), 3);
  EXPECT_TRUE(scene.IsChanged());
  scene.Draw();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, nodes[1]->GetPickId());
  EXPECT_EQ(log[1].first, nodes[2]->GetPickId());
  EXPECT_EQ(log[2].first, nodes[0]->GetPickId());
  EXPECT_EQ(log[0].second, GR_REPRESENTATION::kModeTextured);
  auto* mesh = static_cast<GR_MESH_GL*>(nodes[0]->GetObject());
  EXPECT_TRUE(glIsList(mesh->GetDisplayList()));
}

// Lights added to the scene are found by name, switched, flagged and
// marked by name, and applied by every draw.
TEST(Scene, ListedLightsByName) {
  auto gl = MakeContext(8, 8);
  ASSERT_TRUE(gl);
  SCENE_GL scene;
  GR_PTR<LIGHT> extra(new LIGHT_GL());
  const GLenum l = GL_LIGHT0 + GLenum(extra->GetIndex());
  EXPECT_EQ(scene.AddLight(extra.Get()), 1);
  EXPECT_EQ(scene.AddLight(extra.Get()), 0);
  EXPECT_EQ(scene.AddLight(scene.GetDefaultLight()), 0);
  EXPECT_EQ(scene.FindLight("LIGHT1"), extra.Get());
  EXPECT_EQ(scene.FindLight("LIGHT0"), nullptr);  // the default light is held apart

  scene.Draw();
  EXPECT_TRUE(glIsEnabled(l));
  scene.LightOff("LIGHT1");
  EXPECT_FALSE(extra->IsEnabled());
  scene.Draw();
  EXPECT_FALSE(glIsEnabled(l));
  scene.LightOn("LIGHT1");
  EXPECT_TRUE(glIsEnabled(l));
  scene.SetLightOption("LIGHT1");
  EXPECT_TRUE(extra->GetAuxFlag());
  scene.ClearLightOption("LIGHT1");
  EXPECT_FALSE(extra->GetAuxFlag());
  scene.SetLightTransformed("LIGHT1");
  EXPECT_TRUE(extra->IsMarkerShown());
  scene.ClearLightTransformed("LIGHT1");
  EXPECT_FALSE(extra->IsMarkerShown());
  scene.LightOff("NOLIGHT");
  EXPECT_EQ(extra->GetRefCount(), 2);
}

// Create, fill, draw, remove (queued nodes too, a whole group), draw again
// and delete through the registry: every item dies once, none too early.
TEST(Scene, LifetimeFromCreationToDeletion) {
  auto gl = MakeContext(64, 64);
  ASSERT_TRUE(gl);
  int objects = 0, nodes = 0;
  SCENE* scene = new SCENE_GL();
  SceneRegistryAdd(scene);
  auto* material = new GR_PROPERTY_GL("Paint");
  scene->AddMaterial(material);
  scene->QueueMaterial(material);
  GR_PTR<TEXTURA> texture(new TEXTURA_GL());
  scene->AddTexture(texture.Get());
  scene->QueueTexture(texture.Get());

  COUNTED_CUBE* shared = COUNTED_CUBE::Make(1.0f, material, &objects);
  std::vector<LOGGED_NODE*> made;
  auto* group = new GR_GROUP("limbs");
  scene->AddToRoot(group);
  for (int i = 0; i < 6; ++i) {
    auto* node = new LOGGED_NODE(shared, "part", nullptr, &nodes);
    if (i < 3) {
      scene->AddToRoot(node);
    } else {
      group->AddChild(node);
      node->AddRef();
    }
    scene->QueueNode(node);
    made.push_back(node);
  }
  CAMERA_GL* camera = AddFittedCamera(*scene, 0);
  CAMERA_GL* second = AddFittedCamera(*scene, 3);
  Clear(*gl);
  camera->SetProjection(1.0f);
  scene->Draw();
  EXPECT_FALSE(LitBox(*gl).Empty());
  EXPECT_EQ(shared->GetRefCount(), 6);

  // Removed while queued: the next draw must not rebuild them.
  scene->QueueNode(made[0]);
  scene->QueueNode(made[4]);
  EXPECT_EQ(scene->RemoveNode(made[0]), 0);
  EXPECT_EQ(nodes, 1);
  EXPECT_EQ(scene->RemoveNode(group), 0);
  EXPECT_EQ(nodes, 4);
  EXPECT_EQ(scene->GetQueuedNodeCount(), 0);
  EXPECT_EQ(shared->GetRefCount(), 2);
  EXPECT_EQ(scene->RemoveCamera(second), 1);
  Clear(*gl);
  camera->SetProjection(1.0f);
  scene->Draw();
  EXPECT_FALSE(LitBox(*gl).Empty());
  EXPECT_EQ(objects, 0);

  SceneRegistryRemove(scene);
  EXPECT_EQ(nodes, 6);
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(LIGHT::GetLightCount(), 0);
  EXPECT_EQ(texture->GetRefCount(), 1);
}
