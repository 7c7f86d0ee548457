// Lesson mode on the sample kick: Play Lesson, the lesson and text bars, records at their times, seeking, the end, Exit and the main window's close.
#include <wx/defs.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/display.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>

#include "appkit/core/KitClock.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/window/LessonBar.h"
#include "soccerapp/lessons/window/LessonMode.h"
#include "soccerapp/lessons/window/LessonView.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "graphics/api/gr.h"
#include "graphics/sketch/dr_scene2d.h"
#include "appkit/tests/kit_bar_rows_test_support.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using docview::CopyOfSample;
using Ms = std::chrono::milliseconds;

// A lesson blob of one lesson.
std::vector<unsigned char> OneLessonBlob(const std::string& name, const std::string& script) {
  std::vector<unsigned char> blob(4 + CLessonList::kHeaderSize + script.size(), 0);
  const std::uint32_t count = 1, scriptLength = std::uint32_t(script.size()),
                      nameLength = std::uint32_t(name.size());
  std::memcpy(blob.data(), &count, 4);
  std::memcpy(blob.data() + 4, &scriptLength, 4);
  std::memcpy(blob.data() + 8, &nameLength, 4);
  std::memcpy(blob.data() + 12, name.data(), name.size());
  std::memcpy(blob.data() + 4 + CLessonList::kHeaderSize, script.data(), script.size());
  return blob;
}

// The sample open, the program's clocks on a clock that moves only when the
// test moves it.
class LessonModeTest : public docview::DocViewTest {
 protected:
  void SetUp() override {
    docview::DocViewTest::SetUp();
    App().SetPlayClock(&m_clock);
  }
  void TearDown() override {
    CLessonMode::End();
    App().SetPlayClock(nullptr);
    docview::DocViewTest::TearDown();
  }

  void OpenSample(const std::string& name) {
    m_doc = OpenFile(CopyOfSample(name));
    ASSERT_NE(m_doc, nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
  }
  // Play Lesson as the tool button gives it; the lesson view painted.
  CLessonReadView* PlayLesson() {
    Command(ID_PLAY_LESSON);
    CLessonMode* mode = CLessonMode::GetActive();
    if (mode == nullptr) return nullptr;
    CLessonReadView* lesson = mode->GetLessonView();
    EXPECT_TRUE(guitest::WaitUntil([lesson] { return lesson->GetCanvas()->HasPainted(); }));
    return lesson;
  }
  static CLessonBar* Bar() { return CLessonMode::GetActive()->GetBar(); }
  // A button of the lesson bar pressed.
  static void Click(int id) {
    wxWindow* button = Bar()->GetControl(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    guitest::ProcessEvents();
  }
  static bool Enabled(int id) {
    Bar()->RefreshStates();
    return Bar()->GetControl(id)->IsEnabled();
  }
  static wxString LessonName() {
    Bar()->RefreshStates();
    return Bar()->GetNameLabel()->GetLabel();
  }
  static wxString Text() { return CLessonMode::GetActive()->GetTextBar()->GetText(); }
  // The lesson clock moved to ms after Start, a tick at every step of it.
  void PlayTo(long ms, long step = 100) {
    while (m_now < ms) {
      const long next = std::min(m_now + step, ms);
      m_clock.Advance(Ms(next - m_now));
      m_now = next;
      CLessonMode::GetActive()->Tick();
    }
  }
  void StartLesson() {
    Click(CLessonBar::kStart);
    m_now = 0;
    CLessonMode::GetActive()->Tick();
  }
  // A lesson of Play at 0 s, a 40-frame advance ending in Pause at 1.0 s and
  // a text at 2.0 s, started at speed.
  void StartFrameAdvanceLesson(int speed) {
    ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/advance.ksx"));
    const std::vector<unsigned char> blob = OneLessonBlob(
        "advance", "<BUT MOV ACT=PLAY> TM=1.0\n<BUT MOV ACT=PA DFR=40> TM=2.0\n<TXT \"done\"> TM=3.0\n");
    ASSERT_TRUE(m_doc->GetLessonList().LoadBlob(blob.data(), blob.size()));
    ASSERT_NE(PlayLesson(), nullptr);
    Bar()->SetSpeedFromSpin(speed);
    StartLesson();
  }
  bool Same(const KIT_CAPTURED_IMAGE& a, const KIT_CAPTURED_IMAGE& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
  }
  bool PaneShown(wxWindow* window) { return Frame()->GetAuiManager().GetPane(window).IsShown(); }

  KitManualClock m_clock;
  long m_now = 0;
  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
};

// Play Lesson puts the lesson view in front with both bars and without the
// document's, its tab named apart from its kick's; the lesson names go round with ">>" and "<<"; Exit Lesson
// brings back the layout, the bars and the view it started from.
TEST_F(LessonModeTest, PlayLessonShowsTheLessonAndExitGivesEverythingBack) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/mode.ksx"));
  const wxString perspective = Frame()->GetAuiManager().SavePerspective();
  ASSERT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  ASSERT_TRUE(Frame()->IsBarShown(ID_MAIN_BAR));
  EXPECT_TRUE(State(ID_PLAY_LESSON).enabled);

  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(Frame()->FindActiveSceneView(), lesson);
  EXPECT_TRUE(PaneShown(Bar()));
  EXPECT_TRUE(PaneShown(CLessonMode::GetActive()->GetTextBar()));
  EXPECT_FALSE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_FALSE(Frame()->IsBarShown(ID_MAIN_BAR));
  EXPECT_TRUE(m_doc->IsLessonMode());
  EXPECT_FALSE(State(ID_PLAY_LESSON).enabled);
  EXPECT_TRUE(m_view->IsLessonView());
  EXPECT_TRUE(lesson->IsLessonView());
  // The lesson's tab is told apart from its kick's.
  wxAuiNotebook* notebook = Frame()->GetNotebook();
  const auto tabText = [notebook](wxView* view) {
    const int page = notebook->GetPageIndex(view->GetFrame());
    return page != wxNOT_FOUND ? notebook->GetPageText(size_t(page)) : wxString("(no tab)");
  };
  EXPECT_EQ(tabText(lesson), "Lesson: mode.ksx");
  EXPECT_EQ(tabText(m_view), "mode.ksx");

  const CLessonList& list = m_doc->GetLessonList();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(LessonName(), wxString::FromUTF8(list.GetName(0)));
  for (int i = 1; i <= 3; ++i) {
    Click(CLessonBar::kNext);
    EXPECT_EQ(LessonName(), wxString::FromUTF8(list.GetName(i % 3))) << i;
  }
  Click(CLessonBar::kPrevious);
  EXPECT_EQ(LessonName(), wxString::FromUTF8(list.GetName(2)));
  Click(CLessonBar::kNext);

  ASSERT_TRUE(Enabled(CLessonBar::kExitLesson));
  Click(CLessonBar::kExitLesson);
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_EQ(Frame()->GetAuiManager().SavePerspective(), perspective);
  EXPECT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_TRUE(Frame()->IsBarShown(ID_MAIN_BAR));
  EXPECT_EQ(Frame()->FindActiveSceneView(), m_view);
  EXPECT_FALSE(m_doc->IsLessonMode());
  EXPECT_FALSE(m_view->IsLessonView());
  EXPECT_EQ(m_doc->GetViewsVector().size(), 1u);
  EXPECT_TRUE(State(ID_PLAY_LESSON).enabled);
  EXPECT_EQ(m_recorder.GetRequests().size(), 0u);
}

// Each record shows at the clock time of the record before it and not a
// tick earlier: Play at 6.5 s, the third text at 11.5 s, the frame at
// 16.0 s, the zoom's picture at 16.75 s (the first lesson, "approach").
TEST_F(LessonModeTest, ARecordShowsAtItsTimeAndNotATickBefore) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/times.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  StartLesson();
  EXPECT_TRUE(Text().Contains("The approach."));

