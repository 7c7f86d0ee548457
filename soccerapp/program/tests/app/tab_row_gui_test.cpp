// The document area's tabs as a user clicks them: notes beside a kick, the tab row kept still, the bars right at once.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "appkit/tests/kit_bar_test_support.h"
#include "appkit/tests/kit_view_test_support.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using docview::DocViewTest;

class SoccerTabs : public DocViewTest {
 protected:
  // The tab control holding page (a document's window) and the page's tab
  // in it (tab control pixels).
  static wxAuiTabCtrl* TabOf(wxWindow* page, wxRect* tab) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    if (!Frame()->GetNotebook()->FindTab(page, &tabs, &index)) return nullptr;
    *tab = tabs->GetPage(size_t(index)).rect;
    return tabs;
  }
  // Where the tab of page lies on the screen.
  static wxRect TabOnScreen(wxWindow* page) {
    wxRect tab;
    wxAuiTabCtrl* tabs = TabOf(page, &tab);
    if (tabs == nullptr) return wxRect();
    return wxRect(tabs->ClientToScreen(tab.GetPosition()), tab.GetSize());
  }
  // Clicks the tab of page as a user does: while it is out of sight in a
  // row too narrow for its tabs, the row's arrow toward it first.
  static void ClickTab(wxWindow* page) {
    wxRect tab;
    wxAuiTabCtrl* tabs = TabOf(page, &tab);
    ASSERT_NE(tabs, nullptr);
    for (size_t turn = 0; turn <= tabs->GetPageCount(); ++turn) {
      tab = tabs->GetPage(size_t(tabs->GetIdxFromWindow(page))).rect;
      const int y = tab.y + tab.height / 2;
      // The row's arrows (one at each end while it scrolls), and the tabs'
      // room between them.
      int roomStart = 0;
      int roomEnd = tabs->GetClientSize().x;
      wxPoint left(-1, -1);
      wxPoint right(-1, -1);
      for (int x = 0; x < tabs->GetClientSize().x; ++x) {
        wxAuiTabContainerButton* button = nullptr;
        if (!tabs->ButtonHitTest(x, y, &button)) continue;
        if (button->id == wxAUI_BUTTON_LEFT) {
          if (left.x < 0) left = wxPoint(x + 2, y);
          roomStart = x + 1;
        } else if (button->id == wxAUI_BUTTON_RIGHT) {
          if (right.x < 0) right = wxPoint(x + 2, y);
          roomEnd = std::min(roomEnd, x);
        }
      }
      const wxPoint middle(tab.x + tab.width / 2, y);
      wxWindow* hit = nullptr;
      if (middle.x >= roomStart && middle.x < roomEnd && tabs->TabHitTest(middle.x, middle.y, &hit) && hit == page) {
        guitest::Click(tabs, middle);
        return;
      }
      const size_t offset = tabs->GetTabOffset();
      const bool before = tabs->GetIdxFromWindow(page) < int(offset);
      const wxPoint arrow = before ? left : right;
      ASSERT_GE(arrow.x, 0) << "its tab out of sight and no arrow toward it";
      guitest::Click(tabs, arrow);
      ASSERT_TRUE(guitest::WaitUntil([&] { return tabs->GetTabOffset() != offset; }, 5000))
          << "the row's arrow at " << arrow.x << "," << arrow.y << " did not scroll it from tab " << offset
          << " of " << tabs->GetPageCount() << " (its tab " << tab.x << ".." << tab.GetRight() << ", the tabs' room "
          << roomStart << ".." << roomEnd << " in a row " << tabs->GetClientSize().x << " wide)";
      guitest::ProcessEvents();
    }
    FAIL() << "its tab never came into sight";
  }
};

