// GR_TRANSFORM: the abstract transform a node applies on the OpenGL modelview stack.
#pragma once

class FMAT44;

// Begin pushes the modelview matrix and multiplies it by the transform's
// matrix; End pops what Begin pushed. Matrices follow FMAT44's convention and
// go to glMultMatrixf as they are stored.
class GR_TRANSFORM {
 public:
  GR_TRANSFORM() = default;
  GR_TRANSFORM(const GR_TRANSFORM&) = delete;
  GR_TRANSFORM& operator=(const GR_TRANSFORM&) = delete;
  virtual ~GR_TRANSFORM() = default;

  // The matrix the transform applies (may be null for a transform that
  // follows a matrix not set yet).
  virtual FMAT44* GetMatrix() const = 0;
  // The same matrix: no transform of the library composes another.
  virtual FMAT44* GetGlobalMatrix() const { return GetMatrix(); }
  virtual void SetMatrix(FMAT44* matrix) = 0;
  virtual void Begin() const = 0;
  virtual void End() const = 0;
};
