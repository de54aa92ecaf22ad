/*
 * Starts and ends the whole application object theApp inside the test process to check its
 * start-up, its main and child frames, its commands, its settings and its end. StartupTest builds
 * on AppSettingsTest, so each test gets the same scratch settings store, documents folder and
 * Stored/Key helpers. Start sets a command line, runs InitInstance and drains pending GUI work,
 * and TearDown runs ExitInstance and clears any quit request left behind. Because theApp and the
 * globals it touches are shared by the whole process, tests that change work mode, language or
 * hooks put them back before they end. The plain TEST cases check helpers such as FindServerSwitch
 * and FindFreeSlot without a start.
 */
#include "AppTestEnv.h"
#include "app/CaptionView.h"
#include "app/ChildFrm.h"
#include "app/DisplayDlg.h"
#include "app/MainFrm.h"
#include "app/Narvel.h"
#include "app/NarvelDoc.h"
#include "app/NarvelView.h"
#include "model/DataTable.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/Print.h"
#include "platform/gui/Shell.h"
#include "res/SharedDrawing.h"
#include "tests/support/PumpUntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Starts theApp with the command line and ends it when the test is over.
class StartupTest : public AppSettingsTest {
protected:
  // A main window the test leaves open is closed by the end of the program, whose quit request must
  // not end the next test's first modal loop.
  void TearDown() override {
    // Runs even when the test already ended the program, so in those tests ExitInstance is called
    // twice.
    theApp.ExitInstance();
    GuiTest::ClearPendingQuit();
    AppSettingsTest::TearDown();
  }
  BOOL Start(std::vector<const char*> args = {"/opt/tavro-1.0/bin/Narvel"}) {
    theApp.SetCommandLine(static_cast<int>(args.size()), args.data());
    const BOOL started = theApp.InitInstance();
    // Drains the events queued by the start before the test inspects windows.
    GuiTest::RunPending();
    return started;
  }
  static CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
  // Null when there is no main frame, as after a close or a refused start, so tests can assert on
  // it.
  static CChildFrame* Child() { return MainFrame() ? dynamic_cast<CChildFrame*>(MainFrame()->MDIGetActive()) : nullptr; }
};

}  // namespace

TEST(ServerSwitch, RecognisedOnlyAsTheWholeRestOfTheLine) {
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"/usr/bin/Narvel -RegServer", "RegServer"},
      {"/usr/bin/Narvel /UNREGSERVER", "UnregServer"},
      {"/usr/bin/Narvel -unregserver", "UnregServer"},
      {"/usr/bin/Narvel /regSERVER", "RegServer"},
      {"/usr/bin/Narvel -RegServer more", ""},
      {"/usr/bin/Narvel -RegServer ", ""},
      {"/opt/my-app/Narvel", ""},
      {"/usr/bin/Narvel preset.vpsx", ""},
      {"/usr/bin/Narvel RegServer", ""},
  };
  // Only a switch that is the whole rest of the line, with - or / and in any letter case, is
  // recognised; trailing text, a trailing space or a bare word gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(FindServerSwitch(c.line), c.expected) << c.line;
}

TEST_F(StartupTest, SystemLocaleChoosesTheStartLanguage) {
  const struct {
    const char* lang;
    DWORD lcid;
  } cases[] = {{"zh_CN.UTF-8", 0x0804}, {"zh_TW.UTF-8", 0x0404}, {"zh_HK.UTF-8", 0x0C04}, {"en_US.UTF-8", 0x0409},
               {"de_DE.UTF-8", 0x0409}, {"C", 0x0409}};
  // Each locale maps to the listed LCID; German and C, like en_US, give 0x0409.
  for (const auto& c : cases) {
    SetLocale(c.lang);
    EXPECT_EQ(GetSystemDefaultLCID(), c.lcid) << c.lang;
  }
  SetLocale("en_US.UTF-8");
  ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
  // The LCID follows LC_ALL over the English locale set just before.
  EXPECT_EQ(GetSystemDefaultLCID(), 0x0804u);
}

