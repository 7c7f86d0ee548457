// Tests of CAPTURE_FILE's attachment names and export: free names, exclusive creation, what is refused.
#include <gtest/gtest.h>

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
    m_dir = fs::path(ORVEX_BINARY_DIR) / "tmp" /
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
  // Matched by its last part, written under the whole name given.
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "sub.d/pic.bmp"), Out() + "/sub.d/pic.bmp");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "sub.d/pic.bmp"), Out() + "/sub.d/pic.0.bmp");
  EXPECT_EQ(ReadText(m_dir / "out" / "sub.d" / "pic.0.bmp"), "p");
}

TEST_F(CaptureAttachments, NothingIsWrittenOrCreatedWhenExportCannotWork) {
  Attach("logo.bmp", "L");
  Attach("empty.bmp", "");
  const std::string missing = (m_dir / "missing").string();
  EXPECT_EQ(m_capture->ExtractAttachment(missing.c_str(), "logo.bmp"), "");
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "other.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "empty.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), "none/logo.bmp"), "");  // folder "none" absent
  EXPECT_EQ(m_capture->ExtractAttachment(nullptr, "logo.bmp"), "");
  EXPECT_EQ(m_capture->ExtractAttachment(Out().c_str(), nullptr), "");
  EXPECT_EQ(Files(), 0);
}