// Sample open, notes beside it (New Notes): the tabs clicked in turn by the
// mouse stay where they are, so a second click where a tab was lands on that
// tab, never on a bar's button (Play); the kick's bars are right as soon as
// its window is in front, before any idle time.
TEST_F(SoccerTabs, TheTabsStayWhereTheyAreAndTheBarsAreRightAtOnceWhenTheActiveTabChanges) {
  CSportDoc* kick = OpenFile(docview::CopyOfSample("tabs.ksx"));
  ASSERT_NE(kick, nullptr);
  CSportView* view = FirstView(kick);
  ASSERT_NE(view, nullptr);
  Command(wxID_NEW);
  ASSERT_EQ(CountDocuments(), 2);
  ASSERT_TRUE(guitest::WaitUntil([] { return App().GetActiveDocument() == nullptr; })) << "the notes in front";
  wxWindow* kickPage = view->GetFrame();
  wxWindow* notesPage = nullptr;
  for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
    if (doc != kick) notesPage = doc->GetFirstView()->GetFrame();
  }
  ASSERT_NE(notesPage, nullptr);
  ASSERT_TRUE(guitest::WaitForWindowManager());
  guitest::ProcessEvents();

  const wxRect kickTab = TabOnScreen(kickPage);
  const wxRect notesTab = TabOnScreen(notesPage);
  ASSERT_FALSE(kickTab.IsEmpty());
  ClickTab(kickPage);
  ASSERT_TRUE(guitest::WaitUntil([&] { return App().GetActiveDocument() == kick; })) << "the kick in front";
  guitest::WaitForWindowManager();
  guitest::ProcessEvents();
  EXPECT_EQ(TabOnScreen(kickPage), kickTab) << "the kick's tab moved";
  EXPECT_EQ(TabOnScreen(notesPage), notesTab) << "the notes' tab moved";

  // A second click where the notes' tab was brings them back; the kick
  // does not play.
  ClickTab(notesPage);
  ASSERT_TRUE(guitest::WaitUntil([] { return App().GetActiveDocument() == nullptr; })) << "the notes in front";
  guitest::WaitForWindowManager();
  guitest::ProcessEvents();
  EXPECT_EQ(kick->GetCore()->GetState().playMode, kPlayPause);
  EXPECT_EQ(TabOnScreen(kickPage), kickTab) << "the kick's tab moved";

  // The kick's window to the front with no events after it: its bars are
  // already right.
  wxAuiNotebook* notebook = Frame()->GetNotebook();
  notebook->SetSelection(size_t(notebook->GetPageIndex(kickPage)));
  ASSERT_EQ(App().GetActiveDocument(), kick);
  const std::vector<std::string> unlike = kittest::BarButtonsUnlikeTheirMenuItems(*Frame(), GetSoccerFrameTable());
  EXPECT_TRUE(unlike.empty()) << unlike.size() << " buttons unlike their menu items; first: " << unlike.front();
}

// Two kicks and notes beside them: one Ctrl+Tab brings the next document's
// window to the front, the notes included, from a kick's view and from the
// notes' editor alike, round from the last to the first; Ctrl+Shift+Tab the
// one before.
TEST_F(SoccerTabs, OneCtrlTabBringsTheNextDocumentToTheFrontNotesIncluded) {
  CSportDoc* first = OpenFile(docview::CopyOfSample("ctrltab1.ksx"));
  ASSERT_NE(first, nullptr);
  CSportDoc* second = OpenFile(docview::CopyOfSample("ctrltab2.ksx"));
  ASSERT_NE(second, nullptr);
  Command(wxID_NEW);
  ASSERT_EQ(CountDocuments(), 3);
  wxDocument* notes = nullptr;
  for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
    if (doc != first && doc != second) notes = doc;
  }
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::Activate(Frame())) << "the main window did not get the keyboard";
  const auto front = [] { return App().GetDocManager()->GetCurrentDocument(); };
  ASSERT_TRUE(guitest::WaitUntil([&] { return front() == notes; })) << "the notes in front";
  const struct {
    int modifiers;
    wxDocument* expected;
    const char* name;
  } presses[] = {{wxMOD_CONTROL, first, "the first kick"},
                 {wxMOD_CONTROL, second, "the second kick"},
                 {wxMOD_CONTROL, notes, "the notes"},
                 {wxMOD_CONTROL | wxMOD_SHIFT, second, "the second kick"},
                 {wxMOD_CONTROL | wxMOD_SHIFT, first, "the first kick"},
                 {wxMOD_CONTROL | wxMOD_SHIFT, notes, "the notes"}};
  int pressed = 0;
  for (const auto& press : presses) {
    SCOPED_TRACE(testing::Message() << "press " << ++pressed);
    // Where the keyboard is once the window in front has settled.
    guitest::WaitForWindowManager();
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    wxDocument* const before = front();
    wxUIActionSimulator().Char(WXK_TAB, press.modifiers);
    // The press handled (another document in front), then whatever it set
    // going: the document in front is the one it brought, or another press
    // would only wait in vain.
    ASSERT_TRUE(guitest::WaitUntil([&] { return front() != before; }, 5000))
        << "the press brought no document to the front";
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    ASSERT_EQ(front(), press.expected) << press.name << " is not in front";
  }
}

}  // namespace

