// Reading printed PDF files in tests with poppler-utils (pdftotext, pdfimages, pdfinfo).
#include "platform/tests/pdf_tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pdftest {

namespace {

std::string FindOnPath(const std::string& program) {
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

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

bool RunTool(const std::string& tool, const std::vector<std::string>& args, std::string* output) {
  output->clear();
  const std::string program = FindOnPath(tool);
  if (program.empty()) {
    *output = tool + " is not on the PATH: install poppler-utils (tools/install-deps.sh does)";
    return false;
  }
  std::string command = Quote(program);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " 2>&1";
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

bool ListImages(const std::string& path, std::vector<PDF_IMAGE>* images, std::string* error) {
  images->clear();
  std::string listing;
  if (!RunTool("pdfimages", {"-list", path}, &listing)) {
    *error = listing;
    return false;
  }
  // Two heading lines, then: page num type width height color comp bpc enc
  // interp object ID x-ppi y-ppi size ratio.
  std::istringstream lines(listing);
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
  }
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    PDF_IMAGE image;
    int num = 0, comp = 0, bpc = 0, object = 0, id = 0;
    std::string type, color, enc, interp;
    if (!(fields >> image.page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >> enc >>
          interp >> object >> id >> image.xPpi >> image.yPpi)) {
      *error = "unexpected pdfimages line: " + line;
      return false;
    }
    images->push_back(image);
  }
  return true;
}

std::string FindInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find(part, from);
    if (at == std::string::npos) return "\"" + part + "\" not found (in order) in:\n" + text;
    from = at + part.size();
  }
  return std::string();
}

}  // namespace pdftest
