// The kit's command ids and the events its bars and controls exchange with the frames and views.
#pragma once

#include <wx/event.h>

// Command ids of the play buttons (also the Play menu's commands) and of the
// play bar's mode button (also "&Window > &Advanced Desktop").
enum KitCommandId {
  ID_PLAY_FORWARDS = 32790,
  ID_PLAY_PAUSE = 32791,
  ID_PLAY_BACKWARDS = 32792,
  ID_STEP_BACK = 32794,
  ID_STEP_FORWARD = 32795,
  ID_QUICK_FORWARD = 32827,
  ID_QUICK_BACKWARD = 32828,
  ID_ADVANCED_DESKTOP = 32941,
};

// The window id to give a window that the programs know by id: wx window ids
// stop below 32767, so larger ids (the bars' 32994, 32939, the mode button's
// 32941) become wxID_ANY and the kit keeps the id beside the window.
inline int KitWindowId(int id) { return id > 0 && id < 32767 ? id : wxID_ANY; }

// Events in place of the window messages of the programs; the value travels
// in GetInt(). Where a message went to "the main window" the kit queues the
// event on CKitTargets::GetMainWindow(); where it went to "the active view"
// the kit processes it at once in CKitTargets::GetActiveView().
//
// To the play bar (the main frame forwards them with CPlayBar::PostToBar) and
// to a program's playback dialog (the soccer Motion Manager):
//   play command whose button shows selected (WM_USER+101): int = command id
wxDECLARE_EVENT(EVT_KIT_SET_PLAY_COMMAND, wxCommandEvent);
//   frame for the frame slider (WM_USER+102): int = frame
wxDECLARE_EVENT(EVT_KIT_SET_FRAME, wxCommandEvent);
// To a playback dialog only:
//   played range (WM_USER+103): int = start, extra long = end; also queued
//   by a playback dialog on the main window when it changed the range itself
wxDECLARE_EVENT(EVT_KIT_SET_PLAY_RANGE, wxCommandEvent);
//   the buffer's continuous flag changed (WM_USER+110): no value
wxDECLARE_EVENT(EVT_KIT_CONTINUOUS_CHANGED, wxCommandEvent);
// To the main window, queued by the frame slider on press, drag and release
// (WM_USER+200): int = frame, event object = the slider. A playback dialog
// queues it too (event object the dialog), and gets it back from the main
// frame once the frame is shown: it then takes the buffer's current frame.
wxDECLARE_EVENT(EVT_KIT_FRAME_PICKED, wxCommandEvent);
// To the main window from a playback dialog (WM_USER+201): the quick-play
// step it wrote into the buffer, int = step.
wxDECLARE_EVENT(EVT_KIT_QUICK_STEP, wxCommandEvent);
// To its owner from a modeless dialog that is done (WM_USER+100): int = 1 for
// OK, 2 for the close box; event object = the dialog.
wxDECLARE_EVENT(EVT_KIT_DIALOG_DONE, wxCommandEvent);
// To the active view: orbit by int degrees of yaw (WM_USER+172, play bar's
// wheel) or pitch (WM_USER+177, zoom bar's wheel); field of view of int
// degrees (WM_USER+174, zoom slider while dragged).
wxDECLARE_EVENT(EVT_KIT_ORBIT_YAW, wxCommandEvent);
wxDECLARE_EVENT(EVT_KIT_ORBIT_PITCH, wxCommandEvent);
wxDECLARE_EVENT(EVT_KIT_FIELD_OF_VIEW, wxCommandEvent);
// From a thumb wheel to its parent on every move while dragged (WM_NOTIFY,
// code 512): id = the wheel's id, int = the last movement in pixels.
wxDECLARE_EVENT(EVT_KIT_WHEEL_MOVED, wxCommandEvent);
// From an image-list strip to its parent on every release of the left button
// (the WM_LBUTTONUP it passes on).
wxDECLARE_EVENT(EVT_KIT_STRIP_RELEASED, wxCommandEvent);
