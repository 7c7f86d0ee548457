// GR_PROPERTY_GL: default names, values, and the material state its display lists set.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "graphics/gr_property_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

namespace {

// sscanf returns 1 only when the fixed prefix matched and a number followed it. Otherwise the
// expectation fails with the name in its message and -1 is returned.
int NameNumber(const GR_PROPERTY& material) {
  int number = -1;
  EXPECT_EQ(std::sscanf(material.GetName().GetText(), "GR_PROPERTY%d", &number), 1) << material.GetName().GetText();
  return number;
}

// Shininess is a single float, and callers pass one-element arrays for it, so comparing four
// components would read past their end. The face must be GL_FRONT or GL_BACK, since
// glGetMaterialfv does not accept both at once.
void ExpectMaterial(GLenum face, GLenum what, const float* expected) {
  GLfloat value[4] = {-1, -1, -1, -1};
  glGetMaterialfv(face, what, value);
  const int n = what == GL_SHININESS ? 1 : 4;
  for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(value[i], expected[i]) << "face " << face << " item " << what << " " << i;
}

}  // namespace

// No context is made here, so constructing, copying, setting values and destroying a material that
// was not compiled must work without one.
TEST(GrProperty, DefaultNamesAndValues) {
  const GR_PROPERTY_GL first;
  const GR_PROPERTY_GL named("Skin");
  const GR_PROPERTY_GL emptyNamed("");
  // The counter runs on through the process, so the numbers are checked relative to the first.
  // With first at n, "Skin" takes none, the empty name takes n + 1, "Shirt" takes none and the
  // copy takes n + 2.
  const int n = NameNumber(first);
  EXPECT_STREQ(named.GetName().GetText(), "Skin");  // named: the counter is left alone
  EXPECT_EQ(NameNumber(emptyNamed), n + 1);

  GR_PROPERTY_GL source("Shirt");
  source.SetDiffuse(0.1f, 0.2f, 0.3f, 0.4f);
  source.SetShininess(12.0f);
  const GR_PROPERTY_GL copy(source);
  EXPECT_EQ(NameNumber(copy), n + 2);  // a fresh default name, not the source's
  EXPECT_FLOAT_EQ(copy.GetDiffuse()[2], 0.3f);
  EXPECT_FLOAT_EQ(copy.GetShininess(), 12.0f);

  // Three groups of four: diffuse, ambient from index 4 and specular from index 8. The specular
  // alpha starts at 0, unlike the other two.
  const float defaults[] = {1, 1, 1, 1, 0.2f, 0.2f, 0.2f, 1, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(first.GetDiffuse()[i], defaults[i]);
    EXPECT_FLOAT_EQ(first.GetAmbient()[i], defaults[4 + i]);
    EXPECT_FLOAT_EQ(first.GetSpecular()[i], defaults[8 + i]);
  }
  EXPECT_FLOAT_EQ(first.GetShininess(), 1.0f);

  // Writes the fourth component of all three colours and leaves the rest: the diffuse goes from
  // 0.1, 0.2, 0.3, 0.4 to 0.1, 0.2, 0.3, 0.5.
  source.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(source.GetDiffuse()[0], 0.1f);
  EXPECT_FLOAT_EQ(source.GetDiffuse()[3], 0.5f);
  EXPECT_FLOAT_EQ(source.GetAmbient()[3], 0.5f);
  EXPECT_FLOAT_EQ(source.GetSpecular()[3], 0.5f);
  // A null array leaves the stored ambient as it was, here still the default 0.2.
  source.SetAmbient(nullptr);
  EXPECT_FLOAT_EQ(source.GetAmbient()[0], 0.2f);
  GR_PROPERTY_GL target("Target");
  target.CopyValues(source);
  EXPECT_STREQ(target.GetName().GetText(), "Target");
  EXPECT_FLOAT_EQ(target.GetDiffuse()[1], 0.2f);
}

