// CInMode_Dlg: the picture panel of the processor's input connectors. Shows which AUX connectors the
// current AUX layout has, lights the connector of the current input source and reports a click to its
// owner with WM_INPUT_MODE_CHOSEN; it never changes the source itself. User-interface thread only.
#pragma once

#include "controls/BtnPng.h"
#include "model/AppMessages.h"
#include "platform/gui/Dialog.h"

#include <memory>

class CInMode_Dlg : public CDialog {
public:
  explicit CInMode_Dlg(CWnd* parent = nullptr);
  ~CInMode_Dlg() override;

  void ShowLayoutButtons();
  void ShowSource();
  void TurnOffCurrent();
  void ClearHighlights();
  void RedrawButtons();
  void ShowPhoneButton(int nCmdShow) { m_btnPhone.ShowWindow(nCmdShow); }
  void ShowDigitalButton(int nCmdShow) { m_btnDigital.ShowWindow(nCmdShow); }
  // Keeps the owner's picture under the panel, so the PNG's transparent parts show it.
  void CaptureBackground(CDC* ownerDC);
  // The connector button of a template id, or null.
  CBtnPng* Button(UINT id);
  CSize GetPictureSize() const { return CSize(m_nWidth, m_nHeight); }

  CWnd* m_pOwner = nullptr;
  CBtnPng m_btnPhone;
  CBtnPng m_btnAux1Ch6;
  CBtnPng m_btnAux2Ch78;
  CBtnPng m_btnAux1Ch4;
  CBtnPng m_btnAux2Ch56;
  CBtnPng m_btnAux3Ch78;
  CBtnPng m_btnAux1;
  CBtnPng m_btnAux2;
  CBtnPng m_btnAux3;
  CBtnPng m_btnDigital;
  CBtnPng m_btnHiLevel;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnConnector(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  void LoadPictures();
  void SetOnFor(int source, int layout, bool turnOn);

  std::unique_ptr<CPngResource> m_pBack;
  int m_nHeight = 0;
  int m_nWidth = 0;
  CBitmap m_bmpBack;  // before the context, which keeps it selected
  CDC m_dcBack;
};
