// CSportDoc: the soccer program's document: one kick opened from a ".ksx" capture.
#pragma once

#include <memory>

#include <wx/image.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitDocument.h"
#include "appkit/KitFrameDocument.h"
#include "platform/gl_share_group.h"
#include "soccerapp/lessons/LessonList.h"

class CAdvancedGraphsDlg;
class CAnalysisDlg;
class CPlaybackBuffer;
class SOCCER_DOCUMENT;
struct SOCCER_DOCUMENT_HOOKS;

// The kit's document over SOCCER_DOCUMENT, which holds the kick's body model,
// playback buffer, scene and overlays and carries out the document
// operations without any window. The open (CKitDocument) loads the capture,
// then, once the first view has its context, runs the 13 further build
// steps; a failed open deletes the scene before the playback buffer. This
// class gives the core its hooks (the body model's reporter, message boxes,
// the first view's context, the Loading dialog, the 6003 question, the
// state the main frame's bars follow, the views' reset), asks the questions
// of the hints and the Path Manager before the core acts, and binds the
// document commands with their update rules (SportCommands.cpp).
// A document made by File New has no core: every command does nothing.
class CSportDoc : public CKitDocument, public CKitFrameDocument {
 public:
  static constexpr int kMostDocuments = 6;
  static constexpr int kTooManyDocuments = CKitDocManager::kTooManyDocuments;
  // The capture's logo on screen: the top-left 182 x 67 pixels of its
  // picture, white clear.
  static constexpr int kLogoWidth = 182;
  static constexpr int kLogoHeight = 67;
  // The program's values the document reads and writes (CKitProgramValues),
  // by the names they are saved under: the switches of the trace-point and
  // tool-view hints (1 shown), the start of the last played range, the
  // resampling factor of the next capture opened (never saved) and the
  // display units.
  static constexpr const char* kTraceMessage = "TraceMessage";
  static constexpr const char* kToolViewMessage = "PutterViewMessage";
  static constexpr const char* kFrameInit = "FrameInit";
  static constexpr const char* kAnalysisResolution = "AnalysisResolution";
  static constexpr const char* kMetricUnit = "MetricUnit";
  static constexpr const char* kVelocityUnit = "VelocityUnit";
  static constexpr const char* kAngleUnit = "AngleUnit";
  static constexpr const char* kAngVelocityUnit = "AngVelocityUnit";

  CSportDoc();
  ~CSportDoc() override;

  bool OnNewDocument() override;
  // The body model's Save with the path; the answer is the save's own. A
  // failure says "Unable to save <path>" and why, and the document stays
  // modified under its old name.
  bool OnSaveDocument(const wxString& path) override;
  // The logo file, then the scene in the first view's context (a refused
  // context is error 5016 and the program ends), then the kit's close.
  bool OnCloseDocument() override;

  SOCCER_DOCUMENT* GetCore() const { return m_core.get(); }
  KIT_DOCUMENT_CORE* GetKitCore() const override;
  const std::shared_ptr<GlShareGroup>& GetShareGroup() const { return m_group; }

  // The frame shown (0-based).
  int GetCurrentFrame() const;
  // The main frame's bars read them as the kit's playback does.
  CPlaybackBuffer* GetPlayback() override { return CKitDocument::GetPlayback(); }
  int GetPlayMode() const override { return CKitDocument::GetPlayMode(); }
  // A lesson steps the document through its own records.
  bool IsSteppedElsewhere() const override { return IsLessonMode(); }
  int GetInteractionMode() const;
  void OnFramePicked(int frame) override;
  // The kick's key frame as a playback index.
  int GetKeyFrame() const;

  // Display units (unit ids of SportUnits.h), stored and handed to the
  // analysis dialogs (the plots of kinds 0 length, 1 velocity, 3 angle, 4
  // angular velocity; the Analysis pages); ApplyApplicationUnits takes the
  // application's velocity, length, angle and angular velocity units, in
  // this order.
  void SetLengthUnit(int unit);
  void SetVelocityUnit(int unit);
  void SetAngleUnit(int unit);
  void SetAngularVelocityUnit(int unit);
  void ApplyApplicationUnits();
  int GetLengthUnit() const { return m_nLengthUnit; }
  int GetVelocityUnit() const { return m_nVelocityUnit; }
  int GetAngleUnit() const { return m_nAngleUnit; }
  int GetAngularVelocityUnit() const { return m_nAngularVelocityUnit; }

