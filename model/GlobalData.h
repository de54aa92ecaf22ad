// Shared globals of the program: texts in both languages, curve colours, link paths, shared state
// flags, g_csSend and small helpers. Texts are written on the user-interface thread only; the
// std::atomic flags may be read and written by any thread.
#pragma once

#include "model/DataDefine.h"
#include "platform/core/AfxString.h"
#include "platform/core/SyncObjects.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <atomic>

// A GDI+ colour as 0xAARRGGBB.
using ARGB = DWORD;
constexpr ARGB MakeARGB(int a, int r, int g, int b) {
  return (static_cast<DWORD>(a & 0xFF) << 24) | (static_cast<DWORD>(r & 0xFF) << 16) |
         (static_cast<DWORD>(g & 0xFF) << 8) | static_cast<DWORD>(b & 0xFF);
}

inline constexpr ARGB g_clrEffect = MakeARGB(220, 215, 173, 26);
inline constexpr ARGB g_clrMic1 = MakeARGB(255, 255, 128, 51);
inline constexpr ARGB g_clrMusic1 = MakeARGB(255, 0, 255, 255);
inline constexpr ARGB g_clrMusic2 = MakeARGB(255, 223, 18, 123);
inline constexpr ARGB g_clrMusic3 = MakeARGB(255, 2, 123, 192);
inline constexpr ARGB g_clrMusic4 = MakeARGB(255, 255, 255, 0);
inline constexpr ARGB g_clrChannel1 = MakeARGB(255, 215, 173, 26);
inline constexpr ARGB g_clrChannel2 = MakeARGB(255, 0, 192, 0);
inline constexpr ARGB g_clrChannel3 = MakeARGB(255, 128, 128, 192);
inline constexpr ARGB g_clrChannel4 = MakeARGB(255, 255, 64, 255);
inline constexpr ARGB g_clrChannel5 = MakeARGB(255, 0, 192, 192);
inline constexpr ARGB g_clrChannel6 = MakeARGB(255, 192, 168, 0);
inline constexpr ARGB g_clrChannel7 = MakeARGB(255, 125, 128, 0);
inline constexpr ARGB g_clrChannel8 = MakeARGB(255, 0, 0, 255);
inline constexpr ARGB g_clrCurveSel = MakeARGB(255, 215, 173, 26);
inline constexpr ARGB g_clrCurveOther = MakeARGB(255, 100, 100, 100);
// RGB of the dialog background brush the window layer creates at start-up.
inline constexpr COLORREF g_crDlgBk = RGB(227, 228, 238);

// The Wi-Fi module's factory default address.
inline constexpr const char* DEFAULT_DEVICE_IP = "10.10.100.254";

// Link state and paths.
extern CStringArray g_arrHidPathUpd;
extern CString g_strDeviceIp;
extern CString g_strWifiName;
extern CString g_strComPort;
extern CString g_strUpdateFile;
extern CString g_strAllPresetPath;
extern CString g_strAllPresetName;
extern CString g_strLockPassword;
extern CString g_strUnlockInput;
extern CString g_strLanguage;
extern CString g_szHelpFileZh;
extern CString g_szHelpFileEn;

// File extensions and file-dialog filters.
extern const CString g_strPresetExt;
extern const CString g_strPresetFilter;
extern const CString g_strAllPresetExt;
extern const CString g_strAllPresetFilter;
extern const CString g_strMapExt;
extern const CString g_strMapFilter;
extern const CString g_strFirmwareExt;
extern const CString g_strFirmwareFilter;

// Texts in both languages (UTF-8); the user picks one by g_nLanguage.
extern const CString g_strUsbLinkFailZh, g_strUsbLinkFailEn;
extern const CString g_strWifiLinkFailZh, g_strWifiLinkFailEn;
extern const CString g_strRestoreAllEqZh, g_strRestoreAllEqEn;
extern const CString g_strBypassAllEqZh, g_strBypassAllEqEn;
extern const CString g_strResetAllEqZh, g_strResetAllEqEn;
extern const CString g_strPeqToGeqZh, g_strPeqToGeqEn;
extern const CString g_strGeqToPeqZh, g_strGeqToPeqEn;
extern const CString g_strNotConnectedZh, g_strNotConnectedEn;
extern const CString g_strConnectedZh, g_strConnectedEn;
extern const CString g_strPromptZh, g_strPromptEn;
extern const CString g_strWarningZh, g_strWarningEn;
extern const CString g_strWifiResetOkZh, g_strWifiResetOkEn;
extern const CString g_strWifiResetFailZh, g_strWifiResetFailEn;
extern const CString g_strSoftVersionZh, g_strSoftVersionEn;

extern const CString g_strAppTitle;
extern const CString g_strModelName;
extern const CString g_strAccessCode;

// The frame lock, recursive. The link worker holds it while it builds and queues a frame and while it
// stores a reply, so it guards the queue, the live image, the stored presets and every value the change
// scheduler, the frame builders and the reply dispatcher read or write (the models, the system items,
// the presets' names and the current preset, the link groups, the status, the processor's version).
// The user-interface thread holds it for every write of that state and for every read of a value a link
// thread writes, through the setters and getters that own it (each takes it itself); an edit of several
// values is stored under one hold, so a frame never mixes two edits or half of one, and a reply never
// lands inside an edit. Never held while sending, posting a message, waiting or doing I/O. A value
// outside it that the interface sets and a link thread reads (the language) is atomic.
extern CCriticalSection g_csSend;

