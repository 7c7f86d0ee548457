// CAMERA: eye, target and up of a scene's viewer, its mouse moves, projection and constraint.
#pragma once

#include <memory>

#include "core/fmat44.h"
#include "core/fvector3.h"
#include "core/str.h"

class GR_CHAINED_TRANSFORM;
class LIGHT;

// World units throughout; angles of the moves in degrees; the field of view
// is the full vertical angle in degrees (45 after construction; Zoom keeps it
// within [min, max], 10 and 135 unless changed). Near and far are distances
// from the eye. The up vector need not be unit length nor perpendicular to
// the view direction d = target - eye.
//
// The view transform holds the world-to-eye matrix in FMAT44's row-vector
// convention, ready for glLoadMatrixf; every move sets the changed flag and
// the next SetProjection or BeginPick rebuilds the matrix.
//
// A camera may be confined to a cylinder around the subject (SetConstraint):
// moves that would take the eye out of it are refused or stopped on its side.
//
// Reference-counted (count 0 after construction) but not a GR_BASE; the
// scene's camera list holds one reference. The camera holds one reference
// on the scene's default light, which it applies at each projection.
// Unnamed cameras are named "CAMERA" + the program-wide camera counter,
// which every construction advances.
class CAMERA {
 public:
  static constexpr int kPerspective = 1;  // any other projection kind is orthographic

  CAMERA(const CAMERA&) = delete;
  CAMERA& operator=(const CAMERA&) = delete;

  // Loads the projection and the view matrix into the current context, the
  // camera's light applied first in eye coordinates.
  virtual void SetProjection(float aspect) = 0;
  // Enters OpenGL selection mode over a 10 x 10 pixel region around window
  // point (x, y), y measured from the top; the caller then draws with names.
  virtual void BeginPick(float aspect, float x, float y) = 0;
  virtual int AddRef() { return ++m_refCount; }
  // Count - 1; the camera deletes itself when the count falls from 1 to 0.
  // Returns the new count.
  virtual int Release() = 0;
  virtual int GetRefCount() const { return m_refCount; }
  // Leaves selection mode. Copies the names of the nearest hit (smallest
  // depth, the earlier record on ties) into names, at most capacity of them,
  // and returns how many it copied; -1 when nothing was hit or the selection
  // buffer overflowed.
  virtual int EndPick(unsigned int* names, int capacity) = 0;

  // Views 0-5 look at the origin from +X, +Y, +Z, -X, -Y, -Z at distance 1
  // (up +Z, or +Y for the views along Z); 6 keeps the current placement; any
  // other value leaves target, eye and up all zero.
  void SetStandardView(int view);
  // The scene's bounding sphere: centre (min + max) / 2, radius |max - min| / 2.
  void SetSceneBox(const FVECTOR3& min, const FVECTOR3& max);
  // Aims at the scene centre, field of view 45, and backs off until the scene
  // sphere fills the view.
  void FitView();
  // Mouse moves: one unit of dx or dy shifts the camera a quarter of the view
  // width or height at the target.
  void Pan(float dx, float dy);
  void Orbit(float yaw, float pitch);
  void Roll(float angle);
  void Zoom(float delta);
  // Dolly: the eye moves along the view direction to that distance from the target.
  void SetDistance(float distance);
  // Moves eye and target by delta; does not set the changed flag (callers do).
  void Translate(const FVECTOR3& delta);
  // a: centre of the cylinder's base, b: end of its axis, c: a point on the
  // base's rim; far plane 2 x distance. False (camera unchanged) for
  // degenerate points.
  bool SetConstraint(const FVECTOR3& a, const FVECTOR3& b, const FVECTOR3& c, float distance);
  bool IsInside(const FVECTOR3& p) const;
  // Where the segment from a to b leaves the cylinder's side; false when it does not.
  bool ClipToConstraint(const FVECTOR3& a, const FVECTOR3& b, FVECTOR3& out) const;
  // Where the segment from a (inside) to b leaves the cylinder through one
  // of its ends, within the rim; false when it does not.
  bool ClipToConstraintEnds(const FVECTOR3& a, const FVECTOR3& b, FVECTOR3& out) const;
  // Near and far from the scene sphere (far passed only when constrained).
  void UpdateClipPlanes(float far);
  // Orthographic view extents at the target distance.
  void UpdateExtents();
  // Rebuilds the world-to-eye matrix from eye, target and up; clears the changed flag.
  void UpdateViewMatrix();
  const float* GetViewMatrix() const;
  float GetDistance() const { return (m_eye - m_target).Length(); }

