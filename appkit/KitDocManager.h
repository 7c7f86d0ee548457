// CKitDocManager: the programs' document manager: the one way a file is opened, its dialog, the recent files.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <wx/docview.h>
#include <wx/weakref.h>

#include "appkit/KitProgramValues.h"
#include "appkit/core/PlaybackController.h"

class CKitMainFrame;
class KitClock;
class ProgramSettings;

// The program's templates: its own kind of document, a CKitDocument (a
// capture, or a TRC file), and any number of other kinds, plain wxDocuments
// (the soccer program's notes), whose templates name their file types and
// may be invisible (the framework's own choices never offer them).
//
// Every way of opening a file ends in OpenPath: the File Open dialog (the
// framework's Open command and the Welcome choices), the recent files, the
// command line, dropped files. The path chooses the template
// (FindTemplateForPath): the first template of another kind that takes the
// path (wxDocTemplate::FileMatchesTemplate: its file types, or what such a
// template tells by the content) gets it; any other path goes to the
// program's own template, whose document tells the file's kind (by
// extension or content) and refuses what it cannot read with its own
// message. Then, in this order:
//   1. a file already open under the same real path (links and ".." resolved)
//      brings its document's window to the front, with warning 5031 first
//      when the path is the program's own kind;
//   2. with the most of the program's own documents open already (the other
//      kinds count for nothing and are never refused so), error 5011
//      refuses a file of its own kind before any document, window or view is
//      made;
//   3. the document and its window are made and the document opens the file;
//      a failed open takes them down again and leaves the recent files as
//      they were; a successful one puts the file's real path at the top of
//      the recent files. A failed open, or a file its template refused
//      before making a document, that leaves no document open brings the
//      last-close command (SetLastCloseCommand).
//
// The manager also hands the program's services down to its documents and
// their views (wxDocument::GetDocumentManager): the main window it watches,
// the program folder, the values the program keeps between documents and the
// pacer its playback waits on. The application sets them at
// start-up; the documents never reach for the application itself.
class CKitDocManager : public wxDocManager {
 public:
  static constexpr int kAlreadyOpen = 5031;
  static constexpr int kTooManyDocuments = 5011;
  // The dialog's kind on the message seam.
  static constexpr const char* kOpenDialogKind = "FileOpen";

  // mostDocuments: the program's limit of open documents; report runs the
  // program's error reporter over the global error stack (after a push);
  // openFilter: the File Open dialog's file types, as wxFileDialog takes them.
  CKitDocManager(int mostDocuments, std::function<void()> report, const wxString& openFilter);

  int GetMostDocuments() const { return m_nMostDocuments; }
  // Runs the program's error reporter.
  void Report() const;
  // What follows the last document's end, once events run again: the main
  // window hides its document bars and gets the command (the program's open
  // command, which shows the Welcome choices), unless programClosing answers
  // true or a document is open again.
  void SetLastCloseCommand(int command, std::function<bool()> programClosing);
  // The program's main window: closing it asks every document first
  // (AskEveryDocument), then closes them all, and shuttingDown is set
  // meanwhile; a Cancel, or a save refused, vetoes the close with every
  // document as it was and clears the flag, so that closing its last
  // document later brings the last-close command back.
  // gone runs when the window is destroyed (the program forgets it).
  void WatchMainWindow(wxWindow* mainWindow, bool& shuttingDown, std::function<void()> gone);
  // The watched main window when it is a CKitMainFrame, until it is
  // destroyed; else null.
  CKitMainFrame* GetMainFrame() const { return *m_pMainFrame; }
  // The folder the program runs from (its data lies beside it).
  void SetProgramFolder(const wxString& folder) { m_strProgramFolder = folder; }
  const wxString& GetProgramFolder() const { return m_strProgramFolder; }
  // The values the program keeps between its documents (see
  // CKitProgramValues); none until set.
  void SetProgramValues(CKitProgramValues values) { m_values = std::move(values); }
  CKitProgramValues& GetProgramValues() { return m_values; }
  // The program's playback, not owned: lessons and other timed replays of
  // a document wait on its pacer. Without one, a pacer of the manager's own
  // on the steady clock.
  void SetPlayer(CPlaybackController* player) { m_pPlayer = player; }
  PLAY_PACER& GetPlayPacer();
  // Before anything closes: each document that has something to save asks
  // "Do you want to save changes to <name>?" in turn. Yes saves it, No
  // leaves it unsaved; false at the first Cancel, or a save that fails or
  // is cancelled (Save As > Cancel): then every document not saved stays
  // as it was, its changes still to be asked about.
  bool AskEveryDocument();
  // A view of another document of the program's own kind comes to the
  // front: the document whose view was in front stops where it stands (a
  // play mode that plays becomes Pause), so that the play bar never leaves a
  // document playing unseen and none starts playing when it comes back to
  // the front (a close of the one in front brings it), only by Play. A
  // window of another kind (notes) in front leaves it as it is, to play on
  // when it is back; a document that something else steps (a lesson) too.
  void ActivateView(wxView* view, bool activate = true) override;
  // A document is being destroyed (CKitDocument's destructor).
  void OnDocumentGone(wxDocument* doc);
  const wxString& GetOpenFilter() const { return m_strOpenFilter; }

