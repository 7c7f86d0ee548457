// Opening kicks as the soccer program does: good and bad captures, the document limit, lesson blobs, logos, saves.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "appkit/InfoDlg.h"
#include "appkit/SaveAsDlg.h"
#include "bodymodel/animated_model.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"
#include "soccermodels/soccer_models.h"

namespace {

using namespace docview;

constexpr const char* kOutOfMemoryText = "Sorvane Error (9999)";

// A copy of the sample whose marker-set model byte (file offset 96, stored
// shifted by the capture's byte offset) says id.
std::string SampleWithModel(const std::string& name, int id) {
  const std::string path = CopyOfSample(name);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(96);
  file.put(char((id + 0x5A) & 0xFF));
  return path;
}

using SoccerDocumentOpen = DocViewTest;

// Each capture alone: which open, which are refused with the 9999 text, and
// that nothing of a refused one stays.
TEST_F(SoccerDocumentOpen, CapturesOpenOrAreRefusedByMarkerSetAndExtension) {
  struct Case {
    const char* what;
    std::string path;
    bool opens;
  };
  const Case cases[] = {
      {"the sample", CopyOfSample("open/sample.ksx"), true},
      {"marker set 33 (feet at 90 degrees)", SampleWithModel("open/model33.ksx", 33), true},
      {"marker set 36", SampleWithModel("open/model36.ksx", 36), false},
      {"another extension", CopyOfSample("open/sample.xyz"), false},
      {"the extension in capitals", CopyOfSample("open/capitals.KSX"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_recorder.Clear();
    CSportDoc* doc = OpenFile(c.path);
    EXPECT_EQ(doc != nullptr, c.opens);
    EXPECT_EQ(CountDocuments(), c.opens ? 1 : 0);
    EXPECT_EQ(Shown(kOutOfMemoryText), !c.opens);
    if (doc == nullptr) continue;
    EXPECT_FALSE(doc->IsModified());
    ASSERT_NE(doc->GetCore(), nullptr);
    EXPECT_NE(doc->GetCore()->GetScene(), nullptr);
    EXPECT_EQ(doc->GetCore()->GetPlayback()->GetNumFrames(), 300);
    Send(wxID_CLOSE);
    guitest::ProcessEvents();
    EXPECT_EQ(CountDocuments(), 0);
  }
  // The 33 capture went through the 90-degree foot model.
  CSportDoc* doc = OpenFile(SampleWithModel("open/model33b.ksx", 33));
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(dynamic_cast<SOCCER_FOOT90_MODEL*>(doc->GetCore()->GetBodyModel()), nullptr);
}

// Six kicks open; a seventh is refused with 5011 and the six stay as they
// were. Six refused opens leave no count behind: the next good one opens.
TEST_F(SoccerDocumentOpen, AtMostSixKicksAndRefusedOpensCountForNothing) {
  for (int i = 0; i < 6; ++i) {
    m_recorder.Clear();
    EXPECT_EQ(OpenFile(SampleWithModel("limit/bad" + std::to_string(i) + ".ksx", 36)), nullptr);
  }
  EXPECT_EQ(CountDocuments(), 0);
  std::vector<CSportDoc*> docs;
  for (int i = 0; i < 6; ++i) {
    docs.push_back(OpenFile(CopyOfSample("limit/kick" + std::to_string(i) + ".ksx")));
    ASSERT_NE(docs.back(), nullptr) << i;
  }
  m_recorder.Clear();
  EXPECT_EQ(OpenFile(CopyOfSample("limit/kick6.ksx")), nullptr);
  EXPECT_TRUE(Shown("5011"));
  EXPECT_EQ(CountDocuments(), 6);
  for (CSportDoc* doc : docs) {
    EXPECT_NE(doc->GetCore()->GetScene(), nullptr);
    EXPECT_FALSE(doc->IsModified());
  }
}

// The same file twice: warning 5031 and no second document.
TEST_F(SoccerDocumentOpen, TheSameFileTwiceIsOneDocument) {
  const std::string path = CopyOfSample("twice/kick.ksx");
  CSportDoc* doc = OpenFile(path);
  ASSERT_NE(doc, nullptr);
  m_recorder.Clear();
  OpenFile(path);
  EXPECT_TRUE(Shown("5031"));
  EXPECT_EQ(CountDocuments(), 1);
}

// A bare (type-1) lesson script opens as a modified document; saved, the
// capture holds a type-2 blob of one lesson named "lesson" whose script is
// the old blob.
TEST_F(SoccerDocumentOpen, ABareLessonScriptIsSavedAsOneNamedLesson) {
  const std::string script = "CAMERA 1\nWAIT 10\n";
  const std::string path = CopyOfSample("blob/bare.ksx", [&script](CAPTURE_FILE& capture) {
    ASSERT_TRUE(capture.SetBlob(script.data(), std::uint32_t(script.size()), 1));
  });
  CSportDoc* doc = OpenFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(State(wxID_SAVE).enabled);
  Command(wxID_SAVE);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(State(wxID_SAVE).enabled);

  int result = 0;
  CAPTURE_FILE saved(path.c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  CAPTURE_BLOCK block;
  saved.GetBlock(&block);
  EXPECT_EQ(block.GetBlobFlag(), 2);
  ASSERT_EQ(saved.GetBlobSize(), script.size() + 268);
  const unsigned char* blob = saved.GetBlob();
  std::uint32_t count = 0, scriptLength = 0, nameLength = 0;
  std::memcpy(&count, blob, 4);
  std::memcpy(&scriptLength, blob + 4, 4);
  std::memcpy(&nameLength, blob + 8, 4);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(scriptLength, script.size());
  EXPECT_EQ(nameLength, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob + 12)), "lesson");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob + 268), script.size()), script);
}

