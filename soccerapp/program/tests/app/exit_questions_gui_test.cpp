// Exit and the main window's close box with changed notes beside a kick in a lesson: every document is asked first, and a Cancel keeps everything.
#include <wx/defs.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "appkit/core/KitClock.h"
#include "graphics/sketch/dr_scene2d.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/window/LessonBar.h"
#include "soccerapp/lessons/window/LessonMode.h"
#include "soccerapp/lessons/window/LessonView.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/tests/app/docview_fixture.h"
// Last: its macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>

namespace {

// How a question is answered, on the real dialog.
enum class ANSWER { kCancelButton, kEscape, kSaveAsCancel, kNoButton };

struct EXIT_CASE {
  const char* name;
  bool notesFirst;  // the notes made before the kick is opened
  bool closeBox;    // the window manager's close, else Ctrl+Q
  // The answers to the questions in turn; the last one cancels.
  std::vector<ANSWER> answers;
  bool twoNotes = false;  // a second changed notes made after the first and the kick
};
void PrintTo(const EXIT_CASE& c, std::ostream* out) { *out << c.name; }

// On screen, in front, with the keyboard, and held still: what a user
// answers. The question may still move once it has the keyboard (the
// toolkit places it again when it learns the manager's frame): a click aimed
// before that lands beside the button. So the place must have held for a
// fifth of a second where the toolkit has it; a full second where the
// toolkit keeps a place a few pixels off the manager's (IceWM now and then
// frames a question 2 px off where GTK believes it is, and leaves it
// there). One watch serves the questions of a case in turn.
struct QUESTION_WATCH {
  bool InFront(wxDialog* dialog) {
    const auto now = std::chrono::steady_clock::now();
    if (dialog == nullptr) {
      why = "no question on screen";
      last = wxRect();
      return false;
    }
    why = guitest::StackingProblem(dialog);
    if (!why.empty() || !guitest::IsSettled(dialog)) {
      if (why.empty()) why = "the question not settled";
      last = wxRect();
      return false;
    }
    const wxRect place = guitest::ManagedFrameRect(dialog);
    const wxPoint believed = dialog->GetScreenPosition();
    why = "the question's place moving: frame " + std::to_string(place.x) + "," + std::to_string(place.y) + " " +
          std::to_string(place.width) + "x" + std::to_string(place.height) + ", the toolkit's place " +
          std::to_string(believed.x) + "," + std::to_string(believed.y);
    if (place.IsEmpty() || place != last) {
      last = place;
      since = now;
      return false;
    }
    const auto hold = std::chrono::milliseconds(place.GetPosition() == believed ? 200 : 1000);
    return now - since >= hold;
  }

  // What kept the question from the user at the last look.
  std::string why = "the question not asked";
  // Its framed place at the last look, and since when it has held.
  wxRect last;
  std::chrono::steady_clock::time_point since;
};

// The close a window manager's close box gives: asked of the manager as a
// pager asks it (_NET_CLOSE_WINDOW), the manager sends the window
// WM_DELETE_WINDOW.
void CloseBox(wxWindow* window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window(guitest::XWindowOf(window));
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager: the user's own request
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XCloseDisplay(display);  // flushes
}

class ExitQuestions : public docview::DocViewTest, public testing::WithParamInterface<EXIT_CASE> {
 protected:
  void SetUp() override {
    docview::DocViewTest::SetUp();
    // The lesson stands still at its start.
    App().SetPlayClock(&m_clock);
  }
  void TearDown() override {
    // The recorder answers again, also when the case stopped half-way.
    if (m_recorderHandler) MessageSeam::SetHandler(std::exchange(m_recorderHandler, {}));
    CLessonMode::End();
    App().SetPlayClock(nullptr);
    docview::DocViewTest::TearDown();
  }

  // The kick, its lesson opened and started.
  void OpenKickInALesson() {
    m_doc = OpenFile(docview::CopyOfSample(std::string("exit/") + GetParam().name + ".ksx"));
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(FirstView(m_doc), nullptr);
    Command(ID_PLAY_LESSON);
    ASSERT_TRUE(CLessonMode::IsActive());
    CLessonMode* mode = CLessonMode::GetActive();
    wxCommandEvent start(wxEVT_BUTTON, CLessonBar::kStart);
    start.SetEventObject(mode->GetBar()->GetControl(CLessonBar::kStart));
    mode->GetBar()->GetControl(CLessonBar::kStart)->ProcessWindowEvent(start);
    guitest::ProcessEvents();
    ASSERT_EQ(mode->GetLessonView()->GetPlayer()->GetState(), CLessonPlayer::kPlaying);
  }

