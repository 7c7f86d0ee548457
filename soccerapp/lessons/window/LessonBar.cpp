// CLessonBar and CLessonTextBar: the lesson bar on top of the main window and the lesson's text at its bottom.
#include "soccerapp/lessons/window/LessonBar.h"

#include <algorithm>
#include <cmath>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/window/LessonView.h"

namespace {

// Builds the controls of both bars and connects them. Button clicks rise to the panel and go on to
// the lesson view, which also answers whether Start, Play, Pause and Exit are enabled. The slider
// works in both directions: a timer draws it from the stored times, and a move by the user turns
// its position back into a time for the player. Slider range and total time are shared by these
// two conversions, so they must stay exact inverses. The text bar stands apart and just shows the
// script's text.
constexpr int kButtonWidth = 28;
constexpr int kButtonHeight = 22;

enum GLYPH { kGlyphPlay, kGlyphPause, kGlyphPrint, kGlyphExit };

// A button's picture, drawn here: a green triangle, two bars, a printer, a
// door with an arrow out of it, on the face colour.
wxBitmap MakeGlyph(GLYPH glyph) {
  // Three pixels are left free on each side of the button, which makes the picture 22 x 16.
  wxBitmap bitmap(kButtonWidth - 6, kButtonHeight - 6, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(212, 208, 200)));
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  switch (glyph) {
    case kGlyphPlay: {
      dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
      // For 22 x 16 the corners are (5,1), (5,14) and (17,8), so the tip points right at
      // mid-height.
      const wxPoint triangle[3] = {wxPoint(w / 4, 1), wxPoint(w / 4, h - 2), wxPoint(3 * w / 4 + 1, h / 2)};
      dc.DrawPolygon(3, triangle);
      break;
    }
    case kGlyphPause:
      dc.SetBrush(wxBrush(wxColour(0, 0, 160)));
      dc.DrawRectangle(w / 4, 1, w / 6 + 1, h - 2);
      // Mirrors the first bar: at width 22 the bars are 4 wide and start at 5 and 13, leaving 5
      // pixels free on both sides.
      dc.DrawRectangle(w - w / 4 - w / 6 - 1, 1, w / 6 + 1, h - 2);
      break;
    case kGlyphPrint:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(w / 4, 1, w / 2, h / 2);
      dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
      // Drawn after the sheet so that the body covers its lower part; the paper coming out is then
      // drawn over the body. Changing the order hides the wrong pieces.
      dc.DrawRectangle(2, h / 3, w - 4, h / 2);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(w / 4, h - h / 4 - 1, w / 2, h / 4);
      break;
    case kGlyphExit: {
      dc.SetBrush(wxBrush(wxColour(139, 90, 43)));
      dc.DrawRectangle(2, 1, w / 2, h - 2);
      dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
      dc.DrawLine(w / 2, h / 2, w - 2, h / 2);
      dc.DrawLine(w - 2, h / 2, w - 6, h / 2 - 4);
      dc.DrawLine(w - 2, h / 2, w - 6, h / 2 + 4);
      break;
    }
  }
  // A bitmap must be released from the memory DC before it is used elsewhere, here by the caller.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmapButton* MakeBitmapButton(wxWindow* parent, int id, GLYPH glyph, const wxString& tip) {
  const wxBitmap up = MakeGlyph(glyph);
  auto* button = new wxBitmapButton(parent, id, up, wxDefaultPosition, wxSize(kButtonWidth, kButtonHeight));
  button->SetBitmapDisabled(up.ConvertToDisabled());
  button->SetToolTip(tip);
  return button;
}

}  // namespace

