// The programs' command line: which arguments ask for the usage, and the usage's lines.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/core/CommandLine.h"

namespace {

TEST(KitCommandLine, HelpAsksForTheUsageAnywhereBeforeADoubleDash) {
  const struct {
    std::vector<const char*> arguments;  // after the program's name
    bool asks;
  } cases[] = {
      {{}, false},
      {{"--help"}, true},
      {{"-h"}, true},
      {{"swing.ovx"}, false},
      {{"swing.ovx", "--help"}, true},
      {{"--", "--help"}, false},  // a file named --help
      {{"--helpme"}, false},
      {{"-help"}, false},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"Orvexapp"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string shown;
    for (const char* a : c.arguments) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(KitAsksForUsage(int(argv.size()), argv.data()), c.asks);
  }
}

// Each word is an option known or not, or a file's name, taken as the bytes
// given: an unknown option is named (the first of them), a word that is not
// UTF-8 is a file like any other.
TEST(KitCommandLine, WordsAreTheUsageAnUnknownOptionOrFilesInTheirOrder) {
  const struct {
    std::vector<const char*> arguments;  // after the program's name
    bool usage;
    std::string unknown;
    std::vector<std::string> files;
  } cases[] = {
      {{}, false, "", {}},
      {{"swing.ovx"}, false, "", {"swing.ovx"}},
      {{"--bogus"}, false, "--bogus", {}},
      {{"-z"}, false, "-z", {}},
      {{"a.ovx", "-z", "--bogus"}, false, "-z", {"a.ovx"}},
      {{"--bogus", "--help"}, true, "--bogus", {}},
      {{"-"}, false, "", {"-"}},
      {{"--", "--bogus", "-h", "--"}, false, "", {"--bogus", "-h", "--"}},
      {{"\xB5", "\xE8"}, false, "", {"\xB5", "\xE8"}},
      {{"J\xFCrgen/caf\xE9.ovx", "b.ksx"}, false, "", {"J\xFCrgen/caf\xE9.ovx", "b.ksx"}},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"Kestromapp"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string shown;
    for (const char* a : c.arguments) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const KIT_COMMAND_LINE line = KitReadCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(line.usage, c.usage);
    EXPECT_EQ(line.unknownOption, c.unknown);
    EXPECT_EQ(line.files, c.files);
  }
}

TEST(KitCommandLine, TheUsageIsItsLineThenOneLineForEachOptionAndTheFile) {
  const KIT_USAGE usage{"Kestromapp", "file", "a kick (.ksx) or notes (.rtf, .txt) to open"};
  std::istringstream text(KitUsageText(usage));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Usage: Kestromapp [-h] [file...]",
                                             "  -h, --help  show this help and exit",
                                             "  file        a kick (.ksx) or notes (.rtf, .txt) to open"}));
  // An unknown option: named on its own line, then the usage.
  EXPECT_EQ(KitUnknownOptionText(usage, "--bogus"), "Kestromapp: unknown option '--bogus'\n" + KitUsageText(usage));
}

}  // namespace
