// CSportView's image output in the program's words: the picture not read back (5036), no printer (5034), a file not written (5045, with the file and why).
#include "appkit/SaveFailure.h"
#include "platform/message_seam.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/SportView.h"

namespace {

// The bitmap file could not be written.
constexpr int kSportBitmapWrite = 5045;

void ShowSportError(int code) {
  MessageSeam::ShowMessageBox(wxString::FromUTF8(SportErrorText(code)), wxString(), wxOK | wxICON_ERROR);
}

}  // namespace

// Shown as message boxes of the program's own table: the kit's error-text
// file holds other words under these codes, and the reporter over the body
// model's table is not where program errors belong.
void CSportView::ReportCaptureFailure() { ShowSportError(kSportNoScreenBitmapRead); }

void CSportView::ReportNoPrinter() { ShowSportError(kSportNoScreenBitmap); }

// 5045, then the kit's words: which file, and why.
void CSportView::ReportWriteFailure(const wxString& path, const std::string& reason) {
  ReportSaveFailure(path, reason, wxString::FromUTF8(SportErrorText(kSportBitmapWrite)));
}
