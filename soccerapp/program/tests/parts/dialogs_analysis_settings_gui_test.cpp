// The analysis settings dialogs on a display: units, resolution and the Path Manager's lists.
#include <strings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SportUnits.h"
#include "soccerapp/program/AnalysisOptionsDlg.h"
#include "soccerapp/program/AnalysisResolutionDlg.h"
#include "soccerapp/program/PathManagerDlg.h"

namespace {

using Names = std::vector<std::string>;

// Looks a control up by id in the dialog the request carries and casts it to the class the caller
// expects. The result is null when the id is absent or the control is of another class, and
// callers use it without a check, so T has to match the real control.
template <class T>
T* Control(const MessageRequest& r, int id) {
  return dynamic_cast<T*>(r.dialog->FindWindow(id));
}

// Gives each test its own parent frame for the dialogs it opens. The frame is a raw pointer
// because wxWidgets owns top-level windows: it goes through Destroy, which defers the deletion,
// and the events processed afterwards let that deletion happen before the next test starts.
class AnalysisSettings : public testing::Test {
 protected:
  void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "soccer", wxPoint(0, 0), wxSize(400, 300)); }
  void TearDown() override {
    m_frame->Destroy();
    guitest::ProcessEvents();
  }
  wxFrame* m_frame = nullptr;
};

// ---- Analysis Options ----

const int kComboIds[] = {CAnalysisOptionsDlg::kLengthId, CAnalysisOptionsDlg::kTimeId, CAnalysisOptionsDlg::kVelocityId,
                         CAnalysisOptionsDlg::kAngleId, CAnalysisOptionsDlg::kAngularVelocityId};

// Holds the five unit ids as one value, so a single EXPECT_EQ covers a whole dialog result. The
// cases fill it by position, so a change to the field order changes the meaning of the tables
// below.
struct UNITS {
  int length, time, velocity, angle, angularVelocity;
  bool operator==(const UNITS&) const = default;
};

// GoogleTest picks this operator up to print both sides of a failed comparison as ids instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const UNITS& u) {
  return out << u.length << " " << u.time << " " << u.velocity << " " << u.angle << " " << u.angularVelocity;
}

// Collects the dialog's five getters in the field order of UNITS. It reads the dialog object and
// not its combos, so it also works after DoModal has returned.
UNITS Read(const CAnalysisOptionsDlg& dlg) {
  return {dlg.GetLengthUnit(), dlg.GetTimeUnit(), dlg.GetVelocityUnit(), dlg.GetAngleUnit(),
          dlg.GetAngularVelocityUnit()};
}