TEST_F(StartupTest, RegistrationSwitchEndsTheProgramWithoutAWindow) {
  for (const char* sw : {"-RegServer", "/unregserver"}) {
    // A registration switch makes InitInstance return FALSE before any window or ATL setup.
    EXPECT_FALSE(Start({"/usr/bin/Narvel", sw})) << sw;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_FALSE(theApp.m_bATLInited);
  }
  // With trailing text the switch is not recognised, so the start goes on to a normal window.
  EXPECT_TRUE(Start({"/usr/bin/Narvel", "-RegServer", "extra"}));
  EXPECT_NE(theApp.m_pMainWnd, nullptr);
}

TEST_F(StartupTest, StartFillsTheGlobalsAndTakesTheLanguageFromTheLocaleOnAFirstStart) {
  SetLocale("zh_CN.UTF-8");
  // Nonzero values set before the start show that InitInstance clears the group slots and masks
  // and resets g_nCurPage.
  theApp.m_bGroupUsed[3] = 1;
  theApp.m_dwGroupMask[5] = 0x30;
  g_nCurPage = 7;
  ASSERT_TRUE(Start({"/usr/bin/Narvel", "preset.vpsx"}));
  EXPECT_EQ(g_dwSystemLcid, 0x0804u);
  EXPECT_EQ(g_nLanguage, 1);
  EXPECT_EQ(g_strLanguage, "Chinese");
  // On a first start the locale's language is also stored, so it wins at the next start.
  EXPECT_EQ(Stored("DspMcu", "Language"), "Chinese");
  EXPECT_GT(g_liPerfFreq.QuadPart, 0);
  EXPECT_EQ(g_nCurPage, 1);  // the defaults were filled
  EXPECT_EQ(theApp.m_bGroupUsed[3], 0);
  EXPECT_EQ(theApp.m_dwGroupMask[5], 0);
  EXPECT_TRUE(theApp.m_bATLInited);
  for (CFont* font : {&g_fontArial16, &g_fontArial108, &g_fontArial14, &g_fontArial12, &g_fontArial15,
                      &g_fontArial16Bold, &g_fontArial24, &g_fontList16, &g_fontArial16Heavy})
    EXPECT_TRUE(*font);
  LOGFONT lf;
  g_fontArial16Heavy.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 16);
  // The heavy font is 16 units high with weight 1200.
  EXPECT_EQ(lf.lfWeight, 1200);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  g_fontArial108.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 108);
  EXPECT_TRUE(g_brushDlgBk);
}

TEST_F(StartupTest, StoredLanguageWinsOverTheLocaleAtTheNextStart) {
  const struct {
    const char* locale;
    const char* stored;
    int language;
  } cases[] = {{"en_US.UTF-8", "Chinese", 1}, {"zh_CN.UTF-8", "English", 0}, {"zh_CN.UTF-8", "chinese", 0}};
  for (const auto& c : cases) {
    CSettingsStore::Instance().SetString(Key("DspMcu"), "Language", c.stored);
    SetLocale(c.locale);
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nLanguage, c.language) << c.stored;
    // Ends each start so every round begins on a fresh instance.
    theApp.ExitInstance();
  }
}

