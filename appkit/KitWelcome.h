// CKitWelcome: a program's Welcome loop: the choices of its Welcome dialog, its sample file, dropped files.
#pragma once

#include <wx/dnd.h>
#include <wx/string.h>

#include "appkit/WelcomeDlg.h"

class CKitDocManager;
class wxDocument;
class wxWindow;

// What differs between the programs' Welcome loops.
struct KIT_PROGRAM_TABLE {
  const char* openFilter;    // the File Open dialog's types (wxFileDialog's form)
  const char* sampleFolder;  // the model files, relative to the program folder
  const char* sampleName;    // the model file the second choice opens
  KIT_WELCOME_TABLE welcome;
};

// The Welcome dialog until a choice is made: with no document open, Cancel
// (or Escape) brings it back; with documents open it may just be closed.
// The choices:
//   1  the File Open dialog, in the remembered folder when the program keeps
//      one (SetRememberedFolder), which then takes the folder chosen;
//   2  the sample folder becomes the current folder and the sample opens;
//   3  the program is marked closing and the parent gets the Exit command;
//   0  (Enter) the File Open dialog in the current folder.
// Every file goes through the manager's OpenPath.
class CKitWelcome {
 public:
  CKitWelcome(const KIT_PROGRAM_TABLE& table, CKitDocManager& manager) : m_table(table), m_manager(manager) {}

  // The folder the disk choice starts in and keeps (at most 512 characters);
  // null: the current folder, nothing kept.
  void SetRememberedFolder(wxString* folder) { m_pFolder = folder; }
  // The program's closing flag: while it is set the loop ends; Exit
  // Application sets it.
  void SetClosingFlag(bool* closing) { m_pClosing = closing; }

  // Runs the loop over parent (the main window).
  void Run(wxWindow* parent);
  // The sample file by its path.
  wxString GetSamplePath() const;
  wxDocument* OpenSample();

 private:
  bool IsClosing() const { return m_pClosing != nullptr && *m_pClosing; }

  const KIT_PROGRAM_TABLE& m_table;
  CKitDocManager& m_manager;
  wxString* m_pFolder = nullptr;
  bool* m_pClosing = nullptr;
};

// Opens every file dropped on the window it is set on through the document
// manager of the moment (a CKitDocManager).
class CKitFileDropTarget : public wxFileDropTarget {
 public:
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;
  // What a drop of files does wherever it lands in the main window (a
  // window with a drop target of its own hands files here): each opens
  // through the document manager's one open path. False without a manager.
  static bool OpenDroppedFiles(const wxArrayString& files);
};
