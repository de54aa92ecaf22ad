// The output-map file: 92 bytes holding the speaker roles and the crossover table of the eight
// outputs. Reads and writes its bytes; shows no message. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"
#include "platform/core/WinTypes.h"

#include <string>
#include <string_view>

inline constexpr int OUTPUT_MAP_FILE_SIZE = 92;
// The largest map file read; bytes past the 92 of the map are ignored, a larger file is refused unread.
inline constexpr size_t OUTPUT_MAP_FILE_MAX = 4096;
inline constexpr char OUTPUT_MAP_MAGIC[] = "Narvel0_Map";

// The file bytes of g_bySystemSpkType and g_OutXover; the caller fills g_OutXover from the outputs first.
std::string BuildOutputMapBytes();
// Checks the first 92 bytes (length, the magic text with its length byte) and only then stores the
// roles into g_bySystemSpkType and the crossovers into g_OutXover. FALSE changes nothing.
BOOL ParseOutputMapBytes(std::string_view bytes);

// FALSE when the file could not be written; the old file then stays whole.
BOOL WriteOutputMapFile(const CString& path);
// FALSE when the file cannot be read, is short or does not begin with the magic text.
BOOL ReadOutputMapFile(const CString& path);
