// CSummaryDlg: the modal Summary window comparing the open kicks side by side.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "soccerapp/summary/SummaryTableData.h"

class ANIMATED_MODEL;
class CSummaryTableWnd;

// One open kick as the Summary shows it: the document's title, its body
// model (not owned) and its key frame, counted from 0 and already clamped
// into the capture by the document.
struct SUMMARY_ENTRY {
  std::string title;
  ANIMATED_MODEL* model = nullptr;
  int keyFrame = 0;
};

// Ten rows of key values (SummaryValues.h) and one column per kick, with
// Print and Copy buttons; OK and Cancel close it. Fill it, then run it
// modally (MessageSeam::RunModal with kind "CSummaryDlg"): the table window
// is made when the dialog is first shown, from what was added until then.
class CSummaryDlg : public wxDialog {
 public:
  static constexpr int kPrintButton = 1099;
  static constexpr int kCopyButton = 1257;
  // The table window's own name: its number (33029) is beyond what wx
  // takes as a window id, so the window gets an id of wx's choosing.
  static constexpr char kTableName[] = "33029";

  explicit CSummaryDlg(wxWindow* parent);

  // Appends the kick's column.
  void AddDocument(const SUMMARY_ENTRY& entry);
  void AddDocuments(const std::vector<SUMMARY_ENTRY>& entries);

  // Makes the table window over its place (done when the dialog is first
  // shown); the table, null before.
  CSummaryTableWnd* CreateTable();
  CSummaryTableWnd* GetTable() { return m_pTable; }
  const CSummaryTableData& GetData() const { return m_data; }

 private:
  CSummaryTableData m_data;
  CSummaryTableWnd* m_pTable = nullptr;
  wxRect m_tablePlace;
};
