// CNarvelView: the main form view of the child frame: the title-area controls of form 101, the page
// area with its pages and strips, the traffic log, the link to the processor (it owns the link host,
// m_link: worker, transports, command engine, and is that host's ILinkUi) with the connect button, the
// lamp and the synchronisation sequences, and the preset-name display. Topics with their own state are
// collaborators it owns and hosts: the transfer popup (CTransferPopup), the registry settings and
// folders (CFolderSettings), the preset files (CPresetFiles), the data lock (CDataLock) and what
// transfers owe (COwedTransfers). Pages and dialogs reach it through IPageHost and IDialogHost.
// User-interface thread only.
#pragma once

#include "app/Encryption.h"
#include "app/DataLock.h"
#include "app/FolderSettings.h"
#include "app/OwedTransfers.h"
#include "app/PresetFiles.h"
#include "app/TransferPopup.h"
#include "controls/BitButton.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/MsgBox.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/LinkHost.h"
#include "link/SerialPort.h"
#include "model/AppMessages.h"
#include "model/ProgramSettings.h"
#include "pages/GainDlg.h"
#include "pages/MixInPutCom.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/PageHost.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Progress.h"
#include "res/ResourceApp.h"
#include "res/SharedDrawing.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Commands and controls of the link.
inline constexpr UINT IDC_CONNECT = 1413;           // the connect button
inline constexpr UINT IDC_LINK_LAMP = 2776;
inline constexpr UINT ID_LINK_USB = 732;            // menu 114: "USB"
inline constexpr UINT ID_LINK_NETWORK = 733;        // menu 114: "Network" (shown as the module's name)
inline constexpr UINT ID_LINK_PICK_FIRST = 6600;    // the numbered USB popup: 6600 + index
inline constexpr UINT ID_LINK_PICK_LAST = 6700;
inline constexpr UINT_PTR IDT_METER_DEMO = 1;
inline constexpr UINT METER_DEMO_MS = 200;
// The one-shot start-up timer whose expiry posts WM_AUTO_CONNECT.
inline constexpr UINT_PTR IDT_AUTOCONNECT = 1024;
inline constexpr UINT AUTOCONNECT_DELAY_MS = 300;
// The pause between the worker's stop and the close of the link (the connect button's close), and
// between a dropped socket and its reconnect (the network retry): timers, so the window stays live.
inline constexpr UINT_PTR IDT_LINK_CLOSE = 1025;
inline constexpr UINT_PTR IDT_NET_RETRY = 1026;

// The pages of the page area (g_nCurPage).
inline constexpr int PAGE_INPUT = 0;
inline constexpr int PAGE_OUTPUT = 1;
inline constexpr int PAGE_SYSTEM = 2;
// The master volume's range on the gain strip, and what a stored value above it shows as.
inline constexpr int MASTER_LEVEL_FALLBACK = 60;
// The longest preset name the name display takes, in bytes.
inline constexpr int PRESET_NAME_MAX = 13;

// The upgrade dialog's status line while that dialog is open, else null.
extern std::atomic<CWnd*> g_pUpdateStatus;

class CNarvelDoc;
class CLoadSaveDlg;
struct PRESET_IMAGE;
class CNarvelView;
class CKTVCommand;
class CLockDataDlg;
class COutputDlg;
class COutRoute_Dlg;

// The main view, set by its first update (the main frame's close asks it); its command engine.
extern CNarvelView* g_pMainView;
extern CKTVCommand* g_pCommand;