  // The capture's logo read through wxImage; false and nothing changed when
  // the file cannot be read.
  bool LoadLogo(const wxString& path);
  bool HasLogo() const { return m_logo.IsOk(); }
  const wxImage& GetLogo() const { return m_logo; }

  // Lesson mode: set while a lesson view plays (idle playback waits; the
  // lesson's player keeps its own delay).
  bool IsLessonMode() const;
  void SetLessonMode(bool on);
  // The capture's lessons, read at open.
  CLessonList& GetLessonList() { return m_lessons; }

  // A right click on trace-point marker index in a trace-point mode: the
  // marker turns red and, in mode 2, its speed trace is added once.
  void PickTracePoint(int index);
  // The Tool View command (its hint before the tool view turns on) and
  // trace-point picking (its hint once picking is on, before the views are
  // redrawn), each hint while the application still shows it; the Path
  // Manager over the speed traces (Cancel changes nothing). The document
  // asks, its core does.
  void ToggleToolView();
  void ToggleTracePoints();
  void ManagePaths();
  bool IsToolViewOn() const;
  // The Analysis dialog on a page (102, 259, 260, 262) shown at the current
  // frame or hidden, and the Advanced Graphs dialog on a plot kind (0, 1, 3,
  // 4) shown with its cursor at the current frame or hidden; other ids, and
  // a document without the dialogs, nothing.
  void ShowAnalysisPage(int page, bool show);
  void ShowGraphsPage(int kind, bool show);
  // Shown with that page or kind selected.
  bool IsAnalysisPageShown(int page) const;
  bool IsGraphsKindShown(int kind) const;
  // The two dialogs, made hidden by the open's build (null before, and for
  // a document made by File New); the document destroys them.
  CAdvancedGraphsDlg* GetGraphsDialog() const { return m_pGraphs; }
  CAnalysisDlg* GetAnalysisDialog() const { return m_pAnalysis; }
  // The key-frame question (6003, in the program's words) or the text of
  // another error-text code in the kit's Confirm dialog; true for OK.
  bool ConfirmErrorText(int code);

 protected:
  bool LoadFile(const wxString& path) override;
  int GetBuildStepCount() const override;
  bool RunBuildStep(int step) override;
  void DiscardOpen() override;
  void OnOpened() override;
  void OnSaved() override;
  ANIMATED_MODEL* GetBodyModel() const override;

 private:
  SOCCER_DOCUMENT_HOOKS MakeHooks();
  // The core's state changed (a SOCCER_STATE_CHANGE mask): the main frame's
  // bars, the analysis dialogs and the Motion Manager read what they show.
  void FollowCoreState(unsigned changed);
  // The hint dialog with text when the program's setting shows it (1);
  // stores the answer (0 with "do not show again" ticked).
  void AskHint(const char* setting, const char* text);
  void BindCommands();
  void BindAnalysisCommands();
  // The analysis dialogs (SportAnalysisCommands.cpp): made hidden (throws
  // CSportErrorHandle 5010 or 5028), following the frame while shown,
  // hidden, destroyed.
  void CreateAnalysisDialogs();
  void FollowFrame(int frame);
  void HideAnalysisDialogs();
  void DestroyAnalysisDialogs();

  std::shared_ptr<GlShareGroup> m_group = std::make_shared<GlShareGroup>();
  std::unique_ptr<SOCCER_DOCUMENT> m_core;
  wxImage m_logo;
  CLessonList m_lessons;
  int m_nLengthUnit = 0;
  int m_nVelocityUnit = 0;
  int m_nAngleUnit = 0;
  int m_nAngularVelocityUnit = 0;
  // Parentless windows: destroyed (not deleted) with the document.
  CAdvancedGraphsDlg* m_pGraphs = nullptr;
  CAnalysisDlg* m_pAnalysis = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CSportDoc);
};
