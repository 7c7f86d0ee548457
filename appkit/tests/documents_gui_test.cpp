// The kit's document manager and document base over a fake document and a fake program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filedlg.h>

#include "appkit/KitDocManager.h"
#include "core/error_exception.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace {

// A document that opens a file holding "good" and refuses any other.
class FakeDocument : public wxDocument {
 public:
  bool OnOpenDocument(const wxString& path) override {
    std::ifstream in(path.fn_str());
    std::string word;
    in >> word;
    if (word != "good") return false;
    SetFilename(path, true);
    return true;
  }
  wxDECLARE_DYNAMIC_CLASS(FakeDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeDocument, wxDocument);

class FakeDocView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
  wxDECLARE_DYNAMIC_CLASS(FakeDocView);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeDocView, wxView);

constexpr int kMostDocuments = 6;
constexpr const char* kFilter = "Fake Files (*.fk)|*.fk|All Files (*.*)|*";

class KitDocuments : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kitdocXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    std::filesystem::create_directory(m_folder / "sub");
    m_manager = std::make_unique<CKitDocManager>(kMostDocuments, [this] { Report(); }, kFilter);
    new wxDocTemplate(m_manager.get(), "Fake", "*.fk", "", "fk", "Fake", "Fake", CLASSINFO(FakeDocument),
                      CLASSINFO(FakeDocView));
  }
  void TearDown() override {
    m_manager->CloseDocuments(true);
    m_manager.reset();
    guitest::ProcessEvents();
    std::filesystem::remove_all(m_folder);
  }
  // Every code the program's reporter was run over, in order.
  void Report() {
    int level = 0;
    int code = 0;
    char text[1024] = {};
    while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text)) reported.push_back(code);
  }
  wxString Write(const std::string& name, const char* word) {
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path) << word << "\n";
    return wxString(path.string());
  }
  int Count() const { return int(m_manager->GetDocumentsVector().size()); }

  std::filesystem::path m_folder;
  std::unique_ptr<CKitDocManager> m_manager;
  std::vector<int> reported;
};

TEST_F(KitDocuments, TheProgramsLimitRefusesTheNextFileBeforeAnyDocumentAndFailedOpensAreNotCounted) {
  // Six failed opens leave nothing behind and count for nothing.
  const wxString bad = Write("bad.fk", "bad");
  for (int i = 0; i < kMostDocuments; ++i) EXPECT_EQ(m_manager->OpenPath(bad), nullptr);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(reported.empty());
  for (int i = 0; i < kMostDocuments; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(m_manager->OpenPath(Write("f" + std::to_string(i) + ".fk", "good")), nullptr);
  }
  EXPECT_EQ(Count(), kMostDocuments);
  // The seventh: 5011, and no document was made for it.
  const wxString seventh = Write("seventh.fk", "good");
  EXPECT_EQ(m_manager->OpenPath(seventh), nullptr);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kTooManyDocuments});
  EXPECT_EQ(Count(), kMostDocuments);
  // Closing one lets it in.
  ASSERT_TRUE(m_manager->CloseDocument(m_manager->GetDocumentsVector().front()));
  EXPECT_EQ(Count(), kMostDocuments - 1);
  EXPECT_NE(m_manager->OpenPath(seventh), nullptr);
  EXPECT_EQ(Count(), kMostDocuments);
}

TEST_F(KitDocuments, TheSameFileTwiceWarnsAndGivesTheOpenDocument) {
  const wxString path = Write("one.fk", "good");
  wxDocument* first = m_manager->OpenPath(path);
  ASSERT_NE(first, nullptr);
  // Named another way: the same file by its real path.
  const wxString other = wxString((m_folder / "sub" / ".." / "one.fk").string());
  EXPECT_EQ(m_manager->OpenPath(other), first);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
  EXPECT_EQ(Count(), 1);
  // With the limit reached the warning still comes first.
  for (int i = 1; i < kMostDocuments; ++i) m_manager->OpenPath(Write("f" + std::to_string(i) + ".fk", "good"));
  reported.clear();
  EXPECT_EQ(m_manager->OpenPath(path), first);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
}

TEST_F(KitDocuments, FileOpenOffersTheProgramsFilter) {
  ScopedMessageRecorder recorder;
  wxString filter;
  const wxString path = Write("chosen.fk", "good");
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    filter = dialog->GetWildcard();
    dialog->SetPath(path);
  });
  wxDocument* doc = m_manager->RunFileOpen();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(filter, kFilter);
  EXPECT_EQ(CKitDocManager::RealPath(doc->GetFilename()), CKitDocManager::RealPath(path));
}

}  // namespace
