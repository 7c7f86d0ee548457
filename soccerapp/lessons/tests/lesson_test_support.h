// A lesson host for tests: records every call as text, keeps the display state the calls leave, checks their limits.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "appkit/core/KitClock.h"
#include "soccerapp/lessons/LessonHost.h"
#include "soccerapp/lessons/LessonPlayer.h"

namespace lesson_test {

// Lets tests run a lesson player without a window. The player calls the fake host, whose overrides
// check the arguments, update DISPLAY where the call leaves something visible, and append one line
// to calls, with numbers written by Num (so 3.0 becomes "3") and flags by B. Tests can then
// compare either the exact sequence of calls or just the resulting display. PlayToEnd supplies the
// time: it polls the player and moves the manual clock itself, so no real waiting takes place.
inline std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

inline std::string B(bool v) { return v ? "1" : "0"; }

// What the calls have left on the display, as a user would see it.
struct DISPLAY {
  std::string text;
  int frame = 0;
  // The end is the last frame index of the host's default 300 frames; a test that changes frames
  // has to set the range as well.
  int rangeStart = 0, rangeEnd = 299;
  std::string standardView = "Right";
  bool hipLine = false, shoulderLine = false, cog = false, cogProjection = false;
  bool axes = false, targetLine = false, toolView = false, continuous = true;
  int sceneMode = 6, scenarioMode = 3;
  int fov = 45;
  int playCommand = LessonHost::kPause;
  int sketches = 0;
  int quickStep = 3;
  std::vector<int> traces;
  // SetCamera replaces this text while OrbitCamera appends to it, so the order of orbits after a
  // camera was set stays visible.
  std::string camera;
  // The shown page's number as text, empty when no page is shown.
  std::string analysisPage;
  float background[3] = {0.1f, 0.61f, 0.91f};

  // Compares every member, the background array element by element, so a field added to DISPLAY
  // takes part in comparisons without further work.
  bool operator==(const DISPLAY&) const = default;
};

// Frames 300; a work area of 1920 x 1040 at (0, 0); a frame of 1000 x 800
// around a view of 800 x 600. Each call is checked against the limits
// LessonHost states (a failure names the call).
class FAKE_LESSON_HOST : public LessonHost {
 public:
  std::vector<std::string> calls;
  DISPLAY display;
  int frames = 300;
  LESSON_LAYOUT layout{{0, 0, 1920, 1040}, 1000, 800, 800, 600};
  // False while a sketch tool has the mouse; LessonMouseUp reads it to tell a stroke from a camera
  // drag.
  bool cameraActive = true;
  int pumpSteps = 0;
  // Kept outside DISPLAY, so two displays can be equal although their lessons stand at different
  // times.
  double lessonTime = 0, lessonLength = 0;