  // "PLAY" at 6.5 s (its "DFR" passes come before it, while paused): the
  // idle loop does not play while the lesson mode lasts.
  PlayTo(6499);
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayPause);
  PlayTo(6500);
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayForward);
  const int frame = m_doc->GetCurrentFrame();
  guitest::ProcessEvents();
  EXPECT_EQ(m_doc->GetCurrentFrame(), frame);

  PlayTo(11499, 50);
  EXPECT_TRUE(Text().Contains("Watch the kicking leg")) << Text();
  PlayTo(11500);
  EXPECT_TRUE(Text().Contains("Hips/XAxis reads 70 degrees")) << Text();

  PlayTo(15999);
  EXPECT_NE(m_doc->GetCurrentFrame(), 153);
  PlayTo(16000);
  EXPECT_EQ(m_doc->GetCurrentFrame(), 153);

  PlayTo(16749);
  const KIT_CAPTURED_IMAGE before = docview::DocViewTest::Picture(lesson);
  PlayTo(16750);
  const KIT_CAPTURED_IMAGE after = docview::DocViewTest::Picture(lesson);
  EXPECT_FALSE(Same(before, after));
}

// While a text of "The approach" names the yellow arrow (the target line),
// the lesson's camera shows it: hiding the arrow changes the picture.
TEST_F(LessonModeTest, WhileATextNamesTheYellowArrowTheCameraShowsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/arrow.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  StartLesson();
  int checked = 0;
  for (long t = 0; t <= 12000; t += 250) {
    PlayTo(t);
    if (!Text().Contains("yellow arrow")) continue;
    SCOPED_TRACE(testing::Message() << t << " ms: " << Text());
    EXPECT_TRUE(m_doc->GetCore()->m_bTargetLineShown);
    const KIT_CAPTURED_IMAGE shown = docview::DocViewTest::Picture(lesson);
    lesson->ToggleTargetLine(true);
    const KIT_CAPTURED_IMAGE hidden = docview::DocViewTest::Picture(lesson);
    lesson->ToggleTargetLine(true);
    // The pixels the arrow covers, and the rows they lie in: seen edge-on
    // from a camera at ground height it is a line a pixel or two high.
    ASSERT_EQ(shown.width, hidden.width);
    ASSERT_EQ(shown.height, hidden.height);
    int pixels = 0, top = shown.height, bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        std::uint8_t a[3], b[3];
        shown.GetRgb(x, y, a);
        hidden.GetRgb(x, y, b);
        if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
        ++pixels;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(bottom - top + 1, 8) << "the arrow shows on " << pixels << " pixels in rows " << top << " to " << bottom;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no text names the yellow arrow";
}

// The slider's seek to t gives the picture, frame and text that playing to t
// gave.
TEST_F(LessonModeTest, SeekingGivesWhatPlayingGave) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/seek.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  StartLesson();
  ASSERT_DOUBLE_EQ(Bar()->GetTotalTime(), 21.0);
  EXPECT_TRUE(Enabled(CLessonBar::kSlider));
  // Position 600 of 1000 is 12.6 s.
  PlayTo(12600);
  const KIT_CAPTURED_IMAGE played = docview::DocViewTest::Picture(lesson);
  const int playedFrame = m_doc->GetCurrentFrame();
  const wxString playedText = Text();

  PlayTo(20000);
  EXPECT_FALSE(Same(docview::DocViewTest::Picture(lesson), played));
  Bar()->SeekToSlider(600);
  EXPECT_EQ(lesson->GetPlayer()->GetState(), CLessonPlayer::kPaused);
  EXPECT_EQ(m_doc->GetCurrentFrame(), playedFrame);
  EXPECT_EQ(Text(), playedText);
  EXPECT_TRUE(Same(docview::DocViewTest::Picture(lesson), played));
}

