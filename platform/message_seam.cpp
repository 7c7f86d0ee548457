// MessageSeam: message boxes and modal dialogs, real or intercepted.
#include "platform/message_seam.h"

#include <dlfcn.h>
#include <fnmatch.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/settings.h>
// After the message dialog's base.
#include <wx/generic/msgdlgg.h>

#include "platform/file_names.h"

namespace {

MessageSeam::Handler& CurrentHandler() {
  static MessageSeam::Handler handler;
  return handler;
}

std::map<int, std::function<void()>>& BeforeShowHooks() {
  static std::map<int, std::function<void()>> hooks;
  return hooks;
}

// A hook may remove itself (or another): they run from a copy.
void RunBeforeShow() {
  const std::map<int, std::function<void()>> hooks = BeforeShowHooks();
  for (const auto& [id, hook] : hooks) {
    if (hook) hook();
  }
}

// Keeps a box centred on its owner while the box shows: the owner may still
// be settling (the main window maximised by the window manager as the
// program starts).
class CentredOnOwner : public wxEvtHandler {
 public:
  CentredOnOwner(wxWindow* owner, wxDialog& box) : m_owner(owner), m_box(box) {
    if (m_owner == nullptr) return;
    m_owner->Bind(wxEVT_SIZE, &CentredOnOwner::OnOwnerChanged, this);
    m_owner->Bind(wxEVT_MOVE, &CentredOnOwner::OnOwnerChanged, this);
  }
  ~CentredOnOwner() override {
    if (m_owner == nullptr) return;
    m_owner->Unbind(wxEVT_SIZE, &CentredOnOwner::OnOwnerChanged, this);
    m_owner->Unbind(wxEVT_MOVE, &CentredOnOwner::OnOwnerChanged, this);
  }

 private:
  void OnOwnerChanged(wxEvent& event) {
    event.Skip();
    if (m_box.IsShown()) m_box.CentreOnParent();
  }

