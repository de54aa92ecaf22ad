/*
 * Implements the framework's frames, documents, views and application object, with file reads done
 * through Qt. The application registers itself in a file-scope pointer when constructed, and it
 * owns the document templates and the main window. Each template makes a document, then a child
 * frame parented to the main window, then a view created as that frame's pane. Only when all of
 * these succeed does it run the view's first update. A close moves upward: a child frame's close
 * closes every document, and the main frame's close destroys the main window and posts the quit
 * message. Closed documents are parked, not deleted, until the next open or the template's
 * destruction.
 */
#include "platform/gui/AfxFrame.h"

#include "platform/gui/DialogUnits.h"
#include "platform/gui/GuiApp.h"
#include "platform/gui/MessageBoxHook.h"
#include "platform/gui/Print.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace {

// Set by the CWinApp constructor and cleared only by that same object's destructor; AfxGetApp and
// AfxGetMainWnd read it, so both yield null before an application exists.
CWinApp* g_pApp = nullptr;

// The first field of a frame's title string (a document template string holds more after "\n").
CString FrameTitle(UINT resourceId) {
  // With a newline the first field is kept, "Sheet\nSheet" gives "Sheet"; without one the whole
  // string is the title.
  const CString text = AfxLoadString(resourceId);
  const int nl = text.Find('\n');
  return nl < 0 ? text : text.Left(nl);
}

// The framework's texts of opening a document.
constexpr const char* kOpenTitle = "Open";
// Filter pairs are separated by '|' and the list ends with "||".
constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*||";
constexpr const char* kFailedToOpen = "Failed to open document.";

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CFrameCreate& cs) {
  // Derived frames may override this and return FALSE, which makes LoadFrame fail before any
  // window or menu is made.
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent) {
  // Stored before anything else, so GetResourceId answers even when creation fails.
  m_nIDResource = resourceId;
  CFrameCreate cs;
  cs.style = style;
  if (!PreCreateWindow(cs)) return FALSE;
  m_menu.LoadMenu(resourceId);
  const CRect rc(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
  // A top-level frame is created without the platform's caption: the program draws its own.
  const DWORD createStyle = (cs.style & WS_CHILD) ? cs.style : (cs.style & ~WS_CAPTION);
  // Frames and views share one window class; a frame takes control id 0, while a view takes
  // AFX_IDW_PANE_FIRST.
  return CreateEx(cs.dwExStyle, "AfxFrameOrView", FrameTitle(resourceId), createStyle, rc, parent, 0);
}

BOOL CFrameWnd::SetMenu(CMenu* menu) {
  // Only a null menu has an effect; a non-null one is ignored and TRUE is still returned.
  if (!menu) m_menu.DestroyMenu();
  return TRUE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  LRESULT r = 0;
  // Only when lParam is 0 (a menu or accelerator, not a control notification carrying its handle)
  // does the command reach the application's maps, keyed by notification code (high word) and
  // command id (low word); the map result in r is dropped.
  return lParam == 0 && AfxGetApp() && AfxGetApp()->DispatchFromMaps(WM_COMMAND, HIWORD(wParam), LOWORD(wParam), wParam, lParam, &r);
}

// Null when no child has the pane id or that child is not a CView.
CView* CFrameWnd::GetActiveView() const { return dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)); }

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  // Feeds IsMaximized; CMDIChildWnd::ShowWindow sends a synthetic SIZE_MAXIMIZED to set it.
  m_bMaximized = type == SIZE_MAXIMIZED;
  // The pane always fills the whole client area, so the view tracks the frame's size exactly.
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(0, 0, cx, cy);
}

void CFrameWnd::OnClose() {
  // The main frame's close goes through the application so documents close and the quit message is
  // posted; the window object stays owned by the application until exit.
  if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this) {
    AfxGetApp()->DestroyMainWindow();
    return;
  }
  DestroyWindow();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
  // The child taken is the last CMDIChildWnd in the order GetChildren returns, not the one with
  // focus.
  CMDIChildWnd* last = nullptr;
  for (CWnd* child : GetChildren())
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(child)) last = frame;
  return last;
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent) {
  // With WS_CHILD forced on, CFrameWnd::LoadFrame keeps a child frame's caption style.
  return CFrameWnd::LoadFrame(resourceId, style | WS_CHILD, parent);
}

