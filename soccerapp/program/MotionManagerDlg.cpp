// CMotionManagerDlg: the modeless Motion Manager, a second control surface over the active document's playback buffer.
#include "soccerapp/program/MotionManagerDlg.h"

#include <iterator>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/FrameSlider.h"
#include "appkit/KitArtwork.h"
#include "appkit/KitBitmaps.h"
#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"

namespace {

// The strip's buttons, left to right.
const STRIP_BUTTON kPlayButtons[] = {
    {0, ID_QUICK_BACKWARD}, {0, ID_STEP_BACK},    {0, ID_PLAY_BACKWARDS}, {0, ID_PLAY_PAUSE},
    {0, ID_PLAY_FORWARDS},  {0, ID_STEP_FORWARD}, {0, ID_QUICK_FORWARD},
};

// The artwork and the strip's window are both sized from these two values, but the coordinates in
// DrawGlyph are fixed numbers chosen within a 24 by 22 cell and do not scale with them.
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;
// Follows the table by itself; DrawGlyph, however, goes by position, so reordering or adding
// buttons means changing its cases too.
constexpr int kButtonCount = static_cast<int>(std::size(kPlayButtons));
constexpr int kSliderHeight = 24;
constexpr int kSliderWidth = 300;

// One glyph in a button cell whose top-left corner is (x, y): the direction
// arrows with bars for single steps, doubled arrows for quick play.
void DrawGlyph(wxDC& dc, int button, int x, int y) {
  using kitart::kInk;
  // Rows of the glyph within the cell: the arrow's point at 11 lies halfway between 6 and 16.
  const int top = 6, bottom = 16, middle = 11;
  // This one takes the flat left edge and points 5 pixels to the right, so right(10) covers 10 to
  // 15. Its counterpart below takes the flat right edge, so left(14) covers 14 down to 9.
  auto right = [&](int left) { kitart::Polygon(dc, kInk, {{left, top}, {left + 5, middle}, {left, bottom}}, x, y); };
  auto left = [&](int rightEdge) {
    kitart::Polygon(dc, kInk, {{rightEdge, top}, {rightEdge - 5, middle}, {rightEdge, bottom}}, x, y);
  };
  switch (button) {
    case 0:  // quick backward
      left(11);
      left(17);
      break;
    case 1:  // step backward
      // The bar is bottom - top + 1 = 11 pixels high, since both end rows belong to the glyph.
      kitart::Fill(dc, kInk, x + 7, y + top, 2, bottom - top + 1);
      left(15);
      break;
    case 2:  // play backward
      left(14);
      break;
    case 3:  // pause
      kitart::Fill(dc, kInk, x + 7, y + top, 3, bottom - top + 1);
      kitart::Fill(dc, kInk, x + 14, y + top, 3, bottom - top + 1);
      break;
    case 4:  // play forward
      right(10);
      break;
    case 5:  // step forward
      right(9);
      kitart::Fill(dc, kInk, x + 15, y + top, 2, bottom - top + 1);
      break;
    default:  // quick forward
      right(7);
      right(13);
      break;
  }
}

// The strip's artwork: seven cells side by side, raised above, pressed below.
wxImage MotionManagerButtons() {
  // Seven cells across and two rows down: 168 by 44 pixels.
  kitart::CCanvas canvas(kButtonWidth * kButtonCount, 2 * kButtonHeight);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < kButtonCount; ++b) {
      const int x = b * kButtonWidth;
      const int y = pressed * kButtonHeight;
      kitart::Bevel(dc, x, y, kButtonWidth, kButtonHeight, pressed != 0);
      // The pressed row draws its glyph one pixel right and down, so the button seems to sink when
      // the strip switches rows.
      DrawGlyph(dc, b, x + pressed, y + pressed);
    }
  }
  return canvas.Finish();
}

void RegisterArtwork() {
  // Drawn only when no image loads under this id, so artwork that is already available is kept and
  // a second dialog need not draw it again.
  if (!CKitBitmaps::LoadImage(CMotionManagerDlg::kStripBitmapId).IsOk()) {
    CKitBitmaps::Register(CMotionManagerDlg::kStripBitmapId, MotionManagerButtons());
  }
}

