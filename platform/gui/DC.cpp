/*
 * Implements device contexts that draw into QImage surfaces: a window's surface, a bitmap selected
 * into a memory context, or an image handed in for printing or measuring. Each HDC__ holds a
 * DCState (selected objects, colours, modes, mapping, clip) and a stack of saved states. Every
 * drawing call builds a CDCPainter from that state, so one call's painter never leaks settings
 * into the next. Logical coordinates map to device ones by origin and extent, as in LPtoDP. Window
 * contexts (CPaintDC, CClientDC) push their surface to the window when they are destroyed.
 */
#include "platform/gui/DC.h"

#include "platform/gui/Wnd.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstring>

// A painter over a context's surface with its transform, clip and binary drawing mode applied.
class CDCPainter : public QPainter {
public:
  // The painter opens on the surface the state points at, so a context must have an image before
  // anything is drawn.
  explicit CDCPainter(const CDC& dc) : QPainter(dc.m_hDC->state.image) {
    const DCState& s = dc.m_hDC->state;
    // The clip is set before the transform, because the clip region is held in device coordinates.
    if (s.hasClip) setClipRegion(s.clip);
    setTransform(dc.DeviceTransform());
    // Only these four binary modes have a Qt composition; any other mode draws as copy-pen.
    switch (s.rop2) {
      case R2_XORPEN: setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
      case R2_NOT: setCompositionMode(QPainter::RasterOp_NotDestination); break;
      case R2_MASKPEN: setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
      case R2_MERGEPEN: setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
      default: break;
    }
    // With nothing selected, the pen is black and the brush is white.
    setPen(s.pen ? s.pen->Pen() : QPen(Qt::black));
    setBrush(s.brush ? s.brush->Brush() : QBrush(Qt::white));
    setFont(dc.CurrentQFont());
  }
};

namespace {

int MulDivRound(int a, int b, int c) {
  // Division by zero yields 0 instead of trapping, so a zero extent maps every point to the
  // origin.
  if (c == 0) return 0;
  const long long n = static_cast<long long>(a) * b;
  const long long half = (c < 0 ? -c : c) / 2;
  // Rounds half away from zero using a 64-bit product. For example, 3·1/2 gives (3+1)/2 = 2, and
  // −3·1/2 gives (−3−1)/2 = −2.
  return static_cast<int>((n >= 0 ? n + half : n - half) / c);
}

// Applies a ternary raster operation bit by bit: bit (p<<2 | s<<1 | d) of the code's index byte.
QRgb Rop3(DWORD rop, QRgb p, QRgb s, QRgb d) {
  // Bits 16 to 23 of the code form the truth table of the operation, indexed by pattern, source
  // and destination bits.
  const unsigned index = (rop >> 16) & 0xFF;
  unsigned result = 0;
  for (unsigned k = 0; k < 8; ++k) {
    if (!(index & (1u << k))) continue;
    const unsigned pp = (k & 4) ? p : ~p;
    const unsigned ss = (k & 2) ? s : ~s;
    const unsigned dd = (k & 1) ? d : ~d;
    // Each set table bit adds, per colour bit, the positions where pattern, source and destination
    // match that bit's combination.
    result |= pp & ss & dd;
  }
  // Alpha is forced opaque and only the RGB bits of the result are kept.
  return 0xFF000000u | (result & 0x00FFFFFFu);
}

QRgb RgbOf(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// Copies the source's pixels into the area of the target; offset maps target to source. An opaque
// source (RGB32 keeps its alpha at 0xFF) is copied a row at a time, or as one block where whole rows
// of two images of one width are taken (a child the width of its parent); any other source has its
// alpha forced to opaque pixel by pixel.
void CopyRows(QImage& dst, const QImage& src, const QRegion& area, QPoint offset) {
  // Only the part of the area that maps inside the source is copied; target pixels outside the
  // source keep their old values.
  const QRegion inSource = area.intersected(QRegion(src.rect().translated(-offset)));
  const bool opaque = src.format() == QImage::Format_RGB32;
  const bool sameRows = opaque && offset.x() == 0 && src.width() == dst.width() && src.bytesPerLine() == dst.bytesPerLine();
  for (const QRect& part : inSource) {
    const size_t bytes = static_cast<size_t>(part.width()) * sizeof(QRgb);
    if (sameRows && part.left() == 0 && part.width() == dst.width()) {
      // The block spans all full rows but the last, plus the last row's own pixels, so it never
      // reads past the last row. For example, a part 3 rows high copies 2·bytesPerLine + width·4
      // bytes.
      const size_t block = static_cast<size_t>(dst.bytesPerLine()) * static_cast<size_t>(part.height() - 1) + bytes;
      std::memcpy(dst.scanLine(part.top()), src.constScanLine(part.top() + offset.y()), block);
      continue;
    }
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y + offset.y())) + part.left() + offset.x();
      auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y)) + part.left();
      if (opaque) std::memcpy(out, in, bytes);
      else
        for (int i = 0; i < part.width(); ++i) out[i] = in[i] | 0xFF000000u;
    }
  }
}

