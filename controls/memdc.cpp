/*
 * Implements the off-screen painting context. The constructor either builds a compatible memory
 * context and bitmap over the area, or, for a printer, borrows the target's own handles. Flush and
 * the destructor then either copy the bitmap back or clear the borrowed handles. Both steps use
 * helpers that the reduced context shares.
 */
#include "controls/memdc.h"

#include "controls/mymemdc.h"

#include <cassert>

CMemDC::CMemDC(CDC* pDC, const CRect* pRect, BOOL bCopyFirst) : m_pDC(pDC) {
  assert(pDC != nullptr);
  m_bMemDC = !pDC->IsPrinting();
  if (pRect) m_rect = *pRect;
  else pDC->GetClipBox(&m_rect);
  if (m_bMemDC) {
    CreateCompatibleDC(pDC);
    // The bitmap is sized in device pixels, so the logical area is converted before it is created
    // and converted back afterwards for the window origin.
    pDC->LPtoDP(&m_rect);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetMapMode(pDC->GetMapMode());
    SetWindowExt(pDC->GetWindowExt());
    SetViewportExt(pDC->GetViewportExt());
    pDC->DPtoLP(&m_rect);
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = pDC->m_bPrinting;
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
  }
  if (bCopyFirst) {
    BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
  } else {
    FillSolidRect(&m_rect, pDC->GetBkColor());
  }
}

void CopyMemDCToTarget(CDC& mem, CDC* target, const CRect& area, CBitmap* picture, CBitmap* previous) {
  mem.SelectObject(picture);
  // The source offset equals the destination offset because each memory context sets its window
  // origin to the area's top-left corner.
  target->BitBlt(area.left, area.top, area.Width(), area.Height(), &mem, area.left, area.top, SRCCOPY);
  if (previous) mem.SelectObject(previous);
}

void ReleasePrinterHandles(CDC& mem) {
  mem.m_hDC = nullptr;
  mem.m_hAttribDC = nullptr;
}

void CMemDC::Flush() {
  if (m_bMemDC) CopyMemDCToTarget(*this, m_pDC, m_rect, &m_bitmap, m_oldBitmap);
}

CMemDC::~CMemDC() {
  if (m_bMemDC) Flush();
  else ReleasePrinterHandles(*this);
}
