// Helpers of the programs' tests of the ways a user opens a document: the command line, Welcome, File > Open, the recent files, after a close.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitDocument.h"
#include "appkit/KitEvents.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitWelcome.h"
#include "appkit/WelcomeDlg.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/tests/kit_bar_test_support.h"
#include "appkit/tests/kit_view_test_support.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace kittest {

// Idle time as a modal dialog's loop gives it to the windows behind it
// while the user reads it.
inline void IdleAsBehindADialog() {
  for (int i = 0; i < 3; ++i) wxTheApp->ProcessIdle();
}

// Answers the next Welcome dialog with choice (1 a file of one's own, 2
// the model file) once the windows behind it had their idle time.
inline void AnswerWelcome(ScopedMessageRecorder& recorder, int choice) {
  recorder.QueueAnswer(wxID_OK, [choice](const MessageRequest& r) {
    auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog);
    ASSERT_NE(welcome, nullptr) << r.kind;
    IdleAsBehindADialog();
    welcome->SetChoice(choice);
  });
}

// Answers the next file dialog with path chosen.
inline void AnswerFileDialog(ScopedMessageRecorder& recorder, const std::string& path) {
  recorder.QueueAnswer(wxID_OK, [path](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr) << r.kind;
    IdleAsBehindADialog();
    dialog->SetPath(wxString::FromUTF8(path));
  });
}

// A way a user opens a document into a program started by start(path,
// welcome); open does what the user does once it runs (nothing for a
// document named at the start).
struct OPEN_ROUTE {
  const char* name;
  std::string startPath;
  bool welcome;
  std::function<void()> open;
};

// The routes every program offers: the command line, Welcome's model file
// and own file at the start, File > Open, the recent files, and Welcome's
// model file after the document open was closed. file is a document of the
// program; the recent-file route opens the file the route before it opened.
inline std::vector<OPEN_ROUTE> OpenRoutes(CKitMainFrame* (*frame)(), ScopedMessageRecorder& recorder,
                                          const std::string& file) {
  auto command = [frame](int id) {
    SendCommand(frame(), id);
    guitest::ProcessEvents();
  };
  return {
      {"the command line", file, true, [] {}},
      {"Welcome's model file at the start", "", true, [] {}},
      {"Welcome's own file at the start", "", true, [] {}},
      {"File > Open", "", false, [&recorder, file, command] {
         AnswerFileDialog(recorder, file);
         command(wxID_OPEN);
       }},
      {"the recent files", "", false, [command] { command(wxID_FILE1); }},
      {"File > Close, then Welcome's model file", file, false, [&recorder, command] {
         AnswerWelcome(recorder, 2);
         command(wxID_CLOSE);
       }},
  };
}

// What the route checks need of a program: its main frame, its start
// (start(path, welcome)), the call its command line opens a file with, its
// active document, its command that opens Welcome, its model file
// (Welcome's second choice), its New Window command and its end.
struct PROGRAM_ROUTES {
  CKitMainFrame* (*frame)();
  std::function<bool(const wxString&, bool)> start;
  std::function<wxDocument*(const wxString&)> openPath;
  std::function<wxDocument*()> active;
  int welcomeCommand;
  std::string modelFile;
  int newWindowCommand;
  std::function<void()> close;
};

// The routes of the running program whose application class is APP (each
// program's app has the same calls under the same names).
template <typename APP>
PROGRAM_ROUTES RoutesOf(int welcomeCommand, std::string modelFile, int newWindowCommand) {
  return {[]() -> CKitMainFrame* { return static_cast<APP*>(wxTheApp)->GetMainFrame(); },
          [](const wxString& path, bool welcome) { return static_cast<APP*>(wxTheApp)->StartProgram(path, welcome); },
          [](const wxString& path) -> wxDocument* { return static_cast<APP*>(wxTheApp)->OpenDocumentFile(path); },
          []() -> wxDocument* { return static_cast<APP*>(wxTheApp)->GetActiveDocument(); },
          welcomeCommand,
          std::move(modelFile),
          newWindowCommand,
          [] { static_cast<APP*>(wxTheApp)->CloseProgram(); }};
}

// For each route: the program started afresh (its settings kept from the
// route before), the document opened as the route opens it, then every
// button of every bar against its menu item, in the basic desktop and in
// the advanced one.
inline void ExpectBarsAgreeWithMenusOnEveryRoute(const KIT_FRAME_TABLE& table, ScopedMessageRecorder& recorder,
                                                 const std::string& file, const PROGRAM_ROUTES& program) {
  CKitMainFrame* (*frame)() = program.frame;
  for (const OPEN_ROUTE& route : OpenRoutes(frame, recorder, file)) {
    SCOPED_TRACE(route.name);
    recorder.Clear();
    if (route.welcome && route.startPath.empty()) {
      const bool model = std::string(route.name).find("model") != std::string::npos;
      AnswerWelcome(recorder, model ? 2 : 1);
      if (!model) AnswerFileDialog(recorder, file);
    }
    ASSERT_TRUE(program.start(wxString::FromUTF8(route.startPath), route.welcome));
    // The program as the user sees it before his next step.
    IdleAsBehindADialog();
    guitest::ProcessEvents();
    route.open();
    ASSERT_TRUE(guitest::WaitUntil([&] { return program.active() != nullptr; })) << "no document came";
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    for (const char* desktop : {"basic desktop", "advanced desktop"}) {
      SCOPED_TRACE(desktop);
      const std::vector<std::string> unlike = BarButtonsUnlikeTheirMenuItems(*frame(), table);
      EXPECT_TRUE(unlike.empty()) << unlike.size() << " buttons unlike their menu items; first: " << unlike.front();
      SendCommand(frame(), ID_ADVANCED_DESKTOP);
      for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    }
    program.close();
    guitest::ProcessEvents();
  }
}


