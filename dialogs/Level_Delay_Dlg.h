// CLevel_Delay_Dlg: the level and delay page: the master level, the input-source rows with their
// levels, each output's level, on/off, polarity, role and meter, and every output's delay at its
// speaker position on the car picture with the group links. Its owner sets the view and the model
// before creating it from template 522 and calls LoadPage, ApplyLanguage and RefreshSources after.
// User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "dialogs/DialogHost.h"
#include "dialogs/InputSourcePeer.h"
#include "platform/gui/Dialog.h"
#include "res/ResourceLevelDelay.h"

class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;

// The delay unit of the page: 1 milliseconds, 2 centimetres, 3 inches; it outlives the page.
extern int g_nLDDelayUnit;

// The page-relative template rectangles of one source row.
struct INPUT_ROW_RECTS {
  CRect rcSlider;
  CRect rcField;
  CRect rcButton;
};

// The delay controls an output uses for its speaker role; all empty while it has no role.
struct OUT_DELAY_CTL {
  CNumEdit* pField = nullptr;
  CNumSpin* pSpin = nullptr;
  CBtnPng* pPicture = nullptr;
};

// Where the delay of a speaker role is shown: field index 0..14, position picture id, first image.
struct LD_ROLE_PLACE {
  int field;
  int picture;
  UINT image;
};
// By role code 0..24; role 0 has none (field -1).
const LD_ROLE_PLACE& LevelDelayRolePlace(int role);

// A static that shows one PNG image at its top left corner (the left/right link picture).
class CPngPicture : public CStatic {
public:
  void SetImage(UINT id);
  UINT GetImageId() const { return m_nImageId; }

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  CPngResource m_png;
  UINT m_nImageId = 0;
};

class CLevel_Delay_Dlg : public CDialog {
public:
  static constexpr int NAV_COUNT = 30;

  explicit CLevel_Delay_Dlg(CWnd* parent = nullptr);
  ~CLevel_Delay_Dlg() override;

  // What the owner calls.
  void LoadPage();
  void ApplyLanguage();
  void RefreshSources();
  void UpdateMeters();
  void ClearMeters();
  void EnsureEditFocus();
  void SelectOutput(int output);
  void SelectOutputIfChanged(int output);
  void SetDelayUnit(int unit);

  // Levels and sources.
  void OnMasterLevel();
  void OnMasterOnOff();
  void OnInputLevelField(int row);
  void OnInputLevelSlider(int row);
  void SelectSource(int source);
  void OnOutputLevelField(int output);
  void OnOutputLevelSlider(int output);
  void OnOutputOnOff(int output);
  void OnOutputPolarity(int output);
  void RefreshLinkedLevels(int output);
  void ApplyOnOffToGroup(int output, BOOL noLight);
  void LayoutSourceRows();
  void ShowExtraSourceRows();
  void ShowOutputColumns();
  void LoadSourceButtonImages();
  void SetSourceButtonImages(bool automatic);
  void ClearAutoSource();

  // Delays.
  void AssignDelayControls(int role, int output);
  void OnDelayField(int field);
  void StepDelay(int output, int step);
  void ShowGroupLinks();
  void OnGroupLink(int id);
  void SetGroupFieldsReadOnly(const int* members, BOOL readOnly);
  void OnPositionPicture(int id);
  void LightPositionPicture(int output, BOOL on);
  void OnFieldFocused(int id);

  int GetSelOutput() const { return m_nSelOutput; }
  const OUT_DELAY_CTL& GetOutDelayCtl(int output) const { return m_OutDelayCtl[output]; }
  const int* GetNavOrder() const { return m_NavOrder; }

  IDialogHost* m_pView = nullptr;
  CKTV_Data* m_pData = nullptr;

  CBtnPng m_btnGroupLink[LD_GROUP_LINKS];
  CBitButton m_btnPlaceholder[OUTPUT_CHANNELS];
  CPngPicture m_stLRLink;
  CBitButton m_btnMasterOnOff;
  CBitButton m_btnSource[LD_SOURCE_ROWS];
  CBitButton m_btnRole[OUTPUT_CHANNELS];
  CSLamp m_meter[OUTPUT_CHANNELS];
  CBitButton m_btnUnit[3];
  CNumSpin m_spinDelay[LD_DELAY_FIELDS];
  CNumEdit m_editDelay[LD_DELAY_FIELDS];
  CBtnPng m_btnPosition[LD_POSITIONS];
  CBitButton m_btnOnOff[OUTPUT_CHANNELS];
  CBitButton m_btnPolarity[OUTPUT_CHANNELS];
  CNumEdit m_editOut[OUTPUT_CHANNELS];
  CNumSpin m_spinOut[OUTPUT_CHANNELS];
  CBitmapSlider m_sliderOut[OUTPUT_CHANNELS];
  CNumEdit m_editSource[LD_SOURCE_ROWS];
  CNumSpin m_spinSource[LD_SOURCE_SPINS];
  CBitmapSlider m_sliderSource[LD_SOURCE_ROWS];
  CNumEdit m_editMaster;
  CNumSpin m_spinMaster;
  CBitmapSlider m_sliderMaster;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnPaint();
  void OnDestroy();
  void OnSourceCommand(UINT id) { SelectSource(static_cast<int>(id) - IDC_LD_SRC_BUTTON); }
  void OnInputLevelCommand(UINT id);
  void OnOutputLevelCommand(UINT id);
  void OnOnOffCommand(UINT id) { OnOutputOnOff(static_cast<int>(id) - IDC_LD_OUT_ONOFF); }
  void OnPolarityCommand(UINT id) { OnOutputPolarity(static_cast<int>(id) - IDC_LD_OUT_POLARITY); }
  void OnDelayCommand(UINT id);
  void OnUnitCommand(UINT id);
  void OnPositionCommand(UINT id) { OnPositionPicture(static_cast<int>(id)); }
  void OnGroupLinkCommand(UINT id) { OnGroupLink(static_cast<int>(id)); }
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnCtrlHover(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpinDelayStep(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputSourceRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnSourceButtonsCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void SetupControls();
  void SetupMasterAndSources();
  void SetupOutputColumns();
  void SetupPositionPictures();
  void SetupDelayFields();
  void RememberSourceRows();
  void LoadLevels();
  void LoadDelays();
  void LightSourceButtons(int source);
  void ShowSourceRow(int row, BOOL show);
  void MoveSourceRow(int row, int place);
  void ApplySliderMove(UINT id, BOOL moved);
  void SetMasterLevel(int value);
  void ApplyOutputLevel(int output, int value, BOOL fromSlider);
  void FocusNavField(int place, int direction);
  int NavPlace(int id) const;
  BOOL Ready() const { return m_pData && m_pView; }
  CKTV_OutData* Output(int output) const;
  CMusic_InData* Input(int row) const;
  CBtnPng* GroupLinkButton(int id);
  CBtnPng* PositionPicture(int id);

  CBitmap m_bmpBackEn;
  CBitmap m_bmpBackZh;
  int m_nSelOutput = -1;
  // The selected output's picture is lit; a dropped selection keeps the output but not the light.
  BOOL m_bSelectionLit = FALSE;
  INPUT_ROW_RECTS m_rcRows[LD_SOURCE_ROWS];
  int m_NavOrder[NAV_COUNT] = {};
  OUT_DELAY_CTL m_OutDelayCtl[OUTPUT_CHANNELS];
};