// Runs each case through a real options dialog: the constructor takes the ids, the queued callback
// plays the user while the dialog is up, and the getters are read once it has closed.
TEST_F(AnalysisSettings, OptionsShowTheGivenUnitsAndGiveBackTheChosenOnes) {
  const UNITS kFirst{kUnitMeter, kUnitSecond, kUnitMeterPerSecond, kUnitDegree, kUnitDegreePerSecond};
  // An empty shown list skips the check of the opening texts, and an empty typed list leaves the
  // combos as they opened. A filled list needs its texts in the order of kComboIds.
  struct CASE {
    const char* name;
    UNITS in;
    std::vector<const char*> shown;              // the five combos' texts when the dialog opens
    std::vector<const char*> typed;              // what the user leaves in them (empty: nothing typed)
    int answer;
    UNITS out;
  };
  // Matching is on the exact text. In the fourth case "M/s" differs by case, "radian" lacks its
  // suffix and "rd/s " has a trailing blank, so they give the first units, not the mile or hour
  // the dialog was opened with.
  const CASE cases[] = {
      {"ids outside their families show the first units", {999, 999, 999, 999, 999},
       {"meter (m)", "second (s)", "m/s", "degree (º)", "º/s"}, {}, wxID_OK, kFirst},
      {"ids of other families too", {kUnitSecond, kUnitMeter, kUnitDegree, kUnitRadianPerSecond, kUnitRadian},
       {"meter (m)", "second (s)", "m/s", "degree (º)", "º/s"}, {}, wxID_OK, kFirst},
      {"each family's last unit",
       {kUnitMillimeter, kUnitMinute, kUnitMilePerHour, kUnitRadian, kUnitRadianPerSecond},
       {"milimeter (mm)", "minute (m)", "miles per hour (mph)", "radian (rd)", "rd/s"}, {}, wxID_OK,
       {kUnitMillimeter, kUnitMinute, kUnitMilePerHour, kUnitRadian, kUnitRadianPerSecond}},
      {"texts that are no unit's give the first units", {kUnitMile, kUnitHour, kUnitKilometerPerHour, kUnitRadian,
                                                          kUnitRadianPerSecond},
       {}, {"furlong", "", "M/s", "radian", "rd/s "}, wxID_OK, kFirst},
      {"chosen texts give their ids", kFirst, {},
       {"kilometer (Km)", "hour (h)", "Km/h", "radian (rd)", "rd/s"}, wxID_OK,
       {kUnitKilometer, kUnitHour, kUnitKilometerPerHour, kUnitRadian, kUnitRadianPerSecond}},
      {"Cancel takes nothing", kFirst, {}, {"kilometer (Km)", "hour (h)", "", "", ""}, wxID_CANCEL, kFirst},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CAnalysisOptionsDlg dlg(c.in.length, c.in.time, c.in.velocity, c.in.angle, c.in.angularVelocity, m_frame);
    ScopedMessageRecorder recorder;
    // The answer has to be queued before DoModal, since the callback runs inside that call and its
    // return value is the queued answer.
    recorder.QueueAnswer(c.answer, [&c](const MessageRequest& r) {
      for (size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(Control<wxComboBox>(r, kComboIds[i])->GetValue(), wxString::FromUTF8(c.shown[i])) << i;
      }
      // Typing comes after the check above, so that check still sees the texts the dialog itself
      // put in.
      for (size_t i = 0; i < c.typed.size(); ++i) {
        Control<wxComboBox>(r, kComboIds[i])->SetValue(wxString::FromUTF8(c.typed[i]));
      }
    });
    EXPECT_EQ(dlg.DoModal(), c.answer);
    // For Cancel this proves that typed texts are dropped: "kilometer (Km)" and "hour (h)" were
    // entered, yet the units are still the ones passed in.
    EXPECT_EQ(Read(dlg), c.out);
  }
}

// Checks the order by text, not by unit id: "mile (m)" precedes "milimeter (mm)" because the
// fourth letter e sorts before i.
TEST_F(AnalysisSettings, OptionsListsHoldTheFamilysTextsSorted) {
  CAnalysisOptionsDlg dlg(kUnitMeter, kUnitSecond, kUnitMeterPerSecond, kUnitDegree, kUnitDegreePerSecond, m_frame);
  wxComboBox* length = dynamic_cast<wxComboBox*>(dlg.FindWindow(CAnalysisOptionsDlg::kLengthId));
  ASSERT_EQ(length->GetCount(), 4u);
  EXPECT_EQ(length->GetString(0), "kilometer (Km)");
  EXPECT_EQ(length->GetString(1), "meter (m)");
  EXPECT_EQ(length->GetString(2), "mile (m)");
  EXPECT_EQ(length->GetString(3), "milimeter (mm)");
  wxComboBox* time = dynamic_cast<wxComboBox*>(dlg.FindWindow(CAnalysisOptionsDlg::kTimeId));
  ASSERT_EQ(time->GetCount(), 3u);
  EXPECT_EQ(time->GetString(0), "hour (h)");
  EXPECT_EQ(time->GetString(2), "second (s)");
}

// ---- Analysis Resolution ----

