/*
 * Drives the combo-style button through its drop list. The fixture creates the button on the test
 * page, gives it the 120 x 22 test pictures and a list of rows. The tests then feed mouse, wheel
 * and key input and check the caption, the current and stored selection, where the popup opens,
 * and the WM_COMBO_SELECT and WM_CTRL_HOVER notices the page collects. Notices are cleared after
 * setup and read with Take, so each check sees only what its own input caused. One test writes a
 * global flag, which TearDown puts back to 0.
 */
#include "DropListFixture.h"

#include "controls/ComBoxBtn.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "platform/gui/InputRouter.h"

#include <random>

namespace {

constexpr int kComboId = 4001;
// Passed to CreateDropList and expected back as the wParam of every WM_COMBO_SELECT the button
// posts.
constexpr int kComboListIndex = 1102;

class ComBoxBtnTest : public DropListTest {
protected:
  // The default 60 x 20 rectangle is smaller than the test picture, so a later size check shows
  // that the picture set the size, not this rectangle.
  void Make(int id = kComboId, CRect rc = CRect(20, 20, 80, 40), DWORD style = BS_PUSHBUTTON) {
    ASSERT_TRUE(m_combo.Create("", WS_CHILD | WS_VISIBLE | style, rc, &m_page, id));
  }
  void MakeWithRows(std::initializer_list<const char*> rows, int id = kComboId) {
    Make(id);
    m_combo.SetBitmaps(IDB_TEST_COMBO, IDB_TEST_COMBO_HOVER);
    ASSERT_TRUE(m_combo.CreateDropList(&m_page, kComboListIndex));
    m_combo.ResetContent();
    for (const char* r : rows) m_combo.AddString(r);
    m_combo.EnableHoverNotify(TRUE);
    // Cleared last, so the notices caused by the setup calls above never reach a test's Take.
    m_page.notices.clear();
  }
  CString Caption() {
    CString text;
    m_combo.GetWindowText(text);
    return text;
  }
  CPoint RowCentre(int row) {
    CRect rc;
    m_combo.GetList()->GetItemRect(row, &rc);
    return rc.CenterPoint();
  }
  void TearDown() override {
    // g_nFlag is global and the colour test sets FLAG_SRC_COLOUR, so it is reset here before
    // another test can read it.
    g_nFlag[FLAG_SRC_COLOUR] = 0;
    DropListTest::TearDown();
  }

