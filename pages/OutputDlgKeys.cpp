// Keyboard moves between the output page's numeric fields: Tab and the arrows walk the page, Enter in
// P.EQ mode walks a band's row.
#include "pages/OutputDlg.h"

#include "model/GlobalData.h"

namespace {

// This is the index of the last band. It is used both as an offset from each column's first id and
// as a band number.
constexpr int kLastBand = OUT_BANDS - 1;
// Not fields: the starts that FocusFirstBandEdit posts in G.EQ and P.EQ mode.
constexpr int kGeqStart = IDC_OUT_BAND_GAIN_EDIT - 1;
// Both starts sit one below the first id of their column, so FocusNextField recognises them before
// its band ranges do.
constexpr int kPeqStart = IDC_OUT_BAND_FREQ_EDIT - 1;

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

BOOL COutputDlg::IsGeqMode() const { return m_btnEqMode.GetCheck() != 0; }

// Focuses field nId and selects band nBand (-1: no band); a field the user cannot reach takes no focus.
// A move that arrives while the page is hidden (the mix or lock page took its place) selects no band
// either.
void COutputDlg::FocusField(int nId, int nBand) {
  // A hidden page takes no focus and selects no band.
  if (!IsWindowVisible()) return;
  if (CWnd* field = GetDlgItem(nId)) field->SetFocus();
  if (nBand >= 0) SelectBandLabel(nBand);
}

void COutputDlg::FocusMasterLevel() {
  // The master level field belongs to the view's gain strip. Without a view or a strip, nothing
  // takes the focus.
  if (CGainDlg* strip = m_pView ? m_pView->GetGainStrip() : nullptr) strip->m_editLevel.SetFocus();
}

LRESULT COutputDlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam);
  if (lParam == VK_LEFT) FocusPrevField(id);
  else if (lParam == VK_RIGHT) FocusNextField(id);
  // The graph pointer is moved off after any key, including keys other than left and right.
  m_graph.MovePointerOff();
  return 0;
}

LRESULT COutputDlg::OnEditNextField(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  // In the Enter walk, a band's frequency goes to its Q, the Q goes to its gain, and the gain goes
  // to the next band's frequency. For example, band 3's gain moves to band 4's frequency, and the
  // band selection follows.
  if (InRange(id, IDC_OUT_BAND_FREQ_EDIT, IDC_OUT_BAND_FREQ_EDIT + kLastBand)) {
    const int k = id - IDC_OUT_BAND_FREQ_EDIT;
    FocusField(IDC_OUT_BAND_Q_EDIT + k, k);
  } else if (InRange(id, IDC_OUT_BAND_Q_EDIT, IDC_OUT_BAND_Q_EDIT + kLastBand)) {
    const int k = id - IDC_OUT_BAND_Q_EDIT;
    FocusField(IDC_OUT_BAND_GAIN_EDIT + k, k);
  } else if (InRange(id, IDC_OUT_BAND_GAIN_EDIT, IDC_OUT_BAND_GAIN_EDIT + kLastBand - 1)) {
    const int k = id - IDC_OUT_BAND_GAIN_EDIT;
    FocusField(IDC_OUT_BAND_FREQ_EDIT + k + 1, k + 1);
  } else if (id != IDC_OUT_DELAY_EDIT && id != IDC_OUT_FREQUENCY_EDIT) {
    FocusNextField(id);
  }
  return 0;
}

void COutputDlg::FocusNextField(int nId) {
  const BOOL geq = IsGeqMode();
  // The first band field is the gain column in G.EQ mode and the frequency column in P.EQ mode.
  const int firstBand = geq ? IDC_OUT_BAND_GAIN_EDIT : IDC_OUT_BAND_FREQ_EDIT;
  if (nId == IDC_OUT_HPF_FREQ_EDIT) {
    FocusField(IDC_OUT_LPF_FREQ_EDIT, -1);
    m_graph.Redraw(POINT_LOW_PASS);
  } else if (nId == IDC_OUT_LPF_FREQ_EDIT) {
    ClearBandSelection();
    FocusField(IDC_OUT_LEVEL_EDIT, -1);
  } else if (nId == IDC_OUT_LEVEL_EDIT) {
    FocusField(firstBand, -1);
  } else if (nId == kGeqStart || nId == kPeqStart) {
    // From a start id, G.EQ mode also selects band 0, and P.EQ mode selects no band.
    FocusField(firstBand, geq ? 0 : -1);
  } else if (!geq && InRange(nId, IDC_OUT_BAND_FREQ_EDIT, IDC_OUT_BAND_FREQ_EDIT + kLastBand)) {
    const int k = nId - IDC_OUT_BAND_FREQ_EDIT;
    if (k < kLastBand) FocusField(nId + 1, k + 1);
    else FocusField(IDC_OUT_BAND_Q_EDIT, 0);
  } else if (!geq && InRange(nId, IDC_OUT_BAND_Q_EDIT, IDC_OUT_BAND_Q_EDIT + kLastBand)) {
    const int k = nId - IDC_OUT_BAND_Q_EDIT;
    if (k < kLastBand) FocusField(nId + 1, k + 1);
    else FocusField(IDC_OUT_BAND_GAIN_EDIT, 0);
  } else if (InRange(nId, IDC_OUT_BAND_GAIN_EDIT, IDC_OUT_BAND_GAIN_EDIT + kLastBand)) {
    const int k = nId - IDC_OUT_BAND_GAIN_EDIT;
    if (k < kLastBand) FocusField(nId + 1, k + 1);
    else FocusField(IDC_OUT_DELAY_EDIT, -1);
  } else if (nId == IDC_OUT_DELAY_EDIT) {
    FocusMasterLevel();
  } else if (nId == IDC_OUT_LEVEL2_EDIT) {
    FocusField(IDC_OUT_HPF_FREQ_EDIT, -1);
    m_graph.Redraw(POINT_HIGH_PASS);
  } else if (nId == IDC_OUT_DELAY_MS_EDIT || nId == IDC_OUT_DELAY_CM_EDIT) {
    FocusField(nId + 1, -1);
  } else if (nId == IDC_OUT_DELAY_INCH_EDIT) {
    FocusField(firstBand, 0);
  } else {
    // This default step relies on the next field's id being one higher.
    FocusField(nId + 1, -1);
  }
}

