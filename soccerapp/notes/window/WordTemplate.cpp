// The notes' invisible document template, which takes ".rtf" and ".txt" paths and RTF content.
#include "soccerapp/notes/window/WordTemplate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

bool IsWordPath(const wxString& path) {
  const std::string name(path.fn_str());
  if (IsWordPath(name)) return true;
  // Another name is looked into for RTF: opened without waiting, so that a
  // named pipe (whose open waits for a writer) holds nothing up, and read
  // only when it is a regular file.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status {};
  char start[5] = {};
  const bool rtf = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                   ::read(descriptor, start, sizeof start) == ssize_t(sizeof start) &&
                   IsRtfContent(std::string(start, sizeof start));
  ::close(descriptor);
  return rtf;
}

bool IsWordViewActive(const wxDocManager& manager) {
  // A C++ cast: wxDynamicCast first casts the view statically to CWordView.
  return dynamic_cast<const CWordView*>(manager.GetCurrentView()) != nullptr;
}