// The whole text as a decimal number (blanks around it allowed).
bool ReadNumber(const wxTextCtrl* edit, int* value) {
  wxString text = edit->GetValue();
  text.Trim(true).Trim(false);
  long number = 0;
  // ToLong needs the whole text to be a number, so "12a" fails. The bounds matter where long is
  // wider than int: 3000000000 would parse but not fit. On failure *value is left untouched.
  if (text.empty() || !text.ToLong(&number) || number < -2147483647L || number > 2147483647L) return false;
  *value = static_cast<int>(number);
  return true;
}

// Queued rather than sent, so the main window reacts after the current handler has finished with
// its own controls. The source lets the main frame tell this dialog's events from others. Without
// a main window the request is dropped; otherwise QueueEvent takes ownership of the event.
void QueueOnMain(wxEventType type, int value, wxObject* source) {
  wxWindow* main = CKitTargets::GetMainWindow();
  if (!main) return;
  auto* event = new wxCommandEvent(type);
  event->SetInt(value);
  event->SetEventObject(source);
  main->GetEventHandler()->QueueEvent(event);
}

}  // namespace

CMotionManagerDlg::CMotionManagerDlg(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, "Motion Manager", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_nPlayCommand(ID_PLAY_PAUSE) {
#ifdef __WXGTK__
  // Shown and hidden at once: wx otherwise holds the first show back until
  // the window manager has told the size of its frame, and a hide that came
  // in between is undone when that show arrives.
  m_deferShow = false;
#endif
  // The strip refers to its artwork by id, so the image is registered before the strip is built.
  RegisterArtwork();
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* values = new wxFlexGridSizer(2, 4, 4, 6);
  values->Add(new wxStaticText(this, wxID_ANY, "Current Frame:"), 0, wxALIGN_CENTRE_VERTICAL);
  m_current = new wxTextCtrl(this, kCurrentFrameId, wxString(), wxDefaultPosition, wxSize(70, -1));
  values->Add(m_current, 0);
  values->Add(new wxStaticText(this, wxID_ANY, "Quick Play Parameter:"), 0, wxALIGN_CENTRE_VERTICAL);
  m_quickStep = new wxTextCtrl(this, kQuickStepId, wxString(), wxDefaultPosition, wxSize(50, -1));
  values->Add(m_quickStep, 0);
  values->Add(new wxStaticText(this, wxID_ANY, "Start Frame"), 0, wxALIGN_CENTRE_VERTICAL);
  auto* start = new wxBoxSizer(wxHORIZONTAL);
  m_startFrame = new wxTextCtrl(this, kStartFrameId, wxString(), wxDefaultPosition, wxSize(70, -1));
  m_startSpin = new wxSpinButton(this, kStartSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  start->Add(m_startFrame, 0, wxALIGN_CENTRE_VERTICAL);
  start->Add(m_startSpin, 0, wxALIGN_CENTRE_VERTICAL);
  values->Add(start, 0);
  values->Add(new wxStaticText(this, wxID_ANY, "End Frame"), 0, wxALIGN_CENTRE_VERTICAL);
  auto* end = new wxBoxSizer(wxHORIZONTAL);
  m_endFrame = new wxTextCtrl(this, kEndFrameId, wxString(), wxDefaultPosition, wxSize(70, -1));
  m_endSpin = new wxSpinButton(this, kEndSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  end->Add(m_endFrame, 0, wxALIGN_CENTRE_VERTICAL);
  end->Add(m_endSpin, 0, wxALIGN_CENTRE_VERTICAL);
  values->Add(end, 0);
  top->Add(values, 0, wxALL, 8);

  auto* playBox = new wxStaticBoxSizer(wxVERTICAL, this, "Play Control");
  m_slider = new CFrameSlider;
  m_slider->Create(wxRect(0, 0, kSliderWidth, kSliderHeight), playBox->GetStaticBox(), kSliderId);
  m_slider->SetMinSize(wxSize(kSliderWidth, kSliderHeight));
  playBox->Add(m_slider, 0, wxEXPAND | wxALL, 4);
  m_strip = new CBitmapButtonStrip;
  m_strip->SetButtons(kButtonCount, kPlayButtons);
  m_strip->SetBitmapID(kStripBitmapId);
  // The cells plus a 2 pixel allowance each way: 7 * 24 + 2 = 170 wide and 22 + 2 = 24 high.
  const wxSize stripSize(kButtonWidth * kButtonCount + 2, kButtonHeight + 2);
  m_strip->Create(wxRect(wxPoint(0, 0), stripSize), playBox->GetStaticBox(), kStripId);
  m_strip->SetMinSize(stripSize);
  playBox->Add(m_strip, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 4);
  top->Add(playBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_continuous = new wxCheckBox(this, kContinuousId, "Continuous &play");
  bottom->Add(m_continuous, 1, wxALIGN_CENTRE_VERTICAL);
  bottom->Add(new wxButton(this, kOkId, "&OK"), 0);
  top->Add(bottom, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  // Escape works as the close box, of which an owner hears.
  SetEscapeId(owner ? wxID_NONE : wxID_ANY);
  SetAffirmativeId(kOkId);
  if (owner != nullptr) {
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE) {
        // Close() leads through OnClose to Done, which tells the owner; merely hiding the window
        // would leave the owner unaware and the buffer still attached.
        Close();
        return;
      }
      event.Skip();
    });
  }

  Bind(wxEVT_SPIN, &CMotionManagerDlg::OnSpin, this, kStartSpinId);
  Bind(wxEVT_SPIN, &CMotionManagerDlg::OnSpin, this, kEndSpinId);
  // The edits are judged when they lose the focus, not at each key, so a half-typed number is not
  // rejected while the user is still typing. Skip lets the native control finish its own focus
  // handling.
  auto onLeave = [](wxTextCtrl* edit, void (CMotionManagerDlg::*handler)(), CMotionManagerDlg* dlg) {
    edit->Bind(wxEVT_KILL_FOCUS, [dlg, handler](wxFocusEvent& event) {
      (dlg->*handler)();
      event.Skip();
    });
  };
  onLeave(m_startFrame, &CMotionManagerDlg::OnStartEdited, this);
  onLeave(m_endFrame, &CMotionManagerDlg::OnEndEdited, this);
  onLeave(m_quickStep, &CMotionManagerDlg::OnQuickStepEdited, this);
  onLeave(m_current, &CMotionManagerDlg::OnCurrentEdited, this);
  Bind(wxEVT_CHECKBOX, &CMotionManagerDlg::OnContinuous, this, kContinuousId);
  Bind(wxEVT_BUTTON, &CMotionManagerDlg::OnOk, this, kOkId);
  Bind(wxEVT_CLOSE_WINDOW, &CMotionManagerDlg::OnClose, this);
  // These five events come back from the main frame, which queues them on this dialog only while
  // it is shown.
  Bind(EVT_KIT_SET_PLAY_COMMAND, &CMotionManagerDlg::OnSetPlayCommand, this);
  Bind(EVT_KIT_SET_FRAME, &CMotionManagerDlg::OnSetFrame, this);
  Bind(EVT_KIT_SET_PLAY_RANGE, &CMotionManagerDlg::OnSetRange, this);
  Bind(EVT_KIT_FRAME_PICKED, &CMotionManagerDlg::OnFrameShown, this);
  Bind(EVT_KIT_CONTINUOUS_CHANGED, &CMotionManagerDlg::OnContinuousChanged, this);
  // Without a buffer there is nothing to edit; Attach turns the controls on.
  EnableEditing(false);
}

CMotionManagerDlg::~CMotionManagerDlg() = default;

// Copies the buffer's state into the members but does not write it to the controls: follow it with
// Open or RefreshState. The buffer is borrowed, so Detach must be called before it goes away. A
// null buffer leaves the old numbers in place and turns editing off.
void CMotionManagerDlg::Attach(CPlaybackBuffer* buffer, int playMode) {
  SetPlayCommand(playMode);
  m_pBuffer = buffer;
  if (!buffer) {
    EnableEditing(false);
    return;
  }
  m_nQuickStep = buffer->GetQuickStep();
  m_nStart = buffer->GetStartFrame();
  m_nEnd = buffer->GetEndFrame();
  m_nCurrent = buffer->GetCurrentFrame();
  m_nSpinLow = 0;
  // Frames count from 0, so a buffer of 120 frames gives the spins and the slider the range 0 to
  // 119.
  m_nSpinHigh = buffer->GetNumFrames() - 1;
  EnableEditing(true);
}

// Null lets go of whatever is held. A named buffer is released only if it is the one held, so
// closing one document does not disturb the dialog while it works on another's. The edit handlers
// test m_pBuffer and write nothing once it is null.
void CMotionManagerDlg::Detach(const CPlaybackBuffer* buffer) {
  if (buffer != nullptr && buffer != m_pBuffer) return;
  m_pBuffer = nullptr;
  EnableEditing(false);
}

// Translates a playback mode into the command id of the matching strip button, because the strip
// is addressed by command id. A mode not listed shows as pause.
void CMotionManagerDlg::SetPlayCommand(int playMode) {
  switch (playMode) {
    case kPlayForward:
      m_nPlayCommand = ID_PLAY_FORWARDS;
      break;
    case kPlayBackward:
      m_nPlayCommand = ID_PLAY_BACKWARDS;
      break;
    case kPlayStepForward:
      m_nPlayCommand = ID_STEP_FORWARD;
      break;
    case kPlayStepBackward:
      m_nPlayCommand = ID_STEP_BACK;
      break;
    case kPlayQuickBackward:
      m_nPlayCommand = ID_QUICK_BACKWARD;
      break;
    case kPlayQuickForward:
      m_nPlayCommand = ID_QUICK_FORWARD;
      break;
    default:
      m_nPlayCommand = ID_PLAY_PAUSE;
      break;
  }
}

// Hide() ends up here as well, so the placement object hears of each change whichever call made
// it, and before the window changes.
bool CMotionManagerDlg::Show(bool show) {
  if (show) {
    m_place.BeforeShow();
  } else {
    m_place.BeforeHide();
  }
  return wxDialog::Show(show);
}

// The controls are filled before the window appears, so it does not flash old values. m_bBusy, set
// by Done, is cleared last, which keeps focus changes during showing from being taken as edits.
void CMotionManagerDlg::Open() {
  if (IsShown()) return;
  RefreshState(false);
  Show();
  m_bBusy = false;
}

void CMotionManagerDlg::RefreshState(bool skip) {
  if (skip) return;
  // Ranges go before values: a position set against the range of a previous, shorter buffer could
  // be cut to fit it.
  m_slider->SetRange(m_nSpinLow, m_nSpinHigh);
  m_startSpin->SetRange(m_nSpinLow, m_nSpinHigh);
  m_endSpin->SetRange(m_nSpinLow, m_nSpinHigh);
  ShowRange();
  m_slider->SetPos(m_nCurrent);
  if (m_pBuffer) m_continuous->SetValue(m_pBuffer->IsContinuous());
  ShowPlayCommand();
  WriteEdits();
  Update();
}

void CMotionManagerDlg::SetRange(int start, int end) {
  m_nStart = start;
  m_nEnd = end;
  // While hidden, the two members are enough; Open writes them to the controls later.
  if (!IsShown()) return;
  // A new range may have moved the current frame, so it is read again before the slider is set.
  if (m_pBuffer) m_nCurrent = m_pBuffer->GetCurrentFrame();
  ShowRange();
  m_slider->SetPos(m_nCurrent);
  WriteEdits();
}

void CMotionManagerDlg::ShowRange() {
  m_startSpin->SetValue(m_nStart);
  m_endSpin->SetValue(m_nEnd);
  m_slider->SetSelection(m_nStart, m_nEnd);
}

void CMotionManagerDlg::ShowPlayCommand() {
  STRIP_BUTTON entry;
  entry.state = 1;
  entry.id = m_nPlayCommand;
  m_strip->SetButtonState(entry);
}

// ChangeValue sends no text event, so writing does not look like typing. All four fields are
// rewritten from the members, which is also how a refused entry returns to the value held before.
void CMotionManagerDlg::WriteEdits() {
  m_current->ChangeValue(wxString::Format("%d", m_nCurrent));
  m_quickStep->ChangeValue(wxString::Format("%d", m_nQuickStep));
  m_startFrame->ChangeValue(wxString::Format("%d", m_nStart));
  m_endFrame->ChangeValue(wxString::Format("%d", m_nEnd));
}

// The casts give the braced list a single element type. The slider, the strip and OK are left out
// and stay as they are.
void CMotionManagerDlg::EnableEditing(bool enable) {
  for (wxWindow* w : {static_cast<wxWindow*>(m_current), static_cast<wxWindow*>(m_quickStep),
                      static_cast<wxWindow*>(m_startFrame), static_cast<wxWindow*>(m_endFrame),
                      static_cast<wxWindow*>(m_startSpin), static_cast<wxWindow*>(m_endSpin),
                      static_cast<wxWindow*>(m_continuous)}) {
    w->Enable(enable);
  }
}

void CMotionManagerDlg::PostGoToFrame(int frame) { QueueOnMain(EVT_KIT_FRAME_PICKED, frame, this); }

void CMotionManagerDlg::OnSpin(wxSpinEvent& event) {
  if (!m_pBuffer) return;
  // On hearing the pause, the main frame reads the range from the buffer for the play bar, so the
  // spins send no range event of their own as the typed frames do.
  CKitTargets::PostCommand(ID_PLAY_PAUSE, this);
  // The buffer keeps 0 <= start <= end <= frames - 1 and refuses a move past
  // the other end; the spin then goes back to what the buffer holds.
  if (event.GetId() == kStartSpinId) {
    // The result is read back because the move may be refused: with the range at 10 to 50,
    // spinning the start to 51 leaves the buffer's start alone, and ShowRange below puts the spin
    // back.
    m_pBuffer->SetStartFrame(m_startSpin->GetValue());
    m_nStart = m_pBuffer->GetStartFrame();
  } else {
    m_pBuffer->SetEndFrame(m_endSpin->GetValue());
    m_nEnd = m_pBuffer->GetEndFrame();
  }
  ShowRange();
  // A range that no longer holds the current frame moved it: the main frame
  // shows the buffer's new frame.
  if (m_pBuffer->GetCurrentFrame() != m_nCurrent) {
    m_nCurrent = m_pBuffer->GetCurrentFrame();
    m_slider->SetPos(m_nCurrent);
    PostGoToFrame(m_nCurrent);
  }
  WriteEdits();
  Update();
}

void CMotionManagerDlg::OnStartEdited() {
  // Hiding the dialog takes the focus from the edit in use, which lands here; the flag stops
  // unfinished typing from being applied on the way out.
  if (m_bBusy) return;
  int value = 0;
  // A typed start has to lie below the end: with the range at 10 to 50, 49 is taken and 50 is not.
  // Refused and unchanged entries are overwritten with the held value, without disturbing
  // playback.
  if (!m_pBuffer || !ReadNumber(m_startFrame, &value) || value < 0 || value >= m_nEnd || value == m_nStart) {
    WriteEdits();
    return;
  }
  m_nStart = value;
  m_pBuffer->SetStartFrame(value);
  m_startSpin->SetValue(m_nStart);
  m_slider->SetSelection(m_nStart, m_nEnd);
  // The main frame checks that this dialog is the source and then reads both ends from the buffer,
  // so the number sent is not what the play bar shows.
  QueueOnMain(EVT_KIT_SET_PLAY_RANGE, m_nStart, this);
  // With the current frame at 20, typing a start of 30 leaves it outside the range, so the buffer
  // picks another; the slider and the views then have to follow.
  if (m_pBuffer->GetCurrentFrame() != m_nCurrent) {
    m_nCurrent = m_pBuffer->GetCurrentFrame();
    m_slider->SetPos(m_nCurrent);
    PostGoToFrame(m_nCurrent);
  }
  WriteEdits();
}

void CMotionManagerDlg::OnEndEdited() {
  if (m_bBusy) return;
  int value = 0;
  // The end must lie above the start and inside the buffer: with start 10 and 120 frames, 11 to
  // 119 are accepted.
  if (!m_pBuffer || !ReadNumber(m_endFrame, &value) || value == m_nEnd || value <= m_nStart ||
      value >= m_pBuffer->GetNumFrames()) {
    WriteEdits();
    return;
  }
  m_nEnd = value;
  m_pBuffer->SetEndFrame(value);
  m_endSpin->SetValue(m_nEnd);
  m_slider->SetSelection(m_nStart, m_nEnd);
  QueueOnMain(EVT_KIT_SET_PLAY_RANGE, m_nStart, this);
  if (m_pBuffer->GetCurrentFrame() != m_nCurrent) {
    m_nCurrent = m_pBuffer->GetCurrentFrame();
    m_slider->SetPos(m_nCurrent);
    PostGoToFrame(m_nCurrent);
  }
  WriteEdits();
}

void CMotionManagerDlg::OnQuickStepEdited() {
  if (m_bBusy) return;
  int value = 0;
  // Steps from 1 to 99 are accepted; 0 would not move at all.
  if (!m_pBuffer || !ReadNumber(m_quickStep, &value) || value < 1 || value >= 100) {
    WriteEdits();
    return;
  }
  if (value == m_nQuickStep) return;
  m_nQuickStep = value;
  m_pBuffer->SetQuickStep(value);
  QueueOnMain(EVT_KIT_QUICK_STEP, value, this);
  WriteEdits();
}

void CMotionManagerDlg::OnCurrentEdited() {
  if (m_bBusy) return;
  int value = 0;
  // Both ends of the played range are allowed: for 10 to 50, typing 50 goes there, while 51 is
  // dropped and the field shows the old frame again.
  if (m_pBuffer && ReadNumber(m_current, &value) && value != m_nCurrent && value >= m_nStart &&
      value <= m_nEnd) {
    // The buffer moves at once, and the posted event asks the main frame to show the frame. Its
    // answer arrives in OnFrameShown, which corrects m_nCurrent if the buffer ended up elsewhere.
    m_pBuffer->GoToFrame(value);
    m_nCurrent = value;
    m_slider->SetPos(m_nCurrent);
    PostGoToFrame(m_nCurrent);
  }
  WriteEdits();
}

void CMotionManagerDlg::OnContinuous(wxCommandEvent&) {
  // The main frame turns the buffer's flag and answers with
  // EVT_KIT_CONTINUOUS_CHANGED; until then the box shows the click.
  CKitTargets::PostCommand(kContinuousModeCommand, this);
}

// The flag is raised before Hide, since hiding triggers the focus handlers. The dialog keeps its
// buffer until the owner handles the queued event and calls Detach; without an owner it simply
// hides.
void CMotionManagerDlg::Done(int how) {
  m_bBusy = true;
  Hide();
  if (wxWindow* owner = GetParent()) {
    auto* event = new wxCommandEvent(EVT_KIT_DIALOG_DONE);
    event->SetInt(how);
    event->SetEventObject(this);
    owner->GetEventHandler()->QueueEvent(event);
  }
}

void CMotionManagerDlg::OnOk(wxCommandEvent&) { Done(kDoneOk); }

void CMotionManagerDlg::OnClose(wxCloseEvent& event) {
  // A close that cannot be refused is left to wx. An ordinary one just hides the window, which the
  // main frame keeps for the next Open.
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  Done(kDoneClosed);
}

// The event already carries a command id, so unlike the mode given to Attach it needs no
// translation.
void CMotionManagerDlg::OnSetPlayCommand(wxCommandEvent& event) {
  m_nPlayCommand = event.GetInt();
  ShowPlayCommand();
}

void CMotionManagerDlg::OnSetFrame(wxCommandEvent& event) {
  m_nCurrent = event.GetInt();
  m_slider->SetPos(m_nCurrent);
  WriteEdits();
  Update();
}

// One event carries both ends: the start as its int, the end as its extra long. RelayPlayRange
// packs them in that order.
void CMotionManagerDlg::OnSetRange(wxCommandEvent& event) {
  SetRange(event.GetInt(), static_cast<int>(event.GetExtraLong()));
}

// Ignores the frame number in the event and asks the buffer, because the frame shown may differ
// from the one requested.
void CMotionManagerDlg::OnFrameShown(wxCommandEvent&) {
  if (!m_pBuffer) return;
  m_nCurrent = m_pBuffer->GetCurrentFrame();
  m_slider->SetPos(m_nCurrent);
  WriteEdits();
}

// The buffer holds the real flag, so the box is set from it and not from the event; a click that
// changed nothing is thereby undone.
void CMotionManagerDlg::OnContinuousChanged(wxCommandEvent&) {
  if (m_pBuffer) m_continuous->SetValue(m_pBuffer->IsContinuous());
}
