// CAboutDlg: the About box of the soccer program: its icon, name and version.
#include "soccerapp/program/AboutDlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "appkit/KitBitmaps.h"
#include "platform/message_seam.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About 3D Kestrom") {
  if (!CKitBitmaps::Load(kIconId).IsOk()) CKitBitmaps::Register(kIconId, MakeProgramIcon());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, kIconId, CKitBitmaps::Load(kIconId)), 0, wxALL, 10);
  row->Add(new wxStaticText(this, wxID_ANY, kText), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
  top->Add(row, 0, wxALL, 4);
  top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_CENTRE | wxALL, 8);
  SetSizerAndFit(top);
  SetAffirmativeId(wxID_OK);
  CentreOnParent();
}

int CAboutDlg::DoModal() { return MessageSeam::RunModal(*this, "CAboutDlg", kText); }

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
