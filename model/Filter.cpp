/*
 * Holds one band or crossover filter, with a sent frequency that may trail the set frequency and
 * the response curve drawn for it. Setters store values under g_csSend and mark the filter through
 * LiveEditMark. They then rebuild the handle geometry and the response points. Live edits move the
 * sent frequency toward m_nFreq in steps of at most an octave. SetChanged applies a step at once.
 * TakeChange stages one, and GetSentFreq reports the staged step until the next PutSentFreq.
 * ComputeResponse evaluates the filter's sections on one grid shared by all filters.
 */
#include "model/Filter.h"

#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cmath>

namespace {

// Built once, on first use, from the frequency table; a function-local static is initialised only
// once, even with several threads.
const RESPONSE_GRID& SharedGrid() {
  static const RESPONSE_GRID grid = [] {
    RESPONSE_GRID g;
    BuildResponseGrid(g_dFreqTable, g);
    return g;
  }();
  return grid;
}

// One step of a travelling transmitted frequency toward the set one: an octave, or all the way when
// within an octave; at once from or to a frequency of 0 or less, which no octave step can reach.
int OctaveStep(int sent, int freq) {
  // Sent 100 and set 500 gives 200 (500 / 100 = 5). Sent 1000 and set 300 gives 500. Sent 100 and
  // set 150 gives 150.
  if (freq <= 0 || sent <= 0) return freq;
  if (freq / sent >= 2) return sent * 2;
  if (static_cast<double>(freq) / sent <= 0.5) return sent / 2;
  return freq;
}

}  // namespace

CFilter::CFilter() { ComputeResponse(); }

void CFilter::Mark() { m_nChanged = LiveEditMark(); }

template <class Store>
void CFilter::StoreMarked(Store&& store, BOOL mark) {
  CSingleLock lock(&g_csSend, TRUE);
  store();
  if (mark) Mark();
}

void CFilter::UpdateGeometry() {
  if (m_bBandCurve)
    UpdateBandHandle();
  else
    UpdateXoverHandle();
}

void CFilter::Recompute() {
  UpdateGeometry();
  ComputeResponse();
}

// A step staged by TakeChange counts only while no PutSentFreq has followed it. Any later put
// replaces the staged step.
int CFilter::GetSentFreq() const {
  CSingleLock lock(&g_csSend, TRUE);
  return m_nStepAfterPut == m_nSentPuts ? m_nStepFreq : m_nSentFreq;
}

// Takes no lock itself; every caller shown here holds g_csSend.
void CFilter::PutSentFreq(int hz) {
  m_nSentFreq = hz;
  ++m_nSentPuts;
}

void CFilter::SetSentFreq(int hz) {
  CSingleLock lock(&g_csSend, TRUE);
  PutSentFreq(hz);
}

void CFilter::SetId(int id) {
  CSingleLock lock(&g_csSend, TRUE);
  m_nId = id;
}

// A band edited live reaches the processor in steps of at most an octave: the transmitted
// frequency follows at once only when the new one lies within an octave of it.
void CFilter::MoveSentFreqBand() {
  // m_nFreq already holds the new value. So when not sending live, sent equals it and follows at
  // once. Live, from a sent 1000: a new 1500 follows, but 3000 (ratio 3) or 400 (ratio 0.4) leaves
  // sent at 1000.
  int sent = g_bSendLive ? GetSentFreq() : m_nFreq;
  if (sent <= 0) sent = 20;
  if ((m_nFreq >= sent && m_nFreq / sent < 2) || (m_nFreq < sent && static_cast<double>(m_nFreq) / sent >= 0.5))
    sent = m_nFreq;
  PutSentFreq(sent);
}

// A crossover follows at once only upward within an octave; lowered, it waits for the scheduler.
void CFilter::MoveSentFreqXover() {
  // Live, from a sent 1000: a new 1800 follows, but 800 leaves sent at 1000.
  int sent = GetSentFreq();
  if (sent <= 0) sent = 20;
  if (m_nFreq >= sent && m_nFreq / sent < 2) sent = m_nFreq;
  if (!g_bSendLive) sent = m_nFreq;
  PutSentFreq(sent);
}

