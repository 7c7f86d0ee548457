// WriteFileReplacing: saves bytes to a file through a temporary file beside it; WriteNewFile: never over another.
#pragma once

#include <cstddef>
#include <string>

// Result of WriteFileReplacing.
enum class REPLACE_RESULT {
  kDone,          // the file now holds exactly the bytes
  kCannotCreate,  // the target is write-protected, or the temporary file could not be
                  // created or renamed over it
  kShortWrite,    // fewer bytes than asked were written
};

// Writes the bytes to a new temporary file in the target's folder and renames
// it over the target only when every byte was written and flushed: a failed
// save leaves the old file as it was and removes the temporary file. A target
// that is a symbolic link has its link's destination replaced. A target whose
// mode bits forbid the caller to write it (mode 0444, say) is refused as a
// read-only folder is, even for root, and stays as it was.
REPLACE_RESULT WriteFileReplacing(const char* path, const void* bytes, std::size_t size);

// Why a WriteFileReplacing failed. errno cannot carry it to the caller: the
// clean-up and every layer between the write and the message change it.
struct REPLACE_FAILURE {
  int error = 0;                // errno of the step that failed; 0 when none is known
  bool writeProtected = false;  // refused by the target's mode bits (no errno then)
};

// The failure of this thread's last failed WriteFileReplacing, which is then
// forgotten (a success forgets it too): take it once before a save to start
// clean, and once after a failed one.
REPLACE_FAILURE TakeReplaceFailure();

// The failure in a user's words, one sentence: "The folder is read-only.",
// "The file is write-protected.", "The disk is full.", "The folder does not
// exist.", ...; the system's own text for an error it has no words for, and
// an empty text when nothing is known.
std::string DescribeReplaceFailure(const REPLACE_FAILURE& failure);

// Result of WriteNewFile.
enum class NEW_FILE_RESULT {
  kDone,    // the new file holds exactly the bytes
  kExists,  // something of that name exists; it was not touched
  kFailed,  // the file could not be created, or not written whole (then it was removed)
};

// Creates the file exclusively (O_EXCL: an existing file or link is never
// opened, so two writers cannot race for one name) and writes the bytes.
NEW_FILE_RESULT WriteNewFile(const char* path, const void* bytes, std::size_t size);