  // The path as the system resolves it (links, ".."); the path itself when
  // it names nothing.
  static wxString RealPath(const wxString& path);

  // The open document of that file (by real path), or null.
  wxDocument* FindOpenDocument(const wxString& path) const;
  // Whether the template's documents are the program's own kind (a
  // CKitDocument), which the limit counts.
  static bool IsOwnKind(const wxDocTemplate* docTemplate);
  // The program's own documents open, which the limit counts.
  int CountOwnDocuments() const;
  // The checks and the open above; the document, the one already open, or
  // null when refused or failed.
  wxDocument* OpenPath(const wxString& path);
  // The File Open dialog in the current folder, then OpenPath; the chosen
  // file's folder becomes the current folder. Null when cancelled. The
  // dialog starts on the program's own type, or with a document of another
  // kind in front (notes), on the first type that takes its files.
  wxDocument* RunFileOpen();
  // The type of the open filter (its index) the File Open dialog starts on
  // (above).
  int FindOpenFilterIndex();
  // The folder itself, or when it has gone (deleted, on a stick pulled out)
  // the nearest folder above it that is still there; the home folder when
  // none is.
  static wxString NearestFolder(const wxString& folder);
  // The current folder; when it has gone since it was made current, the
  // nearest one above the folder a file was last opened from. Asked
  // quietly: the toolkit reports a failed look as an error box.
  wxString GetCurrentFolder();

  // The recent files from the settings (at most 4, each once by real path)
  // shown on menu, replacing what was listed.
  void LoadRecentFiles(const ProgramSettings& settings, wxMenu* menu);
  // How the recent file path reads on the File menu, newest the file on
  // top: its name alone in the newest file's folder, else its path; in at
  // most most characters, shortened in its middle ("/home/…/Swings/a.ovx"):
  // the first folder, as many of the folders nearest the file as fit, the
  // file's own folder and its name; those two cut in their middles only
  // when they alone are longer. Cut only between whole characters.
  static constexpr size_t kRecentLabelChars = 64;
  static constexpr wchar_t kEllipsis = L'\u2026';
  static wxString CalcRecentFileLabel(const wxString& path, const wxString& newest,
                                      size_t most = kRecentLabelChars);

  // The framework's ways in: an empty path asks with the File Open dialog.
  // New (Ctrl+N) makes an empty document of the first template of another
  // kind (the soccer program's notes: a kick needs its capture), in front;
  // a program without one gets the framework's New.
  wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
  // The template that opens path (above); null without templates.
  wxDocTemplate* FindTemplateForPath(const wxString& path) override;
  wxFileHistory* OnCreateFileHistory() override;
  // One entry a file, however it was named when opened or saved.
  void AddFileToHistory(const wxString& file) override;

 protected:
  // A recent file that has gone: said, and taken off the list.
  void OnMRUFileNotExist(unsigned n, const wxString& filename) override;

 private:
  void BringForward(wxDocument* doc);
  // No document is left (the last one went, or a file was refused before
  // one was made): the last-close command, once events run again, unless
  // the program closes or a document is open by then.
  void QueueLastCloseCommand();
  // The dialog alone: the chosen path, empty when cancelled.
  wxString AskOpenPath();

  int m_nMostDocuments;
  std::function<void()> m_report;
  wxString m_strOpenFilter;
  int m_nLastCloseCommand = 0;
  std::function<bool()> m_programClosing;
  // The window a last-close command is queued on until it runs (shared with
  // it); null when none waits, or that window has gone.
  std::shared_ptr<wxWeakRef<wxWindow>> m_pLastClosePending = std::make_shared<wxWeakRef<wxWindow>>();
  // Shared with the watched window's destroy handler, which may outlive the
  // manager.
  std::shared_ptr<CKitMainFrame*> m_pMainFrame = std::make_shared<CKitMainFrame*>(nullptr);
  wxString m_strProgramFolder;
  CKitProgramValues m_values;
  CPlaybackController* m_pPlayer = nullptr;
  PLAY_PACER m_ownPacer;
  // The document of the program's own kind last in front (compared only: it
  // may have gone since).
  const wxDocument* m_pFrontDocument = nullptr;
};
