// KitCommandLine: what the programs take on their command line: files to open, and -h or --help.
#pragma once

#include <string>
#include <vector>

// A program's command line: the files to open, and -h or --help, which
// asks for the usage and ends the program before it opens a window (no
// display is needed for it). Any other word that starts with "-" (but "-"
// itself) before a "--" is an unknown option, which ends the program too,
// with the usage on standard error; after "--" every word is a file's name.
struct KIT_USAGE {
  const char* program;   // the program's file name ("Orvexapp")
  const char* file;      // the file's name in the usage line ("swing")
  const char* fileHelp;  // what the file may be, and what happens without one
};

// What a command line asks for. The files' names are the bytes given, in
// their order: a name need not be UTF-8.
struct KIT_COMMAND_LINE {
  bool usage = false;              // -h or --help before any "--"
  std::string unknownOption;       // the first unknown option; empty: none
  std::vector<std::string> files;  // the files to open
};

// The usage: its line, then one line for each option and argument.
std::string KitUsageText(const KIT_USAGE& usage);
// What the program prints on standard error for an unknown option: a line
// naming it, then the usage.
std::string KitUnknownOptionText(const KIT_USAGE& usage, const std::string& option);

// The arguments after the program's own name (argv[0]).
KIT_COMMAND_LINE KitReadCommandLine(int argc, const char* const* argv);

// Whether the arguments after the program's own name ask for the usage:
// -h or --help anywhere before a "--" (after it every word is a file's name).
bool KitAsksForUsage(int argc, const char* const* argv);
