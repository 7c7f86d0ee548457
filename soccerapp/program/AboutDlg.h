// CAboutDlg: the About box of the soccer program: its icon, name and version.
#pragma once

#include <wx/image.h>

#include "appkit/KitAboutDlg.h"

// Caption "About 3D Kestrom"; the program's icon (bitmap 128) beside the text
// "3D Kestrom 2.3", and an OK button. DoModal runs through the message seam.
class CAboutDlg : public CKitAboutDlg {
 public:
  static constexpr int kIconId = 128;
  static constexpr const char* kText = "3D Kestrom 2.3";

  explicit CAboutDlg(wxWindow* parent);

  // The program's icon, 32 x 32: a ball on the grass in front of a goal.
  // Registered with the kit's bitmaps under kIconId by the dialog.
  static wxImage MakeProgramIcon();
};