void FillRegion(QImage& dst, const QRegion& area, const QColor& colour) {
  // Writes the raw pixel directly, without a painter, so the context's clip, transform and
  // blending have no effect here.
  const QRgb pixel = colour.rgb();
  for (const QRect& part : area.intersected(dst.rect()))
    for (int y = part.top(); y <= part.bottom(); ++y) {
      auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y)) + part.left();
      std::fill(out, out + part.width(), pixel);
    }
}

CDC::~CDC() {
  // Only contexts this object created are freed; attached handles stay with their owner.
  if (m_ownsDC) DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
  // Fails on a context that already has a handle; the argument is not used.
  if (m_hDC) return FALSE;
  m_hDC = new HDC__;
  m_hDC->defaultBitmap = std::make_unique<CBitmap>();
  // A new memory context starts with a 1×1 monochrome bitmap, so it can be drawn on before a real
  // bitmap is selected.
  m_hDC->defaultBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
  m_hDC->state.memory = true;
  m_hDC->state.bitmap = m_hDC->defaultBitmap.get();
  m_hDC->state.image = &m_hDC->defaultBitmap->Image();
  m_hDC->state.monochrome = true;
  m_hAttribDC = m_hDC;
  m_ownsDC = true;
  return TRUE;
}

BOOL CDC::CreateImageDC(QImage* image, bool printing) {
  // An image context draws straight into the caller's image, which must outlive the context.
  if (m_hDC || !image) return FALSE;
  m_hDC = new HDC__;
  m_hDC->state.image = image;
  m_hAttribDC = m_hDC;
  m_bPrinting = printing;
  m_ownsDC = true;
  return TRUE;
}

void CDC::AttachWindowSurface(CWnd* wnd, const QRegion* clip) {
  m_hDC = new HDC__;
  // A window context draws into the window's own surface, and a paint context clips to the area
  // being repainted.
  m_hDC->state.image = &wnd->Surface();
  m_hDC->state.window = wnd;
  if (clip) {
    m_hDC->state.hasClip = true;
    m_hDC->state.clip = *clip;
  }
  m_hAttribDC = m_hDC;
  m_ownsDC = true;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // The handle is freed only when owned, but it is always forgotten, so DeleteDC on an attached
  // context just detaches it.
  if (m_ownsDC) delete m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  m_ownsDC = false;
  return TRUE;
}

BOOL CDC::Attach(HDC hdc) {
  if (m_hDC || !hdc) return FALSE;
  // An attached handle is shared, not owned; DeleteDC and the destructor leave it alive.
  m_hDC = m_hAttribDC = hdc;
  m_ownsDC = false;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  m_ownsDC = false;
  return h;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    // The resolution is fixed at 96 dots per inch in both directions.
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case HORZRES: return Surface() ? Surface()->width() : 0;
    case VERTRES: return Surface() ? Surface()->height() : 0;
    // Reports 1 bit per pixel while a monochrome bitmap is selected, 32 otherwise.
    case BITSPIXEL: return m_hDC && m_hDC->state.monochrome ? 1 : 32;
    default: return 0;
  }
}