TEST_F(AnalysisSettings, ResolutionShowsFramesPerSecondAndKeepsItsValueOnCancel) {
  // The in value goes to SetResolution, out is what GetResolution gives after the answer, and the
  // shown fields are what the dialog displays before and after the move.
  struct CASE {
    int in;
    const char* shown;
    int shownPosition;
    int moveTo;  // 0: no move
    const char* shownAfter;
    int answer;
    int out;
  };
  // The read-out is 50 times the slider position, so 3 reads "150". Values outside 1 to 5 are
  // clamped when the dialog opens: 0 shows position 1 and "50", 9 shows position 5 and "250".
  const CASE cases[] = {
      {3, "150", 3, 0, "150", wxID_OK, 3},    {3, "150", 3, 5, "250", wxID_OK, 5},
      {1, "50", 1, 4, "200", wxID_CANCEL, 1}, {0, "50", 1, 0, "50", wxID_OK, 1},  // out of range: the nearest end
      {9, "250", 5, 2, "100", wxID_OK, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " moved to " << c.moveTo);
    CAnalysisResolutionDlg dlg(m_frame);
    dlg.SetResolution(c.in);
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(c.answer, [&c](const MessageRequest& r) {
      wxSlider* slider = Control<wxSlider>(r, CAnalysisResolutionDlg::kSliderId);
      wxStaticText* readOut = Control<wxStaticText>(r, CAnalysisResolutionDlg::kReadOutId);
      EXPECT_EQ(readOut->GetLabel(), c.shown);
      EXPECT_EQ(slider->GetValue(), c.shownPosition);
      EXPECT_EQ(slider->GetMin(), 1);
      EXPECT_EQ(slider->GetMax(), 5);
      // Zero can stand for no move because the slider starts at 1.
      if (c.moveTo == 0) return;
      // wxSlider::SetValue moves the thumb without sending an event, so the slider event is built
      // and processed by hand. Without it the dialog would not hear of the move and the read-out
      // would keep its old text.
      slider->SetValue(c.moveTo);
      wxCommandEvent moved(wxEVT_SLIDER, CAnalysisResolutionDlg::kSliderId);
      moved.SetInt(c.moveTo);
      moved.SetEventObject(slider);
      slider->GetEventHandler()->ProcessEvent(moved);
      EXPECT_EQ(readOut->GetLabel(), c.shownAfter);
    });
    EXPECT_EQ(dlg.DoModal(), c.answer);
    // In the Cancel case the read-out has already reached "200" for position 4, but the resolution
    // must still be 1.
    EXPECT_EQ(dlg.GetResolution(), c.out);
  }
}

// ---- Path Manager ----

Names Items(const MessageRequest& r, int id) {
  // Returns the names in the order the list shows them, which ReadsSorted depends on. Sort a copy
  // with Sorted before comparing it with a fixed list.
  Names out;
  wxListBox* list = Control<wxListBox>(r, id);
  for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i).utf8_string());
  return out;
}

// The lists sort as the user reads them, without regard to case, so names
// that differ only in case may come in either order: compared as sets.
Names Sorted(Names names) {
  // Byte order puts capitals before small letters, so "Right Toe" comes before "head". The
  // expected lists in the cases are written in this order.
  std::sort(names.begin(), names.end());
  return names;
}

