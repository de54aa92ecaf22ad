// CImageList: a row of equally sized pictures drawn by index, with a mask colour for transparency.
// User-interface thread only.
#pragma once

#include "platform/gui/DC.h"

#include <vector>

inline constexpr UINT ILC_COLOR32 = 0x20;
inline constexpr UINT ILC_MASK = 0x1;
inline constexpr UINT ILD_NORMAL = 0x0;
inline constexpr UINT ILD_TRANSPARENT = 0x1;

class CImageList {
public:
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  // Adds the bitmap cut into images of the list's width; pixels of the mask colour become transparent.
  int Add(CBitmap* bitmap, COLORREF mask);
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  CSize GetImageSize() const { return m_size; }
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
  void* GetSafeHandle() const { return m_created ? const_cast<CImageList*>(this) : nullptr; }

private:
  bool m_created = false;
  CSize m_size;
  std::vector<QImage> m_images;
};
