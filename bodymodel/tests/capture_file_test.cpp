// Tests of CAPTURE_FILE: create, fill, save and reload; load failures; rows, subject values and records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bodymodel/capture_file.h"
#include "catalogue/markalog.h"
#include "core/tests/core_test_support.h"

namespace {

namespace fs = std::filesystem;

// Drives CAPTURE_FILE through files on disk: images are encoded or bytes laid out by hand, single
// bytes are patched to make faulty files, and captures are loaded, changed, saved and loaded
// again. The helpers ahead of the fixture produce these inputs, and the fixture supplies the
// folder they are written to. The constructor reports its outcome through a result variable, which
// starts at -1 so that one never written cannot pass for kOk, which is 0. Failure tests also look
// at what was held before, in memory or on disk, because a refused operation must leave it alone.
constexpr int kGolferModel = 11;
// The catalogue's own count for model 11: a "Golfer swing" capture gets 20 points whatever count
// the caller passes.
constexpr int kGolferPoints = 20;

// Replaces an earlier file of the same name. The stream closes when the function returns, so the
// file is complete before a test opens it.
void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Takes the string by its length and not up to a terminator, so text with a zero byte inside is
// written whole.
void WriteText(const fs::path& path, const std::string& text) {
  WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// A value exact in float32, distinct for every point, axis and frame.
double Value(int point, int axis, int frame) { return 1000.0 * point + 100.0 * axis + frame + 0.25; }

// A small version-4 capture of the given model, as the format writer takes it.
CAPTURE_IMAGE SmallImage(unsigned char modelId, std::uint32_t frames = 3, std::uint32_t points = 2) {
  CAPTURE_IMAGE image;
  image.header.SetWord(CAPTURE_HEADER::kFrames, frames);
  image.header.SetWord(CAPTURE_HEADER::kPoints, points);
  image.header.SetSampleRate(100.0);
  image.strings = {"Ann", "", "", ""};
  // The header keeps the length apart from the text, so this word has to agree with the first
  // string: "Ann" has 3 characters.
  image.header.SetWord(CAPTURE_HEADER::kSubjectNameLength, 3);
  image.block.SetModelId(modelId);
  // One value per frame, point and axis: 3 * 2 * 3 = 18 with the default arguments.
  image.coordinates.assign(std::size_t(frames) * points * 3, 1.5);
  return image;
}

// The stored bytes of a version-'1' file of model-11 rows: no block, doubles.
std::vector<unsigned char> VersionOneFile(std::uint32_t frames, std::uint32_t points) {
  // Collects the bytes in plain form; the offset that stored files carry is added in one pass at
  // the end. Both lambdas append to this vector.
  std::vector<unsigned char> plain;
  // Least significant byte first, whatever the host's order: 96 becomes the bytes 96, 0, 0, 0.
  auto u32 = [&plain](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) plain.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  // The low word goes first, so the eight bytes of a double are also in little-endian order.
  auto f64 = [&u32](double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    u32(std::uint32_t(bits));
    u32(std::uint32_t(bits >> 32));
  };
  const std::string name = "Old";
  plain = {'O', 'V', 'X', '1'};
  u32(0);  // total size, patched below
  // Two offsets from the start of the file: the name begins at 96 and the coordinates right after
  // it, at 99 for "Old".
  u32(96);
  u32(96 + std::uint32_t(name.size()));
  u32(frames);
  u32(points);
  f64(50.0);
  u32(std::uint32_t(name.size()));
  // Fills the header to its 96 bytes: 36 are written before this point and 15 words add 60.
  for (int i = 0; i < 15; ++i) u32(0);
  plain.insert(plain.end(), name.begin(), name.end());
  for (std::uint32_t p = 0; p < points; ++p) {
    for (int a = 0; a < 3; ++a) {
      // At these magnitudes 1e-9 is lost in a float32 but kept in a double, so a reader that went
      // through single precision would return a different number. Frames run fastest, then axes,
      // then points.
      for (std::uint32_t f = 0; f < frames; ++f) f64(Value(int(p), a, int(f)) + 1e-9);
    }
  }
  // The total is known only now. For 3 frames and 20 points it is 99 + 3 * 20 * 3 * 8 = 1539,
  // written over the zero word at bytes 4 to 7.
  const std::uint32_t size = std::uint32_t(plain.size());
  for (int i = 0; i < 4; ++i) plain[4 + i] = static_cast<unsigned char>(size >> (8 * i));
  // Has to follow the size patch, so that those four bytes are shifted as well. The cast wraps
  // sums above 255.
  for (unsigned char& b : plain) b = static_cast<unsigned char>(b + kCaptureByteOffset);
  return plain;
}

// The n-th record of a tag as text; its length is the least capacity that
// GetRecord accepts.
std::string RecordText(const CAPTURE_FILE& capture, const char* tag, int n) {
  std::vector<char> buffer(4096);
  // Starts at 0 so that an empty record gives an empty text. A record "events" is refused at
  // capacities 0 to 5 and accepted at 6.
  std::uint32_t length = 0;
  while (length <= buffer.size() && !capture.GetRecord(tag, buffer.data(), length, n)) ++length;
  // Only reached past 4096 when no capacity was accepted: the record is absent or longer than the
  // buffer.
  if (length > buffer.size()) return "<none>";
  return std::string(buffer.data(), length);
}

class CaptureFileTest : public ::testing::Test {
 protected:
  // Only joins the names: folders inside name, as in "no/such/folder/x.ovx", are not created.
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  // Writes the image as version 4 and gives back the full path. The check is an EXPECT because
  // gtest's ASSERT macros need a function that returns void.
  std::string WriteImage(const std::string& name, const CAPTURE_IMAGE& image) const {
    const std::string path = Path(name);
    EXPECT_EQ(WriteCaptureFile(path.c_str(), 4, image), 0);
    return path;
  }

  // Must stay ahead of m_dir, which refers to the path held in here; members are initialised in
  // the order of declaration.
  TestFolder m_folder{"capture_file_"};
  const fs::path& m_dir = m_folder.Path();
};

}  // namespace

// Checks a fresh capture, fills each kind of content it can hold, saves it, and compares a second
// object loaded from the file with the first.
TEST_F(CaptureFileTest, CreateFillSaveAndReloadKeepsEveryField) {
  const std::string path = Path("swing.ovx");
  // Read before the capture is created, so the creation year in the header can equal this one or
  // be later, but not earlier.
  const std::time_t before = std::time(nullptr);
  int result = -1;
  // The model name is matched without regard to case, and the point count of 0 is replaced by the
  // catalogue's 20.
  CAPTURE_FILE capture(path.c_str(), &result, "golfer SWING", 200, 4, 0);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  EXPECT_EQ(capture.GetVersion(), 4);
  EXPECT_EQ(capture.GetMarkerModelIndex(), kGolferModel);
  EXPECT_EQ(capture.GetNumPoints(), kGolferPoints);
  EXPECT_EQ(capture.GetSubjectName(), nullptr);
  EXPECT_EQ(capture.GetBlob(), nullptr);
  CAPTURE_HEADER header;
  CAPTURE_BLOCK block;
  ASSERT_EQ(capture.GetHeader(&header), &header);
  ASSERT_EQ(capture.GetBlock(&block), &block);
  EXPECT_EQ(header.GetFrameCount(), 4u);
  EXPECT_EQ(header.GetSampleRate(), 200.0);
  EXPECT_EQ(block.GetReservedFloat(), -1.0f);
  EXPECT_EQ(block.GetBlobFlag(), 0);
  std::tm local = {};
  localtime_r(&before, &local);
  EXPECT_GE(header.GetWord(CAPTURE_HEADER::kYear), std::uint32_t(local.tm_year + 1900));
  EXPECT_GE(header.GetWord(CAPTURE_HEADER::kMonth), 1u);
  EXPECT_LE(header.GetWord(CAPTURE_HEADER::kMonth), 12u);
  // Coordinates of a new capture start at zero; index 3 is the last of the 4 frames.
  const double* zeros = capture.GetZRow("left_foot");
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(zeros[3], 0.0);

  // Every catalogue point's rows, set through the index its name gives.
  for (int p = 0; p < kGolferPoints; ++p) {
    // Goes from index to name and back. A name that occurred twice in the model would return the
    // earlier index and fail the next line.
    const int index = GetIndexOfPoint(kGolferModel, NameOfPointOfModelRef(kGolferModel, p));
    ASSERT_EQ(index, p);
    double rows[3][4];
    for (int a = 0; a < 3; ++a) {
      for (int f = 0; f < 4; ++f) rows[a][f] = Value(p, a, f);
    }
    ASSERT_TRUE(capture.SetXRow(index, rows[0]));
    ASSERT_TRUE(capture.SetYRow(index, rows[1]));
    ASSERT_TRUE(capture.SetZRow(index, rows[2]));
  }
  ASSERT_TRUE(capture.SetSubjectName("Ann Example"));
  ASSERT_TRUE(capture.SetPlaceName("Range 3"));
  // An empty comment is not the same as an unset one: it must come back as "" and not as a null
  // pointer.
  ASSERT_TRUE(capture.SetComment(""));
  ASSERT_TRUE(capture.SetFigureSetName("golf"));
  // The last member is an unsigned byte, so -2 is held as 254.
  capture.SetClub({'I', 7, 0, static_cast<unsigned char>(-2)});
  capture.SetGender('F');
  capture.SetSkin(4);
  const unsigned char blob[] = {9, 8, 7, 0, 6, 5};
  // The data has a zero byte in the middle, so only the size can tell where it ends.
  ASSERT_TRUE(capture.SetBlob(blob, sizeof blob, 2));
  ASSERT_TRUE(capture.AddRecord("DEVT", "events", 6));
  fs::create_directories(m_dir / "pictures");
  // The length 11 is given because the text holds a zero byte; without it the string would stop
  // after "BM".
  WriteText(m_dir / "pictures" / "logo.bmp", std::string("BM\0\x01picture", 11));
  ASSERT_EQ(capture.AttachFile(Path("pictures/logo.bmp").c_str()), 0);
  ASSERT_EQ(capture.Save(), CAPTURE_FILE::kOk);

  CAPTURE_FILE loaded(path.c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  EXPECT_EQ(loaded.GetVersion(), 4);
  CAPTURE_HEADER header2;
  CAPTURE_BLOCK block2;
  // The copies taken after creation are out of date by now, since the setters have changed string
  // lengths, gender, skin and blob fields.
  capture.GetHeader(&header);
  capture.GetBlock(&block);
  loaded.GetHeader(&header2);
  loaded.GetBlock(&block2);
  // Comparing all the bytes also covers header fields that have no check of their own here.
  EXPECT_EQ(std::memcmp(header.bytes, header2.bytes, CAPTURE_HEADER::kSize), 0);
  EXPECT_EQ(std::memcmp(block.bytes, block2.bytes, CAPTURE_BLOCK::kSize), 0);
  EXPECT_EQ(block2.GetGender(), 'F');
  EXPECT_EQ(block2.GetSkin(), 4);
  EXPECT_EQ(header2.GetStringLength(0), 11u);
  EXPECT_STREQ(loaded.GetSubjectName(), "Ann Example");
  EXPECT_STREQ(loaded.GetPlaceName(), "Range 3");
  EXPECT_STREQ(loaded.GetComment(), "");
  EXPECT_STREQ(loaded.GetFigureSetName(), "golf");
  ASSERT_EQ(loaded.GetBlobSize(), sizeof blob);
  ASSERT_NE(loaded.GetBlob(), nullptr);
  EXPECT_EQ(std::memcmp(loaded.GetBlob(), blob, sizeof blob), 0);
  for (int p = 0; p < kGolferPoints; ++p) {
    const std::string name = NameOfPointOfModelRef(kGolferModel, p);
    SCOPED_TRACE(name);
    const double* rows[3] = {loaded.GetXRow(name.c_str()), loaded.GetYRow(name.c_str()),
                             loaded.GetZRow(name.c_str())};
    for (int a = 0; a < 3; ++a) {
      ASSERT_NE(rows[a], nullptr);
      // Exact equality is possible because Value survives the rounding to float32 that a version-4
      // file brings.
      for (int f = 0; f < 4; ++f) EXPECT_EQ(rows[a][f], Value(p, a, f));
    }
  }
  EXPECT_EQ(RecordText(loaded, "DEVT", 0), "events");
  ASSERT_EQ(loaded.GetRecordLength("file"), capture.GetRecordLength("file"));
  std::vector<unsigned char> attached(loaded.GetRecordLength("file"));
  ASSERT_TRUE(loaded.GetRecord("file", attached.data(), std::uint32_t(attached.size()), 0));
  // An attachment is a record whose content is itself a list of records: "fnam" holds the name
  // without its folders, "fdat" the file's bytes.
  const TARMAN inner(attached.data(), std::uint32_t(attached.size()));
  const TARMAN_RECORD fileName = inner.Find("fnam", 0);
  const TARMAN_RECORD fileData = inner.Find("fdat", 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fileName.bytes), fileName.length), "logo.bmp");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fileData.bytes), fileData.length),
            std::string("BM\0\x01picture", 11));
}