// Checks the order the user sees. Names equal apart from case, such as "Head" and "head", pass
// either way round because neither counts as less than the other.
bool ReadsSorted(const Names& names) {
  return std::is_sorted(names.begin(), names.end(),
                        [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
}

// Clears the old selection first, so exactly the given names end up highlighted. The search is
// case-sensitive, which keeps "Head" and "head" apart. Each name must be in the list, as a failed
// search is not checked.
void Highlight(const MessageRequest& r, int id, const Names& names) {
  wxListBox* list = Control<wxListBox>(r, id);
  list->DeselectAll();
  for (const std::string& name : names) list->SetSelection(list->FindString(wxString::FromUTF8(name), true));
}

// Sends the button's own event straight to its handler, so no mouse or focus is needed and the
// dialog has reacted by the time this returns.
void Press(const MessageRequest& r, int id) {
  wxButton* button = Control<wxButton>(r, id);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// Each case acts on the open dialog, then compares both lists before the answer takes effect and
// the dialog's selection after it.
TEST_F(AnalysisSettings, PathManagerMovesExactlyTheHighlightedNames) {
  // The names are given unsorted and hold both "Head" and "head", so the cases can tell list
  // sorting and case-sensitive matching from plain copying.
  const Names all{"Right Knee", "Head", "Left Knee", "Right Toe", "head", "Left Toe", "Pelvis"};
  const Names selected{"Right Toe", "Head"};
  const int kLeft = CPathManagerDlg::kSelectableId, kRight = CPathManagerDlg::kSelectedId;
  struct CASE {
    const char* name;
    std::function<void(const MessageRequest&)> act;
    Names left, right;  // the lists before the answer (byte order)
    int answer;
    Names out;
  };
  const CASE cases[] = {
      {"opened: a selected name is only on the right, case counts", [](const MessageRequest&) {},
       {"Left Knee", "Left Toe", "Pelvis", "Right Knee", "head"}, {"Head", "Right Toe"}, wxID_CANCEL, selected},
      {"non-adjacent Add",
       [&](const MessageRequest& r) {
         // The three names have unhighlighted ones between them in the sorted list, so moving them
         // shifts the positions of the rest. "Left Toe" and "Right Knee" must stay behind.
         Highlight(r, kLeft, {"Left Knee", "Pelvis", "head"});
         Press(r, CPathManagerDlg::kAddId);
       },
       {"Left Toe", "Right Knee"}, {"Head", "Left Knee", "Pelvis", "Right Toe", "head"}, wxID_OK,
       {"Head", "Left Knee", "Pelvis", "Right Toe", "head"}},
      {"Add with nothing highlighted",
       [&](const MessageRequest& r) {
         Highlight(r, kLeft, {});
         Press(r, CPathManagerDlg::kAddId);
       },
       {"Left Knee", "Left Toe", "Pelvis", "Right Knee", "head"}, {"Head", "Right Toe"}, wxID_OK, {"Head", "Right Toe"}},
      {"Delete and the OK button",
       [&](const MessageRequest& r) {
         Highlight(r, kRight, {"Right Toe"});
         Press(r, CPathManagerDlg::kDeleteId);
       },
       {"Left Knee", "Left Toe", "Pelvis", "Right Knee", "Right Toe", "head"}, {"Head"}, wxID_OK, {"Head"}},
      {"Add All then Delete All",
       [&](const MessageRequest& r) {
         Press(r, CPathManagerDlg::kAddAllId);
         EXPECT_TRUE(Items(r, kLeft).empty());
         // Seven is the five names that opened on the left plus the two already selected.
         EXPECT_EQ(Items(r, kRight).size(), 7u);
         Press(r, CPathManagerDlg::kDeleteAllId);
       },
       {"Head", "Left Knee", "Left Toe", "Pelvis", "Right Knee", "Right Toe", "head"}, {}, wxID_OK, {}},
      {"Cancel after moves keeps the selection given",
       [&](const MessageRequest& r) {
         Press(r, CPathManagerDlg::kAddAllId);
         // After Add All the right list holds the seven names, and two go back to the left. The
         // Cancel that follows must discard both moves and return the selection as it was given.
         Highlight(r, kRight, {"Head", "Pelvis"});
         Press(r, CPathManagerDlg::kDeleteId);
       },
       {"Head", "Pelvis"}, {"Left Knee", "Left Toe", "Right Knee", "Right Toe", "head"}, wxID_CANCEL, selected},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CPathManagerDlg dlg(all, selected, m_frame);
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(c.answer, [&c](const MessageRequest& r) {
      c.act(r);
      EXPECT_EQ(Sorted(Items(r, kLeft)), c.left);
      EXPECT_EQ(Sorted(Items(r, kRight)), c.right);
      EXPECT_TRUE(ReadsSorted(Items(r, kLeft)));
      EXPECT_TRUE(ReadsSorted(Items(r, kRight)));
    });
    EXPECT_EQ(dlg.DoModal(), c.answer);
    // After OK the result is sorted first, since names differing only in case have no fixed order.
    // After Cancel it is compared as it stands, so even the given order, "Right Toe" before
    // "Head", must survive.
    EXPECT_EQ(c.answer == wxID_OK ? Sorted(dlg.GetSelectedPoints()) : dlg.GetSelectedPoints(), c.out);
  }
}

// The real OK button ends the dialog with the right list, and a double-click
// moves the item under it.
TEST_F(AnalysisSettings, PathManagerOnScreen) {
  CPathManagerDlg dlg({"A", "B", "C"}, {}, m_frame);
  // The steps run while the dialog is modal on the display, with no recorder in place, so the
  // modal loop ends only through the dialog's own handling of the click.
  const int result = guitest::RunModalDriven(dlg, [&] {
    auto* left = dynamic_cast<wxListBox*>(dlg.FindWindow(CPathManagerDlg::kSelectableId));
    // Selecting by code raises no double-click event, so one is built below with the same index.
    // Index 1 is "B" in the sorted list, the name expected in the result.
    left->SetSelection(1);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, CPathManagerDlg::kSelectableId);
    twice.SetEventObject(left);
    twice.SetInt(1);
    left->GetEventHandler()->ProcessEvent(twice);
    EXPECT_EQ(left->GetCount(), 2u);
    wxWindow* ok = dlg.FindWindow(CPathManagerDlg::kOkId);
    guitest::Click(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetSelectedPoints(), (Names{"B"}));
}

}  // namespace
