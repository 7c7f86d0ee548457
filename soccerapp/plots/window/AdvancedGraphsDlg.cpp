// CAdvancedGraphsDlg and CPlotPropPage: the modeless Advanced Graphs dialog, one plot page per quantity of the body model.
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"

#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "bodymodel/animated_model.h"
#include "platform/message_seam.h"
#include "soccerapp/plots/PlotCurves.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/plots/window/XYWaveCtrl.h"

namespace {

// The index travels inside the pointer value itself, so nothing is allocated and the list boxes
// have nothing to free. Readers must cast it back, not dereference it: curve 5 is stored as the
// pointer value 5.
void* ToClientData(int index) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(index)); }

// Seconds between two frames. A null model or a failed read gives 0.0, which puts every frame at
// time 0.
double FramePeriod(ANIMATED_MODEL* model) {
  double period = 0.0;
  if (model == nullptr || !model->GetFramePeriod(&period)) return 0.0;
  return period;
}

}  // namespace

// ---- CPlotPropPage ----

CPlotPropPage::CPlotPropPage(wxWindow* parent, ANIMATED_MODEL* model, int kind)
    : wxPanel(parent, wxID_ANY), m_model(model), m_kind(kind), m_unit(InternalUnitOfKind(kind)) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* lists = new wxBoxSizer(wxVERTICAL);
  const long listStyle = wxLB_SORT | wxLB_EXTENDED | wxLB_NEEDED_SB;
  m_selectable = new wxListBox(this, kIdSelectable, wxDefaultPosition, wxSize(150, 150), 0, nullptr, listStyle);
  lists->Add(m_selectable, 1, wxEXPAND | wxBOTTOM, 4);
  lists->Add(new wxButton(this, kIdAdd, "&Add"), 0, wxEXPAND | wxBOTTOM, 8);
  m_selected = new wxListBox(this, kIdSelected, wxDefaultPosition, wxSize(150, 150), 0, nullptr, listStyle);
  lists->Add(m_selected, 1, wxEXPAND | wxBOTTOM, 4);
  lists->Add(new wxButton(this, kIdDelete, "&Delete"), 0, wxEXPAND | wxBOTTOM, 4);
  lists->Add(new wxButton(this, kIdDeleteAll, "Delete Al&l"), 0, wxEXPAND);
  top->Add(lists, 0, wxEXPAND | wxALL, 6);

  auto* right = new wxBoxSizer(wxVERTICAL);
  m_plot = new CXYWaveCtrl;
  m_plot->CreateControl(wxRect(0, 0, 560, 330), this, kIdPlot);
  m_plot->SetMinSize(wxSize(400, 240));
  right->Add(m_plot, 1, wxEXPAND);
  auto* captions = new wxBoxSizer(wxHORIZONTAL);
  m_yCaption = new wxStaticText(this, kIdYCaption, "Position(m)");
  captions->Add(m_yCaption, 0, wxALIGN_CENTER_VERTICAL);
  captions->AddStretchSpacer();
  captions->Add(new wxStaticText(this, kIdTimeCaption, "Time (s)"), 0, wxALIGN_CENTER_VERTICAL);
  captions->AddStretchSpacer();
  right->Add(captions, 0, wxEXPAND | wxTOP, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdPreferences, "Pre&ferences..."), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdPrint, "&Print"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kIdCopy, "&Copy"), 0, wxRIGHT, 4);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, kIdClose, "Close"));
  right->Add(buttons, 0, wxEXPAND | wxTOP, 6);
  top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 6);
  SetSizer(top);

  // Button clicks are command events and travel up from the button to its parent, so one binding
  // on the page serves all its buttons and OnButton tells them apart by id.
  Bind(wxEVT_BUTTON, &CPlotPropPage::OnButton, this);
  m_selectable->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AddSelected(); });
  m_selected->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { DeleteSelected(); });
}

int CPlotPropPage::InternalUnitOfKind(int kind) { return GetPlotInternalUnit(kind); }

void CPlotPropPage::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kIdAdd: AddSelected(); break;
    case kIdDelete: DeleteSelected(); break;
    case kIdDeleteAll: DeleteAll(); break;
    case kIdPreferences: m_plot->EditPreferences(); break;
    case kIdPrint: m_plot->Print(); break;
    case kIdCopy: m_plot->CopyToClipboard(); break;
    case kIdClose: {
      // The page sits in the notebook and the notebook in the dialog, so the grandparent is the
      // window to close. Its close handler vetoes and hides, so the page is not destroyed inside
      // its own button event.
      wxWindow* parent = GetParent();
      wxWindow* target = parent != nullptr && parent->GetParent() != nullptr ? parent->GetParent() : parent;
      if (target != nullptr) target->Close();
      break;
    }
    default: event.Skip(); break;
  }
}

