// CKitControl: the plain child window that the kit's owner-drawn controls start from.
#include "appkit/KitControl.h"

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

wxColour CKitControl::Face() { return wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE); }
wxColour CKitControl::Shadow() { return wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW); }
wxColour CKitControl::Highlight() { return wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT); }
wxColour CKitControl::ScrollBar() { return wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR); }
wxColour CKitControl::ButtonText() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT); }
