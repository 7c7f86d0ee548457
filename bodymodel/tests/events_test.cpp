// Tests of events: linked boundaries, removal, the "DEVT" record written and read back, hostile records, keyed marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bodymodel/event_list.h"
#include "bodymodel/tests/human_model_fixture.h"
#include "core/tarman.h"

namespace {

// A new, empty model-11 capture to carry records.
std::unique_ptr<CAPTURE_FILE> EmptyCapture() {
  // The result starts at a failure value, so the helper returns null unless the constructor sets
  // it to 0. Callers therefore assert the pointer before they use it.
  int result = -1;
  auto capture = std::make_unique<CAPTURE_FILE>("", &result, NameOfModelRef(11), 100, 4, 0);
  return result == 0 ? std::move(capture) : nullptr;
}

// A capture whose "DEVT" record holds the given nested payload.
std::unique_ptr<CAPTURE_FILE> CaptureWithPayload(const TARMAN& payload) {
  auto capture = EmptyCapture();
  if (capture) capture->AddRecord("DEVT", payload.GetData(), payload.GetUsed());
  return capture;
}

// Builds a BDAT payload: start at byte 0, end at byte 8, type at byte 16, and zeros in the last
// four of 24 bytes. The buffer is filled at full size and cut afterwards, so the copies stay
// inside it even when a test asks for 12 or 0 bytes.
std::vector<unsigned char> Bdat(double start, double end, int type, std::uint32_t length = 24) {
  std::vector<unsigned char> b(std::max<std::uint32_t>(length, 24), 0);
  std::memcpy(b.data(), &start, 8);
  std::memcpy(b.data() + 8, &end, 8);
  std::memcpy(b.data() + 16, &type, 4);
  b.resize(length);
  return b;
}

void AppendBdat(TARMAN& t, const std::vector<unsigned char>& b) {
  t.Append("BDAT", std::uint32_t(b.size()), b.data());
}

// The length is passed apart from the text and counts the terminator: "a" needs 2. Passing 3 for
// "abc" makes a name that lacks its final zero.
void AppendName(TARMAN& t, const char* bytes, std::uint32_t length) {
  t.Append("NDAT", length, bytes);
}

}  // namespace

TEST(EventLinks, PartnerBoundariesMoveTogether) {
  TEST_HUMAN_MODEL model;
  EVENT* stance = model.AddEvent(0, 0.10, 0.50, "a");
  EVENT* swing = model.AddEvent(2, 0.50, 0.90, "b");
  EVENT* stance2 = model.AddEvent(0, 0.90, 1.30, nullptr);
  ASSERT_TRUE(stance && swing && stance2);

  // The swing shares 0.50 with the end of the first stance and 0.90 with the start of the second.
  // One call must move both neighbours, to 0.55 and 0.95.
  ASSERT_TRUE(model.SetEventTimes(swing, 0.55, 0.95));
  double start = 0.0, end = 0.0;
  model.GetEventTimes(stance, &start, &end);
  EXPECT_DOUBLE_EQ(end, 0.55);
  model.GetEventTimes(stance2, &start, &end);
  EXPECT_DOUBLE_EQ(start, 0.95);

  // Moving the later stance's start moves the swing's end back.
  model.SetEventTimes(stance2, 1.0, 1.3);
  model.GetEventTimes(swing, &start, &end);
  EXPECT_DOUBLE_EQ(end, 1.0);
  EXPECT_STREQ(model.GetEventName(stance2), "");
}

// A link needs a matching pair of types and bit-equal times. The swing misses the stance's end by
// 1e-12, and the type 4 event starts at exactly 0.50 but has the wrong type, so moving either one
// must leave the stance's end at 0.50.
TEST(EventLinks, OnlyExactPartnerBoundariesLink) {
  TEST_HUMAN_MODEL model;
  EVENT* stance = model.AddEvent(0, 0.10, 0.50, "");
  EVENT* nearSwing = model.AddEvent(2, 0.50 + 1e-12, 0.90, "");
  EVENT* general = model.AddEvent(4, 0.50, 0.70, "");  // not a partner of type 0
  model.SetEventTimes(nearSwing, 0.6, 0.9);
  model.SetEventTimes(general, 0.65, 0.7);
  double start = 0.0, end = 0.0;
  model.GetEventTimes(stance, &start, &end);
  EXPECT_DOUBLE_EQ(end, 0.50);
}

