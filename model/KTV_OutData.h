// CKTV_OutData: one of the eight output channels of a parameter set (equaliser, crossover, level,
// delay, role, limiter, input mix) with its changed flags and its pieces of the live image.
// Setters run on the user-interface thread and take g_csSend themselves; the change scheduler
// reads values, clears flags and packs on the link worker with g_csSend held.
#pragma once

#include "model/ChannelCommon.h"

#include <array>
#include <atomic>
#include <memory>

class CKTV_OutRoute;

// Threshold, attack and release as three 16-bit values, for the limiter graph.
struct LIMITER_RECORD : ByteRecord<6> {};

class CKTV_OutData : public CChannelEq {
public:
  CKTV_OutData();

  // Set-up by the container.
  void CreateBands(int hpDragMode);
  void SetRoute(CKTV_OutRoute* route) { m_pRoute = route; }
  void SetIndex(int index);
  void SetColor(COLORREF color) { m_crColor = color; }
  void SetGdiColor(ARGB color) { m_clrGdi = color; }

  // Marking setters: each stores the value and copies g_bSendLive into the named flag.
  void SetName(const CString& name);
  void SetGain(int gain);
  void SetDelay(int delay);
  void SetOn(int on);
  void SetPolarity(int polarity);
  void SetEqMode(int mode);
  void SetSpeakerTypeOnly(int role);
  void SetSpeakerType(int role);
  void SetSpeakerTypeAndCrossover(int role, const XOVER_RECORD& xover);
  void SetLimiterThreshold(int threshold);
  void SetLimiterAttack(int attack);
  void SetLimiterRelease(int release);
  // Source 1 to 16.
  void SetMixLevel(int source, int level);
  // The levels of sources 1 to 16 (at 0 to 15) as one edit: stored, marked, and written into the live
  // image's record as the mix page shows them.
  void SetMixLevels(const std::array<int, OUT_MIX_SOURCES>& levels);
  void SetInLeftOff(int off);
  void SetInRightOff(int off);
  // The legacy bytes, which no piece carries: each setter stores its byte, raises the legacy flag
  // and gives every linked output this output's IN L, IN R and level 5.
  void SetInLevelL(int level) { SetLegacyByte(m_byInLevelL, level); }
  void SetInLevelR(int level) { SetLegacyByte(m_byInLevelR, level); }
  void SetInLevel3(int level) { SetLegacyByte(m_byInLevel3, level); }
  void SetInLevel4(int level) { SetLegacyByte(m_byInLevel4, level); }
  void SetInLevel5(int level) { SetLegacyByte(m_byInLevel5, level); }
  void SetMixRatio(int ratio) { SetLegacyByte(m_byMixRatio, ratio); }
  void SetSwitchBits(int bits) { SetLegacyByte(m_bySwitchBits, bits); }
  // Stores the role and marks the level piece to be sent, whether or not edits are live; the
  // crossover stays as it is.
  void SetSpeakerTypeMarked(int role);
  void SetEqBypass(BOOL on);
  void ApplySpeakerCrossover();
  // Gives every linked output this output's gain and, when it differs, its equaliser mode.
  void SyncGainToGroup();

  // A flag raised here is an edit (EditMark).
  void SetNameChanged(int v) { m_bNameChanged = EditMark(v); }
  void SetLevelChanged(int v) { m_bLevelChanged = EditMark(v); }
  void SetLimiterChanged(int v) { m_bLimiterChanged = EditMark(v); }
  void SetMixAChanged(int v) { m_bMixAChanged = EditMark(v); }
  void SetMixBChanged(int v) { m_bMixBChanged = EditMark(v); }
  // Every flag but the name's, and all 33 filters (value 0 also settles travelling frequencies).
  void SetAllChanged(int value);
  // Exchanges a piece flag with 0 and returns what it was (the scheduler's test-and-clear).
  int TakeNameChanged() { return m_bNameChanged.exchange(0); }
  int TakeLevelChanged() { return m_bLevelChanged.exchange(0); }
  int TakeLimiterChanged() { return m_bLimiterChanged.exchange(0); }
  int TakeMixAChanged() { return m_bMixAChanged.exchange(0); }
  int TakeMixBChanged() { return m_bMixBChanged.exchange(0); }

