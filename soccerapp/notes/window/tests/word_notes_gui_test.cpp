// The rich-text notes on the kit's main frame: opening, bars, formatting, saving, Save As, page setup, printing.
#include <wx/defs.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/imagpng.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "core/tests/run_tool.h"
#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/WordRtf.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/notes/window/TextFormatBar.h"
#include "soccerapp/notes/window/TextRuler.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordPageSetupDlg.h"
#include "soccerapp/notes/window/WordRtfHandler.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/tests/word_test_text.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

using wordtest::NotesTable;
using wordtest::ReadFile;
using wordtest::StderrDuring;
using wordtest::WriteFile;

class WordNotesTest : public wordtest::NotesWindowFixture {
 protected:
  WordNotesTest() : NotesWindowFixture("word_notes_scratch") {}

  CWordDoc* OpenRtf(const char* name, const std::string& rtf) {
    WriteFile(Path(name), rtf);
    return Open(Path(name));
  }
  static CWordChildFrame* Frame(CWordDoc* doc) { return doc->GetWordView()->GetWordFrame(); }
  // Sends a menu command to the notes' window, as its menu does.
  static void Command(CWordDoc* doc, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame(doc));
    Frame(doc)->GetEventHandler()->ProcessEvent(event);
  }
  // The check a command's update handler gives.
  static bool Checked(CWordDoc* doc, int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(Frame(doc));
    Frame(doc)->GetEventHandler()->ProcessEvent(event);
    return event.GetSetChecked() && event.GetChecked();
  }
  // The text positions of a word in the control.
  static wxRichTextRange Find(CWordDoc* doc, const wxString& word) {
    const long at = Control(doc)->GetValue().Find(word);
    return wxRichTextRange(at, at + long(word.length()));
  }
  static wxRichTextAttr StyleAt(CWordDoc* doc, long position) {
    wxRichTextAttr attr;
    Control(doc)->GetStyle(position, attr);
    return attr;
  }

};

const char kPlainRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20 First notes\\par}";

}  // namespace

TEST_F(WordNotesTest, OpensFromAPathWithBothBarsThatTheViewMenuToggles) {
  ASSERT_TRUE(IsWordPath(wxString("/kicks/Notes.RTF")));
  EXPECT_FALSE(IsWordPath(wxString("/kicks/sample1.ksx")));
  CWordDoc* doc = OpenRtf("first.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Control(doc)->GetValue(), "First notes");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(IsWordViewActive(*m_manager));
  CWordChildFrame* frame = Frame(doc);
  EXPECT_TRUE(frame->IsBarShown(word_ids::kFormatBar));
  EXPECT_TRUE(frame->IsBarShown(word_ids::kRuler));
  EXPECT_TRUE(frame->GetFormatBar()->IsShownOnScreen());
  EXPECT_TRUE(frame->GetRuler()->IsShownOnScreen());
  EXPECT_TRUE(Checked(doc, word_ids::kFormatBar));
  Command(doc, word_ids::kFormatBar);
  EXPECT_FALSE(frame->IsBarShown(word_ids::kFormatBar));
  EXPECT_FALSE(Checked(doc, word_ids::kFormatBar));
  Command(doc, word_ids::kRuler);
  EXPECT_FALSE(frame->IsBarShown(word_ids::kRuler));
  Command(doc, word_ids::kRuler);
  Command(doc, word_ids::kFormatBar);
  EXPECT_TRUE(frame->IsBarShown(word_ids::kFormatBar));
  EXPECT_TRUE(frame->IsBarShown(word_ids::kRuler));
  // The same file again brings its window forward.
  EXPECT_EQ(Open(Path("first.rtf")), doc);
  EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u);
  // The template is never offered by File New and File Open.
  EXPECT_FALSE(FindWordTemplate(*m_manager)->IsVisible());
}

