// KitClock: the time a program's playback reads and waits on, steady or set by hand.
#pragma once

#include <chrono>

// A monotonic clock in milliseconds. Playback asks Now() when the next frame
// is due, so that a wait never blocks the event loop; Sleep(ms) is for code
// that must wait where it stands (a scripted run). Time only goes forward.
class KitClock {
 public:
  using Ms = std::chrono::milliseconds;

  virtual ~KitClock() = default;
  // Milliseconds since an origin of the clock's own.
  virtual Ms Now() const = 0;
  // Waits ms (nothing for 0 or less).
  virtual void Sleep(Ms ms) = 0;

  // The clock of the running program: std::chrono::steady_clock.
  static KitClock& GetSteady();
};

// std::chrono::steady_clock; Sleep blocks the calling thread.
class KitSteadyClock : public KitClock {
 public:
  Ms Now() const override;
  void Sleep(Ms ms) override;
};

// A clock that moves only when told: Advance, or Sleep, which returns at once
// having moved the time on. For tests and scripted lessons.
class KitManualClock : public KitClock {
 public:
  Ms Now() const override { return m_now; }
  void Sleep(Ms ms) override { Advance(ms); }
  void Advance(Ms ms) {
    if (ms.count() > 0) m_now += ms;
  }

 private:
  Ms m_now{0};
};
