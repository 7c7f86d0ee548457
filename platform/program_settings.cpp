// ProgramSettings: a program's per-user settings file (vendor "Velmar").
#include "platform/program_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <string>

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// "/<section>/<key>" in UTF-8.
std::string EntryPath(const wxString& section, const wxString& key) {
  return ("/" + section + "/" + key).utf8_string();
}

// wxFileHistory keeps them as "file1", "file2", ... newest first.
std::string RecentPath(size_t index) {
  return EntryPath(ProgramSettings::kRecentFilesSection, wxString::Format("file%zu", index + 1));
}

ProgramSettings::WRITE_HOOK& WriteHook() {
  static ProgramSettings::WRITE_HOOK hook;
  return hook;
}

// errno for a step the test hook makes fail, else 0.
int HookError(ProgramSettings::WRITE_STEP step) { return WriteHook() ? WriteHook()(step) : 0; }

// What the file at path holds now. No file there is no error (a first
// start); a file that is there but cannot be read (no permission, a folder
// in its place, a failing disk) gives the errno that says why, and no bytes.
// A file longer than ProgramSettings::kMostBytes (a device that never ends,
// /dev/zero) is read no further: EFBIG, and no bytes. A path that is not a
// regular file (a pipe, a device) is read as it is, never waiting for it:
// one that has no end yet (a pipe whose writer has not finished) gives
// kUnfinishedPipe, and no bytes.
struct FILE_READ {
  std::string bytes;
  bool exists = false;
  int error = 0;
};

// The error of a pipe whose writer has not finished (read without waiting,
// it says EAGAIN): no errno, so that the user hears of a pipe.
constexpr int kUnfinishedPipe = -1;

FILE_READ ReadBytes(const wxString& path) {
  FILE_READ file;
  // Not held up by a pipe in the file's place.
  const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      file.exists = true;
      file.error = errno;
    }
    return file;
  }
  file.exists = true;
  struct stat info;
  bool regular = false;
  bool pipe = false;
  if (fstat(fd, &info) == 0) {
    regular = S_ISREG(info.st_mode);
    pipe = S_ISFIFO(info.st_mode);
  }
  if (regular && info.st_size > off_t(ProgramSettings::kMostBytes)) {
    // Too long, by its size: not a byte read.
    file.error = EFBIG;
    close(fd);
    return file;
  }
  // Room for all of it at once (a device or a pipe: up to the bound).
  file.bytes.reserve(regular ? size_t(std::max<off_t>(info.st_size, 0)) : ProgramSettings::kMostBytes + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      file.bytes.append(buffer, size_t(got));
      if (file.bytes.size() > ProgramSettings::kMostBytes) {
        file.error = EFBIG;
        file.bytes.clear();
        break;
      }
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      if (got < 0) {
        file.error = pipe && (errno == EAGAIN || errno == EWOULDBLOCK) ? kUnfinishedPipe : errno;
        file.bytes.clear();
      }
      break;
    }
  }
  close(fd);
  return file;
}

// Why a file cannot be read, in the user's words.
wxString ReadErrorText(int error) {
  if (error == EFBIG) {
    return wxString::Format("it holds more than %zu MB, far more than any settings file, and is read no further",
                            ProgramSettings::kMostBytes >> 20);
  }
  if (error == kUnfinishedPipe) {
    return "it is a pipe, not a file, and what comes through it has not ended (it is not waited for)";
  }
  return wxString::FromUTF8(std::strerror(error));
}

// The recent files a settings text holds, newest first, up to the first
// slot without one.
std::vector<wxString> RecentFilesOf(const SettingsText& text) {
  std::vector<wxString> files;
  for (size_t i = 0;; ++i) {
    const std::string* file = text.Find(RecentPath(i));
    if (file == nullptr || file->empty()) break;
    files.push_back(wxString::FromUTF8(*file));
  }
  return files;
}