TEST_F(WordNotesTest, TextFilesOpenInCourierNewAndSaveInTheirOwnEncoding) {
  const struct {
    const char* name;
    std::string bytes;
    std::string saved;  // with "!" typed at the end
  } files[] = {{"cp1252.txt", "Caf\xE9 \x80" "5\r\nsecond line", "Caf\xE9 \x80" "5\r\nsecond line!"},
               {"utf8.TXT", "Caf\xC3\xA9 \xE2\x82\xAC" "5\nsecond line", "Caf\xC3\xA9 \xE2\x82\xAC" "5\nsecond line!"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteFile(Path(file.name), file.bytes);
    CWordDoc* doc = Open(Path(file.name));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFileType(), kWordPlainText);
    EXPECT_EQ(Control(doc)->GetValue(), wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC" "5\nsecond line"));
    EXPECT_EQ(StyleAt(doc, 1).GetFontFaceName(), "Courier New");
    EXPECT_EQ(StyleAt(doc, 1).GetFontSize(), 10);
    Control(doc)->SetInsertionPointEnd();
    Control(doc)->WriteText("!");
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(ReadFile(Path(file.name)), file.saved);
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}

TEST_F(WordNotesTest, AFileThatCannotBeReadSaysWhyAndOpensNothing) {
  ScopedMessageRecorder recorder;
  EXPECT_EQ(OpenRtf("broken.rtf", "{\\rtf1 {\\pict\\pngblip\\bin100 abc}}"), nullptr);
  EXPECT_EQ(OpenRtf("word.rtf", "PK\x03\x04 a zipped document"), nullptr);
  ASSERT_EQ(recorder.GetRequests().size(), 2u);
  EXPECT_EQ(recorder.GetRequests()[0].text,
            "Cannot open " + Path("broken.rtf") +
                ": \\bin100 at byte 29 asks for more bytes than the 5 left in the file.");
  EXPECT_EQ(recorder.GetRequests()[1].text,
            "Cannot open " + Path("word.rtf") + ": not a Rich Text Format file: it does not begin with {\\rtf.");
  guitest::ProcessEvents();
  EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

TEST_F(WordNotesTest, FormatsTypedTextAndKeepsItThroughSaveAndReopen) {
  CWordDoc* doc = OpenRtf("kick.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  control->SetInsertionPointEnd();
  control->Newline();
  control->WriteText("Plant foot\tbeside the ball");
  // Bold, italic and underline from the format bar's buttons.
  const wxRichTextRange plant = Find(doc, "Plant");
  control->SetSelection(plant.GetStart(), plant.GetEnd());
  for (int id : {word_ids::kBold, word_ids::kItalic, word_ids::kUnderline}) {
    wxCommandEvent click(wxEVT_TOOL, id);
    click.SetEventObject(Frame(doc)->GetFormatBar());
    Frame(doc)->GetFormatBar()->GetEventHandler()->ProcessEvent(click);
  }
  Command(doc, word_ids::kAlignRight);
  EXPECT_TRUE(Checked(doc, word_ids::kAlignRight));
  EXPECT_FALSE(Checked(doc, word_ids::kAlignLeft));
  // A tab stop set with a click on the ruler, one inch from the text's edge.
  CTextRuler* ruler = Frame(doc)->GetRuler();
  ruler->SyncWithView();
  guitest::ProcessEvents();
  guitest::Click(ruler, ruler->ClientPointOf(1440, 12));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !doc->GetWordView()->GetSelectionParagraph().tabs.empty(); }));
  EXPECT_EQ(doc->GetWordView()->GetSelectionParagraph().tabs, std::vector<int>{1440});
  EXPECT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->Save());
  EXPECT_FALSE(doc->IsModified());

  const std::string saved = ReadFile(Path("kick.rtf"));
  EXPECT_NE(saved.find("\\tx1440"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\\qr"), std::string::npos) << saved;
  {
    std::string html;
    ASSERT_TRUE(testtool::RunTool("unrtf", {"--html", std::string(Path("kick.rtf").fn_str())}, &html,
                                  testtool::ERRORS::kDropped))
        << html;
    for (const char* tag : {"<b>", "<i>", "<u>", "align=\"right\"", "Plant", "beside the ball"})
      EXPECT_NE(html.find(tag), std::string::npos) << tag << " in\n" << html;
    const std::size_t plantAt = html.find("Plant");
    const std::size_t besideAt = html.find("beside the ball");
    ASSERT_LT(plantAt, besideAt);
    const std::string between = html.substr(plantAt, besideAt - plantAt);
    EXPECT_TRUE(between.find('\t') != std::string::npos || between.find("&nbsp;") != std::string::npos) << between;
  }

  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
  doc = Open(Path("kick.rtf"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Control(doc)->GetValue(), "First notes\nPlant foot\tbeside the ball");
  const long plantAt = Find(doc, "Plant").GetStart();
  const wxRichTextAttr plantStyle = StyleAt(doc, plantAt + 1);
  EXPECT_EQ(plantStyle.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(plantStyle.GetFontStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(plantStyle.GetFontUnderlined());
  if (const char* shot = std::getenv("ORVEX_WORD_SHOT")) {
    Control(doc)->SetInsertionPoint(plantAt + 1);
    Frame(doc)->GetRuler()->SyncWithView();
    Frame(doc)->GetFormatBar()->SyncWithView();
    Frame(doc)->GetRuler()->Update();
    guitest::ProcessEvents();
    guitest::SaveScreen(m_frame, shot);
  }
  const wxRichTextAttr footStyle = StyleAt(doc, Find(doc, "foot").GetStart() + 1);
  EXPECT_NE(footStyle.GetFontWeight(), wxFONTWEIGHT_BOLD);
  Control(doc)->SetInsertionPoint(plantAt + 1);
  EXPECT_EQ(doc->GetWordView()->GetSelectionParagraph().tabs, std::vector<int>{1440});
  EXPECT_TRUE(Checked(doc, word_ids::kAlignRight));
}

TEST_F(WordNotesTest, SelectionRulesOfBoldSizesAndFaces) {
  CWordDoc* doc = OpenRtf("rules.rtf",
                          "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 Left {\\b bold} right\\par"
                          "\\fs21 Ten and a half\\par\\fs20 small {\\fs40 large}\\par}");
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  CWordView* view = doc->GetWordView();
  // Bold on a partly bold selection makes all of it bold, again none of it.
  const wxRichTextRange mixed(Find(doc, "Left").GetStart(), Find(doc, "right").GetEnd());
  control->SetSelection(mixed.GetStart(), mixed.GetEnd());
  EXPECT_FALSE(Checked(doc, word_ids::kBold));
  Command(doc, word_ids::kBold);
  EXPECT_TRUE(control->IsSelectionBold());
  EXPECT_TRUE(Checked(doc, word_ids::kBold));
  EXPECT_EQ(StyleAt(doc, mixed.GetStart()).GetFontWeight(), wxFONTWEIGHT_BOLD);
  Command(doc, word_ids::kBold);
  EXPECT_FALSE(Checked(doc, word_ids::kBold));
  EXPECT_NE(StyleAt(doc, Find(doc, "bold").GetStart()).GetFontWeight(), wxFONTWEIGHT_BOLD);

  // A 10.5-point paragraph shows 10 in the size list; mixed sizes show none.
  CTextFormatBar* bar = Frame(doc)->GetFormatBar();
  const wxRichTextRange half = Find(doc, "Ten and a half");
  control->SetSelection(half.GetStart(), half.GetEnd());
  bar->SyncWithView();
  EXPECT_EQ(bar->GetSizeList()->GetValue(), "10");
  EXPECT_EQ(bar->GetFaceList()->GetValue(), "DejaVu Sans");
  const wxRichTextRange sizes(Find(doc, "small").GetStart(), Find(doc, "large").GetEnd());
  control->SetSelection(sizes.GetStart(), sizes.GetEnd());
  wxString face;
  int twips = 0;
  view->GetSelectionFont(&face, &twips);
  EXPECT_EQ(twips, -1);
  bar->SyncWithView();
  EXPECT_EQ(bar->GetSizeList()->GetSelection(), wxNOT_FOUND);
  // A face not installed changes nothing; an installed one is applied.
  EXPECT_FALSE(view->SetSelectionFace("No Such Face Installed"));
  EXPECT_EQ(StyleAt(doc, sizes.GetStart()).GetFontFaceName(), "DejaVu Sans");
  // A size chosen in the list goes to the selection in whole points.
  bar->GetSizeList()->SetSelection(bar->GetSizeList()->FindString("14"));
  wxCommandEvent chosen(wxEVT_COMBOBOX, word_ids::kSizeList);
  chosen.SetString("14");
  chosen.SetEventObject(bar->GetSizeList());
  bar->GetSizeList()->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(StyleAt(doc, sizes.GetStart()).GetFontSize(), 14);
  EXPECT_EQ(StyleAt(doc, Find(doc, "large").GetStart()).GetFontSize(), 14);
}

TEST_F(WordNotesTest, SaveAsProposesTheTitleAndAppliesTheChosenType) {
  CWordDoc* doc = OpenRtf("plain.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  doc->SetFilename(wxEmptyString);
  doc->SetTitle("Kick notes#2");
  Control(doc)->SetSelection(0, 5);
  Command(doc, word_ids::kBold);
  ScopedMessageRecorder recorder;
  wxString proposed;
  int filterShown = -1;
  const wxString textPath = Path("kick.txt");
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->wxFileDialogBase::GetFilename();
    filterShown = dialog->GetFilterIndex();
    dialog->SetFilterIndex(1);
    dialog->SetPath(textPath);
  });
  recorder.QueueAnswer(wxNO);
  EXPECT_FALSE(doc->SaveAs());
  ASSERT_EQ(recorder.GetRequests().size(), 2u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, CWordDoc::kSaveAsDialogKind);
  EXPECT_EQ(proposed, "Kick.rtf");
  EXPECT_EQ(filterShown, 0);
  EXPECT_EQ(recorder.GetRequests()[1].text,
            "You are about to save the document in Text-Only format, which will remove all formatting. Save "
            "kick.txt as text only?\n\nThe notes on screen keep their formatting and pictures and stay marked as "
            "changed, so that you can still save them as RTF.");
  EXPECT_FALSE(wxFileExists(textPath));
  EXPECT_EQ(doc->GetFileType(), kWordRichText);

  recorder.Clear();
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    dialog->SetFilterIndex(1);
    dialog->SetPath(textPath);
  });
  recorder.QueueAnswer(wxYES);
  EXPECT_TRUE(doc->SaveAs());
  EXPECT_EQ(ReadFile(textPath), "First notes");
  EXPECT_EQ(doc->GetFileType(), kWordPlainText);
  EXPECT_EQ(doc->GetFilename(), textPath);
  // The bold word is on screen still, in no file.
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(WordNotesTest, SaveAsTextAsksAWholeQuestionNamingPicturesAndLeavesTheNotesChangedWithAllTheyShow) {
  const std::string png = wordtest::RedPngBytes();
  ASSERT_FALSE(png.empty());
  CWordDoc* doc = OpenRtf("session.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20{\\b Heading}"
                                         "\\par Drill {\\pict\\pngblip " + wordtest::Hex(png) + "} done\\par}");
  ASSERT_NE(doc, nullptr);
  wxAuiMDIClientWindow* tabs = m_frame->GetClientWindow();
  const auto tabText = [&] { return tabs->GetPageText(size_t(tabs->GetPageIndex(Frame(doc)))).utf8_string(); };
  const wxString copy = Path("session_copy.txt");
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->SetFilterIndex(1);
    dialog->SetPath(copy);
  });
  recorder.QueueAnswer(wxYES);
  ASSERT_TRUE(doc->SaveAs());
  guitest::ProcessEvents();
  ASSERT_EQ(recorder.GetRequests().size(), 2u);
  EXPECT_EQ(recorder.GetRequests()[1].text,
            "You are about to save the document in Text-Only format, which will remove all formatting. Its pictures "
            "will not be saved either. Save session_copy.txt as text only?\n\nThe notes on screen keep their "
            "formatting and pictures and stay marked as changed, so that you can still save them as RTF.");
  EXPECT_EQ(ReadFile(copy), "Heading\nDrill  done");
  // The view shows what it showed; the notes are changed, under their new name.
  wxRichTextBuffer& buffer = Control(doc)->GetBuffer();
  EXPECT_TRUE(CWordRtfHandler::CalcDocument(buffer).paragraphs.at(0).runs.at(0).format.bold);
  EXPECT_TRUE(CWordRtfHandler::CalcDocument(buffer).paragraphs.at(1).runs.at(1).picture.has_value());
  EXPECT_EQ(doc->GetFilename(), copy);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(tabText(), "session_copy.txt*");
  // A save to the same text file keeps them so.
  ASSERT_TRUE(doc->Save());
  guitest::ProcessEvents();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(tabText(), "session_copy.txt*");
  // Saved as text again, under another name: the same.
  recorder.Clear();
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->SetPath(Path("session_copy2.txt"));
  });
  ASSERT_TRUE(doc->SaveAs());
  guitest::ProcessEvents();
  EXPECT_EQ(ReadFile(Path("session_copy2.txt")), "Heading\nDrill  done");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(tabText(), "session_copy2.txt*");
  // Closing asks.
  recorder.Clear();
  recorder.QueueAnswer(wxCANCEL);
  EXPECT_FALSE(doc->Close());
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text, "Do you want to save changes to session_copy2.txt?");
  // Saved as RTF, the notes hold all they show, and are saved.
  recorder.Clear();
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->SetFilterIndex(0);
    dialog->SetPath(Path("session_copy.rtf"));
  });
  ASSERT_TRUE(doc->SaveAs());
  guitest::ProcessEvents();
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(tabText(), "session_copy.rtf");
}

