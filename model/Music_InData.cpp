/*
 * Ties an input channel to its record in the live image g_CurImage. The pack methods write the
 * channel's fields into that record and return the piece's frame, the load methods read a record
 * back into the fields, and Serialize moves them through an archive. Most methods take g_csSend.
 * The single-piece loaders and PackName take no lock of their own; PackAll and LoadFromRecord call
 * them with it held. The record is picked by m_nIndex, so SetIndex has to come before any packing.
 */
#include "model/Music_InData.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"

#include <cstring>

void CMusic_InData::CreateBands(int count, int id, int) { m_eq.CreateMusicBands(count, id, 20000); }

void CMusic_InData::SetEqMode(int mode) {
  CSingleLock lock(&g_csSend, TRUE);
  m_nEqMode = mode;
  // The mode is stored and the bands' gain-only marks are redone under the lock, and only then is
  // the level flag set from LiveEditMark.
  SetBandsGainOnly(m_eq, EQ_BANDS, mode);
  m_bLevelChanged = LiveEditMark();
}

void CMusic_InData::SetAllChanged(BOOL value) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bLevelChanged = value;
  m_bNameChanged = value;
  m_bGateChanged = value;
  m_bPiece34Changed = value;
  // This covers every filter up to the set's size, not only the EQ_BANDS bands that the bypass
  // methods touch.
  SetFiltersChanged(m_eq, 0, m_eq.GetSize(), value);
}

void CMusic_InData::SetEqBypass(BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  SetFiltersBypassAll(m_eq, 0, EQ_BANDS, on);
}

BOOL CMusic_InData::UpdateEqBypassed() {
  m_bEqBypassed = AllFiltersBypassed(m_eq, 0, EQ_BANDS);
  return m_bEqBypassed;
}

// The modulo keeps a non-negative index inside the record array: index INPUT_CHANNELS + 1 uses
// record 1.
INPUT_CHANNEL_RECORD& CMusic_InData::Record() const { return g_CurImage.Input[m_nIndex % INPUT_CHANNELS]; }

std::unique_ptr<CSendData> CMusic_InData::Frame(BOOL build, int piece) const {
  return PieceFrame(build, BLOCK_INPUT, m_nIndex, piece);
}

// Byte 248 of the level piece is not the channel's: it keeps what the image holds.
std::unique_ptr<CSendData> CMusic_InData::PackLevelPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  INPUT_CHANNEL_RECORD& r = Record();
  r.Put8<IN_POLARITY>(static_cast<BYTE>(m_nPolarity));
  r.Put8<IN_EQ_MODE>(static_cast<BYTE>(m_nEqMode));
  r.Put8<IN_ON>(static_cast<BYTE>(m_bOn));
  r.Put16<IN_DELAY>(m_nDelay);
  // GetGain gives 0 while muted, so a muted channel writes gain 0 and m_nGain keeps the level that
  // returns on unmute.
  r.Put16<IN_GAIN>(GetGain());
  return Frame(build, m_nLevelPieceId);
}

std::unique_ptr<CSendData> CMusic_InData::PackCrossoverPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  Record().WriteAt(IN_XOVER, PackXover(m_eq));
  return Frame(build, IN_PIECE_XOVER);
}

std::unique_ptr<CSendData> CMusic_InData::PackGatePiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  Record().Put8<IN_NOISE_GATE>(static_cast<BYTE>(m_nGateThreshold));
  return Frame(build, m_nGatePieceId);
}

std::unique_ptr<CSendData> CMusic_InData::PackPiece34(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  INPUT_CHANNEL_RECORD& r = Record();
  r.Put16<IN_LEVEL>(m_nPiece34Level);
  r.Put8<IN_LEVEL_B>(static_cast<BYTE>(m_nPiece34B));
  r.Put8<IN_LEVEL_C>(static_cast<BYTE>(m_nPiece34C));
  return Frame(build, m_nPiece34Id);
}

