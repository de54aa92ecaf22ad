// What stands above what on the screen when the program's top-most window (its transfer popup) and
// its modal windows meet: judged by where a click at a screen point lands, as a user's click does.
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Stacking.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT kQuestionDialog = 9201;
constexpr int kCoverText = 1201;

const DialogTemplate& QuestionTemplate() {
  static const DialogTemplate t{kQuestionDialog, "Question", "Arial", 8, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0, 0, 160, 60,
                                {
                                    {IDOK, "Button", "Yes", BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 35, 50, 14},
                                    {IDCANCEL, "Button", "No", BS_PUSHBUTTON | WS_TABSTOP, 90, 35, 50, 14},
                                }};
  return t;
}

CPoint ScreenCentre(CWnd* wnd) {
  CRect rc;
  wnd->GetWindowRect(&rc);
  return rc.CenterPoint();
}

// A click at the screen point, through the routing that a real pointer's click takes.
void ClickAtScreen(CPoint p) {
  GuiTest::MouseAtScreen(WM_MOUSEMOVE, p);
  GuiTest::MouseAtScreen(WM_LBUTTONDOWN, p, MK_LBUTTON);
  GuiTest::MouseAtScreen(WM_LBUTTONUP, p);
}

// The top-level window the screen shows at the point.
QWidget* TopLevelAt(CPoint p) {
  QWidget* w = Stacking::WidgetAt(QPoint(p.x, p.y));
  return w ? w->window() : nullptr;
}

