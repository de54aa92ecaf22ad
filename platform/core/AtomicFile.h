// Atomic file writes: the data goes to a temporary file beside the target, is flushed to disk and
// renamed over the target, so a failed or interrupted save leaves the previous file whole. Reads take
// only regular files up to a size the caller names. Thread safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Returns true when the whole file was written and renamed into place. An existing file keeps its
// mode (a new one gets 0666 less the umask); a symbolic link is written through to the file it names.
// An existing file this user may not write, or one without any write permission (for the superuser
// too), is left as it is and the call fails.
// Temporary files this program left in that folder (a save killed half way) are removed first.
bool AtomicWriteFile(const std::string& path, std::string_view data);

// Test seam: a write stops with a failure after this many bytes of the temporary file (negative: never).
void SetAtomicWriteFailAfterForTest(long long bytes);

// Test seam: a write stops after its temporary file is complete and before it is renamed, as a program
// killed there does, and reports a failure; the temporary file stays behind.
void SetAtomicWriteLeaveTemporaryForTest(bool leave);

// True for a name of a temporary file of AtomicWriteFile.
bool IsAtomicWriteTemporaryName(std::string_view fileName);

enum class FileRead {
  Read,     // the whole file is in the output
  Missing,  // no file of that name
  Refused,  // not a regular file (a device, a pipe, a folder) or larger than the limit
  Failed,   // it exists but cannot be opened or read
};

// Reads a whole regular file of at most maxBytes bytes. The file is opened without blocking, so a pipe
// or a device is refused at once rather than read or waited on. The output is changed only on Read.
FileRead ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& out);

// ReadFileUpTo as a yes or no.
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes);
