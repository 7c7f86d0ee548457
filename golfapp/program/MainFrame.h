// CMainFrame: the golf program's main window: the kit's frame with the golf table and commands.
#pragma once

#include "appkit/KitMainFrame.h"

class CTeevoDoc;

class CMainFrame : public CKitMainFrame {
 public:
  static constexpr const char* kTitle = "3D Orvex";

  CMainFrame(wxDocManager* manager, ProgramSettings* settings);

  // The document of the active view when it is a golf view, else null.
  CTeevoDoc* GetActiveDocument() const;
};