  // New notes (Ctrl+N) and a few words typed into them, with real keys;
  // notes is set to them.
  void WriteNotes(CWordDoc*& notes) {
    ASSERT_TRUE(guitest::WaitForWindowManager());
    ASSERT_TRUE(guitest::Activate(Frame()));
    wxUIActionSimulator().Char('n', wxMOD_CONTROL);
    ASSERT_TRUE(guitest::WaitUntil([this, &notes] {
      for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
        auto* word = dynamic_cast<CWordDoc*>(doc);
        if (word != nullptr && word != m_notes && word != m_secondNotes) notes = word;
      }
      return notes != nullptr;
    })) << "Ctrl+N made no notes";
    ASSERT_TRUE(guitest::WaitForWindowManager());
    wxRichTextCtrl* text = notes->GetWordView()->GetControl();
    ASSERT_TRUE(guitest::WaitUntil([text] { return wxWindow::FindFocus() == text; })) << "the notes have no keyboard";
    wxUIActionSimulator().Text("kick notes");
    ASSERT_TRUE(guitest::WaitUntil([text] { return text->GetValue().Contains("kick notes"); }));
    ASSERT_TRUE(notes->IsModified());
  }

  KitManualClock m_clock;
  MessageSeam::Handler m_recorderHandler;
  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
  CWordDoc* m_notes = nullptr;
  CWordDoc* m_secondNotes = nullptr;
};

