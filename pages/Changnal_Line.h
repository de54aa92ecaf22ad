// CChangnal_Line: the curve overlay selector strip of the output page: a column of twelve buttons,
// one per channel, each switching that channel's overlay flag in g_bShowCurve; the owner page then
// redraws its graph. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "platform/gui/Dialog.h"

class COutputDlg;

class CChangnal_Line : public CDialog {
public:
  explicit CChangnal_Line(CWnd* parent = nullptr);
  ~CChangnal_Line() override;

  // The button of channel 1..12.
  CBitButton& Button(int channel);

  COutputDlg* m_pOwner = nullptr;
  CBitmap m_bmpBack;
  CBitButton m_btnCurve12, m_btnCurve11, m_btnCurve10, m_btnCurve9, m_btnCurve8, m_btnCurve7;
  CBitButton m_btnCurve6, m_btnCurve5, m_btnCurve4, m_btnCurve3, m_btnCurve2, m_btnCurve1;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnPaint();
  void OnCurveClicked(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  // Reloads the owner page so its graph draws the overlays as they now are.
  void ReloadOwner();
};
