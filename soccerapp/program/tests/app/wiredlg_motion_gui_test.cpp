// The main frame's Motion Manager on the sample kick: its command, the relay with the play bar, its close and reset, and documents closing under it.
#include <wx/defs.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/tabmdi.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/FrameSlider.h"
#include "appkit/KitEvents.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/KitChildFrame.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using docview::CopyOfSample;

using Mm = CMotionManagerDlg;

// A window of another kind (as the rich-text notes are): its view is no
// soccer view.
class NotesView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override {
    if (!wxView::OnCreate(doc, flags)) return false;
    auto* frame = new CKitChildFrame(doc, this, wxGetApp().GetMainFrame(), "notes");
    SetFrame(frame);
    frame->Show();
    return true;
  }
  void OnDraw(wxDC*) override {}
};

class NotesTemplate : public wxDocTemplate {
 public:
  explicit NotesTemplate(wxDocManager* manager)
      : wxDocTemplate(manager, "", "*.notes", "", "notes", "Notes", "Notes", nullptr, nullptr, wxTEMPLATE_INVISIBLE) {}
  wxDocument* DoCreateDocument() override { return new wxDocument; }
  wxView* DoCreateView() override { return new NotesView; }
};

// The command whose button a strip shows pressed.
int Pressed(const CBitmapButtonStrip& strip) {
  return strip.GetSelected() >= 0 ? strip.GetButton(strip.GetSelected()).id : -1;
}

