// CRouteMixCom: a column panel of the input-mix page, one per output. Paints its normal or its
// selected background by whether its output is the selected one, relays mouse moves to its tool tip
// and turns Ctrl+C and Ctrl+V into copy and paste notices to itself. The page constructs eight and
// gives none of them a window. User-interface thread only.
#pragma once

#include "model/AppMessages.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ToolTip.h"

class CRouteMixCom : public CDialog {
public:
  explicit CRouteMixCom(CWnd* parent = nullptr);
  ~CRouteMixCom() override;

  // Called on all eight panels just before (Deactivate) and just after (Activate) the selected output
  // changes; the panels have no window, so they draw nothing and only keep the selected output each
  // call met. The language switch calls UpdateLanguage, which does nothing.
  void Activate();
  void Deactivate();
  void UpdateLanguage() {}
  int GetActivatedFor() const { return m_nActivatedFor; }
  int GetDeactivatedFor() const { return m_nDeactivatedFor; }

  int m_nOutput = 0;
  CBitmap m_bmpNormal;
  CBitmap m_bmpSelected;
  CRect m_rcItem[9];
  CToolTipCtrl m_toolTip;
  int m_bPressed = 0;

protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

private:
  int m_nActivatedFor = -1;
  int m_nDeactivatedFor = -1;
};