// Stores the pointer without copying the object, so the object must live as long as it stays
// selected.
CPen* CDC::SelectObject(CPen* pen) { CPen* old = m_hDC->state.pen; m_hDC->state.pen = pen; return old; }
CBrush* CDC::SelectObject(CBrush* brush) { CBrush* old = m_hDC->state.brush; m_hDC->state.brush = brush; return old; }
CFont* CDC::SelectObject(CFont* font) { CFont* old = m_hDC->state.font; m_hDC->state.font = font; return old; }

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  DCState& s = m_hDC->state;
  // Only memory contexts take bitmaps, and only created ones; on failure the selection stays and
  // null is returned.
  if (!s.memory || !bitmap || !bitmap->GetSafeHandle()) return nullptr;
  CBitmap* old = s.bitmap;
  s.bitmap = bitmap;
  s.image = &bitmap->Image();
  // Selecting a bitmap also sets its monochrome flag, which decides the colour conversion in
  // StretchBlt.
  s.monochrome = bitmap->IsMonochrome();
  return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
  CGdiObject* obj = GetStockObject(index);
  // Dispatches on the stock object's real type; a type not listed here selects nothing and returns
  // null.
  if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(obj)) return SelectObject(font);
  return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(m_hDC->state.textColor, c); }
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(m_hDC->state.bkColor, c); }
int CDC::SetBkMode(int mode) { return std::exchange(m_hDC->state.bkMode, mode); }
int CDC::SetROP2(int mode) { return std::exchange(m_hDC->state.rop2, mode); }
int CDC::SetStretchBltMode(int mode) { return std::exchange(m_hDC->state.stretchMode, mode); }
UINT CDC::SetTextAlign(UINT flags) { return std::exchange(m_hDC->state.textAlign, flags); }

