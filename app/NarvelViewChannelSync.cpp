// The view's per-channel senders: the rewrite of one input or output with the channel switched off
// around its block, and the speaker-type setup of the outputs.
#include "app/NarvelView.h"

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRole.h"

namespace {

// The channel switched off and its level piece queued; the model keeps the off state.
template <class Channel, class AppendFn>
int SwitchOff(Channel& channel, AppendFn&& append) {
  const int savedOn = channel.IsOn();
  channel.SetOn(0);
  channel.SetLevelChanged(0);
  append(channel.PackLevelPiece(TRUE));
  return savedOn;
}

// Off, the whole block with the channel off, then on again: the processor never plays a half-written
// channel.
template <class Channel, class AppendFn>
int Rewrite(Channel& channel, int blockType, int ch, AppendFn&& append) {
  const int savedOn = SwitchOff(channel, append);
  channel.PackAll();
  append(BuildBlockPacket(0, blockType, ch, TRUE, TRUE));
  channel.SetOn(savedOn);
  channel.SetLevelChanged(0);
  append(channel.PackLevelPiece(TRUE));
  return savedOn;
}

}  // namespace

void CNarvelView::RewriteChannel(int blockType, int ch) {
  auto append = [this](std::unique_ptr<CSendData> frame) { Append(std::move(frame)); };
  if (blockType == BLOCK_INPUT) {
    if (CMusic_InData* in = m_pKtvData->GetInput(ch)) m_nSavedOnState = Rewrite(*in, blockType, ch, append);
  } else if (CKTV_OutData* out = m_pKtvData->GetOutput(ch)) {
    m_nSavedOnState = Rewrite(*out, blockType, ch, append);
  }
}

void CNarvelView::SendInputChannel(int ch) {
  if (!m_link.IsConnected() || !m_pKtvData) return;
  CSingleLock lock(&g_csSend, TRUE);
  MuteForTransfer(FALSE);
  RewriteChannel(BLOCK_INPUT, ch);
  MuteForTransfer(TRUE);
}

void CNarvelView::SendOutputChannel(int ch) {
  if (!m_link.IsConnected() || !m_pKtvData) return;
  CSingleLock lock(&g_csSend, TRUE);
  RewriteChannel(BLOCK_OUTPUT, ch);
}

void CNarvelView::SendOutputChannelEq(int ch) { SendOutputChannel(ch); }

// The processor hears the output off; the model keeps its state, sent later with the whole channel.
void CNarvelView::SwitchOutputOffOnDevice(int ch) {
  if (!m_link.IsConnected() || !m_pKtvData) return;
  CKTV_OutData* out = m_pKtvData->GetOutput(ch);
  if (!out) return;
  CSingleLock lock(&g_csSend, TRUE);
  m_nSavedOnState = SwitchOff(*out, [this](std::unique_ptr<CSendData> frame) { Append(std::move(frame)); });
  out->SetOn(m_nSavedOnState);
  out->SetLevelChanged(0);
}

void CNarvelView::SendOutputSetup(int ch, int mode) {
  CSingleLock lock(&g_csSend, TRUE);
  if (mode == 0 && m_pKtvData && ch >= 0 && ch < OUTPUT_CHANNELS) {
    if (CKTV_OutData* out = m_pKtvData->GetOutput(ch)) out->SetSpeakerType(g_SpkRole.byOutRole[ch]);
  }
  if (!m_link.IsConnected() || !m_pKtvData) return;
  const int first = mode == 0 ? ch : 0;
  const int last = mode == 0 ? ch : OUTPUT_CHANNELS - 1;
  MuteForTransfer(FALSE);
  Append(BuildSystemPacket(ITEM_SPK_TYPE_LOW, 0));
  Append(BuildSystemPacket(ITEM_SPK_TYPE_HIGH, 0));
  for (int i = first; i <= last; ++i) {
    CKTV_OutData* out = m_pKtvData->GetOutput(i);
    if (!out) continue;
    Append(out->PackCrossoverPieceNow());
    out->SetLevelChanged(0);
    Append(out->PackLevelPiece(TRUE));  // the record's role byte
  }
  MuteForTransfer(TRUE);
}
