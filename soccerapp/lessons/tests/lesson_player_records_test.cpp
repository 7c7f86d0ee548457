// The lesson player's records: what each line asks of the lesson host, bad values skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/core/KitClock.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/tests/lesson_test_support.h"

namespace {

using lesson_test::FAKE_LESSON_HOST;
using CALLS = std::vector<std::string>;

// The host calls of a whole script played to its end, without the lesson
// bar's times.
CALLS Calls(const std::string& script, FAKE_LESSON_HOST& host) {
  // The steps depend on their order: Load reads the script that SetScript has stored, and the
  // player stays stopped until Restart, with Poll answering -1. The result of Load is left
  // unchecked because a script of one line, as in most cases here, makes it answer -1 and still
  // plays.
  KitManualClock clock;
  CLessonPlayer player(host, clock);
  player.SetScript(script);
  player.Load();
  player.Restart();
  // PlayToEnd works on the manual clock, so a lesson of many seconds is played without waiting in
  // real time.
  lesson_test::PlayToEnd(player, clock);
  CALLS calls;
  for (const std::string& call : host.calls) {
    // rfind with position 0 can match at the very start alone, which makes it a prefix test. The
    // bracket is part of the prefix, and SetLessonText calls pass because they differ from both
    // names before it.
    if (call.rfind("SetLessonTime(", 0) != 0 && call.rfind("SetLessonLength(", 0) != 0) calls.push_back(call);
  }
  return calls;
}

// For scripts judged by their calls alone. A test that prepares the display first, or reads
// pumpSteps or display afterwards, passes its own host to the other overload.
CALLS Calls(const std::string& script) {
  FAKE_LESSON_HOST host;
  return Calls(script, host);
}

// One row of a table: a script and the exact host calls it must lead to. An empty list is a real
// expectation, that the record is skipped without asking the host for anything.
struct Case {
  const char* script;
  CALLS calls;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The rows share this one assertion, so the trace is what names the failing script. EXPECT_EQ
    // lets the rows after a failure run too.
    SCOPED_TRACE(c.script);
    // The lists are compared whole, so an extra call or a changed order fails as well as a missing
    // one. Each row gets a new host, and what one script switches on can't leak into the next.
    EXPECT_EQ(Calls(c.script), c.calls);
  }
}

// Brackets and equals signs count as blanks, and keywords match in either case, while the text of
// a TXT keeps the case it was written in. The row with \xff puts a byte above 127 in front of TM;
// such a byte is negative where char is signed, and the line must still be read without a host
// call.
TEST(LessonRecords, BracketAndPlainFormsAndCase) {
  Check({
      {"<BUT PV VIEW=FOV> TM=3.0", {"SetStandardViewRight(1)"}},
      {"but pv view fov tm 3.0", {"SetStandardViewRight(1)"}},
      {"<RDER SC MODE=WFR> TM=1", {"SetSceneRenderMode(3,0)", "SetScenarioRenderMode(3,1)"}},
      // Render-mode names are exact: lower case is mode 0.
      {"rder sc mode wfr tm 1", {"SetSceneRenderMode(0,0)", "SetScenarioRenderMode(0,1)"}},
      {"txt \"lower case key\" tm 1", {"SetLessonText(lower case key)"}},
      // Lines of 2 characters or fewer are no records; "TM" and "DFR" lines do nothing else.
      {"PV\nMO\n\xff"
       "TM 1.0\nDFR 0",
       {}},
      {"<WF> TM=1.0", {}},
      {"XYZ VIEW FOV", {}},
  });
}

// A BR between words becomes a line break: the blank before it stays and the one after it goes.
// Runs of blanks and the signs <, = and > shrink to one blank, so a text can't show those signs. A
// text too short for the cutting, such as "ab", comes out empty.
TEST(LessonRecords, Texts) {
  Check({
      {"<TXT \"two words BR three more words\" TM=1.0>", {"SetLessonText(two words \nthree more words)"}},
      // Fewer than two quotes: everything up to the end of the line, one
      // character cut in front and two at the end.
      {"TXT \"open text TM 1.0", {"SetLessonText(open text TM 1.)"}},
      {"TXT ab", {"SetLessonText()"}},
      {"TXT \"a\" TM 1", {"SetLessonText(a)"}},
      {"TXT \"\" TM 1", {"SetLessonText()"}},
      {"TXT \"many   spaces<=>collapse\"", {"SetLessonText(many spaces collapse)"}},
  });
}

