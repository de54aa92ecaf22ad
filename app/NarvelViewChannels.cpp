// The main view's channel operations the pages call: the change notice after a refused value, the
// equaliser reset of the selected output with its link group, after which the page shows it, and that
// of an input.
#include "app/NarvelView.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"

void CNarvelView::SendChangeNotice() { m_command.Enqueue(BuildSystemPacket(ITEM_CHANGE_NOTICE, 0)); }

void CNarvelView::ResetOutputEq() {
  CSingleLock lock(&g_csSend, TRUE);
  MuteForTransfer(FALSE);
  ResetOutputEqBands(g_nCurOutput);
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (j != g_nCurOutput && g_nLinkGroup[j] == g_nLinkGroup[g_nCurOutput]) ResetOutputEqBands(j);
  MuteForTransfer(TRUE);
  lock.Unlock();
  // The rows show the reset bands, so a spin step starts from the value the model holds.
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.LoadEq();
}

void CNarvelView::ResetInputEq(int input) {
  CMusic_InData* in = m_pKtvData ? m_pKtvData->GetInput(input) : nullptr;
  if (!in) return;
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < EQ_BANDS; ++i) in->GetBand(i)->ResetBand(i < 15 ? g_nFreq15[i] : g_nIsoFreq31[i]);
  if (!m_bConnected) return;
  MuteForTransfer(FALSE);
  m_command.Enqueue(in->PackAllAndBuildBlock(0));
  MuteForTransfer(TRUE);
}

void CNarvelView::ResetOutputEqBands(int output) {
  CKTV_OutData* out = m_pKtvData ? m_pKtvData->GetOutput(output) : nullptr;
  if (!out) return;
  for (int i = 0; i < EQ_BANDS; ++i) out->GetBand(i)->ResetBand(g_nIsoFreq31[i]);
  if (m_bConnected) m_command.Enqueue(out->PackAllAndBuildBlock(0));
}
