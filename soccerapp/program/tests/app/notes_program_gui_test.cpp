// The rich-text notes in the soccer program: the open path takes notes to the editor, New makes them; the menus and bars per tab.
#include <wx/defs.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/filedlg.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/richtext/richtextctrl.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitDocManager.h"
#include "appkit/KitEvents.h"
#include "appkit/KitWelcome.h"
#include "appkit/PlayBar.h"
#include "appkit/ZoomBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/WelcomeDlg.h"
#include "appkit/tests/kit_view_test_support.h"
#include "platform/clipboard_image.h"
#include "platform/file_names.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/WordRtf.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportApp.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/program/SportView.h"
#include "soccerapp/notes/window/TextFormatBar.h"
#include "soccerapp/notes/window/TextRuler.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"

namespace {

// The main frame's active view as a soccer view, else null.
CSportView* ActiveSportView() {
  CMainFrame* frame = wxGetApp().GetMainFrame();
  return frame != nullptr ? dynamic_cast<CSportView*>(frame->FindActiveSceneView()) : nullptr;
}

namespace fs = std::filesystem;

using kittest::CountKind;

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/samples/sample1.ksx";
const char kNotesRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20 Kick notes\\par}";

CSportApp& App() { return wxGetApp(); }

wxString Scratch(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return wxString::FromUTF8(path);
}

void RunCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
}

// Whether a command is offered, as the main frame's menus and bars ask.
bool IsEnabled(int id) {
  wxUpdateUIEvent update(id);
  App().GetMainFrame()->ProcessWindowEvent(update);
  return update.GetSetEnabled() ? update.GetEnabled() : true;
}

// The titles of the menus the main window shows.
std::vector<std::string> MenuTitles() {
  std::vector<std::string> titles;
  wxMenuBar* bar = App().GetMainFrame()->GetMenuBar();
  for (size_t i = 0; bar != nullptr && i < bar->GetMenuCount(); ++i) {
    titles.push_back(bar->GetMenuLabelText(i).utf8_string());
  }
  return titles;
}

int FindAccelerator(const wxMenu* menu, int flags, int key) {
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSubMenu()) {
      if (const int id = FindAccelerator(item->GetSubMenu(), flags, key)) return id;
      continue;
    }
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (accel && accel->GetFlags() == flags && accel->GetKeyCode() == key) return item->GetId();
  }
  return 0;
}

// The command a key of the shown menus gives (0: none).
int AcceleratorCommand(int flags, int key) {
  wxMenuBar* bar = App().GetMainFrame()->GetMenuBar();
  for (size_t i = 0; bar != nullptr && i < bar->GetMenuCount(); ++i) {
    if (const int id = FindAccelerator(bar->GetMenu(i), flags, key)) return GetSoccerFrameTable().CommandOfMenuItem(id);
  }
  return 0;
}

// One pass of the program's idle handler.
void Idle() {
  wxIdleEvent idle;
  App().ProcessEvent(idle);
}

std::vector<CWordDoc*> NotesDocuments() {
  std::vector<CWordDoc*> notes;
  for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) {
    if (auto* word = dynamic_cast<CWordDoc*>(doc)) notes.push_back(word);
  }
  return notes;
}

wxString TextOf(CWordDoc* doc) { return doc->GetWordView()->GetControl()->GetValue(); }

// Drops a file on a window's drop target as GTK hands it a drop from a file
// manager: the file's URI in a selection of the "text/uri-list" target,
// fetched from a selection this process offers (the toolkit's calls looked
// up in the running process). What the target answers; wxDragError when the
// selection could not be made.
wxDragResult DropFile(wxDropTarget& target, const wxString& path) {
  struct TARGET_ENTRY {
    const char* target;
    unsigned flags;
    unsigned info;
  };
  using GET = void (*)(void*, void*, unsigned, void*);
  using CLEAR = void (*)(void*, void*);
  const auto find = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  const auto intern = reinterpret_cast<void* (*)(const char*, int)>(find("gdk_atom_intern"));
  const auto clipboardGet = reinterpret_cast<void* (*)(void*)>(find("gtk_clipboard_get"));
  const auto setWithData =
      reinterpret_cast<int (*)(void*, const TARGET_ENTRY*, unsigned, GET, CLEAR, void*)>(find("gtk_clipboard_set_with_data"));
  const auto waitForContents = reinterpret_cast<void* (*)(void*, void*)>(find("gtk_clipboard_wait_for_contents"));
  const auto clear = reinterpret_cast<void (*)(void*)>(find("gtk_clipboard_clear"));
  const auto freeData = reinterpret_cast<void (*)(void*)>(find("gtk_selection_data_free"));
  if (intern == nullptr || clipboardGet == nullptr || setWithData == nullptr || waitForContents == nullptr ||
      clear == nullptr || freeData == nullptr)
    return wxDragError;
  static std::string uris;
  uris = wxFileSystem::FileNameToURL(wxFileName(path)).utf8_string() + "\r\n";
  const GET get = [](void*, void* data, unsigned, void*) {
    const auto targetOf = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_selection_data_get_target"));
    const auto set = reinterpret_cast<void (*)(void*, void*, int, const unsigned char*, int)>(
        dlsym(RTLD_DEFAULT, "gtk_selection_data_set"));
    set(data, targetOf(data), 8, reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
  };
  const CLEAR cleared = [](void*, void*) {};
  void* selection = clipboardGet(intern("ORVEX_TEST_DROP", 0));
  const TARGET_ENTRY entry{"text/uri-list", 0, 0};
  if (selection == nullptr || !setWithData(selection, &entry, 1, get, cleared, nullptr)) return wxDragError;
  void* data = waitForContents(selection, intern("text/uri-list", 0));
  clear(selection);
  if (data == nullptr) return wxDragError;
  target.GTKSetDragData(static_cast<GtkSelectionData*>(data));
  const wxDragResult result = target.OnData(10, 10, wxDragMove);
  target.GTKSetDragData(nullptr);
  freeData(data);
  return result;
}

// Brings a document's window to the front, as a click on its tab does.
void Activate(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
  view->Activate(true);
  guitest::ProcessEvents();
}

// The bars' context menus offered while it lives.
class ScopedMenuCounter {
 public:
  ScopedMenuCounter() {
    m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) {
      if (r.kind == "PopupMenu") ++m_count;
      return m_previous(r);
    });
  }
  ~ScopedMenuCounter() { MessageSeam::SetHandler(m_previous); }
  int Count() const { return m_count; }

 private:
  MessageSeam::Handler m_previous;
  int m_count = 0;
};