BOOL CMDIChildWnd::ShowWindow(int cmd) {
  // Maximising is emulated: the frame takes the parent's client rectangle, is shown normally, then
  // gets a WM_SIZE so OnSize sets the maximised flag and resizes the pane.
  if (cmd != SW_SHOWMAXIMIZED) return CFrameWnd::ShowWindow(cmd);
  CRect area;
  if (GetParent()) GetParent()->GetClientRect(&area);
  MoveWindow(area.left, area.top, area.Width(), area.Height());
  const BOOL was = CFrameWnd::ShowWindow(SW_SHOW);
  SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(area.Width(), area.Height()));
  // The result is that of the SW_SHOW call.
  return was;
}

void CMDIChildWnd::OnClose() {
  // With a document, closing one child frame closes every document of every template; the frame
  // itself is destroyed by CMultiDocTemplate::CloseDocument.
  if (m_pDocument && AfxGetApp()) {
    AfxGetApp()->CloseAllDocuments();
    return;
  }
  DestroyWindow();
}

BOOL CDocument::OnNewDocument() {
  m_strTitle = "Untitled";
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR path) {
  // A null path becomes an empty name, which fails to open and so shows the box.
  QFile file(QString::fromUtf8(path ? path : ""));
  if (!file.open(QIODevice::ReadOnly)) {
    AfxMessageBox(kFailedToOpen, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  const QByteArray bytes = file.readAll();
  // The whole file is read into memory and the archive loads from that buffer; TRUE follows once
  // the file opened, whatever Serialize reads.
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  CArchive ar(buffer, CArchive::load);
  Serialize(ar);
  return TRUE;
}

void CDocument::SetPathName(LPCSTR path) {
  m_strPathName = path ? path : "";
  // The title is the name without its directory: "/tmp/a.txt" gives "a.txt".
  m_strTitle = QFileInfo(QString::fromUtf8(m_strPathName.GetString())).fileName().toUtf8().constData();
  if (AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

BOOL CView::PreCreateWindow(CFrameCreate& cs) {
  // CreateFrameAndView asks for WS_BORDER, so views get a client edge by default.
  if (cs.style & WS_BORDER) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
  }
  return TRUE;
}

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  // TRUE only when info is given, the dialog returns IDOK and a printer device context is
  // obtained.
  return info && info->m_pPD->DoModal() == IDOK && info->m_pPD->GetPrinterDC() ? TRUE : FALSE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, DocFactory doc, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId), m_makeDoc(std::move(doc)), m_makeFrame(std::move(frame)), m_makeView(std::move(view)) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Closing moves every record into m_closed; clearing it then deletes all documents, frames and
  // views.
  CloseAllDocuments();
  m_closed.clear();
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR path, BOOL visible) {
  return OpenDocumentWithView(m_nIDResource, m_makeView, visible, path);
}

CDocument* CMultiDocTemplate::OpenDocumentWithView(UINT frameResourceId, const ViewFactory& view, BOOL visible,
                                                   LPCSTR path) {
  // Objects of documents closed earlier are deleted here, at the next open, rather than inside
  // CloseDocument.
  m_closed.clear();
  OpenDoc open{m_makeDoc(), nullptr, nullptr};
  // A null path makes a new document; a null document or a failed load drops the document and
  // returns null.
  if (!open.doc || !(path ? open.doc->OnOpenDocument(path) : open.doc->OnNewDocument())) return nullptr;
  // Set only after a successful load, so a failed open never reaches the recent-file list.
  if (path) open.doc->SetPathName(path);
  // On failure the local record goes out of scope and deletes whatever frame and view were made.
  if (!CreateFrameAndView(open, frameResourceId, view)) return nullptr;
  m_docs.push_back(std::move(open));
  // The record was moved from, so the stored element is used from here on.
  OpenDoc& added = m_docs.back();
  // Runs only after the record is stored, so GetDocumentCount already counts it.
  added.view->OnInitialUpdate();
  if (visible) added.frame->ShowWindow(SW_SHOW);
  return added.doc.get();
}

BOOL CMultiDocTemplate::CreateFrameAndView(OpenDoc& open, UINT frameResourceId, const ViewFactory& view) {
  open.frame = m_makeFrame();
  // The frame gets its document before its window exists, so its handlers can already see it.
  open.frame->SetDocument(open.doc.get());
  if (!open.frame->LoadFrame(frameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd())) return FALSE;
  open.view = view();
  open.view->SetDocument(open.doc.get());
  CFrameCreate cs;
  cs.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  if (!open.view->PreCreateWindow(cs)) return FALSE;
  CRect client;
  open.frame->GetClientRect(&client);
  // The view becomes the frame's pane at the client size, the id GetActiveView and OnSize look
  // for.
  return open.view->CreateEx(cs.dwExStyle, "AfxFrameOrView", "", cs.style, client, open.frame.get(), AFX_IDW_PANE_FIRST);
}

void CMultiDocTemplate::CloseDocument(CDocument* doc) {
  // Lookup is by pointer; a document this template does not hold is ignored.
  auto it = std::find_if(m_docs.begin(), m_docs.end(), [doc](const OpenDoc& o) { return o.doc.get() == doc; });
  if (it == m_docs.end()) return;
  // Moved to m_closed before DestroyWindow, so the objects outlive any frame or view handler still
  // running.
  m_closed.push_back(std::move(*it));
  m_docs.erase(it);
  if (m_closed.back().frame) m_closed.back().frame->DestroyWindow();
}

// Each CloseDocument erases one stored record, so the loop ends.
void CMultiDocTemplate::CloseAllDocuments() {
  while (!m_docs.empty()) CloseDocument(m_docs.back().doc.get());
}

// A second application object replaces the first as the global one.
CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) { g_pApp = this; }

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

