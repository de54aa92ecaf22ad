/*
 * Checks that a report list keeps working when another object subclasses its header: the list
 * takes its row position from that header's layout answer and still passes the header's notices up
 * to its parent. It also checks that AfxNcHitTest falls back to the client area or nowhere by
 * point when a window gives no answer of its own, and that header items report width, format and a
 * caption cut to the caller's buffer.
 */
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/NcHitTest.h"

#include <gtest/gtest.h>

namespace {

// Records the code of every WM_NOTIFY reaching it before the base handling runs.
class CHeaderNoticeHost : public CWnd {
public:
  std::vector<UINT> codes;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    return CWnd::OnNotify(wParam, lParam, result);
  }
};

// A header that answers the layout with a fixed height.
class CTallHeader : public CHeaderCtrl {
protected:
  // The base layout runs first; only when it succeeds are the header's height and the top of the
  // room left for the rows both set to 33, so the list places its first row at 33.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT r = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    if (message == HDM_LAYOUT && r) {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      layout->pwpos->cy = 33;
      layout->prc->top = 33;
    }
    return r;
  }
};

class CAnswersHitTest : public CWnd {
protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Every hit test gets HTVSCROLL, wherever the point lies.
    return message == WM_NCHITTEST ? HTVSCROLL : CWnd::DefWindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST(ListHeaderTakeover, TheListLaysOutAndPassesOnNoticesOfTheObjectThatTookItsHeaderOver) {
  CHeaderNoticeHost host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 5));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 80);
  list.InsertItem(0, "x");
  CTallHeader tall;
  // After subclassing, the list's GetHeaderCtrl returns the taking object, so its DefWindowProc
  // handles the header's layout.
  ASSERT_TRUE(tall.SubclassWindow(list.GetHeaderCtrl()->m_hWnd));
  EXPECT_EQ(list.GetHeaderCtrl(), &tall);

  // The resize makes the list lay out again: the header follows the new width of 250 and takes
  // CTallHeader's height of 33.
  list.MoveWindow(0, 0, 250, 150);
  CRect rc;
  tall.GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 250, 33));
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.top, 33);

  // x = 80 is the right edge of the 80-wide first column, so the press starts a divider drag and
  // the host hears HDN_BEGINTRACK once.
  GuiTest::Mouse(&tall, WM_LBUTTONDOWN, CPoint(80, 5), MK_LBUTTON);
  GuiTest::Mouse(&tall, WM_LBUTTONUP, CPoint(80, 5));
  EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), HDN_BEGINTRACK), 1);
  host.DestroyWindow();
}

TEST(NcHitTest, AnUnansweredHitTestIsTheClientAreaInsideAndNowhereOutside) {
  CWnd plain;
  CAnswersHitTest answering;
  ASSERT_TRUE(plain.Create("Plain", "", WS_POPUP | WS_VISIBLE, CRect(50, 50, 150, 150), nullptr, 0));
  ASSERT_TRUE(answering.Create("Answers", "", WS_POPUP | WS_VISIBLE, CRect(200, 50, 300, 150), nullptr, 0));
  // plain covers 50..149 on screen: (60,60) is inside and gets HTCLIENT, (160,60) lies outside and
  // gets HTNOWHERE, and a null window also gets HTNOWHERE.
  EXPECT_EQ(AfxNcHitTest(&plain, CPoint(60, 60)), HTCLIENT);
  EXPECT_EQ(AfxNcHitTest(&plain, CPoint(160, 60)), HTNOWHERE);
  EXPECT_EQ(AfxNcHitTest(&answering, CPoint(210, 60)), HTVSCROLL);
  EXPECT_EQ(AfxNcHitTest(nullptr, CPoint(0, 0)), HTNOWHERE);
  plain.DestroyWindow();
  answering.DestroyWindow();
}

TEST(ListHeaderTakeover, HeaderItemsReportWidthCaptionAndAlignment) {
  CWnd host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 5));
  list.InsertColumn(0, "Output", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Level", LVCFMT_CENTER, 120);
  // Four bytes hold three characters and the terminator, so "Level" comes back as "Lev".
  char text[4] = {};
  HDITEM item;
  item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(1, &item));
  EXPECT_EQ(item.cxy, 120);
  EXPECT_EQ(item.fmt, HDF_CENTER);
  EXPECT_STREQ(text, "Lev") << "cut to the buffer";
  // Only columns 0 and 1 exist, so index 2 fails.
  EXPECT_FALSE(list.GetHeaderCtrl()->GetItem(2, &item));
  host.DestroyWindow();
}
