// CLessonMode: the main window while a lesson plays: the lesson view in a document window, the lesson bars, the ticker.
#pragma once

#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "soccerapp/lessons/window/LessonView.h"

class CLessonBar;
class CKitMainFrame;
class CLessonTextBar;
class CSportDoc;
class wxCloseEvent;
class wxCommandEvent;

// One lesson at a time, for the whole program. Play Lesson keeps the main
// window's AUI layout (its perspective) and placement, hides the document
// bars, opens the lesson view in a document window of its own, docks the
// lesson bar at the top and the text bar at the bottom, and sets the
// document's lesson mode (idle playback waits). A timer then drives the
// player: each tick carries out the records that are due. End undoes all of
// it in the reverse order; it runs on Exit Lesson, on the program's Exit or
// the main window's close (once every document has answered whether to
// save it, a Cancel keeps the lesson; then the program goes on to end), and
// after every start that fails or finds no lesson.
//
// The main window's close and Exit reach lesson mode through two handlers
// bound on it at its first lesson and kept for its whole life: they only
// act while a lesson runs. wx walks a window's handlers by index, and a
// handler unbound while that walk is under way (or a nested one, which
// then tidies the table) leaves it reading past the table's end; so no
// lesson handler is ever unbound, and the lesson ends once the close or
// Exit event is over, never inside it.
class CLessonMode {
 public:
  static constexpr int kTickMs = 20;
  static constexpr const char* kNoLesson = "No lesson file available.\n";
  static constexpr const char* kCannotRead = "Error: couldn't read lesson.\n";
  static constexpr const char* kPlayFailed = "Error: Play Lesson failed. \n";

  ~CLessonMode();

  // Play Lesson from view: false when the lesson could not start (said).
  static bool Play(CSportView& view);
  // Ends lesson mode, if on.
  static void End();
  // The view a lesson was opened from closes: the lesson ends first, as
  // Exit Lesson ends it, the layout back as it was but the closing view
  // left as it is (the window manager's choice of front follows its close).
  static void EndForClosingOpener(const CSportView* view);
  static bool IsActive() { return s_pActive != nullptr; }
  static CLessonMode* GetActive() { return s_pActive.get(); }
  // The view the lesson was opened from, or the lesson's own view.
  static bool IsRunningFrom(const CSportView* view);
  // The lesson view is going (its document closes): lesson mode ends
  // without it.
  static void ForgetLessonView(const CLessonReadView* view);

  CLessonReadView* GetLessonView() const { return m_pLessonView; }
  CSportView* GetOpener() const { return m_pOpener; }
  CLessonBar* GetBar() const { return m_pBar; }
  CLessonTextBar* GetTextBar() const { return m_pTextBar; }
  const wxString& GetSavedPerspective() const { return m_perspective; }
  // One turn of the ticker (the timer's work).
  void Tick();

 private:
  class TICKER : public wxTimer {
   public:
    void Notify() override;
  };

  CLessonMode(CSportView& opener, CKitMainFrame& frame);
  // The steps of the start; false when one failed.
  bool Start(bool* noLesson);
  void Undo(bool viewGone);
  // The close and Exit handlers, on the frame once.
  void HookMainWindow();
  static void OnMainClose(wxCloseEvent& event);
  static void OnMainExit(wxCommandEvent& event);
  // Every document asked whether to save it (CKitDocManager::AskEveryDocument):
  // false when the user cancelled.
  static bool AskDocuments();

  static std::unique_ptr<CLessonMode> s_pActive;

  wxWeakRef<CSportView> m_pOpener;
  wxWeakRef<CLessonReadView> m_pLessonView;
  CKitMainFrame& m_frame;
  CSportDoc* m_pDoc = nullptr;
  CLessonBar* m_pBar = nullptr;
  CLessonTextBar* m_pTextBar = nullptr;
  wxString m_perspective;
  wxRect m_placement;
  bool m_bMaximized = false;
  TICKER m_ticker;
};