// The sample's logo is read while it is open and its file goes at the
// close; a capture without one shows none and extracts nothing.
TEST_F(SoccerDocumentOpen, TheLogoComesWithTheCaptureAndGoesWithIt) {
  CSportDoc* doc = OpenFile(CopyOfSample("logo/with.ksx"));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->HasLogo());
  EXPECT_EQ(doc->GetLogo().GetWidth(), CSportDoc::kLogoWidth);
  EXPECT_EQ(doc->GetLogo().GetHeight(), CSportDoc::kLogoHeight);
  const std::string logoFile = doc->GetCore()->GetLogoPath();
  EXPECT_TRUE(fs::exists(logoFile));
  Send(wxID_CLOSE);
  guitest::ProcessEvents();
  EXPECT_FALSE(fs::exists(logoFile));

  doc = OpenFile(CopyOfSample("logo/without.ksx", [](CAPTURE_FILE& capture) { capture.ClearAttachments(); }));
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->HasLogo());
  EXPECT_FALSE(doc->GetCore()->IsLogoExtracted());
}

// A logo that is no bitmap: the kick opens without it, and the bitmap read
// error says so once.
TEST_F(SoccerDocumentOpen, ALogoThatIsNoBitmapIsSaidAndTheKickOpens) {
  const std::string notBitmap = Scratch("logo/bad/logo.bmp");
  fs::create_directories(fs::path(notBitmap).parent_path());
  std::ofstream(notBitmap) << "not a bitmap";
  CSportDoc* doc = OpenFile(CopyOfSample("logo/bad.ksx", [&notBitmap](CAPTURE_FILE& capture) {
    capture.ClearAttachments();
    EXPECT_EQ(capture.AttachFile(notBitmap.c_str()), 0);
  }));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->GetCore()->IsLogoExtracted());
  EXPECT_FALSE(doc->GetCore()->HasLogo());
  EXPECT_FALSE(doc->HasLogo());
  int said = 0;
  for (const MessageRequest& r : m_recorder.GetRequests()) said += r.text == "Error de lectura" ? 1 : 0;
  EXPECT_EQ(said, 1);
}

// A save that cannot write its file: the document stays modified and the
// file stays as it was. (A read-only folder; the superuser writes into any,
// so for it a folder on a file system that takes no files.)
TEST_F(SoccerDocumentOpen, ASaveThatCannotWriteLeavesTheDocumentModified) {
  const std::string folder = Scratch("read_only");
  const std::string path =
      CopyOfSample("read_only/kick.ksx", [](CAPTURE_FILE& capture) { capture.SetComment("Great kick"); });
  CSportDoc* doc = OpenFile(path);
  ASSERT_NE(doc, nullptr);
  const std::string before = ReadFileBytes(path);
  // A case-only edit of the notes is an edit.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    ASSERT_EQ(r.kind, "CInfoDlg");
    auto* notes = dynamic_cast<wxTextCtrl*>(r.dialog->FindWindow(CInfoDlg::kNotesId));
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->GetValue(), "Great kick");
    notes->ChangeValue("GREAT KICK");
  });
  Command(ID_SPORT_FILE_INFO);
  ASSERT_TRUE(doc->IsModified());
  m_recorder.Clear();
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    Command(wxID_SAVE);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(path), before);
  } else {
    const std::string target = "/proc/kick.ksx";
    m_recorder.QueueAnswer(wxID_OK, [&target](const MessageRequest& r) {
      dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(wxString::FromUTF8(target));
    });
    Command(wxID_SAVEAS);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(path));
  }
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(State(wxID_SAVE).enabled);
}

// The key-frame question (6003) goes to the kit's Confirm dialog in the
// program's words; Cancel says no. (The soccer models' detection
// fails only with errors of level 0, which stop the open before the
// question: the document's own tests reach it with a model that warns.)
TEST_F(SoccerDocumentOpen, TheKeyFrameQuestionIsTheConfirmDialog) {
  CSportDoc* doc = OpenFile(CopyOfSample("question/kick.ksx"));
  ASSERT_NE(doc, nullptr);
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_CANCEL);
  EXPECT_FALSE(doc->ConfirmErrorText(SOCCER_DOCUMENT::kKeyFrameQuestion));
  EXPECT_TRUE(doc->ConfirmErrorText(SOCCER_DOCUMENT::kKeyFrameQuestion));
  ASSERT_EQ(Requests("CConfirmDlg"), 2);
  EXPECT_EQ(m_recorder.GetRequests()[0].text,
            "Biomechanical Warning (6003) \n Do you want to display your swing without swing phases?\n");
}

}  // namespace