TEST(EventLinks, RemovedEventLeavesTheChainWhole) {
  TEST_HUMAN_MODEL model;
  EVENT* stance = model.AddEvent(0, 0.1, 0.5, "");
  EVENT* swing = model.AddEvent(2, 0.5, 0.9, "");
  EVENT* stance2 = model.AddEvent(0, 0.9, 1.3, "");
  EVENT* swingTwin = model.AddEvent(2, 0.5, 0.8, "twin");  // also chained to stance's end
  // The swing is tied to the stance's end, which the twin shares, and to the start of stance2.
  // Removing it must cut both ties without dropping the twin from the first one.
  ASSERT_TRUE(model.RemoveEvent(swing));
  EXPECT_EQ(model.GetNumEvents(), 3);
  // The stance end still carries the twin; stance2 is alone now.
  model.SetEventTimes(stance, 0.1, 0.6);
  double start = 0.0, end = 0.0;
  model.GetEventTimes(swingTwin, &start, &end);
  EXPECT_DOUBLE_EQ(start, 0.6);
  model.GetEventTimes(stance2, &start, &end);
  // Its only partner is gone, so no later move reaches this start.
  EXPECT_DOUBLE_EQ(start, 0.9);
  EXPECT_TRUE(model.ClearEvents());
  EXPECT_EQ(model.GetNumEvents(), 0);
}

// Removal compares contents rather than pointers. Both events named "x" go although only one was
// passed in, while "y" stays because its name differs. A pointer to an equal event must not be
// used after such a call.
TEST(EventOperations, RemoveTakesEveryEqualEvent) {
  TEST_HUMAN_MODEL model;
  model.AddEvent(4, 1.0, 2.0, "x");
  EVENT* twin = model.AddEvent(4, 1.0, 2.0, "x");
  model.AddEvent(4, 1.0, 2.0, "y");
  EXPECT_TRUE(model.RemoveEvent(twin));
  ASSERT_EQ(model.GetNumEvents(), 1);
  std::vector<EVENT*> events;
  model.GetEvents(&events);
  EXPECT_STREQ(model.GetEventName(events[0]), "y");
}

