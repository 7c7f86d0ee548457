/*
 * Turns a path into a blocking read descriptor, an errno or a refusal text. DescribeNotAFile
 * judges both looks, by path and by descriptor, and only its empty result lets the open go on.
 */
#include "core/open_regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string DescribeNotAFile(unsigned mode) {
  if (S_ISREG(mode)) return std::string();
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  return "it is not a regular file";
}

REGULAR_FILE_OPEN OpenRegularFileToRead(const char* path) {
  REGULAR_FILE_OPEN result;
  struct stat status {};
  if (::stat(path, &status) != 0) {
    result.error = errno;
    return result;
  }
  result.mode = status.st_mode;
  result.notAFile = DescribeNotAFile(status.st_mode);
  if (!result.notAFile.empty()) return result;
  // O_NOCTTY keeps a terminal put at the path after the stat from becoming the controlling one;
  // O_CLOEXEC closes the descriptor on exec.
  const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    result.error = errno;
    return result;
  }
  if (::fstat(descriptor, &status) != 0) {
    // Saved before close, which may change errno itself.
    result.error = errno;
    ::close(descriptor);
    return result;
  }
  result.mode = status.st_mode;
  result.notAFile = DescribeNotAFile(status.st_mode);
  if (!result.notAFile.empty()) {
    ::close(descriptor);
    return result;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  result.descriptor = descriptor;
  return result;
}
