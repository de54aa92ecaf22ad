// CPhaseSettingDlg: the phase panel of one output: output number and role name over a background,
// the polarity as a button look and two sliders that change nothing. Shown modally by its strip.
// User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/DarkDialog.h"
#include "platform/gui/GdiObjects.h"
#include "res/ResourceStrips.h"
#include "res/SharedDrawing.h"

class CKTV_OutData;

class CPhaseSettingDlg : public CDarkDialog {
public:
  explicit CPhaseSettingDlg(CWnd* parent = nullptr);
  ~CPhaseSettingDlg() override;

  // Polarity look, and the sliders from the output's limiter attack and release.
  void Refresh();

  CWnd* m_pOwner = nullptr;
  CBitmapSlider m_sliderRelease;
  CBitmapSlider m_sliderAttack;
  CBitButton m_btnPolarity;
  int m_nIndex = 0;
  CKTV_OutData* m_pOutData = nullptr;
  CLanguagePicture m_back{IDB_PHASE_BACK_ZH, IDB_PHASE_BACK_EN};
  CString m_strName;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnDestroy() {}
  LRESULT OnSliderMessage(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

private:
  void SetPolarityLook();
};