// Start plays the third lesson ("follow_through") to its end: the range's
// end frame at 14 s, then the display reset (the range's start) and the
// default standard view; the player stops there with the last text; the
// bar then offers Start and Exit, not Play or Pause.
TEST_F(LessonModeTest, StartPlaysToTheEndAndStops) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/end.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  Click(CLessonBar::kNext);
  Click(CLessonBar::kNext);
  StartLesson();
  EXPECT_TRUE(Enabled(CLessonBar::kPause));
  EXPECT_FALSE(Enabled(CLessonBar::kPlay));
  EXPECT_FALSE(Enabled(CLessonBar::kExitLesson));
  PlayTo(14999);
  EXPECT_EQ(m_doc->GetCurrentFrame(), m_doc->GetPlayback()->GetEndFrame());
  PlayTo(30000);
  EXPECT_EQ(lesson->GetPlayer()->GetState(), CLessonPlayer::kStopped);
  EXPECT_EQ(m_doc->GetCurrentFrame(), 180);
  EXPECT_EQ(m_doc->GetPlayback()->GetStartFrame(), 180);
  EXPECT_TRUE(Text().Contains("The end position")) << Text();
  const KIT_CAPTURED_IMAGE last = docview::DocViewTest::Picture(lesson);
  lesson->SetStandardViewDefault(true);
  EXPECT_TRUE(Same(docview::DocViewTest::Picture(lesson), last));
  EXPECT_TRUE(Enabled(CLessonBar::kStart));
  EXPECT_TRUE(Enabled(CLessonBar::kExitLesson));
  EXPECT_FALSE(Enabled(CLessonBar::kPlay));
  EXPECT_FALSE(Enabled(CLessonBar::kPause));
}

// Pause greys Pause and offers Play and Exit (Exit not while a record
// runs); Play goes on; the slider shows
// the share of the total time, 0 for a total of 0 (and seeks to 0); the
// spin sets the speed, its edit and the lesson delay.
TEST_F(LessonModeTest, TheBarsControlsFollowThePlayer) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/bar.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  EXPECT_FALSE(Enabled(CLessonBar::kSlider));
  StartLesson();
  Click(CLessonBar::kPause);
  EXPECT_TRUE(Enabled(CLessonBar::kPlay));
  EXPECT_FALSE(Enabled(CLessonBar::kPause));
  EXPECT_TRUE(Enabled(CLessonBar::kExitLesson));
  // Not while a record is being carried out.
  lesson->SetRecordRunning(true);
  EXPECT_FALSE(Enabled(CLessonBar::kExitLesson));
  lesson->SetRecordRunning(false);
  Click(CLessonBar::kPlay);
  EXPECT_TRUE(Enabled(CLessonBar::kPause));

  CLessonBar* bar = Bar();
  bar->SetTotalTime(10.0);
  bar->SetCurrentTime(5.0);
  bar->ShowProgress();
  EXPECT_EQ(bar->GetSlider()->GetValue(), 500);
  bar->SetTotalTime(0.0);
  bar->ShowProgress();
  EXPECT_EQ(bar->GetSlider()->GetValue(), 0);
  bar->SeekToSlider(700);
  EXPECT_EQ(bar->GetCurrentTime(), 0.0);

  bar->SetSpeedFromSpin(2);
  EXPECT_EQ(bar->GetSpeedEdit()->GetValue(), "2");
  EXPECT_EQ(lesson->GetPlayer()->GetLessonDelayMs(), 300);
}

// A capture without lessons: the one message, and the main window as it was.
TEST_F(LessonModeTest, ACaptureWithoutLessonsSaysSoOnceAndChangesNothing) {
  m_doc = OpenFile(CopyOfSample("lessons/none.ksx", [](CAPTURE_FILE& capture) {
    ASSERT_TRUE(capture.SetBlob(nullptr, 0, 0));
  }));
  ASSERT_NE(m_doc, nullptr);
  m_view = FirstView(m_doc);
  ASSERT_NE(m_view, nullptr);
  ASSERT_TRUE(m_doc->GetLessonList().IsEmpty());
  const wxString perspective = Frame()->GetAuiManager().SavePerspective();
  const wxRect placement = Frame()->GetRect();
  m_recorder.Clear();

  Command(ID_PLAY_LESSON);
  ASSERT_EQ(m_recorder.GetRequests().size(), 1u);
  EXPECT_EQ(m_recorder.GetRequests()[0].text, CLessonMode::kNoLesson);
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_EQ(Frame()->GetAuiManager().SavePerspective(), perspective);
  EXPECT_EQ(Frame()->GetRect(), placement);
  EXPECT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_EQ(Frame()->FindActiveSceneView(), m_view);
  EXPECT_EQ(m_doc->GetViewsVector().size(), 1u);
  EXPECT_FALSE(m_doc->IsLessonMode());
  EXPECT_TRUE(State(ID_PLAY_LESSON).enabled);
}