// A main window, and a top-most popup of it that covers it whole (as the transfer popup covers the
// middle of the main window, where the program's dialogs open), made top-most once it exists; and a
// window of no one's that covers them too, standing for another program's window.
class StackingTest : public ::testing::Test {
protected:
  void SetUp() override {
    GuiTest::Init();
    AfxSetResourceTables(ResourceTables{
        [](UINT id) -> const DialogTemplate* { return id == kQuestionDialog ? &QuestionTemplate() : nullptr; }, {}, {}, {}});
    AfxSetModalHook([this](CDialog& d) {
      const auto script = std::move(m_scripts.at(m_opened++));
      script(d);
    });
    ASSERT_TRUE(m_main.Create("Main", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    ASSERT_TRUE(m_popup.Create("Popup", "", WS_POPUP, CRect(0, 0, 600, 400), &m_main, 0));
    ASSERT_TRUE(m_cover.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_popup, kCoverText));
    m_popup.ModifyStyleEx(0, WS_EX_TOPMOST);
    // The popup has shown before the windows it meets are made, as the program's shows at its start.
    m_popup.ShowWindow(SW_SHOW);
    m_popup.ShowWindow(SW_HIDE);
    ASSERT_TRUE(m_other.Create("Other", "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
  }
  void TearDown() override {
    AfxSetModalHook({});
    AfxSetResourceTables({});
    GuiTest::PointerAway(&m_main);
    m_other.DestroyWindow();
    m_main.DestroyWindow();
    GuiTest::RunPending();
  }

  // Runs a question owned by the main window; each modal window opened runs the next script.
  INT_PTR Ask(std::vector<std::function<void(CDialog&)>> scripts) {
    m_scripts = std::move(scripts);
    m_opened = 0;
    CDialog question(kQuestionDialog, &m_main);
    return question.DoModal();
  }
  // Clicks Yes of the question at its place on the screen; the question ends only when the click
  // reached it, else it is answered No.
  static void ClickYes(CDialog& question) {
    ClickAtScreen(ScreenCentre(question.GetDlgItem(IDOK)));
    if (question.IsWindowVisible()) question.EndDialog(IDCANCEL);
  }

  // The window's layer as the widget and the window system hold it.
  static void ExpectTopMost(CWnd& wnd, bool on, const char* what) {
    QWidget* w = wnd.GetWidget();
    EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on) << what << ": the widget's flag";
    ASSERT_TRUE(w->windowHandle()) << what;
    EXPECT_EQ(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on) << what << ": the window's flag";
  }
  // Dialogs the stacking rule made top-most (the last stands above the others) go back to the normal
  // layer once the popup goes: they keep their place above the windows that stood under them (another
  // window, the main window), and a window raised afterwards comes over them.
  void ExpectBackInTheNormalLayerOnceThePopupGoes(const std::vector<CWnd*>& raised,
                                                  const std::function<void()>& popupGoes) {
    for (CWnd* w : raised) ExpectTopMost(*w, true, "while the popup shows");
    m_other.ShowWindow(SW_SHOW);
    popupGoes();
    for (CWnd* w : raised) ExpectTopMost(*w, false, "once the popup went");
    const CPoint centre = ScreenCentre(raised.back());
    EXPECT_EQ(TopLevelAt(centre), raised.back()->GetWidget()) << "the dialog lost its place once the popup went";
    m_other.BringWindowToTop();
    EXPECT_EQ(TopLevelAt(centre), m_other.GetWidget()) << "a window raised once the popup went stays under the dialog";
    m_other.ShowWindow(SW_HIDE);
  }
  void HidePopup() { m_popup.ShowWindow(SW_HIDE); }

  CWnd m_main;
  CWnd m_popup;
  CWnd m_other;
  CStatic m_cover;
  std::vector<std::function<void(CDialog&)>> m_scripts;
  size_t m_opened = 0;
};

// However the question and the top-most popup come to meet, the question stands above the popup while
// it is open: a click at its Yes reaches Yes.
TEST_F(StackingTest, AQuestionOpenStandsAboveTheTopMostPopup) {
  const struct {
    const char* how;
    bool popupFirst;
    std::function<void(CWnd& popup)> meanwhile;
  } cases[] = {
      {"asked while the popup shows", true, [](CWnd&) {}},
      {"the popup shown while it is open", false, [](CWnd& popup) { popup.ShowWindow(SW_SHOW); }},
      {"the popup brought to the top while it is open", true, [](CWnd& popup) { popup.BringWindowToTop(); }},
      {"the popup made top-most again while it is open", true,
       [](CWnd& popup) { ::SetWindowPos(popup.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    m_popup.ShowWindow(c.popupFirst ? SW_SHOW : SW_HIDE);
    const INT_PTR answer = Ask({[&](CDialog& question) {
      c.meanwhile(m_popup);
      ClickYes(question);
    }});
    EXPECT_EQ(answer, IDOK);
    m_popup.ShowWindow(SW_HIDE);
  }
}

// A question asked from a dialog that stood above the popup, once the popup has gone (as the delete
// question of a picker opened during a transfer), stands above that dialog, and neither stands above
// other programs: nothing of the program's is top-most any more.
TEST_F(StackingTest, AQuestionAskedFromADialogAboveThePopupStandsAboveThatDialog) {
  m_popup.ShowWindow(SW_SHOW);
  INT_PTR inner = -1;
  const INT_PTR outer = Ask({[&](CDialog& dialog) {
                               m_popup.ShowWindow(SW_HIDE);
                               CDialog question(kQuestionDialog, &dialog);
                               inner = question.DoModal();
                               ClickYes(dialog);
                             },
                             [&](CDialog& question) {
                               ExpectTopMost(*question.GetOwner(), false, "the dialog");
                               ExpectTopMost(question, false, "the question asked from it");
                               ClickYes(question);
                             }});
  EXPECT_EQ(inner, IDOK);
  EXPECT_EQ(outer, IDOK);
}

// However a dialog came to stand above the popup, it does so only while the popup shows: once the
// popup hides it goes back to the normal layer, and its modal loop runs on (a click at Yes answers it).
TEST_F(StackingTest, ADialogRaisedAboveThePopupGoesBackOnceThePopupHides) {
  const struct {
    const char* how;
    bool popupFirst;
    std::function<void(CWnd& popup, CDialog& dialog)> meanwhile;
    bool askFromIt;  // the rule's dialog asks a question, which the rule raises too
  } cases[] = {
      {"shown over the popup", true, [](CWnd&, CDialog&) {}, false},
      {"kept above the popup shown later", false, [](CWnd& popup, CDialog&) { popup.ShowWindow(SW_SHOW); }, false},
      {"kept above the popup brought to the top once it took input again", false,
       [](CWnd& popup, CDialog& dialog) {
         dialog.EnableWindow(FALSE);
         popup.ShowWindow(SW_SHOW);
         dialog.EnableWindow(TRUE);
         popup.BringWindowToTop();
       },
       false},
      {"a question asked from a dialog shown over the popup", true, [](CWnd&, CDialog&) {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    m_popup.ShowWindow(c.popupFirst ? SW_SHOW : SW_HIDE);
    INT_PTR inner = IDOK;
    const INT_PTR answer = Ask({[&](CDialog& dialog) {
                                  c.meanwhile(m_popup, dialog);
                                  if (!c.askFromIt)
                                    ExpectBackInTheNormalLayerOnceThePopupGoes({&dialog}, [&] { HidePopup(); });
                                  if (c.askFromIt) inner = CDialog(kQuestionDialog, &dialog).DoModal();
                                  ClickYes(dialog);
                                },
                                [&](CDialog& question) {
                                  ExpectBackInTheNormalLayerOnceThePopupGoes({question.GetOwner(), &question},
                                                                             [&] { HidePopup(); });
                                  ClickYes(question);
                                }});
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(inner, IDOK);
    m_popup.ShowWindow(SW_HIDE);
  }
}

// A popup destroyed while it shows takes the dialogs raised above it back as its hiding does.
TEST_F(StackingTest, ADialogRaisedAboveThePopupGoesBackOnceThePopupIsDestroyed) {
  m_popup.ShowWindow(SW_SHOW);
  const INT_PTR answer = Ask({[&](CDialog& dialog) {
    ExpectBackInTheNormalLayerOnceThePopupGoes({&dialog}, [&] { m_popup.DestroyWindow(); });
    ClickYes(dialog);
  }});
  EXPECT_EQ(answer, IDOK);
}

// A dialog the program disabled while the popup shows over it (a picker whose transfer runs) stays
// under the popup: a click there reaches the popup.
TEST_F(StackingTest, ADisabledDialogStaysUnderThePopupShownOverIt) {
  CWnd* hit = nullptr;
  Ask({[&](CDialog& dialog) {
    dialog.EnableWindow(FALSE);
    m_popup.ShowWindow(SW_SHOW);
    hit = WindowFromPoint(ScreenCentre(dialog.GetDlgItem(IDOK)));
    dialog.EnableWindow(TRUE);
    dialog.EndDialog(IDCANCEL);
  }});
  EXPECT_EQ(hit, &m_cover);
}

// A dialog of the toolkit's own (a file dialog, the system's message box) is one of the family.
TEST_F(StackingTest, AToolkitDialogOpenedWhileThePopupShowsStandsAboveIt) {
  m_popup.ShowWindow(SW_SHOW);
  QDialog dialog(m_main.GetWidget());
  dialog.setGeometry(100, 100, 200, 100);
  QPushButton button(QStringLiteral("Open"), &dialog);
  button.setGeometry(50, 30, 100, 30);
  QWidget* hit = nullptr;
  QTimer::singleShot(0, &dialog, [&] {
    hit = Stacking::WidgetAt(button.mapToGlobal(button.rect().center()));
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(hit, &button);
}

}  // namespace
