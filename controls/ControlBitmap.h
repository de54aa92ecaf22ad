// Painting a numbered bitmap into an owner-drawn control. User-interface thread only.
#pragma once

#include "platform/gui/Wnd.h"

// The control takes the picture's size and the picture is copied in stretched to the window
// (COLORONCOLOR); id 0 or a missing picture fills the client area with the button face instead.
// Returns the id shown, 0 for none.
UINT PaintControlBitmap(CWnd* control, CDC* dc, UINT id);

// Copies the bitmap stretched to width x height (COLORONCOLOR) into the context at (0, 0), the
// first copyHeight rows of it.
void StretchControlBitmap(CDC* dc, CBitmap& bmp, int width, int height, int copyHeight);
