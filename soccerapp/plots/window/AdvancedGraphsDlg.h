// CAdvancedGraphsDlg and CPlotPropPage: the modeless Advanced Graphs dialog, one plot page per quantity of the body model.
#pragma once

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/panel.h>

#include "appkit/KitToolWindow.h"

class ANIMATED_MODEL;
class CXYWaveCtrl;
class wxListBox;
class wxNotebook;
class wxStaticText;

// One quantity of the body model over the whole capture (kinds of
// PlotCurves.h): the list of every curve that can be shown (it keeps its
// items in place: a curve added stays listed there), the list of those
// shown (both sorted, extended selection, item data = curve index) and the
// plot. The page is built on its first show (every series read once; a
// series the body model refuses is not offered); its remembered frame and
// unit may change before that and are applied by the build. Values arrive in
// the kind's internal unit and are shown in the page's unit.
class CPlotPropPage : public wxPanel {
 public:
  enum {
    kIdSelectable = 1044,
    kIdSelected = 1046,
    kIdAdd = 1048,
    kIdDelete = 1050,
    kIdDeleteAll = 1052,
    kIdPlot = 1054,
    kIdPreferences = 1059,
    kIdCopy = 1068,
    kIdPrint = 1069,
    kIdTimeCaption = 1263,
    kIdYCaption = 1264,
    kIdClose = 1267,
  };
  // At most this many items stand in the shown list (error 5012 beyond).
  static constexpr int kMaxShown = 30;

  // model is not owned and must outlive the page.
  CPlotPropPage(wxWindow* parent, ANIMATED_MODEL* model, int kind);

  int GetKind() const { return m_kind; }
  int GetUnit() const { return m_unit; }
  bool IsBuilt() const { return m_built; }
  int GetFrame() const { return m_frame; }
  static int InternalUnitOfKind(int kind);

  // Remembers the document's frame (from 0) and puts the cursor at its time.
  void SetCursorFrame(int frame);
  // Rescales the shown values into unit (an id of the kind's family).
  void SetUnit(int unit);
  // What showing the page does: build once, caption, cursor at the frame.
  void OnShowPage();

  // The buttons' actions, also reached by double clicks in the lists.
  void AddSelected();
  void DeleteSelected();
  void DeleteAll();

  wxListBox* GetSelectableList() const { return m_selectable; }
  wxListBox* GetSelectedList() const { return m_selected; }
  CXYWaveCtrl* GetPlot() const { return m_plot; }
  wxString GetYCaption() const;

 private:
  void BuildPlot();
  void UpdateYLabel();
  // Takes the selected items (or all) out of the shown list, hiding their curves.
  void HideItems(bool all);
  void OnButton(wxCommandEvent& event);

  wxListBox* m_selected = nullptr;
  wxListBox* m_selectable = nullptr;
  CXYWaveCtrl* m_plot = nullptr;
  wxStaticText* m_yCaption = nullptr;
  ANIMATED_MODEL* m_model;
  int m_kind;
  bool m_built = false;
  int m_frame = 0;
  int m_unit;
};

// The Advanced Graphs dialog: tabs Position (kind 0), Velocity (1), Angle
// (3) and Angular Velocity (4). Modeless; Close and the window's close box
// only hide it: the document creates it hidden with its body model and
// deletes it with the model.
class CAdvancedGraphsDlg : public CKitToolWindow {
 public:
  static constexpr int kPageCount = 4;
  static const int kPageKinds[kPageCount];

  // model is not owned and must outlive the dialog.
  explicit CAdvancedGraphsDlg(ANIMATED_MODEL* model);
  // Creates the window hidden; false on failure (the document reports 5010).
  bool Create(wxWindow* parent = nullptr);

  // Every page's cursor to the document's frame (from 0).
  void SetCursorFrame(int frame);
  // The unit of the page of that kind (0, 1, 3, 4; others: nothing).
  void SetUnit(int kind, int unit);
  // The kind of the selected tab (0 when none).
  int GetActiveKind() const;
  // Selects the tab of that kind (an unknown kind: the first tab).
  void SetActiveKind(int kind);
  // Kinds 0, 1, 3, 4 only: show selects the kind's tab, shows and raises the
  // dialog and builds the page on its first show; hide hides the dialog.
  void ShowKind(int kind, bool show);
  // Shown with the tab of that kind selected.
  bool IsVisibleOnKind(int kind) const;

  CPlotPropPage* GetPage(int kind) const;
  wxNotebook* GetNotebook() const { return m_notebook; }

 private:
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnClose(wxCloseEvent& event);

  ANIMATED_MODEL* m_model;
  wxNotebook* m_notebook = nullptr;
  CPlotPropPage* m_pages[kPageCount] = {};
};