class SoccerNotes : public testing::Test {
 protected:
  // The settings of this case alone, from before SetUp to after TearDown.
  guitest::ScopedSettingsFile m_settingsFile;
  void TearDown() override {
    App().SetPlayClock(nullptr);
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  ScopedMessageRecorder m_recorder;
};

}  // namespace

TEST_F(SoccerNotes, AnRtfOnTheCommandLineOpensInTheEditorAndADroppedTextFileToo) {
  const wxString rtf = Scratch("command.rtf", kNotesRtf);
  ASSERT_TRUE(App().StartProgram(rtf, true));
  guitest::ProcessEvents();
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 0);
  EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().text;
  ASSERT_EQ(NotesDocuments().size(), 1u);
  CWordDoc* notes = NotesDocuments().front();
  EXPECT_EQ(TextOf(notes), "Kick notes");
  EXPECT_TRUE(IsWordViewActive(*App().GetDocManager()));
  EXPECT_EQ(App().GetActiveDocument(), nullptr);
  CWordChildFrame* frame = notes->GetWordView()->GetWordFrame();
  for (int bar : {word_ids::kFormatBar, word_ids::kRuler}) EXPECT_TRUE(frame->IsBarShown(bar)) << bar;
  EXPECT_TRUE(frame->GetFormatBar()->IsShownOnScreen());
  EXPECT_TRUE(frame->GetRuler()->IsShownOnScreen());

  // A text file dropped on the program, and the same notes again: the open
  // one comes to the front, without the kicks' "already open" warning.
  CKitFileDropTarget target;
  wxArrayString files;
  files.Add(Scratch("dropped.TXT", "Dropped words\n"));
  files.Add(rtf);
  EXPECT_TRUE(target.OnDropFiles(0, 0, files));
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 2u);
  EXPECT_EQ(App().CountDocuments(), 2);
  EXPECT_EQ(App().GetDocManager()->GetCurrentDocument(), notes);
  EXPECT_TRUE(m_recorder.GetRequests().empty());
  for (CWordDoc* doc : NotesDocuments()) {
    if (doc != notes) {
      EXPECT_EQ(TextOf(doc), "Dropped words");
    }
  }
}

// A kick or a note dragged from a file manager onto a note's page opens, as
// it does dropped anywhere else in the main window; the note's text takes
// nothing of it, and the file manager is told the file was copied.
TEST_F(SoccerNotes, AKickOrANoteDroppedOnANotesPageOpens) {
  const wxString rtf = Scratch("page.rtf", kNotesRtf);
  ASSERT_TRUE(App().StartProgram(rtf, true));
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 1u);
  CWordDoc* notes = NotesDocuments().front();
  wxDropTarget* target = notes->GetWordView()->GetControl()->GetDropTarget();
  ASSERT_NE(target, nullptr) << "the page takes no drops";
  const std::string kick = std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/dropped.ksx";
  fs::copy_file(kSample, kick, fs::copy_options::overwrite_existing);
  const struct {
    const char* what;
    wxString path;
    bool notes;  // opens as notes, else as a kick
  } cases[] = {
      {"a text note", Scratch("dropped.txt", "Dropped words\n"), true},
      {"a kick", wxString::FromUTF8(kick), false},
  };
  int documents = App().CountDocuments();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t notesBefore = NotesDocuments().size();
    EXPECT_EQ(DropFile(*target, c.path), wxDragCopy);
    guitest::ProcessEvents();
    EXPECT_EQ(App().CountDocuments(), documents + 1) << "the dropped file did not open";
    EXPECT_EQ(NotesDocuments().size(), notesBefore + (c.notes ? 1 : 0));
    documents = App().CountDocuments();
    EXPECT_EQ(TextOf(notes), "Kick notes");
    EXPECT_FALSE(notes->IsModified());
  }
  for (CWordDoc* doc : NotesDocuments()) {
    if (doc != notes) {
      EXPECT_EQ(TextOf(doc), "Dropped words");
    }
  }
  EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().text;
}

