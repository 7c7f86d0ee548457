// CKitControl: the plain child window that the kit's owner-drawn controls start from.
#include "appkit/KitControl.h"

#include <cstdlib>

#include <wx/settings.h>

bool CKitControl::CreateControl(const wxRect& rect, wxWindow* parent, int id) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                        wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  Show();
  return true;
}

bool CKitControl::IsOnlyLeft(const wxMouseEvent& event) {
  return !event.MiddleIsDown() && !event.RightIsDown() && !event.ShiftDown() &&
         !event.ControlDown() && !event.Aux1IsDown() && !event.Aux2IsDown();
}

namespace {

int Distance(const wxColour& a, const wxColour& b) {
  return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue());
}

// Flat themes give shadows, troughs and the face nearly the same light grey,
// and a control drawn in them shows only its dotted lines. A colour that must
// stand apart from the face and does not is the face darkened instead.
wxColour ApartFromFace(wxSystemColour index, int lightness) {
  const wxColour colour = wxSystemSettings::GetColour(index);
  const wxColour face = CKitControl::Face();
  return Distance(colour, face) >= CKitControl::kLeastContrast ? colour : face.ChangeLightness(lightness);
}

}  // namespace

wxColour CKitControl::Face() { return wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE); }
wxColour CKitControl::Shadow() { return ApartFromFace(wxSYS_COLOUR_3DSHADOW, 62); }
wxColour CKitControl::DarkShadow() { return ApartFromFace(wxSYS_COLOUR_3DDKSHADOW, 30); }
wxColour CKitControl::Highlight() { return wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT); }
wxColour CKitControl::ScrollBar() { return ApartFromFace(wxSYS_COLOUR_SCROLLBAR, 80); }
wxColour CKitControl::ButtonText() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT); }
