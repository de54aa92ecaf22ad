// CInPutDlg: the input-channel page: the equaliser of the input of the current source (bands 0 to 14
// shown), its EQ mode and bypass, and the processor's input-source settings with the connector panel
// embedded. The main view keeps one but never gives it a window. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "dialogs/InputSourcePeer.h"
#include "dialogs/PageMessages.h"
#include "model/AppMessages.h"
#include "pages/InMode_Dlg.h"
#include "pages/PageHost.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Menu.h"
#include "res/ResourceInput.h"

class CKTV_Data;
class CMusic_InData;
class CFilter;
class CInPutDlg;

// The input page while it has a window, else null.
extern CInPutDlg* g_pInputDlg;

class CInPutDlg : public CDialog, public IInputSourcePage {
public:
  explicit CInPutDlg(CWnd* parent = nullptr);
  ~CInPutDlg() override;

  void AttachData(CKTV_Data* data);
  void InitControls();
  void LoadInput();
  void ShowInputSource(BOOL flag);
  void ApplyEqModeLayout(int mode);
  void ApplySourceButtonLayout();
  void ApplySourceLock();
  void EnableEqControls();
  void UpdateSourceLabel();
  void UpdateAltSourceButton();
  void ClearLayoutButtons();
  void RefreshSourceButtons();
  void ApplyLanguage();
  void ShowBandBypass(BOOL bypassed, int band);
  void UpdateEqBypassButton();
  void HighlightBandLabel(int band, BOOL on);
  void SelectBand(int band);
  void HighlightEdit(int band, int field, BOOL on);
  // Rechecks the fallback source for a new source and layout; a fallback no longer allowed becomes none.
  void CheckAltSource(int source, int layout) override;
  CWnd* GetSourcePageWnd() override { return this; }

  // Handlers of the band fields and of the source settings.
  void OnFreqChanged(int band);
  void OnQChanged(int band);
  void OnGainChanged(int band);
  void OnGainSlider(int band);
  void OnBandBypass(int band);
  void OnEqBypass();
  void OnResetEq();
  void OnEqMode();
  void FocusFirstField();
  void OnSourceButton(int source);
  void SetLayout(int layout);
  void SelectSource(int source);
  void SetInputLayoutAndSource(int layout, int source);
  void OnAltSourceButton();
  void SetAltSource(int code);
  void SetHiLevelMode(int mode);
  void ClearSourceLock();
  // Lights or darkens the button of the current input source; sources 6 and up have none.
  void LightSourceButton(BOOL on);

  IPageHost* m_pView = nullptr;
  CBitButton m_btnHiLevel1Way;
  CBitButton m_btnHiLevel2Way;
  CBitButton m_btnGainLabel;
  CBitButton m_btnLayout[3];
  CBitButton m_btnEqMode;
  CBitButton m_btnResetEq;
  CBitButton m_btnEqBypass;
  CBitButton m_btnSource[6];
  CBitButton m_btnAltSource;
  CBitButton m_btnSourceLabel;
  CCFStatic m_graph;
  CFontStatic m_lblBand[INPUT_BANDS];
  CXPButton m_btnBypass[INPUT_BANDS];
  CBitmapSlider m_sldGain[INPUT_BANDS];
  CNumEdit m_editGain[INPUT_BANDS];
  CNumSpin m_spinGain[INPUT_BANDS];
  CNumEdit m_editQ[INPUT_BANDS];
  CNumSpin m_spinQ[INPUT_BANDS];
  CNumEdit m_editFreq[INPUT_BANDS];
  CNumSpin m_spinFreq[INPUT_BANDS];
  CBitmap m_bmpBackEn;
  CBitmap m_bmpBackZh;
  CKTV_Data* m_pData = nullptr;
  CMusic_InData* m_pInput = nullptr;
  CFilter* m_pBand = nullptr;
  CCFStatic* m_pGraph = nullptr;
  int m_nFreq = 0, m_nQ = 0, m_nGain = 0;
  BOOL m_bBandBypass = FALSE;
  BOOL m_bEqBypass = FALSE;
  int m_nEqMode = 0;
  CFontStatic* m_pHotLabel = nullptr;
  CNumEdit* m_pHotEdit = nullptr;
  CInMode_Dlg m_panel;
  CRect m_rcSourceBtn[6];
  CRect m_rcSliderG[INPUT_BANDS];
  CRect m_rcSlider[INPUT_BANDS];
  CRect m_rcGain[INPUT_BANDS];
  CRect m_rcFreq[INPUT_BANDS];
  CMenu m_menuAltSource;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnFieldCommand(UINT id);
  void OnBypassCommand(UINT id);
  void OnSourceCommand(UINT id);
  void OnLayoutCommand(UINT id);
  void OnAltSourceCommand(UINT id);
  void OnHiLevel1Way() { SetHiLevelMode(0); }
  void OnHiLevel2Way() { SetHiLevelMode(1); }
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlHover(WPARAM, LPARAM) { return 0; }
  LRESULT OnInputModeChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectSourceMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputSourceRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnGraphChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnGraphSelectBand(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  void MoveFocusFrom(UINT id, LPARAM key);
  LRESULT OnEditNextField(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  void DetachBandSliders();
  DECLARE_MESSAGE_MAP()

private:
  void InitBand(int i);
  void SetSourceButtonBitmaps(BOOL lockLook);
  void MoveControl(CWnd& wnd, const CRect& rc);
  CNumEdit* EditOf(int band, int field);
  void FinishBandEdit(int band, int field);
  void ShowBandValues(int band);
  void ResetEqAndReload();
  void ChangeSource(int source, BOOL reload);
  void FocusField(CNumEdit* edit);
};
