/*
 * Implements the shared channel helpers declared in the header. The filter helpers walk index
 * ranges of a band set and skip any slot whose filter is null. The band and crossover helpers copy
 * records between a band set and raw bytes. CChannelCurve needs SetPlotRect before Update or
 * UpdateBand, since the x positions and the plot height come from it. The text helpers turn stored
 * codes into the strings that reports print.
 */
#include "model/ChannelCommon.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"

#include <cstring>

std::unique_ptr<CSendData> PieceFrame(BOOL build, int blockType, int channel, int piece) {
  return build ? BuildItemPacket(blockType, channel, piece) : nullptr;
}

void SetFiltersChanged(CKTVEQ& eq, int first, int count, int value) {
  for (int i = first; i < first + count; ++i) {
    CFilter* f = eq.GetAt(i);
    if (!f) continue;
    // The frequency is settled before the flag is cleared, so a filter cleared mid-travel goes out
    // at its set frequency next time.
    if (!value) f->SetSentFreq(f->GetFreq());
    f->SetChanged(value);
  }
}

BOOL TakeXoverChange(CKTVEQ& eq) {
  BOOL changed = FALSE;
  // Both filters are checked on every call, so a change on the high-pass does not leave a change
  // on the low-pass pending.
  for (CFilter* f : {eq.GetHighPass(), eq.GetLowPass()}) {
    if (f && f->GetChanged()) {
      f->TakeChange();
      changed = TRUE;
    }
  }
  return changed;
}

BOOL XoverChanged(const CKTVEQ& eq) {
  for (const CFilter* f : {eq.GetHighPass(), eq.GetLowPass()})
    if (f && f->GetChanged()) return TRUE;
  return FALSE;
}

int FirstChangedBand(const CKTVEQ& eq, int count) {
  for (int i = 0; i < count; ++i) {
    const CFilter* f = eq.GetAt(i);
    if (f && f->GetChanged()) return i;
  }
  return -1;
}

void SetBandsGainOnly(CKTVEQ& eq, int count, BOOL on) {
  for (int i = 0; i < count; ++i)
    if (CFilter* f = eq.GetAt(i)) f->SetGainOnly(on);
}

void SetFiltersBypassAll(CKTVEQ& eq, int first, int count, BOOL on) {
  for (int i = first; i < first + count; ++i)
    if (CFilter* f = eq.GetAt(i)) f->SetBypassAll(on);
}

// Null filters count as bypassed, and an empty range (count 0) gives TRUE.
BOOL AllFiltersBypassed(const CKTVEQ& eq, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    const CFilter* f = eq.GetAt(i);
    if (f && !f->IsBypassed()) return FALSE;
  }
  return TRUE;
}

// The caller's record must hold a band record at BandOffset(i) for every i below count.
void PackBands(const CKTVEQ& eq, BYTE* record, int count) {
  for (int i = 0; i < count; ++i) {
    const EQ_BAND_RECORD rec = eq.PackBand(i);
    std::memcpy(record + BandOffset(i), rec.by, sizeof rec.by);
  }
}

void UnpackBands(CKTVEQ& eq, const BYTE* record, int count) {
  for (int i = 0; i < count; ++i) {
    EQ_BAND_RECORD rec;
    std::memcpy(rec.by, record + BandOffset(i), sizeof rec.by);
    eq.UnpackBand(rec, i);
  }
}

XOVER_RECORD PackXover(const CKTVEQ& eq) {
  XOVER_RECORD rec{};
  const CFilter* hp = eq.GetHighPass();
  const CFilter* lp = eq.GetLowPass();
  // With either crossover filter missing, the record stays all zero and nothing of the other
  // filter is packed.
  if (!hp || !lp) return rec;
  // The transmitted frequency is packed, not the set one, so a frequency still stepping goes out
  // at its current step.
  rec.Put16<XO_HP_FREQ>(hp->GetSentFreq());
  rec.Put8<XO_HP_CHAR>(hp->GetXoverTypeByte());
  rec.Put8<XO_HP_SLOPE>(hp->GetSlopeByte());
  rec.Put16<XO_LP_FREQ>(lp->GetSentFreq());
  rec.Put8<XO_LP_CHAR>(lp->GetXoverTypeByte());
  rec.Put8<XO_LP_SLOPE>(lp->GetSlopeByte());
  return rec;
}

