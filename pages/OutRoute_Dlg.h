// COutRoute_Dlg: the strip of one output in the main view's row: the title/select button, the
// speaker-type button with the role menu, and, out of the user's reach, the link-group button with
// its group logic, sixteen source toggles, the link-group menu and the phase panel. Posts selections,
// role choices and toggle clicks to its owner. User-interface thread only.
#pragma once

#include "controls/BitButton.h"
#include "controls/ColorMenu.h"
#include "dialogs/JoDeSet_Dlg.h"
#include "model/AppMessages.h"
#include "model/SpeakerRole.h"
#include "pages/PhaseSettingDlg.h"
#include "pages/RouteMixCom.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"
#include "res/ResourceStrips.h"

#include <vector>

class CKTV_OutData;
class COutRoute_Dlg;

inline constexpr UINT_PTR IDT_STRIP_BACKGROUND = 5;
inline constexpr UINT STRIP_BACKGROUND_TICK_MS = 50;

// The output whose strip founded a group last, -1 before any.
extern int g_nLastGroupFounder;

// g_nLinkGroup value of the strips' group slot s. It lies apart from the outputs' own indexes, which
// ungrouped outputs keep, and from 8-bit link masks, so that only the group's members hold it.
inline constexpr int STRIP_GROUP_BASE = 0x100;
// The group slot an output belongs to by its g_nLinkGroup value, -1 when it is in no strip group.
int StripGroupSlot(int output);
// The group number sent with the output's limiter piece: slot + 1, 0 for none.
int StripGroupNumber(int output);

// What the strips reach in the main view and the output page; the view implements it.
class IOutStripHost : public CLinkMaskHost {
public:
  // The view's strip of an output.
  virtual COutRoute_Dlg* GetViewStrip(int output) = 0;
  // The output becomes the selected one through the view's one selection path (every page follows).
  virtual void SelectOutput(int output) = 0;
  // The output page switches the members of the output's link mask off (TRUE) or back on (FALSE).
  virtual void SwitchGroupForCopy(int output, BOOL off) = 0;
  // Output `to` takes output `from`'s bands, crossover, level with mute and EQ mode in the model; the
  // values of both beyond their fields are asked about once and brought into range (as
  // BringOutputsIntoRange of the page host); the output page shows `to` when it is shown. Nothing is
  // queued: returns `from` when it was brought into range (its block must go with the copy's), else
  // nothing. Call it without holding g_csSend.
  virtual std::vector<int> CopyOutputChecked(int from, int to) = 0;
  // Queues output ch's whole block as the model holds it while a link is open.
  virtual void QueueOutputBlock(int ch) = 0;
  virtual void SyncGroupStrips(int output, int group) = 0;
  // The output page's response graph, band selection kept.
  virtual void RedrawGraph() = 0;
  virtual void RefreshGroupStrips(int output, int mask) = 0;
};

class COutRoute_Dlg : public CDialog {
public:
  explicit COutRoute_Dlg(CWnd* parent = nullptr);
  ~COutRoute_Dlg() override;

  // The host every strip uses; none until the view sets itself.
  static void SetHost(IOutStripHost* host) { s_pHost = host; }
  static IOutStripHost* GetHost() { return s_pHost; }

