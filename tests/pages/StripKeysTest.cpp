// The keys both kinds of strip share, pressed through the window layer with the focus in a field of the
// strip: copy and paste with Ctrl, and Enter, Escape and Tab kept from the dialog manager.
#include "pages/OutRoute_Dlg.h"
#include "pages/RouteMixCom.h"
#include "res/ResourcePages.h"
#include "res/ResourceStrips.h"
#include "tests/pages/PageFixture.h"

#include "platform/gui/Edit.h"

namespace {

// Control id of the edit field that SetUp places inside the strip.
constexpr UINT kFieldId = 4100;

// The strip with the copy and paste notices it posts to itself recorded (and not acted on).
template <class Strip>
class CKeyRecordingStrip : public Strip {
public:
  std::vector<UINT> posted;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Every other message goes to the strip unchanged, so all key handling under test is the
    // strip's own.
    if (message != WM_STRIP_COPY && message != WM_STRIP_PASTE) return Strip::WindowProc(message, wParam, lParam);
    posted.push_back(message);
    return 0;
  }
};

// Picks the dialog template each strip kind is created from, so one fixture serves both kinds.
template <class Strip>
UINT TemplateOf();
template <>
UINT TemplateOf<COutRoute_Dlg>() { return IDD_OUT_STRIP; }
template <>
UINT TemplateOf<CRouteMixCom>() { return IDD_ROUTE_MIX; }

template <class Strip>
class StripKeysTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(m_strip.Create(TemplateOf<Strip>(), &m_parent));
    m_strip.MoveWindow(20, 20, 160, 300, TRUE);
    m_strip.ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 200, 90, 220), &m_strip, kFieldId));
    GuiTest::RunPending();
    // Messages from creating and showing the windows are run first and then dropped, so the Enter
    // test sees only what the keys produce.
    m_parent.notices.clear();
  }
  void TearDown() override {
    // Ctrl is recorded as up again so that a test which stops early cannot leave it held for the
    // next.
    AfxRecordKeyState(VK_CONTROL, false);
    PageTest::TearDown();
  }

  CKeyRecordingStrip<Strip> m_strip;
  CEdit m_field;
};

using StripKinds = ::testing::Types<COutRoute_Dlg, CRouteMixCom>;
TYPED_TEST_SUITE(StripKeysTest, StripKinds);

struct ControlKeyCase {
  UINT key;
  std::vector<UINT> posted;
};

TYPED_TEST(StripKeysTest, CtrlCAndCtrlVPostCopyAndPasteToTheStripAndNothingElseDoes) {
  // Ctrl with X or A must post nothing, so only C and V are tied to copy and paste.
  const ControlKeyCase cases[] = {
      {'C', {WM_STRIP_COPY}}, {'V', {WM_STRIP_PASTE}}, {'X', {}}, {'A', {}},
  };
  for (const ControlKeyCase& c : cases) {
    this->m_field.SetFocus();
    GuiTest::KeyWith(&this->m_field, VK_CONTROL, c.key);
    GuiTest::RunPending();
    // The posted list is taken and emptied at once, so each key is checked on its own.
    EXPECT_EQ(std::exchange(this->m_strip.posted, {}), c.posted) << char(c.key);
  }
  for (UINT key : {UINT('C'), UINT('V')}) {
    // The second argument is the lower-case code, 'C' 67 + 32 giving 'c' 99, as a plain key press
    // would type it.
    GuiTest::Key(&this->m_field, key, key + 'a' - 'A');
    GuiTest::RunPending();
    EXPECT_TRUE(this->m_strip.posted.empty()) << "without Ctrl " << char(key);
  }
}

TYPED_TEST(StripKeysTest, EnterEscapeAndTabTakeTheFocusToTheStripAndLeaveItOpen) {
  for (UINT key : {UINT(VK_RETURN), UINT(VK_ESCAPE), UINT(VK_TAB)}) {
    this->m_field.SetFocus();
    GuiTest::Key(&this->m_field, key);
    GuiTest::RunPending();
    EXPECT_EQ(CWnd::GetFocus(), &this->m_strip) << key;
    EXPECT_TRUE(this->m_strip.IsWindowVisible()) << key;
    EXPECT_TRUE(this->m_strip.posted.empty()) << key;
  }
  // None of the three keys sends a user message up to the parent window.
  EXPECT_TRUE(this->m_parent.notices.empty());
}

TYPED_TEST(StripKeysTest, OtherKeysStayWithTheField) {
  for (UINT key : {UINT(VK_LEFT), UINT(VK_RIGHT), UINT('5')}) {
    this->m_field.SetFocus();
    GuiTest::Key(&this->m_field, key);
    GuiTest::RunPending();
    // Arrows and a digit are the field's to handle, so the focus does not leave it.
    EXPECT_EQ(CWnd::GetFocus(), &this->m_field) << key;
  }
}

}  // namespace
