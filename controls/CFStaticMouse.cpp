// Mouse editing of the equaliser response graph: hover tracking over the hot band's handles, drags
// of bands, bandwidths and crossovers written straight into the band, and the cursor shapes.
#include "controls/CFStatic.h"

#include "model/GlobalData.h"
#include "model/KTV_Data.h"

namespace {

// Bands hit-tested in the input mode; the others are drawn but cannot be grabbed there.
constexpr int kInputModeHitBands = 15;

// High-pass and low-pass bands are the crossovers. They move in frequency only and get the
// horizontal cursor.
bool IsXover(const CFilter& band) { return band.GetType() == FILTER_HIGH_PASS || band.GetType() == FILTER_LOW_PASS; }
// Modes 1 to 4 take edits; the empty mode takes none.
bool IsEditMode(int mode) { return mode >= GRAPH_MODE_EFFECT && mode <= GRAPH_MODE_OUTPUT; }

}  // namespace

void CCFStatic::LoadCursors() {
  // The system cursors are loaded once; later calls return here.
  if (m_hCurMove) return;
  m_hCurMove = LoadCursor(nullptr, IDC_SIZEALL);
  m_hCurSizeWE = LoadCursor(nullptr, IDC_SIZEWE);
  m_hCurSizeNS = LoadCursor(nullptr, IDC_SIZENS);
}

