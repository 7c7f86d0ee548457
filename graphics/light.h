// LIGHT: one OpenGL light source (GL_LIGHT0 to GL_LIGHT7) with its colours, marker and placement.
#pragma once

#include <array>
#include <memory>

#include "graphics/gr_base.h"

class FMAT44;
class GR_AXES;
class GR_CHAINED_TRANSFORM;
class GR_PROPERTY;
class GR_TRANSFORM;

// A light owns one of the eight OpenGL light indices from construction to
// destruction, so at most eight lights exist in the process at once; a ninth
// construction throws CGraErrorHandle 2460 before anything is counted. The
// lights are named "LIGHT" followed by the number of lights that existed
// before (the first is LIGHT0; after a light dies a later one may repeat a
// name).
//
// The light owns its colours (a material named "PROPERTY " + the light's
// name), its position transform and its marker (an axes triad drawn at that
// transform when the marker is shown). The marker does not change where the
// light shines from. The auxiliary flag and value are stored for callers;
// nothing in the library reads them. Reference-counted like every GR_BASE.
class LIGHT : public GR_BASE {
 public:
  static constexpr int kMaxLights = 8;

  // Number of lights alive in the process.
  static int GetLightCount() { return s_lightCount; }

  virtual void CopyColors(const GR_PROPERTY& material);
  // Set the colour, then send it to OpenGL for this light.
  virtual void SetDiffuse(float r, float g, float b, float a);
  virtual void SetDiffuse(const float* rgba);  // null changes nothing
  virtual void SetAmbient(float r, float g, float b, float a);
  virtual void SetAmbient(const float* rgba);
  virtual void SetSpecular(float r, float g, float b, float a);
  virtual void SetSpecular(const float* rgba);
  virtual GR_PROPERTY* GetColors() const { return m_colors.get(); }
  virtual const float* GetDiffuse() const;
  virtual const float* GetAmbient() const;
  virtual const float* GetSpecular() const;

  // The light's own placement (angles in radians).
  virtual void Translate(float dx, float dy, float dz);
  virtual void RotateX(float angle);
  virtual void RotateY(float angle);
  virtual void RotateZ(float angle);
  virtual std::array<float, 3> GetTranslation() const;
  virtual void ResetTransform();
  virtual void SetTransform(const FMAT44& matrix);
  virtual const FMAT44& GetTransform() const;
  virtual const float* GetTransformData() const;

  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool IsEnabled() const { return m_enabled == 1; }
  virtual void SetAuxFlag() { m_auxFlag = 1; }
  virtual void ClearAuxFlag() { m_auxFlag = 0; }
  virtual bool GetAuxFlag() const { return m_auxFlag == 1; }
  virtual void SetAuxValue(float value) { m_auxValue = value; }
  virtual float GetAuxValue() const { return m_auxValue; }
  virtual void ShowMarker() { m_markerVisible = 1; }
  virtual void HideMarker() { m_markerVisible = 0; }
  virtual bool IsMarkerShown() const { return m_markerVisible == 1; }
  // A transform applied before the light's own when the marker is drawn.
  // The caller keeps it alive and owns it; clearing only forgets it.
  virtual void SetParentTransform(GR_TRANSFORM* parent) { m_parent = parent; }
  virtual void ClearParentTransform() { m_parent = nullptr; }
  virtual void SendDiffuse() = 0;
  virtual void SendAmbient() = 0;
  virtual void SendSpecular() = 0;

  // 0..7: the OpenGL light is GL_LIGHT0 + index.
  int GetIndex() const { return m_index; }
  GR_AXES* GetMarker() const { return m_marker.get(); }
  GR_TRANSFORM* GetParentTransform() const { return m_parent; }

 protected:
  // Takes the lowest free index; throws CGraErrorHandle 2460 when all eight
  // are in use.
  LIGHT();
  // Frees the index and uncounts the light.
  ~LIGHT() override;

  int m_index = 0;
  std::unique_ptr<GR_AXES> m_marker;
  std::unique_ptr<GR_PROPERTY> m_colors;
  unsigned char m_enabled = 1;
  unsigned char m_auxFlag = 0;
  unsigned char m_markerVisible = 0;
  std::unique_ptr<GR_CHAINED_TRANSFORM> m_transform;
  float m_auxValue = 0.0f;
  GR_TRANSFORM* m_parent = nullptr;  // not owned

 private:
  static int s_lightCount;
  static bool s_indexInUse[kMaxLights];
};
