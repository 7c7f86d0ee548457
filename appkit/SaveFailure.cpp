// The programs' one message for a file they could not write.
#include "appkit/SaveFailure.h"

#include "core/replace_file.h"
#include "platform/message_seam.h"

// Words a failed save and shows it in one error box, after the caller's own text if there is any.
// The reason is fetched separately with TakeSaveFailureReason, which uses it up, and is passed in
// as UTF-8.
wxString SaveFailureText(const wxString& path, const std::string& reason) {
  wxString text = "Unable to save " + path;
  if (!reason.empty()) text += "\n" + wxString::FromUTF8(reason);
  return text;
}

std::string TakeSaveFailureReason() { return DescribeReplaceFailure(TakeReplaceFailure()); }

void ReportSaveFailure(const wxString& path, const std::string& reason, const wxString& before) {
  const wxString text = SaveFailureText(path, reason);
  MessageSeam::ShowMessageBox(before.empty() ? text : before + "\n" + text, wxString(), wxOK | wxICON_ERROR);
}
