/*
 * Sets a tooltip's colours from the skin: the panel-top colour behind the skin's text colour, each
 * converted from QColor channels to RGB.
 */
#include "res/DarkTips.h"

#include "res/SkinLook.h"

void SetDarkTipColours(CToolTipCtrl& tip) {
  const QColor back = SkinLook::PanelTop(), text = SkinLook::Text();
  tip.SetTipBkColor(RGB(back.red(), back.green(), back.blue()));
  tip.SetTipTextColor(RGB(text.red(), text.green(), text.blue()));
}
