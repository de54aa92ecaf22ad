// CColorMenu: a menu whose owner-drawn items are flat bars: blue-grey with a dark blue frame while
// highlighted, the menu colour otherwise. User-interface thread only.
#pragma once

#include "platform/gui/Menu.h"

class CColorMenu : public CMenu {
public:
  CColorMenu() = default;
  ~CColorMenu() override = default;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // Every owner-drawn item is 150 px wide and one menu bar high.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
};
