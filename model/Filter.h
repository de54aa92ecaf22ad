// CFilter: one filter of a channel (equaliser band or crossover filter) with its transmitted
// frequency, changed flag, response on the shared frequency grid, graph geometry, drags and texts.
// User-interface thread; the change scheduler may call GetChanged, GetSentFreq, TakeChange and the
// packing getters on the link worker thread while holding g_csSend.
// Every setter stores what the scheduler reads under one hold of g_csSend, the mark with it, so a
// frame carries an edit whole or not at all; the curve, geometry and slider follow after the lock.
// The view writes the transmitted frequency where an edit puts it, the scheduler only its own
// octave step from there: no value is written by both threads.
#pragma once

#include "model/FilterResponse.h"
#include "model/FilterSlider.h"
#include "platform/core/AfxGeometry.h"
#include "platform/core/AfxString.h"
#include "platform/core/Archive.h"

#include <atomic>

inline constexpr int FILTER_CURVE_POINTS = RESPONSE_POINTS + 2;
inline constexpr int GAIN_INDEX_0DB = 200;
inline constexpr int GAIN_INDEX_MAX = 400;
inline constexpr int Q_INDEX_MAX = 295;
// Crossover drag modes given by the filter's owner.
enum XoverDragMode { DRAG_MODE_EFFECT = 8, DRAG_MODE_9 = 9, DRAG_MODE_10 = 10, DRAG_MODE_11 = 11, DRAG_MODE_12 = 12 };

class CFilter {
public:
  CFilter();
  CFilter(const CFilter&) = delete;
  CFilter& operator=(const CFilter&) = delete;

  // Setters. "mark" copies g_bSendLive into the changed flag.
  void SetFreq(int hz, BOOL mark);
  void SetSentFreq(int hz);
  void SetGainIndex(int index);
  void SetBandwidthIndex(int index);
  void SetSlope(int code, BOOL mark);
  void SetXoverType(int characteristic, BOOL mark);
  void SetType(int type);
  void SetBypass(BOOL on);
  void SetBypassAll(BOOL on);
  void SetGain(double db);
  void SetBandwidth(double octaves);
  void SetBandTypeCode(int code);
  void SetLowShelf(int slope);
  void SetHighShelf(int slope);
  void ResetBand(int hz);
  void CopyFrom(const CFilter& other);
  // Frequency, bandwidth and gain of one edit, marked together.
  void SetBandValues(int hz, int qIndex, int gainIndex);
  // The view's: sets the changed flag; while the transmitted frequency still travels, moves it one
  // octave step toward the set frequency and leaves the filter changed.
  void SetChanged(int value);
  // The change scheduler's SetChanged(0) before it packs this filter (link worker, g_csSend held).
  void TakeChange();
  void SetGainOnly(BOOL on);
  void SetBandCurve(BOOL on) { m_bBandCurve = on; }
  void SetSlopeSet(int set) { m_nSlopeSet = set; }
  void SetId(int id);
  void SetDragMode(int mode) { m_nDragMode = mode; }
  // The slider that shows this band, held by the page that owns it: the page clears it before the
  // slider shows another band or goes.
  void SetSlider(CFilterSlider* slider) { m_pSlider = slider; }
  CFilterSlider* GetSlider() const { return m_pSlider; }
  void SetRect(const CRect& plot);

  int GetFreq() const { return m_nFreq; }
  int GetFrequency() const { return m_nFreq; }
  int GetSentFreq() const;
  int GetType() const { return m_nType; }
  int GetXoverType() const { return m_nXoverType; }
  int GetSlope() const { return m_nSlope; }
  int GetSlopeSet() const { return m_nSlopeSet; }
  double GetGain() const { return m_dGain; }
  double GetBandwidth() const { return m_dBandwidth; }
  int GetId() const { return m_nId; }
  int GetChanged() const { return m_nChanged.load(); }
  BOOL IsGainOnly() const { return m_bGainOnly; }
  BOOL IsBandCurve() const { return m_bBandCurve; }
  int GetDragMode() const { return m_nDragMode; }
  BYTE GetSlopeByte() const { return static_cast<BYTE>(m_nSlope); }
  BYTE GetTypeByte() const { return static_cast<BYTE>(m_nType); }
  BYTE GetXoverTypeByte() const { return static_cast<BYTE>(m_nXoverType); }
  BYTE GetIdByte() const { return static_cast<BYTE>(m_nId); }
  // 200 while bypassed, else the gain on the 0.1 dB grid (rounded to the nearest step).
  int GetGainIndex() const;
  // The bandwidth on the 0.01-octave grid (rounded to the nearest step); may lie outside 0..295.
  int GetQIndex() const;
  // The Q shown for the bandwidth, with the index held inside the Q table.
  double GetQ() const;
  BOOL IsBypassed() const { return m_bBypassAll ? m_bBypassAll : m_bBypass; }
  BOOL GetBypass() const { return m_bBypass; }
  BOOL GetBypassAll() const { return m_bBypassAll; }
  int GetBandTypeCode() const;

