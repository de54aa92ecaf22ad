/*
 * Holds one parameter set's objects, the globals for the shown preset name and the outputs the
 * pages read, and the change scheduler the link worker calls. BuildNextChangePacket tries a due
 * system item first, then the preset name, then the first changed piece of the inputs and then of
 * the outputs. With nothing pending it returns a status poll. The flags g_bDataChanged,
 * g_bSavedEditsUnsent and g_bNameChanged tie the scheduler to saves, loads and ClearAllChanged.
 * Most methods take g_csSend around this shared state.
 */
#include "model/KTV_Data.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/LinkGroups.h"
#include "platform/core/MessageTarget.h"

CKTV_OutData* g_pOutData[OUTPUT_CHANNELS];
std::atomic<int> g_bNameChanged{0};
CString g_strShownName;
const CString g_strCustom = "Custom";

CString GetShownName() {
  CSingleLock lock(&g_csSend, TRUE);
  return g_strShownName;
}

void SetShownName(const CString& name) {
  CSingleLock lock(&g_csSend, TRUE);
  g_strShownName = name;
}

bool IsLiveSetRenamedCustom() {
  PresetNameField name;
  {
    // Only the flag and a copy of the name are read in the hold; the comparison runs on the copy
    // after the lock is released.
    CSingleLock lock(&g_csSend, TRUE);
    // A set unchanged since it was named has no rename standing, whatever its name says.
    if (!g_bDataChanged) return false;
    name = LiveSetName();
  }
  return FieldToString(name.data(), PRESET_NAME_SIZE) == g_strCustom;
}

namespace {

// The first changed band of a channel, stepped and packed; null when no band is changed.
template <class Channel>
std::unique_ptr<CSendData> TakeChangedBand(Channel& channel) {
  const int band = FirstChangedBand(channel.GetEq(), EQ_BANDS);
  // One band per call; any other changed bands stay marked for later calls.
  if (band < 0) return nullptr;
  CFilter* f = channel.GetBand(band);
  f->TakeChange();
  return channel.PackBandPiece(band, f->GetId());
}

}  // namespace

CKTV_Data::CKTV_Data() {
  // Flags start cleared whatever g_bSendLive was while the channels were built.
  m_effect.SetAllChanged(0);
  m_micRoute.SetAllChanged(0);
  m_musicRoute.SetAllChanged(0);
  m_outRoute.SetAllChanged(0);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) GetOutput(i)->SetNameChanged(0);
  // Points g_pOutData at this set's outputs, so the set built last is the one the pages reach.
  ResetLinkTables();
}

// A second set repoints g_pOutData; whichever set goes first must not leave it dangling.
CKTV_Data::~CKTV_Data() {
  CSingleLock lock(&g_csSend, TRUE);
  // Clears only the entries that still point at this set's outputs; entries another set repointed
  // are kept.
  for (CKTV_OutData*& p : g_pOutData) {
    for (int i = 0; i < m_outRoute.GetCount(); ++i)
      if (p == m_outRoute.GetItem(i)) p = nullptr;
  }
}

void CKTV_Data::ResetLinkTables() {
  CSingleLock lock(&g_csSend, TRUE);
  ResetLinkGroups();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_pOutData[i] = GetOutput(i);
  g_bLRLinked = 0;
}

void CKTV_Data::ClearAllChanged(int item5Dirty) {
  CSingleLock lock(&g_csSend, TRUE);
  m_effect.SetAllChanged(0);
  m_micRoute.SetAllChanged(0);
  m_musicRoute.SetAllChanged(0);
  m_outRoute.SetAllChanged(0);
  // The caller decides whether item 5 stays due; item 2 is always cleared.
  g_nFlag[FLAG_ITEM5_DIRTY] = item5Dirty;
  g_nFlag[FLAG_ITEM2_DIRTY] = 0;
  g_bNameChanged = 0;
  g_bDataChanged = 0;
  g_bSavedEditsUnsent = 0;
}

void CKTV_Data::TakeAsSaved() {
  CSingleLock lock(&g_csSend, TRUE);
  g_bDataChanged = 0;
  // Computed after "data changed" is cleared: with unsent edits, the save holds them, so
  // NoteChangeSent will not set "data changed" while they go out.
  g_bSavedEditsUnsent = HasUnsentChanges();
}