  CComBoxBtn m_combo;
};

TEST_F(ComBoxBtnTest, TheStyleDecidesWhoDrawsTheButton) {
  struct Case {
    DWORD style;
    int mode;
  };
  // An owner-drawn form button (the view's input-source list) draws its own face: its low style
  // bits must not read as a check box, which would leave the control invisible.
  const Case cases[] = {{BS_PUSHBUTTON, CComBoxBtn::DRAW_OWNER},
                        {BS_OWNERDRAW, CComBoxBtn::DRAW_OWNER},
                        {BS_AUTOCHECKBOX, CComBoxBtn::DRAW_FRAMEWORK},
                        {BS_AUTORADIOBUTTON, CComBoxBtn::DRAW_RADIO}};
  for (const Case& c : cases) {
    CButton templateButton;
    ASSERT_TRUE(templateButton.Create("", WS_CHILD | c.style, CRect(0, 0, 20, 10), &m_page, 3000));
    CComBoxBtn combo;
    // Subclassing an already created button makes the control choose its draw mode from the style
    // that button was created with.
    ASSERT_TRUE(combo.SubclassWindow(templateButton.m_hWnd));
    EXPECT_EQ(combo.GetDrawMode(), c.mode) << c.style;
    if (c.mode == CComBoxBtn::DRAW_OWNER) {
      EXPECT_EQ(combo.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    }
    combo.DestroyWindow();
  }
}

TEST_F(ComBoxBtnTest, TheButtonTakesTheSizeOfItsPictureAndTheListItsWidth) {
  MakeWithRows({"Ms", "Cm", "Inch"});
  CRect rc;
  m_combo.GetClientRect(&rc);
  // Created 60 x 20, the client area is now 120 x 22, the size of IDB_TEST_COMBO.
  EXPECT_EQ(rc, CRect(0, 0, 120, 22));
  EXPECT_EQ(m_combo.GetList()->GetItemHeight(0), 14) << "rows as tall as the 14-px caption font";
  m_combo.ShowDropList();
  EXPECT_EQ(m_combo.GetDropRect().Width(), 120);
}

TEST_F(ComBoxBtnTest, SetCurSelKeepsTheIndexWithinTheRowsAndPostsNothing) {
  MakeWithRows({"12dB/Oct", "18dB/Oct", "24dB/Oct", "48dB/Oct"});
  m_combo.GetList()->SetStoredSel(2);
  // Each pair is the asked index and the expected row: -5 clamps to the first row 0, 99 clamps to
  // the last row 3, and 1 is kept.
  const std::pair<int, int> cases[] = {{-5, 0}, {99, 3}, {1, 1}};
  for (const auto& [asked, row] : cases) {
    m_combo.SetCurSel(asked);
    EXPECT_EQ(m_combo.GetCurSel(), row) << asked;
    CString text;
    m_combo.GetList()->GetText(row, text);
    EXPECT_EQ(Caption(), text);
  }
  // Runs pending work first, so a posted notice would already have reached the page when Take
  // checks.
  GuiTest::RunPending();
  EXPECT_TRUE(m_page.Take(WM_COMBO_SELECT).empty());
  EXPECT_EQ(m_combo.GetList()->GetStoredSel(), 2) << "the stored selection is left alone";
  EXPECT_EQ(m_combo.GetCount(), 4);
}

TEST_F(ComBoxBtnTest, TheWheelStepsOneRowPerWholeNotchAndPostsEvenAtTheEnds) {
  MakeWithRows({"Ms", "Cm", "Inch"});
  m_combo.SetCurSel(0);
  struct Step {
    int delta;
    int row;
    bool posted;
  };
  // A positive delta moves up a row and a negative one moves down. Deltas add up until they make a
  // whole notch of 120, and a step blocked by the first or last row still posts. For example, -60
  // then -60: the first leaves row 1 and posts nothing, the second reaches -120 and moves to row
  // 2.
  const Step steps[] = {
      {+120, 0, true},  // away from the user on the first row: stays, still posts
      {-120, 1, true},  // towards the user: next row
      {-60, 1, false},  {-60, 2, true},   // two half notches make one step
      {+60, 2, false},  {-60, 2, false},  // half up then half down make none
      {-120, 2, true},  // last row
  };
  for (const Step& s : steps) {
    GuiTest::Wheel(&m_combo, s.delta);
    EXPECT_EQ(m_combo.GetCurSel(), s.row) << s.delta;
    const auto posted = m_page.Take(WM_COMBO_SELECT);
    const std::vector<ControlNotice> expected =
        s.posted ? std::vector<ControlNotice>{{WM_COMBO_SELECT, kComboListIndex, s.row}} : std::vector<ControlNotice>{};
    EXPECT_EQ(posted, expected) << s.delta;
  }
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible()) << "the wheel never opens the list";
  // Wheel steps post notices but leave the stored selection at 0.
  EXPECT_EQ(m_combo.GetList()->GetStoredSel(), 0);
}

TEST_F(ComBoxBtnTest, AnEmptyListIgnoresTheWheelAndSetCurSel) {
  MakeWithRows({});
  m_combo.SetWindowText("None");
  // With no rows, neither SetCurSel nor the wheel changes the caption set by SetWindowText, and
  // nothing is posted.
  m_combo.SetCurSel(2);
  GuiTest::Wheel(&m_combo, -120);
  EXPECT_EQ(Caption(), "None");
  EXPECT_TRUE(m_page.Take(WM_COMBO_SELECT).empty());
}

TEST_F(ComBoxBtnTest, TheListIsAsTallAsItsRowsUpToTheMaximum) {
  MakeWithRows({"a", "b", "c", "d"});
  m_combo.ShowDropList();
  CRect button;
  m_combo.GetWindowRect(&button);
  // Four 14 px rows give 56 px. The list starts 1 px inside the button's bottom edge, so it is 57
  // px high and as wide as the 120 px button.
  EXPECT_EQ(m_combo.GetDropRect(), CRect(button.left, button.bottom - 1, button.left + 120, button.bottom + 56));
  EXPECT_TRUE(m_combo.GetPopup()->IsWindowVisible());
  CRect popup;
  m_combo.GetPopup()->GetWindowRect(&popup);
  EXPECT_EQ(popup, m_combo.GetDropRect());
  m_combo.GetPopup()->ShowWindow(SW_HIDE);
  // Six more rows make ten, 140 px of rows, more than the 130 px the list may take.
  for (const char* r : {"e", "f", "g", "h", "i", "j"}) m_combo.AddString(r);
  m_combo.ShowDropList();
  EXPECT_EQ(m_combo.GetDropRect().Height(), 131) << "ten rows stop at 130 px under the button's last row";
  m_combo.GetPopup()->ShowWindow(SW_HIDE);
  m_combo.ResetContent();
  m_combo.ShowDropList();
  EXPECT_EQ(m_combo.GetDropRect().Height(), 131) << "an empty list opens at the maximum";
}

TEST_F(ComBoxBtnTest, NearTheBottomOfTheWorkAreaTheListOpensAbove) {
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // The page is moved into the last 60 px of the work area, which leaves no room for the 57 px
  // list below the button.
  m_page.MoveWindow(0, work.bottom - 60, 400, 60);
  MakeWithRows({"a", "b", "c", "d"});
  m_combo.ShowDropList();
  CRect button;
  m_combo.GetWindowRect(&button);
  // Opened above, the list's bottom is the button's top, and its height is only the 56 px of the
  // rows, with no overlap.
  EXPECT_EQ(m_combo.GetDropRect(), CRect(button.left, button.top - 56, button.left + 120, button.top));
}

TEST_F(ComBoxBtnTest, APickBecomesTheCaptionIsPostedAndStored) {
  MakeWithRows({"Ms", "Cm", "Inch"});
  m_combo.SetCurSel(0);
  GuiTest::Click(&m_page, kComboId);
  ASSERT_TRUE(m_combo.GetPopup()->IsWindowVisible());
  CDropList* list = m_combo.GetList();
  GuiTest::Mouse(list, WM_MOUSEMOVE, RowCentre(2));
  GuiTest::Mouse(list, WM_LBUTTONDOWN, RowCentre(2), MK_LBUTTON);
  GuiTest::Mouse(list, WM_LBUTTONUP, RowCentre(2));
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible());
  EXPECT_EQ(Caption(), "Inch");
  EXPECT_TRUE(m_combo.IsHover()) << "keeps the hover look until the pointer leaves";
  EXPECT_EQ(m_page.Take(WM_COMBO_SELECT), (std::vector<ControlNotice>{{WM_COMBO_SELECT, kComboListIndex, 2}}));
  // A pick, unlike SetCurSel and the wheel, also updates the list's stored selection.
  EXPECT_EQ(list->GetStoredSel(), 2);
}

