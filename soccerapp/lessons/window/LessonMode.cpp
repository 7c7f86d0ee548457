// CLessonMode: the main window while a lesson plays: the lesson view in a document window, the lesson bars, the ticker.
#include "soccerapp/lessons/window/LessonMode.h"

#include <new>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/weakref.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/lessons/window/LessonBar.h"
#include "soccerapp/lessons/window/LessonView.h"
#include "soccerapp/program/SportDoc.h"

namespace {

constexpr const char* kLessonBarPane = "lessonBar";
constexpr const char* kTextBarPane = "lessonTextBar";
constexpr int kTextBarHeight = 96;

void Say(const char* text) { MessageSeam::ShowMessageBox(wxString::FromUTF8(text), wxString(), wxOK); }

void ActivateView(wxView* view) {
  if (view == nullptr) return;
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) {
    child->Show();
    child->Activate();
  }
  view->Activate(true);
}

}  // namespace

std::unique_ptr<CLessonMode> CLessonMode::s_pActive;

void CLessonMode::TICKER::Notify() {
  if (CLessonMode* mode = CLessonMode::GetActive()) mode->Tick();
}

CLessonMode::CLessonMode(CSportView& opener, CKitMainFrame& frame)
    : m_pOpener(&opener), m_frame(frame), m_pDoc(opener.GetSportDocument()) {}

CLessonMode::~CLessonMode() { m_ticker.Stop(); }

bool CLessonMode::IsRunningFrom(const CSportView* view) {
  if (s_pActive == nullptr || view == nullptr) return false;
  return view == s_pActive->m_pOpener.get() || view == s_pActive->m_pLessonView.get();
}

bool CLessonMode::Play(CSportView& view) {
  CKitMainFrame* frame = view.GetMainFrame();
  CSportDoc* doc = view.GetSportDocument();
  bool started = false;
  bool noLesson = false;
  if (s_pActive == nullptr && frame != nullptr && doc != nullptr && doc->GetCore() != nullptr) {
    s_pActive.reset(new CLessonMode(view, *frame));
    started = s_pActive->Start(&noLesson);
  }
  if (started) return true;
  // Everything back as it was.
  if (s_pActive != nullptr) {
    std::unique_ptr<CLessonMode> mode = std::move(s_pActive);
    mode->Undo(false);
  }
  if (noLesson) return true;
  Say(kPlayFailed);
  return false;
}

bool CLessonMode::Start(bool* noLesson) {
  // The main window as it is: its layout and where it stands.
  m_perspective = m_frame.GetAuiManager().SavePerspective();
  m_bMaximized = m_frame.IsMaximized();
  m_placement = m_frame.GetRect();

  // The lesson view, in a document window of its own.
  auto* view = new CLessonReadView;
  view->SetDocument(m_pDoc);
  if (!view->OnCreate(m_pDoc, 0)) {
    delete view;
    return false;
  }
  m_pLessonView = view;
  m_frame.HideDocumentBars();

  // The bars: the lesson bar on top, the text at the bottom.
  m_pBar = new CLessonBar(&m_frame, view);
  m_pTextBar = new CLessonTextBar(&m_frame);
  view->SetBars(m_pBar, m_pTextBar);
  wxAuiManager& manager = m_frame.GetAuiManager();
  manager.AddPane(m_pBar, wxAuiPaneInfo()
                              .Name(kLessonBarPane)
                              .Caption("Lesson")
                              .CaptionVisible(false)
                              .Top()
                              .Layer(2)
                              .Resizable(false)
                              .Floatable(false)
                              .CloseButton(false)
                              .MinSize(m_pBar->GetBestSize())
                              .BestSize(m_pBar->GetBestSize()));
  manager.AddPane(m_pTextBar, wxAuiPaneInfo()
                                  .Name(kTextBarPane)
                                  .Caption("Lesson Text")
                                  .CaptionVisible(false)
                                  .Bottom()
                                  .Layer(2)
                                  .Floatable(false)
                                  .CloseButton(false)
                                  .MinSize(wxSize(-1, kTextBarHeight))
                                  .BestSize(wxSize(-1, kTextBarHeight)));
  manager.Update();
  if (wxWindow* window = view->GetFrame()) window->Show();
  ActivateView(view);

  if (m_pDoc->GetLessonList().IsEmpty()) {
    Say(kNoLesson);
    *noLesson = true;
    return false;
  }
  try {
    // The lesson waits on the pacer the program's playback waits on.
    if (CKitDocManager* manager = m_pDoc->GetKitDocManager()) {
      view->SetPlayer(std::make_unique<CLessonPlayer>(*view, manager->GetPlayPacer()));
    } else {
      view->SetPlayer(std::make_unique<CLessonPlayer>(*view, KitClock::GetSteady()));
    }
  } catch (const std::bad_alloc&) {
    Say(kCannotRead);
    return false;
  }
  m_pBar->Initialise();
  m_pBar->RefreshStates();
  manager.Update();
  m_pDoc->GetCore()->ResetDisplay(false);
  m_pDoc->SetLessonMode(true);
  // Closing the main window ends the lesson instead; Exit (Ctrl+Q) ends the
  // lesson first and then the program.
  HookMainWindow();
  m_ticker.Start(kTickMs);
  return true;
}