TEST_F(WordNotesTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  CWordDoc* doc = OpenRtf("kept.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  Control(doc)->SetInsertionPointEnd();
  Control(doc)->WriteText(" and more");
  ASSERT_TRUE(doc->IsModified());
  ScopedMessageRecorder recorder;
  // The target's folder is gone.
  doc->SetFilename(m_folder + "/gone/kept.rtf");
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->IsModified());
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  // Said as a kick's failed save says it: the path, why, the error icon.
  EXPECT_EQ(recorder.GetRequests()[0].text,
            "Unable to save " + m_folder + "/gone/kept.rtf\nThe folder does not exist.");
  EXPECT_NE(recorder.GetRequests()[0].style & wxICON_ERROR, 0);
  // The target cannot be replaced (a folder stands in its place): it stays as it was.
  wxFileName::Mkdir(Path("busy.rtf"));
  WriteFile(Path("busy.rtf") + "/inside", "old");
  doc->SetFilename(Path("busy.rtf"));
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(ReadFile(Path("busy.rtf") + "/inside"), "old");
  wxArrayString left;
  wxDir::GetAllFiles(m_folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
  // The disk fills up while the file is written (a file size limit stands
  // for it): the old file is still whole.
  doc->SetFilename(Path("kept.rtf"));
  Control(doc)->WriteText(wxString('x', 2000));
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 1024;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = doc->Save();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(recorder.GetRequests().back().text.StartsWith("Unable to save " + Path("kept.rtf") + "\n"))
      << recorder.GetRequests().back().text;
  left.clear();
  wxDir::GetAllFiles(m_folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
  EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
  // A good save replaces the old file whole.
  EXPECT_EQ(ReadFile(Path("kept.rtf")), kPlainRtf);
  doc->SetFilename(Path("kept.rtf"));
  EXPECT_TRUE(doc->Save());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(ReadFile(Path("kept.rtf")).find("First notes and morexxx"), std::string::npos);
}

TEST_F(WordNotesTest, ClosingModifiedNotesAsksThroughTheMessageSeam) {
  CWordDoc* doc = OpenRtf("close.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  Control(doc)->SetInsertionPointEnd();
  Control(doc)->WriteText(" more");
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxCANCEL);
  EXPECT_FALSE(m_manager->CloseDocuments(false));
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text, "Do you want to save changes to close.rtf?");
  EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u);
  recorder.QueueAnswer(wxYES);
  EXPECT_TRUE(m_manager->CloseDocuments(false));
  guitest::ProcessEvents();
  EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
  EXPECT_NE(ReadFile(Path("close.rtf")).find("First notes more"), std::string::npos);
}

TEST_F(WordNotesTest, PageSetupShowsRoundedMarginsAndLaterViewsTakeTheNewOnes) {
  CWordDoc* doc = OpenRtf("setup.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  ScopedMessageRecorder recorder;
  std::vector<wxString> shown;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    ASSERT_NE(dynamic_cast<CWordPageSetupDlg*>(request.dialog), nullptr);
    const std::pair<const char*, const char*> typed[] = {
        {"left", "787"}, {"right", "394"}, {"top", "1180"}, {"bottom", "980"}};
    for (const auto& [side, value] : typed) {
      auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(side, request.dialog));
      ASSERT_NE(field, nullptr) << side;
      shown.push_back(field->GetValue());
      field->SetValue(value);
    }
    ASSERT_TRUE(request.dialog->TransferDataFromWindow());
  });
  Command(doc, word_ids::kPageSetup);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, "WordPageSetup");
  // Left, right, top and bottom in thousandths of an inch.
  EXPECT_EQ(shown, (std::vector<wxString>{"1000", "500", "1000", "1000"}));
  // 787 -> 790 thousandths = 1137 twips; 394 -> 390 = 561 twips; 1180 = 1699
  // twips; 980 = 1411 twips.
  const WORD_MARGINS chosen{1137, 1699, 561, 1411};
  EXPECT_EQ(doc->GetWordView()->GetMargins(), chosen);
  EXPECT_EQ(WordDefaultMargins(), chosen);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(), "Ready");
  CWordDoc* later = OpenRtf("later.rtf", kPlainRtf);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetWordView()->GetMargins(), chosen);
}

TEST_F(WordNotesTest, APrintoutHasTheHeaderFromItsSecondPage) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 ";
  for (int i = 1; i <= 90; ++i) rtf += "Line " + std::to_string(i) + " of the kick notes\\par ";
  rtf += "}";
  CWordDoc* doc = OpenRtf("long.rtf", rtf);
  ASSERT_NE(doc, nullptr);
  const wxString pdf = Path("long.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
  const std::string pdfPath(pdf.fn_str());
  std::string page1, page2;
  ASSERT_TRUE(testtool::RunTool("pdftotext", {"-f", "1", "-l", "1", pdfPath, "-"}, &page1, testtool::ERRORS::kDropped))
      << page1;
  ASSERT_TRUE(testtool::RunTool("pdftotext", {"-f", "2", "-l", "2", pdfPath, "-"}, &page2, testtool::ERRORS::kDropped))
      << page2;
  EXPECT_NE(page1.find("Line 1 of"), std::string::npos) << page1;
  EXPECT_EQ(page1.find("Soccer Dravik"), std::string::npos) << page1;
  EXPECT_NE(page2.find("Soccer Dravik: long.rtf"), std::string::npos) << page2;
  EXPECT_NE(page2.find("-2-"), std::string::npos) << page2;
}