// Closing the main window during a lesson (its close box) does what Exit
// does: every document is asked first (here none has anything to save),
// then the lesson ends with everything given back, then the program closes.
TEST_F(LessonModeTest, ClosingTheMainWindowEndsTheLessonThenTheProgram) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/close.ksx"));
  const wxString perspective = Frame()->GetAuiManager().SavePerspective();
  ASSERT_NE(PlayLesson(), nullptr);
  StartLesson();
  wxWeakRef<wxWindow> frame(Frame());
  bool lessonAtSecondClose = true;
  wxString perspectiveAtSecondClose;
  int closes = 0;
  Frame()->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    // Bound after the lesson's handler, so seen before it.
    if (++closes == 2) {
      lessonAtSecondClose = CLessonMode::IsActive();
      perspectiveAtSecondClose = Frame()->GetAuiManager().SavePerspective();
    }
    event.Skip();
  });
  Frame()->Close(false);
  EXPECT_TRUE(guitest::WaitUntil([&frame] { return frame.get() == nullptr; }))
      << "the main window is still there after its close";
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(lessonAtSecondClose) << "the lesson was still up when the program was asked to close";
  EXPECT_EQ(perspectiveAtSecondClose, perspective);
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_EQ(CountDocuments(), 0);
}

// Exit (File > Exit, Ctrl+Q) during a lesson ends the lesson and then asks
// the main window to close, which ends the program; here the close is only
// seen and refused.
TEST_F(LessonModeTest, ExitEndsTheLessonAndThenTheProgram) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/close.ksx"));
  ASSERT_NE(PlayLesson(), nullptr);
  StartLesson();
  int closes = 0;
  bool lessonAtClose = true;
  bool vetoable = false;
  const auto seen = [&](wxCloseEvent& event) {
    ++closes;
    lessonAtClose = CLessonMode::IsActive();
    vetoable = event.CanVeto();
    event.Veto();
  };
  Frame()->Bind(wxEVT_CLOSE_WINDOW, seen);
  Send(wxID_EXIT);
  guitest::ProcessEvents();
  Frame()->Unbind(wxEVT_CLOSE_WINDOW, seen);
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_FALSE(m_doc->IsLessonMode());
  EXPECT_EQ(closes, 1) << "Exit did not go on to close the program";
  EXPECT_FALSE(lessonAtClose) << "the lesson was still up when the program was asked to close";
  EXPECT_TRUE(vetoable);
}

// The titles of the menus the main window shows.
std::vector<std::string> MenuTitles(wxFrame* frame) {
  std::vector<std::string> titles;
  wxMenuBar* bar = frame->GetMenuBar();
  for (size_t i = 0; bar != nullptr && i < bar->GetMenuCount(); ++i) {
    titles.push_back(bar->GetMenuLabelText(i).utf8_string());
  }
  return titles;
}

// The tab rows of the main window's document area that show.
int ShownTabRows(wxAuiNotebook* notebook) {
  int rows = 0;
  for (wxWindow* child : notebook->GetChildren()) {
    if (dynamic_cast<wxAuiTabCtrl*>(child) != nullptr && child->IsShown()) ++rows;
  }
  return rows;
}

// A click on a document window's tab, as a user gives it (through the X
// server, on the tab's label).
void ClickTab(wxAuiNotebook* notebook, wxWindow* page) {
  wxAuiTabCtrl* tabs = nullptr;
  int index = 0;
  ASSERT_TRUE(notebook->FindTab(page, &tabs, &index));
  const wxSize size = tabs->GetClientSize();
  int first = -1, last = -1;
  for (int x = 0; x < size.x; ++x) {
    wxWindow* hit = nullptr;
    if (tabs->TabHitTest(x, size.y / 2, &hit) && hit == page) {
      if (first < 0) first = x;
      last = x;
    }
  }
  ASSERT_GE(first, 0) << "the window has no tab on screen";
  guitest::Click(tabs, wxPoint(first + (last - first) / 3, size.y / 2));
}