  // Texts of the parameter report and the graph label (UTF-8; Chinese when g_nLanguage is set).
  CString FormatFreq() const;
  CString FormatGain() const;
  CString FormatBandwidth() const;
  CString FormatQ() const;
  CString FormatXoverType() const;
  CString FormatShelfSlope() const;
  CString FormatXoverSlope() const;
  CString FormatType() const;
  CString GetLabelText();

  // Type, frequencies, gain, bypass flags, bandwidth, characteristic, slope and id; loading recomputes.
  void Serialize(CArchive& ar);

  // Fills the response and the y of the curve points.
  void ComputeResponse();
  const double* GetResponse() const { return m_dResponse; }

  // Geometry on the graph: the plot's origin is at (40, 10) of the graph.
  void UpdateBandHandle();
  void UpdateXoverHandle();
  void UpdateBandwidthHandles();
  const CRect& GetHandleRect() const { return m_rcHandle; }
  const CRect& GetLeftHandleRect() const { return m_rcLeftHandle; }
  const CRect& GetRightHandleRect() const { return m_rcRightHandle; }
  const CRect& GetLabelRect() const { return m_rcLabel; }
  const CPoint* GetCurvePoints() const { return m_ptCurve; }
  int GetPlotWidth() const { return m_nWidth; }
  int GetPlotHeight() const { return m_nHeight; }

  // Drags, driven by the graph between its hit test and the button release.
  void BeginDrag(CPoint pt);
  void BeginBandwidthDrag(int x);
  BOOL DragBand(CPoint pt);
  void DragBandwidth(int x);
  BOOL DragXover(CPoint pt, int limit);
  BOOL DragXoverMode9(CPoint pt, int limit);
  BOOL DragXoverMode10(CPoint pt, int limit);
  BOOL DragXoverMode11(CPoint pt, int limit);
  BOOL DragXoverLow(CPoint pt, int limit);
  BOOL DragXoverMid(CPoint pt, int limit);

  // Written by the graph while the mouse is over or drags a handle.
  BOOL m_bHoverHandle = 0, m_bHoverLeft = 0, m_bHoverRight = 0;
  BOOL m_bDragHandle = 0, m_bDragLeft = 0, m_bDragRight = 0;

private:
  void Mark();
  void UpdateGeometry();
  void Recompute();
  bool HasPlot() const { return m_nWidth > 0 && m_nHeight > 0; }
  void ApplyShelf(int type, int slope);
  // The frequency, transmitted frequency, slider and mark of SetFreq, without recomputing.
  void ApplyFreq(int hz, BOOL mark);
  // Runs store under one hold of g_csSend with the mark raised in it (when mark), so a frame takes the
  // edit whole; the caller recomputes the curve after the lock.
  template <class Store>
  void StoreMarked(Store&& store, BOOL mark = TRUE);
  // Stores under g_csSend, held by the caller: the frequency with its transmitted frequency and
  // mark; the gain with its bypass; the new place and gain of a band drag (whether it changed).
  void StoreFreq(int hz, BOOL mark);
  void StoreGainIndex(int index);
  BOOL StoreDrag(int hz, double db, bool atTop);
  // The view's transmitted frequency: from here the scheduler's own steps count again.
  void PutSentFreq(int hz);
  void MoveSentFreqBand();
  void MoveSentFreqXover();
  void UpdateBandLabel();
  void UpdateXoverLabel();
  using XoverDragRule = int (*)(int f, int limit);
  BOOL DragXoverWith(CPoint pt, int limit, bool leftEdgeRule, XoverDragRule highPassRule, XoverDragRule lowPassRule);
  CString GainText() const;
  CString QText() const;

  double m_dResponse[RESPONSE_POINTS] = {};
  CSize m_ptDragOffset;
  int m_nLeftGrab = 0, m_nRightGrab = 0;
  CRect m_rcHandle, m_rcLeftHandle, m_rcRightHandle;
  CFilterSlider* m_pSlider = nullptr;
  int m_nType = FILTER_PEAK;
  int m_nFreq = 1000;
  // The transmitted frequency as the view last put it, and how often it did; the scheduler's step
  // and the put it started from. The step holds while no put came after it.
  int m_nSentFreq = 20;
  unsigned long long m_nSentPuts = 0;
  int m_nStepFreq = 20;
  unsigned long long m_nStepAfterPut = ~0ull;
  int m_nDragMode = 0;
  double m_dGain = 0.0;
  BOOL m_bBypass = 1;
  BOOL m_bBypassAll = 0;
  BOOL m_bSavedBypassAll = 0;
  double m_dBandwidth = 0.57;
  int m_nXoverType = XOVER_LINKWITZ_RILEY;
  int m_nSlope = 2;
  int m_nId = 0;
  int m_nWidth = 0, m_nHeight = 0;
  BOOL m_bBandCurve = 1;
  std::atomic<int> m_nChanged{0};
  int m_nSlopeSet = 0;
  BOOL m_bGainOnly = 0;
  CPoint m_ptCurve[FILTER_CURVE_POINTS];
  CRect m_rcLabel;
  CString m_strLabel;
};
