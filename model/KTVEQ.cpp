/*
 * Builds and holds the ordered filter list of one channel. Each Create initialiser runs only on an
 * empty list: it appends count + 1 bands from a frequency table, capped at the table's length,
 * then a high-pass and a low-pass. GetHighPass, GetLowPass, PackBand, UnpackBand, CopyBands and
 * Serialize all address filters by this index order. The curve methods add every filter's response
 * array point by point. They map the sum into the integer and float point arrays, whose integer x
 * positions SetPlotRect fixes from the plot width.
 */
#include "model/KTVEQ.h"

#include "model/DataTable.h"

#include <algorithm>
#include <iterator>

CFilter* CKTVEQ::AppendFilter() {
  // The vector owns each filter through unique_ptr, so a returned raw pointer stays valid while
  // the vector grows, until DeleteBands or destruction.
  m_filters.push_back(std::make_unique<CFilter>());
  return m_filters.back().get();
}

void CKTVEQ::AppendBands(int count, const int* freqs, int tableSize) {
  // count + 1 bands, capped at the table length: with a 10-entry table, count 4 gives 5 bands and
  // count 12 gives 10, so freqs is never read past tableSize.
  const int bands = std::min(count + 1, tableSize);
  for (int i = 0; i < bands; ++i) {
    CFilter* f = AppendFilter();
    f->SetFreq(freqs[i], 1);
    // Equaliser band ids are their index from 0; the crossover filters take the caller's id
    // instead.
    f->SetId(i);
  }
}

void CKTVEQ::CreateOutputBands(int count, int id, int hpDragMode, int hpFreq, int lpFreq) {
  // A filled list is left as it is, so a second call adds nothing and ignores its arguments.
  if (!m_filters.empty()) return;
  AppendBands(count, g_nIsoFreq31, static_cast<int>(std::size(g_nIsoFreq31)));
  // High-pass before low-pass, so GetHighPass (second to last) and GetLowPass (last) find them.
  const int types[2] = {FILTER_HIGH_PASS, FILTER_LOW_PASS};
  const int freqs[2] = {hpFreq, lpFreq};
  // Only the high-pass takes the caller's drag mode; the low-pass always gets DRAG_MODE_12.
  const int modes[2] = {hpDragMode, DRAG_MODE_12};
  for (int k = 0; k < 2; ++k) {
    CFilter* f = AppendFilter();
    f->SetType(types[k]);
    f->SetBandCurve(0);
    f->SetFreq(freqs[k], 0);
    f->SetId(id);
    f->SetDragMode(modes[k]);
  }
}

// Input and microphone crossovers: Bessel, 12 dB/Oct, from the short slope list.
void CKTVEQ::AddBesselCrossover(int type, int freq, int id) {
  CFilter* f = AppendFilter();
  f->SetType(type);
  f->SetSlope(0, 1);
  f->SetXoverType(XOVER_BESSEL, 1);
  f->SetBandCurve(0);
  f->SetFreq(freq, 1);
  f->SetId(id);
  f->SetSlopeSet(1);
}

void CKTVEQ::CreateMusicBands(int count, int id, int lpFreq) {
  if (!m_filters.empty()) return;
  int freqs[std::size(g_nIsoFreq31)];
  // Entries 0 to 14 come from g_nFreq15 and the rest from g_nIsoFreq31, so g_nFreq15 must hold at
  // least 15 entries.
  for (int i = 0; i < static_cast<int>(std::size(freqs)); ++i) freqs[i] = i <= 14 ? g_nFreq15[i] : g_nIsoFreq31[i];
  AppendBands(count, freqs, static_cast<int>(std::size(freqs)));
  AddBesselCrossover(FILTER_HIGH_PASS, 20, id);
  AddBesselCrossover(FILTER_LOW_PASS, lpFreq, id);
}

void CKTVEQ::CreateMicBands(int count, int id, int lpFreq) {
  if (!m_filters.empty()) return;
  AppendBands(count, g_nFreq15, static_cast<int>(std::size(g_nFreq15)));
  // Taken before the crossovers are appended, so GetSize() - 1 is the last equaliser band. With a
  // single band both rows name index 0, and the high shelf, set second, wins.
  const int shelves[2][2] = {{0, FILTER_LOW_SHELF}, {GetSize() - 1, FILTER_HIGH_SHELF}};
  for (const auto& shelf : shelves) {
    CFilter* f = GetAt(shelf[0]);
    f->SetSlope(0, 1);
    f->SetType(shelf[1]);
  }
  AddBesselCrossover(FILTER_HIGH_PASS, 20, id);
  AddBesselCrossover(FILTER_LOW_PASS, lpFreq, id);
}

void CKTVEQ::CreateEffectBands(int count, int id, int lpFreq) {
  if (!m_filters.empty()) return;
  AppendBands(count, g_nFreq3, static_cast<int>(std::size(g_nFreq3)));
  const int types[2] = {FILTER_HIGH_PASS, FILTER_LOW_PASS};
  const int freqs[2] = {20, lpFreq};
  for (int k = 0; k < 2; ++k) {
    CFilter* f = AppendFilter();
    f->SetType(types[k]);
    f->SetBandCurve(0);
    f->SetXoverType(XOVER_BESSEL, 1);
    f->SetFreq(freqs[k], 1);
    f->SetId(id);
    f->SetSlopeSet(1);
    f->SetDragMode(DRAG_MODE_EFFECT);
  }
}

