// The view's synchronisation sequences: the start-up connect, the read-backs of the live set and of
// the stored presets, the whole-set writes, the single-item write and the mute bracket. Each batch
// is built and queued under one hold of g_csSend; the popup and the bars are driven after it.
#include "app/NarvelView.h"
#include "app/StoredPresetOps.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

namespace {

constexpr int kLastOutput = OUTPUT_CHANNELS - 1;

// Inputs 0 to 3, then outputs 0 to 7: the order of every whole-set batch.
template <class F>
void ForEachBlock(F&& f) {
  for (int ch = 0; ch < INPUT_CHANNELS; ++ch) f(BLOCK_INPUT, ch);
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) f(BLOCK_OUTPUT, ch);
}

bool IsLastBlock(int blockType, int ch) { return blockType == BLOCK_OUTPUT && ch == kLastOutput; }

// The batch's end frame: it takes the current index and leaves the count as it is.
void MarkEndFrame(CSendData& frame, int index) {
  frame.SetProgressIndex(index);
  frame.SetShowProgress(TRUE);
}

// While a store is queued, the stored preset carries its new name, which its name frame and the
// ledger's entry for it take; its listed name is put back once the queue is built, so the list changes
// only when the processor has taken the store. Under g_csSend, held by the caller.
class CStoredNameWhileQueued {
public:
  CStoredNameWhileQueued(int preset, const BYTE* name) : m_preset(preset), m_bSwapped(name != nullptr) {
    if (!m_bSwapped) return;
    m_listed = StoredPresetName(preset);
    SetStoredPresetName(preset, name);
  }
  ~CStoredNameWhileQueued() {
    if (m_bSwapped) SetStoredPresetName(m_preset, m_listed.data());
  }
  CStoredNameWhileQueued(const CStoredNameWhileQueued&) = delete;
  CStoredNameWhileQueued& operator=(const CStoredNameWhileQueued&) = delete;

private:
  int m_preset;
  bool m_bSwapped;
  PresetNameField m_listed{};
};

}  // namespace

// A link opened before the timer fired (a device arrival) is kept: a second open would replace the
// device under the running worker.
LRESULT CNarvelView::OnAutoConnect(WPARAM, LPARAM) {
  if (g_nLinkType == LINK_NONE && !m_link.IsConnected() && m_link.ConnectUsb()) m_link.BeginLinkSession();
  m_link.Net().StartMonitor();
  return 0;
}

void CNarvelView::Append(std::unique_ptr<CSendData> frame) { QueueFrame(std::move(frame)); }

void CNarvelView::AppendCounted(std::unique_ptr<CSendData> frame) {
  if (!frame) return;
  frame->SetProgressIndex(m_link.TakeProgressIndex());
  frame->SetShowProgress(TRUE);
  m_link.Command().Enqueue(std::move(frame));
}

// A recall (a stored preset) names the live set after the preset in the same hold that clears "data
// changed" and queues the recall: the scheduler, which renames a changed set "Custom", never finds the
// preset's name beside the mark of the edits before it, and the recall's name frame carries the name.
void CNarvelView::ReadPresetFromDevice(int preset) {
  g_bSendLive = 0;
  if (!m_link.IsConnected()) {
    ShowLinkFailure();
    return;
  }
  int upper = 0;
  {
    CSingleLock lock(&g_csSend, TRUE);
    if (preset != 0) m_owed.NoteRecallQueued(preset);
    if (preset != 0) NameLiveSetAfterStored(preset);
    g_bDataChanged = 0;
    SetCurrentPreset(preset);
    if (preset != 0) {
      m_link.ResetTransferCount();
      MuteForTransfer(FALSE);
    }
    upper = m_link.AppendBlockReads(preset);
    BeginCountedTransfer();
    if (preset != 0) {
      AppendCounted(BuildSystemPacket(ITEM_PRESET_NAME, 0));
      MuteForTransfer(TRUE, preset);
    }
    g_bDataChanged = 0;
  }
  if (preset != 0) ShowLoadedPresetName();
  m_popup.SetPopupRange(upper);
  m_popup.ShowReadBackPopup(preset);
}

// A new link's read-back, and the one after the processor acknowledged its factory reset.
BOOL CNarvelView::ReadBackProcessorSet() {
  if (!m_link.IsConnected() || m_bClosePending) return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_link.ResetTransferCount();
    m_link.RequestDeviceInfo(1);
    ReadPresetFromDevice(0);
  }
  g_bSendLive = 1;
  return TRUE;
}

