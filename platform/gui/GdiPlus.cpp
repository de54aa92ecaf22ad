/*
 * Implements pens, image rotation, resource bitmaps, text outlines and a Graphics object that
 * paints onto a device context's image through a QPainter. A Graphics borrows the HDC. Its
 * constructor attaches the HDC to a private CDC, begins painting on the context's image, copies
 * the context's clip and applies its device transform. The destructor ends painting and detaches,
 * so the context must outlive the Graphics. Each draw or fill builds a QPainterPath and hands it
 * to a shared stroke or fill helper, which returns InvalidParameter for a null pen or brush or an
 * inactive painter.
 */
#include "platform/gui/GdiPlus.h"

#include "platform/gui/GdiObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Gdiplus {

// New pens have flat caps and miter joins, and a width of 1 unless one is given.
Pen::Pen(const Color& c, REAL width) : m_pen(c.ToQColor(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) {}

Status Pen::SetDashStyle(DashStyle style) {
  switch (style) {
    case DashStyleDash: m_pen.setStyle(Qt::DashLine); break;
    case DashStyleDot: m_pen.setStyle(Qt::DotLine); break;
    case DashStyleDashDot: m_pen.setStyle(Qt::DashDotLine); break;
    // DashStyleSolid and any unlisted value both give a solid line.
    default: m_pen.setStyle(Qt::SolidLine); break;
  }
  return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
  m_pen.setJoinStyle(join == LineJoinRound ? Qt::RoundJoin : join == LineJoinBevel ? Qt::BevelJoin : Qt::MiterJoin);
  return Ok;
}

Status Pen::SetColor(const Color& c) {
  m_pen.setColor(c.ToQColor());
  return Ok;
}

Status Pen::SetWidth(REAL width) {
  m_pen.setWidthF(width);
  return Ok;
}

Status Image::RotateFlip(RotateFlipType type) {
  if (m_image.isNull()) return GenericError;
  // The low two bits count quarter turns, and values 4 to 7 also mirror horizontally before
  // rotating. For example, Rotate90FlipX (5) gives 5 & 3 = 1, so 90 degrees, and since 5 >= 4 the
  // image is mirrored first.
  const int rotation = (type & 3) * 90;
  const bool flipX = type >= RotateNoneFlipX;
  QImage out = m_image;
  if (flipX) out = out.mirrored(true, false);
  if (rotation) out = out.transformed(QTransform().rotate(rotation));
  m_image = out;
  return Ok;
}

std::unique_ptr<Bitmap> Bitmap::FromResource(UINT id, PictureType type) {
  // If AfxLoadPicture returns a null image, the bitmap stays null and its GetLastStatus reports
  // GenericError.
  auto bitmap = std::make_unique<Bitmap>(AfxLoadPicture(id, type).convertToFormat(QImage::Format_ARGB32_Premultiplied));
  bitmap->m_resourceId = id;
  return bitmap;
}

FontFamily::FontFamily(LPCSTR name) : m_name(InstalledFace(name)) {}

Status GraphicsPath::AddString(LPCSTR text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const PointF& origin) {
  if (!text || !family || emSize <= 0) return InvalidParameter;
  QFont font(family->Name());
  // The em size is rounded to the nearest whole pixel and kept at least 1. For example, 11.6
  // becomes 12 and 0.3 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(emSize + 0.5f)));
  font.setBold((style & FontStyleBold) != 0);
  font.setItalic((style & FontStyleItalic) != 0);
  // A negative length means the text runs up to its terminating nul.
  const QString s = length < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, length);
  // addText puts the baseline at the given point, so adding the ascent moves the text down until
  // the top of its em box sits at origin.
  m_path.addText(QPointF(origin.X, origin.Y + QFontMetricsF(font).ascent()), font, s);
  return Ok;
}

struct Graphics::Impl {
  CDC dc;
  QPainter painter;
};

// A null HDC, or a context without an image, leaves the painter inactive, and every drawing call
// then returns an error.
Graphics::Graphics(HDC hdc) : m_impl(std::make_unique<Impl>()) {
  if (!hdc || !hdc->state.image) return;
  m_impl->dc.Attach(hdc);
  m_impl->painter.begin(hdc->state.image);
  if (hdc->state.hasClip) m_impl->painter.setClipRegion(hdc->state.clip);
  // The context's device transform carries its origin, so drawing coordinates are relative to that
  // origin.
  m_impl->painter.setTransform(m_impl->dc.DeviceTransform());
}