class MotionManagerWiring : public docview::DocViewTest {
 protected:
  void OpenSample(const std::string& name = "motion/kick.ksx") {
    m_doc = OpenFile(CopyOfSample(name));
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(m_doc->GetCore(), nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
    ASSERT_EQ(App().GetActiveDocument(), m_doc);
  }
  static CMotionManagerDlg* Dialog() { return Frame()->GetMotionManager(); }
  CPlaybackBuffer& Buffer() const { return *m_doc->GetPlayback(); }

  // Every queued event handled, also those queued by the handlers; the idle
  // pass plays a step only while a play mode runs.
  static void Drain() {
    guitest::ProcessEvents();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessPendingEvents();
  }
  static wxTextCtrl* Edit(int id) { return dynamic_cast<wxTextCtrl*>(Dialog()->FindWindow(id)); }
  // A value typed into an edit, then the focus leaves it.
  static void Type(int id, const char* text) {
    wxTextCtrl* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue(text);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
  }
  // The start (1094) or end (1096) spin moved to value.
  static void Spin(int id, int value) {
    auto* spin = dynamic_cast<wxSpinButton*>(Dialog()->FindWindow(id));
    ASSERT_NE(spin, nullptr);
    spin->SetValue(value);
    wxSpinEvent moved(wxEVT_SPIN, id);
    moved.SetEventObject(spin);
    moved.SetPosition(value);
    Dialog()->GetEventHandler()->ProcessEvent(moved);
  }
  // A frame picked on the play bar's slider.
  static void PickOnPlayBar(int frame) {
    auto* picked = new wxCommandEvent(EVT_KIT_FRAME_PICKED);
    picked->SetInt(frame);
    picked->SetEventObject(&Frame()->GetPlayBar()->GetSlider());
    Frame()->GetEventHandler()->QueueEvent(picked);
  }
  void Open() {
    ASSERT_TRUE(State(ID_MOTION_MANAGER).enabled);
    Command(ID_MOTION_MANAGER);
    ASSERT_TRUE(Dialog()->IsShown());
    // On screen, as a user sees it, before anything acts on it.
    ASSERT_TRUE(guitest::WaitUntil([] { return guitest::IsMappedOnScreen(Dialog()); }));
    ASSERT_EQ(Dialog()->GetBuffer(), &Buffer());
  }

  // The dialog, the play bar and the buffer show the same frame, range,
  // play command and continuous flag.
  void ExpectAgreement() {
    Drain();
    const CPlaybackBuffer& buffer = Buffer();
    CMotionManagerDlg* dialog = Dialog();
    CPlayBar* bar = Frame()->GetPlayBar();
    EXPECT_EQ(dialog->GetCurrentFrame(), buffer.GetCurrentFrame());
    EXPECT_EQ(dialog->GetStartFrame(), buffer.GetStartFrame());
    EXPECT_EQ(dialog->GetEndFrame(), buffer.GetEndFrame());
    EXPECT_EQ(Edit(Mm::kCurrentFrameId)->GetValue(), wxString::Format("%d", buffer.GetCurrentFrame()));
    EXPECT_EQ(Edit(Mm::kStartFrameId)->GetValue(), wxString::Format("%d", buffer.GetStartFrame()));
    EXPECT_EQ(Edit(Mm::kEndFrameId)->GetValue(), wxString::Format("%d", buffer.GetEndFrame()));
    for (const CFrameSlider* slider : {&bar->GetSlider(), dialog->GetSlider()}) {
      EXPECT_EQ(slider->GetPos(), buffer.GetCurrentFrame());
      EXPECT_EQ(slider->GetModel().GetSelStart(), buffer.GetStartFrame());
      EXPECT_EQ(slider->GetModel().GetSelEnd(), buffer.GetEndFrame());
    }
    EXPECT_EQ(Pressed(*dialog->GetStrip()), Pressed(bar->GetStrip()));
    auto* continuous = dynamic_cast<wxCheckBox*>(dialog->FindWindow(Mm::kContinuousId));
    ASSERT_NE(continuous, nullptr);
    EXPECT_EQ(continuous->GetValue(), buffer.IsContinuous());
  }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
};

// The command is offered with a kick active; it shows the dialog over the
// kick's buffer with the buffer's values, and again does nothing.
TEST_F(MotionManagerWiring, TheCommandShowsTheActiveKicksPlayback) {
  EXPECT_FALSE(State(ID_MOTION_MANAGER).enabled);
  Command(ID_MOTION_MANAGER);
  EXPECT_FALSE(Dialog()->IsShown());

  OpenSample();
  Frame()->SetPlayRange(20, 250);
  Command(ID_SPORT_GO_START);
  Open();
  ExpectAgreement();
  EXPECT_EQ(Dialog()->GetStartFrame(), 20);
  EXPECT_EQ(Dialog()->GetEndFrame(), 250);
  EXPECT_EQ(Dialog()->GetQuickStep(), Buffer().GetQuickStep());
  EXPECT_EQ(Edit(Mm::kQuickStepId)->GetValue(), wxString::Format("%d", Buffer().GetQuickStep()));
  EXPECT_TRUE(Edit(Mm::kStartFrameId)->IsEnabled());

  CMotionManagerDlg* first = Dialog();
  Command(ID_MOTION_MANAGER);
  EXPECT_EQ(Dialog(), first);
  EXPECT_TRUE(Dialog()->IsShown());
}

// A spin moved while the kick plays pauses it first; the new range reaches
// the buffer and the play bar.
TEST_F(MotionManagerWiring, ASpinWhilePlayingPauses) {
  OpenSample();
  Open();
  Command(ID_PLAY_FORWARDS);
  ASSERT_EQ(m_doc->GetPlayMode(), kPlayForward);
  Spin(Mm::kEndSpinId, 250);
  Drain();
  EXPECT_EQ(m_doc->GetPlayMode(), kPlayPause);
  EXPECT_EQ(Pressed(*Dialog()->GetStrip()), ID_PLAY_PAUSE);
  EXPECT_EQ(Pressed(Frame()->GetPlayBar()->GetStrip()), ID_PLAY_PAUSE);
  EXPECT_EQ(Buffer().GetEndFrame(), 250);
  ExpectAgreement();
}

// Whatever moves the kick, from the menus, the play bar, the main frame or
// the dialog itself, the dialog and the play bar show the buffer's state.
TEST_F(MotionManagerWiring, ThePlayBarAndTheDialogAgree) {
  OpenSample();
  Open();
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"step forward", [] { Command(ID_STEP_FORWARD); }},
      {"step forward again", [] { Command(ID_STEP_FORWARD); }},
      {"step back", [] { Command(ID_STEP_BACK); }},
      {"play, then pause",
       [this] {
         const int from = Buffer().GetCurrentFrame();
         Command(ID_PLAY_FORWARDS);
         EXPECT_TRUE(guitest::WaitUntil([this, from] { return Buffer().GetCurrentFrame() > from + 3; }));
         Command(ID_PLAY_PAUSE);
       }},
      {"range from the main frame (a lesson's)", [] { Frame()->SetPlayRange(100, 200); }},
      {"start spin past the frame", [] { Spin(Mm::kStartSpinId, 150); }},
      {"start typed", [] { Type(Mm::kStartFrameId, "140"); }},
      {"end typed", [] { Type(Mm::kEndFrameId, "160"); }},
      {"frame picked on the play bar", [] { PickOnPlayBar(155); }},
      {"frame typed", [] { Type(Mm::kCurrentFrameId, "158"); }},
      {"end spin below the frame", [] { Spin(Mm::kEndSpinId, 156); }},
      {"Go to start", [] { Command(ID_SPORT_GO_START); }},
      {"continuous from the menu", [] { Command(ID_SPORT_CONTINUOUS); }},
      {"continuous again", [] { Command(ID_SPORT_CONTINUOUS); }},
      {"play backward, then pause",
       [this] {
         Frame()->SetPlayRange(0, Buffer().GetNumFrames() - 1);
         PickOnPlayBar(120);
         Drain();
         Command(ID_PLAY_BACKWARDS);
         EXPECT_TRUE(guitest::WaitUntil([this] { return Buffer().GetCurrentFrame() < 115; }));
         Command(ID_PLAY_PAUSE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ExpectAgreement();
  }
}

// The quick-play step typed into the dialog is the step quick play takes.
TEST_F(MotionManagerWiring, TheQuickStepTypedIsTheStepQuickPlayTakes) {
  OpenSample();
  Open();
  Type(Mm::kQuickStepId, "7");
  EXPECT_EQ(Buffer().GetQuickStep(), 7);
  PickOnPlayBar(10);
  Drain();
  ASSERT_EQ(Buffer().GetCurrentFrame(), 10);
  Command(ID_QUICK_FORWARD);
  ASSERT_TRUE(guitest::WaitUntil([this] { return Buffer().GetCurrentFrame() != 10; }));
  Command(ID_PLAY_PAUSE);
  const int moved = Buffer().GetCurrentFrame() - 10;
  EXPECT_GT(moved, 0);
  if (Buffer().GetCurrentFrame() != Buffer().GetEndFrame()) {
    EXPECT_EQ(moved % 7, 0) << moved;
  }
  ExpectAgreement();
}

// OK or the close box hides the dialog and lets go of the buffer; the
// command shows it again with the kick's state of now. The kick's reset
// closes it too.
TEST_F(MotionManagerWiring, OkCloseAndResetHideItAndTheCommandBringsItBack) {
  OpenSample();
  Open();
  CMotionManagerDlg* dialog = Dialog();
  wxCommandEvent ok(wxEVT_BUTTON, Mm::kOkId);
  ok.SetEventObject(dialog->FindWindow(Mm::kOkId));
  dialog->GetEventHandler()->ProcessEvent(ok);
  Drain();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetBuffer(), nullptr);

  Command(ID_SPORT_GO_END);
  Open();
  EXPECT_EQ(Dialog(), dialog);
  ExpectAgreement();

  dialog->Close();
  Drain();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetBuffer(), nullptr);
  Open();

