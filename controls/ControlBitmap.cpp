/*
 * Paints a numbered bitmap into a control. PaintControlBitmap sizes the control to the picture,
 * and StretchControlBitmap then stretches the picture into a scratch bitmap and copies it out.
 */
#include "controls/ControlBitmap.h"

UINT PaintControlBitmap(CWnd* control, CDC* dc, UINT id) {
  CBitmap bmp;
  CRect client;
  control->GetClientRect(&client);
  if (id == 0 || !bmp.LoadBitmap(id)) {
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return 0;
  }
  const CSize size = bmp.GetSize();
  // Resizing here changes the window and client sizes, so both are read again before the copy.
  if (client.Width() != size.cx || client.Height() != size.cy)
    control->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  CRect window;
  control->GetWindowRect(&window);
  control->GetClientRect(&client);
  // Stretched to the whole window but copied only as many rows as the client area is high.
  StretchControlBitmap(dc, bmp, window.Width(), window.Height(), client.Height());
  return id;
}

void StretchControlBitmap(CDC* dc, CBitmap& bmp, int width, int height, int copyHeight) {
  const CSize size = bmp.GetSize();
  CDC srcDC, stretchDC;
  srcDC.CreateCompatibleDC(dc);
  stretchDC.CreateCompatibleDC(dc);
  CBitmap stretched;
  stretched.CreateCompatibleBitmap(dc, width, height);
  CBitmap* oldSrc = srcDC.SelectObject(&bmp);
  CBitmap* oldStretch = stretchDC.SelectObject(&stretched);
  stretchDC.SetStretchBltMode(COLORONCOLOR);
  stretchDC.StretchBlt(0, 0, width, height, &srcDC, 0, 0, size.cx, size.cy, SRCCOPY);
  // The copy goes to (0, 0) of the target context, whatever the width and the copied rows.
  dc->BitBlt(0, 0, width, copyHeight, &stretchDC, 0, 0, SRCCOPY);
  stretchDC.SelectObject(oldStretch);
  srcDC.SelectObject(oldSrc);
}
