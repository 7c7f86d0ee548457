// CAnalysisDlg: the modeless Analysis window of a kick, with its Legs and Posture pages.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include "appkit/KitToolWindow.h"
#include "soccerapp/AnalysisReadouts.h"

class ANIMATED_MODEL;
class wxNotebook;

// The "Legs" page: angles of the shooting and the resting leg and the speed
// of the shooting foot at the remembered frame, each in its control (ids of
// kLegsReadouts) with its unit label; the kicking side is asked again at
// every refresh. Values are "%2.1f" of the body model's value times the
// chosen unit's factor; "n/a" when the body model cannot give it.
class CAlignmentPPage : public wxPanel {
 public:
  static constexpr int kTemplateId = 102;

  // The body model is the document's (not owned); null shows nothing.
  explicit CAlignmentPPage(ANIMATED_MODEL* model) : m_pModel(model) {}
  bool Create(wxWindow* parent);

  // frame counts from 0 (the document's frame).
  void SetFrame(int frame);
  int GetFrame() const { return m_nFrame; }
  // Reads the values of the remembered frame and shows them at once
  // (nothing without a model or a window).
  void RefreshValues();
  // Unit ids of the soccer program's unit families; each is kept and, once
  // the page has its window, labels and values follow it.
  void SetVelocityUnit(int id);
  void SetAngleUnit(int id);
  void SetLengthUnit(int id);  // kept: no value of the page is a length
  void UpdateUnitLabels();

  double GetVelocityFactor() const { return m_velocityFactor; }
  double GetAngleFactor() const { return m_angleFactor; }

 private:
  void Follow();

  ANIMATED_MODEL* m_pModel;
  int m_nFrame = 0;
  double m_velocityFactor = 1.0;
  int m_nVelocityUnit = 202;
  double m_angleFactor = 1.0;
  int m_nAngleUnit = 207;
  double m_lengthFactor = 1.0;
  int m_nLengthUnit = 212;
};

// The "Posture" page: the rotation rates of the shoulder line (value 1309,
// bar 1308, unit label 1320) and the hip line (1311, 1310, 1319), and the
// forward velocity of the centre of gravity (1328, bar 1324, in group 1333).
// The bars show the magnitude of a rate and the forward velocity x 100 over
// full scales taken once from the whole capture; a negative velocity or a
// value the model cannot give leaves its bar empty.
class CMotionPPage : public wxPanel {
 public:
  static constexpr int kTemplateId = 260;
  static constexpr int kShoulderBar = 1308, kShoulderValue = 1309, kShoulderUnit = 1320;
  static constexpr int kHipBar = 1310, kHipValue = 1311, kHipUnit = 1319;
  static constexpr int kCentreBar = 1324, kCentreValue = 1328, kCentreGroup = 1333;

  // Takes the bars' full scales from the whole capture.
  explicit CMotionPPage(ANIMATED_MODEL* model);
  bool Create(wxWindow* parent);

  void SetFrame(int frame);
  int GetFrame() const { return m_nFrame; }
  void RefreshValues();
  void SetVelocityUnit(int id);
  void SetAngularVelocityUnit(int id);
  void UpdateUnitLabels();

  const POSTURE_MAXIMA& GetMaxima() const { return m_maxima; }

 private:
  void Follow();

  ANIMATED_MODEL* m_pModel;
  int m_nFrame = 0;
  double m_velocityFactor = 1.0;
  int m_nVelocityUnit = 202;
  double m_angularVelocityFactor = 1.0;
  int m_nAngularVelocityUnit = 209;
  POSTURE_MAXIMA m_maxima;
};

// The dialog: a notebook with the Legs and the Posture page. The document
// constructs it with its body model, creates it hidden, shows and hides it
// by page, hands it the current frame while it shows and the user's units.
// Closing it hides it; it lives until the document deletes it.
class CAnalysisDlg : public CKitToolWindow {
 public:
  // Page ids the document names: Legs, Posture, and two more ids that show
  // the first page.
  static constexpr int kLegsPage = 102;
  static constexpr int kPosturePage = 260;
  static constexpr int kOtherPage259 = 259;
  static constexpr int kOtherPage262 = 262;
  // Sent to commandTarget when the user closes the window.
  static constexpr int kClosedCommand = 33049;

  // model: the document's body model (not owned). commandTarget (the main
  // window; may be null) gets kClosedCommand as a menu event when the user
  // closes the window.
  explicit CAnalysisDlg(ANIMATED_MODEL* model, wxEvtHandler* commandTarget = nullptr);
  ~CAnalysisDlg() override;
  CAnalysisDlg(const CAnalysisDlg&) = delete;
  CAnalysisDlg& operator=(const CAnalysisDlg&) = delete;

  // Creates the window, hidden, over parent (the main window: the window
  // manager keeps it above that window and minimises it with it); false
  // when it cannot be made (the document then reports 5028). Escape closes
  // it.
  bool Create(wxWindow* parent = nullptr);

  // 102 when the Legs tab is selected, 260 for Posture.
  int GetActivePage() const;
  // Selects Posture for 260, Legs for any other id, and refreshes it.
  void SetActivePage(int pageId);
  // For the ids 102, 259, 260 and 262 only (false, nothing done, for any
  // other): show selects the page (259 and 262 the Legs page) and shows the
  // window; otherwise the window hides.
  bool ShowPage(int pageId, bool show);
  // The window shows with that page selected.
  bool IsVisibleOnPage(int pageId) const;

  // Both pages take frame (from 0) and refresh.
  using wxDialog::Refresh;
  void Refresh(int frame);
  void SetFrame(int frame) { Refresh(frame); }

  void SetVelocityUnit(int id);
  void SetAngleUnit(int id);
  void SetAngularVelocityUnit(int id);
  void SetLengthUnit(int id);

  CAlignmentPPage* GetLegsPage() { return m_pLegs; }
  CMotionPPage* GetPosturePage() { return m_pPosture; }
  // What a control of either page shows now (a text, a group's caption), and
  // a bar's position and range (-1 when there is no such bar).
  wxString GetControlText(int id) const;
  int GetBarValue(int id) const;
  int GetBarRange(int id) const;

 private:
  void OnPageChanged();
  void OnCloseWindow(wxCloseEvent& event);

  ANIMATED_MODEL* m_pModel;
  wxEvtHandler* m_pCommandTarget;
  wxNotebook* m_pSheet = nullptr;
  // The pages are children of the notebook once created; until then the
  // dialog keeps them.
  CAlignmentPPage* m_pLegs;
  CMotionPPage* m_pPosture;
  bool m_bLegsOwned = true;  // until the notebook holds it
  bool m_bPostureOwned = true;
};
