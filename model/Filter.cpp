#include "model/Filter.h"

#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <algorithm>
#include <cmath>

namespace {

const RESPONSE_GRID& SharedGrid() {
  static const RESPONSE_GRID grid = [] {
    RESPONSE_GRID g;
    BuildResponseGrid(g_dFreqTable, g);
    return g;
  }();
  return grid;
}

const char* Pick(const char* en, const char* zh) { return g_nLanguage ? zh : en; }

}  // namespace

CFilter::CFilter() { ComputeResponse(); }

void CFilter::Mark() { m_nChanged = LiveEditMark(); }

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

// A band edited live reaches the processor in steps of at most an octave: the transmitted
// frequency follows at once only when the new one lies within an octave of it.
void CFilter::MoveSentFreqBand() {
  if (!g_bSendLive) m_nSentFreq = m_nFreq;
  if (m_nSentFreq <= 0) m_nSentFreq = 20;
  if ((m_nFreq >= m_nSentFreq && m_nFreq / m_nSentFreq < 2) ||
      (m_nFreq < m_nSentFreq && static_cast<double>(m_nFreq) / m_nSentFreq >= 0.5))
    m_nSentFreq = m_nFreq;
}

// A crossover follows at once only upward within an octave; lowered, it waits for SetChanged.
void CFilter::MoveSentFreqXover() {
  if (m_nSentFreq <= 0) m_nSentFreq = 20;
  if (m_nFreq >= m_nSentFreq && m_nFreq / m_nSentFreq < 2) m_nSentFreq = m_nFreq;
  if (!g_bSendLive) m_nSentFreq = m_nFreq;
}

void CFilter::ApplyFreq(int hz, BOOL mark) {
  m_nFreq = hz;
  if (!mark) {
    m_nSentFreq = hz;
    return;
  }
  if (m_bBandCurve) {
    MoveSentFreqBand();
  } else {
    if (m_pSlider) m_pSlider->SetFreq(hz);
    MoveSentFreqXover();
  }
  Mark();
}

void CFilter::SetFreq(int hz, BOOL mark) {
  ApplyFreq(hz, mark);
  Recompute();
}

void CFilter::SetChanged(int value) {
  if (m_nFreq == m_nSentFreq) {
    m_nChanged = value;
    return;
  }
  if (m_nFreq <= 0 || m_nSentFreq <= 0)
    m_nSentFreq = m_nFreq;  // no octave steps from or to a frequency of 0 or less
  else if (m_nFreq / m_nSentFreq >= 2)
    m_nSentFreq *= 2;
  else if (static_cast<double>(m_nFreq) / m_nSentFreq <= 0.5)
    m_nSentFreq /= 2;
  else
    m_nSentFreq = m_nFreq;
  m_nChanged = 1;
}

void CFilter::SetGainIndex(int index) {
  m_dGain = index * 0.1 - 20;
  if (m_dGain != 0.0) {
    m_bBypass = 0;
    m_bBypassAll = 0;
  } else {
    m_bBypass = 1;
  }
  Recompute();
  Mark();
}

void CFilter::SetBandwidthIndex(int index) {
  m_dBandwidth = index * 0.01 + 0.05;
  if (m_bBandCurve) UpdateBandwidthHandles();
  ComputeResponse();
  Mark();
}

void CFilter::SetSlope(int code, BOOL mark) {
  m_nSlope = code;
  ComputeResponse();
  if (mark) Mark();
}

void CFilter::SetXoverType(int characteristic, BOOL mark) {
  m_nXoverType = characteristic;
  ComputeResponse();
  if (mark) Mark();
}

void CFilter::SetType(int type) {
  m_nType = type;
  if (type == FILTER_LOW_PASS) m_nSentFreq = 20000;
  ComputeResponse();
  Mark();
}

void CFilter::SetBypass(BOOL on) {
  if (m_bBypassAll) {
    m_bBypassAll = 0;
    if (m_dGain == 0.0) return;
  }
  if (m_bBypass == on || m_dGain == 0.0) return;
  m_bBypass = on;
  Recompute();
  Mark();
}

void CFilter::SetBypassAll(BOOL on) {
  if (on) {
    // Only the off-to-on switch saves: switching on twice must not save "on" as the state to restore.
    if (!m_bBypassAll) m_bSavedBypassAll = m_bBypassAll;
    m_bBypassAll = on;
  } else {
    m_bBypassAll = m_bSavedBypassAll;
  }
  if (!m_bBypass) Recompute();
}

void CFilter::SetGain(double db) {
  m_dGain = db;
  Recompute();
  Mark();
}