TEST_F(WordNotesTest, RulerShowsTheParagraphAndItsDragsChangeIt) {
  CWordDoc* doc = OpenRtf("ruler.rtf",
                          "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20\\pard\\li720\\tx2880 Tabbed\\par}");
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  CTextRuler* ruler = Frame(doc)->GetRuler();
  ruler->SyncWithView();
  ruler->Update();
  guitest::ProcessEvents();
  const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  const auto dark = [](const wxColour& c) { return c.Red() + c.Green() + c.Blue() < 200; };
  ASSERT_TRUE(dark(ink));
  // The tab marker's foot at 2 inches, the ruler's colours beside it.
  const wxPoint foot = ruler->ClientPointOf(2880, CTextRulerModel::kTabTop + 5);
  EXPECT_TRUE(guitest::WaitUntil([&] { return dark(guitest::ScreenPixel(ruler, foot)); }));
  EXPECT_FALSE(dark(guitest::ScreenPixel(ruler, foot + wxPoint(0, 4))));

  // The block drags the pair and the first-line marker together; a dotted
  // line follows across the editor meanwhile.
  wxWindow* editor = view->GetControl();
  guitest::Press(ruler, ruler->ClientPointOf(720, 19));
  guitest::MoveTo(ruler, ruler->ClientPointOf(1440, 19));
  ASSERT_TRUE(guitest::WaitUntil([&] { return ruler->GetModel().GetTrackPosition() == 1440; }));
  guitest::ProcessEvents();
  const int lineX = ruler->ClientPointOf(1440, 0).x + ruler->GetScreenPosition().x - editor->GetScreenPosition().x;
  const auto darkInColumn = [&](int x) {
    const wxImage column = guitest::CaptureScreen(editor, wxRect(x, 200, 1, 40));
    int count = 0;
    for (int y = 0; y < column.GetHeight(); ++y)
      count += dark(wxColour(column.GetRed(0, y), column.GetGreen(0, y), column.GetBlue(0, y))) ? 1 : 0;
    return count;
  };
  EXPECT_GE(darkInColumn(lineX), 10) << "the tracking line";
  guitest::Release(ruler, ruler->ClientPointOf(1440, 19));
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->GetSelectionParagraph().startIndent == 1440; }));
  EXPECT_EQ(view->GetSelectionParagraph().offset, 0);
  guitest::ProcessEvents();
  EXPECT_TRUE(guitest::WaitUntil([&] { return darkInColumn(lineX) == 0; })) << "the line is gone";

  // A tab stop dragged below the ruler goes.
  ruler->SyncWithView();
  guitest::Press(ruler, ruler->ClientPointOf(2880, 10));
  guitest::MoveTo(ruler, ruler->ClientPointOf(2880, 40));
  guitest::Release(ruler, ruler->ClientPointOf(2880, 40));
  EXPECT_TRUE(guitest::WaitUntil([&] { return view->GetSelectionParagraph().tabs.empty(); }));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(WordNotesTest, CopyAndPasteKeepTheFormatThroughTheRtfClipboardFormat) {
  CWordDoc* doc = OpenRtf("clip.rtf",
                          "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 plain {\\b strong} end\\par}");
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const wxRichTextRange strong = Find(doc, "strong");
  control->SetSelection(strong.GetStart(), strong.GetEnd());
  Command(doc, wxID_COPY);
  ASSERT_TRUE(wxTheClipboard->Open());
  const bool hasRtf = wxTheClipboard->IsSupported(wxDataFormat("text/rtf"));
  const bool hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
  wxTheClipboard->Close();
  EXPECT_TRUE(hasRtf);
  EXPECT_TRUE(hasText);
  // Paste Special as RTF at the end: the word comes back bold.
  control->SetInsertionPointEnd();
  ScopedMessageRecorder recorder;
  wxArrayString offered;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxSingleChoiceDialog*>(request.dialog);
    ASSERT_NE(dialog, nullptr);
    for (wxWindow* child : dialog->GetChildren())
      if (auto* list = dynamic_cast<wxListBox*>(child)) offered = list->GetStrings();
    dialog->SetSelection(offered.Index("Rich Text Format"));
  });
  Command(doc, word_ids::kPasteSpecial);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, "WordPasteSpecial");
  EXPECT_NE(offered.Index("Rich Text Format"), wxNOT_FOUND);
  EXPECT_NE(offered.Index("Unformatted Text"), wxNOT_FOUND);
  const long pasted = control->GetValue().rfind("strong");
  ASSERT_NE(pasted, long(wxString::npos));
  ASSERT_GT(pasted, strong.GetStart());
  EXPECT_EQ(StyleAt(doc, pasted + 1).GetFontWeight(), wxFONTWEIGHT_BOLD);
}

// Puts RTF on the clipboard as another program does: the RTF and its text.
void PutRtfOnClipboard(const std::string& rtf) {
  ASSERT_TRUE(wxTheClipboard->Open());
  auto* data = new wxDataObjectComposite;
  auto* rtfData = new wxCustomDataObject(wxDataFormat("text/rtf"));
  rtfData->SetData(rtf.size(), rtf.data());
  data->Add(rtfData, true);
  data->Add(new wxTextDataObject("the pasted text"));
  wxTheClipboard->SetData(data);
  wxTheClipboard->Close();
}

