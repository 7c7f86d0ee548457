// Opening kicks as the soccer program does: good and bad captures, the document limit, lesson blobs, logos, saves.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "appkit/InfoDlg.h"
#include "appkit/SaveAsDlg.h"
#include "appkit/WelcomeDlg.h"
#include "core/tests/unprivileged_user.h"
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

// Each capture alone: which open, which are refused, and that nothing of a
// refused one stays.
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
    // A refusal says what is wrong with the file, never the memory message.
    EXPECT_FALSE(Shown(kOutOfMemoryText));
    EXPECT_EQ(Requests("MessageBox") > 0, !c.opens);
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

// A file that is not a kick the program reads: one message, naming the file
// and saying what is wrong, never the memory message. While it shows, no
// Loading box is on screen and the file has no tab; the kick open stays.
TEST_F(SoccerDocumentOpen, AFileThatIsNotAKickSaysWhatIsWrongWithIt) {
  ASSERT_NE(OpenFile(CopyOfSample("wrong/open.ksx")), nullptr);
  const std::string sample = ReadFileBytes(SamplePath());
  ASSERT_GT(sample.size(), 1000u);
  const auto write = [](const std::string& name, const std::string& bytes) {
    const std::string path = Scratch("wrong/" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // The sample with its strings' offset (bytes 8..11, stored shifted by the
  // capture's byte offset) pointing past the end.
  std::string damaged = sample;
  for (int i = 8; i < 12; ++i) damaged[size_t(i)] = char((0x7F + 0x5A) & 0xFF);
  const std::string trc = "PathFileType\t4\t(X/Y/Z)\twalk.trc\nDataRate\tCameraRate\n";
  fs::create_directories(Scratch("wrong/folder.ksx"));
  struct Case {
    const char* what;
    std::string path;
    std::string says;  // after the path
  };
  const Case cases[] = {
      {"cut short", write("cut.ksx", sample.substr(0, 1000)),
       " is cut short at byte 1000 of " + std::to_string(sample.size()) + ": the rest of the capture is missing."},
      {"damaged", write("damaged.ksx", damaged), " is damaged at byte 8: it cannot be read as a soccer capture."},
      {"empty", write("empty.ksx", ""), " is empty: it holds no soccer capture."},
      {"a folder", Scratch("wrong/folder.ksx"), " is a folder, not a soccer capture."},
      {"a golf swing", SampleWithModel("wrong/swing.ovx", 11),
       " is a golf swing capture: open it with the golf analyser."},
      {"a golf swing renamed", SampleWithModel("wrong/swing.ksx", 41),
       " is a golf swing capture: open it with the golf analyser."},
      {"a TRC file", write("walk.trc", trc), " is a TRC file, which the soccer analyser does not read."},
      {"a TRC file renamed", write("walk.ksx", trc), " is a TRC file, which the soccer analyser does not read."},
      {"notes without an ending", write("notes", "Notes on the kick\n"), " is not a soccer capture."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_recorder.Clear();
    int loading = -1;
    size_t pages = 0;
    m_recorder.QueueAnswer(wxOK, [&](const MessageRequest&) {
      loading = kittest::ShownLoadingBoxes();
      pages = Frame()->GetNotebook()->GetPageCount();
    });
    EXPECT_EQ(OpenFile(c.path), nullptr);
    std::vector<wxString> messages;
    for (const MessageRequest& r : m_recorder.GetRequests()) {
      if (r.kind == "MessageBox") messages.push_back(r.text);
    }
    EXPECT_EQ(messages, std::vector<wxString>{wxString::FromUTF8(c.path + c.says)});
    EXPECT_EQ(loading, 0);
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(CountDocuments(), 1);
  }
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

// A kick in a folder the user cannot write (root writes into any folder, so
// the commands run as the unprivileged user nobody, who owns the kick):
// Save, Save As into that folder, and Exit answering Yes to "save changes?"
// each say "Unable to save <path>" and why. The file stays as it was, the
// document keeps its name and stays modified, the program stays open.
TEST_F(SoccerDocumentOpen, AFailedSaveSaysWhyAndChangesNothing) {
  const std::string folder = Scratch("read_only");
  const std::string path =
      CopyOfSample("read_only/kick.ksx", [](CAPTURE_FILE& capture) { capture.SetComment("Great kick"); });
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), ScopedUnprivileged::kNobody, ScopedUnprivileged::kNobody), 0);
  }
  CSportDoc* doc = OpenFile(path);
  ASSERT_NE(doc, nullptr);
  const std::string before = ReadFileBytes(path);
  // A case-only edit of the notes is an edit.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    ASSERT_EQ(r.kind, "CInfoDlg");
    EXPECT_FALSE(r.dialog->FindWindow(CInfoDlg::kDetailId)->IsShown());  // no club
    auto* notes = dynamic_cast<wxTextCtrl*>(r.dialog->FindWindow(CInfoDlg::kNotesId));
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->GetValue(), "Great kick");
    notes->ChangeValue("GREAT KICK");
  });
  Command(ID_SPORT_FILE_INFO);
  ASSERT_TRUE(doc->IsModified());
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const std::string other = folder + "/other.ksx";
  const wxString readOnly = "\nThe folder is read-only.";
  struct Case {
    const char* what;
    int command;
    std::function<void()> answers;
    std::vector<wxString> messages;
  };
  const Case cases[] = {
      {"Save", wxID_SAVE, [] {}, {"Unable to save " + wxString::FromUTF8(path) + readOnly}},
      {"Save As", wxID_SAVEAS,
       [&] {
         m_recorder.QueueAnswer(wxID_OK, [&other](const MessageRequest& r) {
           ASSERT_EQ(r.kind, CSaveAsDlg::kKind);
           dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(wxString::FromUTF8(other));
         });
       },
       {"Unable to save " + wxString::FromUTF8(other) + readOnly}},
      {"Exit, saving the changes", wxID_EXIT, [&] { m_recorder.QueueAnswer(wxYES); },
       {wxString::Format("Do you want to save changes to %s?", doc->GetUserReadableName()),
        "Unable to save " + wxString::FromUTF8(path) + readOnly}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_recorder.Clear();
    c.answers();
    {
      const ScopedUnprivileged user;
      Command(c.command);
    }
    std::vector<wxString> messages;
    for (const MessageRequest& r : m_recorder.GetRequests()) {
      if (r.kind == "MessageBox") messages.push_back(r.text);
    }
    EXPECT_EQ(messages, c.messages);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->IsBeingDeleted());
    ASSERT_EQ(CountDocuments(), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(State(wxID_SAVE).enabled);
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(path));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(fs::exists(other));
  }
  chmod(folder.c_str(), 0755);
  // The refused Exit left the program as it was: closing the kick without
  // saving brings the Welcome choices back.
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxNO);
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) welcome->SetChoice(2);
  });
  Command(wxID_CLOSE);
  EXPECT_TRUE(guitest::WaitUntil([this] { return Requests("CWelcomeDlg") > 0; }));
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
