// The golf view's commands as the menus and bars show them, with the putter view off and on; Default Mode's
// graphics errors; a Customization whose figure cannot be built again; a new size of the view.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "golfapp/CustomizationPaths.h"
#include "golfapp/program/CustomizationDlg.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/tests/program_test_support.h"
#include "golfapp/program/tests/swing_program_fixture.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/scene.h"

namespace {

namespace fs = std::filesystem;

using ViewRules = SwingProgramTest;

// What the menu bar and the bars show of a command after the menus' own
// update, as when the user opens them.
struct SHOWN {
  // Kept as GetItemLabel gives it, with the & of the mnemonic and the tab before the shortcut, so
  // the expected texts carry both, as in "Copy I&mage\tCtrl+C".
  wxString label;
  wxString help;     // the status-bar text of the menu item
  wxString toolTip;  // of its button on a bar; empty when on no bar
  // Both flags stay false when the menu has no such item. That looks like a greyed command, and
  // the empty label is what tells the two apart.
  bool enabled = false;
  bool checked = false;
};

// Gathers label, help and state from the menu item, then the tool tip from the first small bar
// that has a button for the command. An unknown command gives an empty SHOWN.
SHOWN Shown(int command) {
  CMainFrame* frame = wxGetApp().GetMainFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  // Runs the update handlers of every menu now. Without it the flags would be those of the last
  // update, which may be older than the command just sent.
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
  SHOWN shown;
  // The menu bar is searched by the id the table gives for the command, the tool bars below by the
  // command id itself.
  const int item = GetGolfFrameTable().MenuItemId(command);
  const wxMenuItem* menuItem = bar->FindItem(item);
  if (menuItem == nullptr) return shown;
  shown.label = menuItem->GetItemLabel();
  shown.help = menuItem->GetHelp();
  shown.enabled = menuItem->IsEnabled();
  // IsChecked is meant for checkable items, so a plain item is taken as unticked without asking
  // it.
  shown.checked = menuItem->IsCheckable() && menuItem->IsChecked();
  for (const KIT_TOOLBAR& source : GetGolfFrameTable().smallBars) {
    const wxAuiToolBar* tools = frame->GetSmallBar(source.barId);
    const wxAuiToolBarItem* tool = tools != nullptr ? tools->FindTool(command) : nullptr;
    if (tool == nullptr) continue;
    shown.toolTip = tool->GetShortHelp();
    // A button's long help must be the same text as the menu's prompt. The check sits here so that
    // every caller makes it for each command found on a bar.
    EXPECT_EQ(tool->GetLongHelp(), shown.help) << command;
    break;
  }
  return shown;
}

TEST_F(ViewRules, EveryCommandOfTheViewShowsItsTextPromptAndStateWithThePutterViewOffAndOn) {
  struct STATE {
    bool enabled, checked;
  };
  // The first value is enabled, the second checked. kGreyedTicked stands for a command that cannot
  // be chosen but still shows its tick, as Texture does in the putter view.
  constexpr STATE kOn{true, false}, kTicked{true, true}, kGreyed{false, false}, kGreyedTicked{false, true};
  struct CASE {
    int id;
    const char* label;
    const char* prompt;  // status-bar text, line feed, tool tip
    // When false, the tool tip must be empty, so a button that turns up on a small bar fails the
    // case. The tool tip half of the prompt is then not compared.
    bool onABar;
    STATE putterOff, putterOn;
  };
  // A putter swing just opened: orbit mode, medium width, textured, the
  // target line shown, no sketch yet.
  const CASE cases[] = {
      {32774, "&Pan", "Horizontal and Vertical Camera Movement by Dragging the Mouse\nCamera Pan Dragging Mouse", true,
       kOn, kOn},
      {32775, "&Rotate",
       "Horizontal and Vertical Rotation Camera Movement by Dragging the Mouse\nCamera Rotate Dragging Mouse", true,
       kTicked, kTicked},
      {32822, "&Face On", "Selects the face on view\nFace On View", true, kOn, kOn},
      {32814, "&Down The Line", "Selects the down line view\nDown Line View", true, kOn, kOn},
      {32823, "&From The Target", "Selects the view from target\nFrom Target View", true, kOn, kOn},
      {32824, "&Overhead", "Selects the view over head\nOver Head View", true, kOn, kOn},
      {32802, "&Freehand", "Draws, dragging the mouse, a free form line\nFreehand Draw Dragging Mouse", true, kOn, kOn},
      {32803, "&Line", "Draws, dragging the mouse a straight line\nStraight Line Dragging Mouse", true, kOn, kOn},
      {32804, "&Circle", "Draws, dragging the mouse, an ellipse\nCircle Dragging Mouse", true, kOn, kOn},
      {32805, "&Rectangle", "Draws, dragging mouse, a rectangle\nRectangle Dragging Mouse", true, kOn, kOn},
      {32916, "Delete Las&t", "Erases the last drawed entity\nErase Last", true, kGreyed, kGreyed},
      {32837, "&Delete All", "Erases all the shapes\nErase All", true, kOn, kOn},
      {32856, "C&olor", "Displays a dialog to select the drawing color\nLine Color Dialog", false, kOn, kOn},
      {33017, "Red Color", "Sets the drawing color to red\nRed Line Color", true, kOn, kOn},
      {33016, "Yellow Color", "Sets the drawing color to yellow\nYellow Line Color", true, kOn, kOn},
      {32918, "Very Thin", "Set the brush width to 1.0\nVery thin", false, kOn, kOn},
      {32919, "Thin", "Set the brush width to 2.0\nThin", false, kOn, kOn},
      {32920, "Medium", "Set the brush width to 3.0\nMedium", false, kTicked, kTicked},
      {32921, "Thick", "Set the brush width to 4.0\nThick", false, kOn, kOn},
      {32854, "&Wireframe", "Draws the scene in a wireframe way\nWireframe", true, kOn, kGreyed},
      {32853, "&Normal", "Draws the scene in a normal way\nNormal", true, kOn, kGreyed},
      {32855, "&Texture", "Draws the scene in a textured way\nTexture", true, kTicked, kGreyedTicked},
      {32922, "Backgroun&d", "Set background color\nBackground Color", false, kOn, kOn},
      {32879, "&Customization", "Changes the characterictics of the golfer and the club\nCustomization", false, kOn,
       kGreyed},
      {33018, "Default Mode", "Sets the view mode to the default one\n Default View Mode", false, kOn, kOn},
      {32848, "Shaft Set &Up Line", "Draws the shaft set up line\nShaft Set Up Line", true, kOn, kOn},
      {32842, "&Target Line", "Draw an arrrow that represents the direction of the target point\nTarget Line", true,
       kTicked, kTicked},
      {32849, "&Shoulder Line", "Draws a line between the shoulders\nShoulder Line", true, kOn, kGreyed},
      {32821, "Save &Image", "Saves the active view as a bmp file image\nBitmap image file", false, kOn, kOn},
      {57634, "Copy I&mage\tCtrl+C", "Copies the selection and put it on the Clipboard\nCopy", true, kOn, kOn},
      {57607, "&Print Image...\tCtrl+P", "Prints the active view image\nPrint", true, kOn, kOn},
      {57609, "Print Pre&view", "Display the print preview full page\nPrint Preview", false, kOn, kOn},
      {wxID_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", false, kOn, kOn},
  };
  CTeevoDoc* doc = OpenFile(PutterSwing());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->GetCore()->m_bPutter);
  // The order matters: both passes use one document, and the putter view is switched on only for
  // the second. Shown sends no command, so the first pass leaves the modes as they were.
  for (const bool putterView : {false, true}) {
    if (putterView) {
      Command(ID_PUTTER_VIEW);
      ASSERT_TRUE(doc->GetCore()->GetOverlays().IsPutterView());
    }
    for (const CASE& c : cases) {
      SCOPED_TRACE(testing::Message() << c.id << (putterView ? " putter view on" : " putter view off"));
      const wxString prompt(c.prompt);
      const SHOWN shown = Shown(c.id);
      EXPECT_EQ(shown.label, c.label);
      // The prompt is cut at its line feed. For Pan, "Horizontal and Vertical Camera Movement by
      // Dragging the Mouse" must be the help and "Camera Pan Dragging Mouse" the tool tip.
      EXPECT_EQ(shown.help, prompt.BeforeFirst('\n'));
      EXPECT_EQ(shown.toolTip, c.onABar ? prompt.AfterFirst('\n') : wxString());
      const STATE expected = putterView ? c.putterOn : c.putterOff;
      EXPECT_EQ(shown.enabled, expected.enabled);
      EXPECT_EQ(shown.checked, expected.checked);
    }
  }
  // A greyed command that comes all the same (a key, a script) does nothing.
  const int mode = doc->GetCore()->GetState().renderMode;
  // Drops the requests recorded so far, so that the count of dialogs below covers the greyed
  // commands alone.
  m_recorder.Clear();
  for (int id : {32854, 32853, int(ID_CUSTOMIZATION)}) Command(id);
  EXPECT_EQ(doc->GetCore()->GetState().renderMode, mode);
  EXPECT_EQ(Requests("CCustomizationDlg"), 0);
}

TEST_F(ViewRules, FaceOnBringsTheCameraBackFromAnotherView) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveView();
  // The starting picture is taken without sending Face On, so the test also relies on a newly
  // opened swing being shown face on.
  const KIT_CAPTURED_IMAGE faceOn = Picture(view);
  Command(32824);  // Overhead
  // If Overhead left the picture as it was, the comparison after Face On would prove nothing, so
  // the test stops here.
  ASSERT_NE(Picture(view).pixels, faceOn.pixels);
  Command(32822);
  EXPECT_EQ(Picture(view).pixels, faceOn.pixels);
}

