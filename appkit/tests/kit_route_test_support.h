// Helpers of the programs' tests of the ways a user opens a document: the command line, Welcome, File > Open, the recent files, after a close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>

#include "appkit/KitEvents.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "appkit/WelcomeDlg.h"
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

// For each route: the program started afresh (its settings kept from the
// route before), the document opened as the route opens it, then every
// button of every bar against its menu item, in the basic desktop and in
// the advanced one. start starts the program, active tells whether a
// document of the program is active, close ends the program.
inline void ExpectBarsAgreeWithMenusOnEveryRoute(const KIT_FRAME_TABLE& table, ScopedMessageRecorder& recorder,
                                                 const std::string& file, CKitMainFrame* (*frame)(),
                                                 const std::function<bool(const wxString&, bool)>& start,
                                                 const std::function<bool()>& active,
                                                 const std::function<void()>& close) {
  for (const OPEN_ROUTE& route : OpenRoutes(frame, recorder, file)) {
    SCOPED_TRACE(route.name);
    recorder.Clear();
    if (route.welcome && route.startPath.empty()) {
      const bool model = std::string(route.name).find("model") != std::string::npos;
      AnswerWelcome(recorder, model ? 2 : 1);
      if (!model) AnswerFileDialog(recorder, file);
    }
    ASSERT_TRUE(start(wxString::FromUTF8(route.startPath), route.welcome));
    // The program as the user sees it before his next step.
    IdleAsBehindADialog();
    guitest::ProcessEvents();
    route.open();
    ASSERT_TRUE(guitest::WaitUntil(active)) << "no document came";
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    for (const char* desktop : {"basic desktop", "advanced desktop"}) {
      SCOPED_TRACE(desktop);
      const std::vector<std::string> unlike = BarButtonsUnlikeTheirMenuItems(*frame(), table);
      EXPECT_TRUE(unlike.empty()) << unlike.size() << " buttons unlike their menu items; first: " << unlike.front();
      SendCommand(frame(), ID_ADVANCED_DESKTOP);
      for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    }
    close();
    guitest::ProcessEvents();
  }
}

}  // namespace kittest
