// CPlayBar: the play-control bar: mode button, play buttons, frame slider and camera wheel.
#include "appkit/PlayBar.h"

#include <algorithm>

#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"

namespace {

// The play buttons, left to right.
const STRIP_BUTTON kPlayButtons[] = {
    {0, ID_QUICK_BACKWARD}, {0, ID_STEP_BACK},    {0, ID_PLAY_BACKWARDS}, {0, ID_PLAY_PAUSE},
    {0, ID_PLAY_FORWARDS},  {0, ID_STEP_FORWARD}, {0, ID_QUICK_FORWARD}};

}  // namespace

bool CPlayBar::Create(wxWindow* parent, long style, int id) {
  m_nBarId = id;
  const bool created = wxPanel::Create(parent, KitWindowId(id), wxDefaultPosition,
                                       GetTemplateSize(), style | wxTAB_TRAVERSAL);
  if (!created) return false;
  // The controls lie in a band 22 pixels high from the bar's top.
  const int top = 0;
  const int bottom = 22;
  const int height = bottom - top;

  m_btnMode = new wxButton(this, KitWindowId(kModeButtonId), "Advanced",
                           wxPoint(m_nButtonLeft, top), wxSize(m_nButtonWidth, height));

  m_strip = new CBitmapButtonStrip;
  m_strip->SetButtons(static_cast<int>(std::size(kPlayButtons)), kPlayButtons);
  m_strip->SetBitmapID(kStripBitmapId);
  m_strip->Create(wxRect(m_nStripLeft, top, m_nStripWidth, height), this, kStripId);
  m_strip->SetButtonState({1, ID_PLAY_FORWARDS});

  m_slider = new CFrameSlider;
  // These are only starting places: 5 + 80 + 5 puts the slider at 90. OnSize later moves the
  // slider to m_nSliderLeft and the wheel to the right of it; the button and the strip stay where
  // they are made here.
  const int sliderLeft = m_nButtonLeft + m_nButtonWidth + m_nGap;
  m_slider->Create(wxRect(sliderLeft, top, m_nSliderWidth, height), this, kSliderId);
  m_slider->SetRange(0, 100);
  m_slider->SetSelection(0, 100);
  m_slider->SetPos(0);

  m_wheel = new CThumbWheel;
  m_wheel->SetOrientation(1);
  const int wheelLeft = sliderLeft + m_nSliderWidth + m_nWheelOffset;
  m_wheel->Create(wxRect(wheelLeft, top, m_nWheelWidth, GetClientSize().y), this, kWheelId);
  m_wheel->Redraw();

  // The handlers are bound after the controls are made, so they find the pointers set.
  Bind(wxEVT_SIZE, &CPlayBar::OnSize, this);
  Bind(EVT_KIT_SET_PLAY_COMMAND, &CPlayBar::OnSetPlayCommand, this);
  Bind(EVT_KIT_SET_FRAME, &CPlayBar::OnSetFrame, this);
  Bind(EVT_KIT_WHEEL_MOVED, &CPlayBar::OnWheelNotify, this, kWheelId);
  m_btnMode->Bind(wxEVT_BUTTON, &CPlayBar::OnModeButton, this);
  return true;
}

int CPlayBar::CalcSliderWidth(int clientLeft, int clientRight) {
  // The numbers repeat m_nGap, m_nWheelWidth and m_nSliderLeft, which a static method cannot read;
  // change them together. A client 700 wide gives 338, one of 762 or more gives 400, and one of
  // 362 or less gives 0.
  const int width = clientRight - 2 * 5 - 110 - 242 - clientLeft;
  return std::clamp(width, 0, 400);
}

int CPlayBar::PlayModeCommand(int mode) {
  switch (mode) {
    case 1:
      return ID_PLAY_FORWARDS;
    case 2:
      return ID_PLAY_BACKWARDS;
    case 3:
      return ID_STEP_FORWARD;
    case 4:
      return ID_STEP_BACK;
    case 5:
      return ID_QUICK_BACKWARD;
    case 6:
      return ID_QUICK_FORWARD;
    default:
      return ID_PLAY_PAUSE;
  }
}

// Like the setters below, this does nothing before Create has made the control, and the values are
// not kept for later.
void CPlayBar::SetFrameRange(int first, int last) {
  if (m_slider) m_slider->SetRange(first, last);
}

void CPlayBar::SetPlayRange(int start, int end) {
  if (m_slider) m_slider->SetSelection(start, end);
}

void CPlayBar::SetFrame(int frame) {
  if (m_slider) m_slider->SetPos(frame);
}

void CPlayBar::SetPlayMode(int mode) {
  if (m_strip) m_strip->SetButtonState({1, PlayModeCommand(mode)});
}

void CPlayBar::SetAdvanced(bool advanced) {
  if (m_btnMode) m_btnMode->SetLabel(advanced ? "Advanced" : "Basic");
}

// The event is made on the heap because QueueEvent takes ownership of it and delivers it later
// from the event loop. It carries the present epoch, which the handlers compare with the bar's.
void CPlayBar::PostToBar(wxEventType type, int value) {
  auto* event = new wxCommandEvent(type, m_nBarId);
  event->SetInt(value);
  event->SetExtraLong(m_nQueueEpoch);
  GetEventHandler()->QueueEvent(event);
}

void CPlayBar::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_slider) return;
  const wxSize client = GetClientSize();
  const int width = CalcSliderWidth(0, client.x);
  // With a client 700 wide the slider runs from 242 to 580 and the wheel from 585 to 695, which
  // leaves the second gap of 5 at the right edge.
  m_slider->SetSize(m_nSliderLeft, 0, width, client.y);
  m_wheel->SetSize(m_nSliderLeft + m_nGap + width, 0, m_nWheelWidth, client.y);
  m_slider->Show();
  m_wheel->Show();
  m_slider->Raise();
  m_wheel->Raise();
  m_slider->Refresh(true);
  m_wheel->Refresh(true);
}

void CPlayBar::OnSetPlayCommand(wxCommandEvent& event) {
  // An event queued at epoch 3 that arrives after ForgetQueued has raised the count to 4 belongs
  // to the earlier document and is dropped.
  if (!m_strip || event.GetExtraLong() != m_nQueueEpoch) return;
  // The event's int is already a command id, unlike the mode number SetPlayMode translates.
  m_strip->SetButtonState({1, event.GetInt()});
  m_strip->Refresh(false);
}

void CPlayBar::OnSetFrame(wxCommandEvent& event) {
  // The same epoch test as for the play command keeps a late frame number from moving the slider
  // of the next document.
  if (!m_slider || event.GetExtraLong() != m_nQueueEpoch) return;
  m_slider->SetPos(event.GetInt());
  m_slider->Refresh(false);
}

void CPlayBar::OnWheelNotify(wxCommandEvent&) {
  // The movement is read from the wheel itself, not from the event. Without an active view it is
  // dropped.
  const int d = m_wheel->GetLastMovement();
  wxEvtHandler* view = CKitTargets::GetActiveView();
  if (!view) return;
  wxCommandEvent orbit(EVT_KIT_ORBIT_YAW);
  orbit.SetInt(d);
  orbit.SetExtraLong(d);
  orbit.SetEventObject(this);
  // ProcessEvent runs the view's handler before it returns, so the event can live on the stack.
  view->ProcessEvent(orbit);
}

// A click only posts the command; the button's label changes when SetAdvanced is called.
void CPlayBar::OnModeButton(wxCommandEvent&) { CKitTargets::PostCommand(kModeButtonId, this); }
