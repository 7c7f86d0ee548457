// CLoadingDlg: the modeless "Loading..." dialog with three progress bars.
#include "appkit/LoadingDlg.h"

#include <algorithm>

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/message_seam.h"

CLoadingDlg::~CLoadingDlg() { ForgetMessages(); }

// wxWidgets deletes a top-level window later, not inside Destroy. The callback is therefore
// dropped here already, so that a message shown in between no longer reaches this dialog.
bool CLoadingDlg::Destroy() {
  ForgetMessages();
  return wxDialog::Destroy();
}

// The id 0 stands for no callback. Resetting it lets the destructor call this again after Destroy
// without removing anything twice.
void CLoadingDlg::ForgetMessages() {
  if (m_nBeforeShow != 0) MessageSeam::RemoveBeforeShow(m_nBeforeShow);
  m_nBeforeShow = 0;
}

bool CLoadingDlg::Create(wxWindow* parent) {
  if (!wxDialog::Create(parent, wxID_ANY, "Loading...", wxDefaultPosition, wxDefaultSize, wxCAPTION)) {
    return false;
  }
  // The callback holds a bare this, so it has to be removed before the object goes; both Destroy
  // and the destructor see to that.
  m_nBeforeShow = MessageSeam::AddBeforeShow([this] { Hide(); });
  auto* top = new wxBoxSizer(wxVERTICAL);
  const struct {
    const char* label;
    int id;
  } bars[3] = {{"Solving kinematics", kKinematicsId},
               {"Loading Geometric Model", kGeometryId},
               {"Building Model", kBuildingId}};
  for (int i = 0; i < 3; ++i) {
    top->Add(new wxStaticText(this, wxID_STATIC, bars[i].label), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_bars[i] = new wxGauge(this, bars[i].id, 100, wxDefaultPosition, wxSize(260, 16));
    top->Add(m_bars[i], 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  }
  top->AddSpacer(10);
  SetSizerAndFit(top);
  Centre();
  UpdateProgress(true);
  Show();
  Repaint();
  return true;
}

void CLoadingDlg::UpdateProgress(bool flag) {
  // The first bar stands for all three: its pointer is null until Create has made it.
  if (!flag || !m_bars[0]) return;
  const int values[3] = {m_nKinematics, m_nGeometry, m_nBuilding};
  for (int i = 0; i < 3; ++i) {
    m_bars[i]->SetRange(100);
    // A percentage outside the range is cut to it: 120 shows as 100, -5 as 0.
    m_bars[i]->SetValue(std::clamp(values[i], 0, 100));
  }
}

void CLoadingDlg::Repaint() {
  Refresh();
  Update();
}
