// CZoomBar: the narrow vertical bar with the zoom slider and the camera-tilting thumb wheel.
#pragma once

#include <wx/panel.h>

#include "appkit/ThumbWheel.h"
#include "appkit/ZoomSlider.h"

// A panel that the main frame docks at its right edge. The zoom slider shows
// the active view's field of view in degrees (and sends it EVT_KIT_FIELD_OF_VIEW
// while dragged); the vertical wheel tilts the active view's camera
// (EVT_KIT_ORBIT_PITCH).
class CZoomBar : public wxPanel {
 public:
  static constexpr int kSliderId = 1209;
  static constexpr int kWheelId = 1200;
  static wxSize GetTemplateSize() { return wxSize(24, 320); }

  CZoomBar() = default;

  bool Create(wxWindow* parent, long style, int id);
  // Stores fov; the slider shows it truncated toward zero.
  void SetZoom(float fov);
  // Stores the three values; the slider's range and selection become
  // (minimum, maximum) and its position fov, each truncated toward zero.
  void SetZoomRange(float fov, float minimum, float maximum);

  float GetZoom() const { return m_fZoom; }
  CZoomSlider& GetSlider() { return *m_slider; }
  CThumbWheel& GetWheel() { return *m_wheel; }

 private:
  void OnWheelNotify(wxCommandEvent& event);

  CZoomSlider* m_slider = nullptr;
  CThumbWheel* m_wheel = nullptr;
  int m_nWheelHeight = 115;
  float m_fZoom = 0.0f;
  float m_fZoomMin = 0.0f;
  float m_fZoomMax = 100.0f;
};