// Start-up state.
extern LARGE_INTEGER g_liPerfFreq;
extern DWORD g_dwSystemLcid;
// Non-zero Chinese, 0 English. Set by the interface thread; the link threads read it for the texts they
// hand to the view (the firmware update's status and failure), so it is atomic.
extern std::atomic<int> g_nLanguage;
// The text of the current language: the Chinese one while g_nLanguage is not 0, the English one otherwise.
// Every text chosen by the language, the boxes of LanguageBox among them, is picked here.
inline const char* InLanguage(const char* zh, const char* en) { return g_nLanguage ? zh : en; }
extern int g_nWorkMode;  // 1 at start

// State shared by the view, the model and the link.
extern std::atomic<int> g_nLinkType;  // 0 none, 1 USB, 2 network, 3 serial
extern std::atomic<int> g_bSendLive;  // edits are sent as they are made
// The counted transfers queued and not yet ended; non-zero while any runs. Each batch begins one as it
// is queued (BeginCountedTransfer) and ends it once (EndCountedTransfer): a write when its last frame is
// answered, a read when the set it read has been taken in. A link that closes drops its queue and with
// it every transfer (zero); a link whose queue runs empty while a transfer is still counted has no answer
// left to end it, and the view ends every transfer there as failed (zero, WM_QUEUE_DRAINED).
extern std::atomic<int> g_bBusy;
extern std::atomic<int> g_bDataChanged;
// Edits made before the last save that the scheduler has still to send. The saved file holds them,
// so sending them leaves the set named after the file (the scheduler does not raise g_bDataChanged
// for them). Raised by the save (CKTV_Data::TakeAsSaved); ended by the next edit (EditMark), by the
// scheduler once none is left to send, and as a link opens or closes. Written under g_csSend.
extern std::atomic<int> g_bSavedEditsUnsent;
// The value a changed flag takes for an edit the user makes now: raised, which by default is whether
// edits are sent live (g_bSendLive). A raised mark is an edit after the last save, which ends what
// that save held (g_bSavedEditsUnsent). The model's marking setters take it; the scheduler's own
// re-marking of a frequency still travelling does not.
int EditMark(int raised);
void BeginCountedTransfer();
// Never below zero: the end of a transfer whose link closed before it was taken ends nothing.
void EndCountedTransfer();
inline int LiveEditMark() { return EditMark(g_bSendLive.load()); }
extern int g_bStripsLocked;
extern int g_bLRLinked;
extern int g_bUpdateDone;
// The link group of each output, as a key: outputs whose keys are equal form one group, and keys of
// different kinds never meet. An output in no group holds its own index (0..7); a group formed from
// the output page's link masks holds LINK_MASK_KEY | mask (LinkGroupKeyOfMask); a group of the strips'
// group button holds STRIP_GROUP_BASE + slot (pages/OutRoute_Dlg.h); an output that joins another's
// group takes a copy of that output's key. Readers compare keys and never read one as a mask; who
// shares an output's group is asked through model/LinkGroups.h.
extern int g_nLinkGroup[OUTPUT_CHANNELS];
inline constexpr int LINK_MASK_KEY = 0x200;
// The key of an output's group from its link mask: its own index when the mask holds no other output.
inline int LinkGroupKeyOfMask(int output, int mask) {
  return (mask & 0xFF & ~(1 << output)) ? LINK_MASK_KEY | (mask & 0xFF) : output;
}
inline constexpr int SHOW_CURVE_COUNT = 12;
extern int g_bShowCurve[SHOW_CURVE_COUNT];
extern int g_nCurPage;
extern int g_nCurOutput;

// Link state: TCP connection up, the frame assembler's state bytes,
// the last status reply and the read list of the start-up sequence.
extern std::atomic<int> g_bNetConnected;
inline constexpr int COMM_STATE_SIZE = 14;
extern BYTE g_byCommState[COMM_STATE_SIZE];
inline constexpr int DEV_STATUS_COUNT = 16;
// The last status reply: written by the reply dispatcher and by the demo meters, read by the view,
// each only under g_csSend. The view takes the copy DeviceStatusNow gives.
extern int g_nDevStatus[DEV_STATUS_COUNT];
using DeviceStatus = std::array<int, DEV_STATUS_COUNT>;
DeviceStatus DeviceStatusNow();
inline constexpr int READ_ITEM_COUNT = 7;
extern int g_nReadItemList[READ_ITEM_COUNT];

// Header and version fields the firmware loader fills.
inline constexpr int HEX_ADDR_SIZE = 4;
inline constexpr int HEX_HEADER_SIZE = 8;
inline constexpr int HEX_VERSION_SIZE = 16;
extern BYTE g_byHexAddr[HEX_ADDR_SIZE];
extern BYTE g_byHexHeader[HEX_HEADER_SIZE];
extern BYTE g_byHexVersion[HEX_VERSION_SIZE];

// "延时(秒)=%f " of a counter value in seconds of g_liPerfFreq (0 while the frequency is unknown).
CString FormatDelaySeconds(const LARGE_INTEGER* pCount);
// Zeroes g_byCommState. Link worker and command engine.
void ClearCommFlagArray();
// The value in that radix (2 to 36) with upper-case digits; radix 16 pads to at least 4 digits.
CString IntToText(int value, int radix);

// The one reset of the program's shared state, which the program's start-up runs first and the reset
// before every test runs, so the two begin alike: every value above as a fresh process holds it, with
// the model's images, items, names, speaker roles and tables emptied (the start-up then fills them with
// InitDefaultData's values) and no model message sink; then, in the order they registered, the start
// of each layer above the model that keeps shared state of its own (its settings, its flags, and the
// windows it points to: none open). User-interface thread, with no link running and no window open.
void ResetSharedState();
// Registers a layer's start for ResetSharedState: called while the program loads, from a static
// initialiser in the file that defines the state it starts. Returns true.
bool RegisterStateStart(void (*start)());
