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

  // Called around every change of the selected output, and on a language switch; they do nothing.
  void Activate() {}
  void Deactivate() {}
  void UpdateLanguage() {}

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
};
