// CGainDlg: the master gain strip at the top of the main window: the master level field, its slider
// and the mute button. Reports every level change to its parent (the main view) with
// WM_MASTER_LEVEL_CHANGED; the mute button writes the master-enable byte of system item 5 itself.
// User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/AppMessages.h"
#include "pages/DelayDlg.h"
#include "pages/PageHost.h"
#include "platform/gui/Dialog.h"

class CKTV_Data;


class CGainDlg : public CDialog {
public:
  explicit CGainDlg(CWnd* parent = nullptr);
  ~CGainDlg() override;

  void SetBackground(UINT id);
  // The hover picture is not used: the list shows the normal one in both looks.
  void SetComboBitmaps(UINT normalId, UINT hoverId);
  void AddComboItem(LPCSTR text);
  void SetComboSel(int index);
  int GetComboSel() const;
  void ResetCombo();
  void SetSliderChannelBitmap(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y);
  void SetSliderThumbBitmap(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y);
  void SetSliderThumbDisabled(UINT id);
  void SetSliderRange(int min, int max, BOOL redraw);
  int GetLevel() const;
  void SetLevel(int level);
  // The view swaps the background itself.
  void ApplyLanguage() {}

  // Step-and-report helpers the strip offers beside its buttons and slider. Each reports as they do:
  // the spin takes the level first, and a refused level queues the change notice instead.
  // Steps by the strip window's own id: the plus button's id up, the minus button's down, within range;
  // any other id (the view creates the strip without one) does nothing.
  void StepByOwnId();
  // Reports the slider's position.
  void ReportSliderLevel();
  // Steps up or down without keeping to the range first: a level beyond it asks the spin's range
  // question.
  void StepUnclamped(BOOL up);
  // Reports the level of the last step again.
  void ReportLastLevel();

  IPageHost* m_pView = nullptr;
  CKTV_Data* m_pModel = nullptr;
  // The output page whose delay and high-pass fields the arrow keys reach; set by the view.
  CWnd* m_pOutputPage = nullptr;
  CBitButton m_btnMinus;
  CBitButton m_btnPlus;
  CBitButton m_btnMute;  // on = muted
  CNumEdit m_editLevel;
  CNumSpin m_spinLevel;
  CBitmapSlider m_sliderLevel;
  CComBoxBtn m_btnUnit;
  CBitmap m_bmpBack;
  int m_nLevel = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnLevelCommand();
  void OnMinus();
  void OnPlus();
  void OnMute();
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNextField(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void StepLevel(int delta, bool clamp = true);
  // The spin takes the level first; a refused level queues the change notice and reports nothing.
  BOOL GiveSpin(int level);
  void ReportLevel(int level);
  void FocusOutputField(int id);
};
