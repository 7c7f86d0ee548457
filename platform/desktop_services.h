// DesktopServices: help pages in the desktop's browser.
#pragma once

#include <functional>

#include <wx/string.h>

// What the desktop did with a page. The programs map these to their
// warnings: not found, no program for the page, any other failure.
enum class OpenPageResult { Opened, NotFound, NoProgram, Failed };

class DesktopServices {
 public:
  // Opens a local page (an HTML help page) with the default browser.
  static OpenPageResult OpenHelpPage(const wxString& path);

  // Replaces the launcher (default: wxLaunchDefaultBrowser) for tests; an
  // empty function restores it. Returns the previous launcher.
  using Launcher = std::function<bool(const wxString& url)>;
  static Launcher SetLauncher(Launcher launcher);
};