TEST_F(CaptureFileTest, CopyIsDeepAndSaveAsMovesThePath) {
  int result = -1;
  CAPTURE_FILE original(Path("first.ovx").c_str(), &result, "Golfer swing", 100, 2, 0);
  ASSERT_EQ(result, 0);
  original.SetSubjectName("Bo");
  const unsigned char blob[] = {1, 2, 3};
  original.SetBlob(blob, 3, 2);
  original.AddRecord("RC3D", "club", 4);
  const double values[2] = {4.0, 5.0};
  original.SetXRow(0, values);

  // Rows, a string, the blob and the records are each changed in the copy, and the original is
  // read afterwards; a store shared between the two would show up.
  CAPTURE_FILE copy(original);
  const double changed[2] = {-1.0, -2.0};
  copy.SetXRow(0, changed);
  copy.SetSubjectName("Changed");
  copy.SetBlob(nullptr, 0, 0);
  copy.ClearAttachments();
  EXPECT_EQ(original.GetXRow(0, 0, 1)[1], 5.0);
  EXPECT_STREQ(original.GetSubjectName(), "Bo");
  EXPECT_EQ(original.GetBlobSize(), 3u);
  EXPECT_EQ(original.GetRecordLength("RC3D"), 4u);
  // The temporary lives to the end of the full expression, so its blob can still be read here.
  EXPECT_EQ(CAPTURE_FILE(original).GetBlob()[2], 3);

  // SaveAs makes the new path the capture's own; the first file is not touched again.
  ASSERT_EQ(original.Save(), 0);
  // Kept for comparison after the copy has been saved twice: the copy starts out with this file's
  // path, and only SaveAs moves it away.
  const std::vector<unsigned char> firstBytes = ReadFileBytes<std::vector<unsigned char>>(Path("first.ovx"));
  ASSERT_EQ(copy.SaveAs(Path("second.ovx").c_str()), 0);
  copy.SetSubjectName("Saved again");
  ASSERT_EQ(copy.Save(), 0);
  EXPECT_EQ(ReadFileBytes<std::vector<unsigned char>>(Path("first.ovx")), firstBytes);
  CAPTURE_FILE second(Path("second.ovx").c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_STREQ(second.GetSubjectName(), "Saved again");
  EXPECT_EQ(second.GetBlob(), nullptr);
  EXPECT_EQ(second.GetRecordLength("RC3D"), 0u);

  // A failed SaveAs keeps the old path.
  EXPECT_EQ(copy.SaveAs(Path("no/such/folder/x.ovx").c_str()), CAPTURE_FILE::kCannotOpen);
  copy.SetSubjectName("Third");
  ASSERT_EQ(copy.Save(), 0);
  CAPTURE_FILE third(Path("second.ovx").c_str(), &result);
  EXPECT_STREQ(third.GetSubjectName(), "Third");
}

TEST_F(CaptureFileTest, CopyDropsABlobThatIsNotFlagged) {
  // A version-4 file may bring blob bytes under flag 0: held, but not copied.
  CAPTURE_IMAGE image = SmallImage(kGolferModel);
  std::vector<unsigned char> bytes;
  // The image is encoded with a set flag so that the four blob bytes get into the file.
  image.block.SetBlobFlag(1);
  image.block.SetBlobSize(4);
  image.blob = {1, 2, 3, 4};
  ASSERT_GT(EncodeCaptureImage(bytes, image), 0);
  // Byte 8 of the block is the blob flag. It is cleared only in the encoded bytes, and the value
  // needs the offset like any other stored byte.
  bytes[kCaptureBlockOffset + 8] = static_cast<unsigned char>(0 + kCaptureByteOffset);
  WriteBytes(Path("unflagged.ovx"), bytes);
  int result = -1;
  CAPTURE_FILE loaded(Path("unflagged.ovx").c_str(), &result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(loaded.GetBlob(), nullptr);
  const CAPTURE_FILE copy(loaded);
  EXPECT_EQ(copy.GetBlob(), nullptr);
  EXPECT_EQ(copy.GetBlobSize(), 0u);
}

// Each faulty file is tried twice: in a new object, which must stay empty, and through Load on a
// capture already in use, which must keep its content and its path.
TEST_F(CaptureFileTest, LoadFailuresGiveTheirCodesAndKeepTheLoadedCapture) {
  CAPTURE_IMAGE image = SmallImage(kGolferModel);
  std::vector<unsigned char> good;
  ASSERT_GT(EncodeCaptureImage(good, image), 0);
  std::vector<unsigned char> badMagic = good;
  // Without the offset the loader would decode some other character than 'X'.
  badMagic[0] = static_cast<unsigned char>('X' + kCaptureByteOffset);
  std::vector<unsigned char> badVersion = good;
  // Byte 3 is the version digit, the last character of the four that open the file.
  badVersion[3] = static_cast<unsigned char>('3' + kCaptureByteOffset);
  std::vector<unsigned char> longer = good;
  // One byte past the encoded end must give kBadLayout, so extra data is not silently ignored.
  longer.push_back(0);
  // A blob size word reaching past the end of the file.
  image.block.SetBlobFlag(2);
  image.block.SetBlobSize(4);
  image.blob = {1, 2, 3, 4};
  std::vector<unsigned char> blobPastEnd;
  ASSERT_GT(EncodeCaptureImage(blobPastEnd, image), 0);
  // Raises the low byte of the blob size from 4 to 5, one more than the file still holds.
  blobPastEnd[kCaptureBlockOffset + 16] = static_cast<unsigned char>(5 + kCaptureByteOffset);
  WriteBytes(Path("bad_magic.ovx"), badMagic);
  WriteBytes(Path("bad_version.ovx"), badVersion);
  WriteBytes(Path("longer.ovx"), longer);
  WriteBytes(Path("blob_past_end.ovx"), blobPastEnd);
  WriteImage("unknown_model.ovx", SmallImage(12));  // 12 is no catalogue identifier
  WriteImage("good.ovx", SmallImage(kGolferModel));

  struct CASE {
    const char* name;
    int expected;
  };
  const CASE cases[] = {
      {"missing.ovx", CAPTURE_FILE::kCannotOpen},   {"bad_magic.ovx", CAPTURE_FILE::kBadLayout},
      {"bad_version.ovx", CAPTURE_FILE::kBadVersion}, {"longer.ovx", CAPTURE_FILE::kBadLayout},
      {"blob_past_end.ovx", CAPTURE_FILE::kBadLayout}, {"unknown_model.ovx", CAPTURE_FILE::kUnknownModel},
      {"good.ovx", CAPTURE_FILE::kOk},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    CAPTURE_FILE fresh(Path(c.name).c_str(), &result);
    EXPECT_EQ(result, c.expected);
    if (result != 0) {
      // -1 is the version of an object that holds no capture.
      EXPECT_EQ(fresh.GetVersion(), -1);
    }

    int created = -1;
    // Differs from the loaded files in model index, point count and subject name, so even a
    // partial replacement by a failed Load would be noticed.
    CAPTURE_FILE held(Path("held.ovx").c_str(), &created, "Free points", 60, 2, 5);
    ASSERT_EQ(created, 0);
    held.SetSubjectName("kept");
    EXPECT_EQ(held.Load(Path(c.name).c_str()), c.expected);
    if (c.expected != 0) {
      EXPECT_STREQ(held.GetSubjectName(), "kept");
      EXPECT_EQ(held.GetMarkerModelIndex(), 0);
      EXPECT_EQ(held.GetNumPoints(), 5);
      EXPECT_EQ(held.Save(), 0);  // still under its own path
    }
  }
  int result = -1;
  // A null path is reported in the same way as a file that does not exist.
  CAPTURE_FILE none(nullptr, &result);
  EXPECT_EQ(result, CAPTURE_FILE::kCannotOpen);
}

TEST_F(CaptureFileTest, VersionOneFileIsTheGolferModel) {
  WriteBytes(Path("old.ovx"), VersionOneFile(3, kGolferPoints));
  int result = -1;
  CAPTURE_FILE capture(Path("old.ovx").c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(capture.GetVersion(), 1);
  EXPECT_EQ(capture.GetMarkerModelIndex(), kGolferModel);
  CAPTURE_BLOCK block;
  capture.GetBlock(&block);
  // The file has no block to read, so everything after the block's first byte is expected to be
  // zero.
  EXPECT_EQ(std::vector<unsigned char>(block.bytes + 1, block.bytes + CAPTURE_BLOCK::kSize),
            std::vector<unsigned char>(CAPTURE_BLOCK::kSize - 1, 0));
  EXPECT_STREQ(capture.GetSubjectName(), "Old");
  const double* clubTop = capture.GetYRow("club_top");
  ASSERT_NE(clubTop, nullptr);
  // Point 4, axis 1, frame 2: 4000 + 100 + 2 + 0.25 = 4102.25, with the 1e-9 still present.
  EXPECT_EQ(clubTop[2], Value(4, 1, 2) + 1e-9);  // read as doubles

  // Saved as version 4, still model 11; the held version stays 1.
  ASSERT_EQ(capture.Save(), 0);
  EXPECT_EQ(capture.GetVersion(), 1);
  CAPTURE_FILE saved(Path("old.ovx").c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(saved.GetVersion(), 4);
  EXPECT_EQ(saved.GetMarkerModelIndex(), kGolferModel);
  // The 1e-9 is gone after saving, because version 4 keeps coordinates in single precision;
  // 4102.25 itself is exact there.
  EXPECT_EQ(saved.GetYRow("club_top")[2], Value(4, 1, 2));
}

TEST_F(CaptureFileTest, CreateResults) {
  struct CASE {
    const char* model;
    int frames;
    int points;
    int expected;
    int expectedPoints;
  };
  // Zero frames are valid and give a capture with all its points, while a negative frame count is
  // answered with kOutOfMemory.
  const CASE cases[] = {
      {"Golfer swing", 5, 3, CAPTURE_FILE::kOk, 20},      // the catalogue's count wins
      {"Free points", 5, 7, CAPTURE_FILE::kOk, 7},        // no catalogue count: the caller's
      {"Free points", 5, 0, CAPTURE_FILE::kNoPoints, 0},
      {"Free points", 5, -4, CAPTURE_FILE::kNoPoints, 0},
      {"Default", 5, 3, CAPTURE_FILE::kUnknownModel, 0},  // the soccer program's name only
      {nullptr, 5, 3, CAPTURE_FILE::kUnknownModel, 0},
      {"Golfer swing", -1, 0, CAPTURE_FILE::kOutOfMemory, 0},
      {"Golfer swing", 0, 0, CAPTURE_FILE::kOk, 20},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.model ? c.model : "null") + " " + std::to_string(c.frames) + " " +
                 std::to_string(c.points));
    int result = -1;
    CAPTURE_FILE capture(Path("new.ovx").c_str(), &result, c.model, 120, c.frames, c.points);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(capture.GetNumPoints(), c.expectedPoints);
    // Success always yields version 4; a failed create leaves the new object at -1 with no points.
    EXPECT_EQ(capture.GetVersion(), c.expected == 0 ? 4 : -1);
  }

  // A failed create keeps the capture held before it.
  int result = -1;
  CAPTURE_FILE capture(Path("a.ovx").c_str(), &result, "Golfer swing forearm 00", 120, 2, 0);
  ASSERT_EQ(result, 0);
  // The model name is known but has no point count of its own, so the caller's 0 makes this fail
  // while a good capture is held.
  EXPECT_EQ(capture.Create(Path("b.ovx").c_str(), "Free points", 120, 2, 0), CAPTURE_FILE::kNoPoints);
  EXPECT_EQ(capture.GetMarkerModelIndex(), 41);
  EXPECT_NE(capture.GetXRow("right_forearm"), nullptr);
}

TEST_F(CaptureFileTest, RowsAreRangeChecked) {
  int result = -1;
  CAPTURE_FILE capture(nullptr, &result, "Golfer swing custom club", 100, 4, 0);
  ASSERT_EQ(result, 0);
  const double values[4] = {1, 2, 3, 4};
  // Only point 5 gets Z values; the other points keep their zeros.
  ASSERT_TRUE(capture.SetZRow(5, values));

  struct CASE {
    int point;
    int first;
    int last;
    bool valid;
  };
  // With 20 points and 4 frames the valid points are 0 to 19 and the valid frames 0 to 3. The last
  // frame is inclusive, so a range of one frame has equal ends, and a reversed range such as 2 to
  // 1 is refused.
  const CASE cases[] = {
      {5, 0, 3, true},   {5, 3, 3, true},  {5, 1, 2, true},   {0, 0, 0, true},    {19, 0, 3, true},
      {-1, 0, 3, false}, {20, 0, 3, false}, {5, -1, 3, false}, {5, 2, 1, false}, {5, 0, 4, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " " + std::to_string(c.first) + ".." + std::to_string(c.last));
    const double* row = capture.GetZRow(c.point, c.first, c.last);
    EXPECT_EQ(row != nullptr, c.valid);
    if (row && c.point == 5) {
      // The returned pointer starts at the first frame asked for: for frames 1 to 2, row[0] is
      // frame 1's value, 2.
      EXPECT_EQ(row[0], values[c.first]);
    }
    const double replacement[4] = {-7, -7, -7, -7};
    // Writes to the Y row, so the Z values that the later cases read stay as they were set.
    EXPECT_EQ(capture.SetYRow(c.point, replacement, c.first, c.last), c.valid);
  }
  EXPECT_FALSE(capture.SetXRow(5, nullptr));
  // Failed sets copied nothing: frame 0 of point 5's Y row was only set by valid cases.
  EXPECT_EQ(capture.GetYRow(5, 0, 3)[0], -7.0);
  EXPECT_EQ(capture.GetXRow(5, 0, 3)[0], 0.0);

  // By name, under the capture's model (64 has "club_top_back" after "club_top").
  EXPECT_EQ(capture.GetZRow("club_top_back"), capture.GetZRow(5, 0, 3));
  // Compares pointers and not values: name and index must lead to the same place in the stored
  // row. Case does not matter in the name.
  EXPECT_EQ(capture.GetZRow("CLUB_TOP_BACK", 1, 2), capture.GetZRow(5, 1, 2));
  EXPECT_EQ(capture.GetZRow("club_top"), capture.GetZRow(4, 0, 3));
  // Only a whole name matches; being the start of "club_top" is not enough.
  EXPECT_EQ(capture.GetZRow("club"), nullptr);
  EXPECT_EQ(capture.GetZRow("club_med"), nullptr);  // a model-11 name only
  EXPECT_EQ(capture.GetZRow(""), nullptr);
  EXPECT_EQ(capture.GetZRow(nullptr), nullptr);
  EXPECT_EQ(capture.GetZRow("club_top_back", 0, 4), nullptr);
  EXPECT_TRUE(capture.CheckFrameRange(0, 3));
  EXPECT_FALSE(capture.CheckFrameRange(0, 4));
}

TEST(CaptureFileValues, GenderBlobAndStrings) {
  int result = -1;
  CAPTURE_FILE capture(nullptr, &result, "Golfer swing", 100, 1, 0);
  ASSERT_EQ(result, 0);
  CAPTURE_BLOCK block;

  // Only a capital 'F' is stored as 'F'; anything else, the small 'f' included, becomes 'M'.
  const struct {
    char given;
    char stored;
  } genders[] = {{'M', 'M'}, {'F', 'F'}, {'f', 'M'}, {'m', 'M'}, {'x', 'M'}, {'\0', 'M'}};
  for (const auto& g : genders) {
    // Shown as a number because one of the cases is the zero character.
    SCOPED_TRACE(int(g.given));
    capture.SetGender(g.given);
    EXPECT_EQ(capture.GetBlock(&block)->GetGender(), g.stored);
  }

  const unsigned char bytes[] = {1, 2, 3, 4};
  // The stored flag is the low byte of the type: 0x102 gives 2 and -1 gives 0xFF. A low byte of 0,
  // no bytes or a null pointer all leave the capture without a blob.
  const struct {
    const unsigned char* bytes;
    std::uint32_t size;
    int type;
    unsigned char flag;  // 0: no blob
  } blobs[] = {
      {bytes, 4, 2, 2}, {bytes, 0, 2, 0}, {nullptr, 4, 2, 0}, {bytes, 4, 0, 0},
      {bytes, 4, 256, 0},  // low byte 0: a flagged-absent blob would be dropped on saving
      {bytes, 4, -1, 0xFF}, {bytes, 1, 0x102, 2},
  };
  for (const auto& b : blobs) {
    SCOPED_TRACE(std::to_string(b.size) + " " + std::to_string(b.type));
    // Makes sure there is something to remove, so a case expecting no blob proves that the old one
    // was cleared.
    capture.SetBlob(bytes, 4, 2);  // a blob to replace
    EXPECT_TRUE(capture.SetBlob(b.bytes, b.size, b.type));
    capture.GetBlock(&block);
    EXPECT_EQ(block.GetBlobFlag(), b.flag);
    EXPECT_EQ(capture.GetBlobSize(), b.flag ? b.size : 0u);
    EXPECT_EQ(capture.GetBlob() != nullptr, b.flag != 0);
  }

  CAPTURE_HEADER header;
  ASSERT_TRUE(capture.SetComment("swing two"));
  EXPECT_EQ(capture.GetHeader(&header)->GetStringLength(2), 9u);
  ASSERT_TRUE(capture.SetComment(nullptr));
  EXPECT_EQ(capture.GetComment(), nullptr);
  EXPECT_EQ(capture.GetHeader(&header)->GetStringLength(2), 0u);
  EXPECT_EQ(capture.GetHeader(nullptr), nullptr);
}

TEST_F(CaptureFileTest, SaveFailuresKeepTheFileOnDisk) {
  int result = -1;
  CAPTURE_FILE pathless(nullptr, &result, "Golfer swing", 100, 2, 0);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(pathless.Save(), CAPTURE_FILE::kNoPath);
  CAPTURE_FILE emptyPath("", &result, "Golfer swing", 100, 2, 0);
  EXPECT_EQ(emptyPath.Save(), CAPTURE_FILE::kNoPath);
  CAPTURE_FILE failedLoad(Path("missing.ovx").c_str(), &result);
  // A failed load does not take over the path it was given, so there is nowhere to save to.
  EXPECT_EQ(failedLoad.Save(), CAPTURE_FILE::kNoPath);
  EXPECT_EQ(pathless.SaveAs(nullptr), CAPTURE_FILE::kCannotOpen);
  EXPECT_EQ(pathless.SaveAs(Path("no/such/folder/a.ovx").c_str()), CAPTURE_FILE::kCannotOpen);

  // A file whose blob is flagged but has no bytes loads, and cannot be saved
  // back: the file stays as it was.
  CAPTURE_IMAGE image = SmallImage(kGolferModel);
  std::vector<unsigned char> bytes;
  ASSERT_GT(EncodeCaptureImage(bytes, image), 0);
  // Sets the flag to 2 while the size stays 0, which contradicts itself only when the capture is
  // written again.
  bytes[kCaptureBlockOffset + 8] = static_cast<unsigned char>(2 + kCaptureByteOffset);
  WriteBytes(Path("flagged.ovx"), bytes);
  CAPTURE_FILE flagged(Path("flagged.ovx").c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(flagged.GetBlob(), nullptr);
  flagged.SetSubjectName("would change the file");
  EXPECT_EQ(flagged.Save(), CAPTURE_FILE::kShortWrite);
  EXPECT_EQ(ReadFileBytes<std::vector<unsigned char>>(Path("flagged.ovx")), bytes);
  // Only flagged.ovx is in the folder: the refused saves left no partial file and created none of
  // the missing folders.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A write-protected capture (mode 0444, in a writable folder) is refused as
// a read-only folder is, and stays as it was; the check is on the mode bits,
// so it holds when the tests run as root.
TEST_F(CaptureFileTest, SaveOverAWriteProtectedFileIsRefused) {
  const std::string path = WriteImage("locked.ovx", SmallImage(kGolferModel));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // Mode 0444 still allows reading, so the file can be loaded and compared.
  const std::vector<unsigned char> bytes = ReadFileBytes<std::vector<unsigned char>>(path);
  int result = -1;
  CAPTURE_FILE capture(path.c_str(), &result);
  ASSERT_EQ(result, 0);
  capture.SetSubjectName("would change the file");
  EXPECT_EQ(capture.Save(), CAPTURE_FILE::kCannotOpen);
  int other = -1;
  // A capture that was never loaded from the file is refused as well, so the check depends on the
  // target and not on where the capture came from.
  CAPTURE_FILE fresh(nullptr, &other, "Golfer swing", 100, 2, 0);
  EXPECT_EQ(fresh.SaveAs(path.c_str()), CAPTURE_FILE::kCannotOpen);
  EXPECT_EQ(ReadFileBytes<std::vector<unsigned char>>(path), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
  chmod(path.c_str(), 0644);
}

TEST_F(CaptureFileTest, AttachmentsAndRecords) {
  int result = -1;
  CAPTURE_FILE capture(nullptr, &result, "Golfer swing", 100, 1, 0);
  ASSERT_EQ(result, 0);

  // Only the part after the last slash or backslash names the attachment.
  fs::create_directories(m_dir / "a" / "b");
  WriteText(m_dir / "a" / "b" / "one.txt", "first");
  // On a POSIX system the backslash is an ordinary character, so this makes one file in folder a.
  // It is also empty, which must not keep it from being attached.
  WriteText(m_dir / "a" / "win\\two.txt", "");
  ASSERT_EQ(capture.AttachFile(Path("a/b/one.txt").c_str()), 0);
  ASSERT_EQ(capture.AttachFile(Path("a/win\\two.txt").c_str()), 0);
  EXPECT_EQ(capture.AttachFile(Path("a/missing.txt").c_str()), -1);
  EXPECT_EQ(capture.AttachFile(Path("a/b").c_str()), -1);  // a folder
  EXPECT_EQ(capture.AttachFile(nullptr), -1);
  const std::string names[] = {"one.txt", "two.txt"};
  // Runs one past the two attachments; the failed ones must have added no record.
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // Larger than either record. The unused rest stays zero and does not disturb the search for
    // the name.
    std::vector<unsigned char> buffer(64);
    const bool found = capture.GetRecord("file", buffer.data(), std::uint32_t(buffer.size()), n);
    ASSERT_EQ(found, n < 2);
    if (!found) continue;
    const TARMAN inner(buffer.data(), std::uint32_t(buffer.size()));
    const TARMAN_RECORD name = inner.Find("fnam", 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.bytes), name.length), names[n]);
  }

  // GetRecordLength looks at the first record of a tag; GetRecord takes an index
  // and the caller's capacity.
  ASSERT_TRUE(capture.AddRecord("RC3D", "12345678", 8));
  ASSERT_TRUE(capture.AddRecord("RC3D", "abcdefghijklmnop", 16));
  // A record without content is legal, and reading it back needs neither a buffer nor any
  // capacity.
  ASSERT_TRUE(capture.AddRecord("none", nullptr, 0));
  EXPECT_EQ(capture.GetRecordLength("RC3D"), 8u);
  EXPECT_EQ(RecordText(capture, "RC3D", 1), "abcdefghijklmnop");
  char small[10];
  // The fill shows that a refused read leaves the caller's buffer alone: the second record needs
  // 16 bytes and only 10 are offered.
  std::memset(small, '#', sizeof small);
  EXPECT_FALSE(capture.GetRecord("RC3D", small, sizeof small, 1));
  EXPECT_EQ(small[0], '#');
  EXPECT_FALSE(capture.GetRecord("RC3D", small, sizeof small, 2));
  EXPECT_FALSE(capture.GetRecord("RC3O", small, sizeof small, 0));
  EXPECT_TRUE(capture.GetRecord("none", nullptr, 0, 0));
  EXPECT_EQ(capture.GetRecordLength("RC3O"), 0u);

  // The second record moves up to index 0, so the length of the first match changes from 8 to 16.
  capture.RemoveRecord("RC3D", 0);
  EXPECT_EQ(capture.GetRecordLength("RC3D"), 16u);
  // An absent tag and an index past the last record are both ignored.
  capture.RemoveRecord("RC3O", 0);
  capture.RemoveRecord("RC3D", 5);
  EXPECT_EQ(capture.GetRecordLength("RC3D"), 16u);
  // Removes the records of every tag, not just the "file" ones.
  capture.ClearAttachments();
  EXPECT_EQ(capture.GetRecordLength("RC3D"), 0u);
  EXPECT_EQ(capture.GetRecordLength("file"), 0u);
}

TEST_F(CaptureFileTest, ARecordCutShortIsDroppedOnLoad) {
  // Trailing records: a whole "DEVT", then a "file" record that states 1000
  // bytes where 3 remain.
  std::string raw = std::string("DEVT") + std::string("\x02\0\0\0", 4) + "ev";
  // The length is little-endian: E8 03 is 0x03E8, or 1000.
  raw += std::string("file") + std::string("\xE8\x03\0\0", 4) + "abc";
  CAPTURE_IMAGE image = SmallImage(kGolferModel);
  image.records = TARMAN(raw.data(), std::uint32_t(raw.size()));
  const std::string path = WriteImage("short_record.ovx", image);
  int result = -1;
  CAPTURE_FILE capture(path.c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(RecordText(capture, "DEVT", 0), "ev");
  EXPECT_EQ(capture.GetRecordLength("file"), 0u);
  // Larger than the 1000 bytes stated, so the refusal cannot come from too small a capacity.
  std::vector<unsigned char> buffer(2000);
  EXPECT_FALSE(capture.GetRecord("file", buffer.data(), std::uint32_t(buffer.size()), 0));
  // The unreadable tail is gone, so records added later can be found, also
  // after saving.
  ASSERT_TRUE(capture.AddRecord("RC3O", "x", 1));
  EXPECT_EQ(capture.GetRecordLength("RC3O"), 1u);
  ASSERT_EQ(capture.Save(), 0);
  CAPTURE_FILE saved(path.c_str(), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(RecordText(saved, "RC3O", 0), "x");
  EXPECT_EQ(RecordText(saved, "DEVT", 0), "ev");
}

TEST_F(CaptureFileTest, FractionalSampleRateAndTargetDirectionSurviveSaveAndReload) {
  // Captures are created with whole frames per second; an imported file's own
  // rate (NTSC's 59.94) replaces it and must come back unrounded. The target
  // direction lies in the same header, in words 14-19.
  const std::string path = Path("ntsc.ovx");
  int result = -1;
  CAPTURE_FILE capture(path.c_str(), &result, "golfer SWING", 59, 2, 0);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  // 59.94 has no exact float32 form, so the equality after reloading holds only if the rate is
  // stored as a double.
  capture.SetSampleRate(59.94);
  // The three components take two words each, which fills the six words 14 to 19. 0.6 and -0.8
  // would also change if they were stored in single precision.
  capture.SetTargetDirection(0.6, 0.0, -0.8);
  ASSERT_EQ(capture.Save(), CAPTURE_FILE::kOk);
  CAPTURE_FILE reloaded(path.c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  CAPTURE_HEADER header;
  reloaded.GetHeader(&header);
  EXPECT_EQ(header.GetSampleRate(), 59.94);
  EXPECT_EQ(header.GetTargetDirection(0), 0.6);
  EXPECT_EQ(header.GetTargetDirection(1), 0.0);
  EXPECT_EQ(header.GetTargetDirection(2), -0.8);
}
