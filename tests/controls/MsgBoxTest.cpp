/*
 * Tests a message box that closes itself and the language-dependent message helpers. SetUp routes
 * every message box request to a handler that records text, type and code, shows a modal IDD_WARN
 * dialog on the page, and records the dialog's result. A per-test modal hook runs while that
 * dialog is open. It advances the fake clock and cancels the dialog if it is still visible, which
 * tells the test whether the box closed by itself. Parameterised tests instead use a
 * CMessageBoxAnswerer that returns scripted answers and records each request.
 */
#include "StaticsFixture.h"

#include "controls/MsgBox.h"
#include "model/GlobalData.h"
#include "platform/gui/Dialog.h"
#include "res/Resource.h"

namespace {

class MsgBoxTest : public StaticsTest {
protected:
  // Every message box becomes a modal dialog with a default OK button; the modal hook moves the clock.
  void SetUp() override {
    StaticsTest::SetUp();
    // The previous handler is kept and given back in TearDown.
    m_previous = AfxSetMessageBoxHandler([this](LPCSTR text, UINT type, UINT code) {
      m_asked.push_back({text, type, code});
      CDialog box(IDD_WARN, &m_page);
      const INT_PTR result = box.DoModal();
      m_results.push_back(result);
      return static_cast<int>(result);
    });
  }
  void TearDown() override {
    // The hook is cleared before the handler is restored, so no later test inherits it.
    AfxSetModalHook({});
    AfxSetMessageBoxHandler(std::move(m_previous));
    StaticsTest::TearDown();
  }
  // While the box is open: the clock moves by 'first', then by 'second'; a box still open is cancelled.
  void WhileOpen(UINT first, UINT second, bool userCloses = false) {
    // Arguments are captured by value because the hook runs later, inside DoModal. When the user
    // closes the box, OK is clicked after the first advance; otherwise the clock moves by second.
    // Any box still visible after that is cancelled and m_stillOpen is set.
    AfxSetModalHook([=, this](CDialog& box) {
      GuiTest::AdvanceTimers(first);
      // Records whether the box was still up after the first advance, which shows it did not close
      // early.
      m_openAfterFirst = box.m_hWnd != nullptr && box.IsWindowVisible();
      if (userCloses) GuiTest::Click(&box, IDOK);
      else GuiTest::AdvanceTimers(second);
      if (box.m_hWnd && box.IsWindowVisible()) {
        m_stillOpen = true;
        box.EndDialog(IDCANCEL);
      }
    });
  }

  MessageBoxHandler m_previous;
  std::vector<CMessageBoxAnswerer::Request> m_asked;
  std::vector<INT_PTR> m_results;
  bool m_openAfterFirst = false;
  bool m_stillOpen = false;
};

TEST_F(MsgBoxTest, TheWindowIsCreatedHiddenOnceUnderItsParent) {
  CMsgBox box;
  EXPECT_FALSE(box.IsCreated());
  EXPECT_EQ(box.m_hWnd, nullptr);
  box.EnsureCreated(&m_page);
  ASSERT_TRUE(box.IsCreated());
  const HWND first = box.m_hWnd;
  EXPECT_FALSE(box.IsWindowVisible());
  // The window gets control ID 1000 and a fixed title. A second EnsureCreated keeps the same
  // handle.
  EXPECT_EQ(box.GetDlgCtrlID(), 1000);
  EXPECT_EQ(box.GetOwner(), &m_page);
  CString name;
  box.GetWindowText(name);
  EXPECT_EQ(name, "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}");
  box.EnsureCreated(&m_page);
  EXPECT_EQ(box.m_hWnd, first);

  // The constructor that takes a parent creates the window at once.
  CMsgBox direct(&m_page);
  EXPECT_TRUE(direct.IsCreated());
  EXPECT_NE(direct.m_hWnd, nullptr);
}

TEST_F(MsgBoxTest, AShownBoxClosesByItselfASecondLaterAsIfEnterWasPressed) {
  CMsgBox box(&m_page);
  // 999 ms leaves the box open; one more millisecond reaches a second, and it closes with IDOK.
  WhileOpen(999, 1);
  box.Show("Saved");
  EXPECT_TRUE(m_openAfterFirst);
  EXPECT_FALSE(m_stillOpen);
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0].text, "Saved");
  EXPECT_EQ(m_asked[0].type, MB_OK);
  EXPECT_EQ(m_asked[0].code, 0u);
  EXPECT_EQ(m_results, std::vector<INT_PTR>{IDOK});
}

TEST_F(MsgBoxTest, ABoxTheUserClosedFirstLeavesNoEnterPressForLater) {
  CMsgBox box(&m_page);
  // The user clicks OK at 200 ms. A later dialog held for 5000 ms must then be cancelled by the
  // hook, which proves the first box's pending close was dropped.
  WhileOpen(200, 0, true);
  box.Show("Saved");
  EXPECT_EQ(m_results, std::vector<INT_PTR>{IDOK});
  // A dialog opened afterwards is not confirmed by the old timer.
  WhileOpen(5000, 0);
  // AfxMessageBox goes through the same recording handler and modal hook.
  AfxMessageBox("Next", MB_OK, 0);
  EXPECT_TRUE(m_stillOpen);
}