  // The compressor keeps no value.
  void SetCompThreshold(int) {}
  void SetCompAttack(int) {}
  void SetCompRelease(int) {}
  void SetCompRatio(int) {}
  int GetCompThreshold() const { return 0; }
  int GetCompAttack() const { return 0; }
  int GetCompRelease() const { return 0; }

  CString GetName() const { return m_strName; }
  int GetGain() const { return m_bMute ? 0 : m_nGain; }
  BOOL IsMuted() const { return m_bMute; }
  int GetDelay() const { return m_nDelay; }
  int IsOn() const { return m_byOn; }
  int GetPolarity() const { return m_byPolarity; }
  int GetEqMode() const { return m_byEqMode; }
  int GetSpeakerType() const { return m_bySpeakerType; }
  int GetLimiterThreshold() const { return m_nLimThreshold; }
  int GetLimiterAttack() const { return m_nLimAttack; }
  int GetLimiterRelease() const { return m_nLimRelease; }
  LIMITER_RECORD GetLimiter() const;
  int GetMixLevel(int source) const;
  int GetInLevelL() const { return m_byInLevelL; }
  int GetInLevelR() const { return m_byInLevelR; }
  BOOL IsInLeftOff() const { return m_bInOffL; }
  BOOL IsInRightOff() const { return m_bInOffR; }
  int GetIndex() const { return m_byIndex; }
  COLORREF GetColor() const { return m_crColor; }
  ARGB GetGdiColor() const { return m_clrGdi; }
  int IsNameChanged() const { return m_bNameChanged; }
  int IsLevelChanged() const { return m_bLevelChanged; }
  int IsLimiterChanged() const { return m_bLimiterChanged; }
  int IsMixAChanged() const { return m_bMixAChanged; }
  int IsMixBChanged() const { return m_bMixBChanged; }

  int GetBandCount() const { return m_eq.GetSize(); }
  int GetHighPassIndex() const { return EQ_BANDS; }
  int GetLowPassIndex() const { return EQ_BANDS + 1; }
  BOOL UpdateEqBypassed();

  // Pieces of this output's record in g_CurImage; with build set each returns its write frame.
  std::unique_ptr<CSendData> PackLevelPiece(BOOL build);
  std::unique_ptr<CSendData> PackCrossoverPiece(BOOL build);
  std::unique_ptr<CSendData> PackMixPieceA(BOOL build);
  std::unique_ptr<CSendData> PackMixPieceB(BOOL build);
  std::unique_ptr<CSendData> PackLimiterPiece(BOOL build);
  std::unique_ptr<CSendData> PackBandPiece(int band, int piece);
  // Piece 36 as the image holds it; the lock operations write those bytes.
  std::unique_ptr<CSendData> SendNamePiece();
  // Both crossover filters jump to their set frequencies and the piece is written and framed.
  std::unique_ptr<CSendData> PackCrossoverPieceNow();
  // Bands and pieces 31, 32, 34, 35 and 33; not piece 36.
  void PackAll();
  std::unique_ptr<CSendData> PackAllAndBuildBlock(int preset);
  XOVER_RECORD GetCrossoverRecord() const { return PackXover(m_eq); }

  // Loads from an output record of any image; sets no flag.
  void LoadFromRecord(const OUTPUT_CHANNEL_RECORD& rec);
  void LoadLevelPiece(const BYTE* piece);
  void LoadCrossoverPiece(const BYTE* piece) { LoadXover(m_eq, piece); }
  void LoadLimiterPiece(const BYTE* piece);
  void LoadMixPieceA(const BYTE* piece);
  void LoadMixPieceB(const BYTE* piece);

  // Archive form: name, values and the band set. Loading sets no flag.
  void Serialize(CArchive& ar);

