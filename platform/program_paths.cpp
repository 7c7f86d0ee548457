// ProgramPaths: the program folder and the data paths built from it.
#include "platform/program_paths.h"

#include <vector>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

wxString ProgramPaths::GetProgramFolder() {
  wxString root;
  if (wxGetEnv("ORVEX_DATA_ROOT", &root) && !root.empty()) {
    // A root ending in "/" is fine: "/opt/x/" gives "/opt/x//bin/", which Normalise turns into
    // "/opt/x/bin/".
    return Normalise(ToSlashes(root) + "/bin/");
  }
  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  wxString folder = exe.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
  return ToSlashes(folder);
}

wxString ProgramPaths::MakeDataPath(const wxString& relative) {
  return Join(GetProgramFolder(), relative);
}

wxString ProgramPaths::Join(const wxString& folder, const wxString& relative) {
  const wxString rel = ToSlashes(relative);
  // Tested after the slashes are mapped, so "\files" counts as absolute too.
  if (rel.StartsWith("/")) return Normalise(rel);
  wxString base = ToSlashes(folder);
  // An empty folder gets no "/", which would make the relative path absolute.
  if (!base.empty() && !base.EndsWith("/")) base += "/";
  return Normalise(base + rel);
}

wxString ProgramPaths::ToSlashes(const wxString& path) {
  wxString out = path;
  out.Replace("\\", "/");
  return out;
}

wxString ProgramPaths::Normalise(const wxString& path) {
  if (path.empty()) return path;
  const bool absolute = path.StartsWith("/");
  // Noted before splitting, which loses it; a final "." or ".." names a folder too, so "/a/b/.."
  // gives "/a/".
  const bool trailing = path.EndsWith("/") || path.EndsWith("/.") || path.EndsWith("/..");
  std::vector<wxString> parts;
  wxString segment;
  auto flush = [&]() {
    if (segment.empty() || segment == ".") {
      // nothing
    } else if (segment == "..") {
      // A kept ".." must not be cancelled by the next one: "a/../../b" becomes "../b".
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(segment);  // above a relative start: kept
      }                            // above the root: dropped, as the system does
    } else {
      parts.push_back(segment);
    }
    segment.clear();
  };
  for (const wxUniChar c : path) {
    if (c == '/') {
      flush();
    } else {
      segment += c;
    }
  }
  // The last segment has no "/" after it to flush it.
  flush();
  wxString out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += "/";
    out += parts[i];
  }
  // Without parts, "/" would become "//", and "a/.." would become "/" instead of ".".
  if (trailing && !parts.empty()) out += "/";
  if (out.empty()) out = ".";
  if (out == "./") out = ".";
  return out;
}
