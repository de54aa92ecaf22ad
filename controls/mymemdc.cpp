/*
 * Builds the reduced memory context over the target's clip box, or borrows a printer's handles,
 * and on destruction copies the picture back or clears those handles through the shared helpers.
 */
#include "controls/mymemdc.h"

#include <cassert>

CMyMemDC::CMyMemDC(CDC* pDC) : m_pDC(pDC) {
  assert(pDC != nullptr);
  m_bMemDC = !pDC->IsPrinting();
  if (m_bMemDC) {
    pDC->GetClipBox(&m_rect);
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = pDC->m_bPrinting;
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
  }
}

CMyMemDC::~CMyMemDC() {
  if (m_bMemDC) CopyMemDCToTarget(*this, m_pDC, m_rect, &m_bitmap, m_oldBitmap);
  else ReleasePrinterHandles(*this);
}
