/*
 * Defines the program's shared globals with their start values, and the helpers around them.
 * EditMark and the counted-transfer pair keep the saved-edits flag and the busy count consistent,
 * and DeviceStatusNow copies the status under g_csSend. ResetSharedState brings everything back to
 * its start state in a fixed order: it clears the lock's release watcher and the message sink,
 * zeroes the model's images, items and buffers, restores the texts and flags, then runs each layer
 * start recorded by RegisterStateStart, in registration order.
 */
#include "model/GlobalData.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/MessageSink.h"
#include "model/ProgramSettings.h"
#include "model/SendData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"

#include <algorithm>
#include <cstring>
#include <vector>

CStringArray g_arrHidPathUpd;
CString g_strDeviceIp = DEFAULT_DEVICE_IP;
CString g_strWifiName = "WIFI";
CString g_strComPort = "NULL";
CString g_strUpdateFile;
CString g_strAllPresetPath;
CString g_strAllPresetName;
CString g_strLockPassword;
CString g_strUnlockInput = "000000";
CString g_strLanguage;
CString g_szHelpFileZh;
CString g_szHelpFileEn;

const CString g_strPresetExt = "vpsx";
const CString g_strPresetFilter = ".vpsx|*.vpsx||";
const CString g_strAllPresetExt = "vpax";
const CString g_strAllPresetFilter = ".vpax|*.vpax||";
const CString g_strMapExt = "vpsx";
const CString g_strMapFilter = ".vpsx|*.vpsx||";
const CString g_strFirmwareExt = "bin";
const CString g_strFirmwareFilter = ".bin|*.bin||";

const CString g_strUsbLinkFailZh = "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!";
const CString g_strUsbLinkFailEn = "Connection failure!";
const CString g_strWifiLinkFailZh = "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!";
const CString g_strWifiLinkFailEn = "Connection failure!";
const CString g_strRestoreAllEqZh = "是否恢复所有均衡?";
const CString g_strRestoreAllEqEn = "Whether Restore All EQ?";
const CString g_strBypassAllEqZh = "是否直通所有均衡?";
const CString g_strBypassAllEqEn = "Whether ByPass All EQ?";
const CString g_strResetAllEqZh = "是否重置所有均衡?";
const CString g_strResetAllEqEn = "Whether the reset All EQ?";
const CString g_strPeqToGeqZh = "是否把参量均衡模式转换为图示均衡模式?";
const CString g_strPeqToGeqEn = "Whether the P.EQ Mode convert to G.EQ Mode?";
const CString g_strGeqToPeqZh = "是否把图示均衡模式转换为参量均衡模式?";
const CString g_strGeqToPeqEn = "Whether the G.EQ Mode convert to P.EQ Mode?";
const CString g_strNotConnectedZh = "未连接设备";
const CString g_strNotConnectedEn = "Not connected devices";
const CString g_strConnectedZh = "已连接设备";
const CString g_strConnectedEn = "Connected device";
const CString g_strPromptZh = "提示";
const CString g_strPromptEn = "Prompting";
const CString g_strWarningZh = "警告";
const CString g_strWarningEn = "Warning";
const CString g_strWifiResetOkZh = "恢复WIFI出厂设置成功";
const CString g_strWifiResetOkEn = "Load WIFI factory default success";
const CString g_strWifiResetFailZh = "恢复WIFI出厂设置失败";
const CString g_strWifiResetFailEn = "Load WIFI factory default failure";
const CString g_strSoftVersionZh = "软件版本 PDZQ-FV1.00";
const CString g_strSoftVersionEn = "Software version PDZQ-FV1.00";

const CString g_strAppTitle = "Tavro";
const CString g_strModelName = "Tavro";
const CString g_strAccessCode = "qm2705";

CCriticalSection g_csSend;

LARGE_INTEGER g_liPerfFreq;
DWORD g_dwSystemLcid;
std::atomic<int> g_nLanguage{0};
int g_nWorkMode = 1;

std::atomic<int> g_nLinkType;
std::atomic<int> g_bSendLive;
std::atomic<int> g_bBusy;
std::atomic<int> g_bDataChanged;
std::atomic<int> g_bSavedEditsUnsent;

// Returns its argument unchanged; only a raised mark clears g_bSavedEditsUnsent, so EditMark(0)
// leaves that flag as it is.
int EditMark(int raised) {
  if (raised) g_bSavedEditsUnsent = 0;
  return raised;
}

void BeginCountedTransfer() { ++g_bBusy; }

// Decrements only while the count is above zero; a failed compare_exchange_weak reloads running
// and retries. Example: with the count at 1 and two ends racing, one stores 0, the other then sees
// 0 and stops, so the count never goes negative.
void EndCountedTransfer() {
  int running = g_bBusy.load();
  while (running > 0 && !g_bBusy.compare_exchange_weak(running, running - 1)) {
  }
}

int g_bStripsLocked;
int g_bLRLinked;
int g_bUpdateDone;
// At start every output is alone in its group, as ResetLinkGroups leaves it.
static_assert(OUTPUT_CHANNELS == 8, "one start key per output");
// Each output's key is its own index, so no two outputs share a group.
int g_nLinkGroup[OUTPUT_CHANNELS] = {0, 1, 2, 3, 4, 5, 6, 7};
int g_bShowCurve[SHOW_CURVE_COUNT];
int g_nCurPage;
int g_nCurOutput;

std::atomic<int> g_bNetConnected;
BYTE g_byCommState[COMM_STATE_SIZE];
int g_nDevStatus[DEV_STATUS_COUNT];

