// FileNames: file names taken as the bytes they are, between the system and the toolkit's strings.
#pragma once

#include <string>

#include <wx/string.h>

// A file's name on Linux is bytes, most often UTF-8 but not always (a name
// made in Latin-1, "caf\xE9.ovx"). The toolkit turns names into strings and
// back with one converter (wxConvFileName: fn_str, wxFile, the file dialog,
// wxFileName); the one it starts with reads such a byte as a character of
// the locale and gives it back as UTF-8, another name. Once KeepBytes has
// run, every name goes through a converter that keeps the bytes: a byte
// that is not UTF-8 stands for itself (a private-use character of its own)
// and comes back as it was.
namespace FileNames {

// Installs the converter that keeps the bytes, when names are UTF-8 (the
// toolkit left its own converter: it installs one for another encoding
// named by G_FILENAME_ENCODING or the locale). Runs once the toolkit has
// started; again, it changes nothing.
void KeepBytes();

// The name of the bytes given (the command line's, a settings file's), and
// the bytes of a name, both through the toolkit's converter.
wxString FromBytes(const std::string& bytes);
std::string ToBytes(const wxString& name);

}  // namespace FileNames