  Command(ID_SPORT_RESET);
  Drain();
  // As the window manager settles it.
  guitest::WaitUntil([dialog] { return !dialog->IsShown(); }, 10000);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetBuffer(), nullptr);
}

// The kick closed while the dialog shows: the dialog lets go of its buffer
// before the buffer goes, so its spins, edits and buttons touch nothing
// freed while no soccer view is active; the next kick's view takes it over.
TEST_F(MotionManagerWiring, AKickClosedUnderTheDialogLeavesItDetachedUntilTheNextKicksView) {
  OpenSample();
  Open();
  ASSERT_TRUE(App().GetDocManager()->CloseDocument(m_doc, true));
  m_doc = nullptr;
  EXPECT_EQ(Dialog()->GetBuffer(), nullptr);
  EXPECT_TRUE(Dialog()->IsShown());
  Spin(Mm::kEndSpinId, 40);
  Spin(Mm::kStartSpinId, 30);
  Type(Mm::kCurrentFrameId, "35");
  Type(Mm::kQuickStepId, "9");
  PickOnPlayBar(12);
  Drain();
  EXPECT_EQ(Dialog()->GetBuffer(), nullptr);
  EXPECT_FALSE(Edit(Mm::kStartFrameId)->IsEnabled());

  OpenSample("motion/next.ksx");
  ASSERT_TRUE(guitest::WaitUntil([this] { return Dialog()->GetBuffer() == &Buffer(); }));
  EXPECT_TRUE(Edit(Mm::kStartFrameId)->IsEnabled());
  ExpectAgreement();
}

