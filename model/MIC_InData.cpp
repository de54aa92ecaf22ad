/*
 * Keeps the microphone channel's values, writes them piece by piece into its record in the live
 * image and frames those pieces for sending. It also reads the values back from image records and
 * archives. Setters and packers take g_csSend, so the link worker never sees a half-written
 * record, and each packer writes the record before framing, so a frame carries the values just
 * stored. WriteToImage and PackAllAndBuildBlock write the bands first and then the level,
 * crossover, piece-12 and gate pieces; PackAllAndBuildBlock also writes the name and returns a
 * whole-block packet.
 */
#include "model/MIC_InData.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>

void CMIC_InData::CreateBands(int count, int id, int) { m_eq.CreateMicBands(count, id, 20000); }

void CMIC_InData::StoreName(const CString& name) {
  // The name is kept as GB2312 bytes. The buffer is zeroed and then at most its size is copied, so
  // a longer encoding is cut and a full buffer keeps no terminating 0.
  const std::string gb = Utf8ToGb2312(name.str());
  std::memset(m_szName, 0, sizeof m_szName);
  std::memcpy(m_szName, gb.data(), std::min(gb.size(), sizeof m_szName));
}

void CMIC_InData::SetName(const CString& name) {
  CSingleLock lock(&g_csSend, TRUE);
  StoreName(name);
  m_bNameChanged = LiveEditMark();
}

void CMIC_InData::SetGain(int gain) {
  CSingleLock lock(&g_csSend, TRUE);
  m_nGain = gain;
  // A gain of 0 is stored as muted.
  m_bMute = gain == 0;
  m_bLevelChanged = LiveEditMark();
}

void CMIC_InData::SetAllChanged(BOOL value) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bLevelChanged = value;
  m_bNameChanged = value;
  m_bGateChanged = value;
  m_bPiece12Changed = value;
  SetFiltersChanged(m_eq, 0, m_eq.GetSize(), value);
}

// The 8 name bytes need not end in a 0: they are read by count, never as a C string.
CString CMIC_InData::GetName() const {
  return FieldToStringN(reinterpret_cast<const BYTE*>(m_szName), MIC_NAME_SIZE);
}

void CMIC_InData::SetEqBypass(BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  SetFiltersBypassAll(m_eq, 0, m_eq.GetSize(), on);
}

BOOL CMIC_InData::UpdateEqBypassed() {
  m_bEqBypassed = AllFiltersBypassed(m_eq, 0, m_eq.GetSize());
  return m_bEqBypassed;
}

std::unique_ptr<CSendData> CMIC_InData::Frame(BOOL build, int piece) const {
  return PieceFrame(build, BLOCK_MIC, m_byIndex, piece);
}

std::unique_ptr<CSendData> CMIC_InData::PackLevelPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  MIC_CHANNEL_RECORD& r = Record();
  r.Put8<MIC_LEVEL_ON>(static_cast<BYTE>(m_nLevel));
  r.Put8<MIC_POLARITY>(static_cast<BYTE>(m_nPolarity));
  r.Put8<MIC_EQ_MODE>(static_cast<BYTE>(m_nEqMode));
  r.Put8<MIC_ON>(static_cast<BYTE>(m_bOn));
  r.Put16<MIC_DELAY>(m_nDelay);
  r.Put16<MIC_GAIN>(GetGain());
  return Frame(build, m_nLevelPieceId);
}

std::unique_ptr<CSendData> CMIC_InData::PackCrossoverPiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  Record().WriteAt(MIC_XOVER, PackXover(m_eq));
  return Frame(build, MIC_PIECE_XOVER);
}

std::unique_ptr<CSendData> CMIC_InData::PackGatePiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  Record().Put8<MIC_NOISE_GATE>(static_cast<BYTE>(m_nGateThreshold));
  return Frame(build, m_nGatePieceId);
}

std::unique_ptr<CSendData> CMIC_InData::PackPiece12(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  MIC_CHANNEL_RECORD& r = Record();
  r.Put16<MIC_LEVEL>(m_nPiece12Level);
  r.Put8<MIC_LEVEL_B>(static_cast<BYTE>(m_nPiece12B));
  r.Put8<MIC_LEVEL_C>(static_cast<BYTE>(m_nPiece12C));
  return Frame(build, m_nPiece12Id);
}

void CMIC_InData::PackName() { StringToField(Record().by + MIC_NAME, PIECE_SIZE, GetName()); }

std::unique_ptr<CSendData> CMIC_InData::SendNamePiece(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  PackName();
  return Frame(build, m_nNamePieceId);
}

