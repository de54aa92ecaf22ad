// CCaptionView: the start page, a form (227) with a background picture and two skinned buttons that
// choose the work mode (1781 mode 1, 1837 mode 2). Only the main frame's start-page command opens
// it, and nothing sends that command. User-interface thread only.
#pragma once

#include "controls/xSkinButton.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/GdiObjects.h"

class CCaptionView : public CFormView {
public:
  CCaptionView();
  void OnInitialUpdate() override;

  CxSkinButton m_btnMode2;  // control 1837
  CxSkinButton m_btnMode1;  // control 1781
  const CBitmap& GetBackground() const { return m_bmpBack; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnMode1();
  void OnMode2();
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  // Gives the main window a work-mode command.
  static void SendModeCommand(UINT command);

  CBitmap m_bmpBack;
};