// The graphics call of Default Mode raising the library's error.
int FailingSceneMode(SCENE*, int) { throw CGraErrorHandle(2433, "default", 7); }

// Puts another function behind the static pointer used for Default Mode and puts the former one
// back at the end of the scope. The pointer is shared by all views and outlives a case, so a
// replacement left in place would reach later tests.
class ScopedSceneModeCall {
 public:
  // The initializer saves the old pointer before the body overwrites it.
  explicit ScopedSceneModeCall(int (*call)(SCENE*, int)) : m_previous(CTeevoView::s_pDefaultSceneMode) {
    CTeevoView::s_pDefaultSceneMode = call;
  }
  ~ScopedSceneModeCall() { CTeevoView::s_pDefaultSceneMode = m_previous; }
  // A copy would write the saved pointer back a second time, perhaps over a replacement made
  // since.
  ScopedSceneModeCall(const ScopedSceneModeCall&) = delete;
  ScopedSceneModeCall& operator=(const ScopedSceneModeCall&) = delete;

 private:
  int (*m_previous)(SCENE*, int);
};

// Starts from wireframe so that a change of mode can be seen, lets Default Mode fail once, then
// sends it again with the real call. The second half shows that the failure came from the replaced
// function and left the command usable.
TEST_F(ViewRules, AGraphicsErrorInDefaultModeIsShownAndTheModeStays) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  constexpr int kWireframe = 32854, kDefaultMode = 33018;
  Command(kWireframe);
  ASSERT_EQ(doc->GetCore()->GetState().renderMode, 3);
  SCENE* scene = doc->GetCore()->GetScene();
  // The scene keeps a mode of its own beside the document's renderMode. Both are compared, so a
  // failure that changed just one of them is noticed.
  const int sceneMode = scene->GetMode();
  {
    // Lives only to the end of this block, so the second Default Mode command below uses the real
    // call again.
    const ScopedSceneModeCall failing(FailingSceneMode);
    m_recorder.Clear();
    Command(kDefaultMode);
  }
  ASSERT_EQ(Requests("MessageBox"), 1);
  // The expected text comes from an error built with the same three arguments as the one thrown,
  // so the test holds no wording of its own.
  EXPECT_EQ(m_recorder.GetRequests().front().text, CGraErrorHandle(2433, "default", 7).GetText());
  EXPECT_EQ(wxGetApp().CountDocuments(), 1);
  EXPECT_EQ(doc->GetCore()->GetState().renderMode, 3);
  EXPECT_EQ(scene->GetMode(), sceneMode);
  EXPECT_TRUE(State(kWireframe).checked);

  // Without the error: the normal mode, nothing shown.
  m_recorder.Clear();
  Command(kDefaultMode);
  EXPECT_EQ(Requests("MessageBox"), 0);
  EXPECT_EQ(doc->GetCore()->GetState().renderMode, 5);
  EXPECT_NE(scene->GetMode(), sceneMode);
}

