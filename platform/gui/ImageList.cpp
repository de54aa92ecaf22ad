/*
 * Stores pictures of one size as QImages cut from bitmaps and paints them by index onto a device
 * context. Create only records the size and empties the list; its flags, initial and grow
 * arguments are ignored. Add cuts a bitmap into images and makes its mask colour transparent, and
 * Draw paints one image at a point.
 */
#include "platform/gui/ImageList.h"

#include <QPainter>

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  m_created = true;
  m_size = CSize(cx, cy);
  m_images.clear();
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_created) return FALSE;
  m_created = false;
  m_images.clear();
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  // Returns -1 when the list was not created, the bitmap is missing or empty, or the width is not
  // positive.
  if (!m_created || !bitmap || bitmap->Image().isNull() || m_size.cx <= 0) return -1;
  const QImage& src = bitmap->Image();
  const int first = GetImageCount();
  const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  // Cuts left to right; leftover columns are dropped. Example: width 16 and a 40-pixel bitmap give
  // images at x 0 and x 16, and the last 8 columns are lost. Returns the index of the first new
  // image.
  for (int x = 0; x + m_size.cx <= src.width(); x += m_size.cx) {
    QImage part = src.copy(x, 0, m_size.cx, m_size.cy).convertToFormat(QImage::Format_ARGB32);
    for (int py = 0; py < part.height(); ++py) {
      auto* line = reinterpret_cast<QRgb*>(part.scanLine(py));
      for (int px = 0; px < part.width(); ++px)
        if ((line[px] | 0xFF000000u) == (key | 0xFF000000u)) line[px] = 0;
    }
    m_images.push_back(part);
  }
  return first;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
  if (!dc || !dc->Surface() || index < 0 || index >= GetImageCount()) return FALSE;
  QPainter p(dc->Surface());
  // Keeps the DC's clip region, so drawing stays inside it.
  if (dc->GetSafeHdc()->state.hasClip) p.setClipRegion(dc->GetSafeHdc()->state.clip);
  p.setTransform(dc->DeviceTransform());
  const QImage& image = m_images[static_cast<size_t>(index)];
  if (style & ILD_TRANSPARENT) p.drawImage(at.x, at.y, image);
  else {
    // Without ILD_TRANSPARENT the cell is first filled with the DC background colour, so masked
    // pixels show that colour.
    p.fillRect(QRect(at.x, at.y, image.width(), image.height()), ColorFromRef(dc->GetBkColor()));
    p.drawImage(at.x, at.y, image);
  }
  return TRUE;
}
