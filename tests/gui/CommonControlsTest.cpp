/*
 * Tests edit and up-down controls as children of a popup host. The host logs the (id, code)
 * command notices the controls send and the thumb positions of their vertical scroll notices. Keys
 * go in through GuiTest::Key as a virtual-key code plus a character, and Type builds those pairs
 * for a whole string. CDigitsEdit and CRecordingSpin show that a subclass's message map sees typed
 * characters and spin steps before the control acts on them.
 */
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A parent that logs command and scroll notices from its children.
class CHostWnd : public CWnd {
public:
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  std::vector<int> scrolls;

  BOOL CreateTop() { return Create("Host", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0); }

protected:
  // Logs the id and code from wParam, then lets the base class handle the command as usual.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  // Keeps only SB_THUMBPOSITION notices, which carry the spin's new position.
  void OnVScroll(UINT code, UINT pos, CWnd*) {
    if (code == SB_THUMBPOSITION) scrolls.push_back(static_cast<int>(pos));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Accepts only digits and backspace, as the program's filtered edits do.
class CDigitsEdit : public CEdit {
protected:
  // Other characters never reach the edit's own handler, so they never enter the text.
  void OnChar(UINT ch, UINT rep, UINT flags) {
    if (ch == VK_BACK || (ch >= '0' && ch <= '9')) CEdit::OnChar(ch, rep, flags);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

// A spin that records each step it is asked about and can refuse them.
class CRecordingSpin : public CSpinButtonCtrl {
public:
  std::vector<int> deltas;
  bool refuse = false;

protected:
  // Records the step asked for; a nonzero result refuses it and the position stays.
  void OnDeltaPos(NMHDR* nm, LRESULT* result) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(nm)->iDelta);
    *result = refuse ? 1 : 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingSpin, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CRecordingSpin::OnDeltaPos)
END_MESSAGE_MAP()

void Type(CWnd* wnd, const char* keys) {
  // A lowercase letter's key code is its uppercase letter, as Windows letter key codes are. Other
  // characters pass the same value as both key and character.
  for (const char* k = keys; *k; ++k) GuiTest::Key(wnd, static_cast<UINT>(*k >= 'a' && *k <= 'z' ? *k - 32 : *k), static_cast<UINT>(*k));
}

TEST(Edit, TypedCharactersPassTheWindowsOwnCharacterHandlerFirst) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateTop());
  CDigitsEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 301));
  edit.SetFocus();
  // "a" and "-" are dropped, so three digits and a later backspace send EN_CHANGE four times in
  // all.
  Type(&edit, "1a2-3");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "123");
  GuiTest::Key(&edit, VK_BACK, 8);
  edit.GetWindowText(text);
  EXPECT_EQ(text, "12");
  EXPECT_TRUE(edit.GetModify());
  const auto changes = std::count(host.commands.begin(), host.commands.end(), std::make_pair(301u, EN_CHANGE));
  EXPECT_EQ(changes, 4);
}

TEST(Edit, TheLengthLimitCountsGb2312Bytes) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateTop());
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 302));
  // The limit counts bytes: "ab" takes 2, U+4E2D takes 2 more in GB2312, and "c" then has no room.
  edit.LimitText(4);
  edit.SetFocus();
  Type(&edit, "ab");
  GuiTest::Key(&edit, 0, 0x4E2D);  // a Chinese character is two bytes
  Type(&edit, "c");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "ab中");
  // LineLength also counts bytes, 4, not the 3 characters.
  EXPECT_EQ(edit.LineLength(), 4);
}

TEST(Edit, FocusChangesAreReportedAndSetTextShowsInTheEditor) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateTop());
  CEdit first, second;
  ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 303));
  ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(10, 40, 110, 60), &host, 304));
  first.SetFocus();
  host.commands.clear();
  // Clicking the second edit moves focus, sending kill-focus from 303 before set-focus from 304.
  GuiTest::Click(&host, 304);
  EXPECT_EQ(CWnd::GetFocus(), &second);
  EXPECT_EQ(host.commands, (std::vector<std::pair<UINT, UINT>>{{303, EN_KILLFOCUS}, {304, EN_SETFOCUS}}));
  // SetWindowText reaches the underlying QLineEdit even when the edit is read-only; typing does
  // not.
  second.SetWindowText("fixed");
  EXPECT_EQ(second.LineEdit()->text(), QStringLiteral("fixed"));
  Type(&second, "x");
  EXPECT_EQ(second.LineEdit()->text(), QStringLiteral("fixed")) << "read-only";
}

TEST(UpDown, ArrowKeysOfTheBuddyAskTheSpinAndMoveItsPosition) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateTop());
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 305));
  CRecordingSpin spin;
  // UDS_ARROWKEYS lets the buddy's Up and Down keys step the spin, and UDS_SETBUDDYINT writes the
  // position into the buddy's text.
  ASSERT_TRUE(spin.Create(WS_CHILD | UDS_ARROWKEYS | UDS_SETBUDDYINT, CRect(0, 0, 16, 20), &host, 306));
  spin.SetBuddy(&edit);
  spin.SetRange32(0, 2);
  spin.SetPos(1);
  edit.SetFocus();
  // From 1 in 0..2, Up goes to 2. The second Up is still asked with delta 1 but stays at 2, and
  // Down returns to 1. Each step reports a thumb position to the host.
  GuiTest::Key(&edit, VK_UP);
  GuiTest::Key(&edit, VK_UP);
  GuiTest::Key(&edit, VK_DOWN);
  EXPECT_EQ(spin.deltas, (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(spin.GetPos(), 1) << "the second step stopped at the top of the range";
  EXPECT_EQ(host.scrolls, (std::vector<int>{2, 2, 1}));
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "1");
  spin.refuse = true;
  GuiTest::Key(&edit, VK_UP);
  EXPECT_EQ(spin.GetPos(), 1) << "a refused step leaves the position";
}

TEST(UpDown, AHeldArrowRepeatsAfterTheDelay) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateTop());
  CRecordingSpin spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 26, 40), &host, 307));
  spin.SetRange32(0, 100);
  // A press in the upper half steps up once right away.
  GuiTest::Mouse(&spin, WM_LBUTTONDOWN, CPoint(8, 4), MK_LBUTTON);
  EXPECT_EQ(spin.GetPos(), 1);
  GuiTest::AdvanceTimers(CSpinButtonCtrl::kRepeatDelayMs - 1);
  EXPECT_EQ(spin.GetPos(), 1);
  // The first repeat fires at the delay, and two repeat periods add two more: 1 + 3 = 4.
  GuiTest::AdvanceTimers(1 + 2 * CSpinButtonCtrl::kRepeatMs);
  EXPECT_EQ(spin.GetPos(), 4);
  GuiTest::Mouse(&spin, WM_LBUTTONUP, CPoint(8, 4));
  // After release, timers no longer step.
  GuiTest::AdvanceTimers(1000);
  EXPECT_EQ(spin.GetPos(), 4);
  GuiTest::Mouse(&spin, WM_LBUTTONDOWN, CPoint(8, 26), MK_LBUTTON);
  GuiTest::Mouse(&spin, WM_LBUTTONUP, CPoint(8, 26));
  EXPECT_EQ(spin.GetPos(), 3) << "the lower half steps down";
}

}  // namespace
