// CAboutDlg: the About box of the soccer program: its icon, name and version.
#include "soccerapp/program/AboutDlg.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

CAboutDlg::CAboutDlg(wxWindow* parent)
    : CKitAboutDlg(parent, "About 3D Kestrom", kText, kIconId, MakeProgramIcon()) {}

wxImage CAboutDlg::MakeProgramIcon() {
  wxBitmap bitmap(32, 32, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    dc.Clear();
    // The grass, the goal's posts and bar, the ball in front of them.
    dc.SetPen(wxPen(wxColour(0, 96, 0)));
    dc.SetBrush(wxBrush(wxColour(40, 150, 50)));
    dc.DrawRectangle(0, 22, 32, 10);
    dc.SetPen(wxPen(*wxWHITE, 2));
    dc.DrawLine(5, 23, 5, 6);
    dc.DrawLine(5, 6, 27, 6);
    dc.DrawLine(27, 6, 27, 23);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(16, 21, 7);
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint patch[5] = {wxPoint(16, 18), wxPoint(19, 20), wxPoint(18, 23), wxPoint(14, 23), wxPoint(13, 20)};
    dc.DrawPolygon(5, patch);
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(192, 192, 192);  // the corners show the dialog's face
  return image;
}
