// Program-wide settings outside the parameter images: the working folder read at start-up and the
// stored "Line_Set" choice. User-interface thread only.
#pragma once

#include "platform/core/AfxString.h"

// The working folder at start-up.
extern CString g_szAppDir;
// The stored "Line_Set" number: 1 when the output page's response graph also shows the equaliser
// curve; 1 by default.
extern int g_nLineSet;
