// Tests of TARMAN and FILE_TARMAN: records, nesting, corrupt trailers, files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/error_exception.h"
#include "core/tarman.h"
#include "core/tests/core_test_support.h"

namespace {

namespace fs = std::filesystem;

// Builds the string from pointer and length, so zero bytes inside a payload survive and no
// terminator is needed.
std::string Text(const TARMAN_RECORD& record) {
  return std::string(reinterpret_cast<const char*>(record.bytes), record.length);
}

// ASSERT_TRUE leaves only this helper when it fails, not the calling test, which goes on with the
// buffer as it then stands.
void AppendText(TARMAN& buffer, const char* tag, const std::string& text) {
  ASSERT_TRUE(buffer.Append(tag, std::uint32_t(text.size()), text.data()));
}

// Snapshots the used bytes, not the capacity; a buffer with null data and nothing used gives an
// empty vector.
std::vector<unsigned char> Bytes(const TARMAN& buffer) {
  return std::vector<unsigned char>(buffer.GetData(), buffer.GetData() + buffer.GetUsed());
}

// Binary mode keeps line ends and zero bytes unchanged. The temporary stream is closed at the end
// of the statement, so the whole file is on disk before the caller reads it.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lowers the largest file this process may write for the scope's duration;
// writes past it fail (SIGXFSZ ignored) whatever the user's rights.
class FILE_SIZE_LIMIT {
 public:
  explicit FILE_SIZE_LIMIT(rlim_t bytes) {
    // Ignored before the limit drops: by default SIGXFSZ ends the process, whereas ignored it lets
    // the write return an error that the code under test can handle.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit lowered = m_old;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undoes the constructor in reverse order, so the signal stays ignored until the old limit is
  // back.
  ~FILE_SIZE_LIMIT() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old;
  void (*m_oldHandler)(int);
};

// googletest builds a new fixture object for each test, so each one starts with its own folder and
// the entry counts below see only that test's files.
class TarmanFiles : public ::testing::Test {
 protected:
  TestFolder m_folder{"tarman_"};
  // Bound to a member of m_folder, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& m_dir = m_folder.Path();
};

}  // namespace

TEST(Tarman, RecordsAreLaidBackToBackWithLittleEndianLengths) {
  TARMAN buffer;
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.GetData(), nullptr);
  ASSERT_TRUE(buffer.Append("DEVT", 0, nullptr));
  EXPECT_EQ(buffer.GetUsed(), 8u);
  // A record with an empty payload still has a non-null pointer; null bytes are how Find reports
  // that nothing matched, so callers must test the pointer and not the length.
  const TARMAN_RECORD empty = buffer.Find("DEVT", 0);
  EXPECT_NE(empty.bytes, nullptr);
  EXPECT_EQ(empty.length, 0u);

  const unsigned char payload[3] = {0xAA, 0xBB, 0xCC};
  ASSERT_TRUE(buffer.Append("file", 3, payload));
  // Each record is a header of 8 bytes, four of tag and four of length with the lowest byte first,
  // then the payload. Here that makes 8 + 0 and 8 + 3, 19 bytes in all.
  const std::vector<unsigned char> expected = {'D', 'E', 'V', 'T', 0, 0, 0, 0, 'f', 'i', 'l', 'e',
                                               3,   0,   0,   0,   0xAA, 0xBB, 0xCC};
  EXPECT_EQ(Bytes(buffer), expected);
  EXPECT_EQ(buffer.GetCapacity(), 19u);  // grows to the exact size

