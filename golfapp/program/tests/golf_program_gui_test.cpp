// The golf program on a display, driven by its command ids: opening, drawing, playing, windows, limits, settings.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filehistory.h>

#include "appkit/KitEvents.h"
#include "appkit/KitGlView.h"
#include "appkit/PlaybackBuffer.h"
#include "golfapp/PlayStep.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "tools/swing_capture.h"

namespace {

namespace fs = std::filesystem;

const std::string kSample = ORVEX_BINARY_DIR "/SwingFiles/ModelSwings/sample iron1.ovx";

std::string Scratch(const std::string& name) { return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name; }

// A short scripted swing, written once per run.
const std::string& SmallSwing() {
  static const std::string path = [] {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    const std::string p = Scratch("small.ovx");
    WriteSwingCapture(BuildSwingCapture(options), p.c_str());
    return p;
  }();
  return path;
}

// Error codes the program showed, from the severity dialogs' texts.
std::vector<int> ShownCodes(const ScopedMessageRecorder& recorder) {
  std::vector<int> codes;
  for (const MessageRequest& r : recorder.GetRequests()) {
    if (r.kind == "CSeverityDlg") codes.push_back(wxAtoi(r.text.BeforeFirst('\n')));
  }
  return codes;
}

int CountKind(const ScopedMessageRecorder& recorder, const char* kind) {
  int n = 0;
  for (const MessageRequest& r : recorder.GetRequests()) n += r.kind == kind ? 1 : 0;
  return n;
}

class GolfProgram : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(App().StartProgram(wxString(), false)); }
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  static CTeevoApp& App() { return wxGetApp(); }

  CTeevoDoc* Open(const std::string& path) {
    auto* doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    return doc;
  }
  // The picture of a view once it has been painted.
  static KIT_CAPTURED_IMAGE Capture(CTeevoView* view) {
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
    EXPECT_TRUE(view->CaptureView(&image));
    return image;
  }
  static SWING_DOCUMENT& Core(CTeevoDoc* doc) { return *doc->GetCore(); }

  ScopedMessageRecorder m_recorder;
};

TEST_F(GolfProgram, TheSampleOpensAndShowsTheGolferOnTheBackground) {
  CTeevoDoc* doc = Open(kSample);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ShownCodes(m_recorder).empty());
  CTeevoView* view = App().GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetGolfDocument(), doc);
  const KIT_CAPTURED_IMAGE image = Capture(view);
  ASSERT_GT(image.width, 100);
  ASSERT_GT(image.height, 100);
  for (const auto& [x, y] : {std::pair(1, 1), std::pair(image.width - 2, 1), std::pair(1, image.height - 2),
                             std::pair(image.width - 2, image.height - 2)}) {
    std::uint8_t rgb[3];
    image.GetRgb(x, y, rgb);
    EXPECT_NEAR(rgb[0], 77, 1) << x << "," << y;
    EXPECT_NEAR(rgb[1], 125, 1);
    EXPECT_NEAR(rgb[2], 79, 1);
  }
  // The figure: pixels other than the background in the middle third.
  int figure = 0;
  for (int y = image.height / 3; y < 2 * image.height / 3; ++y) {
    for (int x = image.width / 3; x < 2 * image.width / 3; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      figure += std::abs(rgb[0] - 77) + std::abs(rgb[1] - 125) + std::abs(rgb[2] - 79) > 12 ? 1 : 0;
    }
  }
  EXPECT_GT(figure, 200);
  CMainFrame* frame = App().GetMainFrame();
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    guitest::SaveScreen(frame, wxString::FromUTF8(folder) + "/golf_program.png");
  }
  EXPECT_TRUE(frame->IsBarShown(32939));   // the main bar
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_FALSE(frame->IsBarShown(59392));  // the file bar of the empty desktop
}

TEST_F(GolfProgram, StepsEqualTheFrameSliderAndPlayingStopsAtTheEnd) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = App().GetActiveView();
  ASSERT_NE(view, nullptr);
  const KIT_CAPTURED_IMAGE first = Capture(view);

  constexpr int k = 12;
  for (int i = 0; i < k; ++i) {
    App().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([&] { return Core(doc).m_nPlayMode == kPlayPause; }));
  }
  EXPECT_EQ(Core(doc).GetPlayback()->GetCurrentFrame(), k);
  const KIT_CAPTURED_IMAGE stepped = Capture(view);

  App().GetMainFrame()->GoToFrame(0, true);
  App().GetMainFrame()->GoToFrame(k, true);  // as the frame slider does
  const KIT_CAPTURED_IMAGE slid = Capture(view);
  EXPECT_EQ(stepped.pixels, slid.pixels);
  EXPECT_NE(stepped.pixels, first.pixels);

  // Outside continuous mode Play Forward runs to the end and pauses itself.
  Core(doc).GetPlayback()->SetContinuous(false);
  App().Play(ID_PLAY_FORWARDS);
  EXPECT_TRUE(IsPlaying(Core(doc).m_nPlayMode));
  ASSERT_TRUE(guitest::WaitUntil([&] { return Core(doc).m_nPlayMode == kPlayPause; }, 20000));
  EXPECT_EQ(Core(doc).GetPlayback()->GetCurrentFrame(), Core(doc).GetPlayback()->GetEndFrame());

  // Paused, the idle handler asks for no more idle time; playing, it does.
  for (const int command : {ID_PLAY_PAUSE, ID_PLAY_BACKWARDS}) {
    App().Play(command);
    wxIdleEvent idle;
    App().ProcessEvent(idle);
    EXPECT_EQ(idle.MoreRequested(), command != ID_PLAY_PAUSE);
  }
  App().Play(ID_PLAY_PAUSE);
}