BOOL CKTV_Data::HasUnsentChanges() const {
  CSingleLock lock(&g_csSend, TRUE);
  if (g_nFlag[FLAG_ITEM5_DIRTY] || g_nFlag[FLAG_ITEM2_DIRTY]) return TRUE;
  for (int i = 0; i < INPUT_CHANNELS; ++i) {
    const CMusic_InData& in = *GetInput(i);
    if (in.IsLevelChanged() || in.IsGateChanged() || in.IsAnyBandChanged(EQ_BANDS)) return TRUE;
  }
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
    const CKTV_OutData& out = *GetOutput(i);
    if (out.IsNameChanged() || out.IsLevelChanged() || out.IsLimiterChanged() || out.IsMixAChanged() ||
        out.IsMixBChanged() || out.IsCrossoverChanged() || out.IsAnyBandChanged(EQ_BANDS))
      return TRUE;
  }
  return FALSE;
}

BOOL CKTV_Data::HasPresetNameToSend() const {
  CSingleLock lock(&g_csSend, TRUE);
  if (g_bNameChanged) return TRUE;
  if (!g_bDataChanged) return FALSE;
  // With "data changed", a name is due unless the image name and the shown name both say "Custom"
  // and no stored-preset number is set.
  return FieldToString(g_CurImage.byName, PRESET_NAME_SIZE) != g_strCustom || g_byCurPreset[0] != 0 ||
         g_strShownName != g_strCustom;
}

void CKTV_Data::PackAll() {
  CSingleLock lock(&g_csSend, TRUE);
  m_effect.PackToBlock();
  GetMic(0)->WriteToImage();
  for (int i = 0; i < INPUT_CHANNELS; ++i) GetInput(i)->PackAll();
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) GetOutput(i)->PackAll();
}

PRESET_IMAGE CKTV_Data::PackedImage() {
  CSingleLock lock(&g_csSend, TRUE);
  // Snapshot, pack, copy, restore: the caller gets the packed image while g_CurImage goes back to
  // the live one.
  const PRESET_IMAGE live = g_CurImage;
  PackAll();
  const PRESET_IMAGE packed = g_CurImage;
  g_CurImage = live;
  return packed;
}

// Held under g_csSend throughout: the scheduler must never see a band half loaded and marked.
void CKTV_Data::LoadFromBlock(const PRESET_IMAGE* image, int preset) {
  if (!image) return;
  CSingleLock lock(&g_csSend, TRUE);
  // For any preset other than 0 or 6 the effect block keeps its current values.
  if (preset == 0 || preset == 6) m_effect.LoadFromBlock(image->Effect);
  m_micRoute.LoadItem(image->Mic, 0);
  for (int i = 0; i < INPUT_CHANNELS; ++i) m_musicRoute.LoadItem(image->Input[i], i);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) m_outRoute.LoadItem(image->Output[i], i);
}

void CKTV_Data::PackInputNames() {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < INPUT_CHANNELS; ++i) GetInput(i)->PackName();
}

std::unique_ptr<CSendData> CKTV_Data::BuildNextChangePacket(BOOL& notifyNameChanged) {
  CSingleLock lock(&g_csSend, TRUE);
  notifyNameChanged = FALSE;
  // System items go first, then the name; only a set change goes on to NoteChangeSent.
  if (auto frame = TakeSystemItem()) return frame;
  if (auto frame = TakePresetName(notifyNameChanged)) return frame;
  std::unique_ptr<CSendData> frame = TakeSetChange();
  if (!frame) {
    // Nothing left to send ends any save hold, and the worker still gets a frame: the status poll.
    g_bSavedEditsUnsent = 0;
    return BuildItemPacket(BLOCK_STATUS_POLL, 0, 0);
  }
  NoteChangeSent();
  return frame;
}

std::unique_ptr<CSendData> CKTV_Data::TakeSetChange() {
  for (int i = 0; i < INPUT_CHANNELS; ++i)
    if (auto frame = TakeInputChange(*GetInput(i))) return frame;
  for (int i = 0; i < OUTPUT_CHANNELS; ++i)
    if (auto frame = TakeOutputChange(*GetOutput(i))) return frame;
  return nullptr;
}

// A change sent leaves the live set other than what its name stands for ("data changed"), unless the
// last save holds it: then the set stays the file's, and the hold ends with the last change it held.
void CKTV_Data::NoteChangeSent() {
  if (!g_bSavedEditsUnsent) {
    // With no save hold, the first change sent sets "data changed", and the next call's
    // TakePresetName renames the live set "Custom".
    g_bDataChanged = 1;
  } else if (!HasUnsentChanges()) {
    g_bSavedEditsUnsent = 0;
  }
}

std::unique_ptr<CSendData> CKTV_Data::TakeSystemItem() {
  // exchange(0) reads and clears in one step, so each due item is built once; item 5 goes before
  // item 2 when both are due.
  if (g_nFlag[FLAG_ITEM5_DIRTY].exchange(0)) return BuildSystemPacket(ITEM_SYSTEM_DATA, 0);
  if (g_nFlag[FLAG_ITEM2_DIRTY].exchange(0)) return BuildSystemPacket(ITEM_SOURCE_SET, 0);
  return nullptr;
}

