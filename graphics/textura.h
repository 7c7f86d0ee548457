// TEXTURA: the OpenGL texturing parameters of a surface together with its image.
#pragma once

#include "core/str.h"
#include "graphics/gr_ptr.h"
#include "graphics/textura_image.h"

// Parameter codes (values outside a table are never sent to OpenGL, so the
// OpenGL defaults stay):
//   filters: 0 GL_NEAREST, 1 GL_LINEAR; minification also 2
//     GL_NEAREST_MIPMAP_NEAREST, 3 GL_NEAREST_MIPMAP_LINEAR, 4
//     GL_LINEAR_MIPMAP_NEAREST, 5 GL_LINEAR_MIPMAP_LINEAR
//   wraps: 0 GL_CLAMP, 1 GL_REPEAT
//   generation state: 0 off, 1 on, 2 on with the object plane, 3 on with the eye plane
//   generation mode: 1 GL_OBJECT_LINEAR, 2 GL_EYE_LINEAR, 3 GL_SPHERE_MAP (0: not sent)
//   environment: 0 GL_DECAL, 1 GL_MODULATE, 2 GL_BLEND (with the environment colour), 3 GL_REPLACE
// Every texture takes "TEXTURA_%d" from a program-wide counter starting at 1;
// one built from a file is then named by the path. Reference-counted like
// the scene-graph items; holds one reference on its image. A texture whose
// image has no pixels (its file could not be read) is never built nor
// enabled: surfaces draw untextured.
class TEXTURA {
 public:
  TEXTURA();
  TEXTURA(const TEXTURA&) = delete;
  TEXTURA& operator=(const TEXTURA&) = delete;

  // Before drawing: sets the texturing state and sends the image.
  virtual void Enable() = 0;
  // Creates the OpenGL texture object from the image.
  virtual void Build() = 0;
  // After drawing: switches the target and the coordinate generation off.
  virtual void Disable() = 0;
  // Count - 1; deletes the texture when the count falls from 1 to 0.
  virtual int Release();

  int AddRef() { return ++m_refCount; }
  int GetRefCount() const { return m_refCount; }

  void SetGenPlaneS(const float plane[4]);
  void SetGenPlaneT(const float plane[4]);
  // r, g, b; alpha unchanged.
  void SetEnvColor(float r, float g, float b);
  // Reflection mapping: linear filters, repeat wraps, sphere-map generation
  // on for s and t, GL_MODULATE.
  void SetSphereMapping();

  int GetMagFilter() const { return m_magFilter; }
  void SetMagFilter(int filter) { m_magFilter = filter; }
  int GetMinFilter() const { return m_minFilter; }
  void SetMinFilter(int filter) { m_minFilter = filter; }
  int GetWrapS() const { return m_wrapS; }
  void SetWrapS(int wrap) { m_wrapS = wrap; }
  int GetWrapT() const { return m_wrapT; }
  void SetWrapT(int wrap) { m_wrapT = wrap; }
  const float* GetGenPlaneS() const { return m_genPlaneS; }
  const float* GetGenPlaneT() const { return m_genPlaneT; }
  const float* GetEnvColor() const { return m_envColor; }
  int GetGenStateS() const { return m_genStateS; }
  void SetGenStateS(int state) { m_genStateS = state; }
  int GetGenStateT() const { return m_genStateT; }
  void SetGenStateT(int state) { m_genStateT = state; }
  int GetGenModeS() const { return m_genModeS; }
  void SetGenModeS(int mode) { m_genModeS = mode; }
  int GetGenModeT() const { return m_genModeT; }
  void SetGenModeT(int mode) { m_genModeT = mode; }
  int GetEnvMode() const { return m_envMode; }
  void SetEnvMode(int mode) { m_envMode = mode; }
  TEXTURA_IMAGE* GetImage() const { return m_image.Get(); }
  const STRING& GetName() const { return m_name; }
  void SetName(const STRING& name) { m_name = name; }

 protected:
  virtual ~TEXTURA();
  // True when there is an image with pixels to use.
  bool HasPixels() const { return m_image && m_image->HasImage(); }

  int m_refCount = 0;
  int m_magFilter = 1;
  int m_minFilter = 1;
  int m_wrapS = 1;
  int m_wrapT = 1;
  GR_PTR<TEXTURA_IMAGE> m_image;
  float m_genPlaneS[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  float m_genPlaneT[4] = {0.0f, 1.0f, 0.0f, 0.0f};
  float m_envColor[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  int m_genStateS = 0;
  int m_genStateT = 0;
  int m_genModeS = 0;
  int m_genModeT = 0;
  int m_envMode = 3;
  STRING m_name;
};
