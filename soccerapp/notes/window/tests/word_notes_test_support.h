// What the notes editor's window tests share: a main window with the notes'
// template over a scratch folder of the case's own, and files read and written whole.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/cmndata.h>
#include <wx/richtext/richtextctrl.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"

namespace wordtest {

inline const KIT_FRAME_TABLE& NotesTable() {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{32836, "&Plain", "Plain", "Plain\nPlain"}};
    t.mainBar = {1001, "Main", {32836}, wxSize(32, 32), true};
    t.smallBars = {{1002, "File", {32836}, wxSize(16, 16)}};
    t.basicBarMenu = {"", {32836}};
    return t;
  }();
  return table;
}

inline std::string ReadFile(const wxString& path) {
  std::ifstream in(path.fn_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const wxString& path, const std::string& bytes) {
  std::ofstream out(path.fn_str(), std::ios::binary);
  out << bytes;
}

// A 3 x 2 red picture as PNG bytes.
inline std::string RedPngBytes() {
  wxImage red(3, 2);
  red.SetRGB(wxRect(0, 0, 3, 2), 255, 0, 0);
  wxMemoryOutputStream png;
  if (!red.SaveFile(png, wxBITMAP_TYPE_PNG)) return {};
  std::string bytes(png.GetSize(), '\0');
  png.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// What the process writes on stderr (the toolkit's and the drawing
// library's complaints among it) while action runs, kept in path.
inline std::string StderrDuring(const wxString& path, const std::function<void()>& action) {
  std::fflush(stderr);
  const int file = ::open(path.fn_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(file, 0);
  const int saved = ::dup(2);
  ::dup2(file, 2);
  action();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(file);
  return ReadFile(path);
}

// Prints the notes of view to the PDF file pdf, as the Print command does
// with the printer set to a file; the printer's settings stay as they were.
inline bool PrintToPdf(CWordView& view, const wxString& pdf) {
  wxPrintData& data = PrintService::GetPrintData();
  const wxPrintData before = data;
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(pdf);
  const bool printed = view.Print(false);
  data = before;
  return printed;
}

// The program's way to notes: the kit's open path chooses their template.
// Each case has a scratch folder of its own below `scratch`, and leaves the
// page margins new notes take and the printer's settings (Page Setup
// changes both) as it found them. The main window is 1000 x 700, or, with
// maximised, shown maximised as the program shows it.
class NotesWindowFixture : public testing::Test {
 protected:
  explicit NotesWindowFixture(const char* scratch, bool maximised = false)
      : m_scratch(scratch), m_bMaximised(maximised) {}

  void SetUp() override {
    m_foundMargins = WordDefaultMargins();
    m_foundPrintData = PrintService::GetPrintData();
    m_folder = wxString(ORVEX_SCRATCH_DIR) + "/" + m_scratch + "/" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
    if (wxDirExists(m_folder)) wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(m_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_manager = new CKitDocManager(6, {}, wxString());
    AddWordTemplate(*m_manager);
    m_frame = new CKitMainFrame(m_manager, "Kestrom", NotesTable(), nullptr);
    wxTheApp->SetTopWindow(m_frame);
    if (m_bMaximised) {
      m_frame->ShowMaximised();
      ASSERT_TRUE(guitest::WaitUntil([this] { return m_frame->IsMaximized() && guitest::IsSettled(m_frame); }))
          << "awaited the main window maximised";
      guitest::ProcessEvents();
    } else {
      m_frame->SetSize(wxSize(1000, 700));
      ASSERT_TRUE(guitest::ShowAndWait(m_frame));
    }
  }
  void TearDown() override {
    CloseAll();
    wxTheApp->SetTopWindow(nullptr);
    m_frame->Destroy();
    guitest::ProcessEvents();
    delete m_manager;
    WordDefaultMargins() = m_foundMargins;
    PrintService::GetPrintData() = m_foundPrintData;
  }

  wxString Path(const char* name) const { return m_folder + "/" + name; }
  CWordDoc* Open(const wxString& path) {
    auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(path));
    guitest::ProcessEvents();
    return doc;
  }
  static wxRichTextCtrl* Control(CWordDoc* doc) { return doc->GetWordView()->GetControl(); }
  void CloseAll() {
    for (wxDocument* doc : m_manager->GetDocumentsVector()) doc->Modify(false);
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }

  wxString m_folder;
  CKitDocManager* m_manager = nullptr;
  CKitMainFrame* m_frame = nullptr;

 private:
  const char* m_scratch;
  bool m_bMaximised;
  WORD_MARGINS m_foundMargins;
  wxPrintData m_foundPrintData;
};

}  // namespace wordtest