// A lesson opens the same way whatever other documents are open: with new
// notes beside the kick (Ctrl+N, then a click on the kick's tab), in a pane
// of their own, Play Lesson opens the lesson as a tab beside its kick, in
// the same tab row, with the kick's menus; Exit Lesson gives the kick back,
// the notes as they were.
TEST_F(LessonModeTest, ALessonBesideNotesIsATabBesideItsKickWithTheKicksMenus) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/notes.ksx"));
  const std::vector<std::string> kickMenus = {"File",   "View", "Play",   "Player", "Analysis",
                                              "Camera", "Draw", "Window", "Help"};
  ASSERT_EQ(MenuTitles(Frame()), kickMenus);
  wxAuiNotebook* notebook = Frame()->GetClientWindow();
  ASSERT_TRUE(guitest::Activate(Frame()));
  wxUIActionSimulator().Char('n', wxMOD_CONTROL);
  CWordDoc* notes = nullptr;
  ASSERT_TRUE(guitest::WaitUntil([&notes] {
    for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
      if (auto* word = dynamic_cast<CWordDoc*>(doc)) notes = word;
    }
    return notes != nullptr;
  })) << "Ctrl+N made no notes";
  ASSERT_TRUE(guitest::WaitUntil([] { return MenuTitles(Frame()).size() == 3; }));
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_NO_FATAL_FAILURE(ClickTab(notebook, m_view->GetFrame()));
  ASSERT_TRUE(guitest::WaitUntil([this] { return Frame()->FindActiveSceneView() == m_view; }));
  guitest::WaitForWindowManager();
  ASSERT_EQ(MenuTitles(Frame()), kickMenus);
  ASSERT_EQ(ShownTabRows(notebook), 2) << "the notes not beside the kick";

  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  // What the user sees once everything the start set going has run.
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  EXPECT_EQ(Frame()->FindActiveSceneView(), lesson);
  EXPECT_EQ(MenuTitles(Frame()), kickMenus);
  EXPECT_EQ(ShownTabRows(notebook), 2) << "the lesson split the document area";
  wxAuiTabCtrl* kickTabs = nullptr;
  wxAuiTabCtrl* lessonTabs = nullptr;
  int index = 0;
  ASSERT_TRUE(notebook->FindTab(m_view->GetFrame(), &kickTabs, &index));
  ASSERT_TRUE(notebook->FindTab(lesson->GetFrame(), &lessonTabs, &index));
  EXPECT_EQ(lessonTabs, kickTabs) << "the lesson is not in its kick's tab row";
  EXPECT_EQ(notebook->GetPage(size_t(notebook->GetSelection())), lesson->GetFrame());
  EXPECT_FALSE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_TRUE(PaneShown(Bar()));

  Click(CLessonBar::kExitLesson);
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_EQ(Frame()->FindActiveSceneView(), m_view);
  EXPECT_EQ(MenuTitles(Frame()), kickMenus);
  EXPECT_EQ(ShownTabRows(notebook), 2);
  EXPECT_EQ(CountDocuments(), 2);
  EXPECT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_TRUE(m_recorder.GetRequests().empty());
}

// Exit during a lesson as a user gives it, with real keys to the main
// window: Ctrl+Q, or File > Exit through the menu (Alt+F, then x); the
// lesson just opened or started. The lesson ends, then the program closes
// its kick and its main window, and no toolkit check fails on the way (the
// test's check handler fails the case).
struct EXIT_CASE {
  const char* name;
  bool started;
  bool throughMenu;
};

class LessonExitTest : public LessonModeTest, public testing::WithParamInterface<EXIT_CASE> {};

