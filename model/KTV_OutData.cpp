/*
 * Holds one output channel: level, delay, role, limiter, two mix banks, legacy input levels, and
 * an equaliser whose last two filters are the crossover. Setters store a value and mark the piece
 * it travels in (level, limiter, mix A or B, legacy, bands) for the scheduler. Pack methods write
 * values into this output's record of g_CurImage and may build a frame; Load methods read a record
 * back without marking. Some setters copy new values to outputs linked with this one through the
 * owning route. Role changes reset the crossover from a table of defaults.
 */
#include "model/KTV_OutData.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/KTV_Routes.h"
#include "model/LinkGroups.h"
#include "model/SpeakerRole.h"

#include <cstring>

namespace {

// A whole-channel copy takes the mix levels of sources 1 to 6 only.
constexpr size_t kCopiedMixSources = 6;

// One row of role defaults: the high-pass frequency, characteristic and slope, the same three for
// the low-pass, and the high-pass drag mode.
struct ROLE_CROSSOVER {
  int hpFreq, hpChar, hpSlope, lpFreq, lpChar, lpSlope, hpDragMode;
};

// The default crossover of a speaker role; false for a code above 24.
bool RoleCrossover(int role, ROLE_CROSSOVER& row) {
  // Roles share rows in groups: role 9 gets a high-pass at 20 and a low-pass at 500 with slope
  // code 5. A code not listed returns false and leaves row unset.
  switch (role) {
  case 0: case 6: case 12: case 15: case 18: case 21: row = {20, 2, 2, 20000, 2, 2, 12}; return true;
  case 1: case 7: row = {2200, 0, 0, 20000, 0, 0, 11}; return true;
  case 13: case 16: case 19: row = {2200, 2, 0, 20000, 2, 0, 11}; return true;
  case 2: case 8: row = {600, 2, 2, 1500, 2, 5, 12}; return true;
  case 3: case 9: case 14: case 17: case 20: row = {20, 2, 2, 500, 2, 5, 12}; return true;
  case 4: case 10: row = {600, 2, 2, 20000, 2, 2, 12}; return true;
  case 5: case 11: row = {20, 2, 2, 1600, 2, 2, 12}; return true;
  case 22: case 23: case 24: row = {20, 2, 2, 150, 2, 2, 12}; return true;
  default: return false;
  }
}

// The numeric field's decimal rounding at three places: half up on the fourth digit.
double RoundTo3(double x) {
  // x = 1.23456 gives t = 12345 and d = 5, so t becomes 12350 and the result 1.235; the cast cuts
  // off any digits after the fourth.
  long long t = static_cast<long long>(x * 10000.0);
  const long long d = t % 10;
  t = t - d + (d >= 5 ? 10 : 0);
  return static_cast<double>(t) / 10000.0;
}

}  // namespace

CKTV_OutData::CKTV_OutData() = default;

void CKTV_OutData::CreateBands(int hpDragMode) {
  // EQ_BANDS - 1 yields EQ_BANDS bands through count + 1, unless the table is shorter; both
  // crossover filters carry OUT_PIECE_XOVER as their id.
  m_eq.CreateOutputBands(EQ_BANDS - 1, OUT_PIECE_XOVER, hpDragMode, 20, 20000);
}

void CKTV_OutData::SetIndex(int index) {
  m_byIndex = static_cast<BYTE>(index);
  // Outputs 0, 2 and 4 turn the left input on and 1, 3 and 5 the right; other indexes keep both.
  // Nothing is marked.
  if (index == 0 || index == 2 || index == 4) {
    m_byInLevelL = 1;
    m_bInOffL = 0;
  } else if (index == 1 || index == 3 || index == 5) {
    m_byInLevelR = 1;
    m_bInOffR = 0;
  }
}

void CKTV_OutData::SetName(const CString& name) { StoreAndMark(m_strName, name, m_bNameChanged); }

void CKTV_OutData::SetGain(int gain) {
  CSingleLock lock(&g_csSend, TRUE);
  m_nGain = gain;
  // A gain of 0 is taken as mute; GainText then shows -60.0dB.
  m_bMute = gain == 0;
  m_bLevelChanged = LiveEditMark();
}

