// ProgramSettings: a program's per-user settings file (vendor "Velmar").
#include "platform/program_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/utils.h>

namespace {

// wxConfig paths: "/<section>/<key>".
wxString EntryPath(const wxString& section, const wxString& key) {
  return "/" + section + "/" + key;
}

const wxString& RecentGroup() {
  static const wxString group = wxString("/") + ProgramSettings::kRecentFilesSection;
  return group;
}

bool IsRecentEntry(const wxString& path) { return path.StartsWith(RecentGroup() + "/"); }

ProgramSettings::WRITE_HOOK& WriteHook() {
  static ProgramSettings::WRITE_HOOK hook;
  return hook;
}

// errno for a step the test hook makes fail, else 0.
int HookError(ProgramSettings::WRITE_STEP step) { return WriteHook() ? WriteHook()(step) : 0; }

// The configuration held in the file at path now (empty when there is none
// or it cannot be read). It has no file of its own, so it never writes.
std::unique_ptr<wxFileConfig> ReadConfig(const wxString& path) {
  std::string bytes;
  if (wxFileName::FileExists(path)) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  auto config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
  // Values are kept as written: a "$" in a folder name stays one.
  config->SetExpandEnvVars(false);
  return config;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes += written;
    size -= size_t(written);
  }
  return true;
}

}  // namespace

ProgramSettings::ProgramSettings(const wxString& programName, const wxString& path)
    : m_path(path.empty() ? FindPath(programName) : path), m_programName(programName) {
  m_config = ReadConfig(m_path);
  m_written = ListEntries(*m_config);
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
  WriteString(section, key, wxString::Format("%d", value));
}

void ProgramSettings::WriteString(const wxString& section, const wxString& key,
                                  const wxString& value) {
  const wxString path = EntryPath(section, key);
  if (std::find(m_writeOrder.begin(), m_writeOrder.end(), path) == m_writeOrder.end()) m_writeOrder.push_back(path);
  m_config->Write(path, value);
}

void ProgramSettings::LoadRecentFiles(wxFileHistory& history) const {
  const wxString old = m_config->GetPath();
  m_config->SetPath(RecentGroup());
  history.Load(*m_config);
  m_config->SetPath(old);
}

void ProgramSettings::SaveRecentFiles(wxFileHistory& history) {
  const wxString old = m_config->GetPath();
  m_config->DeleteGroup(RecentGroup());
  m_config->SetPath(RecentGroup());
  history.Save(*m_config);
  m_config->SetPath(old);
}

wxString ProgramSettings::ReadBarState(const wxString& barName) const {
  return ReadString(kBarStateSection, barName, wxString());
}

void ProgramSettings::WriteBarState(const wxString& barName, const wxString& layout) {
  WriteString(kBarStateSection, barName, layout);
}

ProgramSettings::ENTRIES ProgramSettings::ListEntries(wxFileConfig& config) {
  ENTRIES entries;
  const wxString old = config.GetPath();
  const std::function<void(const wxString&)> list = [&](const wxString& group) {
    config.SetPath(group);
    const wxString prefix = group == "/" ? wxString("/") : group + "/";
    wxString name;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index)) {
      wxString value;
      config.Read(name, &value);
      entries.emplace_back(prefix + name, value);
    }
    std::vector<wxString> inner;
    for (bool more = config.GetFirstGroup(name, index); more; more = config.GetNextGroup(name, index)) {
      inner.push_back(prefix + name);
    }
    for (const wxString& next : inner) list(next);
  };
  list("/");
  config.SetPath(old);
  return entries;
}

std::vector<wxString> ProgramSettings::RecentFilesOf(const ENTRIES& entries) {
  // wxFileHistory keeps them as "file1", "file2", ... newest first, the
  // slots it has no file for empty.
  std::vector<wxString> files;
  for (int i = 1;; ++i) {
    const wxString key = RecentGroup() + wxString::Format("/file%d", i);
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found == entries.end() || found->second.empty()) break;
    files.push_back(found->second);
  }
  return files;
}