int CDC::SetMapMode(int mode) {
  DCState& s = m_hDC->state;
  const int old = s.mapMode;
  s.mapMode = mode;
  // MM_TEXT resets both extents to 1, which gives one logical unit per pixel.
  if (mode == MM_TEXT) s.windowExt = s.viewportExt = CSize(1, 1);
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_hDC->state.windowOrg, CPoint(x, y)); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  const CPoint o = m_hDC->state.windowOrg;
  return SetWindowOrg(o.x + dx, o.y + dy);
}
CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(m_hDC->state.viewportOrg, CPoint(x, y)); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  const CPoint o = m_hDC->state.viewportOrg;
  return SetViewportOrg(o.x + dx, o.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy) {
  DCState& s = m_hDC->state;
  const CSize old = s.windowExt;
  // Extents change only in the two scalable modes and only to non-zero values; otherwise the old
  // extent stays.
  if ((s.mapMode == MM_ANISOTROPIC || s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0) s.windowExt = CSize(cx, cy);
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  DCState& s = m_hDC->state;
  const CSize old = s.viewportExt;
  if ((s.mapMode == MM_ANISOTROPIC || s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0) s.viewportExt = CSize(cx, cy);
  return old;
}

void CDC::LPtoDP(POINT* points, int count) const {
  const DCState& s = m_hDC->state;
  for (int i = 0; i < count; ++i) {
    // Scales the offset from the window origin by viewport/window extent and adds the viewport
    // origin. For example, window extent 2 and viewport extent 1 map logical x = 5 at origins 0 to
    // round(2.5) = 3.
    points[i].x = MulDivRound(points[i].x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
    points[i].y = MulDivRound(points[i].y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
  }
}

void CDC::DPtoLP(POINT* points, int count) const {
  const DCState& s = m_hDC->state;
  for (int i = 0; i < count; ++i) {
    // The inverse mapping, with the same rounding, so a round trip can be off by one unit when the
    // scale does not divide evenly.
    points[i].x = MulDivRound(points[i].x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
    points[i].y = MulDivRound(points[i].y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
  }
}

// A RECT is laid out as two POINTs, so both corners map in one call.
void CDC::LPtoDP(RECT* rc) const { LPtoDP(reinterpret_cast<POINT*>(rc), 2); }
void CDC::DPtoLP(RECT* rc) const { DPtoLP(reinterpret_cast<POINT*>(rc), 2); }

QTransform CDC::DeviceTransform() const {
  const DCState& s = m_hDC->state;
  QTransform t;
  t.translate(s.viewportOrg.x, s.viewportOrg.y);
  // The same mapping as LPtoDP, without rounding, so painters place shapes where the integer
  // functions place points.
  t.scale(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx, static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  t.translate(-s.windowOrg.x, -s.windowOrg.y);
  return t;
}

QRect CDC::DeviceRect(int l, int t, int r, int b) const {
  CRect rc(l, t, r, b);
  LPtoDP(&rc);
  // Normalised after mapping, because a negative extent flips the corners.
  rc.NormalizeRect();
  return QRect(rc.left, rc.top, rc.Width(), rc.Height());
}

int CDC::GetClipBox(RECT* rc) const {
  const DCState& s = m_hDC->state;
  QRect box = s.image ? s.image->rect() : QRect();
  // The clip is held in device coordinates; its bounding box is clamped to the surface before
  // going back to logical units.
  if (s.hasClip) box = s.clip.boundingRect().intersected(box);
  CRect out = box.isEmpty() ? CRect() : CRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
  DPtoLP(&out);
  out.NormalizeRect();
  if (rc) *rc = out;
  if (box.isEmpty()) return NULLREGION;
  // A single-rectangle clip or no clip counts as simple; several rectangles count as complex.
  return !s.hasClip || s.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(CRgn* region) {
  DCState& s = m_hDC->state;
  // A null region removes clipping altogether.
  s.hasClip = region != nullptr;
  s.clip = region ? region->Region() : QRegion();
  // Any non-empty region is reported as simple, even one made of several rectangles.
  return s.hasClip ? (s.clip.isEmpty() ? NULLREGION : SIMPLEREGION) : SIMPLEREGION;
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
  DCState& s = m_hDC->state;
  const QRegion area(DeviceRect(l, t, r, b));
  // With no clip yet, the rectangle becomes the whole clip.
  s.clip = s.hasClip ? s.clip.intersected(area) : area;
  s.hasClip = true;
  return s.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
  DCState& s = m_hDC->state;
  // With no clip yet, the cut is made from the whole surface.
  const QRegion base = s.hasClip ? s.clip : QRegion(s.image ? s.image->rect() : QRect());
  s.clip = base.subtracted(QRegion(DeviceRect(l, t, r, b)));
  s.hasClip = true;
  // Any area that remains is reported as complex.
  return s.clip.isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::SaveDC() {
  // Saves a full copy of the state and returns the new stack depth, which RestoreDC takes back.
  m_hDC->saved.push_back(m_hDC->state);
  return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  auto& stack = m_hDC->saved;
  const int n = static_cast<int>(stack.size());
  // A positive value is a depth returned by SaveDC; a negative one counts back from the top. For
  // example, with three states saved, −1 and 3 both restore index 2.
  const int index = saved < 0 ? n + saved : saved - 1;
  if (index < 0 || index >= n) return FALSE;
  m_hDC->state = stack[static_cast<size_t>(index)];
  // The restored state and every later one leave the stack, so each saved level can be restored
  // only once.
  stack.resize(static_cast<size_t>(index));
  return TRUE;
}

// Moves the pen position without drawing and returns the old position.
CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_hDC->state.penPos, CPoint(x, y)); }

BOOL CDC::LineTo(int x, int y) {
  {
    CDCPainter p(*this);
    const CPoint from = m_hDC->state.penPos;
    // The platform leaves the end point out of a line.
    const double len = std::hypot(x - from.x, y - from.y);
    if (len > 0) {
      const double ex = x - (x - from.x) / len, ey = y - (y - from.y) / len;
      p.drawLine(QPointF(from.x, from.y), QPointF(ex, ey));
    }
  }
  // The pen moves to the requested end, not to the shortened one, so the next line starts there.
  m_hDC->state.penPos = CPoint(x, y);
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  // Fewer than two points draw nothing.
  if (count < 2) return FALSE;
  CDCPainter p(*this);
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  p.drawPolyline(poly);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  if (count < 2) return FALSE;
  CDCPainter p(*this);
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  p.drawPolygon(poly);
  return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
  CDCPainter p(*this);
  // The size is reduced by one because Qt's outline covers one pixel more than the size, so the
  // shape stays inside the right and bottom edges.
  p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
  return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
  CDCPainter p(*this);
  // The rounding is given as full ellipse sizes, and Qt wants radii, hence the halving.
  p.drawRoundedRect(QRectF(l, t, r - l - 1, b - t - 1), w / 2.0, h / 2.0);
  return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
  CDCPainter p(*this);
  p.drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
  return TRUE;
}

BOOL CDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  CDCPainter p(*this);
  const QRectF box(l, t, r - l, b - t);
  const QPointF c = box.center();
  // The y difference is negated because screen y grows downward while angles count
  // counter-clockwise from east.
  const double a1 = std::atan2(-(y3 - c.y()), x3 - c.x()) * 180 / M_PI;
  const double a2 = std::atan2(-(y4 - c.y()), x4 - c.x()) * 180 / M_PI;
  double span = a2 - a1;
  // The arc runs counter-clockwise from the start point to the end point; equal points give a full
  // circle.
  if (span <= 0) span += 360;
  // Qt angles are in sixteenths of a degree.
  p.drawArc(box, static_cast<int>(a1 * 16), static_cast<int>(span * 16));
  return TRUE;
}

void CDC::FillRect(const RECT* rc, CBrush* brush) {
  if (!rc || !brush || brush->IsNull()) return;
  CDCPainter p(*this);
  // Fills blend over the target whatever raster mode is set; a null brush fills nothing.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top), brush->Brush());
}

void CDC::FillSolidRect(const RECT* rc, COLORREF c) {
  FillSolidRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, c);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
  CDCPainter p(*this);
  // Source mode replaces pixels outright, even on a translucent surface.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(x, y, cx, cy), ColorFromRef(c));
  // The fill colour stays as the background colour afterwards; callers that draw several fills
  // restore it themselves, as Draw3dRect does.
  m_hDC->state.bkColor = c;
}

void CDC::FrameRect(const RECT* rc, CBrush* brush) {
  if (!rc || !brush) return;
  const CRect r(rc);
  CDCPainter p(*this);
  p.fillRect(QRect(r.left, r.top, r.Width(), 1), brush->Brush());
  p.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), brush->Brush());
  p.fillRect(QRect(r.left, r.top, 1, r.Height()), brush->Brush());
  p.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), brush->Brush());
}

void CDC::Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // Kept because each FillSolidRect changes the background colour.
  const COLORREF bk = GetBkColor();
  // The top and left sides take the first colour, the bottom and right sides the second.
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
  SetBkColor(bk);
}

