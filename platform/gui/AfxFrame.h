// The framework's document-and-frame classes the shell runs on: the application object, frame
// windows (main frame, child frames), documents, views and the document template that makes a
// document with its frame and view. User-interface thread only.
#pragma once

#include "platform/core/Archive.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Menu.h"
#include "platform/gui/RecentFileList.h"
#include "platform/gui/Wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
// Frame title flags, kept in the style word as the framework does.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;
inline constexpr int SW_MAXIMIZE = SW_SHOWMAXIMIZED;
// The view's control id inside its frame.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Framework commands.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_APP_ABOUT = 57664;

class CDocument;
class CView;
class CMultiDocTemplate;
struct CPrintInfo;
class CPrintDialog;

// Creation parameters a frame's PreCreateWindow may change before the window exists.
struct CFrameCreate : CREATESTRUCT {
  DWORD dwExStyle = 0;
};

class CFrameWnd : public CWnd {
public:
  virtual BOOL PreCreateWindow(CFrameCreate& cs);
  // Creates the frame from its resource id (title string, menu) with the style PreCreateWindow leaves.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent);
  UINT GetResourceId() const { return m_nIDResource; }
  // The menu bar; null when there is none.
  CMenu* GetMenu() { return m_menu.GetSafeHmenu() ? &m_menu : nullptr; }
  // Removes the menu bar (a null menu is the only kind the program sets).
  BOOL SetMenu(CMenu* menu);
  void SetSmallIcon(UINT iconId) { m_nSmallIcon = iconId; }
  UINT GetSmallIcon() const { return m_nSmallIcon; }
  CView* GetActiveView() const;
  BOOL IsMaximized() const { return m_bMaximized; }

protected:
  bool DrawsOnlyBackground() const override { return true; }
  // A menu or accelerator command the frame's own maps leave goes on to the application.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

  UINT m_nIDResource = 0;
  UINT m_nSmallIcon = 0;
  BOOL m_bMaximized = FALSE;
  CMenu m_menu;
};

// The main frame of a multiple-document program: child frames live in its client area.
class CMDIFrameWnd : public CFrameWnd {
public:
  // The child frame shown last; null when none is open.
  class CMDIChildWnd* MDIGetActive() const;
};

// A child frame inside the main frame; shown maximised it fills the main frame's client area.
class CMDIChildWnd : public CFrameWnd {
public:
  BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent) override;
  BOOL ShowWindow(int cmd) override;
  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* doc) { m_pDocument = doc; }

protected:
  void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CDocument* m_pDocument = nullptr;
};

class CDocument : public CCmdTarget {
public:
  virtual BOOL OnNewDocument();
  // Loads the document from the file through Serialize; FALSE, after the framework's box, when the
  // file cannot be read.
  virtual BOOL OnOpenDocument(LPCSTR path);
  virtual void Serialize(CArchive&) {}
  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR title) { m_strTitle = title ? title : ""; }
  // The file the document was opened from; setting it titles the document after the file and adds it
  // to the application's recent-file list.
  const CString& GetPathName() const { return m_strPathName; }
  void SetPathName(LPCSTR path);

private:
  CString m_strTitle = "Untitled";
  CString m_strPathName;
};

class CView : public CWnd {
public:
  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* doc) { m_pDocument = doc; }
  // Before the window exists: a border asked for becomes the client edge.
  virtual BOOL PreCreateWindow(CFrameCreate& cs);
  // Runs once when the document and its frame are complete.
  virtual void OnInitialUpdate() {}
  // The steps of printing the view; none prints anything unless a view says what to print.
  virtual BOOL OnPreparePrinting(CPrintInfo*) { return TRUE; }
  virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
  virtual void OnPrint(CDC*, CPrintInfo*) {}
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

protected:
  // The framework's print dialog for the job; FALSE when the user cancels it.
  BOOL DoPreparePrinting(CPrintInfo* info);

private:
  CDocument* m_pDocument = nullptr;
};

// A view laid out from a dialog template (the form): its first update creates the template's controls
// in the template's font and dialog units, then binds members to them by data exchange.
class CFormView : public CView {
public:
  explicit CFormView(UINT formId) : m_nIDTemplate(formId) {}
  UINT GetFormId() const { return m_nIDTemplate; }
  void OnInitialUpdate() override;
  virtual void DoDataExchange(CDataExchange*) {}
  BOOL UpdateData(BOOL save = TRUE);
  // The form's size in pixels (empty without a template).
  CSize GetFormSize() const;
  // Resizes the parent frame so its client area fits the form; with shrinkOnly it never grows.
  void ResizeParentToFit(BOOL shrinkOnly = TRUE);

private:
  UINT m_nIDTemplate;
  DialogBaseUnits m_baseUnits;
  CFont m_font;
  std::vector<std::unique_ptr<CWnd>> m_formControls;
};

