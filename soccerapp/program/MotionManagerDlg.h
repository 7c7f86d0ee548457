// CMotionManagerDlg: the modeless Motion Manager, a second control surface over the active document's playback buffer.
#pragma once

#include <wx/dialog.h>

#include "appkit/ToolWindowPlace.h"

class CBitmapButtonStrip;
class CFrameSlider;
class CPlaybackBuffer;
class wxCheckBox;
class wxCommandEvent;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

// Shows and edits the play cursor of one CPlaybackBuffer: the current frame,
// the played range (start and end), the quick-play step and continuous play,
// with the seven play buttons and a frame slider. Frames count from 0, as in
// the buffer.
//
// The main frame makes one, with itself as owner, and keeps it: the window is
// shown by Open and hidden when the user is done (OK or the close box), after
// which the dialog queues EVT_KIT_DIALOG_DONE (1 or 2) on the owner. The
// buffer is not owned: the owner attaches the active document's buffer and
// must Detach it before that document (and so the buffer) goes. Detached, the
// dialog touches no buffer: its edits, spins and check box are disabled.
//
// What it sends, all queued: to the main window (CKitTargets) the Pause
// command (32791) before a spin moves, EVT_KIT_FRAME_PICKED with a frame to
// show, EVT_KIT_SET_PLAY_RANGE (start) when a typed start or end frame
// changed the buffer's range (the play bar shows it), EVT_KIT_QUICK_STEP with
// a new quick-play step, the Continuous Mode
// command (32833) when the check box is clicked; the strip queues the play
// commands and the slider EVT_KIT_FRAME_PICKED there as well. What it takes
// from the main frame: EVT_KIT_SET_PLAY_COMMAND (command id), EVT_KIT_SET_FRAME
// (frame), EVT_KIT_SET_PLAY_RANGE (start, end), EVT_KIT_FRAME_PICKED (the
// buffer's current frame is shown now) and EVT_KIT_CONTINUOUS_CHANGED.
class CMotionManagerDlg : public wxDialog {
 public:
  static constexpr int kQuickStepId = 1029;
  static constexpr int kContinuousId = 1032;
  static constexpr int kCurrentFrameId = 1035;
  static constexpr int kSliderId = 1040;
  static constexpr int kStripId = 1065;
  static constexpr int kStartSpinId = 1094;
  static constexpr int kStartFrameId = 1095;
  static constexpr int kEndSpinId = 1096;
  static constexpr int kEndFrameId = 1098;
  static constexpr int kOkId = 1131;
  // The play buttons' artwork (seven images, normal above, pressed below).
  static constexpr int kStripBitmapId = 150;
  // The main frame's Play > Continuous Mode command.
  static constexpr int kContinuousModeCommand = 32833;
  // EVT_KIT_DIALOG_DONE's values.
  static constexpr int kDoneOk = 1;
  static constexpr int kDoneClosed = 2;

  // The window is made at once and stays hidden until Open.
  explicit CMotionManagerDlg(wxWindow* owner);
  ~CMotionManagerDlg() override;

  // Remembers buffer (not owned; null detaches) and copies its quick step,
  // range and current frame; the spins reach 0..frames - 1. The play command
  // comes from the document's play mode (PLAY_MODE). Call RefreshState after
  // attaching while the dialog shows.
  void Attach(CPlaybackBuffer* buffer, int playMode);
  // Forgets the buffer when it is the one attached (null: whatever is
  // attached); the dialog then leaves every buffer alone.
  void Detach(const CPlaybackBuffer* buffer = nullptr);
  const CPlaybackBuffer* GetBuffer() const { return m_pBuffer; }
  // Play mode 1 -> 32790, 2 -> 32792, 3 -> 32795, 4 -> 32794, 5 -> 32828,
  // 6 -> 32827, anything else -> Pause (32791).
  void SetPlayCommand(int playMode);
  int GetPlayCommand() const { return m_nPlayCommand; }

  // Shows the window with the attached state, unless it shows already.
  void Open();
  // Opens where the user last left it, the first time clear of the figure
  // and the main window's bars, as the other tool windows do (the owner
  // tells it the settings, the view and the figure); remembers its place
  // as it hides.
  bool Show(bool show = true) override;
  CToolWindowPlace& GetPlace() { return m_place; }
  // Writes the state into every control, unless skip is set.
  void RefreshState(bool skip = false);
  // Stores the range; while the window shows, takes the buffer's current
  // frame and shows all three.
  void SetRange(int start, int end);

  int GetStartFrame() const { return m_nStart; }
  int GetEndFrame() const { return m_nEnd; }
  int GetCurrentFrame() const { return m_nCurrent; }
  int GetQuickStep() const { return m_nQuickStep; }
  CBitmapButtonStrip* GetStrip() const { return m_strip; }
  CFrameSlider* GetSlider() const { return m_slider; }

 private:
  void OnSpin(wxSpinEvent& event);
  void OnStartEdited();
  void OnEndEdited();
  void OnQuickStepEdited();
  void OnCurrentEdited();
  void OnContinuous(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSetPlayCommand(wxCommandEvent& event);
  void OnSetFrame(wxCommandEvent& event);
  void OnSetRange(wxCommandEvent& event);
  void OnFrameShown(wxCommandEvent& event);
  void OnContinuousChanged(wxCommandEvent& event);

  void Done(int how);
  void WriteEdits();
  void ShowPlayCommand();
  void ShowRange();
  void EnableEditing(bool enable);
  void PostGoToFrame(int frame);

  CPlaybackBuffer* m_pBuffer = nullptr;
  int m_nQuickStep = 0;
  int m_nStart = 0;
  int m_nEnd = 0;
  int m_nCurrent = 0;
  int m_nSpinLow = 0;
  int m_nSpinHigh = 0;
  int m_nPlayCommand;
  // Set until Open and again once the user is done: the edits then do nothing.
  bool m_bBusy = true;

  wxTextCtrl* m_current = nullptr;
  wxTextCtrl* m_quickStep = nullptr;
  wxTextCtrl* m_startFrame = nullptr;
  wxTextCtrl* m_endFrame = nullptr;
  wxSpinButton* m_startSpin = nullptr;
  wxSpinButton* m_endSpin = nullptr;
  wxCheckBox* m_continuous = nullptr;
  CBitmapButtonStrip* m_strip = nullptr;
  CFrameSlider* m_slider = nullptr;
  CToolWindowPlace m_place{this, "MotionManager"};
};