EQ_BAND_RECORD CKTVEQ::PackBand(int i) const {
  EQ_BAND_RECORD rec{};
  const CFilter* f = GetAt(i);
  if (!f) return rec;
  // A bypassed band sends the bypass code in place of its gain. Otherwise the gain index is offset
  // by 400, so index -120 packs as 280, and UnpackBand subtracts the 400 again.
  rec.Put16<BAND_GAIN>(f->IsBypassed() ? BAND_GAIN_BYPASS : f->GetGainIndex() + 400);
  rec.Put16<BAND_FREQ>(f->GetSentFreq());
  rec.Put16<BAND_BW>(f->GetQIndex());
  rec.Put8<BAND_SLOPE>(f->GetSlopeByte());
  rec.Put8<BAND_TYPE>(f->GetTypeByte());
  return rec;
}

void CKTVEQ::UnpackBand(const EQ_BAND_RECORD& rec, int i) {
  CFilter* f = GetAt(i);
  if (!f) return;
  f->SetGainIndex(rec.Get16<BAND_GAIN>() - 400);
  f->SetBandwidthIndex(rec.Get16<BAND_BW>());
  f->SetSlope(rec.Get8<BAND_SLOPE>(), 1);
  f->SetType(rec.Get8<BAND_TYPE>());
  f->SetFreq(rec.Get16<BAND_FREQ>(), 0);
  f->SetChanged(0);  // both frequencies are equal now, so this clears what the setters marked
}

// Runs while a band is dragged: four filters per pass keep the sum's loads and stores down.
void CKTVEQ::SumResponses(double* sum) const {
  // Zeroed first, so an empty list gives a flat zero sum.
  std::fill(sum, sum + RESPONSE_POINTS, 0.0);
  const size_t n = m_filters.size();
  size_t k = 0;
  // Groups of four, then a tail: with 10 filters, two grouped passes add filters 0 to 7 and the
  // tail loop adds 8 and 9.
  for (; k + 4 <= n; k += 4) {
    const double* a = m_filters[k]->GetResponse();
    const double* b = m_filters[k + 1]->GetResponse();
    const double* c = m_filters[k + 2]->GetResponse();
    const double* d = m_filters[k + 3]->GetResponse();
    for (int i = 0; i < RESPONSE_POINTS; ++i) sum[i] += (a[i] + b[i]) + (c[i] + d[i]);
  }
  for (; k < n; ++k) {
    const double* r = m_filters[k]->GetResponse();
    for (int i = 0; i < RESPONSE_POINTS; ++i) sum[i] += r[i];
  }
}

void CKTVEQ::StoreCurveInt(const double* sum) {
  // Each sum is clamped, mapped to a y position within the plot height and moved down by 10; the x
  // positions are not touched here.
  for (int i = 0; i < RESPONSE_POINTS; ++i) m_ptCurve[i].y = GainToPos(ClampLevel(sum[i]), m_nPlotHeight) + 10;
}

void CKTVEQ::StoreCurveFloat(const double* sum) {
  for (int i = 0; i < RESPONSE_POINTS; ++i)
    m_ptfCurve[i].Y = static_cast<float>(GainToPosF(ClampLevel(sum[i]), m_nPlotHeight) + 10.0);
}

// One sum feeds both point arrays, so they always show the same curve.
void CKTVEQ::CalcCurve() {
  double sum[RESPONSE_POINTS];
  SumResponses(sum);
  StoreCurveInt(sum);
  StoreCurveFloat(sum);
}

void CKTVEQ::CalcCurveInt() {
  double sum[RESPONSE_POINTS];
  SumResponses(sum);
  StoreCurveInt(sum);
}

void CKTVEQ::CalcCurveFloat() {
  double sum[RESPONSE_POINTS];
  SumResponses(sum);
  StoreCurveFloat(sum);
}

void CKTVEQ::CalcBandCurve(int i) {
  const CFilter* f = GetAt(i);
  // Overwrites the integer points with this one filter's response; an index outside the list
  // leaves them unchanged.
  if (f) StoreCurveInt(f->GetResponse());
}
void CKTVEQ::Serialize(CArchive& ar) {
  for (const auto& f : m_filters) f->Serialize(ar);
}

void CKTVEQ::SetPlotRect(const CRect& rect) {
  m_nPlotHeight = rect.Height();
  m_nPlotWidth = rect.Width();
  for (int i = 0; i < RESPONSE_POINTS; ++i) {
    // Points start flat at half the plot height until a curve is calculated; x comes from each
    // point's table frequency on the plot width, moved right by 40.
    m_ptCurve[i].y = m_nPlotHeight / 2;
    m_ptCurve[i].x = FreqToPos(g_dFreqTable[i], m_nPlotWidth) + 40;
  }
  for (const auto& f : m_filters) f->SetRect(rect);
}

void CKTVEQ::CopyBands(const CKTVEQ& other) {
  // Only the shared prefix is copied, index by index; extra filters on the larger side keep their
  // values.
  const int n = std::min(GetSize(), other.GetSize());
  for (int i = 0; i < n; ++i) GetAt(i)->CopyFrom(*other.GetAt(i));
}

void CKTVEQ::DetachSliders(const std::vector<const CFilterSlider*>& sliders) {
  // Filters match by slider pointer; a filter whose slider is not in the list keeps it.
  for (const std::unique_ptr<CFilter>& filter : m_filters)
    if (filter && std::find(sliders.begin(), sliders.end(), filter->GetSlider()) != sliders.end())
      filter->SetSlider(nullptr);
}
