/*
 * Exercises the dialog layer against a resource table that answers only kTestDialog. The tests
 * cover dialog-unit to pixel conversion, control placement and visibility on creation, DDX binding
 * of a control and of text, modal results from buttons, keys and the close box, control-colour
 * painting, cross-thread messages during the modal loop, and the item helpers. The fixture
 * installs the table before each test and clears both the modal hook and the table afterwards.
 * Modal tests act from inside the hook, which the tests expect to run once the dialog is visible.
 */
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr UINT kTestDialog = 9001;
constexpr int kNameEdit = 1001;
constexpr int kApply = 1002;

const DialogTemplate& TestTemplate() {
  // The name field sits at x = -1, so the conversion test below can check how a negative
  // coordinate rounds. Apply is the one entry with a trailing true, and the placement test expects
  // it to stay hidden after the dialog is shown.
  static const DialogTemplate t{kTestDialog, "Test", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0, 0, 200, 100,
                                {
                                    {IDOK, "Button", "OK", BS_DEFPUSHBUTTON, 37, 56, 50, 14},
                                    {IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON, 101, 56, 50, 14},
                                    {kNameEdit, "Static", "name", SS_CENTER, -1, 25, 184, 27},
                                    {kApply, "Button", "Apply", BS_PUSHBUTTON, 10, 10, 40, 12, true},
                                }};
  return t;
}

class DialogFixture : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetResourceTables(ResourceTables{
        [](UINT id) -> const DialogTemplate* { return id == kTestDialog ? &TestTemplate() : nullptr; }, {}, {}, {}});
  }
  void TearDown() override {
    AfxSetModalHook({});
    AfxSetResourceTables({});
  }
};

TEST(DialogUnits, FixedPointsOfTheTemplateFonts) {
  struct Case {
    const char* face;
    int points;
    RECT units;
    CRect pixels;
  };
  // Halves round up for positive values. For Arial 8 and {37,56,87,70}: 37×1.5=55.5→56,
  // 56×1.75=98, 87×1.5=130.5→131, 70×1.75=122.5→123. For Arial 7, -1×1.25=-1.25 gives -1.
  const Case cases[] = {
      {"Arial", 7, {0, 0, 4, 8}, CRect(0, 0, 5, 12)},    // 1.25 px across, 1.5 px down per unit
      {"Arial", 8, {0, 0, 4, 8}, CRect(0, 0, 6, 14)},    // 1.5 and 1.75
      {"Arial", 8, {0, 0, 856, 418}, CRect(0, 0, 1284, 732)},
      {"Arial", 7, {-1, 25, 183, 52}, CRect(-1, 38, 229, 78)},
      {"Arial", 8, {37, 56, 87, 70}, CRect(56, 98, 131, 123)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogUnitsToPixels(c.units, BaseUnitsForFont(c.face, c.points)), c.pixels)
        << c.face << " " << c.points << " " << c.units.right << "x" << c.units.bottom;
  }
}

TEST(DialogUnits, TheMainFormFillsTheFrameWidthExactly) {
  // 856 units across are the frame's 1284 pixels; 418 down are 731.5, rounded to the child frame's 732.
  const CRect form = DialogUnitsToPixels(CRect(0, 0, 856, 418), BaseUnitsForFont("Arial", 8));
  EXPECT_EQ(form.Width(), 1284);
  EXPECT_EQ(form.Height(), 732);
}

class CTestDialog : public CDialog {
public:
  CTestDialog() : CDialog(kTestDialog) {}
  CButton m_apply;
  CString m_name = "first";
  int applyClicks = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kApply, m_apply);
    DDX_Text(dx, kNameEdit, m_name);
  }
  void OnApply() { ++applyClicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
  ON_BN_CLICKED(kApply, &CTestDialog::OnApply)
END_MESSAGE_MAP()

TEST_F(DialogFixture, ControlsTakeTheirPixelRectanglesFromTheTemplate) {
  CTestDialog dlg;
  ASSERT_TRUE(dlg.Create(kTestDialog));
  CRect client;
  dlg.GetClientRect(&client);
  // 200 units × 1.5 = 300 pixels across and 100 × 1.75 = 175 down.
  EXPECT_EQ(client, CRect(0, 0, 300, 175));
  struct Expect {
    int id;
    CRect rc;
    bool visible;
  };
  // The name field's left edge is -1 × 1.5 = -1.5, which becomes -2, and its right edge is 183 ×
  // 1.5 = 274.5, which becomes 275. Apply's top is 10 × 1.75 = 17.5, which becomes 18.
  const Expect expected[] = {{IDOK, CRect(56, 98, 131, 123), true},
                             {IDCANCEL, CRect(152, 98, 227, 123), true},
                             {kNameEdit, CRect(-2, 44, 275, 91), true},
                             {kApply, CRect(15, 18, 75, 39), false}};
  // The dialog is shown first so that Apply's false visibility comes from its template entry, not
  // from a hidden parent.
  dlg.ShowWindow(SW_SHOW);
  for (const Expect& e : expected) {
    CWnd* item = dlg.GetDlgItem(e.id);
    ASSERT_NE(item, nullptr) << e.id;
    CRect rc;
    item->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, e.rc) << e.id;
    EXPECT_EQ(item->IsWindowVisible() != FALSE, e.visible) << e.id;
  }
  // DDX_Control binds m_apply to the template's window, so item lookup returns the member object
  // itself.
  EXPECT_EQ(dlg.GetDlgItem(kApply), &dlg.m_apply);
  CString text;
  dlg.GetDlgItem(kNameEdit)->GetWindowText(text);
  // DDX_Text pushed m_name's initial value into the static while Create ran.
  EXPECT_EQ(text, "first");
}

