// The golf program's material file: every material it and its figure ask for by name reads with the values written.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "graphics/api/gr.h"
#include "graphics/gr_property.h"
#include "graphics/scene.h"
#include "platform/testing/offscreen_gl.h"

namespace {

// Built from the source folder, so the test reads the file in the source tree whatever folder it
// is run from.
const std::string kMaterialFile = std::string(ORVEX_SOURCE_DIR) + "/data/files/materials/materials.d";

// The table below fills this by position, diffuse before ambient. Both are float[4], so swapping
// the two fields would still compile and mix up the expected colours.
struct MATERIAL {
  const char* name;
  float shininess;
  // Red, green, blue and alpha; transRed, for example, has alpha 0.4 in all three of its colours.
  float diffuse[4];
  float ambient[4];
  float specular[4];
};

// The figure's materials (the scene definition files' objects name them),
// the translucent red every figure object brings along, the analysis
// overlays' and the course box's materials; the soccer player's socks and
// eye whites.
const MATERIAL kMaterials[] = {
    {"hair", 30, {0.22f, 0.14f, 0.08f, 1}, {0.11f, 0.07f, 0.04f, 1}, {0.3f, 0.25f, 0.2f, 1}},
    {"skin", 15, {0.87f, 0.67f, 0.54f, 1}, {0.44f, 0.34f, 0.27f, 1}, {0.15f, 0.12f, 0.1f, 1}},
    {"eye", 100, {0.08f, 0.06f, 0.05f, 1}, {0.04f, 0.03f, 0.03f, 1}, {0.9f, 0.9f, 0.9f, 1}},
    {"top", 8, {0.12f, 0.2f, 0.45f, 1}, {0.06f, 0.1f, 0.22f, 1}, {0.1f, 0.1f, 0.12f, 1}},
    {"trouser", 6, {0.72f, 0.64f, 0.48f, 1}, {0.36f, 0.32f, 0.24f, 1}, {0.08f, 0.08f, 0.07f, 1}},
    {"glove", 12, {0.92f, 0.92f, 0.88f, 1}, {0.46f, 0.46f, 0.44f, 1}, {0.25f, 0.25f, 0.25f, 1}},
    {"shoe", 60, {0.3f, 0.18f, 0.1f, 1}, {0.15f, 0.09f, 0.05f, 1}, {0.5f, 0.5f, 0.5f, 1}},
    {"sole", 4, {0.12f, 0.12f, 0.12f, 1}, {0.06f, 0.06f, 0.06f, 1}, {0.05f, 0.05f, 0.05f, 1}},
    {"grip", 10, {0.1f, 0.1f, 0.1f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.15f, 0.15f, 0.15f, 1}},
    {"chrome", 110, {0.55f, 0.56f, 0.58f, 1}, {0.25f, 0.25f, 0.26f, 1}, {0.95f, 0.95f, 0.97f, 1}},
    {"woodhead", 80, {0.4f, 0.2f, 0.08f, 1}, {0.2f, 0.1f, 0.04f, 1}, {0.6f, 0.55f, 0.5f, 1}},
    {"transRed", 20, {0.9f, 0.1f, 0.1f, 0.4f}, {0.45f, 0.05f, 0.05f, 0.4f}, {0.3f, 0.3f, 0.3f, 0.4f}},
    {"cilinderRed", 1, {1, 0, 0, 0.4f}, {1, 0, 0, 0.4f}, {0, 0, 0, 0.4f}},
    {"clubLineMaterial", 1, {0.8f, 0.8f, 0, 0.8f}, {0.8f, 0.8f, 0, 0.8f}, {0, 0, 0, 0.8f}},
    {"cilinderTarget", 1, {0.3f, 0.5f, 0.6f, 0.7f}, {0.3f, 0.5f, 0.6f, 0.7f}, {0, 0, 0, 0.7f}},
    {"leftArrow", 1, {0.5f, 0.04f, 0.1f, 0.8f}, {0.5f, 0.04f, 0.1f, 0.8f}, {0, 0, 0, 0.8f}},
    {"rightArrow", 1, {0.1f, 0.1f, 0.7f, 0.8f}, {0.1f, 0.1f, 0.7f, 0.8f}, {0, 0, 0, 0.8f}},
    {"baseProperty", 1, {0.05f, 0.2f, 0.05f, 1}, {0.05f, 0.2f, 0.05f, 1}, {0, 0, 0, 1}},
    {"sideProperty", 1, {0.05f, 0.1f, 0.05f, 1}, {0.05f, 0.1f, 0.05f, 1}, {0, 0, 0, 1}},
    {"sock", 6, {0.9f, 0.9f, 0.88f, 1}, {0.45f, 0.45f, 0.44f, 1}, {0.06f, 0.06f, 0.06f, 1}},
    {"eyeWhite", 60, {0.95f, 0.94f, 0.92f, 1}, {0.48f, 0.47f, 0.46f, 1}, {0.6f, 0.6f, 0.6f, 1}},
};

// Each test gets a context and scene of its own, so a material loaded by one test cannot satisfy a
// lookup in the other.
class MaterialFile : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(8, 8);
    // The skip returns from SetUp at once, leaving m_scene null, and the test body does not run.
    if (!m_gl || !m_gl->MakeCurrent()) GTEST_SKIP() << "no offscreen OpenGL context";
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  void TearDown() override {
    // TearDown runs after a skip too, hence the check of m_gl. The scene is deleted while its
    // context is current; the context itself goes later, with the fixture.
    if (m_gl && m_gl->MakeCurrent()) GrDeleteScene(m_scene);
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
};

// EXPECT_FLOAT_EQ allows a difference of a few units in the last place; the trace names the colour
// that failed.
void ExpectColour(const float* read, const float* written, const char* what) {
  SCOPED_TRACE(what);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(read[k], written[k]) << "component " << k;
}

TEST_F(MaterialFile, EveryMaterialAskedForReadsWithItsValues) {
  // The scene's first material, present before anything is loaded. Getting this one back from a
  // load counts as the name not being found.
  GR_PROPERTY* fallback = m_scene->GetMaterials()[0];
  for (const MATERIAL& m : kMaterials) {
    SCOPED_TRACE(m.name);
    GR_PROPERTY* read = GrLoadMaterialFile(m_scene, m.name, kMaterialFile.c_str());
    // The two ASSERTs end the whole test at the first missing material, while a wrong value below
    // is reported and the loop goes on.
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read, fallback) << "not in the file";
    EXPECT_STREQ(read->GetName().GetText(), m.name);
    EXPECT_FLOAT_EQ(read->GetShininess(), m.shininess);
    ExpectColour(read->GetDiffuse(), m.diffuse, "diffuse");
    ExpectColour(read->GetAmbient(), m.ambient, "ambient");
    ExpectColour(read->GetSpecular(), m.specular, "specular");
  }
}