// A record may lead to two calls, and their order need not be that of the line: "MER 30 -10.5 ZOOM
// 60" sets the field of view before it orbits. Incomplete or unknown values drop the whole record:
// CST without MOAC, CST with the unknown SPIN, or RCOL with two of its three numbers.
TEST(LessonRecords, ButtonActions) {
  Check({
      {"BUT MOV ACT=PLAY", {"RunCommand(32790)"}},
      {"BUT MOV ACT=BACK", {"RunCommand(32792)"}},
      {"BUT MOV ACT=PA", {"RunCommand(32791)"}},
      {"BUT MOV ACT=QFD", {"RunCommand(32827)"}},
      {"BUT MOV ACT=QBD", {"RunCommand(32828)"}},
      {"BUT MOV ACT=SFD", {"RunCommand(32795)"}},
      {"BUT MOV ACT=SBD", {"RunCommand(32794)"}},
      {"BUT MOV ACT=FRM FR=134", {"GoToFrame(134)"}},
      {"BUT MOV ACT=PHS PH 0 135", {"SetPlayRange(0,135)"}},
      {"BUT MOV ACT=CN", {"SetContinuous(1)"}},
      {"BUT MOV ACT=NCN", {"SetContinuous(0)"}},
      {"BUT MOV ACT=QPP QP=2", {"SetQuickStep(2)"}},
      {"BUT DIT ITEM=RST", {"ResetDisplay(1)"}},
      {"BUT DIT ITEM=ALIN", {"ToggleLines(1)"}},
      {"BUT DIT ITEM=COG", {"ToggleCenterOfGravity(1)", "ToggleCenterOfGravityProjection(1)"}},
      {"BUT DIT ITEM=HLIN", {"ToggleHipLine(1)"}},
      {"BUT DIT ITEM=SLIN", {"ToggleShoulderLine(1)"}},
      {"BUT DIT ITEM=DAT", {"ToggleGlobalAxis(1)"}},
      {"BUT DIT ITEM=TLIN", {"ToggleTargetLine(1)"}},
      {"BUT PV VIEW=TOO", {"ToggleToolView(1)"}},
      {"BUT PV VIEW=DWV", {"SetStandardViewBehind(1)"}},
      {"BUT PV VIEW=FOV", {"SetStandardViewRight(1)"}},
      {"BUT PV VIEW=BHV", {"SetStandardViewLeft(1)"}},
      {"BUT PV VIEW=FTV", {"SetStandardViewFaceOn(1)"}},
      {"BUT PV VIEW=OHV", {"SetStandardViewOverhead(1)"}},
      {"BUT PV VIEW=SLV", {"SetStandardViewDefault(1)"}},
      {"BUT PP POS=ST", {"GoToStart(1)"}},
      {"BUT PP POS=END", {"GoToEnd(1)"}},
      {"BUT CAM ZOOM=30", {"SetCameraFov(30)"}},
      {"BUT CAM MER 30 10", {"OrbitCamera(30,10,1)"}},
      {"BUT CAM MER 30 -10.5 ZOOM 60", {"SetCameraFov(60)", "OrbitCamera(30,-10.5,1)"}},
      {"BUT CST MMOV=PANXY MDR=ELLI MOAC=MACT", {"SetInteraction(2,3,1)"}},
      {"BUT CST MMOV=ROTXY MDR=FHAN MOAC=DACT", {"SetInteraction(1,4,0)"}},
      {"BUT CST MMOV=NONE MDR=RECT", {}},
      {"BUT CST MMOV=SPIN MDR=RECT MOAC=DACT", {}},
      {"BUT D2D ACT=DALL", {"ClearSketches(1)"}},
      {"BUT D2D ACT=DLAST", {"DeleteLastEntity(1)"}},
      {"BUT D2D ACT=WSZ VTH", {"RunCommand(32918)"}},
      {"BUT D2D ACT=WSZ TH", {"RunCommand(32919)"}},
      {"BUT D2D ACT=WSZ ME", {"RunCommand(32920)"}},
      {"BUT D2D ACT=WSZ THI", {"RunCommand(32921)"}},
      {"BUT D2D ACT=RCOL 1 0.5 0", {"SetSketchColor(1,0.5,0)"}},
      {"BUT D2D ACT=RCOL 1 0.5", {}},
      {"BUT", {}},
      {"BUT MOV", {}},
  });
}

