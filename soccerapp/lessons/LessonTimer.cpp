// CTimer: readings of the steady clock or of the kit clock it was given.
#include "soccerapp/lessons/LessonTimer.h"

#include "appkit/core/KitClock.h"

std::chrono::nanoseconds CTimer::Read() const {
  if (m_pClock != nullptr) return m_pClock->Now();
  return std::chrono::steady_clock::now().time_since_epoch();
}