std::unique_ptr<CSendData> CMIC_InData::PackBandPiece(int band, int piece) {
  CSingleLock lock(&g_csSend, TRUE);
  // A band outside 0 to MIC_EQ_BANDS-1 leaves the record as it is, but a frame for the piece is
  // still built.
  if (band >= 0 && band < MIC_EQ_BANDS) Record().WriteAt(BandOffset(band), m_eq.PackBand(band));
  return Frame(TRUE, piece);
}

// The returned frames are discarded; only the record writes matter here.
void CMIC_InData::WritePieces() {
  PackLevelPiece(FALSE);
  PackCrossoverPiece(FALSE);
  PackPiece12(FALSE);
  PackGatePiece(FALSE);
}

// The pack calls lock g_csSend again on the same thread, so the outer lock makes the bands and
// pieces one edit and relies on g_csSend being re-entrant.
void CMIC_InData::WriteToImage() {
  CSingleLock lock(&g_csSend, TRUE);
  PackBands(m_eq, Record().by, MIC_EQ_BANDS);
  WritePieces();
}

std::unique_ptr<CSendData> CMIC_InData::PackAllAndBuildBlock(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  PackBands(m_eq, Record().by, MIC_EQ_BANDS);
  PackName();
  WritePieces();
  return BuildBlockPacket(preset, BLOCK_MIC, m_byIndex, TRUE, TRUE);
}

void CMIC_InData::ReadFromBlock(const MIC_CHANNEL_RECORD& rec) {
  CSingleLock lock(&g_csSend, TRUE);
  UnpackBands(m_eq, rec.by, MIC_EQ_BANDS);
  const BYTE* name = rec.by + MIC_NAME;
  // The name runs to its first 0 byte or to MIC_NAME_SIZE bytes. For example, three name bytes
  // followed by a 0 give length 3, and the rest of m_szName is zeroed.
  const size_t length = std::find(name, name + MIC_NAME_SIZE, 0) - name;
  std::memset(m_szName, 0, sizeof m_szName);
  std::memcpy(m_szName, name, length);
  m_nLevel = rec.Get8<MIC_LEVEL_ON>();
  m_nPolarity = rec.Get8<MIC_POLARITY>();
  m_bOn = rec.Get8<MIC_ON>();
  m_nEqMode = rec.Get8<MIC_EQ_MODE>();
  m_nDelay = rec.Get16<MIC_DELAY>();
  m_nGain = rec.Get16<MIC_GAIN>();
  // Mute is not stored in the record; it follows from a gain of 0.
  m_bMute = m_nGain == 0;
  m_nGateThreshold = rec.Get8<MIC_NOISE_GATE>();
  m_nPiece12Level = rec.Get16<MIC_LEVEL>();
  m_nPiece12B = rec.Get8<MIC_LEVEL_B>();
  m_nPiece12C = rec.Get8<MIC_LEVEL_C>();
  LoadXover(m_eq, rec.Piece(MIC_PIECE_XOVER));
}

// Copies only name, gain, delay and bands; the other values and the flags stay as they were.
void CMIC_InData::CopyFrom(const CMIC_InData& o) {
  CSingleLock lock(&g_csSend, TRUE);
  std::memcpy(m_szName, o.m_szName, sizeof m_szName);
  m_nGain = o.m_nGain;
  m_nDelay = o.m_nDelay;
  m_eq.CopyBands(o.m_eq);
}

CString CMIC_InData::LevelText() const {
  CString text;
  // Level 0 reads as off. A nonzero g_nLanguage picks the other language's texts; otherwise level
  // 3 gives " 3Level".
  if (m_nLevel == 0) return g_nLanguage ? " 关 " : " OFF ";
  text.Format(g_nLanguage ? " %d级" : " %dLevel", m_nLevel);
  return text;
}

void CMIC_InData::Serialize(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  CString name = GetName();
  SerializeAs<CString>(ar, name);
  if (ar.IsLoading()) StoreName(name);
  // The archive holds these values in this order with no tag, so reordering or inserting one
  // misreads existing archives.
  for (int* v : {&m_nLevel, &m_bOn, &m_nPolarity, &m_nEqMode, &m_nGain, &m_nDelay, &m_nGateThreshold})
    SerializeAs<int>(ar, *v);
  SerializeAs<SHORT>(ar, m_nPiece12Level);
  for (int* v : {&m_nPiece12B, &m_nPiece12C, &m_bEqBypassed}) SerializeAs<int>(ar, *v);
  m_eq.Serialize(ar);
  // Mute is not archived; it is derived from the loaded gain.
  if (ar.IsLoading()) m_bMute = m_nGain == 0;
}