void COutputDlg::FocusPrevField(int nId) {
  const BOOL geq = IsGeqMode();
  // The backward walk mirrors FocusNextField: the high-pass goes back to the master level and
  // clears the band selection.
  if (nId == IDC_OUT_HPF_FREQ_EDIT) {
    ClearBandSelection();
    FocusMasterLevel();
  } else if (nId == IDC_OUT_LPF_FREQ_EDIT) {
    FocusField(IDC_OUT_HPF_FREQ_EDIT, -1);
    m_graph.Redraw(POINT_HIGH_PASS);
  } else if (nId == IDC_OUT_LEVEL_EDIT) {
    FocusField(IDC_OUT_LPF_FREQ_EDIT, -1);
  } else if (!geq && nId == IDC_OUT_BAND_FREQ_EDIT) {
    FocusField(IDC_OUT_LEVEL_EDIT, -1);
  } else if (!geq && InRange(nId, IDC_OUT_BAND_FREQ_EDIT + 1, IDC_OUT_BAND_FREQ_EDIT + kLastBand)) {
    FocusField(nId - 1, nId - IDC_OUT_BAND_FREQ_EDIT - 1);
  } else if (!geq && nId == IDC_OUT_BAND_Q_EDIT) {
    FocusField(IDC_OUT_BAND_FREQ_EDIT + kLastBand, kLastBand);
  } else if (!geq && InRange(nId, IDC_OUT_BAND_Q_EDIT + 1, IDC_OUT_BAND_Q_EDIT + kLastBand)) {
    FocusField(nId - 1, nId - IDC_OUT_BAND_Q_EDIT - 1);
  } else if (nId == IDC_OUT_BAND_GAIN_EDIT) {
    if (geq) FocusField(IDC_OUT_LEVEL_EDIT, -1);
    else FocusField(IDC_OUT_BAND_Q_EDIT + kLastBand, kLastBand);
  } else if (InRange(nId, IDC_OUT_BAND_GAIN_EDIT + 1, IDC_OUT_BAND_GAIN_EDIT + kLastBand)) {
    FocusField(nId - 1, nId - IDC_OUT_BAND_GAIN_EDIT - 1);
  } else if (nId == IDC_OUT_DELAY_EDIT || nId == IDC_OUT_LEVEL2_EDIT) {
    FocusField(IDC_OUT_BAND_GAIN_EDIT + kLastBand, kLastBand);
  } else if (nId == IDC_OUT_DELAY_MS_EDIT) {
    FocusField(IDC_OUT_LPF_FREQ_EDIT, -1);
    m_graph.Redraw(POINT_LOW_PASS);
  } else if (nId == IDC_OUT_DELAY_CM_EDIT || nId == IDC_OUT_DELAY_INCH_EDIT) {
    FocusField(nId - 1, -1);
  } else {
    FocusField(nId - 1, -1);
  }
}

void COutputDlg::FocusFirstBandEdit() {
  // Nothing is posted while the page is hidden or while any edit already has the focus, so an edit
  // in progress keeps it.
  if (!IsWindowVisible() || dynamic_cast<CEdit*>(CWnd::GetFocus())) return;
  // The start is posted as a right-arrow navigation, so OnEditNavigate passes it to
  // FocusNextField's start branch later, once the posted message is handled.
  PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(IsGeqMode() ? kGeqStart : kPeqStart), VK_RIGHT);
  HighlightField(0, FIELD_FREQ, FALSE);
}
