/*
 * Draws a level meter as a row of lamps on a grey background. SetLevel turns flags into the wanted
 * state m_abLit and repaints only where it differs from m_abShown, the last shown state. Clear
 * blanks both states and always repaints. Draw starts from m_rcLamp, so Layout must run first.
 */
#include "controls/SLamp.h"

#include <algorithm>

namespace {

constexpr COLORREF kMeterBack = RGB(127, 127, 127);
constexpr COLORREF kLampOff = RGB(102, 102, 102);
constexpr COLORREF kLampGreen = RGB(0, 200, 51);
// These are the colours of lamps 9, 10 and 11, in that order.
constexpr COLORREF kLampTop[3] = {RGB(255, 205, 74), RGB(255, 127, 39), RGB(237, 0, 0)};
constexpr int kGreenLamps = 9;
// Lamps 9, 10 and 11 follow the bits 0x40, 0x20 and 0x10.
constexpr int kTopLampBits[3] = {0x40, 0x20, 0x10};

COLORREF LampColour(int lamp, bool lit) {
  if (!lit) return kLampOff;
  return lamp < kGreenLamps ? kLampGreen : kLampTop[lamp - kGreenLamps];
}

}  // namespace

BEGIN_MESSAGE_MAP(CSLamp, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSLamp::CSLamp() {
  // Starting with every lamp lit and shown means the first SetLevel that turns any lamp off
  // triggers a repaint.
  std::fill(std::begin(m_abLit), std::end(m_abLit), BYTE{1});
  std::fill(std::begin(m_abShown), std::end(m_abShown), BYTE{1});
}

CSLamp::~CSLamp() = default;

void CSLamp::Layout() {
  GetClientRect(&m_rcClient);
  // For example, a width of 130 gives 10-pixel lamps on an 11-pixel pitch, because Draw adds a
  // 1-pixel gap.
  m_nLampWidth = m_rcClient.Width() / 13;
  m_nLampHeight = m_rcClient.bottom;
  m_rcLamp = CRect(m_rcClient.left, m_rcClient.top, m_rcClient.left + m_nLampWidth, m_rcClient.top + m_nLampHeight);
}

void CSLamp::SetLevel(int flags) {
  for (int i = 0; i < 3; ++i) m_abLit[kGreenLamps + i] = (flags & kTopLampBits[i]) ? 1 : 0;
  const int n = flags & 0x0F;
  // A count of 10 to 15 leaves the green lamps as they were. For example, flags 0x45 lights green
  // lamps 0 to 4 and top lamp 9.
  if (n <= kGreenLamps)
    for (int i = 0; i < kGreenLamps; ++i) m_abLit[i] = i < n ? 1 : 0;
  for (int i = 0; i < kLamps; ++i) {
    if (m_abLit[i] == m_abShown[i]) continue;
    m_bDirty = 1;
    m_abShown[i] = m_abLit[i];
  }
  if (!m_bDirty) return;
  DrawNow();
  m_bDirty = 0;
}

void CSLamp::Clear() {
  std::fill(std::begin(m_abLit), std::end(m_abLit), BYTE{0});
  std::fill(std::begin(m_abShown), std::end(m_abShown), BYTE{0});
  m_bDirty = 1;
  DrawNow();
}

void CSLamp::Draw(CDC& dc) {
  ++m_nDrawCount;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kMeterBack);
  CRect lamp = m_rcLamp;
  for (int i = 0; i < kLamps; ++i) {
    CRect fill = lamp;
    // Leaves a 1-pixel background strip above each lamp.
    fill.top += 1;
    dc.FillSolidRect(&fill, LampColour(i, m_abLit[i] != 0));
    lamp.OffsetRect(m_nLampWidth + 1, 0);
  }
}

void CSLamp::DrawNow() {
  // Without a window, the state is still recorded, and painting picks it up later.
  if (!m_hWnd) return;
  CClientDC dc(this);
  Draw(dc);
}

void CSLamp::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}