void CKTV_OutData::SetDelay(int delay) { StoreAndMark(m_nDelay, delay, m_bLevelChanged); }
void CKTV_OutData::SetOn(int on) { StoreAndMark(m_byOn, on, m_bLevelChanged); }
void CKTV_OutData::SetPolarity(int polarity) { StoreAndMark(m_byPolarity, polarity, m_bLevelChanged); }

void CKTV_OutData::SetEqMode(int mode) {
  CSingleLock lock(&g_csSend, TRUE);
  m_byEqMode = static_cast<BYTE>(mode);
  // The mode byte travels in the level piece, so the level mark is set after the mode is applied
  // to the bands.
  SetBandsGainOnly(m_eq, EQ_BANDS, mode);
  m_bLevelChanged = LiveEditMark();
}

void CKTV_OutData::SetSpeakerTypeOnly(int role) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bySpeakerType = static_cast<BYTE>(role);
  // Only the role byte and the high-pass drag mode change; nothing is marked and the crossover
  // frequencies stay.
  if (CFilter* hp = GetHighPass()) hp->SetDragMode(IsTweeterRole(role) ? DRAG_MODE_11 : DRAG_MODE_12);
}

// The role byte travels in the level piece, so a new role marks it as a level change does.
void CKTV_OutData::SetSpeakerType(int role) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bySpeakerType = static_cast<BYTE>(role);
  m_bLevelChanged = LiveEditMark();
  ApplySpeakerCrossover();
}

void CKTV_OutData::SetCrossover(int hpFreq, int hpChar, int hpSlope, int lpFreq, int lpChar, int lpSlope) {
  CSingleLock lock(&g_csSend, TRUE);
  CFilter* hp = GetHighPass();
  CFilter* lp = GetLowPass();
  // Returns before any change when either crossover filter is missing, as on a list not yet built.
  if (!hp || !lp) return;
  hp->SetFreq(hpFreq, 1);
  hp->SetXoverType(hpChar, 1);
  hp->SetSlope(hpSlope, 1);
  lp->SetFreq(lpFreq, 1);
  lp->SetXoverType(lpChar, 1);
  lp->SetSlope(lpSlope, 1);
}

void CKTV_OutData::SetSpeakerTypeAndCrossover(int role, const XOVER_RECORD& x) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bySpeakerType = static_cast<BYTE>(role);
  SetCrossover(x.Get16<XO_HP_FREQ>(), x.Get8<XO_HP_CHAR>(), x.Get8<XO_HP_SLOPE>(), x.Get16<XO_LP_FREQ>(),
               x.Get8<XO_LP_CHAR>(), x.Get8<XO_LP_SLOPE>());
}

void CKTV_OutData::ApplySpeakerCrossover() {
  CFilter* hp = GetHighPass();
  if (!hp) return;
  // Reset first, so a role not in the table still leaves DRAG_MODE_12 with the old crossover
  // values.
  hp->SetDragMode(DRAG_MODE_12);
  ROLE_CROSSOVER row;
  if (!RoleCrossover(m_bySpeakerType, row)) return;
  SetCrossover(row.hpFreq, row.hpChar, row.hpSlope, row.lpFreq, row.lpChar, row.lpSlope);
  hp->SetDragMode(row.hpDragMode);
}

// Linked outputs are reached through the owning set, never through a global that another set
// may have repointed.
template <class Fn>
void CKTV_OutData::ForEachLinked(Fn fn) {
  // Without an owning route, no output is linked.
  if (!m_pRoute) return;
  ForEachGroupMate(m_byIndex, [this, &fn](int i) {
    // Group members beyond the route's count, and this output itself, are skipped.
    CKTV_OutData* other = i < m_pRoute->GetCount() ? m_pRoute->GetItem(i) : nullptr;
    if (other && other != this) fn(*other);
  });
}

void CKTV_OutData::SetLimiterValues(int threshold, int attack, int release) {
  m_nLimThreshold = threshold;
  m_nLimAttack = attack;
  m_nLimRelease = release;
  // Stores without comparing, so a linked output is marked even when its values were already
  // equal.
  m_bLimiterChanged = LiveEditMark();
}

void CKTV_OutData::SyncLimiterToGroup() {
  ForEachLinked([this](CKTV_OutData& o) { o.SetLimiterValues(m_nLimThreshold, m_nLimAttack, m_nLimRelease); });
}