TEST_F(StartupTest, MainFrameIsCentredBorderlessAndHoldsOneMaximisedChildWithTheView) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = MainFrame();
  ASSERT_NE(frame, nullptr);
  CRect rc;
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), MAIN_FRAME_WIDTH);
  EXPECT_EQ(rc.Height(), MAIN_FRAME_HEIGHT);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Left and top are half the spare room of the available screen area, so the fixed-size frame is
  // centred.
  EXPECT_EQ(rc.left, screen.left() + (screen.width() - MAIN_FRAME_WIDTH) / 2);
  EXPECT_EQ(rc.top, screen.top() + (screen.height() - MAIN_FRAME_HEIGHT) / 2);
  EXPECT_EQ(frame->GetStyle() & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0u);
  EXPECT_EQ(frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_TRUE(frame->GetWidget()->windowFlags() & Qt::FramelessWindowHint);
  const QSize fixed(MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT);
  EXPECT_EQ(frame->GetWidget()->minimumSize(), fixed) << "the window manager cannot resize it";
  EXPECT_EQ(frame->GetWidget()->maximumSize(), fixed);
  EXPECT_EQ(frame->GetMenu(), nullptr);
  EXPECT_EQ(frame->GetSmallIcon(), IDI_SMALL_ICON);
  EXPECT_TRUE(frame->IsWindowVisible());
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Tavro");

  CChildFrame* child = Child();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsMaximized());
  EXPECT_EQ(child->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER), 0u);
  CRect childRc;
  child->GetClientRect(&childRc);
  // The child's client area covers the whole frame, which holds only with no caption or border on
  // either window.
  EXPECT_EQ(childRc, CRect(0, 0, MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT));
  auto* view = dynamic_cast<CNarvelView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetStyle() & (WS_BORDER | WS_THICKFRAME), 0u);
  EXPECT_EQ(view->GetExStyle() & WS_EX_CLIENTEDGE, 0u) << "the view drops the border the framework turns into an edge";
  ASSERT_NE(view->GetDocument(), nullptr);
  // A start without a file gives the document an empty title.
  EXPECT_EQ(view->GetDocument()->GetTitle(), "");
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u);
}

// The frames only hold the view, which covers them: once painted they keep no picture of their own,
// and a start and its end leave no widget behind, however often the program starts in one process.
TEST_F(StartupTest, FramesKeepNoSurfaceAndAStartAndItsEndLeaveNoWidgetBehind) {
  GuiTest::RunPending();
  // Counted after pending work is done, so each start-and-end round must return to this count.
  const qsizetype before = QApplication::allWidgets().size();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Start());
    ASSERT_NE(Child(), nullptr);
    const QImage shot = GuiTest::Grab(MainFrame());
    EXPECT_FALSE(shot.isNull());
    // The frames keep no painted surface, while the view that covers them keeps one after the
    // grab.
    EXPECT_TRUE(MainFrame()->KeptSurface().isNull());
    EXPECT_TRUE(Child()->KeptSurface().isNull());
    EXPECT_FALSE(Child()->GetActiveView()->KeptSurface().isNull());
    theApp.ExitInstance();
    GuiTest::RunPending();
    EXPECT_EQ(QApplication::allWidgets().size(), before) << "round " << round;
  }
}

TEST_F(StartupTest, WindowRegionHidesTheOuterTwoPixelsLeftRightAndBottom) {
  ASSERT_TRUE(Start());
  const QRegion mask = MainFrame()->GetWidget()->mask();
  const int w = MAIN_FRAME_WIDTH, h = MAIN_FRAME_HEIGHT;
  // The mask keeps x from 2 to w-3 and y from 0 to h-3: the top row stays, while two columns on
  // each side and two rows at the bottom are cut.
  for (QPoint in : {QPoint(2, 0), QPoint(w - 3, 0), QPoint(2, h - 3), QPoint(w / 2, h / 2)})
    EXPECT_TRUE(mask.contains(in)) << in.x() << "," << in.y();
  for (QPoint out : {QPoint(0, 0), QPoint(1, 10), QPoint(w - 2, 10), QPoint(w - 1, 10), QPoint(10, h - 2),
                     QPoint(10, h - 1)})
    EXPECT_FALSE(mask.contains(out)) << out.x() << "," << out.y();
}

TEST_F(StartupTest, SizeChangeSetsTheTitleAndDisplayChangeMovesToTheCorner) {
  ASSERT_TRUE(Start());
  CMainFrame* frame = MainFrame();
  frame->SetWindowText("other");
  // A maximise size change puts the title back; a minimise leaves whatever title is set.
  frame->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT));
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Tavro");
  frame->SetWindowText("other");
  frame->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  frame->GetWindowText(title);
  EXPECT_EQ(title, "other");

  frame->MoveWindow(40, 30, 800, 600);
  // A display change returns 1 and puts the frame at the screen corner with its fixed size,
  // whatever size it was moved to.
  EXPECT_EQ(frame->SendMessage(WM_DISPLAYCHANGE, 32, 0), 1);
  CRect rc;
  frame->GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, MAIN_FRAME_WIDTH, MAIN_FRAME_HEIGHT));
}

