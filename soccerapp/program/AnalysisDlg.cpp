// CAnalysisDlg: the modeless Analysis window of a kick, with its Legs and Posture pages.
#include "soccerapp/program/AnalysisDlg.h"

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "soccerapp/SportUnits.h"
#include "soccerapp/program/AnalysisPictures.h"

namespace {

const wxSize kPictureSize(64, 64);
// The width is fixed and -1 leaves the height to the control.
const wxSize kValueSize(56, -1);

// Unit names are stored as UTF-8, so they are converted explicitly instead of through the current
// locale.
wxString UnitName(const CUnits& family, int id) { return wxString::FromUTF8(family.GetName(id).GetText()); }

// Writes a label found by its id. A missing control or one of another type is passed over quietly,
// and an unchanged text is not set again, which spares a repaint on every frame.
void SetText(wxWindow* page, int id, const wxString& text) {
  if (auto* control = dynamic_cast<wxStaticText*>(page->FindWindow(id))) {
    if (control->GetLabel() != text) control->SetLabel(text);
  }
}

// Reads "n/a" until the first refresh. Right alignment and the fixed size keep the digits in place
// when the text changes length.
wxStaticText* Value(wxWindow* parent, int id) {
  return new wxStaticText(parent, id, "n/a", wxDefaultPosition, kValueSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}

// A unit's label, as wide as the widest of its family's names (with the
// signs around them), so that every unit the user can choose fits the page
// it was laid out in.
wxStaticText* UnitLabel(wxWindow* parent, int id, const CUnits& family, const wxString& before = wxString(),
                        const wxString& after = wxString()) {
  auto* label = new wxStaticText(parent, id, wxString());
  int widest = 0;
  for (int i = 0; i < family.GetCount(); ++i) {
    // Each name is put into the label in turn to be measured, so the last one stays there. The
    // page's UpdateUnitLabels must run afterwards to show the unit in use.
    label->SetLabel(before + UnitName(family, family.GetIds()[i]) + after);
    widest = std::max(widest, label->GetBestSize().x);
  }
  label->SetMinSize(wxSize(widest, -1));
  return label;
}

wxStaticBitmap* Picture(wxWindow* parent, ANALYSIS_PICTURE picture) {
  return new wxStaticBitmap(parent, wxID_STATIC, MakeAnalysisPicture(picture, kPictureSize));
}

// A caption, then the value with its unit label on one line.
wxSizer* Readout(wxWindow* parent, const char* caption, int valueId, int unitId, const CUnits& units) {
  // The controls belong to the parent window, while the returned sizer belongs to whichever sizer
  // the caller adds it to.
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(parent, wxID_STATIC, caption));
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(Value(parent, valueId), 0, wxALIGN_CENTER_VERTICAL);
  line->Add(UnitLabel(parent, unitId, units), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  column->Add(line, 0, wxTOP, 2);
  return column;
}

// The caption of the centre of gravity's group in a velocity unit: two
// spaces before the parenthesis.
wxString CentreCaption(const CUnits& velocities, int id) {
  // Serves both to measure the room for the caption and to set it, so the two cannot drift apart.
  return "Center of Gravity Advance  (" + UnitName(velocities, id) + ")";
}

// The pages are constructed first and become windows later in Create. Units and frames can arrive
// in between, and this tells the two states apart.
bool HasWindow(const wxWindow* window) { return window->GetHandle() != nullptr; }

}  // namespace

// ---------------------------------------------------------------- Legs page

bool CAlignmentPPage::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, kTemplateId)) return false;
  auto* shooting = new wxStaticBoxSizer(wxVERTICAL, this, "Shooting Leg");
  // The controls are children of the group box, not of the page. The page still finds them by id,
  // since FindWindow searches all descendants.
  wxWindow* left = shooting->GetStaticBox();
  // The grid fills row by row with two columns: captions, pictures, then values. The order of the
  // Add calls therefore decides what stands under which caption.
  auto* pictures = new wxFlexGridSizer(2, 6, 10);
  pictures->Add(new wxStaticText(left, wxID_STATIC, "Flexion"), 0, wxALIGN_CENTER_HORIZONTAL);
  pictures->Add(new wxStaticText(left, wxID_STATIC, "Rotation"), 0, wxALIGN_CENTER_HORIZONTAL);
  pictures->Add(Picture(left, ANALYSIS_PICTURE::kFlexion), 0, wxALIGN_CENTER_HORIZONTAL);
  pictures->Add(Picture(left, ANALYSIS_PICTURE::kRotation), 0, wxALIGN_CENTER_HORIZONTAL);
  // Each pair is a value's id and its unit label's id. The first, 1376 with 1385, lands under
  // Flexion and the second, 1377 with 1384, under Rotation; the unit ids run in the opposite
  // direction.
  for (const auto& [valueId, unitId] : {std::pair{1376, 1385}, std::pair{1377, 1384}}) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(Value(left, valueId), 0, wxALIGN_CENTER_VERTICAL);
    line->Add(UnitLabel(left, unitId, CAngleUnits()), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    pictures->Add(line, 0, wxALIGN_CENTER_HORIZONTAL);
  }
  shooting->Add(pictures, 0, wxALL, 4);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* readouts = new wxBoxSizer(wxVERTICAL);
  readouts->Add(Readout(left, " Foot Velocity", 1375, 1382, CVelocityUnits()), 0, wxBOTTOM, 8);
  readouts->Add(Readout(left, " Knee Angle", 1373, 1381, CAngleUnits()));
  lower->Add(readouts, 0, wxALIGN_CENTER_VERTICAL);
  auto* lowerPictures = new wxBoxSizer(wxVERTICAL);
  lowerPictures->Add(Picture(left, ANALYSIS_PICTURE::kFootVelocity));
  lowerPictures->Add(Picture(left, ANALYSIS_PICTURE::kKnee), 0, wxTOP, 4);
  lower->Add(lowerPictures, 0, wxLEFT, 8);
  shooting->Add(lower, 0, wxALL, 4);

  auto* resting = new wxStaticBoxSizer(wxVERTICAL, this, "Resting Leg");
  wxWindow* right = resting->GetStaticBox();
  const struct {
    const char* caption;
    int value, unit;
    ANALYSIS_PICTURE picture;
  } rows[] = {{" Angle with shooting Leg", 1370, 1378, ANALYSIS_PICTURE::kShootingLegAngle},
              {" Angle with Target Line", 1372, 1379, ANALYSIS_PICTURE::kTargetLine},
              {" Knee Angle", 1371, 1380, ANALYSIS_PICTURE::kKnee}};
  for (const auto& row : rows) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // The readout takes all spare width, which lines the pictures up at the right edge of the
    // group.
    line->Add(Readout(right, row.caption, row.value, row.unit, CAngleUnits()), 1, wxALIGN_CENTER_VERTICAL);
    line->Add(Picture(right, row.picture), 0, wxLEFT, 6);
    resting->Add(line, 0, wxEXPAND | wxALL, 4);
  }

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(shooting, 0, wxEXPAND | wxALL, 6);
  top->Add(resting, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 6);
  SetSizerAndFit(top);
  // Comes last because it needs the finished controls: it replaces the names left over from
  // measuring with the chosen units.
  UpdateUnitLabels();
  return true;
}

