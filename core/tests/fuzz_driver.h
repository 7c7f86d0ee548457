// The suite's fuzz driver: runs a reader's fuzz entry point over fixtures and a
// fixed set of seeded mutations of them, so that gcc builds (which have no
// libFuzzer) exercise every entry point too.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/tests/core_test_support.h"

namespace fuzz_driver {

using BYTES = std::string;

// Byte and text changes of the kind that break readers: wrong counts and
// indices, cut records, lost separators. Deterministic for a given engine.
class MUTATOR {
 public:
  explicit MUTATOR(std::uint32_t seed) : m_random(seed) {}

  BYTES Mutate(BYTES input, const BYTES& other) {
    const int changes = 1 + int(Pick(4));
    for (int i = 0; i < changes; ++i) MutateOnce(input, other);
    return input;
  }

 private:
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::size_t(m_random() % n); }

  void MutateOnce(BYTES& s, const BYTES& other) {
    static const char kBytes[] = {'\0', '\xff', '\x7f', '\x80', '\x01', '-', '0', '9', ' ', '\n', '\r', '/', '.', '\t'};
    static const char* const kTokens[] = {"-1", "0",   "2147483647", "-2147483648", "99999999999", "1e39", "nan",
                                          "//", "/",   " ",          "\n",          "\r\n",        "f",    "v ",
                                          "-9", "512", "RMAP 1\n",   "newmtl ",     "usemtl x\n",  ")",    "COLOR",
                                          "\t\t", "1e10", "238.0", "OBJECT ", "##", "DEVT", "RC3D", "mm"};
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

// Sends the standard error stream (libtiff's messages about broken files) to
// a scratch file while alive; the file goes when the run ends well, and keeps
// a sanitizer's report when it does not.
class STDERR_TO_FILE {
 public:
  explicit STDERR_TO_FILE(const std::string& path) : m_path(path), m_saved(dup(2)) {
    std::fprintf(stderr, "standard error goes to %s meanwhile\n", path.c_str());
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      dup2(file, 2);
      close(file);
    }
  }
  ~STDERR_TO_FILE() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
    std::remove(m_path.c_str());
  }

 private:
  std::string m_path;
  int m_saved;
};

struct ENTRY {
  const char* name;
  int (*run)(const std::uint8_t*, std::size_t);
  std::vector<std::string> fixtures;  // paths
  std::vector<BYTES> inlineSeeds;
  int mutations = 1500;  // fewer for readers that take long over one input
};

// Runs the entry point on every seed, then on mutations; an exception that
// leaves it (every reader failure is caught inside; an entry point throws
// when what it read breaks a promise) fails the test with its message and
// names the input, written into failedFolder, to look at again.
inline void RunEntry(const ENTRY& entry, std::uint32_t seed, const std::string& failedFolder) {
  const int mutations = entry.mutations;
  std::vector<BYTES> seeds = entry.inlineSeeds;
  for (const std::string& fixture : entry.fixtures) {
    seeds.push_back(ReadFileBytes(fixture));
    ASSERT_FALSE(seeds.back().empty()) << fixture;
  }
  auto run = [&](const BYTES& input, const std::string& what) {
    std::string thrown;
    try {
      entry.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
      return;
    } catch (const std::exception& e) {
      thrown = std::string(" (") + e.what() + ")";
    } catch (...) {
    }
    const std::string path = failedFolder + "/" + entry.name + ".failed";
    std::ofstream(path, std::ios::binary) << input;
    ADD_FAILURE() << entry.name << ": " << what << " threw" << thrown << "; input in " << path;
  };
  for (std::size_t i = 0; i < seeds.size(); ++i) run(seeds[i], "seed " + std::to_string(i));
  MUTATOR mutator(seed);
  for (int m = 0; m < mutations && !testing::Test::HasFailure(); ++m) {
    const BYTES& base = seeds[std::size_t(m) % seeds.size()];
    const BYTES& other = seeds[std::size_t(m) / seeds.size() % seeds.size()];
    run(mutator.Mutate(base, other), "mutation " + std::to_string(m));
  }
}

// Each entry in turn, the seed of its mutations counting up from seed.
template <std::size_t N>
void RunEntries(const ENTRY (&entries)[N], std::uint32_t seed, const std::string& failedFolder) {
  for (const ENTRY& entry : entries) {
    SCOPED_TRACE(entry.name);
    RunEntry(entry, seed++, failedFolder);
  }
}

}  // namespace fuzz_driver
