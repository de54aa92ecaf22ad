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
// The narrow face of the same family for the equaliser's band fields, whose columns are too tight
// for "20000" or "2.515" in the regular face at the band font's height.
extern CFont g_fontBandField;
extern CBrush g_brushDlgBk;
extern CMenu g_menuSpkType;

// The menu resource of the speaker-role popup.
inline constexpr UINT IDR_SPEAKER_TYPE_MENU = 106;

// Creates the nine fonts in their fixed order (Arial, ANSI, Swiss, cell heights), then the band
// fields' narrow font.
void CreateSharedFonts();
// The background brush RGB(227, 228, 238) and the speaker-role menu.
void CreateSharedBrushAndMenu();
// Copies the bitmap to (0, 0) of the context in its own size.
void DrawBitmapAtOrigin(CDC& dc, CBitmap& bitmap);

// A window's background that exists in both languages: only the current language's picture is
// held, loaded when first drawn; a language switch drops it for the other one.
class CLanguagePicture {
public:
  CLanguagePicture(UINT chineseId, UINT englishId) : m_chineseId(chineseId), m_englishId(englishId) {}
  // The current language's picture, loaded now if it is not held yet.
  CBitmap& Current();
  // Copies the current language's picture to (0, 0) of the context.
  void Draw(CDC& dc) {
    if (Current().GetSafeHandle()) DrawBitmapAtOrigin(dc, m_bitmap);
  }
  // The id of the picture held, 0 before the first draw.
  UINT HeldId() const { return m_heldId; }

private:
  UINT m_chineseId;
  UINT m_englishId;
  UINT m_heldId = 0;
  CBitmap m_bitmap;
};