Graphics::~Graphics() {
  // The painter is ended while the context is still attached, because the image it paints belongs
  // to that context.
  if (m_impl->painter.isActive()) m_impl->painter.end();
  m_impl->dc.Detach();
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  const bool aa = mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality;
  m_impl->painter.setRenderHint(QPainter::Antialiasing, aa);
  return Ok;
}

// The unit is ignored, so coordinates are always pixels under the device transform.
Status Graphics::SetPageUnit(Unit) { return Ok; }

Status Graphics::SetClip(const Rect& rect, CombineMode mode) {
  return SetClip(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y), static_cast<REAL>(rect.Width),
                       static_cast<REAL>(rect.Height)),
                 mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  if (!m_impl->painter.isActive()) return GenericError;
  m_impl->painter.setClipRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height),
                              mode == CombineModeIntersect ? Qt::IntersectClip : Qt::ReplaceClip);
  return Ok;
}

Status Graphics::ResetClip() {
  // Switching clipping off also drops the clip copied from the context.
  m_impl->painter.setClipping(false);
  return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
  m_impl->painter.translate(dx, dy);
  return Ok;
}

Status Graphics::RotateTransform(REAL degrees) {
  m_impl->painter.rotate(degrees);
  return Ok;
}

Status Graphics::ResetTransform() {
  // Resetting goes back to the device transform rather than the identity, so the context's origin
  // still applies.
  m_impl->painter.setTransform(m_impl->dc.DeviceTransform());
  return Ok;
}

namespace {

Status Stroke(QPainter& p, const Pen* pen, const QPainterPath& path) {
  if (!pen || !p.isActive()) return InvalidParameter;
  p.strokePath(path, pen->ToQPen());
  return Ok;
}

Status Fill(QPainter& p, const Brush* brush, const QPainterPath& path) {
  if (!brush || !p.isActive()) return InvalidParameter;
  p.fillPath(path, brush->ToQBrush());
  return Ok;
}

}  // namespace

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  QPainterPath path(QPointF(x1, y1));
  path.lineTo(x2, y2);
  return Stroke(m_impl->painter, pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  QPainterPath path(QPointF(points[0].X, points[0].Y));
  for (INT i = 1; i < count; ++i) path.lineTo(points[i].X, points[i].Y);
  return Stroke(m_impl->painter, pen, path);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count) {
  // The count must be 1 + 3n (4, 7, 10 and so on). For example, 7 points draw two segments, the
  // second starting where the first ends.
  if (!points || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  QPainterPath path(QPointF(points[0].X, points[0].Y));
  for (INT i = 1; i + 2 < count; i += 3)
    path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
  return Stroke(m_impl->painter, pen, path);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  QPainterPath path;
  path.addEllipse(QRectF(x, y, w, h));
  return Stroke(m_impl->painter, pen, path);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  QPainterPath path;
  path.addEllipse(QRectF(x, y, w, h));
  return Fill(m_impl->painter, brush, path);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  QPainterPath path;
  path.addRect(QRectF(x, y, w, h));
  return Stroke(m_impl->painter, pen, path);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  QPainterPath path;
  path.addRect(QRectF(x, y, w, h));
  return Fill(m_impl->painter, brush, path);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count) {
  if (!points || count < 3) return InvalidParameter;
  QPolygonF poly;
  for (INT i = 0; i < count; ++i) poly << QPointF(points[i].X, points[i].Y);
  QPainterPath path;
  path.addPolygon(poly);
  // The last point is joined back to the first, so the polygon is closed.
  path.closeSubpath();
  return Fill(m_impl->painter, brush, path);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  return path ? Stroke(m_impl->painter, pen, path->ToQPainterPath()) : InvalidParameter;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  return path ? Fill(m_impl->painter, brush, path->ToQPainterPath()) : InvalidParameter;
}

Status Graphics::DrawImage(const Image* image, REAL x, REAL y, REAL w, REAL h) {
  // The image is stretched or shrunk to fill the w by h rectangle.
  if (!image || image->ToQImage().isNull() || !m_impl->painter.isActive()) return InvalidParameter;
  m_impl->painter.drawImage(QRectF(x, y, w, h), image->ToQImage());
  return Ok;
}

}  // namespace Gdiplus
