// The reader of firmware files in Intel HEX text, and the version check of such an image before it
// is sent. The tagged binary files (UpdateFile.h) replaced them: nothing in the program reads a HEX
// file, so nothing calls these. Both use the loader's header fields (g_byHexAddr, g_byHexHeader,
// g_byHexVersion, cleared by ClearUpdateHeader); the user-interface thread only.
#pragma once

#include "link/UpdateUi.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <vector>

// What the loader keeps in its header fields: g_byHexAddr bytes 0-1 the extended linear address and
// 2-3 the address of the last data record; g_byHexHeader bytes 0-3 the full address of the image's
// first data record (extended high, low, address high, low), 4 and 5 the byte count and type of the
// last record read; g_byHexVersion the version text found in the image.
inline constexpr int HEX_RECORD_DATA = 0;
inline constexpr int HEX_RECORD_EXTENDED_LINEAR = 4;
inline constexpr int HEX_VERSION_CHARS = 11;  // the version record's data bytes taken as text

// Reads one record ":LLAAAATT<data>CC" (trailing line ends allowed). A data record is appended to
// image; an extended linear address record sets the extended address; the data record at 0x08008000
// gives the version text. Other record types are read and change nothing. False, with nothing
// changed, for a line that is not a whole record or whose checksum does not match.
bool ParseHexRecord(const char* line, std::vector<BYTE>& image);

// The yes/no question in the program's message box; true when the user answers "yes".
using UpdateQuestion = std::function<bool(const CString& text)>;

// An image read by ParseHexRecord must start at 0x08005000 and carry a version of the built-in
// version's family ("MDZQ-FV1", its first 8 characters); otherwise the error box and 0. Then the user
// is asked whether to update to that version: 1 only for "yes".
BOOL ConfirmUpdateVersion(IUpdateUi* ui, const UpdateQuestion& ask);
