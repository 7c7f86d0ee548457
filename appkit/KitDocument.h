// CKitDocument: the base of the programs' documents: opening, the last close, Save and Save As, File Info.
#pragma once

#include <functional>

#include <wx/docview.h>

#include "appkit/core/KitClock.h"

class ANIMATED_MODEL;
class CKitDocManager;
class CKitMainFrame;
class CKitProgramValues;
class CKitSceneView;
class CLoadingDlg;
class CPlaybackBuffer;
class KIT_DOCUMENT_CORE;

// A wx document opened by CKitDocManager. Opening a file, in this order:
//   1. more documents than the manager's limit (one made past the manager's
//      own check): error 5011, and the open fails;
//   2. a file that cannot be read: "Failed to open document." with the path
//      and the system's reason on the lines after it, the open fails;
//   3. the Loading dialog (the main window's), then the main window's
//      document bars;
//   4. the program's LoadFile (its progress goes to the dialog's first bar);
//      the document has no view and no window yet, so a file refused here
//      leaves no half-made window behind its message;
//   5. the first view and its window are made, shown and given a context
//      (refused: error 5016 and the program ends with exit code 1);
//   6. the program's build steps in order; the first that fails fails the
//      open and the later ones do not run;
//   7. the dialog goes, the path is the document's, OnOpened.
// A failed open keeps nothing: the dialog goes and the program's
// DiscardOpen drops what was built (the scene before the playback buffer
// its nodes point into); the document is not modified and asks nothing.
//
// When the last document goes (its destructor, after the program's parts),
// the manager hides the document bars and sends the program's open command,
// which shows the Welcome choices (see CKitDocManager::SetLastCloseCommand).
//
// Save and Save As change the modified flag, the path, the recent files and
// the program's info (OnSaved) only after a successful save; a cancelled or
// failed one changes nothing (the program's OnSaveDocument says why).
class CKitDocument : public wxDocument {
 public:
  static constexpr int kTooManyDocuments = 5011;
  static constexpr int kViewContextRefused = 5016;

  ~CKitDocument() override;

  // A document made for a file gets its view once the file is read (see
  // above); one made by File New gets it at once.
  bool OnCreate(const wxString& path, long flags) override;
  bool OnOpenDocument(const wxString& path) override;
  bool Save() override;
  bool SaveAs() override;
  // Asks "Do you want to save changes to <name>?" with Yes, No and Cancel.
  bool OnSaveModified() override;
  // The title as a user reads it (tab, window title, messages): a byte of
  // the file's name that is not UTF-8 shows as a replacement mark.
  wxString GetUserReadableName() const override;
  // A window came or went: the windows left take their numbers again.
  void OnChangedViewList() override;

  // What the document asks of each of its views that is a kit scene view
  // (CKitSceneView), in the order of its views: the camera and sketch layer
  // once the scene is built (InitialUpdate); the cameras forgotten as the
  // scene goes (ClearCamera); each view as it was made (ResetView); the
  // document's own camera placement taken (TakeDocumentCamera). No redraw
  // beyond what each view's call does.
  void InitialUpdateViews();
  void ClearViewCameras();
  void ResetSceneViews();
  void TakeDocumentCameras();

  // File Info: the Info dialog over the body model; notes changed by OK (letter
  // for letter) are stored in the capture and mark the document modified.
  void OnFileInfo();

  // The program's services, as the document manager (a CKitDocManager)
  // hands them down: the main frame (null while there is none), the program
  // folder (empty without a kit manager) and the values the program keeps
  // between documents (none without).
  CKitDocManager* GetKitDocManager() const;
  CKitMainFrame* GetMainFrame() const;
  wxString GetProgramFolder() const;
  CKitProgramValues& GetProgramValues() const;

  // While the document opens: bar 1 kinematics, 2 geometry, 3 building, each
  // 0..100; the Loading dialog is repainted at once.
  void SetProgress(int bar, int percent);
  CLoadingDlg* GetLoadingDlg() const { return m_pLoadingDlg; }

  // The program's window-free document: its play state, playback buffer and
  // scenes. Null for a document that has none (or none yet).
  virtual KIT_DOCUMENT_CORE* GetKitCore() const { return nullptr; }
  // What the program's playback (CKitApp) reads and sets of the active
  // document, through its core; a document without one keeps the defaults.
  // The playback buffer; null until the capture is built.
  virtual CPlaybackBuffer* GetPlayback();
  // The play mode (PLAY_MODE).
  virtual int GetPlayMode() const;
  void SetPlayMode(int mode);
  // 3 normal, 1 and 2 the trace-point modes; playing makes it 3.
  void SetInteractionMode(int mode);
  // Makes frame current (the views follow on their next draw); a program
  // that follows the frame in windows of its own adds them.
  virtual void SetCurrentFrame(int frame);
  // How long each shown frame waits (the core's play delay).
  KitClock::Ms GetPlayDelay() const;
  // True while something else steps the document (a lesson): the idle
  // passes leave it.
  virtual bool IsSteppedElsewhere() const { return false; }

 protected:
  // The program's parts of the open (see above). LoadFile reads the file
  // before any view has its context; the build steps run with the first view
  // shown, step 0 first.
  virtual bool LoadFile(const wxString& path) = 0;
  virtual int GetBuildStepCount() const = 0;
  virtual bool RunBuildStep(int step) = 0;
  // A failed open: drop the scene, then what it points into.
  virtual void DiscardOpen() = 0;
  // The open succeeded (the path is set, the document unmodified): the
  // program's last touches before the views are updated.
  virtual void OnOpened() {}
  // Shows the first view's window and waits for its context; false when it
  // never came.
  virtual bool ShowFirstView();
  // After a successful save: the program's info as the body model holds it now.
  virtual void OnSaved() {}
  // File Info's body model (null: nothing to show).
  virtual ANIMATED_MODEL* GetBodyModel() const { return nullptr; }
  // File Info's row under the name, when the program has one: its label
  // and how its text is read from the body model.
  struct INFO_ROW {
    const char* label = nullptr;
    std::function<bool(char*, int)> read;
  };
  virtual INFO_ROW GetInfoRow() const { return {}; }
  // Runs the program's error reporter over the global error stack.
  void Report();

 private:
  template <typename Action>
  void ForEachSceneView(Action action);
  void FailOpen();
  void CloseLoadingDlg();

  CLoadingDlg* m_pLoadingDlg = nullptr;
  // The flags the view is made with once the file is read.
  long m_nViewFlags = 0;

  wxDECLARE_ABSTRACT_CLASS(CKitDocument);
};