TEST(LessonRecords, MouseDrawsInTheRecordedWindowScaledAndMovesTheCameraAsRecorded) {
  // The frame is 1000 x 800 round an 800 x 600 view on a 1920 x 1040 work
  // area: a recorded 640 x 480 view is height-bound, the frame 1040 high and
  // (1040 - 200) x 640 / 480 + 200 = 1320 wide; both scales 840 / 480.
  FAKE_LESSON_HOST host;
  KitManualClock clock;
  CLessonPlayer player(host, clock);
  // With the scale of 1.75 the point 100,200 becomes 175,350 and 120,220 becomes 210,385. The move
  // to 5000,-7 is held inside the 800 wide view and arrives as 799,0. The RG press runs the same
  // command as ACT=PLAY and passes no point on. The last two lines are skipped: one lacks a
  // coordinate, the other the word POS.
  player.SetScript(
      "RSZ VIEW SZ 640 480\nBUT CST MMOV NONE MDR LINE MOAC DACT\n"
      "MO LF BTN ACT=DOWN POS 100 200\nMO LF BTN ACT=MOVE POS 5000 -7\n"
      "MO LF BTN ACT=UP POS 120 220\nMO LF BTN ACT=DOWN POS 100 200\nMO RG BTN ACT=DOWN POS 1 2\n"
      "MO LF BTN ACT=DOWN POS 100\nMO LF BTN ACT=DOWN 100 200 1");
  player.Load();
  player.Restart();
  lesson_test::PlayToEnd(player, clock);
  // No line has a TM, so the host gets neither a lesson length nor a lesson time, and its list can
  // be compared unfiltered.
  EXPECT_EQ(host.calls, (CALLS{"PlaceFrame(0,0,1320,1040)", "SetInteraction(0,1,0)", "LessonMouseDown(175,350,1)",
                               "LessonMouseMove(799,0,1)", "LessonMouseUp(210,385,1)",
                               // The stroke ended: the camera has the mouse, so the point is as recorded.
                               "LessonMouseDown(100,200,1)", "RunCommand(32790)"}));
  // The scale outlives the stroke. Whether it is applied depends on who has the mouse, which is
  // why the last press above is unscaled although the factor is still 1.75.
  EXPECT_DOUBLE_EQ(player.GetMouseScaleX(), 1.75);
  EXPECT_DOUBLE_EQ(player.GetMouseScaleY(), 1.75);
}

TEST(LessonRecords, FittingTheViewFollowsTheWorkArea) {
  struct Fit {
    const char* script;
    LESSON_RECT workArea;
    const char* place;  // nullptr: not moved
    double scaleX, scaleY;
  };
  // The frame takes 200 more than the view each way (1000 - 800 and 800 - 600). In the narrow case
  // 1000 - 200 leaves a view 800 wide, so it is 800 x 480 / 640 = 600 high, the frame 800 high and
  // the scale 800 / 640 = 1.25. A work area 150 wide is less than the border alone. The third
  // number of a work area is a width, not a right edge: the frame at x 50 is still 1000 wide.
  const Fit fits[] = {
      // Wider work area: height-bound, both scales equal.
      {"RSZ VIEW SZ 640 480", {0, 0, 1920, 1040}, "PlaceFrame(0,0,1320,1040)", 1.75, 1.75},
      // Narrow work area: width-bound, at the work area's corner.
      {"RSZ VIEW SZ 640 480", {50, 30, 1000, 1040}, "PlaceFrame(50,30,1000,800)", 1.25, 1.25},
      // Nothing to fit into: nothing changes.
      {"RSZ VIEW SZ 640 480", {0, 0, 150, 1040}, nullptr, 1, 1},
      {"RSZ VIEW SZ 0 480", {0, 0, 1920, 1040}, nullptr, 1, 1},
      {"RSZ VIEW SZ 640 -4", {0, 0, 1920, 1040}, nullptr, 1, 1},
      {"RSZ VIEW SZ 640", {0, 0, 1920, 1040}, nullptr, 1, 1},
      {"RSZ VIEW SZ nan 480", {0, 0, 1920, 1040}, nullptr, 1, 1},
  };
  for (const Fit& f : fits) {
    SCOPED_TRACE(f.script);
    FAKE_LESSON_HOST host;
    // Must be set before the script plays, since the fit is worked out when the RSZ record is
    // carried out.
    host.layout.workArea = f.workArea;
    KitManualClock clock;
    CLessonPlayer player(host, clock);
    player.SetScript(f.script);
    player.Load();
    player.Restart();
    lesson_test::PlayToEnd(player, clock);
    // A null place expects an empty list: a fit that can't be made must not place the frame at
    // all, not even where it already stands. The scales then keep their starting value of 1.
    EXPECT_EQ(host.calls, f.place ? CALLS{f.place} : CALLS{});
    EXPECT_DOUBLE_EQ(player.GetMouseScaleX(), f.scaleX);
    EXPECT_DOUBLE_EQ(player.GetMouseScaleY(), f.scaleY);
  }
}