// Makes a document, its child frame and its view, and owns them until the document closes.
class CMultiDocTemplate {
public:
  using DocFactory = std::function<std::unique_ptr<CDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
  using ViewFactory = std::function<std::unique_ptr<CView>()>;
  CMultiDocTemplate(UINT resourceId, DocFactory doc, FrameFactory frame, ViewFactory view);
  ~CMultiDocTemplate();

  // A new document, or with a path the document loaded from that file: document, frame and view, the
  // view's first update, the frame shown when visible. Null when a step fails.
  CDocument* OpenDocumentFile(LPCSTR path, BOOL visible = TRUE);
  // The same with the frame loaded from another resource and another view in it (the framework's
  // creation context naming another view class).
  CDocument* OpenDocumentWithView(UINT frameResourceId, const ViewFactory& view, BOOL visible = TRUE,
                                  LPCSTR path = nullptr);
  // Destroys the frame and the view of the document; the objects are deleted at the next open or with
  // the template, since the close may run inside a handler of the frame or the view.
  void CloseDocument(CDocument* doc);
  void CloseAllDocuments();
  size_t GetDocumentCount() const { return m_docs.size(); }

private:
  struct OpenDoc {
    std::unique_ptr<CDocument> doc;
    std::unique_ptr<CMDIChildWnd> frame;
    std::unique_ptr<CView> view;
  };
  BOOL CreateFrameAndView(OpenDoc& open, UINT frameResourceId, const ViewFactory& view);
  UINT m_nIDResource;
  DocFactory m_makeDoc;
  FrameFactory m_makeFrame;
  ViewFactory m_makeView;
  std::vector<OpenDoc> m_docs;
  std::vector<OpenDoc> m_closed;
};

template <class Doc, class Frame, class View>
std::unique_ptr<CMultiDocTemplate> MakeDocTemplate(UINT resourceId) {
  return std::make_unique<CMultiDocTemplate>(
      resourceId, [] { return std::unique_ptr<CDocument>(new Doc); },
      [] { return std::unique_ptr<CMDIChildWnd>(new Frame); }, [] { return std::unique_ptr<CView>(new View); });
}

// The application object: start-up, the message loop and the exit, and the process's message boxes.
class CWinApp : public CCmdTarget {
public:
  explicit CWinApp(LPCSTR appName);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance();
  // Every AfxMessageBox of the process comes here while the application runs.
  virtual int DoMessageBox(LPCSTR text, UINT type, UINT code);

  // The command line as the program was started (the program path first, arguments after blanks).
  void SetCommandLine(int argc, const char* const* argv);
  const CString& GetCommandLine() const { return m_strCmdLine; }
  const std::vector<std::string>& GetArguments() const { return m_args; }
  // Start-up, the message loop while it started, then the exit; the exit code.
  int Run();
  // Takes the template over.
  void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
  void CloseAllDocuments();
  // Takes the main window over; it is deleted at the exit, outside its own handlers.
  void SetMainWindow(std::unique_ptr<CWnd> frame);
  // Destroys the main window (closing every document first); the object lives on until the exit.
  void DestroyMainWindow();
  void InstallMessageBoxHook();

  // The profile: settings of the framework kept under "Software\<key>\<application name>"; without
  // a key the profile reads its defaults and keeps nothing.
  void SetRegistryKey(LPCSTR key);
  // Reads the recent-file list of `maxMru` entries from the profile; the exit writes it back.
  void LoadStdProfileSettings(UINT maxMru = 4);
  void SaveStdProfileSettings();
  // The settings key of the profile; empty without a registry key.
  std::string ProfileKey() const;
  void AddToRecentFileList(LPCSTR path);
  // The first template's document loaded from the file (a new one without a path); null when it
  // cannot be opened.
  CDocument* OpenDocumentFile(LPCSTR path);

  // The framework's file-new, file-open and print-setup commands.
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();

  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  CString m_pszAppName;
  CString m_pszRegistryKey;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;

private:
  CString m_strCmdLine;
  std::vector<std::string> m_args;
  std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
  std::unique_ptr<CWnd> m_mainWindow;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