// An unmarked store, as used for loads, puts the sent frequency straight at hz and sets no change
// mark.
void CFilter::StoreFreq(int hz, BOOL mark) {
  m_nFreq = hz;
  if (!mark) {
    PutSentFreq(hz);
    return;
  }
  if (m_bBandCurve)
    MoveSentFreqBand();
  else
    MoveSentFreqXover();
  Mark();
}

void CFilter::ApplyFreq(int hz, BOOL mark) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    StoreFreq(hz, mark);
  }
  // Only a marked crossover edit moves the slider, and it does so after the lock is released.
  if (mark && !m_bBandCurve && m_pSlider) m_pSlider->SetFreq(hz);
}

void CFilter::SetFreq(int hz, BOOL mark) {
  ApplyFreq(hz, mark);
  Recompute();
}

// While a frequency is still travelling, this takes one octave step and forces the mark to 1
// whatever value was asked, so the next pass sends again.
void CFilter::SetChanged(int value) {
  CSingleLock lock(&g_csSend, TRUE);
  const int sent = GetSentFreq();
  if (m_nFreq == sent) {
    m_nChanged = value;
    return;
  }
  PutSentFreq(OctaveStep(sent, m_nFreq));
  m_nChanged = 1;
}

void CFilter::TakeChange() {
  CSingleLock lock(&g_csSend, TRUE);
  const int sent = GetSentFreq();
  if (m_nFreq == sent) {
    m_nChanged = 0;
    return;
  }
  // Staged rather than put: it records the current put count, so GetSentFreq returns the step
  // until something else puts a sent frequency.
  m_nStepFreq = OctaveStep(sent, m_nFreq);
  m_nStepAfterPut = m_nSentPuts;
  m_nChanged = 1;
}

void CFilter::StoreGainIndex(int index) {
  // The index is in 0.1 dB units from -20 dB: 215 gives +1.5 dB and 200 gives 0 dB. Zero gain sets
  // the bypass; any other gain clears both bypass flags.
  m_dGain = index * 0.1 - 20;
  if (m_dGain != 0.0) {
    m_bBypass = 0;
    m_bBypassAll = 0;
  } else {
    m_bBypass = 1;
  }
}

void CFilter::SetGainIndex(int index) {
  StoreMarked([&] { StoreGainIndex(index); });
  Recompute();
}

void CFilter::SetBandValues(int hz, int qIndex, int gainIndex) {
  StoreMarked([&] {
    StoreFreq(hz, 1);
    // The index is in 0.01 octave units above 0.05: 52 gives 0.57, the ResetBand default.
    m_dBandwidth = qIndex * 0.01 + 0.05;
    StoreGainIndex(gainIndex);
  });
  Recompute();
}

void CFilter::SetBandwidthIndex(int index) {
  StoreMarked([&] { m_dBandwidth = index * 0.01 + 0.05; });
  // Only the bandwidth handles move; the frequency handle is unchanged.
  if (m_bBandCurve) UpdateBandwidthHandles();
  ComputeResponse();
}

void CFilter::SetSlope(int code, BOOL mark) {
  StoreMarked([&] { m_nSlope = code; }, mark);
  ComputeResponse();
}

void CFilter::SetXoverType(int characteristic, BOOL mark) {
  StoreMarked([&] { m_nXoverType = characteristic; }, mark);
  ComputeResponse();
}

void CFilter::SetType(int type) {
  StoreMarked([&] {
    m_nType = type;
    if (type == FILTER_LOW_PASS) PutSentFreq(20000);
  });
  ComputeResponse();
}

void CFilter::SetBypass(BOOL on) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    // A pending bypass-all is cleared first. A zero-gain band stays bypassed, and every early
    // return skips both Mark and Recompute.
    if (m_bBypassAll) {
      m_bBypassAll = 0;
      if (m_dGain == 0.0) return;
    }
    if (m_bBypass == on || m_dGain == 0.0) return;
    m_bBypass = on;
    Mark();
  }
  Recompute();
}

