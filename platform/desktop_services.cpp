// DesktopServices: help pages in the desktop's browser.
#include "platform/desktop_services.h"

#include <utility>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "platform/program_paths.h"

namespace {

// Opens help pages as file URLs. OpenHelpPage first makes sure the page exists, then hands its URL
// to the launcher kept here, or to the desktop's browser when none is set. The launcher is shared
// by the whole program, so SetLauncher affects every later page.
DesktopServices::Launcher& CurrentLauncher() {
  static DesktopServices::Launcher launcher;
  return launcher;
}

// Whether some program could open a page: xdg-open on the search path, or a
// browser named by $BROWSER.
bool HaveBrowser() {
  wxString browser;
  if (wxGetEnv("BROWSER", &browser) && !browser.empty()) return true;
  wxString path;
  if (!wxGetEnv("PATH", &path)) return false;
  wxStringTokenizer folders(path, ":");
  while (folders.HasMoreTokens()) {
    const wxString candidate = folders.GetNextToken() + "/xdg-open";
    if (wxFileName::IsFileExecutable(candidate)) return true;
  }
  return false;
}

}  // namespace

OpenPageResult DesktopServices::OpenHelpPage(const wxString& path) {
  const wxString file = ProgramPaths::Normalise(ProgramPaths::ToSlashes(path));
  if (!wxFileName::FileExists(file)) return OpenPageResult::NotFound;
  wxFileName name(file);
  name.MakeAbsolute();
  const wxString url = wxFileName::FileNameToURL(name);
  if (const Launcher& launcher = CurrentLauncher()) {
    return launcher(url) ? OpenPageResult::Opened : OpenPageResult::Failed;
  }
  // Asked beforehand so that a missing browser is reported as NoProgram, not Failed. A non-empty
  // BROWSER counts without a check of the program it names.
  if (!HaveBrowser()) return OpenPageResult::NoProgram;
  return wxLaunchDefaultBrowser(url) ? OpenPageResult::Opened : OpenPageResult::Failed;
}

DesktopServices::Launcher DesktopServices::SetLauncher(Launcher launcher) {
  // Hands back the previous launcher so the caller can restore it.
  return std::exchange(CurrentLauncher(), std::move(launcher));
}