// The file a settings path finally names: a symbolic link is followed (to
// the file it leads to, which need not exist yet), so that it stays a link.
std::string FollowLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::string link(size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), link.data(), link.size());
    if (length < 0 || size_t(length) >= link.size()) break;
    link.resize(size_t(length));
    if (!link.empty() && link[0] != '/') {
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
    }
    target = link;
  }
  return target;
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
  FILE_READ read = ReadBytes(m_path);
  m_file = SettingsText(read.bytes);
  m_nReadError = read.error;
  if (m_nReadError != 0) {
    // What the file holds is not known: it is never written over.
    m_readProblem = wxString::Format("The settings file %s cannot be read: %s. %s starts with its own settings "
                                     "and leaves the file as it is; it saves nothing there while the file cannot "
                                     "be read.",
                                     m_path, ReadErrorText(m_nReadError), m_programName);
  }
  m_recentRead = RecentFilesOf(m_file);
  m_recent = m_recentRead;
  const std::vector<size_t>& unread = m_file.GetUnreadLines();
  if (!unread.empty() && m_readProblem.empty()) {
    wxString lines;
    for (size_t i = 0; i < unread.size() && i < 5; ++i) lines += wxString::Format(i == 0 ? "%zu" : ", %zu", unread[i]);
    if (unread.size() > 5) lines += ", ...";
    m_readProblem = unread.size() == 1
                        ? wxString::Format("The settings file %s holds a line that %s could not read (line %s). "
                                           "It is kept in the file as it is.",
                                           m_path, m_programName, lines)
                        : wxString::Format("The settings file %s holds lines that %s could not read (lines %s). "
                                           "They are kept in the file as they are.",
                                           m_path, m_programName, lines);
  }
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

const std::string* ProgramSettings::FindValue(const std::string& path) const {
  const auto own = m_valueIndex.find(path);
  return own != m_valueIndex.end() ? &m_values[own->second].second : m_file.Find(path);
}

int ProgramSettings::ReadInt(const wxString& section, const wxString& key, int defaultValue) const {
  const std::string* text = FindValue(EntryPath(section, key));
  long value = 0;
  if (text == nullptr || !wxString::FromUTF8(*text).ToLong(&value)) return defaultValue;
  return int(value);
}

wxString ProgramSettings::ReadString(const wxString& section, const wxString& key,
                                     const wxString& defaultValue) const {
  const std::string* text = FindValue(EntryPath(section, key));
  return text != nullptr ? wxString::FromUTF8(*text) : defaultValue;
}

void ProgramSettings::WriteInt(const wxString& section, const wxString& key, int value) {
  WriteString(section, key, wxString::Format("%d", value));
}

void ProgramSettings::WriteString(const wxString& section, const wxString& key,
                                  const wxString& value) {
  const std::string path = EntryPath(section, key);
  const auto [found, added] = m_valueIndex.emplace(path, m_values.size());
  if (added) {
    m_values.emplace_back(path, value.utf8_string());
  } else {
    m_values[found->second].second = value.utf8_string();
  }
}

void ProgramSettings::LoadRecentFiles(wxFileHistory& history) const {
  // Oldest first: each one added goes on top.
  while (history.GetCount() > 0) history.RemoveFileFromHistory(0);
  const size_t count = std::min(m_recent.size(), size_t(history.GetMaxFiles()));
  for (size_t i = count; i-- > 0;) history.AddFileToHistory(m_recent[i]);
}

void ProgramSettings::SaveRecentFiles(wxFileHistory& history) {
  m_recent.clear();
  for (size_t i = 0; i < history.GetCount() && i < size_t(kRecentFiles); ++i) {
    if (history.GetHistoryFile(i).empty()) break;
    m_recent.push_back(history.GetHistoryFile(i));
  }
}

wxString ProgramSettings::ReadBarState(const wxString& barName) const {
  return ReadString(kBarStateSection, barName, wxString());
}

void ProgramSettings::WriteBarState(const wxString& barName, const wxString& layout) {
  WriteString(kBarStateSection, barName, layout);
}