// A window that counts the Enter keys it receives.
class CEnterCounter : public CWnd {
public:
  int enters = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Counts Enter presses and still passes every message on to default handling.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) ++enters;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The box is confirmed in itself: the window that holds the keyboard focus meanwhile gets no key.
TEST_F(MsgBoxTest, TheBoxIsConfirmedWithoutAKeyReachingTheFocusedWindow) {
  CMsgBox box(&m_page);
  CEnterCounter other;
  ASSERT_TRUE(other.CreateEx(0, "AfxWnd", "other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_page, 77));
  AfxSetModalHook([&](CDialog& shown) {
    // Focus moves to another window before the clock reaches one second. The box still ends with
    // IDOK, and that window receives no Enter.
    other.SetFocus();
    GuiTest::AdvanceTimers(1000);
    if (shown.m_hWnd && shown.IsWindowVisible()) {
      m_stillOpen = true;
      shown.EndDialog(IDCANCEL);
    }
  });
  box.Show("Saved");
  EXPECT_FALSE(m_stillOpen);
  EXPECT_EQ(m_results, std::vector<INT_PTR>{IDOK});
  EXPECT_EQ(other.enters, 0);
}

// The box in the current language: the text and the code follow g_nLanguage, the type is passed on.
struct LanguageBoxCase {
  BoxKind kind;
  int language;
  UINT type;
  const char* text;
  UINT code;
};

class LanguageBoxTest : public ::testing::TestWithParam<LanguageBoxCase> {
protected:
  // Resets the global language so later tests start in language 0.
  void TearDown() override { g_nLanguage = 0; }
};

TEST_P(LanguageBoxTest, ShowsTheTextAndCodeOfTheLanguageAndReturnsTheAnswer) {
  const LanguageBoxCase& c = GetParam();
  g_nLanguage = c.language;
  CMessageBoxAnswerer answerer({IDNO});
  // The answerer's scripted IDNO is what LanguageBox returns.
  EXPECT_EQ(LanguageBox("中文", "English", c.kind, c.type), IDNO);
  ASSERT_EQ(answerer.Requests().size(), 1u);
  EXPECT_EQ(answerer.Requests()[0].text, c.text);
  EXPECT_EQ(answerer.Requests()[0].type, c.type);
  EXPECT_EQ(answerer.Requests()[0].code, c.code);
  EXPECT_EQ(LanguageBoxCode(c.kind), c.code);
}

// Any non-zero language, 1 or 2, picks the first text. The type is passed through unchanged. Plain
// boxes carry code 0. Prompt and warning codes depend on the language, while the timed kinds use
// one code for both languages.
INSTANTIATE_TEST_SUITE_P(
    KindsAndLanguages, LanguageBoxTest,
    ::testing::Values(LanguageBoxCase{BoxKind::Plain, 1, MB_OK, "中文", 0},
                      LanguageBoxCase{BoxKind::Plain, 0, MB_OK | MB_ICONEXCLAMATION, "English", 0},
                      LanguageBoxCase{BoxKind::Prompt, 1, MB_YESNO, "中文", MSGBOX_CODE_PROMPT_ZH},
                      LanguageBoxCase{BoxKind::Prompt, 0, MB_OK, "English", MSGBOX_CODE_PROMPT_EN},
                      LanguageBoxCase{BoxKind::Warning, 2, MB_OK, "中文", MSGBOX_CODE_WARNING_ZH},
                      LanguageBoxCase{BoxKind::Warning, 0, MB_OK, "English", MSGBOX_CODE_WARNING_EN},
                      LanguageBoxCase{BoxKind::TimedPrompt, 1, MB_OK, "中文", MSGBOX_CODE_PROMPT_TIMED},
                      LanguageBoxCase{BoxKind::TimedPrompt, 0, MB_OK, "English", MSGBOX_CODE_PROMPT_TIMED},
                      LanguageBoxCase{BoxKind::TimedWarning, 1, MB_OK, "中文", MSGBOX_CODE_WARNING_TIMED},
                      LanguageBoxCase{BoxKind::TimedWarning, 0, MB_OK, "English", MSGBOX_CODE_WARNING_TIMED}));

TEST(AskInLanguageTest, AsksYesOrNoWithThePromptCodeAndIsTrueOnlyOnYes) {
  for (int language : {0, 1}) {
    g_nLanguage = language;
    // Three scripted answers in order: only IDYES gives true, while IDNO and IDCANCEL both give
    // false. The question is always asked as MB_YESNO.
    CMessageBoxAnswerer answerer({IDYES, IDNO, IDCANCEL});
    EXPECT_TRUE(AskInLanguage("是否?", "Whether?"));
    EXPECT_FALSE(AskInLanguage("是否?", "Whether?"));
    EXPECT_FALSE(AskInLanguage("是否?", "Whether?"));
    ASSERT_EQ(answerer.Requests().size(), 3u);
    EXPECT_EQ(answerer.Requests()[0].text, language ? "是否?" : "Whether?");
    EXPECT_EQ(answerer.Requests()[0].type, MB_YESNO);
    EXPECT_EQ(answerer.Requests()[0].code, language ? MSGBOX_CODE_PROMPT_ZH : MSGBOX_CODE_PROMPT_EN);
  }
  // Resets the global language after the loop.
  g_nLanguage = 0;
}

}  // namespace