BOOL CDC::DrawEdge(RECT* rc, UINT edge, UINT flags) {
  if (!rc) return FALSE;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), face = GetSysColor(COLOR_BTNFACE);
  CRect r(rc);
  // Each ring draws the sides the flags ask for and then moves one pixel in, so the inner ring
  // lies inside the outer one.
  auto ring = [&](COLORREF tl, COLORREF br) {
    if (flags & BF_TOP) FillSolidRect(r.left, r.top, r.Width(), 1, tl);
    if (flags & BF_LEFT) FillSolidRect(r.left, r.top, 1, r.Height(), tl);
    if (flags & BF_BOTTOM) FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
    if (flags & BF_RIGHT) FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
    r.DeflateRect(1, 1);
  };
  const COLORREF bk = GetBkColor();
  // The outer ring is drawn first, then the inner one, using the system 3-D colours.
  if (edge & BDR_RAISEDOUTER) ring(face, dark);
  else if (edge & BDR_SUNKENOUTER) ring(shadow, light);
  if (edge & BDR_RAISEDINNER) ring(light, shadow);
  else if (edge & BDR_SUNKENINNER) ring(dark, face);
  SetBkColor(bk);
  return TRUE;
}

void CDC::DrawFocusRect(const RECT* rc) {
  if (!rc) return;
  QImage* img = Surface();
  if (!img) return;
  CRect r(rc);
  LPtoDP(&r);
  // Flips colours by XOR with white, so drawing the same frame twice removes it.
  auto flip = [img](int x, int y) {
    if (img->rect().contains(x, y)) img->setPixel(x, y, img->pixel(x, y) ^ 0x00FFFFFFu);
  };
  // Every second pixel is flipped, which gives the dotted look; the side loops start 2 pixels down
  // so the corners are not flipped twice.
  for (int x = r.left; x < r.right; x += 2) { flip(x, r.top); flip(x, r.bottom - 1); }
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) { flip(r.left, y); flip(r.right - 1, y); }
}