TEST_F(WordNotesTest, APasteThatWouldTakeTheNotesPastALimitIsRefusedAndLeavesThemAsTheyWere) {
  const auto rtf = [](const std::string& body) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 " + body + "}";
  };
  // 14,990 paragraphs: 29,980 runs and 1,999,372 bytes of text, the first
  // eleven of two bytes, the last of 29,800 bytes.
  const std::string shortLines = wordtest::Repeat("xy\n", 11) +
                                 wordtest::Repeat("x" + std::string(130, 'y') + "\n", 7420) +
                                 wordtest::Repeat("x" + std::string(129, 'y') + "\n", 7558);
  const std::string lastLine = "x" + std::string(29799, 'y');
  CWordDoc* doc = OpenRtf("near.rtf", rtf(wordtest::Repeat("{\\b x}y\\par ", 11) +
                                          wordtest::Repeat("{\\b x}" + std::string(130, 'y') + "\\par ", 7420) +
                                          wordtest::Repeat("{\\b x}" + std::string(129, 'y') + "\\par ", 7558) +
                                          "{\\b x}" + std::string(29799, 'y') + "\\par "));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0\0\0\0\0", 33) +
                          std::string(2000, '\x55');
  const struct {
    const char* what;
    std::string rtf;
    std::string why;
  } cases[] = {
      {"11 paragraphs", rtf(wordtest::Repeat("p\\par ", 11)),
       "Cannot paste: the notes hold 14,990 paragraphs and the pasted text 11 or more, more than the 15,000 "
       "paragraphs the notes editor holds."},
      {"21 runs", rtf(wordtest::Repeat("{\\b a}{\\i b}", 10) + "{\\ul c}"),
       "Cannot paste: the notes hold 29,980 runs of text and the pasted text 21 or more, more than the 30,000 runs "
       "of text the notes editor holds."},
      {"1,000 bytes of text", rtf(std::string(1000, 't')),
       "Cannot paste: the notes hold 1,999,372 bytes of text and the pasted text "},
      {"a paragraph of 300 bytes", rtf(std::string(300, 't')),
       "Cannot paste: the paragraph at the caret holds 29,800 bytes of text and a paragraph of the pasted text 300 or "
       "more, more than the 30,000 bytes of text a paragraph of the notes editor holds."},
      {"a 20000 x 20000 picture", rtf("{\\pict\\pngblip " + wordtest::Hex(png) + "}"),
       "Cannot paste: the pasted text holds a picture of 20,000 x 20,000 pixels, more than the 25,000,000 pixels a "
       "picture the notes editor holds."},
  };
  // Only the first page is made when the notes open; a paste makes the rest
  // first, so each refusal counts the whole text and leaves all of it.
  const wxString before = wxString::FromUTF8(shortLines + lastLine);
  ScopedMessageRecorder recorder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.Clear();
    PutRtfOnClipboard(c.rtf);
    control->SetInsertionPointEnd();
    Command(doc, wxID_PASTE);
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string().substr(0, c.why.size()), c.why);
    EXPECT_EQ(control->GetValue(), before);
    EXPECT_FALSE(doc->IsModified());
  }
  // The notes' own copy of all their text, pasted: twice the paragraphs.
  recorder.Clear();
  control->SelectAll();
  Command(doc, wxID_COPY);
  control->SetInsertionPointEnd();
  Command(doc, wxID_PASTE);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string().substr(0, 50),
            "Cannot paste: the notes hold 14,990 paragraphs and");
  EXPECT_EQ(control->GetValue(), before);
  // Plain text from another program: a paragraph a line.
  recorder.Clear();
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(wordtest::Repeat("line\n", 11))));
  wxTheClipboard->Close();
  control->SetInsertionPointEnd();
  Command(doc, wxID_PASTE);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
            "Cannot paste: the notes hold 14,990 paragraphs and the pasted text 11 or more, more than the 15,000 "
            "paragraphs the notes editor holds.");
  EXPECT_EQ(control->GetValue(), before);
  // Up to the limit, a paste goes in as ever.
  recorder.Clear();
  PutRtfOnClipboard(rtf(wordtest::Repeat("p\\par ", 10)));
  control->SetInsertionPointEnd();
  Command(doc, wxID_PASTE);
  EXPECT_TRUE(recorder.GetRequests().empty());
  EXPECT_TRUE(control->GetValue().StartsWith(before));
  EXPECT_EQ(control->GetValue().Freq('p'), 10);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(WordNotesTest, APasteCountsTheRunsOfTheParagraphItGoesInto) {
  // The second paragraph holds 200 runs; a paste of 102 runs fits the
  // first and not the second.
  CWordDoc* doc = OpenRtf("runs.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 x\\par " +
                                          wordtest::Repeat("{\\b a}{\\i b}", 100) + "\\par y}");
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const wxString before = control->GetValue();
  ScopedMessageRecorder recorder;
  PutRtfOnClipboard("{\\rtf1\\ansi " + wordtest::Repeat("{\\b c}{\\i d}", 51) + "}");
  control->SetInsertionPoint(5);
  Command(doc, wxID_PASTE);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
            "Cannot paste: the paragraph at the caret holds 200 runs of text and a paragraph of the pasted text "
            "102 or more, more than the 300 runs of text a paragraph of the notes editor holds.");
  EXPECT_EQ(control->GetValue(), before);
  EXPECT_FALSE(doc->IsModified());
  // The same paste in the first paragraph goes in.
  recorder.Clear();
  control->SetInsertionPoint(1);
  Command(doc, wxID_PASTE);
  EXPECT_TRUE(recorder.GetRequests().empty());
  EXPECT_EQ(control->GetValue().Freq('c'), 51);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(WordNotesTest, AnEditBelowTheTextOnShowRepaintsWithoutComplaint) {
  CWordDoc* doc = OpenRtf("long.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 " +
                                          wordtest::Repeat("Shot, left foot.\\par ", 5000) + "}");
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const struct {
    const char* what;
    std::function<void()> edit;
  } cases[] = {
      {"letters", [&] { control->WriteText("abc"); }},
      {"a new paragraph", [&] { control->Newline(); }},
      {"pasted RTF",
       [&] {
         PutRtfOnClipboard("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0 one\\par two\\par}");
         Command(doc, wxID_PASTE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The caret at the end, the first page on show.
    control->SetInsertionPoint(control->GetLastPosition());
    control->Scroll(0, 0);
    guitest::ProcessEvents();
    const long before = control->GetLastPosition();
    const std::string said = StderrDuring(Path("stderr.txt"), [&] {
      c.edit();
      guitest::ProcessEvents();
    });
    EXPECT_GT(control->GetLastPosition(), before);
    EXPECT_EQ(said.find("Invalid rectangle"), std::string::npos) << said;
  }
}

TEST_F(WordNotesTest, MainFrameRulesWhileNotesAreActive) {
  // What the program's main frame does: the bars' context menu stays closed
  // while a notes view is active.
  class NotesAwareFrame : public CKitMainFrame {
   public:
    using CKitMainFrame::CKitMainFrame;
    bool CanShowBarMenu() const override {
      return !IsWordViewActive(*GetDocumentManager()) && CKitMainFrame::CanShowBarMenu();
    }
  };
  CWordDoc* doc = OpenRtf("rules.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(IsWordViewActive(*m_manager));
  ScopedMessageRecorder recorder;
  m_frame->ShowBarMenu(wxPoint(100, 100));
  const size_t shownByKit = recorder.GetRequests().size();
  ASSERT_EQ(shownByKit, 1u) << "the kit alone shows it: a document is active";
  auto* aware = new NotesAwareFrame(m_manager, "aware", NotesTable(), nullptr);
  aware->ShowBarMenu(wxPoint(100, 100));
  EXPECT_EQ(recorder.GetRequests().size(), shownByKit) << "no menu while the notes are active";
  aware->Destroy();
  guitest::ProcessEvents();
}

TEST_F(WordNotesTest, SaveAsAddsTheChosenTypesExtensionToANameTypedWithoutOne) {
  CWordDoc* doc = OpenRtf("first.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  ScopedMessageRecorder recorder;
  // Typed name, filter chosen, the file written.
  const struct {
    const char* typed;
    int filter;
    const char* written;
  } cases[] = {
      {"edited", 0, "edited.rtf"},
      {"edited2", 1, "edited2.txt"},
      {"named.rtf", 0, "named.rtf"},
      // A typed extension of the other type picks that type: no markup in a ".txt".
      {"note2.txt", 0, "note2.txt"},
      {"NOTE3.TXT", 0, "NOTE3.TXT"},
      {"note4.rtf", 1, "note4.rtf"},
      {"other.doc", 0, "other.doc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    recorder.Clear();
    wxString title;
    recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
      auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
      ASSERT_NE(dialog, nullptr);
      title = dialog->GetMessage();
      // As a user leaves it: the name typed, then the type chosen (the
      // chooser picks a type by the name's extension when a path is set).
      dialog->SetPath(Path(c.typed));
      dialog->SetFilterIndex(c.filter);
      EXPECT_EQ(dialog->GetFilterIndex(), c.filter);
    });
    ASSERT_TRUE(doc->SaveAs());
    // The document takes the name: the dialog says Save As, not Save Copy As.
    EXPECT_EQ(title.utf8_string(), "Save As");
    EXPECT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_TRUE(wxFileExists(Path(c.written)));
    if (wxString(c.typed) != c.written) {
      EXPECT_FALSE(wxFileExists(Path(c.typed)));
    }
    EXPECT_EQ(doc->GetFilename().utf8_string(), Path(c.written).utf8_string());
    EXPECT_EQ(doc->GetTitle().utf8_string(), c.written);
    EXPECT_EQ(doc->GetFileType(), wxFileName(c.written).GetExt().Lower() == "txt" ? kWordPlainText : kWordRichText);
    EXPECT_EQ(m_manager->GetHistoryFile(0).utf8_string(), Path(c.written).utf8_string());
  }
  EXPECT_NE(ReadFile(Path("edited.rtf")).find("{\\rtf"), std::string::npos);
  EXPECT_EQ(ReadFile(Path("edited2.txt")), "First notes");
  // A text editor sees the text, never RTF markup.
  EXPECT_EQ(ReadFile(Path("note2.txt")), "First notes");
  EXPECT_EQ(ReadFile(Path("NOTE3.TXT")), "First notes");
  EXPECT_NE(ReadFile(Path("note4.rtf")).find("{\\rtf"), std::string::npos);

  // The name with the extension added is a file already: asked about, and
  // No keeps it.
  WriteFile(Path("taken.rtf"), "kept");
  recorder.Clear();
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = dynamic_cast<wxFileDialog*>(request.dialog);
    dialog->SetFilterIndex(0);
    dialog->SetPath(Path("taken"));
  });
  recorder.QueueAnswer(wxNO);
  EXPECT_FALSE(doc->SaveAs());
  ASSERT_EQ(recorder.GetRequests().size(), 2u);
  EXPECT_EQ(recorder.GetRequests()[1].text.utf8_string(),
            (Path("taken.rtf") + " already exists.\nDo you want to replace it?").utf8_string());
  EXPECT_EQ(ReadFile(Path("taken.rtf")), "kept");
  EXPECT_FALSE(wxFileExists(Path("taken")));
  EXPECT_EQ(doc->GetFilename().utf8_string(), Path("other.doc").utf8_string());
}

TEST_F(WordNotesTest, TheWindowTitleShowsAStarWhileTheNotesAreModified) {
  CWordDoc* doc = OpenRtf("star.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  wxAuiMDIClientWindow* tabs = m_frame->GetClientWindow();
  const auto tabText = [&] { return tabs->GetPageText(size_t(tabs->GetPageIndex(Frame(doc)))); };
  EXPECT_EQ(tabText().utf8_string(), "star.rtf");
  // What changes the editor alone (typing, formatting) and what changes the
  // document (a save, a change dropped).
  const struct {
    const char* what;
    std::function<void()> change;
    const char* title;
  } steps[] = {
      {"typed", [&] { Control(doc)->SetInsertionPointEnd(); Control(doc)->WriteText(" typed"); }, "star.rtf*"},
      {"saved", [&] { ASSERT_TRUE(doc->Save()); }, "star.rtf"},
      {"bold", [&] { Control(doc)->SetSelection(0, 5); Command(doc, word_ids::kBold); }, "star.rtf*"},
      {"dropped", [&] { doc->Modify(false); }, "star.rtf"},
      {"modified", [&] { doc->Modify(true); }, "star.rtf*"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    guitest::ProcessEvents();
    EXPECT_EQ(Frame(doc)->GetTitle().utf8_string(), step.title);
    EXPECT_EQ(tabText().utf8_string(), step.title);
  }
}

TEST_F(WordNotesTest, ASizeTypedIntoTheSizeBoxGoesToTheSelectionWithReturn) {
  CWordDoc* doc = OpenRtf("sizes.rtf", kPlainRtf);
  ASSERT_NE(doc, nullptr);
  CTextFormatBar* bar = Frame(doc)->GetFormatBar();
  wxComboBox* box = bar->GetSizeList();
  wxRichTextCtrl* control = Control(doc);
  const auto selectAll = [&] {
    control->SetSelection(0, control->GetLastPosition());
    bar->SyncWithView();
  };
  // A user types into the box and presses Return.
  selectAll();
  ASSERT_EQ(box->GetValue().utf8_string(), "10");
  box->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([&] { return box->HasFocus() || wxWindow::FindFocus() == box; }));
  box->SelectAll();
  wxUIActionSimulator keys;
  keys.Text("14");
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitUntil([&] { return StyleAt(doc, 1).GetFontSize() == 14; }))
      << "the size box shows \"" << box->GetValue() << "\"; the text is " << StyleAt(doc, 1).GetFontSize() << " points";
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->HasFocus(); }));

  // Typed sizes, as Return confirms them: whole points from 8 to 72 are
  // taken (listed or not), anything else is refused with the range.
  const struct {
    const char* typed;
    int points;  // the selection's size afterwards; 0: refused
    const char* shown;
  } cases[] = {{"8", 8, "8"},  {"13", 13, "13"}, {" 72 ", 72, "72"}, {"7", 0, "72"},   {"73", 0, "72"},
               {"0", 0, "72"}, {"-9", 0, "72"},  {"10.5", 0, "72"}, {"ten", 0, "72"}, {"", 0, "72"}};
  ScopedMessageRecorder recorder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    recorder.Clear();
    selectAll();
    box->ChangeValue(c.typed);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
    enter.SetEventObject(box);
    enter.SetString(c.typed);
    box->GetEventHandler()->ProcessEvent(enter);
    guitest::ProcessEvents();
    if (c.points != 0) {
      EXPECT_TRUE(recorder.GetRequests().empty());
      EXPECT_EQ(StyleAt(doc, 1).GetFontSize(), c.points);
    } else {
      ASSERT_EQ(recorder.GetRequests().size(), 1u);
      EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(), CTextFormatBar::kSizeRefused);
      EXPECT_EQ(StyleAt(doc, 1).GetFontSize(), 72);
    }
    bar->SyncWithView();
    EXPECT_EQ(box->GetValue().utf8_string(), c.shown);
  }
  // A mixed selection shows no size.
  control->SetSelection(0, 3);
  box->SetSelection(box->FindString("20"));
  wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
  chosen.SetString("20");
  chosen.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(chosen);
  selectAll();
  EXPECT_EQ(box->GetValue().utf8_string(), "");
}

