// Reads the reference values kept in core/tests/data (written by
// tools/gen_numerics_golden.py): lines "key v1 v2 ...", '#' starts a comment.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using GoldenValues = std::map<std::string, std::vector<std::vector<double>>>;

// Every line of a key, in file order; folder relative to the source tree.
inline GoldenValues ReadGoldenFile(const std::string& name,
                                   const std::string& folder = "core/tests/data") {
  GoldenValues values;
  const std::string path = std::string(ORVEX_SOURCE_DIR) + "/" + folder + "/" + name;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    std::vector<double> row;
    for (double v; fields >> v;) row.push_back(v);
    values[key].push_back(row);
  }
  return values;
}

// Tolerance relative above 1, absolute below.
inline ::testing::AssertionResult NearScaled(double expected, double actual, double tolerance) {
  const double scale = std::abs(expected) > 1.0 ? std::abs(expected) : 1.0;
  if (std::abs(expected - actual) <= tolerance * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual
                                       << " (difference " << actual - expected << ")";
}
