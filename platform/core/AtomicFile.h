// Atomic file writes: the data goes to a temporary file beside the target, is flushed to disk and
// renamed over the target, so a failed or interrupted save leaves the previous file whole. Thread safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Returns true when the whole file was written and renamed into place.
bool AtomicWriteFile(const std::string& path, std::string_view data);

// Test seam: a write stops with a failure after this many bytes of the temporary file (negative: never).
void SetAtomicWriteFailAfterForTest(long long bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);