// A mode needs something after its name: "RDER SC MODE WFR" asks nothing, while other modes with a
// TM behind them work. For DG pages, ON without a value after ACT closes the page, and OFF closes
// it even with ACT=1. TRAJ with OFF makes no call, so it takes no trace away.
TEST(LessonRecords, RenderDialogAndTraceRecords) {
  Check({
      {"RDER BG X 0.5 0.25 1", {"SetBackgroundColor(0.5,0.25,1)"}},
      {"RDER BG X 0.5 7", {}},
      {"RDER SC MODE GD TM 1", {"SetSceneRenderMode(5,0)", "SetScenarioRenderMode(5,1)"}},
      {"RDER PL MODE TX TM 1", {"SetDefaultMode()"}},
      {"RDER rthigh MODE INV TM 1", {"SetPartRenderMode(rthigh,1,1)"}},
      {"RDER rthigh MODE DEF TM 1", {"SetPartRenderMode(rthigh,0,1)"}},
      {"RDER SC MODE WFR", {}},
      {"<DG AL PAGE ON ACT=1> TM=16.0", {"ShowAnalysisPage(102,1)"}},
      {"DG PO PAGE ON ACT=1", {"ShowAnalysisPage(259,1)"}},
      {"DG JO PAGE ON ACT=1", {"ShowAnalysisPage(260,1)"}},
      {"DG RA PAGE ON ACT=1", {"ShowAnalysisPage(262,1)"}},
      {"<DG AL PAGE OFF ACT=1> TM=19.0", {"ShowAnalysisPage(102,0)"}},
      {"DG AL PAGE ON ACT", {"ShowAnalysisPage(102,0)"}},
      {"DG XX PAGE ON ACT=1", {}},
      {"<TRAJ 4 POINT ON ACT=1> TM=7.0", {"AddTracePath(4)"}},
      {"TRAJ 15 POINT ON ACT=1", {"AddTracePath(15)"}},
      {"TRAJ 4 POINT OFF ACT=1", {}},
  });
}

// Two rules stand side by side. Frames, ranges and trace points out of bounds drop the record,
// while quick step and field of view are moved to the nearest limit, so 500 gives 99 and 5 gives
// 10. Infinity is dropped even where a large number is limited. 1e39 is a finite double but beyond
// the range of a float, and is dropped too.
TEST(LessonRecords, BadValuesAreSkipped) {
  Check({
      // Frames: inside the capture's 300, ranges 0 <= a < b < 300.
      {"BUT MOV ACT=FRM FR=299", {"GoToFrame(299)"}},
      {"BUT MOV ACT=FRM FR=300", {}},
      {"BUT MOV ACT=FRM FR=-1", {}},
      {"BUT MOV ACT=FRM", {}},
      {"BUT MOV ACT=PHS PH 10 10", {}},
      {"BUT MOV ACT=PHS PH 0 300", {}},
      {"BUT MOV ACT=PHS PH -1 20", {}},
      {"BUT MOV ACT=PHS PH 5", {}},
      // Quick step 1..99.
      {"BUT MOV ACT=QPP QP=0", {"SetQuickStep(1)"}},
      {"BUT MOV ACT=QPP QP=500", {"SetQuickStep(99)"}},
      // Field of view 10..135.
      {"BUT CAM ZOOM=5", {"SetCameraFov(10)"}},
      {"BUT CAM ZOOM=99999999999", {"SetCameraFov(135)"}},
      // Not finite, not a number, or not there.
      {"BUT CAM MER nan 10", {}},
      {"BUT CAM MER 10 inf", {}},
      {"BUT CAM MER 10 1e39", {}},
      {"BUT CAM ZOOM=inf", {}},
      {"BUT CAM MER 10", {}},
      {"RDER BG X nan 0 0", {}},
      {"BUT D2D ACT=RCOL 1 -inf 0", {}},
      {"BUT MOV ACT=FRM FR=x12", {}},
      // Leading numbers: a CRLF script's "10.0\r", "12abc".
      {"BUT MOV ACT=FRM FR=12abc", {"GoToFrame(12)"}},
      {"BUT CAM MER 30\r 10\r", {"OrbitCamera(30,10,1)"}},
      // Trace points 0..15.
      {"TRAJ 16 POINT ON ACT=1", {}},
      {"TRAJ -1 POINT ON ACT=1", {}},
      {"TRAJ nan POINT ON ACT=1", {}},
  });
}