// The profile is written once: the list goes with it.
int CWinApp::ExitInstance() {
  // The profile is saved before the list is freed; the main window, with every document, is
  // destroyed before its object and the templates are deleted.
  SaveStdProfileSettings();
  m_pRecentFileList.reset();
  DestroyMainWindow();
  m_mainWindow.reset();
  m_templates.clear();
  // The handler captures this, so it is removed before the application goes away.
  AfxSetMessageBoxHandler(nullptr);
  return 0;
}

// The default answers IDOK without showing anything.
int CWinApp::DoMessageBox(LPCSTR, UINT, UINT) { return IDOK; }

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
  // Arguments are joined with single spaces and no quoting: {"prog", "a b"} gives "prog a b".
  m_args.assign(argv, argv + argc);
  m_strCmdLine.Empty();
  for (int i = 0; i < argc; ++i) {
    if (i) m_strCmdLine += " ";
    m_strCmdLine += argv[i];
  }
}

void CWinApp::InstallMessageBoxHook() {
  AfxSetMessageBoxHandler([this](LPCSTR text, UINT type, UINT code) { return DoMessageBox(text, type, code); });
}

int CWinApp::Run() {
  AfxGuiInit();
  InstallMessageBoxHook();
  // A failed InitInstance skips the loop but still runs ExitInstance.
  if (!InitInstance()) return ExitInstance();
  AfxRunMessageLoop();
  return ExitInstance();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate) {
  m_templates.push_back(std::move(docTemplate));
}

void CWinApp::CloseAllDocuments() {
  for (auto& t : m_templates) t->CloseAllDocuments();
}

void CWinApp::SetMainWindow(std::unique_ptr<CWnd> frame) {
  m_mainWindow = std::move(frame);
  // m_pMainWnd is a plain alias; DestroyMainWindow clears it but the object lives on in
  // m_mainWindow.
  m_pMainWnd = m_mainWindow.get();
}

void CWinApp::DestroyMainWindow() {
  // Documents close first, so child frames are gone before their parent.
  CloseAllDocuments();
  CWnd* main = m_pMainWnd;
  if (!main) return;
  // Cleared before DestroyWindow, so a repeated call returns early and the quit is posted once.
  m_pMainWnd = nullptr;
  main->DestroyWindow();
  AfxPostQuitMessage(0);
}

