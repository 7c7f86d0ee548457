// LIGHT_GL: names and indices of the eight OpenGL lights, the state they send, the marker.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/fmat44.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_matrix_transform_gl.h"
#include "graphics/gr_property.h"
#include "graphics/gr_ptr.h"
#include "graphics/light_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// Reads one item of a light back from the current context. glGetLightfv writes as many floats as
// the item has, one for an attenuation or the cutoff, three for the spot direction, four for a
// colour or the position, so the remaining components stay -1.
std::array<float, 4> LightValue(GLenum light, GLenum what) {
  std::array<float, 4> v{-1, -1, -1, -1};
  glGetLightfv(light, what, v.data());
  return v;
}

// n has to match the number of floats the item has. With the default of 4, a cutoff expected as
// {180} would compare 180, 0, 0, 0 with 180, -1, -1, -1 and fail.
void ExpectValue(GLenum light, GLenum what, std::array<float, 4> expected, int n = 4) {
  const std::array<float, 4> v = LightValue(light, what);
  for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(v[i], expected[i]) << "item " << what << " component " << i;
}

}  // namespace

TEST(Light, EightIndicesThenRefusalAndReuse) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());
  // The count is shared by the lights of the whole process, and the indices expected below hold
  // only if no earlier test left a light alive.
  ASSERT_EQ(LIGHT::GetLightCount(), 0);

  // Declared after the context, so that an early return destroys the lights, which still call
  // OpenGL, before the context goes.
  std::vector<GR_PTR<LIGHT>> lights;
  for (int i = 0; i < 8; ++i) lights.emplace_back(new LIGHT_GL());
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lights[i]->GetIndex(), i);
    STRING name;
    name.Format("LIGHT%d", i);
    EXPECT_STREQ(lights[i]->GetName().GetText(), name.GetText());
  }
  EXPECT_STREQ(lights[0]->GetColors()->GetName().GetText(), "PROPERTY LIGHT0");

  try {
    GR_PTR<LIGHT> ninth(new LIGHT_GL());
    ADD_FAILURE() << "a ninth light was made";
  } catch (const CGraErrorHandle& e) {
    EXPECT_EQ(e.GetCode(), 2460);
  }
  // The refused construction must not be counted, or the eighth slot would stay lost after a light
  // is freed.
  EXPECT_EQ(LIGHT::GetLightCount(), 8);

  // Index 0 freed is the lowest free one again; the name counts the lights alive.
  glEnable(GL_LIGHT0);
  // Without the glEnable just above, the next check could pass merely because OpenGL lights start
  // disabled.
  lights[0].Reset();
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));  // a destroyed light switches its OpenGL light off
  EXPECT_EQ(LIGHT::GetLightCount(), 7);
  lights[0] = new LIGHT_GL();
  EXPECT_EQ(lights[0]->GetIndex(), 0);
  // Seven other lights were alive when this one was made, so it is LIGHT7 at index 0 and shares
  // its name with lights[7]. A name therefore does not identify a light, the index does.
  EXPECT_STREQ(lights[0]->GetName().GetText(), "LIGHT7");

  lights.clear();
  EXPECT_EQ(LIGHT::GetLightCount(), 0);
}