void CPlotPropPage::BuildPlot() {
  if (m_built) return;
  // Set ahead of the early returns below, so a page whose model has no frames or whose plot
  // refuses the size is tried only once and then stays empty.
  m_built = true;
  m_selectable->Clear();
  int frames = 0;
  if (m_model == nullptr || !m_model->GetNumFrames(&frames) || frames < 1) return;
  const double period = FramePeriod(m_model);
  const std::vector<PLOT_CURVE> curves = ReadPlotCurves(*m_model, m_kind, frames);
  // Sized by the kind's full curve count, not by curves.size(): each curve keeps its own index,
  // and refused series leave unused places between them.
  if (m_plot->SetSize(GetPlotCurveCount(m_kind), frames, false) != kPlotOk) return;
  std::vector<double> x(static_cast<size_t>(frames));
  // Frame 0 lies at time 0; with a period of 0.02 s, frame 50 lies at 1.0 s. The cursor uses the
  // same product, so it lands on a sample.
  for (int j = 0; j < frames; ++j) x[j] = j * period;
  m_plot->SetXData(x.data());
  for (const PLOT_CURVE& curve : curves) {
    m_plot->SetCurveData(curve.index, curve.values.data(), curve.name, false);
    // The list sorts by name, so a row number says nothing about the curve; the index goes along
    // as item data.
    m_selectable->Append(wxString::FromUTF8(curve.name), ToClientData(curve.index));
  }
  // The values just stored are in the internal unit, so the factor starts from that unit, whatever
  // SetUnit did before the build.
  m_plot->GetData().ScaleY(GetPlotUnitFactor(m_kind, m_unit, InternalUnitOfKind(m_kind)));
  m_plot->GetData().SetUnits("s", GetPlotUnitSymbol(m_kind, m_unit));
}

void CPlotPropPage::UpdateYLabel() { m_yCaption->SetLabel(wxString::FromUTF8(MakePlotAxisTitle(m_kind, m_unit))); }

wxString CPlotPropPage::GetYCaption() const { return m_yCaption->GetLabel(); }

void CPlotPropPage::OnShowPage() {
  BuildPlot();
  UpdateYLabel();
  // The frame may have changed while the page was not built, so the cursor is placed again from
  // the remembered frame.
  m_plot->SetCursorAtX(m_frame * FramePeriod(m_model), true);
}

void CPlotPropPage::SetCursorFrame(int frame) {
  m_frame = frame;
  if (m_model != nullptr) m_plot->SetCursorAtX(frame * FramePeriod(m_model), true);
}

void CPlotPropPage::SetUnit(int unit) {
  // The factor leads from the unit the values are in now to the new one, so it must be taken
  // before m_unit is overwritten. Successive changes therefore multiply up correctly, and setting
  // the current unit again should leave the values alone.
  const double factor = GetPlotUnitFactor(m_kind, unit, m_unit);
  m_plot->GetData().ScaleY(factor);
  m_unit = unit;
  if (m_built) m_plot->GetData().SetUnits("s", GetPlotUnitSymbol(m_kind, m_unit));
  // A page hidden behind another tab gets its new caption without a redraw. One not built yet gets
  // its caption from OnShowPage.
  if (IsShownOnScreen()) {
    UpdateYLabel();
    m_plot->Redraw();
  } else if (m_built) {
    UpdateYLabel();
  }
}

void CPlotPropPage::AddSelected() {
  // The curves chosen that are not shown yet; the list they are chosen in
  // stays as it is, so a second click where the first was finds the same
  // curve, not its neighbour.
  wxArrayInt chosen;
  m_selectable->GetSelections(chosen);
  chosen.Sort([](int* a, int* b) { return *a - *b; });
  std::vector<unsigned> added;
  for (int index : chosen) {
    // Curves are matched by exact, case-sensitive name, so names within a kind must be distinct: a
    // second curve with the same name would count as already shown.
    if (m_selected->FindString(m_selectable->GetString(static_cast<unsigned>(index)), true) == wxNOT_FOUND) {
      added.push_back(static_cast<unsigned>(index));
    }
  }
  if (added.empty()) return;
  // All or nothing: with 28 shown and 3 new ones chosen, the total of 31 exceeds 30 and none is
  // added. Curves already shown were dropped above and do not count twice.
  if (static_cast<int>(m_selected->GetCount() + added.size()) > kMaxShown) {
    MessageSeam::ShowMessageBox(SportErrorText(kSportTooManyItems), wxString(), wxOK | wxICON_EXCLAMATION,
                                this);
    return;
  }
  for (unsigned index : added) {
    const wxString text = m_selectable->GetString(index);
    m_selected->Append(text, m_selectable->GetClientData(index));
    // The plot finds the curve by its UTF-8 name, so the list text must stay exactly the name
    // BuildPlot stored.
    m_plot->GetData().ShowCurveByName(text.utf8_string(), true);
  }
  m_plot->Redraw();  // once for the whole move
}

void CPlotPropPage::DeleteSelected() { HideItems(false); }
void CPlotPropPage::DeleteAll() { HideItems(true); }

