// CMusic_InData: one of the four input channels of a parameter set, with its changed flags and
// its pieces of the live image. Setters run on the user-interface thread and take g_csSend
// themselves; the change scheduler reads, clears and packs on the link worker with g_csSend held.
#pragma once

#include "model/ChannelCommon.h"

#include <atomic>
#include <memory>

class CMusic_InData : public CChannelEq {
public:
  CMusic_InData() = default;

  // Set-up by the container; the third value is not used.
  void CreateBands(int count, int id, int);
  void SetColor(COLORREF color) { m_crColor = color; }
  void SetGdiColor(ARGB color) { m_clrGdi = color; }
  void SetIndex(int index) { m_nIndex = index; }
  void SetRouteFlag(int flag) { m_bRouteFlag = flag; }
  void SetNamePieceId(BYTE id) { m_byNamePieceId = id; }

  // Marking setters: each stores the value and copies g_bSendLive into one flag.
  void SetName(const CString& name) { StoreAndMark(m_strName, name, m_bNameChanged); }
  void SetGain(int gain) { StoreAndMark(m_nGain, gain, m_bLevelChanged); }
  void SetOn(int on) { StoreAndMark(m_bOn, on, m_bLevelChanged); }
  void SetPolarity(int polarity) { StoreAndMark(m_nPolarity, polarity, m_bLevelChanged); }
  void SetDelay(int delay) { StoreAndMark(m_nDelay, delay, m_bLevelChanged); }
  void SetEqMode(int mode);
  void SetGateThreshold(int value) { StoreAndMark(m_nGateThreshold, value, m_bGateChanged); }
  void SetPiece34Level(int value) { StoreAndMark(m_nPiece34Level, value, m_bPiece34Changed); }
  void SetPiece34B(int value) { StoreAndMark(m_nPiece34B, value, m_bPiece34Changed); }
  void SetPiece34C(int value) { StoreAndMark(m_nPiece34C, value, m_bPiece34Changed); }

  void SetLevelChanged(BOOL v) { m_bLevelChanged = v; }
  void SetNameChanged(BOOL v) { m_bNameChanged = v; }
  void SetGateChanged(BOOL v) { m_bGateChanged = v; }
  void SetPiece34Changed(BOOL v) { m_bPiece34Changed = v; }
  BOOL IsLevelChanged() const { return m_bLevelChanged; }
  BOOL IsNameChanged() const { return m_bNameChanged; }
  BOOL IsGateChanged() const { return m_bGateChanged; }
  BOOL IsPiece34Changed() const { return m_bPiece34Changed; }
  // The scheduler's test-and-clear of a piece flag.
  BOOL TakeLevelChanged() { return m_bLevelChanged.exchange(0); }
  BOOL TakeGateChanged() { return m_bGateChanged.exchange(0); }
  // The four flags and all 33 filters (value 0 also settles travelling frequencies).
  void SetAllChanged(BOOL value);

  CString GetName() const { return m_strName; }
  int GetGain() const { return m_bMute ? 0 : m_nGain; }
  int IsOn() const { return m_bOn; }
  int GetPolarity() const { return m_nPolarity; }
  int GetDelay() const { return m_nDelay; }
  int GetEqMode() const { return m_nEqMode; }
  int GetGateThreshold() const { return m_nGateThreshold; }
  int GetPiece34Level() const { return m_nPiece34Level; }
  int GetPiece34B() const { return m_nPiece34B; }
  int GetPiece34C() const { return m_nPiece34C; }
  BYTE GetNamePieceId() const { return m_byNamePieceId; }
  int GetLevelPieceId() const { return m_nLevelPieceId; }
  int GetPiece34Id() const { return m_nPiece34Id; }
  int GetIndex() const { return m_nIndex; }
  COLORREF GetColor() const { return m_crColor; }
  ARGB GetGdiColor() const { return m_clrGdi; }
  int GetRouteFlag() const { return m_bRouteFlag; }

  // The integer curve from band i alone, for showing one band by itself.
  void UpdateBandCurve(int i) { m_curve.UpdateBand(m_eq, i); }
  // Copies name, gain, the piece-34 values, on/off, polarity, delay and every filter; not the
  // equaliser mode, gate threshold, mute, flags, index or colours.
  void CopyFrom(const CMusic_InData& other);

  int GetPeqBandCount() const { return m_eq.GetSize() - 2; }
  void SetEqBypass(BOOL on);
  BOOL UpdateEqBypassed();

  // Pieces of this input's record in g_CurImage; with build set each returns its write frame.
  std::unique_ptr<CSendData> PackLevelPiece(BOOL build);
  std::unique_ptr<CSendData> PackCrossoverPiece(BOOL build);
  std::unique_ptr<CSendData> PackGatePiece(BOOL build);
  std::unique_ptr<CSendData> PackPiece34(BOOL build);
  std::unique_ptr<CSendData> PackBandPiece(int band, int piece);
  std::unique_ptr<CSendData> SendNamePiece();
  // The name into this input's record in g_CurImage; builds no frame.
  void PackName();
  // Bands, the name, then pieces 31, 32, 34 and 33.
  void PackAll();
  std::unique_ptr<CSendData> PackAllAndBuildBlock(int preset);

  // Loads from an input record of any image; the name is not read and no flag changes.
  void LoadFromRecord(const INPUT_CHANNEL_RECORD& rec);
  void LoadLevelPiece(const BYTE* piece);
  void LoadCrossoverPiece(const BYTE* piece) { LoadXover(m_eq, piece); }
  void LoadGatePiece(const BYTE* piece) { m_nGateThreshold = piece[0]; }
  void LoadPiece34(const BYTE* piece);

  // Archive form: name, values and the band set; the equaliser mode is not archived.
  void Serialize(CArchive& ar);

  // Texts of the parameter report.
  CString GainText() const { return InputGainText(GetGain()); }
  CString PolarityText() const { return ::PolarityText(m_nPolarity); }
  CString OnOffText() const { return ::OnOffText(m_bOn); }
  CString DelayText() const { return CodeDelayText(m_nDelay); }
  CString Piece34LevelText() const { return TenthsMinus30Text(m_nPiece34Level); }
  CString ThresholdText() const { return GateThresholdText(m_nGateThreshold); }

private:
  INPUT_CHANNEL_RECORD& Record() const;
  std::unique_ptr<CSendData> Frame(BOOL build, int piece) const;

  CString m_strName;
  BYTE m_byNamePieceId = IN_PIECE_NAME;
  int m_bOn = 1;
  int m_nPolarity = 0;
  int m_nGain = 600;
  int m_nEqMode = 1;
  BOOL m_bMute = 0;
  int m_nDelay = 0;
  int m_nLevelPieceId = IN_PIECE_LEVEL;
  int m_nGateThreshold = 40;
  int m_nGatePieceId = IN_PIECE_GATE;
  int m_nPiece34Level = 500;
  int m_nPiece34B = 0;
  int m_nPiece34C = 0;
  int m_nPiece34Id = IN_PIECE_LEVEL2;
  std::atomic<int> m_bLevelChanged{0};
  std::atomic<int> m_bNameChanged{0};
  std::atomic<int> m_bGateChanged{0};
  std::atomic<int> m_bPiece34Changed{0};
  int m_nIndex = 0;
  COLORREF m_crColor = 0;
  ARGB m_clrGdi = MakeARGB(255, 0, 0, 0);
  BOOL m_bEqBypassed = 0;
  BOOL m_bRouteFlag = 1;
};
