// MessageSeam: the one way the programs show message boxes and run modal dialogs.
#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxFileDialog;
class wxMenu;
class wxWindow;

// What is about to be shown. kind names the caller's dialog ("MessageBox" for
// plain message boxes; the kit's dialogs use their class names); for a modal
// dialog, dialog points at it so that an interceptor can set its state.
struct MessageRequest {
  wxString kind;
  wxString caption;
  wxString text;
  long style = 0;               // wxMessageBox style bits for message boxes
  wxDialog* dialog = nullptr;   // null for message boxes
  wxMenu* menu = nullptr;       // the menu of a pop-up menu ("PopupMenu")
};

// Every message box and every modal dialog of the kit and the programs runs
// through here. Normally it shows the real window; with a handler installed
// (tests, scripted runs) the handler answers instead and nothing modal opens.
// Answers: message boxes give wxOK, wxCANCEL, wxYES or wxNO (as wxMessageBox);
// dialogs give their end code (wxID_OK, wxID_CANCEL, ...).
class MessageSeam {
 public:
  using Handler = std::function<int(const MessageRequest&)>;

  // style 0 means wxOK; an empty caption means the program's name. Text and
  // caption are shown (and handed to a handler) as a user reads them: a
  // file's name that is not UTF-8 with a mark for each such byte
  // (FileNames::Readable).
  static int ShowMessageBox(const wxString& text, const wxString& caption, long style = 0,
                            wxWindow* parent = nullptr);
  static int RunModal(wxDialog& dialog, const wxString& kind, const wxString& text);
  // A file dialog: the path chosen, empty when cancelled. Callers take the
  // path from this answer, never from the dialog afterwards: a GTK dialog
  // keeps what the user typed in its chooser, where only the dialog's own
  // (virtual) GetPath finds it. A handler finds the dialog in the request
  // (kind as given): what it sets with the dialog's SetPath, answering
  // wxID_OK, is the path chosen.
  static wxString RunFileDialog(wxFileDialog& dialog, const wxString& kind);
  // The path of a file dialog the user ended with OK. The toolkit reads the
  // chooser's file name as UTF-8, so a name that is not (Latin-1 bytes) would
  // come back empty: its bytes are then taken from the chooser itself, as a
  // name that keeps them (FileNames).
  static wxString GetChosenPath(wxFileDialog& dialog);
  // Lets a GTK file chooser finish the work it has queued on the toolkit's
  // loop before its dialog goes: the reading of its folder and the pause its
  // name box takes after a change (brought forward: a user's chooser is on
  // screen far longer). A chooser answered at once may outlive its widgets
  // while a look at its folder is still out on another thread; that work
  // would then run on a file list already gone. Bounded: it gives up after
  // a few seconds. RunFileDialog and RunModal let a file dialog settle,
  // whether it showed or a handler answered it.
  static void LetFileChooserSettle(wxFileDialog& dialog);
  // Lets each of a file dialog's types (its wildcard's filters) take a file
  // by its name's bytes as well as by the name its chooser shows: a name
  // that is not UTF-8 shows with marks and " (invalid encoding)" after it,
  // which no pattern of a type matches. RunFileDialog and RunModal do it
  // before a file dialog shows; again, it changes nothing.
  static void MatchFileNameBytes(wxFileDialog& dialog);
  // A pop-up menu at position (the window's client coordinates; default: the
  // mouse): the chosen item's command goes to the window as a menu event.
  // Answers the chosen item's id, wxID_NONE when nothing was chosen. A
  // handler sees the menu (kind "PopupMenu", its items updated) and answers
  // the id to choose.
  static int PopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& position);

  // The text with its lines broken to at most widthMax as measure gives
  // them: between words, at spaces; a word wider than that (a long path)
  // after its separators ("/" or "\\"), and a part of it still wider
  // between its characters. A word that would take more than kMostWordLines
  // lines (a name far longer than any path) is first cut in its middle, its
  // start and its end kept around an ellipsis, as the recent files are;
  // every character of a shorter one stays, so a path's file name is shown
  // whatever its folders' length. A line of the text that would take more
  // than kMostWordLines lines however its words fall (such a name made of
  // words) is cut in its middle so too: a message fits the screen whatever
  // it names.
  static constexpr int kMostWordLines = 8;
  static wxString WrapText(const wxString& text, int widthMax, const std::function<int(const wxString&)>& measure);

  // Installs a handler (an empty one restores the real windows); returns the
  // previous handler.
  static Handler SetHandler(Handler handler);

  // hook runs before every message box, modal dialog and file dialog is
  // shown (or answered by a handler): a window that must not stay over them
  // goes first (the kit's Loading box). The id given removes it again.
  static int AddBeforeShow(std::function<void()> hook);
  static void RemoveBeforeShow(int id);

  // The modal dialog on screen (the latest shown, over any others), null
  // when none is: a question the user has yet to answer.
  static wxDialog* ShownModal();
};

// Records every request while it lives and answers them: with the queued
// answers first, then wxOK for message boxes, wxID_OK for dialogs and
// wxID_NONE (nothing chosen) for pop-up menus.
// Restores the previous handler when it goes.
class ScopedMessageRecorder {
 public:
  ScopedMessageRecorder();
  ~ScopedMessageRecorder();
  ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
  ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

  // Answers the next request with answer; when act is given, it runs first
  // (with the request, e.g. to tick a check box of the dialog).
  void QueueAnswer(int answer, std::function<void(const MessageRequest&)> act = {});
  const std::vector<MessageRequest>& GetRequests() const { return m_requests; }
  void Clear() { m_requests.clear(); }

 private:
  struct QueuedAnswer {
    int value;
    std::function<void(const MessageRequest&)> act;
  };
  int Answer(const MessageRequest& request);

  MessageSeam::Handler m_previous;
  std::vector<MessageRequest> m_requests;
  std::vector<QueuedAnswer> m_queue;
};