void CWinApp::SetRegistryKey(LPCSTR key) { m_pszRegistryKey = key ? key : ""; }

std::string CWinApp::ProfileKey() const {
  // Key "Key" and application "App" give "Software\Key\App".
  if (m_pszRegistryKey.IsEmpty()) return {};
  return std::string("Software\\") + m_pszRegistryKey.GetString() + "\\" + m_pszAppName.GetString();
}

void CWinApp::LoadStdProfileSettings(UINT maxMru) {
  m_pRecentFileList.reset();
  // With zero entries or no key there is no list, and adding and saving then do nothing.
  if (maxMru == 0 || ProfileKey().empty()) return;
  m_pRecentFileList = std::make_unique<CRecentFileList>(ProfileKey(), "Recent File List", "File%d", static_cast<int>(maxMru));
  m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCSTR path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) {
  // Only the first template added opens files.
  return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path, TRUE);
}

void CWinApp::OnFileNew() { OpenDocumentFile(nullptr); }

void CWinApp::OnFileOpen() {
  // TRUE makes it an open dialog.
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kAllFilesFilter, m_pMainWnd);
  dialog.m_ofn.lpstrTitle = kOpenTitle;
  if (dialog.DoModal() == IDOK) OpenDocumentFile(dialog.GetPathName());
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION, m_pMainWnd);
  // The dialog's answer is not used.
  dialog.DoModal();
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// The form's controls are created once, in the template's font, the way a dialog creates its own.
void CFormView::OnInitialUpdate() {
  const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
  // The empty-controls check makes a second call a no-op.
  if (!t || !GetSafeHwnd() || !m_formControls.empty()) return;
  m_baseUnits = BaseUnitsForFont(t->fontFace, t->fontPointSize);
  // CreatePointFont takes tenths of a point: 8 pt gives 80.
  m_font.CreatePointFont(t->fontPointSize * 10, t->fontFace);
  SetFont(&m_font, FALSE);
  for (const DialogControl& c : t->controls) {
    auto control = AfxCreateControlObject(c.className);
    const CRect rc = DialogUnitsToPixels(CRect(c.x, c.y, c.x + c.cx, c.y + c.cy), m_baseUnits);
    // Hidden template controls are created without WS_VISIBLE.
    const DWORD style = c.style | WS_CHILD | (c.hidden ? 0 : WS_VISIBLE);
    control->CreateEx(c.exStyle, c.className, c.text, style, rc, this, static_cast<UINT>(c.id));
    control->SetFont(&m_font, FALSE);
    m_formControls.push_back(std::move(control));
  }
  // Runs once every control exists, filling them from the members.
  UpdateData(FALSE);
}

BOOL CFormView::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  // TRUE is returned whatever the exchange does.
  DoDataExchange(&dx);
  return TRUE;
}

CSize CFormView::GetFormSize() const {
  const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
  if (!t) return CSize(0, 0);
  // Computed from the template's own font, so it works before the first update.
  const CRect rc = DialogUnitsToPixels(CRect(0, 0, t->cx, t->cy), BaseUnitsForFont(t->fontFace, t->fontPointSize));
  return CSize(rc.Width(), rc.Height());
}

void CFormView::ResizeParentToFit(BOOL shrinkOnly) {
  CWnd* frame = GetParent();
  const CSize form = GetFormSize();
  // With no parent, or no template (width 0), nothing changes.
  if (!frame || form.cx <= 0) return;
  CRect client;
  frame->GetClientRect(&client);
  // Client 500x400 and form 300x200 with shrinkOnly give 300x200; without it the form size is used
  // even when larger.
  const int cx = shrinkOnly ? std::min<int>(client.Width(), form.cx) : form.cx;
  const int cy = shrinkOnly ? std::min<int>(client.Height(), form.cy) : form.cy;
  if (cx == client.Width() && cy == client.Height()) return;
  CRect window;
  frame->GetWindowRect(&window);
  // The frame keeps its border size: a 520x440 window around a 500x400 client becomes 320x240.
  frame->SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + cx, window.Height() - client.Height() + cy,
                      SWP_NOMOVE | SWP_NOZORDER);
}
