// What the channel classes share: marking setters under g_csSend, the band and crossover pieces
// of a band set, the changed state of its filters, the response curve of a channel and the
// report texts several channels print. Any thread that holds g_csSend; setters take it themselves.
#pragma once

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTVEQ.h"
#include "model/SendData.h"
#include "platform/core/AfxGeometry.h"
#include "platform/core/AfxString.h"

#include <atomic>
#include <memory>

// Stores a value and copies g_bSendLive into the changed flag, both under g_csSend, so the
// scheduler sees either the old value with the old flag or the new value with the flag raised.
template <class T, class V>
void StoreAndMark(T& field, V value, std::atomic<int>& flag) {
  CSingleLock lock(&g_csSend, TRUE);
  field = static_cast<T>(value);
  flag = LiveEditMark();
}

// As StoreAndMark, but only when the value differs; returns whether it stored.
template <class T, class V>
bool StoreAndMarkIfChanged(T& field, V value, std::atomic<int>& flag) {
  CSingleLock lock(&g_csSend, TRUE);
  if (field == static_cast<T>(value)) return false;
  field = static_cast<T>(value);
  flag = LiveEditMark();
  return true;
}

// One value of an archive in its archived width: stored from the field or loaded into it.
template <class Wire, class T>
void SerializeAs(CArchive& ar, T& field) {
  if (ar.IsStoring()) {
    ar << static_cast<Wire>(field);
  } else {
    Wire wire{};
    ar >> wire;
    field = static_cast<T>(wire);
  }
}

// The write frame of one piece of the live set when build is set, else null.
std::unique_ptr<CSendData> PieceFrame(BOOL build, int blockType, int channel, int piece);

// Filters [first, first + count) of a band set: SetChanged(value) on each. Value 0 also settles a
// frequency still travelling (transmitted := set frequency), so no filter stays marked.
void SetFiltersChanged(CKTVEQ& eq, int first, int count, int value);
// The scheduler's: clears the crossover filters' changed state (one octave step each when still
// travelling); whether either was changed.
BOOL TakeXoverChange(CKTVEQ& eq);
// Whether either crossover filter is changed; takes nothing.
BOOL XoverChanged(const CKTVEQ& eq);
// Index of the first changed band among bands 0 to count - 1, or -1.
int FirstChangedBand(const CKTVEQ& eq, int count);
void SetBandsGainOnly(CKTVEQ& eq, int count, BOOL on);
void SetFiltersBypassAll(CKTVEQ& eq, int first, int count, BOOL on);
// Whether every filter of [first, first + count) is bypassed.
BOOL AllFiltersBypassed(const CKTVEQ& eq, int first, int count);

// Band records of bands 0 to count - 1 at the start of a record, and back.
void PackBands(const CKTVEQ& eq, BYTE* record, int count);
void UnpackBands(CKTVEQ& eq, const BYTE* record, int count);
// The crossover piece: transmitted frequency, characteristic and slope of high-pass and low-pass.
XOVER_RECORD PackXover(const CKTVEQ& eq);
// Loads both crossover filters without marking them; afterwards neither is changed.
void LoadXover(CKTVEQ& eq, const BYTE* piece);

// The response curve of a channel on the graph: one point per grid frequency.
struct CChannelCurve {
  CPoint pt[RESPONSE_POINTS];
  CURVE_POINTF ptf[RESPONSE_POINTS];
  int nZeroLineY = 0;
  int nPlotHeight = 0;
  int nPlotWidth = 0;

  // Lays the x of every point on the plot and passes the rectangle to the band set.
  void SetPlotRect(CKTVEQ& eq, const CRect& rect);
  // The y of every point from the band set's summed response.
  void Update(CKTVEQ& eq);
  // The integer y of every point from band i's own response; the float points keep theirs.
  void UpdateBand(CKTVEQ& eq, int i);
  void UpdateZeroLine();
};

// The band set and response curve a channel owns, with the accessors every channel offers.
class CChannelEq {
public:
  CKTVEQ& GetEq() { return m_eq; }
  CFilter* GetBand(int i) const { return m_eq.GetAt(i); }
  CFilter* GetHighPass() const { return m_eq.GetHighPass(); }
  CFilter* GetLowPass() const { return m_eq.GetLowPass(); }
  // Clears the crossover filters' changed state, stepping both; whether either was changed.
  BOOL TakeCrossoverChange() { return TakeXoverChange(m_eq); }
  BOOL IsCrossoverChanged() const { return XoverChanged(m_eq); }
  BOOL IsAnyBandChanged(int count) const { return FirstChangedBand(m_eq, count) >= 0; }

  void SetPlotRect(const CRect& rect) { m_curve.SetPlotRect(m_eq, rect); }
  void UpdateCurve() { m_curve.Update(m_eq); }
  void UpdateZeroLine() { m_curve.UpdateZeroLine(); }
  const CChannelCurve& GetCurve() const { return m_curve; }
  int GetZeroLineY() const { return m_curve.nZeroLineY; }

protected:
  CChannelEq() = default;
  ~CChannelEq() = default;
  CChannelEq(const CChannelEq&) = delete;
  CChannelEq& operator=(const CChannelEq&) = delete;

  CChannelCurve m_curve;
  CKTVEQ m_eq;
};

// Report texts shared by the channels.
CString PolarityText(int polarity);
CString OnOffText(int on);
// Delay code of inputs and the microphone: 0.1 ms steps below 100, whole ms from 10 ms on.
CString CodeDelayText(int code);
// Noise-gate threshold: "OFF" for 0, else dBu = v - 120.
CString GateThresholdText(int value);
// "%0.1f" of v * 0.1 - 30.
CString TenthsMinus30Text(int value);
// Input and microphone gain as the level field shows it: code * 0.1 - 60 dB, the OFF word at 0.
CString InputGainText(int code);
