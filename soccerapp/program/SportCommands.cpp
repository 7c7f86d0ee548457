// CSportDoc's commands: save, info, continuous mode, positions, the overlay toggles, trace points, paths, tool view, reset.
#include <wx/menu.h>

#include "appkit/core/PlaybackBuffer.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/SportDoc.h"

// Ties the document's menu commands to the core, m_core: a menu handler acts on it, and in most
// cases an update handler derives the enabled and ticked state from it, so no copy of that state
// is kept here. The constructor calls this before LoadFile has made the core, and DiscardOpen
// drops the core again; hence the handlers capture this and test m_core on every run. Playing
// commands need the playback buffer, display commands the scene. The analysis commands are bound
// by BindAnalysisCommands.
void CSportDoc::BindCommands() {
  // File: Save (enabled while modified), Save As, Info.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Save(); }, ID_SPORT_SAVE);
  // IsModified is the document's own flag; OnOpened seeds it from the core's m_bModified, so a
  // kick can be savable as soon as it opens.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr && IsModified()); }, ID_SPORT_SAVE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveAs(); }, ID_SPORT_SAVE_AS);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr); }, ID_SPORT_SAVE_AS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileInfo(); }, ID_SPORT_FILE_INFO);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr); }, ID_SPORT_FILE_INFO);

  // Play: continuous mode and the three positions.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
    // The buffer is only read here; the change goes through the core. The new mode is the inverse
    // of what the buffer holds at the click.
    if (buffer != nullptr) m_core->SetContinuous(!buffer->IsContinuous());
  }, ID_SPORT_CONTINUOUS);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
    e.Enable(buffer != nullptr);
    e.Check(buffer != nullptr && buffer->IsContinuous());
  }, ID_SPORT_CONTINUOUS);
  const struct {
    int id;
    void (SOCCER_DOCUMENT::*go)(bool);
  } positions[] = {
      {ID_SPORT_GO_START, &SOCCER_DOCUMENT::GoToStart},
      {ID_SPORT_GO_IMPACT, &SOCCER_DOCUMENT::GoToKeyFrame},
      {ID_SPORT_GO_END, &SOCCER_DOCUMENT::GoToEnd},
  };
  for (const auto& p : positions) {
    // The member pointer is copied into the handler because the positions array ends with this
    // function. For 33017 the copy is GoToKeyFrame, called with true.
    Bind(wxEVT_MENU, [this, go = p.go](wxCommandEvent&) {
      if (m_core && m_core->GetPlayback() != nullptr) (m_core.get()->*go)(true);
    }, p.id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr && m_core->GetPlayback()); },
         p.id);
  }

  // Camera > Reset.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (m_core && m_core->GetScene() != nullptr) m_core->ResetDisplay(true);
  }, ID_SPORT_RESET);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr && m_core->GetScene()); },
       ID_SPORT_RESET);

  // Player: the overlays, trace points and paths, greyed while the tool view is on.
  const auto unlessToolView = [this](wxUpdateUIEvent& e) {
    e.Enable(m_core != nullptr && m_core->GetScene() != nullptr && !m_core->m_bToolViewOn);
  };
  // The same condition as unlessToolView, tested again when the command runs: an event sent by
  // code does not pass through the greyed menu item.
  const auto whenReady = [this] { return m_core && m_core->GetScene() != nullptr && !m_core->m_bToolViewOn; };
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (!whenReady()) return;
    // Both marks flip together, while the tick below reads the projection's flag alone.
    m_core->ToggleCenterOfGravity(true);
    m_core->ToggleCenterOfGravityProjection(true);
  }, ID_SPORT_CENTER_OF_GRAVITY);
  Bind(wxEVT_UPDATE_UI, [this, unlessToolView](wxUpdateUIEvent& e) {
    // Enabling and ticking are separate: with the tool view on, an overlay that is shown stays
    // ticked but greyed.
    unlessToolView(e);
    e.Check(m_core != nullptr && m_core->m_bProjectionShown);
  }, ID_SPORT_CENTER_OF_GRAVITY);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (whenReady()) m_core->ToggleShoulderLine(true);
  }, ID_SPORT_SHOULDER_LINE);
  Bind(wxEVT_UPDATE_UI, [this, unlessToolView](wxUpdateUIEvent& e) {
    unlessToolView(e);
    e.Check(m_core != nullptr && m_core->m_bShoulderLineShown);
  }, ID_SPORT_SHOULDER_LINE);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (whenReady()) m_core->ToggleHipLine(true);
  }, ID_SPORT_HIP_LINE);
  Bind(wxEVT_UPDATE_UI, [this, unlessToolView](wxUpdateUIEvent& e) {
    unlessToolView(e);
    e.Check(m_core != nullptr && m_core->m_bHipLineShown);
  }, ID_SPORT_HIP_LINE);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (whenReady()) m_core->ToggleLines(true);
  }, ID_SPORT_LINES);
  Bind(wxEVT_UPDATE_UI, [this, unlessToolView](wxUpdateUIEvent& e) {
    unlessToolView(e);
    // Ticked only when both lines show: with the hip line alone there is no tick, and switching
    // the shoulder line on brings it.
    e.Check(m_core != nullptr && m_core->m_bHipLineShown && m_core->m_bShoulderLineShown);
  }, ID_SPORT_LINES);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    // The document's own toggle, not the core's directly, since it also asks the hint and updates
    // the views.
    if (whenReady()) ToggleTracePoints();
  }, ID_SPORT_TRACE_POINTS);
  Bind(wxEVT_UPDATE_UI, [this, unlessToolView](wxUpdateUIEvent& e) {
    unlessToolView(e);
    // Mode 2 is the value PickTracePoint tests before adding a path; OnFramePicked sets mode 3,
    // which clears this tick.
    e.Check(m_core != nullptr && m_core->GetState().interactionMode == 2);
  }, ID_SPORT_TRACE_POINTS);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (whenReady()) m_core->DeleteAllTraces(true);
  }, ID_SPORT_DELETE_ALL_TRACES);
  Bind(wxEVT_UPDATE_UI, unlessToolView, ID_SPORT_DELETE_ALL_TRACES);
  Bind(wxEVT_MENU, [this, whenReady](wxCommandEvent&) {
    if (whenReady()) ManagePaths();
  }, ID_SPORT_PATH_MANAGER);
  Bind(wxEVT_UPDATE_UI, unlessToolView, ID_SPORT_PATH_MANAGER);

  // Tool View: no menu item or button; lessons send it.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    // whenReady would not do here: it demands that the tool view be off, so the command could
    // never switch it off again.
    if (m_core && m_core->GetScene() != nullptr && m_core->m_bToolViewAvailable) ToggleToolView();
  }, ID_SPORT_TOOL_VIEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(m_core != nullptr && m_core->GetScene() != nullptr && m_core->m_bToolViewAvailable);
    e.Check(m_core != nullptr && m_core->m_bToolViewOn);
  }, ID_SPORT_TOOL_VIEW);

  // Report: never offered.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, ID_SPORT_REPORT);
  // The Analysis and Advanced Graphs commands (SportAnalysisCommands.cpp).
  BindAnalysisCommands();
  // Two commands with a handler that does nothing.
  for (const int id : {ID_SPORT_NOTHING_1, ID_SPORT_NOTHING_2}) Bind(wxEVT_MENU, [](wxCommandEvent&) {}, id);
}
