// CMIC_InData: the microphone channel of a parameter set. Only the user-interface thread touches
// it (the change scheduler never looks at it); packers and loaders take g_csSend for the image.
#pragma once

#include "model/ChannelCommon.h"

#include <atomic>
#include <memory>

inline constexpr int MIC_NAME_SIZE = 8;

class CMIC_InData : public CChannelEq {
public:
  CMIC_InData() = default;

  // Set-up by the container; the third value is not used.
  void CreateBands(int count, int id, int);
  void SetIndex(BYTE index) { m_byIndex = index; }
  void SetColor(COLORREF color) { m_crColor = color; }
  void SetGdiColor(ARGB color) { m_clrGdi = color; }
  void SetRouteFlag(int flag) { m_bRouteFlag = flag; }
  void SetNamePieceId(int id) { m_nNamePieceId = id & 0xFF; }
  void SetLevelPieceId(int id) { m_nLevelPieceId = id & 0xFF; }
  void SetGatePieceId(int id) { m_nGatePieceId = id & 0xFF; }
  void SetPiece12Id(int id) { m_nPiece12Id = id & 0xFF; }

  // Marking setters. The name keeps at most 8 bytes and needs no terminator.
  void SetName(const CString& name);
  void SetLevel(int level) { StoreAndMark(m_nLevel, level, m_bLevelChanged); }
  void SetGain(int gain);
  void SetMute(BOOL mute) { StoreAndMark(m_bMute, mute, m_bLevelChanged); }
  void SetDelay(int delay) { StoreAndMark(m_nDelay, delay, m_bLevelChanged); }
  void SetOn(int on) { StoreAndMark(m_bOn, on, m_bLevelChanged); }
  void SetPolarity(int polarity) { StoreAndMark(m_nPolarity, polarity, m_bLevelChanged); }
  // The microphone's bands keep their gain-only mark whatever the mode.
  void SetEqMode(int mode) { StoreAndMark(m_nEqMode, mode, m_bLevelChanged); }
  void SetGateThreshold(int value) { StoreAndMark(m_nGateThreshold, value, m_bGateChanged); }
  void SetPiece12Level(int value) { StoreAndMark(m_nPiece12Level, value, m_bPiece12Changed); }
  void SetPiece12B(int value) { StoreAndMark(m_nPiece12B, value, m_bPiece12Changed); }
  void SetPiece12C(int value) { StoreAndMark(m_nPiece12C, value, m_bPiece12Changed); }

  void SetLevelChanged(BOOL v) { m_bLevelChanged = v; }
  void SetNameChanged(BOOL v) { m_bNameChanged = v; }
  void SetGateChanged(BOOL v) { m_bGateChanged = v; }
  void SetPiece12Changed(BOOL v) { m_bPiece12Changed = v; }
  BOOL IsLevelChanged() const { return m_bLevelChanged; }
  BOOL IsNameChanged() const { return m_bNameChanged; }
  BOOL IsGateChanged() const { return m_bGateChanged; }
  BOOL IsPiece12Changed() const { return m_bPiece12Changed; }
  // The four flags and all 11 filters (value 0 also settles travelling frequencies).
  void SetAllChanged(BOOL value);

  // The name's bytes up to the first 0, at most 8, as text.
  CString GetName() const;
  const char* GetNameBuffer() const { return m_szName; }
  int GetNamePieceId() const { return m_nNamePieceId; }
  int GetLevel() const { return m_nLevel; }
  int IsOn() const { return m_bOn; }
  int GetPolarity() const { return m_nPolarity; }
  int GetEqMode() const { return m_nEqMode; }
  int GetDelay() const { return m_nDelay; }
  int GetGain() const { return m_bMute ? 0 : m_nGain; }
  BOOL IsMuted() const { return m_bMute; }
  int GetLevelPieceId() const { return m_nLevelPieceId; }
  int GetGateThreshold() const { return m_nGateThreshold; }
  int GetGatePieceId() const { return m_nGatePieceId; }
  int GetPiece12Level() const { return m_nPiece12Level; }
  int GetPiece12B() const { return m_nPiece12B; }
  int GetPiece12C() const { return m_nPiece12C; }
  int GetPiece12Id() const { return m_nPiece12Id; }
  BYTE GetIndex() const { return m_byIndex; }
  COLORREF GetColor() const { return m_crColor; }
  ARGB GetGdiColor() const { return m_clrGdi; }
  int GetRouteFlag() const { return m_bRouteFlag; }

