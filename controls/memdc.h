// CMemDC: flicker-free painting. Drawing goes into an off-screen bitmap over an area of the target
// (the target's clip box when none is given) and reaches the target in one block copy when the object
// is destroyed. A printing target is drawn into directly. Lives on the stack of one paint, UI thread.
#pragma once

#include "platform/gui/DC.h"

class CMemDC : public CDC {
public:
  CMemDC(CDC* pDC, const CRect* pRect = nullptr, BOOL bCopyFirst = FALSE);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // Copies the picture to the target now and puts the previous bitmap back.
  void Flush();
  CMemDC* operator->() { return this; }
  operator CMemDC*() { return this; }

private:
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  CDC* m_pDC;
  CRect m_rect;
  BOOL m_bMemDC;
};
