/*
 * Replays table-driven key presses on an edit control and checks the resulting text, selection and
 * clipboard. Each case builds a plain or digits-only edit inside a popup host, sets the start text
 * and byte limit, and puts the caret at the end with nothing selected. It then seeds the
 * clipboard, sends each press through the harness and compares the three results. A separate test
 * finds the pixel column of each chosen character, double-clicks there and checks which word is
 * selected.
 */
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A field that takes digits only, as the program's numeric fields filter their characters.
class CDigitsOnlyEdit : public CEdit {
protected:
  void OnChar(UINT ch, UINT, UINT) {
    // Characters other than digits and backspace never reach Default, so they are dropped. The
    // paste cases expect this filter to apply to pasted text too: "1" plus a pasted "2a3-4" gives
    // "1234".
    if ((ch >= '0' && ch <= '9') || ch == VK_BACK) Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitsOnlyEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

struct Press {
  // A modifier of 0 sends the key on its own.
  UINT modifier;  // 0, VK_CONTROL or VK_SHIFT
  UINT key;
};

struct Case {
  const char* what;
  bool digitsOnly;
  // The limit is passed unchanged to LimitText. In the one case that sets it to 6, the expected
  // text keeps only two of the three pasted characters.
  int byteLimit;
  const char* start;
  std::vector<Press> presses;  // with the caret at the end of the start text
  const char* clipboardBefore;
  const char* text;            // after the presses
  const char* selected;        // the selected text after them
  const char* clipboardAfter;  // null: as before
};

// For Ctrl+X, Shift+Left selects the final "1" of "Preset 1" and the cut leaves "Preset " with "1"
// on the clipboard. A typed {0,'X'} yields "x" because the press loop sends the lower-case
// character.
const Case kCases[] = {
    {"Ctrl+A selects everything", false, 0, "Preset 1", {{VK_CONTROL, 'A'}}, "", "Preset 1", "Preset 1", nullptr},
    {"Ctrl+A then typing replaces it", false, 0, "Preset 1", {{VK_CONTROL, 'A'}, {0, 'X'}}, "", "x", "", nullptr},
    {"Ctrl+C copies the selection", false, 0, "Preset 1", {{VK_CONTROL, 'A'}, {VK_CONTROL, 'C'}}, "old", "Preset 1", "Preset 1", "Preset 1"},
    {"Ctrl+X cuts it", false, 0, "Preset 1", {{VK_SHIFT, VK_LEFT}, {VK_CONTROL, 'X'}}, "old", "Preset ", "", "1"},
    {"Ctrl+V pastes at the caret", false, 0, "Pre", {{VK_CONTROL, 'V'}}, "set 2", "Preset 2", "", nullptr},
    {"Ctrl+V replaces the selection", false, 0, "Preset 1", {{VK_SHIFT, VK_HOME}, {VK_CONTROL, 'V'}}, "Live", "Live", "", nullptr},
    {"a pasted line break is left out", false, 0, "", {{VK_CONTROL, 'V'}}, "A\nB", "AB", "", nullptr},
    {"Ctrl+Z takes the paste back", false, 0, "Pre", {{VK_CONTROL, 'V'}, {VK_CONTROL, 'Z'}}, "set", "Pre", "", nullptr},
    {"Home then typing inserts in front", false, 0, "bc", {{0, VK_HOME}, {0, 'A'}}, "", "abc", "", nullptr},
    {"End after Home returns to the end", false, 0, "ab", {{0, VK_HOME}, {0, VK_END}, {0, 'C'}}, "", "abc", "", nullptr},
    {"Shift+Left selects backwards", false, 0, "abcd", {{VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}}, "", "abcd", "cd", nullptr},
    {"Shift+Right takes a selected character back", false, 0, "abcd",
     {{VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_RIGHT}}, "", "abcd", "d", nullptr},
    {"Shift+Home selects to the start", false, 0, "abcd", {{0, VK_LEFT}, {VK_SHIFT, VK_HOME}}, "", "abcd", "abc", nullptr},
    {"the field's filter refuses pasted letters", true, 0, "1", {{VK_CONTROL, 'V'}}, "2a3-4", "1234", "", nullptr},
    {"a paste the filter refuses whole changes nothing", true, 0, "12", {{VK_CONTROL, 'V'}}, "abc", "12", "", nullptr},
    {"the byte limit stops a paste", false, 6, "ab", {{VK_CONTROL, 'V'}}, "中文字", "ab中文", "", nullptr},
};

class EditKeysTest : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    GuiTest::Init();
    ASSERT_TRUE(m_host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0));
  }
  CWnd m_host;
};

TEST_P(EditKeysTest, KeysEditAsInALinuxTextField) {
  const Case& c = GetParam();
  CEdit plain;
  CDigitsOnlyEdit digits;
  CEdit& edit = c.digitsOnly ? digits : plain;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 195, 25), &m_host, 401));
  edit.SetWindowText(c.start);
  edit.LimitText(c.byteLimit);
  edit.SetFocus();
  // Any selection is cleared first, then the caret moves to the end without selecting, which is
  // where every case's presses begin.
  edit.SetSel(-1, 0);
  edit.LineEdit()->end(false);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboardBefore));
  for (const Press& p : c.presses) {
    // A letter key also carries its lower-case character ('A' + 32 = 'a'); every other key carries
    // none.
    const UINT ch = p.key >= 'A' && p.key <= 'Z' ? p.key + 32 : 0;
    if (p.modifier) GuiTest::KeyWith(&edit, p.modifier, p.key, ch);
    else GuiTest::Key(&edit, p.key, ch);
  }
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(std::string(text.GetString()), c.text);
  EXPECT_EQ(edit.LineEdit()->selectedText().toStdString(), c.selected);
  // A null clipboardAfter means the clipboard should still hold what the case put there before the
  // presses.
  const char* clipboard = c.clipboardAfter ? c.clipboardAfter : c.clipboardBefore;
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), clipboard);
}

// Test names are built from the case index, since the case descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Table, EditKeysTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(EditMouse, ADoubleClickSelectsTheWordUnderThePointer) {
  GuiTest::Init();
  CWnd host;
  ASSERT_TRUE(host.Create("Host", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 60), nullptr, 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 295, 25), &host, 402));
  edit.SetWindowText("Front left  woofer");
  QLineEdit* line = edit.LineEdit();
  struct Hit {
    int charIndex;
    const char* word;
  } const hits[] = {{1, "Front"}, {7, "left"}, {11, "  "}, {15, "woofer"}};
  for (const Hit& h : hits) {
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, 10)) < h.charIndex) ++x;
    const CPoint at(x + 1, 10);
    // The down, up, double-click, up order matches the message order a real double click produces.
    GuiTest::Mouse(&edit, WM_LBUTTONDOWN, at, MK_LBUTTON);
    GuiTest::Mouse(&edit, WM_LBUTTONUP, at);
    GuiTest::Mouse(&edit, WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    GuiTest::Mouse(&edit, WM_LBUTTONUP, at);
    EXPECT_EQ(line->selectedText().toStdString(), h.word) << "at character " << h.charIndex;
  }
}

}  // namespace
