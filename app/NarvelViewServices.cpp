// The view as the host of the pages and dialogs: the operations they call that the view does not
// already carry under the same name.
#include "app/NarvelView.h"

BOOL CNarvelView::IsConnected() const { return m_link.IsConnected(); }

void CNarvelView::QueueFrame(std::unique_ptr<CSendData> frame) { m_link.Command().Enqueue(std::move(frame)); }

void CNarvelView::PostToView(UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(message, wParam, lParam); }

CMixInPutCom* CNarvelView::GetMixPage() { return &m_pageMix; }

CGainDlg* CNarvelView::GetGainStrip() { return &m_gainStrip; }

void CNarvelView::RedrawStripArea() {
  if (m_hWnd) InvalidateRect(&m_rcArea[4], TRUE);
}