namespace {

// Windows of one kick are numbered in the order they were opened, as
// desktop programs number them ("tabs.ksx:2"), tiled or not; a window
// closed, the others take the numbers again; a window alone has none.
TEST_F(SoccerTabs, TheWindowsOfOneKickAreNumbered) {
  CSportDoc* kick = OpenFile(docview::CopyOfSample("numbered.ksx"));
  ASSERT_NE(kick, nullptr);
  ASSERT_NE(FirstView(kick), nullptr);
  wxAuiNotebook* notebook = Frame()->GetNotebook();
  const auto texts = [&] {
    std::vector<std::string> shown;
    for (wxView* view : kick->GetViewsVector()) {
      const int page = notebook->GetPageIndex(view->GetFrame());
      shown.push_back(page != wxNOT_FOUND ? notebook->GetPageText(size_t(page)).utf8_string() : "(no tab)");
    }
    return shown;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"numbered.ksx"}));
  for (int i = 0; i < 3; ++i) Command(ID_NEW_WINDOW);
  Command(ID_TILE_VERTICALLY);
  EXPECT_EQ(texts(), (std::vector<std::string>{"numbered.ksx:1", "numbered.ksx:2", "numbered.ksx:3", "numbered.ksx:4"}));
  kick->GetViewsVector()[1]->GetFrame()->Close();
  guitest::ProcessEvents();
  EXPECT_EQ(texts(), (std::vector<std::string>{"numbered.ksx:1", "numbered.ksx:2", "numbered.ksx:3"}));
  kick->GetViewsVector()[2]->GetFrame()->Close();
  guitest::ProcessEvents();
  kick->GetViewsVector()[1]->GetFrame()->Close();
  guitest::ProcessEvents();
  EXPECT_EQ(texts(), (std::vector<std::string>{"numbered.ksx"}));
}

}  // namespace

namespace {

// The tab rows of the document area that show.
int ShownTabRows(wxAuiNotebook* notebook) {
  int rows = 0;
  for (wxWindow* child : notebook->GetChildren()) {
    if (dynamic_cast<wxAuiTabCtrl*>(child) != nullptr && child->IsShown()) ++rows;
  }
  return rows;
}

// With notes alone open, a kick from the notes' recent files opens in
// front, with the kicks' menus and bars, in a pane of its own beside the
// notes': a coach writes about the kick he sees.
TEST_F(SoccerTabs, AKickOpenedBesideNotesAloneIsInFrontBesideThem) {
  const std::string path = docview::CopyOfSample("beside.ksx");
  Command(wxID_NEW);
  ASSERT_EQ(CountDocuments(), 1);
  ASSERT_TRUE(guitest::WaitUntil([] { return Frame()->GetMenuBar() != nullptr && Frame()->GetMenuBar()->GetMenuCount() == 3; }))
      << "the notes' menus";
  App().GetDocManager()->AddFileToHistory(wxString::FromUTF8(path));
  Command(wxID_FILE1);
  ASSERT_EQ(CountDocuments(), 2) << "the recent kick did not open";
  CSportDoc* kick = nullptr;
  for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
    if (auto* sport = dynamic_cast<CSportDoc*>(doc)) kick = sport;
  }
  ASSERT_NE(kick, nullptr);
  CSportView* view = FirstView(kick);
  ASSERT_NE(view, nullptr);
  // What the user sees once everything the open set going has run.
  guitest::WaitForWindowManager();
  for (int i = 0; i < 5; ++i) guitest::ProcessEvents();

