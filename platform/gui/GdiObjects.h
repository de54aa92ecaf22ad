// Pens, brushes, fonts, bitmaps and regions shaped as the program's drawing code uses them.
// User-interface thread only (pictures may be painted on any thread that owns them alone).
#pragma once

#include "platform/core/AfxString.h"
#include "platform/gui/AfxConst.h"
#include "platform/core/AfxGeometry.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

class CDC;

// Font request fields the program passes; the layer keeps them in the LOGFONT and draws by face,
// height and weight.
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_CHARACTER_PRECIS = 2;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_LH_ANGLES = 0x10;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_SWISS = 0x20;

struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = ANSI_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

QColor ColorFromRef(COLORREF c);
COLORREF RefFromColor(const QColor& c);

// Base of every drawing object; m_hObject is non-null while the object holds a created resource.
class CGdiObject {
public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() = default;
  void* GetSafeHandle() const { return m_hObject; }
  operator bool() const { return m_hObject != nullptr; }
  BOOL DeleteObject();
  void* m_hObject = nullptr;

protected:
  void MarkCreated() { m_hObject = this; }
  virtual void Release() {}
};

class CPen : public CGdiObject {
public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  // Geometric pen: style carries the end-cap and join bits.
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
  const QPen& Pen() const { return m_pen; }
  bool IsNull() const { return m_pen.style() == Qt::NoPen; }

private:
  QPen m_pen;
};

class CBitmap;

class CBrush : public CGdiObject {
public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreatePatternBrush(CBitmap* bitmap);
  BOOL CreateHollow();
  const QBrush& Brush() const { return m_brush; }
  bool IsNull() const { return m_brush.style() == Qt::NoBrush; }
  COLORREF GetColor() const { return RefFromColor(m_brush.color()); }

private:
  QBrush m_brush;
};

class CFont : public CGdiObject {
public:
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR faceName);
  BOOL CreateFontIndirect(const LOGFONT* lf);
  // Size in tenths of a point at 96 dots per inch.
  BOOL CreatePointFont(int pointSizeTenths, LPCSTR faceName, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* lf) const;
  const QFont& Font() const { return m_font; }

private:
  LOGFONT m_lf;
  QFont m_font;
};

// The Qt font for a logical font: a positive height is the cell height, a negative one the character height.
QFont FontFromLogFont(const LOGFONT& lf);
// The face the program names mapped to the installed one ("Arial" is Liberation Sans).
QString InstalledFace(const char* faceName);

class CBitmap : public CGdiObject {
public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // Monochrome when planes and bits per pixel are both 1; bits (rows of 16-bit-aligned bytes) may be null.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // A numbered bitmap resource, painted by the resource painter.
  BOOL LoadBitmap(UINT resourceId);
  BOOL CreateFromImage(const QImage& image, bool monochrome = false);
  int GetBitmap(BITMAP* bm) const;
  CSize GetSize() const { return CSize(m_image.width(), m_image.height()); }
  bool IsMonochrome() const { return m_mono; }
  QImage& Image() { return m_image; }
  const QImage& Image() const { return m_image; }
  // The resource id it was loaded from (0 when painted otherwise), so tests check ids, not pixels.
  UINT GetResourceId() const { return m_resourceId; }

protected:
  void Release() override;

private:
  QImage m_image;
  bool m_mono = false;
  UINT m_resourceId = 0;
};

class CRgn : public CGdiObject {
public:
  BOOL CreateRectRgn(int l, int t, int r, int b);
  BOOL CreateRectRgnIndirect(const RECT* rc) { return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL CreateEllipticRgn(int l, int t, int r, int b);
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
  BOOL PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)); }
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  int GetRgnBox(RECT* rc) const;
  int OffsetRgn(int dx, int dy);
  const QRegion& Region() const { return m_region; }
  void SetRegion(const QRegion& r) { m_region = r; MarkCreated(); }

private:
  QRegion m_region;
};

inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stock objects shared by every device context; never deleted.
CGdiObject* GetStockObject(int index);
COLORREF GetSysColor(int index);
CBrush* GetSysColorBrush(int index);
