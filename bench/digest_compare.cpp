// Compares two dumps written by model_digest --dump, for a change that is
// allowed to reorder arithmetic: each query line must have the same name,
// answers and value count in both, and each value may differ from the old one
// by at most the tolerance relative to the largest magnitude of its line (a
// point's three coordinates, a segment's sixteen elements, ...). Prints, per
// kind of query, the number of values that differ at all and the largest
// relative difference, with the line where it lies.
//
// Usage: digest_compare OLD NEW [--tolerance T]   (default 1e-9)
// Exit status 0 when NEW is within the tolerance of OLD, 1 when not, 2 when
// the files cannot be read or compared.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct QUERY {
  std::string head;                 // "what a b:"
  std::vector<std::string> answers;  // "ok" / "no" in the order written
  std::vector<double> values;
};

bool ParseLine(const std::string& line, QUERY& q) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  q.head = line.substr(0, colon + 1);
  std::istringstream rest(line.substr(colon + 1));
  for (std::string token; rest >> token;) {
    if (token == "ok" || token == "no") {
      q.answers.push_back(token);
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || *end != '\0') return false;
    q.values.push_back(v);
  }
  return true;
}

struct KIND {
  long differing = 0;
  double worst = 0.0;
  std::string where;
};

bool SameValue(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

int main(int argc, char** argv) {
  double tolerance = 1e-9;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tolerance") == 0 && i + 1 < argc) {
      tolerance = std::atof(argv[++i]);
      continue;
    }
    files.push_back(argv[i]);
  }
  if (files.size() != 2 || !(tolerance >= 0.0)) {
    std::fprintf(stderr, "usage: %s OLD NEW [--tolerance T]\n", argv[0]);
    return 2;
  }
  std::ifstream oldFile(files[0]);
  std::ifstream newFile(files[1]);
  if (!oldFile || !newFile) {
    std::fprintf(stderr, "cannot read %s\n", !oldFile ? files[0] : files[1]);
    return 2;
  }
  std::map<std::string, KIND> kinds;
  long lineNumber = 0;
  bool within = true;
  std::string oldLine;
  std::string newLine;
  for (;;) {
    const bool moreOld = bool(std::getline(oldFile, oldLine));
    const bool moreNew = bool(std::getline(newFile, newLine));
    if (!moreOld || !moreNew) {
      if (moreOld != moreNew) {
        std::printf("line %ld: one dump ends before the other\n", lineNumber + 1);
        return 1;
      }
      break;
    }
    ++lineNumber;
    QUERY a;
    QUERY b;
    if (!ParseLine(oldLine, a) || !ParseLine(newLine, b)) {
      std::fprintf(stderr, "line %ld: not a dump line\n", lineNumber);
      return 2;
    }
    if (a.head != b.head || a.answers != b.answers || a.values.size() != b.values.size()) {
      std::printf("line %ld: the queries differ:\n  %s\n  %s\n", lineNumber, oldLine.c_str(),
                  newLine.c_str());
      within = false;
      continue;
    }
    const std::string kind = a.head.substr(0, a.head.find(' '));
    KIND& k = kinds[kind];
    double scale = 0.0;
    for (double v : a.values)
      if (std::isfinite(v)) scale = std::max(scale, std::fabs(v));
    for (size_t i = 0; i < a.values.size(); ++i) {
      if (SameValue(a.values[i], b.values[i])) continue;
      ++k.differing;
      const double d = std::fabs(a.values[i] - b.values[i]);
      const double relative = scale > 0.0 && std::isfinite(d) ? d / scale : INFINITY;
      if (relative > k.worst) {
        k.worst = relative;
        k.where = "line " + std::to_string(lineNumber) + " (" + a.head + ")";
      }
      if (!(relative <= tolerance)) within = false;
    }
  }
  for (const auto& [name, k] : kinds) {
    if (k.differing == 0) {
      std::printf("%-12s same\n", name.c_str());
      continue;
    }
    std::printf("%-12s %ld values differ, largest relative %.3g at %s\n", name.c_str(), k.differing,
                k.worst, k.where.c_str());
  }
  std::printf("%s (tolerance %g, %ld lines)\n", within ? "within" : "NOT within", tolerance,
              lineNumber);
  return within ? 0 : 1;
}