  wxAuiNotebook* notebook = Frame()->GetNotebook();
  EXPECT_EQ(ShownTabRows(notebook), 2) << "the kick is not beside the notes";
  EXPECT_TRUE(view->GetCanvas()->IsShownOnScreen()) << "the kick is not on show";
  EXPECT_EQ(notebook->GetPage(size_t(notebook->GetSelection())), view->GetFrame());
  EXPECT_EQ(App().GetActiveDocument(), kick);
  EXPECT_EQ(Frame()->GetActiveSportDocument(), kick);
  EXPECT_EQ(Frame()->GetMenuBar()->GetMenuCount(), size_t(9)) << "the kick's menus";
  EXPECT_TRUE(Frame()->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_TRUE(m_recorder.GetRequests().empty());
}

}  // namespace

namespace {

// Every open document is reachable by its tab (a click on it brings it to
// the front); each kick's view, in front, is at least 250 x 250 pixels and
// shows its scene on the screen without Play; each note's window is as
// wide as its format bar.
class SoccerDayTabs : public SoccerTabs {
 protected:
  static void ExpectEachReachableUsableAndDrawn() {
    const wxDocVector docs = App().GetDocManager()->GetDocumentsVector();
    ASSERT_TRUE(guitest::WaitForWindowManager());
    for (int i = 0; i < 5; ++i) guitest::ProcessEvents();
    // Before anything is clicked: every kick a pane shows is drawn there,
    // its figure whole.
    int kicksShown = 0;
    int notes = 0;
    int notesShown = 0;
    for (wxDocument* doc : docs) {
      auto* view = dynamic_cast<CSportView*>(doc->GetFirstView());
      if (view == nullptr) {
        ++notes;
        if (doc->GetFirstView()->GetFrame()->IsShownOnScreen()) ++notesShown;
        continue;
      }
      if (!view->GetCanvas()->IsShownOnScreen()) continue;
      SCOPED_TRACE(doc->GetUserReadableName().utf8_string() + ", before any click");
      ++kicksShown;
      EXPECT_GE(view->GetCanvas()->GetClientSize().x, 250) << "its figure cut";
      EXPECT_GE(view->GetCanvas()->GetClientSize().y, 250) << "its figure cut";
      std::string problem;
      EXPECT_TRUE(guitest::WaitUntil([&] { return (problem = kittest::ScreenProblem(*view)).empty(); }))
          << "its scene is not on the screen: " << problem;
    }
    // Every screen the tests run at (1024 x 768 up) has room for a kick's
    // pane beside the notes'.
    if (wxGetDisplaySize().x >= 1024) {
      EXPECT_GT(kicksShown, 0) << "no kick shown";
      if (notes > 0) {
        EXPECT_GT(notesShown, 0) << "no notes shown beside the kicks";
      }
    }
    for (wxDocument* doc : docs) {
      SCOPED_TRACE(doc->GetUserReadableName().utf8_string());
      wxWindow* page = doc->GetFirstView()->GetFrame();
      ASSERT_FALSE(TabOnScreen(page).IsEmpty()) << "no tab";
      ClickTab(page);
      ASSERT_TRUE(guitest::WaitUntil([&] { return App().GetDocManager()->GetCurrentDocument() == doc; }))
          << "its tab did not bring it to the front";
      guitest::WaitForWindowManager();
      guitest::ProcessEvents();
      const wxRect area = Frame()->GetClientWindow()->GetScreenRect();
      EXPECT_TRUE(area.Contains(page->GetScreenRect())) << "outside the document area";
      if (auto* kick = dynamic_cast<CSportDoc*>(doc)) {
        EXPECT_EQ(kick->GetCore()->GetState().playMode, kPlayPause);
        CSportView* view = FirstView(kick);
        ASSERT_NE(view, nullptr);
        const wxSize size = view->GetCanvas()->GetClientSize();
        EXPECT_GE(size.x, 250);
        EXPECT_GE(size.y, 250);
        EXPECT_TRUE(view->GetCanvas()->IsShownOnScreen());
        std::string problem;
        EXPECT_TRUE(guitest::WaitUntil([&] { return (problem = kittest::ScreenProblem(*view)).empty(); }))
            << "its scene is not on the screen: " << problem;
      } else {
        wxSizer* sizer = page->GetSizer();
        ASSERT_NE(sizer, nullptr);
        EXPECT_GE(page->GetSize().x, sizer->CalcMin().x) << "its format bar is cut";
      }
    }
  }
};

// A coach's day started from a script: three kicks and two notes named on
// the command line, each reachable, usable and drawn; on every screen size
// the tests run at (1600 x 1000 and 1024 x 768 among them).
TEST_F(SoccerDayTabs, FilesNamedTogetherOnTheCommandLineAreEachReachableUsableAndDrawn) {
  std::vector<std::string> files;
  for (const char* name : {"kick_anna.ksx", "kick_ben.ksx", "kick_carl.ksx"}) {
    files.push_back(docview::CopyOfSample(name));
  }
  files.push_back(docview::Scratch("tuesday.rtf"));
  std::ofstream(files.back(), std::ios::binary) << "{\\rtf1\\ansi Tuesday: the kicks of the day.\\par}";
  files.push_back(docview::Scratch("warmup.txt"));
  std::ofstream(files.back(), std::ios::binary) << "Warm-up: ten minutes.\n";
  App().CloseProgram();
  guitest::ProcessEvents();
  std::vector<wxString> named;
  for (const std::string& file : files) named.push_back(wxString::FromUTF8(file));
  ASSERT_TRUE(App().StartWithFiles(named));
  ASSERT_TRUE(guitest::WaitUntil([] { return CountDocuments() == 5; }, 60000)) << "the five files did not open";
  ExpectEachReachableUsableAndDrawn();
}

// Two notes named before a kick on the command line: the kick is on show
// beside the notes, its figure whole, the notes' format bar whole.
TEST_F(SoccerDayTabs, NotesNamedBeforeAKickLeaveTheKickBesideThem) {
  std::vector<std::string> files;
  files.push_back(docview::Scratch("monday.rtf"));
  std::ofstream(files.back(), std::ios::binary) << "{\\rtf1\\ansi Monday: what to look at.\\par}";
  files.push_back(docview::Scratch("drills.txt"));
  std::ofstream(files.back(), std::ios::binary) << "Drills: five of each.\n";
  files.push_back(docview::CopyOfSample("kick_dora.ksx"));
  App().CloseProgram();
  guitest::ProcessEvents();
  std::vector<wxString> named;
  for (const std::string& file : files) named.push_back(wxString::FromUTF8(file));
  ASSERT_TRUE(App().StartWithFiles(named));
  ASSERT_TRUE(guitest::WaitUntil([] { return CountDocuments() == 3; }, 60000)) << "the three files did not open";
  ExpectEachReachableUsableAndDrawn();
}

// Three kicks open, then notes (New), as at 1024 x 768: each kick still
// has a usable view, the notes their whole format bar.
TEST_F(SoccerDayTabs, ThreeKicksThenNotesAreEachReachableUsableAndDrawn) {
  for (const char* name : {"three_a.ksx", "three_b.ksx", "three_c.ksx"}) {
    ASSERT_NE(OpenFile(docview::CopyOfSample(name)), nullptr);
  }
  Command(wxID_NEW);
  ASSERT_EQ(CountDocuments(), 4);
  ExpectEachReachableUsableAndDrawn();
}

}  // namespace
