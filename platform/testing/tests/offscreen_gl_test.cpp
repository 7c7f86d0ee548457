// The offscreen context draws, reads back, shares display lists and runs GLU.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "platform/testing/offscreen_gl.h"

// Checks that offscreen contexts really draw: one test samples a triangle, the other replays a
// display list in a second context. Both draw without calling MakeCurrent on the first context,
// relying on Create to leave it current.
TEST(OffscreenGl, DrawsATriangleAndReadsItBack) {
  auto gl = OffscreenGlContext::Create(64, 48);
  ASSERT_TRUE(gl);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(-1, 1, -1, 1);  // through GLU, which must reach the same context
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(-0.8f, -0.8f);
  glVertex2f(0.8f, -0.8f);
  glVertex2f(0.0f, 0.8f);
  glEnd();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  // The projection spreads -1 to 1 over 64 by 48 pixels, so (32, 24) lies at the middle, inside
  // the triangle.
  const auto centre = gl->Pixel(32, 24);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[2], 0);
  const auto corner = gl->Pixel(1, 46);  // outside the triangle: the clear colour
  EXPECT_EQ(corner[0], 0);
  EXPECT_EQ(corner[2], 255);
  const auto pixels = gl->ReadPixels();
  EXPECT_EQ(pixels.size(), 64u * 48u * 4u);
}

TEST(OffscreenGl, SharedContextsSeeTheSameDisplayLists) {
  auto first = OffscreenGlContext::Create(16, 16);
  ASSERT_TRUE(first);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  // Recorded, not run: green can reach the second context only through glCallList.
  glClearColor(0, 1, 0, 1);
  glEndList();

  auto second = OffscreenGlContext::Create(16, 16, first.get());
  ASSERT_TRUE(second);
  ASSERT_TRUE(second->MakeCurrent());
  EXPECT_TRUE(glIsList(list));
  glCallList(list);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(second->Pixel(8, 8)[1], 255);
}