TEST_F(SoccerNotes, NewMakesNotesFromAnyTabAndOpenIsOfferedInEveryTab) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  wxDocTemplate* notesTemplate = FindWordTemplate(*App().GetDocManager());
  ASSERT_NE(notesTemplate, nullptr);
  EXPECT_FALSE(notesTemplate->IsVisible());
  const wxDocTemplateVector templates = App().GetDocManager()->GetTemplatesVector();
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates.front(), App().GetSportTemplate());
  // File > New Notes (Ctrl+N) on the kicks' menus and on the notes' own.
  EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'N'), wxID_NEW);
  EXPECT_TRUE(IsEnabled(wxID_NEW));

  // New makes empty, unmodified notes, in front, without a question.
  RunCommand(wxID_NEW);
  ASSERT_EQ(NotesDocuments().size(), 1u);
  CWordDoc* first = NotesDocuments().front();
  EXPECT_EQ(App().CountDocuments(), 1);
  EXPECT_TRUE(m_recorder.GetRequests().empty());
  EXPECT_EQ(App().GetDocManager()->GetCurrentDocument(), first);
  EXPECT_EQ(TextOf(first).utf8_string(), "");
  EXPECT_FALSE(first->IsModified());
  // Its editor takes what is typed at once.
  EXPECT_TRUE(guitest::WaitUntil([first] { return wxWindow::FindFocus() == first->GetWordView()->GetControl(); }));
  EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'N'), wxID_NEW);
  EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'O'), wxID_OPEN);
  // Open and Open Sport File are offered in the notes' window too.
  for (int id : {int(wxID_OPEN), int(ID_OPEN_SPORT_FILE), int(wxID_NEW)}) EXPECT_TRUE(IsEnabled(id)) << id;

  // Open from the notes: the File Open dialog lists kicks and notes, and a
  // kick chosen opens.
  wxString wildcard;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    wildcard = dialog->GetWildcard();
    dialog->SetPath(wxString::FromUTF8(kSample));
  });
  RunCommand(wxID_OPEN);
  EXPECT_EQ(wildcard.utf8_string(),
            "Soccer Files (*.ksx)|*.ksx;*.KSX|Notes (*.rtf, *.txt)|*.rtf;*.RTF;*.txt;*.TXT|All Files (*.*)|*");
  ASSERT_TRUE(guitest::WaitUntil([] { return App().GetActiveDocument() != nullptr; }));
  EXPECT_EQ(App().CountDocuments(), 2);

  // New from the kick's window: a second notes document.
  RunCommand(wxID_NEW);
  ASSERT_EQ(NotesDocuments().size(), 2u);
  EXPECT_TRUE(IsWordViewActive(*App().GetDocManager()));

  // Typed new notes ask for a name on Save, proposed from their title.
  CWordDoc* second = dynamic_cast<CWordDoc*>(App().GetDocManager()->GetCurrentDocument());
  ASSERT_NE(second, nullptr);
  second->GetWordView()->GetControl()->WriteText("Plant foot");
  const wxString saved = Scratch("new notes", "");
  wxRemoveFile(saved);
  wxString proposed;
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->wxFileDialogBase::GetFilename();
    dialog->SetPath(saved);
  });
  const wxString title = second->GetTitle();
  EXPECT_FALSE(title.empty());
  RunCommand(wxID_SAVE);
  EXPECT_EQ(proposed.utf8_string(), (title + ".rtf").utf8_string());
  EXPECT_TRUE(wxFileExists(saved + ".rtf"));
  EXPECT_EQ(second->GetFilename().utf8_string(), (saved + ".rtf").utf8_string());
  EXPECT_FALSE(second->IsModified());
}