  buffer.Clear();
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 19u);
  ASSERT_TRUE(buffer.Append("ab", 2, "xy"));  // a short tag is padded with zero bytes
  EXPECT_EQ(buffer.GetCapacity(), 19u);        // reused
  // Compared with memcmp over 10 bytes because the expected text holds zeros: 2 tag bytes, 2 of
  // padding, 4 of length and 2 of payload.
  EXPECT_EQ(std::memcmp(buffer.GetData(), "ab\0\0\2\0\0\0xy", 10), 0);
  EXPECT_EQ(buffer.Count("ab"), 1);
  buffer.Free();
  EXPECT_EQ(buffer.GetCapacity(), 0u);
  EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST(Tarman, FindCountAndRemoveByTagAndIndex) {
  TARMAN buffer;
  AppendText(buffer, "DEVT", "events");
  AppendText(buffer, "file", "first");
  AppendText(buffer, "file", "second");

  EXPECT_EQ(buffer.Count("file"), 2);
  EXPECT_EQ(buffer.Count("DEVT"), 1);
  EXPECT_EQ(buffer.Count("none"), 0);
  // The second match is asked for before the first, so a lookup must not depend on where an
  // earlier one stopped.
  EXPECT_EQ(Text(buffer.Find("file", 1)), "second");
  EXPECT_EQ(Text(buffer.Find("file", 0)), "first");
  EXPECT_EQ(buffer.Find("file", 2).bytes, nullptr);
  EXPECT_EQ(buffer.Find("file", -1).bytes, nullptr);
  EXPECT_EQ(buffer.Find("fil", 0).bytes, nullptr);  // all four bytes are compared
  EXPECT_EQ(buffer.Find("filex", 0).length, 5u);     // only four are
  EXPECT_TRUE(TARMAN::SameTag("file", "file"));
  EXPECT_FALSE(TARMAN::SameTag("fil", "file"));
  EXPECT_FALSE(TARMAN::SameTag("DEVT", "devt"));

  // Removing a tag that is absent, or an index past the last match, changes nothing: three headers
  // and the payloads still make 24 + 17 = 41 bytes.
  buffer.Remove("none", 0);
  buffer.Remove("file", 5);
  EXPECT_EQ(buffer.GetUsed(), 8u * 3 + 6 + 5 + 6);
  buffer.Remove("file", 0);
  EXPECT_EQ(buffer.Count("file"), 1);
  EXPECT_EQ(Text(buffer.Find("DEVT", 0)), "events");
  EXPECT_EQ(Text(buffer.Find("file", 0)), "second");
  // Removal shrinks the block as well: taking out "first" with its header (13 bytes) brings both
  // used size and capacity from 41 to 28.
  EXPECT_EQ(buffer.GetUsed(), buffer.GetCapacity());

  buffer.Remove("DEVT", 0);
  buffer.Remove("file", 0);
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.Count("file"), 0);
}

TEST(Tarman, NestedRecordsAreRecordBuffersInsideRecords) {
  TARMAN events;
  AppendText(events, "BDAT", "body");
  AppendText(events, "NDAT", "names");
  TARMAN outer;
  AppendText(outer, "RC3D", "club");
  ASSERT_TRUE(outer.Append("DEVT", events.GetUsed(), events.GetData()));

  const TARMAN_RECORD record = outer.Find("DEVT", 0);
  ASSERT_NE(record.bytes, nullptr);
  // The payload of a record can be read as a buffer of its own, so each level of nesting takes one
  // Find and one construction.
  const TARMAN inner(record.bytes, record.length);
  EXPECT_EQ(Text(inner.Find("NDAT", 0)), "names");
  EXPECT_EQ(Text(inner.Find("BDAT", 0)), "body");
  // The walk does not descend into records.
  EXPECT_EQ(outer.Count("BDAT"), 0);
}

