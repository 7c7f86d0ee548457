// KitClock: the steady clock of the running program.
#include "appkit/core/KitClock.h"

#include <thread>

KitClock& KitClock::GetSteady() {
  static KitSteadyClock clock;
  return clock;
}

KitClock::Ms KitSteadyClock::Now() const {
  return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch());
}

void KitSteadyClock::Sleep(Ms ms) {
  if (ms.count() > 0) std::this_thread::sleep_for(ms);
}
