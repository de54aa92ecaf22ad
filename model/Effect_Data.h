// CEffect_Data: the effect block of a parameter set (a name, parameter groups A and B, three bands
// and a crossover). It lives in the images only: its senders build frames that nothing queues.
// User-interface thread; packing, sending and loading take g_csSend for the image.
#pragma once

#include "model/ChannelCommon.h"

#include <atomic>
#include <memory>

class CEffect_Data {
public:
  CEffect_Data();
  CEffect_Data(const CEffect_Data&) = delete;
  CEffect_Data& operator=(const CEffect_Data&) = delete;

  // Loads from an effect record of any image; no flag changes.
  void LoadFromBlock(const EFFECT_RECORD& rec);
  // Writes the name, both groups, bands 0 to 2 and the crossover into g_CurImage's effect record.
  void PackToBlock();
  // Senders: each writes its values into the effect record as PackToBlock does and returns the write
  // frame (block type 2, the block's channel) of the piece numbered by its item: the name, group A,
  // group B, the given band's piece, the crossover (a frame only when build is set).
  std::unique_ptr<CSendData> SendName();
  std::unique_ptr<CSendData> SendGroupA();
  std::unique_ptr<CSendData> SendGroupB();
  std::unique_ptr<CSendData> SendBand(int band, int item);
  std::unique_ptr<CSendData> PackXover(BOOL build);
  // PackToBlock, then the whole-block frame for that preset, which carries the record's first 96 bytes.
  std::unique_ptr<CSendData> PackAndSendBlock(int preset);
  // The three flags and all 5 filters (value 0 also settles travelling frequencies).
  void SetAllChanged(int value);
  BOOL ClearXoverChanged() { return TakeXoverChange(m_EQ); }

  void SetName(const CString& name) { StoreAndMark(m_strName, name, m_bNameChanged); }
  void SetA1(int v) { StoreAndMark(m_nA1, v, m_bGroupAChanged); }
  void SetA2(int v) { StoreAndMark(m_nA2, v, m_bGroupAChanged); }
  void SetA3(int v) { StoreAndMark(m_nA3, v, m_bGroupAChanged); }
  void SetA4(int v) { StoreAndMark(m_nA4, v, m_bGroupAChanged); }
  void SetA5(int v) { StoreAndMark(m_nA5, v, m_bGroupAChanged); }
  void SetB1(int v) { StoreAndMark(m_nB1, v, m_bGroupBChanged); }
  void SetB2(int v) { StoreAndMark(m_nB2, v, m_bGroupBChanged); }
  void SetB3(int v) { StoreAndMark(m_nB3, v, m_bGroupBChanged); }
  void SetB4(int v) { StoreAndMark(m_nB4, v, m_bGroupBChanged); }
  void SetB5(int v) { StoreAndMark(m_nB5, v, m_bGroupBChanged); }
  void SetB6(int v) { StoreAndMark(m_nB6, v, m_bGroupBChanged); }
  void SetNameItem(int item) { m_nNameItem = item; }
  void SetGroupAItem(int item) { m_nGroupAItem = item; }
  void SetGroupBItem(int item) { m_nGroupBItem = item; }
  void SetChannel(int channel) { m_byChannel = static_cast<BYTE>(channel); }
  void SetCurveColor(COLORREF color) { m_crCurve = color; }
  void SetCurveColorPlus(ARGB color) { m_clrCurve = color; }
  void SetRouteFlag(int flag) { m_bRouteFlag = flag; }
  void SetNameChanged(int v) { m_bNameChanged = v; }
  void SetGroupAChanged(int v) { m_bGroupAChanged = v; }
  void SetGroupBChanged(int v) { m_bGroupBChanged = v; }

  CString GetName() const { return m_strName; }
  int GetNameItem() const { return m_nNameItem; }
  int GetA1() const { return m_nA1; }
  int GetA2() const { return m_nA2; }
  int GetA3() const { return m_nA3; }
  int GetA4() const { return m_nA4; }
  int GetA5() const { return m_nA5; }
  int GetGroupAItem() const { return m_nGroupAItem; }
  int GetB1() const { return m_nB1; }
  int GetB2() const { return m_nB2; }
  int GetB3() const { return m_nB3; }
  int GetB4() const { return m_nB4; }
  int GetB5() const { return m_nB5; }
  int GetB6() const { return m_nB6; }
  int GetGroupBItem() const { return m_nGroupBItem; }
  int IsNameChanged() const { return m_bNameChanged; }
  int IsGroupAChanged() const { return m_bGroupAChanged; }
  int IsGroupBChanged() const { return m_bGroupBChanged; }
  int GetZeroLineY() const { return m_curve.nZeroLineY; }
  int GetRouteFlag() const { return m_bRouteFlag; }

  CKTVEQ& GetEQ() { return m_EQ; }
  int GetFilterCount() const { return m_EQ.GetSize(); }
  CFilter* GetFilter(int i) const { return m_EQ.GetAt(i); }
  CFilter* GetHighPass() const { return m_EQ.GetHighPass(); }
  CFilter* GetLowPass() const { return m_EQ.GetLowPass(); }
  COLORREF GetCurveColor() const { return m_crCurve; }
  ARGB GetCurveColorPlus() const { return m_clrCurve; }
  void SetBypassAll(BOOL on);
  BOOL UpdateAllBypassed();

  void SetRect(const CRect& rect) { m_curve.SetPlotRect(m_EQ, rect); }
  void UpdateCurve() { m_curve.Update(m_EQ); }
  const CChannelCurve& GetCurve() const { return m_curve; }

  // Archive form: name, the group values but B1, and the band set.
  void Serialize(CArchive& ar);

  // Texts of the parameter report.
  CString FormatA1() const;
  CString FormatA2() const;
  CString FormatA3() const { return PercentText(m_nA3); }
  CString FormatA4() const { return NumberText(m_nA4); }
  CString FormatA5() const { return PercentText(m_nA5); }
  CString FormatB1() const { return PercentText(m_nB1); }
  CString FormatB2() const;
  CString FormatB3() const { return PercentText(m_nB3); }
  CString FormatB4() const { return NumberText(m_nB4); }
  CString FormatB5() const { return PercentText(m_nB5); }
  CString FormatB6() const;

private:
  static CString PercentText(int v);
  static CString NumberText(int v);
  void PackName();
  void PackGroupA();
  void PackGroupB();
  void PackXoverBytes();
  std::unique_ptr<CSendData> Frame(int item) const;

  // A piece of the effect record is its bytes 8n to 8n + 7, as the processor and the loader read
  // them, so each item is the piece its bytes lie in.
  CString m_strName = "Effect";
  int m_nNameItem = EFF_NAME / PIECE_SIZE;
  int m_nA1 = 20, m_nA2 = 84, m_nA3 = 68, m_nA4 = 0, m_nA5 = 50;
  int m_nGroupAItem = EFF_GROUP_A / PIECE_SIZE;
  int m_nB1 = 50, m_nB2 = 18, m_nB3 = 50, m_nB4 = 0, m_nB5 = 40, m_nB6 = 0;
  int m_nGroupBItem = EFF_GROUP_B / PIECE_SIZE;
  CKTVEQ m_EQ;
  CChannelCurve m_curve;
  BYTE m_byChannel = 0;
  COLORREF m_crCurve = RGB(215, 173, 26);
  ARGB m_clrCurve = g_clrEffect;
  BOOL m_bAllBypassed = 0;
  BOOL m_bRouteFlag = 1;
  std::atomic<int> m_bNameChanged{0};
  std::atomic<int> m_bGroupAChanged{0};
  std::atomic<int> m_bGroupBChanged{0};
};