BOOL CNarvelView::ReadAllPresetsFromDevice() {
  if (!m_link.IsConnected()) {
    ShowLinkFailure();
    return FALSE;
  }
  const CAskingLink asking(m_link);
  if (!PromptAllPresetsFile() || !asking.CheckAnswer()) return FALSE;
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_link.ResetTransferCount();
    for (int preset = 1; preset < PRESET_COUNT; ++preset) {
      ForEachBlock([&](int type, int ch) {
        std::unique_ptr<CSendData> frame = BuildReadRequest(preset, type, ch, FALSE, TRUE);
        if (preset == PRESET_COUNT - 1 && IsLastBlock(type, ch)) frame->SetLastOfReadBatch(TRUE);
        AppendCounted(std::move(frame));
      });
    }
  }
  m_owed.ExpectAllPresetsFile(g_strAllPresetPath);
  StartBusyTransfer(TRUE);
  return TRUE;
}

void CNarvelView::SendAllToDevice(int preset, BOOL pack) {
  if (!m_link.IsConnected()) {
    if (preset != 0) ShowLinkFailure();
    return;
  }
  QueueAllToDevice(preset, pack, nullptr);
  StartBusyTransfer(TRUE);
}

void CNarvelView::StoreLiveSetAs(int preset, const BYTE* name) {
  const bool linked = m_link.IsConnected();
  {
    CSingleLock lock(&g_csSend, TRUE);
    SetLiveSetName(name);
    ShowPresetName(TRUE);
    if (linked) QueueAllToDevice(preset, TRUE, name);
  }
  if (linked) StartBusyTransfer(TRUE);
  else ShowLinkFailure();
}

void CNarvelView::QueueAllToDevice(int preset, BOOL pack, const BYTE* storedName) {
  CSingleLock lock(&g_csSend, TRUE);
  const CStoredNameWhileQueued named(preset, storedName);
  m_link.ResetTransferCount();
  if (pack && m_pKtvData) m_pKtvData->PackAll();
  if (!pack) MuteForTransfer(FALSE);
  SetCurrentPreset(preset);
  // A stored preset is named only after all its blocks: a store cut off leaves its old name.
  const bool store = pack && preset != 0;
  AppendBracket(1, preset);
  if (!store) AppendCounted(BuildSystemPacket(ITEM_PRESET_NAME, preset));
  Append(BuildSystemPacket(ITEM_SPK_TYPE_LOW, 0));
  Append(BuildSystemPacket(ITEM_SPK_TYPE_HIGH, 0));
  if (pack) {
    AppendCounted(BuildSystemPacket(ITEM_PRESET_NAME, 0));
    AppendCounted(BuildSystemPacket(ITEM_CUR_PRESET, 0));
  }
  ForEachBlock([&](int type, int ch) {
    std::unique_ptr<CSendData> frame = BuildBlockPacket(preset, type, ch, TRUE, TRUE);
    if (!IsLastBlock(type, ch)) return AppendCounted(std::move(frame));
    MarkEndFrame(*frame, m_link.GetTransferCount());
    frame->SetLastOfWriteBatch(TRUE);
    Append(std::move(frame));
  });
  if (store) Append(BuildSystemPacket(ITEM_PRESET_NAME, preset));
  AppendBracket(0, preset, store);
  if (!pack) MuteForTransfer(TRUE);
  g_bDataChanged = 0;
}

void CNarvelView::SendAllPresetsToDevice() {
  if (!m_link.IsConnected()) return;
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_link.ResetTransferCount();
    const BYTE masterEnable = g_bySystemData[SYS_MASTER_ENABLE];
    MuteForTransfer(FALSE);
    AppendBracket(1, 0);
    Append(BuildSystemPacket(ITEM_SPK_TYPE_LOW, 0));
    Append(BuildSystemPacket(ITEM_SPK_TYPE_HIGH, 0));
    ForEachBlock([&](int type, int ch) { AppendCounted(BuildBlockPacket(0, type, ch, TRUE, TRUE)); });
    for (int preset = 1; preset < PRESET_COUNT; ++preset) {
      AppendBracket(0, preset - 1);
      AppendBracket(1, preset);
      AppendCounted(BuildSystemPacket(ITEM_PRESET_NAME, preset));
      ForEachBlock([&](int type, int ch) {
        std::unique_ptr<CSendData> frame = BuildBlockPacket(preset, type, ch, FALSE, TRUE);
        if (preset == PRESET_COUNT - 1 && IsLastBlock(type, ch)) frame->SetLastOfWriteBatch(TRUE);
        AppendCounted(std::move(frame));
      });
    }
    AppendBracket(0, PRESET_COUNT - 1);
    g_bySystemData[SYS_MASTER_ENABLE] = masterEnable;
    Append(BuildSystemPacket(ITEM_SOURCE_SET, 0));
    std::unique_ptr<CSendData> unmute = BuildSystemPacket(ITEM_SYSTEM_DATA, 0);
    m_owed.ExpectUnmute(*unmute, masterEnable);
    Append(std::move(unmute));
    g_bDataChanged = 0;
  }
  StartBusyTransfer(TRUE);
}