  void SetLessonText(const std::string& text) override {
    display.text = text;
    Record("SetLessonText(" + text + ")");
  }
  void SetLessonTime(double seconds) override {
    lessonTime = seconds;
    Record("SetLessonTime(" + Num(seconds) + ")");
  }
  void SetLessonLength(double seconds) override {
    lessonLength = seconds;
    Record("SetLessonLength(" + Num(seconds) + ")");
  }
  void InvalidateView() override { Record("InvalidateView()"); }
  void RunCommand(int id) override {
    // Both tests are range checks, so they rely on the ids of each group being numbered without
    // foreign ids in between. A width command passes and is recorded but leaves DISPLAY unchanged.
    const bool play = id >= kPlayForward && id <= kQuickBackward;
    const bool width = id >= kWidthVeryThin && id <= kWidthThick;
    EXPECT_TRUE(play || width) << id;
    if (play) display.playCommand = id;
    Record("RunCommand(" + std::to_string(id) + ")");
  }
  void GoToFrame(int frame) override {
    // EXPECT does not return: a frame out of range marks the test as failed, yet is still stored
    // and recorded.
    EXPECT_TRUE(frame >= 0 && frame < frames) << frame;
    display.frame = frame;
    Record("GoToFrame(" + std::to_string(frame) + ")");
  }
  void SetPlayRange(int start, int end) override {
    // The range needs at least two frames, since start must be below end; with 300 frames the
    // largest valid pair ends at 299.
    EXPECT_TRUE(start >= 0 && start < end && end < frames) << start << " " << end;
    display.rangeStart = start;
    display.rangeEnd = end;
    Record("SetPlayRange(" + std::to_string(start) + "," + std::to_string(end) + ")");
  }
  LESSON_LAYOUT GetLayout() const override { return layout; }
  void PlaceFrame(const LESSON_RECT& r) override {
    EXPECT_TRUE(r.width > 0 && r.height > 0);
    Record("PlaceFrame(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + ")");
  }
  void PumpPlayStep() override {
    ++pumpSteps;
    // Just plain forward play moves the frame, by one per step, and it halts at the end of the
    // range without wrapping, even when continuous is set. The other play commands add to
    // pumpSteps alone.
    if (display.playCommand == kPlayForward && display.frame < display.rangeEnd) ++display.frame;
    // Counted, not recorded: a "DFR" makes hundreds.
  }
  int GetFrameCount() const override { return frames; }
  void ResetDisplay(bool redraw) override {
    // The copy is needed because the text, the play range and the play command survive a reset.
    // All other fields return to their defaults, and the frame goes to the start of the kept
    // range, not to 0.
    const DISPLAY old = display;
    display = DISPLAY();
    display.text = old.text;
    display.rangeStart = old.rangeStart;
    display.rangeEnd = old.rangeEnd;
    display.frame = old.rangeStart;
    display.playCommand = old.playCommand;
    Record("ResetDisplay(" + B(redraw) + ")");
  }
  void ToggleLines(bool redraw) override {
    // Lines come on only if both are off. With the hip line on and the shoulder line off, show is
    // false and both end up off, which differs from toggling each one.
    const bool show = !display.hipLine && !display.shoulderLine;
    display.hipLine = display.shoulderLine = show;
    Record("ToggleLines(" + B(redraw) + ")");
  }
  void ToggleHipLine(bool redraw) override {
    display.hipLine = !display.hipLine;
    Record("ToggleHipLine(" + B(redraw) + ")");
  }
  void ToggleShoulderLine(bool redraw) override {
    display.shoulderLine = !display.shoulderLine;
    Record("ToggleShoulderLine(" + B(redraw) + ")");
  }
  void ToggleCenterOfGravity(bool redraw) override {
    display.cog = !display.cog;
    Record("ToggleCenterOfGravity(" + B(redraw) + ")");
  }
  void ToggleCenterOfGravityProjection(bool redraw) override {
    display.cogProjection = !display.cogProjection;
    Record("ToggleCenterOfGravityProjection(" + B(redraw) + ")");
  }
  void ToggleToolView(bool redraw) override {
    display.toolView = !display.toolView;
    Record("ToggleToolView(" + B(redraw) + ")");
  }
  void GoToStart(bool redraw) override {
    // Start means the start of the play range, and playing pauses there.
    display.frame = display.rangeStart;
    display.playCommand = kPause;
    Record("GoToStart(" + B(redraw) + ")");
  }
  void GoToEnd(bool redraw) override {
    // This is the last frame of the whole motion, whatever the play range is: 299 for 300 frames
    // even if the range ends at 100.
    display.frame = frames - 1;
    display.playCommand = kPause;
    Record("GoToEnd(" + B(redraw) + ")");
  }
  void SetContinuous(bool on) override {
    display.continuous = on;
    Record("SetContinuous(" + B(on) + ")");
  }
  void SetQuickStep(int step) override {
    EXPECT_TRUE(step >= 1 && step <= 99) << step;
    display.quickStep = step;
    Record("SetQuickStep(" + std::to_string(step) + ")");
  }
  void ShowAnalysisPage(int page, bool show) override {
    EXPECT_TRUE(page == kPageLegs || page == kPagePosture || page == kPageJoints || page == kPageRanges) << page;
    // One page is held at a time: showing a second replaces the first, and hiding clears the field
    // whichever page number is passed.
    display.analysisPage = show ? std::to_string(page) : "";
    Record("ShowAnalysisPage(" + std::to_string(page) + "," + B(show) + ")");
  }
  void AddTracePath(int index) override {
    EXPECT_TRUE(index >= 0 && index < kTracePointCount) << index;
    // Traces keep the order of the calls, and the same index added twice appears twice.
    display.traces.push_back(index);
    Record("AddTracePath(" + std::to_string(index) + ")");
  }
  void ToggleGlobalAxis(bool update) override {
    display.axes = !display.axes;
    Record("ToggleGlobalAxis(" + B(update) + ")");
  }
  void ToggleTargetLine(bool update) override {
    display.targetLine = !display.targetLine;
    Record("ToggleTargetLine(" + B(update) + ")");
  }
  void SetStandardViewBehind(bool redraw) override { StandardView("Behind", redraw); }
  void SetStandardViewRight(bool redraw) override { StandardView("Right", redraw); }
  void SetStandardViewLeft(bool redraw) override { StandardView("Left", redraw); }
  void SetStandardViewFaceOn(bool redraw) override { StandardView("FaceOn", redraw); }
  void SetStandardViewOverhead(bool redraw) override { StandardView("Overhead", redraw); }
  void SetStandardViewDefault(bool update) override { StandardView("Default", update); }
  void SetCameraFov(int degrees) override {
    EXPECT_TRUE(degrees >= 10 && degrees <= 135) << degrees;
    display.fov = degrees;
    Record("SetCameraFov(" + std::to_string(degrees) + ")");
  }
  void OrbitCamera(float yaw, float pitch, bool redraw) override {
    display.camera += "orbit " + Num(yaw) + " " + Num(pitch) + ";";
    Record("OrbitCamera(" + Num(yaw) + "," + Num(pitch) + "," + B(redraw) + ")");
  }
  void SetCamera(const LESSON_CAMERA& c) override {
    EXPECT_TRUE(c.fov >= 10 && c.fov <= 135 && c.nearClip > 0 && c.farClip > c.nearClip);
    std::string text = Num(c.fov) + "," + Num(c.nearClip) + "," + Num(c.farClip);
    // Position, direction and up follow the three lens values, so the text holds twelve numbers
    // separated by commas.
    for (const float* v : {c.position, c.direction, c.up}) {
      for (int i = 0; i < 3; ++i) text += "," + Num(v[i]);
    }
    display.camera = text;
    // The cast cuts off the fraction, so 45.9 is kept as 45 here while the camera text still shows
    // 45.9.
    display.fov = int(c.fov);
    Record("SetCamera(" + text + ")");
  }
  void SetInteraction(int mode, int tool, bool active) override {
    cameraActive = active;
    Record("SetInteraction(" + std::to_string(mode) + "," + std::to_string(tool) + "," + B(active) + ")");
  }
  bool IsCameraActive() const override { return cameraActive; }
  void LessonMouseDown(int x, int y, bool redraw) override { Mouse("LessonMouseDown", x, y, redraw); }
  void LessonMouseMove(int x, int y, bool redraw) override { Mouse("LessonMouseMove", x, y, redraw); }
  void LessonMouseUp(int x, int y, bool redraw) override {
    // A stroke ends at the release: the camera has the mouse again.
    if (!cameraActive) ++display.sketches;
    cameraActive = true;
    Mouse("LessonMouseUp", x, y, redraw);
  }
  void SetBackgroundColor(float r, float g, float b) override {
    display.background[0] = r;
    display.background[1] = g;
    display.background[2] = b;
    Record("SetBackgroundColor(" + Num(r) + "," + Num(g) + "," + Num(b) + ")");
  }
  void ClearSketches(bool redraw) override {
    display.sketches = 0;
    Record("ClearSketches(" + B(redraw) + ")");
  }
  void DeleteLastEntity(bool redraw) override {
    // Deleting with nothing drawn is allowed: the call is recorded and the count stays at 0.
    if (display.sketches > 0) --display.sketches;
    Record("DeleteLastEntity(" + B(redraw) + ")");
  }
  void SetSketchColor(float r, float g, float b) override {
    Record("SetSketchColor(" + Num(r) + "," + Num(g) + "," + Num(b) + ")");
  }
  void SetSketchColorQuiet(float r, float g, float b) override {
    Record("SetSketchColorQuiet(" + Num(r) + "," + Num(g) + "," + Num(b) + ")");
  }
  void SetSketchWidth(float width) override {
    EXPECT_GT(width, 0);
    Record("SetSketchWidth(" + Num(width) + ")");
  }
  void AddSketchEntity(const LESSON_SKETCH& s) override {
    // Points are a flat list of x, y pairs, hence the even count and at least one pair. The window
    // size must be positive on both axes.
    EXPECT_TRUE(s.points.size() >= 2 && s.points.size() % 2 == 0 && s.windowSize[0] > 0 && s.windowSize[1] > 0);
    ++display.sketches;
    std::string text = s.typeName + "," + Num(s.windowSize[0]) + "x" + Num(s.windowSize[1]) + "," + Num(s.color[0]) +
                       "," + Num(s.color[1]) + "," + Num(s.color[2]) + "," + Num(s.width) + ":";
    for (std::size_t i = 0; i < s.points.size(); ++i) text += (i ? "," : "") + Num(s.points[i]);
    Record("AddSketchEntity(" + text + ")");
  }
  void SetSceneRenderMode(int mode, bool update) override {
    display.sceneMode = mode;
    Record("SetSceneRenderMode(" + std::to_string(mode) + "," + B(update) + ")");
  }
  void SetScenarioRenderMode(int mode, bool update) override {
    display.scenarioMode = mode;
    Record("SetScenarioRenderMode(" + std::to_string(mode) + "," + B(update) + ")");
  }
  void SetPartRenderMode(const std::string& name, int mode, bool update) override {
    Record("SetPartRenderMode(" + name + "," + std::to_string(mode) + "," + B(update) + ")");
  }
  void SetNamedRenderMode(const std::string& name, int mode, bool update) override {
    Record("SetNamedRenderMode(" + name + "," + std::to_string(mode) + "," + B(update) + ")");
  }
  void SetDefaultMode() override {
    // Gives scene mode 5, while a fresh or reset DISPLAY has 6, so the two calls leave different
    // displays.
    display.sceneMode = 5;
    Record("SetDefaultMode()");
  }

