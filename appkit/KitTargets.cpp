// CKitTargets: where the kit's controls send commands: the main window and the active view.
#include "appkit/KitTargets.h"

#include <utility>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/window.h>

namespace {

// The finder lives in a function-local static, so it is ready on first use, even for a setter
// called during another file's static initialisation.
std::function<wxWindow*()>& MainFinder() {
  static std::function<wxWindow*()> finder;
  return finder;
}

std::function<wxEvtHandler*()>& ViewFinder() {
  static std::function<wxEvtHandler*()> finder;
  return finder;
}

}  // namespace

wxWindow* CKitTargets::GetMainWindow() {
  // An installed finder has the last word: a null it returns goes to the caller, with no fallback
  // to the top window.
  if (MainFinder()) return MainFinder()();
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxEvtHandler* CKitTargets::GetActiveView() {
  if (ViewFinder()) return ViewFinder()();
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  return manager ? manager->GetCurrentView() : nullptr;
}

void CKitTargets::PostCommand(int id, wxEvtHandler* source) {
  wxWindow* main = GetMainWindow();
  if (!main) return;
  auto* event = new wxCommandEvent(wxEVT_MENU, id);
  event->SetEventObject(source);
  // The queue takes ownership of the event and handlers run later, so source, held as a bare
  // pointer, must still be alive then.
  main->GetEventHandler()->QueueEvent(event);
}

void CKitTargets::SetMainWindowFinder(std::function<wxWindow*()> finder) {
  MainFinder() = std::move(finder);
}

void CKitTargets::SetActiveViewFinder(std::function<wxEvtHandler*()> finder) {
  ViewFinder() = std::move(finder);
}