TEST_F(SoccerNotes, WhileNotesAreActiveOpenBarMenusAndPlaybackRestUntilTheKickIsActiveAgain) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  auto* kick = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(kSample)));
  guitest::ProcessEvents();
  ASSERT_NE(kick, nullptr);
  ASSERT_NE(kick->GetCore(), nullptr);
  CSportView* view = ActiveSportView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
  CPlaybackBuffer& buffer = *kick->GetCore()->GetPlayback();
  CMainFrame* frame = App().GetMainFrame();
  EXPECT_TRUE(IsEnabled(ID_OPEN_SPORT_FILE));
  EXPECT_TRUE(IsEnabled(wxID_OPEN));

  // The kick plays; then the notes come to the front.
  RunCommand(ID_PLAY_FORWARDS);
  Idle();
  auto* notes = dynamic_cast<CWordDoc*>(App().OpenDocumentFile(Scratch("beside.rtf", kNotesRtf)));
  guitest::ProcessEvents();
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(IsWordViewActive(*App().GetDocManager()));
  EXPECT_EQ(App().GetActiveDocument(), nullptr);
  for (int id : {int(ID_PLAY_FORWARDS), int(ID_PLAY_PAUSE)}) EXPECT_FALSE(IsEnabled(id)) << id;
  {
    ScopedMenuCounter menus;
    frame->ShowBarMenu(wxGetMousePosition());
    EXPECT_EQ(menus.Count(), 0);
  }
  // The kick's bars rest where they are, taking no input, and so does the
  // kick: it keeps its frame and its play mode, a play command reaches no
  // document.
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kPlayBarId) && !frame->GetPlayBar()->IsEnabled());
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kZoomBarId) && !frame->GetZoomBar()->IsEnabled());
  const int frameShown = buffer.GetCurrentFrame();
  const int mode = kick->GetCore()->GetState().playMode;
  EXPECT_EQ(mode, kPlayForward);
  for (int i = 0; i < 5; ++i) Idle();
  EXPECT_EQ(App().PlayStep(), 0);
  RunCommand(ID_QUICK_FORWARD);
  EXPECT_EQ(buffer.GetCurrentFrame(), frameShown);
  EXPECT_EQ(kick->GetCore()->GetState().playMode, mode);

  // The kick's window in front again: everything is offered and it plays on.
  Activate(kick);
  ASSERT_EQ(App().GetActiveDocument(), kick);
  for (int id : {int(ID_OPEN_SPORT_FILE), int(wxID_OPEN), int(ID_PLAY_FORWARDS)}) EXPECT_TRUE(IsEnabled(id)) << id;
  {
    ScopedMenuCounter menus;
    frame->ShowBarMenu(wxGetMousePosition());
    EXPECT_EQ(menus.Count(), 1);
  }
  Idle();
  EXPECT_NE(buffer.GetCurrentFrame(), frameShown);
}

TEST_F(SoccerNotes, ClosingTheLastNotesBringsWelcomeBackButNotWhileAKickIsOpen) {
  ASSERT_TRUE(App().StartProgram(Scratch("alone.rtf", kNotesRtf), true));
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 1u);
  // The sample from Welcome's model-file choice.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) welcome->SetChoice(2);
  });
  RunCommand(wxID_CLOSE);
  ASSERT_TRUE(guitest::WaitUntil([] { return App().CountDocuments() == 1; }));
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 1);
  ASSERT_NE(App().GetActiveDocument(), nullptr);

  // Notes beside the kick: their close leaves the kick, and no Welcome.
  m_recorder.Clear();
  ASSERT_NE(App().OpenDocumentFile(Scratch("second.rtf", kNotesRtf)), nullptr);
  guitest::ProcessEvents();
  ASSERT_TRUE(IsWordViewActive(*App().GetDocManager()));
  RunCommand(wxID_CLOSE);
  guitest::ProcessEvents();
  EXPECT_TRUE(NotesDocuments().empty());
  EXPECT_EQ(App().CountDocuments(), 1);
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 0);
}

// Notes the program cannot open, named on the command line: read and found
// broken, or refused before any of it is read (larger than the editor
// holds, when no document is made for them): said, and Welcome follows.
TEST_F(SoccerNotes, UnreadableNotesOnTheCommandLineSayWhyAndWelcomeFollows) {
  const struct {
    const char* what;
    wxString path;
  } cases[] = {
      {"a zipped document", Scratch("zipped.rtf", "PK\x03\x04 a zipped document")},
      {"notes larger than the editor holds", Scratch("huge.txt", std::string(kWordMostFileBytes + 1, 'a'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxOK);
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) welcome->SetChoice(2);
    });
    ASSERT_TRUE(App().StartProgram(c.path, true));
    EXPECT_TRUE(guitest::WaitUntil([] { return App().CountDocuments() == 1; })) << "Welcome did not follow";
    const std::vector<MessageRequest>& requests = m_recorder.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].dialog, nullptr);
    EXPECT_TRUE(requests[0].text.StartsWith("Cannot open " + c.path + ": ")) << requests[0].text;
    EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 1);
    EXPECT_TRUE(NotesDocuments().empty());
    EXPECT_NE(App().GetActiveDocument(), nullptr);
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

TEST_F(SoccerNotes, NotesWithAPictureSaveTheTextAndThePicture) {
  const wxString path = Scratch(
      "picture.rtf",
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20 Before "
      "{\\pict\\pngblip\\picw2\\pich2 "
      "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001149444154789c63f8cfc000440c60f23f00"
      "1bf203fdf3e74bb10000000049454e44ae426082} after\\par}");
  ASSERT_TRUE(App().StartProgram(path, true));
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 1u);
  CWordDoc* notes = NotesDocuments().front();
  notes->Modify(true);
  ASSERT_TRUE(notes->Save());
  EXPECT_TRUE(m_recorder.GetRequests().empty());
  std::ifstream saved(path.utf8_string(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("\\pngblip"), std::string::npos);
  EXPECT_NE(bytes.find("Before"), std::string::npos);
  EXPECT_NE(bytes.find("after"), std::string::npos);
}

