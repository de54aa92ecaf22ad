// COutputDlg: the output page (dialog 136). Shows and edits the selected output: its 31 equaliser
// bands, its crossover, level, delay, polarity and on/off, beside the response graph; changes go into
// the model through its setters and the link worker sends them. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "dialogs/JoDeSet_Dlg.h"
#include "dialogs/PageMessages.h"
#include "model/AppMessages.h"
#include "pages/Changnal_Line.h"
#include "pages/DelayDlg.h"
#include "pages/GainDlg.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/PageHost.h"
#include "pages/RouteMixCom.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ToolTip.h"
#include "res/ResourceOutputPage.h"
#include "res/SharedDrawing.h"

#include <vector>

class CKTV_Data;
class CKTV_OutData;
class CFilter;

// One flag per output: set by every edit the page makes on that output; the strips' group logic
// reads and clears it.
extern int g_bOutputEdited[OUTPUT_CHANNELS];
// Display unit of the delay fields: 0 ms, 1 cm, 2 inch.
extern int g_nDelayUnit;

class COutputDlg : public CDialog, public CLinkMaskHost {
public:
  // Field kinds of HighlightField.
  enum { FIELD_FREQ = 0, FIELD_Q = 1, FIELD_GAIN = 2 };
  // Graph points beyond the bands.
  enum { POINT_HIGH_PASS = 31, POINT_LOW_PASS = 32 };
  static constexpr COLORREF LABEL_COLOUR = RGB(147, 156, 171);
  static constexpr COLORREF LABEL_HIGHLIGHT = RGB(7, 115, 211);

  explicit COutputDlg(CWnd* pParent = nullptr);
  ~COutputDlg() override;

  BOOL ShowWindow(int nCmdShow) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  // Binding, loading and language (the view).
  void BindData(CKTV_Data* pData);
  void ApplyLanguage();
  BOOL LoadChannel();
  void LoadEq();
  BOOL Refresh();
  void LoadCrossover();
  void SelectOutput(int nOutput);
  void ShowSourceIndicator(int nSource);
  void UpdateSourceIndicator();
  void SetOutputOn(int nOutput, int nOn);
  void SetOutputPolarity(int nOutput, int nPolarity);

  // Speaker-position buttons (roles 1..24; other roles are ignored).
  void UpdateSpeakerButtons();
  void ShowSpeakerButton(int nRole, BOOL bOn, int nOutput);
  void HideSpeakerButton(int nRole);
  // The speaker-position buttons' tips: each names its role in the current language.
  void SetSpeakerTips();
  const CToolTipCtrl& GetSpeakerTips() const { return m_tipSpeakers; }
  void SetSpeakerButtonOn(int nRole, BOOL bOn);
  void SetSpeakerButtonVisible(int nRole, BOOL bShow);
  void DeselectGroupOf(int nOutput);
  void SelectGroupOf(int nOutput);
  void SetOutputRole(int nOutput, int nRole);
  // Link groups: switching a group off and on around a copy, the copy, the strip records.
  void SwitchGroupForCopy(int nOutput, BOOL bOff);
  // Every other member of nOutput's group takes its settings in the model, checked with nOutput;
  // returns the outputs whose blocks must go: nOutput when it was brought into range, then the copies.
  std::vector<int> CopyOutputToGroup(int nOutput);
  void RefreshGroupStrips(int nOutput, int nMask);
  BOOL IsOutputLinked(int nOutput) const;
  void ShowGroupMarks(BOOL bShow);
  int ShowMessage(LPCSTR text, LPCSTR caption, UINT type);
  // Calls of the view after a preset load, in the left/right link and on Tab.
  void CheckLockAfterLoad();
  void SyncLinkedPairs(int nDirection);
  void FocusFirstBandEdit();
  void FocusNextField(int nId);
  void FocusPrevField(int nId);

