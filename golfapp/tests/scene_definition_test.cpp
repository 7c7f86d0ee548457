// Scene definition files: object placement and hanging, and the reader's errors.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "golfmodels/tests/fake_golfer.h"
#include "core/fmat44.h"
#include "core/ptr_array.h"
#include "golfapp/SceneDefinition.h"
#include "golfapp/tests/golf_test_support.h"
#include "golfmodels/golfer_slots.h"
#include "graphics/camera.h"
#include "graphics/api/gr.h"
#include "graphics/gr_box.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_object.h"
#include "graphics/scene.h"
#include "platform/testing/offscreen_gl.h"

using golf_test::DrainErrors;
using golf_test::ScratchProgram;
using golf_models_test::FAKE_GOLFER;
using golf_models_test::SetDimensions;

namespace {

// A cube of half size 0.5 around the origin.
constexpr const char* kCubeObj =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 2 3 7 6\nf 1 5 8 4\n";

// The scene is created before this file is written, yet the first test finds transRed in it after
// one Read: the materials come in with the definition.
constexpr const char* kMaterials =
    "transRed (\n SHININESS 10\n DIFFUSE 1 0 0 0.5\n AMBIENT 0.5 0 0 0.5\n SPECULAR 0 0 0 1\n)\n";

class SceneDefinition : public testing::Test {
 protected:
  // The context is current before the scene is made, and draining comes last so that a test sees
  // only the errors of its own readings.
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(64, 64);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
    m_program.Write("human/cube.obj", kCubeObj);
    m_program.Write("files/materials/materials.d", kMaterials);
    SetDimensions(m_golfer);
    DrainErrors();
  }
  // GoogleTest runs this even after a failed assertion in SetUp, so m_gl may still be null. The
  // context must outlast the scene, hence the deletion here.
  void TearDown() override {
    if (m_gl) m_gl->MakeCurrent();
    GrDeleteScene(m_scene);
    DrainErrors();
  }

  // Each call overwrites the same file. The name is given with a backslash but the file is written
  // with a slash, so the reader's conversion of separators is exercised too.
  int Read(const std::string& text, const char* name = "definition\\test.def") {
    m_program.Write("files/definition/test.def", text);
    return ReadSceneDefinition(m_scene, m_program.Folder().c_str(), name, &m_golfer, m_slotOf, &m_nodes,
                               [this] { ++m_objectsSeen; });
  }

  ScratchProgram m_program;
  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
  FAKE_GOLFER m_golfer;
  FMAT44 m_poses[kGolferSlotCount];
  FMAT44* m_current[kGolferSlotCount] = {};  // the playback buffer's current-pose entries
  std::vector<int> m_slotsAsked;
  // Hands out the address of the slot's entry, not the matrix, so that a node can follow the entry
  // when it is pointed elsewhere. The slot indexes both arrays unchecked, so the reader has to
  // refuse numbers outside them before it asks.
  SceneSlotLookup m_slotOf = [this](int slot) -> FMAT44** {
    m_slotsAsked.push_back(slot);
    if (slot == 5) return nullptr;  // a slot without an entry
    m_current[slot] = &m_poses[slot];
    return &m_current[slot];
  };
  std::vector<GR_GEOMETRY*> m_nodes;
  int m_objectsSeen = 0;
};

// Lit pixels' mean column, or -1 when nothing is lit.
double MeanLitColumn(const OffscreenGlContext& gl) {
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  double sum = 0.0;
  int count = 0;
  for (int i = 0; i < gl.Width() * gl.Height(); ++i) {
    // Alpha is left out: the clear colour is black with alpha 1 and must count as unlit.
    if (pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2] > 0) {
      sum += i % gl.Width();
      ++count;
    }
  }
  return count > 0 ? sum / count : -1.0;
}