// The cursor is horizontal over a bandwidth handle or any crossover, vertical over a gain-only
// band, the move cursor over another handle, and the arrow elsewhere. Returning TRUE stops the
// default cursor.
BOOL CCFStatic::OnSetCursor(CWnd*, UINT, UINT) {
  if (m_pHotBand && m_bOverHandle) {
    if (m_pHotBand->m_bHoverLeft || m_pHotBand->m_bHoverRight || IsXover(*m_pHotBand)) {
      ::SetCursor(m_hCurSizeWE);
      return TRUE;
    }
    if (m_pHotBand->IsGainOnly()) {
      ::SetCursor(m_hCurSizeNS);
      return TRUE;
    }
  }
  ::SetCursor(m_bOverHandle && m_hCurMove ? m_hCurMove : LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void CCFStatic::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  // Capture makes the release and later moves reach this window even off the graph.
  SetCapture();
  m_bPressed = TRUE;
  if (IsEditMode(m_nMode)) BeginDrag(point);
  // Cleared after BeginDrag, which stops a release notice left over from the previous press.
  m_bReleased = FALSE;
  CStatic::OnLButtonDown(flags, point);
}

void CCFStatic::FinishPress() {
  m_bPressed = FALSE;
  // Capture is released only while this window holds it, because OnCaptureChanged also ends up
  // here after another window has taken it.
  if (GetCapture() == this) ReleaseCapture();
  m_bReleased = TRUE;
  if (IsEditMode(m_nMode)) EndDrag();
}

void CCFStatic::OnLButtonUp(UINT flags, CPoint point) {
  FinishPress();
  CStatic::OnLButtonUp(flags, point);
}

// Another window took the mouse during a press: the release will not come here, so the drag ends now.
void CCFStatic::OnCaptureChanged(CWnd* wnd) {
  // The test wnd != this ignores changes in which this window takes the capture itself. Default
  // keeps the normal processing.
  if (m_bPressed && wnd != this) FinishPress();
  Default();
}

// A move with the button up ends a press whose release went elsewhere, before the move is tracked.
void CCFStatic::OnMouseMove(UINT flags, CPoint point) {
  if (m_bPressed && !(flags & MK_LBUTTON)) FinishPress();
  // Tracking runs only in the edit modes and in work modes 1 and 2.
  if (IsEditMode(m_nMode) && (g_nWorkMode == 1 || g_nWorkMode == 2)) TrackMouse(point);
  CStatic::OnMouseMove(flags, point);
}

void CCFStatic::BeginDrag(CPoint point) {
  // A press starts a drag only over a handle of the hot band. The main handle works for any band
  // type, but bandwidth handles only for a peak.
  if (!m_bOverHandle || !m_pHotBand) return;
  CFilter& band = *m_pHotBand;
  if (band.m_bHoverHandle) {
    band.m_bDragHandle = TRUE;
    band.BeginDrag(point);
    return;
  }
  if (band.GetType() != FILTER_PEAK) return;
  if (band.m_bHoverLeft) {
    band.m_bDragLeft = TRUE;
    band.BeginBandwidthDrag(point.x);
  } else if (band.m_bHoverRight) {
    band.m_bDragRight = TRUE;
    band.BeginBandwidthDrag(point.x);
  }
}

void CCFStatic::MarkIfChanged() {
  // Only a step that moved the band raises the flag OnTimer posts and redraws.
  if (!m_bLastChanged) return;
  m_bChangePending = TRUE;
  Redraw(-1);
}

void CCFStatic::TrackMouse(CPoint point, bool firstBandsOnly) {
  // A crossover hot band goes to its mode's crossover drag and skips every other check, including
  // the scan for a new hot band.
  if (m_pHotBand && IsXover(*m_pHotBand)) {
    switch (m_nMode) {
      case GRAPH_MODE_EFFECT: DragEffectXover(point); break;
      case GRAPH_MODE_MIC: DragMicXover(point); break;
      case GRAPH_MODE_INPUT: DragInputXover(point); break;
      case GRAPH_MODE_OUTPUT: DragOutputXover(point); break;
      default: break;
    }
    return;
  }
  if (m_pHotBand) {
    const CFilter& band = *m_pHotBand;
    // A dragged handle keeps control even after the mouse leaves its rectangle.
    const bool onHandle = band.GetHandleRect().PtInRect(point) || band.m_bDragHandle;
    if (onHandle) {
      TrackBand(point);
      return;
    }
    // The lower handle is tried before the upper. A gain-only band has no bandwidth to track.
    if (!band.IsGainOnly() && (TrackBandwidth(point, false) || TrackBandwidth(point, true))) return;
  }
  // With no hot band, or with the point on none of its handles, the first band whose handle holds
  // the point becomes hot.
  ScanHandles(point, firstBandsOnly);
}

void CCFStatic::TrackSecondFrameMouse(CPoint point) { TrackMouse(point, true); }

bool CCFStatic::IsSecondFrameBand(int index) const {
  const CFilter* band = BandAt(index);
  // Outputs 0 and 1 take indices 0 to 5 and the others take 0 to 2. Crossovers count at any index.
  return band && (index < (m_nOutIndex < 2 ? 6 : 3) || IsXover(*band));
}

// The hot band's main handle: the point is inside it, or it is being dragged.
void CCFStatic::TrackBand(CPoint point) {
  CFilter& band = *m_pHotBand;
  if (!band.GetHandleRect().PtInRect(point)) {
    // The mouse ran ahead of the dragged handle.
    m_bLastChanged = band.DragBand(point);
    Redraw(-1);
    MarkIfChanged();
    m_bOverHandle = FALSE;
    return;
  }
  band.m_bHoverHandle = TRUE;
  band.m_bHoverLeft = band.m_bHoverRight = FALSE;
  if (band.m_bDragHandle) {
    m_bLastChanged = band.DragBand(point);
    MarkIfChanged();
  }
  // Tested again because the drag can move the handle rectangle.
  m_bOverHandle = band.GetHandleRect().PtInRect(point);
}

// One bandwidth handle of the hot band (lower or upper); false when neither case applies.
bool CCFStatic::TrackBandwidth(CPoint point, bool upper) {
  CFilter& band = *m_pHotBand;
  const CRect& handle = upper ? band.GetRightHandleRect() : band.GetLeftHandleRect();
  BOOL& drag = upper ? band.m_bDragRight : band.m_bDragLeft;
  const bool inside = handle.PtInRect(point);
  // Neither inside nor dragging, so the caller tries the other handle or scans for a band.
  if (!inside && !drag) return false;
  if (inside) {
    // Entering one bandwidth handle clears hover on the main handle and the other side, and ends
    // any drag of the other side.
    band.m_bHoverHandle = FALSE;
    (upper ? band.m_bHoverRight : band.m_bHoverLeft) = TRUE;
    (upper ? band.m_bHoverLeft : band.m_bHoverRight) = FALSE;
    (upper ? band.m_bDragLeft : band.m_bDragRight) = FALSE;
  }
  if (drag) {
    band.DragBandwidth(point.x);
    // Every bandwidth drag step counts as a change, whereas band drags report whether they moved.
    m_bLastChanged = TRUE;
    MarkIfChanged();
  }
  m_bOverHandle = inside && handle.PtInRect(point);
  return true;
}

void CCFStatic::ScanHandles(CPoint point, bool firstBandsOnly) {
  int count = BandCount();
  // Input mode scans only the first 15 bands.
  if (m_nMode == GRAPH_MODE_INPUT) count = std::min(count, kInputModeHitBands);
  // The lowest index wins where handles overlap.
  for (int i = 0; i < count; ++i) {
    CFilter* band = BandAt(i);
    if (firstBandsOnly && !IsSecondFrameBand(i)) continue;
    if (!band->GetHandleRect().PtInRect(point)) continue;
    m_pHotBand = band;
    band->m_bHoverHandle = TRUE;
    m_nNotifyBand = i;
    m_bOverHandle = TRUE;
    Redraw(-1);
    return;
  }
  // With no hit, m_pHotBand stays as it was, so the last hot band keeps its highlight.
  m_bOverHandle = FALSE;
}

void CCFStatic::EndDrag() {
  if (!m_pHotBand) return;
  CFilter& band = *m_pHotBand;
  // A main-handle drag ends with every hover and drag flag cleared. A bandwidth drag clears only
  // its own side's flags, and the band stays hot in both cases.
  if (band.m_bHoverHandle) {
    band.m_bHoverHandle = band.m_bHoverLeft = band.m_bHoverRight = FALSE;
    band.m_bDragHandle = band.m_bDragLeft = band.m_bDragRight = FALSE;
    m_bOverHandle = FALSE;
    return;
  }
  if (band.m_bHoverLeft) band.m_bHoverLeft = band.m_bDragLeft = m_bOverHandle = FALSE;
  if (band.m_bHoverRight) band.m_bHoverRight = band.m_bDragRight = m_bOverHandle = FALSE;
}

// A crossover moves only in frequency and stays on its side of the channel's other crossover.
void CCFStatic::DragXoverAgainst(CPoint point, const CFilter* opposite) {
  CFilter& band = *m_pHotBand;
  // With no opposite crossover the limit passed is 0.
  const int limit = opposite ? opposite->GetFreq() : 0;
  if (!band.GetHandleRect().PtInRect(point)) {
    if (!band.m_bDragHandle) {
      // Leaving the handle without a drag drops the hot band, so the next move can scan for
      // another band.
      DropHotBand();
      return;
    }
    m_bLastChanged = band.DragXover(point, limit);
    Redraw(-1);
    MarkIfChanged();
    // m_bOverHandle stays TRUE through a crossover drag, which keeps the horizontal cursor while
    // the pointer is off the handle.
    m_bOverHandle = TRUE;
    return;
  }
  if (band.m_bDragHandle) {
    m_bLastChanged = band.DragXover(point, limit);
    MarkIfChanged();
  }
  m_bOverHandle = TRUE;
}

void CCFStatic::DragEffectXover(CPoint point) {
  // A high-pass is held against the channel's low-pass, and a low-pass against its high-pass.
  const bool high = m_pHotBand->GetType() == FILTER_HIGH_PASS;
  DragXoverAgainst(point, high ? m_pEffect->GetLowPass() : m_pEffect->GetHighPass());
}

void CCFStatic::DragMicXover(CPoint point) {
  const bool high = m_pHotBand->GetType() == FILTER_HIGH_PASS;
  DragXoverAgainst(point, high ? m_pCurMic->GetLowPass() : m_pCurMic->GetHighPass());
}

void CCFStatic::DragInputXover(CPoint point) {
  const bool high = m_pHotBand->GetType() == FILTER_HIGH_PASS;
  DragXoverAgainst(point, high ? m_pCurIn->GetLowPass() : m_pCurIn->GetHighPass());
}

void CCFStatic::DragOutputXover(CPoint point) {
  const bool high = m_pHotBand->GetType() == FILTER_HIGH_PASS;
  DragXoverAgainst(point, high ? m_pCurOut->GetLowPass() : m_pCurOut->GetHighPass());
}