  // The integer curve from band i alone, for showing one band by itself.
  void UpdateBandCurve(int i) { m_curve.UpdateBand(m_eq, i); }
  // Copies the 8 name bytes, the gain, the delay and every filter; nothing else (the mute stays).
  void CopyFrom(const CMIC_InData& other);

  int GetBandCount() const { return m_eq.GetSize(); }
  void SetEqBypass(BOOL on);
  BOOL UpdateEqBypassed();

  // Pieces of the microphone record in g_CurImage; with build set each returns its write frame.
  std::unique_ptr<CSendData> PackLevelPiece(BOOL build);
  std::unique_ptr<CSendData> PackCrossoverPiece(BOOL build);
  std::unique_ptr<CSendData> PackGatePiece(BOOL build);
  std::unique_ptr<CSendData> PackPiece12(BOOL build);
  std::unique_ptr<CSendData> SendNamePiece(BOOL build);
  std::unique_ptr<CSendData> PackBandPiece(int band, int piece);
  // Bands and pieces 9, 10, 12 and 11; not the name.
  void WriteToImage();
  std::unique_ptr<CSendData> PackAllAndBuildBlock(int preset);
  // Loads from a microphone record of any image; no flag changes.
  void ReadFromBlock(const MIC_CHANNEL_RECORD& rec);

  // Archive form: name (at most 8 bytes), values and the band set.
  void Serialize(CArchive& ar);

  CString LevelText() const;
  CString GainText() const { return InputGainText(GetGain()); }
  CString PolarityText() const { return ::PolarityText(m_nPolarity); }
  CString OnOffText() const { return ::OnOffText(m_bOn); }
  CString DelayText() const { return CodeDelayText(m_nDelay); }
  CString Piece12LevelText() const { return TenthsMinus30Text(m_nPiece12Level); }
  CString ThresholdText() const { return GateThresholdText(m_nGateThreshold); }

private:
  MIC_CHANNEL_RECORD& Record() const { return g_CurImage.Mic; }
  std::unique_ptr<CSendData> Frame(BOOL build, int piece) const;
  void PackName();
  void StoreName(const CString& name);
  void WritePieces();

  char m_szName[MIC_NAME_SIZE] = {};
  int m_nNamePieceId = MIC_PIECE_NAME;
  int m_nLevel = 0;
  int m_bOn = 1;
  int m_nEqMode = 1;
  int m_nPolarity = 0;
  int m_nDelay = 0;
  int m_nGain = 400;
  BOOL m_bMute = 0;
  int m_nLevelPieceId = MIC_PIECE_LEVEL;
  int m_nGateThreshold = 40;
  int m_nGatePieceId = MIC_PIECE_GATE;
  int m_nPiece12Level = 500;
  int m_nPiece12B = 0;
  int m_nPiece12C = 0;
  int m_nPiece12Id = MIC_PIECE_LEVEL2;
  BYTE m_byIndex = 0;
  COLORREF m_crColor = 0;
  ARGB m_clrGdi = MakeARGB(255, 0, 0, 0);
  BOOL m_bRouteFlag = 1;
  std::atomic<int> m_bLevelChanged{0};
  std::atomic<int> m_bNameChanged{0};
  std::atomic<int> m_bGateChanged{0};
  std::atomic<int> m_bPiece12Changed{0};
  BOOL m_bEqBypassed = 0;
};
