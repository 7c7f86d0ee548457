// Fuzz entry point: the bytes as a lesson script, played, sought and played again on a host that checks every call.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "appkit/core/KitClock.h"
#include "soccerapp/lessons/LessonHost.h"
#include "soccerapp/lessons/LessonPlayer.h"

namespace {

// Calls abort itself instead of using assert, so the checks also hold in builds that define
// NDEBUG.
void Require(bool holds) {
  if (!holds) std::abort();
}

bool Finite(float v) { return std::isfinite(v); }
// A NaN fails both comparisons and so is refused without a separate finite test.
bool Unit(float v) { return v >= 0 && v <= 1; }

// Every call is checked against the limits LessonHost states; nothing is drawn.
class CHECKING_HOST : public LessonHost {
 public:
  // Frames run from 0 to 299. GetFrameCount hands this number to the player, and GoToFrame and
  // SetPlayRange hold the player to it.
  static constexpr int kFrames = 300;

  void SetLessonText(const std::string&) override {}
  void SetLessonTime(double seconds) override { Require(std::isfinite(seconds)); }
  void SetLessonLength(double seconds) override { Require(std::isfinite(seconds)); }
  void InvalidateView() override {}
  void RunCommand(int id) override {
    // Each range test accepts every id between its two ends, so the check leans on how the command
    // ids are numbered; a new id placed inside a range is accepted without a change here.
    Require((id >= kPlayForward && id <= kStepForward) || id == kQuickForward || id == kQuickBackward ||
            (id >= kWidthVeryThin && id <= kWidthThick));
  }
  void GoToFrame(int frame) override { Require(frame >= 0 && frame < kFrames); }
  // The end frame is inclusive and must lie after the start: 0 to 299 is the widest range
  // accepted, and a range of a single frame aborts.
  void SetPlayRange(int start, int end) override { Require(start >= 0 && start < end && end < kFrames); }
  // These numbers return as limits elsewhere in the class: 1920 x 1040 bounds PlaceFrame and 800 x
  // 600 bounds Mouse. Change them together, or correct calls will abort.
  LESSON_LAYOUT GetLayout() const override { return {{0, 0, 1920, 1040}, 1000, 800, 800, 600}; }
  void PlaceFrame(const LESSON_RECT& r) override {
    Require(r.left == 0 && r.top == 0 && r.width > 0 && r.width <= 1920 && r.height > 0 && r.height <= 1040);
  }
  void PumpPlayStep() override {}
  int GetFrameCount() const override { return kFrames; }
  void ResetDisplay(bool) override {}
  void ToggleLines(bool) override {}
  void ToggleHipLine(bool) override {}
  void ToggleShoulderLine(bool) override {}
  void ToggleCenterOfGravity(bool) override {}
  void ToggleCenterOfGravityProjection(bool) override {}
  void ToggleToolView(bool) override {}
  void GoToStart(bool) override {}
  void GoToEnd(bool) override {}
  void SetContinuous(bool) override {}
  void SetQuickStep(int frames) override { Require(frames >= 1 && frames <= 99); }
  void ShowAnalysisPage(int page, bool) override {
    Require(page == kPageLegs || page == kPagePosture || page == kPageJoints || page == kPageRanges);
  }
  void AddTracePath(int index) override { Require(index >= 0 && index < kTracePointCount); }
  void ToggleGlobalAxis(bool) override {}
  void ToggleTargetLine(bool) override {}
  void SetStandardViewBehind(bool) override {}
  void SetStandardViewRight(bool) override {}
  void SetStandardViewLeft(bool) override {}
  void SetStandardViewFaceOn(bool) override {}
  void SetStandardViewOverhead(bool) override {}
  void SetStandardViewDefault(bool) override {}
  void SetCameraFov(int degrees) override { Require(degrees >= 10 && degrees <= 135); }
  void OrbitCamera(float yaw, float pitch, bool) override { Require(Finite(yaw) && Finite(pitch)); }
  void SetCamera(const LESSON_CAMERA& c) override {
    // The order of the clip distances together with a finite farClip also proves nearClip finite,
    // so it needs no test of its own.
    Require(c.fov >= 10 && c.fov <= 135 && c.nearClip > 0 && c.farClip > c.nearClip && Finite(c.farClip));
    for (const float* v : {c.position, c.direction, c.up}) Require(Finite(v[0]) && Finite(v[1]) && Finite(v[2]));
  }
  void SetInteraction(int mode, int tool, bool active) override {
    Require(mode >= kCameraNone && mode <= kCameraPan && tool >= kToolNone && tool <= kToolFreehand);
    // The answer to IsCameraActive follows the last SetInteraction or mouse-up call, so a script
    // can bring the player to either answer.
    m_active = active;
  }
  bool IsCameraActive() const override { return m_active; }
  void LessonMouseDown(int x, int y, bool) override { Mouse(x, y); }
  void LessonMouseMove(int x, int y, bool) override { Mouse(x, y); }
  void LessonMouseUp(int x, int y, bool) override {
    Mouse(x, y);
    m_active = true;
  }
  void SetBackgroundColor(float r, float g, float b) override { Require(Unit(r) && Unit(g) && Unit(b)); }
  void ClearSketches(bool) override {}
  void DeleteLastEntity(bool) override {}
  void SetSketchColor(float r, float g, float b) override { Require(Unit(r) && Unit(g) && Unit(b)); }
  void SetSketchColorQuiet(float r, float g, float b) override { Require(Unit(r) && Unit(g) && Unit(b)); }
  void SetSketchWidth(float width) override { Require(width > 0 && Finite(width)); }
  void AddSketchEntity(const LESSON_SKETCH& s) override {
    // Points are stored as x y pairs in one flat array: an odd count would be half a point, and
    // fewer than 2 values would be no point at all.
    Require(s.points.size() >= 2 && s.points.size() % 2 == 0 && s.windowSize[0] > 0 && s.windowSize[1] > 0);
    Require(Unit(s.color[0]) && Unit(s.color[1]) && Unit(s.color[2]) && s.width > 0);
    for (const float v : s.points) Require(Finite(v));
  }
  void SetSceneRenderMode(int mode, bool) override { Mode(mode); }
  void SetScenarioRenderMode(int mode, bool) override { Mode(mode); }
  void SetPartRenderMode(const std::string& name, int mode, bool) override {
    Require(!name.empty());
    Mode(mode);
  }
  void SetNamedRenderMode(const std::string& name, int mode, bool) override {
    Require(!name.empty());
    Mode(mode);
  }
  void SetDefaultMode() override {}

