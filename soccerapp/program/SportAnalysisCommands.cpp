// CSportDoc's analysis dialogs: Advanced Graphs and Analysis made hidden, shown by page or kind, following the frame and the units.
#include <wx/menu.h>

#include "appkit/KitMainFrame.h"
#include "soccerapp/plots/PlotCurves.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/SportDoc.h"
#include "platform/gl_view_canvas.h"

namespace {

bool IsAnalysisPage(int page) {
  return page == CAnalysisDlg::kLegsPage || page == CAnalysisDlg::kOtherPage259 ||
         page == CAnalysisDlg::kPosturePage || page == CAnalysisDlg::kOtherPage262;
}

bool IsGraphsKind(int kind) {
  return kind == kPlotPosition || kind == kPlotVelocity || kind == kPlotAngle || kind == kPlotAngularVelocity;
}

}  // namespace

void CSportDoc::CreateAnalysisDialogs() {
  DestroyAnalysisDialogs();
  ANIMATED_MODEL* model = GetBodyModel();
  // Both belong to the main window.
  CKitMainFrame* main = GetMainFrame();
  auto* graphs = new CAdvancedGraphsDlg(model);
  if (!graphs->Create(main)) {
    // A window that was not made is deleted, one that was is destroyed.
    if (graphs->GetHandle() != nullptr) {
      graphs->Destroy();
    } else {
      delete graphs;
    }
    throw CSportErrorHandle(kSportPlotCreation);
  }
  m_pGraphs = graphs;
  // The user's close of the Analysis window is said to the main window.
  auto* analysis = new CAnalysisDlg(model, main);
  if (!analysis->Create(main)) {
    if (analysis->GetHandle() != nullptr) {
      analysis->Destroy();
    } else {
      delete analysis;
    }
    throw CSportErrorHandle(kSportNumericalValuesCreation);
  }
  m_pAnalysis = analysis;
  // Both open clear of the player in the kick's 3D view and of the bars,
  // then where the user left them, in this run or the last.
  m_pGraphs->PlaceFor(this);
  m_pAnalysis->PlaceFor(this);
}

void CSportDoc::DestroyAnalysisDialogs() {
  // Top-level windows: Destroy hides them at once and deletes them with the
  // pending objects; a deleted dialog would be left in the program's list of
  // windows and keep it from ending.
  if (m_pGraphs != nullptr) {
    m_pGraphs->Hide();
    m_pGraphs->Destroy();
    m_pGraphs = nullptr;
  }
  if (m_pAnalysis != nullptr) {
    m_pAnalysis->Hide();
    m_pAnalysis->Destroy();
    m_pAnalysis = nullptr;
  }
}

void CSportDoc::HideAnalysisDialogs() {
  if (m_pAnalysis != nullptr) m_pAnalysis->Hide();
  if (m_pGraphs != nullptr) m_pGraphs->Hide();
}

void CSportDoc::FollowFrame(int frame) {
  if (m_pGraphs != nullptr && m_pGraphs->IsShown()) m_pGraphs->SetCursorFrame(frame);
  if (m_pAnalysis != nullptr && m_pAnalysis->IsShown()) m_pAnalysis->Refresh(frame);
}

void CSportDoc::ShowAnalysisPage(int page, bool show) {
  if (m_pAnalysis == nullptr || !IsAnalysisPage(page)) return;
  if (show) m_pAnalysis->Refresh(GetCurrentFrame());
  m_pAnalysis->ShowPage(page, show);
}

void CSportDoc::ShowGraphsPage(int kind, bool show) {
  if (m_pGraphs == nullptr || !IsGraphsKind(kind)) return;
  if (show) m_pGraphs->SetCursorFrame(GetCurrentFrame());
  m_pGraphs->ShowKind(kind, show);
}

bool CSportDoc::IsAnalysisPageShown(int page) const {
  return m_pAnalysis != nullptr && m_pAnalysis->IsVisibleOnPage(page);
}

bool CSportDoc::IsGraphsKindShown(int kind) const {
  return m_pGraphs != nullptr && m_pGraphs->IsVisibleOnKind(kind);
}

