// CAMERA_GL: the camera that loads OpenGL matrices and picks with the selection buffer.
#pragma once

#include "graphics/camera.h"

// Every OpenGL call assumes the caller made the view's context current.
class CAMERA_GL : public CAMERA {
 public:
  static constexpr int kSelectionWords = 512;
  static constexpr double kPickRegion = 10.0;  // pixels

  // An empty name gives the default name; light (may be null) gets one
  // reference. Creates the view transform.
  CAMERA_GL(const STRING& name, LIGHT* light);

  // Modelview reset, light applied; projection (gluPerspective, or glOrtho on
  // the extents) and the view matrix loaded; the matrix mode is left at
  // GL_MODELVIEW.
  void SetProjection(float aspect) override;
  // Depth buffer cleared, depth test on (GL_LESS), selection mode with the
  // camera's buffer and a fresh name stack, pick region around (x, height - y)
  // before the projection, view matrix on the modelview stack.
  void BeginPick(float aspect, float x, float y) override;
  int Release() override;
  int EndPick(unsigned int* names, int capacity) override;

 protected:
  ~CAMERA_GL() override;

 private:
  void LoadProjection();

  unsigned int m_selection[kSelectionWords] = {};
};
