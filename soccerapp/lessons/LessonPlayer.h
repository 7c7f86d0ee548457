// CLessonPlayer: replays a lesson script's timed records on a lesson host, on a lesson clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "appkit/core/KitClock.h"
#include "appkit/core/PlaybackController.h"
#include "soccerapp/lessons/LessonTimer.h"
#include "soccerapp/lessons/ScriptReader.h"

class LessonHost;

// One player per lesson view. The view's ticker drives it: while lesson mode
// lasts it calls Poll, and when Poll answers 1 it calls Execute for the due
// record. Nothing here blocks: the lesson delay before each record and
// before each frame of a "DFR" advance is a wait on the play pacer, which
// Execute answers at once (0); the record goes on when Execute is called
// again once the wait is over, and meanwhile the program handles input (a
// Pause holds the record where it stands, Exit drops it).
//
// Script: lines of tokens separated by any of " \n<>\t="; the first token is
// the record key, fields are found by name anywhere in the line. Keys and
// words compare without case, except render-mode names, the text word "BR"
// and sketch type names. Numbers are the leading number of their token,
// read without locale ("10.0\r" reads 10.0); a value that is not finite or
// does not fit makes its field unreadable, and a field with missing or
// unreadable values is skipped.
//
// Timing: a record is due once the lesson clock (seconds) reaches the record
// time, the "TM" value of the record carried out before it; so the first
// record runs at once. Pausing sets the clock back to the record time.
class CLessonPlayer {
 public:
  enum STATE { kPaused = 1, kPlaying = 2, kStopped = 3 };
  // Lesson delay per speed step below 5, and the most.
  static constexpr int kDelayStepMs = 100;
  static constexpr int kMaxDelayMs = 400;

  // The host and the clock, or the pacer (the program's playback pacer, on
  // whose clock the lesson runs), are not owned and outlive the player.
  CLessonPlayer(LessonHost& host, KitClock& clock);
  CLessonPlayer(LessonHost& host, PLAY_PACER& pacer);

  // Replaces the script; an empty text is ignored.
  void SetScript(std::string_view script);
  const std::string& GetScript() const { return m_script; }
  // Reads the script's lines; -1 when it has fewer than 2 (no total time is
  // handed out). Otherwise the last line's "TM" value becomes the total time
  // and goes to the host (SetLessonLength); the first line is next and the
  // stopwatch starts: 1.
  int Load();
  // Start: clock and record time 0, stopwatch started, narration closed,
  // first line next, playing (from any state).
  void Restart();
  // Playing -> paused, the clock held at the record time: 1; else 0.
  int Pause();
  // Paused -> playing, the clock going on from the record time: 1; else 0.
  int Resume();
  // Another lesson was chosen: stopped, record time 0, the host's time 0.
  void Reset();
  // Exit Lesson: stopped, narration closed.
  void Halt();
  // Whether a record is due: 1 (it is loaded, or one is under way; call
  // Execute), 0 not yet or paused, -1 stopped or no line left (the player
  // then stops).
  int Poll();
  // Carries out the record Poll loaded, in this order: the lesson delay, then
  // for each frame of its "DFR" advance the delay and one playback step,
  // then the record itself. 1 once it is carried out; 0 while it waits on
  // the pacer (GetTimeLeft), the record under way until Execute goes on.
  int Execute();
  // A record is under way (waiting, or held by a Pause).
  bool IsInRecord() const { return m_inRecord; }
  // What is left of the wait the record under way stands in.
  KitClock::Ms GetTimeLeft() const { return m_pacer.CalcTimeLeft(); }
  // Plays silently from the start up to seconds: the display reset, the text
  // cleared, then every record whose preceding record time is below seconds,
  // without redraws and without waiting the lesson delay. Leaves the player paused at the last record time, with
  // the next record held so that Resume runs it at once. A value that is
  // not finite does nothing.
  void Seek(double seconds);
  // Lesson delay := clamp(5 - speed, 0, 4) x 100 ms.
  void SetSpeed(int speed);

  // Lesson clock, seconds.
  double GetClock();
  STATE GetState() const { return m_state; }
  int GetLessonDelayMs() const { return m_delayMs; }
  double GetRecordTime() const { return m_recordTime; }
  double GetTotalTime() const { return m_totalTime; }
  double GetMouseScaleX() const { return m_mouseScaleX; }
  double GetMouseScaleY() const { return m_mouseScaleY; }
  // Spoken narration: nothing opens one, so a "WF" record never holds.
  bool IsNarrationOpen() const { return m_narrationOpen; }
  void CloseNarration() { m_narrationOpen = false; }

 private:
  // The record kinds.
  void ExecuteButton();
  void ExecuteMouse();
  void ExecuteRender();
  void ExecuteDialog();
  void ExecuteTrace();
  void ExecuteText();
  void ExecuteSnapshot();
  void ApplySnapshotFields();
  void PlayAction(const std::string& action);
  // Fits the view to a recorded w x h: mouse scales, and the frame moved when asked.
  void FitView(float w, float h, bool move);
  // Reads the next line unless one is held; false when none is left.
  bool LoadLine();
  // Whether the loaded record is due: against the clock, or while seeking
  // against the seek's time.
  bool IsDue();

  // Values of the current line.
  std::optional<long long> IntAt(int index) const;
  std::optional<float> FloatAt(int index) const;
  std::optional<long long> IntAfter(std::string_view key) const;
  // count floats from token index; false (out untouched) unless all read.
  bool FloatsAt(int index, int count, float* out) const;
  bool TokenIs(int index, std::string_view word) const;
  bool Has(std::string_view key) const { return m_reader.IndexOf(key) >= 0; }
  // Starts the lesson delay on the pacer: true when there is a wait (not
  // while seeking).
  bool StartDelay();
  // Drops the record under way.
  void EndRecord();

  LessonHost& m_host;
  PLAY_PACER m_ownPacer;
  PLAY_PACER& m_pacer;
  std::string m_script;
  SCRIPT_READER m_reader;
  STATE m_state = kStopped;
  bool m_hold = false;
  bool m_narrationOpen = false;
  double m_recordTime = 0;
  double m_totalTime = 0;
  double m_mouseScaleX = 1;
  double m_mouseScaleY = 1;
  CTimer m_stopwatch;
  double m_clockBase = 0;
  bool m_redraw = true;
  int m_delayMs = 0;
  std::optional<double> m_seekTime;  // set while Seek plays
  // The record under way: whether it waits on the pacer, its "DFR" frames
  // still to show, and whether the delay before the next of them has been
  // waited.
  bool m_inRecord = false;
  bool m_waiting = false;
  long long m_framesLeft = 0;
  bool m_frameWaited = false;
};

// The leading number of a token, without locale; nullopt when there is none,
// it does not fit, or (floats) it is not finite or beyond float's range.
std::optional<long long> LeadingInteger(std::string_view token);
std::optional<float> LeadingFloat(std::string_view token);
// Render-mode names (exact): "WFR" 3, "INV" 1, "GD" 5, "TX" 6; any other 0.
int RenderModeFromName(std::string_view name);
