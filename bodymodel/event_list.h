// EVENT and EVENT_LIST: timed events of a movement with linked boundaries, and their "DEVT" record in a capture.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CAPTURE_FILE;

// One instant of an event. Cells that stand for the same instant (the end of
// one interval and the start of the interval that follows it) form a doubly
// linked chain; setting the value of one cell sets every cell of its chain.
struct TIME_CELL {
  double value = 0.0;
  TIME_CELL* next = nullptr;
  TIME_CELL* previous = nullptr;

  void SetValue(double v);
  // Joins the neighbours and leaves this cell alone in its chain.
  void Unchain();
  // Inserts this (unchained) cell into other's chain, right after other.
  void ChainAfter(TIME_CELL* other);
};

// A timed interval in seconds with a type and a name (never null, empty when
// none was given). Types: 0 right stance, 1 left stance, 2 right swing,
// 3 left swing, 4 general; the partner of 0 is 2, of 1 is 3, of 2 is 0, of 3
// is 1, of 4 is 4, of any other type 5.
class EVENT {
 public:
  EVENT(int type, double start, double end, const char* name);
  EVENT(const EVENT&) = delete;
  EVENT& operator=(const EVENT&) = delete;
  // Unchains both cells.
  ~EVENT();

  int GetType() const { return m_type; }
  double GetStart() const { return m_start.value; }
  double GetEnd() const { return m_end.value; }
  const char* GetName() const { return m_name.c_str(); }
  void SetName(const char* name) { m_name = name ? name : ""; }
  // Each sets its cell's whole chain.
  void SetStart(double t) { m_start.SetValue(t); }
  void SetEnd(double t) { m_end.SetValue(t); }
  // Same start, end, type and name text.
  bool SameAs(const EVENT& other) const;

  static int PartnerType(int type);

 private:
  friend class EVENT_LIST;
  std::string m_name;
  TIME_CELL m_start;
  TIME_CELL m_end;
  int m_type;
};

// The model's events, owned, in insertion order until SortByStart. Event
// pointers stay valid until the event is removed or the list goes.
class EVENT_LIST {
 public:
  EVENT_LIST() = default;
  EVENT_LIST(const EVENT_LIST&) = delete;
  EVENT_LIST& operator=(const EVENT_LIST&) = delete;

  // Appends a new event and links its start to the end of the first event of
  // the partner type whose end equals the start exactly; that end takes the
  // start value. Null when memory runs out.
  EVENT* Add(int type, double start, double end, const char* name);
  // Removes and deletes every event equal to e (SameAs), from the last to the
  // first; e's values are read before anything is removed. False, nothing
  // removed, for a null e or when memory runs out.
  bool Remove(const EVENT* e);
  // Removes the last event until the list is empty.
  void Clear();
  int GetCount() const { return int(m_events.size()); }
  int CountOfType(int type) const;
  EVENT* Get(int index) const { return m_events[size_t(index)].get(); }
  // Orders by start time, ascending.
  void SortByStart();

 private:
  std::vector<std::unique_ptr<EVENT>> m_events;
};

// "DEVT" record of a capture: a nested tagged-record buffer holding, for each
// event in list order, "BDAT" (24 bytes: start and end times as doubles, the
// type as a 32-bit int, 4 bytes 0; little-endian) and "NDAT" (the name and one
// zero byte).
//
// Replaces the capture's first "DEVT" record by the list; an empty list writes
// an empty record. False when memory runs out.
bool WriteEvents(const EVENT_LIST& list, CAPTURE_FILE& capture);
// Appends the events of the capture's first "DEVT" record to the list (links
// rebuilt as Add makes them). False, nothing added, when the record is absent
// or empty, the "BDAT" and "NDAT" counts differ, a "BDAT" is shorter than its
// 20 significant bytes or an "NDAT" holds no terminator.
bool ReadEvents(EVENT_LIST& list, const CAPTURE_FILE& capture);
