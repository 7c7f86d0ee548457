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

TEST(KitCommandLine, TheUsageIsItsLineThenOneLineForEachOptionAndTheFile) {
  const KIT_USAGE usage{"Kestromapp", "file", "a kick (.ksx) or notes (.rtf, .txt) to open"};
  std::istringstream text(KitUsageText(usage));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Usage: Kestromapp [-h] [file]",
                                             "  -h, --help  show this help and exit",
                                             "  file        a kick (.ksx) or notes (.rtf, .txt) to open"}));
}

}  // namespace