namespace {

// The item or menu a path of labels ("File", "Save As") names in a menu bar.
bool HasMenuPath(wxMenuBar& bar, const std::vector<wxString>& path) {
  const int top = bar.FindMenu(path.front());
  if (top == wxNOT_FOUND) return false;
  wxMenu* menu = bar.GetMenu(size_t(top));
  for (size_t i = 1; i < path.size(); ++i) {
    const wxMenuItem* found = nullptr;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      // The help names "Save As" for the item "Save &As...".
      wxString label = item->GetItemLabelText();
      if (label.EndsWith("...")) label.RemoveLast(3);
      if (!item->IsSeparator() && label == path[i]) found = item;
    }
    if (found == nullptr) return false;
    if (i + 1 < path.size()) {
      if (!found->IsSubMenu()) return false;
      menu = found->GetSubMenu();
    }
  }
  return true;
}

}  // namespace

TEST(SoccerHelpPages, EveryMenuPathTheyNameIsOnTheKicksOrTheNotesMenus) {
  std::unique_ptr<wxMenuBar> kicks(GetSoccerFrameTable().MakeMenuBar());
  std::unique_ptr<wxMenuBar> notes(CWordChildFrame::MakeMenuBar(nullptr));
  wxArrayString pages;
  wxDir::GetAllFiles(std::string(ORVEX_BINARY_DIR) + "/help/soccer", &pages, "*.htm");
  ASSERT_FALSE(pages.empty());
  int paths = 0;
  for (const wxString& page : pages) {
    const std::string text = ReadFile(page);
    const std::string open = "<span class=\"menu\">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const size_t start = at + open.size();
      wxString named = wxString::FromUTF8(text.substr(start, text.find('<', start) - start));
      named.Replace("\n", " ");
      named.Replace("&gt;", ">");
      std::vector<wxString> path;
      for (wxString part : wxSplit(named, '>', '\0')) path.push_back(part.Trim().Trim(false));
      SCOPED_TRACE((wxFileName(page).GetFullName() + ": " + named).utf8_string());
      ASSERT_FALSE(path.empty());
      ++paths;
      if (path.size() == 1) {
        // A single name: a menu, or an item of one.
        bool found = kicks->FindMenu(path[0]) != wxNOT_FOUND || notes->FindMenu(path[0]) != wxNOT_FOUND;
        for (wxMenuBar* bar : {kicks.get(), notes.get()}) {
          for (size_t m = 0; m < bar->GetMenuCount(); ++m) found = found || HasMenuPath(*bar, {bar->GetMenuLabelText(m), path[0]});
        }
        EXPECT_TRUE(found);
      } else {
        EXPECT_TRUE(HasMenuPath(*kicks, path) || HasMenuPath(*notes, path));
      }
    }
  }
  EXPECT_GT(paths, 20);
}

namespace {

// The dark pixels of the editor between two rows of its client area, but
// for the first columns, where the caret blinks at the start of the text.
int DarkPixels(const wxImage& image, int top, int bottom) {
  int dark = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.GetHeight()); ++y)
    for (int x = 20; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128) ++dark;
  return dark;
}

// A PNG handler that notes whether the program showed itself busy while a picture was read.
class BusyWatchingPngHandler : public wxPNGHandler {
 public:
  BusyWatchingPngHandler(int* reads, int* busyReads) : m_reads(reads), m_busyReads(busyReads) {
    SetName("Busy-watching PNG");
  }
  bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override {
    ++*m_reads;
    if (wxIsBusy()) ++*m_busyReads;
    return wxPNGHandler::LoadFile(image, stream, verbose, index);
  }

 private:
  int* m_reads;
  int* m_busyReads;
};

}  // namespace

TEST_F(WordNotesTest, AccentedCapitalsOnTheFirstLineShowTheirMarks) {
  // "ŁÓDŹ ЁЙ" on the first line and again on the third, an empty line
  // between: both show the same pixels, the marks above the capitals
  // included.
  const char* const sizes[] = {"\\fs20", "\\fs48", "\\fs72"};
  int file = 0;
  for (const char* size : sizes) {
    SCOPED_TRACE(size);
    const std::string line = std::string("\\f0") + size + " \\u321?\\u211?D\\u377? \\u1025?\\u1049?\\par ";
    const std::string name = "accents" + std::to_string(file++) + ".rtf";
    CWordDoc* doc = OpenRtf(name.c_str(), "{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}" + line +
                                              "\\f0" + size + " \\par " + line + "}");
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    control->Refresh();
    guitest::ProcessEvents();
    control->Update();
    ASSERT_TRUE(guitest::WaitUntil([&] { return control->IsShownOnScreen(); }));
    wxRichTextObjectList& paragraphs = control->GetBuffer().GetChildren();
    ASSERT_EQ(paragraphs.GetCount(), 3u);
    const wxRect empty = paragraphs.Item(1)->GetData()->GetRect();
    const wxRect third = paragraphs.Item(2)->GetData()->GetRect();
    const int middle = empty.GetY() + empty.GetHeight() / 2;
    const wxImage shown = guitest::CaptureScreen(control, wxRect(0, 0, control->GetClientSize().x, third.GetBottom() + 2));
    const int first = DarkPixels(shown, 0, middle);
    const int again = DarkPixels(shown, middle, third.GetBottom() + 2);
    EXPECT_GT(again, 0);
    EXPECT_EQ(first, again) << "the first line lost pixels of its text (the marks above its capitals); "
                            << "the first line's top padding is " << control->GetBuffer().GetAttributes()
                                   .GetTextBoxAttr().GetPadding().GetTop().GetValue();
    doc->Modify(false);
    m_manager->CloseDocument(doc, true);
    guitest::ProcessEvents();
  }
}

TEST_F(WordNotesTest, TheFaceBoxShowsTheFaceOfTheTextInstalledOrNot) {
  CWordDoc* doc = OpenRtf("faces.rtf",
                          "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                          "{\\f2\\fnil DejaVu Sans;}}\\f0 sans {\\f1 serif} {\\f2 dejavu}\\par}");
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  CTextFormatBar* bar = Frame(doc)->GetFormatBar();
  const char* const faces[][2] = {{"sans", "Arial"}, {"serif", "Times New Roman"}, {"dejavu", "DejaVu Sans"},
                                  {"sans", "Arial"}};
  for (const auto& [word, face] : faces) {
    SCOPED_TRACE(word);
    const wxRichTextRange range = Find(doc, word);
    control->SetSelection(range.GetStart(), range.GetEnd());
    bar->SyncWithView();
    EXPECT_EQ(bar->GetFaceList()->GetValue(), face);
  }
  // A mixed selection shows no face.
  control->SetSelection(Find(doc, "sans").GetStart(), Find(doc, "serif").GetEnd());
  bar->SyncWithView();
  EXPECT_EQ(bar->GetFaceList()->GetValue(), "");
  // A new document's text is in the default face, and the box says so.
  auto* fresh = dynamic_cast<CWordDoc*>(m_manager->CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(fresh, nullptr);
  guitest::ProcessEvents();
  Frame(fresh)->GetFormatBar()->SyncWithView();
  EXPECT_EQ(Frame(fresh)->GetFormatBar()->GetFaceList()->GetValue(), word_ids::kRichTextFace);
}