  // Helpers of the loads and handlers.
  void ShowBandBypass(BOOL bBypassed, int nBand);
  void UpdateGeqThumbs();
  void SetEqModeView(int nMode);
  void HighlightBandLabel(int nBand, BOOL bOn);
  void SelectBandLabel(int nBand);
  void HighlightField(int nBand, int nKind, BOOL bOn);
  void ClearBandSelection();
  void FillHpfSlopeList();
  void UpdateAllBypassButton();
  void UpdateGroupLinkState();
  void SetGroupLinkState(int) {}
  void UpdateDelayEditsReadOnly();

  // Crossover group copies.
  void CopyHpfTypeToGroup();
  void CopyHpfSlopeToGroup();
  void CopyHpfFreqToGroup();
  void CopyLpfTypeToGroup();
  void CopyLpfSlopeToGroup();
  void CopyLpfFreqToGroup();

  // Routines nothing calls.
  void ShowPanelPicture(BOOL bFirst);
  void ReadOnFlags();
  void LoadFieldDelay();
  void ToggleOutputOn(int nOutput);
  void SetOutputLevel(int nOutput, int nLevel);
  void ApplyMasterLevel();
  // Output nOutput's mix level of source 1 to 6: the page's stored level of that source when on, 0 when off.
  void SetMixLevel1(int nOutput, BOOL bOn) { SetStoredMixLevel(1, nOutput, bOn); }
  void SetMixLevel2(int nOutput, BOOL bOn) { SetStoredMixLevel(2, nOutput, bOn); }
  void SetMixLevel3(int nOutput, BOOL bOn) { SetStoredMixLevel(3, nOutput, bOn); }
  void SetMixLevel4(int nOutput, BOOL bOn) { SetStoredMixLevel(4, nOutput, bOn); }
  void SetMixLevel5(int nOutput, BOOL bOn) { SetStoredMixLevel(5, nOutput, bOn); }
  void SetMixLevel6(int nOutput, BOOL bOn) { SetStoredMixLevel(6, nOutput, bOn); }

  // The page's own mix levels of sources 1 to 6; nothing stores one, so they stay 0.
  int m_nStoredMix[6] = {};

  // Link mask of output i (bit j: output j is edited together with output i), kept in strip record i.
  int GetLinkMask(int i) const override { return m_routeStrips[i].m_nLinkMask; }
  void SetLinkMask(int i, int mask) override { m_routeStrips[i].m_nLinkMask = mask; }
  CWnd* GetLinkMaskWnd() override { return this; }
  // The hidden delay-unit panel (for tests).
  CDelayDlg& GetDelayPanel() { return m_dlgDelay; }
  // The mute button (1001): the view switches it off when a level switches the output on.
  CBitButton& GetMuteButton() { return m_btnMute; }
  // The response graph, for the view's redraws.
  CCFStatic& GetGraph() { return m_graph; }
  // Select state of the strip record of output i.
  BOOL IsStripSelected(int i) const { return m_routeStrips[i].m_btnTitle.IsOn(); }

  IPageHost* m_pView = nullptr;
  CKTV_Data* m_pData = nullptr;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

  // Frame.
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnDestroy();
  void DetachBandSliders();
  void SetStoredMixLevel(int nSource, int nOutput, BOOL bOn);
  LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);

  // Crossover.
  void OnHpfType();
  void OnHpfSlope();
  void OnHpfFreq();
  void OnLpfType();
  void OnLpfSlope();
  void OnLpfFreq();

  // Equaliser bands.
  void OnBandFreq(UINT nId);
  void OnBandQ(UINT nId);
  void OnBandGain(UINT nId);
  void OnBandBypass(UINT nId);
  void OnAllBypass();
  void OnEqModeButton();
  void OnResetEqButton();
  LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnGraphChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnGraphSelectBand(WPARAM wParam, LPARAM lParam);
  LRESULT OnGraphKillFocus(WPARAM, LPARAM) { return 0; }
  LRESULT OnCtrlHover(WPARAM, LPARAM) { return 0; }

  // Delay, level, polarity and on/off.
  void OnGroupDelayEdit();
  void OnGroupDelaySpin();
  void OnDelayUnitSelect();
  LRESULT OnDelayUnitChanged(WPARAM wParam, LPARAM lParam);
  void OnOutputLevel();
  void OnLevelSpin();
  void OnOutputOnOff();
  void OnPolarity();
  void OnDelayMs();
  void OnDelayCm();
  void OnDelayInch();
  LRESULT OnSpinDelayStep(WPARAM wParam, LPARAM lParam);
  void OnAngleEdit();
  void OnAngleSpin();
  void OnFrequencyEdit();
  void OnFrequencySpin();
  void OnShowPage2();

  // Speaker positions, link groups and keyboard.
  void OnSpeakerButton(UINT nId);
  void OnHpfListSelect();
  void OnLpfListSelect();
  LRESULT OnLinkGroupsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNextField(WPARAM wParam, LPARAM lParam);
  LRESULT OnCopyOutput(WPARAM wParam, LPARAM lParam);

