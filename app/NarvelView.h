// CNarvelView: the main form view of the child frame: the registry settings and working folders, the
// link to the processor (it is the link host: worker, transports, command engine) with the connect
// button, the lamp and the synchronisation sequences; the pages and strips come with the full main
// view. User-interface thread only, except ReconnectForUpdate (the upgrade dialog's wait thread).
#pragma once

#include "app/AfxFrame.h"
#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/LinkHost.h"
#include "link/SerialPort.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Progress.h"

#include <atomic>
#include <memory>

inline constexpr UINT IDD_NARVEL_FORM = 101;
inline constexpr int FOLDER_CAPACITY = 260;       // MAX_PATH, terminating zero included
inline constexpr int UPDATE_FILE_CAPACITY = 300;  // "DspMcu" "Name"
inline constexpr int LANGUAGE_CAPACITY = 10;      // "DspMcu" "Language"
inline constexpr int LINE_SET_CAPACITY = 10;      // "Line_Set" "Line_Set"

// Folder selectors of LoadFolder and SaveFolder.
inline constexpr int FOLDER_NONE = 0;
inline constexpr int FOLDER_PRESET = 1;      // "File_Path"
inline constexpr int FOLDER_ALL_PRESET = 2;  // "AllFile_Path"
inline constexpr int FOLDER_MAP = 3;         // "Map_Path"
inline constexpr int FOLDER_HEX = 4;         // "Hex"

// The stored "Line_Set" number; 1 by default.
extern int g_nLineSet;

// Messages of the view's link (WM_LINK_LOST and the engine's messages are in link/LinkMessages.h).
inline constexpr UINT WM_NET_RETRY = WM_USER + 153;
inline constexpr UINT WM_AUTO_CONNECT = WM_USER + 156;
inline constexpr UINT WM_UPDATE_FAILED = WM_USER + 158;
// A notice of the link for the interface thread (wParam a LinkNotice): a box, the reset button.
inline constexpr UINT WM_LINK_NOTICE = WM_USER + 170;
// Posted to the view itself after a preset file was loaded: the lock state of the new set is shown.
inline constexpr UINT WM_LOCK_STATE_CHANGED = WM_USER + 501;

// Commands and controls of the link.
inline constexpr UINT IDC_CONNECT = 1413;           // the connect button
inline constexpr UINT IDC_LINK_LAMP = 2776;
inline constexpr UINT ID_LINK_USB = 732;            // menu 114: "USB"
inline constexpr UINT ID_LINK_NETWORK = 733;        // menu 114: "Network" (shown as the module's name)
inline constexpr UINT ID_LINK_PICK_FIRST = 6600;    // the numbered USB popup: 6600 + index
inline constexpr UINT ID_LINK_PICK_LAST = 6700;
inline constexpr UINT_PTR IDT_METER_DEMO = 1;

// Network reconnects of WM_NET_RETRY.
extern int g_nNetRetry;
// The upgrade dialog's status line while that dialog is open, else null.
extern std::atomic<CWnd*> g_pUpdateStatus;

// The user's documents folder: $XDG_DOCUMENTS_DIR, the xdg-user-dirs entry, or ~/Documents; never created.
CString GetDocumentsFolder();

class CNarvelDoc;
struct PresetFileKind;

class CNarvelView : public CFormView, public ILinkUi, public CLinkHost {
public:
  CNarvelView();
  ~CNarvelView() override;
  CNarvelDoc* GetDocument() const;
  void OnInitialUpdate() override;
  // Gives the link the view's window and the document's model; part of the first update.
  void AttachLink();

  // Registry settings (each returns 1).
  int LoadFolder(int selector);
  int SaveFolder(int selector);
  BOOL IsFolderMissing(LPCSTR path) const;
  int LoadDspMcuSettings();
  int SaveDspMcuSettings();
  int LoadLineSet();
  int SaveLineSet();
  int ResetDeviceClaims();

  // Link management (NarvelViewLink.cpp, NarvelViewUpdateLink.cpp).
  void ToggleConnection();
  void ToggleConnectionState() { ToggleConnection(); }
  void OnLinkMenuPick(UINT id);
  void OnConnectUsb();
  void OnConnectNetwork() { ConnectNetwork(); }
  BOOL ConnectNetwork();
  BOOL OpenSerialLink();
  BOOL CloseSerialLink();
  // Closes the link of g_nLinkType; the worker must have been stopped.
  void CloseByLinkType();
  BOOL CloseLink();
  BOOL CloseOnRemoval() override;
  void AbortUpdate();
  BOOL ConnectUsbForUpdate(const CString& path);
  BOOL ConnectNetworkForUpdate();
  // The upgrade dialog's wait thread: reopens the update link; boxes are posted to the view.
  BOOL ReconnectForUpdate(BOOL quiet);
  BOOL ReopenForUpdateAlt(BOOL quiet);
  BOOL NetReconnect();
  void Reconnect();
  void ShowConnectionState(BOOL connected) override;
  void ShowLinkFailure();
  void ShowUsbFailure() override;
  void ResetLinkControls() override;
  void EnableWifiReset(BOOL enable) override;
  void OnNetDeviceFound();

  LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
  LRESULT OnFirmwareOutdated(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateFinished(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateFailed(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetDeviceFoundMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnStopNetMonitorMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetRetry(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceChangeMsg(WPARAM wParam, LPARAM lParam);
  LRESULT OnUsbReopenMsg(WPARAM wParam, LPARAM lParam);

  // Synchronisation sequences (NarvelViewSync.cpp, NarvelViewChannelSync.cpp).
  LRESULT OnAutoConnect(WPARAM wParam = 0, LPARAM lParam = 0);
  void ReadPresetFromDevice(int preset);
  BOOL ReadAllPresetsFromDevice();
  void SendAllToDevice(int preset, BOOL pack);
  void SendAllPresetsToDevice();
  void SendInputChannel(int ch);
  void SendOutputChannel(int ch);
  void SendOutputChannelEq(int ch);
  void SwitchOutputOffOnDevice(int ch);
  void SendOutputSetup(int ch, int mode);
  void SendCmd(int item, int preset);
  void SendPresetNameAndDeselect(int preset);
  void MuteForTransfer(BOOL restore);

  // Channel operations of the pages (NarvelViewChannels.cpp).
  // Queues system item 98, the notice that a value refused as out of range is to be restored;
  // without lock or link test (the queue is emptied when the next link opens).
  void SendChangeNotice();
  // Resets the 31 bands of the selected output and of its link group inside the mute bracket.
  void ResetOutputEq();
  // Bands of one output to their ISO centres, 0.57 octave, 0 dB, bypassed; queued while linked.
  void ResetOutputEqBands(int output);
  void SetSystemDataDirty(BOOL on);
  void SetSourceSetDirty(BOOL on);
  void OnSourceSetChanged() {}
  void InitTransferProgress();
  // The save dialog of the whole-machine file (the preset-file commands own it).
  BOOL PromptAllPresetsFile();
  BOOL ChooseAllPresetsFile();

  // Stored presets (NarvelViewPresets.cpp): the picker of buttons 4703 (recall) and 4704 (store);
  // recall (mode 1) or store (mode 0) of stored preset n, returning the stored name; deletion after a
  // question, TRUE when the user confirmed.
  void OnRecallButton();
  void OnStorePresetButton();
  void OpenPresetPicker(int mode);
  CString SaveMachinePreset(int mode, int n);
  BOOL DeleteMachinePreset(const CString& name, int n);
  // Preset files (NarvelViewPresetFiles.cpp): single-preset and whole-machine files and the output
  // map; each TRUE when a file was written or read and applied.
  BOOL SavePresetFile();
  BOOL LoadPresetFile();
  BOOL LoadAllPresetsFile();
  BOOL SaveAllPresetsFile();
  BOOL SaveOutputMap();
  BOOL LoadOutputMap();
  void ShowImagePresetName();
  void FollowLoadedSet();
  // The kinds of preset file: folder, extension and filter of each.
  PresetFileKind PresetKind();
  PresetFileKind AllPresetKind();
  PresetFileKind MapKind();

  // What the lamp shows.
  BOOL IsLampBlinking() const { return m_lampLink.IsBlinking(); }
  CString GetLampText() const;
  // The transfer popup's state as the link last set it: -1 ended, else the ShowTransfer flag.
  int GetTransferPopupShown() const { return m_nPopupShown; }
  BOOL IsTransferPopupFactoryMode() const { return m_bPopupFactoryMode; }
  int GetTransferPopupUpper() const { return m_nPopupUpper; }
  int GetTransferCount() const { return m_nTransferCount; }
  int GetSavedMasterEnable() const { return m_nSavedMasterEnable; }
  CKTV_Data* GetModel() const { return m_pKtvData; }
  void AttachModel(CKTV_Data* model);

  CMenu m_menuLink;
  CXPButton m_btnConnect;
  CShow_Link m_lampLink;
  CBitButton m_btnPresetName;
  CEdit m_editName;
  CGradientProgressCtrl m_progTransfer;
  CSerialPort m_serial;
  CKTV_Data* m_pKtvData = nullptr;
  int m_nSavedMasterEnable = 0;
  int m_nSavedOnState = 0;

  char m_szFileDir[FOLDER_CAPACITY] = {};
  char m_szAllFileDir[FOLDER_CAPACITY] = {};
  char m_szMapDir[FOLDER_CAPACITY] = {};
  char m_szHexDir[FOLDER_CAPACITY] = {};

protected:
  DECLARE_MESSAGE_MAP()

private:
  // Boxes of the link: the timed message box in the current language.
  enum LinkNotice { NOTICE_LINK_FAILURE, NOTICE_UPDATE_ABORTED, NOTICE_WIFI_RESET_OFF, NOTICE_WIFI_RESET_ON };
  void ShowLinkBox(const char* zh, const char* en, UINT code, CWnd* owner = nullptr);
  void ShowUpdateFailedBox();
  void PostLinkNotice(LinkNotice notice);
  void TrackLinkPopup(CMenu& popup);
  void FillUsbPopup(CMenu& popup, BOOL withAddress);
  BOOL FinishUpdateOpen(BOOL network);
  void StopAndClose();
  // Queue helpers of the senders; the caller holds g_csSend.
  void Append(std::unique_ptr<CSendData> frame);
  void AppendCounted(std::unique_ptr<CSendData> frame);
  void AppendBlocks(int preset, BOOL read, BOOL fromLive, int lastOutput);
  void RewriteChannel(int blockType, int ch);
  void SwitchOffAndSendLevel(int blockType, int ch);
  // The lamp and the transfer popup as the link drives them.
  void SetLampState(BOOL blinking, const CString& text);
  void ShowTransferPopup(BOOL flag);
  void EndTransferPopup();
  void SetTransferPopupFactoryMode();
  void SetTransferPopupRange(int upper);
  void StartBusyTransfer(int popupFlag);

  int m_nPopupShown = -1;
  BOOL m_bPopupFactoryMode = FALSE;
  int m_nPopupUpper = 0;

  void ApplyStoredLanguage();
  void WriteDefaultFolders();
  char* FolderBuffer(int selector);
  char* FolderForCall(int selector);
  void ResetFolderToDocuments(int selector);
};