void CKTV_OutData::SetLimiterThreshold(int threshold) {
  CSingleLock lock(&g_csSend, TRUE);
  // Only a real change is copied to the group, so setting an equal value marks no linked output.
  if (StoreAndMarkIfChanged(m_nLimThreshold, threshold, m_bLimiterChanged)) SyncLimiterToGroup();
}

// Unlike threshold and release, an attack change stays on this output.
void CKTV_OutData::SetLimiterAttack(int attack) { StoreAndMarkIfChanged(m_nLimAttack, attack, m_bLimiterChanged); }

void CKTV_OutData::SetLimiterRelease(int release) {
  CSingleLock lock(&g_csSend, TRUE);
  if (StoreAndMarkIfChanged(m_nLimRelease, release, m_bLimiterChanged)) SyncLimiterToGroup();
}

void CKTV_OutData::SetMixLevel(int source, int level) {
  // Sources 1 to 8 go to bank A at source - 1 and 9 upward to bank B at source - 9, so source 10
  // is B[1]; other sources are ignored.
  if (source >= 1 && source <= 8) StoreAndMarkIfChanged(m_abyMixA[source - 1], level, m_bMixAChanged);
  else if (source >= 9 && source <= OUT_MIX_SOURCES) StoreAndMarkIfChanged(m_abyMixB[source - 9], level, m_bMixBChanged);
}

void CKTV_OutData::SetMixLevels(const std::array<int, OUT_MIX_SOURCES>& levels) {
  CSingleLock lock(&g_csSend, TRUE);
  for (int k = 1; k <= OUT_MIX_SOURCES; ++k) {
    SetMixLevel(k, levels[k - 1]);
    // The image record gets every level too, whether or not it changed.
    Record().by[OUT_MIX_A + k - 1] = static_cast<BYTE>(levels[k - 1]);
  }
}

int CKTV_OutData::GetMixLevel(int source) const {
  if (source >= 1 && source <= 8) return m_abyMixA[source - 1];
  if (source >= 9 && source <= OUT_MIX_SOURCES) return m_abyMixB[source - 9];
  // 0 for any source outside 1 to OUT_MIX_SOURCES.
  return 0;
}

void CKTV_OutData::SetInLeftOff(int off) {
  CSingleLock lock(&g_csSend, TRUE);
  // The level byte is 0 when off and 1 when on; only the off flag goes through StoreAndMark.
  m_byInLevelL = off ? 0 : 1;
  StoreAndMark(m_bInOffL, off, m_bLegacyChanged);
}

void CKTV_OutData::SetInRightOff(int off) {
  CSingleLock lock(&g_csSend, TRUE);
  m_byInLevelR = off ? 0 : 1;
  StoreAndMark(m_bInOffR, off, m_bLegacyChanged);
}

void CKTV_OutData::SyncLegacyToGroup() {
  ForEachLinked([this](CKTV_OutData& o) {
    // Linked outputs take all three levels at once and are marked, but their off flags are not
    // updated.
    o.m_byInLevelL = m_byInLevelL;
    o.m_byInLevelR = m_byInLevelR;
    o.m_byInLevel5 = m_byInLevel5;
    o.m_bLegacyChanged = LiveEditMark();
  });
}

void CKTV_OutData::SetLegacyByte(BYTE& field, int value) {
  CSingleLock lock(&g_csSend, TRUE);
  StoreAndMark(field, value, m_bLegacyChanged);
  SyncLegacyToGroup();
}

void CKTV_OutData::SetSpeakerTypeMarked(int role) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bySpeakerType = static_cast<BYTE>(role);
  // Marks through EditMark(1) rather than LiveEditMark(), and leaves the crossover as it is.
  m_bLevelChanged = EditMark(1);
}

void CKTV_OutData::SetEqBypass(BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  SetFiltersBypassAll(m_eq, 0, m_eq.GetSize(), on);
}

void CKTV_OutData::StoreGainAndMode(int gain, int mode) {
  m_nGain = gain;
  m_bMute = gain == 0;
  // Bands are reapplied only on a different mode, so an output already in that mode keeps its
  // bands untouched.
  if (m_byEqMode != mode) {
    m_byEqMode = static_cast<BYTE>(mode);
    SetBandsGainOnly(m_eq, EQ_BANDS, mode);
  }
}

