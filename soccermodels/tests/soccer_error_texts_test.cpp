// Every code the soccer body models can record on their error stack has a line in the shared error-text file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bodymodel/human_model.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The codes the error-text file has a line for, as the soccer reporter reads
// it: a line of at least three tokens whose first token is the code.
std::map<int, std::string> ErrorTextLines() {
  std::map<int, std::string> lines;
  std::istringstream in(ReadText(fs::path(ORVEX_SOURCE_DIR) / "data/files/error/englishErrorFile.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream tokens(line);
    std::vector<std::string> words;
    for (std::string word; tokens >> word;) words.push_back(word);
    if (words.size() < 3 || words[0].find_first_not_of("0123456789") != std::string::npos) continue;
    lines[std::stoi(words[0])] = line;
  }
  return lines;
}

// The names of HUMAN_MODEL::ERROR_CODE with their values, from its header.
std::map<std::string, int> ErrorCodeNames() {
  const std::string header = ReadText(fs::path(ORVEX_SOURCE_DIR) / "bodymodel/human_model.h");
  const size_t begin = header.find("enum ERROR_CODE {");
  const size_t end = header.find("};", begin);
  std::map<std::string, int> names;
  std::istringstream in(header.substr(begin, end - begin));
  std::string line;
  while (std::getline(in, line)) {
    const size_t k = line.find(" k"), equals = line.find('=');
    if (k == std::string::npos || equals == std::string::npos) continue;
    const size_t nameEnd = line.find_first_of(" =", k + 1);
    names[line.substr(k + 1, nameEnd - k - 1)] = std::stoi(line.substr(equals + 1));
  }
  return names;
}

// The argument of every RecordError( and Push(0, call in the sources of a
// module (tests and fuzz targets left out), as written.
std::vector<std::string> RecordedArguments(const char* module) {
  std::vector<std::string> arguments;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORVEX_SOURCE_DIR) / module)) {
    const std::string path = entry.path().generic_string();
    if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos ||
        path.find("/fuzz/") != std::string::npos)
      continue;
    const std::string text = ReadText(entry.path());
    for (const std::string call : {"RecordError(", "m_errors.Push(0, "}) {
      for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        const size_t first = at + call.size();
        const size_t last = text.find_first_of(",)", first);
        arguments.push_back(text.substr(first, last - first));
      }
    }
  }
  return arguments;
}

TEST(SoccerErrorTexts, EveryCodeTheSoccerBodyModelsRecordHasALine) {
  const std::map<std::string, int> names = ErrorCodeNames();
  ASSERT_GE(names.size(), 12u) << "the enum was not found";
  // Arguments that are variables, and the codes they carry: a caught
  // ERROR_EXCEPTION of the core (9002 for a zero-length direction), the
  // multibody failure code the soccer models set, the derivative point
  // lookups' and the subject information's failures.
  const std::map<std::string, std::set<int>> variables = {
      {"e.code", {9002}},
      {"m_sport.multibodyError", {HUMAN_MODEL::kOutOfMemory, HUMAN_MODEL::kBadFrame}},
      {"error", {HUMAN_MODEL::kBadFrame, HUMAN_MODEL::kBadPoint}},
      {"code", {HUMAN_MODEL::kBadMotion}},
  };
  std::set<int> codes;
  for (const char* module : {"soccermodels", "bodymodel"}) {
    for (std::string argument : RecordedArguments(module)) {
      SCOPED_TRACE(std::string(module) + ": " + argument);
      if (argument.rfind("HUMAN_MODEL::", 0) == 0) argument = argument.substr(13);
      if (!argument.empty() && std::isdigit(static_cast<unsigned char>(argument[0]))) {
        codes.insert(std::stoi(argument));
      } else if (names.count(argument)) {
        codes.insert(names.at(argument));
      } else {
        ASSERT_TRUE(variables.count(argument)) << "a recorded code this test does not know";
        codes.insert(variables.at(argument).begin(), variables.at(argument).end());
      }
    }
  }
  EXPECT_TRUE(codes.count(1061) && codes.count(1301) && codes.count(9002)) << "the scan found too little";

  const std::map<int, std::string> lines = ErrorTextLines();
  for (const int code : codes) {
    SCOPED_TRACE(code);
    const auto line = lines.find(code);
    ASSERT_NE(line, lines.end()) << "no line in englishErrorFile.txt";
    // Both programs show these lines: they speak of captures, not swings.
    if (code >= 1000 && code <= 1305) {
      EXPECT_EQ(line->second.find("swing"), std::string::npos) << line->second;
    }
  }
}

}  // namespace
