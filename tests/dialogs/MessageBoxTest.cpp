/*
 * Tests show the program's message box through the framework's modal hook. The hook gets the
 * dialog while it is up, may record what it shows into a Seen, then closes it one of six ways
 * through Act. The fixture installs the resources before each test. It saves the language and
 * restores it afterwards, and clears the hook. Most tests compare the returned result, caption,
 * button texts and layout with each box type and code. Later tests cover direct CMessageBox use,
 * the scripted answerer, the installed framework handler and drawing under a running main window.
 */
#include "dialogs/MessageBox.h"
#include "platform/gui/AfxFrame.h"
#include "model/GlobalData.h"
#include "platform/gui/GuiTestHarness.h"
#include "res/ResInstall.h"
#include "res/Resource.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Timer advances the test timers 5000 ms, past the 2000 ms period the timed-box test shows.
enum class Close { Ok, Cancel, Enter, Escape, CloseBox, Timer };

void Act(CDialog& box, Close how) {
  switch (how) {
    case Close::Ok: GuiTest::Click(&box, IDOK); break;
    case Close::Cancel: GuiTest::Click(&box, IDCANCEL); break;
    case Close::Enter: GuiTest::Key(&box, VK_RETURN); break;
    case Close::Escape: GuiTest::Key(&box, VK_ESCAPE); break;
    case Close::CloseBox: box.SendMessage(WM_CLOSE); break;
    case Close::Timer: GuiTest::AdvanceTimers(5000); break;
  }
}

struct Seen {
  CString caption, text, okText, cancelText;
  bool okVisible = false, cancelVisible = false;
  CRect ok, cancel;
  int width = 0;
};

// All rectangles are turned into the box's client coordinates, while width is the outer window
// width. The dialog must have IDOK, IDCANCEL and IDC_MSGBOX_TEXT.
Seen Inspect(CDialog& box) {
  Seen s;
  box.GetWindowText(s.caption);
  box.GetDlgItem(IDC_MSGBOX_TEXT)->GetWindowText(s.text);
  CWnd* ok = box.GetDlgItem(IDOK);
  CWnd* cancel = box.GetDlgItem(IDCANCEL);
  ok->GetWindowText(s.okText);
  cancel->GetWindowText(s.cancelText);
  s.okVisible = ok->IsWindowVisible();
  s.cancelVisible = cancel->IsWindowVisible();
  ok->GetWindowRect(&s.ok);
  box.ScreenToClient(&s.ok);
  cancel->GetWindowRect(&s.cancel);
  box.ScreenToClient(&s.cancel);
  CRect rc;
  box.GetWindowRect(&rc);
  s.width = rc.Width();
  return s;
}

class MessageBoxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResInstall();
    m_language = g_nLanguage;
  }
  void TearDown() override {
    AfxSetModalHook({});
    g_nLanguage = m_language;
  }
  // Shows the program's box as the hook does, looks at it, closes it and returns the hook's result.
  int Show(const char* text, UINT type, UINT code, Close how, Seen* seen = nullptr) {
    // The hook captures seen and how by reference. This holds because ShowProgramMessageBox
    // returns only after the hook has closed the box. TearDown clears the hook.
    AfxSetModalHook([&](CDialog& box) {
      if (seen) *seen = Inspect(box);
      Act(box, how);
    });
    return ShowProgramMessageBox(text, type, code);
  }
  int m_language = 0;
};

TEST_F(MessageBoxFixture, ButtonsShowTheTypesTextsInTheCurrentLanguage) {
  struct Case {
    UINT type;
    int language;
    bool ok;
    const char* okText;
    bool cancel;
    const char* cancelText;
  };
  // Only the exact types get their own texts. MB_CANCELTRYCONTINUE hides OK and names the cancel
  // button Quit. MB_RETRYCANCEL and MB_YESNO with an icon flag keep the template's "OK" and
  // "Cancel".
  const Case cases[] = {
      {MB_OK, 1, true, "确定", false, "Cancel"},    {MB_OK, 0, true, "OK", false, "Cancel"},
      {MB_OKCANCEL, 1, true, "确定", true, "取消"}, {MB_OKCANCEL, 0, true, "OK", true, "Cancel"},
      {MB_YESNO, 1, true, "是", true, "否"},        {MB_YESNO, 0, true, "YES", true, "NO"},
      {MB_CANCELTRYCONTINUE, 1, false, "OK", true, "退出"},
      {MB_CANCELTRYCONTINUE, 0, false, "OK", true, "Quit"},
      {MB_RETRYCANCEL, 1, true, "OK", true, "Cancel"},
      {MB_YESNO | MB_ICONQUESTION, 1, true, "OK", true, "Cancel"},
  };
  for (const Case& c : cases) {
    g_nLanguage = c.language;
    Seen seen;
    // Escape closes every type, including MB_OK, whose cancel button is hidden.
    Show("hello", c.type, 0, Close::Escape, &seen);
    EXPECT_EQ(seen.text, "hello");
    EXPECT_EQ(seen.okVisible, c.ok) << c.type << " " << c.language;
    EXPECT_EQ(seen.cancelVisible, c.cancel) << c.type << " " << c.language;
    EXPECT_EQ(seen.okText, c.okText) << c.type << " " << c.language;
    EXPECT_EQ(seen.cancelText, c.cancelText) << c.type << " " << c.language;
  }
}

