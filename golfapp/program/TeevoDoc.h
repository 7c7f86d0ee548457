// CTeevoDoc: the golf program's document: one swing opened from a capture or a TRC file.
#pragma once

#include <memory>

#include "appkit/KitDocManager.h"
#include "appkit/KitDocument.h"
#include "appkit/KitFrameDocument.h"
#include "golfapp/SwingDocument.h"
#include "platform/gl_share_group.h"

class CNumericalValuesDlg;
// The kit's document over SWING_DOCUMENT: the open (CKitDocument) loads the
// motion, then, once the first view has its context, builds the scene and
// the figure chain and takes the key frames. A failed open deletes the scene
// before the playback buffer.
class CTeevoDoc : public CKitDocument, public CKitFrameDocument {
 public:
  static constexpr int kMostDocuments = 6;
  static constexpr int kTooManyDocuments = CKitDocManager::kTooManyDocuments;
  // The program's values the document reads and writes (CKitProgramValues):
  // the switches of the trace-point and putter-view hints (1 shown).
  static constexpr const char* kTraceMessage = "TraceMessage";
  static constexpr const char* kPutterViewMessage = "PutterViewMessage";

  CTeevoDoc() { BindSwingCommands(); }
  ~CTeevoDoc() override;

  bool OnNewDocument() override { return wxDocument::OnNewDocument(); }
  // Writes the swing; a failure is said with its reason (a TRC path by the
  // writer's own message).
  bool OnSaveDocument(const wxString& path) override;
  // Save As of a swing read from a TRC file proposes a swing file beside it
  // (the same name ending in ".ovx"): the program cannot write TRC.
  bool SaveAs() override;
  // The figure set, subject, club, skin and gender as the body model holds
  // them now (all five, or none when one cannot be read).
  void RefreshInfoStrings();
  bool OnCloseDocument() override;

  SWING_DOCUMENT* GetCore() const { return m_core.get(); }
  KIT_DOCUMENT_CORE* GetKitCore() const override { return m_core.get(); }
  const std::shared_ptr<GlShareGroup>& GetShareGroup() const { return m_group; }

  // Makes frame current (play delay, then the views follow on the next draw).
  void SetCurrentFrame(int frame) override;
  // The main frame's bars read them as the kit's playback does.
  CPlaybackBuffer* GetPlayback() override { return CKitDocument::GetPlayback(); }
  int GetPlayMode() const override { return CKitDocument::GetPlayMode(); }
  void OnFramePicked(int frame) override;

  // Swing phases and positions, continuous mode and the document's analysis
  // commands (SwingCommands.cpp). Phases: 0 complete, 2 back swing, 3 down
  // swing, 4 follow through.
  // The Confirm dialog with the text of an error-text code (6003: the swing
  // positions were not found); true when the user goes on.
  bool ConfirmErrorText(int code);
  void SelectCompleteSwing(bool refresh);
  void SelectBackSwing();
  void SelectDownSwing();
  void SelectFollowThrough();
  void GoToSwingStart(bool refresh);
  void GoToSwingTop(bool refresh);
  void GoToImpact(bool refresh);
  void GoToSwingEnd(bool refresh);
  void SetContinuousMode(bool on);
  int GetSwingPhase() const { return m_nSwingPhase; }
  // The top of the backswing and the impact (0-based), as the open found
  // them; nothing changes them afterwards.
  int GetTopFrame() const { return m_nTopFrame; }
  int GetImpactFrame() const { return m_nImpactFrame; }
  int m_nTopFrame = 0;
  int m_nImpactFrame = 0;
  CNumericalValuesDlg* GetNumericalValuesDlg() const { return m_pNumericalValuesDlg; }
  bool CreateNumericalValues();
  void ShowNumericalValues(bool show);
  // "N.V. :" and the document's name.
  wxString NumericalValuesTitle() const;
  void OnPlayDelay();
  // Trace points, Delete All Traces, the camera reset and the putter view
  // (DocumentCommands.cpp).
  void ToggleTracePoints();
  // Selects trace-point entry 0..17 and draws its path (the view's right
  // click on a mark).
  void SelectTracePoint(int entry);
  void DeleteAllTraces(bool refresh);
  void ResetViews(bool refresh);
  void OnPutterView();
  bool TogglePutterView(bool refresh);

 protected:
  // The open's steps: the motion, then the scenes, the figure chain, and the
  // key frames with the views' cameras.
  bool LoadFile(const wxString& path) override;
  int GetBuildStepCount() const override { return 3; }
  bool RunBuildStep(int step) override;
  void DiscardOpen() override;
  void OnOpened() override;
  // The info the body model holds now, and the Numerical Values window's
  // title under the name saved as.
  void OnSaved() override;
  ANIMATED_MODEL* GetBodyModel() const override;
  // File Info shows the club the swing was captured with.
  INFO_ROW GetInfoRow() const override;

 private:
  SWING_DOCUMENT_HOOKS MakeHooks();
  // The main frame's bars follow the document (CKitMainFrame::NotifyBars).
  void NotifyBars(int message, int value);
  void BindSwingCommands();
  void BindOverlayCommands();
  void SelectPhase(int phase, int start, int end, bool refresh);
  void GoToPosition(int target, bool refresh);
  void TakeKeyFrames();

  std::shared_ptr<GlShareGroup> m_group = std::make_shared<GlShareGroup>();
  std::unique_ptr<SWING_DOCUMENT> m_core;
  CNumericalValuesDlg* m_pNumericalValuesDlg = nullptr;
  int m_nSwingPhase = 0;

  wxDECLARE_DYNAMIC_CLASS(CTeevoDoc);
};
