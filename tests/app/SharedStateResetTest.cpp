// The one reset of the shared state, which the program's start-up and the reset before every test both
// run: after a test has changed every part of it, the reset leaves each part byte for byte as the
// process held it after its first reset, before any test ran. So no test finds a stored preset's name,
// an image, a flag, a text, a setting or a window pointer an earlier one left.
#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "app/NarvelView.h"
#include "app/Splash.h"
#include "app/UpdateTransferView.h"
#include "app/UpgradeDlg.h"
#include "controls/EnTabCtrl.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/DialogHost.h"
#include "dialogs/InputNoise.h"
#include "dialogs/InputSourcePeer.h"
#include "dialogs/Level_Delay_Dlg.h"
#include "grid/PrinterJob.h"
#include "link/LinkState.h"
#include "link/NetTarget.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/MessageSink.h"
#include "model/ProgramSettings.h"
#include "model/SendData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRole.h"
#include "pages/InPutDlg.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/StripGroupTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Its own namespace: the suite's sources are compiled in batches, where file-local names meet.
namespace shared_state_reset {

// One part of the shared state: what it holds, as bytes, and how a test may change it.
struct Part {
  std::string name;
  std::function<std::string()> take;
  std::function<void()> dirty;
};

constexpr int kDirtyByte = 0xA5;
// An address no start holds, given to the pointers; never followed.
char s_elsewhere;

template <class T>
std::string BytesOf(const T& object) {
  return std::string(reinterpret_cast<const char*>(&object), sizeof object);
}

template <class T>
Part Bytes(const char* name, T& object) {
  return {name, [&object] { return BytesOf(object); },
          [&object] { std::memset(static_cast<void*>(&object), kDirtyByte, sizeof object); }};
}

Part Text(const char* name, CString& text) {
  return {name, [&text] { return std::string(text.GetString()); }, [&text] { text = "left by a test"; }};
}

template <class T>
Part Atomic(const char* name, std::atomic<T>& value, T dirty) {
  return {name, [&value] { return BytesOf(value.load()); }, [&value, dirty] { value = dirty; }};
}

template <class T, size_t N>
Part Atomics(const char* name, std::atomic<T> (&values)[N]) {
  return {name,
          [&values] {
            std::string bytes;
            for (const auto& v : values) bytes += BytesOf(v.load());
            return bytes;
          },
          [&values] {
            for (auto& v : values) v = kDirtyByte;
          }};
}

template <class T>
T* Elsewhere() {
  return reinterpret_cast<T*>(&s_elsewhere);
}

template <class T>
Part Pointer(const char* name, T*& pointer) {
  return {name, [&pointer] { return BytesOf(pointer); }, [&pointer] { pointer = Elsewhere<T>(); }};
}

template <class T>
Part AtomicPointer(const char* name, std::atomic<T*>& pointer) {
  return Atomic(name, pointer, Elsewhere<T>());
}

// A part reached through its getter and setter.
template <class T>
Part Accessed(const char* name, T (*get)(), std::function<void()> dirty) {
  return {name, [get] { return BytesOf(get()); }, std::move(dirty)};
}

class IgnoringSink : public IModelMessageSink {
public:
  void ShowModelMessage(const CString&, int) override {}
};
IgnoringSink s_sink;

IModelMessageSink* ModelSinkNow() {
  IModelMessageSink* sink = SetModelMessageSink(nullptr);
  SetModelMessageSink(sink);
  return sink;
}

// Whether letting go of the frame lock calls a watcher.
std::atomic<int> s_watcherCalls{0};
bool FrameLockWatched() {
  const int before = s_watcherCalls;
  { CSingleLock lock(&g_csSend, TRUE); }
  return s_watcherCalls != before;
}

std::vector<Part> ModelParts() {
  return {
      {"g_arrHidPathUpd", [] { return std::to_string(g_arrHidPathUpd.GetSize()); },
       [] { g_arrHidPathUpd.Add("/dev/hidraw9"); }},
      Text("g_strDeviceIp", g_strDeviceIp), Text("g_strWifiName", g_strWifiName), Text("g_strComPort", g_strComPort),
      Text("g_strUpdateFile", g_strUpdateFile), Text("g_strAllPresetPath", g_strAllPresetPath),
      Text("g_strAllPresetName", g_strAllPresetName), Text("g_strLockPassword", g_strLockPassword),
      Text("g_strUnlockInput", g_strUnlockInput), Text("g_strLanguage", g_strLanguage),
      Text("g_szHelpFileZh", g_szHelpFileZh), Text("g_szHelpFileEn", g_szHelpFileEn), Text("g_szAppDir", g_szAppDir),
      Text("g_strShownName", g_strShownName),
      Bytes("g_liPerfFreq", g_liPerfFreq), Bytes("g_dwSystemLcid", g_dwSystemLcid), Bytes("g_nWorkMode", g_nWorkMode),
      Atomic("g_nLanguage", g_nLanguage, 1), Atomic("g_nLinkType", g_nLinkType, 2), Atomic("g_bSendLive", g_bSendLive, 1),
      Atomic("g_bBusy", g_bBusy, 1), Atomic("g_bDataChanged", g_bDataChanged, 1),
      Atomic("g_bSavedEditsUnsent", g_bSavedEditsUnsent, 1), Atomic("g_bNetConnected", g_bNetConnected, 1),
      Atomic("g_bNameChanged", g_bNameChanged, 1), Atomics("g_nFlag", g_nFlag),
      Bytes("g_bStripsLocked", g_bStripsLocked), Bytes("g_bLRLinked", g_bLRLinked), Bytes("g_bUpdateDone", g_bUpdateDone),
      Bytes("g_nLinkGroup", g_nLinkGroup), Bytes("g_bShowCurve", g_bShowCurve), Bytes("g_nCurPage", g_nCurPage),
      Bytes("g_nCurOutput", g_nCurOutput), Bytes("g_byCommState", g_byCommState), Bytes("g_nDevStatus", g_nDevStatus),
      Bytes("g_nReadItemList", g_nReadItemList), Bytes("g_byHexAddr", g_byHexAddr),
      Bytes("g_byHexHeader", g_byHexHeader), Bytes("g_byHexVersion", g_byHexVersion),
      Bytes("g_CurImage", g_CurImage), Bytes("g_Preset", g_Preset), Bytes("g_OutXover", g_OutXover),
      Bytes("g_byPcSourceSet", g_byPcSourceSet), Bytes("g_bySystemData", g_bySystemData),
      Bytes("g_bySystemSpkType", g_bySystemSpkType), Bytes("g_byCurPreset", g_byCurPreset),
      Bytes("g_bySoundDelayField", g_bySoundDelayField), Bytes("g_byItem97", g_byItem97),
      Bytes("g_byTxFrame", g_byTxFrame), Bytes("g_byHidOutReport", g_byHidOutReport),
      Bytes("g_pOutData", g_pOutData), Bytes("g_SpkRole", g_SpkRole), Bytes("g_SpkRoleDefault", g_SpkRoleDefault),
      Bytes("g_RolePair", g_RolePair), Bytes("g_RolePairOrdered", g_RolePairOrdered),
      Bytes("g_SpkGroups", g_SpkGroups), Bytes("g_AltSrcTable", g_AltSrcTable), Bytes("g_ChSel", g_ChSel),
      Bytes("g_nLineSet", g_nLineSet),
      Accessed("model message sink", &ModelSinkNow, [] { SetModelMessageSink(&s_sink); }),
      Accessed("frame lock watcher", &FrameLockWatched,
               [] { g_csSend.SetReleaseWatcher([](void*) { ++s_watcherCalls; }, nullptr); }),
  };
}

std::vector<Part> LinkParts() {
  return {
      Atomic("g_bCommStopped", g_bCommStopped, 1), Atomic("g_bUpdateHalted", g_bUpdateHalted, 1),
      Atomic("g_bCommPaused", g_bCommPaused, 1), Atomic("g_nNetRetry", g_nNetRetry, 3),
      Bytes("g_szDeviceVersion", g_szDeviceVersion), Bytes("g_wChannelList", g_wChannelList),
      Bytes("g_nNetPort", g_nNetPort),
  };
}

std::vector<Part> WindowLayerParts() {
  return {
      Pointer("g_pAdvSetDlg", g_pAdvSetDlg), Pointer("g_pNoiseDlg", g_pNoiseDlg),
      Pointer("g_pLevelDelayDlg", g_pLevelDelayDlg), Pointer("g_pInputSourcePage", g_pInputSourcePage),
      Bytes("g_nLDDelayUnit", g_nLDDelayUnit),
      Accessed("main dialog host", &GetMainDialogHost, [] { SetMainDialogHost(Elsewhere<IDialogHost>()); }),
      Bytes("g_bOutputEdited", g_bOutputEdited), Bytes("g_nDelayUnit", g_nDelayUnit),
      Bytes("g_nLastGroupFounder", g_nLastGroupFounder), Pointer("g_pInputDlg", g_pInputDlg),
      Accessed("strips' host", &COutRoute_Dlg::GetHost, [] { COutRoute_Dlg::SetHost(Elsewhere<IOutStripHost>()); }),
      {"strip group tables", [] { return BytesOf(StripGroupTables()); },
       [] { std::memset(static_cast<void*>(&StripGroupTables()), kDirtyByte, sizeof(CStripGroupTables)); }},
      Accessed("tab looks", &CEnTabCtrl::GetLookFlags, [] { CEnTabCtrl::SetLookFlags(TRUE, 0x0F); }),
      Bytes("g_bPrintUserAbort", g_bPrintUserAbort),
  };
}

std::vector<Part> ShellParts() {
  return {
      Pointer("g_pMainView", g_pMainView), Pointer("g_pCommand", g_pCommand), Pointer("g_pDisplayDlg", g_pDisplayDlg),
      Pointer("g_pTransferProgress", g_pTransferProgress), Pointer("g_pProgramDlg", g_pProgramDlg),
      Pointer("g_pLockDataDlg", g_pLockDataDlg), AtomicPointer("g_pUpdateProgress", g_pUpdateProgress),
      AtomicPointer("g_pUpdateStatus", g_pUpdateStatus),
      {"transfer view's window", [] { return BytesOf(UpdateTransferView()); },
       [] { UpdateTransferView().SetWindow(Elsewhere<HWND__>()); }},
      Accessed("splash enabled", &CSplashWnd::IsEnabled, [] { CSplashWnd::Enable(TRUE); }),
  };
}

std::vector<Part> EveryPart() {
  std::vector<Part> parts;
  for (auto layer : {&ModelParts, &LinkParts, &WindowLayerParts, &ShellParts})
    for (Part& part : layer()) parts.push_back(std::move(part));
  return parts;
}

std::vector<std::string> TakeEveryPart(const std::vector<Part>& parts) {
  std::vector<std::string> taken;
  for (const Part& part : parts) taken.push_back(part.take());
  return taken;
}

// Every part as the process held it after its first reset, taken before any test ran.
std::vector<std::string>& FreshStart() {
  static std::vector<std::string> fresh;
  return fresh;
}

class FreshStartTaken : public ::testing::Environment {
public:
  void SetUp() override {
    ResetSharedState();
    FreshStart() = TakeEveryPart(EveryPart());
  }
};

const auto* const g_freshStart = ::testing::AddGlobalTestEnvironment(new FreshStartTaken);

// The first byte where two takes differ, or -1.
long FirstDifference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// Every part changed as a test may leave it (the stored presets' names and images among them: a test
// that recalls a preset named "Evening" leaves the name in stored preset 1, and the next test that types
// a name into a picker found it there), then the reset: each part is byte for byte as at the fresh start.
TEST(SharedStateReset, PutsBackEveryPartAsTheProgramStartsWithIt) {
  const std::vector<Part> parts = EveryPart();
  ASSERT_EQ(FreshStart().size(), parts.size());
  for (const Part& part : parts) part.dirty();
  for (size_t i = 0; i < parts.size(); ++i)
    ASSERT_NE(FirstDifference(parts[i].take(), FreshStart()[i]), -1) << parts[i].name << " was not changed";
  ResetSharedState();
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(FirstDifference(parts[i].take(), FreshStart()[i]), -1) << parts[i].name << " differs at this byte";
}

}  // namespace shared_state_reset