bool ProgramSettings::Flush() {
  const ENTRIES now = ListEntries(*m_config);
  const std::map<wxString, wxString> written(m_written.begin(), m_written.end());
  const std::map<wxString, wxString> current(now.begin(), now.end());
  // The values this program changed, in its order: set (or set anew) and removed.
  ENTRIES changed;
  std::vector<wxString> removed;
  for (const auto& [path, value] : now) {
    if (IsRecentEntry(path)) continue;
    const auto before = written.find(path);
    if (before == written.end() || before->second != value) changed.emplace_back(path, value);
  }
  for (const auto& [path, value] : m_written) {
    if (!IsRecentEntry(path) && current.find(path) == current.end()) removed.push_back(path);
  }
  const auto rank = [this](const wxString& path) {
    return std::find(m_writeOrder.begin(), m_writeOrder.end(), path) - m_writeOrder.begin();
  };
  std::stable_sort(changed.begin(), changed.end(),
                   [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
  const std::vector<wxString> recentNow = RecentFilesOf(now);
  const std::vector<wxString> recentBefore = RecentFilesOf(m_written);
  const bool recentChanged = recentNow != recentBefore;
  if (changed.empty() && removed.empty() && !recentChanged) {
    m_writeError.clear();
    return true;
  }

  // Into what the file holds now.
  std::unique_ptr<wxFileConfig> merged = ReadConfig(m_path);
  for (const auto& [path, value] : changed) merged->Write(path, value);
  for (const wxString& path : removed) merged->DeleteEntry(path);
  if (recentChanged) {
    std::vector<wxString> files = recentNow;
    for (const wxString& file : RecentFilesOf(ListEntries(*merged))) {
      const bool dropped = std::find(recentBefore.begin(), recentBefore.end(), file) != recentBefore.end();
      if (!dropped && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    if (files.size() > size_t(kRecentFiles)) files.resize(size_t(kRecentFiles));
    merged->DeleteGroup(RecentGroup());
    for (size_t i = 0; i < size_t(kRecentFiles); ++i) {
      merged->Write(RecentGroup() + wxString::Format("/file%zu", i + 1), i < files.size() ? files[i] : wxString());
    }
  }
  wxStringOutputStream text(nullptr, wxConvUTF8);
  merged->Save(text, wxConvUTF8);
  if (!WriteText(text.GetString().utf8_string())) return false;
  m_written = now;
  m_writeError.clear();
  return true;
}

bool ProgramSettings::WriteText(const std::string& text) {
  const wxFileName file(m_path);
  const wxString folder = file.GetPath();
  if (!folder.empty() && !wxFileName::DirExists(folder)) {
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  }
  const std::string target = m_path.utf8_string();
  std::string temporary = target + ".XXXXXX";
  int error = HookError(WRITE_STEP::kCreate);
  const int fd = error != 0 ? -1 : mkstemp(temporary.data());
  if (fd < 0 && error == 0) error = errno;
  if (fd >= 0) {
    // A file being replaced keeps its permissions; a new one is the user's own.
    struct stat old;
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600);
    const size_t half = text.size() / 2;
    if (!WriteAll(fd, text.data(), half)) error = errno;
    if (error == 0) error = HookError(WRITE_STEP::kWritten);
    if (error == 0 && !WriteAll(fd, text.data() + half, text.size() - half)) error = errno;
    if (error == 0) error = HookError(WRITE_STEP::kSync);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = HookError(WRITE_STEP::kRename);
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
  }
  if (error == 0) {
    // The rename itself reaches the disk with the folder.
    const std::string where = folder.empty() ? std::string(".") : folder.utf8_string();
    const int dir = open(where.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    return true;
  }
  m_writeError = wxString::Format("The settings of %s could not be saved in %s: %s. The file keeps what it held.",
                                  m_programName, m_path, wxString::FromUTF8(std::strerror(error)));
  return false;
}

void ProgramSettings::SetWriteHookForTesting(WRITE_HOOK hook) { WriteHook() = std::move(hook); }