 private:
  // The upper bounds are exclusive: in a view of 800 x 600 the last valid position is 799, 599.
  static void Mouse(int x, int y) { Require(x >= 0 && x < 800 && y >= 0 && y < 600); }
  static void Mode(int mode) {
    Require(mode == kModeDefault || mode == kModeInvisible || mode == kModeWireframe || mode == kModeNormal ||
            mode == kModeTextured);
  }
  bool m_active = true;
};

// Plays as the lesson view's ticker does, the clock moving by 100 ms between
// ticks, for a bounded number of ticks.
void Play(CLessonPlayer& player, KitManualClock& clock) {
  // The clock moves only on ticks where Poll answers 0, so one run covers at most 2000 x 100 ms =
  // 200 seconds of lesson time. The bound ends runs on scripts with very late record times.
  for (int tick = 0; tick < 2000; ++tick) {
    const int due = player.Poll();
    if (due < 0) return;
    if (due == 1) {
      player.Execute();
    } else {
      clock.Advance(KitClock::Ms(100));
    }
  }
}

}  // namespace

// The host and the clock are declared before the player because it holds references to both; being
// destroyed in reverse order, they outlive it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CHECKING_HOST host;
  KitManualClock clock;
  CLessonPlayer player(host, clock);
  // Speed 5 gives clamp(5 - 5, 0, 4) x 100 = 0 ms, so the first run plays its records without a
  // lesson delay.
  player.SetSpeed(5);
  player.SetScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // The result is ignored on purpose of coverage: a script with fewer than 2 lines answers -1, and
  // Restart, Poll and Seek must still cope with it.
  player.Load();
  player.Restart();
  Play(player, clock);
  // The times cover the start, a point inside, half the total time, far past the end and before
  // the start. The total is read once, before the first Seek. All of them are finite, so each Seek
  // has to leave the player paused, whatever the script holds.
  for (const double t : {0.0, 2.5, double(player.GetTotalTime()) / 2, 1e9, -1.0}) {
    player.Seek(t);
    if (player.GetState() != CLessonPlayer::kPaused) std::abort();
  }
  // Resume acts only on a paused player, which is the state Seek leaves; the second run therefore
  // starts in mid-lesson with the record that Seek held back.
  player.Seek(1.5);
  player.Resume();
  // Speed 0 gives clamp(5 - 0, 0, 4) x 100 = 400 ms, the longest delay, so this run takes the path
  // where Execute waits on the pacer.
  player.SetSpeed(0);
  Play(player, clock);
  // The run above may have ended at its tick bound with the player still playing or a record under
  // way, so Halt is tried from those states too.
  player.Halt();
  return 0;
}
