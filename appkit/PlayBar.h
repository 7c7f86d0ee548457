// CPlayBar: the play-control bar: mode button, play buttons, frame slider and camera wheel.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/FrameSlider.h"
#include "appkit/ThumbWheel.h"

// A panel that the main frame docks at the bottom (a wxAuiManager pane). Its
// controls are created in code: the mode button "Advanced"/"Basic" (its click
// queues the Advanced Desktop command 32941 on the main window), the seven
// play buttons (kit bitmap 205; their release queues the play command), the
// frame slider (EVT_KIT_FRAME_PICKED while dragged) and a horizontal thumb
// wheel whose moves turn the active view's camera (EVT_KIT_ORBIT_YAW).
// The main frame forwards EVT_KIT_SET_PLAY_COMMAND and EVT_KIT_SET_FRAME to
// it through PostToBar.
class CPlayBar : public wxPanel {
 public:
  static constexpr int kModeButtonId = 32941;
  static constexpr int kSliderId = 1040;
  static constexpr int kStripId = 1065;
  static constexpr int kWheelId = 1193;
  static constexpr int kStripBitmapId = 205;
  // The size the bar is made with (the size of its template).
  static wxSize GetTemplateSize() { return wxSize(700, 24); }

  CPlayBar() = default;

  // Creates the bar and its four controls; answers whether the bar itself
  // was created.
  bool Create(wxWindow* parent, long style, int id);

  void SetFrameRange(int first, int last);
  void SetPlayRange(int start, int end);
  void SetFrame(int frame);
  // Selects the play button of a document play mode: 1 forwards, 2
  // backwards, 3 step forward, 4 step back, 5 quick backward, 6 quick
  // forward; any other value pause.
  void SetPlayMode(int mode);
  // The mode button reads "Advanced" when true, "Basic" when false.
  void SetAdvanced(bool advanced);
  // Queues an event of type (EVT_KIT_SET_PLAY_COMMAND, EVT_KIT_SET_FRAME)
  // with value on the bar.
  virtual void PostToBar(wxEventType type, int value);
  // The bar shows another document from now on (SetFrame and the others
  // follow): what was queued for the one before is dropped when it comes.
  void ForgetQueued() { ++m_nQueueEpoch; }

  // The slider's width for a client width: what is left of the client after
  // the slider's left edge (242), two gaps of 5 and the wheel (110), at most
  // 400 and never below 0.
  static int CalcSliderWidth(int clientLeft, int clientRight);
  // The play command shown for a play mode.
  static int PlayModeCommand(int mode);

  // The id the bar was created with (its window id may differ, KitWindowId).
  int GetBarId() const { return m_nBarId; }
  wxButton& GetModeButton() { return *m_btnMode; }
  CFrameSlider& GetSlider() { return *m_slider; }
  CBitmapButtonStrip& GetStrip() { return *m_strip; }
  CThumbWheel& GetWheel() { return *m_wheel; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnSetPlayCommand(wxCommandEvent& event);
  void OnSetFrame(wxCommandEvent& event);
  void OnWheelNotify(wxCommandEvent& event);
  void OnModeButton(wxCommandEvent& event);

  int m_nBarId = 0;
  // Counts ForgetQueued: a queued event carries the count it was queued at.
  long m_nQueueEpoch = 0;
  // Child windows: owned by the bar as its children.
  wxButton* m_btnMode = nullptr;
  CFrameSlider* m_slider = nullptr;
  CBitmapButtonStrip* m_strip = nullptr;
  CThumbWheel* m_wheel = nullptr;
  int m_nStripLeft = 90;
  int m_nStripWidth = 147;
  int m_nGap = 5;
  int m_nSliderLeft = 242;
  int m_nSliderWidth = 200;
  int m_nButtonLeft = 5;
  int m_nButtonWidth = 80;
  int m_nWheelOffset = -115;
  int m_nWheelWidth = 110;
};