  // Copies the band set, the gain with its mute and the equaliser mode; sets no flag.
  void CopyEqFrom(const CKTV_OutData& other);
  // Copies name, on, polarity, gain with its mute, delay, role, limiter, the legacy bytes with their
  // off flags, the band set and the mix levels of sources 1 to 6; not the equaliser mode, the other
  // mix levels, the flags, the index or the colours.
  void CopyFrom(const CKTV_OutData& other);

  // Texts of the parameter report.
  CString GainText() const;
  CString PolarityText() const { return ::PolarityText(m_byPolarity); }
  CString OnOffText() const { return ::OnOffText(m_byOn); }
  CString DelayText() const;
  CString LimiterThresholdText() const;
  CString LimiterAttackText() const;
  CString LimiterReleaseText() const;
  CString InLevelLText() const { return OffPercentText(m_byInLevelL, m_bInOffL); }
  CString InLevelRText() const { return OffPercentText(m_byInLevelR, m_bInOffR); }
  CString InLevel5Text() const { return OffPercentText(m_byInLevel5, m_bInOff5); }
  CString InLevel3Text() const { return OffPercentText(m_byInLevel3, FALSE); }
  CString InLevel4Text() const { return OffPercentText(m_byInLevel4, FALSE); }
  CString MixRatioText() const;
  CString SwitchText(int bit) const { return (m_bySwitchBits >> bit) & 1 ? "On" : "OFF"; }
  CString InLeftSwitchText() const { return m_byInLevelL ? "ON" : "OFF"; }
  CString InRightSwitchText() const { return m_byInLevelR ? "ON" : "OFF"; }
  CString EmptyTextA() const { return CString(); }
  CString EmptyTextB() const { return CString(); }

private:
  static CString OffPercentText(int level, BOOL off);
  OUTPUT_CHANNEL_RECORD& Record() const;
  std::unique_ptr<CSendData> Frame(BOOL build, int piece) const;
  void SetLimiterValues(int threshold, int attack, int release);
  void SyncLimiterToGroup();
  void SetLegacyByte(BYTE& field, int value);
  void SyncLegacyToGroup();
  void StoreGainAndMode(int gain, int mode);
  template <class Fn> void ForEachLinked(Fn fn);
  void SetCrossover(int hpFreq, int hpChar, int hpSlope, int lpFreq, int lpChar, int lpSlope);

  CString m_strName;
  BYTE m_byNamePieceId = OUT_PIECE_NAME;
  BYTE m_byPolarity = 0;
  BYTE m_byOn = 1;
  int m_nGain = 600;
  BOOL m_bMute = 0;
  int m_nDelay = 0;
  BYTE m_byEqMode = 0;
  BYTE m_bySpeakerType = 0;
  int m_nLimThreshold = 420;
  int m_nLimAttack = 20;
  int m_nLimRelease = 20;
  BYTE m_byInLevelL = 50, m_byInLevelR = 50, m_byInLevel3 = 50, m_byInLevel4 = 40, m_byInLevel5 = 80;
  BYTE m_byMixRatio = 50;
  BYTE m_bySwitchBits = 16;
  BYTE m_abyMixA[8] = {100, 100, 100, 100, 100, 100, 100, 100};
  BYTE m_abyMixB[8] = {100, 100, 100, 100, 100, 100, 100, 100};
  BOOL m_bInOffL = 1, m_bInOffR = 1, m_bInOff5 = 0;
  std::atomic<int> m_bNameChanged{0};
  std::atomic<int> m_bLegacyChanged{0};
  std::atomic<int> m_bLevelChanged{0};
  std::atomic<int> m_bLimiterChanged{0};
  std::atomic<int> m_bMixBChanged{0};
  std::atomic<int> m_bMixAChanged{0};
  BYTE m_byIndex = 0;
  COLORREF m_crColor = 0;
  ARGB m_clrGdi = MakeARGB(255, 0, 0, 0);
  BOOL m_bEqBypassed = 0;
  CKTV_OutRoute* m_pRoute = nullptr;
};
