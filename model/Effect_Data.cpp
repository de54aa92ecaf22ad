/*
 * Moves the effect block between CEffect_Data's members and g_CurImage's effect record, and builds
 * the write frames for its pieces. LoadFromBlock reads a record into the members. The private Pack
 * helpers write members into g_CurImage.Effect without locking. Each public packer or sender takes
 * g_csSend around those writes, so the link worker never sees a half-written record. Serialize and
 * the report formatters work on the members alone.
 */
#include "model/Effect_Data.h"

#include "model/DataTable.h"
#include "model/FramePacket.h"

namespace {

// Bands are numbered 0 to EFFECT_BANDS - 1; SendBand writes only inside that range.
inline constexpr int EFFECT_BANDS = 3;

}  // namespace

CEffect_Data::CEffect_Data() { m_EQ.CreateEffectBands(EFFECT_BANDS - 1, 8, 20000); }

// The lock keeps the record from being repacked while its name and group bytes are read one by
// one.
void CEffect_Data::LoadFromBlock(const EFFECT_RECORD& rec) {
  CSingleLock lock(&g_csSend, TRUE);
  m_strName = FieldToString(rec.by + EFF_NAME, PIECE_SIZE);
  m_nA1 = rec.Get8<EFF_A1>();
  m_nA2 = rec.Get8<EFF_A2>();
  m_nA5 = rec.Get8<EFF_A5>();
  m_nA3 = rec.Get8<EFF_A3>();
  m_nA4 = rec.Get8<EFF_A4>();
  m_nB2 = rec.Get8<EFF_B2>();
  m_nB3 = rec.Get8<EFF_B3>();
  m_nB4 = rec.Get8<EFF_B4>();
  m_nB5 = rec.Get8<EFF_B5>();
  m_nB1 = rec.Get8<EFF_B1>();
  m_nB6 = rec.Get8<EFF_B6>();
  LoadXover(m_EQ, rec.by + EFF_XOVER);
  UnpackBands(m_EQ, rec.by, EFFECT_BANDS);
}

// A name too long for the field writes nothing, so the record keeps its previous name bytes.
void CEffect_Data::PackName() { StringToField(g_CurImage.Effect.by + EFF_NAME, PIECE_SIZE, m_strName); }

void CEffect_Data::PackGroupA() {
  EFFECT_RECORD& r = g_CurImage.Effect;
  // Each value is cut to its low 8 bits, so 260 would be stored as 4.
  r.Put8<EFF_A1>(static_cast<BYTE>(m_nA1));
  r.Put8<EFF_A2>(static_cast<BYTE>(m_nA2));
  r.Put8<EFF_A5>(static_cast<BYTE>(m_nA5));
  r.Put8<EFF_A3>(static_cast<BYTE>(m_nA3));
  r.Put8<EFF_A4>(static_cast<BYTE>(m_nA4));
}

void CEffect_Data::PackGroupB() {
  EFFECT_RECORD& r = g_CurImage.Effect;
  r.Put8<EFF_B2>(static_cast<BYTE>(m_nB2));
  r.Put8<EFF_B3>(static_cast<BYTE>(m_nB3));
  r.Put8<EFF_B4>(static_cast<BYTE>(m_nB4));
  r.Put8<EFF_B5>(static_cast<BYTE>(m_nB5));
  r.Put8<EFF_B1>(static_cast<BYTE>(m_nB1));
  r.Put8<EFF_B6>(static_cast<BYTE>(m_nB6));
}

void CEffect_Data::PackXoverBytes() { g_CurImage.Effect.WriteAt(EFF_XOVER, ::PackXover(m_EQ)); }

// Writes every piece of the record in one hold: name, group A, group B, the bands, then the
// crossover.
void CEffect_Data::PackToBlock() {
  CSingleLock lock(&g_csSend, TRUE);
  PackName();
  PackGroupA();
  PackGroupB();
  PackBands(m_EQ, g_CurImage.Effect.by, EFFECT_BANDS);
  PackXoverBytes();
}

std::unique_ptr<CSendData> CEffect_Data::Frame(int item) const {
  return BuildItemPacket(BLOCK_EFFECT, m_byChannel, item);
}

std::unique_ptr<CSendData> CEffect_Data::SendName() {
  CSingleLock lock(&g_csSend, TRUE);
  PackName();
  return Frame(m_nNameItem);
}

