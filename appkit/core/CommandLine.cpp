// KitCommandLine: the programs' usage text, their one option and the files they are given.
#include "appkit/core/CommandLine.h"

#include <cstring>

// Sorts a program's words into options and file names, and composes the text for help or an
// unknown option. KitReadCommandLine does the parsing and prints nothing; KitAsksForUsage runs it
// and keeps only the usage flag. KitUnknownOptionText puts its error line before the text from
// KitUsageText.
std::string KitUsageText(const KIT_USAGE& usage) {
  const std::string file = usage.file;
  // The options' names in one column, their help beside them.
  constexpr size_t kColumn = 14;
  const auto line = [&](const std::string& name, const std::string& help) {
    std::string text = "  " + name;
    // "  -h, --help" is 12 characters and gets 2 spaces; a name that reaches the column still gets
    // one.
    text.append(text.size() < kColumn ? kColumn - text.size() : 1, ' ');
    return text + help + "\n";
  };
  return "Usage: " + std::string(usage.program) + " [-h] [" + file + "...]\n" +
         line("-h, --help", "show this help and exit") + line(file, usage.fileHelp);
}

std::string KitUnknownOptionText(const KIT_USAGE& usage, const std::string& option) {
  return std::string(usage.program) + ": unknown option '" + option + "'\n" + KitUsageText(usage);
}

KIT_COMMAND_LINE KitReadCommandLine(int argc, const char* const* argv) {
  KIT_COMMAND_LINE line;
  bool options = true;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const char* word = argv[i];
    // Only the first "--" is swallowed; a second one is taken as a file name.
    if (options && std::strcmp(word, "--") == 0) {
      options = false;
    } else if (options && (std::strcmp(word, "-h") == 0 || std::strcmp(word, "--help") == 0)) {
      line.usage = true;
    } else if (options && word[0] == '-' && word[1] != '\0') {
      // Reading goes on after an unknown option, so a later -h still sets usage.
      if (line.unknownOption.empty()) line.unknownOption = word;
    } else {
      line.files.emplace_back(word);
    }
  }
  return line;
}

bool KitAsksForUsage(int argc, const char* const* argv) { return KitReadCommandLine(argc, argv).usage; }
