// CSportApp's Summary: every open kick side by side in the Summary dialog (command 33028).
#include "platform/message_seam.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/program/SportApp.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/summary/window/SummaryDlg.h"

void CSportApp::OnSummary() {
  if (!m_docManager || m_pDocTemplate == nullptr) return;
  CSummaryDlg dialog(nullptr);
  for (wxDocument* each : m_docManager->GetDocumentsVector()) {
    auto* doc = dynamic_cast<CSportDoc*>(each);
    if (doc == nullptr || doc->GetDocumentTemplate() != m_pDocTemplate) continue;
    // The key frame as the document holds it (a failed detection is the
    // first frame); a document without a kick gives a column of "n/a".
    SUMMARY_ENTRY entry;
    entry.title = doc->GetUserReadableName().utf8_string();
    entry.model = doc->GetCore() != nullptr ? doc->GetCore()->GetBodyModel() : nullptr;
    entry.keyFrame = doc->GetKeyFrame();
    dialog.AddDocument(entry);
  }
  MessageSeam::RunModal(dialog, "CSummaryDlg", wxString());
}