TEST_F(MaterialFile, EveryBlockOfTheFileReads) {
  // Each block's header names a material of the table (so every block is
  // checked above), once; each reads without error and ends.
  std::ifstream in(kMaterialFile);
  ASSERT_TRUE(in.good()) << kMaterialFile;
  std::set<std::string> needed;
  for (const MATERIAL& m : kMaterials) needed.insert(m.name);
  std::set<std::string> headers;
  std::string line;
  bool inBlock = false;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::istringstream tokens(line);
    std::string first;
    // A blank line gives no token and is passed over, inside a block or outside.
    if (!(tokens >> first)) continue;
    // Outside a block the first word of a line is taken as a material's name; inside, lines are
    // ignored until one starts with ")". A ")" further along a line closes nothing.
    if (!inBlock) {
      SCOPED_TRACE("line " + std::to_string(lineNumber) + ": " + first);
      EXPECT_TRUE(needed.count(first)) << "a material nothing asks for";
      EXPECT_TRUE(headers.insert(first).second) << "a second block";
      inBlock = true;
    } else if (first == ")") {
      inBlock = false;
    }
  }
  EXPECT_FALSE(inBlock) << "the last block does not end";
  // Headers are all checked against the table above, so equal sizes mean equal sets: a table
  // material without a block would give 20 against 21.
  EXPECT_EQ(headers.size(), needed.size());
  for (const std::string& name : headers) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(GrLoadMaterialFile(m_scene, name.c_str(), kMaterialFile.c_str()));
    // The load must also have registered the material in the scene under its name.
    EXPECT_NE(m_scene->FindMaterial(name.c_str()), nullptr);
  }
}

}  // namespace