void CKTV_OutData::SyncGainToGroup() {
  CSingleLock lock(&g_csSend, TRUE);
  ForEachLinked([this](CKTV_OutData& o) {
    o.StoreGainAndMode(GetGain(), m_byEqMode);
    o.m_bLevelChanged = LiveEditMark();
  });
}

void CKTV_OutData::SetAllChanged(int value) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bLevelChanged = value;
  m_bLimiterChanged = value;
  m_bMixAChanged = value;
  m_bMixBChanged = value;
  m_bLegacyChanged = value;
  // Every filter of the list is set, crossover filters included; the name flag is not touched
  // here.
  SetFiltersChanged(m_eq, 0, m_eq.GetSize(), value);
}

LIMITER_RECORD CKTV_OutData::GetLimiter() const {
  LIMITER_RECORD rec{};
  // Threshold, attack and release at byte offsets 0, 2 and 4, as LoadLimiterPiece reads them.
  rec.Put16<0>(m_nLimThreshold);
  rec.Put16<2>(m_nLimAttack);
  rec.Put16<4>(m_nLimRelease);
  return rec;
}

BOOL CKTV_OutData::UpdateEqBypassed() {
  m_bEqBypassed = AllFiltersBypassed(m_eq, 0, m_eq.GetSize());
  return m_bEqBypassed;
}

// Index taken modulo OUTPUT_CHANNELS, so the record is always one of g_CurImage.Output.
OUTPUT_CHANNEL_RECORD& CKTV_OutData::Record() const { return g_CurImage.Output[m_byIndex % OUTPUT_CHANNELS]; }

std::unique_ptr<CSendData> CKTV_OutData::Frame(BOOL build, int piece) const {
  return PieceFrame(build, BLOCK_OUTPUT, m_byIndex, piece);
}

std::unique_ptr<CSendData> CKTV_OutData::PackLevelPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  OUTPUT_CHANNEL_RECORD& r = Record();
  r.Put8<OUT_ON>(m_byOn);
  r.Put8<OUT_POLARITY>(m_byPolarity);
  r.Put16<OUT_GAIN>(GetGain());
  r.Put16<OUT_DELAY>(m_nDelay);
  r.Put8<OUT_EQ_MODE>(m_byEqMode);
  r.Put8<OUT_ROLE>(m_bySpeakerType);
  return Frame(build, OUT_PIECE_LEVEL);
}

std::unique_ptr<CSendData> CKTV_OutData::PackCrossoverPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  Record().WriteAt(OUT_XOVER, PackXover(m_eq));
  return Frame(build, OUT_PIECE_XOVER);
}

std::unique_ptr<CSendData> CKTV_OutData::PackMixPieceA(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  std::memcpy(Record().by + OUT_MIX_A, m_abyMixA, sizeof m_abyMixA);
  return Frame(build, OUT_PIECE_MIX_A);
}

std::unique_ptr<CSendData> CKTV_OutData::PackMixPieceB(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  std::memcpy(Record().by + OUT_MIX_B, m_abyMixB, sizeof m_abyMixB);
  return Frame(build, OUT_PIECE_MIX_B);
}

std::unique_ptr<CSendData> CKTV_OutData::PackLimiterPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  OUTPUT_CHANNEL_RECORD& r = Record();
  r.Put16<OUT_LIM_THRESHOLD>(m_nLimThreshold);
  r.Put16<OUT_LIM_ATTACK>(m_nLimAttack);
  r.Put16<OUT_LIM_RELEASE>(m_nLimRelease);
  return Frame(build, OUT_PIECE_LIMITER);
}

std::unique_ptr<CSendData> CKTV_OutData::PackBandPiece(int band, int piece) {
  CSingleLock lock(&g_csSend, TRUE);
  // A band outside 0 to EQ_BANDS - 1 writes nothing, but a frame is still built for the piece.
  if (band >= 0 && band < EQ_BANDS) Record().WriteAt(BandOffset(band), m_eq.PackBand(band));
  return Frame(TRUE, piece);
}

// Builds from what the record already holds; the name is not packed here.
std::unique_ptr<CSendData> CKTV_OutData::SendNamePiece() { return Frame(TRUE, m_byNamePieceId); }