void CNarvelView::SendCmd(int item, int preset) {
  if (!m_link.IsConnected()) return;
  const bool wifiReset = item == ITEM_WIFI_RESET;
  {
    CSingleLock lock(&g_csSend, TRUE);
    std::unique_ptr<CSendData> frame = BuildSystemPacket(item, preset);
    if (!frame) return;
    if (wifiReset) frame->SetReportResult(TRUE);
    Append(std::move(frame));
  }
  if (!wifiReset) return;
  BeginCountedTransfer();
  m_popup.SetTransferPopupFactoryMode();
  m_popup.ShowTransferPopup(TRUE);
}

// One hold: the edits the scheduler has not yet taken are dropped with the set the reset replaces, so
// none of them follows the reset onto the factory set; the reset is owed until the processor
// acknowledges it, and that acknowledge has the factory set read back (COwedTransfers).
void CNarvelView::SendFactoryReset() {
  CSingleLock lock(&g_csSend, TRUE);
  if (m_pKtvData) m_pKtvData->ClearAllChanged(0);
  std::unique_ptr<CSendData> frame = BuildSystemPacket(ITEM_FACTORY_RESET, 0);
  m_owed.ExpectFactoryReset(*frame);
  Append(std::move(frame));
}

// One hold: the name frame carries the emptied name (no name the worker stores from a read-back comes
// between the clear and the frame), and the current preset is compared and cleared as the frames are
// queued. Without a link nothing is cleared: the listed name stays the processor's.
void CNarvelView::DeleteStoredName(int preset) {
  static const BYTE kEmpty[PRESET_NAME_SIZE] = {};
  if (!m_link.IsConnected()) return;
  CSingleLock lock(&g_csSend, TRUE);
  SetStoredPresetName(preset, kEmpty);
  Append(BuildSystemPacket(ITEM_PRESET_NAME, preset));
  if (preset != CurrentPreset()) return;
  SetCurrentPreset(0);
  Append(BuildSystemPacket(ITEM_CUR_PRESET, 0));
}

// Each bracket frame is owed until acknowledged, so the next link knows a bracket a cut left open.
// A store's close also names the stored preset.
void CNarvelView::AppendBracket(BYTE open, int preset, bool store) {
  g_byItem97[0] = open;
  g_byItem97[1] = static_cast<BYTE>(preset);
  std::unique_ptr<CSendData> frame = BuildSystemPacket(ITEM_WRITE_BRACKET, 0);
  if (store) m_owed.ExpectStoredName(*frame, preset);
  else m_owed.ExpectBracket(*frame, open, preset);
  Append(std::move(frame));
}

// Mutes the processor for a rewrite or a recall and restores the saved master enable after it; not
// nestable. The restore is owed until the processor acknowledges it, so a link lost before gives it
// back later.
void CNarvelView::MuteForTransfer(BOOL restore, int recall) {
  CSingleLock lock(&g_csSend, TRUE);
  if (!restore) {
    m_nSavedMasterEnable = g_bySystemData[SYS_MASTER_ENABLE];
    g_bySystemData[SYS_MASTER_ENABLE] = 0;
    Append(BuildSystemPacket(ITEM_SYSTEM_DATA, 0));
    return;
  }
  const BYTE saved = static_cast<BYTE>(m_nSavedMasterEnable & 0xFF);
  g_bySystemData[SYS_MASTER_ENABLE] = saved;
  std::unique_ptr<CSendData> unmute = BuildSystemPacket(ITEM_SYSTEM_DATA, 0);
  m_owed.ExpectUnmute(*unmute, saved, recall);
  Append(std::move(unmute));
}

void CNarvelView::SetSystemDataDirty(BOOL on) { g_nFlag[FLAG_ITEM5_DIRTY] = on && m_link.IsConnected() ? 1 : 0; }

void CNarvelView::SetSourceSetDirty(BOOL on) { g_nFlag[FLAG_ITEM2_DIRTY] = on && m_link.IsConnected() ? 1 : 0; }

void CNarvelView::InitTransferProgress() { m_popup.SetPopupRange(m_link.GetTransferCount()); }
