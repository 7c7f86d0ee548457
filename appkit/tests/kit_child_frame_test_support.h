// A document window of the tests' own fake views, made as the kit's and the notes' document windows are.
#pragma once

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

namespace kittest {

// A tab of the main frame's document area for a test's view. wx's AUI child
// frames on GTK are frames whose widget is a plain child window, yet they
// keep the top-level window's realize handling, which takes that widget for
// a GtkWindow ("invalid cast from 'wxPizza' to 'GtkWindow'", then
// "gtk_window_get_has_resize_grip: assertion 'GTK_IS_WINDOW (window)'
// failed" on every window made): like the programs' document windows, it
// is realised as the child window it is. Made in two steps so that the
// handling is in place when Create realises it.
class ChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  ChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title) {
    Create(doc, view, parent, wxID_ANY, title);
  }
#ifdef __WXGTK__
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};

}  // namespace kittest