TEST_F(MessageBoxFixture, ALoneButtonIsCentredAndAPairStaysWhereTheTemplatePutsIt) {
  Seen one, quit, pair;
  Show("x", MB_OK, 0, Close::Ok, &one);
  Show("x", MB_CANCELTRYCONTINUE, 0, Close::Cancel, &quit);
  Show("x", MB_YESNO, 0, Close::Ok, &pair);
  // Arial 9 (7 x 15 base units): 183 units are 320 pixels across; the buttons are 87 pixels wide.
  EXPECT_EQ(one.width, 320);
  // A lone 87-pixel button in a 320-wide box starts at (320 - 87) / 2 = 116. The quit box's cancel
  // button is centred the same way.
  EXPECT_EQ(one.ok, CRect(116, 105, 203, 131));
  EXPECT_EQ(quit.cancel, CRect(116, 105, 203, 131));
  EXPECT_EQ(pair.ok, CRect(65, 105, 152, 131));
  EXPECT_EQ(pair.cancel, CRect(177, 105, 264, 131));
}

TEST_F(MessageBoxFixture, TheCodeChoosesTheCaption) {
  struct Case {
    UINT code;
    int language;
    const char* caption;
  };
  // Code 0 and unknown code 1500 give the default caption. The ZH and EN codes fix the caption's
  // language whatever g_nLanguage holds. The timed codes follow g_nLanguage.
  const Case cases[] = {
      {0, 1, "Tavro"},
      {MSGBOX_CODE_PROMPT_ZH, 0, "提示"},
      {MSGBOX_CODE_PROMPT_EN, 1, "Prompting"},
      {MSGBOX_CODE_WARNING_ZH, 0, "警告"},
      {MSGBOX_CODE_WARNING_EN, 1, "Warning"},
      {MSGBOX_CODE_PROMPT_TIMED, 1, "提示"},
      {MSGBOX_CODE_PROMPT_TIMED, 0, "Prompting"},
      {MSGBOX_CODE_WARNING_TIMED, 1, "警告"},
      {MSGBOX_CODE_WARNING_TIMED, 0, "Warning"},
      {1500, 0, "Tavro"},
  };
  for (const Case& c : cases) {
    g_nLanguage = c.language;
    Seen seen;
    Show("x", MB_OK, c.code, Close::Ok, &seen);
    EXPECT_EQ(seen.caption, c.caption) << static_cast<int>(c.code) << " " << c.language;
  }
}

TEST_F(MessageBoxFixture, EachWayOfClosingGivesTheTypesResult) {
  struct Case {
    UINT type;
    UINT code;
    Close how;
    int result;
  };
  // The timer gives the type's negative answer: IDOK for MB_OK, IDCANCEL for MB_OKCANCEL, IDNO for
  // MB_YESNO. The close box answers the same way. Enter on the quit box presses its only button,
  // IDCANCEL.
  const Case cases[] = {
      {MB_OK, 0, Close::Ok, IDOK},
      {MB_OK, 0, Close::Enter, IDOK},
      {MB_OK, 0, Close::CloseBox, IDOK},
      {MB_OK, 2000, Close::Timer, IDOK},
      {MB_OKCANCEL, 0, Close::Ok, IDOK},
      {MB_OKCANCEL, 0, Close::Escape, IDCANCEL},
      {MB_OKCANCEL, 2000, Close::Timer, IDCANCEL},
      {MB_YESNO, 0, Close::Ok, IDYES},
      {MB_YESNO, 0, Close::Cancel, IDNO},
      {MB_YESNO, 0, Close::CloseBox, IDNO},
      {MB_YESNO, 0, Close::Escape, IDNO},
      {MB_YESNO, 2000, Close::Timer, IDNO},
      {MB_CANCELTRYCONTINUE, 0, Close::Enter, IDCANCEL},
      {MB_CANCELTRYCONTINUE, 0, Close::Cancel, IDCANCEL},
      {MB_CANCELTRYCONTINUE, 2001, Close::Timer, IDCANCEL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show("x", c.type, c.code, c.how), c.result) << c.type << " " << c.code << " " << static_cast<int>(c.how);
  }
}

