// HUMAN_MODEL: the event operations, the copy of the event record into another capture, and the keyed marks.
#include <cmath>
#include <new>

#include "bodymodel/capture_file.h"
#include "bodymodel/human_model.h"

EVENT* HUMAN_MODEL::AddEvent(int type, double start, double end, const char* name) {
  return m_events.Add(type, start, end, name);
}

bool HUMAN_MODEL::RemoveEvent(EVENT* event) { return m_events.Remove(event); }

int HUMAN_MODEL::CountEventsOfType(int type) { return m_events.CountOfType(type); }

int HUMAN_MODEL::GetNumEvents() { return m_events.GetCount(); }

bool HUMAN_MODEL::GetEventsOfType(int type, std::vector<EVENT*>* out) {
  if (!out) return false;
  out->clear();
  for (int i = 0; i < m_events.GetCount(); ++i) {
    EVENT* e = m_events.Get(i);
    if (e->GetType() == type) out->push_back(e);
  }
  m_events.SortByStart();
  return true;
}

bool HUMAN_MODEL::GetEvents(std::vector<EVENT*>* out) {
  if (!out) return false;
  out->clear();
  for (int i = 0; i < m_events.GetCount(); ++i) out->push_back(m_events.Get(i));
  m_events.SortByStart();
  return true;
}

bool HUMAN_MODEL::GetEventTimes(EVENT* event, double* start, double* end) {
  if (!event) return false;
  if (start) *start = event->GetStart();
  if (end) *end = event->GetEnd();
  return true;
}

// frame = trunc(t / T + 1).
bool HUMAN_MODEL::GetEventFrames(EVENT* event, int* start, int* end) {
  if (!event) return false;
  double period = 0.0;
  GetFramePeriod(&period);
  if (!(period > 0.0)) return false;
  // A time stored as (frame - 1) x period can land a rounding error below its
  // frame's boundary; a relative 1e-9 of slack keeps the frame.
  const double q0 = event->GetStart() / period + 1.0;
  const double q1 = event->GetEnd() / period + 1.0;
  const double first = std::trunc(q0 + 1e-9 * std::fabs(q0));
  const double last = std::trunc(q1 + 1e-9 * std::fabs(q1));
  // A frame number has to fit an int.
  if (!(std::fabs(first) < 2147483647.0) || !(std::fabs(last) < 2147483647.0)) return false;
  if (start) *start = int(first);
  if (end) *end = int(last);
  return true;
}

const char* HUMAN_MODEL::GetEventName(EVENT* event) { return event ? event->GetName() : nullptr; }

bool HUMAN_MODEL::GetEventType(EVENT* event, int* type) {
  if (!event) return false;
  if (type) *type = event->GetType();
  return true;
}

bool HUMAN_MODEL::SetEventTimes(EVENT* event, double start, double end) {
  // Negative times are refused; so are times that are not numbers.
  if (!event || !(start >= 0.0) || !(end >= 0.0)) return false;
  event->SetStart(start);
  event->SetEnd(end);
  return true;
}

bool HUMAN_MODEL::SetEventFrames(EVENT* event, int start, int end) {
  double period = 0.0;
  GetFramePeriod(&period);
  return SetEventTimes(event, double(start - 1LL) * period, double(end - 1LL) * period);
}

bool HUMAN_MODEL::SetEventName(EVENT* event, const char* name) {
  if (!event) return false;
  event->SetName(name);
  return true;
}

bool HUMAN_MODEL::ClearEvents() {
  m_events.Clear();
  return true;
}

bool HUMAN_MODEL::ExportEvents(CAPTURE_FILE* target) {
  if (!target || !m_motion) return false;
  if (!StoreSubjectInfo()) return false;
  try {
    const std::uint32_t size = m_motion->GetRecordLength("DEVT");
    std::vector<unsigned char> bytes(size);
    // The record exists after the store; it is empty when there are no events.
    if (!m_motion->GetRecord("DEVT", bytes.data(), size, 0)) return false;
    target->RemoveRecord("DEVT", 0);
    return target->AddRecord("DEVT", bytes.data(), size);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HUMAN_MODEL::GetMarkValue(int key, int index, double* out) {
  return m_marks.GetValue(key, index, out);
}

int HUMAN_MODEL::GetMarkCount(int key) { return m_marks.GetCount(key); }

bool HUMAN_MODEL::SetMark(int key, double value, const char* text) {
  return m_marks.Set(key, value, text);
}

bool HUMAN_MODEL::ClearMarks() {
  m_marks.Clear();
  return true;
}
