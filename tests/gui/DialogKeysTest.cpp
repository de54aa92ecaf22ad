/*
 * Checks keyboard handling in a modal dialog built from an in-memory template: initial focus, Tab
 * and Shift+Tab order, arrows in a radio group, Enter, and the drawn focus mark. The fixture
 * installs a resource lookup that resolves only kKeysDialog to KeysTemplate. Each test presses its
 * keys from the modal hook, which runs once the dialog is up and must end the dialog itself.
 * Focused reads the focused window's control ID, so each step is compared with the template's IDs.
 */
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kKeysDialog = 9101;
constexpr int kLabel = 1101, kName = 1102, kLeft = 1103, kRight = 1104, kHidden = 1105, kLocked = 1106;

// A label, a field, a radio group, OK and Cancel, and a hidden button and a greyed field that the
// keyboard must pass over. The template marks no tab stop on the field, as many of the program's do.
const DialogTemplate& KeysTemplate() {
  // A function-local static built on first call, so the pointer handed to the resource lookup
  // stays valid afterwards.
  static const DialogTemplate t{
      kKeysDialog, "Keys", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 110,
      {
          {kLabel, "Static", "Name", 0, 5, 5, 40, 10},
          {kName, "Edit", "preset", ES_AUTOHSCROLL, 50, 5, 100, 12},
          {kLeft, "Button", "Left to right", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 50, 25, 90, 10},
          {kRight, "Button", "Right to left", BS_AUTORADIOBUTTON, 50, 39, 90, 10},
          {kHidden, "Button", "Hidden", BS_PUSHBUTTON, 150, 25, 40, 14, true},
          {kLocked, "Edit", "", WS_DISABLED, 150, 45, 40, 12},
          {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 37, 80, 50, 14},
          {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 101, 80, 50, 14},
      }};
  return t;
}

class CKeysDialog : public CDialog {
public:
  CKeysDialog() : CDialog(kKeysDialog) {}
  std::vector<int> clicked;

protected:
  // Records clicks on the two radio buttons, then lets CDialog handle every command, which keeps
  // OK and Cancel closing the dialog.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kLeft || LOWORD(wParam) == kRight))
      clicked.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class DialogKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    // Only kKeysDialog resolves; the three other tables are left empty.
    AfxSetResourceTables(ResourceTables{
        [](UINT id) -> const DialogTemplate* { return id == kKeysDialog ? &KeysTemplate() : nullptr; }, {}, {}, {}});
  }
  void TearDown() override {
    // Removes the hook and tables so later tests see neither.
    AfxSetModalHook({});
    AfxSetResourceTables({});
  }
  static int Focused() {
    CWnd* focus = CWnd::GetFocus();
    // Returns 0 when no window has focus.
    return focus ? focus->GetDlgCtrlID() : 0;
  }
};

TEST_F(DialogKeysTest, ADialogOpensWithTheFocusInItsFirstFieldAndItsTextSelected) {
  CKeysDialog dlg;
  int focused = 0, start = -1, end = -1;
  CString typed;
  AfxSetModalHook([&](CDialog& d) {
    // On opening, focus is in kName even though it has no tab stop, and all six characters of
    // "preset" are selected (0..6), so the typed "x" replaces them.
    focused = Focused();
    if (auto* name = dynamic_cast<CEdit*>(d.GetDlgItem(kName))) name->GetSel(start, end);
    GuiTest::Key(&d, 0, 'x');
    d.GetDlgItemText(kName, typed);
    d.EndDialog(IDOK);
  });
  dlg.DoModal();
  EXPECT_EQ(focused, kName);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);
  EXPECT_EQ(typed, "x") << "typing at once replaces the whole text";
}

TEST_F(DialogKeysTest, TabAndShiftTabVisitTheStopsInOrderPassingOverHiddenAndGreyedControls) {
  CKeysDialog dlg;
  std::vector<int> forward, backward;
  // From kName, Tab goes to kLeft, OK and Cancel, then wraps to kName, passing over the hidden
  // button and the disabled field. Shift+Tab walks the same ring back, and landing on a radio
  // button by Tab does not click it.
  AfxSetModalHook([&](CDialog& d) {
    for (int i = 0; i < 4; ++i) {
      GuiTest::Key(&d, VK_TAB);
      forward.push_back(Focused());
    }
    for (int i = 0; i < 4; ++i) {
      GuiTest::KeyWith(&d, VK_SHIFT, VK_TAB);
      backward.push_back(Focused());
    }
    d.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(forward, (std::vector<int>{kLeft, IDOK, IDCANCEL, kName}));
  EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK, kLeft, kName}));
  EXPECT_TRUE(dlg.clicked.empty()) << "Tab chooses no radio button";
}