TEST_P(LessonExitTest, ExitByKeysEndsTheLessonAndClosesTheProgram) {
  const EXIT_CASE& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenSample(std::string("lessons/exit-") + c.name + ".ksx"));
  ASSERT_NE(PlayLesson(), nullptr);
  if (c.started) {
    StartLesson();
    ASSERT_EQ(CLessonMode::GetActive()->GetLessonView()->GetPlayer()->GetState(), CLessonPlayer::kPlaying);
  }
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::Activate(Frame()));
  wxWeakRef<wxWindow> frame(Frame());
  if (c.throughMenu) {
    bool menuOpen = false;
    Frame()->Bind(wxEVT_MENU_OPEN, [&menuOpen](wxMenuEvent& event) {
      menuOpen = true;
      event.Skip();
    });
    wxUIActionSimulator().Char('f', wxMOD_ALT);
    ASSERT_TRUE(guitest::WaitUntil([&menuOpen] { return menuOpen; })) << "Alt+F did not open the File menu";
    wxUIActionSimulator().Char('x');
  } else {
    wxUIActionSimulator().Char('q', wxMOD_CONTROL);
  }
  EXPECT_TRUE(guitest::WaitUntil([&frame] { return frame.get() == nullptr; }))
      << "the main window is still there after Exit";
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_EQ(App().GetMainFrame(), nullptr);
  EXPECT_EQ(CountDocuments(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, LessonExitTest,
                         testing::Values(EXIT_CASE{"keyOpened", false, false}, EXIT_CASE{"keyStarted", true, false},
                                         EXIT_CASE{"menuOpened", false, true},
                                         EXIT_CASE{"menuStarted", true, true}),
                         [](const testing::TestParamInfo<EXIT_CASE>& info) { return std::string(info.param.name); });

// The second lesson ("contact") draws a line by recorded mouse records
// (the line tool from 12.0 s, the press at 13.0 s, the release at 13.4 s,
// which gives the camera back) and deletes it at 19.0 s; the window's own
// mouse moves nothing.
TEST_F(LessonModeTest, RecordedMouseDrawsAndTheRealMouseDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/mouse.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  Click(CLessonBar::kNext);
  StartLesson();

  const KIT_CAPTURED_IMAGE still = docview::DocViewTest::Picture(lesson);
  GlViewCanvas* canvas = lesson->GetCanvas();
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(wxPoint(100, 100));
  down.SetLeftDown(true);
  canvas->ProcessWindowEvent(down);
  wxMouseEvent drag(wxEVT_MOTION);
  drag.SetPosition(wxPoint(200, 150));
  drag.SetLeftDown(true);
  canvas->ProcessWindowEvent(drag);
  EXPECT_FALSE(lesson->IsButtonDown());
  EXPECT_TRUE(Same(docview::DocViewTest::Picture(lesson), still));

  PlayTo(11999);
  EXPECT_TRUE(lesson->IsCameraActive());
  PlayTo(12000);
  EXPECT_FALSE(lesson->IsCameraActive());
  EXPECT_EQ(lesson->GetDrawTool(), LessonHost::kToolLine);
  PlayTo(12999);
  EXPECT_EQ(lesson->GetLastSketch(), nullptr);
  PlayTo(13000);
  EXPECT_NE(lesson->GetLastSketch(), nullptr);
  EXPECT_TRUE(lesson->IsButtonDown());
  PlayTo(13400);
  EXPECT_FALSE(lesson->IsButtonDown());
  EXPECT_TRUE(lesson->IsCameraActive());
  PlayTo(18999);
  EXPECT_NE(lesson->GetLastSketch(), nullptr);
  PlayTo(19000);
  EXPECT_EQ(lesson->GetLastSketch(), nullptr);
}

// "DFR" n makes n play steps of the lesson's document before its record,
// each after the lesson delay (speed 2: 300 ms), the first wait the record's
// own; the waits are due times on the play clock, none of them slept.
TEST_F(LessonModeTest, AFrameAdvanceStepsTheDocumentAfterTheLessonDelay) {
  ASSERT_NO_FATAL_FAILURE(StartFrameAdvanceLesson(2));
  PlayTo(300);
  const int start = m_doc->GetCurrentFrame();
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayForward);
  guitest::ProcessEvents();
  EXPECT_EQ(m_doc->GetCurrentFrame(), start);

  // Due at 1.0 s: its own delay, then a frame every 300 ms.
  PlayTo(1000 + 300 + 300);
  EXPECT_EQ(m_doc->GetCurrentFrame(), start + 1);
  PlayTo(1000 + 300 + 40 * 300 - 100);
  EXPECT_EQ(m_doc->GetCurrentFrame(), start + 39);
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayForward);
  PlayTo(1000 + 300 + 40 * 300);
  EXPECT_EQ(m_doc->GetCurrentFrame(), start + 40);
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayPause);
  // The text was due at 2.0 s: it runs after its own 300 ms.
  EXPECT_NE(Text(), "done");
  PlayTo(1000 + 300 + 40 * 300 + 300);
  EXPECT_EQ(Text(), "done");
  EXPECT_EQ(m_clock.Now(), Ms(m_now));  // nothing slept
}

// During a frame's delay the program answers at once: Pause holds the frame
// advance where it stands and offers Exit, which ends the lesson.
TEST_F(LessonModeTest, PauseAndExitAnswerAtOnceDuringAFrameDelay) {
  ASSERT_NO_FATAL_FAILURE(StartFrameAdvanceLesson(1));  // 400 ms
  PlayTo(400);
  ASSERT_EQ(m_doc->GetPlayMode(), kPlayForward);
  const int start = m_doc->GetCurrentFrame();
  // Halfway through the second frame's delay.
  PlayTo(1000 + 400 + 400 + 200);
  EXPECT_EQ(m_doc->GetCurrentFrame(), start + 1);
  EXPECT_EQ(m_clock.Now(), Ms(m_now));
  EXPECT_FALSE(Enabled(CLessonBar::kExitLesson));
  ASSERT_TRUE(Enabled(CLessonBar::kPause));
  Click(CLessonBar::kPause);
  EXPECT_TRUE(Enabled(CLessonBar::kPlay));
  EXPECT_TRUE(Enabled(CLessonBar::kExitLesson));
  PlayTo(20000);
  EXPECT_EQ(m_doc->GetCurrentFrame(), start + 1);
  EXPECT_NE(Text(), "done");
  Click(CLessonBar::kExitLesson);
  EXPECT_FALSE(CLessonMode::IsActive());
  EXPECT_FALSE(m_doc->IsLessonMode());
}

// A snapshot's scene mode takes the scenario with it as the View menu's
// modes do: "SC TX" shows the grass and hides the grid, without a scenario
// record after it (the grid drawn textured would fill the ground's plane).
TEST_F(LessonModeTest, ASnapshotsSceneModeSetsTheScenarioAsTheViewMenuDoes) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/scene.ksx"));
  SOCCER_DOCUMENT* core = m_doc->GetCore();
  const auto modeOf = [core](GR_GEOMETRY* node) {
    int mode = -1;
    EXPECT_EQ(GrGetNodeRenderMode(core->GetScene(), node, &mode), 1);
    return mode;
  };
  constexpr int kSceneWireframe = 32854;
  Command(kSceneWireframe);
  ASSERT_EQ(modeOf(core->GetGridNode()), 3);
  const std::vector<unsigned char> blob =
      OneLessonBlob("scene", "<GLB MOV PA 0 SC TX> TM=0.0\n<TXT \"done\"> TM=1.0\n");
  ASSERT_TRUE(m_doc->GetLessonList().LoadBlob(blob.data(), blob.size()));
  ASSERT_NE(PlayLesson(), nullptr);
  StartLesson();
  PlayTo(1000);
  ASSERT_EQ(Text(), "done");
  EXPECT_EQ(core->GetState().renderMode, 6);
  EXPECT_EQ(modeOf(core->GetGroundNode()), 6);
  EXPECT_EQ(modeOf(core->GetGridNode()), 1);
}