  wxWindow* m_owner;
  wxDialog& m_box;
};

// GTK and GLib calls, looked up at run time: the platform layer does not
// build on GTK's headers.
template <class Function>
Function Toolkit(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The chooser inside a file dialog and the list of the folder it shows.
struct ChooserParts {
  void* chooser = nullptr;
  void* list = nullptr;
};

void FindChooserParts(void* widget, ChooserParts& parts) {
  using GET_TYPE = unsigned long (*)();
  using IS_A = int (*)(void*, unsigned long);
  using FOR_ALL = void (*)(void*, void (*)(void*, void*), void*);
  static const auto isA = Toolkit<IS_A>("g_type_check_instance_is_a");
  static const auto containerType = Toolkit<GET_TYPE>("gtk_container_get_type");
  static const auto chooserType = Toolkit<GET_TYPE>("gtk_file_chooser_widget_get_type");
  static const auto listType = Toolkit<GET_TYPE>("gtk_tree_view_get_type");
  static const auto forAll = Toolkit<FOR_ALL>("gtk_container_forall");
  if (isA == nullptr || containerType == nullptr || chooserType == nullptr || listType == nullptr ||
      forAll == nullptr || widget == nullptr) {
    return;
  }
  if (parts.chooser == nullptr && isA(widget, chooserType())) parts.chooser = widget;
  if (parts.chooser != nullptr && parts.list == nullptr && isA(widget, listType())) parts.list = widget;
  if (parts.list != nullptr || !isA(widget, containerType())) return;
  forAll(widget, [](void* child, void* data) { FindChooserParts(child, *static_cast<ChooserParts*>(data)); },
         &parts);
}

// What a GTK file filter is told of a file (GtkFileFilterInfo).
struct FILTER_FILE {
  int contains;
  const char* filename;
  const char* uri;
  const char* displayName;
  const char* mimeType;
};
constexpr int kFilterNeedsFilename = 1;  // GTK_FILE_FILTER_FILENAME

// Whether the file's own name (its path's last part, as bytes) matches one
// of the patterns given.
int MatchesNameBytes(const FILTER_FILE* file, void* patterns) {
  if (file == nullptr || file->filename == nullptr) return 0;
  const char* slash = std::strrchr(file->filename, '/');
  const char* name = slash != nullptr ? slash + 1 : file->filename;
  for (const std::string& pattern : *static_cast<std::vector<std::string>*>(patterns)) {
    if (fnmatch(pattern.c_str(), name, 0) == 0) return 1;
  }
  return 0;
}

void FreePatterns(void* patterns) { delete static_cast<std::vector<std::string>*>(patterns); }

// The parts of a word, each ending after a separator ("/" or "\\") but the last.
std::vector<wxString> SplitAfterSeparators(const wxString& word) {
  std::vector<wxString> parts(1);
  for (const wxUniChar c : word) {
    parts.back() += c;
    if (c == '/' || c == '\\') parts.emplace_back();
  }
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  return parts;
}

// word cut in its middle to at most widthMax as measure gives it: its start
// and its end around an ellipsis, as many characters as fit (found by
// halving, so that a name of any length is measured a few times only).
wxString CutInTheMiddle(const wxString& word, int widthMax, const std::function<int(const wxString&)>& measure) {
  const wxString ellipsis(wxUniChar(0x2026));
  const auto cut = [&](size_t kept) { return word.Left(kept - kept / 2) + ellipsis + word.Right(kept / 2); };
  size_t fits = 0, tooMany = word.length();
  while (tooMany - fits > 1) {
    const size_t kept = fits + (tooMany - fits) / 2;
    if (measure(cut(kept)) <= widthMax) {
      fits = kept;
    } else {
      tooMany = kept;
    }
  }
  return cut(fits);
}

// How many lines paragraph takes when its words are put on lines of at
// most widthMax, a word wider than that counted as the lines its width fills.
int CountParagraphLines(const wxString& paragraph, int widthMax, const std::function<int(const wxString&)>& measure) {
  int count = 1;
  int used = 0;
  const int space = measure(" ");
  for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
    const int width = measure(word);
    if (used > 0 && used + space + width <= widthMax) {
      used += space + width;
      continue;
    }
    if (used > 0) ++count;
    count += widthMax > 0 ? (width - 1) / widthMax : 0;
    used = widthMax > 0 && width > widthMax ? width % widthMax : width;
  }
  return count;
}

// A paragraph that would take more than kMostWordLines lines (a name far
// longer than any path, made of words) cut in its middle, its start and its
// end kept around an ellipsis, so that a message fits the screen whatever
// it names; a shorter one as it is.
wxString FitParagraph(const wxString& paragraph, int widthMax, const std::function<int(const wxString&)>& measure) {
  const int most = MessageSeam::kMostWordLines;
  if (widthMax <= 0 || measure(paragraph) <= most * widthMax) return paragraph;
  // Words leave the ends of their lines empty: a cut to the width of the
  // lines may still take more of them, and is made again narrower.
  wxString fitted = paragraph;
  for (int width = most * widthMax; width >= widthMax; width -= widthMax / 2 + 1) {
    fitted = CutInTheMiddle(paragraph, width, measure);
    if (CountParagraphLines(fitted, widthMax, measure) <= most) break;
  }
  return fitted;
}

}  // namespace

