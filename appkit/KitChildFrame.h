// CKitChildFrame: a document window of the kit's main frame, realised as the child window it is.
#pragma once

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

// A document window. On GTK wx's AUI child frames are frames whose widget is
// a plain child (a wxPizza), yet they keep the top-level window's realize
// handling, which takes the widget for a GtkWindow (GTK then warns "invalid
// cast from 'wxPizza' to 'GtkWindow'", then "gtk_window_get_has_resize_grip:
// assertion 'GTK_IS_WINDOW (window)' failed" on every window made). A child
// window's own handling is the right one. The frame is made in two steps so
// that the handling below is in place when Create realises the window.
class CKitChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  CKitChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title) {
    Create(doc, view, parent, wxID_ANY, title);
  }
#ifdef __WXGTK__
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};
