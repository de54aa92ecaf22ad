// CMixInPutCom: the input-mix page. For the selected output it shows and edits the mix level 0..100
// of each of the sixteen input sources, keeping the output's model and its record in the live image
// in step, and asks the main view to set the matching source toggle of the output's strip. Also
// writes the default mix of a speaker role. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/AppMessages.h"
#include "pages/PageHost.h"
#include "pages/RouteMixCom.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ToolTip.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

class CKTV_Data;
class CKTV_OutData;

// The output and source of the last edit.
struct MIX_SOURCE_REF {
  int nOutput;  // 0..7
  int nSource;  // 1..16
};

inline WPARAM MixToggleParam(int output, int source) {
  return static_cast<WPARAM>((static_cast<unsigned>(source) << 16) | (static_cast<unsigned>(output) & 0xFFFFu));
}
inline int MixToggleOutput(WPARAM wParam) { return static_cast<int>(wParam & 0xFFFFu); }
inline int MixToggleSource(WPARAM wParam) { return static_cast<int>((wParam >> 16) & 0xFFFFu); }

inline constexpr int MIX_PANELS = 8;

class CMixInPutCom : public CDialog {
public:
  explicit CMixInPutCom(CWnd* parent = nullptr);
  ~CMixInPutCom() override;

  // One-time set-up after the view created the window and set m_pView and m_pData.
  void InitPage();
  // Makes the selected output the page's and shows its levels; FALSE when a level was refused.
  BOOL LoadFromImage();
  void UpdatePanels();
  // Switches the rows between the editing and the display look for one input configuration.
  void LayoutByType(int type);
  // Writes the default mix of a speaker role 0..24 into output 0..7 (model, image and rows).
  void SetDefaultMix(int output, int role);

  // The page's state, for the view and for tests.
  int GetLevel(int source) const { return m_nLevel[source - 1]; }
  const MIX_SOURCE_REF& GetMixRef() const { return m_MixRef; }
  CKTV_OutData* GetOutData() const { return m_pOutData; }

  IPageHost* m_pView = nullptr;
  CKTV_Data* m_pData = nullptr;
  CKTV_OutData* m_pOutData = nullptr;
  MIX_SOURCE_REF m_MixRef{0, 0};
  CBitmapSlider m_barLevel[MIX_SOURCES];
  CStatic m_stLevel[MIX_SOURCES];
  CBitButton m_btnMinus[MIX_SOURCES];
  CBitButton m_btnPlus[MIX_SOURCES];
  CNumSpin m_spinLevel[MIX_SOURCES];
  CBitmapSlider m_sliderLevel[MIX_SOURCES];
  CNumEdit m_editLevel[MIX_SOURCES];
  CBitButton m_btnSource[MIX_SOURCES];
  // Only the background of the language shown is ever held; the page's other backgrounds
  // are never drawn, so they are never loaded.
  CLanguagePicture m_back{IDB_MIX_BACK_ZH, IDB_MIX_BACK_EN};
  CToolTipCtrl m_toolTip;
  int m_nValue = 0;
  int m_nLevel[MIX_SOURCES] = {};
  CRouteMixCom m_RouteMix[MIX_PANELS];

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLevelEdit(int source);
  void OnLevelSpin(int source);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  void OnLevelMinus(int source);
  void OnLevelPlus(int source);
  LRESULT OnMixLevelChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixRowFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixOutputClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNextField(WPARAM wParam, LPARAM lParam);
  void FocusPrevField(int source);
  void FocusNextField(int source);
  BOOL IsRowOnPage(int source);
  void FocusRowFrom(int source, int direction);
  DECLARE_MESSAGE_MAP()

private:
  void SetUpRow(int source);
  void SetUpToolTips();
  // The row's bar, label, model and image follow a level; the last steps every edit shares.
  void ShowOnBarAndLabel(int source, int level);
  void FinishEdit(int source, int level);
  void StepLevel(int source, int delta);
  void WriteImageLevel(int output, int source, int level);
  // Source 1..16 whose row control (of any kind) has this id; 0 for none.
  static int SourceOfId(int id, int MixRowIds::*member);
};
