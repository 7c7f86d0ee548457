// CWordChildFrame: the notes' document window on the kit's main frame, with the format bar and the ruler.
#pragma once

#include <vector>

#include <wx/defs.h>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class CTextFormatBar;
class CTextRuler;
class CWordView;
class wxBoxSizer;
class wxMenuBar;

// A page of the main frame's AUI notebook (as the kit's GL views' windows
// are) holding, top to bottom, the format bar ("Styles", id 32993), the ruler
// (id 32986) and the view's editor; its menu bar (File, Edit, View) shows
// while it is active. The views listed get EVT_WORD_PRINTER_CHANGED, in the
// order they were added, when the printer changes.
class CWordChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  CWordChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);
  ~CWordChildFrame() override;

  bool IsCreated() const { return m_formatBar != nullptr && m_ruler != nullptr; }
  CTextFormatBar* GetFormatBar() const { return m_formatBar; }
  CTextRuler* GetRuler() const { return m_ruler; }
  // The window the view's editor is made in, and where it goes.
  wxWindow* GetEditorParent() { return this; }
  void SetEditor(wxWindow* editor);
  wxWindow* GetEditor() const { return m_editor; }
  // The frame's view (the one active in it).
  CWordView* GetWordView() const;

  void AddPrinterListener(wxEvtHandler* view);
  void RemovePrinterListener(wxEvtHandler* view);
  void SendPrinterChanged();

  // The format bar (32993) or the ruler (32986) shown or hidden.
  void ShowBar(int barId, bool show);
  bool IsBarShown(int barId) const;

  // File, Edit and View as the notes have them.
  static wxMenuBar* MakeMenuBar(wxDocManager* manager);

#ifdef __WXGTK__
  // As the kit's child frames: the window's own realisation, not the frame's.
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif

 private:
  void OnBarToggle(wxCommandEvent& event);
  void OnBarToggleUpdate(wxUpdateUIEvent& event);

  CTextFormatBar* m_formatBar = nullptr;
  CTextRuler* m_ruler = nullptr;
  wxWindow* m_editor = nullptr;
  wxBoxSizer* m_sizer = nullptr;
  std::vector<wxEvtHandler*> m_printerListeners;
  wxMenu* m_historyMenu = nullptr;
  wxDocManager* m_manager = nullptr;
  // The ruler's unit: 0, the inch (nothing changes it).
  int m_nUnit = 0;
};
