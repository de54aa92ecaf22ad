// The view as the host of its output strips and output page: the strips' group logic reaches the real
// strips and the page through it; and the gain strip's level taken as the master volume.
#include "app/NarvelView.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/SpeakerRole.h"

COutRoute_Dlg* CNarvelView::GetViewStrip(int output) {
  if (output < 0 || output >= OUTPUT_CHANNELS || !m_strips[output].GetSafeHwnd()) return nullptr;
  return &m_strips[output];
}

void CNarvelView::SwitchGroupForCopy(int output, BOOL off) { m_pageOutput.SwitchGroupForCopy(output, off); }

// The select buttons of a group follow whether any of them is on; the others take output's level.
void CNarvelView::SyncGroupStrips(int output, int group) {
  BOOL anyOn = FALSE;
  ForEachOutputWithGroupKey(group, [&](int j) {
    if (GetViewStrip(j) && m_strips[j].m_btnTitle.IsOn()) anyOn = TRUE;
  });
  const CKTV_OutData* source = m_pKtvData ? m_pKtvData->GetOutput(output) : nullptr;
  ForEachOutputWithGroupKey(group, [&](int j) {
    COutRoute_Dlg* strip = GetViewStrip(j);
    if (!strip) return;
    strip->SetSelected(anyOn);
    if (j != output && source) strip->SetGain(static_cast<int16_t>(source->GetGain()));
  });
}

void CNarvelView::RedrawGraph() {
  if (m_pageOutput.GetSafeHwnd()) m_pageOutput.GetGraph().Redraw(-1);
}

int CNarvelView::SaveLineSet() {
  m_folders.SaveLineSet();
  RedrawGraph();
  return 1;
}

void CNarvelView::RefreshGroupStrips(int output, int mask) { m_pageOutput.RefreshGroupStrips(output, mask); }

int CNarvelView::GetLinkMask(int output) const { return m_pageOutput.GetLinkMask(output); }

void CNarvelView::SetLinkMask(int output, int mask) { m_pageOutput.SetLinkMask(output, mask); }

CWnd* CNarvelView::GetLinkMaskWnd() { return &m_pageOutput; }

// A level typed or dragged on the gain strip: stored as the master volume, the processor unmuted,
// and system item 5 marked for the change scheduler.
LRESULT CNarvelView::OnMasterLevelChanged(WPARAM, LPARAM) {
  if (!m_gainStrip.GetSafeHwnd()) return 0;
  const int level = m_gainStrip.GetLevel();
  if (level == MasterLevel()) return 0;
  StoreMasterLevel(level, true);
  if (m_gainStrip.m_btnMute.IsOn()) m_gainStrip.m_btnMute.SetOn(FALSE);
  SetSystemDataDirty(TRUE);
  return 0;
}