void CFilter::SetBypassAll(BOOL on) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    if (on) {
      // Only the off-to-on switch saves: switching on twice must not save "on" as the state to restore.
      if (!m_bBypassAll) m_bSavedBypassAll = m_bBypassAll;
      m_bBypassAll = on;
    } else {
      m_bBypassAll = m_bSavedBypassAll;
    }
  }
  // Not marked; the curve is redrawn only when the filter is not bypassed on its own.
  if (!m_bBypass) Recompute();
}

void CFilter::SetGain(double db) {
  StoreMarked([&] { m_dGain = db; });
  Recompute();
}

void CFilter::SetBandwidth(double octaves) {
  StoreMarked([&] { m_dBandwidth = octaves; });
  Recompute();
}

// A shelf lies on its side of 2000 Hz: a frequency on the other side moves there in the same edit.
void CFilter::ApplyShelf(int type, int slope) {
  StoreMarked([&] {
    m_nType = type;
    m_nSlope = slope;
    // A low shelf at 5000 Hz moves to 2000 Hz, as does a high shelf at 500 Hz; the move is marked
    // and updates the sent frequency.
    if (type == FILTER_LOW_SHELF && m_nFreq > 2000) StoreFreq(2000, 1);
    if (type == FILTER_HIGH_SHELF && m_nFreq < 2000) StoreFreq(2000, 1);
  });
  Recompute();
}

// Code 0 is a peak, 1 and 2 a low shelf with slope 0 or 1, and 3 and 4 a high shelf with slope 0
// or 1. Other codes change nothing. GetBandTypeCode maps back the same way.
void CFilter::SetBandTypeCode(int code) {
  if (code == 0) {
    StoreMarked([&] { m_nType = FILTER_PEAK; });
    Recompute();
  } else if (code == 1 || code == 2) {
    ApplyShelf(FILTER_LOW_SHELF, code - 1);
  } else if (code == 3 || code == 4) {
    ApplyShelf(FILTER_HIGH_SHELF, code - 3);
  }
}

void CFilter::SetLowShelf(int slope) { ApplyShelf(FILTER_LOW_SHELF, slope); }
void CFilter::SetHighShelf(int slope) { ApplyShelf(FILTER_HIGH_SHELF, slope); }

// Restores a flat, bypassed band without marking it; the sent frequency is set at once to hz.
void CFilter::ResetBand(int hz) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_nFreq = hz;
    PutSentFreq(hz);
    m_dBandwidth = 0.57;
    m_dGain = 0.0;
    m_bBypass = 1;
  }
  Recompute();
}

// Copies the settings but not the id or the change mark. The sent frequency comes from the other
// filter's set frequency, not from its sent one.
void CFilter::CopyFrom(const CFilter& other) {
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_nType = other.m_nType;
    m_nFreq = other.m_nFreq;
    PutSentFreq(other.m_nFreq);
    m_dGain = other.m_dGain;
    m_bBypassAll = other.m_bBypassAll;
    m_bBypass = other.m_bBypass;
    m_dBandwidth = other.m_dBandwidth;
    m_nXoverType = other.m_nXoverType;
    m_nSlope = other.m_nSlope;
  }
  Recompute();
}

void CFilter::SetGainOnly(BOOL on) {
  m_bGainOnly = on;
  if (m_bBandCurve) UpdateBandHandle();
}

void CFilter::SetRect(const CRect& plot) {
  m_nHeight = plot.Height();
  m_nWidth = plot.Width();
  UpdateGeometry();
  // Curve points are offset 40 px in x and 10 px in y. The end points sit on the 0 dB line at x =
  // 40 and x = width + 40, and the inner points follow the frequency table.
  const int zeroY = GainToPos(0.0, m_nHeight) + 10;
  m_ptCurve[0] = CPoint(40, zeroY);
  m_ptCurve[FILTER_CURVE_POINTS - 1] = CPoint(m_nWidth + 40, zeroY);
  for (int i = 0; i < RESPONSE_POINTS; ++i) m_ptCurve[1 + i].x = FreqToPos(g_dFreqTable[i], m_nWidth) + 40;
  ComputeResponse();
}

