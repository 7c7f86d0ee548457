// ToolkitLogCheck: a warning or critical the toolkit logs (GTK, GDK, GLib) fails the test binary that caused it.
#include "platform/tests/toolkit_log_check.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include <glib.h>
#include <gtest/gtest.h>

namespace guitest {

// Puts a writer of its own into GLib's log, so that warnings, criticals and errors count as test
// failures. The writer compares such a message with the lines let through at run time, then with
// the fixed noise list. What matches neither fails the running test or, between tests, is stored
// until the exit status is worked out. A mutex guards each of the two growing lists, since GLib
// calls the writer on whichever thread logs.
const std::vector<TOOLKIT_LOG_LINE>& ToolkitNoise() {
  static const std::vector<TOOLKIT_LOG_LINE> noise = {};
  return noise;
}

// A null or empty domain is named in words: (nullptr, "WARNING", "x") gives "(no domain)-WARNING:
// x".
std::string FormatToolkitLine(const char* domain, const char* level, const char* message) {
  return std::string(domain != nullptr && *domain != '\0' ? domain : "(no domain)") + "-" + level + ": " +
         (message != nullptr ? message : "");
}

namespace {

std::mutex g_outsideMutex;
std::vector<std::string> g_outside;

std::mutex g_letThroughMutex;
std::vector<TOOLKIT_LOG_LINE> g_letThrough;

// Tests bits, the most severe first. What is neither error nor critical comes out as WARNING, so
// the caller must have filtered the levels before.
const char* LevelName(GLogLevelFlags level) {
  if (level & G_LOG_LEVEL_ERROR) return "ERROR";
  if (level & G_LOG_LEVEL_CRITICAL) return "CRITICAL";
  return "WARNING";
}

bool IsSame(const TOOLKIT_LOG_LINE& line, const std::string& domain, const std::string& message) {
  return line.domain == domain && line.message == message;
}

bool IsNoise(const std::string& domain, const std::string& message) {
  for (const TOOLKIT_LOG_LINE& line : ToolkitNoise()) {
    if (IsSame(line, domain, message)) return true;
  }
  return false;
}

bool IsLetThrough(const std::string& domain, const std::string& message) {
  const std::lock_guard<std::mutex> lock(g_letThroughMutex);
  for (const TOOLKIT_LOG_LINE& line : g_letThrough) {
    if (IsSame(line, domain, message)) return true;
  }
  return false;
}

// A field's text: GLib gives a length, or -1 for a text that ends with a nul.
std::string FieldText(const GLogField& field) {
  const auto* text = static_cast<const char*>(field.value);
  if (text == nullptr) return {};
  return field.length < 0 ? std::string(text) : std::string(text, size_t(field.length));
}

GLogWriterOutput CheckAndWrite(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    std::string domain, message;
    // Fields are found by key, not position; a missing one leaves its string empty.
    for (gsize i = 0; i < count; ++i) {
      if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = FieldText(fields[i]);
      if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = FieldText(fields[i]);
    }
    // A line this process lets through is known to it: it is not printed.
    if (IsLetThrough(domain, message)) return G_LOG_WRITER_HANDLED;
    if (!IsNoise(domain, message)) {
      const std::string line = FormatToolkitLine(domain.c_str(), LevelName(level), message.c_str());
      if (testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << "the toolkit logged " << line;
      } else {
        // Held for the push only, and released before the default writer runs.
        const std::lock_guard<std::mutex> lock(g_outsideMutex);
        g_outside.push_back(line);
      }
    }
  }
  // Noise arrives here too: it is spared the failure, not the printing.
  return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

void LetThroughToolkitLine(TOOLKIT_LOG_LINE line) {
  const std::lock_guard<std::mutex> lock(g_letThroughMutex);
  g_letThrough.push_back(std::move(line));
}

void FailOnToolkitWarnings() { g_log_set_writer_func(CheckAndWrite, nullptr, nullptr); }

std::vector<std::string> ToolkitLinesOutsideTests() {
  const std::lock_guard<std::mutex> lock(g_outsideMutex);
  // The copy is made under the lock, so callers can walk it while other threads log.
  return g_outside;
}

// Call it once the toolkit has shut down, or lines logged while it ends are missed. A result of 0
// with one stored line becomes 1.
int ResultWithToolkitLines(int result) {
  const std::vector<std::string> lines = ToolkitLinesOutsideTests();
  for (const std::string& line : lines) {
    std::fprintf(stderr, "the toolkit logged, outside any test: %s\n", line.c_str());
  }
  return lines.empty() ? result : 1;
}

}  // namespace guitest
