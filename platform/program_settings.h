// ProgramSettings: a program's per-user settings file (vendor "Velmar").
#pragma once

#include <memory>

#include <wx/string.h>

class wxConfigBase;
class wxFileConfig;
class wxFileHistory;

// The per-user profile of one program, kept by wxFileConfig in the file
//   $ORVEX_CONFIG                                 when that is set,
//   else $XDG_CONFIG_HOME/Velmar/<program>.conf  ($HOME/.config when unset),
// unless the caller names a file. Values live in sections ("Settings" for the
// programs' own values); the recent-file list in "Recent File List" (4
// entries); the bar layout as one text under "Bar State". Everything is
// written back by Flush and by the destructor.
class ProgramSettings {
 public:
  static constexpr const char* kVendor = "Velmar";
  static constexpr const char* kSettingsSection = "Settings";
  static constexpr const char* kRecentFilesSection = "Recent File List";
  static constexpr const char* kBarStateSection = "Bar State";
  static constexpr int kRecentFiles = 4;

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

  // Writes the file (creating its folder); false when it cannot be written.
  bool Flush();
  wxConfigBase& GetConfig();

 private:
  wxString m_path;
  std::unique_ptr<wxFileConfig> m_config;
};
