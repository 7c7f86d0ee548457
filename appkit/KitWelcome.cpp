// CKitWelcome: a program's Welcome loop: the choices of its Welcome dialog, its sample file, dropped files.
#include "appkit/KitWelcome.h"

#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/window.h>

#include "appkit/KitDocManager.h"
#include "platform/program_paths.h"

void CKitWelcome::Run(wxWindow* parent) {
  for (;;) {
    const bool startup = m_manager.GetDocumentsVector().empty();
    CWelcomeDlg dialog(parent, m_table.welcome, startup);
    if (dialog.DoModal() != wxID_OK) {
      if (m_manager.GetDocumentsVector().empty() && !IsClosing()) continue;
      return;
    }
    switch (dialog.GetChoice()) {
      case 0:
        m_manager.RunFileOpen();
        break;
      case 1: {
        // The folder of the user's swings may have gone (a stick not in):
        // the chooser opens above it, and it is kept unless a file is
        // chosen elsewhere.
        const wxString folder = m_pFolder != nullptr ? CKitDocManager::NearestFolder(*m_pFolder) : wxString();
        if (!folder.empty()) wxSetWorkingDirectory(folder);
        m_manager.RunFileOpen();
        const wxString after = m_manager.GetCurrentFolder();
        if (m_pFolder != nullptr && after != folder) *m_pFolder = after.Left(512);
        break;
      }
      case 2:
        OpenSample();
        break;
      case 3:
        if (m_pClosing != nullptr) *m_pClosing = true;
        if (parent != nullptr) wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
        break;
      default:
        break;
    }
    return;
  }
}

wxString CKitWelcome::GetSamplePath() const {
  return ProgramPaths::MakeDataPath(m_table.sampleFolder) + "/" + wxString::FromUTF8(m_table.sampleName);
}

wxDocument* CKitWelcome::OpenSample() {
  wxSetWorkingDirectory(ProgramPaths::MakeDataPath(m_table.sampleFolder));
  return m_manager.OpenPath(GetSamplePath());
}

bool CKitFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
  return OpenDroppedFiles(files);
}

bool CKitFileDropTarget::OpenDroppedFiles(const wxArrayString& files) {
  auto* manager = dynamic_cast<CKitDocManager*>(wxDocManager::GetDocumentManager());
  if (manager == nullptr) return false;
  for (const wxString& file : files) manager->OpenPath(file);
  return true;
}