std::unique_ptr<CSendData> CKTV_OutData::PackCrossoverPieceNow() {
  CSingleLock lock(&g_csSend, TRUE);
  // Clears the two filters after the equaliser bands, the crossovers, so the scheduler does not
  // send this piece again.
  SetFiltersChanged(m_eq, EQ_BANDS, 2, 0);
  return PackCrossoverPiece(TRUE);
}

void CKTV_OutData::PackAll() {
  CSingleLock lock(&g_csSend, TRUE);
  // Bands first, then each piece with build FALSE: only the record is written and no frame is
  // made.
  PackBands(m_eq, Record().by, EQ_BANDS);
  PackLevelPiece(FALSE);
  PackCrossoverPiece(FALSE);
  PackMixPieceB(FALSE);
  PackLimiterPiece(FALSE);
  PackMixPieceA(FALSE);
}

std::unique_ptr<CSendData> CKTV_OutData::PackAllAndBuildBlock(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  PackAll();
  return BuildBlockPacket(preset, BLOCK_OUTPUT, m_byIndex, TRUE, TRUE);
}

void CKTV_OutData::LoadFromRecord(const OUTPUT_CHANNEL_RECORD& rec) {
  CSingleLock lock(&g_csSend, TRUE);
  UnpackBands(m_eq, rec.by, EQ_BANDS);
  m_strName = FieldToStringN(rec.by + OUT_NAME, PIECE_SIZE);
  LoadLevelPiece(rec.Piece(OUT_PIECE_LEVEL));
  LoadCrossoverPiece(rec.Piece(OUT_PIECE_XOVER));
  LoadLimiterPiece(rec.Piece(OUT_PIECE_LIMITER));
  LoadMixPieceA(rec.Piece(OUT_PIECE_MIX_A));
  LoadMixPieceB(rec.Piece(OUT_PIECE_MIX_B));
}

void CKTV_OutData::LoadLevelPiece(const BYTE* p) {
  m_byOn = p[0];
  m_byPolarity = p[1];
  m_nGain = GetLE16(p + 2);
  m_bMute = m_nGain == 0;
  m_nDelay = GetLE16(p + 4);
  m_byEqMode = p[6];
  // Runs after UnpackBands in LoadFromRecord, so the loaded mode is applied to the bands just
  // loaded.
  SetBandsGainOnly(m_eq, EQ_BANDS, m_byEqMode);
  m_bySpeakerType = p[7];
}


void CKTV_OutData::LoadLimiterPiece(const BYTE* p) {
  m_nLimThreshold = GetLE16(p);
  m_nLimAttack = GetLE16(p + 2);
  m_nLimRelease = GetLE16(p + 4);
}

void CKTV_OutData::LoadMixPieceA(const BYTE* p) { std::memcpy(m_abyMixA, p, sizeof m_abyMixA); }
void CKTV_OutData::LoadMixPieceB(const BYTE* p) { std::memcpy(m_abyMixB, p, sizeof m_abyMixB); }

void CKTV_OutData::CopyEqFrom(const CKTV_OutData& other) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_eq.CopyBands(other.m_eq);
    m_nGain = other.m_nGain;
    m_bMute = other.m_bMute;
    m_byEqMode = other.m_byEqMode;
    SetBandsGainOnly(m_eq, EQ_BANDS, m_byEqMode);
  }
  // The curve is recalculated after the lock is released.
  UpdateCurve();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData& o) {
  CSingleLock lock(&g_csSend, TRUE);
  m_strName = o.m_strName;
  m_byOn = o.m_byOn;
  m_byPolarity = o.m_byPolarity;
  m_nGain = o.m_nGain;
  m_bMute = o.m_bMute;
  m_nDelay = o.m_nDelay;
  m_bySpeakerType = o.m_bySpeakerType;
  m_nLimThreshold = o.m_nLimThreshold;
  m_nLimAttack = o.m_nLimAttack;
  m_nLimRelease = o.m_nLimRelease;
  m_byInLevelL = o.m_byInLevelL;
  m_byInLevelR = o.m_byInLevelR;
  m_byInLevel3 = o.m_byInLevel3;
  m_byInLevel4 = o.m_byInLevel4;
  m_byInLevel5 = o.m_byInLevel5;
  m_byMixRatio = o.m_byMixRatio;
  m_bySwitchBits = o.m_bySwitchBits;
  m_bInOffL = o.m_bInOffL;
  m_bInOffR = o.m_bInOffR;
  m_bInOff5 = o.m_bInOff5;
  m_eq.CopyBands(o.m_eq);
  // Mix bank B, the eq mode and the change flags are not copied.
  std::memcpy(m_abyMixA, o.m_abyMixA, kCopiedMixSources);
}

