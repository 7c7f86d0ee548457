// FileNames: file names taken as the bytes they are, between the system and the toolkit's strings.
#pragma once

#include <string>

#include <wx/string.h>

// A file's name on Linux is bytes, most often UTF-8 but not always (a name
// made in Latin-1, "caf\xE9.ovx"). The toolkit turns names into strings and
// back with one converter (wxConvFileName: fn_str, wxFile, the file dialog,
// wxFileName); the one it starts with reads such a byte as a character of
// the locale and gives it back as UTF-8, another name. Once KeepBytes has
// run, every name goes through a converter that keeps the bytes.
//
// The bytes are read as strict UTF-8: a byte that is not part of a
// well-formed sequence (a lone "\xE9", a sequence past U+10FFFF such as
// "\xF4\x90\x80\x80", a surrogate "\xED\xA0\x80", an overlong form, the old
// 5- and 6-byte forms) stands for itself as the character kByteMark + the
// byte (U+100080 to U+1000FF, private use), and comes back as that one
// byte. Those characters themselves, spelt in UTF-8, are read byte by byte
// too, so every name comes back as the bytes it was.
namespace FileNames {

// The characters that stand for a byte: kByteMark + 0x80 ... kByteMark + 0xFF.
constexpr wxUint32 kByteMark = 0x100000;

// Installs the converter that keeps the bytes, in place of the toolkit's,
// when names are UTF-8 (the toolkit's converter is left for another
// encoding named by G_FILENAME_ENCODING or the locale). Runs once the
// toolkit has started; again, it changes nothing.
void KeepBytes();

// The name of the bytes given (the command line's, a settings file's), and
// the bytes of a name, both through the toolkit's converter.
wxString FromBytes(const std::string& bytes);
std::string ToBytes(const wxString& name);

// The same conversions through the converter that keeps the bytes, whichever
// the toolkit uses.
wxString DecodeBytes(const std::string& bytes);
std::string EncodeBytes(const wxString& name);

// A name (or a text naming one) as a user reads it: each character that
// stands for a byte shown as the replacement mark U+FFFD, as the GTK file
// chooser shows such names; every other character as it is. For showing
// only: the file is still opened by its name.
wxString Readable(const wxString& text);

// A text held as bytes (a message of the window-free code that names a file
// by its bytes) as a user reads it: its UTF-8 characters as they are, every
// other byte a replacement mark; never empty for want of UTF-8.
wxString ReadableBytes(const std::string& bytes);

// A save dialog's chooser takes the name it proposes as UTF-8 text: a name
// that is not UTF-8 is proposed as Readable shows it. The path chosen is
// then the proposed path itself, by its bytes, when the user kept that
// readable name in the proposed folder; else it is the path chosen.
wxString ProposedName(const wxString& path);
wxString KeptPath(const wxString& chosen, const wxString& proposed);

}  // namespace FileNames
