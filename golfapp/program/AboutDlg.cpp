// CAboutDlg: the About box of the golf program: its icon, name and version.
#include "golfapp/program/AboutDlg.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

CAboutDlg::CAboutDlg(wxWindow* parent)
    : CKitAboutDlg(parent, "About 3D Orvex", kText, kIconId, MakeProgramIcon()) {}

wxImage CAboutDlg::MakeProgramIcon() {
  wxBitmap bitmap(32, 32, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    dc.Clear();
    // The green, the hole, the flag on its pole, the ball.
    dc.SetPen(wxPen(wxColour(0, 96, 0)));
    dc.SetBrush(wxBrush(wxColour(40, 160, 40)));
    dc.DrawEllipse(1, 18, 30, 13);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawEllipse(14, 23, 6, 3);
    dc.DrawLine(17, 24, 17, 3);
    dc.SetPen(wxPen(wxColour(200, 0, 0)));
    dc.SetBrush(wxBrush(wxColour(230, 20, 20)));
    const wxPoint flag[3] = {wxPoint(18, 3), wxPoint(28, 7), wxPoint(18, 11)};
    dc.DrawPolygon(3, flag);
    dc.SetPen(wxPen(wxColour(96, 96, 96)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(6, 21, 6, 6);
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(192, 192, 192);  // the corners show the dialog's face
  return image;
}
