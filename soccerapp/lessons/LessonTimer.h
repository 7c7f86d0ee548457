// CTimer: the stopwatch that times a lesson, on std::chrono::steady_clock or on a kit clock.
#pragma once

#include <chrono>

class KitClock;

// Start and Stop take readings; GetSeconds is the time between the last two.
// Stop may be called any number of times after one Start (each takes a new
// reading, the start stays). Both readings are 0 before the first Start.
//
// Without a clock the readings come from std::chrono::steady_clock
// (nanoseconds); with one, from KitClock::Now() (milliseconds), so that a
// hand-set clock drives a lesson in tests. The clock is not owned.
class CTimer {
 public:
  CTimer() = default;
  explicit CTimer(const KitClock* clock) : m_pClock(clock) {}

  void Start() { m_start = m_stop = Read(); }
  void Stop() { m_stop = Read(); }
  // Seconds from the start reading to the stop reading.
  double GetSeconds() const { return std::chrono::duration<double>(m_stop - m_start).count(); }

 private:
  std::chrono::nanoseconds Read() const;

  const KitClock* m_pClock = nullptr;
  std::chrono::nanoseconds m_start{0};
  std::chrono::nanoseconds m_stop{0};
};
