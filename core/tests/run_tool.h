// Running an installed command-line tool from a test and reading what it
// printed (poppler-utils, unrtf, nm).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace testtool {

// The full path of program on the PATH; empty when it is not there.
inline std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    std::error_code error;
    return std::filesystem::is_regular_file(program, error) ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::string();
}

// arg as one word for the shell, whatever it holds.
inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What becomes of what the tool writes to its standard error.
enum class ERRORS { kKept, kDropped };

// Runs tool (a name found on the PATH, or a path) with args in folder (the
// current one when empty); true with what it printed in *output (its
// standard error too, unless dropped). false with the reason in *output when the tool is
// not there (tools/install-deps.sh installs the ones the tests use) or ends
// with a failure.
inline bool RunTool(const std::string& tool, const std::vector<std::string>& args, std::string* output,
                    ERRORS errors = ERRORS::kKept, const std::string& folder = {}) {
  output->clear();
  const std::string program = FindOnPath(tool);
  if (program.empty()) {
    *output = tool + " is not on the PATH: tools/install-deps.sh installs it";
    return false;
  }
  std::string command = folder.empty() ? std::string() : "cd " + ShellQuoted(folder) + " && ";
  command += ShellQuoted(program);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += errors == ERRORS::kKept ? " 2>&1" : " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *output = "cannot run " + program;
    return false;
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  const int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *output = command + " failed: " + *output;
    return false;
  }
  return true;
}

}  // namespace testtool
