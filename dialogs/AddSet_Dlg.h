// CAddSet_Dlg: the borderless preset quick panel. It connects, recalls one of ten stored presets,
// switches the language and, after the access code, ends with IDOK (m_bAccess 1). It works through
// the main view. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "dialogs/DialogHost.h"
#include "platform/gui/Dialog.h"

class CAddSet_Dlg : public CDialog {
public:
  explicit CAddSet_Dlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The host the panel works through; the main view unless set.
  void SetView(IDialogHost* view) { m_pView = view; }

  int m_bAccess = 0;
  int m_nCurPreset = 0;
  int m_nPageFlag = 0;  // 1 preset page, 0 main page

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnPreset(UINT id);
  void OnConnect();
  void OnShowPresets();
  void OnBack();
  void OnLanguage();
  void OnSettings();
  void OnMinimise();
  void OnClose();
  LRESULT OnDeviceBlocksRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

private:
  void SetLanguageBitmaps();
  void ShowPage(int page);
  void MarkPreset(int index);
  CBitButton& Preset(int index) { return m_btnPreset[index]; }

  CBitButton m_btnPreset[10];  // presets 1..10 (controls 2822..2831)
  CBitButton m_btnShowPresets;
  CBitButton m_btnBack;
  CBitButton m_btnSettings;
  CBitButton m_btnMinimise;
  CBitButton m_btnLanguage;
  CBitButton m_btnConnect;
  CBitButton m_btnClose;
  CBitmap m_bmpPresetsZh;
  CBitmap m_bmpPresetsEn;
  CBitmap m_bmpMain;
  IDialogHost* m_pView = nullptr;
};