void CKTV_OutData::Serialize(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  // The field order and widths are the archive format, which a load must read the same way; levels
  // 3 and 4, the switch bits and both mix banks are not archived.
  SerializeAs<CString>(ar, m_strName);
  SerializeAs<BYTE>(ar, m_byOn);
  SerializeAs<BYTE>(ar, m_byPolarity);
  SerializeAs<SHORT>(ar, m_nGain);
  SerializeAs<SHORT>(ar, m_nDelay);
  SerializeAs<BYTE>(ar, m_bySpeakerType);
  SerializeAs<BYTE>(ar, m_byInLevelL);
  SerializeAs<BYTE>(ar, m_byInLevelR);
  SerializeAs<BYTE>(ar, m_byInLevel5);
  SerializeAs<BYTE>(ar, m_byMixRatio);
  SerializeAs<SHORT>(ar, m_nLimAttack);
  SerializeAs<SHORT>(ar, m_nLimThreshold);
  SerializeAs<SHORT>(ar, m_nLimRelease);
  SerializeAs<int>(ar, m_bEqBypassed);
  m_eq.Serialize(ar);
  // Derived flags are rebuilt from loaded values: a zero gain means mute and a zero level means
  // off.
  if (ar.IsLoading()) {
    m_bMute = m_nGain == 0;
    m_bInOffL = m_byInLevelL == 0;
    m_bInOffR = m_byInLevelR == 0;
    m_bInOff5 = m_byInLevel5 == 0;
  }
}

CString CKTV_OutData::GainText() const {
  if (m_bMute) return "-60.0dB";
  CString text;
  // Gain in tenths above -60: 600 shows 0.0dB and 450 shows -15.0dB.
  text.Format("%0.1fdB", m_nGain * 0.1 - 60);
  return text;
}

// The delay travels in steps of 1/48 ms; the text reads it as the delay field does (960 = 20 ms).
CString CKTV_OutData::DelayText() const {
  // From DELAY_MAX_STEP upward the text is fixed at 20 ms; 100 steps give 2.08333 ms, which shows
  // as 2.083ms.
  const double ms = m_nDelay >= DELAY_MAX_STEP ? 20.0 : m_nDelay * g_dDelayStepMs;
  CString text;
  text.Format("%0.3fms", RoundTo3(ms));
  return text;
}

CString CKTV_OutData::LimiterThresholdText() const {
  CString text;
  // Threshold in tenths above -30: 300 shows 0.0dBu.
  text.Format("%0.1fdBu", m_nLimThreshold * 0.1 - 30);
  return text;
}

CString CKTV_OutData::LimiterAttackText() const {
  CString text;
  // Values 0 to 6 show tenths from 0.3 to 0.9 ms; from 7 on whole milliseconds, so 7 shows 1ms and
  // 16 shows 10ms.
  if (m_nLimAttack <= 6) text.Format("%0.1fms", (m_nLimAttack + 3) * 0.1);
  else text.Format("%dms", m_nLimAttack - 6);
  return text;
}

CString CKTV_OutData::LimiterReleaseText() const {
  static const char* const kTexts[] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};
  // Six texts for 0 to 5; any other value gives an empty string.
  return m_nLimRelease >= 0 && m_nLimRelease < 6 ? CString(kTexts[m_nLimRelease]) : CString();
}

CString CKTV_OutData::OffPercentText(int level, BOOL off) {
  if (off) return "0%";
  CString text;
  text.Format("%d%%", level);
  return text;
}

CString CKTV_OutData::MixRatioText() const {
  CString text;
  // A ratio of 30 shows 30%:70%.
  text.Format("%d%%:%d%%", m_byMixRatio, 100 - m_byMixRatio);
  return text;
}
