// CMyMemDC: the reduced memory device context of the gradient progress bar. It always covers the
// target's clip box, copies no mapping mode and leaves the bitmap's first content to the painter.
// Lives on the stack of one paint, UI thread.
#pragma once

#include "platform/gui/DC.h"

class CMyMemDC : public CDC {
public:
  explicit CMyMemDC(CDC* pDC);
  ~CMyMemDC() override;
  CMyMemDC(const CMyMemDC&) = delete;
  CMyMemDC& operator=(const CMyMemDC&) = delete;
  CMyMemDC* operator->() { return this; }
  operator CMyMemDC*() { return this; }

private:
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  CDC* m_pDC;
  CRect m_rect;
  BOOL m_bMemDC;
};

// Shared by both memory contexts: the copy back to the target and the hand-back of a printer's handles.
void CopyMemDCToTarget(CDC& mem, CDC* target, const CRect& area, CBitmap* picture, CBitmap* previous);
void ReleasePrinterHandles(CDC& mem);