// Child windows belong to this panel and are destroyed with it, so the raw pointers kept here need
// no delete.
CLessonBar::CLessonBar(wxWindow* parent, CLessonReadView* view) : wxPanel(parent, wxID_ANY), m_pView(view) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* buttons = new wxStaticBoxSizer(wxHORIZONTAL, this);
  buttons->Add(new wxButton(this, kStart, "Start"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  buttons->Add(MakeBitmapButton(this, kPlay, kGlyphPlay, "Play"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  buttons->Add(MakeBitmapButton(this, kPause, kGlyphPause, "Pause"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  buttons->Add(MakeBitmapButton(this, kPrint, kGlyphPrint, "Print"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  buttons->Add(MakeBitmapButton(this, kExitLesson, kGlyphExit, "Exit Lesson"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               2);
  row->Add(buttons, 0, wxEXPAND | wxALL, 2);

  auto* middle = new wxBoxSizer(wxVERTICAL);
  auto* names = new wxBoxSizer(wxHORIZONTAL);
  names->Add(new wxButton(this, kPrevious, "<<", wxDefaultPosition, wxSize(44, -1)), 0, wxALIGN_CENTER_VERTICAL);
  // Without wxST_NO_AUTORESIZE the label would shrink or grow with each lesson name and lose its
  // centring.
  m_pName = new wxStaticText(this, kLessonName, wxString(), wxDefaultPosition, wxSize(220, -1),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  names->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  names->Add(new wxButton(this, kNext, ">>", wxDefaultPosition, wxSize(44, -1)), 0, wxALIGN_CENTER_VERTICAL);
  middle->Add(names, 0, wxEXPAND);
  m_pSlider = new wxSlider(this, kSlider, 0, 0, kSliderRange, wxDefaultPosition, wxSize(300, -1),
                           wxSL_HORIZONTAL | wxSL_BOTH | wxSL_SELRANGE);
  middle->Add(m_pSlider, 0, wxEXPAND | wxTOP, 2);
  row->Add(middle, 1, wxEXPAND | wxALL, 2);

  auto* speed = new wxStaticBoxSizer(wxHORIZONTAL, this);
  speed->Add(new wxStaticText(this, wxID_ANY, "Lesson Speed"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_pSpeedEdit = new wxTextCtrl(this, kSpeedEdit, "5", wxDefaultPosition, wxSize(40, -1), wxTE_READONLY);
  speed->Add(m_pSpeedEdit, 0, wxALIGN_CENTER_VERTICAL);
  m_pSpin = new wxSpinButton(this, kSpeedSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  m_pSpin->SetRange(0, kMostSpeed);
  m_pSpin->SetValue(kMostSpeed);
  speed->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(speed, 0, wxEXPAND | wxALL, 2);
  SetSizerAndFit(row);

  // Button events are command events and travel up to the parent, so this one handler serves all
  // the buttons, told apart by id.
  Bind(wxEVT_BUTTON, &CLessonBar::OnButton, this);
  // Print, "<<" and ">>" are not in the list, so they get no update rule here.
  for (int id : {int(kStart), int(kPlay), int(kPause), int(kExitLesson), int(kLessonName), int(kSlider)}) {
    Bind(wxEVT_UPDATE_UI, &CLessonBar::OnUpdate, this, id);
  }
  // Sent for moves by the user; SetValue in ShowProgress does not raise it, so the timer's redraw
  // does not seek the player.
  m_pSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { SeekToSlider(e.GetInt()); });
  m_pSpin->Bind(wxEVT_SPIN, &CLessonBar::OnSpin, this);
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowProgress(); });
  m_timer.Start(kTimerMs);
}

// The timer's handler uses this object, so no tick may come once destruction has begun.
CLessonBar::~CLessonBar() { m_timer.Stop(); }

// Resets the bar's own controls. The stored times stay as they are, and the view's speed is not
// set from here.
void CLessonBar::Initialise() {
  m_pSlider->SetRange(0, m_sliderRange);
  ShowProgress();
  m_speed = kMostSpeed;
  m_pSpin->SetRange(0, kMostSpeed);
  m_pSpin->SetValue(kMostSpeed);
  m_pSpeedEdit->ChangeValue(wxString::Format("%d", kMostSpeed));
}

void CLessonBar::SetTotalTime(double seconds) {
  m_totalTime = seconds;
  // The total starts at 10.0, so a positive value alone does not prove that a length was given;
  // this flag does, and OnUpdate needs it to enable the slider.
  m_bLengthKnown = true;
}

void CLessonBar::SetSliderRange(int range) {
  // SeekToSlider divides by the range, so zero and negative values are refused and the old range
  // stays.
  if (range <= 0) return;
  m_sliderRange = range;
  m_pSlider->SetRange(0, range);
}

void CLessonBar::ShowProgress() {
  // A total time of 0 (or one that is not a number) shows the start.
  double position = 0.0;
  // With range 1000, 2.5 s of 10 s gives 250.
  if (m_totalTime > 0.0 && std::isfinite(m_currentTime)) position = m_sliderRange * m_currentTime / m_totalTime;
  // Clamping comes before the cast to int: a current time beyond the total stops at the right end,
  // and a huge value cannot overflow the conversion.
  position = std::clamp(position, 0.0, double(m_sliderRange));
  m_pSlider->SetValue(int(position));
}

void CLessonBar::SeekToSlider(int position) {
  // With no player the stored time is untouched, so the next tick puts the slider back where it
  // was.
  if (m_pPlayer == nullptr) return;
  // The inverse of ShowProgress: position 250 of 1000 with a total of 10 s gives 2.5 s. Storing it
  // keeps the next tick from drawing the old time.
  m_currentTime = double(position) * m_totalTime / double(m_sliderRange);
  m_pPlayer->Seek(m_currentTime);
}

void CLessonBar::SetSpeedFromSpin(int p) {
  m_speed = std::clamp(p, 0, kMostSpeed);
  m_pView->SetSpeed(m_speed);
  // ChangeValue, unlike SetValue, sends no text event.
  m_pSpeedEdit->ChangeValue(wxString::Format("%d", m_speed));
}

void CLessonBar::OnSpin(wxSpinEvent& event) { SetSpeedFromSpin(event.GetPosition()); }

void CLessonBar::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kStart:
      m_pView->Start();
      break;
    case kPlay:
      m_pView->Play();
      break;
    case kPause:
      m_pView->Pause();
      break;
    case kExitLesson:
      m_pView->ExitLesson();
      break;
    case kPrint:
      m_pView->Print();
      break;
    case kNext:
      m_pView->NextLesson();
      break;
    case kPrevious:
      m_pView->PreviousLesson();
      break;
    default:
      // Lets a button with an unknown id go on to handlers further up.
      event.Skip();
      break;
  }
}

void CLessonBar::OnUpdate(wxUpdateUIEvent& event) {
  switch (event.GetId()) {
    case kStart:
      event.Enable(m_pView->CanStart());
      break;
    case kPlay:
      event.Enable(m_pView->CanPlay());
      break;
    case kPause:
      event.Enable(m_pView->CanPause());
      break;
    case kExitLesson:
      event.Enable(m_pView->CanExit());
      break;
    case kSlider:
      event.Enable(m_pPlayer != nullptr && m_bLengthKnown && m_totalTime > 0.0);
      break;
    case kLessonName: {
      const CLessonList* list = m_pView->GetLessonList();
      const std::string name = list != nullptr ? list->GetCurrentName() : std::string();
      wxString text = wxString::FromUTF8(name);
      // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so empty output from a
      // non-empty name means Latin-1 is tried. A lone 0xE9 byte, for example, then shows as é.
      if (text.empty() && !name.empty()) text = wxString(name.c_str(), wxConvISO8859_1);
      // Update events come again and again, so the label is set just when the name differs, which
      // spares needless repainting.
      if (m_pName->GetLabel() != text) event.SetText(text);
      break;
    }
    default:
      break;
  }
}

// Sends the update events to the child controls at once instead of waiting for idle time.
void CLessonBar::RefreshStates() { UpdateWindowUI(wxUPDATE_UI_RECURSE); }

CLessonTextBar::CLessonTextBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  m_pEdit = new wxTextCtrl(this, kEditId, wxString(), wxPoint(1, 1), wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL | wxTE_PROCESS_ENTER);
  Bind(wxEVT_SIZE, &CLessonTextBar::OnSize, this);
}

void CLessonTextBar::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // A client area of 200 x 50 gives an edit of 198 x 49 at (1,1). The lower bound of 0 matters
  // because wxWidgets reads a size of -1 as "default", not as a length.
  m_pEdit->SetSize(1, 1, std::max(size.x - 2, 0), std::max(size.y - 1, 0));
  m_pEdit->Refresh();
  // Skipping lets the panel's normal size handling run as well.
  event.Skip();
}

void CLessonTextBar::SetText(const std::string& text) {
  wxString value = wxString::FromUTF8(text);
  if (value.empty() && !text.empty()) value = wxString(text.c_str(), wxConvISO8859_1);
  m_pEdit->ChangeValue(value);
}

wxString CLessonTextBar::GetText() const { return m_pEdit->GetValue(); }
