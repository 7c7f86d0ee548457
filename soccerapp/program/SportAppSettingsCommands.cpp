// CSportApp's settings commands: Analysis Resolution (32927) and Analysis Options (33046).
#include <wx/event.h>

#include "platform/message_seam.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/AnalysisOptionsDlg.h"
#include "soccerapp/program/AnalysisResolutionDlg.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportApp.h"
#include "soccerapp/program/SportDoc.h"

void CSportApp::BindSettingsCommands() {
  GetMainFrame()->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAnalysisResolution(); }, ID_ANALYSIS_RESOLUTION);
  GetMainFrame()->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAnalysisOptions(); }, ID_ANALYSIS_OPTIONS);
  // Bound after the main frame's rule for the table's commands, so these
  // hold: the resolution is offered with or without a document, but not
  // while the active soccer document plays a lesson; the options always.
  GetMainFrame()->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    const CSportDoc* doc = GetActiveDocument();
    e.Enable(doc == nullptr || !doc->IsLessonMode());
  }, ID_ANALYSIS_RESOLUTION);
  GetMainFrame()->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_ANALYSIS_OPTIONS);
}

void CSportApp::OnAnalysisResolution() {
  CAnalysisResolutionDlg dialog(GetMainFrame());
  dialog.SetResolution(m_nAnalysisResolution);
  if (dialog.DoModal() != wxID_OK) return;
  m_nAnalysisResolution = dialog.GetResolution();
  // Open documents keep the resolution they were built with.
  if (GetActiveDocument() != nullptr) {
    MessageSeam::ShowMessageBox(wxString::FromUTF8(SportErrorText(kNextOpen)), wxString(), wxOK, GetMainFrame());
  }
}

void CSportApp::OnAnalysisOptions() {
  CAnalysisOptionsDlg dialog(m_nMetricUnit, m_nTimeUnit, m_nVelocityUnit, m_nAngleUnit, m_nAngVelocityUnit,
                             GetMainFrame());
  if (dialog.DoModal() != wxID_OK) return;
  m_nMetricUnit = dialog.GetLengthUnit();
  m_nTimeUnit = dialog.GetTimeUnit();
  m_nVelocityUnit = dialog.GetVelocityUnit();
  m_nAngleUnit = dialog.GetAngleUnit();
  m_nAngVelocityUnit = dialog.GetAngularVelocityUnit();
  ApplyUnitsToDocuments();
}