// A load reads the archive first and stores what it read under one hold.
void CFilter::Serialize(CArchive& ar) {
  // Stores the sent frequency as GetSentFreq reports it, including a staged step. Load reads in
  // the same order.
  if (ar.IsStoring()) {
    ar << m_nType << m_nFreq << GetSentFreq() << m_dGain << m_bBypassAll << m_bBypass << m_dBandwidth << m_nXoverType
       << m_nSlope << m_nId;
    return;
  }
  int type = 0, freq = 0, sent = 0, xoverType = 0, slope = 0, id = 0;
  double gain = 0.0, bandwidth = 0.0;
  BOOL bypassAll = 0, bypass = 0;
  ar >> type >> freq >> sent >> gain >> bypassAll >> bypass >> bandwidth >> xoverType >> slope >> id;
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_nType = type;
    m_nFreq = freq;
    PutSentFreq(sent);
    m_dGain = gain;
    m_bBypassAll = bypassAll;
    m_bBypass = bypass;
    m_dBandwidth = bandwidth;
    m_nXoverType = xoverType;
    m_nSlope = slope;
    m_nId = id;
  }
  Recompute();
}

// A bypassed filter reports the 0 dB code. Otherwise the index is the inverse of StoreGainIndex:
// +1.5 dB gives 215.
int CFilter::GetGainIndex() const {
  if (m_bBypassAll || m_bBypass) return GAIN_INDEX_0DB;
  // Rounded, not truncated after adding a half: a loaded code below the range packs back unchanged.
  return RoundToInt((m_dGain + 20) * 100 / 10);
}

int CFilter::GetQIndex() const { return RoundToInt((m_dBandwidth - 0.05) / 0.01); }

// The index is clamped to the table, so an out-of-range bandwidth still gives a table Q.
double CFilter::GetQ() const { return g_dQTable[std::clamp(GetQIndex(), 0, Q_INDEX_MAX)]; }

int CFilter::GetBandTypeCode() const {
  if (m_nType == FILTER_LOW_SHELF) return 1 + m_nSlope;
  if (m_nType == FILTER_HIGH_SHELF) return 3 + m_nSlope;
  return 0;
}

// The sections stay empty when the filter is bypassed, when its frequency is 0 or less, or when
// its slope is off. They also stay empty for a high-pass at 20 Hz or a low-pass at 20000 Hz. A
// peak snaps to the nearest grid frequency, while shelves use m_nFreq exactly.
void CFilter::ComputeResponse() {
  FILTER_SECTIONS sections;
  const bool bypassed = m_bBypassAll || m_bBypass;
  switch (m_nType) {
    case FILTER_PEAK:
      if (!bypassed && m_nFreq > 0)
        sections = PeakingSections(g_dFreqTable[FreqToIndex(m_nFreq)], m_dGain, m_dBandwidth);
      break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
      if (!bypassed && m_nFreq > 0) sections = ShelfSections(m_nType, m_nSlope, m_nFreq, m_dGain);
      break;
    case FILTER_HIGH_PASS:
      if (m_nFreq != 20 && m_nSlope != SLOPE_CODE_OFF && m_nFreq > 0)
        sections = HighPassSections(m_nXoverType, m_nSlope, m_nSlopeSet, m_nFreq);
      break;
    case FILTER_LOW_PASS:
      if (m_nFreq != 20000 && m_nSlope != SLOPE_CODE_OFF && m_nFreq > 0)
        sections = LowPassSections(m_nXoverType, m_nSlope, m_nSlopeSet, m_nFreq);
      break;
    default:
      break;  // an unknown type keeps the response it has
  }
  // Only types up to FILTER_LOW_PASS in value are evaluated; others keep their previous response.
  if (m_nType <= FILTER_LOW_PASS) EvaluateSections(sections, SharedGrid(), m_dResponse);
  // The same 10 px offset as SetRect, so each curve lines up with its end points.
  for (int i = 0; i < RESPONSE_POINTS; ++i) m_ptCurve[1 + i].y = GainToPos(m_dResponse[i], m_nHeight) + 10;
}

