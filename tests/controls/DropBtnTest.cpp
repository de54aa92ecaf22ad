/*
 * Checks the drop button's default look, list sizing and picking. SetUp creates an owner-drawn 120
 * x 24 button and calls Init with empty and null arguments and every colour at kUnset. The tests
 * add rows to its list, open it, and read the drawing, the drop rectangle and the notices.
 */
#include "DropListFixture.h"

#include "controls/DropBtn.h"

namespace {

constexpr int kDropId = 2100;
constexpr int kDropListIndex = 7;
// All bits set; Init gets this for each colour the tests leave to the control's defaults.
constexpr COLORREF kUnset = static_cast<COLORREF>(-1);

class DropBtnTest : public DropListTest {
protected:
  void SetUp() override {
    DropListTest::SetUp();
    ASSERT_TRUE(m_button.Create("Source", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 140, 44), &m_page, kDropId));
    ASSERT_TRUE(m_button.Init("", nullptr, nullptr, kDropListIndex, kUnset, kUnset, kUnset, kUnset, nullptr));
    // Cleared so the notices from creation and Init do not reach a test's Take.
    m_page.notices.clear();
  }

  CDropBtn m_button;
};

TEST_F(DropBtnTest, DefaultsGiveAPinkBoxWithAGreenTriangleAndCaption) {
  LOGFONT lf;
  m_button.GetDrawFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 15);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(m_button.GetArrowColor(), RGB(0, 255, 0));
  const QImage normal = Picture(m_button);
  EXPECT_EQ(normal.pixel(0, 0), Rgb(RGB(0, 0, 0))) << "black frame";
  EXPECT_EQ(normal.pixel(2, 2), Rgb(RGB(255, 217, 205)));
  int green = 0, greenRight = 0;
  for (int y = 0; y < normal.height(); ++y)
    for (int x = 0; x < normal.width(); ++x)
      if (normal.pixel(x, y) == Rgb(RGB(0, 255, 0))) {
        ++green;
        greenRight = std::max(greenRight, x);
      }
  EXPECT_GT(green, 10) << "triangle and caption";
  EXPECT_GT(greenRight, 100) << "the triangle sits at the right";
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(10, 10));
  EXPECT_TRUE(m_button.IsHover());
  EXPECT_EQ(Picture(m_button).pixel(2, 2), Rgb(RGB(233, 229, 255)));
  // A move far outside while the button holds the capture ends the hover and releases the capture.
  GuiTest::Mouse(&m_button, WM_MOUSEMOVE, CPoint(300, 10));
  EXPECT_FALSE(m_button.IsHover()) << "the captured pointer left the button";
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DropBtnTest, EightRowsOfFifteenPixelsStopAtOneHundred) {
  for (int i = 0; i < 8; ++i) m_button.GetList()->AddString("row");
  EXPECT_EQ(m_button.GetList()->GetItemHeight(0), 15);
  m_button.ShowDropList();
  // Eight 15 px rows are 120 px, cut to 100. With the 1 px overlap of the button the list is 101
  // px high, and it is as wide as the button.
  EXPECT_EQ(m_button.GetDropRect().Height(), 101);
  EXPECT_EQ(m_button.GetDropRect().Width(), 120);
}

TEST_F(DropBtnTest, NearTheBottomOfTheScreenTheListStillOpensDownwards) {
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  m_page.MoveWindow(0, work.bottom - 50, 400, 50);
  m_button.GetList()->AddString("row");
  m_button.ShowDropList();
  CRect button;
  m_button.GetWindowRect(&button);
  // Unlike the combo button, this list does not flip: with only 50 px left, it still starts 1 px
  // inside the button's bottom edge.
  EXPECT_EQ(m_button.GetDropRect().top, button.bottom - 1);
}

TEST_F(DropBtnTest, APickIsShownAndPostedWithTheListIndex) {
  for (const char* s : {"AUX1", "AUX2", "AUX3"}) m_button.GetList()->AddString(s);
  GuiTest::Click(&m_page, kDropId);
  ASSERT_TRUE(m_button.GetPopup()->IsWindowVisible());
  CDropList* list = m_button.GetList();
  CRect row;
  list->GetItemRect(1, &row);
  GuiTest::Mouse(list, WM_MOUSEMOVE, row.CenterPoint());
  // The pick happens on the press; no button-up is sent.
  GuiTest::Mouse(list, WM_LBUTTONDOWN, row.CenterPoint(), MK_LBUTTON);
  EXPECT_FALSE(m_button.GetPopup()->IsWindowVisible());
  CString caption;
  m_button.GetWindowText(caption);
  EXPECT_EQ(caption, "AUX2");
  EXPECT_EQ(m_page.Take(WM_COMBO_SELECT), (std::vector<ControlNotice>{{WM_COMBO_SELECT, kDropListIndex, 1}}));
  EXPECT_EQ(list->GetStoredSel(), 1);
}

}  // namespace
