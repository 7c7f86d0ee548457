// OpenRegularFileToRead: opens a file to read without ever waiting on what stands in its place.
#pragma once

#include <string>

// What OpenRegularFileToRead found.
struct REGULAR_FILE_OPEN {
  int descriptor = -1;   // open to read (the caller closes it); -1 when refused or failed
  int error = 0;         // errno of the look or the open that failed; 0 when none
  std::string notAFile;  // why the path is no file ("it is a named pipe (FIFO), not a file"); empty for a file
  unsigned mode = 0;     // stat's st_mode of what was found; 0 when the path could not be looked at
};

// Opens a regular file to read. A named pipe (whose open and reads wait for
// a writer), a device (which may never end), a socket or a folder is
// refused with notAFile set, never opened in a way that can wait: the path
// is looked at first (a socket cannot be opened at all), then opened without
// blocking and its descriptor looked at again, so that a pipe put in the
// file's place meanwhile is refused too. The descriptor returned blocks as
// usual (a regular file's reads never wait).
REGULAR_FILE_OPEN OpenRegularFileToRead(const char* path);

// What a path of this mode (stat's st_mode) is, for a user, when it is no
// regular file: "it is a named pipe (FIFO), not a file", "it is a device, not
// a file", "it is a socket, not a file", "it is a folder, not a file"; empty
// for a regular file.
std::string DescribeNotAFile(unsigned mode);