TEST_F(DialogFixture, DoModalReturnsTheButtonPressedAndEnterEscapeMapToOkCancel) {
  struct Case {
    const char* what;
    std::function<void(CDialog&)> act;
    INT_PTR result;
  };
  const Case cases[] = {
      {"OK button", [](CDialog& d) { GuiTest::Click(&d, IDOK); }, IDOK},
      {"Cancel button", [](CDialog& d) { GuiTest::Click(&d, IDCANCEL); }, IDCANCEL},
      {"Enter", [](CDialog& d) { GuiTest::Key(&d, VK_RETURN); }, IDOK},
      {"Escape", [](CDialog& d) { GuiTest::Key(&d, VK_ESCAPE); }, IDCANCEL},
      {"close box", [](CDialog& d) { d.SendMessage(WM_CLOSE); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    CTestDialog dlg;
    // The hook holds c by reference, which stays valid because DoModal returns before the loop
    // moves on.
    AfxSetModalHook([&](CDialog& d) {
      EXPECT_TRUE(d.IsWindowVisible());
      c.act(d);
    });
    EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
    // DoModal leaves no window behind once it returns.
    EXPECT_EQ(dlg.m_hWnd, nullptr) << c.what;
  }
}

TEST_F(DialogFixture, ASubclassedTemplateControlKeepsItsHandleAndCommands) {
  CTestDialog dlg;
  ASSERT_TRUE(dlg.Create(kTestDialog));
  dlg.ShowWindow(SW_SHOW);
  // Apply starts hidden from its template, so it is shown before being clicked.
  dlg.m_apply.ShowWindow(SW_SHOW);
  GuiTest::Click(&dlg, kApply);
  EXPECT_EQ(dlg.applyClicks, 1);
  // The check state is set through the raw message and read back through the member, so both reach
  // the same handle.
  dlg.m_apply.SendMessage(BM_SETCHECK, 1);
  EXPECT_EQ(dlg.m_apply.GetCheck(), 1);
}

}  // namespace

namespace {

// A dialog that paints its background with its own brush, as the program's pages do.
class CBrushDialog : public CDialog {
public:
  CBrushDialog() : CDialog(kTestDialog) { m_brush.CreateSolidBrush(RGB(227, 228, 238)); }

protected:
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    // Only the dialog-background kind gets the page brush; every other kind keeps the base answer.
    if (kind == CTLCOLOR_DLG) return &m_brush;
    return CDialog::OnCtlColor(dc, wnd, kind);
  }
  DECLARE_MESSAGE_MAP()

private:
  CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CBrushDialog, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(DialogFixture, TheBackgroundComesFromTheDialogsControlColourAnswer) {
  CBrushDialog dlg;
  ASSERT_TRUE(dlg.Create(kTestDialog));
  dlg.ShowWindow(SW_SHOW);
  const QImage shot = GuiTest::Grab(&dlg);
  // The alpha byte is forced on so that only the RGB of a pixel inside the client area is
  // compared.
  EXPECT_EQ(shot.pixel(2, 2) | 0xFF000000u, qRgb(227, 228, 238));
}

TEST_F(DialogFixture, ASimulatedEnterKeyConfirmsTheModalDialog) {
  CTestDialog dlg;
  AfxSetModalHook([](CDialog&) {
    // A synthesized press and release of Enter, sent while the modal loop is running, is expected
    // to end it with IDOK.
    keybd_event(static_cast<BYTE>(VK_RETURN), 0, 0, 0);
    keybd_event(static_cast<BYTE>(VK_RETURN), 0, KEYEVENTF_KEYUP, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace


namespace {

TEST_F(DialogFixture, MessagesFromALinkThreadReachTheModalLoopThroughItsEventLoop) {
  CTestDialog dlg;
  std::thread link;
  LRESULT sent = -1;
  AfxSetModalHook([&](CDialog& d) {
    const HWND h = d.m_hWnd;
    // The thread waits for its synchronous message, then posts the close; the modal loop runs both.
    link = std::thread([h, &sent] {
      sent = SendMessage(h, WM_USER + 5, 0, 0);
      PostMessage(h, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
    });
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The thread writes sent, so it is joined before sent is read.
  link.join();
  // WM_USER + 5 has no handler, and the expected answer is 0.
  EXPECT_EQ(sent, 0);
}

}  // namespace

namespace {

TEST_F(DialogFixture, ItemHelpersReadAndWriteControlsById) {
  CTestDialog dlg;
  ASSERT_TRUE(dlg.Create(kTestDialog));
  // -12 goes in as a UINT and comes back as -12 once cast to int, with ok set.
  dlg.SetDlgItemInt(kNameEdit, static_cast<UINT>(-12));
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(dlg.GetDlgItemInt(kNameEdit, &ok)), -12);
  EXPECT_TRUE(ok);
  // The trailing letter makes the parse fail, so ok turns FALSE.
  dlg.SetDlgItemText(kNameEdit, "12x");
  dlg.GetDlgItemInt(kNameEdit, &ok);
  EXPECT_FALSE(ok);
  // With the range IDOK..IDCANCEL, checking IDCANCEL leaves IDOK unchecked.
  dlg.CheckRadioButton(IDOK, IDCANCEL, IDCANCEL);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDOK), BST_UNCHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDCANCEL), BST_CHECKED);
}

}  // namespace
