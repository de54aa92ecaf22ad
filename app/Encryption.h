// CEncryption: the lock page, a borderless child of the page area without controls that shows the
// picture of a locked set in the current language in place of the output and input-mix pages.
// User-interface thread only.
#pragma once

#include "platform/gui/Dialog.h"
#include "platform/gui/GdiObjects.h"

class CEncryption : public CDialog {
public:
  explicit CEncryption(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  // The picture it paints now: 1135 in Chinese, 1136 in English.
  UINT GetShownPicture() const;

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

private:
  CBitmap m_bmpZh;
  CBitmap m_bmpEn;
};