// Opened by a click, the list has the keyboard at once, with the pointer anywhere.
TEST_F(ComBoxBtnTest, TheOpenedListIsChosenFromAndDismissedByKeys) {
  MakeWithRows({"Ms", "Cm", "Inch"});
  m_combo.SetCurSel(0);
  GuiTest::Click(&m_page, kComboId);
  // The pointer is moved off the list, so only the keys can change the highlight.
  GuiTest::PointerAway(&m_page);
  EXPECT_EQ(CWnd::GetFocus(), m_combo.GetList());
  GuiTest::Key(nullptr, VK_DOWN);
  GuiTest::Key(nullptr, VK_DOWN);
  EXPECT_TRUE(m_combo.GetPopup()->IsWindowVisible()) << "the arrows only move the highlight";
  GuiTest::Key(nullptr, VK_RETURN);
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible());
  EXPECT_EQ(Caption(), "Inch");
  EXPECT_EQ(m_page.Take(WM_COMBO_SELECT), (std::vector<ControlNotice>{{WM_COMBO_SELECT, kComboListIndex, 2}}));

  GuiTest::Click(&m_page, kComboId);
  GuiTest::PointerAway(&m_page);
  GuiTest::Key(nullptr, VK_HOME);
  // Home moves the highlight, yet Escape closes the list without a pick, so the caption stays
  // Inch.
  GuiTest::Key(nullptr, VK_ESCAPE);
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible());
  EXPECT_EQ(Caption(), "Inch") << "Escape picks nothing";
  EXPECT_TRUE(m_page.Take(WM_COMBO_SELECT).empty());
}