// The frame, counted from 0, is kept even when there is no window yet, so a later refresh shows
// the right one.
void CAlignmentPPage::SetFrame(int frame) {
  m_nFrame = frame;
  RefreshValues();
}

void CAlignmentPPage::RefreshValues() {
  // Without a model there is nothing to read, and without a window there are no controls to write
  // to.
  if (m_pModel == nullptr || !HasWindow(this)) return;
  const int f = m_nFrame + 1;  // the body model counts frames from 1
  for (const LEGS_READOUT& readout : kLegsReadouts) {
    // A readout is either an angle or else a velocity; its table entry decides which factor
    // converts the model's value.
    const double factor = readout.factor == LEGS_FACTOR::kAngle ? m_angleFactor : m_velocityFactor;
    SetText(this, readout.control, wxString::FromUTF8(FormatReadout(ReadLegsValue(*m_pModel, readout, f), factor)));
  }
  // Paints the changed labels at once instead of waiting for the event loop. A page that is not on
  // screen has nothing to paint.
  if (IsShownOnScreen()) Update();
}

void CAlignmentPPage::SetVelocityUnit(int id) {
  // The factor converts from metres per second. It is stored before the window is checked, so a
  // unit chosen before Create still takes effect.
  m_velocityFactor = CVelocityUnits().GetFactor(id, kUnitMeterPerSecond);
  m_nVelocityUnit = id;
  Follow();
}