wxString MessageSeam::WrapText(const wxString& text, int widthMax,
                               const std::function<int(const wxString&)>& measure) {
  wxString result;
  wxString line;
  // Ends the line being filled.
  const auto breakLine = [&] {
    result += line + '\n';
    line.clear();
  };
  // Adds a piece to the line (after sep when it is not the line's first),
  // or starts the next line with it; a piece wider than a line goes on
  // lines of its own, as many of its characters on each as fit.
  const auto add = [&](const wxString& piece, const wxString& sep) {
    if (line.empty() ? measure(piece) <= widthMax : measure(line + sep + piece) <= widthMax) {
      line += (line.empty() ? wxString() : sep) + piece;
      return;
    }
    if (!line.empty()) breakLine();
    if (measure(piece) <= widthMax) {
      line = piece;
      return;
    }
    for (const wxUniChar c : piece) {
      if (!line.empty() && measure(line + c) > widthMax) breakLine();
      line += c;
    }
  };
  const wxArrayString lines = wxSplit(text, '\n', '\0');
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) breakLine();
    for (wxString word : wxSplit(FitParagraph(lines[i], widthMax, measure), ' ', '\0')) {
      const int width = measure(word);
      if (width <= widthMax) {
        add(word, " ");
        continue;
      }
      if (width > kMostWordLines * widthMax) word = CutInTheMiddle(word, kMostWordLines * widthMax, measure);
      // A long path: broken after its separators.
      const std::vector<wxString> parts = SplitAfterSeparators(word);
      for (size_t k = 0; k < parts.size(); ++k) add(parts[k], k == 0 ? " " : "");
    }
  }
  return result + line;
}

int MessageSeam::AddBeforeShow(std::function<void()> hook) {
  static int next = 0;
  BeforeShowHooks()[++next] = std::move(hook);
  return next;
}

void MessageSeam::RemoveBeforeShow(int id) { BeforeShowHooks().erase(id); }

wxDialog* MessageSeam::ShownModal() {
  wxDialog* shown = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) shown = dialog;
  }
  return shown;
}

int MessageSeam::ShowMessageBox(const wxString& message, const wxString& caption, long style,
                                wxWindow* parent) {
  if (style == 0) style = wxOK;
  // Without a caption a box is titled with the program's name. A file's
  // name in the text that is not UTF-8 reads with a mark for each such byte.
  const wxString title =
      FileNames::Readable(!caption.empty() || !wxTheApp ? caption : wxTheApp->GetAppDisplayName());
  const wxString text = FileNames::Readable(message);
  RunBeforeShow();
  if (const Handler& handler = CurrentHandler()) {
    return handler(MessageRequest{"MessageBox", title, text, style, nullptr});
  }
  // A box belongs to the window given, else to the program's main window,
  // and opens centred on it, whichever window was active.
  wxWindow* owner = parent;
  if (owner == nullptr && wxTheApp != nullptr) {
    wxWindow* top = wxTheApp->GetTopWindow();
    if (top != nullptr && top->IsShown()) owner = top;
  }
  wxGenericMessageDialog box(owner, text, title, style);
  // A long line (a list of names, say) wraps to a readable width, within
  // the screen the box opens on.
  const int display = owner != nullptr ? wxDisplay::GetFromWindow(owner) : wxNOT_FOUND;
  const wxRect screen = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
  wxScreenDC dc;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const int readable = std::min(dc.GetCharWidth() * 80, screen.width / 2);
  box.SetMessage(WrapText(text, readable, [&dc](const wxString& line) { return dc.GetTextExtent(line).x; }));
  box.Bind(wxEVT_SHOW, [&box](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) box.CentreOnParent();
  });
  const CentredOnOwner follow(owner, box);
  switch (box.ShowModal()) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    default: return wxCANCEL;
  }
}

int MessageSeam::RunModal(wxDialog& dialog, const wxString& kind, const wxString& text) {
  if (auto* chooser = dynamic_cast<wxFileDialog*>(&dialog)) MatchFileNameBytes(*chooser);
  RunBeforeShow();
  const Handler& handler = CurrentHandler();
  const int answer = handler ? handler(MessageRequest{kind, dialog.GetTitle(), text, 0, &dialog}) : dialog.ShowModal();
  // A file dialog (a document's Save As) ended at once, on screen or by a
  // handler, may still be looking at its folder: its queued work ends before
  // its caller destroys it. The name a Save As holds stays as it is.
  if (auto* chooser = dynamic_cast<wxFileDialog*>(&dialog)) LetFileChooserSettle(*chooser);
  return answer;
}

