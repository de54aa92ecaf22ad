// The framework's document commands on a plain application: a new document, a document opened from a
// file through its Serialize with the file in the recent-file list, the list kept in the profile, the
// views' client edge, print preparation, and menu commands the frame leaves going on to the application.
#include "platform/core/Settings.h"
#include "platform/gui/AfxFrame.h"
#include "platform/gui/GuiTestHarness.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Print.h"
#include "platform/gui/Shell.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr UINT kAppCommand = 40001;

class ByteCountDoc : public CDocument {
public:
  void Serialize(CArchive& ar) override {
    BYTE b = 0;
    while (ar.IsLoading() && ar.Read(&b, 1) == 1) ++m_nBytes;
  }
  int m_nBytes = 0;
};

class PlainView : public CView {};

class BorderlessView : public CView {
public:
  BOOL PreCreateWindow(CFrameCreate& cs) override {
    cs.style &= ~WS_BORDER;
    return CView::PreCreateWindow(cs);
  }
};

class TestApp : public CWinApp {
public:
  TestApp() : CWinApp("Sample") {}
  void OnAppCommand() { ++m_nAppCommands; }
  int m_nAppCommands = 0;

protected:
  DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(kAppCommand, &TestApp::OnAppCommand)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()
// clang-format on

class DocumentFrameworkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    const char* config = std::getenv("XDG_CONFIG_HOME");
    m_savedConfig = config ? config : "";
    ::setenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8().constData(), 1);
  }
  void TearDown() override {
    AfxSetFileDialogHook({});
    AfxSetPrintDialogHook(nullptr);
    AfxSetMessageBoxHandler(nullptr);
    m_app.reset();
    if (m_savedConfig.empty()) ::unsetenv("XDG_CONFIG_HOME");
    else ::setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
  }
  template <class View = PlainView>
  void StartApp() {
    m_app = std::make_unique<TestApp>();
    m_app->AddDocTemplate(MakeDocTemplate<ByteCountDoc, CMDIChildWnd, View>(0));
    auto frame = std::make_unique<CMDIFrameWnd>();
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr));
    m_app->SetMainWindow(std::move(frame));
  }
  LRESULT Command(UINT id) { return m_app->m_pMainWnd->SendMessage(WM_COMMAND, id, 0); }
  CView* ActiveView() const {
    auto* main = static_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
    CMDIChildWnd* child = main->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
  }
  QString WriteFile(const char* name, int bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
    return path;
  }
  static std::string RecentKey() {
    return "Software\\Local AppWizard-Generated Applications\\Sample\\Recent File List";
  }

  QTemporaryDir m_dir;
  std::string m_savedConfig;
  std::unique_ptr<TestApp> m_app;
};

TEST_F(DocumentFrameworkTest, AMenuCommandTheFrameLeavesReachesTheApplicationAndFileNewOpensADocument) {
  StartApp();
  Command(kAppCommand);
  EXPECT_EQ(m_app->m_nAppCommands, 1);
  for (size_t expected : {1u, 2u}) {
    Command(ID_FILE_NEW);
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "Untitled");
    EXPECT_EQ(dynamic_cast<ByteCountDoc*>(ActiveView()->GetDocument())->m_nBytes, 0) << expected;
  }
  // A control's notice is its parent's: it does not go on to the application.
  CWnd* main = m_app->m_pMainWnd;
  main->SendMessage(WM_COMMAND, MAKELONG(kAppCommand, BN_CLICKED), reinterpret_cast<LPARAM>(main->GetSafeHwnd()));
  EXPECT_EQ(m_app->m_nAppCommands, 1);
}

