// The lesson list: lesson blobs read or refused whole, the current lesson; the sample kick's lessons played to their
// end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "appkit/core/KitClock.h"
#include "bodymodel/capture_file.h"
#include "core/byte_reader.h"
#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/tests/lesson_test_support.h"

namespace {

using BYTES = std::vector<unsigned char>;
using LESSONS = std::vector<std::pair<std::string, std::string>>;  // name, script

// A lesson blob of the given headers (script length, name length, name) and script bytes.
struct HEADER {
  // Both lengths are stated apart from the real bytes, so a case can make a header lie about its
  // name or its script.
  std::uint32_t scriptLength;
  std::uint32_t nameLength;
  std::string name;
};

// Lays out a 4-byte little-endian count, then one fixed-size header per lesson, then the scripts
// end to end in header order. The count is a parameter of its own, so it can disagree with the
// number of headers.
BYTES Blob(std::uint32_t count, const std::vector<HEADER>& headers, const std::string& scripts) {
  // The zero fill also pads each name up to its full field.
  BYTES blob(4 + headers.size() * CLessonList::kHeaderSize, 0);
  StoreU32LE(blob.data(), count);
  for (std::size_t i = 0; i < headers.size(); ++i) {
    // Header i starts at 4 + i x kHeaderSize; inside it the script length is at 0, the name length
    // at 4 and the name from 8 on.
    unsigned char* at = blob.data() + 4 + i * CLessonList::kHeaderSize;
    StoreU32LE(at, headers[i].scriptLength);
    StoreU32LE(at + 4, headers[i].nameLength);
    // The copy stops at kNameSize so that a long name cannot run into the next header; nameLength
    // still carries whatever the case states.
    for (std::size_t c = 0; c < headers[i].name.size() && c < CLessonList::kNameSize; ++c) {
      at[8 + c] = static_cast<unsigned char>(headers[i].name[c]);
    }
  }
  blob.insert(blob.end(), scripts.begin(), scripts.end());
  return blob;
}

// Builds a consistent blob: count and lengths are taken from the lessons themselves.
BYTES Blob(const LESSONS& lessons) {
  std::vector<HEADER> headers;
  std::string scripts;
  for (const auto& [name, script] : lessons) {
    headers.push_back({std::uint32_t(script.size()), std::uint32_t(name.size()), name});
    scripts += script;
  }
  return Blob(std::uint32_t(lessons.size()), headers, scripts);
}

// Turns the list into plain pairs, so one EXPECT_EQ compares names, scripts, order and count.
LESSONS Lessons(const CLessonList& list) {
  LESSONS lessons;
  for (int i = 0; i < list.GetCount(); ++i) lessons.emplace_back(list.GetName(i), list.GetScript(i));
  return lessons;
}

TEST(LessonList, BlobsAreReadOrRefusedWhole) {
  const std::string script = "<TXT \"a\" TM=1.0>\n<TXT \"b\" TM=2.0>\n";
  struct Case {
    const char* what;
    BYTES blob;
    bool consistent;
    LESSONS lessons;
  };
  BYTES trailing = Blob({{"one", script}});
  trailing.push_back('x');
  BYTES headersCut = Blob({{"first", "abc"}});
  // 200 bytes end inside the first header, as its name field alone can hold 256.
  headersCut.resize(200);
  BYTES scriptCut = Blob({{"first", "abcdef"}});
  // The header still says 6 script bytes, but only 5 are left.
  scriptCut.pop_back();
  // A lesson with an empty script is left out, yet the blob counts as consistent. In the wrapping
  // case 0x80000000 + 0x80000003 is 0x100000003, which is 3 in 32 bits, exactly the size of "abc":
  // a total kept in 32 bits would accept it. The script with a zero byte needs its length of 7
  // spelled out, or the literal would end at "abc".
  const Case cases[] = {
      {"two lessons", Blob({{"first", "abc"}, {"second", script}}), true, {{"first", "abc"}, {"second", script}}},
      {"an empty first script", Blob({{"first", ""}, {"second", script}}), true, {{"second", script}}},
      {"script length 0, name of 6", Blob({{"lesson", ""}}), true, {}},
      {"no lessons", Blob({}), true, {}},
      {"a script cut at its zero byte", Blob({{"z", std::string("abc\0def", 7)}}), true, {{"z", "abc"}}},
      {"a name of 256 bytes", Blob({{std::string(256, 'n'), "abc"}}), true, {{std::string(256, 'n'), "abc"}}},
      {"bytes after the last script", trailing, true, {{"one", script}}},
      {"one byte", {5}, false, {}},
      {"count cut short", {2, 0, 0}, false, {}},
      {"headers cut short", headersCut, false, {}},
      {"script cut short", scriptCut, false, {}},
      {"N huge", Blob(0xFFFFFFFFu, {{3, 1, "a"}}, "abc"), false, {}},
      {"N one too many", Blob(2, {{3, 1, "a"}}, "abc"), false, {}},
      {"name length 300", Blob(1, {{3, 300, "a"}}, "abc"), false, {}},
      {"a script length past the end", Blob(1, {{0xFFFFFFF0u, 1, "a"}}, "abc"), false, {}},
      {"lengths whose 32-bit sum wraps", Blob(2, {{0x80000000u, 1, "a"}, {0x80000003u, 1, "b"}}, "abc"), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLessonList list;
    const BYTES old = Blob({{"old", "old script"}});
    // Each case starts from a filled list, so a refused blob must be seen to clear the old lesson
    // and set the current index to -1, not merely to add nothing.
    ASSERT_TRUE(list.LoadBlob(old.data(), old.size()));
    EXPECT_EQ(list.LoadBlob(c.blob.data(), c.blob.size()), c.consistent);
    EXPECT_EQ(Lessons(list), c.lessons);
    EXPECT_EQ(list.GetCurrent(), c.lessons.empty() ? -1 : 0);
  }
}

// A null blob differs from an inconsistent one: the lessons and the selection both survive. The
// current lesson is moved to 1 first, because a reload would put it back to 0 and the last check
// would then notice.
TEST(LessonList, NullBlobChangesNothing) {
  CLessonList list;
  const BYTES blob = Blob({{"a", "script a"}, {"b", "script b"}});
  ASSERT_TRUE(list.LoadBlob(blob.data(), blob.size()));
  list.SetCurrent(1);
  EXPECT_FALSE(list.LoadBlob(nullptr, 10));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetCurrentName(), "b");
}

TEST(LessonList, CurrentLessonCyclesAndFollowsRemovals) {
  CLessonList list;
  EXPECT_EQ(list.GetCurrentName(), "");
  list.SelectNext();
  EXPECT_EQ(list.GetCurrent(), -1);
  const BYTES blob = Blob({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  ASSERT_TRUE(list.LoadBlob(blob.data(), blob.size()));
  // Loading selects index 0, so going back wraps to index 2, "c", and going on from there wraps to
  // "a".
  list.SelectPrevious();
  EXPECT_EQ(list.GetCurrentName(), "c");
  list.SelectNext();
  EXPECT_EQ(list.GetCurrentName(), "a");
  EXPECT_EQ(list.GetCurrentScript(), "1");
  // Valid indexes are 0 to 2, so the count itself is already refused.
  EXPECT_FALSE(list.SetCurrent(3));
  ASSERT_TRUE(list.SetCurrent(2));
  // "c" moves from index 2 to 1 and the selection moves with it. Removing index 1 then takes away
  // the current lesson itself, and the selection falls back to the one before it, "b" at 0.
  // Removing the last lesson leaves -1.
  list.RemoveAt(0);  // before the current one
  EXPECT_EQ(list.GetCurrentName(), "c");
  list.RemoveAt(1);  // the current one, not the first
  EXPECT_EQ(list.GetCurrentName(), "b");
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCurrent(), -1);
  EXPECT_TRUE(list.IsEmpty());

  // With a single lesson both directions wrap to the same index; this also loads into a list that
  // removals have emptied.
  const BYTES one = Blob({{"only", "x"}});
  ASSERT_TRUE(list.LoadBlob(one.data(), one.size()));
  list.SelectNext();
  EXPECT_EQ(list.GetCurrentName(), "only");
  list.SelectPrevious();
  EXPECT_EQ(list.GetCurrentName(), "only");
}

// Reads in binary mode so that line ends are not translated and the text can equal the blob's
// bytes. It uses EXPECT because gtest's ASSERT macros need a function returning void; an
// unreadable file is reported and yields an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The sample kick's type-2 blob holds the three lessons written from tools/lessons.
TEST(LessonList, SampleKickLessonsPlayToTheirEnd) {
  const std::string source = ORVEX_SOURCE_DIR;
  int result = -1;
  const CAPTURE_FILE capture((source + "/data/samples/sample1.ksx").c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  ASSERT_NE(capture.GetBlob(), nullptr);
  CLessonList list;
  ASSERT_TRUE(list.LoadBlob(capture.GetBlob(), capture.GetBlobSize()));
  const std::string lessons = source + "/tools/lessons/";
  // Fatal, because the loop below indexes ends[] by lesson number and relies on there being
  // exactly these three, in this order.
  ASSERT_EQ(Lessons(list), (LESSONS{{"The approach", FileBytes(lessons + "approach.txt")},
                                    {"Plant foot and contact", FileBytes(lessons + "contact.txt")},
                                    {"The follow-through", FileBytes(lessons + "follow_through.txt")}}));

  // What each lesson leaves on the display at its end.
  struct END {
    // The "TM" value of the lesson's last line, which Load hands to both the player and the host.
    double total;
    int records;
    const char* view;
    int frame;
    const char* textStart;
    int scenarioMode;  // 6: grass without the grid; 3: the grid alone, as a display reset leaves it
  };
  const END ends[] = {
      {21.0, 18, "Right", 153, "The kicking knee is bent", 6},
      {20.0, 20, "FaceOn", 180, "Impact: the top of the foot", 6},
      {17.0, 18, "Default", 180, "The end position", 3},
  };
  for (int i = 0; i < list.GetCount(); ++i) {
    SCOPED_TRACE(list.GetName(i));
    lesson_test::FAKE_LESSON_HOST host;
    KitManualClock clock;
    CLessonPlayer player(host, clock);
    // Speed 3 gives clamp(5 - 3, 0, 4) x 100 = 200 ms, so the records are played with a lesson
    // delay before them.
    player.SetSpeed(3);
    ASSERT_TRUE(list.SetCurrent(i));
    player.SetScript(list.GetCurrentScript());
    ASSERT_EQ(player.Load(), 1);
    EXPECT_EQ(player.GetTotalTime(), ends[i].total);
    EXPECT_EQ(host.lessonLength, ends[i].total);
    player.Restart();
    EXPECT_EQ(lesson_test::PlayToEnd(player, clock), ends[i].records);
    EXPECT_EQ(player.GetState(), CLessonPlayer::kStopped);
    // The time last shown to the host has to be the full length, not the time of the record before
    // the last.
    EXPECT_EQ(host.lessonTime, ends[i].total);
    EXPECT_EQ(host.display.standardView, ends[i].view);
    EXPECT_EQ(host.display.frame, ends[i].frame);
    // With a start position of 0, rfind can match only at the very beginning, so this is a test
    // for a prefix.
    EXPECT_EQ(host.display.text.rfind(ends[i].textStart, 0), 0u) << host.display.text;
    // The grass never shows with the grid lying in its plane.
    EXPECT_EQ(host.display.scenarioMode, ends[i].scenarioMode);
  }
}

// Seeking to t leaves the display that playing up to t leaves: the records
// whose preceding record time is below t, snapshots and the lines they hold
// back included.
TEST(LessonList, SeekingToATimeShowsWhatPlayingToItShows) {
  const std::string lessons = std::string(ORVEX_SOURCE_DIR) + "/tools/lessons/";
  for (const char* file : {"approach.txt", "contact.txt", "follow_through.txt"}) {
    const std::string script = FileBytes(lessons + file);
    // When adding a time, keep it off the record times: Poll takes a record as due once the clock
    // reaches its time, while Seek plays only those below t, so at an exact match the two can
    // differ by a record. 30.0 lies past the end of all three lessons (21, 20 and 17 seconds) and
    // compares complete runs.
    for (const double t : {0.5, 1.5, 3.2, 6.2, 9.7, 12.1, 13.5, 14.7, 16.5, 30.0}) {
      SCOPED_TRACE(std::string(file) + " at " + std::to_string(t));
      lesson_test::FAKE_LESSON_HOST played, sought;
      KitManualClock playClock, seekClock;
      // Neither player is given a speed, so the lesson delay stays at its initial 0 ms and the
      // loop below can execute records without moving the clock for them.
      CLessonPlayer player(played, playClock), seeker(sought, seekClock);
      // Start as the lesson bar does it: the text cleared, then the lesson.
      played.SetLessonText(" ");
      player.SetScript(script);
      player.Load();
      player.Restart();
      // Due records run before the clock is looked at, so several that are due together are all
      // carried out before time moves on by 10 ms. The loop ends when nothing is due and the clock
      // has reached t, or when Poll answers -1 because no line is left.
      while (true) {
        const int due = player.Poll();
        if (due == 1) {
          player.Execute();
        } else if (due == 0 && player.GetClock() < t) {
          playClock.Advance(KitClock::Ms(10));
        } else {
          break;
        }
      }
      seeker.SetScript(script);
      seeker.Load();
      // No Restart comes first: Seek itself resets the display, clears the text and plays from the
      // first line.
      seeker.Seek(t);
      EXPECT_EQ(sought.display.text, played.display.text);
      EXPECT_EQ(sought.display.frame, played.display.frame);
      EXPECT_EQ(sought.display.standardView, played.display.standardView);
      // Compares the whole display; the three checks above it only make the commonest differences
      // readable when it fails.
      EXPECT_TRUE(sought.display == played.display);
    }
  }
}

}  // namespace
