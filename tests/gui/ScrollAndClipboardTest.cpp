/*
 * Checks two pieces of the window layer. A window's vertical scroll position is clamped to the
 * range less the page, and it is pulled in when the range shrinks. Text put on the clipboard
 * through a data source reads back through a data object until the clipboard is cleared.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/OleData.h"
#include "platform/gui/ScrollInfo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class ScrollWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(wnd.Create("Plain", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  }
  void TearDown() override { wnd.DestroyWindow(); }
  CWnd wnd;
};

}  // namespace

TEST_F(ScrollWindowTest, PositionsStayInsideTheRangeLessThePage) {
  EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 0);
  SCROLLINFO si;
  si.fMask = SIF_PAGE;
  si.nPage = 80;
  wnd.SetScrollInfo(SB_VERT, &si);
  // With a page of 80 over 0 to 399, the highest position is 399 - 80 + 1 = 320, so 500 is kept as
  // 320 and -5 as 0.
  wnd.SetScrollRange(SB_VERT, 0, 399);
  struct Case {
    int asked;
    int kept;
  };
  for (const Case& c : {Case{100, 100}, Case{500, 320}, Case{-5, 0}, Case{320, 320}}) {
    wnd.SetScrollPos(SB_VERT, c.asked);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), c.kept) << c.asked;
  }
  wnd.SetScrollRange(SB_VERT, 0, 100);  // a smaller range pulls the position in
  // The new highest position is 100 - 80 + 1 = 21; the earlier 320 is clamped down to it, and the
  // page set before survives the range change.
  EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 21);
  EXPECT_EQ(wnd.GetScrollPos(SB_HORZ), 0);  // the bars are apart
  SCROLLINFO read;
  read.fMask = SIF_ALL;
  ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &read));
  EXPECT_EQ(read.nMax, 100);
  EXPECT_EQ(read.nPage, 80u);
  EXPECT_EQ(read.nTrackPos, 21);
  // An id that names neither bar is refused.
  EXPECT_FALSE(wnd.GetScrollInfo(7, &read));
}

TEST_F(ScrollWindowTest, KeysHeldAreTheOnesSeenDownAndNotYetUp) {
  // The 0x8000 bit of GetKeyState is the down flag; the injected events set and clear it for Shift
  // alone.
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  keybd_event(VK_SHIFT, 0, 0, 0);
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST(OleData, TextGoesToTheClipboardAndComesBack) {
  auto* source = new COleDataSource;
  source->CacheText("a\tb\nc");
  source->SetClipboard();  // the clipboard takes the source over
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
  EXPECT_EQ(data.GetText(), "a\tb\nc");
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(data.IsDataAvailable(2));
}
