// CKitTargets: where the kit's controls send commands: the main window and the active view.
#pragma once

#include <functional>

class wxEvtHandler;
class wxWindow;

// The main window is the application's top window; the active view is the
// document manager's current view (wxDocManager::GetCurrentView), which the
// programs' view classes keep current as the user activates their frames.
// A program or a test may name other targets.
class CKitTargets {
 public:
  static wxWindow* GetMainWindow();
  // Null when no view is active.
  static wxEvtHandler* GetActiveView();

  // Queues a command (wxEVT_MENU with id) on the main window, as a posted
  // WM_COMMAND; source is the event object (may be null).
  static void PostCommand(int id, wxEvtHandler* source);

  // Empty functions restore the defaults.
  static void SetMainWindowFinder(std::function<wxWindow*()> finder);
  static void SetActiveViewFinder(std::function<wxEvtHandler*()> finder);
};
