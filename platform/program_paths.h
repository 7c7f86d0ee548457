// ProgramPaths: the program folder and the data paths built from it.
#pragma once

#include <wx/string.h>

// The programs find their data beside their own folder: a path such as
// "..\files\materials\materials.d" is appended to the program folder. Here
// backslashes become '/', and "name/.." pairs are removed from the text
// itself, so a path is found even when a folder it passes through is missing.
//
// ORVEX_DATA_ROOT, when set, stands for the top of an installation (the folder
// holding bin/, files/ and help/): the program folder is then taken to be
// $ORVEX_DATA_ROOT/bin/, whatever the executable's real place. Tests use it.
class ProgramPaths {
 public:
  // The folder of the running executable (or the override), ending in '/'.
  static wxString GetProgramFolder();
  // GetProgramFolder() + relative, made a clean path.
  static wxString MakeDataPath(const wxString& relative);
  // folder + relative with '\' mapped to '/' and "." and "name/.." removed.
  // An absolute relative part replaces the folder.
  static wxString Join(const wxString& folder, const wxString& relative);
  // '\' mapped to '/'.
  static wxString ToSlashes(const wxString& path);
  // "." segments, doubled slashes and "name/.." pairs removed; a leading "/"
  // and leading ".." of a relative path are kept; a trailing '/' is kept.
  static wxString Normalise(const wxString& path);
};
