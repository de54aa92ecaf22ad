// CVersionDlg: the version dialog: the software version and the version the processor reported, in the
// current language. User-interface thread only.
#pragma once

#include "controls/HyLink.h"
#include "controls/TransparentStatic.h"
#include "controls/DarkDialog.h"

// Static that shows one of the program's bitmaps at its own size.
class CPictureStatic : public CStatic {
public:
  explicit CPictureStatic(UINT bitmapId) : m_nBitmapId(bitmapId) {}
  void OnPaint();

protected:
  DECLARE_MESSAGE_MAP()

private:
  UINT m_nBitmapId;
};

class CVersionDlg : public CDarkDialog {
public:
  explicit CVersionDlg(CWnd* parent = nullptr);

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnQuit();
  void OnHelpButton() {}

protected:
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

private:
  CPictureStatic m_picture;
  CHyLink m_webLink;
  CTransparentStatic m_notice;
  CButton m_btnHelp;
  CTransparentStatic m_softVersion;
  CTransparentStatic m_deviceVersion;
  CTransparentStatic m_emptyLine;
  CButton m_btnQuit;
};
