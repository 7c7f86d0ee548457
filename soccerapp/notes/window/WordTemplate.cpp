// The notes' invisible document template and the route of ".rtf" and ".txt" paths into it.
#include "soccerapp/notes/window/WordTemplate.h"

#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordRtfHandler.h"
#include "soccerapp/notes/window/WordView.h"

namespace {

constexpr const char* kDocTypeName = "Kestrom Notes";
constexpr const char* kViewTypeName = "Kestrom Notes View";

}  // namespace

wxDocTemplate* AddWordTemplate(wxDocManager& manager) {
  if (wxDocTemplate* existing = FindWordTemplate(manager)) return existing;
  AddWordHandlers();
  return new wxDocTemplate(&manager, wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, kDocTypeName,
                           kViewTypeName, wxCLASSINFO(CWordDoc), wxCLASSINFO(CWordView), wxTEMPLATE_INVISIBLE);
}

wxDocTemplate* FindWordTemplate(const wxDocManager& manager) {
  for (wxObject* object : const_cast<wxDocManager&>(manager).GetTemplates()) {
    auto* docTemplate = static_cast<wxDocTemplate*>(object);
    if (docTemplate->GetDocumentName() == kDocTypeName) return docTemplate;
  }
  return nullptr;
}

bool IsWordPath(const wxString& path) { return IsWordFile(std::string(path.fn_str())); }

wxDocument* OpenWordDocument(wxDocManager& manager, const wxString& path) {
  wxDocTemplate* docTemplate = FindWordTemplate(manager);
  if (docTemplate == nullptr) docTemplate = AddWordTemplate(manager);
  wxDocument* doc = docTemplate->CreateDocument(path, wxDOC_SILENT);
  if (doc == nullptr) return nullptr;
  if (!doc->OnOpenDocument(path)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  doc->SetFilename(path, true);
  doc->UpdateAllViews();
  manager.AddFileToHistory(path);
  return doc;
}

wxDocument* NewWordDocument(wxDocManager& manager) {
  wxDocTemplate* docTemplate = FindWordTemplate(manager);
  if (docTemplate == nullptr) docTemplate = AddWordTemplate(manager);
  wxDocument* doc = docTemplate->CreateDocument(wxString(), wxDOC_NEW);
  if (doc == nullptr) return nullptr;
  doc->SetDocumentName(docTemplate->GetDocumentName());
  doc->SetDocumentTemplate(docTemplate);
  if (!doc->OnNewDocument()) {
    doc->DeleteAllViews();
    return nullptr;
  }
  doc->Activate();
  return doc;
}

bool IsWordViewActive(const wxDocManager& manager) {
  // A C++ cast: wxDynamicCast first casts the view statically to CWordView.
  return dynamic_cast<const CWordView*>(manager.GetCurrentView()) != nullptr;
}