void CAlignmentPPage::SetAngleUnit(int id) {
  // Angles are converted from degrees.
  m_angleFactor = CAngleUnits().GetFactor(id, kUnitDegree);
  m_nAngleUnit = id;
  Follow();
}

void CAlignmentPPage::SetLengthUnit(int id) {
  m_lengthFactor = CLengthUnits().GetFactor(id, kUnitMillimeter);
  m_nLengthUnit = id;
  Follow();
}

// Shared end of the unit setters: the labels and the numbers change in the same call, so a value
// does not stay beside the wrong unit.
void CAlignmentPPage::Follow() {
  if (!HasWindow(this)) return;
  UpdateUnitLabels();
  RefreshValues();
}

void CAlignmentPPage::UpdateUnitLabels() {
  if (!HasWindow(this)) return;
  const wxString angle = UnitName(CAngleUnits(), m_nAngleUnit);
  // These are the six angle labels of both legs; 1382 below is the foot velocity, the only other
  // unit on the page.
  for (int id : {1378, 1379, 1380, 1381, 1384, 1385}) SetText(this, id, angle);
  SetText(this, 1382, UnitName(CVelocityUnits(), m_nVelocityUnit));
  // Places the labels again, since their texts may have changed in width.
  Layout();
}

// ------------------------------------------------------------- Posture page

CMotionPPage::CMotionPPage(ANIMATED_MODEL* model) : m_pModel(model) {
  // Calculated once, here, because Create needs the maxima as the full scale of the bars. Without
  // a model they keep their default values.
  if (m_pModel != nullptr) m_maxima = CalcPostureMaxima(*m_pModel);
}

