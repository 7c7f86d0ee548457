// CLessonBar and CLessonTextBar: the lesson bar on top of the main window and the lesson's text at its bottom.
#pragma once

#include <string>

#include <wx/panel.h>
#include <wx/timer.h>

class CLessonPlayer;
class CLessonReadView;
class wxBitmapButton;
class wxButton;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

// The lesson bar: Start, the bitmap buttons Play, Pause, Print and Exit
// Lesson, the lesson's name between "<<" and ">>", the progress slider
// (0..slider range) and the speed (0..5, only the spin sets it). The buttons
// go to the lesson view, which also gives their update rules. Every 500 ms
// the slider shows current time / total time; moving it seeks the player
// to the time it shows. Times in seconds; a total time of 0 shows 0.
class CLessonBar : public wxPanel {
 public:
  enum ID {
    kStart = 1271,
    kPlay = 1270,
    kPause = 1269,
    kExitLesson = 1268,
    kPrint = 1099,
    kSlider = 1287,
    kLessonName = 1367,
    kNext = 1365,
    kPrevious = 1366,
    kSpeedEdit = 1102,
    kSpeedSpin = 1316,
  };
  static constexpr int kTimerMs = 500;
  static constexpr int kSliderRange = 1000;
  static constexpr int kMostSpeed = 5;

  // The view is not owned and outlives the bar.
  CLessonBar(wxWindow* parent, CLessonReadView* view);
  ~CLessonBar() override;

  // The player the slider and the spin reach (not owned; null: none).
  void SetPlayer(CLessonPlayer* player) { m_pPlayer = player; }
  // Slider range and position, speed 5 in the spin and the edit.
  void Initialise();

  void SetCurrentTime(double seconds) { m_currentTime = seconds; }
  // A script's total time: the slider can seek from now on.
  void SetTotalTime(double seconds);
  void SetSliderRange(int range);
  double GetCurrentTime() const { return m_currentTime; }
  double GetTotalTime() const { return m_totalTime; }
  int GetSpeed() const { return m_speed; }
  // The timer's work: slider := truncate(range x current / total).
  void ShowProgress();
  // The slider moved to position: current time := position x total / range,
  // and the player seeks there.
  void SeekToSlider(int position);
  // The spin at position p: the view's speed and the edit.
  void SetSpeedFromSpin(int p);
  // The controls' enabled states and the lesson's name, now.
  void RefreshStates();

  wxWindow* GetControl(int id) const { return FindWindow(id); }
  wxSlider* GetSlider() const { return m_pSlider; }
  wxSpinButton* GetSpin() const { return m_pSpin; }
  wxTextCtrl* GetSpeedEdit() const { return m_pSpeedEdit; }
  wxStaticText* GetNameLabel() const { return m_pName; }
  wxTimer& GetTimer() { return m_timer; }

 private:
  void OnButton(wxCommandEvent& event);
  void OnUpdate(wxUpdateUIEvent& event);
  void OnSpin(wxSpinEvent& event);

  CLessonReadView* m_pView;
  CLessonPlayer* m_pPlayer = nullptr;
  int m_speed = kMostSpeed;
  double m_totalTime = 10.0;
  double m_currentTime = 0.0;
  int m_sliderRange = kSliderRange;
  bool m_bLengthKnown = false;
  wxSlider* m_pSlider = nullptr;
  wxSpinButton* m_pSpin = nullptr;
  wxTextCtrl* m_pSpeedEdit = nullptr;
  wxStaticText* m_pName = nullptr;
  wxTimer m_timer;
};

// The lesson's explanatory text: one read-only multi-line edit filling the
// bar but for a one-pixel margin.
class CLessonTextBar : public wxPanel {
 public:
  static constexpr int kEditId = 1272;

  explicit CLessonTextBar(wxWindow* parent);

  // The script's bytes: UTF-8, else read as Latin-1.
  void SetText(const std::string& text);
  wxString GetText() const;
  wxTextCtrl* GetEdit() const { return m_pEdit; }

 private:
  void OnSize(wxSizeEvent& event);

  wxTextCtrl* m_pEdit = nullptr;
};