TEST_F(StartupTest, ClosingTheMainWindowClosesTheDocumentFirstAndTheExitEndsComAndGdiplus) {
  ASSERT_TRUE(Start());
  CChildFrame* child = Child();
  ASSERT_NE(child, nullptr);
  const HWND viewWnd = child->GetActiveView()->GetSafeHwnd();
  const HWND mainWnd = MainFrame()->GetSafeHwnd();
  // The close destroys view and frame and closes the document, yet ATL stays set up until
  // ExitInstance, which also zeroes the GDI+ token.
  MainFrame()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(viewWnd));
  EXPECT_FALSE(::IsWindow(mainWnd));
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 0u);
  EXPECT_TRUE(theApp.m_bATLInited);
  theApp.ExitInstance();
  EXPECT_FALSE(theApp.m_bATLInited);
  EXPECT_EQ(theApp.m_gdiplusToken, 0u);
}

TEST_F(StartupTest, WorkModeCommandsReopenTheDocumentWithANewView) {
  ASSERT_TRUE(Start());
  // Each work-mode command reopens the document, so one document stays open with a new maximised
  // child holding a CNarvelView.
  MainFrame()->SendMessage(WM_COMMAND, ID_WORK_MODE_1);
  EXPECT_EQ(g_nWorkMode, 1);
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u);
  ASSERT_NE(Child(), nullptr);
  EXPECT_TRUE(Child()->IsMaximized());
  EXPECT_NE(dynamic_cast<CNarvelView*>(Child()->GetActiveView()), nullptr);
  MainFrame()->SendMessage(WM_COMMAND, ID_WORK_MODE_2);
  EXPECT_EQ(g_nWorkMode, 2);
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u);
  // Work mode is process-wide, so it goes back to 1 for the next test.
  g_nWorkMode = 1;
}

// The start page opens on a new document in its own frame; its buttons choose work mode 2 (1837)
// and work mode 1 (1781), each reopening the main view.
TEST_F(StartupTest, TheStartPageShowsItsFormAndItsButtonsChooseTheWorkMode) {
  ASSERT_TRUE(Start());
  struct Case {
    int button;
    int mode;
  };
  for (const Case c : {Case{IDC_START_MODE_2, 2}, Case{IDC_START_MODE_1, 1}}) {
    // Opening the start page closes the main document, so the count stays at one while the child
    // shows the start-page frame.
    MainFrame()->SendMessage(WM_COMMAND, ID_START_PAGE);
    EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u) << "the main document was closed";
    ASSERT_NE(Child(), nullptr);
    EXPECT_TRUE(Child()->IsMaximized());
    EXPECT_EQ(Child()->GetResourceId(), IDR_START_PAGE_FRAME);
    auto* page = dynamic_cast<CCaptionView*>(Child()->GetActiveView());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetBackground().GetSafeHandle(), nullptr);
    EXPECT_EQ(page->m_btnMode1.GetDlgCtrlID(), IDC_START_MODE_1);
    EXPECT_EQ(page->m_btnMode2.GetDlgCtrlID(), IDC_START_MODE_2);
    CRect rc;
    page->m_btnMode2.GetWindowRect(&rc);
    page->ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(255, 233, 330, 263)) << "50 x 17 units at (170, 133) in Arial 8";
    CString caption;
    page->m_btnMode1.GetWindowText(caption);
    EXPECT_EQ(caption, "");
    // A mode button sets the work mode and reopens the main view; RunPending lets the reopen
    // finish before the checks.
    GuiTest::Click(page, c.button);
    GuiTest::RunPending();
    EXPECT_EQ(g_nWorkMode, c.mode) << c.button;
    ASSERT_NE(Child(), nullptr);
    EXPECT_NE(dynamic_cast<CNarvelView*>(Child()->GetActiveView()), nullptr) << c.button;
    EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u);
  }
  g_nWorkMode = 1;
}