TEST_F(SoccerNotes, TheMenusAndBarsFollowTheTabInFront) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  auto* kick = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(kSample)));
  guitest::ProcessEvents();
  ASSERT_NE(kick, nullptr);
  CSportView* view = ActiveSportView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
  CMainFrame* frame = App().GetMainFrame();
  const std::vector<std::string> kickMenus = {"File",     "View",   "Play", "Player", "Analysis",
                                           "Camera", "Draw", "Window", "Help"};
  const std::vector<std::string> notesMenus = {"File", "Edit", "View"};
  // The kicks' bars of the basic desktop, and the status bar, which stays.
  const int kickBars[] = {ID_MAIN_BAR, CKitMainFrame::kPlayBarId, ID_ZOOM_BAR};
  // The document area stays where it is, its size too.
  wxRect area;
  const auto expectKick = [&](const char* when) {
    SCOPED_TRACE(when);
    if (area.IsEmpty()) area = frame->GetClientWindow()->GetScreenRect();
    EXPECT_EQ(frame->GetClientWindow()->GetScreenRect(), area) << "the document area moved";
    EXPECT_TRUE(frame->GetPlayBar()->IsEnabled() && frame->GetZoomBar()->IsEnabled());
    EXPECT_EQ(MenuTitles(), kickMenus);
    EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'C'), CKitSceneView::kCopyImage);
    EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'O'), ID_OPEN_SPORT_FILE);
    for (int bar : kickBars) EXPECT_TRUE(frame->IsBarShown(bar)) << bar;
    EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kStatusBarId));
  };
  const auto expectNotes = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(MenuTitles(), notesMenus);
    EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'C'), wxID_COPY);
    EXPECT_EQ(AcceleratorCommand(wxACCEL_CTRL, 'O'), wxID_OPEN);
    // Every bar keeps its place, so the tabs and the views stay put; the
    // main bar's kick buttons are not offered. The play and zoom bars rest
    // where they are, taking no input.
    EXPECT_TRUE(frame->IsBarShown(ID_MAIN_BAR));
    EXPECT_FALSE(frame->GetMainBar()->GetToolEnabled(ID_PLAY_FORWARDS));
    for (int bar : {int(CKitMainFrame::kPlayBarId), int(ID_ZOOM_BAR)}) EXPECT_TRUE(frame->IsBarShown(bar)) << bar;
    EXPECT_FALSE(frame->GetPlayBar()->IsEnabled() || frame->GetZoomBar()->IsEnabled()) << "a resting bar takes input";
    EXPECT_EQ(frame->GetClientWindow()->GetScreenRect(), area) << "the document area moved";
    EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kStatusBarId));
  };
  expectKick("kick opened");

  auto* notes = dynamic_cast<CWordDoc*>(App().OpenDocumentFile(Scratch("tabs.rtf", kNotesRtf)));
  guitest::ProcessEvents();
  ASSERT_NE(notes, nullptr);
  expectNotes("notes opened");
  Activate(kick);
  expectKick("kick's tab");

  // Ctrl+C in the 3D view puts its picture on the clipboard.
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
  ASSERT_FALSE(ClipboardImage::Paste().IsOk());
  frame->Raise();
  view->GetCanvas()->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([view] { return wxWindow::FindFocus() == view->GetCanvas(); }));
  wxUIActionSimulator().Char('c', wxMOD_CONTROL);
  EXPECT_TRUE(guitest::WaitUntil([] { return ClipboardImage::Paste().IsOk(); })) << "Ctrl+C copied no picture";
  EXPECT_TRUE(m_recorder.GetRequests().empty());

  Activate(notes);
  expectNotes("notes' tab");
  Activate(kick);
  expectKick("kick's tab again");
  // Notes closed from their own tab: the kick's menus and bars come back.
  Activate(notes);
  RunCommand(wxID_CLOSE);
  ASSERT_TRUE(guitest::WaitUntil([] { return NotesDocuments().empty(); }));
  EXPECT_EQ(App().GetActiveDocument(), kick);
  expectKick("notes closed");
}

TEST_F(SoccerNotes, NotesNamedWithoutAnExtensionOpenAsNotesFromTheRecentFilesAndOpen) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  // A notes file whose name has no extension, as other programs may save it.
  const wxString bare = Scratch("edited", kNotesRtf);
  App().GetDocManager()->AddFileToHistory(bare);
  const wxString recent = App().GetDocManager()->GetHistoryFile(0);
  RunCommand(wxID_FILE1);
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 1u) << "the recent file " << recent << " did not open as notes";
  EXPECT_EQ(TextOf(NotesDocuments().front()).utf8_string(), "Kick notes");
  EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().text;
  EXPECT_EQ(App().CountDocuments(), 1);
  RunCommand(wxID_CLOSE);
  ASSERT_TRUE(guitest::WaitUntil([] { return App().CountDocuments() == 0; }));

  // The same from the File Open dialog.
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    if (auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog)) dialog->SetPath(bare);
  });
  App().RunFileOpen();
  guitest::ProcessEvents();
  ASSERT_EQ(NotesDocuments().size(), 1u);
  EXPECT_EQ(TextOf(NotesDocuments().front()), "Kick notes");
  EXPECT_EQ(m_recorder.GetRequests().size(), 1u);
}