// A notes window active when the kick closes: the dialog stays detached (the
// notes view gives it nothing) and touches nothing freed.
TEST_F(MotionManagerWiring, ANotesWindowActiveWhenTheKickClosesLeavesItDetached) {
  OpenSample();
  Open();
  auto* notes = new NotesTemplate(App().GetDocManager());
  wxDocument* text = notes->CreateDocument(wxString(), wxDOC_NEW);
  ASSERT_NE(text, nullptr);
  text->GetFirstView()->Activate(true);
  Drain();
  ASSERT_EQ(App().GetActiveDocument(), nullptr);
  EXPECT_FALSE(State(ID_MOTION_MANAGER).enabled);
  ASSERT_TRUE(App().GetDocManager()->CloseDocument(m_doc, true));
  m_doc = nullptr;
  Drain();
  EXPECT_EQ(Dialog()->GetBuffer(), nullptr);
  Spin(Mm::kEndSpinId, 40);
  Type(Mm::kStartFrameId, "5");
  Command(ID_PLAY_FORWARDS);
  Drain();
  EXPECT_EQ(Dialog()->GetBuffer(), nullptr);
  text->GetFirstView()->Activate(true);
  Drain();
  EXPECT_EQ(Dialog()->GetBuffer(), nullptr);
  ASSERT_TRUE(App().GetDocManager()->CloseDocument(text, true));
  Drain();
}

// Two kicks: the active one closed takes its buffer out of the dialog at
// once; the other kick's view, active again, gives it its own.
TEST_F(MotionManagerWiring, TheOtherKicksViewTakesTheDialogOverWhenTheActiveKickCloses) {
  OpenSample("motion/first.ksx");
  CSportDoc* first = m_doc;
  OpenSample("motion/second.ksx");
  Open();
  const CPlaybackBuffer* closed = &Buffer();
  ASSERT_TRUE(App().GetDocManager()->CloseDocument(m_doc, true));
  m_doc = first;
  EXPECT_NE(Dialog()->GetBuffer(), closed);
  Spin(Mm::kEndSpinId, 60);
  Drain();
  ASSERT_TRUE(guitest::WaitUntil([this] { return App().GetActiveDocument() == m_doc; }));
  ASSERT_TRUE(guitest::WaitUntil([this] { return Dialog()->GetBuffer() == &Buffer(); }));
  ExpectAgreement();
}

}  // namespace