// File-open asks for any file; the document is read through its Serialize, takes the file's name as
// its title and heads the recent-file list; a file that cannot be read gives the framework's box.
TEST_F(DocumentFrameworkTest, FileOpenReadsTheChosenFileIntoANewDocumentAndListsIt) {
  StartApp();
  m_app->SetRegistryKey("Local AppWizard-Generated Applications");
  m_app->LoadStdProfileSettings(4);
  std::vector<FileDialogRequest> asked;
  QString answer;
  AfxSetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    asked.push_back(request);
    path = answer.toUtf8().constData();
    return !answer.isEmpty();
  });
  std::vector<std::string> boxes;
  AfxSetMessageBoxHandler([&](LPCSTR text, UINT, UINT) {
    boxes.push_back(text);
    return IDOK;
  });

  Command(ID_FILE_OPEN);  // cancelled
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].title, "Open");
  EXPECT_EQ(asked[0].filter, "All Files (*.*)|*.*||");
  EXPECT_EQ(ActiveView(), nullptr);

  answer = WriteFile("first.bin", 5);
  Command(ID_FILE_OPEN);
  ASSERT_NE(ActiveView(), nullptr);
  CDocument* doc = ActiveView()->GetDocument();
  EXPECT_EQ(dynamic_cast<ByteCountDoc*>(doc)->m_nBytes, 5);
  EXPECT_EQ(doc->GetTitle(), "first.bin");
  EXPECT_EQ(doc->GetPathName(), answer.toUtf8().constData());
  EXPECT_EQ((*m_app->m_pRecentFileList)[0], answer.toUtf8().constData());
  EXPECT_TRUE(boxes.empty());

  answer = m_dir.filePath("missing.bin");
  CView* before = ActiveView();
  Command(ID_FILE_OPEN);
  EXPECT_EQ(boxes, std::vector<std::string>{"Failed to open document."});
  EXPECT_EQ(ActiveView(), before) << "no document was added";
}

// The list holds its size, newest first; the profile gets the used entries numbered in order, and the
// next start reads them back.
TEST_F(DocumentFrameworkTest, TheRecentFileListKeepsItsSizeNewestFirstInTheProfile) {
  CSettingsStore::Instance().SetString(RecentKey(), "File1", "/a");
  CSettingsStore::Instance().SetString(RecentKey(), "File3", "/c");
  StartApp();
  m_app->LoadStdProfileSettings(4);
  EXPECT_EQ(m_app->m_pRecentFileList, nullptr) << "without a registry key the profile keeps nothing";
  m_app->SetRegistryKey("Local AppWizard-Generated Applications");
  m_app->LoadStdProfileSettings(4);
  CRecentFileList& list = *m_app->m_pRecentFileList;
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list[0], "/a");
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list[2], "/c");
  for (const char* path : {"/d", "/e", "/a", "/f"}) m_app->AddToRecentFileList(path);
  const std::vector<CString> expected{"/f", "/a", "/e", "/d"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i], expected[static_cast<size_t>(i)]) << i;
  m_app->ExitInstance();
  GuiTest::ClearPendingQuit();  // the exit's quit request must not end the next test's modal loop
  const CSettingsStore::Values stored = CSettingsStore::Instance().EnumValues(RecentKey());
  EXPECT_EQ(stored, (CSettingsStore::Values{{"File1", "/f"}, {"File2", "/a"}, {"File3", "/e"}, {"File4", "/d"}}));
}

// The framework turns a view's border into a client edge; a view that drops the border has neither.
TEST_F(DocumentFrameworkTest, AViewsBorderBecomesTheClientEdgeUnlessTheViewDropsIt) {
  StartApp<PlainView>();
  Command(ID_FILE_NEW);
  ASSERT_NE(ActiveView(), nullptr);
  EXPECT_EQ(ActiveView()->GetStyle() & WS_BORDER, 0u);
  EXPECT_NE(ActiveView()->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  StartApp<BorderlessView>();
  Command(ID_FILE_NEW);
  ASSERT_NE(ActiveView(), nullptr);
  EXPECT_EQ(ActiveView()->GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(ActiveView()->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

// Print setup asks for the printer and its page only; the page it chose is where every later print
// dialog starts, and a cancelled setup changes nothing.
TEST_F(DocumentFrameworkTest, PrintSetupChoosesThePageEveryLaterPrintDialogStartsFrom) {
  StartApp();
  struct Answer {
    INT_PTR result;
    QPageLayout::Orientation orientation;
  } answer{IDOK, QPageLayout::Landscape};
  std::vector<bool> setupOnly;
  AfxSetPrintDialogHook([&](CPrintDialog& dialog) {
    setupOnly.push_back(dialog.IsPrintSetupOnly() != FALSE);
    dialog.Printer().setPageOrientation(answer.orientation);
    return answer.result;
  });
  const auto startsIn = [] { return CPrintInfo().m_pPD->Printer().pageLayout().orientation(); };
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ(setupOnly, std::vector<bool>{true});
  EXPECT_EQ(startsIn(), QPageLayout::Landscape);
  answer = {IDCANCEL, QPageLayout::Portrait};
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ(startsIn(), QPageLayout::Landscape);
  answer = {IDOK, QPageLayout::Portrait};
  Command(ID_FILE_PRINT_SETUP);
  EXPECT_EQ(startsIn(), QPageLayout::Portrait);
  EXPECT_EQ(setupOnly.size(), 3u);
}

}  // namespace
