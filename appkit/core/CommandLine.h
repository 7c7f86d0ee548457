// KitCommandLine: what the programs take on their command line: a file to open, and -h or --help.
#pragma once

#include <string>

// A program's command line: at most one file to open, and -h or --help,
// which asks for the usage and ends the program before it opens a window
// (no display is needed for it).
struct KIT_USAGE {
  const char* program;   // the program's file name ("Orvexapp")
  const char* file;      // the file's name in the usage line ("swing")
  const char* fileHelp;  // what the file may be, and what happens without one
};

// The usage: its line, then one line for each option and argument.
std::string KitUsageText(const KIT_USAGE& usage);

// Whether the arguments after the program's own name ask for the usage:
// -h or --help anywhere before a "--" (after it every word is a file's name).
bool KitAsksForUsage(int argc, const char* const* argv);
