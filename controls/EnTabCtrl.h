// CEnTabCtrl: the tab control of the main view's page area. Tabs are filled flat or with a vertical
// gradient and get borders and colours by look flags that every CEnTabCtrl shares.
// User-interface thread only.
#pragma once

#include "controls/BaseTabCtrl.h"

inline constexpr DWORD TABLOOK_BORDERS = 1;
inline constexpr DWORD TABLOOK_COLOR = 2;
inline constexpr DWORD TABLOOK_SELECTION = 4;
inline constexpr DWORD TABLOOK_GRADIENT = 8;
inline constexpr DWORD TABLOOK_BACKTABS = 16;

class CEnTabCtrl : public CBaseTabCtrl {
public:
  CEnTabCtrl();
  ~CEnTabCtrl() override = default;

  // Look flags of every CEnTabCtrl: the flags when set is TRUE, else none.
  static void SetLookFlags(BOOL set, DWORD flags);
  static DWORD GetLookFlags() { return s_dwLookFlags; }
  // Each channel scaled and truncated; Darker takes 0 < f < 1, Lighter f > 1 and stops at 255.
  static COLORREF Darker(COLORREF colour, float f);
  static COLORREF Lighter(COLORREF colour, float f);
  // The caption cut with an ellipsis to the width, in the DC's current font.
  static void FitTabText(CDC* dc, CString& text, int width);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void DrawMainBorder(LPDRAWITEMSTRUCT dis) override;
  void DrawTabBorder(LPDRAWITEMSTRUCT dis) override;
  COLORREF GetTabColor(BOOL selected) override;
  COLORREF GetTabTextColor(BOOL selected) override;
  int GetCurrentTab() const { return m_nCurTab; }

protected:
  void PreSubclassWindow() override;

private:
  void FillTab(CDC* dc, const CRect& rect, BOOL selected);

  static DWORD s_dwLookFlags;
  int m_nCurTab = kPlainTab;
  CFont m_tabFont;
};
