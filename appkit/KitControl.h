// CKitControl: the plain child window that the kit's owner-drawn controls start from.
#pragma once

#include <wx/window.h>

// A visible child window without border or title whose painting is wholly
// the control's own (no background erase; drawn through a buffered paint DC).
class CKitControl : public wxWindow {
 public:
  // rect is in the parent's client coordinates (left, top, width, height).
  bool CreateControl(const wxRect& rect, wxWindow* parent, int id);

  // Key flags "exactly the left button": no other button, no Shift or Ctrl.
  static bool IsOnlyLeft(const wxMouseEvent& event);
  // The system's 3D colours. Shadow, dark shadow and scroll bar differ from
  // the face by at least kLeastContrast (the sum over red, green and blue):
  // where the theme makes them nearly the face, darker greys stand in.
  static constexpr int kLeastContrast = 60;
  static wxColour Face();
  static wxColour Shadow();
  static wxColour DarkShadow();
  static wxColour Highlight();
  static wxColour ScrollBar();
  static wxColour ButtonText();
};