TEST(EventOperations, ListingSortsTheModelListAfterwards) {
  TEST_HUMAN_MODEL model;
  model.AddEvent(1, 3.0, 4.0, "late");
  model.AddEvent(3, 1.0, 2.0, "early");
  model.AddEvent(1, 2.0, 3.0, "middle");
  // The null entry stands for leftovers from an earlier call. The list must be replaced, not
  // extended, or the size below would be 3.
  std::vector<EVENT*> out = {nullptr};
  ASSERT_TRUE(model.GetEventsOfType(1, &out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_STREQ(model.GetEventName(out[0]), "late");  // the order before sorting
  EXPECT_EQ(model.CountEventsOfType(1), 2);
  // This later call returns the events by start time, 1.0, 2.0, 3.0, whereas the call above still
  // gave the order in which they were added.
  model.GetEvents(&out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_STREQ(model.GetEventName(out[0]), "early");
  EXPECT_STREQ(model.GetEventName(out[2]), "late");
}

// A refused call must leave the event at 1.0 and 2.0. NaN needs care because a plain test for
// being below zero is false for it.
TEST(EventOperations, TimesThatAreNegativeOrNotNumbersAreRefused) {
  TEST_HUMAN_MODEL model;
  EVENT* e = model.AddEvent(4, 1.0, 2.0, "");
  EXPECT_FALSE(model.SetEventTimes(e, -0.1, 2.0));
  EXPECT_FALSE(model.SetEventTimes(e, 1.0, -2.0));
  EXPECT_FALSE(model.SetEventTimes(e, std::nan(""), 2.0));
  double start = 0.0, end = 0.0;
  model.GetEventTimes(e, &start, &end);
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(end, 2.0);
}

TEST(EventOperations, FramesFollowTheFramePeriod) {
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, 50, 100);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  // Frames count from 1 and the period is 0.01 s. Time 0.0 is frame 1, and 0.255 lies 25.5 periods
  // in, which is cut to 25 and gives frame 26.
  EVENT* e = model.AddEvent(4, 0.0, 0.255, "");
  int first = 0, last = 0;
  ASSERT_TRUE(model.GetEventFrames(e, &first, &last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 26);
  // The way back subtracts one first: (11 - 1) x 0.01 = 0.10 and (21 - 1) x 0.01 = 0.20. Frame 0
  // would give a negative time.
  ASSERT_TRUE(model.SetEventFrames(e, 11, 21));
  double start = 0.0, end = 0.0;
  model.GetEventTimes(e, &start, &end);
  EXPECT_NEAR(start, 0.10, 1e-12);
  EXPECT_NEAR(end, 0.20, 1e-12);
  EXPECT_FALSE(model.SetEventFrames(e, 0, 5));  // frame 0 lies before the motion
}

// Frame -> time -> frame gives the frame back for every frame, also where
// (frame - 1) x period rounds to just below the frame's time.
TEST(EventOperations, FramesSurviveTheRoundTrip) {
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, 120, 100);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  EVENT* e = model.AddEvent(4, 0.0, 0.0, "");
  for (int f = 1; f <= 120; ++f) {
    // Using the same frame for start and end checks both conversions at once, and shows that an
    // event of zero length is accepted.
    ASSERT_TRUE(model.SetEventFrames(e, f, f));
    int first = 0, last = 0;
    ASSERT_TRUE(model.GetEventFrames(e, &first, &last));
    EXPECT_EQ(first, f);
    EXPECT_EQ(last, f);
  }
}

TEST(EventRecord, WrittenEventsReadBackInOrderWithTheirLinks) {
  EVENT_LIST written;
  written.Add(0, 0.1, 0.5, "strike");
  written.Add(2, 0.5, 0.9, nullptr);
  // This event starts before the one added ahead of it, so the comparison by index below also
  // shows that writing and reading do not sort.
  written.Add(4, 0.25, 0.3, "mark");
  auto capture = EmptyCapture();
  ASSERT_TRUE(capture);
  ASSERT_TRUE(WriteEvents(written, *capture));
  ASSERT_TRUE(WriteEvents(written, *capture));  // replaces, never adds
  // Each nested record has an 8-byte header. Three BDAT of 24 bytes take 96, and the names with
  // their terminators take 15, 9 and 13, which makes 133 in all. A null name is stored as a lone
  // terminator.
  EXPECT_EQ(capture->GetRecordLength("DEVT"),
            3u * (8 + 24) + (8 + 7) + (8 + 1) + (8 + 5));

  EVENT_LIST read;
  ASSERT_TRUE(ReadEvents(read, *capture));
  ASSERT_EQ(read.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(read.Get(i)->SameAs(*written.Get(i)));
  }
  // Links are not compared by the loop above. Moving this start from 0.5 must carry the end of
  // event 0 along, which shows that reading ties the boundaries again.
  read.Get(1)->SetStart(0.45);
  EXPECT_DOUBLE_EQ(read.Get(0)->GetEnd(), 0.45);
}

TEST(EventRecord, EmptyListWritesAnEmptyRecordThatReadsAsNoEvents) {
  EVENT_LIST empty;
  auto capture = EmptyCapture();
  ASSERT_TRUE(capture);
  ASSERT_TRUE(WriteEvents(empty, *capture));
  EXPECT_EQ(capture->GetRecordLength("DEVT"), 0u);
  EVENT_LIST read;
  // Reading returns false for no events just as it does for a broken record, so the result alone
  // does not tell the two apart.
  EXPECT_FALSE(ReadEvents(read, *capture));
  EXPECT_EQ(read.GetCount(), 0);
}

// Broken payloads add nothing to a list that already holds an event, and are
// never read past their record (ASan watches the copies).
TEST(EventRecord, HostileRecordsAreRefusedWhole) {
  struct CASE {
    const char* what;
    TARMAN payload;
  };
  std::vector<CASE> cases;
  {
    // Every event needs one BDAT and one NDAT, so unequal counts refuse the record.
    TARMAN t;
    AppendBdat(t, Bdat(0.1, 0.2, 4));
    AppendBdat(t, Bdat(0.3, 0.4, 4));
    AppendName(t, "a", 2);
    cases.push_back({"two BDAT, one NDAT", t});
  }
  {
    TARMAN t;
    // The first pair is valid on purpose. The short BDAT after it must discard this pair too, not
    // just its own event.
    AppendBdat(t, Bdat(0.1, 0.2, 4));
    AppendName(t, "a", 2);
    AppendBdat(t, Bdat(0.3, 0.4, 4, 12));
    AppendName(t, "b", 2);
    cases.push_back({"BDAT of 12 bytes", t});
  }
  {
    TARMAN t;
    AppendBdat(t, Bdat(0.1, 0.2, 4, 0));
    AppendName(t, "a", 2);
    cases.push_back({"empty BDAT", t});
  }
  {
    TARMAN t;
    AppendBdat(t, Bdat(0.1, 0.2, 4));
    // Reading this name as a C string would run on past the record in search of a zero.
    AppendName(t, "abc", 3);
    cases.push_back({"NDAT without terminator", t});
  }
  {
    TARMAN t;
    AppendBdat(t, Bdat(0.1, 0.2, 4));
    AppendName(t, "", 0);
    cases.push_back({"empty NDAT", t});
  }
  {
    // The last record claims 1000 bytes that are not there.
    TARMAN t;
    AppendBdat(t, Bdat(0.1, 0.2, 4));
    std::vector<unsigned char> bytes(t.GetData(), t.GetData() + t.GetUsed());
    // The header is a four-byte tag and a length with the low byte first: 0xE8 + 0x03 x 256 =
    // 1000. It is put together by hand because only one byte of content follows.
    const unsigned char header[8] = {'N', 'D', 'A', 'T', 0xE8, 0x03, 0, 0};
    bytes.insert(bytes.end(), header, header + 8);
    bytes.push_back('x');
    cases.push_back({"NDAT past the end", TARMAN(bytes.data(), std::uint32_t(bytes.size()))});
  }
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    auto capture = CaptureWithPayload(c.payload);
    ASSERT_TRUE(capture);
    EVENT_LIST list;
    // An event already in the list shows that a failed read neither adds to the list nor clears
    // it.
    list.Add(4, 5.0, 6.0, "kept");
    EXPECT_FALSE(ReadEvents(list, *capture));
    EXPECT_EQ(list.GetCount(), 1);
  }
}

TEST(EventRecord, ShortestValidRecordsAreRead) {
  TARMAN t;
  AppendBdat(t, Bdat(0.1, 0.2, 3, 20));  // the four spare bytes left out
  // A single zero byte is the shortest name, while a BDAT needs at least 8 + 8 + 4 = 20 bytes.
  AppendName(t, "", 1);
  auto capture = CaptureWithPayload(t);
  ASSERT_TRUE(capture);
  EVENT_LIST list;
  ASSERT_TRUE(ReadEvents(list, *capture));
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.Get(0)->GetType(), 3);
  EXPECT_EQ(list.Get(0)->GetEnd(), 0.2);
}

