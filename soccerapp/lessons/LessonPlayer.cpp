// CLessonPlayer: the lesson clock, the timing rule, seeking and every record kind of a lesson script.
#include "soccerapp/lessons/LessonPlayer.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/vector3.h"
#include "soccerapp/lessons/LessonHost.h"

namespace {

// Plays a lesson script as a series of timed lines. Poll decides whether the next line is due and
// loads it into m_reader; Execute, called again until it returns 1, carries the line out on the
// host and takes its "TM" value as the time the following line waits for. m_hold marks a line that
// is loaded but not yet carried out, so it is handed out again instead of being skipped. Seek runs
// the same Execute from the first line with m_seekTime set and m_redraw off, then leaves the
// lesson paused at the line it reached.
constexpr char kSeparators[] = " \n<>\t=";
// Field of view of a lesson camera, degrees.
constexpr int kMinFov = 10;
constexpr int kMaxFov = 135;
// Quick-play step, frames.
constexpr int kMinQuickStep = 1;
constexpr int kMaxQuickStep = 99;
// "DFR" advances at most this many times the capture's frames.
constexpr long long kMostFramePasses = 4;

struct WORD_VALUE {
  const char* word;
  int value;
};

// The value of word in table (compared without case); nullopt when absent.
template <std::size_t N>
std::optional<int> Lookup(const WORD_VALUE (&table)[N], std::string_view word) {
  for (const WORD_VALUE& entry : table) {
    if (ScriptWordIs(word, entry.word)) return entry.value;
  }
  return std::nullopt;
}

constexpr WORD_VALUE kPlayCommands[] = {
    {"PLAY", LessonHost::kPlayForward}, {"BACK", LessonHost::kPlayBackward}, {"PA", LessonHost::kPause},
    {"QFD", LessonHost::kQuickForward}, {"QBD", LessonHost::kQuickBackward}, {"SFD", LessonHost::kStepForward},
    {"SBD", LessonHost::kStepBackward},
};
constexpr WORD_VALUE kAnalysisPages[] = {
    {"AL", LessonHost::kPageLegs},
    {"PO", LessonHost::kPagePosture},
    {"JO", LessonHost::kPageJoints},
    {"RA", LessonHost::kPageRanges},
};
constexpr WORD_VALUE kSketchWidths[] = {
    {"VTH", LessonHost::kWidthVeryThin},
    {"TH", LessonHost::kWidthThin},
    {"ME", LessonHost::kWidthMedium},
    {"THI", LessonHost::kWidthThick},
};
constexpr WORD_VALUE kCameraModes[] = {
    {"NONE", LessonHost::kCameraNone}, {"ROTXY", LessonHost::kCameraRotate}, {"PANXY", LessonHost::kCameraPan}};
constexpr WORD_VALUE kDrawTools[] = {{"NONE", LessonHost::kToolNone},
                                     {"LINE", LessonHost::kToolLine},
                                     {"RECT", LessonHost::kToolRectangle},
                                     {"ELLI", LessonHost::kToolEllipse},
                                     {"FHAN", LessonHost::kToolFreehand}};
constexpr WORD_VALUE kCameraFlags[] = {{"DACT", 0}, {"MACT", 1}};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The camera of a snapshot's 12 values (fov, near, far, position, direction,
// up), or nullopt when it cannot be set: near <= 0, far <= near, a zero
// direction or up vector, or the two parallel. The field of view is clamped.
std::optional<LESSON_CAMERA> CameraFrom(const float v[12]) {
  LESSON_CAMERA camera;
  camera.fov = std::clamp(v[0], float(kMinFov), float(kMaxFov));
  camera.nearClip = v[1];
  camera.farClip = v[2];
  // Written as negated comparisons so that a NaN would be refused as well.
  if (!(camera.nearClip > 0) || !(camera.farClip > camera.nearClip)) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    camera.position[i] = v[3 + i];
    camera.direction[i] = v[6 + i];
    camera.up[i] = v[9 + i];
  }
  const VECTOR3 d{camera.direction[0], camera.direction[1], camera.direction[2]};
  const VECTOR3 u{camera.up[0], camera.up[1], camera.up[2]};
  const double dd = Dot(d, d), uu = Dot(u, u);
  const VECTOR3 c = Cross(d, u);
  // |d x u| = |d| |u| sin(angle): parallel below a millionth of a radian.
  if (!(dd > 0) || !(uu > 0) || !(Dot(c, c) > 1e-12 * dd * uu)) return std::nullopt;
  return camera;
}

}  // namespace