// The framework's profile lives under its own key; its recent-file list holds four entries, which
// the start reads and the exit writes back (nothing of the program adds to it).
TEST_F(StartupTest, TheStartReadsAFourEntryRecentFileListUnderTheProfileKeyAndTheExitKeepsIt) {
  const std::string key = "Software\\Local AppWizard-Generated Applications\\Tavro\\Recent File List";
  // Five entries are stored but the list holds four, so File5 is neither read nor written back at
  // exit.
  for (const char* name : {"File1", "File2", "File3", "File4", "File5"})
    CSettingsStore::Instance().SetString(key, name, std::string("/presets/") + name);
  ASSERT_TRUE(Start());
  ASSERT_NE(theApp.m_pRecentFileList, nullptr);
  ASSERT_EQ(theApp.m_pRecentFileList->GetSize(), 4);
  EXPECT_EQ((*theApp.m_pRecentFileList)[0], "/presets/File1");
  EXPECT_EQ((*theApp.m_pRecentFileList)[3], "/presets/File4");
  theApp.ExitInstance();
  EXPECT_EQ(CSettingsStore::Instance().EnumValues(key),
            (CSettingsStore::Values{{"File1", "/presets/File1"}, {"File2", "/presets/File2"},
                                    {"File3", "/presets/File3"}, {"File4", "/presets/File4"}}));
}

// No menu carries the framework's file and print-setup commands, but sent to the main window they
// reach the application's handlers: file-open asks for a file, print setup asks for the printer only,
// file-new opens a second document as the framework does.
TEST_F(StartupTest, TheFrameworksFileAndPrintSetupCommandsReachTheApplication) {
  ASSERT_TRUE(Start());
  std::vector<std::string> asked;
  // Returning false cancels the file dialog, so file-open opens nothing and the document count
  // stays at one.
  AfxSetFileDialogHook([&](const FileDialogRequest& request, CString&) {
    asked.push_back(std::string(request.open ? "open " : "save ") + request.title.GetString());
    return false;
  });
  AfxSetPrintDialogHook([&](CPrintDialog& dialog) {
    asked.push_back(dialog.IsPrintSetupOnly() ? "print setup" : "print");
    return static_cast<INT_PTR>(IDCANCEL);
  });
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  AfxSetFileDialogHook({});
  AfxSetPrintDialogHook(nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"open Open", "print setup"}));
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1u);
  // File-new adds a second document beside the first.
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 2u);
}

// The view's print preparation is the framework's print dialog: a cancel ends the job before it starts.
TEST_F(StartupTest, TheViewsPrintPreparationRunsThePrintDialog) {
  ASSERT_TRUE(Start());
  CView* view = Child()->GetActiveView();
  // Cancel makes OnPreparePrinting return false with no printer DC; OK returns true with a DC,
  // printing to a PDF file in the scratch folder.
  for (const INT_PTR answer : {IDCANCEL, IDOK}) {
    int asked = 0;
    AfxSetPrintDialogHook([&](CPrintDialog& dialog) {
      ++asked;
      dialog.SetOutputFileName((m_dir.path() + "/view.pdf").toUtf8().constData());
      return answer;
    });
    CPrintInfo info;
    EXPECT_EQ(view->OnPreparePrinting(&info), answer == IDOK) << answer;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(info.m_pPD->GetPrinterDC() != nullptr, answer == IDOK);
  }
  AfxSetPrintDialogHook(nullptr);
}

TEST(LinkGroupSlots, FirstFreeSlotAndMinusOneWhenAllAreUsed) {
  CNarvelApp& app = theApp;
  // With every slot used the result is -1, which callers can tell apart from slot 0.
  for (int& used : app.m_bGroupUsed) used = 1;
  EXPECT_EQ(app.FindFreeSlot(), -1) << "distinct from a free slot 0";
  app.m_bGroupUsed[5] = 0;
  EXPECT_EQ(app.FindFreeSlot(), 5);
  // The lowest free index wins: with 2 and 5 free it gives 2.
  app.m_bGroupUsed[2] = 0;
  EXPECT_EQ(app.FindFreeSlot(), 2);
  for (int& used : app.m_bGroupUsed) used = 0;
  EXPECT_EQ(app.FindFreeSlot(), 0);
  EXPECT_EQ(&StripGroupTables(), static_cast<CStripGroupTables*>(&app)) << "the strips keep the application's tables";
}