// Once something was sent, the live set is "Custom": the image's name, then the stored-preset
// number (through the view's notice and item 0), then the name the view shows.
std::unique_ptr<CSendData> CKTV_Data::TakePresetName(BOOL& notify) {
  if (g_bNameChanged) {
    // A name the program set clears the stored-preset number and goes out without notifying the
    // view.
    g_byCurPreset[0] = 0;
    g_bNameChanged = 0;
    return BuildSystemPacket(ITEM_PRESET_NAME, 0);
  }
  if (!g_bDataChanged) return nullptr;
  // Refreshed before the check below, and it is what GetPresetName returns.
  m_strPresetName = FieldToString(g_CurImage.byName, PRESET_NAME_SIZE);
  if (!HasPresetNameToSend()) return nullptr;
  // Three cases. An image name other than "Custom" only has its field rewritten. A "Custom" image
  // name with preset number 0 also sets the shown name. A "Custom" image name with a non-zero
  // preset number rewrites nothing. In each case the frame is sent and the view notified.
  if (m_strPresetName != g_strCustom) {
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
  } else if (g_byCurPreset[0] == 0) {
    g_strShownName = g_strCustom;
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
  }
  notify = TRUE;
  return BuildSystemPacket(ITEM_PRESET_NAME, 0);
}

std::unique_ptr<CSendData> CKTV_Data::TakeInputChange(CMusic_InData& in) {
  if (in.TakeLevelChanged()) return in.PackLevelPiece(TRUE);
  if (in.TakeGateChanged()) return in.PackGatePiece(TRUE);
  return TakeChangedBand(in);
}

std::unique_ptr<CSendData> CKTV_Data::TakeOutputChange(CKTV_OutData& out) {
  if (out.TakeNameChanged()) return out.SendNamePiece();
  if (out.TakeLevelChanged()) return out.PackLevelPiece(TRUE);
  if (out.TakeLimiterChanged()) return out.PackLimiterPiece(TRUE);
  if (auto frame = TakeOutputMiddlePieces(out)) return frame;
  return TakeChangedBand(out);
}

// After a role was set to none the mix pieces go before the crossover.
std::unique_ptr<CSendData> CKTV_Data::TakeOutputMiddlePieces(CKTV_OutData& out) {
  // The flag only reorders: when set, mix A and B go before the crossover; when clear, the
  // crossover goes first. The flag is not cleared here.
  const bool rolesChanged = g_nFlag[FLAG_ROLES_CHANGED] != 0;
  if (!rolesChanged && out.TakeCrossoverChange()) return out.PackCrossoverPiece(TRUE);
  if (out.TakeMixAChanged()) return out.PackMixPieceA(TRUE);
  if (out.TakeMixBChanged()) return out.PackMixPieceB(TRUE);
  if (rolesChanged && out.TakeCrossoverChange()) return out.PackCrossoverPiece(TRUE);
  return nullptr;
}

void CKTV_Data::NotifyPresetNameChanged() const {
  // Posted, so the caller does not wait on the view's thread; with no window set nothing happens.
  if (m_hNotifyWnd) PostMessage(m_hNotifyWnd, WM_PRESET_NAME_CHANGED, 0, 0);
}

CString CKTV_Data::GetPresetName() const {
  CSingleLock lock(&g_csSend, TRUE);
  return m_strPresetName;
}

void CKTV_Data::SetOutputPlotRects(const CRect& rect) {
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) GetOutput(i)->SetPlotRect(rect);
}

void CKTV_Data::SetInputPlotRects(const CRect& rect) {
  for (int i = 0; i < INPUT_CHANNELS; ++i) GetInput(i)->SetPlotRect(rect);
}

void CKTV_Data::SetPlotRects(const CRect& rect) {
  SetOutputPlotRects(rect);
  SetInputPlotRects(rect);
}

void CKTV_Data::SaveCrossoverTable() {
  CSingleLock lock(&g_csSend, TRUE);
  for (int i = 0; i < OUTPUT_CHANNELS; ++i) g_OutXover[i] = GetOutput(i)->GetCrossoverRecord();
}

void CKTV_Data::Serialize(CArchive& ar) {
  // The load reads this same order, so effect, microphone, inputs and outputs must keep it.
  m_effect.Serialize(ar);
  m_micRoute.Serialize(ar);
  m_musicRoute.Serialize(ar);
  m_outRoute.Serialize(ar);
}
