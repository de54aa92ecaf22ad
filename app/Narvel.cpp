#include "app/Narvel.h"

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "app/MainFrm.h"
#include "app/NarvelDoc.h"
#include "app/NarvelView.h"
#include "app/PresetFiles.h"
#include "app/Splash.h"
#include "app/UpdateTransferView.h"
#include "app/UpgradeDlg.h"
#include "dialogs/MessageBox.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "model/MessageSink.h"
#include "platform/core/SyncObjects.h"
#include "platform/gui/LayerLanguage.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Shell.h"
#include "res/ResInstall.h"
#include "res/Resource.h"
#include "res/SharedDrawing.h"
#include "res/SkinLook.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

CNarvelApp theApp;

namespace {

// The sockets message's code: the Chinese warning caption.
constexpr UINT kSocketsFailedCode = static_cast<UINT>(-4);
// The framework's profile: its key and the length of its recent-file list.
constexpr const char* kProfileRegistryKey = "Local AppWizard-Generated Applications";
constexpr UINT kRecentFiles = 4;

// Whether the process can open a network socket (the program's network link needs one).
bool SocketsAvailable() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The show-splash flag of the command line: off when any argument is a switch.
BOOL ShowSplashFromArguments(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i)
    if (!args[i].empty() && (args[i][0] == '-' || args[i][0] == '/')) return FALSE;
  return TRUE;
}

std::string LocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "C";
}

// The model's messages (a text too long for its field of an image) are shown as every other box of
// the program: through the framework's message box, which the application's hook turns into the
// program's box. The model reports them on the user-interface thread.
class CModelMessageBox : public IModelMessageSink {
public:
  void ShowModelMessage(const CString& text, int helpCode) override {
    AfxMessageBox(text, MB_OK, static_cast<UINT>(helpCode));
  }
};

CModelMessageBox s_modelMessageBox;

// The shell's part of the shared state as the program starts with it: no view, command engine, transfer
// popup, machine-preset manager, lock dialog, firmware dialog or view's window for the link threads to
// reach, no splash, and no step after a save.
void StartShellState() {
  g_pMainView = nullptr;
  g_pCommand = nullptr;
  g_pDisplayDlg = nullptr;
  g_pTransferProgress = nullptr;
  g_pProgramDlg = nullptr;
  g_pLockDataDlg = nullptr;
  g_pUpdateProgress = nullptr;
  g_pUpdateStatus = nullptr;
  UpdateTransferView().SetWindow(nullptr);
  if (CSplashWnd::Current()) CSplashWnd::Hide();
  CSplashWnd::Enable(FALSE);
  SetAfterSaveNamedForTest({});
}

[[maybe_unused]] const bool s_registered = RegisterStateStart(&StartShellState);

}  // namespace

DWORD GetSystemDefaultLCID() {
  const std::string name = LocaleName();
  if (name.rfind("zh_TW", 0) == 0) return 0x0404;
  if (name.rfind("zh_HK", 0) == 0) return 0x0C04;
  if (name.rfind("zh", 0) == 0) return LCID_CHINESE_PRC;
  return 0x0409;
}

CString FindServerSwitch(const CString& commandLine) {
  for (int i = 0; i < commandLine.GetLength(); ++i) {
    const char c = commandLine[i];
    if (c != '-' && c != '/') continue;
    const CString rest = commandLine.Mid(i + 1);
    if (rest.CompareNoCase("UnregServer") == 0) return "UnregServer";
    if (rest.CompareNoCase("RegServer") == 0) return "RegServer";
  }
  return CString();
}

BEGIN_MESSAGE_MAP(CNarvelApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &CNarvelApp::OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CNarvelApp::CNarvelApp() : CWinApp("Tavro"), m_pPrevGroupTables(SetStripGroupTables(this)) {}

CNarvelApp::~CNarvelApp() {
  if (&StripGroupTables() == this) SetStripGroupTables(m_pPrevGroupTables);
}

// The shared state is first put back as a fresh process has it, as the reset before every test does.
BOOL CNarvelApp::InitInstance() {
  ResetSharedState();
  SetModelMessageSink(&s_modelMessageBox);
  ResInstall();
  m_bShowSplash = ShowSplashFromArguments(GetArguments());
  CSplashWnd::Enable(m_bShowSplash);
  if (!SocketsAvailable()) {
    AfxMessageBox(AfxLoadString(IDS_SOCKETS_FAILED), MB_OK, kSocketsFailedCode);
    return FALSE;
  }
  if (!InitATL()) return FALSE;
  // Every device context of the window layer answers 96 dots per inch already.
  SetRegistryKey(kProfileRegistryKey);
  LoadStdProfileSettings(kRecentFiles);
  QueryPerformanceFrequency(&g_liPerfFreq);
  InitDefaultData();
  InitSharedGlobals();
  auto docTemplate = MakeDocTemplate<CNarvelDoc, CChildFrame, CNarvelView>(IDR_NARVELTYPE);
  m_pDocTemplate = docTemplate.get();
  AddDocTemplate(std::move(docTemplate));
  if (!CreateMainFrame()) return FALSE;
  m_bGdiplusStarted = TRUE;
  m_gdiplusToken = 1;
  OpenFirstDocument();
  return TRUE;
}

void CNarvelApp::InitSharedGlobals() {
  CreateSharedFonts();
  g_dwSystemLcid = GetSystemDefaultLCID();
  g_nLanguage = g_dwSystemLcid == LCID_CHINESE_PRC ? 1 : 0;
  AfxSetLayerLanguage(g_nLanguage != 0);
  CreateSharedBrushAndMenu();
  AfxSetDialogPalette(SkinLook::DialogPalette());
}

BOOL CNarvelApp::CreateMainFrame() {
  auto frame = std::make_unique<CMainFrame>();
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr)) return FALSE;
  frame->SetSmallIcon(IDI_SMALL_ICON);
  SetMainWindow(std::move(frame));
  return TRUE;
}

void CNarvelApp::OpenFirstDocument() {
  m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
  auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
  frame->SetMenu(nullptr);
  frame->ShowWindow(m_nCmdShow);
  frame->UpdateWindow();
  if (CMDIChildWnd* child = frame->MDIGetActive()) child->ShowWindow(SW_SHOWMAXIMIZED);
}

BOOL CNarvelApp::InitATL() {
  m_bATLInited = TRUE;
  m_module.Init(static_cast<DWORD>(::gettid()));
  if (!FindServerSwitch(GetCommandLine()).IsEmpty()) {
    m_bATLInited = FALSE;
    m_module.Term();
    return FALSE;
  }
  return TRUE;
}

int CNarvelApp::ExitInstance() {
  if (IModelMessageSink* sink = SetModelMessageSink(nullptr); sink != &s_modelMessageBox) SetModelMessageSink(sink);
  if (m_bATLInited) {
    m_module.Term();
    m_bATLInited = FALSE;
  }
  if (m_bGdiplusStarted) {
    m_gdiplusToken = 0;
    m_bGdiplusStarted = FALSE;
  }
  const int code = CWinApp::ExitInstance();
  m_pDocTemplate = nullptr;
  return code;
}

int CNarvelApp::DoMessageBox(LPCSTR text, UINT type, UINT code) {
  CWnd* top = m_pMainWnd;
  const BOOL wasEnabled = top ? top->IsWindowEnabled() : FALSE;
  if (top) top->EnableWindow(FALSE);
  const int result = ShowProgramMessageBox(text, type, code);
  if (top && wasEnabled) top->EnableWindow(TRUE);
  return result;
}

void CNarvelApp::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}
