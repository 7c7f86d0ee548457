// CTeevoView's Customization command: the golfer's names through the dialog, then the figure built again.
#include <algorithm>

#include <wx/app.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitMainFrame.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "golfapp/program/CustomizationDlg.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"

namespace {

constexpr int kNameBuffer = 256;
constexpr int kReadBack = 255;

}  // namespace

void CTeevoView::OnCustomization() {
  CTeevoDoc* doc = GetGolfDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  // Not while the putter view is on, from the menus or the Render menu.
  if (core == nullptr || core->GetBodyModel() == nullptr || IsPutterViewOn()) return;
  ANIMATED_MODEL* model = core->GetBodyModel();
  char subject[kNameBuffer] = {}, club[kNameBuffer] = {}, figureSet[kNameBuffer] = {}, gender[kNameBuffer] = {},
       skin[kNameBuffer] = {};
  if (!model->GetSubjectName(subject, kNameBuffer) || model->GetClubName(club, kNameBuffer) == 0 ||
      !model->GetFigureSetName(figureSet, kNameBuffer) || !model->GetGender(gender, kNameBuffer) ||
      !model->GetSkinName(skin, kNameBuffer)) {
    doc->UpdateAllViews();
    return;
  }
  const std::string folder = doc->GetProgramFolder().ToStdString();
  CCustomizationDlg dialog(GetMainFrame());
  if (dialog.Init(subject, figureSet, club, skin, gender) == 0) {
    ErrorStackPush(2, CCustomizationDlg::kNotCustomizable, "");
    CErrorReporter(folder, GetMainFrame()).Run();
    return;
  }
  dialog.SetDocument(doc);
  dialog.SetProgramFolder(folder);
  if (dialog.DoModal() != wxID_OK) return;

  char text[kReadBack] = {};
  SWING_CUSTOMIZATION choice;
  if (dialog.GetPlayerName(text, kReadBack)) choice.subject = text;
  if (dialog.GetClothName(text, kReadBack)) choice.figureSet = text;
  if (dialog.GetClubTypeName(text, kReadBack)) choice.club = text;
  if (dialog.GetGenderName(text, kReadBack)) choice.gender = text;
  if (dialog.GetSkinToneName(text, kReadBack)) choice.skin = text;
  const int built = core->Customize(choice);
  // The golfer's new names are a change to save, whether or not the figure
  // could be built with them.
  if (built != 0 && core->m_bModified) doc->Modify(true);
  if (built == 1) {
    doc->UpdateAllViews();
  } else if (built < 0) {
    // A document without its figure is closed as the user would close it
    // (asking to save); not from inside this view's own handler.
    wxDocManager* manager = doc->GetDocumentManager();
    wxTheApp->CallAfter([manager, doc] {
      const wxDocVector docs = manager != nullptr ? manager->GetDocumentsVector() : wxDocVector();
      if (std::find(docs.begin(), docs.end(), doc) != docs.end()) manager->CloseDocument(doc, false);
    });
  }
}