// "RSZ" fits the main window into the display's work area at the recorded
// aspect, from the work area's corner; a size of 0 is passed over; Exit
// gives the window its place back.
TEST_F(LessonModeTest, ARecordedSizeFitsTheWindowIntoTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/size.ksx"));
  const std::vector<unsigned char> blob =
      OneLessonBlob("size", "<RSZ SZ 0 480> TM=1.0\n<RSZ SZ 640 480> TM=2.0\n<TXT \"fitted\"> TM=3.0\n");
  ASSERT_TRUE(m_doc->GetLessonList().LoadBlob(blob.data(), blob.size()));
  // The window manager answers a restore and a placement some time after
  // they are asked for, and gives a window it no longer maximises its
  // borders a moment after the state: the size is asked for once the
  // toolkit agrees with the manager, as a user would see it.
  ASSERT_NO_FATAL_FAILURE(kittest::SetFrameSize(*Frame(), 700, 500));
  Frame()->Move(100, 80);
  kittest::SettleFrame(*Frame());
  ASSERT_EQ(Frame()->GetSize(), wxSize(700, 500));
  const bool maximized = Frame()->IsMaximized();
  const wxRect placement = Frame()->GetRect();
  ASSERT_NE(PlayLesson(), nullptr);
  StartLesson();
  EXPECT_EQ(Frame()->GetRect(), placement);
  PlayTo(999);
  EXPECT_EQ(Frame()->GetRect(), placement);
  PlayTo(3000);
  ASSERT_TRUE(Text().Contains("fitted"));
  const int display = wxDisplay::GetFromWindow(Frame());
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  guitest::WaitUntil([&] { return Frame()->GetRect() != placement && area.Contains(Frame()->GetRect()); });
  const wxRect fitted = Frame()->GetRect();
  EXPECT_EQ(fitted.GetTopLeft(), area.GetTopLeft());
  EXPECT_TRUE(area.Contains(fitted)) << fitted.width << " x " << fitted.height;
  EXPECT_TRUE(fitted.width == area.width || fitted.height == area.height);

  Click(CLessonBar::kExitLesson);
  EXPECT_EQ(Frame()->IsMaximized(), maximized);
  if (!maximized) {
    guitest::WaitUntil([&] { return Frame()->GetRect() == placement; });
    EXPECT_EQ(Frame()->GetRect(), placement);
  }
}

// "RSZ" with the main window maximised, as the program starts: the window
// is restored and fitted into the work area, frame and all, as the window
// manager has it once it has given the window its borders again.
TEST_F(LessonModeTest, ARecordedSizeFitsAMaximisedWindowIntoTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/size-maximised.ksx"));
  const std::vector<unsigned char> blob =
      OneLessonBlob("size", "<RSZ SZ 640 480> TM=1.0\n<TXT \"fitted\"> TM=2.0\n");
  ASSERT_TRUE(m_doc->GetLessonList().LoadBlob(blob.data(), blob.size()));
  if (!Frame()->IsMaximized()) Frame()->Maximize(true);
  ASSERT_TRUE(guitest::WaitUntil([this] { return Frame()->IsMaximized() && guitest::IsSettled(Frame()); }));
  kittest::SettleFrame(*Frame());
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  StartLesson();
  PlayTo(2000);
  ASSERT_TRUE(Text().Contains("fitted"));
  const int display = wxDisplay::GetFromWindow(Frame());
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  wxRect framed;
  ASSERT_TRUE(guitest::WaitUntil([this] { return !Frame()->IsMaximized(); })) << "the window stays maximised";
  // Where the window stands once the lesson no longer holds it there: the
  // manager's restore, the place the window had and its borders come late,
  // a second and more each on a loaded machine, and the lesson holds its
  // place against each of them.
  ASSERT_TRUE(guitest::WaitUntil([&] { return !lesson->IsPlacementHeld(); }, 20000))
      << "the lesson still holds the window's place";
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::WaitUntilFramed(Frame(), &framed));
  const std::string where = std::to_string(framed.width) + " x " + std::to_string(framed.height) + " at " +
                            std::to_string(framed.x) + "," + std::to_string(framed.y) + " in a work area of " +
                            std::to_string(area.width) + " x " + std::to_string(area.height);
  EXPECT_EQ(framed.GetTopLeft(), area.GetTopLeft()) << where;
  EXPECT_TRUE(area.Contains(framed)) << where;
  EXPECT_TRUE(framed.width == area.width || framed.height == area.height) << where;
}

}  // namespace

namespace {

// A recorded width command sets the width it names; a recorded width in
// pixels is taken as it stands.
TEST_F(LessonModeTest, RecordedSketchWidthsReachTheSketchScene) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/widths.ksx"));
  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  ASSERT_NE(lesson->GetSketchScene(), nullptr);
  const struct {
    int command;
    float width;
  } commands[] = {{32918, 1.0f}, {32921, 4.0f}, {32919, 2.0f}};
  for (const auto& c : commands) {
    static_cast<LessonHost*>(lesson)->RunCommand(c.command);
    EXPECT_FLOAT_EQ(lesson->GetSketchScene()->GetWidth(), c.width) << c.command;
  }
  static_cast<LessonHost*>(lesson)->SetSketchWidth(6.0f);
  EXPECT_FLOAT_EQ(lesson->GetSketchScene()->GetWidth(), 6.0f);
}

}  // namespace