TEST_F(WordNotesTest, OpeningNotesShowsTheProgramBusy) {
  const std::string bytes = wordtest::RedPngBytes();
  ASSERT_FALSE(bytes.empty());
  const std::string hex = wordtest::Hex(bytes);
  int reads = 0;
  int busyReads = 0;
  auto* watcher = new BusyWatchingPngHandler(&reads, &busyReads);
  const wxString watcherName = watcher->GetName();
  // The watcher reads the notes' PNG pictures in place of wx's own handler.
  std::vector<wxImageHandler*> others;
  while (wxImageHandler* other = wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
    others.push_back(other);
    wxImage::GetHandlers().DeleteObject(other);
  }
  wxImage::AddHandler(watcher);
  CWordDoc* doc = OpenRtf("busy.rtf", "{\\rtf1 Before {\\pict\\pngblip " + hex + "} after\\par}");
  wxImage::RemoveHandler(watcherName);
  for (wxImageHandler* other : others) wxImage::AddHandler(other);
  ASSERT_NE(doc, nullptr);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(busyReads, reads) << "the notes were read without the busy cursor";
  EXPECT_FALSE(wxIsBusy());
}

namespace {

// Notes of short paragraphs, one bold and one plain in turn, of about size bytes.
std::string ShortParagraphs(std::size_t size) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n";
  for (int n = 0; rtf.size() < size; ++n)
    rtf += "\\pard\\f0\\fs20{\\b Shot " + std::to_string(n) + "}\\par\n\\pard\\f0\\fs20 Plain follow-up.\\par\n";
  return rtf + "}";
}

// Bytes this process has read through read calls so far.
std::uint64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  ADD_FAILURE() << "/proc/self/io has no rchar line";
  return 0;
}

}  // namespace

namespace {

// Notes whose bold and italic change at every word, as some word processors
// write them: many runs to a paragraph, about size bytes.
std::string ManyRuns(std::size_t size) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n";
  for (int n = 0; rtf.size() < size; ++n) {
    rtf += "\\pard\\f0\\fs20 ";
    for (int word = 0; word < 10; ++word) rtf += word % 2 == 0 ? "{\\b kick} " : "{\\i ball} ";
    rtf += std::to_string(n) + "\\par\n";
  }
  return rtf + "}";
}

// The text the editor shows of an RTF file, read by the notes' reader alone:
// its paragraphs' text, a line end between two.
wxString TextOfRtf(const std::string& rtf, std::size_t* paragraphs = nullptr) {
  RTF_DOCUMENT doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << error;
  std::string text;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    if (i > 0) text += '\n';
    for (const RTF_RUN& run : doc.paragraphs[i].runs) text += run.text;
  }
  if (paragraphs != nullptr) *paragraphs = doc.paragraphs.size();
  return wxString::FromUTF8(text);
}

// Counts the editor's paragraphs made while it lives.
class PARAGRAPHS_MADE {
 public:
  PARAGRAPHS_MADE() {
    CWordRtfHandler::SetParagraphProbe([this](std::size_t) { ++m_made; });
  }
  ~PARAGRAPHS_MADE() { CWordRtfHandler::SetParagraphProbe(nullptr); }
  std::size_t Get() const { return m_made; }

 private:
  std::size_t m_made = 0;
};

}  // namespace

TEST_F(WordNotesTest, ALongTextShowsItsFirstPageAtOnceAndTheRestInIdleTime) {
  // Short paragraphs, and paragraphs of many runs, whose objects cost the
  // most to make.
  for (const auto& [name, rtf] : {std::pair<const char*, std::string>{"long.rtf", ShortParagraphs(400000)},
                                  std::pair<const char*, std::string>{"runs.rtf", ManyRuns(170000)}}) {
    SCOPED_TRACE(name);
    WriteFile(Path(name), rtf);
    std::size_t paragraphs = 0;
    const wxString whole = TextOfRtf(rtf, &paragraphs);
    ASSERT_GT(paragraphs, 1000u);
    PARAGRAPHS_MADE made;
    // No event runs before the first look.
    auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(Path(name)));
    ASSERT_NE(doc, nullptr);
    CWordView* view = doc->GetWordView();
    wxRichTextBuffer& buffer = Control(doc)->GetBuffer();
    // Right after the open: what the first page needs is made, and no more;
    // it is laid out when the program is first idle, at the window's width
    // then, and the rest follows in steps.
    EXPECT_FALSE(view->IsLaidOut());
    EXPECT_LE(made.Get(), 200u);
    EXPECT_LE(buffer.GetChildCount(), 200u);
    EXPECT_TRUE(Control(doc)->GetValue().StartsWith(whole.Left(40)));
    EXPECT_FALSE(doc->IsModified());
    guitest::ProcessEvents();
    EXPECT_GT(buffer.GetChildren().GetFirst()->GetData()->GetCachedSize().y, 0);
    EXPECT_LT(made.Get(), paragraphs / 2);
    // Idle time makes and lays out the rest, step by step: each paragraph below the one before it.
    ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); }, 60000));
    EXPECT_EQ(buffer.GetChildCount(), paragraphs);
    EXPECT_EQ(made.Get(), paragraphs);
    EXPECT_TRUE(Control(doc)->GetValue() == whole) << "the text ends with: " << Control(doc)->GetValue().Right(40);
    int bottom = 0;
    std::size_t misplaced = 0;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext()) {
      const wxRichTextObject* paragraph = node->GetData();
      if (!paragraph->IsShown() || paragraph->GetPosition().y < bottom || paragraph->GetCachedSize().y <= 0)
        ++misplaced;
      bottom = paragraph->GetPosition().y + paragraph->GetCachedSize().y;
    }
    EXPECT_EQ(misplaced, 0u);
    // The scroll bar reaches the last paragraph.
    EXPECT_GE(Control(doc)->GetVirtualSize().y, bottom);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Control(doc)->CanUndo());
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }

  // A key that moves the caret before idle time is done lays the rest out
  // at once and moves it; Alt and its shortcuts (Alt+F4 closes the program)
  // do not wait for the layout.
  auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(Path("long.rtf")));
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->GetWordView()->IsLaidOut());
  Control(doc)->SetFocus();
  const auto press = [&](int code, bool control, bool alt) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetControlDown(control);
    key.SetAltDown(alt);
    key.SetEventObject(Control(doc));
    Control(doc)->GetEventHandler()->ProcessEvent(key);
  };
  press(WXK_ALT, false, true);
  press(WXK_F4, false, true);
  EXPECT_FALSE(doc->GetWordView()->IsLaidOut());
  press(WXK_END, true, false);
  EXPECT_TRUE(doc->GetWordView()->IsLaidOut());
  EXPECT_EQ(Control(doc)->GetInsertionPoint(), Control(doc)->GetLastPosition());
  EXPECT_TRUE(Control(doc)->GetValue() == TextOfRtf(ShortParagraphs(400000)));
}

// Memory that runs out while idle time makes the rest of a text: nothing of
// the part made is saved in place of the file, and the notes close, saying so.
TEST_F(WordNotesTest, MemoryRunningOutWhileTheRestIsMadeSavesNothingAndClosesTheNotes) {
  const std::string rtf = ShortParagraphs(400000);
  WriteFile(Path("rest.rtf"), rtf);
  ScopedMessageRecorder recorder;
  CWordRtfHandler::SetParagraphProbe([](std::size_t made) {
    if (made == 1000) throw std::bad_alloc();
  });
  auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(Path("rest.rtf")));
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->GetWordView()->IsLaidOut()) << "the text was made whole at its open: the case shows nothing";
  wxString error;
  EXPECT_FALSE(doc->WriteFile(Path("copy.rtf"), kWordRichText, &error));
  CWordRtfHandler::SetParagraphProbe(nullptr);
  EXPECT_EQ(error, "Memory ran out before the whole text could be held.");
  EXPECT_FALSE(wxFileName::FileExists(Path("copy.rtf")));
  EXPECT_TRUE(guitest::WaitUntil([&] { return m_manager->GetDocumentsVector().empty(); }))
      << "the notes were still open";
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
            WordOutOfMemoryText(Path("rest.rtf").utf8_string(), rtf.size()));
}