// Notes whose names hold bytes UTF-8 forbids (a form past U+10FFFF, an old
// 6-byte form) or a Latin-1 byte open by their bytes from the command line
// and from File Open, and read with a replacement mark for each such byte
// in their tab, the recent files and the messages that name them.
TEST_F(SoccerNotes, NotesNamedWithBytesThatAreNotUtf8OpenAndReadWithMarks) {
  const wxString mark(wxUniChar(0xFFFD));
  const struct {
    const char* what;
    std::string name;
    wxString readable;
  } cases[] = {
      {"past U+10FFFF", "\xF4\x90\x80\x80.rtf", mark + mark + mark + mark + ".rtf"},
      {"an old 6-byte form", "\xFE\xBF\xBF\xBF\xBF\xBF\xBF.rtf", mark + mark + mark + mark + mark + mark + mark + ".rtf"},
      {"Latin-1", "caf\xE9.rtf", "caf" + mark + ".rtf"},
  };
  const std::string scratch = std::getenv("ORVEX_TEST_SCRATCH");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = scratch + "/" + c.name;
    {
      std::ofstream(bytes, std::ios::binary) << kNotesRtf;
    }
    const wxString path = FileNames::FromBytes(bytes);
    for (const bool fromOpen : {false, true}) {
      SCOPED_TRACE(fromOpen ? "File Open" : "the command line");
      m_recorder.Clear();
      if (fromOpen) {
        ASSERT_TRUE(App().StartProgram(wxString(), false));
        m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
          if (auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog)) dialog->SetPath(path);
        });
        App().RunFileOpen();
      } else {
        ASSERT_TRUE(App().StartProgram(path, true));
      }
      guitest::ProcessEvents();
      ASSERT_EQ(NotesDocuments().size(), 1u) << "the notes did not open";
      CWordDoc* notes = NotesDocuments().front();
      EXPECT_EQ(TextOf(notes), "Kick notes");
      EXPECT_EQ(FileNames::ToBytes(notes->GetFilename()), bytes);
      EXPECT_EQ(notes->GetWordView()->GetWordFrame()->GetTitle(), c.readable) << "the tab";
      EXPECT_EQ(m_recorder.GetRequests().size(), fromOpen ? 1u : 0u) << m_recorder.GetRequests().back().text;
      wxMenu* recent = static_cast<wxMenu*>(App().GetDocManager()->GetFileHistory()->GetMenus().GetFirst()->GetData());
      EXPECT_EQ(recent->GetLabelText(wxID_FILE1), "1 " + c.readable) << "the recent files";
      // Changed and closed: the question names the notes.
      notes->Modify(true);
      m_recorder.Clear();
      m_recorder.QueueAnswer(wxNO);
      RunCommand(wxID_CLOSE);
      ASSERT_TRUE(guitest::WaitUntil([] { return NotesDocuments().empty(); })) << "the notes closed";
      ASSERT_FALSE(m_recorder.GetRequests().empty());
      EXPECT_EQ(m_recorder.GetRequests().front().text, "Do you want to save changes to " + c.readable + "?");
      App().CloseProgram();
      guitest::ProcessEvents();
    }
  }
}

// File Open lists every file of the type chosen by its name's bytes (its
// chooser shows a name that is not UTF-8 with marks and " (invalid
// encoding)" after it, which no pattern of a type matches), offers All
// Files last, and from notes in front starts on the notes' type.
TEST_F(SoccerNotes, FileOpenListsFilesNamedInAnyBytesUnderTheirTypeFromKicksAndNotes) {
  const std::string folder = std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/open any bytes";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"caf\xE9.ksx", "k.ksx", "a\xF4\x90\x80\x80.rtf", "caf\xE9 gr\xFCn.txt", "n.rtf"}) {
    std::ofstream(folder + "/" + name) << "x";
  }
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  const wxString before = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(FileNames::FromBytes(folder)));
  const struct {
    const char* what;
    bool fromNotes;
    std::vector<std::string> listed;
  } cases[] = {
      {"from the kicks", false, {"caf\xE9.ksx", "k.ksx"}},
      {"from notes in front", true, {"a\xF4\x90\x80\x80.rtf", "caf\xE9 gr\xFCn.txt", "n.rtf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fromNotes) RunCommand(wxID_NEW);
    ASSERT_EQ(NotesDocuments().size(), c.fromNotes ? 1u : 0u);
    std::vector<std::string> types, listed;
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr) << r.kind;
      types = guitest::ChooserTypes(*dialog);
      listed = guitest::ChooserFiles(*dialog, folder);
    });
    RunCommand(wxID_OPEN);
    ASSERT_EQ(m_recorder.GetRequests().size(), 1u);
    EXPECT_EQ(m_recorder.GetRequests()[0].kind, CKitDocManager::kOpenDialogKind);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(types, (std::vector<std::string>{"Soccer Files (*.ksx)", "Notes (*.rtf, *.txt)", "All Files (*.*)"}));
  }
  wxSetWorkingDirectory(before);
}

// A kick cut short whose name is not UTF-8: its message names it with a
// mark for the byte, never an empty box.
TEST_F(SoccerNotes, ACutKickNamedInLatin1IsNamedReadablyInItsMessage) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  std::ifstream sample(kSample, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const std::string path = std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/k\xE9.ksx";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, 1000);
  m_recorder.Clear();
  EXPECT_EQ(App().OpenDocumentFile(FileNames::FromBytes(path)), nullptr);
  guitest::ProcessEvents();
  ASSERT_FALSE(m_recorder.GetRequests().empty());
  const wxString text = m_recorder.GetRequests()[0].text;
  EXPECT_NE(text.Find(wxString::FromUTF8("/k\xEF\xBF\xBD.ksx")), wxNOT_FOUND) << text;
  EXPECT_EQ(App().CountDocuments(), 0);
}