TEST(LessonRecords, FrameAdvancesAreBoundedByTheCapture) {
  struct Advance {
    const char* script;
    int steps;
  };
  // The cap is four times the capture's 300 frames, so 2147483647 gives 1200 steps. A count too
  // long for any integer type gives none at all, not the cap.
  const Advance advances[] = {
      {"<BUT MOV ACT=PLAY DFR=40> TM=6.0", 40},
      {"DFR 2147483647", 4 * 300},
      {"DFR 99999999999999999999999", 0},
      {"DFR -5", 0},
      {"DFR nan", 0},
      {"DFR", 0},
  };
  for (const Advance& a : advances) {
    SCOPED_TRACE(a.script);
    FAKE_LESSON_HOST host;
    Calls(a.script, host);
    EXPECT_EQ(host.pumpSteps, a.steps);
  }
}

// A time that is missing or not finite counts as 0. That matters beyond its own record, because a
// record's time decides when the next one falls due.
TEST(LessonRecords, RecordTimesAreReadFromTheirLeadingNumber) {
  struct Time {
    const char* script;
    double recordTime;
  };
  const Time times[] = {
      {"BUT PV VIEW=FOV TM=3.5", 3.5}, {"BUT PV VIEW=FOV TM=10.0\r", 10.0}, {"BUT PV VIEW=FOV TM=nan", 0},
      {"BUT PV VIEW=FOV TM=inf", 0},   {"BUT PV VIEW=FOV TM", 0},
  };
  for (const Time& t : times) {
    SCOPED_TRACE(t.script);
    FAKE_LESSON_HOST host;
    KitManualClock clock;
    CLessonPlayer player(host, clock);
    player.SetScript(t.script);
    player.Load();
    player.Restart();
    // The first record is due at once whatever its TM says, so the clock need not be moved for any
    // of these times.
    ASSERT_EQ(player.Poll(), 1);
    player.Execute();
    EXPECT_EQ(player.GetRecordTime(), t.recordTime);
  }
}