void LoadXover(CKTVEQ& eq, const BYTE* piece) {
  XOVER_RECORD rec;
  std::memcpy(rec.by, piece, sizeof rec.by);
  // Each half is read as a 16-bit frequency, with the characteristic two bytes and the slope three
  // bytes past it.
  const size_t offsets[2] = {XO_HP_FREQ, XO_LP_FREQ};
  CFilter* filters[2] = {eq.GetHighPass(), eq.GetLowPass()};
  for (int k = 0; k < 2; ++k) {
    CFilter* f = filters[k];
    if (!f) continue;
    f->SetFreq(rec.Get16At(offsets[k]), 0);
    f->SetXoverType(rec.by[offsets[k] + 2], 0);
    f->SetSlope(rec.by[offsets[k] + 3], 0);
    // The flag is cleared last, so values loaded from the device are not treated as pending edits.
    f->SetChanged(0);
  }
}

void CChannelCurve::SetPlotRect(CKTVEQ& eq, const CRect& rect) {
  nPlotHeight = rect.Height();
  nPlotWidth = rect.Width();
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    // The 40 is a left margin in pixels. Every point starts at mid-height until Update sets its y.
    pt[i].x = FreqToPos(g_dFreqTable[i], nPlotWidth) + 40;
    pt[i].y = nPlotHeight / 2;
    ptf[i].X = static_cast<float>(FreqToPosF(g_dFreqTable[i], nPlotWidth) + 40.0);
  }
  // The band set gets the new rectangle before Update, so the curve is computed for the new size.
  eq.SetPlotRect(rect);
  Update(eq);
}

void CChannelCurve::Update(CKTVEQ& eq) {
  UpdateZeroLine();
  eq.CalcCurve();
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    pt[i].y = eq.GetCurve()[i].y;
    ptf[i].Y = eq.GetCurveF()[i].Y;
  }
}

void CChannelCurve::UpdateBand(CKTVEQ& eq, int i) {
  UpdateZeroLine();
  eq.CalcBandCurve(i);
  // The float points keep the summed curve, so the two point arrays can differ after this call.
  for (int k = 0; k < RESPONSE_POINTS; ++k) pt[k].y = eq.GetCurve()[k].y;
}

void CChannelCurve::UpdateZeroLine() { nZeroLineY = GainToPos(0.0, nPlotHeight) + 10; }

CString PolarityText(int polarity) {
  // A non-zero g_nLanguage picks the Chinese words.
  if (g_nLanguage) return polarity ? "反相" : "正相";
  return polarity ? "Pol-" : "Pol+";
}

CString OnOffText(int on) { return on ? "On" : "OFF"; }

CString CodeDelayText(int code) {
  CString text;
  // Code 55 gives "5.5ms", code 100 gives "10.0ms" and code 125 gives "35.0ms".
  text.Format("%0.1fms", code < 100 ? code * 0.1 : (code - 100) + 10.0);
  return text;
}

CString GateThresholdText(int value) {
  if (value == 0) return "OFF";
  CString text;
  // Value 120 gives "0.0dBu" and value 1 gives "-119.0dBu".
  text.Format("%0.1fdBu", value - 120.0);
  return text;
}

CString TenthsMinus30Text(int value) {
  CString text;
  // Value 300 gives "0.0" and value 0 gives "-30.0".
  text.Format("%0.1f", value * 0.1 - 30);
  return text;
}

CString InputGainText(int code) {
  if (code == 0) return g_nLanguage ? "关闭" : "OFF";
  CString text;
  // Code 600 gives "0.0dB" and code 1 gives "-59.9dB".
  text.Format("%0.1fdB", code * 0.1 - 60);
  return text;
}