TEST_F(MessageBoxFixture, ATimedBoxClosesItselfAfterItsPeriodAndNotBefore) {
  bool openBefore = false, closedAfter = false;
  AfxSetModalHook([&](CDialog& box) {
    // Advancing 1999 ms leaves the prompt box open, and one more millisecond closes it with IDNO,
    // so the period is exactly 2000 ms.
    GuiTest::AdvanceTimers(1999);
    openBefore = box.IsModalRunning() && box.IsWindowVisible();
    GuiTest::AdvanceTimers(1);
    closedAfter = !box.IsWindowVisible();
  });
  EXPECT_EQ(ShowProgramMessageBox("x", MB_YESNO, MSGBOX_CODE_PROMPT_TIMED), IDNO);
  EXPECT_TRUE(openBefore);
  EXPECT_TRUE(closedAfter);
}

TEST_F(MessageBoxFixture, CaptionCodesStartNoTimerAndWaitForAButton) {
  for (UINT code : {MSGBOX_CODE_PROMPT_ZH, MSGBOX_CODE_PROMPT_EN, MSGBOX_CODE_WARNING_ZH, MSGBOX_CODE_WARNING_EN}) {
    bool stillOpen = false;
    AfxSetModalHook([&](CDialog& box) {
      // Even the largest advance leaves a caption-code box open; the box then waits for the click,
      // which gives IDYES.
      GuiTest::AdvanceTimers(0x7FFFFFFF);
      stillOpen = box.IsWindowVisible();
      GuiTest::Click(&box, IDOK);
    });
    EXPECT_EQ(ShowProgramMessageBox("x", MB_YESNO, code), IDYES);
    EXPECT_TRUE(stillOpen) << static_cast<int>(code);
  }
}

TEST_F(MessageBoxFixture, ADirectCallerReadsTheModalLoopsValue) {
  CMessageBox box("sure?", MB_YESNO, "caption", 0);
  AfxSetModalHook([](CDialog& d) { GuiTest::Click(&d, IDOK); });
  // DoModal returns the id of the button pressed (IDOK) while m_nResult holds the type's answer
  // (IDYES). Escape likewise gives IDCANCEL and IDNO.
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_EQ(box.m_nResult, IDYES);
  CMessageBox shortForm(nullptr);
  shortForm.SetParams("t", MB_YESNO, "ignored", 0);
  Seen seen;
  AfxSetModalHook([&](CDialog& d) {
    seen = Inspect(d);
    GuiTest::Key(&d, VK_ESCAPE);
  });
  EXPECT_EQ(shortForm.DoModal(), IDCANCEL);
  EXPECT_EQ(shortForm.m_nResult, IDNO);
  // The caption passed to SetParams is not shown: with code 0 the box shows its default caption.
  EXPECT_EQ(seen.caption, "Tavro");
}

TEST_F(MessageBoxFixture, TheAnswererReturnsScriptedResultsAndRecordsWhatWasAsked) {
  // The answerer returns IDYES then IDNO. A third question beyond the script gets IDOK. Each
  // request is recorded, and the timed call records its last argument, 2000, as its code.
  CMessageBoxAnswerer answerer({IDYES, IDNO});
  EXPECT_EQ(AfxMessageBox("first?", MB_YESNO, MSGBOX_CODE_PROMPT_EN), IDYES);
  EXPECT_EQ(TimedMessageBox(nullptr, "second", "unused", MB_YESNO, 1, 2000), IDNO);
  EXPECT_EQ(AfxMessageBox("third"), IDOK);
  ASSERT_EQ(answerer.Requests().size(), 3u);
  EXPECT_EQ(answerer.Requests()[0].text, "first?");
  EXPECT_EQ(answerer.Requests()[0].code, MSGBOX_CODE_PROMPT_EN);
  EXPECT_EQ(answerer.Requests()[1].code, 2000u);
  EXPECT_EQ(answerer.Requests()[1].type, MB_YESNO);
}

TEST_F(MessageBoxFixture, TheInstalledProgramBoxAnswersTheFrameworkCall) {
  InstallProgramMessageBox();
  AfxSetModalHook([](CDialog& d) { GuiTest::Click(&d, IDCANCEL); });
  // Once installed, the framework's AfxMessageBox opens the program box, so Cancel on a yes/no box
  // gives IDNO. The handler is cleared afterwards.
  EXPECT_EQ(AfxMessageBox("q", MB_YESNO, 0), IDNO);
  AfxSetMessageBoxHandler({});
}