TEST(Tarman, CorruptTrailersEndTheWalk) {
  TARMAN good;
  AppendText(good, "AAAA", "xyz");
  const std::vector<unsigned char> base = Bytes(good);

  struct Case {
    const char* name;
    std::vector<unsigned char> trailer;
  };
  // A record counts only if its 8 header bytes and its whole payload fit in what is left. The two
  // huge lengths catch a check done in 32 bits: 0xFFFFFFF8 + 8 wraps to 0 and 0xFFFFFFFF + 8 to 7,
  // both of which would seem to fit.
  const Case kCases[] = {
      {"length one past the rest", {'B', 'B', 'B', 'B', 2, 0, 0, 0, 'q'}},
      {"length near 4 GiB", {'B', 'B', 'B', 'B', 0xF8, 0xFF, 0xFF, 0xFF, 'q'}},
      {"length 4 GiB - 1", {'B', 'B', 'B', 'B', 0xFF, 0xFF, 0xFF, 0xFF}},
      {"seven bytes left", {'B', 'B', 'B', 'B', 0, 0, 0}},
      {"one byte left", {'B'}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bytes = base;
    bytes.insert(bytes.end(), c.trailer.begin(), c.trailer.end());
    TARMAN buffer(bytes.data(), std::uint32_t(bytes.size()));
    EXPECT_EQ(Text(buffer.Find("AAAA", 0)), "xyz");
    EXPECT_EQ(buffer.Find("BBBB", 0).bytes, nullptr);
    EXPECT_EQ(buffer.Count("BBBB"), 0);
    EXPECT_EQ(buffer.Count("AAAA"), 1);
    // A tag that stands only in the corrupt trailer cannot be removed, and the trailer keeps its
    // bytes.
    buffer.Remove("BBBB", 0);
    EXPECT_EQ(buffer.GetUsed(), bytes.size());
    buffer.Remove("AAAA", 0);
    // Removing the good record in front moves the unreadable rest down unchanged instead of
    // dropping it.
    EXPECT_EQ(Bytes(buffer), c.trailer);
  }

  // A record that fills the rest exactly is found.
  std::vector<unsigned char> exact = base;
  const unsigned char tail[] = {'B', 'B', 'B', 'B', 1, 0, 0, 0, 'q'};
  exact.insert(exact.end(), std::begin(tail), std::end(tail));
  const TARMAN buffer(exact.data(), std::uint32_t(exact.size()));
  EXPECT_EQ(Text(buffer.Find("BBBB", 0)), "q");
}

TEST(Tarman, CopiesAreDeep) {
  TARMAN a;
  AppendText(a, "DEVT", "one");
  TARMAN b(a);
  // Appending to the copy must not show up in the source, which it would if the two shared a
  // block.
  AppendText(b, "file", "two");
  EXPECT_EQ(a.Count("file"), 0);
  EXPECT_EQ(b.Count("file"), 1);

  TARMAN big;
  AppendText(big, "DEVT", std::string(100, 'x'));
  const std::uint32_t capacity = big.GetCapacity();
  big = a;  // reuses the larger block
  EXPECT_EQ(big.GetCapacity(), capacity);
  EXPECT_EQ(Bytes(big), Bytes(a));
  // Self-assignment must keep the contents; freeing or clearing the target before reading the
  // source would lose them.
  big = big;
  EXPECT_EQ(Bytes(big), Bytes(a));
  TARMAN none;
  big.Copy(none);
  EXPECT_EQ(big.GetUsed(), 0u);

  const TARMAN fromNothing(nullptr, 0);
  EXPECT_EQ(fromNothing.GetUsed(), 0u);

  // Moves hand the block over and leave the source empty.
  const unsigned char* block = b.GetData();
  TARMAN moved(std::move(b));
  EXPECT_EQ(moved.GetData(), block);
  // The moved-from object is read on purpose: it must be an ordinary empty buffer, with no pointer
  // left to the block it gave away.
  EXPECT_EQ(b.GetUsed(), 0u);
  EXPECT_EQ(b.GetData(), nullptr);
  a = std::move(moved);
  EXPECT_EQ(a.Count("file"), 1);
  EXPECT_EQ(moved.GetCapacity(), 0u);
}

TEST_F(TarmanFiles, LoadAndSaveRoundTripByteForByte) {
  std::string raw;
  // Every byte value once, then zeros, a CR LF pair and 0x1A, which text-mode reading or writing
  // could change or take as the end of the file.
  for (int i = 0; i < 256; ++i) raw.push_back(char(i));
  // The length is passed explicitly because the literal begins with a zero byte and would
  // otherwise give an empty string.
  raw += std::string("\0\0\r\n\x1a", 5);
  WriteFile(m_dir / "in.raw", raw);

  TARMAN buffer;
  ASSERT_TRUE(buffer.Load((m_dir / "in.raw").c_str()));
  EXPECT_EQ(buffer.GetUsed(), raw.size());
  ASSERT_TRUE(buffer.Save((m_dir / "out.raw").c_str()));
  EXPECT_EQ(ReadFileBytes(m_dir / "out.raw"), raw);

  // A missing file keeps the buffer.
  EXPECT_FALSE(buffer.Load((m_dir / "missing.raw").c_str()));
  EXPECT_EQ(buffer.GetUsed(), raw.size());

  // An empty file loads as an empty buffer.
  WriteFile(m_dir / "empty.raw", "");
  EXPECT_TRUE(buffer.Load((m_dir / "empty.raw").c_str()));
  EXPECT_EQ(buffer.GetUsed(), 0u);

  // Saving an empty buffer reports false and leaves an empty file.
  EXPECT_FALSE(buffer.Save((m_dir / "out.raw").c_str()));
  EXPECT_TRUE(fs::exists(m_dir / "out.raw"));
  EXPECT_EQ(fs::file_size(m_dir / "out.raw"), 0u);
}

TEST_F(TarmanFiles, FailedSaveKeepsTheOldFile) {
  WriteFile(m_dir / "keep.raw", "old contents");
  TARMAN buffer;
  AppendText(buffer, "DEVT", "new");

  {
    // Writes stop after 4 bytes: the save is short and the old file stays whole.
    const FILE_SIZE_LIMIT limit(4);
    // The record takes 8 + 3 = 11 bytes, so the limit of 4 cuts the write short partway.
    EXPECT_FALSE(buffer.Save((m_dir / "keep.raw").c_str()));
  }
  EXPECT_EQ(ReadFileBytes(m_dir / "keep.raw"), "old contents");
  // One entry in the folder means the failed save left no partial or temporary file beside the old
  // one.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

  // A path into a missing folder fails without creating anything.
  EXPECT_FALSE(buffer.Save((m_dir / "no" / "such.raw").c_str()));

  ASSERT_TRUE(buffer.Save((m_dir / "keep.raw").c_str()));
  EXPECT_EQ(ReadFileBytes(m_dir / "keep.raw"), std::string("DEVT\3\0\0\0new", 11));
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

  // A write-protected file is refused and kept, even for root.
  WriteFile(m_dir / "locked.raw", "old contents");
  fs::permissions(m_dir / "locked.raw", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write in spite of the permission bits, so Save cannot rely on a failing open or
  // rename to protect the file.
  EXPECT_FALSE(buffer.Save((m_dir / "locked.raw").c_str()));
  fs::permissions(m_dir / "locked.raw", fs::perms::owner_all);
  EXPECT_EQ(ReadFileBytes(m_dir / "locked.raw"), "old contents");
}

TEST_F(TarmanFiles, FileTarmanWrapsNameAndBytes) {
  fs::create_directories(m_dir / "sub");
  const std::string contents("BM\0\1binary", 10);
  WriteFile(m_dir / "sub" / "logo.bmp", contents);

  FILE_TARMAN buffer;
  ASSERT_TRUE(buffer.Load((m_dir / "sub" / "logo.bmp").c_str()));
  EXPECT_EQ(buffer.Count("fnam"), 1);
  EXPECT_EQ(buffer.Count("fdat"), 1);
  EXPECT_EQ(Text(buffer.Find("fnam", 0)), "logo.bmp");
  EXPECT_EQ(Text(buffer.Find("fdat", 0)), contents);
  // Two records: 8 + 8 for the name "logo.bmp" and 8 + 10 for the contents. The folder part of the
  // path is not stored.
  EXPECT_EQ(buffer.GetUsed(), 8u + 8 + 8 + 10);

  // A missing file keeps the buffer as it was.
  const std::vector<unsigned char> before = Bytes(buffer);
  EXPECT_FALSE(buffer.Load((m_dir / "sub" / "missing.bmp").c_str()));
  EXPECT_EQ(Bytes(buffer), before);

  // Loading again replaces the two records; through the base class too.
  WriteFile(m_dir / "other.txt", "");
  TARMAN& base = buffer;
  // Called through a TARMAN reference, Load must still wrap name and contents in records, so it
  // has to dispatch virtually; the base version would load the raw bytes.
  ASSERT_TRUE(base.Load((m_dir / "other.txt").c_str()));
  EXPECT_EQ(Text(buffer.Find("fnam", 0)), "other.txt");
  EXPECT_EQ(buffer.Find("fdat", 0).length, 0u);
  EXPECT_EQ(buffer.Count("fnam"), 1);
}

// Both kinds of slash separate on every platform, and whichever comes last in the path wins. A
// path that ends in one has an empty name part.
TEST(Tarman, FileNamePartTakesTheLastSeparator) {
  const struct {
    const char* path;
    const char* name;
  } kCases[] = {{"C:\\data\\swing.ovx", "swing.ovx"}, {"/home/u/logo.bmp", "logo.bmp"},
                {"a/b\\c.txt", "c.txt"},             {"a\\b/c.txt", "c.txt"},
                {"plain.txt", "plain.txt"},          {"folder/", ""}};
  for (const auto& c : kCases) EXPECT_STREQ(TARMAN::FileNamePart(c.path), c.name) << c.path;
}

namespace {

// A "file" record's bytes as a capture holds them; a null part is left out.
FILE_TARMAN FileRecord(const char* name, const char* data) {
  TARMAN records;
  if (name) AppendText(records, "fnam", name);
  if (data) AppendText(records, "fdat", data);
  // records is destroyed on return, so the tests using the result depend on it holding its own
  // copy of the bytes.
  return FILE_TARMAN(records.GetData(), records.GetUsed());
}

}  // namespace

TEST(Tarman, FileTarmanHasNameComparesTheFileNamePartWithoutCase) {
  const FILE_TARMAN logo = FileRecord("LOGO.BMP", "bytes");
  struct CASE {
    const char* asked;
    bool matches;
  };
  // Only the part of the asked name after its last separator counts, so "logo.bmp/" asks for an
  // empty name and does not match, while a full path to the file does.
  const CASE cases[] = {{"logo.bmp", true},   {"LOGO.BMP", true},  {"c:\\pics\\Logo.Bmp", true},
                        {"pics/logo.bmp", true}, {"logo.bm", false}, {"logo.bmpx", false},
                        {"", false},          {"logo.bmp/", false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(logo.HasName(c.asked), c.matches);
  }
  EXPECT_FALSE(logo.HasName(nullptr));
  // Without "fnam" a record has no name, not the empty one.
  EXPECT_FALSE(FileRecord(nullptr, "bytes").HasName(""));
  EXPECT_FALSE(FileRecord(nullptr, "bytes").GetName().has_value());
  // Here the stored name is empty but present, and "dir/" also reduces to an empty name, so the
  // two match.
  EXPECT_TRUE(FileRecord("", "bytes").HasName("dir/"));
  TARMAN zero;  // a name is text: it ends at a zero byte
  AppendText(zero, "fnam", std::string("a\0b", 3));
  EXPECT_EQ(FILE_TARMAN(zero.GetData(), zero.GetUsed()).GetName(), "a");
}

TEST_F(TarmanFiles, SaveToFolderWritesOnlyTheLastPartOfTheStoredName) {
  fs::create_directories(m_dir / "out");
  const std::string folder = (m_dir / "out").string();
  // The stored "../x" is cut to "x" before it is joined to the folder, so the file lands inside
  // "out" and not one level above it.
  EXPECT_TRUE(FileRecord("../x", "up").SaveToFolder(folder.c_str()));
  EXPECT_EQ(ReadFileBytes(m_dir / "out" / "x"), "up");
  EXPECT_FALSE(fs::exists(m_dir / "x"));
  EXPECT_TRUE(FileRecord("a\\b\\win.txt", "win").SaveToFolder(folder.c_str()));
  EXPECT_EQ(ReadFileBytes(m_dir / "out" / "win.txt"), "win");
  EXPECT_TRUE(FileRecord("x", "again").SaveToFolder(folder.c_str()));  // replaced
  EXPECT_EQ(ReadFileBytes(m_dir / "out" / "x"), "again");
  EXPECT_TRUE(FileRecord("empty", "").SaveToFolder(folder.c_str()));
  EXPECT_EQ(fs::file_size(m_dir / "out" / "empty"), 0u);

  // Each of these reduces to an empty name, "." or "..", none of which names a file in the folder,
  // so nothing is written.
  for (const char* refused : {"", ".", "..", "dir/..", "dir/"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(FileRecord(refused, "no").SaveToFolder(folder.c_str()));
  }
  EXPECT_FALSE(FileRecord(nullptr, "no").SaveToFolder(folder.c_str()));
  // A record without "fdat" is refused, unlike the present but empty one above, which writes an
  // empty file.
  EXPECT_FALSE(FileRecord("no_data", nullptr).SaveToFolder(folder.c_str()));
  EXPECT_FALSE(FileRecord("y", "no").SaveToFolder((m_dir / "missing").string().c_str()));
  EXPECT_FALSE(FileRecord("y", "no").SaveToFolder(nullptr));
  // Just x, win.txt and empty: the second save to x replaced the first, and the refused calls
  // added nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "out"), fs::directory_iterator()), 3);
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
}