void CSportDoc::SetLengthUnit(int unit) {
  m_nLengthUnit = unit;
  if (m_pGraphs != nullptr) m_pGraphs->SetUnit(kPlotPosition, unit);
  if (m_pAnalysis != nullptr) m_pAnalysis->SetLengthUnit(unit);
}

void CSportDoc::SetVelocityUnit(int unit) {
  m_nVelocityUnit = unit;
  if (m_pGraphs != nullptr) m_pGraphs->SetUnit(kPlotVelocity, unit);
  if (m_pAnalysis != nullptr) m_pAnalysis->SetVelocityUnit(unit);
}

void CSportDoc::SetAngleUnit(int unit) {
  m_nAngleUnit = unit;
  if (m_pGraphs != nullptr) m_pGraphs->SetUnit(kPlotAngle, unit);
  if (m_pAnalysis != nullptr) m_pAnalysis->SetAngleUnit(unit);
}

void CSportDoc::SetAngularVelocityUnit(int unit) {
  m_nAngularVelocityUnit = unit;
  if (m_pGraphs != nullptr) m_pGraphs->SetUnit(kPlotAngularVelocity, unit);
  if (m_pAnalysis != nullptr) m_pAnalysis->SetAngularVelocityUnit(unit);
}

void CSportDoc::BindAnalysisCommands() {
  // The Analysis dialog: each command toggles its page; the check says
  // the dialog shows on that page (the toolbar's Numerical Values: shows at
  // all). 33031 and 33032 are sent by nothing.
  const struct {
    int id;
    int page;
    bool checkShown;
  } pages[] = {
      {ID_SPORT_ANALYSIS_LEGS, kAnalysisPageLegs, false},
      {ID_SPORT_ANALYSIS_POSTURE, kAnalysisPagePosture, false},
      {ID_SPORT_ANALYSIS_POSTURE_PAGE, kAnalysisPagePosture, false},
      {ID_SPORT_ANALYSIS_THIRD_PAGE, kAnalysisPageThird, false},
      {ID_SPORT_NUMERICAL_VALUES, kAnalysisPageLegs, true},
  };
  for (const auto& p : pages) {
    Bind(wxEVT_MENU, [this, page = p.page](wxCommandEvent&) { ShowAnalysisPage(page, !IsAnalysisPageShown(page)); },
         p.id);
    Bind(wxEVT_UPDATE_UI, [this, page = p.page, shown = p.checkShown](wxUpdateUIEvent& e) {
      e.Enable(m_pAnalysis != nullptr);
      e.Check(shown ? m_pAnalysis != nullptr && m_pAnalysis->IsShown() : IsAnalysisPageShown(page));
    }, p.id);
  }
  // The Advanced Graphs dialog: each command toggles its plot kind.
  const struct {
    int id;
    int kind;
  } kinds[] = {
      {ID_SPORT_GRAPHS_POSITION, kPlotPosition},
      {ID_SPORT_GRAPHS_VELOCITY, kPlotVelocity},
      {ID_SPORT_GRAPHS_ANGLE, kPlotAngle},
      {ID_SPORT_GRAPHS_ANGULAR_VELOCITY, kPlotAngularVelocity},
  };
  for (const auto& k : kinds) {
    Bind(wxEVT_MENU, [this, kind = k.kind](wxCommandEvent&) { ShowGraphsPage(kind, !IsGraphsKindShown(kind)); },
         k.id);
    Bind(wxEVT_UPDATE_UI, [this, kind = k.kind](wxUpdateUIEvent& e) {
      e.Enable(m_pGraphs != nullptr);
      e.Check(IsGraphsKindShown(kind));
    }, k.id);
  }
  // The player bar's drop-down buttons open their menus (the main frame's,
  // which also enables them); their checks say the dialog shows.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Check(m_pAnalysis != nullptr && m_pAnalysis->IsShown());
    e.Skip();
  }, ID_SPORT_ANALYSIS_VALUES);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Check(m_pGraphs != nullptr && m_pGraphs->IsShown());
    e.Skip();
  }, ID_SPORT_ADVANCED_GRAPHS);
}
