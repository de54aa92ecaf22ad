// CSLamp: a level meter of twelve lamps in a row, nine green, then yellow, orange and red, lit from
// a flag word. User-interface thread only.
#pragma once

#include "platform/gui/Controls.h"

class CSLamp : public CStatic {
public:
  static constexpr int kLamps = 12;

  CSLamp();
  ~CSLamp() override;

  // Sizes the lamps from the client area; the host calls it once before the first paint.
  void Layout();
  // Low four bits: lamps 0 to n-1 of the nine green ones lit (n above 9 keeps them); bits 0x40, 0x20,
  // 0x10: lamps 9, 10, 11. Draws only when a lamp changed.
  void SetLevel(int flags);
  // Every lamp off, drawn at once.
  void Clear();

  bool IsLit(int lamp) const { return m_abLit[lamp] != 0; }
  int GetLampWidth() const { return m_nLampWidth; }
  // How often the lamps were drawn, so tests see a change that draws nothing.
  int GetDrawCount() const { return m_nDrawCount; }

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  void Draw(CDC& dc);
  void DrawNow();

  CRect m_rcLamp;
  CRect m_rcClient;
  int m_nLampWidth = 0;
  int m_nLampHeight = 0;
  BYTE m_abLit[kLamps];
  BYTE m_abShown[kLamps];
  int m_bDirty = 1;
  int m_nDrawCount = 0;
};