std::unique_ptr<CSendData> CMusic_InData::PackBandPiece(int band, int piece) {
  CSingleLock lock(&g_csSend, TRUE);
  // A band outside 0 to EQ_BANDS - 1 writes nothing, but the frame for piece is still built and
  // returned.
  if (band >= 0 && band < EQ_BANDS) Record().WriteAt(BandOffset(band), m_eq.PackBand(band));
  return Frame(TRUE, piece);
}

void CMusic_InData::PackName() { StringToField(Record().by + IN_NAME, PIECE_SIZE, m_strName); }

std::unique_ptr<CSendData> CMusic_InData::SendNamePiece() {
  CSingleLock lock(&g_csSend, TRUE);
  PackName();
  return Frame(TRUE, m_byNamePieceId);
}

void CMusic_InData::PackAll() {
  CSingleLock lock(&g_csSend, TRUE);
  PackBands(m_eq, Record().by, EQ_BANDS);
  PackName();
  PackLevelPiece(FALSE);
  PackCrossoverPiece(FALSE);
  PackPiece34(FALSE);
  PackGatePiece(FALSE);
}

std::unique_ptr<CSendData> CMusic_InData::PackAllAndBuildBlock(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  PackAll();
  return BuildBlockPacket(preset, BLOCK_INPUT, m_nIndex, TRUE, TRUE);
}

void CMusic_InData::LoadFromRecord(const INPUT_CHANNEL_RECORD& rec) {
  CSingleLock lock(&g_csSend, TRUE);
  // LoadLevelPiece runs after UnpackBands, so its gain-only marks apply to the bands just loaded.
  UnpackBands(m_eq, rec.by, EQ_BANDS);
  LoadLevelPiece(rec.Piece(IN_PIECE_LEVEL));
  LoadCrossoverPiece(rec.Piece(IN_PIECE_XOVER));
  LoadGatePiece(rec.Piece(IN_PIECE_GATE));
  LoadPiece34(rec.Piece(IN_PIECE_LEVEL2));
}

void CMusic_InData::LoadLevelPiece(const BYTE* p) {
  // Byte 1 is polarity, 2 the equaliser mode, 3 on, 4-5 delay and 6-7 gain, both little-endian;
  // byte 0 is not read and m_bMute is left as it was.
  m_bOn = p[3];
  m_nPolarity = p[1];
  m_nGain = GetLE16(p + 6);
  m_nDelay = GetLE16(p + 4);
  m_nEqMode = p[2];
  SetBandsGainOnly(m_eq, EQ_BANDS, m_nEqMode);
}


void CMusic_InData::LoadPiece34(const BYTE* p) {
  m_nPiece34Level = GetLE16(p);
  m_nPiece34B = p[2];
  m_nPiece34C = p[3];
}

void CMusic_InData::CopyFrom(const CMusic_InData& o) {
  CSingleLock lock(&g_csSend, TRUE);
  m_strName = o.m_strName;
  m_nGain = o.m_nGain;
  m_nPiece34Level = o.m_nPiece34Level;
  m_nPiece34B = o.m_nPiece34B;
  m_nPiece34C = o.m_nPiece34C;
  m_bOn = o.m_bOn;
  m_nPolarity = o.m_nPolarity;
  m_nDelay = o.m_nDelay;
  m_eq.CopyBands(o.m_eq);
}

void CMusic_InData::Serialize(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  SerializeAs<CString>(ar, m_strName);
  for (int* v : {&m_bOn, &m_nPolarity, &m_nGain, &m_nDelay, &m_nGateThreshold, &m_nPiece34Level, &m_nPiece34B, &m_nPiece34C})
    SerializeAs<int>(ar, *v);
  m_eq.Serialize(ar);
  // Mute is not archived. A loaded gain of 0 comes back muted and any other value unmuted, and
  // because the raw m_nGain is stored, a muted channel with a nonzero gain reloads unmuted.
  if (ar.IsLoading()) m_bMute = m_nGain == 0;
}