  const STRING& GetName() const { return m_name; }
  LIGHT* GetLight() const { return m_light; }
  // The light applied at each projection from now on (may be null): the
  // new one gains a reference, then the old one loses its own.
  void SetLight(LIGHT* light);
  // Eye at position, target one direction further; sets the changed flag.
  // The caller keeps direction non-zero and up off its line.
  void SetFrame(const FVECTOR3& position, const FVECTOR3& direction, const FVECTOR3& up);
  bool IsChanged() const { return m_changed != 0; }
  void SetChanged() { m_changed = 1; }
  const FVECTOR3& GetTarget() const { return m_target; }
  const FVECTOR3& GetEye() const { return m_eye; }
  const FVECTOR3& GetUp() const { return m_up; }
  float GetNear() const { return m_near; }
  float GetFar() const { return m_far; }
  // Stored as given, read by the next projection.
  void SetNear(float nearDistance) { m_near = nearDistance; }
  void SetFar(float farDistance) { m_far = farDistance; }
  float GetFov() const { return m_fov; }
  // Stores the field of view as it is (no clamping) and sets the changed flag.
  void SetFov(float fov);
  float GetFovMin() const { return m_fovMin; }
  float GetFovMax() const { return m_fovMax; }
  void SetFovRange(float min, float max);
  int GetProjectionKind() const { return m_projection; }
  void SetProjectionKind(int kind);
  // left, right, bottom, top.
  void GetExtents(float out[4]) const;
  float GetAspect() const { return m_aspect; }
  const FVECTOR3& GetSceneCentre() const { return m_sceneCentre; }
  float GetSceneRadius() const { return m_sceneRadius; }
  bool IsConstrained() const { return m_constrained != 0; }
  float GetConstraintRadius() const { return m_constraintRadius; }
  float GetConstraintHeight() const { return m_constraintHeight; }

  // Number of cameras constructed in this run.
  static int GetCameraCounter() { return s_counter; }

 protected:
  // An empty name gives the default name; light may be null.
  CAMERA(const STRING& name, LIGHT* light);
  virtual ~CAMERA();

  int m_refCount = 0;
  std::unique_ptr<GR_CHAINED_TRANSFORM> m_view;
  LIGHT* m_light = nullptr;
  STRING m_name;
  unsigned char m_changed = 1;
  FVECTOR3 m_target;
  FVECTOR3 m_eye;
  FVECTOR3 m_up;
  float m_near = 0.1f;
  float m_far = 100.0f;
  float m_fov = 45.0f;
  float m_fovMin = 10.0f;
  float m_fovMax = 135.0f;
  int m_projection = kPerspective;
  float m_left = -1.0f;
  float m_right = 1.0f;
  float m_bottom = -1.0f;
  float m_top = 1.0f;
  float m_aspect = 1.0f;
  FVECTOR3 m_sceneCentre;
  float m_sceneRadius = 100.0f;
  unsigned char m_constrained = 0;
  float m_constraintRadius = 0.0f;
  float m_constraintHeight = -1.0f;
  FMAT44 m_constraintFrame;    // local cylinder coordinates to world
  FMAT44 m_constraintInverse;  // world to local

 private:
  static int s_counter;
};
