// The kit's dialogs on a display: their sizes, titles, buttons and what they report; CDib drawing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appkit/ConfirmDlg.h"
#include "appkit/Dib.h"
#include "appkit/HintDlg.h"
#include "appkit/InfoDlg.h"
#include "appkit/KitAboutDlg.h"
#include "appkit/KitBitmaps.h"
#include "appkit/KitToolWindow.h"
#include "appkit/LoadingDlg.h"
#include "appkit/SeverityDlg.h"
#include "appkit/WelcomeDlg.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace {

// Gives null both when no descendant has the id and when the control found is of another class,
// since dynamic_cast passes null through. Several callers use the result at once, so an id or type
// that changes in a dialog must change here too.
template <class T>
T* Child(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

// Clicks the middle of the control's client area, in the control's own coordinates. A failed
// ASSERT leaves just this helper: the failure is recorded, but the calling step goes on without
// its click.
void ClickChild(wxWindow* dialog, int id) {
  wxWindow* child = dialog->FindWindow(id);
  ASSERT_NE(child, nullptr) << id;
  guitest::Click(child, wxPoint(child->GetClientSize().x / 2, child->GetClientSize().y / 2));
}

TEST(MessageDialogs, ConfirmSizesItselfToItsTextAndAnswersOkOrCancel) {
  struct Case {
    const char* what;
    int button;
    int result;
  };
  for (const Case& c : {Case{"Cancel", wxID_CANCEL, wxID_CANCEL}, Case{"OK", wxID_OK, wxID_OK}}) {
    SCOPED_TRACE(c.what);
    CConfirmDlg dialog(nullptr);
    dialog.SetText("Quit?");
    wxSize client;
    wxRect ok, cancel;
    // The sizes are read inside the driven step, while the dialog is up and laid out, and compared
    // after the modal loop has ended.
    const int result = guitest::RunModalDriven(dialog, [&] {
      client = dialog.GetClientSize();
      ok = dialog.FindWindow(wxID_OK)->GetRect();
      cancel = dialog.FindWindow(wxID_CANCEL)->GetRect();
      ClickChild(&dialog, c.button);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(client, wxSize(255, 110));
    // The two buttons of 90 and the gap of 10 between them make 190 pixels, centred on 127, half
    // of 255 rounded down. So OK starts at 127 - 95 = 32 and Cancel at 132. The top at 110 - 35 =
    // 75 leaves 10 pixels under a button 25 high.
    EXPECT_EQ(ok, wxRect(127 - 95, 110 - 35, 90, 25));
    EXPECT_EQ(cancel, wxRect(127 - 95 + 100, 110 - 35, 90, 25));
    EXPECT_EQ(dialog.GetTitle(), "Confirm");
  }
}

TEST(MessageDialogs, SeverityGivesTitleAndIcon) {
  struct Case {
    int severity;
    const char* title;
    bool icon;
  };
  // Severity 5 stands for a number outside the three known ones: the dialog still opens, with a
  // general title and without a picture.
  for (const Case& c : {Case{0, "Warning", true}, Case{1, "Info", true}, Case{2, "Fatal Error", true},
                        Case{5, "Application Error Dialog", false}}) {
    SCOPED_TRACE(c.severity);
    CSeverityDlg dialog(nullptr);
    dialog.SetText("5011\nToo many documents are open", c.severity);
    wxString title;
    bool icon = false;
    wxString text;
    const int result = guitest::RunModalDriven(dialog, [&] {
      title = dialog.GetTitle();
      // The label and picture are looked up by class, not by id. The icon counts only if its
      // bitmap is valid and 35 wide, so an empty picture control gives the same result as none.
      for (wxWindow* child : dialog.GetChildren()) {
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) {
          icon = picture->GetBitmap().IsOk() && picture->GetBitmap().GetWidth() == 35;
        }
        if (auto* label = dynamic_cast<wxStaticText*>(child)) text = label->GetLabel();
      }
      ClickChild(&dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(text, "5011\nToo many documents are open");
    // The longer line, "Too many documents are open", has 27 characters at 10 pixels each; with 35
    // for the icon and 30 for spacing that is 335. The same width is expected for severity 5, so
    // the icon's room stays reserved when there is no icon.
    EXPECT_EQ(dialog.GetClientSize(), wxSize(27 * 10 + 35 + 30, 110));
  }
}

// A message naming a long path (one word of 336 characters) is a dialog of
// at most kReadableChars across, the path broken after its separators:
// every character is shown, the file's name too.
TEST(MessageDialogs, ALongPathIsBrokenAtItsSeparatorsAndShowsTheFileName) {
  std::string folder = "/home/user";
  // Each round adds 29 characters to the first 10, so twelve rounds give 358. The resize then cuts
  // the last folder's name short to reach exactly 336, still without a space in it.
  for (int i = 0; folder.size() < 336; ++i) folder += "/a_rather_long_folder_name_" + std::to_string(10 + i);
  folder.resize(336);
  const wxString text = "5002\n" + folder + "/sample iron1.ovx is cut short at byte 1000 of 52136.";
  CSeverityDlg dialog(nullptr);
  dialog.SetText(text, 0);
  wxString shown;
  const int result = guitest::RunModalDriven(dialog, [&] {
    for (wxWindow* child : dialog.GetChildren()) {
      if (auto* label = dynamic_cast<wxStaticText*>(child)) shown = label->GetLabel();
    }
    ClickChild(&dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  // The breaks go into the label only; GetText still returns the message as it was set.
  EXPECT_EQ(dialog.GetText(), text);
  // The widest client area allowed: a full line of text, the icon and three spacings. It is an
  // upper bound, since the breaks may leave the longest line shorter.
  const int rule = CMessageDlgLayout::kReadableChars * CMessageDlgLayout::kCharWidth;
  EXPECT_LE(dialog.GetClientSize().x, rule + CMessageDlgLayout::kIconWidth + 3 * CMessageDlgLayout::kSpacing);
  bool nameShown = false;
  size_t from = 0;
  // The '\0' turns off wxSplit's escape character, so that the text is cut at newlines and nothing
  // else in it is interpreted.
  for (const wxString& line : wxSplit(shown, '\n', '\0')) {
    EXPECT_LE(int(line.length()), CMessageDlgLayout::kReadableChars) << line;
    // The file name has a space in it, so this also demands that the name stays on one line,
    // either at its start or straight after a separator.
    nameShown = nameShown || line.StartsWith("sample iron1.ovx") || line.Contains("/sample iron1.ovx");
    // A line that ends inside a word ends after a separator, never inside
    // a folder's name.
    const size_t at = text.find(line, from);
    // Each line is searched for from the end of the one before, so the lines must be pieces of the
    // message in their original order.
    ASSERT_NE(at, wxString::npos) << line;
    from = at + line.length();
    // The character that follows in the message tells what kind of break this is. A space or
    // newline means that the line ended with a word; anything else means that a word was broken,
    // which is allowed only after a "/".
    if (from < text.length() && text[from] != ' ' && text[from] != '\n') {
      EXPECT_TRUE(line.EndsWith("/")) << "broken inside a name: " << line;
    }
  }
  EXPECT_TRUE(nameShown) << shown;
  // A break may take the place of a space, so both texts are compared without spaces and newlines.
  // Equality then shows that no other character was lost, added or doubled.
  wxString joined = shown, expected = text;
  joined.Replace("\n", "");
  joined.Replace(" ", "");
  expected.Replace("\n", "");
  expected.Replace(" ", "");
  EXPECT_EQ(joined, expected);
}

TEST(MessageDialogs, TheHintsCheckBoxFlipsItsFlagOnEveryClick) {
  for (int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    CHintDlg dialog(nullptr);
    dialog.SetText("Click on the points to trace");
    std::vector<guitest::Step> steps;
    // Each step waits for the flag left by the clicks before it and then clicks again: with two
    // clicks the flag must read 0, then 1, then 0 before OK is pressed. The index is captured by
    // value because the steps run after this loop has ended.
    for (int i = 0; i < clicks; ++i) {
      steps.push_back({[&dialog, i] { return dialog.GetDontDisplayAgain() == (i % 2); },
                       [&dialog] { ClickChild(&dialog, CHintDlg::kCheckId); }});
    }
    steps.push_back({[&dialog, clicks] { return dialog.GetDontDisplayAgain() == (clicks % 2); },
                     [&dialog] { ClickChild(&dialog, wxID_OK); }});
    EXPECT_EQ(guitest::RunModalDriven(dialog, steps), wxID_OK);
    EXPECT_EQ(dialog.GetDontDisplayAgain(), clicks % 2);
    EXPECT_EQ(dialog.GetTitle(), "Info");
    EXPECT_EQ(Child<wxCheckBox>(&dialog, CHintDlg::kCheckId)->GetLabel(),
              "Don't display this message again ?");
  }
}

// What the Info Window reads of a body model.
struct FakeInfoModel {
  std::string name;
  std::string club;
  std::string comment;
  int GetSubjectName(char* buffer, int size) {
    std::strncpy(buffer, name.c_str(), size);  // fills the buffer without an end when long
    return 1;
  }
  // Copies like GetSubjectName: a short text is padded with zeros, one as long as the buffer gets
  // no terminator. The result of 1 is what the detail row's reader below tests with > 0.
  int GetClubName(char* buffer, int size) {
    std::strncpy(buffer, club.c_str(), size);
    return 1;
  }
  // The dialog is expected to show elements 1, 2 and 0 in that order, "15/2024/6". The five values
  // all differ, so a mixed-up index shows in the text.
  bool GetDate(int out[5]) {
    const int date[5] = {6, 15, 2024, 10, 30};
    std::memcpy(out, date, sizeof date);
    return true;
  }
  bool GetCommentLength(int* n) {
    *n = static_cast<int>(comment.size());
    return true;
  }
  // Without a comment the buffer is left untouched and the result is false, so a caller must not
  // read the buffer then.
  bool GetComment(char* buffer, int size) {
    if (comment.empty()) return false;
    std::strncpy(buffer, comment.c_str(), size);
    return true;
  }
};

// Runs the real dialog through the seam, with the steps as input, and
// records the message boxes that it shows meanwhile.
class DialogsWithMessages {
 public:
  // The handler sorts requests by whether they carry a dialog: a dialog is run for real with the
  // steps, a plain message is stored and answered with wxOK at once, so no box waits for a click.
  // It captures this object, which must therefore stay where it is and outlive the DoModal call.
  explicit DialogsWithMessages(std::vector<guitest::Step> steps) : m_steps(std::move(steps)) {
    m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) {
      if (r.dialog) return guitest::RunModalDriven(*r.dialog, m_steps);
      messages.push_back(r.text);
      return int(wxOK);
    });
  }
  // Puts the previous handler back, so that a later test does not call into an object that is
  // gone.
  ~DialogsWithMessages() { MessageSeam::SetHandler(m_previous); }
  std::vector<wxString> messages;

 private:
  std::vector<guitest::Step> m_steps;
  MessageSeam::Handler m_previous;
};

TEST(InfoDialog, ShowsWholeNamesTheDateAndEditedNotes) {
  // The name has 64 characters with a distinct ending, so a name cut short anywhere fails the
  // comparison.
  FakeInfoModel model{std::string(60, 'N') + "-end", "iron_0_0_0", "first notes"};
  CInfoDlg dialog(nullptr);
  dialog.SetBodyModel(&model);
  dialog.SetDetailRow("Club:", [&model](char* text, int size) { return model.GetClubName(text, size) > 0; });
  // A null condition marks a step that has nothing to wait for. The notes are replaced before OK
  // is clicked, as the dialog must report the edited text and not the model's.
  DialogsWithMessages run({{nullptr, [&] {
                              Child<wxTextCtrl>(&dialog, CInfoDlg::kNotesId)->SetValue("new notes");
                              ClickChild(&dialog, CInfoDlg::kOkId);
                            }}});
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(dialog.GetNameText(), wxString(std::string(60, 'N') + "-end"));
  EXPECT_EQ(Child<wxStaticText>(&dialog, CInfoDlg::kNameId)->GetLabel(), dialog.GetNameText());
  EXPECT_EQ(dialog.GetDetailText(), "iron_0_0_0");
  EXPECT_EQ(Child<wxStaticText>(&dialog, CInfoDlg::kDetailId)->GetLabel(), "iron_0_0_0");
  EXPECT_TRUE(dialog.FindWindow(CInfoDlg::kDetailId)->IsShown());
  EXPECT_EQ(dialog.GetDateText(), "15/2024/6");
  EXPECT_EQ(dialog.GetNotes(), "new notes");
  EXPECT_TRUE(run.messages.empty());
}

TEST(InfoDialog, NotesLongerThan250CharactersKeepItOpenUntilShortened) {
  FakeInfoModel model{"Ann", "wood_0_0_0", std::string(300, 'x')};
  CInfoDlg dialog(nullptr);
  dialog.SetBodyModel(&model);
  std::vector<guitest::Step> steps;
  // The first OK comes with the model's 300 characters still in the box, which must bring up the
  // message instead of closing the dialog.
  steps.push_back({nullptr, [&] { ClickChild(&dialog, CInfoDlg::kOkId); }});
  // The second step has to look at the recorded messages, but the recorder takes the finished
  // steps in its constructor. The steps capture this pointer by reference, so they see the address
  // assigned once the recorder exists.
  DialogsWithMessages* runPtr = nullptr;
  steps.push_back({[&] { return runPtr && !runPtr->messages.empty(); },
                   [&] {
                     EXPECT_TRUE(dialog.IsModal());  // refused: still open
                     // Exactly 250 characters is the longest text accepted, so this checks the
                     // limit itself as well as the way out of the refusal.
                     Child<wxTextCtrl>(&dialog, CInfoDlg::kNotesId)->SetValue(std::string(250, 'y'));
                     ClickChild(&dialog, CInfoDlg::kOkId);
                   }});
  DialogsWithMessages run(steps);
  runPtr = &run;
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0], "Enter no more than 250 characters.");
  EXPECT_EQ(dialog.GetNotes(), wxString(std::string(250, 'y')));
  // No detail row given: none shown, none read.
  EXPECT_FALSE(dialog.FindWindow(CInfoDlg::kDetailId)->IsShown());
  EXPECT_EQ(dialog.GetDetailText(), "");
}

// A program's Welcome table, with its pictures registered under ids of its own.
const KIT_WELCOME_TABLE& FakeWelcome() {
  // The three pictures have different sizes, which lets the tests tell by size alone which picture
  // ended up on which control.
  static const KIT_WELCOME_TABLE table{"Welcome to Fake", "Open Things", "Up to 2 things at once",
                                       "- a thing from the disk", "- a model thing", 9201, 9202, 9203};
  // A static initialiser runs once, so the pictures are registered on the first call and later
  // calls only return the table.
  static const bool registered = [] {
    const struct {
      int id;
      wxSize size;
      unsigned char grey;
    } pictures[] = {{9201, {40, 30}, 10}, {9202, {50, 20}, 60}, {9203, {24, 12}, 192}};
    for (const auto& p : pictures) {
      wxImage image(p.size);
      image.SetRGB(wxRect(p.size), p.grey, p.grey, p.grey);
      CKitBitmaps::Register(p.id, image);
    }
    return true;
  }();
  (void)registered;
  return table;
}

TEST(WelcomeDialog, ShowsTheProgramsTextsAndPictures) {
  const KIT_WELCOME_TABLE& table = FakeWelcome();
  CWelcomeDlg dialog(nullptr, table, true);
  EXPECT_EQ(dialog.GetTitle(), table.title);
  std::vector<wxString> texts;
  std::vector<wxSize> pictures;
  std::vector<wxWindow*> windows(dialog.GetChildren().begin(), dialog.GetChildren().end());
  // Walks the whole window tree, as controls may sit inside others. The vector grows during the
  // loop, which is why it goes by index: push_back may move the elements and would invalidate
  // iterators.
  for (size_t i = 0; i < windows.size(); ++i) {
    wxWindow* w = windows[i];
    for (wxWindow* child : w->GetChildren()) windows.push_back(child);
    if (auto* box = dynamic_cast<wxStaticBox*>(w)) texts.push_back(box->GetLabel());
    if (auto* text = dynamic_cast<wxStaticText*>(w)) texts.push_back(text->GetLabel());
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(w)) pictures.push_back(picture->GetBitmap().GetSize());
  }
  for (const char* text : {table.group, table.documentsLine, table.diskCaption, table.modelCaption, "Powered by"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), wxString(text)), texts.end()) << text;
  }
  // Exactly one picture stands in a static control, the 24 x 12 one. The other two belong to the
  // choice buttons and are checked there.
  EXPECT_EQ(pictures, std::vector<wxSize>{wxSize(24, 12)});
  const struct {
    int id;
    wxSize size;
  } buttons[] = {{CWelcomeDlg::kDiskChoiceId, {40, 30}}, {CWelcomeDlg::kModelChoiceId, {50, 20}}};
  for (const auto& b : buttons) {
    auto* button = Child<wxBitmapButton>(&dialog, b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->GetBitmapLabel().GetSize(), b.size) << b.id;
  }
}

TEST(WelcomeDialog, ChoicesEndItWithOk) {
  struct Case {
    const char* what;
    bool startup;
    int click;     // a control to click, or 0 for the Enter key
    int result, choice;
  };
  // Choices 1 to 3 all end with wxID_OK, so a caller must read GetChoice to tell them apart. A
  // choice of 0 means none was made, and it can come with either result: Cancel by the close
  // button, OK by Enter.
  for (const Case& c : {Case{"my swing", true, CWelcomeDlg::kDiskChoiceId, wxID_OK, 1},
                        Case{"model swing", false, CWelcomeDlg::kModelChoiceId, wxID_OK, 2},
                        Case{"exit", true, CWelcomeDlg::kExitId, wxID_OK, 3},
                        Case{"close", false, wxID_CANCEL, wxID_CANCEL, 0},
                        Case{"enter", false, 0, wxID_OK, 0}}) {
    SCOPED_TRACE(c.what);
    CWelcomeDlg dialog(nullptr, FakeWelcome(), c.startup);
    // One of the two ways out is shown at a time: Exit at startup, Cancel when the dialog is
    // opened later.
    EXPECT_EQ(dialog.FindWindow(CWelcomeDlg::kExitId)->IsShown(), c.startup);
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->IsShown(), !c.startup);
    const int result = guitest::RunModalDriven(dialog, [&] {
      if (c.click) {
        ClickChild(&dialog, c.click);
      } else {
        // The focus is put on a choice button on purpose: Enter must still end the dialog with
        // choice 0 and not press the focused button.
        dialog.FindWindow(CWelcomeDlg::kDiskChoiceId)->SetFocus();
        guitest::PressKey(WXK_RETURN);
      }
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.GetChoice(), c.choice);
  }
}

// As at a program's start: the main window shown maximised, and at once the
// Welcome over it. Under the window manager it comes up centred on the main
// window with every choice inside its client area.
TEST(WelcomeDialog, OpensCentredOnTheMainWindowAtItsFullSize) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  main->Maximize();
  main->Show();
  {
    CWelcomeDlg dialog(main, FakeWelcome(), true);
    std::string problem;
    // Runs again on each poll while the window manager is still placing the windows. The text is
    // cleared first, so after a timeout it describes the last state seen and not an earlier one.
    const auto check = [&] {
      problem.clear();
      const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
      for (int id : {CWelcomeDlg::kDiskChoiceId, CWelcomeDlg::kModelChoiceId, CWelcomeDlg::kExitId}) {
        wxWindow* window = dialog.FindWindow(id);
        // A button's own position is relative to its direct parent, which need not be the dialog.
        // Going through screen coordinates gives its place in the dialog's client area however
        // deep it is nested.
        const wxRect control(dialog.ScreenToClient(window->GetScreenPosition()), window->GetSize());
        if (!client.Contains(control)) problem += "control " + std::to_string(id) + " is cut off; ";
      }
      // The distance between the two windows' centres, frames included. Up to 30 pixels either way
      // is accepted.
      const wxPoint offset = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2 -
                             (main->GetScreenRect().GetPosition() + main->GetSize() / 2);
      if (std::abs(offset.x) > 30 || std::abs(offset.y) > 30) {
        problem += "off the main window's centre by " + std::to_string(offset.x) + ", " + std::to_string(offset.y);
      }
      return problem.empty();
    };
    guitest::Driver driver;
    // Maximising and placing happen outside the program, so the conditions are waited for
    // together. If they are not met in time, the dialog ends with wxID_ABORT, and the comparison
    // below fails with the problem text instead of the modal loop running on.
    driver.When([&] { return dialog.IsShownOnScreen() && main->IsMaximized() && check(); },
                [&] { dialog.EndModal(wxID_OK); }, 5000, [&] { dialog.EndModal(wxID_ABORT); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK) << problem;
  }
  // The dialog lives on the stack in the inner scope and is gone by now; a parent destroyed first
  // would delete it as its child. Destroy only queues the frame's deletion, and processing events
  // carries it out.
  main->Destroy();
  guitest::ProcessEvents();
}

// The About box is wide enough for the window manager to write its whole
// title (in bold) beside the title bar's buttons, though its text is short.
TEST(AboutDialog, IsWideEnoughForItsWholeTitle) {
  const wxString caption = "About 3D Something Rather Long";
  CKitAboutDlg dialog(nullptr, caption, "v1", 9301, wxImage(8, 8));
  wxScreenDC dc;
  // The title is measured in bold, the wider case, and 3 * 20 = 60 pixels are added for the title
  // bar's buttons.
  dc.SetFont(dialog.GetFont().Bold());
  EXPECT_GE(dialog.GetClientSize().x, dc.GetTextExtent(caption).x + 3 * 20);
}

// A dialog the user cannot resize is offered no maximise by the window
// manager either (nor a resize).
TEST(FixedSizeDialogs, TheWindowManagerOffersNoMaximise) {
  guitest::ExpectEachOfferedNoMaximise({
      {"About", [] { return new CKitAboutDlg(nullptr, "About 3D Something", "v1", 9301, wxImage(8, 8)); }},
      {"Info", [] { return new CInfoDlg(nullptr); }},
      {"Confirm", [] { return new CConfirmDlg(nullptr); }},
      {"Hint", [] { return new CHintDlg(nullptr); }},
      {"Severity", [] { return new CSeverityDlg(nullptr); }},
      {"Welcome", [] { return new CWelcomeDlg(nullptr, FakeWelcome(), true); }},
      {"Loading",
       [] {
         // This dialog is built in two steps, so the window exists only after Create. A null
         // result tells the helper that there is nothing to examine.
         auto* loading = new CLoadingDlg;
         return loading->Create(nullptr) ? loading : nullptr;
       }},
  });
}

TEST(LoadingDialog, ShowsItsThreePercentages) {
  auto* dialog = new CLoadingDlg;
  EXPECT_EQ(dialog->GetBar(0), nullptr);
  dialog->UpdateProgress(true);  // no window yet: nothing
  ASSERT_TRUE(dialog->Create(nullptr));
  EXPECT_EQ(dialog->GetTitle(), "Loading...");
  EXPECT_TRUE(dialog->IsShown());
  ASSERT_TRUE(dialog->FindWindow(CLoadingDlg::kGeometryId));
  dialog->m_nKinematics = 50;
  dialog->m_nGeometry = 103;  // a figure of more than 34 objects passes 100
  dialog->m_nBuilding = 87;
  // With false the new figures stay in the members and the bars keep their 0; only the call with
  // true moves them to the gauges.
  dialog->UpdateProgress(false);
  EXPECT_EQ(dialog->GetBar(0)->GetValue(), 0);
  dialog->UpdateProgress(true);
  dialog->Repaint();
  // The bars are numbered in the order kinematics, geometry, building. The 103 set above must
  // arrive as 100, the end of the gauge's range.
  EXPECT_EQ(dialog->GetBar(0)->GetValue(), 50);
  EXPECT_EQ(dialog->GetBar(1)->GetValue(), 100);
  EXPECT_EQ(dialog->GetBar(2)->GetValue(), 87);
  EXPECT_EQ(dialog->GetBar(2)->GetRange(), 100);
  dialog->Destroy();
  guitest::ProcessEvents();
}

TEST(DibDrawing, StretchesTheWholeImageIntoTheRectangle) {
  // 2 x 2 at 24 bits: bottom row red, green; top row blue, white.
  const unsigned char bmp[] = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 255, 0, 255, 0, 0, 0,          // red, green, padding
      255, 0, 0, 255, 255, 255, 0, 0};     // blue, white, padding
  CDib dib;
  // The length is passed because the data is full of zero bytes, at which a string built from the
  // pointer alone would end. The 70 bytes are 14 + 40 of headers and two rows of 8, each with 6
  // bytes of pixels in blue, green, red order and 2 of padding.
  std::istringstream in(std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  ASSERT_TRUE(dib.Read(in));
  wxBitmap target(40, 40, 24);
  wxMemoryDC dc(target);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  ASSERT_TRUE(dib.Draw(dc, 5, 5, 20, 30));
  // The bitmap has to be released from the DC before its pixels are read back.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = target.ConvertToImage();
  struct Probe {
    int x, y;
    unsigned char r, g, b;
  };
  // The image covers x 5 to 24 and y 5 to 34, so each source pixel becomes 10 x 15, with the
  // borders at x = 15 and y = 20. The first four probes lie one in each quarter and show that the
  // rows are not upside down. The last two, at x = 26 and y = 36, lie just outside and must still
  // be black.
  for (const Probe& p : {Probe{8, 8, 0, 0, 255}, Probe{20, 8, 255, 255, 255}, Probe{8, 30, 255, 0, 0},
                         Probe{20, 30, 0, 255, 0}, Probe{26, 20, 0, 0, 0}, Probe{10, 36, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(image.GetRed(p.x, p.y), p.r);
    EXPECT_EQ(image.GetGreen(p.x, p.y), p.g);
    EXPECT_EQ(image.GetBlue(p.x, p.y), p.b);
  }
  CDib empty;
  EXPECT_FALSE(empty.Draw(dc, 0, 0, 10, 10));
}

// A tool window of the kit's own over a main window whose client area is
// the view to keep free.
class FakeToolWindow : public CKitToolWindow {
 public:
  // The name given to the base is the prefix of the settings keys, "FakeToolX" and "FakeToolY",
  // that the test below writes.
  explicit FakeToolWindow(wxWindow* parent) : CKitToolWindow("FakeTool") {
    CreateToolWindow(parent, "Tool", wxCAPTION | wxCLOSE_BOX);
    SetClientSize(260, 180);
  }
};

// Shown, a tool window opens where it was last left while that place is on
// a screen; a place off every screen at show time (a monitor that is gone,
// a screen made smaller) gives the place beside the view, on the screen.
TEST(ToolWindow, ARememberedPlaceOffEveryScreenFallsBackBesideTheView) {
  guitest::ScopedSettingsFile file;
  ProgramSettings settings("Fake", file.GetPath());
  auto* main = new wxFrame(nullptr, wxID_ANY, "kit", wxPoint(40, 40), wxSize(900, 600));
  // Destroys the main window on every way out, also when an ASSERT returns early, and a tool
  // window still open goes with it as its child. Being declared after the settings, it runs before
  // they are destroyed.
  struct Closer {
    wxWindow* window;
    ~Closer() {
      window->Destroy();
      guitest::ProcessEvents();
    }
  } closer{main};
  ASSERT_TRUE(guitest::ShowAndWait(main));
  const wxRect area = wxDisplay(0u).GetClientArea();
  // The fallback place is to the right of the view, so the test needs room there for the tool's
  // 260 pixels and its frame. On a narrower screen it stops here instead of failing in each case.
  ASSERT_GT(area.GetRight() - main->GetScreenRect().GetRight(), 300) << "no room right of the view";
  const struct {
    const char* what;
    wxPoint remembered;
    bool kept;
  } kCases[] = {
      {"on the screen", {area.x + 60, area.y + 80}, true},
      {"on a monitor that is gone", {5000, -3000}, false},
      {"past the screen's right edge", {area.GetRight() + 20, area.y + 80}, false},
      {"below the screen", {area.x + 60, area.GetBottom() + 20}, false},
      {"left of the screen", {area.x - 2000, area.y + 80}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The place must be stored, and the settings handed over, before Show, because it is then that
    // the window decides between the remembered place and the fallback.
    settings.WriteInt(CToolWindowPlace::kSection, "FakeToolX", c.remembered.x);
    settings.WriteInt(CToolWindowPlace::kSection, "FakeToolY", c.remembered.y);
    auto* tool = new FakeToolWindow(main);
    tool->GetPlace().SetSettings(&settings, nullptr);
    tool->Show();
    ASSERT_TRUE(guitest::WaitUntil([tool] { return guitest::IsSettled(tool); }));
    // The view is the main window's place as it really is on the screen, not the one asked for.
    // GetRight is the last column inside it, so the fallback starts one further: a view at 40 and
    // 900 wide ends at 939 and gives 940.
    const wxRect view = main->GetScreenRect();
    // The screen has room right of the view: there, the tops level.
    const wxPoint expected = c.kept ? c.remembered : wxPoint(view.GetRight() + 1, view.y);
    // The window manager frames the window after it is mapped; until GTK has
    // read where the frame went, the window's place is the one before it.
    guitest::WaitUntil([tool, expected] { return tool->GetRect().GetPosition() == expected; }, 10000);
    // The wait above may run out without failing the test; the comparison below then reports where
    // the window really is.
    const wxRect rect = tool->GetRect();
    const auto at = [](const wxPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    EXPECT_EQ(at(rect.GetPosition()), at(expected));
    EXPECT_TRUE(area.Contains(rect)) << rect.width << "x" << rect.height << " at " << at(rect.GetPosition());
    tool->Destroy();
    guitest::ProcessEvents();
  }
}

}  // namespace