wxString MessageSeam::RunFileDialog(wxFileDialog& dialog, const wxString& kind) {
  MatchFileNameBytes(dialog);
  RunBeforeShow();
  wxString chosen;
  if (const Handler& handler = CurrentHandler()) {
    // The dialog never showed: its chooser holds nothing, the path set on it
    // is the answer.
    const int answer = handler(MessageRequest{kind, dialog.GetTitle(), dialog.GetMessage(), 0, &dialog});
    if (answer == wxID_OK) chosen = dialog.wxFileDialogBase::GetPath();
  } else if (dialog.ShowModal() == wxID_OK) {
    chosen = GetChosenPath(dialog);
  }
  // One ended as it opened (Escape at once, or a handler's answer) may still
  // be looking at its folder: its queued work ends before its caller
  // destroys it, once the answer is read.
  LetFileChooserSettle(dialog);
  return chosen;
}

wxString MessageSeam::GetChosenPath(wxFileDialog& dialog) {
  const wxString path = dialog.GetPath();
  using GET_FILENAME = char* (*)(void*);
  using FREE = void (*)(void*);
  static const auto getFilename = Toolkit<GET_FILENAME>("gtk_file_chooser_get_filename");
  static const auto freeText = Toolkit<FREE>("g_free");
  void* chooser = static_cast<void*>(dialog.GetHandle());
  if (getFilename == nullptr || freeText == nullptr || chooser == nullptr) return path;
  char* chosen = getFilename(chooser);
  if (chosen == nullptr) return path;
  const std::string bytes = chosen;
  freeText(chosen);
  // A UTF-8 name is the toolkit's answer as it stands.
  if (bytes.empty() || !wxString::FromUTF8(bytes).empty()) return path;
  return FileNames::FromBytes(bytes);
}

void MessageSeam::MatchFileNameBytes(wxFileDialog& dialog) {
  using LIST = void* (*)(void*);
  using NTH = void* (*)(void*, unsigned);
  using FREE_LIST = void (*)(void*);
  using ADD_CUSTOM = void (*)(void*, int, int (*)(const FILTER_FILE*, void*), void*, void (*)(void*));
  using GET_DATA = void* (*)(void*, const char*);
  using SET_DATA = void (*)(void*, const char*, void*);
  static const auto listFilters = Toolkit<LIST>("gtk_file_chooser_list_filters");
  static const auto nth = Toolkit<NTH>("g_slist_nth_data");
  static const auto freeList = Toolkit<FREE_LIST>("g_slist_free");
  static const auto addCustom = Toolkit<ADD_CUSTOM>("gtk_file_filter_add_custom");
  static const auto getData = Toolkit<GET_DATA>("g_object_get_data");
  static const auto setData = Toolkit<SET_DATA>("g_object_set_data");
  void* chooser = static_cast<void*>(dialog.GetHandle());
  if (listFilters == nullptr || nth == nullptr || freeList == nullptr || addCustom == nullptr || getData == nullptr ||
      setData == nullptr || chooser == nullptr) {
    return;
  }
  wxArrayString descriptions, filters;
  if (wxParseCommonDialogsFilter(dialog.GetWildcard(), descriptions, filters) <= 0) return;
  static const char kByBytes[] = "orvex-matches-name-bytes";
  // The chooser's filters, one a type, in the wildcard's order.
  void* list = listFilters(chooser);
  for (unsigned i = 0; i < filters.size(); ++i) {
    void* filter = nth(list, i);
    if (filter == nullptr) break;
    if (getData(filter, kByBytes) != nullptr) continue;
    auto* patterns = new std::vector<std::string>;
    for (const wxString& pattern : wxSplit(filters[i], ';', '\0')) {
      if (!pattern.empty()) patterns->push_back(FileNames::EncodeBytes(pattern));
    }
    // A filter takes a file that any of its rules takes: the patterns the
    // chooser matches against the shown name, and these against the bytes.
    addCustom(filter, kFilterNeedsFilename, &MatchesNameBytes, patterns, &FreePatterns);
    setData(filter, kByBytes, filter);
  }
  freeList(list);
}