// Copied under g_csSend so the view never sees a status the reply dispatcher has only half
// written.
DeviceStatus DeviceStatusNow() {
  CSingleLock lock(&g_csSend, TRUE);
  DeviceStatus status;
  std::copy(std::begin(g_nDevStatus), std::end(g_nDevStatus), status.begin());
  return status;
}
int g_nReadItemList[READ_ITEM_COUNT];

BYTE g_byHexAddr[HEX_ADDR_SIZE];
BYTE g_byHexHeader[HEX_HEADER_SIZE];
BYTE g_byHexVersion[HEX_VERSION_SIZE];

CString FormatDelaySeconds(const LARGE_INTEGER* pCount) {
  double freq = static_cast<double>(g_liPerfFreq.QuadPart);
  // A null counter, or a frequency still 0 (as EmptyImagesAndItems leaves it), gives 0 seconds
  // instead of a division by zero.
  double seconds = pCount && freq != 0.0 ? static_cast<double>(pCount->QuadPart) / freq : 0.0;
  CString text;
  text.Format("延时(秒)=%f ", seconds);
  return text;
}

void ClearCommFlagArray() { std::memset(g_byCommState, 0, sizeof(g_byCommState)); }

CString IntToText(int value, int radix) {
  // A radix outside 2 to 36 gives an empty text.
  if (radix < 2 || radix > 36) return CString();
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  bool negative = radix == 10 && value < 0;
  // Outside radix 10 the value is written as its unsigned 32-bit pattern.
  unsigned long long rest = negative ? 0ULL - static_cast<long long>(value) : static_cast<unsigned>(value);
  std::string text;
  do {
    text.insert(text.begin(), digits[rest % static_cast<unsigned>(radix)]);
    rest /= static_cast<unsigned>(radix);
  } while (rest != 0);
  if (radix == 16 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
  if (negative) text.insert(text.begin(), '-');
  return CString(text);
}

namespace {

// The starts the layers above the model registered, in the order they did.
std::vector<void (*)()>& LayerStarts() {
  // A function-local static is built on first use, so layers registering from static initialisers
  // in other files find it ready whatever order those files are initialised in.
  static std::vector<void (*)()> starts;
  return starts;
}

// Each argument is zeroed over its full sizeof, so an array is cleared whole in one call.
template <class... T>
void ZeroBytes(T&... objects) {
  (std::memset(&objects, 0, sizeof objects), ...);
}

// Every image, item, buffer and table the model keeps, emptied, with no output record bound to a page
// and no group, alternate source or channel chosen.
void EmptyImagesAndItems() {
  ZeroBytes(g_CurImage, g_Preset, g_OutXover, g_byPcSourceSet, g_bySystemData, g_bySystemSpkType, g_byCurPreset,
            g_bySoundDelayField, g_byItem97, g_byTxFrame, g_byHidOutReport, g_byCommState, g_nDevStatus,
            g_nReadItemList, g_byHexAddr, g_byHexHeader, g_byHexVersion, g_SpkRole, g_SpkRoleDefault, g_RolePair,
            g_RolePairOrdered, g_liPerfFreq);
  // These tables are given freshly constructed values instead of zeroed bytes.
  g_SpkGroups = CSpeakerGroups();
  g_AltSrcTable = CAltSourceTable();
  g_ChSel = CChannelSelection();
  std::fill(std::begin(g_pOutData), std::end(g_pOutData), nullptr);
}

// The link's paths and the module's address, the passwords, the language's name, the folders and the
// name shown for the live set.
void StartTexts() {
  // The same start values the definitions above give, so a reset matches a fresh process.
  g_arrHidPathUpd.RemoveAll();
  g_strDeviceIp = DEFAULT_DEVICE_IP;
  g_strWifiName = "WIFI";
  g_strComPort = "NULL";
  g_strUnlockInput = "000000";
  for (CString* text : {&g_strUpdateFile, &g_strAllPresetPath, &g_strAllPresetName, &g_strLockPassword, &g_strLanguage,
                        &g_szHelpFileZh, &g_szHelpFileEn, &g_szAppDir, &g_strShownName})
    text->Empty();
}

// No link, nothing changed, sent or owed, no lock, no curve shown, English, no page and the first output,
// every output alone in its group.
void StartFlags() {
  for (auto* flag : {&g_nLanguage, &g_nLinkType, &g_bSendLive, &g_bBusy, &g_bDataChanged, &g_bSavedEditsUnsent,
                     &g_bNetConnected, &g_bNameChanged})
    *flag = 0;
  for (auto& flag : g_nFlag) flag = 0;
  g_dwSystemLcid = 0;
  g_nWorkMode = 1;
  g_nLineSet = 1;
  g_bStripsLocked = g_bLRLinked = g_bUpdateDone = 0;
  std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
  g_nCurPage = g_nCurOutput = 0;
  // Runs last, so g_nLinkGroup returns to each output's own index, the value its definition starts
  // with.
  ResetLinkGroups();
}

}  // namespace

// Always returns true, so a file can register by initialising a static variable with this call.
bool RegisterStateStart(void (*start)()) {
  LayerStarts().push_back(start);
  return true;
}

void ResetSharedState() {
  // The lock's release watcher and the model message sink are cleared before any shared value
  // changes.
  g_csSend.SetReleaseWatcher(nullptr, nullptr);
  SetModelMessageSink(nullptr);
  EmptyImagesAndItems();
  StartTexts();
  StartFlags();
  // Layer starts run after the model's own reset, so each one finds the model state already at its
  // start values.
  for (void (*start)() : LayerStarts()) start();
}