TEST(Light, SendsItsParametersOnceAtConstruction) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());
  // glLightfv transforms a position and a spot direction by the modelview matrix current at the
  // call, so the identity makes the values read back equal to those sent.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  GR_PTR<LIGHT> plain(new LIGHT_GL());
  const GLenum l0 = GL_LIGHT0 + GLenum(plain->GetIndex());
  ExpectValue(l0, GL_DIFFUSE, {1, 1, 1, 1});
  ExpectValue(l0, GL_SPECULAR, {1, 1, 1, 1});
  // For GL_LIGHT0 the white diffuse and specular and the position 0, 0, 1, 0 are OpenGL's own
  // defaults too. The ambient, by default 0, 0, 0, 1, is what shows that the constructor sent
  // anything.
  ExpectValue(l0, GL_AMBIENT, {0.6f, 0.6f, 0.6f, 1});
  ExpectValue(l0, GL_POSITION, {0, 0, 1, 0});
  ExpectValue(l0, GL_CONSTANT_ATTENUATION, {1}, 1);  // not sent without the flag
  ExpectValue(l0, GL_SPOT_CUTOFF, {180}, 1);

  struct CASE {
    const char* what;
    float w;
    int attenuationFlag;
    float cutoff;
    std::array<float, 4> spotDirection;  // what OpenGL holds afterwards
    float constant;
    float cutoffHeld;
  };
  // The order of the rows matters. Each light is freed at the end of its pass, so the next takes
  // the same index and may find values sent for the row before. The directional row expects
  // OpenGL's default direction 0, 0, -1 and so comes first.
  const CASE cases[] = {
      {"directional: no spot direction", 0.0f, 0, 180.0f, {0, 0, -1, 0}, 1.0f, 180.0f},
      {"positional: spot direction sent", 1.0f, 0, 180.0f, {1, 0, 0, 0}, 1.0f, 180.0f},
      {"attenuations and a cutoff", 1.0f, 1, 30.0f, {1, 0, 0, 0}, 2.0f, 30.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    LIGHT_PARAMETERS parameters;
    parameters.position[3] = c.w;
    parameters.spotDirection[0] = 1.0f;
    parameters.spotDirection[2] = 0.0f;
    parameters.attenuationFlag = c.attenuationFlag;
    parameters.spotCutoff = c.cutoff;
    GR_PTR<LIGHT> light(new LIGHT_GL(parameters));
    const GLenum l = GL_LIGHT0 + GLenum(light->GetIndex());
    ExpectValue(l, GL_SPOT_DIRECTION, c.spotDirection, 3);
    ExpectValue(l, GL_CONSTANT_ATTENUATION, {c.constant}, 1);
    ExpectValue(l, GL_SPOT_CUTOFF, {c.cutoffHeld}, 1);
    // The test sets none of these three, nor the constant attenuation of 2, so the values are the
    // defaults of LIGHT_PARAMETERS. OpenGL's own defaults are 1, 0 and 0, which means the
    // quadratic term and the exponent must have been sent.
    if (c.attenuationFlag == 1) {
      ExpectValue(l, GL_LINEAR_ATTENUATION, {1.0f}, 1);
      ExpectValue(l, GL_QUADRATIC_ATTENUATION, {0.5f}, 1);
      ExpectValue(l, GL_SPOT_EXPONENT, {2.0f}, 1);
    }
  }

  // The colour setters send at once; the position is never sent again.
  plain->SetDiffuse(0.25f, 0.5f, 0.75f, 1.0f);
  const float ambient[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  plain->SetAmbient(ambient);
  // A null array is ignored: the ambient read back below is still the one set just before.
  plain->SetAmbient(nullptr);
  ExpectValue(l0, GL_DIFFUSE, {0.25f, 0.5f, 0.75f, 1});
  ExpectValue(l0, GL_AMBIENT, {0.1f, 0.2f, 0.3f, 1});
  plain->Translate(5, 6, 7);
  plain->Apply();
  ExpectValue(l0, GL_POSITION, {0, 0, 1, 0});
  EXPECT_FLOAT_EQ(plain->GetTranslation()[1], 6.0f);
}

TEST(Light, ApplyFollowsTheEnabledFlag) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());
  GR_PTR<LIGHT> light(new LIGHT_GL());
  const GLenum l = GL_LIGHT0 + GLenum(light->GetIndex());

  light->Apply();
  EXPECT_TRUE(glIsEnabled(l));
  light->Disable();
  EXPECT_FALSE(light->IsEnabled());
  EXPECT_FALSE(glIsEnabled(l));
  // Black is written behind the light's back as a marker. Had the disabled Apply sent the colours,
  // the diffuse would read white again.
  glLightfv(l, GL_DIFFUSE, std::array<float, 4>{0, 0, 0, 1}.data());
  light->Apply();  // disabled: nothing at all
  EXPECT_FALSE(glIsEnabled(l));
  ExpectValue(l, GL_DIFFUSE, {0, 0, 0, 1});

  light->Enable();
  EXPECT_TRUE(glIsEnabled(l));
  // Clears OpenGL's switch while the light's own flag stays on, so Apply has to go by its own flag
  // and set the switch again.
  glDisable(l);
  light->Apply();  // enables and re-sends the colours
  EXPECT_TRUE(glIsEnabled(l));
  ExpectValue(l, GL_DIFFUSE, {1, 1, 1, 1});
}

// The marker (an axes triad) is drawn at the light's transform only while
// it is shown, inside the parent transform when one is set.
TEST(Light, MarkerDrawnOnlyWhenShownAtTheTransform) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->MakeCurrent());
  GR_PTR<LIGHT> light(new LIGHT_GL());
  glViewport(0, 0, 40, 40);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The view is 4 units over 40 pixels, so a coordinate c lands at pixel (c + 2) x 10: -1.45 gives
  // 5.5, the centre of pixel 5.
  glOrtho(-2, 2, -2, 2, -10, 10);  // 10 pixels per unit
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // Counts the pixels with any red, green or blue in them. Alpha is skipped, and the clear colour
  // has to be black for the count to mean drawn pixels.
  auto lit = [&]() {
    int count = 0;
    const auto pixels = gl->ReadPixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) count += pixels[i] > 0 || pixels[i + 1] > 0 || pixels[i + 2] > 0;
    return count;
  };
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  light->Apply();
  EXPECT_EQ(lit(), 0);

  light->ShowMarker();
  FMAT44 pose;
  pose.Translate(-1.45f, -1.45f, 0.0f);
  light->SetTransform(pose);
  light->Apply();
  // The x axis runs from (-1.45, -1.45) to (-0.45, -1.45): through the centres of row 5, red.
  EXPECT_GT(gl->Pixel(10, 5)[0], 200);
  EXPECT_GT(gl->Pixel(5, 10)[1], 200);  // the y axis, green
  EXPECT_EQ(gl->Pixel(30, 30)[0], 0);

  const GLint depth = [] {
    GLint d = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
    return d;
  }();
  // 1 is the depth of a stack with nothing pushed, so drawing the marker must pop whatever it
  // pushes.
  EXPECT_EQ(depth, 1);

  // A parent placing the light 2 units further along x and y.
  FMAT44 parentMatrix;
  parentMatrix.Translate(2.0f, 2.0f, 0.0f);
  GR_MATRIX_TRANSFORM_GL parent(&parentMatrix);
  light->SetParentTransform(&parent);
  glClear(GL_COLOR_BUFFER_BIT);
  light->Apply();
  EXPECT_EQ(gl->Pixel(10, 5)[0], 0);
  // Two units are 20 pixels, so the red axis moves from row 5 to row 25 and runs from x = 25.5 to
  // 35.5. The sample at (10, 5) moves to (30, 25), and its old place stays black after the clear.
  EXPECT_GT(gl->Pixel(30, 25)[0], 200);
  // The parent is a local declared after the light and is destroyed before it, so the light is
  // detached while the parent still exists.
  light->ClearParentTransform();

  light->HideMarker();
  glClear(GL_COLOR_BUFFER_BIT);
  light->Apply();
  EXPECT_EQ(lit(), 0);
}