void CLessonMode::Tick() {
  if (CLessonReadView* view = m_pLessonView.get()) view->Tick();
}

void CLessonMode::End() {
  if (s_pActive == nullptr) return;
  std::unique_ptr<CLessonMode> mode = std::move(s_pActive);
  mode->Undo(false);
}

void CLessonMode::EndForClosingOpener(const CSportView* view) {
  if (s_pActive == nullptr || view == nullptr || s_pActive->m_pOpener.get() != view) return;
  std::unique_ptr<CLessonMode> mode = std::move(s_pActive);
  mode->m_pOpener.Release();
  mode->Undo(false);
}

void CLessonMode::ForgetLessonView(const CLessonReadView* view) {
  if (s_pActive == nullptr || s_pActive->m_pLessonView.get() != view) return;
  std::unique_ptr<CLessonMode> mode = std::move(s_pActive);
  mode->Undo(true);
}

void CLessonMode::HookMainWindow() {
  // Bound after the document manager's own close handler, so they come
  // first; never unbound (see the class).
  static wxWeakRef<wxWindow> s_hooked;
  if (s_hooked.get() == &m_frame) return;
  s_hooked = &m_frame;
  m_frame.Bind(wxEVT_CLOSE_WINDOW, &CLessonMode::OnMainClose);
  m_frame.Bind(wxEVT_MENU, &CLessonMode::OnMainExit, wxID_EXIT);
}

void CLessonMode::OnMainClose(wxCloseEvent& event) {
  if (s_pActive == nullptr || !event.CanVeto()) {
    // A close that cannot be refused takes the lesson with the window.
    End();
    event.Skip();
    return;
  }
  // Closed as Exit closes it: every document is asked first, and a Cancel
  // keeps the lesson with them; then the lesson ends, once this event is
  // over, and the window is closed again.
  event.Veto();
  if (!AskDocuments()) return;
  wxWeakRef<wxWindow> frame(&s_pActive->m_frame);
  wxTheApp->CallAfter([frame] {
    End();
    if (wxWindow* window = frame.get()) window->Close();
  });
}

void CLessonMode::OnMainExit(wxCommandEvent& event) {
  if (s_pActive == nullptr) {
    // The frame's own Exit closes the program.
    event.Skip();
    return;
  }
  // Every document is asked first: a Cancel keeps the lesson with them.
  if (!AskDocuments()) return;
  // The lesson ends once this event is over; then Exit again, which closes
  // the program.
  wxWeakRef<wxWindow> frame(&s_pActive->m_frame);
  wxTheApp->CallAfter([frame] {
    End();
    if (wxWindow* window = frame.get()) {
      wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
      exit.SetEventObject(window);
      window->ProcessWindowEvent(exit);
    }
  });
}

bool CLessonMode::AskDocuments() {
  auto* manager = dynamic_cast<CKitDocManager*>(wxDocManager::GetDocumentManager());
  return manager == nullptr || manager->AskEveryDocument();
}

void CLessonMode::Undo(bool viewGone) {
  m_ticker.Stop();
  wxAuiManager& manager = m_frame.GetAuiManager();
  CLessonReadView* view = viewGone ? nullptr : m_pLessonView.get();
  if (view != nullptr) {
    if (CLessonPlayer* player = view->GetPlayer()) player->Halt();
    view->SetBars(nullptr, nullptr);
  }
  for (wxWindow* bar : {static_cast<wxWindow*>(m_pBar), static_cast<wxWindow*>(m_pTextBar)}) {
    if (bar == nullptr) continue;
    manager.DetachPane(bar);
    bar->Destroy();
  }
  m_pBar = nullptr;
  m_pTextBar = nullptr;
  // The lesson view goes with its window.
  if (view != nullptr) {
    m_pLessonView.Release();
    if (wxWindow* window = view->GetFrame()) {
      window->Close(true);
    } else {
      delete view;
    }
  }
  if (!viewGone && m_pDoc != nullptr && m_pDoc->GetCore() != nullptr) {
    const bool wasOn = m_pDoc->IsLessonMode();
    m_pDoc->SetLessonMode(false);
    if (wasOn) m_pDoc->GetCore()->ResetDisplay(true);
  } else if (m_pDoc != nullptr) {
    m_pDoc->SetLessonMode(false);
  }
  m_frame.ShowDocumentBars();
  manager.LoadPerspective(m_perspective, true);
  if (m_bMaximized) {
    m_frame.Maximize(true);
  } else {
    if (m_frame.IsMaximized()) m_frame.Maximize(false);
    m_frame.SetSize(m_placement);
  }
  if (!viewGone) ActivateView(m_pOpener.get());
}
