// CLoadSaveDlg: the stored-preset picker, six buttons named after the processor's stored presets over
// a background naming the mode. A left click recalls (mode 1) or stores (mode 0) that preset through
// the main view, a right click deletes it after a question. FLAG_PRESET_PANEL is 1 while it exists.
// User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "platform/gui/Dialog.h"

class CNarvelView;

inline constexpr int PRESET_BUTTONS = 6;
inline constexpr int PRESET_NAME_WRAP = 13;

class CLoadSaveDlg : public CDialog {
public:
  explicit CLoadSaveDlg(CNarvelView* view);
  ~CLoadSaveDlg() override;
  // 1 recall, 0 store; before the dialog is shown.
  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  // Breaks a text into lines of width bytes of the device's code page, never inside a character.
  static CString WrapName(const CString& text, int width);
  // The text preset n shows when it has no name: "场景n" or "Memoryn".
  static CString DefaultName(int n);
  BOOL PreTranslateMessage(MSG* msg) override;
  // The six buttons show the stored names the program holds (a store's name once it is written whole).
  void ShowPresetTexts();

  CBitButton m_btnClose;
  CBitButton m_btnPreset[PRESET_BUTTONS];
  CBitmap m_bmpStoreZh;
  CBitmap m_bmpStoreEn;
  CBitmap m_bmpRecallZh;
  CBitmap m_bmpRecallEn;
  int m_nMode = 1;
  int m_nNameWidth = PRESET_NAME_WRAP;
  CString m_strName;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint();
  void OnPresetButton(UINT id);
  LRESULT OnBtnRClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void LoadButtonBitmaps();
  void PlaceControls();
  CNarvelView* m_pView;
};