// Presses the button, sends sizes without area, then a real one. Only the last may end the drag
// and change the aspect and the size the view remembers.
TEST_F(ViewRules, ANewSizeEndsADragAndASizeWithoutAreaChangesNothing) {
  ASSERT_NE(OpenSwing(), nullptr);
  CTeevoView* view = ActiveView();
  GlViewCanvas* canvas = view->GetCanvas();
  ASSERT_TRUE(guitest::WaitUntil([canvas] { return canvas->HasPainted(); }));
  const wxSize client = canvas->GetClientSize();
  // Hands the size event straight to the canvas, which handles it before the call returns. The
  // window itself is not resized, so client remains its true size throughout.
  const auto resize = [canvas](int w, int h) {
    wxSizeEvent size(wxSize(w, h), canvas->GetId());
    size.SetEventObject(canvas);
    canvas->ProcessWindowEvent(size);
  };
  // Gives the view a known size to compare with. It comes before the press because a size event
  // can end a drag.
  resize(client.x, client.y);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(client.x / 2, client.y / 2));
  press.SetLeftDown(true);
  press.SetEventObject(canvas);
  canvas->ProcessWindowEvent(press);
  ASSERT_TRUE(view->IsButtonDown());
  const double aspect = view->GetAspect();
  // Zero and negative values are tried in each direction, as either one alone leaves no area.
  for (const wxSize& empty : {wxSize(0, 80), wxSize(120, 0), wxSize(-4, 30), wxSize(30, -4)}) {
    SCOPED_TRACE(testing::Message() << empty.x << " x " << empty.y);
    resize(empty.x, empty.y);
    EXPECT_TRUE(view->IsButtonDown());
    EXPECT_EQ(view->GetAspect(), aspect);
    EXPECT_EQ(view->GetClientSizeSeen(), client);
  }
  resize(300, 120);
  EXPECT_FALSE(view->IsButtonDown());
  // 300 / 120 is exactly 2.5 in a double, so no tolerance is needed.
  EXPECT_EQ(view->GetAspect(), 2.5);
  EXPECT_EQ(view->GetClientSizeSeen(), wxSize(300, 120));
  // Tells the view the window's true size again, since 300 x 120 was only claimed by the event.
  resize(client.x, client.y);
}

