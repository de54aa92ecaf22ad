/*
 * Forwards the OLE drag callbacks to the one grid it was registered for, comparing window handles
 * so drags over any other window get DROPEFFECT_NONE or FALSE. OnDragScroll answers with the
 * Ctrl-key effect and does no scrolling.
 */
#include "grid/GridDropTarget.h"

#include "grid/GridCtrl.h"

#include <QDebug>

BOOL CGridDropTarget::Register(CGridCtrl* grid) {
  // A second Register without Revoke is refused, keeping the first grid.
  if (m_bRegistered || !grid) return FALSE;
  m_pGridCtrl = grid;
  // m_pGridCtrl is set even when registration fails; m_bRegistered records the result.
  m_bRegistered = COleDropTarget::Register(grid);
  return m_bRegistered;
}

void CGridDropTarget::Revoke() {
  m_bRegistered = FALSE;
  COleDropTarget::Revoke();
}

bool CGridDropTarget::ForGrid(const CWnd* wnd) const {
  return m_pGridCtrl && wnd && wnd->GetSafeHwnd() == m_pGridCtrl->GetSafeHwnd();
}

DROPEFFECT CGridDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) {
  qDebug("In CGridDropTarget::OnDragEnter");
  return ForGrid(wnd) ? m_pGridCtrl->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CGridDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) {
  return ForGrid(wnd) ? m_pGridCtrl->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

BOOL CGridDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  qDebug("In CGridDropTarget::OnDrop");
  return ForGrid(wnd) ? m_pGridCtrl->OnDrop(data, effect, point) : FALSE;
}

void CGridDropTarget::OnDragLeave(CWnd* wnd) {
  qDebug("In CGridDropTarget::OnDragLeave");
  if (ForGrid(wnd)) m_pGridCtrl->OnDragLeave();
}

DROPEFFECT CGridDropTarget::OnDragScroll(CWnd* wnd, DWORD keyState, CPoint) {
  return ForGrid(wnd) ? DropEffectForKeys(keyState) : DROPEFFECT_NONE;
}
