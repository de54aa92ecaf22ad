/*
 * Creates and owns the program's shared GDI fonts, dialog brush and speaker-role menu, copies a
 * bitmap to a context's origin, and gives CLanguagePicture its load-on-demand. Each create
 * function deletes or destroys what it held before creating again, so a second call rebuilds the
 * objects in place.
 */
#include "res/SharedDrawing.h"

#include "model/GlobalData.h"

CFont g_fontArial16;
CFont g_fontArial108;
CFont g_fontArial14;
CFont g_fontArial12;
CFont g_fontArial15;
CFont g_fontArial16Bold;
CFont g_fontArial24;
CFont g_fontList16;
CFont g_fontArial16Heavy;
CFont g_fontBandField;
CBrush g_brushDlgBk;
CMenu g_menuSpkType;

namespace {

constexpr BYTE kSwissDefaultPitch = 0x20;  // FF_SWISS | DEFAULT_PITCH

struct SharedFont {
  CFont* font;
  int height;
  int weight;
};

}  // namespace

void CreateSharedFonts() {
  const SharedFont fonts[] = {
      {&g_fontArial16, 16, 400}, {&g_fontArial108, 108, 400},   {&g_fontArial14, 14, 400},
      {&g_fontArial12, 12, 400}, {&g_fontArial15, 15, 400},     {&g_fontArial16Bold, 16, 700},
      {&g_fontArial24, 24, 400}, {&g_fontList16, 16, 400},      {&g_fontArial16Heavy, 16, 1200},
  };
  for (const SharedFont& f : fonts) {
    // Deleting first lets a repeated call replace each font instead of creating over a handle that
    // is still held.
    f.font->DeleteObject();
    f.font->CreateFont(f.height, 0, 0, 0, f.weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, kSwissDefaultPitch, "Arial");
  }
  g_fontBandField.DeleteObject();
  g_fontBandField.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, kSwissDefaultPitch, "Liberation Sans Narrow");
}

void CreateSharedBrushAndMenu() {
  g_brushDlgBk.DeleteObject();
  g_brushDlgBk.CreateSolidBrush(g_crDlgBk);
  g_menuSpkType.DestroyMenu();
  g_menuSpkType.LoadMenu(IDR_SPEAKER_TYPE_MENU);
}

void DrawBitmapAtOrigin(CDC& dc, CBitmap& bitmap) {
  BITMAP bm;
  bitmap.GetBitmap(&bm);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&bitmap);
  dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
  // The old bitmap goes back into the memory context before it is destroyed, so the caller's
  // bitmap is not left selected in a deleted context.
  memory.SelectObject(old);
}

CBitmap& CLanguagePicture::Current() {
  const UINT wanted = g_nLanguage ? m_chineseId : m_englishId;
  // A nonzero g_nLanguage picks the Chinese id; when that id is already held the bitmap is
  // returned without reloading.
  if (m_heldId == wanted) return m_bitmap;
  m_bitmap.DeleteObject();
  // A failed load leaves the id at 0, so the next call tries again; the bitmap stays empty and
  // Draw skips it.
  m_heldId = m_bitmap.LoadBitmap(wanted) ? wanted : 0;
  return m_bitmap;
}