// The recent files read alike in the kicks' File menu and in the notes'
// (a name alone beside the newest file's folder, a whole path elsewhere),
// whether the notes came before or after a file was added.
TEST_F(SoccerNotes, TheRecentFilesReadAlikeInTheKicksAndTheNotesFileMenus) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  fs::create_directories(fs::path(std::getenv("ORVEX_TEST_SCRATCH")) / "elsewhere");
  wxDocManager* manager = App().GetDocManager();
  manager->AddFileToHistory(Scratch("elsewhere/older.ksx", "kick"));
  manager->AddFileToHistory(Scratch("newer.ksx", "kick"));
  manager->AddFileToHistory(Scratch("notes.rtf", kNotesRtf));
  const auto labels = [manager] {
    std::vector<std::vector<std::string>> menus;
    for (wxObject* menu : manager->GetFileHistory()->GetMenus()) {
      std::vector<std::string> entries;
      for (size_t i = 0; i < manager->GetHistoryFilesCount(); ++i) {
        entries.push_back(static_cast<wxMenu*>(menu)->GetLabelText(wxID_FILE1 + int(i)).utf8_string());
      }
      menus.push_back(entries);
    }
    return menus;
  };
  // A whole path, shortened in its middle when it is long.
  const std::string older =
      CKitDocManager::CalcRecentFileLabel(
          wxString::FromUTF8(fs::canonical(Scratch("elsewhere/older.ksx", "kick").utf8_string()).string()),
          manager->GetHistoryFile(0))
          .utf8_string();
  ASSERT_TRUE(older.size() > 20 && older.substr(older.size() - 20) == "/elsewhere/older.ksx") << older;
  const std::vector<std::string> expected = {"1 notes.rtf", "2 newer.ksx", "3 " + older};
  RunCommand(wxID_NEW);
  ASSERT_EQ(NotesDocuments().size(), 1u);
  EXPECT_EQ(labels(), (std::vector<std::vector<std::string>>{expected, expected})) << "the notes just opened";
  manager->AddFileToHistory(Scratch("newer.ksx", "kick"));
  const std::vector<std::string> after = {"1 newer.ksx", "2 notes.rtf", "3 " + older};
  EXPECT_EQ(labels(), (std::vector<std::vector<std::string>>{after, after})) << "a file added";
}

// A notes file already open comes to the front, without the kicks' "already
// open" warning, whatever name it is opened by: its own, a link to it, a
// path through "..".
TEST_F(SoccerNotes, NotesAlreadyOpenComeToTheFrontUnderAnyOfTheirNames) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  fs::create_directories(fs::path(std::getenv("ORVEX_TEST_SCRATCH")) / "front");
  const wxString path = Scratch("front/first.rtf", kNotesRtf);
  const fs::path link = fs::path(std::getenv("ORVEX_TEST_SCRATCH")) / "front/link.rtf";
  fs::create_symlink(path.utf8_string(), link);
  wxDocument* notes = App().OpenDocumentFile(path);
  ASSERT_NE(notes, nullptr);
  guitest::ProcessEvents();
  const std::string scratch = std::getenv("ORVEX_TEST_SCRATCH");
  const std::string names[] = {path.utf8_string(), link.string(), scratch + "/front/../front/first.rtf"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_NE(App().OpenDocumentFile(Scratch("front/other.txt", "Other words\n")), nullptr);
    guitest::ProcessEvents();
    m_recorder.Clear();
    EXPECT_EQ(App().OpenDocumentFile(wxString::FromUTF8(name)), notes);
    guitest::ProcessEvents();
    EXPECT_EQ(App().GetDocManager()->GetCurrentDocument(), notes);
    EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().text;
    EXPECT_EQ(NotesDocuments().size(), 2u);
  }
}

// The limit is the kicks': six kicks open beside any number of notes, which
// count for nothing; a seventh kick is refused with 5011, and notes still
// open after it.
TEST_F(SoccerNotes, SixKicksOpenBesideAnyNumberOfNotes) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  const std::string scratch = std::getenv("ORVEX_TEST_SCRATCH");
  fs::create_directories(scratch + "/many");
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(App().OpenDocumentFile(Scratch("many/notes" + std::to_string(i) + ".rtf", kNotesRtf)), nullptr) << i;
    guitest::ProcessEvents();
  }
  for (int i = 0; i < 7; ++i) {
    const std::string kick = scratch + "/many/kick" + std::to_string(i) + ".ksx";
    fs::copy_file(kSample, kick);
    m_recorder.Clear();
    wxDocument* doc = App().OpenDocumentFile(wxString::FromUTF8(kick));
    guitest::ProcessEvents();
    if (i < 6) {
      EXPECT_NE(dynamic_cast<CSportDoc*>(doc), nullptr) << "kick " << i << " beside six notes";
      EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().text;
    } else {
      EXPECT_EQ(doc, nullptr);
      ASSERT_EQ(m_recorder.GetRequests().size(), 1u);
      EXPECT_TRUE(m_recorder.GetRequests().front().text.Contains("(5011)"));
    }
  }
  EXPECT_EQ(App().CountDocuments(), 12);
  m_recorder.Clear();
  EXPECT_NE(App().OpenDocumentFile(Scratch("many/seventh.rtf", kNotesRtf)), nullptr);
  guitest::ProcessEvents();
  EXPECT_TRUE(m_recorder.GetRequests().empty());
  EXPECT_EQ(NotesDocuments().size(), 7u);
}

