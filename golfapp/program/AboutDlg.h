// CAboutDlg: the About box of the golf program: its icon, name and version.
#pragma once

#include <wx/image.h>

#include "appkit/KitAboutDlg.h"

// Caption "About 3D Orvex"; the program's icon (bitmap 128) beside the text
// "3D Orvex 4.8", and an OK button. DoModal runs through the message seam.
class CAboutDlg : public CKitAboutDlg {
 public:
  static constexpr int kIconId = 128;
  static constexpr const char* kText = "3D Orvex 4.8";

  explicit CAboutDlg(wxWindow* parent);

  // The program's icon, 32 x 32: a flag on a green with the ball beside the
  // hole. Registered with the kit's bitmaps under kIconId by the dialog.
  static wxImage MakeProgramIcon();
};
