// A host window that counts its erases (so a test sees when a control asks it to repaint the area
// under it), and helpers that find what a control drew in a grab.
#pragma once

#include "SkinControlFixture.h"

#include <functional>

class CPaintCountingPage : public CNoticePage {
public:
  int erases = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The bounding box of the pixels the predicate accepts (empty when none does).
CRect FindPixels(const QImage& image, const std::function<bool(QRgb)>& accept);
CRect FindColour(const QImage& image, COLORREF colour);
// Pixels within the distance (sum over the channels) of the colour: thin text drawn in it.
CRect FindNear(const QImage& image, COLORREF colour, int distance = 60);
// Pixels far from the given background colour: text and lines drawn over it.
CRect FindNot(const QImage& image, COLORREF background);
QRgb Rgb(COLORREF c);

class StaticsTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Paints what is pending and returns the erase count since the last call.
  int TakeErases();
  // The host's picture of the control's area.
  QImage GrabControl(CWnd& control);

  CPaintCountingPage m_page;
};