void CPlotPropPage::HideItems(bool all) {
  wxArrayInt chosen;
  if (all) {
    for (unsigned i = 0; i < m_selected->GetCount(); ++i) chosen.Add(static_cast<int>(i));
  } else {
    m_selected->GetSelections(chosen);
  }
  if (chosen.empty()) return;
  chosen.Sort([](int* a, int* b) { return *a - *b; });
  for (int index : chosen) {
    m_plot->GetData().ShowCurveByName(m_selected->GetString(static_cast<unsigned>(index)).utf8_string(), false);
  }
  // Deleted from the highest row down, because each deletion moves the later rows up. For rows 1
  // and 3, deleting 1 first would turn row 3 into row 2.
  for (size_t j = chosen.size(); j-- > 0;) m_selected->Delete(static_cast<unsigned>(chosen[j]));
  m_plot->Redraw();  // once for the whole move
}

// ---- CAdvancedGraphsDlg ----

const int CAdvancedGraphsDlg::kPageKinds[kPageCount] = {kPlotPosition, kPlotVelocity, kPlotAngle,
                                                        kPlotAngularVelocity};

// No window exists until Create succeeds; until then the notebook and page pointers are null,
// which the other methods check for.
CAdvancedGraphsDlg::CAdvancedGraphsDlg(ANIMATED_MODEL* model) : CKitToolWindow("AdvancedGraphs"), m_model(model) {}

bool CAdvancedGraphsDlg::Create(wxWindow* parent) {
  if (!CreateToolWindow(parent, "Advanced Graphs", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) return false;
  m_notebook = new wxNotebook(this, wxID_ANY);
  for (int i = 0; i < kPageCount; ++i) {
    // Page i becomes tab i, and the kind lookups rely on that order. The notebook is the parent
    // and destroys the pages.
    m_pages[i] = new CPlotPropPage(m_notebook, m_model, kPageKinds[i]);
    m_notebook->AddPage(m_pages[i], GetPlotKindTitle(kPageKinds[i]), i == 0);
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  SetSize(wxSize(900, 600));
  // Bound after the pages are added, so selecting the first tab during creation does not reach
  // OnPageChanged.
  m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CAdvancedGraphsDlg::OnPageChanged, this);
  Bind(wxEVT_CLOSE_WINDOW, &CAdvancedGraphsDlg::OnClose, this);
  return true;
}

// Kinds are not tab numbers: kind 3 is found at place 2, while kind 2 has no page and gives null.
CPlotPropPage* CAdvancedGraphsDlg::GetPage(int kind) const {
  for (int i = 0; i < kPageCount; ++i)
    if (kPageKinds[i] == kind) return m_pages[i];
  return nullptr;
}

void CAdvancedGraphsDlg::SetCursorFrame(int frame) {
  for (CPlotPropPage* page : m_pages)
    if (page != nullptr) page->SetCursorFrame(frame);
}

void CAdvancedGraphsDlg::SetUnit(int kind, int unit) {
  if (CPlotPropPage* page = GetPage(kind)) page->SetUnit(unit);
}

int CAdvancedGraphsDlg::GetActiveKind() const {
  if (m_notebook == nullptr) return kPlotPosition;
  const int tab = m_notebook->GetSelection();
  return tab >= 0 && tab < kPageCount ? kPageKinds[tab] : kPlotPosition;
}

void CAdvancedGraphsDlg::SetActiveKind(int kind) {
  if (m_notebook == nullptr) return;
  int tab = 0;
  for (int i = 0; i < kPageCount; ++i)
    if (kPageKinds[i] == kind) tab = i;
  // ChangeSelection sends no page-changed event, so a visible dialog must run OnShowPage itself. A
  // hidden one leaves that to ShowKind, which delays reading the curves until they are needed.
  m_notebook->ChangeSelection(static_cast<size_t>(tab));
  if (IsShown()) m_pages[tab]->OnShowPage();
}

void CAdvancedGraphsDlg::ShowKind(int kind, bool show) {
  if (GetPage(kind) == nullptr || m_notebook == nullptr) return;
  if (!show) {
    Hide();
    return;
  }
  SetActiveKind(kind);
  if (!IsShown()) Show();
  Raise();
  // Needed when the dialog was hidden, since SetActiveKind then skipped this step. If it was
  // already shown, the repeat only refreshes the caption and cursor.
  GetPage(kind)->OnShowPage();
}

bool CAdvancedGraphsDlg::IsVisibleOnKind(int kind) const { return IsShown() && GetActiveKind() == kind; }

void CAdvancedGraphsDlg::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  const int tab = event.GetSelection();
  if (IsShown() && tab >= 0 && tab < kPageCount) m_pages[tab]->OnShowPage();
}

void CAdvancedGraphsDlg::OnClose(wxCloseEvent& event) {
  // With the veto the window and its built pages survive, so showing it again needs no new reading
  // of the model.
  if (event.CanVeto()) event.Veto();
  Hide();
}
