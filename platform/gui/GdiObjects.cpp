/*
 * Backs the drawing objects with Qt values: each Create call builds a QPen, QBrush, QFont, QImage
 * or QRegion and marks the object created, and DeleteObject releases it through Release. Fonts map
 * Windows face names to installed faces and LOGFONT heights to pixel sizes, keeping the LOGFONT
 * for GetLogFont. Stock objects and system colour brushes are built once on first use and live for
 * the program; system colours come from one fixed light palette.
 */
#include "platform/gui/GdiObjects.h"

#include "platform/gui/Resources.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <memory>
#include <QPainter>
#include <QPolygon>
#include <array>
#include <cstring>
#include <map>

// Only the red, green and blue bytes carry over; the result is always opaque.
QColor ColorFromRef(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF RefFromColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

BOOL CGdiObject::DeleteObject() {
  // A never-created or already deleted object returns FALSE, so a second DeleteObject does
  // nothing.
  if (!m_hObject) return FALSE;
  Release();
  m_hObject = nullptr;
  return TRUE;
}

namespace {

Qt::PenStyle QtPenStyle(int style) {
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_pen = QPen(ColorFromRef(color));
  m_pen.setStyle(QtPenStyle(style));
  // Widths below 1 become 1; pens up to 1 wide get flat caps, wider ones round caps, and all get
  // round joins.
  m_pen.setWidth(width < 1 ? 1 : width);
  m_pen.setCapStyle(Qt::RoundCap);
  m_pen.setJoinStyle(Qt::RoundJoin);
  if (width <= 1) m_pen.setCapStyle(Qt::FlatCap);
  MarkCreated();
  return TRUE;
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
  // The simple overload sets colour, base style and width and marks the pen created; a null brush
  // pointer gives black.
  CreatePen(style, width, brush ? brush->lbColor : 0);
  if (brush && brush->lbStyle == BS_NULL) m_pen.setStyle(Qt::NoPen);
  // Cap and join bits are read from the style; anything but flat or square caps, or bevel or miter
  // joins, falls back to round.
  const int cap = style & 0xF00;
  m_pen.setCapStyle(cap == PS_ENDCAP_FLAT ? Qt::FlatCap : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap);
  const int join = style & 0xF000;
  m_pen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
  if (styleCount > 0 && styles) {
    QList<qreal> pattern;
    // Qt measures dash lengths in pen widths, so the pixel lengths are divided by the width: width
    // 2 with {6, 2} gives {3, 1}.
    for (int i = 0; i < styleCount; ++i) pattern.append(static_cast<qreal>(styles[i]) / (width < 1 ? 1 : width));
    m_pen.setDashPattern(pattern);
  }
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_brush = QBrush(ColorFromRef(color));
  MarkCreated();
  return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  // Fails on a null or empty bitmap and leaves the current brush as it was.
  if (!bitmap || bitmap->Image().isNull()) return FALSE;
  m_brush = QBrush(bitmap->Image());
  MarkCreated();
  return TRUE;
}

BOOL CBrush::CreateHollow() {
  m_brush = QBrush(Qt::NoBrush);
  MarkCreated();
  return TRUE;
}

QString InstalledFace(const char* faceName) {
  const QString face = QString::fromUtf8(faceName ? faceName : "");
  static const char* const kSansFaces[] = {"", "Arial", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Tahoma",
                                           "System", "Microsoft Sans Serif", "Verdana", "Segoe UI"};
  for (const char* f : kSansFaces)
    if (face.compare(QString::fromLatin1(f), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (face.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
  if (face.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  // A face name with any character outside ASCII, and the two faces named below, go to the same
  // fallback face that FontFromLogFont adds to every font; anything unmatched passes through
  // unchanged.
  for (QChar ch : face)
    if (ch.unicode() > 0x7F) return QStringLiteral("WenQuanYi Micro Hei");
  if (face.startsWith(QStringLiteral("Microsoft YaHei"), Qt::CaseInsensitive) ||
      face.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("WenQuanYi Micro Hei");
  return face;
}

namespace {

// Cell height over em size of a face, measured once: converts a positive (cell) height to a pixel size.
double CellRatio(const QString& family) {
  static std::map<QString, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  QFont probe(family);
  // Measured once per family at 1000 pixels for precision; a ratio of 0.5 or less, such as zero
  // from a face without metrics, is replaced by 1.0.
  probe.setPixelSize(1000);
  const QFontMetricsF fm(probe);
  const double ratio = (fm.ascent() + fm.descent()) / 1000.0;
  return cache[family] = ratio > 0.5 ? ratio : 1.0;
}

}  // namespace

QFont FontFromLogFont(const LOGFONT& lf) {
  const QString family = InstalledFace(lf.lfFaceName);
  QFont font(family);
  font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei")});
  int pixels = 12;
  // Negative heights are the character height in pixels as given, positive heights are cell
  // heights scaled by CellRatio (23 with a ratio of 1.15 gives 20), and zero leaves 12 pixels.
  if (lf.lfHeight < 0) pixels = -lf.lfHeight;
  else if (lf.lfHeight > 0) pixels = static_cast<int>(lf.lfHeight / CellRatio(family) + 0.5);
  font.setPixelSize(pixels < 1 ? 1 : pixels);
  // Weight 0 means FW_NORMAL; the value is clamped to 100..900 before becoming a QFont weight.
  const int weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  // Packs the arguments into a LOGFONT so both creation paths share FontFromLogFont.
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, faceName ? faceName : "", sizeof(lf.lfFaceName) - 1);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return FALSE;
  // The LOGFONT copy is kept so GetLogFont returns what was asked for, not what Qt resolved.
  m_lf = *lf;
  m_font = FontFromLogFont(m_lf);
  MarkCreated();
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCSTR faceName, CDC* dc) {
  LOGFONT lf;
  lf.lfHeight = pointSizeTenths;
  std::strncpy(lf.lfFaceName, faceName ? faceName : "", sizeof(lf.lfFaceName) - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC*) {
  if (!lf) return FALSE;
  LOGFONT pixels = *lf;
  // Tenths of a point at 96 dots per inch, rounded as the platform's MulDiv does.
  const int tenths = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
  pixels.lfHeight = -((tenths * 96 + 360) / 720);
  return CreateFontIndirect(&pixels);
}

int CFont::GetLogFont(LOGFONT* lf) const {
  if (!lf || !m_hObject) return 0;
  *lf = m_lf;
  return static_cast<int>(sizeof(LOGFONT));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  // The device context is ignored and negative sizes become 0.
  return CreateFromImage(QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const bool mono = planes == 1 && bitsPerPixel == 1;
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.fill(mono ? Qt::black : Qt::black);
  // Only one-plane, one-bit bitmaps read bits: rows are padded to 16-bit words (width 10 gives 2
  // bytes, width 17 gives 4), the leftmost pixel is the high bit, and set bits become white; other
  // formats ignore the bits.
  if (mono && bits) {
    const auto* bytes = static_cast<const BYTE*>(bits);
    const int stride = ((width + 15) / 16) * 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (bytes[y * stride + x / 8] & (0x80 >> (x % 8))) image.setPixel(x, y, 0xFFFFFFFFu);
  }
  return CreateFromImage(image, mono);
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
  const QImage image = AfxLoadPicture(resourceId, PictureType::Bitmap);
  if (image.isNull()) return FALSE;
  CreateFromImage(image.convertToFormat(QImage::Format_RGB32));
  // Set after CreateFromImage, which clears the resource id.
  m_resourceId = resourceId;
  return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image, bool monochrome) {
  // An object that already holds an image is not replaced; DeleteObject must come first.
  if (m_hObject) return FALSE;
  // 32-bit formats are kept as they are; anything else becomes ARGB32.
  m_image = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                    image.format() == QImage::Format_ARGB32_Premultiplied
                ? image
                : image.convertToFormat(QImage::Format_ARGB32);
  m_mono = monochrome;
  m_resourceId = 0;
  MarkCreated();
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
  if (!bm || !m_hObject) return 0;
  bm->bmWidth = m_image.width();
  bm->bmHeight = m_image.height();
  bm->bmBitsPixel = m_mono ? 1 : 32;
  // Monochrome bitmaps report 1 bit and the same word-padded stride that CreateBitmap reads.
  bm->bmWidthBytes = m_mono ? ((m_image.width() + 15) / 16) * 2 : m_image.width() * 4;
  bm->bmPlanes = 1;
  return static_cast<int>(sizeof(BITMAP));
}

void CBitmap::Release() {
  m_image = QImage();
  m_mono = false;
  m_resourceId = 0;
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) {
  // Right and bottom are exclusive while QPoint corners are inclusive, hence the -1: (0, 0, 10, 5)
  // covers 10 by 5 pixels.
  SetRegion(QRegion(QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized()));
  return TRUE;
}

BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) {
  SetRegion(QRegion(QRect(l, t, r - l, b - t), QRegion::Ellipse));
  return TRUE;
}

BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  // The rounded rectangle is drawn into a monochrome mask at least 1x1, its corner radii half the
  // given ellipse width and height, and the mask's set pixels become the region, moved back to (l,
  // t).
  QImage mask(std::max(r - l, 1), std::max(b - t, 1), QImage::Format_Mono);
  mask.fill(0);
  QPainter p(&mask);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::color1);
  p.drawRoundedRect(QRectF(0, 0, r - l, b - t), w / 2.0, h / 2.0);
  p.end();
  QRegion region(QBitmap::fromImage(mask));
  SetRegion(region.translated(l, t));
  return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  SetRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
  return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  // A null first region is an error; a null second one counts as empty.
  if (!a) return RGN_ERROR;
  const QRegion ra = a->Region();
  const QRegion rb = b ? b->Region() : QRegion();
  switch (mode) {
    case RGN_AND: SetRegion(ra.intersected(rb)); break;
    case RGN_OR: SetRegion(ra.united(rb)); break;
    case RGN_XOR: SetRegion(ra.xored(rb)); break;
    case RGN_DIFF: SetRegion(ra.subtracted(rb)); break;
    case RGN_COPY: SetRegion(ra); break;
    // An unknown mode returns RGN_ERROR and leaves the region unchanged.
    default: return RGN_ERROR;
  }
  if (m_region.isEmpty()) return NULLREGION;
  return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::GetRgnBox(RECT* rc) const {
  const QRect box = m_region.boundingRect();
  // Qt's inclusive bounding box becomes an exclusive one by adding 1 to right and bottom; an empty
  // region yields an empty rectangle.
  if (rc) *rc = box.isEmpty() ? CRect() : CRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
  if (m_region.isEmpty()) return NULLREGION;
  return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::OffsetRgn(int dx, int dy) {
  m_region.translate(dx, dy);
  return m_region.isEmpty() ? NULLREGION : SIMPLEREGION;
}

namespace {

struct StockObjects {
  CBrush white, black, hollow;
  CPen whitePen, blackPen, nullPen;
  CFont guiFont, systemFont;
  // Built once, on the first Stock() call; -11 asks for an 11-pixel character height, 16 for a
  // 16-pixel cell.
  StockObjects() {
    white.CreateSolidBrush(RGB(255, 255, 255));
    black.CreateSolidBrush(RGB(0, 0, 0));
    hollow.CreateHollow();
    whitePen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    nullPen.CreatePen(PS_NULL, 1, RGB(0, 0, 0));
    guiFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    systemFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  }
};

StockObjects& Stock() {
  static StockObjects stock;
  return stock;
}

// The classic light system palette: the program's own skins cover nearly every surface.
COLORREF SysColorValue(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    default: return RGB(240, 240, 240);
  }
}

}  // namespace

CGdiObject* GetStockObject(int index) {
  StockObjects& s = Stock();
  switch (index) {
    case WHITE_BRUSH: return &s.white;
    case BLACK_BRUSH: return &s.black;
    case NULL_BRUSH: return &s.hollow;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    case DEFAULT_GUI_FONT: return &s.guiFont;
    case SYSTEM_FONT: return &s.systemFont;
    // Unknown indices return nullptr; the objects live in static storage, so callers must not
    // delete them.
    default: return nullptr;
  }
}

COLORREF GetSysColor(int index) { return SysColorValue(index); }

CBrush* GetSysColorBrush(int index) {
  // One brush per index is made on first request and kept for the program's life, so the pointer
  // stays valid; unlisted indices still get a grey brush.
  static std::map<int, std::unique_ptr<CBrush>> brushes;
  auto& brush = brushes[index];
  if (!brush) brush = std::make_unique<CBrush>(SysColorValue(index));
  return brush.get();
}
