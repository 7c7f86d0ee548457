// Tests of CAPTURE_FILE's attachment names and export: free names, exclusive creation, what is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bodymodel/capture_file.h"
#include "core/tarman.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class CaptureAttachments : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(ORVEX_SCRATCH_DIR) /
            (std::string("capture_attachments_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "source");
    fs::create_directories(m_dir / "out");
    int result = -1;
    m_capture = std::make_unique<CAPTURE_FILE>(nullptr, &result, "Golfer swing", 100, 1, 0);
    ASSERT_EQ(result, 0);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Attaches a file of that name and content.
  void Attach(const std::string& name, const std::string& bytes) {
    WriteText(m_dir / "source" / name, bytes);
    ASSERT_EQ(m_capture->AttachFile((m_dir / "source" / name).string().c_str()), 0);
  }
  // Adds a "file" record whose stored name is taken as it is (folders, zero
  // bytes and all), as a capture from elsewhere may hold it.
  void AttachStored(const std::string& name, const std::string& bytes) {
    TARMAN inner;
    ASSERT_TRUE(inner.Append("fnam", std::uint32_t(name.size()), name.data()));
    ASSERT_TRUE(inner.Append("fdat", std::uint32_t(bytes.size()), bytes.data()));
    ASSERT_TRUE(m_capture->AddRecord("file", inner.GetData(), inner.GetUsed()));
  }
  std::string Out() const { return (m_dir / "out").string(); }
  long Files() const { return std::distance(fs::directory_iterator(m_dir / "out"), fs::directory_iterator()); }

  fs::path m_dir;
  std::unique_ptr<CAPTURE_FILE> m_capture;
};

}  // namespace

TEST_F(CaptureAttachments, NamesByIndex) {
  EXPECT_FALSE(m_capture->GetAttachmentName(0).has_value());
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "logo.bmp"), "");
  Attach("LOGO.BMP", "BM..");
  Attach("notes.txt", "n");
  ASSERT_TRUE(m_capture->AddRecord("file", "\0\0\0\0", 4));  // a cut record: still counted, no name
  EXPECT_EQ(m_capture->GetAttachmentName(0), "LOGO.BMP");
  EXPECT_EQ(m_capture->GetAttachmentName(1), "notes.txt");
  EXPECT_EQ(m_capture->GetAttachmentName(2), "");
  EXPECT_FALSE(m_capture->GetAttachmentName(3).has_value());
  EXPECT_FALSE(m_capture->GetAttachmentName(-1).has_value());
  EXPECT_EQ(Files(), 0);
}

TEST_F(CaptureAttachments, ExportTakesTheFirstFreeName) {
  const std::string bytes("BM\0\xff logo", 9);
  Attach("LOGO.BMP", bytes);
  WriteText(m_dir / "out" / "logo.bmp", "old");
  WriteText(m_dir / "out" / "logo.0.bmp", "older");
  const std::string written = m_capture->ExtractAttachment(Out().c_str(), "logo.bmp");
  EXPECT_EQ(written, Out() + "/logo.1.bmp");
  EXPECT_EQ(ReadText(written), bytes);
  EXPECT_EQ(ReadText(m_dir / "out" / "logo.bmp"), "old");
  EXPECT_EQ(ReadText(m_dir / "out" / "logo.0.bmp"), "older");
  // A folder in the way counts as taken too.
  fs::create_directories(m_dir / "out" / "logo.2.bmp");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "LOGO.bmp"), Out() + "/LOGO.bmp");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "logo.bmp"), Out() + "/logo.3.bmp");
}

TEST_F(CaptureAttachments, NamesWithoutDotsOrWithFolders) {
  Attach("readme", "r");
  Attach("pic.bmp", "p");
  fs::create_directories(m_dir / "out" / "sub.d");
  WriteText(m_dir / "out" / "readme", "taken");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "readme"), Out() + "/readme.0.");
  EXPECT_EQ(ReadText(m_dir / "out" / "readme.0."), "r");
  // Matched and written by its last part only; a dot in a folder of the
  // name does not move the extension.
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "sub.d/pic.bmp"), Out() + "/pic.bmp");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "sub.d/pic.bmp"), Out() + "/pic.0.bmp");
  EXPECT_EQ(ReadText(m_dir / "out" / "pic.0.bmp"), "p");
  EXPECT_TRUE(fs::is_empty(m_dir / "out" / "sub.d"));
}

