// CKTVEQ: the ordered filters of one channel (N equaliser bands, then the high-pass and the
// low-pass), their summed curve on the graph and the band records of the device image.
// User-interface thread; PackBand may also run on the link worker thread under g_csSend.
#pragma once

#include "model/DataDefine.h"
#include "model/Filter.h"

#include <memory>
#include <vector>

// A curve point in the form the anti-aliased drawing calls take.
struct CURVE_POINTF {
  float X = 0.0f;
  float Y = 0.0f;
};

class CKTVEQ {
public:
  CKTVEQ() = default;
  ~CKTVEQ() { DeleteBands(); }
  CKTVEQ(const CKTVEQ&) = delete;
  CKTVEQ& operator=(const CKTVEQ&) = delete;

  // Initialisers: each fills an empty set once with count + 1 bands and the two crossover filters.
  void CreateOutputBands(int count, int id, int hpDragMode, int hpFreq, int lpFreq);
  void CreateMusicBands(int count, int id, int lpFreq);
  void CreateMicBands(int count, int id, int lpFreq);
  void CreateEffectBands(int count, int id, int lpFreq);
  void DeleteBands() { m_filters.clear(); }

  int GetSize() const { return static_cast<int>(m_filters.size()); }
  CFilter* GetAt(int i) const { return i >= 0 && i < GetSize() ? m_filters[static_cast<size_t>(i)].get() : nullptr; }
  CFilter* operator[](int i) const { return GetAt(i); }
  CFilter* GetHighPass() const { return GetAt(GetSize() - 2); }
  CFilter* GetLowPass() const { return GetAt(GetSize() - 1); }
  BYTE GetBandIdByte(int i) const { return GetAt(i) ? GetAt(i)->GetIdByte() : 0; }

  // The band record of filter i (returned by value so that the worker and the user-interface
  // thread never share a buffer); an index outside the set gives a zero record.
  EQ_BAND_RECORD PackBand(int i) const;
  // Loads filter i from a record without marking it changed.
  void UnpackBand(const EQ_BAND_RECORD& rec, int i);

  // Summed curve of every filter, into the integer points, the float points, or both.
  void CalcCurve();
  void CalcCurveInt();
  void CalcCurveFloat();
  // Filter i's own response into the integer points.
  void CalcBandCurve(int i);

  // Every filter in order, without a count: a set loads into one built with the same size.
  void Serialize(CArchive& ar);

  // Clears the slider of every filter that shows one of these sliders.
  void DetachSliders(const std::vector<const CFilterSlider*>& sliders);

  void SetPlotRect(const CRect& rect);
  void CopyBands(const CKTVEQ& other);

  const CPoint* GetCurve() const { return m_ptCurve; }
  const CURVE_POINTF* GetCurveF() const { return m_ptfCurve; }
  int GetPlotWidth() const { return m_nPlotWidth; }
  int GetPlotHeight() const { return m_nPlotHeight; }

private:
  CFilter* AppendFilter();
  void AppendBands(int count, const int* freqs, int tableSize);
  void AddBesselCrossover(int type, int freq, int id);
  void SumResponses(double* sum) const;
  void StoreCurveInt(const double* sum);
  void StoreCurveFloat(const double* sum);

  std::vector<std::unique_ptr<CFilter>> m_filters;
  CPoint m_ptCurve[RESPONSE_POINTS];
  CURVE_POINTF m_ptfCurve[RESPONSE_POINTS];
  int m_nPlotHeight = 0;
  int m_nPlotWidth = 0;
};
