// ProgramSettings: a program's per-user settings file (vendor "Velmar").
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "platform/settings_text.h"

class wxFileHistory;

// The per-user profile of one program, kept in the file
//   $ORVEX_CONFIG                                 when that is set,
//   else $XDG_CONFIG_HOME/Velmar/<program>.conf  ($HOME/.config when unset),
// unless the caller names a file. Values live in sections ("Settings" for the
// programs' own values); the recent-file list in "Recent File List" (4
// entries); the bar layout as one text under "Bar State".
//
// The file is read once, when the object is made; values are then read and
// written in memory. Every line of the file that can be read is read,
// whatever the others hold (see SettingsText: a line that is not UTF-8 is
// read as Latin-1); lines that cannot be read are kept and named once by
// GetReadProblem. A file that is there but cannot be read (no permission,
// a folder in its place, a read error) is said by GetReadProblem too, and
// never written over: the program runs on its defaults, and Flush leaves
// the file alone while it cannot be read (and, once it can, while it is
// there: the program never knew what it holds). Flush (and the destructor)
// writes back only what this
// program changed since it read the file or last wrote it, merged into what
// the file holds at that moment: two copies of a program, or two programs on
// one file, each keep what the other changed. A value set back to what it
// was is no change. The recent files merge as a list: this program's own
// first, then those on disk that it did not remove, kRecentFiles at most.
// Every line the program did not change is written back byte for byte.
// The file is replaced whole and at once: the new text goes to a temporary
// file in the same folder, which is renamed over the file only when written
// and synced. A failed or interrupted write leaves the old file as it was.
// A file that is a symbolic link stays one: the file it leads to is
// replaced, from a temporary file in that file's folder. A path that is not
// a regular file (a pipe, a device) is read without waiting for it (a pipe
// with no writer reads as empty; one whose writer has not finished cannot
// be read, and GetReadProblem says it is a pipe) and never written over:
// Flush fails. Nor is a file written that would hold more than kMostBytes:
// the next start would not read it.
class ProgramSettings {
 public:
  static constexpr const char* kVendor = "Velmar";
  static constexpr const char* kSettingsSection = "Settings";
  static constexpr const char* kRecentFilesSection = "Recent File List";
  static constexpr const char* kBarStateSection = "Bar State";
  static constexpr int kRecentFiles = 4;
  // The most bytes read of a settings file: a real one holds a few
  // kilobytes (a 10 MB one still reads); a longer one is not read, as one
  // that cannot be read (GetReadProblem says so, nothing is written over
  // it).
  static constexpr size_t kMostBytes = size_t(16) << 20;

  // programName is the application name ("3D Orvex Basic", "3D Kestrom");
  // path, when not empty, names the file and beats ORVEX_CONFIG.
  explicit ProgramSettings(const wxString& programName, const wxString& path = wxString());
  ~ProgramSettings();
  ProgramSettings(const ProgramSettings&) = delete;
  ProgramSettings& operator=(const ProgramSettings&) = delete;

  // The file that the settings come from and go to.
  static wxString FindPath(const wxString& programName);
  const wxString& GetPath() const { return m_path; }

  int ReadInt(const wxString& section, const wxString& key, int defaultValue) const;
  wxString ReadString(const wxString& section, const wxString& key,
                      const wxString& defaultValue) const;
  void WriteInt(const wxString& section, const wxString& key, int value);
  void WriteString(const wxString& section, const wxString& key, const wxString& value);

  // The recent-file list; history should hold kRecentFiles entries.
  void LoadRecentFiles(wxFileHistory& history) const;
  void SaveRecentFiles(wxFileHistory& history);

  // The bar layout (wxAuiManager perspective text) saved under barName.
  wxString ReadBarState(const wxString& barName) const;
  void WriteBarState(const wxString& barName, const wxString& layout);

  // Empty when every line of the file could be read; else, in the user's
  // words, which lines of which file could not and that they are kept, or
  // that the file cannot be read at all, why, and that it is left alone.
  const wxString& GetReadProblem() const { return m_readProblem; }

  // Writes what changed into the file (creating its folder; nothing changed:
  // the file is not touched). False when it cannot be written: the file is
  // then as it was, the changes stay to be written by a later Flush, and
  // GetWriteError says why.
  bool Flush();
  // The last failed Flush in the user's words (naming the file and the
  // reason); empty after a successful one.
  const wxString& GetWriteError() const { return m_writeError; }
  // Whether the last failed Flush left the file alone for the reason
  // GetReadProblem gave at start (it still cannot be read): the user has
  // heard it once, and need not again.
  bool IsHeldBack() const { return m_bHeldBack; }

  // The steps of writing the file. A test hook (null: none) is asked before
  // each; an errno value it answers makes that step fail with that error,
  // 0 lets it go on. kWritten comes when half the text is in the temporary
  // file: a hook that ends the process there is a crash in mid-write.
  enum class WRITE_STEP { kCreate, kWritten, kSync, kRename };
  using WRITE_HOOK = std::function<int(WRITE_STEP)>;
  static void SetWriteHookForTesting(WRITE_HOOK hook);

 private:
  // The value this program has for path: its own when it wrote one, else the file's.
  const std::string* FindValue(const std::string& path) const;
  bool WriteText(const std::string& text);

  wxString m_path;
  wxString m_programName;
  // What the file held when this program last read or wrote it.
  SettingsText m_file;
  // The values this program wrote ("/<section>/<key>", UTF-8) in the order
  // it first wrote them: new ones reach the file in that order.
  std::vector<std::pair<std::string, std::string>> m_values;
  std::unordered_map<std::string, size_t> m_valueIndex;
  // The recent files, newest first: as the file held them, and now.
  std::vector<wxString> m_recentRead;
  std::vector<wxString> m_recent;
  wxString m_readProblem;
  wxString m_writeError;
  // Why the file could not be read when this program read it (an errno; 0:
  // it could, or there was none).
  int m_nReadError = 0;
  bool m_bHeldBack = false;
};
