/*
 * Checks how a frameless popup dialog is tied to its owner's top-level window, and who owns a
 * modal question opened from it. SetUp builds a main window holding a child view, creates the
 * picker dialog from its template with the view as parent, shows it and focuses its button. The
 * tests check the picker's transient parent, its window type and flags, and how
 * AfxGetLastActivePopup follows focus. They then run a modal question through AfxSetModalHook
 * while it is open.
 */
#include "platform/gui/ActivePopup.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Resources.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Template ids for the two dialogs, and the control id of the picker's one button.
constexpr UINT kPicker = 9201, kQuestion = 9202;
constexpr int kSlot = 1201;

// A frameless popup with one button, as the stored-preset picker is, and a captioned question.
const DialogTemplate* Template(UINT id) {
  static const DialogTemplate picker{kPicker, "", "Arial", 8, WS_POPUP, 0, 0, 120, 60,
                                     {{kSlot, "Button", "Slot", BS_PUSHBUTTON, 10, 10, 60, 14}}};
  static const DialogTemplate question{kQuestion, "Question", "Arial", 8, WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                       0, 0, 120, 50, {{IDOK, "Button", "OK", BS_DEFPUSHBUTTON, 10, 20, 50, 14}}};
  // This is the lookup handed to AfxSetResourceTables. Any other id gets null.
  return id == kPicker ? &picker : id == kQuestion ? &question : nullptr;
}

class CPickerDialog : public CDialog {
public:
  int slotClicks = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Only BN_CLICKED from the slot button is counted. Every command still goes on to CDialog.
    if (LOWORD(wParam) == kSlot && HIWORD(wParam) == BN_CLICKED) ++slotClicks;
    return CDialog::OnCommand(wParam, lParam);
  }
};

class PopupOwnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    AfxSetResourceTables(ResourceTables{&Template, {}, {}, {}});
    ASSERT_TRUE(m_main.Create("Main", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(m_view.Create("View", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_main, 1));
    // The picker's parent is the child view, yet its expected transient parent is the main window,
    // the view's top-level window.
    ASSERT_TRUE(m_picker.Create(kPicker, &m_view));
    m_picker.ShowWindow(SW_SHOW);
    m_picker.GetDlgItem(kSlot)->SetFocus();
    // Lets showing and focusing take effect before any test inspects them.
    GuiTest::RunPending();
  }
  void TearDown() override {
    // The modal hook is cleared so that no later DoModal runs this test's lambda.
    AfxSetModalHook({});
    m_main.DestroyWindow();
    AfxSetResourceTables({});
    GuiTest::RunPending();
  }
  static QWindow* TransientParentOf(CWnd& wnd) {
    QWindow* window = wnd.GetWidget()->windowHandle();
    // Null when the widget has no native window.
    return window ? window->transientParent() : nullptr;
  }

  CWnd m_main, m_view;
  CPickerDialog m_picker;
};

TEST_F(PopupOwnerTest, AFramelessPopupStaysAboveItsOwnersWindow) {
  EXPECT_EQ(TransientParentOf(m_picker), m_main.GetWidget()->windowHandle());
  EXPECT_EQ(m_picker.GetWidget()->windowType(), Qt::Dialog) << "a type the window manager keeps above its owner";
  EXPECT_TRUE(m_picker.GetWidget()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(m_main.GetWidget()->windowType(), Qt::Window) << "a window without an owner stays a main window";
  EXPECT_EQ(AfxGetLastActivePopup(&m_main), &m_picker) << "the user is in the popup";
  m_main.SetFocus();
  // Once focus moves into the main window, it becomes its own last active popup.
  EXPECT_EQ(AfxGetLastActivePopup(&m_main), &m_main);
}

// A question asked for the view while the user is in its popup belongs to the popup: it stays above
// it, the popup takes no click while it runs, and the popup is the user's window again afterwards.
TEST_F(PopupOwnerTest, ADialogOpenedFromAPopupBelongsToThePopup) {
  CDialog question(kQuestion, &m_view);
  QWindow* above = nullptr;
  BOOL pickerEnabled = TRUE;
  // The hook runs while the question is modal. It records the question's transient parent and
  // whether the picker is enabled, clicks the picker's button (which must have no effect), then
  // answers OK.
  AfxSetModalHook([&](CDialog& d) {
    above = TransientParentOf(d);
    pickerEnabled = m_picker.IsWindowEnabled();
    GuiTest::Click(&m_picker, kSlot);
    GuiTest::Click(&d, IDOK);
  });
  EXPECT_EQ(question.DoModal(), IDOK);
  EXPECT_EQ(above, m_picker.GetWidget()->windowHandle());
  EXPECT_FALSE(pickerEnabled);
  EXPECT_EQ(m_picker.slotClicks, 0) << "the covered popup took no click";
  EXPECT_TRUE(m_picker.IsWindowEnabled());
  // Afterwards focus must sit inside the picker again.
  EXPECT_EQ(CWnd::GetFocus() ? CWnd::GetFocus()->GetTopLevelParent() : nullptr, &m_picker);
}

}  // namespace
