// The notes' invisible document template, which takes ".rtf" and ".txt" paths and RTF content.
#include "soccerapp/notes/window/WordTemplate.h"

#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordRtfHandler.h"
#include "soccerapp/notes/window/WordView.h"

namespace {

constexpr const char* kDocTypeName = "Kestrom Notes";
constexpr const char* kViewTypeName = "Kestrom Notes View";

// The notes' file types, and a file of any name whose content is RTF.
class CWordTemplate : public wxDocTemplate {
 public:
  explicit CWordTemplate(wxDocManager& manager)
      : wxDocTemplate(&manager, "Notes (*.rtf;*.txt)", "*.rtf;*.txt", wxEmptyString, "rtf", kDocTypeName,
                      kViewTypeName, wxCLASSINFO(CWordDoc), wxCLASSINFO(CWordView), wxTEMPLATE_INVISIBLE) {}
  bool FileMatchesTemplate(const wxString& path) override { return IsWordPath(path); }
  // A file the editor cannot open (unreadable, broken, or holding more than
  // the editor holds) is refused before its document and window are made:
  // nothing half-made stands behind the message (the document manager
  // brings the Welcome choices back when no document is left).
  wxDocument* CreateDocument(const wxString& path, long flags) override {
    if (!path.empty() && CWordDoc::RefuseToOpen(path)) return nullptr;
    return wxDocTemplate::CreateDocument(path, flags);
  }
};

}  // namespace

wxDocTemplate* AddWordTemplate(wxDocManager& manager) {
  if (wxDocTemplate* existing = FindWordTemplate(manager)) return existing;
  AddWordHandlers();
  return new CWordTemplate(manager);
}

wxDocTemplate* FindWordTemplate(const wxDocManager& manager) {
  for (wxObject* object : const_cast<wxDocManager&>(manager).GetTemplates()) {
    auto* docTemplate = static_cast<wxDocTemplate*>(object);
    if (docTemplate->GetDocumentName() == kDocTypeName) return docTemplate;
  }
  return nullptr;
}

bool IsWordPath(const wxString& path) { return IsWordFile(std::string(path.fn_str())); }

bool IsWordViewActive(const wxDocManager& manager) {
  // A C++ cast: wxDynamicCast first casts the view statically to CWordView.
  return dynamic_cast<const CWordView*>(manager.GetCurrentView()) != nullptr;
}