// The program started on a copy of the installation, whose files the test
// may take away while a swing is open.
class CopiedInstallation : public programtest::OneDocument {
 protected:
  // Builds the copy under the scratch folder and points ORVEX_DATA_ROOT at it. The variable must
  // already name the built installation, as that is the source of the copy.
  void SetUp() override {
    const fs::path built(std::getenv("ORVEX_DATA_ROOT"));
    m_root = fs::path(programtest::Scratch("installation"));
    // Clears what an interrupted run may have left. A folder that does not exist is no error for
    // remove_all.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "bin");
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (name == "files") {
        // This folder is really copied because the test deletes a file in it. Through a link the
        // deletion would reach the built installation.
        fs::copy(fs::canonical(entry.path()), m_root / name, fs::copy_options::recursive);
      } else if (name != "bin" && entry.is_directory()) {
        // Other folders are only linked, which saves copying them. Plain files at the top level
        // are left out, and bin stays the empty folder made above.
        fs::create_directory_symlink(fs::canonical(entry.path()), m_root / name);
      }
    }
    m_builtRoot = built.string();
    setenv("ORVEX_DATA_ROOT", m_root.c_str(), 1);
  }
  void TearDown() override {
    // The base class finishes first, while the variable still names the copy and the copy still
    // exists.
    OneDocument::TearDown();
    setenv("ORVEX_DATA_ROOT", m_builtRoot.c_str(), 1);
    fs::remove_all(GetUserCustomizationFolder());
    // remove_all deletes a symbolic link itself and does not follow it, so the linked folders of
    // the built installation stay.
    fs::remove_all(m_root);
  }

  fs::path m_root;
  std::string m_builtRoot;
};