TEST(GrProperty, ListsSetTheMaterialOfTheirFace) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL material("Club");
  const float diffuse[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  const float ambient[4] = {0.4f, 0.5f, 0.6f, 1.0f};
  const float specular[4] = {0.7f, 0.8f, 0.9f, 1.0f};
  const float shininess[1] = {40.0f};
  material.SetDiffuse(diffuse);
  material.SetAmbient(ambient);
  material.SetSpecular(specular);
  material.SetShininess(shininess[0]);

  const float backBefore[4] = {0.8f, 0.8f, 0.8f, 1.0f};  // OpenGL's default diffuse
  material.ApplyFront();  // compiles on first use
  ASSERT_NE(material.GetFrontList(), 0u);
  ExpectMaterial(GL_FRONT, GL_DIFFUSE, diffuse);
  ExpectMaterial(GL_FRONT, GL_AMBIENT, ambient);
  ExpectMaterial(GL_FRONT, GL_SPECULAR, specular);
  ExpectMaterial(GL_FRONT, GL_SHININESS, shininess);
  // The back face still holds OpenGL's default, so the front list must not set both faces.
  ExpectMaterial(GL_BACK, GL_DIFFUSE, backBefore);
  material.ApplyBack();
  ExpectMaterial(GL_BACK, GL_DIFFUSE, diffuse);
  ExpectMaterial(GL_BACK, GL_SPECULAR, specular);

  // New values reach OpenGL only through a new compile, which replaces the lists.
  const float red[4] = {1, 0, 0, 1};
  material.SetDiffuse(red);
  // Replays the list compiled earlier, so the old diffuse comes back although the material already
  // stores red.
  material.CallFront();
  ExpectMaterial(GL_FRONT, GL_DIFFUSE, diffuse);
  const GLuint oldFront = material.GetFrontList();
  const GLuint oldBack = material.GetBackList();
  material.Compile();
  EXPECT_TRUE(glIsList(material.GetFrontList()));
  EXPECT_TRUE(glIsList(material.GetBackList()));
  for (const GLuint old : {oldFront, oldBack}) {
    // An old name may still be a list if Compile kept it or glGenLists handed it out again. It
    // counts as left behind only when it is neither of the two current lists.
    EXPECT_TRUE(!glIsList(old) || old == material.GetFrontList() || old == material.GetBackList());
  }
  material.CallFront();
  ExpectMaterial(GL_FRONT, GL_DIFFUSE, red);

  GLfloat colour[4];
  // The current colour is taken from the diffuse, now red. OpenGL starts with white, so the green
  // component of 0 is the telling check.
  material.ApplyColor();
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[1], 0.0f);

  // An exponent from a file beyond OpenGL's range is clamped, not refused.
  material.SetShininess(500.0f);
  material.Compile();
  material.CallFront();
  const float clamped[1] = {128.0f};
  // An exponent above 128 sent unclamped would raise GL_INVALID_VALUE and leave the earlier 40 in
  // place, so both the value and the error state are checked.
  ExpectMaterial(GL_FRONT, GL_SHININESS, clamped);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Held by pointer so that the destructor runs while the context is there to be asked. The list
  // names are copied out first because the getters go with the object.
  auto doomed = std::make_unique<GR_PROPERTY_GL>("Doomed");
  doomed->Compile();
  const GLuint front = doomed->GetFrontList();
  const GLuint back = doomed->GetBackList();
  doomed.reset();
  EXPECT_FALSE(glIsList(front));
  EXPECT_FALSE(glIsList(back));
}

// Compiled objects call a material's lists from inside their own list, so a
// recompile (the scene recompiles its materials after a figure is rebuilt)
// must reach what was compiled before it, and must not hand the old names to
// the lists made next.
TEST(GrProperty, ObjectsCompiledBeforeARecompileSeeItsNewValues) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL material("Target");
  const float blue[4] = {0.3f, 0.5f, 0.6f, 1.0f};
  material.SetDiffuse(blue);
  material.Compile();
  const GLuint object = glGenLists(1);
  glNewList(object, GL_COMPILE);
  // Under GL_COMPILE this records a call by list name and runs nothing. The name is looked up when
  // the object is drawn, so a recompile reaches the object only if the material's list keeps its
  // name.
  material.CallFront();
  glEndList();

  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  material.SetDiffuse(red);
  material.Compile();
  // Allocated right after the recompile, when a name freed by it would be handed out again. The
  // object would then call this blue list instead of the material's red one.
  const GLuint next = glGenLists(1);
  glNewList(next, GL_COMPILE);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, blue);
  glEndList();
  EXPECT_NE(next, material.GetFrontList());
  EXPECT_NE(next, material.GetBackList());

  // Puts blue in place first, so that the red read back can only come from calling the object.
  glMaterialfv(GL_FRONT, GL_DIFFUSE, blue);
  glCallList(object);
  ExpectMaterial(GL_FRONT, GL_DIFFUSE, red);
  glDeleteLists(object, 1);
  glDeleteLists(next, 1);
}

TEST(GrProperty, TranslucentListsSwitchBlendingOn) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  struct CASE {
    float alpha;
    bool blends;
  };
  // Blending depends on the diffuse alpha being different from 1, not on its being below 1, so 1.5
  // blends as well. The ambient and specular keep their default alphas, and the specular's 0 does
  // not make the first row blend.
  const CASE cases[] = {{1.0f, false}, {0.999f, true}, {1.5f, true}, {0.0f, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.alpha);
    GR_PROPERTY_GL material;
    material.SetDiffuse(0.5f, 0.5f, 0.5f, c.alpha);
    // Each row starts from known state because the lists leave blending on. The opaque row then
    // expects GL_ONE and GL_ZERO untouched.
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    material.ApplyFront();
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.blends);  // and it stays on after the list
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, c.blends ? GL_SRC_ALPHA : GL_ONE);
    EXPECT_EQ(destination, c.blends ? GL_ONE_MINUS_SRC_ALPHA : GL_ZERO);
  }
  glDisable(GL_BLEND);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