// Reads the number at the start of the token and ignores what follows: "12abc" gives 12, "1.5"
// gives 1. No digits at the start, a leading "+" or a value beyond 64 bits gives nullopt.
std::optional<long long> LeadingInteger(std::string_view token) {
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::optional<float> LeadingFloat(std::string_view token) {
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The number is parsed as a double, so "inf", "nan" and a value such as 1e300 are refused here,
  // before the cast to float, which could not represent them as finite values.
  if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return std::nullopt;
  return float(value);
}

// Unlike the script words compared through ScriptWordIs, these names must match in case too: "gd"
// gives the default mode, just as an unknown name does.
int RenderModeFromName(std::string_view name) {
  if (name == "WFR") return LessonHost::kModeWireframe;
  if (name == "INV") return LessonHost::kModeInvisible;
  if (name == "GD") return LessonHost::kModeNormal;
  if (name == "TX") return LessonHost::kModeTextured;
  return LessonHost::kModeDefault;
}

CLessonPlayer::CLessonPlayer(LessonHost& host, KitClock& clock)
    : m_host(host), m_ownPacer(&clock), m_pacer(m_ownPacer), m_stopwatch(&clock) {
  m_reader.SetSeparators(kSeparators);
}

// The stopwatch takes the clock of the caller's pacer, so the delays and the lesson time count on
// the same clock.
CLessonPlayer::CLessonPlayer(LessonHost& host, PLAY_PACER& pacer)
    : m_host(host), m_pacer(pacer), m_stopwatch(&pacer.GetClock()) {
  m_reader.SetSeparators(kSeparators);
}

// An empty script leaves the earlier one in place. The text is only stored here; Load opens it in
// the reader.
void CLessonPlayer::SetScript(std::string_view script) {
  if (!script.empty()) m_script = script;
}

// Returns -1 for a script of fewer than two lines. The state is left alone, so loading does not by
// itself start a stopped lesson; Restart does.
int CLessonPlayer::Load() {
  EndRecord();
  m_reader.Open(m_script);
  m_hold = false;
  const int lines = m_reader.GetLineCount();
  if (lines < 2) return -1;
  m_reader.SetLine(lines - 1);
  m_reader.NextLine();
  if (const std::string* value = m_reader.ValueAfter("TM")) {
    if (const std::optional<float> total = LeadingFloat(*value)) {
      m_totalTime = *total;
      m_host.SetLessonLength(m_totalTime);
    }
  }
  m_reader.SetLine(0);
  m_stopwatch.Start();
  return 1;
}

void CLessonPlayer::Restart() {
  EndRecord();
  m_clockBase = 0;
  m_recordTime = 0;
  m_stopwatch.Start();
  CloseNarration();
  m_reader.SetLine(0);
  m_hold = false;
  m_state = kPlaying;
}

// The clock is set to the time the next line waits for, not to the moment of the pause. With a
// line due at 4.0 and a pause at 3.2, the clock reads 4.0, and after Resume that line is due at
// once.
int CLessonPlayer::Pause() {
  if (m_state != kPlaying) return 0;
  m_clockBase = m_recordTime;
  m_state = kPaused;
  return 1;
}

int CLessonPlayer::Resume() {
  if (m_state != kPaused) return 0;
  m_stopwatch.Start();
  m_state = kPlaying;
  return 1;
}

// Stops and sets the shown time back to 0, but leaves the narration and the reader's position
// alone. Halt is the counterpart that closes the narration and keeps the shown time.
void CLessonPlayer::Reset() {
  EndRecord();
  m_state = kStopped;
  m_host.SetLessonTime(0.0);
  m_recordTime = 0;
}

void CLessonPlayer::Halt() {
  EndRecord();
  m_state = kStopped;
  CloseNarration();
}

// Time since the last Start of the stopwatch plus m_clockBase, the lesson time already covered by
// then. While paused the stopwatch is not consulted, so the time spent in the pause does not
// count.
double CLessonPlayer::GetClock() {
  if (m_state == kPaused) return m_clockBase;
  m_stopwatch.Stop();
  return m_stopwatch.GetSeconds() + m_clockBase;
}

bool CLessonPlayer::IsDue() {
  // A seek compares script time with its target and ignores the clock, so the lines before the
  // target are due without any waiting.
  if (m_seekTime) return m_recordTime < *m_seekTime;
  return GetClock() >= m_recordTime;
}

// A held line counts as loaded and the reader does not advance. The flag stays set, so the caller
// has to clear m_hold when it takes the line.
bool CLessonPlayer::LoadLine() { return m_hold || m_reader.NextLine() == 1; }

// 1 means a line is ready for Execute, 0 that there is nothing to do yet, -1 that the lesson has
// stopped, which also happens when the lines run out. A record in progress keeps answering 1, so
// Execute is called until it finishes.
int CLessonPlayer::Poll() {
  if (m_state == kPaused) return 0;
  if (m_state == kStopped) return -1;
  if (m_inRecord) return 1;
  if (!IsDue()) return 0;
  if (!LoadLine()) {
    m_state = kStopped;
    return -1;
  }
  // "WF" waits for the narration: the line is held and looked at again on each Poll until
  // m_narrationOpen is false. Execute has no branch for it, so after that only the line's frames
  // and time take effect.
  if (TokenIs(0, "WF") && m_narrationOpen) {
    m_hold = true;
    return 0;
  }
  m_hold = false;
  return 1;
}

// True when a wait has begun, and then the caller must return and be called again. With no delay
// set, or during a seek, there is no wait and the caller goes straight on.
bool CLessonPlayer::StartDelay() {
  if (m_delayMs <= 0 || m_seekTime) return false;
  m_pacer.StartWait(KitClock::Ms(m_delayMs));
  m_waiting = true;
  return true;
}

void CLessonPlayer::EndRecord() {
  m_inRecord = false;
  m_waiting = false;
  m_framesLeft = 0;
  m_frameWaited = false;
}

// Can be left and entered again: 0 asks for another call, 1 means the record is done. With a delay
// set and "DFR 2" there are three waits, one before the record and one before each frame. If each
// wait has run out by the next call, four calls return 0, 0, 0 and 1.
int CLessonPlayer::Execute() {
  if (m_waiting) {
    if (m_pacer.CalcTimeLeft().count() > 0) return 0;
    m_waiting = false;
  }
  if (!m_inRecord) {
    m_inRecord = true;
    m_frameWaited = false;
    m_framesLeft = 0;
    if (const std::optional<long long> passes = IntAfter("DFR")) {
      // Without a delay the frames show one after another inside the
      // record: a huge count would hold the program.
      const long long most = kMostFramePasses * std::max(0, m_host.GetFrameCount());
      // With a capture of 100 frames, "DFR 1000" becomes 400 and a negative count becomes 0.
      m_framesLeft = std::clamp(*passes, 0LL, most);
    }
    if (StartDelay()) return 0;
  }
  while (m_framesLeft > 0) {
    // m_frameWaited remembers across calls that this frame's wait has been started; without it
    // each new call would start the wait again and the frame would never show.
    if (!m_frameWaited) {
      m_frameWaited = true;
      if (StartDelay()) return 0;
    }
    m_frameWaited = false;
    --m_framesLeft;
    m_host.PumpPlayStep();
  }
  // Must come before the line is carried out: ExecuteSnapshot calls Poll, which answers 1 without
  // loading a new line while m_inRecord is set, so its loop would apply the same line for ever.
  EndRecord();
  if (const std::string* value = m_reader.ValueAfter("TM")) {
    if (const std::optional<float> time = LeadingFloat(*value)) {
      // From here on this is the time the next line waits for. A line without a readable "TM"
      // leaves it unchanged, so the next line is due right away.
      m_recordTime = *time;
      if (m_redraw) m_host.SetLessonTime(m_recordTime);
    }
  }
  if (m_reader.GetTokenCount() == 0) return 1;
  if (TokenIs(0, "BUT")) {
    ExecuteButton();
  } else if (TokenIs(0, "MO")) {
    ExecuteMouse();
  } else if (TokenIs(0, "RSZ")) {
    const int size = m_reader.IndexOf("SZ");
    // Without "SZ" the index is negative and these reads land on unrelated tokens; the size >= 0
    // test below discards them. The same pattern is used for other keys.
    const std::optional<float> w = FloatAt(size + 1), h = FloatAt(size + 2);
    if (size >= 0 && w && h && *w > 0 && *h > 0) FitView(*w, *h, true);
  } else if (TokenIs(0, "GLB")) {
    ExecuteSnapshot();
  } else if (TokenIs(0, "RDER")) {
    ExecuteRender();
  } else if (TokenIs(0, "DG")) {
    ExecuteDialog();
  } else if (TokenIs(0, "TRAJ")) {
    ExecuteTrace();
  } else if (TokenIs(0, "TXT")) {
    ExecuteText();
  }
  return 1;
}

// The second word picks the group of controls, and a key within the line picks the control.
// Unknown words do nothing. Commands that take m_redraw stay quiet during a seek, which redraws
// once at its end.
void CLessonPlayer::ExecuteButton() {
  if (m_reader.GetTokenCount() < 2) return;
  if (TokenIs(1, "MOV")) {
    if (const std::string* action = m_reader.ValueAfter("ACT")) PlayAction(*action);
  } else if (TokenIs(1, "DIT")) {
    const std::string* item = m_reader.ValueAfter("ITEM");
    if (item == nullptr) return;
    if (ScriptWordIs(*item, "RST")) {
      m_host.ResetDisplay(m_redraw);
    } else if (ScriptWordIs(*item, "ALIN")) {
      m_host.ToggleLines(m_redraw);
    } else if (ScriptWordIs(*item, "COG")) {
      m_host.ToggleCenterOfGravity(m_redraw);
      m_host.ToggleCenterOfGravityProjection(m_redraw);
    } else if (ScriptWordIs(*item, "HLIN")) {
      m_host.ToggleHipLine(m_redraw);
    } else if (ScriptWordIs(*item, "SLIN")) {
      m_host.ToggleShoulderLine(m_redraw);
    } else if (ScriptWordIs(*item, "DAT")) {
      m_host.ToggleGlobalAxis(m_redraw);
    } else if (ScriptWordIs(*item, "TLIN")) {
      m_host.ToggleTargetLine(m_redraw);
    }
  } else if (TokenIs(1, "PV")) {
    const std::string* view = m_reader.ValueAfter("VIEW");
    if (view == nullptr) return;
    if (ScriptWordIs(*view, "TOO")) {
      m_host.ToggleToolView(m_redraw);
    } else if (ScriptWordIs(*view, "DWV")) {
      m_host.SetStandardViewBehind(m_redraw);
    } else if (ScriptWordIs(*view, "FOV")) {
      m_host.SetStandardViewRight(m_redraw);
    } else if (ScriptWordIs(*view, "BHV")) {
      m_host.SetStandardViewLeft(m_redraw);
    } else if (ScriptWordIs(*view, "FTV")) {
      m_host.SetStandardViewFaceOn(m_redraw);
    } else if (ScriptWordIs(*view, "OHV")) {
      m_host.SetStandardViewOverhead(m_redraw);
    } else if (ScriptWordIs(*view, "SLV")) {
      m_host.SetStandardViewDefault(m_redraw);
    }
  } else if (TokenIs(1, "PP")) {
    // The Play > Positions commands, redrawn as the commands are.
    const std::string* position = m_reader.ValueAfter("POS");
    if (position == nullptr) return;
    if (ScriptWordIs(*position, "ST")) {
      m_host.GoToStart(true);
    } else if (ScriptWordIs(*position, "END")) {
      m_host.GoToEnd(true);
    }
  } else if (TokenIs(1, "CAM")) {
    if (const std::optional<long long> fov = IntAfter("ZOOM")) {
      // Clamped as a 64-bit value before the cast, so a huge number ends at the limit instead of
      // wrapping: 200 gives 135. "ZOOM" and "MER" are read independently, and a line may carry
      // both.
      m_host.SetCameraFov(int(std::clamp(*fov, (long long)kMinFov, (long long)kMaxFov)));
    }
    const int orbit = m_reader.IndexOf("MER");
    const std::optional<float> yaw = FloatAt(orbit + 1), pitch = FloatAt(orbit + 2);
    if (orbit >= 0 && yaw && pitch) m_host.OrbitCamera(*yaw, *pitch, m_redraw);
  } else if (TokenIs(1, "CST")) {
    // All three words needed: a mode, a tool and a camera flag.
    const std::string* mode = m_reader.ValueAfter("MMOV");
    const std::string* tool = m_reader.ValueAfter("MDR");
    const std::string* flag = m_reader.ValueAfter("MOAC");
    if (mode == nullptr || tool == nullptr || flag == nullptr) return;
    const std::optional<int> m = Lookup(kCameraModes, *mode), t = Lookup(kDrawTools, *tool),
                             f = Lookup(kCameraFlags, *flag);
    if (m && t && f) m_host.SetInteraction(*m, *t, *f == 1);
  } else if (TokenIs(1, "D2D")) {
    const std::string* action = m_reader.ValueAfter("ACT");
    if (action == nullptr) return;
    if (ScriptWordIs(*action, "DALL")) {
      m_host.ClearSketches(m_redraw);
    } else if (ScriptWordIs(*action, "DLAST")) {
      m_host.DeleteLastEntity(m_redraw);
    } else if (ScriptWordIs(*action, "WSZ")) {
      // The action word is also the key of its own value: in "ACT WSZ TH" the width is the word
      // after "WSZ". "RCOL" below works the same way with three numbers.
      const std::string* width = m_reader.ValueAfter("WSZ");
      if (width == nullptr) return;
      if (const std::optional<int> command = Lookup(kSketchWidths, *width)) m_host.RunCommand(*command);
    } else if (ScriptWordIs(*action, "RCOL")) {
      const int at = m_reader.IndexOf("RCOL");
      float rgb[3];
      if (FloatsAt(at + 1, 3, rgb)) m_host.SetSketchColor(Clamp01(rgb[0]), Clamp01(rgb[1]), Clamp01(rgb[2]));
    }
  }
}

// Shared by the "MOV" button and the "MOV" field of a snapshot. The action is only the command
// word; its numbers are looked up by key in the line now in m_reader, so that line must still be
// the current one.
void CLessonPlayer::PlayAction(const std::string& action) {
  const int frames = m_host.GetFrameCount();
  if (const std::optional<int> command = Lookup(kPlayCommands, action)) {
    m_host.RunCommand(*command);
  } else if (ScriptWordIs(action, "FRM")) {
    const std::optional<long long> frame = IntAfter("FR");
    if (frame && *frame >= 0 && *frame < frames) m_host.GoToFrame(int(*frame));
  } else if (ScriptWordIs(action, "PHS")) {
    const int at = m_reader.IndexOf("PH");
    const std::optional<long long> start = IntAt(at + 1), end = IntAt(at + 2);
    // Frames count from 0 and the end must be a real frame: with 100 frames, 0 to 99 is accepted,
    // while 0 to 100 and 5 to 5 are ignored.
    if (at >= 0 && start && end && *start >= 0 && *start < *end && *end < frames) {
      m_host.SetPlayRange(int(*start), int(*end));
    }
  } else if (ScriptWordIs(action, "CN")) {
    m_host.SetContinuous(true);
  } else if (ScriptWordIs(action, "NCN")) {
    m_host.SetContinuous(false);
  } else if (ScriptWordIs(action, "QPP")) {
    if (const std::optional<long long> step = IntAfter("QP")) {
      m_host.SetQuickStep(int(std::clamp(*step, (long long)kMinQuickStep, (long long)kMaxQuickStep)));
    }
  }
}

void CLessonPlayer::ExecuteMouse() {
  // Seven is the size of the shortest full record, such as "MO LF ACT DOWN POS 120 80".
  if (m_reader.GetTokenCount() < 7) return;
  if (TokenIs(1, "RG")) {
    m_host.RunCommand(LessonHost::kPlayForward);
    return;
  }
  if (!TokenIs(1, "LF")) return;
  const std::string* action = m_reader.ValueAfter("ACT");
  const int at = m_reader.IndexOf("POS");
  const std::optional<long long> recordedX = IntAt(at + 1), recordedY = IntAt(at + 2);
  if (action == nullptr || at < 0 || !recordedX || !recordedY) return;
  // Drawing (camera flag 0) maps the recorded window onto this one; camera
  // moves take the recorded pixels. Either way the point lies in the view.
  double x = double(*recordedX), y = double(*recordedY);
  if (!m_host.IsCameraActive()) {
    // The scales come from the last FitView. At a scale of 1.5 a recorded x of 101 becomes 151.5
    // and is cut to 151.
    x = std::trunc(x * m_mouseScaleX);
    y = std::trunc(y * m_mouseScaleY);
  }
  const LESSON_LAYOUT layout = m_host.GetLayout();
  // The last pixel is the width less one. The inner max keeps the upper bound from falling below
  // 0, which std::clamp does not allow, when the view has no size.
  const int px = int(std::clamp(x, 0.0, double(std::max(0, layout.viewWidth - 1))));
  const int py = int(std::clamp(y, 0.0, double(std::max(0, layout.viewHeight - 1))));
  if (ScriptWordIs(*action, "UP")) {
    m_host.LessonMouseUp(px, py, m_redraw);
  } else if (ScriptWordIs(*action, "DOWN")) {
    m_host.LessonMouseDown(px, py, m_redraw);
  } else if (ScriptWordIs(*action, "MOVE")) {
    m_host.LessonMouseMove(px, py, m_redraw);
  }
}

// Fitting after the recorded size w x h: the frame as large as the work area
// allows with its view at the recorded aspect ratio.
//   dx, dy = frame outer size - view client size;  aw, ah = work area - (dx, dy)
//   width-bound (aw / ah < w / h): W = Ww, H = aw h / w + dy
//   else:                          H = Hw, W = ah w / h + dx
//   mouse scale = ((W - dx) / w, (H - dy) / h)
void CLessonPlayer::FitView(float w, float h, bool move) {
  const LESSON_LAYOUT layout = m_host.GetLayout();
  const double dx = double(layout.frameWidth) - layout.viewWidth;
  const double dy = double(layout.frameHeight) - layout.viewHeight;
  const double workWidth = layout.workArea.width, workHeight = layout.workArea.height;
  const double aw = workWidth - dx, ah = workHeight - dy;
  // A work area no larger than the frame's borders leaves no room for a view; the earlier mouse
  // scale then stays.
  if (!(aw > 0) || !(ah > 0)) return;
  double frameWidth = 0, frameHeight = 0;
  // For a work area of 1020 x 640, dx 20 and dy 40, aw / ah is 1000 / 600. A recorded 500 x 400 is
  // narrower than that, so the height is 640 and the width 600 * 500 / 400 + 20 = 770. Both mouse
  // scales are then 1.5.
  if (aw / ah < double(w) / h) {
    frameWidth = workWidth;
    frameHeight = aw * h / w + dy;
  } else {
    frameHeight = workHeight;
    frameWidth = ah * w / h + dx;
  }
  m_mouseScaleX = (frameWidth - dx) / w;
  m_mouseScaleY = (frameHeight - dy) / h;
  // A snapshot passes m_redraw as move, so during a seek it updates the mouse scale that later
  // drawing records need but leaves the frame where it is.
  if (!move) return;
  const LESSON_RECT rect{layout.workArea.left, layout.workArea.top, int(frameWidth), int(frameHeight)};
  if (rect.width > 0 && rect.height > 0) m_host.PlaceFrame(rect);
}

void CLessonPlayer::ExecuteRender() {
  const int tokens = m_reader.GetTokenCount();
  // Makes sure that tokens 1 and 3, dereferenced below, exist. A background colour uses tokens 3
  // to 5 and so asks for six.
  if (tokens <= 4) return;
  const std::string& target = *m_reader.GetToken(1);
  const int mode = RenderModeFromName(*m_reader.GetToken(3));
  if (ScriptWordIs(target, "BG")) {
    float rgb[3];
    if (tokens >= 6 && FloatsAt(3, 3, rgb))
      m_host.SetBackgroundColor(Clamp01(rgb[0]), Clamp01(rgb[1]), Clamp01(rgb[2]));
  } else if (ScriptWordIs(target, "SC")) {
    // The scene changes quietly and the redraw is left to the scenario call, so that both changes
    // appear together.
    m_host.SetSceneRenderMode(mode, false);
    m_host.SetScenarioRenderMode(mode, m_redraw);
  } else if (ScriptWordIs(target, "PL")) {
    m_host.SetDefaultMode();
  } else {
    m_host.SetPartRenderMode(target, mode, m_redraw);
  }
}

void CLessonPlayer::ExecuteDialog() {
  if (m_reader.GetTokenCount() <= 4) return;
  const std::optional<int> page = Lookup(kAnalysisPages, *m_reader.GetToken(1));
  if (!page) return;
  // Anything but "ACT" with "ON" as the fourth word hides the page: "DG AL ACT ON TM 5" shows it,
  // "DG AL ACT OFF TM 5" hides it.
  m_host.ShowAnalysisPage(*page, m_reader.ValueAfter("ACT") != nullptr && TokenIs(3, "ON"));
}

void CLessonPlayer::ExecuteTrace() {
  // Paths are only added here; a line without "ON" does nothing, unlike a dialog line, which then
  // hides its page.
  if (m_reader.GetTokenCount() <= 4 || m_reader.ValueAfter("ACT") == nullptr || !TokenIs(3, "ON")) return;
  const std::optional<long long> point = IntAt(1);
  if (point && *point >= 0 && *point < LessonHost::kTracePointCount) m_host.AddTracePath(int(*point));
}

// The words after the key up to the one that closes the quotes, with one space
// after each ("BR" starts a new line instead), less the opening quote and the
// closing quote with its space.
void CLessonPlayer::ExecuteText() {
  std::string text;
  int quotes = 0;
  for (int i = 1; i < m_reader.GetTokenCount() && quotes < 2; ++i) {
    const std::string& token = *m_reader.GetToken(i);
    if (token == "BR") {
      text += '\n';
    } else {
      text += token;
      text += ' ';
    }
    // Counting quotes ends the loop at the closing one, so the "TM" and its number after the text
    // are left out. A single word in quotes brings both at once.
    quotes += int(std::count(token.begin(), token.end(), '"'));
  }
  // The words "Hello, BR and there" make 15 characters with quotes, spaces and line break.
  // Dropping one in front and two at the end leaves 12: Hello, a space, the line break and there.
  // An empty pair of quotes makes 3 and gives no text.
  m_host.SetLessonText(text.size() > 3 ? text.substr(1, text.size() - 3) : std::string());
}

// A snapshot line, and the snapshot lines due right after it, stand for the
// whole display at their time: from the display reset, each line's fields in
// turn. The first line of another kind is held as the next record.
void CLessonPlayer::ExecuteSnapshot() {
  // The reset has to come first, because most display fields are applied with toggles, which flip
  // whatever state they find.
  m_host.ResetDisplay(false);
  ApplySnapshotFields();
  while (Poll() == 1) {
    if (!TokenIs(0, "GLB")) {
      // Poll has already moved the reader to this line; without the hold the next LoadLine would
      // step past it and it would never be carried out.
      m_hold = true;
      break;
    }
    ApplySnapshotFields();
  }
  m_host.InvalidateView();
}

// Each field is found by its key in the current line, and one that is absent or unreadable is
// passed over without stopping the others. The display calls are mostly quiet, since
// ExecuteSnapshot redraws once at the end.
void CLessonPlayer::ApplySnapshotFields() {
  const int frames = m_host.GetFrameCount();
  const int move = m_reader.IndexOf("MOV");
  const std::optional<long long> continuous = IntAt(move + 2);
  if (move >= 0 && m_reader.GetToken(move + 1) && continuous) {
    PlayAction(*m_reader.GetToken(move + 1));
    // After PlayAction, so the number decides even when the action itself was "CN" or "NCN".
    m_host.SetContinuous(*continuous != 0);
  }
  const int frame = m_reader.IndexOf("FR");
  const std::optional<long long> current = IntAt(frame + 1), start = IntAt(frame + 2), end = IntAt(frame + 3);
  if (frame >= 0 && current && start && end) {
    // All three numbers must be readable, but the current frame and the range are checked apart,
    // so one can be applied when the other is out of range.
    if (*current >= 0 && *current < frames) m_host.GoToFrame(int(*current));
    if (*start >= 0 && *start < *end && *end < frames) m_host.SetPlayRange(int(*start), int(*end));
  }
  if (const std::string* mode = m_reader.ValueAfter("SC")) m_host.SetSceneRenderMode(RenderModeFromName(*mode), false);
  // The search starts after the "FR" key, or at the first token when there is none, since the
  // index is then -1. Each pass goes on just behind the last match, so a line can set the mode of
  // several objects.
  for (int at = m_reader.IndexOf("E3D", frame + 1); at >= 0; at = m_reader.IndexOf("E3D", at + 1)) {
    const std::string* object = m_reader.GetToken(at + 1);
    const std::string* mode = m_reader.GetToken(at + 2);
    if (object && mode) m_host.SetNamedRenderMode(*object, RenderModeFromName(*mode), false);
  }
  // From the reset state: "ALIN" alone shows both lines, with "HLIN" the hip line is off again.
  if (Has("ALIN")) m_host.ToggleLines(false);
  if (Has("COG")) {
    m_host.ToggleCenterOfGravity(false);
    m_host.ToggleCenterOfGravityProjection(false);
  }
  if (Has("HLIN")) m_host.ToggleHipLine(false);
  if (Has("SLIN")) m_host.ToggleShoulderLine(false);
  if (Has("AXI")) m_host.ToggleGlobalAxis(false);
  for (const WORD_VALUE& page : kAnalysisPages) {
    if (Has(page.word)) m_host.ShowAnalysisPage(page.value, true);
  }
  if (Has("TLIN")) m_host.ToggleTargetLine(false);
  if (Has("TOO")) m_host.ToggleToolView(m_redraw);
  float values[12];
  const int camera = m_reader.IndexOf("CAM");
  if (camera >= 0 && FloatsAt(camera + 1, 12, values)) {
    // A camera that CameraFrom refuses leaves the present one in place.
    if (const std::optional<LESSON_CAMERA> recorded = CameraFrom(values)) m_host.SetCamera(*recorded);
  }
  const int sketchStyle = m_reader.IndexOf("DSC");
  if (sketchStyle >= 0 && FloatsAt(sketchStyle + 1, 4, values) && values[3] > 0) {
    m_host.SetSketchColorQuiet(Clamp01(values[0]), Clamp01(values[1]), Clamp01(values[2]));
    m_host.SetSketchWidth(values[3]);
  }
  const int background = m_reader.IndexOf("BGC");
  if (background >= 0 && FloatsAt(background + 1, 3, values)) {
    m_host.SetBackgroundColor(Clamp01(values[0]), Clamp01(values[1]), Clamp01(values[2]));
  }
  // Sketch entries: D2D type n r g b width winW winH x1 y1 ... xn yn. An
  // entry with n < 1, or more points than the line holds, ends them; one
  // with an unreadable value, a width <= 0 or an empty window is skipped.
  const int tokens = m_reader.GetTokenCount();
  for (int at = m_reader.IndexOf("D2D", background + 1); at >= 0;) {
    const std::string* type = m_reader.GetToken(at + 1);
    const std::optional<long long> count = IntAt(at + 2);
    if (type == nullptr) break;
    if (!count) {
      at = m_reader.IndexOf("D2D", at + 1);
      continue;
    }
    // No entry can have more points than the line has tokens. Testing that here also keeps the
    // casts to int and the resize below within a small range.
    if (*count < 1 || *count > tokens) break;
    const int first = at + 3;
    // Six style values and two coordinates per point: an entry with n = 2 at token 20 has its
    // values in tokens 23 to 32, and the search for the next one starts at 33.
    const int length = 6 + 2 * int(*count);
    if (first + length > tokens) break;
    LESSON_SKETCH sketch;
    sketch.typeName = *type;
    sketch.points.resize(std::size_t(2 * *count));
    float style[6];
    if (FloatsAt(first, 6, style) && FloatsAt(first + 6, 2 * int(*count), sketch.points.data()) && style[3] > 0 &&
        style[4] > 0 && style[5] > 0) {
      for (int i = 0; i < 3; ++i) sketch.color[i] = Clamp01(style[i]);
      sketch.width = style[3];
      sketch.windowSize[0] = style[4];
      sketch.windowSize[1] = style[5];
      m_host.AddSketchEntity(sketch);
    }
    at = m_reader.IndexOf("D2D", first + length);
  }
  for (int at = m_reader.IndexOf("TRAJ"); at >= 0; at = m_reader.IndexOf("TRAJ", at + 1)) {
    const std::optional<long long> point = IntAt(at + 1);
    if (point && *point >= 0 && *point < LessonHost::kTracePointCount) m_host.AddTracePath(int(*point));
  }
  const int viewSize = m_reader.IndexOf("VSZ");
  const std::optional<float> w = FloatAt(viewSize + 1), h = FloatAt(viewSize + 2);
  if (viewSize >= 0 && w && h && *w > 0 && *h > 0) FitView(*w, *h, m_redraw);
}

// The display at a given time is the result of all the lines before it, so seeking forwards or
// backwards replays the script from the start. A time that is not finite changes nothing; zero or
// less carries out no line and holds the first.
void CLessonPlayer::Seek(double seconds) {
  if (!std::isfinite(seconds)) return;
  EndRecord();
  m_clockBase = 0;
  m_recordTime = 0;
  CloseNarration();
  m_host.ResetDisplay(false);
  m_host.SetLessonText(" ");
  m_reader.SetLine(0);
  m_hold = false;
  m_state = kPlaying;
  m_redraw = false;
  m_seekTime = seconds;
  // Each line loaded and not yet reached stays held for Resume.
  while (LoadLine()) {
    // With "TM" values 2, 5 and 9 and a seek to 4, the first two lines run and the third is held,
    // as the record time is then 5.
    if (m_recordTime >= seconds) {
      m_hold = true;
      break;
    }
    m_hold = false;
    // The result needs no check: with m_seekTime set StartDelay starts no wait, so one call
    // finishes the record.
    Execute();
  }
  m_seekTime.reset();
  // The clock takes the time of the held line rather than the target, so that line is due as soon
  // as Resume is called. If the script ran out, the next Poll after Resume stops the lesson.
  m_clockBase = m_recordTime;
  m_redraw = true;
  m_state = kPaused;
  m_host.InvalidateView();
}

void CLessonPlayer::SetSpeed(int speed) {
  // Each step below 5 adds one kDelayStepMs: speed 3 gives two steps, 5 or more gives no delay,
  // and low speeds stop at kMaxDelayMs.
  m_delayMs = std::clamp(5 - speed, 0, kMaxDelayMs / kDelayStepMs) * kDelayStepMs;
}

std::optional<long long> CLessonPlayer::IntAt(int index) const {
  const std::string* token = m_reader.GetToken(index);
  return token ? LeadingInteger(*token) : std::nullopt;
}

std::optional<float> CLessonPlayer::FloatAt(int index) const {
  const std::string* token = m_reader.GetToken(index);
  return token ? LeadingFloat(*token) : std::nullopt;
}

// A missing key and a value that is not a number both give nullopt, so callers treat them alike.
std::optional<long long> CLessonPlayer::IntAfter(std::string_view key) const {
  const std::string* token = m_reader.ValueAfter(key);
  return token ? LeadingInteger(*token) : std::nullopt;
}

bool CLessonPlayer::FloatsAt(int index, int count, float* out) const {
  if (index < 0 || count < 0 || index + count > m_reader.GetTokenCount()) return false;
  for (int i = 0; i < count; ++i) {
    // All values are tested before the first is written, so out is untouched when the result is
    // false.
    if (!FloatAt(index + i)) return false;
  }
  for (int i = 0; i < count; ++i) out[i] = *FloatAt(index + i);
  return true;
}

// False past the end of the line, so callers can test a position without checking the token count
// first.
bool CLessonPlayer::TokenIs(int index, std::string_view word) const {
  const std::string* token = m_reader.GetToken(index);
  return token != nullptr && ScriptWordIs(*token, word);
}
