// CGridDropTarget: the drop target of one grid window; drags over the grid reach the grid's own drag
// handlers, drags over any other window are refused. User-interface thread only.
#pragma once

#include "platform/gui/OleData.h"

class CGridCtrl;

class CGridDropTarget : public COleDropTarget {
public:
  // FALSE when registered already or for no grid.
  BOOL Register(CGridCtrl* grid);
  void Revoke() override;
  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  void OnDragLeave(CWnd* wnd) override;
  DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;
  BOOL IsRegistered() const { return m_bRegistered; }

private:
  bool ForGrid(const CWnd* wnd) const;

  CGridCtrl* m_pGridCtrl = nullptr;
  BOOL m_bRegistered = FALSE;
};

// The drop effect the Ctrl key chooses: copy with it, move without.
inline DROPEFFECT DropEffectForKeys(DWORD keyState) {
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