// Under a running application the box belongs to its main window: a top-level dialog with the
// window manager's caption, transient for the main window, centred on it, keeping it disabled while
// up, and answering Enter and Escape from whichever of its controls has the keyboard.
TEST_F(MessageBoxFixture, TheBoxIsATransientModalDialogOfTheMainWindowAnsweringEnterAndEscape) {
  CWinApp app("Tavro");
  CWnd main;
  // The main window spans (100, 50) to (900, 550), so a box centred on it has its centre at (500,
  // 300).
  ASSERT_TRUE(main.Create("Main", "Tavro", WS_POPUP | WS_VISIBLE, CRect(100, 50, 900, 550), nullptr, 0));
  app.m_pMainWnd = &main;
  InstallProgramMessageBox();
  struct Case {
    UINT type;
    UINT key;
    int focusId;  // the control given the keyboard (0: where the box puts it, its default button)
    int result;
  };
  const Case cases[] = {
      {MB_YESNO, VK_RETURN, 0, IDYES},      {MB_YESNO, VK_ESCAPE, 0, IDNO},  {MB_YESNO, VK_ESCAPE, IDOK, IDNO},
      {MB_YESNO, VK_RETURN, IDCANCEL, IDNO}, {MB_OK, VK_ESCAPE, 0, IDOK},  {MB_OKCANCEL, VK_ESCAPE, 0, IDCANCEL},
      {MB_CANCELTRYCONTINUE, VK_RETURN, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    QWindow* transientParent = nullptr;
    bool mainDisabled = false, dialogFrame = false;
    CString caption;
    CPoint boxCentre;
    // The hook reads the box while it is up, since transient parent, frame and the main window's
    // disabled state are only visible then.
    AfxSetModalHook([&](CDialog& box) {
      QWidget* w = box.GetWidget();
      transientParent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
      dialogFrame = w->isWindow() && w->windowType() == Qt::Dialog && !(w->windowFlags() & Qt::FramelessWindowHint);
      mainDisabled = !main.IsWindowEnabled();
      box.GetWindowText(caption);
      CRect rc;
      box.GetWindowRect(&rc);
      boxCentre = rc.CenterPoint();
      if (c.focusId) box.GetDlgItem(c.focusId)->SetFocus();
      // The key goes to whichever control has the focus. Enter on the focused cancel button
      // therefore answers IDNO, not the default IDYES.
      GuiTest::Key(nullptr, c.key);
    });
    EXPECT_EQ(AfxMessageBox("Connection failure!", c.type, MSGBOX_CODE_WARNING_EN), c.result)
        << c.type << " key " << c.key << " focus " << c.focusId;
    EXPECT_EQ(transientParent, main.GetWidget()->windowHandle());
    EXPECT_TRUE(dialogFrame) << "a framed top-level dialog";
    EXPECT_EQ(caption, "Warning");
    EXPECT_TRUE(mainDisabled) << "modal over the main window";
    EXPECT_TRUE(main.IsWindowEnabled()) << "and the main window comes back";
    EXPECT_LE(std::abs(boxCentre.x - 500), 1);
    EXPECT_LE(std::abs(boxCentre.y - 300), 1);
  }
  // The main window and handler are cleared so later tests see neither.
  app.m_pMainWnd = nullptr;
  AfxSetMessageBoxHandler({});
}

// The body is the program's dark panel with light text, and the button Enter presses carries the accent.
TEST_F(MessageBoxFixture, BodyAndButtonsAreDrawnInTheProgramsOwnLook) {
  QImage shot;
  CRect ok, text;
  AfxSetModalHook([&](CDialog& box) {
    shot = GuiTest::Grab(&box);
    box.GetDlgItem(IDOK)->GetWindowRect(&ok);
    box.ScreenToClient(&ok);
    box.GetDlgItem(IDC_MSGBOX_TEXT)->GetWindowRect(&text);
    box.ScreenToClient(&text);
    GuiTest::Key(&box, VK_RETURN);
  });
  ShowProgramMessageBox("Connection failure!", MB_OK, 0);
  ASSERT_FALSE(shot.isNull());
  auto brightness = [&](int x, int y) { return qGray(shot.pixel(x, y)); };
  // The body is read 4 pixels in from the bottom-left corner, and a grey level below 80 counts as
  // dark.
  EXPECT_LT(brightness(4, shot.height() - 4), 80) << "a dark body";
  int lightInText = 0;
  // More than 20 pixels in the text rectangle brighter than 170 count as readable light text.
  for (int x = text.left; x < text.right; ++x)
    for (int y = text.top; y < text.bottom; ++y) lightInText += brightness(x, y) > 170;
  EXPECT_GT(lightInText, 20) << "light, readable text";
  EXPECT_LT(brightness(ok.left + 3, ok.top + 3), 120) << "a dark button face";
  bool accentOnOk = false;
  // The accent is any pixel down the OK button's centre column with saturation above 80 and value
  // above 120.
  for (int y = ok.top; y < ok.bottom; ++y) {
    const QColor c = QColor::fromRgb(shot.pixel(ok.CenterPoint().x, y));
    accentOnOk = accentOnOk || (c.saturation() > 80 && c.value() > 120);
  }
  EXPECT_TRUE(accentOnOk) << "the default button shows the accent";
}

}  // namespace