TEST_F(WordNotesTest, AnIdleDocumentLaysNothingOut) {
  WriteFile(Path("idle.rtf"), ShortParagraphs(400000));
  CWordDoc* doc = Open(Path("idle.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); }, 120000));
  // The caret blinks, the bars follow the selection, the title the modified
  // flag: none of it lays the text out again.
  guitest::ProcessEvents();
  const long before = view->GetLayoutCount();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    guitest::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(view->GetLayoutCount() - before, 0);
}

TEST_F(WordNotesTest, AFileLargerThanTheEditorHoldsIsRefusedBeforeItIsRead) {
  ScopedMessageRecorder recorder;
  // A text of more lines than the editor holds paragraphs, though small.
  WriteFile(Path("lines.txt"), std::string(15001, '\n'));
  EXPECT_EQ(Open(Path("lines.txt")), nullptr);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
            "Cannot open " + Path("lines.txt").utf8_string() +
                ": it holds more than 15,000 paragraphs (lines of a text file), the most the notes editor holds. "
                "Split the file into smaller files in another editor, then open them one by one.");
  EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
  for (const char* name : {"huge.rtf", "huge.txt"}) {
    SCOPED_TRACE(name);
    recorder.Clear();
    WriteFile(Path(name), kPlainRtf);
    // A sparse file: no room on the disk.
    std::filesystem::resize_file(Path(name).utf8_string(), kWordMostFileBytes + 1);
    const std::uint64_t before = BytesReadByThisProcess();
    // Refused before the document and its window are made.
    int windowsMade = 0;
    const auto counter = [&windowsMade](wxWindowCreateEvent& event) {
      ++windowsMade;
      event.Skip();
    };
    wxTheApp->Bind(wxEVT_CREATE, counter);
    EXPECT_EQ(Open(Path(name)), nullptr);
    wxTheApp->Unbind(wxEVT_CREATE, counter);
    EXPECT_EQ(windowsMade, 0);
    EXPECT_LT(BytesReadByThisProcess() - before, std::uint64_t(1) << 20);
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
              WordTooLargeText(Path(name).utf8_string(), kWordMostFileBytes + 1));
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
  }
  // What the count would see: a file the editor holds makes its window.
  int windowsMade = 0;
  const auto counter = [&windowsMade](wxWindowCreateEvent& event) {
    ++windowsMade;
    event.Skip();
  };
  wxTheApp->Bind(wxEVT_CREATE, counter);
  EXPECT_NE(OpenRtf("small.rtf", kPlainRtf), nullptr);
  wxTheApp->Unbind(wxEVT_CREATE, counter);
  EXPECT_GT(windowsMade, 0);
}

TEST_F(WordNotesTest, MemoryRunningOutWhileOpeningLeavesTheOtherDocumentsAsTheyWere) {
  CWordDoc* kept = OpenRtf("kept.rtf", kPlainRtf);
  ASSERT_NE(kept, nullptr);
  Control(kept)->SetInsertionPointEnd();
  Control(kept)->WriteText(" typed");
  ASSERT_TRUE(kept->IsModified());
  const std::string rtf = ShortParagraphs(4000);
  WriteFile(Path("short.rtf"), rtf);
  ScopedMessageRecorder recorder;
  // The message shows with the ordinary cursor: the open's busy one is gone.
  bool busyAtMessage = true;
  recorder.QueueAnswer(wxOK, [&busyAtMessage](const MessageRequest&) { busyAtMessage = wxIsBusy(); });
  // Memory runs out as the third paragraph is made.
  CWordRtfHandler::SetParagraphProbe([](std::size_t made) {
    if (made == 3) throw std::bad_alloc();
  });
  CWordDoc* failed = Open(Path("short.rtf"));
  CWordRtfHandler::SetParagraphProbe(nullptr);
  EXPECT_EQ(failed, nullptr);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(), WordOutOfMemoryText(Path("short.rtf").utf8_string(), rtf.size()));
  EXPECT_FALSE(busyAtMessage);
  ASSERT_EQ(m_manager->GetDocumentsVector().size(), 1u);
  EXPECT_EQ(m_manager->GetDocumentsVector()[0], kept);
  EXPECT_EQ(Control(kept)->GetValue(), "First notes typed");
  EXPECT_TRUE(kept->IsModified());
  EXPECT_FALSE(wxIsBusy());
  // The same file opens once memory is there again.
  CWordDoc* again = Open(Path("short.rtf"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Control(again)->GetValue().StartsWith("Shot 0\nPlain follow-up."));
}


TEST_F(WordNotesTest, AnIdleDocumentWalksNoParagraphsWhereverItsCaretIs) {
  WriteFile(Path("walks.rtf"), ShortParagraphs(400000));
  CWordDoc* doc = Open(Path("walks.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); }, 120000)) << "the text was never laid out whole";
  Control(doc)->SetFocus();
  Control(doc)->SetInsertionPointEnd();
  guitest::ProcessEvents();
  guitest::ProcessEvents();
  EXPECT_FALSE(Checked(doc, word_ids::kBold));
  // Idle events come (the caret blinks, the loop below asks for them): the
  // bars, the buttons and the ruler show what they showed, without reading
  // the text again.
  const long before = view->GetSelectionWalkCount();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    guitest::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(view->GetSelectionWalkCount() - before, 0);
  // The caret moved: they follow it at the next idle time.
  Control(doc)->SetInsertionPoint(2);
  guitest::ProcessEvents();
  EXPECT_TRUE(Checked(doc, word_ids::kBold));
  EXPECT_EQ(Frame(doc)->GetFormatBar()->GetSizeList()->GetValue(), "10");
}

TEST_F(WordNotesTest, ALongNotePrintedRightAfterItOpensPrintsItsWholeText) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 ";
  for (int i = 1; i <= 600; ++i) rtf += "Line " + std::to_string(i) + " of the kick notes\\par ";
  rtf += "The closing line\\par}";
  WriteFile(Path("print.rtf"), rtf);
  // No event runs between the open and the print.
  auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(Path("print.rtf")));
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->GetWordView()->IsLaidOut()) << "the text was laid out whole at its open: the case shows nothing";
  const wxString pdf = Path("print.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
  std::string text;
  ASSERT_TRUE(testtool::RunTool("pdftotext", {std::string(pdf.fn_str()), "-"}, &text, testtool::ERRORS::kDropped))
      << text;
  for (const char* line : {"Line 1 of", "Line 300 of", "Line 600 of", "The closing line"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Keys a user types as soon as the window shows, while the text is still
// being read or idle time lays it out: each takes effect, in order, in the
// text (none goes to the tab row, which holds the keyboard until the window
// has settled).
TEST_F(WordNotesTest, KeysTypedRightAfterTheOpenAllArriveInOrder) {
  struct Case {
    const char* name;
    std::string rtf;
    bool atTheEnd;  // Ctrl+End, Return and "abc"; else "x" where the caret starts
  };
  const Case cases[] = {{"short.rtf", ShortParagraphs(400000), true},
                        {"runs.rtf", ManyRuns(170000), true},
                        {"start.rtf", ManyRuns(170000), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path(c.name), c.rtf);
    const wxString whole = TextOfRtf(c.rtf);
    const wxString expected = c.atTheEnd ? whole + "\nabc" : "x" + whole;
    ASSERT_TRUE(guitest::Activate(m_frame));
    auto* doc = dynamic_cast<CWordDoc*>(m_manager->OpenPath(Path(c.name)));
    ASSERT_NE(doc, nullptr);
    CWordView* view = doc->GetWordView();
    wxRichTextCtrl* control = Control(doc);
    ASSERT_FALSE(view->IsLaidOut()) << "the text was laid out whole at its open: the case shows nothing";
    // Typed before the program has run an event since the open.
    wxUIActionSimulator keys;
    if (c.atTheEnd) {
      keys.Char(WXK_END, wxMOD_CONTROL);
      keys.Char(WXK_RETURN);
      keys.Text("abc");
    } else {
      keys.Text("x");
    }
    EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == expected; }, 20000))
        << "the text starts with: " << control->GetValue().Left(40)
        << "\nand ends with: " << control->GetValue().Right(40);
    EXPECT_EQ(control->GetInsertionPoint(), c.atTheEnd ? control->GetLastPosition() : 1);
    EXPECT_TRUE(view->IsLaidOut());
    EXPECT_TRUE(doc->IsModified());
    doc->Modify(false);
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}