// Each case opens a swing, takes away a file the figure is built from and changes the golfer. The
// rebuild fails, the close follows as a later event, and the answer to the save question decides
// whether the document remains.
TEST_F(CopiedInstallation, AFigureThatCannotBeBuiltAgainIsReportedAndItsSwingClosesAsTheUserCloses) {
  struct CASE {
    const char* name;
    int saveAnswer;  // to "Do you want to save changes ...?"
    bool stillOpen;
  };
  const CASE cases[] = {{"No closes the swing", wxNO, false}, {"Cancel keeps it open", wxCANCEL, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Open(programtest::ScriptedSwing("rebuild.ovx"));
    // The golfer's body file goes away after the open.
    ASSERT_TRUE(fs::remove(m_root / "files" / "definition" / "man.def"));
    // Queued before the command because the dialog is modal: the answer has to be ready when it
    // appears. Changing the player's name gives the document something to save, and so the close a
    // reason to ask.
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      auto* name = dynamic_cast<wxTextCtrl*>(r.dialog->FindWindow(CCustomizationDlg::kPlayerNameId));
      // ASSERT_NE leaves only this lambda, not the test. It keeps the next line from using a null
      // pointer.
      ASSERT_NE(name, nullptr);
      name->ChangeValue("Someone Else");
    });
    // Called directly instead of through Command, which would also process events. The close is
    // thus still pending, and the test can look at the empty figure and queue its next answer
    // first.
    m_view->OnCustomization();
    EXPECT_FALSE(programtest::ShownCodes(m_recorder).empty()) << "the failure is reported";
    EXPECT_TRUE(m_doc->GetCore()->GetFigureNodes().empty());
    // The close comes after the command, asking to save the changed golfer.
    m_recorder.QueueAnswer(c.saveAnswer);
    guitest::ProcessEvents();
    int questions = 0;
    for (const MessageRequest& r : m_recorder.GetRequests()) {
      questions += r.kind == "MessageBox" && r.text.StartsWith("Do you want to save changes to") ? 1 : 0;
    }
    // Exactly one question: none would mean the close never came or lost the change silently, two
    // that it was asked for twice.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(App().CountDocuments(), c.stillOpen ? 1 : 0);
    App().CloseProgram();
    guitest::ProcessEvents();
    // The next case needs the file to open its swing. copy_file refuses an existing target by
    // default, which suits here because the file was removed above.
    fs::copy_file(fs::path(m_builtRoot) / "files" / "definition" / "man.def",
                  m_root / "files" / "definition" / "man.def");
    // Otherwise the save question of this case would be counted again in the next one.
    m_recorder.Clear();
  }
}

}  // namespace