void CFilter::SetBandwidth(double octaves) {
  m_dBandwidth = octaves;
  Recompute();
  Mark();
}

void CFilter::ApplyShelf(int type, int slope) {
  m_nType = type;
  m_nSlope = slope;
  if (type == FILTER_LOW_SHELF && m_nFreq > 2000) SetFreq(2000, 1);
  if (type == FILTER_HIGH_SHELF && m_nFreq < 2000) SetFreq(2000, 1);
  Recompute();
  Mark();
}

void CFilter::SetBandTypeCode(int code) {
  if (code == 0) {
    m_nType = FILTER_PEAK;
    Recompute();
    Mark();
  } else if (code == 1 || code == 2) {
    ApplyShelf(FILTER_LOW_SHELF, code - 1);
  } else if (code == 3 || code == 4) {
    ApplyShelf(FILTER_HIGH_SHELF, code - 3);
  }
}

void CFilter::SetLowShelf(int slope) { ApplyShelf(FILTER_LOW_SHELF, slope); }
void CFilter::SetHighShelf(int slope) { ApplyShelf(FILTER_HIGH_SHELF, slope); }

void CFilter::ResetBand(int hz) {
  m_nFreq = m_nSentFreq = hz;
  m_dBandwidth = 0.57;
  m_dGain = 0.0;
  m_bBypass = 1;
  Recompute();
}

void CFilter::CopyFrom(const CFilter& other) {
  m_nType = other.m_nType;
  m_nFreq = m_nSentFreq = other.m_nFreq;
  m_dGain = other.m_dGain;
  m_bBypassAll = other.m_bBypassAll;
  m_bBypass = other.m_bBypass;
  m_dBandwidth = other.m_dBandwidth;
  m_nXoverType = other.m_nXoverType;
  m_nSlope = other.m_nSlope;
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
  const int zeroY = GainToPos(0.0, m_nHeight) + 10;
  m_ptCurve[0] = CPoint(40, zeroY);
  m_ptCurve[FILTER_CURVE_POINTS - 1] = CPoint(m_nWidth + 40, zeroY);
  for (int i = 0; i < RESPONSE_POINTS; ++i) m_ptCurve[1 + i].x = FreqToPos(g_dFreqTable[i], m_nWidth) + 40;
  ComputeResponse();
}

void CFilter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nType << m_nFreq << m_nSentFreq << m_dGain << m_bBypassAll << m_bBypass << m_dBandwidth << m_nXoverType
       << m_nSlope << m_nId;
    return;
  }
  ar >> m_nType >> m_nFreq >> m_nSentFreq >> m_dGain >> m_bBypassAll >> m_bBypass >> m_dBandwidth >> m_nXoverType >>
      m_nSlope >> m_nId;
  Recompute();
}

int CFilter::GetGainIndex() const {
  if (m_bBypassAll || m_bBypass) return GAIN_INDEX_0DB;
  // Rounded, not truncated after adding a half: a loaded code below the range packs back unchanged.
  return RoundToInt((m_dGain + 20) * 100 / 10);
}

int CFilter::GetQIndex() const { return RoundToInt((m_dBandwidth - 0.05) / 0.01); }

double CFilter::GetQ() const { return g_dQTable[std::clamp(GetQIndex(), 0, Q_INDEX_MAX)]; }

int CFilter::GetBandTypeCode() const {
  if (m_nType == FILTER_LOW_SHELF) return 1 + m_nSlope;
  if (m_nType == FILTER_HIGH_SHELF) return 3 + m_nSlope;
  return 0;
}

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
  if (m_nType <= FILTER_LOW_PASS) EvaluateSections(sections, SharedGrid(), m_dResponse);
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
    case XOVER_LINKWITZ_RILEY: return Pick("Link-Ril", "宁克-锐");
    case XOVER_BUTTERWORTH: return Pick("Butter-W", "巴特沃斯");
    case XOVER_BESSEL: return Pick("Bessel", "贝塞尔");
    default: return CString();
  }
}

CString CFilter::FormatShelfSlope() const {
  if (m_nSlope == 0) return "6dB/Oct";
  if (m_nSlope == 1) return "12dB/Oct";
  return CString();
}

CString CFilter::FormatXoverSlope() const {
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
    case FILTER_PEAK: return Pick("PEQ", "参量均衡");
    case FILTER_LOW_SHELF: return Pick("Lo_Shf", "低架");
    case FILTER_HIGH_SHELF: return Pick("Hi_Shf", "高架");
    default: return CString();
  }
}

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
        s = Pick("OFF", "关闭");
      else
        s.Format("%dHz ", m_nFreq);
      break;
    default:
      break;
  }
  m_strLabel = s;
  return m_strLabel;
}