TEST_F(CaptureAttachments, NothingIsWrittenOrCreatedWhenExportCannotWork) {
  Attach("logo.bmp", "L");
  Attach("empty.bmp", "");
  const std::string missing = (m_dir / "missing").string();
  EXPECT_EQ(m_capture->ExtractAttachment(missing.c_str(), "logo.bmp"), "");
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "other.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "empty.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "none/"), "");  // no file-name part
  EXPECT_EQ(m_capture->ExtractAttachment(nullptr, "logo.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), nullptr), "");
  EXPECT_EQ(Files(), 0);
}

// A capture from elsewhere holds "../logo.bmp" before "logo.bmp"; whatever
// folders the name asked for or the stored names hold, the file lands in the
// export folder under the asked name's last part, or nothing is written.
// The export folder lies three levels below the test's own folder, so that
// every "../" asked for stays inside what the test looks at.
TEST_F(CaptureAttachments, ExportNeverLeavesTheFolder) {
  AttachStored("../logo.bmp", "up");
  AttachStored("logo.bmp", "logo");
  const fs::path out = m_dir / "a" / "b" / "out";
  struct CASE {
    const char* asked;
    bool logoTaken;        // out/logo.bmp exists before the export
    const char* written;   // the file made in out; "" when none
  };
  const CASE cases[] = {
      {"logo.bmp", false, "logo.bmp"},
      {"../logo.bmp", false, "logo.bmp"},
      {"../../logo.bmp", false, "logo.bmp"},
      {"../../../LOGO.bmp", false, "LOGO.bmp"},
      {"sub/../../logo.bmp", false, "logo.bmp"},
      {"..\\logo.bmp", false, "logo.bmp"},
      {"sub\\..\\..\\logo.bmp", false, "logo.bmp"},
      {"/tmp/logo.bmp", false, "logo.bmp"},
      {"../logo.bmp", true, "logo.0.bmp"},
      {"../../sub.d/logo.bmp", true, "logo.0.bmp"},
      {"..\\..\\logo.bmp", true, "logo.0.bmp"},
      {"", false, ""},
      {".", false, ""},
      {"..", false, ""},
      {"../..", false, ""},
      {"sub/..", false, ""},
      {"..\\..", false, ""},
      {"../", true, ""},
      {"sub/", false, ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.asked);
    fs::remove_all(m_dir / "a");
    fs::create_directories(out / "sub");
    if (c.logoTaken) WriteText(out / "logo.bmp", "old");
    const std::string written = m_capture->ExtractAttachment(out.string().c_str(), c.asked);
    EXPECT_EQ(written, *c.written ? (out / c.written).string() : std::string());
    if (*c.written) {
      EXPECT_EQ(ReadText(out / c.written), "logo");
    }
    if (c.logoTaken) {
      EXPECT_EQ(ReadText(out / "logo.bmp"), "old");
    }
    // Every file below the test's folder is one of the sources or in out.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_dir)) {
      if (entry.is_directory()) continue;
      const fs::path parent = entry.path().parent_path();
      EXPECT_TRUE(parent == out || parent == m_dir / "source") << entry.path();
    }
    const long made = std::distance(fs::directory_iterator(out), fs::directory_iterator());
    EXPECT_EQ(made, 1 + (c.logoTaken ? 1 : 0) + (*c.written ? 1 : 0));  // "sub" counts
  }
}

// Stored names that name no file, or hold folders ('/' or '\'), are never
// matched, and an asked name without a last part is refused even when a
// stored name equals it.
TEST_F(CaptureAttachments, NamesThatNameNoFileAreRefused) {
  AttachStored(std::string("logo.bmp\0../../x", 16), "zero");
  AttachStored(".", "dot");
  AttachStored("..", "dots");
  AttachStored("", "empty");
  AttachStored("..\\up.bmp", "up");  // stored names hold no folders: these match nothing
  AttachStored("sub/up.bmp", "up");
  for (const char* asked : {"logo.bmp", ".", "..", "", "x/.", "x\\..", "up.bmp", "..\\up.bmp", "sub/up.bmp"}) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), asked), "");
  }
  EXPECT_EQ(Files(), 0);
  // A proper "logo.bmp" further on is the one taken.
  AttachStored("LOGO.BMP", "logo");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "logo.bmp"), Out() + "/logo.bmp");
  EXPECT_EQ(ReadText(m_dir / "out" / "logo.bmp"), "logo");
}

// A file that cannot be created (its name is longer than a folder entry may
// be) gives nothing, and what the folder held stays as it was.
TEST_F(CaptureAttachments, AFailedWriteKeepsTheFolderAsItWas) {
  const std::string longName = std::string(300, 'n') + ".bmp";
  AttachStored(longName, "long");
  WriteText(m_dir / "out" / "logo.bmp", "old");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), longName.c_str()), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), ("../" + longName).c_str()), "");
  EXPECT_EQ(Files(), 1);
  EXPECT_EQ(ReadText(m_dir / "out" / "logo.bmp"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);  // source, out
}