 private:
  void Record(const std::string& call) { calls.push_back(call); }
  // The one name serves both the state and the recorded call: "Left" is stored as the view and
  // recorded as "SetStandardViewLeft(1)" when redraw is true.
  void StandardView(const char* name, bool redraw) {
    display.standardView = name;
    Record(std::string("SetStandardView") + name + "(" + B(redraw) + ")");
  }
  void Mouse(const char* what, int x, int y, bool redraw) {
    // Positions are view pixels counted from 0, so in the default view of 800 x 600 the last valid
    // point is 799,599.
    EXPECT_TRUE(x >= 0 && x < layout.viewWidth && y >= 0 && y < layout.viewHeight) << x << "," << y;
    Record(std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + "," + B(redraw) + ")");
  }
};

// Plays the loaded lesson to its end as the lesson view's ticker does: a due
// record is carried out (the clock moved on by each wait of its lesson
// delay), otherwise the clock moves on by tick. Returns the number of
// records carried out; stops after maxTicks ticks.
inline int PlayToEnd(CLessonPlayer& player, KitManualClock& clock, KitClock::Ms tick = KitClock::Ms(50),
                     int maxTicks = 100000) {
  int records = 0;
  // Each pass counts against maxTicks, whether it executes a record, waits or idles, so a lesson
  // that never finishes still ends the loop.
  for (int ticks = 0; ticks < maxTicks; ++ticks) {
    // Negative means the lesson is over, 1 that a record is due, and anything else that its time
    // has not come.
    const int due = player.Poll();
    if (due < 0) break;
    if (due == 1) {
      if (player.Execute() == 1) {
        ++records;
      } else {
        // Any result but 1 is taken as a wait: the record is not counted, and the clock jumps by
        // the time left so that a later pass can go on. Nothing else in this branch moves time
        // forward.
        clock.Advance(player.GetTimeLeft());
      }
    } else {
      clock.Advance(tick);
    }
  }
  return records;
}

}  // namespace lesson_test