// The window system sends Shift+Tab as a key of its own (back tab) after the Shift key.
TEST_F(DialogKeysTest, TheKeyboardsShiftTabGoesBack) {
  CKeysDialog dlg;
  int reached = 0;
  AfxSetModalHook([&](CDialog& d) {
    // Starts on Cancel, so one step back reaches OK.
    d.GetDlgItem(IDCANCEL)->SetFocus();
    QWidget* widget = d.GetDlgItem(IDCANCEL)->GetWidget();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(widget, &shift);
    QApplication::sendEvent(widget, &back);
    reached = Focused();
    QApplication::sendEvent(CWnd::GetFocus()->GetWidget(), &shiftUp);
    // Qt keeps the modifiers of the last key pressed; a plain key press puts them back.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(CWnd::GetFocus()->GetWidget(), &plain);
    d.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(reached, IDOK);
}

TEST_F(DialogKeysTest, ArrowsMoveAndChooseWithinARadioGroupAndStayInAField) {
  CKeysDialog dlg;
  std::vector<int> focus;
  std::vector<UINT> leftChecks;
  AfxSetModalHook([&](CDialog& d) {
    // Down in the field keeps focus there. After Tab into the group, Down moves to and checks
    // kRight, Down again wraps to kLeft, and Up returns to kRight. Each choice sends a click.
    GuiTest::Key(&d, VK_DOWN);
    focus.push_back(Focused());
    GuiTest::Key(&d, VK_TAB);
    for (UINT key : {VK_DOWN, VK_DOWN, VK_UP}) {
      GuiTest::Key(&d, key);
      focus.push_back(Focused());
      leftChecks.push_back(d.IsDlgButtonChecked(kLeft));
    }
    d.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(focus, (std::vector<int>{kName, kRight, kLeft, kRight}));
  EXPECT_EQ(leftChecks, (std::vector<UINT>{0, 1, 0}));
  EXPECT_EQ(dlg.clicked, (std::vector<int>{kRight, kLeft, kRight})) << "the dialog hears each choice";
}

TEST_F(DialogKeysTest, TabIntoARadioGroupReachesItsCheckedButton) {
  CKeysDialog dlg;
  int reached = 0;
  AfxSetModalHook([&](CDialog& d) {
    // With kRight checked, Tab from the field enters the group at kRight, not at its first button.
    d.CheckDlgButton(kRight, BST_CHECKED);
    GuiTest::Key(&d, VK_TAB);
    reached = Focused();
    d.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(reached, kRight);
}

TEST_F(DialogKeysTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  struct Case {
    const char* what;
    int tabs;
    INT_PTR result;
  };
  // With no Tab, focus stays in the field, so Enter presses the default OK. Two Tabs reach OK and
  // three reach Cancel, each pressed directly. Enter closes the dialog, so this hook needs no
  // EndDialog.
  for (const Case& c : {Case{"in the field", 0, IDOK}, Case{"on OK", 2, IDOK}, Case{"on Cancel", 3, IDCANCEL}}) {
    CKeysDialog dlg;
    AfxSetModalHook([&](CDialog& d) {
      for (int i = 0; i < c.tabs; ++i) GuiTest::Key(&d, VK_TAB);
      GuiTest::Key(&d, VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
  }
}

TEST_F(DialogKeysTest, TheFocusedButtonShowsItsFocus) {
  CKeysDialog dlg;
  // Created modeless so the buttons can be grabbed as images between focus changes.
  ASSERT_TRUE(dlg.Create(kKeysDialog));
  dlg.ShowWindow(SW_SHOW);
  CWnd* cancel = dlg.GetDlgItem(IDCANCEL);
  CWnd* left = dlg.GetDlgItem(kLeft);
  const QImage cancelBefore = GuiTest::Grab(cancel), leftBefore = GuiTest::Grab(left);
  cancel->SetFocus();
  EXPECT_NE(GuiTest::Grab(cancel), cancelBefore) << "a push button";
  left->SetFocus();
  EXPECT_EQ(GuiTest::Grab(cancel), cancelBefore) << "the mark goes with the focus";
  EXPECT_NE(GuiTest::Grab(left), leftBefore) << "a radio button";
  dlg.DestroyWindow();
}

}  // namespace
