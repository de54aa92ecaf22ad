// The subset of the anti-aliased drawing interface the program uses (lines, polylines, Bezier chains,
// ellipses, dashed pens, images from resources, rotation, clipping), drawing into a device context's
// surface with the context's origin. User-interface thread only.
#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/Resources.h"

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <memory>

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2 };
enum SmoothingMode { SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2,
                     SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3 };
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2 };
enum RotateFlipType { RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
                      RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7 };

class Color {
public:
  Color() = default;
  Color(BYTE r, BYTE g, BYTE b) : m_argb(0xFF000000u | (r << 16) | (g << 8) | b) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb((static_cast<ARGB>(a) << 24) | (r << 16) | (g << 8) | b) {}
  explicit Color(ARGB argb) : m_argb(argb) {}
  ARGB GetValue() const { return m_argb; }
  BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(m_argb); }
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
  QColor ToQColor() const { return QColor(GetR(), GetG(), GetB(), GetA()); }

private:
  ARGB m_argb = 0xFF000000u;
};

struct PointF {
  REAL X = 0, Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
};
struct Point {
  INT X = 0, Y = 0;
  Point() = default;
  Point(INT x, INT y) : X(x), Y(y) {}
};
struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
};
struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};

class Brush {
public:
  virtual ~Brush() = default;
  virtual QBrush ToQBrush() const = 0;
};

class SolidBrush : public Brush {
public:
  explicit SolidBrush(const Color& c) : m_color(c) {}
  QBrush ToQBrush() const override { return QBrush(m_color.ToQColor()); }
  Status SetColor(const Color& c) { m_color = c; return Ok; }

private:
  Color m_color;
};

class Pen {
public:
  explicit Pen(const Color& c, REAL width = 1.0f);
  Status SetDashStyle(DashStyle style);
  Status SetLineJoin(LineJoin join);
  Status SetColor(const Color& c);
  Status SetWidth(REAL width);
  const QPen& ToQPen() const { return m_pen; }

private:
  QPen m_pen;
};

// A font family by the face name the program uses ("Arial" is the installed metric-compatible face).
class FontFamily {
public:
  explicit FontFamily(LPCSTR name);
  const QString& Name() const { return m_name; }

private:
  QString m_name;
};

// Figures to outline or fill; text is added as the outlines of its characters.
class GraphicsPath {
public:
  // The text's em box has its top left corner at origin; emSize is the em height in pixels.
  Status AddString(LPCSTR text, INT length, const FontFamily* family, INT style, REAL emSize, const PointF& origin);
  const QPainterPath& ToQPainterPath() const { return m_path; }

private:
  QPainterPath m_path;
};

class Image {
public:
  Image() = default;
  explicit Image(QImage image) : m_image(std::move(image)) {}
  virtual ~Image() = default;
  UINT GetWidth() const { return static_cast<UINT>(m_image.width()); }
  UINT GetHeight() const { return static_cast<UINT>(m_image.height()); }
  Status GetLastStatus() const { return m_image.isNull() ? GenericError : Ok; }
  Status RotateFlip(RotateFlipType type);
  const QImage& ToQImage() const { return m_image; }
  // The picture the resource painter paints for the id and type; null image when there is none.
  UINT GetResourceId() const { return m_resourceId; }

protected:
  QImage m_image;
  UINT m_resourceId = 0;
};

class Bitmap : public Image {
public:
  using Image::Image;
  // A numbered PNG (or bitmap) resource; GetLastStatus reports a missing one.
  static std::unique_ptr<Bitmap> FromResource(UINT id, PictureType type = PictureType::Png);
};

class Graphics {
public:
  explicit Graphics(HDC hdc);
  explicit Graphics(CDC* dc) : Graphics(dc->GetSafeHdc()) {}
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status SetSmoothingMode(SmoothingMode mode);
  Status SetPageUnit(Unit unit);
  Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  Status ResetClip();
  Status TranslateTransform(REAL dx, REAL dy);
  Status RotateTransform(REAL degrees);
  Status ResetTransform();

  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLines(const Pen* pen, const PointF* points, INT count);
  // A chain of cubic Bezier segments: the start point, then three points per segment.
  Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h);
  Status FillPolygon(const Brush* brush, const PointF* points, INT count);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status DrawImage(const Image* image, REAL x, REAL y, REAL w, REAL h);
  Status DrawImage(const Image* image, INT x, INT y) {
    return image ? DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(image->GetWidth()),
                             static_cast<REAL>(image->GetHeight()))
                 : InvalidParameter;
  }

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Gdiplus