private:
  void InitControls();
  void InitLimiterFields();
  void InitLevelControls();
  void InitDelayControls();
  void InitCrossoverControls();
  void InitFrequencyLists();
  void InitBandRows();
  void InitSpeakerButtons();
  void SetPolarityBitmaps(BOOL bChinese);
  void SetOnOffBitmaps(BOOL bChinese);
  void SetBypassBitmaps(BOOL bChinese);
  void SetEqButtonBitmaps(BOOL bChinese);
  void FillCrossoverLists(BOOL bChinese);
  CBtnPng* SpeakerButton(int nId);
  CBtnPng* RoleButton(int nRole);
  void MoveToCentreHome(CBtnPng& button, int nHome);
  void CopyOutputChannel(int nFrom, int nTo);
  // Queues the output's whole block while a link is open.
  void QueueOutputBlock(int nOutput);
  BOOL IsGeqMode() const;
  void FocusField(int nId, int nBand);
  void FocusMasterLevel();
  void FillDelayUnitList(BOOL bChinese);
  void ReapplyDelayUnits();

  // Loads; each fills all its controls and returns FALSE when a value was refused (the change notice
  // is queued then).
  BOOL Accept(CNumSpin& spin, int value);
  BOOL LoadSpin(CNumSpin& spin, int& value);
  void LoadEqState();
  BOOL LoadBandRows();
  BOOL LoadCrossoverControls();
  BOOL LoadLevelDelayAndLimiter();
  void LoadPolarityAndOnOff();

  // The selected output, fetched again from the model.
  CKTV_OutData* CurOut();
  CFilter* CurBand(int nBand);
  // Every other output of the selected output's link group, in output order.
  std::vector<CKTV_OutData*> GroupMembers() const;
  void MarkEdited();

  // Crossover.
  void ApplyXoverType(BOOL bHigh);
  void ApplyXoverSlope(BOOL bHigh);

  // Bands.
  void FinishBandEdit(int nBand, int nField);
  void ApplyBandGain(int nBand, int nGain);
  void ApplyBandSlider(int nBand);
  void ApplySlider(int nId, BOOL bMoved);
  void ApplyGraphEdit(int nPoint);
  void ApplyGraphBand(int nBand, BOOL bReleased);
  void ApplyGraphCrossover(int nPoint, BOOL bReleased);
  void CopyBandToGroup(int nBand);
  // The selected output's equaliser switched (all bands bypassed or not) shown and sent with its group's.
  void SendBypassAll(BOOL all);
  void ReloadBandsAfterBypassAll(BOOL bAll);
  void SendGroupEqBypass(BOOL bAll);
  void FocusAfterRelease(CWnd& field, BOOL bReleased);
  void HighlightCrossoverField(CNumEdit& field);

  // Delay and level.
  void ApplyGroupDelay(int nValue, BOOL bFromEdit);
  void ApplyDelayTriple(int nSource);
  void StepOutputDelay(int nOutput, int nStep, int nSpinId);
  void ApplyLevelSlider(BOOL bMoved);
  void ApplyLevel2Slider(BOOL bMoved);
  void ApplyLimiterAttack(int nValue);
  void ApplyLimiterRelease(int nValue);
  void SetDelayDisplayType(int nType);

  // Controls, in the order of the page's template binding.
  CBtnPng m_btnSpeaker[OUT_SPEAKER_BUTTONS];
  CStatic m_stTitle;
  CStatic m_stDelayMarker;
  CStatic m_stPanelA;
  CStatic m_stPanelB;
  CBitButton m_btnLanguage;
  CComBoxBtn m_lstFreqA;
  CComBoxBtn m_lstFreqB;
  CBitButton m_btnPage2;
  CBitButton m_btnSource;
  CComBoxBtn m_lstDelayUnit;
  CNumSpin m_spinDelayUnit[3];  // ms, cm, inch
  CNumEdit m_editDelayUnit[3];
  CNumSpin m_spinLevel2;
  CNumEdit m_editLevel2;
  CBitmapSlider m_sliderLevel2;
  CCFStatic m_graph;
  CXPButton m_btnEqReset;
  CXPButton m_btnEqMode;
  CNumSpin m_spinBandFreq[OUT_BANDS];
  CNumEdit m_editBandFreq[OUT_BANDS];
  CXPButton m_btnBypass[OUT_BANDS];
  CXPButton m_btnAllBypass;
  CBitmapSlider m_sliderBand[OUT_BANDS];
  CFontStatic m_stBandLabel[OUT_BANDS];
  CComBoxBtn m_lstLpfType;
  CComBoxBtn m_lstLpfSlope;
  CComBoxBtn m_lstHpfType;
  CComBoxBtn m_lstHpfSlope;
  CNumSpin m_spinBandGain[OUT_BANDS];
  CNumSpin m_spinBandQ[OUT_BANDS];
  CNumEdit m_editBandGain[OUT_BANDS];
  CNumEdit m_editBandQ[OUT_BANDS];
  CNumSpin m_spinHpfFreq;
  CNumEdit m_editHpfFreq;
  CNumSpin m_spinLpfFreq;
  CNumEdit m_editLpfFreq;
  CGainDlg m_dlgGain;  // constructed, never created
  CBitButton m_btnMute;
  CBitButton m_btnPolarity;
  CNumEdit m_editLevel;
  CNumSpin m_spinLevel;
  CBitmapSlider m_sliderLevel;
  CNumEdit m_editDelay;
  CNumSpin m_spinDelay;
  CBitmapSlider m_sliderPolarity;
  CNumSpin m_spinFrequency;
  CNumSpin m_spinAngle;
  CNumEdit m_editFrequency;
  CNumEdit m_editAngle;
  CLanguagePicture m_back{IDB_OUT_BACK_ZH, IDB_OUT_BACK_EN};

  // Working state.
  CKTV_OutData* m_pCurOut = nullptr;
  CFilter* m_pBand = nullptr;
  CFilter* m_pHighPass = nullptr;
  CFilter* m_pLowPass = nullptr;
  CCFStatic* m_pGraph = nullptr;
  int m_nFreq = 0, m_nQIndex = 0, m_nGainIndex = 0;
  int m_nHpfType = 0, m_nHpfSlope = 0, m_nHpfFreq = 0;
  int m_nLpfType = 0, m_nLpfSlope = 0, m_nLpfFreq = 0;
  BOOL m_bAllBypass = FALSE;
  // A graph notice is being applied; its range question may run a modal loop.
  BOOL m_bGraphEditRunning = FALSE;
  int m_nDelay = 0, m_nLevel = 0, m_nPolarity = 0, m_nOn = 0;
  CFontStatic* m_pHighlightLabel = nullptr;
  CNumEdit* m_pHighlightEdit = nullptr;
  int m_nEqMode = 0;
  int m_nAllOn = 0;
  int m_nFieldDelay[OUTPUT_CHANNELS] = {};

  // Strip records, constructed with no owner and never created: the link masks and select states.
  COutRoute_Dlg m_routeStrips[OUTPUT_CHANNELS];
  CChangnal_Line m_dlgChannelLine;  // created hidden, never shown
  CDelayDlg m_dlgDelay;              // created hidden, never shown
  CRect m_rcCentreHome[3];
  CToolTipCtrl m_tipSpeakers;
  int m_nSavedOn[OUTPUT_CHANNELS] = {};  // on flags kept while a group is switched off for a copy
};
