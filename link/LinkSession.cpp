#include "link/LinkHost.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageTarget.h"

#include <cstring>
#include <optional>

namespace {

constexpr int kInfoItemCount = 5;  // the first entries of g_nReadItemList: items 0, 52, 2, 5, 6

}  // namespace

// The worker only clears the receive state through ClearQueue while it is stopped, as here.
void CLinkHost::BeginLinkSession() {
  ++m_nSessionSerial;
  ResetUpdateState();
  m_command.ClearQueue();
  ClearModelChanged();
  m_nTransferCount = 0;
  m_bConnected = TRUE;
  RequestDeviceInfo(0);
  std::memset(m_byHidInReport, 0, sizeof m_byHidInReport);
  m_ui.ShowConnectionState(TRUE);
  StartComm();
}

void CLinkHost::ResumeUsbSession() {
  m_nTransferCount = 0;
  m_bConnected = TRUE;
  RequestDeviceInfo(0);
  std::memset(m_byHidInReport, 0, sizeof m_byHidInReport);
}

void CLinkHost::RequestDeviceInfo(int flag) {
  CSingleLock lock(&g_csSend, TRUE);
  if (flag == 0) {
    g_nFlag[FLAG_HANDSHAKE_WAIT] = 1;
    m_command.Enqueue(BuildSystemRequest(ITEM_HANDSHAKE, 0));
    m_command.Enqueue(BuildSystemRequest(g_nReadItemList[READ_ITEM_COUNT - 1], 0));
    return;
  }
  auto counted = [this](std::unique_ptr<CSendData> frame) {
    frame->SetProgressIndex(m_nTransferCount++);
    frame->SetShowProgress(TRUE);
    m_command.Enqueue(std::move(frame));
  };
  for (int preset = 1; preset < PRESET_COUNT; ++preset) counted(BuildSystemRequest(ITEM_PRESET_NAME, preset));
  for (int i = 0; i < kInfoItemCount; ++i) counted(BuildSystemRequest(g_nReadItemList[i], 0));
}

// Every frame is counted; the last one takes the count reached without raising it, as a batch's end
// frame does.
int CLinkHost::AppendBlockReads(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  auto append = [&](int blockType, int channel) {
    std::unique_ptr<CSendData> frame = BuildReadRequest(preset, blockType, channel, TRUE, TRUE);
    frame->SetShowProgress(TRUE);
    const bool last = blockType == BLOCK_OUTPUT && channel == OUTPUT_CHANNELS - 1;
    frame->SetProgressIndex(last ? m_nTransferCount : m_nTransferCount++);
    frame->SetLastOfReadBatch(last);
    m_command.Enqueue(std::move(frame));
  };
  for (int ch = 0; ch < INPUT_CHANNELS; ++ch) append(BLOCK_INPUT, ch);
  for (int ch = 0; ch < OUTPUT_CHANNELS; ++ch) append(BLOCK_OUTPUT, ch);
  return m_nTransferCount;
}

void CLinkHost::QueueLiveReadBack() {
  CSingleLock lock(&g_csSend, TRUE);
  RequestDeviceInfo(1);
  AppendBlockReads(0);
}

// The scheduler's frame (the status poll while nothing is pending), built and queued under one hold;
// its notice of a renamed preset is posted after the lock is released. The queue has run empty: every
// frame queued so far was answered or given up, and what their answers posted is ahead in the view's
// queue, so a counted transfer still running then waits for nothing that can come. The view is told,
// with the count of frames queued (this frame included, which belongs to no transfer), and judges only
// if nothing was queued since.
void CLinkHost::QueueNextChange() {
  BOOL nameChanged = FALSE;
  std::optional<WPARAM> drained;
  {
    CSingleLock lock(&g_csSend, TRUE);
    const bool busy = g_bBusy && m_command.GetQueueCount() == 0;
    std::unique_ptr<CSendData> frame =
        m_pModel ? m_pModel->BuildNextChangePacket(nameChanged) : BuildItemPacket(BLOCK_STATUS_POLL, 0, 0);
    if (frame) m_command.Enqueue(std::move(frame));
    if (busy) drained = m_command.GetEnqueuedCount();
  }
  if (nameChanged) m_pModel->NotifyPresetNameChanged();
  if (drained) PostMessage(m_hLinkWnd, WM_QUEUE_DRAINED, *drained, 0);
}

BOOL CLinkHost::HasUnsentLiveWrites() {
  return m_command.HoldsLiveSetWrites() || (m_pModel && m_pModel->HasUnsentChanges());
}

BOOL CLinkHost::HasChangesToDeliver() {
  return m_command.HoldsWrites() || (m_pModel && (m_pModel->HasUnsentChanges() || m_pModel->HasPresetNameToSend()));
}

void CLinkHost::ClearModelChanged() {
  if (m_pModel) m_pModel->ClearAllChanged(0);
}