// A snapshot from the reset state, its fields in their order.
TEST(LessonRecords, FullSnapshot) {
  // Fields take their numbers by position. A sketch entry is its kind, a point count n, three
  // colour values, a width, the window's two sizes and then n pairs: "DRA_LINE 2 1 0 0 2 640 480
  // 10 20 30 40" has two points. After the entry with n = 0 the later DRA_LINE is passed over, but
  // reading goes on at TRAJ, where 16 is out of range and dropped.
  FAKE_LESSON_HOST host;
  const CALLS calls = Calls(
      "<GLB MOV PLAY 1 FR 10 5 200 SC WFR E3D ground INV E3D grid GD ALIN COG HLIN SLIN AXI AL PO TLIN TOO "
      "CAM 45 10 20000 0 1000 -3000 0 0 1 0 1 0 DSC 1 0 0 2 BGC 0.1 0.2 0.3 "
      "D2D DRA_LINE 2 1 0 0 2 640 480 10 20 30 40 D2D DRA_ELLIPSE 2 1 0 0 2 0 480 1 2 3 4 "
      "D2D DRA_RECTANGLE 2 0 1 0 3 640 480 5 6 7 8 D2D DRA_FREEHAND 0 1 1 1 1 640 480 "
      "D2D DRA_LINE 2 1 0 0 2 640 480 1 2 3 4 TRAJ 3 TRAJ 16 TRAJ 15 VSZ 640 480> TM=0.0",
      host);
  // The calls follow the order of the fields. The reset comes first without a redraw, and one
  // InvalidateView at the end shows the finished display.
  EXPECT_EQ(calls, (CALLS{
                       "ResetDisplay(0)",
                       "RunCommand(32790)",
                       "SetContinuous(1)",
                       "GoToFrame(10)",
                       "SetPlayRange(5,200)",
                       "SetSceneRenderMode(3,0)",
                       "SetNamedRenderMode(ground,1,0)",
                       "SetNamedRenderMode(grid,5,0)",
                       "ToggleLines(0)",
                       "ToggleCenterOfGravity(0)",
                       "ToggleCenterOfGravityProjection(0)",
                       "ToggleHipLine(0)",
                       "ToggleShoulderLine(0)",
                       "ToggleGlobalAxis(0)",
                       "ShowAnalysisPage(102,1)",
                       "ShowAnalysisPage(259,1)",
                       "ToggleTargetLine(0)",
                       "ToggleToolView(1)",
                       "SetCamera(45,10,20000,0,1000,-3000,0,0,1,0,1,0)",
                       "SetSketchColorQuiet(1,0,0)",
                       "SetSketchWidth(2)",
                       "SetBackgroundColor(0.1,0.2,0.3)",
                       "AddSketchEntity(DRA_LINE,640x480,1,0,0,2:10,20,30,40)",
                       // The ellipse's window is 0 wide: skipped; n = 0 ends the entries.
                       "AddSketchEntity(DRA_RECTANGLE,640x480,0,1,0,3:5,6,7,8)",
                       "AddTracePath(3)",
                       "AddTracePath(15)",
                       "PlaceFrame(0,0,1320,1040)",
                       "InvalidateView()",
                   }));
}

TEST(LessonRecords, SnapshotTogglesStartFromTheResetState) {
  FAKE_LESSON_HOST host;
  // These are set to the opposite of what the snapshot must leave. The reset clears both, ALIN
  // then turns the hip and shoulder lines on, and HLIN turns the hip line off again. Without the
  // reset, cog would stay on.
  host.display.hipLine = host.display.cog = true;  // left over from before
  Calls("GLB ALIN HLIN TM 0", host);
  EXPECT_FALSE(host.display.hipLine);
  EXPECT_TRUE(host.display.shoulderLine);
  EXPECT_FALSE(host.display.cog);
}

TEST(LessonRecords, SnapshotCamerasThatCannotBeSetAreSkipped) {
  // The twelve values are field of view, near, far, then three each for position, direction and
  // up. In the parallel case up is -2 along the direction's axis: opposite sign and another length
  // don't make it usable.
  const char* const bad[] = {
      "GLB CAM 45 0 20000 0 0 0 0 0 1 0 1 0",    // near 0
      "GLB CAM 45 10 10 0 0 0 0 0 1 0 1 0",      // far = near
      "GLB CAM 45 10 20000 0 0 0 0 0 0 0 1 0",   // no direction
      "GLB CAM 45 10 20000 0 0 0 0 0 1 0 0 0",   // no up
      "GLB CAM 45 10 20000 0 0 0 0 1 0 0 -2 0",  // parallel
      "GLB CAM nan 10 20000 0 0 0 0 0 1 0 1 0",  // not a number
      "GLB CAM 45 10 20000 0 0 0 0 0 1 0 1",     // 11 values
  };
  for (const char* script : bad) {
    SCOPED_TRACE(script);
    // Just the camera is dropped; the snapshot still resets and redraws.
    EXPECT_EQ(Calls(script), (CALLS{"ResetDisplay(0)", "InvalidateView()"}));
  }
  // A field of view out of range doesn't spoil the camera: 5 is raised to 10 and 500 lowered to
  // 135, and the other eleven values pass unchanged.
  EXPECT_EQ(Calls("GLB CAM 5 10 20000 0 0 0 0 0 1 0 1 0"),
            (CALLS{"ResetDisplay(0)", "SetCamera(10,10,20000,0,0,0,0,0,1,0,1,0)", "InvalidateView()"}));
  EXPECT_EQ(Calls("GLB CAM 500 10 20000 0 0 0 0 0 1 0 1 0"),
            (CALLS{"ResetDisplay(0)", "SetCamera(135,10,20000,0,0,0,0,0,1,0,1,0)", "InvalidateView()"}));
}

