// The drawing resources the whole program shares: nine fonts, the dialog background brush and the
// speaker-role menu. Empty until the application's start-up creates them. User-interface thread only.
#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"

extern CFont g_fontArial16;
extern CFont g_fontArial108;
extern CFont g_fontArial14;
extern CFont g_fontArial12;
extern CFont g_fontArial15;
extern CFont g_fontArial16Bold;
extern CFont g_fontArial24;
extern CFont g_fontList16;
extern CFont g_fontArial16Heavy;
extern CBrush g_brushDlgBk;
extern CMenu g_menuSpkType;

// The menu resource of the speaker-role popup.
inline constexpr UINT IDR_SPEAKER_TYPE_MENU = 106;

// Creates the nine fonts in their fixed order (Arial, ANSI, Swiss, cell heights).
void CreateSharedFonts();
// The background brush RGB(227, 228, 238) and the speaker-role menu.
void CreateSharedBrushAndMenu();
// Copies the bitmap to (0, 0) of the context in its own size.
void DrawBitmapAtOrigin(CDC& dc, CBitmap& bitmap);
