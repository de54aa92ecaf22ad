// CAdv_Seting: the "Advanced" dialog: the Wi-Fi module's address and port with apply and reset, the
// outputs with their speaker roles and link marks, the limiter of the selected output beside its
// transfer graph, the noise threshold, raw bytes of the input-source and system items, the alternate
// input source and the Line_Set choice. Nothing in the program constructs it; while its window
// exists g_pAdvSetDlg points to it. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/FontStatic.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/DialogHost.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/IPAddressCtrl.h"
#include "platform/gui/Menu.h"

class CKTV_Data;
class CKTV_OutData;

// A drop-down box whose press opens the alternate-source menu of its parent instead of its list.
class CAdv_ComBox : public CComboBox {
protected:
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CAdv_Seting : public CDialog {
public:
  explicit CAdv_Seting(CWnd* parent = nullptr);
  ~CAdv_Seting() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Called by the view through g_pAdvSetDlg.
  void LoadValues();
  void UpdateAltSourceButton();
  void EnableWifiReset(BOOL enable);
  void ShowNetworkAddress();

  IDialogHost* m_pView = nullptr;
  CKTV_Data* m_pData = nullptr;
  int m_nPort = 10;
  int m_nCurChannel = 0;
  int m_nEditOrder[10] = {};

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSourceByte5();
  void OnSourceByte6();
  void OnSourceByte7();
  void OnSystemByte2();
  void OnNoiseThreshold();
  void OnLimiterLevel();
  void OnLimiterVpp();
  void OnLimiterAttack();
  void OnLimiterRelease();
  void OnAltSourceButton();
  void OnUpdateAltSource(CCmdUI* ui);
  void OnApplyAddress();
  void OnWifiReset();
  void OnPortChange();
  void OnPortKillFocus();
  void OnAddressChanged(NMHDR* nm, LRESULT* result);
  void OnChannelListClick(NMHDR* nm, LRESULT* result);
  void OnLineSet();
  void OnPaint();
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlHover(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMessage(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

private:
  void SetupFields();
  void SetupChannelList();
  void ApplyLanguage();
  void InitValues();
  void LoadSharedValues();
  void EnableSourceByte5();
  void SetAltSource(int n);
  void ShowChannelMap();
  void SelectChannel(int row);
  void UnmarkChannel();
  void MarkChannel();
  void MarkGroupMates(BOOL mark);
  // The address control holds a whole dotted IPv4 address; nothing else may become the module's address.
  BOOL AddressIsWhole() const;
  void LoadChannelLimiter();
  void ClearLevelHighlights();
  int EditIndex(int id) const;
  void FocusPrevEdit(int id);
  void FocusNextEdit(int id);
  void FocusEdit(int id);
  void FocusEditFrom(int index, int step);
  void StoreSourceByte(int index, CNumSpin& spin, int& copy);

  CFontStatic m_stDescription;
  CBitButton m_btnLineSet;
  CAdv_ComBox m_cbSource;
  CNumSpin m_spSrc7;
  CNumEdit m_edSrc7;
  CNumSpin m_spSrc6;
  CNumEdit m_edSrc6;
  CBitButton m_btnWifiReset;
  CNumEdit m_edNoise;
  CNumSpin m_spNoise;
  CCOM_EXT_LIMStatic m_graph;
  CNumSpin m_spLevel;
  CNumSpin m_spRelease;
  CNumSpin m_spAttack;
  CNumEdit m_edLevel;
  CNumEdit m_edRelease;
  CNumEdit m_edAttack;
  CNumSpin m_spVpp;
  CNumEdit m_edVpp;
  CListCtrlCl m_lstChannels;
  CBitButton m_btnApply;
  CNumEdit m_edPort;
  CIPAddressCtrl m_ipAddress;
  CBitButton m_btnCancel;
  CNumSpin m_spSrc5;
  CNumSpin m_spSys2;
  CNumEdit m_edSrc5;
  CNumEdit m_edSys2;
  CBitButton m_btnAltSource;
  CKTV_OutData* m_pCurOut = nullptr;
  int m_nSys2 = 0, m_nSrc5 = 0, m_nSrc6 = 0, m_nSrc7 = 0;
  CBitmap m_bmpBackEn;
  CBitmap m_bmpBackZh;
  CString m_strLink;
  CString m_strEdit;
  int m_nThreshold = 0, m_nAttack = 0, m_nRelease = 0;
  int m_nNoise = 0;
  CMenu m_menuSource;
  CString m_strDescription;
};

// The advanced dialog while its window exists, else null.
extern CAdv_Seting* g_pAdvSetDlg;
