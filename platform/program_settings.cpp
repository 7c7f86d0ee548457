// ProgramSettings: a program's per-user settings file (vendor "Velmar").
#include "platform/program_settings.h"

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

namespace {

// wxConfig paths: "/<section>/<key>".
wxString EntryPath(const wxString& section, const wxString& key) {
  return "/" + section + "/" + key;
}

}  // namespace

ProgramSettings::ProgramSettings(const wxString& programName, const wxString& path)
    : m_path(path.empty() ? FindPath(programName) : path) {
  const wxFileName file(m_path);
  if (!file.GetPath().empty() && !wxFileName::DirExists(file.GetPath())) {
    wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  }
  m_config = std::make_unique<wxFileConfig>(programName, kVendor, m_path, wxString(),
                                            wxCONFIG_USE_LOCAL_FILE);
}

ProgramSettings::~ProgramSettings() {
  Flush();
}

wxString ProgramSettings::FindPath(const wxString& programName) {
  wxString path;
  if (wxGetEnv("ORVEX_CONFIG", &path) && !path.empty()) return path;
  wxString base;
  if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty()) {
    base = wxGetHomeDir() + "/.config";
  }
  return base + "/" + kVendor + "/" + programName + ".conf";
}

int ProgramSettings::ReadInt(const wxString& section, const wxString& key, int defaultValue) const {
  return m_config->ReadLong(EntryPath(section, key), defaultValue);
}

wxString ProgramSettings::ReadString(const wxString& section, const wxString& key,
                                     const wxString& defaultValue) const {
  return m_config->Read(EntryPath(section, key), defaultValue);
}

void ProgramSettings::WriteInt(const wxString& section, const wxString& key, int value) {
  m_config->Write(EntryPath(section, key), static_cast<long>(value));
}

void ProgramSettings::WriteString(const wxString& section, const wxString& key,
                                  const wxString& value) {
  m_config->Write(EntryPath(section, key), value);
}

void ProgramSettings::LoadRecentFiles(wxFileHistory& history) const {
  const wxString old = m_config->GetPath();
  m_config->SetPath(wxString("/") + kRecentFilesSection);
  history.Load(*m_config);
  m_config->SetPath(old);
}

void ProgramSettings::SaveRecentFiles(wxFileHistory& history) {
  const wxString old = m_config->GetPath();
  m_config->DeleteGroup(wxString("/") + kRecentFilesSection);
  m_config->SetPath(wxString("/") + kRecentFilesSection);
  history.Save(*m_config);
  m_config->SetPath(old);
}

wxString ProgramSettings::ReadBarState(const wxString& barName) const {
  return ReadString(kBarStateSection, barName, wxString());
}

void ProgramSettings::WriteBarState(const wxString& barName, const wxString& layout) {
  WriteString(kBarStateSection, barName, layout);
}

bool ProgramSettings::Flush() {
  const wxFileName file(m_path);
  if (!file.GetPath().empty() && !wxFileName::DirExists(file.GetPath())) {
    wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  }
  return m_config->Flush();
}

wxConfigBase& ProgramSettings::GetConfig() { return *m_config; }
