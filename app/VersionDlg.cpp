/*
 * The About dialog. OnInitDialog picks Chinese texts when g_nLanguage is nonzero and English
 * otherwise. It labels the window and both buttons, then fills the device line from the current
 * device version field and the software line from the matching global text. The controls are bound
 * to the dialog items in DoDataExchange. CPictureStatic draws its bitmap at the top-left corner on
 * every paint. Quit closes the dialog through OnOK, and Help does nothing.
 */
#include "app/VersionDlg.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"
#include "res/Resource.h"
#include "res/SharedDrawing.h"

BEGIN_MESSAGE_MAP(CPictureStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CPictureStatic::OnPaint() {
  CPaintDC dc(this);
  CBitmap bitmap;
  // The bitmap is loaded again on each paint and freed when the call ends. If the load fails,
  // nothing is drawn, but CPaintDC still ends the paint.
  if (bitmap.LoadBitmap(m_nBitmapId)) DrawBitmapAtOrigin(dc, bitmap);
}

BEGIN_MESSAGE_MAP(CVersionDlg, CDarkDialog)
  ON_COMMAND(IDC_VERSION_QUIT, &CVersionDlg::OnQuit)
  ON_COMMAND(IDC_VERSION_HELP, &CVersionDlg::OnHelpButton)
END_MESSAGE_MAP()

CVersionDlg::CVersionDlg(CWnd* parent) : CDarkDialog(IDD_VERSION, parent), m_picture(IDB_VERSION_PICTURE) {}

void CVersionDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_VERSION_PICTURE, m_picture);
  DDX_Control(dx, IDC_VERSION_WEB_LINK, m_webLink);
  DDX_Control(dx, IDC_VERSION_NOTICE, m_notice);
  DDX_Control(dx, IDC_VERSION_HELP, m_btnHelp);
  DDX_Control(dx, IDC_VERSION_SOFTWARE, m_softVersion);
  DDX_Control(dx, IDC_VERSION_DEVICE, m_deviceVersion);
  DDX_Control(dx, IDC_VERSION_EMPTY, m_emptyLine);
  DDX_Control(dx, IDC_VERSION_QUIT, m_btnQuit);
}

BOOL CVersionDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }

BOOL CVersionDlg::OnInitDialog() {
  CDarkDialog::OnInitDialog();
  // This flag is cleared every time the dialog opens.
  g_nFlag[FLAG_UPDATE_MODE] = 0;
  // Any nonzero language value selects the Chinese texts, not only one particular value.
  const bool chinese = g_nLanguage != 0;
  SetWindowText(chinese ? "关于" : "About");
  m_btnHelp.SetWindowText(chinese ? "帮助" : "Help");
  m_btnQuit.SetWindowText(chinese ? "退出" : "Quit");
  const DeviceVersionText version = DeviceVersionNow();
  // The version is a fixed field of DEVICE_VERSION_SIZE bytes. FieldToString turns it into text,
  // so a shorter version still takes up the whole field.
  const CString device = FieldToString(reinterpret_cast<const BYTE*>(version.data()), DEVICE_VERSION_SIZE);
  m_deviceVersion.SetText((chinese ? CString("设备版本 ") : CString("Device version ")) + device);
  m_softVersion.SetText(chinese ? g_strSoftVersionZh : g_strSoftVersionEn);
  // Only the Chinese notice is set here. In English the control keeps the text from the dialog
  // resource.
  if (chinese) m_notice.SetText("Tavro 汽车音响调音软件");
  return TRUE;
}

void CVersionDlg::OnQuit() { OnOK(); }
