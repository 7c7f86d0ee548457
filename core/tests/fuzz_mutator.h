// MUTATOR: deterministic byte and text changes of the kind that break readers, for the fuzz regression drivers.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fuzz_mutator {

// Byte and text changes of the kind that break readers: wrong counts and
// indices, cut records, lost separators. Deterministic for a given engine.
class MUTATOR {
 public:
  explicit MUTATOR(std::uint32_t seed) : m_random(seed) {}

  std::string Mutate(std::string input, const std::string& other) {
    const int changes = 1 + int(Pick(4));
    for (int i = 0; i < changes; ++i) MutateOnce(input, other);
    return input;
  }

 private:
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::size_t(m_random() % n); }

  void MutateOnce(std::string& s, const std::string& other) {
    static const char kBytes[] = {'\0', '\xff', '\x7f', '\x80', '\x01', '-', '0', '9', ' ', '\n', '\r', '/', '.', '\t'};
    static const char* const kTokens[] = {"-1", "0",   "2147483647", "-2147483648", "99999999999", "1e39", "nan",
                                          "//", "/",   " ",          "\n",          "\r\n",        "f",    "v ",
                                          "-9", "512", "RMAP 1\n",   "newmtl ",     "usemtl x\n",  ")",    "COLOR"};
    static const std::int32_t kInts[] = {0, -1, 1, 0x7fffffff, std::int32_t(0x80000000), 0x10000, 0x40000000, 60};
    switch (Pick(8)) {
      case 0:  // one bit
        if (!s.empty()) s[Pick(s.size())] ^= char(1u << Pick(8));
        break;
      case 1:  // one byte
        if (!s.empty()) s[Pick(s.size())] = kBytes[Pick(sizeof kBytes)];
        break;
      case 2:  // a token put in
        s.insert(Pick(s.size() + 1), kTokens[Pick(std::size(kTokens))]);
        break;
      case 3:  // a run taken out
        if (!s.empty()) {
          const std::size_t at = Pick(s.size());
          s.erase(at, 1 + Pick(16));
        }
        break;
      case 4:  // a run repeated
        if (!s.empty()) {
          const std::size_t at = Pick(s.size());
          s.insert(Pick(s.size() + 1), s.substr(at, 1 + Pick(64)));
        }
        break;
      case 5:  // cut short
        s.resize(Pick(s.size() + 1));
        break;
      case 6:  // a little-endian integer over four bytes
        if (s.size() >= 4) {
          const std::int32_t value = kInts[Pick(std::size(kInts))];
          std::memcpy(&s[Pick(s.size() - 3)], &value, 4);
        }
        break;
      default:  // a piece of another input
        if (!other.empty()) {
          const std::size_t at = Pick(other.size());
          s.insert(Pick(s.size() + 1), other.substr(at, 1 + Pick(128)));
        }
        break;
    }
  }

  std::mt19937 m_random;
};

// Calls run(input, what) on every seed, then on `mutations` mutations of
// them (each may take a piece of another seed), stopping early once the
// running test has failed. `what` names the input for a failure message.
template <class RUN>
void RunOverMutations(const std::vector<std::string>& seeds, int mutations, std::uint32_t seed, RUN run) {
  for (std::size_t i = 0; i < seeds.size(); ++i) run(seeds[i], "seed " + std::to_string(i));
  if (seeds.empty()) return;
  MUTATOR mutator(seed);
  for (int m = 0; m < mutations && !testing::Test::HasFailure(); ++m) {
    const std::string& base = seeds[std::size_t(m) % seeds.size()];
    const std::string& other = seeds[std::size_t(m) / seeds.size() % seeds.size()];
    run(mutator.Mutate(base, other), "mutation " + std::to_string(m));
  }
}

}  // namespace fuzz_mutator
