// CDelayDlg: the delay-unit panel of the output page: three mutually exclusive unit toggles
// (milliseconds, centimetres, inches) that tell the parent with WM_DELAY_UNIT_CHANGED, and Reset,
// Lock Output and Link buttons whose clicks do nothing. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "model/AppMessages.h"
#include "platform/gui/Dialog.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

inline constexpr int DELAY_UNIT_MS = 1;
inline constexpr int DELAY_UNIT_CM = 2;
inline constexpr int DELAY_UNIT_INCH = 3;

class CDelayDlg : public CDialog {
public:
  explicit CDelayDlg(CWnd* parent = nullptr);
  ~CDelayDlg() override;

  // Each stores its flag and gives the toggle its faces for the current language.
  void SetMs(BOOL on);
  void SetMsLook(BOOL on) { SetMs(on); }
  void SetCm(BOOL on);
  void SetInch(BOOL on);
  // The three setters (they do not exclude each other), then the faces of the other buttons.
  void SetUnits(BOOL ms, BOOL cm, BOOL inch);

  BOOL IsMs() const { return m_bMs; }
  BOOL IsCm() const { return m_bCm; }
  BOOL IsInch() const { return m_bInch; }

  CWnd* m_pView = nullptr;
  CBitButton m_btnReset;
  CBitButton m_btnLink;
  CBitButton m_btnLock;
  CBitButton m_btnMs;
  CBitButton m_btnCm;
  CBitButton m_btnInch;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnMsClicked();
  void OnCmClicked();
  void OnInchClicked();
  void OnIdleButton() {}
  DECLARE_MESSAGE_MAP()

private:
  void SetToggle(CBitButton& button, BOOL& flag, BOOL on, UINT firstZh, UINT firstEn);
  void SetOtherFaces();
  void ChooseUnit(int unit);

  BOOL m_bMs = FALSE;
  BOOL m_bCm = FALSE;
  BOOL m_bInch = FALSE;
  CLanguagePicture m_back{IDB_DELAY_BACK_ZH, IDB_DELAY_BACK_EN};
};