void CDC::InvertRect(const RECT* rc) {
  // DSTINVERT inverts the target bits without a source or pattern.
  if (rc) PatBlt(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, DSTINVERT);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  if (!region || !brush) return FALSE;
  CDCPainter p(*this);
  // The region's shape clips the fill on top of any clip the context already has.
  p.setClipRegion(region->Region(), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  p.fillRect(region->Region().boundingRect(), brush->Brush());
  return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
  if (!region || !brush) return FALSE;
  // Shrinks the region by w horizontally and h vertically; what the shrunk region loses is the
  // frame.
  const QRegion inner = region->Region().translated(w, 0).intersected(region->Region().translated(-w, 0))
                            .intersected(region->Region().translated(0, h)).intersected(region->Region().translated(0, -h));
  CRgn frame;
  frame.SetRegion(region->Region().subtracted(inner));
  return FillRgn(&frame, brush);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
  CPoint p(x, y);
  LPtoDP(&p);
  QImage* img = Surface();
  // Points outside the surface or the clip are not set and return −1.
  if (!img || !img->rect().contains(p.x, p.y)) return static_cast<COLORREF>(-1);
  if (m_hDC->state.hasClip && !m_hDC->state.clip.contains(QPoint(p.x, p.y))) return static_cast<COLORREF>(-1);
  img->setPixel(p.x, p.y, RgbOf(c));
  return c;
}

COLORREF CDC::GetPixel(int x, int y) const {
  CPoint p(x, y);
  LPtoDP(&p);
  const QImage* img = Surface();
  if (!img || !img->rect().contains(p.x, p.y)) return static_cast<COLORREF>(-1);
  const QRgb v = img->pixel(p.x, p.y);
  return RGB(qRed(v), qGreen(v), qBlue(v));
}

QFont CDC::CurrentQFont() const {
  // An unset font or one without a handle falls back to the stock GUI font, so text always has a
  // font.
  const CFont* font = m_hDC->state.font;
  if (font && font->GetSafeHandle()) return font->Font();
  return static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT))->Font();
}

namespace {

int QtTextFlags(UINT format) {
  int flags = 0;
  // Without DT_CENTER or DT_RIGHT, text is left-aligned.
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  } else {
    // Multi-line text is always top-aligned; DT_VCENTER and DT_BOTTOM count only with
    // DT_SINGLELINE.
    flags |= Qt::AlignTop;
  }
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  // Without DT_NOPREFIX, an ampersand marks the next character as a mnemonic, as Qt shows
  // mnemonics.
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

// Text drawn without clipping keeps its place when the rectangle is smaller than the text (even of no
// height or width): the text grows out of the rectangle on the sides its alignment leaves free, so a
// centred line stays centred on the rectangle and a top-aligned one starts at its top.
QRect UnclippedLayout(const QRect& rect, const QSize& text, int flags) {
  QRect out = rect;
  if (text.height() > rect.height()) {
    out.setHeight(text.height());
    // Keeps a centred line centred. For example, a rectangle at top 0 and 10 high holding text 16
    // high moves its top to 0 + 5 − 8 = −3.
    if (flags & Qt::AlignVCenter) out.moveTop(rect.top() + rect.height() / 2 - text.height() / 2);
    else if (flags & Qt::AlignBottom) out.moveBottom(rect.top() + rect.height() - 1);
  }
  if (text.width() > rect.width()) {
    out.setWidth(text.width());
    if (flags & Qt::AlignHCenter) out.moveLeft(rect.left() + rect.width() / 2 - text.width() / 2);
    else if (flags & Qt::AlignRight) out.moveRight(rect.left() + rect.width() - 1);
  }
  return out;
}

}  // namespace

int CDC::DrawText(LPCSTR text, int count, RECT* rc, UINT format) {
  // A negative count takes the text up to its terminator.
  const CString s = count < 0 ? CString(text) : CString(text, count);
  return DrawText(s, rc, format);
}