// Down and Return pressed at once after the click that opened the list, before the list took the
// keyboard, while the window system repeats the place of a pointer resting on another row: Return
// always picks the row the keys highlighted, whatever ran in between.
TEST_F(ComBoxBtnTest, ReturnPicksTheRowTheKeysHighlightedHoweverInputInterleaves) {
  MakeWithRows({"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"});
  // Eight 14 px rows are 112 px, under the 130 px cap, so every row is visible for the resting
  // pointer to sit on.
  constexpr int kRows = 8;
  CDropList* list = m_combo.GetList();
  CRect button;
  m_combo.GetClientRect(&button);
  // A fixed seed makes the 300 rounds the same on every run, so a failing round can be replayed by
  // its number.
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    const int start = static_cast<int>(random() % kRows);
    const int resting = static_cast<int>(random() % kRows);
    const int downs = 1 + static_cast<int>(random() % 3);
    const bool settle = random() % 2 == 0;
    m_combo.SetCurSel(start);
    // The stored row is set to start as well, because the opening list's highlight is expected to
    // begin at start.
    list->SetStoredSel(start);
    // The pointer rests where row `resting` of the list is about to open.
    GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(button.CenterPoint().x, button.bottom + 6 + 14 * resting));
    InputRouter::Mouse(&m_combo, WM_LBUTTONDOWN, button.CenterPoint(), MK_LBUTTON);
    InputRouter::Mouse(&m_combo, WM_LBUTTONUP, button.CenterPoint(), 0);
    ASSERT_TRUE(m_combo.GetPopup()->IsWindowVisible()) << round;
    // Half the rounds run pending work here; the others go straight on to the keys.
    if (settle) GuiTest::RunPending();
    CPoint rest;
    GetCursorPos(&rest);
    // The pointer's position in list coordinates. It is replayed as a move after each Down,
    // standing for the window system repeating where the resting pointer is.
    list->ScreenToClient(&rest);
    int expected = start;
    for (int k = 0; k < downs; ++k) {
      InputRouter::Key(nullptr, WM_KEYDOWN, VK_DOWN, 0);
      InputRouter::Key(nullptr, WM_KEYUP, VK_DOWN, 0);
      // Down stops on the last row: from row 6, three presses expect rows 7, 7 and 7.
      expected = std::min(expected + 1, kRows - 1);
      InputRouter::Mouse(list, WM_MOUSEMOVE, rest, 0);
    }
    EXPECT_EQ(list->GetCurSel(), expected) << "round " << round;
    InputRouter::Key(nullptr, WM_KEYDOWN, VK_RETURN, 0);
    InputRouter::Key(nullptr, WM_KEYUP, VK_RETURN, 0);
    GuiTest::RunPending();
    EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible()) << "round " << round;
    EXPECT_EQ(m_page.Take(WM_COMBO_SELECT),
              (std::vector<ControlNotice>{{WM_COMBO_SELECT, kComboListIndex, static_cast<LPARAM>(expected)}}))
        << "round " << round << ": from " << start << ", " << downs << " down, pointer on " << resting;
    GuiTest::PointerAway(&m_page);
  }
}

TEST_F(ComBoxBtnTest, AClickOnTheOpenButtonClosesTheList) {
  MakeWithRows({"Ms", "Cm"});
  GuiTest::Click(&m_page, kComboId);
  ASSERT_TRUE(m_combo.GetPopup()->IsWindowVisible());
  GuiTest::Click(&m_page, kComboId);
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible());
  GuiTest::Click(&m_page, kComboId);
  EXPECT_TRUE(m_combo.GetPopup()->IsWindowVisible()) << "and the next click opens it again";
}

TEST_F(ComBoxBtnTest, ClosedWithoutAPickTheListKeepsTheLastRowPassedOver) {
  MakeWithRows({"a", "b", "c", "d"});
  m_combo.SetCurSel(1);
  GuiTest::Click(&m_page, kComboId);
  GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(5, 5));
  CDropList* list = m_combo.GetList();
  EXPECT_EQ(CWnd::GetFocus(), list) << "moving over the open button gives the list the focus";
  GuiTest::Mouse(list, WM_MOUSEMOVE, RowCentre(3));
  // A press on the page far from the list closes it. Row 3, only passed over, becomes the current
  // selection but not the caption.
  GuiTest::Mouse(&m_page, WM_LBUTTONDOWN, CPoint(390, 290), MK_LBUTTON);
  EXPECT_FALSE(m_combo.GetPopup()->IsWindowVisible()) << "a click elsewhere closes the list";
  EXPECT_EQ(m_combo.GetCurSel(), 3);
  EXPECT_EQ(Caption(), "b");
  m_page.notices.clear();
  // +120 steps up from row 3 to row 2, not from the caption's row 1.
  GuiTest::Wheel(&m_combo, +120);
  EXPECT_EQ(m_combo.GetCurSel(), 2) << "the wheel starts from the row passed over";
}