TEST_F(GolfProgram, NewWindowAndTileShowsTwoViewsSideBySide) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  wxCommandEvent command(wxEVT_MENU, ID_NEW_WINDOW_AND_TILE);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
  ASSERT_EQ(doc->GetViewsVector().size(), 2u);
  auto* a = dynamic_cast<CTeevoView*>(doc->GetViewsVector()[0]);
  auto* b = dynamic_cast<CTeevoView*>(doc->GetViewsVector()[1]);
  ASSERT_TRUE(guitest::WaitUntil([&] {
    return a->GetCanvas()->IsShownOnScreen() && b->GetCanvas()->IsShownOnScreen() &&
           a->GetCanvas()->HasPainted() && b->GetCanvas()->HasPainted();
  }));
  const wxRect ra = a->GetCanvas()->GetScreenRect();
  const wxRect rb = b->GetCanvas()->GetScreenRect();
  EXPECT_FALSE(ra.Intersects(rb));
  EXPECT_GT(ra.width, 50);
  EXPECT_GT(rb.width, 50);
  // Same size, same camera: the same picture.
  if (ra.GetSize() == rb.GetSize()) {
    EXPECT_EQ(Capture(a).pixels, Capture(b).pixels);
  }
}

TEST_F(GolfProgram, SixDocumentsAtMostAndOneFileOnce) {
  std::vector<CTeevoDoc*> docs;
  for (int i = 0; i < CTeevoDoc::kMostDocuments; ++i) {
    const std::string copy = Scratch("swing" + std::to_string(i) + ".ovx");
    fs::copy_file(SmallSwing(), copy, fs::copy_options::overwrite_existing);
    docs.push_back(Open(copy));
    ASSERT_NE(docs.back(), nullptr) << i;
  }
  EXPECT_EQ(App().CountDocuments(), 6);
  const std::string seventh = Scratch("swing6.ovx");
  fs::copy_file(SmallSwing(), seventh, fs::copy_options::overwrite_existing);
  m_recorder.Clear();
  EXPECT_EQ(Open(seventh), nullptr);
  guitest::ProcessEvents();
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoDoc::kTooManyDocuments}));
  EXPECT_EQ(App().CountDocuments(), 6);
  EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);  // nothing asked

  // The same file again: a warning, the open one comes back, nothing new.
  m_recorder.Clear();
  EXPECT_EQ(Open(Scratch("swing2.ovx")), docs[2]);
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoApp::kAlreadyOpen}));
  EXPECT_EQ(App().CountDocuments(), 6);

  // After a close another opens.
  ASSERT_TRUE(docs[0]->Close());
  docs[0]->DeleteAllViews();
  guitest::ProcessEvents();
  EXPECT_EQ(App().CountDocuments(), 5);
  EXPECT_NE(Open(seventh), nullptr);
  EXPECT_EQ(App().CountDocuments(), 6);
}

TEST_F(GolfProgram, ClosingTheLastDocumentShowsWelcome) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  m_recorder.Clear();
  ASSERT_TRUE(doc->Close());
  doc->DeleteAllViews();
  ASSERT_TRUE(guitest::WaitUntil([&] { return CountKind(m_recorder, "CWelcomeDlg") > 0; }));
  EXPECT_EQ(App().CountDocuments(), 0);
  EXPECT_TRUE(App().GetMainFrame()->IsBarShown(59392));
  EXPECT_FALSE(App().GetMainFrame()->IsBarShown(CKitMainFrame::kPlayBarId));
}

TEST_F(GolfProgram, SettingsAndRecentFilesComeBackNextStart) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  App().m_strCurrentDir = wxString::FromUTF8(Scratch(""));
  App().m_bTraceMessage = 0;
  App().CloseProgram();
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  EXPECT_EQ(App().m_strCurrentDir, wxString::FromUTF8(Scratch("")));
  EXPECT_EQ(App().m_bTraceMessage, 0);
  EXPECT_EQ(App().m_bPutterViewMessage, 1);
  ASSERT_GE(App().GetDocManager()->GetFileHistory()->GetCount(), 1u);
  EXPECT_EQ(App().GetDocManager()->GetFileHistory()->GetHistoryFile(0),
            wxString(fs::canonical(SmallSwing()).string()));
  App().m_bTraceMessage = 1;
}

}  // namespace
