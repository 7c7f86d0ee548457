// EVENT, EVENT_LIST and the "DEVT" record: linking, removal, sorting, writing and reading.
#include "bodymodel/event_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "bodymodel/capture_file.h"
#include "core/tarman.h"

namespace {

constexpr std::uint32_t kBdatLength = 24;
// Start, end and type; bytes 20..23 are not significant.
constexpr std::uint32_t kBdatSignificant = 20;

// Shifting the value instead of copying its memory fixes the byte order on any host: 0x01020304 is
// stored as 04 03 02 01.
void PutU32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Each byte is widened to 32 unsigned bits before the shift; as a plain int, a top byte of 0x80 or
// more would be shifted into the sign bit.
std::uint32_t GetU32(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(p[i]) << (8 * i);
  return v;
}

// Stores the exact bit pattern, low half first, so 1.0 (0x3FF0000000000000) ends in the bytes F0
// 3F. Nothing is rounded, which matters because Add matches a start to a partner's end by exact
// equality when the events are read back.
void PutDouble(unsigned char* p, double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  PutU32(p, std::uint32_t(bits));
  PutU32(p + 4, std::uint32_t(bits >> 32));
}

double GetDouble(const unsigned char* p) {
  const std::uint64_t bits = std::uint64_t(GetU32(p)) | (std::uint64_t(GetU32(p + 4)) << 32);
  return std::bit_cast<double>(bits);
}

// One checked event waiting to be added. The name is borrowed, so the payload must outlive it;
// EVENT makes its own copy.
struct STORED_EVENT {
  int type;
  double start;
  double end;
  const char* name;  // points into the payload copy
};

}  // namespace

// Walks outwards from this cell in both directions, so it may be called on any cell of a chain.
// Both walks stop at a null link, so a chain must not be closed into a ring.
void TIME_CELL::SetValue(double v) {
  value = v;
  for (TIME_CELL* c = next; c; c = c->next) c->value = v;
  for (TIME_CELL* c = previous; c; c = c->previous) c->value = v;
}

// This cell keeps its value, and the neighbours stay linked to each other, so removing a middle
// event does not split the chain.
void TIME_CELL::Unchain() {
  if (previous) previous->next = next;
  if (next) next->previous = previous;
  next = nullptr;
  previous = nullptr;
}

// Both links of this cell are overwritten, so it must be alone beforehand. The old successor is
// picked up before other->next changes, or the rest of the chain would be lost. Values are not
// touched; the caller makes them agree.
void TIME_CELL::ChainAfter(TIME_CELL* other) {
  next = other->next;
  if (next) next->previous = this;
  other->next = this;
  previous = other;
}

EVENT::EVENT(int type, double start, double end, const char* name)
    : m_name(name ? name : ""), m_type(type) {
  m_start.value = start;
  m_end.value = end;
}

// Cells of other events may point into this one; without unchaining, their next SetValue would
// write to freed memory.
EVENT::~EVENT() {
  m_start.Unchain();
  m_end.Unchain();
}

// Times are compared exactly, without a tolerance.
bool EVENT::SameAs(const EVENT& other) const {
  return GetStart() == other.GetStart() && GetEnd() == other.GetEnd() &&
         m_type == other.m_type && m_name == other.m_name;
}

// Gives the type whose end a new event's start may join: a right swing (2) begins where a right
// stance (0) ends. Type 4 pairs with itself, and an unlisted type such as 7 looks for events of
// type 5.
int EVENT::PartnerType(int type) {
  switch (type) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    case 4: return 4;
    default: return 5;
  }
}