bool CMotionPPage::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, kTemplateId)) return false;
  auto* rotations = new wxStaticBoxSizer(wxVERTICAL, this, "Rotations");
  wxWindow* box = rotations->GetStaticBox();
  // The page is as tall as the Legs page: the rows share the height, each
  // centred in its share.
  auto* grid = new wxFlexGridSizer(4, 4, 6);
  // Column 1 holds the bars, so they take up any extra width while captions, values and units keep
  // theirs.
  grid->AddGrowableCol(1);
  grid->AddGrowableRow(0);
  grid->AddGrowableRow(1);
  // Each row ties a caption to the ids of its bar, value and unit, and to the largest value its
  // bar has to show.
  const struct {
    const char* caption;
    int bar, value, unit;
    double fullScale;
  } rows[] = {{" Shoulders Rotation", kShoulderBar, kShoulderValue, kShoulderUnit, m_maxima.shoulders},
              {" Hips Rotation ", kHipBar, kHipValue, kHipUnit, m_maxima.hips}};
  for (const auto& row : rows) {
    grid->Add(new wxStaticText(box, wxID_STATIC, row.caption), 0, wxALIGN_CENTER_VERTICAL);
    // The bar takes the column's width, not the row's height.
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    // A gauge counts in whole numbers, so GaugeRange turns the maximum into its range.
    bar->Add(new wxGauge(box, row.bar, GaugeRange(row.fullScale), wxDefaultPosition, wxSize(120, 14),
                         wxGA_HORIZONTAL | wxGA_SMOOTH),
             1, wxALIGN_CENTER_VERTICAL);
    grid->Add(bar, 1, wxEXPAND);
    grid->Add(Value(box, row.value), 0, wxALIGN_CENTER_VERTICAL);
    // The signs must match those in UpdateUnitLabels, or the measured width would not fit the text
    // shown later.
    grid->Add(UnitLabel(box, row.unit, CAngularVelocityUnits(), " (", ")"), 0, wxALIGN_CENTER_VERTICAL);
  }
  rotations->Add(grid, 1, wxEXPAND | wxALL, 4);

  // The box is made separately to give it an id, by which its caption is found when the velocity
  // unit changes.
  auto* centre = new wxStaticBoxSizer(new wxStaticBox(this, kCentreGroup, "Center of Gravity Velocity"), wxHORIZONTAL);
  wxWindow* centreBox = centre->GetStaticBox();
  // Velocities are multiplied by 100 so that the whole-number bar moves in fine steps: 1.85 goes
  // in as 185. RefreshValues must use the same 100 for the position.
  centre->Add(new wxGauge(centreBox, kCentreBar, GaugeRange(m_maxima.centreOfGravity * 100.0), wxDefaultPosition,
                          wxSize(160, 14), wxGA_HORIZONTAL | wxGA_SMOOTH),
              1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  centre->Add(Value(centreBox, kCentreValue), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  // The group's caption names the velocity unit: room for the longest.
  const CVelocityUnits velocities;
  int widestCaption = 0;
  // Measures the full caption in every velocity unit, so that switching to a longer name cannot
  // cut it off.
  for (int i = 0; i < velocities.GetCount(); ++i) {
    widestCaption = std::max(widestCaption, centreBox->GetTextExtent(CentreCaption(velocities, velocities.GetIds()[i])).x);
  }
  // The frame's corners and the caption's own padding either side.
  centre->SetMinSize(wxSize(widestCaption + 24, -1));

  auto* right = new wxBoxSizer(wxVERTICAL);
  // Two parts of the height go to the rotations with their two rows and one part to the single row
  // below.
  right->Add(rotations, 2, wxEXPAND);
  right->Add(centre, 1, wxEXPAND | wxTOP, 8);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticBitmap(this, wxID_STATIC, MakeAnalysisPicture(ANALYSIS_PICTURE::kPosture, wxSize(112, 112))),
           0, wxALL | wxALIGN_CENTER_VERTICAL, 6);
  top->Add(right, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 6);
  SetSizerAndFit(top);
  UpdateUnitLabels();
  return true;
}

void CMotionPPage::SetFrame(int frame) {
  m_nFrame = frame;
  RefreshValues();
}

void CMotionPPage::RefreshValues() {
  // The same guard as on the Legs page: the frame and the units are already stored and show up
  // once there is a window.
  if (m_pModel == nullptr || !HasWindow(this)) return;
  // Each value is optional, so a frame without data stays distinct from a value of zero.
  const POSTURE_VALUES v = ReadPostureValues(*m_pModel, m_nFrame + 1);
  // Sets a bar from a value in the bar's own scale. The gauge's range goes along so that the
  // position can be worked out within it.
  const auto bar = [this](int id, const std::optional<double>& value) {
    if (auto* gauge = dynamic_cast<wxGauge*>(FindWindow(id))) gauge->SetValue(GaugePosition(value, gauge->GetRange()));
  };
  // The bars show the size of a rotation and the text keeps its sign: a rate of -320 moves the bar
  // as 320 does. An empty value stays empty.
  const auto magnitude = [](const std::optional<double>& r) {
    return r ? std::optional<double>(std::fabs(*r)) : std::nullopt;
  };
  SetText(this, kShoulderValue, FormatReadout(v.shouldersRate, m_angularVelocityFactor));
  bar(kShoulderBar, magnitude(v.shouldersRate));
  SetText(this, kHipValue, FormatReadout(v.hipsRate, m_angularVelocityFactor));
  bar(kHipBar, magnitude(v.hipsRate));
  SetText(this, kCentreValue, FormatReadout(v.forwardVelocity, m_velocityFactor));
  // The factor 100 matches the range set in Create. The sign is kept here, unlike for the
  // rotations, so moving backwards does not look like moving forwards.
  bar(kCentreBar, v.forwardVelocity ? std::optional<double>(*v.forwardVelocity * 100.0) : std::nullopt);
  if (IsShownOnScreen()) Update();
}