TEST_F(SceneDefinition, PlacesSizesAndHangsEveryObject) {
  // Line ends of both kinds, both path separators, keywords in either case, a blank line with a
  // tab and an indented comment all have to pass in one reading.
  const std::string text =
      "## the hips\r\n"
      "OBJECT ..\\human\\cube.obj hips 21\r\n"
      "SCALE TORSOHEIGHT 1 HIPWIDTH\r\n"
      "\t\r\n"
      "translate 0 1 0\n"
      "  ##   skipped wherever it stands\n"
      "object ../human/cube.obj head 0\n"
      "ROTATE 0 0 1.5707963\n"
      "SCALE 1 THIGH 1";  // the last line has no line break
  ASSERT_EQ(Read(text), 1);
  EXPECT_TRUE(DrainErrors().empty());
  ASSERT_EQ(m_nodes.size(), 2u);
  EXPECT_EQ(m_objectsSeen, 2);
  EXPECT_EQ(m_slotsAsked, (std::vector<int>{21, 0}));
  EXPECT_STREQ(GrGetName(m_nodes[0]).GetText(), "hips");
  EXPECT_STREQ(GrGetName(m_nodes[1]).GetText(), "head");
  EXPECT_NE(m_scene->FindMaterial("transRed"), nullptr);

  // Both nodes show the one cube object, so every edit applies to both: scale
  // (1, 1, 2), move up by 1, turn a quarter about z, halve y.
  ASSERT_EQ(m_nodes[0]->GetObject(), m_nodes[1]->GetObject());
  {
    // The lengths resolve to 1 for TORSOHEIGHT, 2 for HIPWIDTH and 0.5 for THIGH. Scaled, the cube
    // spans 1, 1 and 2; moved, its y runs from 0.5 to 1.5. The turn lays that span on x and leaves
    // y at -0.5 to 0.5, which the last scale halves to 0.25 either way.
    const GR_BOX box = m_nodes[0]->GetObject()->GetBoundingBox();
    EXPECT_NEAR(box.GetMax().x - box.GetMin().x, 1.0, 1e-5);
    // Unsigned, so the check holds whichever way the quarter turn goes.
    EXPECT_NEAR(std::fabs(box.GetMax().x + box.GetMin().x) / 2, 1.0, 1e-5);
    EXPECT_NEAR(box.GetMin().y, -0.25, 1e-5);
    EXPECT_NEAR(box.GetMax().y, 0.25, 1e-5);
    EXPECT_NEAR(box.GetMin().z, -1.0, 1e-5);
    EXPECT_NEAR(box.GetMax().z, 1.0, 1e-5);
  }

  // The nodes follow their slots: re-pointing slot 21 moves the hips.
  GrSetNodeRenderMode(m_scene, m_nodes[1], 1);  // hide the head
  CAMERA* camera = GrCreateCamera(m_scene, 2, "");
  GrSetStandardView(m_scene, camera, 2);
  GrSetCameraFov(m_scene, camera, 120.0f);
  auto render = [&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GrDrawScene(m_scene, camera, 1.0f);
    return MeanLitColumn(*m_gl);
  };
  const double before = render();
  FMAT44 moved;
  moved.Translate(1.0f, 0.0f, 0.0f);
  // Only the entry changes and its old matrix stays as it was, so the picture moves only if the
  // node reads the entry anew at each draw.
  m_current[21] = &moved;
  const double after = render();
  // An empty picture gives -1, which would pass the comparison below: 32 before and -1 after
  // differ by 33. Both must therefore show something.
  ASSERT_GE(before, 0.0);
  ASSERT_GE(after, 0.0);
  EXPECT_GT(std::fabs(after - before), 3.0);
}

TEST_F(SceneDefinition, ErrorsStopTheReadingWithTheirCode) {
  struct CASE {
    const char* what;
    std::string text;
    int code;
    // Objects whose lines came before the bad one; they stay placed although the reading returns
    // 0.
    size_t nodesPlaced;
  };
  // A good line to put before a bad one. In the missing-file case another good line follows as
  // well, and the count of 1 shows that it is not read.
  const std::string object = "OBJECT ../human/cube.obj part 3\n";
  const CASE cases[] = {
      {"comment marker joined to a word", "##note a comment\n", 5006, 0},
      {"single hash", object + "# a comment\n", 5006, 1},
      {"unknown keyword", "MOVE 1 2 3\n", 5006, 0},
      {"transform before any object", "SCALE 1 1 1\n" + object, 5006, 0},
      {"three tokens", "OBJECT ../human/cube.obj part\n", 5006, 0},
      {"five tokens", object + "TRANSLATE 1 2 3 4\n", 5006, 1},
      {"value neither keyword nor number", object + "SCALE RFOREARM 1 1\n", 5006, 1},
      {"value of two signs", object + "TRANSLATE 1 +-2 1\n", 5006, 1},
      {"object file missing", object + "OBJECT ../human/none.obj part2 4\nOBJECT ../human/cube.obj x 6\n", 5007, 1},
      {"unknown object extension", "OBJECT ../human/cube.xyz part 3\n", 5007, 0},
      {"slot beyond 28", "OBJECT ../human/cube.obj part 29\n", 5007, 0},
      {"slot not a number", "OBJECT ../human/cube.obj part head\n", 5007, 0},
      {"slot without a pose entry", "OBJECT ../human/cube.obj part 5\n", 5007, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    m_nodes.clear();
    EXPECT_EQ(Read(c.text), 0);
    const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, 2);
    EXPECT_EQ(errors[0].code, c.code);
    // The name just as it was passed, backslash included; a definition file that cannot be opened
    // is reported with its full path instead.
    EXPECT_EQ(errors[0].text, "definition\\test.def");
    EXPECT_EQ(m_nodes.size(), c.nodesPlaced);
    // Nothing but the placed nodes stays in the scene.
    PTR_ARRAY<GR_GEOMETRY> inScene(0, 10);
    // m_nodes alone would not show a node made for the refused line and left in the scene.
    m_scene->CollectNodes(inScene);
    EXPECT_EQ(size_t(inScene.GetSize()), c.nodesPlaced);
    // All cases share one scene, so the next count has to start from zero.
    for (GR_GEOMETRY* node : m_nodes) GrRemoveNode(m_scene, node);
  }
}