// Open in either order, then Exit by Ctrl+Q or the close box, and the
// question about the notes answered on the real dialog with Cancel, Escape
// or Yes and then Cancel in Save As; with two changed notes, No to the
// first and Cancel to the second, or Cancel to the first (the second is
// then never asked): the kick, its view with the line drawn, the lesson
// where it stood and the notes with their words all stay, each still
// changed (a later close asks about it again); the program is not closed,
// and nothing closed before the question. A question more than the case
// answers fails it, once the driver has ended that question.
TEST_P(ExitQuestions, ACancelAtAnyQuestionKeepsEveryDocumentAndTheLesson) {
  const EXIT_CASE& c = GetParam();
  if (c.notesFirst) {
    ASSERT_NO_FATAL_FAILURE(WriteNotes(m_notes));
    ASSERT_NO_FATAL_FAILURE(OpenKickInALesson());
  } else {
    ASSERT_NO_FATAL_FAILURE(OpenKickInALesson());
    ASSERT_NO_FATAL_FAILURE(WriteNotes(m_notes));
  }
  if (c.twoNotes) {
    ASSERT_NO_FATAL_FAILURE(WriteNotes(m_secondNotes));
  }
  const int documents = c.twoNotes ? 3 : 2;
  ASSERT_TRUE(CLessonMode::IsActive());
  ASSERT_EQ(CountDocuments(), documents);
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::Activate(Frame()));
  // The lesson's records due at its start (its clock stands still) are
  // carried out by its ticks: they clear the kick's sketches.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  guitest::WaitUntil([settled] { return std::chrono::steady_clock::now() > settled; }, 1000);
  // A line on the kick's own view, beside its lesson.
  m_view = dynamic_cast<CSportView*>(m_doc->GetFirstView());
  ASSERT_NE(m_view, nullptr);
  const float window[2] = {100, 100};
  const float red[3] = {1, 0, 0};
  m_view->AddSketchEntity("DRA_LINE", {10, 10, 90, 90}, window, red, 2.0f);
  ASSERT_EQ(m_view->GetSketchScene()->GetCount(), 1);
  const wxWeakRef<CSportView> view(m_view);
  CLessonReadView* lesson = CLessonMode::GetActive()->GetLessonView();
  const int kicksBefore = int(m_doc->GetViewsVector().size());

  // The real question from here: the user answers it. GTK runs its file
  // dialog in a loop of its own, where nothing of the test runs: Save As is
  // answered Cancel at the seam.
  int saveAsDialogs = 0;
  int shown = 0;  // questions put on screen
  wxString asked;  // the last question's text
  m_recorderHandler = MessageSeam::SetHandler([&saveAsDialogs, &shown, &asked](const MessageRequest& request) {
    if (request.dialog == nullptr && request.menu == nullptr) {
      ++shown;
      asked = request.text;
      MessageSeam::Handler self = MessageSeam::SetHandler({});
      const int answer = MessageSeam::ShowMessageBox(request.text, request.caption, request.style);
      MessageSeam::SetHandler(std::move(self));
      return answer;
    }
    ++saveAsDialogs;
    return int(wxID_CANCEL);
  });
  int questions = 0;
  int documentsAtQuestion = -1;
  bool lessonAtQuestion = false;
  int sketchesAtQuestion = -1;
  // Each question about the document in front: the active one, its tab
  // selected (the user sees what he answers about).
  std::vector<std::string> notInFront;
  auto checkFront = [this, &asked, &notInFront] {
    wxDocument* front = App().GetDocManager()->GetCurrentDocument();
    wxAuiNotebook* tabs = Frame()->GetNotebook();
    const int selected = tabs->GetSelection();
    wxView* view = front != nullptr ? front->GetFirstView() : nullptr;
    if (front == nullptr || !asked.Contains(" " + front->GetUserReadableName() + "?") || view == nullptr ||
        selected == wxNOT_FOUND || tabs->GetPage(size_t(selected)) != view->GetFrame()) {
      notInFront.push_back(asked.utf8_string() + " with " +
                           (front != nullptr ? front->GetUserReadableName().utf8_string() : "none") + " in front");
    }
  };
  guitest::Driver driver;
  QUESTION_WATCH watch;
  for (size_t i = 0; i < c.answers.size(); ++i) {
    const ANSWER answer = c.answers[i];
    driver.When([&shown, &watch, i] { return shown == int(i) + 1 && watch.InFront(MessageSeam::ShownModal()); },
                [&, answer] {
                  ++questions;
                  documentsAtQuestion = CountDocuments();
                  lessonAtQuestion = CLessonMode::IsActive();
                  sketchesAtQuestion = view ? view->GetSketchScene()->GetCount() : -1;
                  checkFront();
                  wxDialog* question = MessageSeam::ShownModal();
                  if (answer == ANSWER::kEscape) {
                    guitest::PressKey(WXK_ESCAPE);
                    return;
                  }
                  const int id = answer == ANSWER::kCancelButton ? wxID_CANCEL
                                 : answer == ANSWER::kNoButton   ? wxID_NO
                                                                 : wxID_YES;
                  wxWindow* button = question->FindWindow(id);
                  if (button != nullptr) guitest::Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
                },
                10000,
                [&watch, &shown] {
                  ADD_FAILURE() << shown << " question(s) shown; last seen: " << watch.why;
                  if (wxDialog* open = MessageSeam::ShownModal()) open->EndModal(wxID_CANCEL);
                },
                "question " + std::to_string(i + 1) + " of " + std::to_string(c.answers.size()) + " in front");
  }
  if (c.closeBox) {
    ASSERT_NO_FATAL_FAILURE(CloseBox(Frame()));
  } else {
    wxUIActionSimulator().Char('q', wxMOD_CONTROL);
  }
  EXPECT_TRUE(guitest::WaitUntil([&driver] { return !driver.Pending(); }, 20000)) << "the question never came";
  EXPECT_FALSE(driver.TimedOut());
  EXPECT_TRUE(guitest::WaitUntil([] { return MessageSeam::ShownModal() == nullptr; }, 10000));
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
  guitest::WaitForWindowManager();
  MessageSeam::SetHandler(std::exchange(m_recorderHandler, {}));

  EXPECT_EQ(questions, int(c.answers.size()));
  EXPECT_EQ(shown, int(c.answers.size())) << "another question came after the Cancel";
  EXPECT_EQ(driver.Unanswered(), 0);
  EXPECT_TRUE(notInFront.empty()) << "asked " << testing::PrintToString(notInFront);
  // The Cancel leaves the user on the document last asked about.
  const wxDocument* left = App().GetDocManager()->GetCurrentDocument();
  EXPECT_TRUE(left != nullptr && asked.Contains(" " + left->GetUserReadableName() + "?"))
      << "\"" << asked << "\" answered, then " << (left != nullptr ? left->GetUserReadableName() : "none") << " in front";
  // And the keys typed next go into it, as before the Exit.
  if (auto* notes = dynamic_cast<const CWordDoc*>(left)) {
    wxRichTextCtrl* text = notes->GetWordView()->GetControl();
    wxUIActionSimulator().Text(" more");
    EXPECT_TRUE(guitest::WaitUntil([text] { return text->GetValue().Contains("kick notes more"); }))
        << "the keys typed after the Cancel did not reach " << notes->GetUserReadableName();
  }
  EXPECT_EQ(saveAsDialogs, std::count(c.answers.begin(), c.answers.end(), ANSWER::kSaveAsCancel));
  EXPECT_EQ(documentsAtQuestion, documents) << "a document closed before the question";
  EXPECT_TRUE(lessonAtQuestion) << "the lesson ended before the question";
  EXPECT_EQ(sketchesAtQuestion, 1) << "the line went before the question";
  ASSERT_NE(Frame(), nullptr) << "the program closed";
  EXPECT_TRUE(Frame()->IsShown());
  ASSERT_EQ(CountDocuments(), documents);
  ASSERT_TRUE(view) << "the kick's view was closed";
  EXPECT_EQ(int(m_doc->GetViewsVector().size()), kicksBefore) << "a view of the kick was closed";
  EXPECT_EQ(view->GetSketchScene()->GetCount(), 1) << "the line is gone";
  EXPECT_TRUE(CLessonMode::IsActive()) << "the lesson was ended";
  if (CLessonMode::IsActive()) {
    EXPECT_EQ(CLessonMode::GetActive()->GetLessonView(), lesson);
    EXPECT_EQ(lesson->GetPlayer()->GetState(), CLessonPlayer::kPlaying);
    EXPECT_TRUE(m_doc->IsLessonMode());
  }
  for (CWordDoc* notes : {m_notes, m_secondNotes}) {
    if (notes == nullptr) continue;
    SCOPED_TRACE(notes == m_notes ? "the first notes" : "the second notes");
    EXPECT_TRUE(notes->IsModified()) << "the notes' changes are no longer asked about";
    EXPECT_TRUE(notes->GetWordView()->GetControl()->GetValue().Contains("kick notes"));
    EXPECT_FALSE(notes->GetDocumentSaved()) << "the notes were saved";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ExitQuestions,
    testing::Values(EXIT_CASE{"kickThenNotesKeysCancel", false, false, {ANSWER::kCancelButton}},
                    EXIT_CASE{"kickThenNotesKeysEscape", false, false, {ANSWER::kEscape}},
                    EXIT_CASE{"kickThenNotesKeysSaveAsCancel", false, false, {ANSWER::kSaveAsCancel}},
                    EXIT_CASE{"kickThenNotesCloseBoxCancel", false, true, {ANSWER::kCancelButton}},
                    EXIT_CASE{"kickThenNotesCloseBoxEscape", false, true, {ANSWER::kEscape}},
                    EXIT_CASE{"kickThenNotesCloseBoxSaveAsCancel", false, true, {ANSWER::kSaveAsCancel}},
                    EXIT_CASE{"notesThenKickKeysCancel", true, false, {ANSWER::kCancelButton}},
                    EXIT_CASE{"notesThenKickKeysEscape", true, false, {ANSWER::kEscape}},
                    EXIT_CASE{"notesThenKickKeysSaveAsCancel", true, false, {ANSWER::kSaveAsCancel}},
                    EXIT_CASE{"notesThenKickCloseBoxCancel", true, true, {ANSWER::kCancelButton}},
                    EXIT_CASE{"notesThenKickCloseBoxEscape", true, true, {ANSWER::kEscape}},
                    EXIT_CASE{"notesThenKickCloseBoxSaveAsCancel", true, true, {ANSWER::kSaveAsCancel}},
                    EXIT_CASE{"twoNotesNoThenCancelKeys", false, false, {ANSWER::kNoButton, ANSWER::kCancelButton}, true},
                    EXIT_CASE{"twoNotesNoThenCancelCloseBox", false, true, {ANSWER::kNoButton, ANSWER::kCancelButton},
                              true},
                    EXIT_CASE{"twoNotesCancelFirstCloseBox", true, true, {ANSWER::kCancelButton}, true}),
    [](const testing::TestParamInfo<EXIT_CASE>& info) { return std::string(info.param.name); });

}  // namespace
