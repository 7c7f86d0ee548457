// Every drawing call leaves the attribute, matrix and name stacks as deep as it found them, with no OpenGL error.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/fmat44.h"
#include "graphics/gr_arrow_gl.h"
#include "graphics/gr_arrow_head_gl.h"
#include "graphics/gr_axes_gl.h"
#include "graphics/gr_box_outline_gl.h"
#include "graphics/gr_chained_transform_gl.h"
#include "graphics/gr_matrix_ref_transform_gl.h"
#include "graphics/gr_matrix_transform_gl.h"
#include "graphics/gr_point_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_representation_gl.h"
#include "graphics/textura_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

// Runs one table of named draw closures twice, each pass in its own 32 by 32 offscreen context,
// first rendering and then with GL_SELECT active. The closures capture the drawables by reference,
// so table and drawables share the scope of one pass. Stack depths are read right before and right
// after each closure, which ties an imbalance to the mode and case named by the traces. Cases of a
// pass run in table order in the same context, so each starts from the state the previous one
// left.
TEST(GlState, DrawsLeaveStacksBalancedAndNoErrorPending) {
  for (const bool selecting : {false, true}) {  // names only stack in selection mode
    SCOPED_TRACE(selecting ? "selection" : "render");
    auto gl = OffscreenGlContext::Create(32, 32);
    ASSERT_TRUE(gl);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLuint selection[256];
    // The select buffer has to be set before glRenderMode(GL_SELECT), which otherwise fails with
    // GL_INVALID_OPERATION.
    glSelectBuffer(256, selection);
    if (selecting) {
      glRenderMode(GL_SELECT);
      glInitNames();
      // One name is pushed because glLoadName on an empty name stack is an error. A draw may
      // replace the top name, but the depth must come back to 1.
      glPushName(7);
    }

    const float a[3] = {0, 0, 0};
    const float b[3] = {1, -1, -1};
    const float down[3] = {0, 0, -1};
    GR_ARROW_GL arrow(a, b);
    GR_ARROW_GL downArrow(a, down);
    GR_ARROW_HEAD_GL head(0.5f, 0.2f);
    GR_AXES_GL axes(1.0f, std::make_unique<GR_ARROW_HEAD_GL>(0.2f, 0.1f));
    GR_AXES_GL axesOnTop(1.0f, std::make_unique<GR_ARROW_HEAD_GL>(0.2f, 0.1f));
    axesOnTop.SetOnTop(1);
    GR_BOX_OUTLINE_GL outline(a, b);
    GR_POINT_GL point;
    GR_REPRESENTATION_GL representation(GR_BOX(FVECTOR3(-1, -1, -1), FVECTOR3(1, 1, 1)), 8);
    representation.CreateBoxGizmo();
    representation.CreateAxesGizmo();
    GR_PROPERTY_GL opaque("opaque");
    GR_PROPERTY_GL translucent("translucent");
    translucent.SetAlpha(0.5f);
    GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL(DataPath("rgb24_7x5.bmp").c_str(), "court"));
    GR_PTR<TEXTURA_GL> missing(new TEXTURA_GL(DataPath("missing.bmp").c_str(), "missing"));
    FMAT44 pose;
    pose.Translate(0.5f, 0, 0);
    // The slot transform is given the address of this pointer, not of the matrix, so slot has to
    // outlive it.
    FMAT44* slot = &pose;
    GR_MATRIX_TRANSFORM_GL matrixTransform(&pose);
    GR_MATRIX_REF_TRANSFORM_GL slotTransform(&slot);
    GR_CHAINED_TRANSFORM_GL chained(new GR_CHAINED_TRANSFORM_GL(nullptr));

    struct CASE {
      std::string what;
      std::function<void()> draw;
    };
    std::vector<CASE> cases = {
        {"arrow", [&] { arrow.Draw(); }},
        {"arrow along -z", [&] { downArrow.Draw(); }},
        {"arrow head", [&] { head.Draw(); }},
        {"axes", [&] { axes.Draw(); }},
        {"axes on top", [&] { axesOnTop.Draw(); }},
        {"box outline", [&] { outline.Draw(); }},
        {"box outline list", [&] { outline.Compile(); }},
        {"point", [&] { point.Draw(); }},
        {"materials",
         [&] {
           opaque.ApplyFront();
           opaque.ApplyBack();
           translucent.ApplyFront();
           translucent.Compile();
           translucent.CallBack();
           opaque.ApplyColor();
         }},
        {"texture",
         [&] {
           texture->Build();
           texture->Enable();
           texture->Disable();
         }},
        {"texture without pixels",
         [&] {
           missing->Build();
           missing->Enable();
           missing->Disable();
         }},
        {"transforms",
         [&] {
           // The three transforms nest, so all are open at once before the Ends unwind them from
           // the innermost outwards.
           matrixTransform.Begin();
           slotTransform.Begin();
           chained.Begin();
           chained.End();
           slotTransform.End();
           matrixTransform.End();
         }},
    };
    for (int mode = 0; mode <= 8; ++mode) {
      // mode is captured by value because the closure runs after this loop has ended.
      cases.push_back({"representation mode " + std::to_string(mode), [&, mode] {
                         representation.SetMode(mode);
                         representation.Apply();
                         representation.DrawAxes();
                       }});
    }
    for (const CASE& c : cases) {
      SCOPED_TRACE(c.what);
      const GL_DEPTHS before = GL_DEPTHS::Read();
      c.draw();
      EXPECT_TRUE(GL_DEPTHS::Read() == before);
      // glGetError clears the flag it returns, so an error found here is not reported again by the
      // next case.
      EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // Selection mode ends while the selection array is still in scope, since OpenGL keeps writing
    // hits to that memory until then.
    if (selecting) glRenderMode(GL_RENDER);
  }
}
