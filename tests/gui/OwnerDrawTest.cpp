/*
 * Tests owner-drawn and self-coloured controls in the way the skinned controls use them.
 * CStateButton records the ODS_SELECTED bit of each DrawItem call and paints green while hovered,
 * blue otherwise. The first mouse move of a hover sets hovering, asks for a leave notice and
 * repaints; the leave clears hovering and repaints again. CColouredEdit answers its reflected
 * control-colour message with a text colour and its own brush, and the test reads both back from
 * the underlying QLineEdit's palette.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestHarness.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// An owner-drawn button in the way the skinned buttons work: it paints by state and tracks hover.
class CStateButton : public CButton {
public:
  std::vector<UINT> states;
  bool hovering = false;

  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // Stores either ODS_SELECTED or 0, so the pressed and released draws compare directly with
    // those values.
    states.push_back(dis->itemState & ODS_SELECTED);
    dis->pDC->FillSolidRect(&dis->rcItem, hovering ? RGB(0, 255, 0) : RGB(0, 0, 255));
  }

protected:
  void OnMouseMove(UINT flags, CPoint point) {
    // Tracking starts only on the first move of a hover, so one leave notice is requested for each
    // entry.
    if (!hovering) {
      hovering = true;
      TRACKMOUSEEVENT tme;
      tme.dwFlags = TME_LEAVE;
      tme.hwndTrack = m_hWnd;
      TrackMouseEvent(&tme);
      Invalidate();
    }
    CButton::OnMouseMove(flags, point);
  }
  void OnMouseLeave() {
    hovering = false;
    Invalidate();
  }
  BOOL OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(LoadStandardCursor(IDC_HAND));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStateButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

// An edit that chooses its own colours through the reflected control-colour message.
class CColouredEdit : public CEdit {
public:
  CColouredEdit() { m_brush.CreateSolidBrush(RGB(20, 30, 40)); }

protected:
  HBRUSH CtlColor(CDC* dc, UINT) {
    dc->SetTextColor(RGB(250, 200, 0));
    // The brush is a member created in the constructor, so it lasts as long as the edit.
    return &m_brush;
  }
  DECLARE_MESSAGE_MAP()

private:
  CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CColouredEdit, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(OwnerDraw, AButtonDrawsItsPressedStateAndItsHoverLookUntilThePointerLeaves) {
  CWnd page;
  ASSERT_TRUE(page.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CStateButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &page, 2825));
  GuiTest::Mouse(&button, WM_MOUSEMOVE, CPoint(5, 5));
  EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_HAND));
  EXPECT_EQ(GuiTest::Grab(&page).pixel(20, 20) | 0xFF000000u, qRgb(0, 255, 0));
  // Clearing drops the hover draws, so only the draws caused by the press and the release are
  // checked.
  button.states.clear();
  GuiTest::Mouse(&button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
  // Each UpdateWindow paints at once, so the pressed and released states are drawn as separate
  // calls.
  button.UpdateWindow();
  GuiTest::Mouse(&button, WM_LBUTTONUP, CPoint(5, 5));
  button.UpdateWindow();
  EXPECT_EQ(button.states, (std::vector<UINT>{ODS_SELECTED, 0}));
  // A move on the page outside the button produces the leave, which clears hovering and repaints
  // the button blue.
  GuiTest::Mouse(&page, WM_MOUSEMOVE, CPoint(150, 80));
  EXPECT_FALSE(button.hovering);
  EXPECT_EQ(GuiTest::Grab(&page).pixel(20, 20) | 0xFF000000u, qRgb(0, 0, 255));
}

TEST(OwnerDraw, AnEditTakesTheColoursItsReflectedHandlerChooses) {
  CWnd page;
  ASSERT_TRUE(page.Create("Page", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CColouredEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &page, 2812));
  edit.SetWindowText("-12dB");
  GuiTest::Grab(&page);
  const QPalette pal = edit.LineEdit()->palette();
  EXPECT_EQ(pal.color(QPalette::Text), QColor(250, 200, 0));
  EXPECT_EQ(pal.color(QPalette::Base), QColor(20, 30, 40));
}

}  // namespace