void MessageSeam::LetFileChooserSettle(wxFileDialog& dialog) {
  using FIND_SOURCE = void* (*)(void*, void*);
  using SET_READY_TIME = void (*)(void*, std::int64_t);
  using ITERATE = int (*)(void*, int);
  using GET_MODEL = void* (*)(void*);
  using GET_FOLDER = char* (*)(void*);
  using FREE = void (*)(void*);
  static const auto findSource = Toolkit<FIND_SOURCE>("g_main_context_find_source_by_user_data");
  static const auto setReadyTime = Toolkit<SET_READY_TIME>("g_source_set_ready_time");
  static const auto iterate = Toolkit<ITERATE>("g_main_context_iteration");
  static const auto getModel = Toolkit<GET_MODEL>("gtk_tree_view_get_model");
  static const auto getFolder = Toolkit<GET_FOLDER>("gtk_file_chooser_get_current_folder");
  static const auto freeText = Toolkit<FREE>("g_free");
  if (findSource == nullptr || setReadyTime == nullptr || iterate == nullptr || getModel == nullptr ||
      getFolder == nullptr || freeText == nullptr) {
    return;
  }
  ChooserParts parts;
  FindChooserParts(dialog.GetHandle(), parts);
  if (parts.chooser == nullptr) return;
  // A chooser that has found its folder reads it into a list it gives its
  // file list once the reading ends or half a second has passed; one still
  // looking for its folder (or with none) drops that look as it goes.
  const auto listed = [&] {
    char* folder = getFolder(dialog.GetHandle());
    const bool found = folder != nullptr;
    freeText(folder);
    return !found || parts.list == nullptr || getModel(parts.list) != nullptr;
  };
  const auto settled = [&] { return findSource(nullptr, parts.chooser) == nullptr && listed(); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!settled() && std::chrono::steady_clock::now() < deadline) {
    // The chooser's own timers (the name box's pause) run now.
    if (void* timer = findSource(nullptr, parts.chooser)) setReadyTime(timer, 0);
    for (int turns = 0; turns < 100 && iterate(nullptr, 0) != 0; ++turns) {
    }
    if (!settled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int MessageSeam::PopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& position) {
  int chosen = wxID_NONE;
  if (const Handler& handler = CurrentHandler()) {
    menu.UpdateUI(&window);
    MessageRequest request{"PopupMenu", menu.GetTitle(), wxString(), 0, nullptr};
    request.menu = &menu;
    chosen = handler(request);
  } else {
    // The items are brought up to date here: while it chooses, wx keeps the
    // update events of the window from the menu, so check marks would stay
    // off.
    menu.UpdateUI(&window);
    chosen = window.GetPopupMenuSelectionFromUser(menu, position);
  }
  if (chosen == wxID_NONE || menu.FindItem(chosen) == nullptr) return wxID_NONE;
  wxCommandEvent command(wxEVT_MENU, chosen);
  command.SetEventObject(&menu);
  window.GetEventHandler()->ProcessEvent(command);
  return chosen;
}

MessageSeam::Handler MessageSeam::SetHandler(Handler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

ScopedMessageRecorder::ScopedMessageRecorder() {
  m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) { return Answer(r); });
}

ScopedMessageRecorder::~ScopedMessageRecorder() { MessageSeam::SetHandler(std::move(m_previous)); }

void ScopedMessageRecorder::QueueAnswer(int answer,
                                        std::function<void(const MessageRequest&)> act) {
  m_queue.push_back({answer, std::move(act)});
}

int ScopedMessageRecorder::Answer(const MessageRequest& request) {
  m_requests.push_back(request);
  int answer = request.menu ? wxID_NONE : request.dialog ? wxID_OK : wxOK;
  if (!m_queue.empty()) {
    QueuedAnswer next = std::move(m_queue.front());
    m_queue.erase(m_queue.begin());
    if (next.act) next.act(request);
    answer = next.value;
  }
  return answer;
}