// Exit (Ctrl+Q) and the main window's close box while idle time lays out a
// long text end the program at once: they do not wait for the layout.
TEST_F(SoccerNotes, ExitAndTheCloseBoxEndTheProgramDuringTheIdleLayout) {
  std::string lines;
  for (int i = 0; i < 15000; ++i) lines += "a\n";  // the most lines the notes hold
  const wxString path = Scratch("letters.txt", lines);
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Ctrl+Q");
    ASSERT_TRUE(App().StartProgram(path, true));
    ASSERT_EQ(NotesDocuments().size(), 1u);
    CWordView* view = NotesDocuments().front()->GetWordView();
    ASSERT_TRUE(guitest::WaitForWindowManager());
    ASSERT_TRUE(guitest::Activate(App().GetMainFrame()));
    ASSERT_TRUE(guitest::WaitUntil([view] { return wxWindow::FindFocus() == view->GetControl(); }))
        << "the notes never had the keyboard";
    ASSERT_FALSE(view->IsLaidOut()) << "the text was laid out whole already: the case shows nothing";
    // Whether the text had been laid out whole by the time the window was
    // asked to close: what the exit waited for.
    int laidOutAtClose = -1;
    App().GetMainFrame()->Bind(wxEVT_CLOSE_WINDOW, [&laidOutAtClose, view](wxCloseEvent& event) {
      if (laidOutAtClose < 0) laidOutAtClose = view->IsLaidOut() ? 1 : 0;
      event.Skip();
    });
    if (closeBox) {
      guitest::CloseByWindowManager(App().GetMainFrame());
    } else {
      wxUIActionSimulator().Char('q', wxMOD_CONTROL);
    }
    EXPECT_TRUE(guitest::WaitUntil([] { return App().GetMainFrame() == nullptr; }, 3000))
        << "the main window was still there 3 s after the exit";
    EXPECT_EQ(laidOutAtClose, 0) << "the exit waited for the whole text to be laid out (-1: no close came)";
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

namespace {

// The first tab row (wxAuiTabCtrl) below window, else null.
wxAuiTabCtrl* FindTabRow(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) return tabs;
    if (wxAuiTabCtrl* tabs = FindTabRow(child)) return tabs;
  }
  return nullptr;
}

}  // namespace

// Keys typed while notes named on the command line open reach the main
// window's tab row, which holds the keyboard until the window has settled:
// each takes effect, in order, in the text. The row keeps its own keys.
TEST_F(SoccerNotes, KeysTypedWhileNotesOpenFromTheCommandLineAllArriveInOrder) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n";
  for (int n = 0; n < 3000; ++n) rtf += "\\pard\\f0\\fs20{\\b Shot " + std::to_string(n) + "} and a plain follow-up.\\par\n";
  const wxString path = Scratch("typed.rtf", rtf + "}");
  ASSERT_TRUE(App().StartProgram(path, true));
  ASSERT_EQ(NotesDocuments().size(), 1u);
  CWordDoc* notes = NotesDocuments().front();
  wxRichTextCtrl* control = notes->GetWordView()->GetControl();
  ASSERT_TRUE(guitest::WaitForWindowManager());
  ASSERT_TRUE(guitest::Activate(App().GetMainFrame()));
  // Where the keys typed during the open go: the tab row has the keyboard.
  wxAuiTabCtrl* tabs = FindTabRow(App().GetMainFrame());
  ASSERT_NE(tabs, nullptr);
  tabs->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([tabs] { return wxWindow::FindFocus() == tabs; })) << "the tab row never had the keys";
  // The whole text, as the notes' reader reads it, a line end between two paragraphs.
  RTF_DOCUMENT read;
  std::string error;
  ASSERT_TRUE(ReadRtf(rtf + "}", read, error)) << error;
  std::string whole;
  for (const RTF_PARAGRAPH& paragraph : read.paragraphs) {
    if (&paragraph != &read.paragraphs.front()) whole += '\n';
    for (const RTF_RUN& run : paragraph.runs) whole += run.text;
  }
  const wxString text = wxString::FromUTF8(whole);
  wxUIActionSimulator keys;
  keys.Char(WXK_END, wxMOD_CONTROL);
  keys.Char(WXK_RETURN);
  keys.Text("abc");
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == text + "\nabc"; }, 20000))
      << "the text after the keys ends with: " << control->GetValue().Right(40);
  EXPECT_EQ(control->GetInsertionPoint(), control->GetLastPosition());
  EXPECT_TRUE(notes->IsModified());
  EXPECT_EQ(wxWindow::FindFocus(), control);
  notes->Modify(false);
}
