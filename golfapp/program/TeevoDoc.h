// CTeevoDoc: the golf program's document: one swing opened from a capture or a TRC file.
#pragma once

#include <memory>

#include <wx/docview.h>

#include "golfapp/SwingDocument.h"
#include "platform/gl_share_group.h"

class CLoadingDlg;
class CTeevoView;

// A wx document over SWING_DOCUMENT: opening refuses a seventh document
// (5011), shows the Loading dialog, loads the motion, shows the first view
// and, once GTK has given it its context, builds the scene and the figure.
// A failed open keeps nothing: the document is not counted, asks nothing
// and deletes its scene before the playback buffer.
class CTeevoDoc : public wxDocument {
 public:
  static constexpr int kMostDocuments = 6;
  static constexpr int kTooManyDocuments = 5011;

  CTeevoDoc() = default;
  ~CTeevoDoc() override;

  bool OnNewDocument() override { return wxDocument::OnNewDocument(); }
  bool OnOpenDocument(const wxString& path) override;
  bool OnSaveDocument(const wxString& path) override;
  bool OnCloseDocument() override;
  bool OnSaveModified() override;
  // Save As: the save file dialog (through the message seam, kind
  // "FileSave"), then the save under the chosen name.
  bool SaveAs() override;

  SWING_DOCUMENT* GetCore() const { return m_core.get(); }
  const std::shared_ptr<GlShareGroup>& GetShareGroup() const { return m_group; }
  CTeevoView* GetFirstGolfView() const;

  // Makes frame current (play delay, then the views follow on the next draw).
  void SetCurrentFrame(int frame);
  // File Info: the capture's notes.
  void OnFileInfo();

 private:
  SWING_DOCUMENT_HOOKS MakeHooks();
  void FailOpen();

  std::shared_ptr<GlShareGroup> m_group = std::make_shared<GlShareGroup>();
  std::unique_ptr<SWING_DOCUMENT> m_core;
  CLoadingDlg* m_pLoadingDlg = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CTeevoDoc);
};
