// WriteFileReplacing: temporary file, full write, flush, rename.
#include "core/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The file a path finally names: symbolic links are followed so that the link
// stays a link after the save.
std::string ResolveTarget(const char* path) {
  struct stat info;
  if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(path, nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

// A file its owner has write-protected (no write bit left for the caller's
// class; for root, no write bit at all): replacing it must fail as writing
// into it would. Root passes every access() check, so the mode bits decide.
bool IsWriteProtected(const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

thread_local REPLACE_FAILURE lastFailure;

// Keeps errno of the step that just failed, before any clean-up changes it.
void NoteFailure() { lastFailure = REPLACE_FAILURE{errno, false}; }

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const std::size_t chunk = size < std::size_t(INT_MAX) ? size : std::size_t(INT_MAX);
    const ssize_t written = write(fd, bytes, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;  // nothing taken and no reason given: no room
    if (written <= 0) return false;
    bytes += written;
    size -= std::size_t(written);
  }
  return true;
}

}  // namespace

REPLACE_RESULT WriteFileReplacing(const char* path, const void* bytes, std::size_t size) {
  lastFailure = REPLACE_FAILURE{};
  if (!path || !*path) {
    lastFailure.error = ENOENT;
    return REPLACE_RESULT::kCannotCreate;
  }
  static std::atomic<unsigned> counter{0};
  const std::string target = ResolveTarget(path);
  if (IsWriteProtected(target)) {
    lastFailure.writeProtected = true;
    return REPLACE_RESULT::kCannotCreate;
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    NoteFailure();
    return REPLACE_RESULT::kCannotCreate;
  }

  // A file being replaced keeps its permissions.
  struct stat old;
  if (stat(target.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);

  const bool written = WriteAll(fd, static_cast<const unsigned char*>(bytes), size) && fsync(fd) == 0;
  if (!written) NoteFailure();
  const bool closed = close(fd) == 0;
  if (written && !closed) NoteFailure();
  if (!written || !closed) {
    unlink(temporary.c_str());
    return REPLACE_RESULT::kShortWrite;
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    NoteFailure();
    unlink(temporary.c_str());
    return REPLACE_RESULT::kCannotCreate;
  }
  return REPLACE_RESULT::kDone;
}

REPLACE_FAILURE TakeReplaceFailure() { return std::exchange(lastFailure, REPLACE_FAILURE{}); }

std::string DescribeReplaceFailure(const REPLACE_FAILURE& failure) {
  if (failure.writeProtected) return "The file is write-protected.";
  switch (failure.error) {
    case 0:
      return std::string();
    case EACCES:
    case EPERM:
      return "The folder is read-only.";
    case EROFS:
      return "The disk is read-only.";
    case ENOSPC:
    case EDQUOT:
      return "The disk is full.";
    case ENOENT:
    case ENOTDIR:
      return "The folder does not exist.";
    case EISDIR:
      return "A folder of that name is in the way.";
    case ENAMETOOLONG:
      return "The name is too long.";
    case EFBIG:
      return "The file is too large for the disk.";
    case EIO:
      return "The disk could not be written.";
    default: {
      // The system's words, as a sentence.
      std::string text = std::strerror(failure.error);
      if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
      return text + ".";
    }
  }
}

NEW_FILE_RESULT WriteNewFile(const char* path, const void* bytes, std::size_t size) {
  if (!path || !*path) return NEW_FILE_RESULT::kFailed;
  const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? NEW_FILE_RESULT::kExists : NEW_FILE_RESULT::kFailed;
  const bool written = WriteAll(fd, static_cast<const unsigned char*>(bytes), size);
  if (close(fd) != 0 || !written) {
    unlink(path);
    return NEW_FILE_RESULT::kFailed;
  }
  return NEW_FILE_RESULT::kDone;
}