std::unique_ptr<CSendData> CEffect_Data::SendGroupA() {
  CSingleLock lock(&g_csSend, TRUE);
  PackGroupA();
  return Frame(m_nGroupAItem);
}

std::unique_ptr<CSendData> CEffect_Data::SendGroupB() {
  CSingleLock lock(&g_csSend, TRUE);
  PackGroupB();
  return Frame(m_nGroupBItem);
}

std::unique_ptr<CSendData> CEffect_Data::SendBand(int band, int item) {
  CSingleLock lock(&g_csSend, TRUE);
  // A band outside 0 to 2 writes nothing, but the frame for item is still built from the record as
  // it stands.
  if (band >= 0 && band < EFFECT_BANDS) g_CurImage.Effect.WriteAt(BandOffset(band), m_EQ.PackBand(band));
  return Frame(item);
}

std::unique_ptr<CSendData> CEffect_Data::PackXover(BOOL build) {
  CSingleLock lock(&g_csSend, TRUE);
  PackXoverBytes();
  // The crossover item is the piece holding the crossover's first byte.
  return build ? Frame(EFF_XOVER / PIECE_SIZE) : nullptr;
}

std::unique_ptr<CSendData> CEffect_Data::PackAndSendBlock(int preset) {
  CSingleLock lock(&g_csSend, TRUE);
  PackToBlock();
  return BuildBlockPacket(preset, BLOCK_EFFECT, m_byChannel, TRUE, TRUE);
}

void CEffect_Data::SetAllChanged(int value) {
  CSingleLock lock(&g_csSend, TRUE);
  m_bNameChanged = value;
  m_bGroupAChanged = value;
  m_bGroupBChanged = value;
  SetFiltersChanged(m_EQ, 0, m_EQ.GetSize(), value);
}

void CEffect_Data::SetBypassAll(BOOL on) {
  CSingleLock lock(&g_csSend, TRUE);
  SetFiltersBypassAll(m_EQ, 0, m_EQ.GetSize(), on);
}

// Caches in m_bAllBypassed whether every filter from 0 to GetSize() is bypassed, which Serialize
// then stores.
BOOL CEffect_Data::UpdateAllBypassed() {
  m_bAllBypassed = AllFiltersBypassed(m_EQ, 0, m_EQ.GetSize());
  return m_bAllBypassed;
}

void CEffect_Data::Serialize(CArchive& ar) {
  CSingleLock lock(&g_csSend, TRUE);
  SerializeAs<CString>(ar, m_strName);
  // The same list is used to store and to load, so the archive order is fixed by it. m_nB1 is not
  // in it, so a load keeps the current B1.
  for (int* v : {&m_nA1, &m_nA2, &m_nA5, &m_nA3, &m_nA4, &m_nB2, &m_nB3, &m_nB4, &m_nB5, &m_nB6, &m_bAllBypassed})
    SerializeAs<int>(ar, *v);
  m_EQ.Serialize(ar);
}

CString CEffect_Data::PercentText(int v) {
  CString text;
  text.Format("%d%%", v);
  return text;
}

CString CEffect_Data::NumberText(int v) {
  CString text;
  text.Format("%d", v);
  return text;
}

CString CEffect_Data::FormatA1() const {
  CString text;
  // Below 100 counts down to the right and above 100 counts up to the left: 20 gives "R_80%", 100
  // gives "OFF" and 150 gives "L_50%". Above 195 the text stays empty.
  if (m_nA1 < 100) text.Format("R_%d%%", 100 - m_nA1);
  else if (m_nA1 == 100) text = "OFF";
  else if (m_nA1 <= 195) text.Format("L_%d%%", m_nA1 - 100);
  return text;
}

CString CEffect_Data::FormatA2() const {
  CString text;
  // Stored in 2 ms units: 84 gives "168ms".
  text.Format("%dms", m_nA2 * 2);
  return text;
}

CString CEffect_Data::FormatB2() const {
  CString text;
  // Stored in tenths of a second: 18 gives "1.8s".
  text.Format("%0.1fs", m_nB2 * 0.1);
  return text;
}

CString CEffect_Data::FormatB6() const {
  CString text;
  text.Format("%dms", m_nB6);
  return text;
}