TEST_F(SceneDefinition, AMissingFileIsReportedWithItsFullPath) {
  EXPECT_EQ(
      ReadSceneDefinition(m_scene, m_program.Folder().c_str(), "definition\\absent.def", &m_golfer, m_slotOf, &m_nodes),
      0);
  const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, 2);
  EXPECT_EQ(errors[0].code, 5005);
  EXPECT_EQ(errors[0].text, m_program.Folder() + "../files/definition/absent.def");
  EXPECT_TRUE(m_nodes.empty());

  // A folder of that name is no file either.
  m_program.Write("files/definition/folder.def/x", "");
  // Writing x has made folder.def a directory. On Linux a directory can be opened for reading, so
  // a successful open alone does not prove a file.
  EXPECT_EQ(ReadSceneDefinition(m_scene, m_program.Folder().c_str(), "definition/folder.def", &m_golfer, m_slotOf,
                                &m_nodes),
            0);
  const std::vector<golf_test::ERROR_ENTRY> folder = DrainErrors();
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_EQ(folder[0].code, 5005);
}

// The figure files delivered beside the program read without an error on a
// real golfer (skipped until they are installed).
TEST(InstalledSceneDefinitions, EveryFigureFileReads) {
  const std::string folder = std::string(ORVEX_BINARY_DIR) + "/bin/";
  if (!std::filesystem::exists(folder + "../files/definition")) GTEST_SKIP() << "no figure files installed";
  auto gl = OffscreenGlContext::Create(16, 16);
  ASSERT_TRUE(gl && gl->MakeCurrent());
  std::unique_ptr<ANIMATED_MODEL> golfer(CreateGolferModel());
  ASSERT_TRUE(golfer->InitFromFile((std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/swing_model11_right.ovx").c_str(), nullptr, 1));
  ASSERT_TRUE(golfer->Reconstruct());
  ASSERT_TRUE(golfer->Analyse());
  FMAT44 poses[kGolferSlotCount];
  FMAT44* current[kGolferSlotCount];
  for (int i = 0; i < kGolferSlotCount; ++i) current[i] = &poses[i];
  const SceneSlotLookup slotOf = [&current](int slot) { return &current[slot]; };
  // Drops what loading the golfer may have pushed, so the loop reports errors of the figure files
  // only.
  DrainErrors();
  for (const char* name :
       {"definition\\man.def", "definition\\woman.def", "definition\\rhands.def", "definition\\lhands.def",
        "definition\\drive.def", "definition\\ldrive.def", "definition\\iron.def", "definition\\liron.def",
        "definition\\putter.def", "definition\\lputter.def"}) {
    SCOPED_TRACE(name);
    // A new scene for each file keeps the objects and materials of one figure from hiding what is
    // absent from the next.
    SCENE* scene = GrCreateScene();
    ASSERT_NE(scene, nullptr);
    std::vector<GR_GEOMETRY*> nodes;
    EXPECT_EQ(ReadSceneDefinition(scene, folder.c_str(), name, golfer.get(), slotOf, &nodes), 1);
    for (const golf_test::ERROR_ENTRY& e : DrainErrors()) ADD_FAILURE() << e.code << " " << e.text;
    EXPECT_FALSE(nodes.empty());
    GrDeleteScene(scene);
  }
}

}  // namespace
