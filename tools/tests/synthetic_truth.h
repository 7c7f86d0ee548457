// SYNTHETIC_TRUTH: the truth file of a generated capture (the "key=value" lines
// the generators write beside it), read back by the tests that check a model
// against what the capture was scripted with.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

struct SYNTHETIC_TRUTH {
  std::map<std::string, std::string> values;  // the single "key=value" lines, the first of a key kept

  // A value as a number; a missing key fails the test and reads 0.
  double Number(const std::string& key) const {
    const auto it = values.find(key);
    EXPECT_NE(it, values.end()) << key;
    return it == values.end() ? 0.0 : std::atof(it->second.c_str());
  }
};

// Reads the file at path into truth. A line whose key `listed` takes (true)
// goes to it, its value as fields; the others go into truth.values. A file
// that cannot be opened fails the test.
inline void ReadSyntheticTruth(const std::string& path, SYNTHETIC_TRUTH& truth,
                               const std::function<bool(const std::string& key, std::istringstream& fields)>& listed) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    std::istringstream fields(value);
    if (!listed(key, fields)) truth.values.emplace(key, value);
  }
}