bool ProgramSettings::Flush() {
  // The values this program changed, in its order. A value set back to
  // what the file held is no change.
  std::vector<SettingsText::CHANGE> changes;
  for (const auto& [path, value] : m_values) {
    const std::string* before = m_file.Find(path);
    if (before == nullptr || *before != value) changes.push_back(SettingsText::CHANGE{path, value});
  }
  const bool recentChanged = m_recent != m_recentRead;
  m_bHeldBack = false;
  if (changes.empty() && !recentChanged) {
    m_writeError.clear();
    return true;
  }

  // A pipe or a device in the file's place stays (a file written there
  // would take its place), and is not read again: a device may never end.
  // When it could not be read at start, the user has heard of it then.
  struct stat info;
  if (stat(m_path.fn_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    m_bHeldBack = m_nReadError != 0;
    m_writeError = wxString::Format("The settings of %s were not saved in %s: it is not a regular file (a pipe "
                                    "or a device, say), and saving would put a file in its place. It is left as it "
                                    "is.",
                                    m_programName, m_path);
    return false;
  }
  // Into what the file holds now. A file that cannot be read is left
  // alone: what it holds would be lost. One that could not be read at
  // start is left alone too while it is there: this program's values are
  // its defaults, not changes to what the file holds.
  const FILE_READ now = ReadBytes(m_path);
  if (now.error != 0) {
    m_bHeldBack = now.error == m_nReadError;
    m_writeError = wxString::Format("The settings of %s were not saved in %s: it cannot be read (%s). "
                                    "The file keeps what it held.",
                                    m_programName, m_path, ReadErrorText(now.error));
    return false;
  }
  if (m_nReadError != 0 && now.exists) {
    m_writeError = wxString::Format("The settings of %s were not saved in %s: it could not be read when %s "
                                    "started, and saving now would replace what it holds. The file keeps what it "
                                    "held.",
                                    m_programName, m_path, m_programName);
    return false;
  }
  const SettingsText disk(now.bytes);
  if (recentChanged) {
    std::vector<wxString> files = m_recent;
    for (const wxString& file : RecentFilesOf(disk)) {
      const bool dropped = std::find(m_recentRead.begin(), m_recentRead.end(), file) != m_recentRead.end();
      if (!dropped && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    if (files.size() > size_t(kRecentFiles)) files.resize(size_t(kRecentFiles));
    // A file keeps the bytes its name had on disk, wherever it moves in the list.
    std::unordered_map<std::string, std::string> rawOf;
    for (size_t i = 0;; ++i) {
      const std::string* file = disk.Find(RecentPath(i));
      if (file == nullptr || file->empty()) break;
      rawOf.emplace(*file, std::string(*disk.FindRawValue(RecentPath(i))));
    }
    for (size_t i = 0; i < size_t(kRecentFiles); ++i) {
      const std::string file = i < files.size() ? files[i].utf8_string() : std::string();
      const auto raw = rawOf.find(file);
      if (raw != rawOf.end()) {
        changes.push_back(SettingsText::CHANGE{RecentPath(i), raw->second, false, true});
      } else {
        changes.push_back(SettingsText::CHANGE{RecentPath(i), file});
      }
    }
    // Slots past the list's length (older programs kept 9) go with it.
    for (size_t i = size_t(kRecentFiles); disk.Find(RecentPath(i)) != nullptr; ++i) {
      changes.push_back(SettingsText::CHANGE{RecentPath(i), std::string(), true});
    }
  }
  std::string text = disk.Apply(changes);
  // The next start reads no more than the bound: a longer file would be
  // lost to it.
  if (text.size() > kMostBytes) {
    m_writeError = wxString::Format("The settings of %s were not saved in %s: with them the file would hold more "
                                    "than %zu MB, which the next start would not read. The file keeps what it held.",
                                    m_programName, m_path, kMostBytes >> 20);
    return false;
  }
  if (!WriteText(text)) return false;
  m_file = SettingsText(text);
  m_nReadError = 0;
  m_recentRead = m_recent;
  m_writeError.clear();
  return true;
}

bool ProgramSettings::WriteText(const std::string& text) {
  // Through a link, into the folder of the file it leads to.
  const std::string target = FollowLinks(m_path.utf8_string());
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, std::max<size_t>(slash, 1));
  if (!folder.empty() && !wxFileName::DirExists(wxString::FromUTF8(folder))) {
    wxFileName::Mkdir(wxString::FromUTF8(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  }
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
    const std::string where = folder.empty() ? std::string(".") : folder;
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
