/*
 * Defines the two program settings, with Line_Set starting at 1.
 */
#include "model/ProgramSettings.h"

CString g_szAppDir;
int g_nLineSet = 1;
