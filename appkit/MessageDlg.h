// CMessageDlg: what the Confirm, severity and hint dialogs share: text, icon, fixed-pitch font.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "appkit/MessageDlgLayout.h"

class wxStaticBitmap;
class wxStaticText;

// A modal dialog that sizes itself to its text ("\n" separates lines; a
// line longer than CMessageDlgLayout::kReadableChars is broken) and
// lies centred on the screen; its controls are made when it is shown, at the
// places CMessageDlgLayout gives. The text is set in "Courier New" (a
// fixed-pitch font 15 pixels high). DoModal runs through the message seam.
class CMessageDlg : public wxDialog {
 public:
  static constexpr const char* kTemplateTitle = "Application Error Dialog";

  const wxString& GetText() const { return m_strText; }
  int DoModal();
  // Lays the dialog out before it first shows: the window manager takes it
  // at its own fixed size and offers no resize or maximise.
  bool Show(bool show = true) override;

  // The font of the text (and of the hint dialog's check box and button).
  static wxFont MakeTextFont();

 protected:
  explicit CMessageDlg(wxWindow* parent);

  // A file's name in the text that is not UTF-8 reads with a mark for each
  // such byte.
  void SetMessage(const wxString& text);
  void SetIconId(int id) { m_nIconId = id; }

  virtual const char* GetKind() const = 0;
  virtual wxString GetDialogTitle() const = 0;
  virtual MESSAGE_DLG_GEOMETRY CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                            int screenHeight) const = 0;
  // The buttons (and check box) at their places, client coordinates.
  virtual void CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) = 0;

  // r moved from screen to client coordinates of a window at origin.
  static wxRect ToClient(const KIT_RECT& r, const wxPoint& origin);

  wxFont m_font;

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void LayOut();

  wxString m_strText;
  wxBitmap m_icon;
  int m_nIconId = 0;
  wxStaticText* m_text = nullptr;
  wxStaticBitmap* m_picture = nullptr;
  bool m_bLaidOut = false;
};