int CDC::DrawText(const CString& text, RECT* rc, UINT format) {
  if (!rc) return 0;
  QString str = QString::fromUtf8(text.GetString());
  const QFont font = CurrentQFont();
  const QFontMetrics fm(font);
  CRect r(rc);
  const int flags = QtTextFlags(format);
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
    str = fm.elidedText(str, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, r.Width());
  // Measured top-aligned in a rectangle at least 1×1, so an empty rectangle still gives the text's
  // real size.
  const QRect box = fm.boundingRect(QRect(r.left, r.top, std::max(r.Width(), 1), std::max(r.Height(), 1)),
                                    flags & ~(Qt::AlignVCenter | Qt::AlignBottom), str);
  if (format & DT_CALCRECT) {
    // Measuring changes only the right and bottom edges and draws nothing.
    rc->right = rc->left + box.width();
    rc->bottom = rc->top + box.height();
    return box.height();
  }
  CDCPainter p(*this);
  QRect layout(r.left, r.top, r.Width(), r.Height());
  if (format & DT_NOCLIP) layout = UnclippedLayout(layout, box.size(), flags);
  else p.setClipRect(layout, Qt::IntersectClip);
  const QRect drawn = p.boundingRect(layout, flags, str);
  // An opaque background fills only the area the text covers, not the whole rectangle.
  if (GetBkMode() == OPAQUE) p.fillRect(drawn, ColorFromRef(GetBkColor()));
  p.setPen(ColorFromRef(GetTextColor()));
  p.drawText(layout, flags, str);
  // Returns the measured text height either way.
  return box.height();
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return ExtTextOut(x, y, 0, nullptr, text); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rc, const CString& text, const int*) {
  const QString str = QString::fromUtf8(text.GetString());
  CDCPainter p(*this);
  const QFontMetrics fm(p.font());
  const int width = fm.horizontalAdvance(str);
  const UINT align = m_hDC->state.textAlign;
  int left = x;
  // TA_CENTER shares bits with TA_RIGHT, so it must match as a whole and is tested first; the same
  // holds for TA_BASELINE against TA_BOTTOM.
  if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
  else if (align & TA_RIGHT) left = x - width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE) top = y - fm.ascent();
  else if (align & TA_BOTTOM) top = y - fm.height();
  // ETO_OPAQUE fills the given rectangle, which then stands in for the text-sized background fill
  // below.
  if (rc && (options & ETO_OPAQUE)) p.fillRect(QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top), ColorFromRef(GetBkColor()));
  if (rc && (options & ETO_CLIPPED)) p.setClipRect(QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top), Qt::IntersectClip);
  if (GetBkMode() == OPAQUE && !(options & ETO_OPAQUE)) p.fillRect(QRect(left, top, width, fm.height()), ColorFromRef(GetBkColor()));
  p.setPen(ColorFromRef(GetTextColor()));
  // Qt draws text from its baseline, hence the ascent is added back to the top.
  p.drawText(QPoint(left, top + fm.ascent()), str);
  return TRUE;
}