void CMotionPPage::SetVelocityUnit(int id) {
  m_velocityFactor = CVelocityUnits().GetFactor(id, kUnitMeterPerSecond);
  m_nVelocityUnit = id;
  Follow();
}

void CMotionPPage::SetAngularVelocityUnit(int id) {
  // Rotation rates are converted from degrees per second for the text only; the bars stay in the
  // model's unit, in which their range was set.
  m_angularVelocityFactor = CAngularVelocityUnits().GetFactor(id, kUnitDegreePerSecond);
  m_nAngularVelocityUnit = id;
  Follow();
}

// Before Create only the stored unit counts; afterwards labels and values are brought up to date
// together.
void CMotionPPage::Follow() {
  if (!HasWindow(this)) return;
  UpdateUnitLabels();
  RefreshValues();
}

void CMotionPPage::UpdateUnitLabels() {
  if (!HasWindow(this)) return;
  const wxString angular = " (" + UnitName(CAngularVelocityUnits(), m_nAngularVelocityUnit) + ")";
  SetText(this, kShoulderUnit, angular);
  SetText(this, kHipUnit, angular);
  // The centre of gravity has no unit label beside its value: the unit stands in the group's
  // caption.
  if (auto* group = dynamic_cast<wxStaticBox*>(FindWindow(kCentreGroup))) {
    group->SetLabel(CentreCaption(CVelocityUnits(), m_nVelocityUnit));
  }
  Layout();
}

// ------------------------------------------------------------------ dialog

CAnalysisDlg::CAnalysisDlg(ANIMATED_MODEL* model, wxEvtHandler* commandTarget)
    : CKitToolWindow("Analysis"),
      m_pModel(model),
      m_pCommandTarget(commandTarget),
      m_pLegs(new CAlignmentPPage(model)),
      m_pPosture(new CMotionPPage(model)) {}

// Each flag says whether the dialog must still delete that page itself. Once a page is a window,
// the notebook as its parent deletes it, and a second delete here would free it twice.
CAnalysisDlg::~CAnalysisDlg() {
  // Pages that never became windows belong to no parent.
  if (m_bLegsOwned) delete m_pLegs;
  if (m_bPostureOwned) delete m_pPosture;
}

bool CAnalysisDlg::Create(wxWindow* parent) {
  if (!CreateToolWindow(parent, "Analysis Dialog", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) return false;
  m_pSheet = new wxNotebook(this, wxID_ANY);
  if (!m_pLegs->Create(m_pSheet)) return false;
  // Cleared right after the page has become a window, not at the end. If the Posture page then
  // fails, the Legs page already belongs to the notebook and only the other is left for the
  // destructor.
  m_bLegsOwned = false;
  if (!m_pPosture->Create(m_pSheet)) return false;
  m_bPostureOwned = false;
  m_pSheet->AddPage(m_pLegs, "Legs", true);
  m_pSheet->AddPage(m_pPosture, "Posture");
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_pSheet, 1, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
  // Bound after the pages were added, so adding them does not set off a refresh.
  m_pSheet->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    event.Skip();
    // Such events travel up from child windows, so only those sent by this notebook count.
    if (event.GetEventObject() == m_pSheet) OnPageChanged();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    // GTK tells of a show after the window has appeared: by then the dialog
    // may be on its way out with its document (and body model) gone.
    if (event.IsShown() && IsShown() && !wxTheApp->IsScheduledForDestruction(this)) OnPageChanged();
  });
  Bind(wxEVT_CLOSE_WINDOW, &CAnalysisDlg::OnCloseWindow, this);
  return true;
}

// Brings the page about to be seen up to date, labels first and then values. The other page
// follows when it is selected.
void CAnalysisDlg::OnPageChanged() {
  if (GetActivePage() == kPosturePage) {
    m_pPosture->UpdateUnitLabels();
    m_pPosture->RefreshValues();
  } else {
    m_pLegs->UpdateUnitLabels();
    m_pLegs->RefreshValues();
  }
}