namespace {

// The lesson's document as a user closes a window's tab: the window's own
// close.
void CloseTab(wxView* view) {
  wxWindow* frame = view->GetFrame();
  ASSERT_NE(frame, nullptr);
  frame->Close();
  guitest::ProcessEvents();
}

}  // namespace

// The kick's window a lesson was opened from closes by its tab while the
// lesson plays: the lesson ends first, as Exit Lesson ends it (its bars
// gone, the document's bars back, the document out of lesson mode), and the
// program goes on with the kick's other window.
TEST_F(LessonModeTest, ClosingTheKicksWindowEndsItsLessonFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/close.ksx"));
  Command(ID_NEW_WINDOW);
  ASSERT_EQ(m_doc->GetViewsVector().size(), 2u);
  auto* other = dynamic_cast<CSportView*>(m_doc->GetViewsVector()[1]);
  ASSERT_NE(other, nullptr);
  auto* opener = dynamic_cast<wxAuiMDIChildFrame*>(m_view->GetFrame());
  ASSERT_NE(opener, nullptr);
  opener->Activate();
  m_view->Activate(true);
  guitest::ProcessEvents();
  ASSERT_EQ(Frame()->FindActiveSceneView(), m_view);
  ASSERT_NE(PlayLesson(), nullptr);
  StartLesson();
  PlayTo(500);

  CloseTab(m_view);
  m_view = nullptr;
  ASSERT_TRUE(guitest::WaitUntil([] { return !CLessonMode::IsActive(); })) << "awaited the lesson's end";
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  EXPECT_EQ(CountDocuments(), 1);
  ASSERT_EQ(m_doc->GetViewsVector().size(), 1u);
  EXPECT_EQ(m_doc->GetViewsVector()[0], other);
  EXPECT_FALSE(m_doc->IsLessonMode());
  EXPECT_FALSE(other->IsLessonView());
  EXPECT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_EQ(Frame()->GetNotebook()->GetPageCount(), 1u);
  EXPECT_TRUE(State(ID_PLAY_LESSON).enabled);
  EXPECT_TRUE(m_recorder.GetRequests().empty());
}

// A lesson started on a kick beside notes, the two side by side (Tile
// Vertically): a click in the notes leaves the lesson where it started, a
// tab in its kick's pane at that pane's size, in front there; the area
// keeps its panes.
TEST_F(LessonModeTest, ALessonBesideNotesKeepsItsPaneAfterAClickInTheNotes) {
  ASSERT_NO_FATAL_FAILURE(OpenSample("lessons/pane.ksx"));
  wxAuiNotebook* notebook = Frame()->GetClientWindow();
  Command(wxID_NEW);
  CWordDoc* notes = nullptr;
  ASSERT_TRUE(guitest::WaitUntil([&notes] {
    for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
      if (auto* word = dynamic_cast<CWordDoc*>(doc)) notes = word;
    }
    return notes != nullptr;
  })) << "awaited the new notes";
  Frame()->TileAll(wxVERTICAL);
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  ASSERT_EQ(ShownTabRows(notebook), 2) << "the notes and the kick are not side by side";
  ASSERT_NO_FATAL_FAILURE(ClickTab(notebook, m_view->GetFrame()));
  ASSERT_TRUE(guitest::WaitUntil([this] { return Frame()->FindActiveSceneView() == m_view; }))
      << "awaited the kick in front";

  CLessonReadView* lesson = PlayLesson();
  ASSERT_NE(lesson, nullptr);
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  wxAuiTabCtrl* kickTabs = nullptr;
  wxAuiTabCtrl* lessonTabs = nullptr;
  int index = 0;
  ASSERT_TRUE(notebook->FindTab(m_view->GetFrame(), &kickTabs, &index));
  ASSERT_TRUE(notebook->FindTab(lesson->GetFrame(), &lessonTabs, &index));
  ASSERT_EQ(lessonTabs, kickTabs) << "the lesson did not start in its kick's pane";
  const wxRect started = lesson->GetFrame()->GetScreenRect();

  wxWindow* text = notes->GetWordView()->GetControl();
  guitest::Click(text, wxPoint(text->GetClientSize().x / 2, 20));
  ASSERT_TRUE(guitest::WaitUntil([notes] { return App().GetDocManager()->GetCurrentDocument() == notes; }))
      << "awaited the notes in front after the click";
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  EXPECT_EQ(ShownTabRows(notebook), 2) << "the click in the notes laid the area out again";
  wxAuiTabCtrl* after = nullptr;
  ASSERT_TRUE(notebook->FindTab(lesson->GetFrame(), &after, &index));
  EXPECT_EQ(after, kickTabs) << "the lesson left its kick's pane";
  EXPECT_EQ(lesson->GetFrame()->GetScreenRect(), started) << "the lesson's window moved or changed size";
  EXPECT_TRUE(lesson->GetFrame()->IsShownOnScreen()) << "the kick's own window came back in the lesson's place";
  EXPECT_TRUE(CLessonMode::IsActive());
}