// Whether the document whose file is path is open.
inline wxDocument* FindDocumentOf(const std::string& path) {
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  return manager != nullptr ? dynamic_cast<CKitDocManager*>(manager)->FindOpenDocument(wxString::FromUTF8(path))
                            : nullptr;
}

// For each way of opening a file while the program runs (the command line's
// call, File > Open, the recent files, Welcome's own file with the path
// typed, Welcome's model file, a file dropped on the main window): the
// program started afresh on first, a second window of it (New Window), then
// the other file opened that way. The file opened is the active document
// afterwards, once every event the open set going has run: its view is the
// current one, its window's tab the one in front, and Play plays it while
// first stands still.
inline void ExpectTheFileOpenedIsActiveBesideTwoWindows(const PROGRAM_ROUTES& program, ScopedMessageRecorder& recorder,
                                                        const std::string& first, const std::string& second) {
  auto command = [&program](int id) {
    SendCommand(program.frame(), id);
    guitest::ProcessEvents();
  };
  struct ROUTE {
    const char* name;
    std::string opened;
    std::function<void()> open;
  };
  const ROUTE routes[] = {
      {"the command line's open", second, [&] { program.openPath(wxString::FromUTF8(second)); }},
      {"File > Open", second, [&] {
         AnswerFileDialog(recorder, second);
         command(wxID_OPEN);
       }},
      {"the recent files", second, [&] {
         program.frame()->GetDocumentManager()->AddFileToHistory(wxString::FromUTF8(second));
         command(wxID_FILE1);
       }},
      {"Welcome's own file, its path typed", second, [&] {
         AnswerWelcome(recorder, 1);
         AnswerFileDialog(recorder, second);
         command(program.welcomeCommand);
       }},
      {"Welcome's model file", program.modelFile, [&] {
         AnswerWelcome(recorder, 2);
         command(program.welcomeCommand);
       }},
      {"a file dropped on the main window", second, [&] {
         wxArrayString files;
         files.Add(wxString::FromUTF8(second));
         CKitFileDropTarget().OnDropFiles(0, 0, files);
       }},
  };
  for (const ROUTE& route : routes) {
    SCOPED_TRACE(route.name);
    recorder.Clear();
    ASSERT_TRUE(program.start(wxString(), false));
    ASSERT_NE(program.openPath(wxString::FromUTF8(first)), nullptr);
    wxDocument* old = FindDocumentOf(first);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([&] { return program.active() == old; })) << "the first file is not active";
    command(program.newWindowCommand);
    ASSERT_EQ(old->GetViewsVector().size(), 2u);
    guitest::WaitForWindowManager();
    IdleAsBehindADialog();

    route.open();
    ASSERT_TRUE(guitest::WaitUntil([&] { return FindDocumentOf(route.opened) != nullptr; })) << "nothing opened";
    // What the user sees once the open and what it set going are over.
    for (int i = 0; i < 3; ++i) {
      guitest::ProcessEvents();
      guitest::WaitForWindowManager();
    }
    wxDocument* opened = FindDocumentOf(route.opened);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(program.active(), opened) << "another document is active";
    wxView* view = opened->GetFirstView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(program.frame()->GetDocumentManager()->GetCurrentView(), view) << "its view is not the current one";
    wxAuiNotebook* notebook = program.frame()->GetNotebook();
    const int selected = notebook->GetSelection();
    EXPECT_TRUE(selected != wxNOT_FOUND && notebook->GetPage(size_t(selected)) == view->GetFrame())
        << "its tab is not the one in front";
    // Play plays the document opened, not the other (read before a step
    // could reach the end of its range).
    SendCommand(program.frame(), ID_PLAY_FORWARDS);
    auto* playing = dynamic_cast<CKitDocument*>(opened);
    auto* standing = dynamic_cast<CKitDocument*>(old);
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(playing->GetPlayMode(), kPlayForward) << "Play did not play the document opened";
    EXPECT_EQ(standing->GetPlayMode(), kPlayPause) << "Play played the other document";
    command(ID_PLAY_PAUSE);
    program.close();
    guitest::ProcessEvents();
  }
}

}  // namespace kittest
