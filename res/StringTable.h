// The program's string table: each id with its text (ids come in Chinese and English pairs where
// the program has both). Immutable; any thread.
#pragma once

#include "platform/core/AfxString.h"

// Empty when the id names no string.
CString LoadResString(UINT id);