TEST_F(ComBoxBtnTest, HoverNoticesTellWhetherTheListIsOpen) {
  MakeWithRows({"a", "b"});
  GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(4, 4));
  // With the list closed, the notice carries 0 in wParam and the control id in lParam; with it
  // open, wParam is -1.
  EXPECT_EQ(m_page.Take(WM_CTRL_HOVER), (std::vector<ControlNotice>{{WM_CTRL_HOVER, 0, kComboId}}));
  GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(4, 4));
  EXPECT_TRUE(m_page.Take(WM_CTRL_HOVER).empty()) << "the same point again";
  m_combo.ShowDropList();
  GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(6, 4));
  EXPECT_EQ(m_page.Take(WM_CTRL_HOVER),
            (std::vector<ControlNotice>{{WM_CTRL_HOVER, static_cast<WPARAM>(-1), kComboId}}));
  m_combo.GetPopup()->ShowWindow(SW_HIDE);
  m_combo.SetFocus();
  GuiTest::Mouse(&m_combo, WM_MOUSEMOVE, CPoint(8, 4));
  EXPECT_TRUE(m_page.Take(WM_CTRL_HOVER).empty()) << "none while the button has the focus";
}

TEST_F(ComBoxBtnTest, PictureAndCaptionColourFollowTheState) {
  struct Case {
    int id;
    int srcFlag;
    BOOL alt, hover, disabled;
    UINT bitmap;
    COLORREF colour;
  };
  // Traced through the rows: the alternate colour turns the caption red, and the source flag does
  // so only for IDC_ALT_SOURCE_LIST. Hover shows the hover picture with a white caption over both.
  // Disabled shows no picture, a grey caption and the button face.
  const Case cases[] = {
      {kComboId, 0, 0, 0, 0, IDB_TEST_COMBO, RGB(255, 255, 255)},
      {kComboId, 0, 0, 1, 0, IDB_TEST_COMBO_HOVER, RGB(255, 255, 255)},
      {kComboId, 0, 1, 0, 0, IDB_TEST_COMBO, RGB(255, 0, 0)},
      {kComboId, 1, 0, 0, 0, IDB_TEST_COMBO, RGB(255, 255, 255)},
      {IDC_ALT_SOURCE_LIST, 1, 0, 0, 0, IDB_TEST_COMBO, RGB(255, 0, 0)},
      {IDC_ALT_SOURCE_LIST, 1, 0, 1, 0, IDB_TEST_COMBO_HOVER, RGB(255, 255, 255)},
      {IDC_ALT_SOURCE_LIST, 1, 0, 0, 1, 0, RGB(155, 155, 155)},
      {kComboId, 0, 0, 1, 1, 0, RGB(155, 155, 155)},
  };
  for (const Case& c : cases) {
    CComBoxBtn combo;
    ASSERT_TRUE(combo.Create("Hi.Level", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &m_page, c.id));
    combo.SetBitmaps(IDB_TEST_COMBO, IDB_TEST_COMBO_HOVER);
    g_nFlag[FLAG_SRC_COLOUR] = c.srcFlag;
    combo.SetAltColor(c.alt);
    combo.SetHover(c.hover);
    combo.EnableWindow(!c.disabled);
    combo.Invalidate();
    // Invalidate followed by UpdateWindow forces a paint now, so the shown bitmap and caption
    // colour reflect this case's settings.
    combo.UpdateWindow();
    EXPECT_EQ(combo.GetShownBitmap(), c.bitmap) << c.id << " " << c.srcFlag << c.alt << c.hover << c.disabled;
    EXPECT_EQ(combo.GetShownTextColor(), c.colour) << c.id << " " << c.srcFlag << c.alt << c.hover << c.disabled;
    if (c.bitmap == 0) {
      EXPECT_EQ(Picture(combo).pixel(1, 1), Rgb(GetSysColor(COLOR_BTNFACE)));
    }
    combo.DestroyWindow();
  }
}

TEST_F(ComBoxBtnTest, TheCaptionIsDrawnLeftOfTheArrow) {
  MakeWithRows({"Inch"});
  m_combo.SetCurSel(0);
  const QImage image = Picture(m_combo);
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != TEST_COMBO_RGB) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0) << "caption drawn";
  EXPECT_GE(left, 5);
  EXPECT_LT(right, 100) << "the 20 px on the right are the picture's arrow";
}

}  // namespace