TEST(EventRecord, ExportReplacesTheTargetsRecord) {
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, 20, 100);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  model.AddEvent(1, 0.0, 0.1, "one");
  model.AddEvent(3, 0.1, 0.15, "two");
  auto target = EmptyCapture();
  ASSERT_TRUE(target);
  // This old record must be gone after the export. The checks below compare the length with the
  // record in the model's own motion, and then look for a second DEVT at index 1.
  target->AddRecord("DEVT", "old", 3);
  ASSERT_TRUE(model.ExportEvents(target.get()));
  EXPECT_EQ(target->GetRecordLength("DEVT"), model.GetMotionObject()->GetRecordLength("DEVT"));
  EVENT_LIST read;
  ASSERT_TRUE(ReadEvents(read, *target));
  EXPECT_EQ(read.GetCount(), 2);
  EXPECT_FALSE(target->GetRecord("DEVT", nullptr, 0, 1));  // only one record
}

TEST(KeyedMarks, ValuesStayUniqueAndOrdered) {
  TEST_HUMAN_MODEL model;
  EXPECT_TRUE(model.SetMark(7, 2.5, "b"));
  EXPECT_TRUE(model.SetMark(7, 1.5, nullptr));
  // Setting a value that is already there succeeds but adds nothing, so key 7 keeps two values.
  EXPECT_TRUE(model.SetMark(7, 1.5, "again"));
  EXPECT_EQ(model.GetMarkCount(7), 2);
  EXPECT_EQ(model.GetMarkCount(8), 0);
  double v = 0.0;
  ASSERT_TRUE(model.GetMarkValue(7, 0, &v));
  EXPECT_EQ(v, 1.5);
  // A negative index reads the first value, while an index past the end fails. Callers can walk
  // upwards from 0 until the call returns false.
  ASSERT_TRUE(model.GetMarkValue(7, -3, &v));
  EXPECT_EQ(v, 1.5);
  ASSERT_TRUE(model.GetMarkValue(7, 1, &v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(model.GetMarkValue(7, 2, &v));
  EXPECT_FALSE(model.GetMarkValue(8, 0, &v));
  // A NaN has no place among ordered values.
  EXPECT_FALSE(model.SetMark(7, std::nan(""), ""));
  EXPECT_EQ(model.GetMarkCount(7), 2);
  EXPECT_TRUE(model.ClearMarks());
  EXPECT_EQ(model.GetMarkCount(7), 0);
}
