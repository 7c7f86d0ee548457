// CKitToolWindow: a modeless tool window of a document that opens where the user last left it.
#include "appkit/KitToolWindow.h"

#include <functional>

#include "appkit/KitDocument.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitSceneView.h"
#include "platform/gl_view_canvas.h"

namespace {

// The 3D view of doc a tool window keeps clear of: the active view when it
// is doc's, else doc's first.
CKitSceneView* FindSceneView(CKitDocument* doc) {
  CKitMainFrame* frame = doc->GetMainFrame();
  auto* active = dynamic_cast<CKitSceneView*>(frame != nullptr ? frame->FindActiveFrameView() : nullptr);
  if (active != nullptr && active->GetDocument() == doc) return active;
  return dynamic_cast<CKitSceneView*>(doc->GetFirstView());
}

}  // namespace

void CKitToolWindow::PlaceFor(CKitDocument* doc) {
  CKitMainFrame* main = doc->GetMainFrame();
  m_place.SetSettings(
      main != nullptr ? main->GetSettings() : nullptr,
      [doc]() -> wxWindow* {
        CKitSceneView* view = FindSceneView(doc);
        return view != nullptr ? view->GetCanvas() : nullptr;
      },
      [doc]() {
        CKitSceneView* view = FindSceneView(doc);
        return view != nullptr ? view->CalcFigureScreenRect() : wxRect();
      },
      [main]() { return main != nullptr ? main->CalcViewsScreenRect() : wxRect(); });
}

bool CKitToolWindow::CreateToolWindow(wxWindow* parent, const wxString& title, long style) {
  if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style)) return false;
#ifdef __WXGTK__
  // Shown and hidden at once: wx otherwise holds the first show back until
  // the window manager has told the size of its frame, and a hide that came
  // in between is undone when that show arrives.
  m_deferShow = false;
#endif
  Bind(wxEVT_CHAR_HOOK, &CKitToolWindow::OnCharHook, this);
  Bind(wxEVT_ACTIVATE, &CKitToolWindow::OnActivate, this);
  return true;
}

void CKitToolWindow::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  event.Skip();
}

void CKitToolWindow::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive()) return;
  // Made active by a click on a label, say, the window holds no keyboard
  // focus and its keys would go nowhere: its first control takes it.
  CallAfter([this] {
    if (!IsShown() || !IsActive()) return;
    wxWindow* focus = FindFocus();
    if (focus == nullptr || wxGetTopLevelParent(focus) != this) SetFocus();
  });
}

bool CKitToolWindow::Enable(bool enable) {
  if (!wxDialog::Enable(enable)) return false;
  if (enable) {
    std::function<void(wxWindow*)> again = [&again](wxWindow* window) {
      for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel()) continue;
        if (child->IsThisEnabled()) {
          child->Disable();
          child->Enable();
        }
        again(child);
      }
    };
    again(this);
    Refresh();
  }
  return true;
}

bool CKitToolWindow::Show(bool show) {
  if (!show) {
    m_place.BeforeHide();
    return wxDialog::Show(false);
  }
  m_place.BeforeShow();
  const bool changed = wxDialog::Show(true);
  m_place.AfterShow();
  return changed;
}