CString CFilter::GainText() const {
  CString s;
  if (IsBypassed())
    s = "0.0";
  else
    s.Format("%.1f", m_dGain);
  return s;
}

CString CFilter::QText() const {
  const double q = GetQ();
  CString s;
  // A Q above 10 gets two decimals and any other Q three: 12.5 gives "12.50" and 1.414 gives
  // "1.414".
  s.Format(q > 10 ? "%.2f" : "%.3f", q);
  return s;
}

CString CFilter::FormatFreq() const {
  CString s;
  s.Format("%dHz", m_nFreq);
  return s;
}

CString CFilter::FormatGain() const { return GainText() + "dB"; }

CString CFilter::FormatBandwidth() const {
  CString s;
  s.Format("%0.2fOct", m_dBandwidth);
  return s;
}

CString CFilter::FormatQ() const { return QText(); }

CString CFilter::FormatXoverType() const {
  switch (m_nXoverType) {
    case XOVER_LINKWITZ_RILEY: return InLanguage("宁克-锐", "Link-Ril");
    case XOVER_BUTTERWORTH: return InLanguage("巴特沃斯", "Butter-W");
    case XOVER_BESSEL: return InLanguage("贝塞尔", "Bessel");
    default: return CString();
  }
}

CString CFilter::FormatShelfSlope() const {
  if (m_nSlope == 0) return "6dB/Oct";
  if (m_nSlope == 1) return "12dB/Oct";
  return CString();
}

CString CFilter::FormatXoverSlope() const {
  // With slope set 1, codes 0 and 1 give 12 and 24 dB/Oct. Otherwise codes 0 to 6 step by 6 dB
  // from 12, so code 3 gives "30dB/Oct".
  if (m_nSlopeSet == 1) {
    if (m_nSlope == 0) return "12dB/Oct";
    if (m_nSlope == 1) return "24dB/Oct";
    return CString();
  }
  if (m_nSlope >= 0 && m_nSlope <= 6) {
    CString s;
    s.Format("%ddB/Oct", 12 + 6 * m_nSlope);
    return s;
  }
  if (m_nSlope == SLOPE_CODE_OFF) return "OFF";
  if (m_nSlope == SLOPE_CODE_6DB) return "6dB/Oct";
  return CString();
}

CString CFilter::FormatType() const {
  switch (m_nType) {
    case FILTER_PEAK: return InLanguage("参量均衡", "PEQ");
    case FILTER_LOW_SHELF: return InLanguage("低架", "Lo_Shf");
    case FILTER_HIGH_SHELF: return InLanguage("高架", "Hi_Shf");
    default: return CString();
  }
}

// Kept in m_strLabel as well as returned. A gain-only peak shows just its gain. A crossover shows
// its frequency followed by a space, or the "off" text when its slope is off.
CString CFilter::GetLabelText() {
  CString s;
  switch (m_nType) {
    case FILTER_PEAK:
      if (m_bGainOnly)
        s = GainText() + "dB";
      else
        s.Format("%dHz %sQ %sdB", m_nFreq, QText().GetString(), GainText().GetString());
      break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
      s.Format("%s %dHz %s %sdB", m_nType == FILTER_LOW_SHELF ? "Lo" : "Hi", m_nFreq,
               FormatShelfSlope().GetString(), GainText().GetString());
      break;
    case FILTER_HIGH_PASS:
    case FILTER_LOW_PASS:
      if (m_nSlope == SLOPE_CODE_OFF)
        s = InLanguage("关闭", "OFF");
      else
        s.Format("%dHz ", m_nFreq);
      break;
    default:
      break;
  }
  m_strLabel = s;
  return m_strLabel;
}