TEST_F(StartupTest, ClosingTheChildFrameFromItsOwnHandlerClosesTheDocumentSafely) {
  ASSERT_TRUE(Start());
  // Closing the child from its own WM_CLOSE handler closes the document but leaves the main frame
  // able to open a new one.
  Child()->SendMessage(WM_CLOSE);
  EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 0u);
  EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);
  ASSERT_NE(theApp.m_pDocTemplate->OpenDocumentFile(nullptr, TRUE), nullptr);
  EXPECT_NE(MainFrame()->MDIGetActive(), nullptr);
}

TEST_F(StartupTest, RunEndsWithTheMessageLoopWhenTheMainWindowCloses) {
  const char* args[] = {"/usr/bin/Narvel"};
  theApp.SetCommandLine(1, args);
  bool closed = false;
  // The timer fires inside Run's message loop; the close ends the loop, and Run returns 0 after
  // its exit work, which undoes the ATL setup.
  QTimer::singleShot(0, [&closed] {
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    theApp.m_pMainWnd->SendMessage(WM_CLOSE);
    closed = true;
  });
  EXPECT_EQ(theApp.Run(), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_FALSE(theApp.m_bATLInited);
}

// A text too long for its image field is refused with the program's own box, in the language of
// the moment, from the start of the program to its end.
TEST_F(StartupTest, TheModelsCharLenErrorShowsAsTheProgramsBoxWhileTheProgramRuns) {
  ASSERT_TRUE(Start());
  // Installed after the start so model errors show as the program's dialog; the modal hook reads
  // its caption and control 1001 and clicks OK.
  theApp.InstallMessageBoxHook();
  std::vector<std::pair<std::string, std::string>> shown;  // caption, text
  AfxSetModalHook([&shown](CDialog& box) {
    CString caption, text;
    box.GetWindowText(caption);
    box.GetDlgItem(1001)->GetWindowText(text);
    shown.emplace_back(caption.str(), text.str());
    GuiTest::Click(&box, IDOK);
  });
  const struct {
    int language;
    const char* caption;
    const char* text;
  } cases[] = {{0, "Prompting", "Char len error!"}, {1, "提示", "字符长度错误!"}};
  BYTE field[PRESET_NAME_SIZE];
  for (const auto& c : cases) {
    g_nLanguage = c.language;
    shown.clear();
    std::memset(field, 'x', sizeof field);
    // Sixteen characters do not fit PRESET_NAME_SIZE, so StringToField returns false, shows one
    // box and leaves the field's bytes as they were.
    EXPECT_FALSE(StringToField(field, PRESET_NAME_SIZE, "Sixteen letters!"));
    ASSERT_EQ(shown.size(), 1u) << c.language;
    EXPECT_EQ(shown[0].first, c.caption);
    EXPECT_EQ(shown[0].second, c.text);
    EXPECT_EQ(field[0], 'x') << "the field keeps its bytes";
  }
  // After ExitInstance the same error shows no box.
  theApp.ExitInstance();
  shown.clear();
  StringToField(field, PRESET_NAME_SIZE, "Sixteen letters!");
  EXPECT_TRUE(shown.empty()) << "no box once the program has ended";
  AfxSetModalHook({});
  g_nLanguage = 0;
}

namespace {

class WindowButtonsTest : public StartupTest {
protected:
  // Null when there is no child or its active view is not a CNarvelView.
  CNarvelView* View() const { return Child() ? dynamic_cast<CNarvelView*>(Child()->GetActiveView()) : nullptr; }
};

// The main window has no frame of the window system: its own buttons minimise it and end the program.
TEST_F(WindowButtonsTest, TheViewsButtonsMinimiseAndCloseTheMainWindow) {
  ASSERT_TRUE(Start());
  CNarvelView* view = View();
  ASSERT_NE(view, nullptr);
  // The view's own minimise button iconises the borderless main frame.
  GuiTest::Click(&view->m_btnMinimise, IDC_MINIMISE);
  GuiTest::RunPending();
  ASSERT_NE(MainFrame(), nullptr);
  EXPECT_TRUE(MainFrame()->IsIconic());
  const HWND mainWnd = MainFrame()->GetSafeHwnd();
  // The click comes while the application's loop runs, which the close ends with 0; the bound on the
  // loop goes with the test.
  QTimer::singleShot(0, qApp, [view] { GuiTest::Click(&view->m_btnClose, IDC_CLOSE); });
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  // If the close never ends the loop, the bound exits it with 99, so the test fails instead of
  // hanging.
  bound.start(static_cast<int>(pump::kHangGuardMs));
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(::IsWindow(mainWnd));
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(g_pDisplayDlg, nullptr);
}

TEST_F(WindowButtonsTest, ADragOfTheViewsBackgroundMovesTheMainFrameByTheCursorsTravel) {
  ASSERT_TRUE(Start());
  CNarvelView* view = View();
  ASSERT_NE(view, nullptr);
  CRect start;
  MainFrame()->GetWindowRect(&start);
  const CPoint press(1000, 5);
  // Press, move by (-40, 25) and release on the background shift the frame by the same offset at
  // the same size, e.g. from (100, 100) to (60, 125).
  GuiTest::Mouse(view, WM_LBUTTONDOWN, press, MK_LBUTTON);
  GuiTest::Mouse(view, WM_MOUSEMOVE, press + CSize(-40, 25), MK_LBUTTON);
  GuiTest::Mouse(view, WM_LBUTTONUP, press + CSize(-40, 25));
  CRect moved;
  MainFrame()->GetWindowRect(&moved);
  EXPECT_EQ(moved.TopLeft(), start.TopLeft() + CSize(-40, 25));
  EXPECT_EQ(moved.Size(), start.Size());
}

// A change of the work area (or one the system does not name) gives the caption back; others do nothing.
TEST_F(WindowButtonsTest, AWorkAreaChangeSetsTheMainWindowsCaption) {
  ASSERT_TRUE(Start());
  const struct {
    UINT action;
    const char* caption;
  } cases[] = {{SPI_SETWORKAREA, "Tavro"}, {0, "Tavro"}, {0x2A, "other"}};
  for (const auto& c : cases) {
    MainFrame()->SetWindowText("other");
    AfxBroadcastSettingChange(c.action);
    CString title;
    MainFrame()->GetWindowText(title);
    EXPECT_EQ(title, c.caption) << c.action;
  }
}

// In work mode 1 the same change gives the file dialogs back their folder key with the default folders
// when it has gone, and leaves a folder the user chose; work mode 2 does not touch the key.
TEST_F(WindowButtonsTest, AWorkAreaChangeInWorkModeOneGivesBackTheFolderKey) {
  ASSERT_TRUE(Start());
  const std::string chosen = MakeFolder("chosen");
  const struct {
    int mode;
    bool keyGone;
    const char* expected;
  } cases[] = {{1, true, "documents"}, {1, false, "chosen"}, {2, true, "<missing>"}};
  for (const auto& c : cases) {
    CSettingsStore::Instance().SetString(Key("PC_File"), "File_Path", chosen);
    if (c.keyGone) CSettingsStore::Instance().DeleteKey(Key("PC_File"));
    g_nWorkMode = c.mode;
    AfxBroadcastSettingChange(SPI_SETWORKAREA);
    const std::string expected = std::string(c.expected) == "documents" ? m_documents
                                 : std::string(c.expected) == "chosen"  ? chosen
                                                                        : c.expected;
    EXPECT_EQ(Stored("PC_File", "File_Path"), expected) << c.mode << c.keyGone;
  }
  // Work mode is process-wide, so it goes back to 1 for the next test.
  g_nWorkMode = 1;
}

}  // namespace