// The count n comes from the script, so it has to be checked against the tokens that are left:
// 1000000 points would need two million numbers where two stand. Fields are also judged one by
// one: "FR 400 0 299" drops the frame and keeps the range, whereas a DSC width of 0 drops its
// colour as well.
TEST(LessonRecords, SnapshotSketchEntriesNeverReadPastTheLine) {
  Check({
      // n beyond the tokens ends the entries; TRAJ still applies.
      {"GLB BGC 0 0 0 D2D DRA_FREEHAND 1000000 1 1 1 1 640 480 1 2 TRAJ 2",
       {"ResetDisplay(0)", "SetBackgroundColor(0,0,0)", "AddTracePath(2)", "InvalidateView()"}},
      {"GLB D2D DRA_LINE 99999999999999999999 1 1 1 1 640 480 1 2", {"ResetDisplay(0)", "InvalidateView()"}},
      {"GLB D2D DRA_LINE 99999999999 1 1 1 1 640 480 1 2", {"ResetDisplay(0)", "InvalidateView()"}},
      // An unreadable point skips its entry only.
      {"GLB D2D DRA_LINE 1 1 1 1 1 640 480 nan 2 D2D DRA_LINE 1 1 1 1 1 640 480 3 4",
       {"ResetDisplay(0)", "AddSketchEntity(DRA_LINE,640x480,1,1,1,1:3,4)", "InvalidateView()"}},
      {"GLB D2D", {"ResetDisplay(0)", "InvalidateView()"}},
      {"GLB FR 400 0 299 VSZ 0 480", {"ResetDisplay(0)", "SetPlayRange(0,299)", "InvalidateView()"}},
      {"GLB MOV PA", {"ResetDisplay(0)", "InvalidateView()"}},
      {"GLB DSC 1 0 0 0", {"ResetDisplay(0)", "InvalidateView()"}},
  });
}

// Snapshot lines due together make one display: one reset, then each
// line's fields; the first line of another kind waits for its turn.
TEST(LessonRecords, SnapshotRunsOnOverDueSnapshotLines) {
  FAKE_LESSON_HOST host;
  KitManualClock clock;
  CLessonPlayer player(host, clock);
  // A record falls due at the time of the one before it. Both first snapshots and the text are
  // therefore due at 0, the last snapshot at 2, and the lesson ends at 3.
  player.SetScript("GLB MOV FRM 0 FR=20 TM 0\nGLB AXI TM 0\nTXT \"next\" TM 2\nGLB TLIN TM 3\n");
  player.Load();
  player.Restart();
  ASSERT_EQ(player.Poll(), 1);
  // One Execute carries out both snapshot lines, with a single SetLessonTime and a single
  // InvalidateView. No clock step is needed, as a new player has no lesson delay.
  player.Execute();
  // The move to frame 20 is made once.
  EXPECT_EQ(host.calls, (CALLS{"SetLessonLength(3)", "SetLessonTime(0)", "ResetDisplay(0)", "GoToFrame(20)",
                               "SetContinuous(0)", "ToggleGlobalAxis(0)", "InvalidateView()"}));
  // The host adds to its list without end, so it is emptied to leave the calls of the next record
  // alone.
  host.calls.clear();
  ASSERT_EQ(player.Poll(), 1);  // the held text, due at once
  player.Execute();
  EXPECT_EQ(host.calls, (CALLS{"SetLessonTime(2)", "SetLessonText(next)"}));
  host.calls.clear();
  // Still playing, but the last snapshot waits for 2, the time of the text just shown.
  EXPECT_EQ(player.Poll(), 0);
  clock.Advance(KitClock::Ms(2000));
  ASSERT_EQ(player.Poll(), 1);
  player.Execute();
  // A snapshot that is not yet followed by a due line ends at once.
  EXPECT_EQ(host.calls, (CALLS{"SetLessonTime(3)", "ResetDisplay(0)", "ToggleTargetLine(0)", "InvalidateView()"}));
  // The last record is done, yet the player isn't stopped: it plays on until that record's own
  // time, 3, has come.
  EXPECT_EQ(player.Poll(), 0);
  clock.Advance(KitClock::Ms(1000));
  // The clock now stands at 3 with no record left, and it is this Poll that stops the player.
  EXPECT_EQ(player.Poll(), -1);
  EXPECT_EQ(player.GetState(), CLessonPlayer::kStopped);
}

}  // namespace