void CAnalysisDlg::OnCloseWindow(wxCloseEvent& event) {
  // A close that cannot be refused is passed on to the default handling, which destroys the
  // window.
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  // Otherwise closing only hides the window, so its pages, units and selected tab are kept for the
  // next time.
  event.Veto();
  if (m_pCommandTarget != nullptr) {
    // The command is queued, so the target handles it after this handler has returned. The queue
    // takes ownership of the new event.
    wxQueueEvent(m_pCommandTarget, new wxCommandEvent(wxEVT_MENU, kClosedCommand));
  }
  Hide();
}

int CAnalysisDlg::GetActivePage() const {
  // Before Create, or with no tab selected, the answer is the Legs page.
  return m_pSheet != nullptr && m_pSheet->GetSelection() == 1 ? kPosturePage : kLegsPage;
}

void CAnalysisDlg::SetActivePage(int pageId) {
  if (m_pSheet == nullptr) return;
  const int tab = pageId == kPosturePage ? 1 : 0;
  // ChangeSelection sends no page-changed event, so the refresh is called by hand below. That also
  // covers the case where the tab was already selected.
  if (m_pSheet->GetSelection() != tab) m_pSheet->ChangeSelection(size_t(tab));
  OnPageChanged();
}

bool CAnalysisDlg::ShowPage(int pageId, bool show) {
  // Four ids are accepted, though there are two tabs: SetActivePage opens the Legs tab for any id
  // other than kPosturePage.
  if (pageId != kLegsPage && pageId != kOtherPage259 && pageId != kPosturePage && pageId != kOtherPage262) {
    return false;
  }
  if (m_pSheet == nullptr) return false;
  if (show) {
    Show();
    SetActivePage(pageId);
    // Show does nothing for a window already visible, so Raise brings it out from behind others.
    Raise();
  } else {
    // Hides the whole window, whichever of the accepted pages was named.
    Hide();
  }
  return true;
}

bool CAnalysisDlg::IsVisibleOnPage(int pageId) const {
  // GetActivePage answers only kLegsPage or kPosturePage, so the two other ids ShowPage accepts
  // are never reported as visible.
  return m_pSheet != nullptr && IsShown() && GetActivePage() == pageId;
}

// Both pages get the frame, also the one behind, so that changing tabs shows the current frame.
// The pages read the body model through a plain pointer, so it must still exist at this moment.
void CAnalysisDlg::Refresh(int frame) {
  m_pLegs->SetFrame(frame);
  m_pPosture->SetFrame(frame);
}

// Both pages show a velocity, so both must change together. The other units each concern one page
// and go only there.
void CAnalysisDlg::SetVelocityUnit(int id) {
  m_pPosture->SetVelocityUnit(id);
  m_pLegs->SetVelocityUnit(id);
}

void CAnalysisDlg::SetAngleUnit(int id) { m_pLegs->SetAngleUnit(id); }

void CAnalysisDlg::SetAngularVelocityUnit(int id) { m_pPosture->SetAngularVelocityUnit(id); }

void CAnalysisDlg::SetLengthUnit(int id) { m_pLegs->SetLengthUnit(id); }

wxString CAnalysisDlg::GetControlText(int id) const {
  // Searches the pages and their group boxes too; an unknown id gives an empty text.
  const wxWindow* control = FindWindow(id);
  return control != nullptr ? control->GetLabel() : wxString();
}

int CAnalysisDlg::GetBarValue(int id) const {
  auto* gauge = dynamic_cast<wxGauge*>(FindWindow(id));
  // -1 stands for no such bar and cannot be mistaken for a bar at 0.
  return gauge != nullptr ? gauge->GetValue() : -1;
}

int CAnalysisDlg::GetBarRange(int id) const {
  auto* gauge = dynamic_cast<wxGauge*>(FindWindow(id));
  return gauge != nullptr ? gauge->GetRange() : -1;
}