class CNarvelView : public CFormView,
                    public ILinkUi,
                    public IPageHost,
                    public IOutStripHost,
                    public IUpdateUi,
                    public IPresetFileHost,
                    public ILockHost,
                    public ITransferHost {
  // The link host, first of the members so it is built before and ends after all the others, as the
  // worker reaches the view until StopComm.
  CLinkHost m_link;

public:
  CNarvelView();
  ~CNarvelView() override;
  // The link host the view owns.
  CLinkHost& Link() { return m_link; }
  const CLinkHost& Link() const override { return m_link; }
  std::optional<LiveSetNaming> NamingBeforeRecall() const override { return m_owed.NamingBeforeRecall(); }
  // The first update, the link's and the model's attachment, the form's painting (NarvelView.cpp).
  CNarvelDoc* GetDocument() const;
  // The start-up of everything below the frames; once, when the document opens.
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Neither border nor client edge.
  BOOL PreCreateWindow(CFrameCreate& cs) override;
  // The framework's print dialog; nothing prints the view.
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  // Gives the link the view's window and the document's model; part of the first update.
  void AttachLink();
  CKTV_Data* GetModel() const override { return m_pKtvData; }
  void AttachModel(CKTV_Data* model);

  // The child windows and the page area (NarvelViewChildren.cpp): title-area controls, page area,
  // pages, strips, popups and menus.
  void CreateChildren();
  // Shows page 0..2; with doSwitch FALSE only shows the current page again.
  void ShowPage(int page, BOOL doSwitch);
  // Reloads every page and strip from the model and the images.
  void RefreshPages() override;

  // Language (NarvelViewLanguage.cpp): re-labels the view, its menus and pages; SetLanguage(TRUE)
  // toggles the language first.
  void ApplyLanguage();
  void SetLanguage(BOOL toggle);

  // The live preset name (NarvelViewName.cpp): a file title taken as the name, the image's name shown
  // (changed goes to g_bNameChanged), the name after a read-back.
  void SetPresetName(const CString& name) override;
  void NameSavedSet(const CString& title) override;
  void ShowPresetName(BOOL changed);
  void ShowLoadedPresetName() override;
  LRESULT OnPresetNameChanged(WPARAM wParam, LPARAM lParam);
  CString GetShownPresetName() const;

  // Device events (NarvelViewEvents.cpp).
  LRESULT OnDeviceVersion(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceBlocksRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnAllPresetsRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceSetupRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceStatus(WPARAM wParam, LPARAM lParam);
  LRESULT OnSourceSetRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnWifiResetResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnEffectDataRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetData(WPARAM wParam, LPARAM lParam);
  // The box of a processor of another major version, whose major digit is `device`.
  void ShowVersionMismatch(char device);
  void ReadLockStateFromImage();
  void ApplyOutputRoles();
  void ApplySpeakerTypesFromImage(BOOL keepStrips);
  // Set when the user chose an input source; the next status that disagrees is ignored once.
  BOOL m_bSourceChangePending = FALSE;

  // Registry settings and working folders (FolderSettings.cpp, through m_folders); each returns 1.
  int LoadFolder(int selector) { return m_folders.LoadFolder(selector); }
  int SaveFolder(int selector) { return m_folders.SaveFolder(selector); }
  BOOL IsFolderMissing(LPCSTR path) const { return m_folders.IsFolderMissing(path); }
  int LoadDspMcuSettings() { return m_folders.LoadDspMcuSettings(); }
  int SaveDspMcuSettings() { return m_folders.SaveDspMcuSettings(); }
  int LoadLineSet() { return m_folders.LoadLineSet(); }
  // Stores the "Line_Set" number, then redraws the output page's response graph.
  int SaveLineSet() override;
  CFolderSettings& Folders() { return m_folders; }

  // Link management (NarvelViewLink.cpp, NarvelViewUpdateLink.cpp).
  void ToggleConnection();
  void ToggleConnectionState() { ToggleConnection(); }
  void OnLinkMenuPick(UINT id);
  void OnConnectUsb();
  void OnConnectNetwork() { ConnectNetworkOrShowFailure(); }
  // The link host's network connect, after a close the connect button left pending has ended, with
  // the failure box when the module cannot be reached (a link type already set refuses silently).
  BOOL ConnectNetworkOrShowFailure();
  BOOL OpenSerialLink();
  BOOL CloseSerialLink();
  // Closes the link of g_nLinkType; the worker must have been stopped.
  void CloseByLinkType();
  BOOL CloseLink();
  // ILinkUi: a removal closes the link as a lost link does, with the update's failure box.
  bool CloseAfterRemoval() override;
  void AbortUpdate();
  // Whether an update may close the open link for this target: the processor at the path is present
  // and free (or the one open here), or the module answers; the failure box otherwise.
  BOOL CheckUpdateTarget(int linkType, const CString& path);
  // Every way out of an update ends here: no update mode, no wait, no step written and, unless a
  // link is open, no link type, so the next link opens as after any other close.
  void LeaveUpdate();
  BOOL ConnectUsbForUpdate(const CString& path);
  BOOL ConnectNetworkForUpdate();
  // The upgrade dialog's wait tick: reopens the update link; boxes are posted to the view.
  BOOL ReconnectForUpdate(BOOL quiet);
  BOOL ReopenForUpdateAlt(BOOL quiet);
  BOOL NetReconnect();
  void Reconnect();
  void ShowConnectionState(BOOL connected) override;
  void ShowLinkFailure();
  void ShowLinkFailureFor(int linkType);
  void ShowUsbFailure() override;
  void ShowApplicationError(const CString& text) override;
  void ResetLinkControls() override;
  void EnableWifiReset(BOOL enable) override;
  void StepTransferBar() override;

  LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
  LRESULT OnFirmwareOutdated(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateFinished(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferBarPos(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateBarStep(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateStatusText(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateFailed(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetDeviceFoundMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnStopNetMonitorMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetRetry(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceChangeMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnUsbReopenMsg(WPARAM wParam, LPARAM lParam);
  // What the lamp shows (NarvelViewLink.cpp).
  BOOL IsLampBlinking() const { return m_lampLink.IsBlinking(); }
  CString GetLampText() const;
  // What the firmware update shows on the view (IUpdateUi); the popup's range may come from the worker.
  void ShowUpdateMessage(const CString& text, int code) override;
  void SetTransferRange(int upper) override;
  void SetTransferPopupRange(int upper) override;

  // Synchronisation sequences (NarvelViewSync.cpp, NarvelViewChannelSync.cpp).
  LRESULT OnAutoConnect(WPARAM wParam = 0, LPARAM lParam = 0);
  void ReadPresetFromDevice(int preset);
  BOOL ReadAllPresetsFromDevice();
  void SendAllToDevice(int preset, BOOL pack) override;
  // Stores the live set as a stored preset under a new name: the live set takes the name and the
  // whole set is queued with it in one hold of the frame lock; the preset is listed under the name only
  // once the processor has acknowledged the whole write (COwedTransfers::SettleTransferEnd). The popup
  // shows after the lock is let go.
  void StoreLiveSetAs(int preset, const BYTE* name);
  void SendAllPresetsToDevice() override;
  void SendInputChannel(int ch);
  void SendOutputChannel(int ch);
  void SendOutputChannelEq(int ch);
  void SwitchOutputOffOnDevice(int ch);
  void SendOutputSetup(int ch, int mode);
  void SendCmd(int item, int preset);
  // Queues the processor's factory reset (item 96) on the open link; see NarvelViewSync.cpp.
  void SendFactoryReset();
  BOOL ReadBackProcessorSet() override;
  // Empties stored preset n's name and, while linked, sends it, deselecting n when it is the current one.
  void DeleteStoredName(int preset);
  void MuteForTransfer(BOOL restore, int recall = 0);
  // The change scheduler's marks for system items 5 and 2, set only while linked.
  void SetSystemDataDirty(BOOL on);
  void SetSourceSetDirty(BOOL on);
  void OnSourceSetChanged() {}
  // The popup's bar to 0..the count of frames queued.
  void InitTransferProgress();
  // The master enable the mute bracket gives back (the counted frames of the last batch: the link
  // host's GetTransferCount).
  int GetSavedMasterEnable() const { return m_nSavedMasterEnable; }

  // What transfers owe the processor (OwedTransfers.cpp, through m_owed; the view is its host): the
  // cut-off box's message (NarvelViewLink.cpp), the close the main frame asks for, a stored name shown
  // (NarvelViewPresets.cpp).
  COwedTransfers& OwedTransfers() { return m_owed; }
  LRESULT OnTransferCut(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueueDrained(WPARAM wParam, LPARAM lParam);
  BOOL DeferCloseUntilDelivered() { return m_owed.DeferCloseUntilDelivered(); }
  void ShowStoredName(int preset) override;

  // Channel operations of the pages and strips (NarvelViewChannels.cpp).
  void SelectOutput(int output) override;
  void LoadSelectedOutputPages();
  void ForEachMixPanel(void (CRouteMixCom::*call)());
  void HighlightGroup(int output);
  void UnhighlightGroup(int output);
  LRESULT OnSelectOutput(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputOnOff(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputPolarity(WPARAM wParam, LPARAM lParam);
  // Output wParam takes level lParam; every other output of its group follows whenever it changed.
  LRESULT OnOutputLevel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixSpeakerType(WPARAM wParam, LPARAM lParam);
  // wParam carries output and source as values (MixToggleOutput, MixToggleSource); lParam non-zero on.
  LRESULT OnMixToggleSet(WPARAM wParam, LPARAM lParam);
  void SetStripsDelayUnit(WPARAM wParam, LPARAM unit);
  // Queues system item 98, the notice that a value refused as out of range is to be restored, while
  // a link is open: with none there is no processor to tell.
  void SendChangeNotice() override;
  // Resets the 31 bands of the selected output and of its link group; with a link their blocks go
  // inside the mute bracket.
  void ResetOutputEq();
  void ResetSelectedOutputEq();
  // Bands of one output to their ISO centres, 0.57 octave, 0 dB, bypassed; queued while linked.
  void ResetOutputEqBands(int output);
  // Bands of one input to their defaults (15-band centres, then the ISO centres from 630 Hz); the
  // whole input is queued inside the mute bracket while linked.
  void ResetInputEq(int input) override;
  // Output `to` takes the bands, crossover, level with mute and EQ mode of `from`, the values of both
  // checked (CopyOutputChecked); queued at once while linked, with `from` when it was brought into
  // range. The page shows `to` again when it is selected.
  void CopyOutputChannel(int from, int to);
  std::vector<int> CopyOutputChecked(int from, int to) override;
  void QueueOutputBlock(int ch) override;
  // The copy with a tweeter's crossover repaired, queued once inside the mute bracket.
  void CopyOutputAndFixCrossover(int from, int to);
  // The copy (a tweeter's crossover repaired) in the model and in `to`'s record of the live image,
  // nothing queued; `to`'s output, or null.
  CKTV_OutData* CopyOutputValues(int from, int to);

  // Left/right link, output map and link state (NarvelViewLRLink.cpp).
  void OnLRLinkButton();
  BOOL CopyLinkedPairs(int direction);
  // The values of a copy's sources and copies outside the fields' ranges asked about once and brought
  // into range; the sources brought into range are returned, to be sent with the copies.
  std::vector<int> BringOutputsIntoRange(const std::vector<int>& sources, const std::vector<int>& copies) override;
  // The copies' blocks (and those of sources brought into range) inside one mute bracket; nothing
  // without a link.
  void SendCopiesMuted(const std::vector<int>& outputs);
  void OnReMapButton();
  void ClearSpeakerButtons();
  void SetDefaultMix(int output, int role);
  void ApplyStripsLock() override;
  void ResetLinkState() override;

  // Input source lists and the source choice sent (NarvelViewSource.cpp).
  LRESULT OnComboSelChange(WPARAM wParam, LPARAM lParam);
  void SelectInputSource(int source, BOOL send) override;
  void TakeLoadedSource() override;
  void SendSourceChoice();
  void ShowAltSource(int mainSource = 0, int flag = 0) override;

  // Data lock (DataLock.cpp, through m_lock; the view is its host, its side and the lock message's
  // handler in NarvelViewCommands.cpp).
  void OnLockButton() { m_lock.OnLockButton(); }
  void SetOrCheckPassword(BOOL set) { m_lock.SetOrCheckPassword(set); }
  LRESULT ApplyLockState(WPARAM wParam = 0, LPARAM lParam = 0);
  static BOOL TakeLockPasswordFromImage() { return CDataLock::TakeLockPasswordFromImage(); }
  void ShowLockedPage(BOOL locked) override;

  // Stored presets (NarvelViewPresets.cpp): the picker of buttons 4703 (recall) and 4704 (store);
  // recall (mode 1) or store (mode 0) of stored preset n, returning the stored name; deletion after a
  // question, TRUE when the user confirmed.
  void OnRecallButton();
  void OnStorePresetButton();
  void OpenPresetPicker(int mode);
  // Commands 720-722 (their menu items are removed at start): the machine-preset manager in mode
  // load, save as or delete.
  void OnMachinePresetCommand(UINT id);
  CString SaveMachinePreset(int mode, int n);
  BOOL DeleteMachinePreset(const CString& name, int n);
  // Preset files (PresetFiles.cpp, through m_files; the view is its host): single-preset and
  // whole-machine files and the output map; each TRUE when a file was written or read and applied.
  BOOL SavePresetFile() { return m_files.SavePresetFile(); }
  BOOL LoadPresetFile() { return m_files.LoadPresetFile(); }
  BOOL LoadAllPresetsFile() { return m_files.LoadAllPresetsFile(); }
  BOOL SaveAllPresetsFile() { return m_files.SaveAllPresetsFile(); }
  BOOL SaveOutputMap() { return m_files.SaveOutputMap(); }
  BOOL LoadOutputMap() { return m_files.LoadOutputMap(); }
  // The save dialog of the whole-machine file, asked before its presets are read back.
  BOOL ChooseAllPresetsFile() { return m_files.ChooseAllPresetsFile(); }
  BOOL PromptAllPresetsFile() { return ChooseAllPresetsFile(); }
  // After a load (NarvelViewName.cpp, NarvelViewChannels.cpp): the image's name shown, the pages and
  // strips following the model, the output page's check of the lock.
  void ShowImagePresetName() override;
  void FollowLoadedSet() override;
  void CheckLockAfterLoad() override;

  // Commands of the title area (NarvelViewCommands.cpp): the two popups and what their items open,
  // the page, input-mix and listening-position buttons, minimise, close and the window drag.
  void OnPresetMenuButton();
  void OnSystemMenuButton();
  void OnSaveAllPresetsCommand();
  void OnFirmwareUpdate();
  void OnAdvancedSettings();
  void OnToggleLanguage();
  void OnHelpFile();
  void OnVersion();
  void OnFactoryReset();
  void OnLimiterDialog();
  void OpenParameterReport();
  // Deletes the settings key of the device claims; TRUE when it was deleted.
  BOOL DeleteDeviceClaimKey();
  void OnPageButton(UINT id);
  LRESULT OnShowPage2(WPARAM wParam, LPARAM lParam);
  void OnMinimise();
  void OnCloseButton();
  // The close clean-up: popups, input-source list, worker, device claim, Wi-Fi watch.
  void CloseCleanUp();
  void OnMixButton();
  void OnMixPageButton();
  LRESULT OnShowMixPage(WPARAM wParam, LPARAM lParam);
  void OnPositionButton(UINT id);
  // Position 0-3; with apply FALSE only the current position's button is set plain.
  void SetListeningPosition(int position, BOOL apply);
  void SelectListeningPosition(int position);
  // One 16-bit delay entry (0-7) of the current position's table.
  void SetSoundFieldDelay(int value, int index);
  LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
  // Starts or stops the demo meter tick (IDT_METER_DEMO); nothing in the program starts it.
  void EnableDemoMeters(BOOL on);
  void StepDemoMeters();
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  // Set by the close button, so the window's destruction does not repeat the clean-up.
  BOOL m_bClosing = FALSE;
  BOOL m_bClosePending = FALSE;  // IDT_LINK_CLOSE runs: the worker has stopped, the link is still open
  // How often the close clean-up ran (once per view).
  int m_nCloseCleanUps = 0;

  // The transfer popup and bar (TransferPopup.cpp, through m_popup): -1 ended, else the ShowTransfer flag.
  int GetTransferPopupShown() const override { return m_popup.Shown(); }
  const CTransferPopup& TransferPopup() const { return m_popup; }

  // The output page and the strips (NarvelViewStrips.cpp): the view is the strips' host; the link-mask
  // calls reach the output page, which keeps the masks.
  COutRoute_Dlg* GetViewStrip(int output) override;
  void SwitchGroupForCopy(int output, BOOL off) override;
  void SyncGroupStrips(int output, int group) override;
  void RedrawGraph() override;
  void RefreshGroupStrips(int output, int mask) override;
  int GetLinkMask(int output) const override;
  void SetLinkMask(int output, int mask) override;
  CWnd* GetLinkMaskWnd() override;
  // The gain strip's level becomes the master volume (system item 5).
  LRESULT OnMasterLevelChanged(WPARAM wParam, LPARAM lParam);
  // The host of the pages and dialogs (NarvelViewServices.cpp); the view's own members above serve
  // the rest.
  void QueueFrame(std::unique_ptr<CSendData> frame) override;
  void PostToView(UINT message, WPARAM wParam, LPARAM lParam) override;
  CMixInPutCom* GetMixPage() override;
  CGainDlg* GetGainStrip() override;
  void RedrawStripArea() override;
  // The owner of the collaborators' dialogs and boxes, and the window their notices are posted to.
  CWnd* DialogOwner() override { return this; }

  // Controls of form 101, in the form's order of members.
  CComBoxBtn m_cmbAltSource;      // 4706, hidden
  CBitButton m_btnStore;          // 4704
  CBitButton m_btnRecall;         // 4703
  CBitButton m_btnLock;           // 1415, hidden
  CBitButton m_btnPageSwitch;     // 2819, hidden
  CShow_Link m_lampLink;          // 2776
  CBitButton m_btnMinimise;       // 2772
  CBitButton m_btnClose;          // 2773
  CBitButton m_btnPresetName;     // 2770, hidden: holds the live name
  CBitButton m_btnPage[3];        // 2561 page 1, 2562 page 0, 2563 page 2
  CXPButton m_btnPosition[4];     // 2069..2066: listening positions 4..1, hidden
  CEdit m_editName;               // 1002, hidden
  CXPButton m_btnMenu[4];         // 8801 preset files, 8803, 8804, 8802 system
  CXPButton m_btnConnect;         // 1413
  CGradientProgressCtrl m_progTransfer;  // 1414, hidden
  CEnTabCtrl m_tab;               // 1368: the page area
  CCFStatic m_graphEq;            // constructed, never created
  CComBoxBtn m_cmbInputMode;      // 4705
  CComBoxBtn m_cmbSpare;          // constructed, never created
  CLanguagePicture m_back{IDB_VIEW_BACK_ZH, IDB_VIEW_BACK_EN};
  CMenu m_menuPreset;
  CMenu m_menuSystem;
  CMenu m_menuLink;
  CRect m_rcStrip[OUTPUT_CHANNELS];
  CRect m_rcArea[5];              // the last one is the strip area
  CFont m_fontName;
  CFont m_fontName500;
  CString m_strFirmwareFile;
  CBitButton m_btnMix;            // 2823
  CBitButton m_btnOutputMap;      // 4702
  CBitButton m_btnLRLink;         // 4701
  CBitButton m_btnStripsLock;     // 4700, hidden
  CMsgBox m_msgBox;
  // Pages, panels and strips.
  COutputDlg m_pageOutput;        // dialog 136, child of the page area
  CMixInPutCom m_pageMix;         // dialog 965, child of the page area
  CEncryption m_lockPage;         // dialog 1134, child of the page area: shown while the data are locked
  CGainDlg m_gainStrip;           // dialog 737
  COutRoute_Dlg m_strips[OUTPUT_CHANNELS];      // dialog 110, output i
  CRect m_rcDrag;
  CPoint m_ptDrag;
  int m_bDragging = 0;
  // The owned popups: the transfer popup with the transfer bar, and the traffic log.
  CTransferPopup m_popup{m_progTransfer};
  std::unique_ptr<CLockDataDlg> m_pLockDataDlg;
  CString m_szStartDir;
  CSerialPort m_serial;
  CKTV_Data* m_pKtvData = nullptr;
  int m_nSavedMasterEnable = 0;
  int m_nSavedOnState = 0;

  // The collaborators of the view's topics that keep their own state (the transfer popup above).
  CFolderSettings m_folders;
  CPresetFiles m_files{static_cast<IPresetFileHost&>(*this), m_folders};
  CDataLock m_lock{static_cast<ILockHost&>(*this), m_btnLock};
  COwedTransfers m_owed{static_cast<ITransferHost&>(*this)};

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnTimer(UINT_PTR id);
  void OnTabSelChange(NMHDR* nmhdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  // SetPresetName and NameSavedSet (NarvelViewName.cpp).
  void NameLiveSet(const CString& name, BOOL saved);
  // A recall's naming of the live set after stored preset n (NarvelViewName.cpp).
  void NameLiveSetAfterStored(int preset);
  // For the pages, dialogs and collaborators through their host interfaces; whoever holds the view
  // asks its link host (Link().IsConnected()).
  BOOL IsConnected() const override;
  unsigned LinkSerial() const override { return m_link.SessionSerial(); }
  BOOL HasUnsentLiveWrites() override { return m_link.HasUnsentLiveWrites(); }
  BOOL HasChangesToDeliver() override { return m_link.HasChangesToDeliver(); }

  // Notices, popups and steps of the link (NarvelViewLink.cpp, NarvelViewUpdateLink.cpp): the notices
  // other threads post, the link menu, the lamp as the link drives it.
  enum LinkNotice {
    NOTICE_LINK_FAILURE,
    NOTICE_UPDATE_ABORTED,
    NOTICE_WIFI_RESET_OFF,
    NOTICE_WIFI_RESET_ON,
    NOTICE_POPUP_RANGE  // lParam the popup bar's upper end
  };
  void ShowUpdateFailedBox();
  void PostLinkNotice(LinkNotice notice);
  void TrackLinkPopup(CMenu& popup);
  void FillUsbPopup(CMenu& popup, BOOL withAddress);
  BOOL FinishUpdateOpen(BOOL network);
  void StopAndClose();
  void OnNetRetryPause();
  void GiveUpNetRetry();
  void SetLampState(BOOL blinking, const CString& text);

  // Queue helpers of the senders (NarvelViewSync.cpp, NarvelViewChannelSync.cpp); the caller holds
  // g_csSend.
  void Append(std::unique_ptr<CSendData> frame);
  void AppendCounted(std::unique_ptr<CSendData> frame);
  // Item 97 opening (1) or closing (0) the write bracket of a preset; a store's close names it.
  void AppendBracket(BYTE open, int preset, bool store = false);
  void RewriteChannel(int blockType, int ch);
  // The whole set queued, under the frame lock; a store's name frame carries storedName when given.
  void QueueAllToDevice(int preset, BOOL pack, const BYTE* storedName);
  // The end of a batch's set-up: the popup and both bars run over the counted frames.
  void StartBusyTransfer(int popupFlag) { m_popup.StartBusyTransfer(m_link.GetTransferCount(), popupFlag); }

  // Steps of the device events (NarvelViewEvents.cpp): the connect button's close and its pause, the
  // pages after a read-back, the whole-machine file after the read of every preset.
  void CloseAsByButton();
  // Closes at once a link whose button close still waits for its pause; every open and close of a
  // link calls it first.
  void FinishPendingClose();
  void ShowPagesForLockState();
  // Takes in the set a read ended with, then ends the read's counted transfer.
  void EndReadTransfer(const std::function<void()>& takeSetIn);
  void TakeReadSetIn(int preset);
  // A read's set is being taken in (EndReadTransfer).
  BOOL m_bTakingSetIn = FALSE;
  void SaveAllPresetsFileAfterRead();
  void RefreshStripRoleTexts();

  // Steps of the title-area commands (NarvelViewCommands.cpp).
  void TrackBelow(CWnd& button, CMenu& popup);
  void ShowParameterPage(BOOL locked, BOOL mix);
  CXPButton& PositionButton(int position);
  CWnd* DragFrame() const;

  // Steps of the first update (NarvelView.cpp).
  void ApplyStoredLanguage();
  void ReadStartDirectory();

  // Steps of the child windows and the pages (NarvelViewChildren.cpp).
  void SetUpTitleControls();
  void SetUpPageArea();
  void CreatePages();
  void SetUpPages();
  void SelectCurrentStrip();
  void CreateGainStrip();
  void CreateOutputStrips();
  void CreatePopups();
  void LoadViewMenus();
  void LoadMixLevelsFromImage();
  void SetPageButtonOn(int page, BOOL on);
  void CreateLogWindow();
  void DestroyPopups();
  void ShowOutputPage(BOOL show);
  void FocusFirstBandEdit();
  BOOL ReloadPageDialogs();
  void RefreshGainAndStrips();

  // Steps of the language (NarvelViewLanguage.cpp).
  void ApplyButtonLooks();
  void ApplyMenuTexts();
  void ApplyInputModeList();
  void ApplyLanguageToPanels();
  void ApplyLanguageToStrips();

  // Channel-operation steps (NarvelViewChannels.cpp): the output page while it exists (else null), a
  // role given to one output with its buttons, strip text and default crossover, a strip's look.
  COutputDlg* OutputPage();
  void GiveOutputRole(int output, int role);
  void SetStripLook(int output, BOOL selected);
  // Steps of the left/right link and the output map (NarvelViewLRLink.cpp).
  void ShowOnlySelectedStrip();
  void EnableStripRoleButtons(BOOL enable);
  void QueueRoleItems();
  void ApplyOutputMap(int result);
  // The source list's colour (NarvelViewSource.cpp).
  void ShowSourceColour();

  CLoadSaveDlg* m_pOpenPicker = nullptr;  // the stored-preset picker while it is open
};
