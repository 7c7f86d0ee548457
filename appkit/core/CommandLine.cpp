// KitCommandLine: the programs' usage text and the one option they take.
#include "appkit/core/CommandLine.h"

#include <cstring>

std::string KitUsageText(const KIT_USAGE& usage) {
  const std::string file = usage.file;
  // The options' names in one column, their help beside them.
  constexpr size_t kColumn = 14;
  const auto line = [&](const std::string& name, const std::string& help) {
    std::string text = "  " + name;
    text.append(text.size() < kColumn ? kColumn - text.size() : 1, ' ');
    return text + help + "\n";
  };
  return "Usage: " + std::string(usage.program) + " [-h] [" + file + "]\n" +
         line("-h, --help", "show this help and exit") + line(file, usage.fileHelp);
}

bool KitAsksForUsage(int argc, const char* const* argv) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return true;
  }
  return false;
}