  void SetBackground(UINT id, int a = 0, int b = 0, int c = 0);
  void SetTitleBitmaps(UINT normal, UINT hover, UINT pressed);
  void SetSelected(BOOL on);
  BOOL SetActiveLook(BOOL active);
  void UpdateSpeakerTypeText();
  static void LoadRoleText(int role, CString& text);
  void SetLanguage(int language) { m_nLanguage = language; }
  void SetSourceToggle(int k, int on);  // k = 1..16
  void SetSourceToggle1(int on) { SetSourceToggle(1, on); }
  void SetSourceToggle2(int on) { SetSourceToggle(2, on); }
  void SetSourceToggle3(int on) { SetSourceToggle(3, on); }
  void SetSourceToggle4(int on) { SetSourceToggle(4, on); }
  void SetSourceToggle5(int on) { SetSourceToggle(5, on); }
  void SetSourceToggle6(int on) { SetSourceToggle(6, on); }
  void SetSourceToggle7(int on) { SetSourceToggle(7, on); }
  void SetSourceToggle8(int on) { SetSourceToggle(8, on); }
  void SetSourceToggle9(int on) { SetSourceToggle(9, on); }
  void SetSourceToggle10(int on) { SetSourceToggle(10, on); }
  void SetSourceToggle11(int on) { SetSourceToggle(11, on); }
  void SetSourceToggle12(int on) { SetSourceToggle(12, on); }
  void SetSourceToggle13(int on) { SetSourceToggle(13, on); }
  void SetSourceToggle14(int on) { SetSourceToggle(14, on); }
  void SetSourceToggle15(int on) { SetSourceToggle(15, on); }
  void SetSourceToggle16(int on) { SetSourceToggle(16, on); }
  int GetSourceToggle(int k) const { return m_nSourceOn[k - 1]; }
  // The strip shows no gain, delay, on/off, polarity or delay unit.
  void SetGain(int) {}
  void SetDelay(int) {}
  void SetOutputOn(int) {}
  void SetPolarity(int) {}
  void SetDelayUnit(int) {}
  void SetStatesAC(int v) { m_nStateA = m_nStateC = v; }
  void SetStateA(int v) { m_nStateA = v; }
  int GetStateA() const { return m_nStateA; }
  int GetBackHeight() const { return m_nBackHeight; }
  int GetBackWidth() const { return m_nBackWidth; }
  void OpenPhasePanel();
  BOOL IsLinkedToOther() const;
  BOOL IsOtherGroupLinked() const;
  static BOOL AreAllLinkGroupsUnset();
  int GetClickKind() const { return m_nClickKind; }
  int GetLanguage() const { return m_nLanguage; }

  CWnd* m_pOwner = nullptr;
  CKTV_OutData* m_pOutData = nullptr;
  CBitButton m_btnSpeakerType;
  CBitButton m_btnLinkGroup;
  CBitButton m_btnTitle;
  CBitmap m_bmpBackground;
  int m_nStateA = 0, m_nStateB = 0, m_nStateC = 0;
  int m_nLinkMask = 0;
  int m_nBackHeight = 0, m_nBackWidth = 0;
  int m_nIndex = 0;
  SPEAKER_ROLE_TABLE m_roleSnapshot{};
  CColorMenu m_menuLink;
  CPhaseSettingDlg m_dlgPhase;
  CBitButton m_btnSource[STRIP_SOURCE_COUNT];
  int m_nSourceOn[STRIP_SOURCE_COUNT] = {};
  int m_nGroupBmpZh[STRIP_GROUP_SLOTS] = {};
  int m_nGroupBmpEn[STRIP_GROUP_SLOTS] = {};
  int m_nClickKind = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseLeave() {}
  void OnRButtonDown(UINT, CPoint) {}
  void OnTitleClick();
  void OnSpeakerTypeButton();
  void OnLinkGroupButton() {}
  void OnSourceToggle(UINT id);
  void OnUpdateRole(CCmdUI* ui);
  void OnUpdateIdle(CCmdUI*) {}
  void OnNewLinkGroup();
  void OnJoinLinkGroup();
  void OnLeaveLinkGroup();
  void OnDissolveLinkGroup();
  LRESULT OnCopy(WPARAM, LPARAM) { return 0; }
  LRESULT OnPaste(WPARAM, LPARAM) { return 0; }
  LRESULT OnSliderMessage(WPARAM, LPARAM) { return 1; }
  LRESULT OnGroupButtonClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void DrawBackground(CDC& dc);
  void UpdateSpeakerMenu();
  int CurrentRole() const;
  void OpenLinkGroupDialog(int newGroup);
  void SetTitleOff(const int oldMask);
  // Group-button steps.
  void LeaveGroup(int slot, BOOL keepWayBack);
  BOOL FoundGroup(BOOL select);
  void JoinGroupOf(int source);
  BOOL Rejoin();
  void CopyInsideSwitchOff(int source);
  void ShowSlotBitmap(int slot);
  void SetTitlesOnLeave();
  void WriteGroupToImage(BOOL buttonOn);
  COutRoute_Dlg* ViewStrip(int output) const;

  static IOutStripHost* s_pHost;
  int m_nLanguage = 1;
};
