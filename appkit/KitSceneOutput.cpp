// CKitSceneView's image output: Save Image, Copy Image, Print Image and Print Preview from one capture.
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "appkit/CaptureOutput.h"
#include "appkit/Dib.h"
#include "appkit/KitEvents.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitSceneView.h"
#include "appkit/PrintPage.h"
#include "appkit/SaveFailure.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "platform/clipboard_image.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"

namespace {

constexpr const char* kCaptureFailed = "Unable to get bitmap from screen!";
constexpr const char* kSaveTitle = "Save Bitmap File";
constexpr int kNameBuffer = 256;

wxString ModelText(bool (ANIMATED_MODEL::*get)(char*, int), ANIMATED_MODEL* model) {
  char text[kNameBuffer] = {};
  if (model == nullptr || !(model->*get)(text, kNameBuffer - 1)) return wxString();
  return wxString::FromUTF8(text);
}

}  // namespace

bool CKitSceneView::CaptureOrReport(KIT_CAPTURED_IMAGE* image) {
  if (CaptureView(image) && image->width > 0 && image->height > 0) return true;
  ReportCaptureFailure();
  return false;
}

void CKitSceneView::ReportCaptureFailure() { MessageSeam::ShowMessageBox(kCaptureFailed, wxString(), wxOK); }

void CKitSceneView::ReportWriteFailure(const wxString& path, const std::string& reason) {
  ReportSaveFailure(path, reason);
}

wxString CKitSceneView::AddBitmapExtension(const wxString& path) {
  return path.Right(4).Lower() == ".bmp" ? path : path + ".bmp";
}

void CKitSceneView::OnSaveImage() {
  KIT_CAPTURED_IMAGE image;
  if (!CaptureOrReport(&image)) return;
  wxFileDialog dialog(GetProgramWindow(), kSaveTitle, ".", "untitled.bmp",
                      "Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*", wxFD_SAVE);
  dialog.SetFilterIndex(0);
  // The path comes from the dialog's own answer (GTK keeps the chosen name
  // in its chooser, not in the dialog object).
  const wxString chosen = MessageSeam::RunFileDialog(dialog, "FileSave");
  if (chosen.empty()) return;
  // The name is used whole; the dialog could not ask about the name with
  // ".bmp" added, so the question comes here.
  const wxString path = AddBitmapExtension(chosen);
  if (wxFileName::Exists(path) &&
      MessageSeam::ShowMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", path),
                                  kSaveTitle, wxYES_NO | wxICON_WARNING) != wxYES) {
    return;
  }
  TakeSaveFailureReason();
  if (WriteCaptureBitmapFile(path.utf8_str(), image) != 0) ReportWriteFailure(path, TakeSaveFailureReason());
}

void CKitSceneView::OnCopyImage() {
  KIT_CAPTURED_IMAGE image;
  if (!CaptureOrReport(&image)) return;
  if (!ClipboardImage::Copy(MakeCaptureImage(image))) {
    MessageSeam::ShowMessageBox("Unable to put the image on the clipboard.", wxString(), wxOK | wxICON_ERROR);
  }
}

bool CKitSceneView::CaptureForPrinting() {
  KIT_CAPTURED_IMAGE image;
  if (!CaptureOrReport(&image)) return false;
  if (!m_pDib) m_pDib = std::make_shared<CDib>();
  return LoadCaptureIntoDib(image, *m_pDib);
}

PagePrintout* CKitSceneView::MakePrintout() {
  wxDocument* doc = GetDocument();
  ANIMATED_MODEL* model = GetBodyModel();
  const PRINT_PAGE_TEXT text =
      MakePrintPageText(m_table.printPage, doc != nullptr ? doc->GetUserReadableName() : wxString(),
                        ModelText(&ANIMATED_MODEL::GetSubjectName, model),
                        ModelText(&ANIMATED_MODEL::GetPlaceName, model));
  if (!m_pDib) m_pDib = std::make_shared<CDib>();
  // The printout keeps what it draws: a preview may outlive the view.
  return new PagePrintout(text.title, [dib = m_pDib, text](wxDC& dc, const wxSize& page) {
    DrawPrintPage(dc, page, *dib, text);
  });
}

void CKitSceneView::ReportNoPrinter() {
  ErrorStackPush(0, kNoPrinter, "");
  ReportErrors();
}

PrintResult CKitSceneView::PrintImage(bool prompt) {
  if (!CaptureForPrinting()) return PrintResult::Failed;
  std::unique_ptr<PagePrintout> printout(MakePrintout());
  const PrintResult result = PrintService::Print(GetProgramWindow(), *printout, prompt);
  if (result == PrintResult::NoPrinter) ReportNoPrinter();
  // A print to a file that could not be written says so; nothing is left.
  if (result == PrintResult::Failed && !PrintService::GetFailureText().empty()) {
    MessageSeam::ShowMessageBox(PrintService::GetFailureText(), wxString(), wxOK | wxICON_ERROR);
  }
  return result;
}

void CKitSceneView::OnPrintPreview() {
  if (m_bPrintPreview) return;
  auto* frame = dynamic_cast<CKitMainFrame*>(GetProgramWindow());
  m_bPrintPreview = true;
  PauseForPreview();
  if (frame != nullptr) frame->NotifyPlayCommand(ID_PLAY_PAUSE);
  CaptureForPrinting();
  std::weak_ptr<bool> alive = m_pAlive;
  wxFrame* preview = PrintService::ShowPreview(frame, MakePrintout(), MakePrintout(), "Print Preview", [this, alive] {
    if (auto* main = dynamic_cast<CKitMainFrame*>(GetProgramWindow())) {
      main->RestoreBarsAfterPreview();
    }
    if (alive.expired()) return;
    m_bPrintPreview = false;
    m_pPreviewFrame = nullptr;
    PrintService::GiveKeyboardBack(GetCanvas());
  });
  if (preview == nullptr) {
    m_bPrintPreview = false;
    ReportNoPrinter();
    return;
  }
  m_pPreviewFrame = preview;
  // The play, zoom and main bars are hidden while the preview shows.
  if (frame != nullptr) frame->HideBarsForPreview();
}