CSize CDC::GetTextExtent(const CString& text) const {
  const QFontMetrics fm(CurrentQFont());
  return CSize(fm.horizontalAdvance(QString::fromUtf8(text.GetString())), fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (!tm) return FALSE;
  const QFont font = CurrentQFont();
  const QFontMetrics fm(font);
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  // The height is ascent plus descent, without Qt's leading.
  tm->tmHeight = fm.ascent() + fm.descent();
  tm->tmInternalLeading = tm->tmHeight - font.pixelSize();
  tm->tmExternalLeading = fm.leading();
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = font.weight();
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
  // A block transfer is a stretch with equal sizes, so it takes StretchBlt's fast copy path when
  // it can.
  return StretchBlt(x, y, w, h, src, xs, ys, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  QImage* dst = Surface();
  if (!dst || dst->isNull()) return FALSE;
  const DCState& ds = m_hDC->state;
  CRect dr(x, y, x + w, y + h);
  LPtoDP(&dr);
  CRect sr(xs, ys, xs + ws, ys + hs);
  const QImage* simg = nullptr;
  bool srcMono = false;
  COLORREF srcBk = 0;
  if (src && src->m_hDC) {
    // Source coordinates go through the source context's own mapping.
    src->LPtoDP(&sr);
    simg = src->Surface();
    srcMono = src->m_hDC->state.monochrome;
    srcBk = src->GetBkColor();
  }
  // Compares each truth-table bit that has source 0 with the bit that has source 1; any difference
  // means the operation reads the source.
  const bool usesSource = (((rop >> 2) ^ rop) & 0x330000) != 0;
  // An operation that reads the source fails without a source image; pattern-only operations need
  // none.
  if (usesSource && (!simg || simg->isNull())) return FALSE;
  // A transfer within one picture reads a copy, so overlapping areas move whole.
  QImage ownCopy;
  if (usesSource && simg == dst) {
    ownCopy = simg->copy();
    simg = &ownCopy;
  }
  // The selected brush's colour is the pattern, and white is used when no brush is selected.
  const QRgb pattern = ds.brush && !ds.brush->IsNull() ? RgbOf(ds.brush->GetColor()) : 0xFFFFFFFFu;
  const QRgb fgMono = RgbOf(ds.textColor), bgMono = RgbOf(ds.bkColor);
  const bool dstMono = ds.monochrome;
  // The area is the target rectangle normalised, cut to the surface and to the clip.
  QRegion area(QRect(std::min(dr.left, dr.right), std::min(dr.top, dr.bottom), std::abs(dr.Width()), std::abs(dr.Height())));
  area &= QRegion(dst->rect());
  if (ds.hasClip) area &= ds.clip;
  const int dw = dr.Width(), dh = dr.Height();
  if (dw == 0 || dh == 0) return TRUE;
  // A plain copy with no scaling and no colour conversion copies rows directly.
  if (rop == SRCCOPY && srcMono == dstMono && dw == sr.Width() && dh == sr.Height() && dw > 0 && dh > 0) {
    CopyRows(*dst, *simg, area, QPoint(sr.left - dr.left, sr.top - dr.top));
    return TRUE;
  }
  for (const QRect& part : area) {
    for (int py = part.top(); py <= part.bottom(); ++py) {
      auto* line = reinterpret_cast<QRgb*>(dst->scanLine(py));
      for (int px = part.left(); px <= part.right(); ++px) {
        QRgb s = 0;
        if (usesSource) {
          // Nearest source pixel of the destination pixel's centre; mirrored when the signs differ.
          const double fx = (px + 0.5 - dr.left) / dw, fy = (py + 0.5 - dr.top) / dh;
          const int sx = static_cast<int>(std::floor(sr.left + fx * sr.Width()));
          const int sy = static_cast<int>(std::floor(sr.top + fy * sr.Height()));
          // Target pixels whose source falls outside the source image keep their old values.
          if (!simg->rect().contains(sx, sy)) continue;
          s = simg->pixel(sx, sy) | 0xFF000000u;
          // Monochrome to colour turns white into the background colour and black into the text
          // colour; colour to monochrome turns pixels that match the source's background colour
          // white and all others black.
          if (srcMono && !dstMono) s = (s & 0xFFFFFF) ? bgMono : fgMono;
          else if (!srcMono && dstMono) s = (s & 0xFFFFFF) == (RgbOf(srcBk) & 0xFFFFFF) ? 0xFFFFFFFFu : 0xFF000000u;
        }
        // Pattern, source and target are combined bit by bit with the operation's truth table.
        line[px] = Rop3(rop, pattern, s, line[px]);
      }
    }
  }
  return TRUE;
}

// Pattern-only operations take StretchBlt's path with no source.
BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return StretchBlt(x, y, w, h, nullptr, 0, 0, w, h, rop); }

void CDC::Present() {
  // Only window contexts have a target to present to; memory and image contexts skip this.
  if (m_hDC && m_hDC->state.window) m_hDC->state.window->PresentSurface();
}

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd) {
  // Drawing is clipped to the region being repainted, and rcPaint receives its bounding box.
  const QRegion region = wnd->BeginPaintRegion();
  AttachWindowSurface(wnd, &region);
  m_ps.hdc = m_hDC;
  const QRect box = region.boundingRect();
  m_ps.rcPaint = CRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
}

CPaintDC::~CPaintDC() {
  // Pushes what was painted to the window when the paint context goes out of scope.
  Present();
}

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd) { AttachWindowSurface(wnd, nullptr); }

// A client context presents on destruction too, so drawing outside a paint message also reaches
// the screen.
CClientDC::~CClientDC() { Present(); }

CSize AfxMeasureText(CFont* font, const CString& text) {
  // Measures on a throwaway 1×1 image, so no window or surface is needed to get a text size.
  QImage probe(1, 1, QImage::Format_RGB32);
  CDC dc;
  dc.CreateImageDC(&probe);
  dc.SelectObject(font);
  return dc.GetTextExtent(text);
}
