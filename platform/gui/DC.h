// CDC: a device context over an image, keeping the platform's drawing state (pen, brush, font, text
// and background colour and mode, mapping and origins, clip region, binary and raster operations).
// Window device contexts draw into the window's retained surface, which the next paint shows.
// User-interface thread only; a memory device context may be used alone by any one thread.
#pragma once

#include "platform/gui/GdiObjects.h"

#include <QTransform>
#include <memory>
#include <vector>

class CWnd;

// The state behind a device-context handle.
struct DCState {
  QImage* image = nullptr;  // the pixels drawn into
  bool memory = false;      // a memory context: the selected bitmap is its surface
  bool monochrome = false;
  CWnd* window = nullptr;   // a window context: presenting shows the window's surface
  CPen* pen = nullptr;
  CBrush* brush = nullptr;
  CFont* font = nullptr;
  CBitmap* bitmap = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  CPoint windowOrg, viewportOrg;
  CSize windowExt{1, 1}, viewportExt{1, 1};
  bool hasClip = false;
  QRegion clip;  // device coordinates
  CPoint penPos;
  UINT textAlign = 0;
};

struct HDC__ {
  DCState state;
  std::vector<DCState> saved;
  std::unique_ptr<CBitmap> defaultBitmap;  // the 1 x 1 monochrome bitmap of a new memory context
};
using HDC = HDC__*;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr UINT ETO_OPAQUE = 0x2;
inline constexpr UINT ETO_CLIPPED = 0x4;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

class CDC {
public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

  HDC GetSafeHdc() const { return m_hDC; }
  BOOL CreateCompatibleDC(CDC* dc);
  // A context drawing straight into an image the caller owns (printer pages, tests).
  BOOL CreateImageDC(QImage* image, bool printing = false);
  BOOL DeleteDC();
  BOOL Attach(HDC hdc);
  HDC Detach();
  BOOL IsPrinting() const { return m_bPrinting; }
  int GetDeviceCaps(int index) const;

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  int SelectObject(CRgn* region) { return SelectClipRgn(region); }
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const { return m_hDC->state.pen; }
  CBrush* GetCurrentBrush() const { return m_hDC->state.brush; }
  CFont* GetCurrentFont() const { return m_hDC->state.font; }
  CBitmap* GetCurrentBitmap() const { return m_hDC->state.bitmap; }

  COLORREF SetTextColor(COLORREF c);
  COLORREF GetTextColor() const { return m_hDC->state.textColor; }
  COLORREF SetBkColor(COLORREF c);
  COLORREF GetBkColor() const { return m_hDC->state.bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_hDC->state.bkMode; }
  int SetROP2(int mode);
  int GetROP2() const { return m_hDC->state.rop2; }
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return m_hDC->state.stretchMode; }
  UINT SetTextAlign(UINT flags);

  int SetMapMode(int mode);
  int GetMapMode() const { return m_hDC->state.mapMode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const { return m_hDC->state.windowOrg; }
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const { return m_hDC->state.viewportOrg; }
  CPoint OffsetViewportOrg(int dx, int dy);
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize GetWindowExt() const { return m_hDC->state.windowExt; }
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize GetViewportExt() const { return m_hDC->state.viewportExt; }
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rc) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT* rc) const;
  // Logical to device pixels, as the painter applies it.
  QTransform DeviceTransform() const;

  // Clip box in logical units: the clip region's bounds, or the whole surface without one.
  int GetClipBox(RECT* rc) const;
  int SelectClipRgn(CRgn* region);
  int IntersectClipRect(int l, int t, int r, int b);
  int IntersectClipRect(const RECT* rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b);
  int ExcludeClipRect(const RECT* rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int SaveDC();
  BOOL RestoreDC(int saved);

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int count);
  BOOL Polygon(const POINT* points, int count);
  BOOL Rectangle(int l, int t, int r, int b);
  BOOL Rectangle(const RECT* rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h);
  BOOL RoundRect(const RECT* rc, POINT corner) { return RoundRect(rc->left, rc->top, rc->right, rc->bottom, corner.x, corner.y); }
  BOOL Ellipse(int l, int t, int r, int b);
  BOOL Ellipse(const RECT* rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  void FillRect(const RECT* rc, CBrush* brush);
  void FillSolidRect(const RECT* rc, COLORREF c);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
  void FrameRect(const RECT* rc, CBrush* brush);
  void Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  BOOL DrawEdge(RECT* rc, UINT edge, UINT flags);
  void DrawFocusRect(const RECT* rc);
  void InvertRect(const RECT* rc);
  BOOL FillRgn(CRgn* region, CBrush* brush);
  BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h);
  BOOL PaintRgn(CRgn* region) { return FillRgn(region, GetCurrentBrush()); }
  COLORREF SetPixel(int x, int y, COLORREF c);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // Text with the platform's alignment, word-break, ellipsis and prefix flags; returns the text height.
  int DrawText(const CString& text, RECT* rc, UINT format);
  int DrawText(LPCSTR text, int count, RECT* rc, UINT format);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rc, const CString& text, const int* widths = nullptr);
  CSize GetTextExtent(const CString& text) const;
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRIC* tm) const;

  // Block transfers with any ternary raster operation; stretching never smooths.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop);
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop);
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop);

  QImage* Surface() const { return m_hDC ? m_hDC->state.image : nullptr; }
  QFont CurrentQFont() const;
  // Shows what was drawn in a window context (the next paint presents the surface).
  void Present();

protected:
  // Creates a context over a window's surface; the window layer's paint and client contexts use it.
  void AttachWindowSurface(CWnd* wnd, const QRegion* clip);
  bool m_ownsDC = false;

private:
  friend class CDCPainter;
  QRect DeviceRect(int l, int t, int r, int b) const;
};

// Device context of a paint: clipped to the update region, presented when destroyed.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};

class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

protected:
  CWnd* m_pWnd;
};

// Device context of a window's client area outside a paint ("draw now").
class CClientDC : public CDC {
public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

protected:
  CWnd* m_pWnd;
};
using CWindowDC = CClientDC;

// The extent of a text in a font (the stock font when null), measured without a window.
CSize AfxMeasureText(CFont* font, const CString& text);

// Copies the source's pixels into the area (target coordinates) of the target; offset maps target to
// source. Rows run straight through memory: the fast path of plain copies.
void CopyRows(QImage& dst, const QImage& src, const QRegion& area, QPoint offset);
// Sets every pixel of the area of an RGB32 image to the colour.
void FillRegion(QImage& dst, const QRegion& area, const QColor& colour);