EVENT* EVENT_LIST::Add(int type, double start, double end, const char* name) {
  try {
    auto event = std::make_unique<EVENT>(type, start, end, name);
    // The room is made before any linking, so the push_back below does not reallocate and running
    // out of memory leaves the existing chains untouched.
    m_events.reserve(m_events.size() + 1);
    const int partner = EVENT::PartnerType(type);
    for (const std::unique_ptr<EVENT>& e : m_events) {
      // With a right stance from 0.0 to 0.6 in the list, adding a right swing from 0.6 to 1.0
      // links the two, and a later SetEnd(0.65) on the stance also moves the swing's start. Just
      // the new start is matched, so adding the swing before the stance makes no link.
      if (e->m_type == partner && e->GetEnd() == start) {
        event->m_start.ChainAfter(&e->m_end);
        // 0.0 and -0.0 compare equal, so the chain is set once more to hold one identical value.
        e->SetEnd(start);
        break;
      }
    }
    m_events.push_back(std::move(event));
    return m_events.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

bool EVENT_LIST::Remove(const EVENT* e) {
  if (!e) return false;
  try {
    // e may be one of the events removed below.
    const EVENT probe(e->GetType(), e->GetStart(), e->GetEnd(), e->GetName());
    // Going backwards, an erase shifts just the elements already tested, so no index is skipped.
    for (size_t i = m_events.size(); i-- > 0;) {
      if (m_events[i]->SameAs(probe)) m_events.erase(m_events.begin() + std::ptrdiff_t(i));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void EVENT_LIST::Clear() {
  while (!m_events.empty()) m_events.pop_back();
}

int EVENT_LIST::CountOfType(int type) const {
  return int(std::count_if(m_events.begin(), m_events.end(),
                           [type](const std::unique_ptr<EVENT>& e) { return e->GetType() == type; }));
}

void EVENT_LIST::SortByStart() {
  // Events with equal starts keep their relative order. The sort moves the owning pointers, not
  // the events, so EVENT addresses and the links between cells stay valid.
  std::stable_sort(m_events.begin(), m_events.end(),
                   [](const std::unique_ptr<EVENT>& a, const std::unique_ptr<EVENT>& b) {
                     return a->GetStart() < b->GetStart();
                   });
}

bool WriteEvents(const EVENT_LIST& list, CAPTURE_FILE& capture) {
  TARMAN payload;
  for (int i = 0; i < list.GetCount(); ++i) {
    const EVENT& e = *list.Get(i);
    unsigned char bdat[kBdatLength] = {};
    PutDouble(bdat, e.GetStart());
    PutDouble(bdat + 8, e.GetEnd());
    // The cast wraps a negative type, -1 becoming FF FF FF FF, and the reader's cast back restores
    // it.
    PutU32(bdat + 16, static_cast<std::uint32_t>(e.GetType()));
    // The terminator is counted in, because the reader refuses a name without one.
    const std::size_t nameLength = std::strlen(e.GetName()) + 1;
    if (nameLength > UINT32_MAX) return false;
    if (!payload.Append("BDAT", kBdatLength, bdat) ||
        !payload.Append("NDAT", std::uint32_t(nameLength), e.GetName()))
      return false;
  }
  // The old record is dropped after the payload is complete, so a failure above leaves the capture
  // as it was.
  capture.RemoveRecord("DEVT", 0);
  return capture.AddRecord("DEVT", payload.GetData(), payload.GetUsed());
}

namespace {

// May throw bad_alloc from its vectors; ReadEvents turns that into false.
bool ReadEventRecord(EVENT_LIST& list, const CAPTURE_FILE& capture) {
  const std::uint32_t size = capture.GetRecordLength("DEVT");
  if (size < 1) return false;
  std::vector<unsigned char> bytes(size);
  if (!capture.GetRecord("DEVT", bytes.data(), size, 0)) return false;
  const TARMAN payload(bytes.data(), size);
  if (payload.GetUsed() != size) return false;  // the copy could not be allocated
  const int count = payload.Count("BDAT");
  if (count != payload.Count("NDAT")) return false;

  // Every record is checked before the first event is added.
  std::vector<STORED_EVENT> stored;
  stored.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    // Times and names are paired by their position among records of the same tag, which is why the
    // two counts must agree.
    const TARMAN_RECORD bdat = payload.Find("BDAT", i);
    const TARMAN_RECORD ndat = payload.Find("NDAT", i);
    if (!bdat.bytes || bdat.length < kBdatSignificant) return false;
    // Add reads the name as a C string, so a zero byte must lie inside the record or the read
    // would run past its end.
    if (!ndat.bytes || ndat.length < 1 || !std::memchr(ndat.bytes, 0, ndat.length)) return false;
    stored.push_back({static_cast<int>(GetU32(bdat.bytes + 16)), GetDouble(bdat.bytes),
                      GetDouble(bdat.bytes + 8), reinterpret_cast<const char*>(ndat.bytes)});
  }
  // Add searches just the events already in the list, so the stored order decides which links come
  // back.
  for (const STORED_EVENT& s : stored) {
    if (!list.Add(s.type, s.start, s.end, s.name)) return false;
  }
  return true;
}

}  // namespace

bool ReadEvents(EVENT_LIST& list, const CAPTURE_FILE& capture) {
  try {
    return ReadEventRecord(list, capture);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
