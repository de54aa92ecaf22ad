/*
 * Runs the main window's form: it publishes itself and its link's command engine through
 * g_pMainView and g_pCommand during OnInitialUpdate and withdraws both in its destructor, after
 * stopping the link worker and the network watch. Start-up wires the link to this window and the
 * document's model, reads the start folder and stored settings, then, only when a window exists,
 * builds the children and starts a one-shot timer that posts WM_AUTO_CONNECT. The message map
 * routes buttons, menu commands and the link threads' posted messages to the view's handlers.
 * Painting is one background bitmap, and Enter, Escape and Tab are filtered before dialog
 * handling.
 */
#include "app/NarvelView.h"

#include "app/DisplayDlg.h"
#include "app/LockDataDlg.h"
#include "app/NarvelDoc.h"
#include "app/UpdateTransferView.h"
#include "link/LinkMessages.h"
#include "link/NetTarget.h"
#include "pages/OutputDlg.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "platform/gui/TabCtrl.h"
#include "res/ResourceLink.h"
#include "res/SharedDrawing.h"

#include <cstdio>
#include <unistd.h>

// Null until a view's OnInitialUpdate runs, and null again once that view is destroyed.
CNarvelView* g_pMainView = nullptr;
// Points at the command engine owned by the main view's link, so it is valid only while that view
// lives.
CKTVCommand* g_pCommand = nullptr;

// The link holds this view, seen through its ILinkUi base, as the interface it reports to.
CNarvelView::CNarvelView() : CFormView(IDD_NARVEL_FORM), m_link(static_cast<ILinkUi&>(*this)) {}

// The worker and the Wi-Fi watch end before the view's members they reach are gone; the global
// pointers never outlive the view.
CNarvelView::~CNarvelView() {
  m_link.StopComm(FALSE);
  m_link.Net().StopMonitor(FALSE);
  DestroyPopups();
  // Each shared pointer is cleared only while it still names this view or its link, so one set by
  // another object is left alone.
  if (COutRoute_Dlg::GetHost() == this) COutRoute_Dlg::SetHost(nullptr);
  if (g_pMainView == this) g_pMainView = nullptr;
  if (GetMainDialogHost() == this) SetMainDialogHost(nullptr);
  if (g_pCommand == &m_link.Command()) g_pCommand = nullptr;
}

CNarvelDoc* CNarvelView::GetDocument() const { return static_cast<CNarvelDoc*>(CFormView::GetDocument()); }

// The start-up below the frames. Without a window (tests of the settings) only the settings steps run.
void CNarvelView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // A view without a window skips every step that needs one: resizing, the children, the log, the
  // message box and the timer.
  const bool windowed = GetSafeHwnd() != nullptr;
  if (windowed) ResizeParentToFit(TRUE);
  g_pMainView = this;
  SetMainDialogHost(this);
  AttachLink();
  ReadStartDirectory();
  ResetLinkGroups();
  // Both help paths are built from the folder just read, so ReadStartDirectory must come first.
  g_szHelpFileZh = m_szStartDir + "/CH_Help.chm";
  g_szHelpFileEn = m_szStartDir + "/EN_Help.chm";
  // snprintf cuts the documents folder to the buffer's size and always ends it with a null.
  std::snprintf(m_folders.m_szHexDir, sizeof m_folders.m_szHexDir, "%s", GetDocumentsFolder().GetString());
  m_link.SetConnected(FALSE);
  // Settings are loaded before ApplyStoredLanguage, which writes them back with SaveDspMcuSettings
  // when the stored language is empty.
  LoadDspMcuSettings();
  ApplyStoredLanguage();
  if (windowed) {
    // The children are created first because the following calls set the language, listening
    // position 0, page g_nCurPage and the input source on them.
    CreateChildren();
    SetLanguage(FALSE);
    SetListeningPosition(0, FALSE);
    ShowPage(g_nCurPage, FALSE);
    SelectInputSource(InputSource(), FALSE);
    m_link.RegisterHidNotification();
    if (CWnd* main = AfxGetMainWnd()) main->SetWindowText(g_strAppTitle);
  }
  g_pCommand = &m_link.Command();
  if (windowed) {
    CreateLogWindow();
    m_msgBox.EnsureCreated(this);
  }
  // The settings are read a second time, now with the command engine published and, in a window,
  // the log and message box created.
  LoadDspMcuSettings();
  m_link.EnsureDeviceClaimKey();
  SaveFolder(FOLDER_NONE);
  LoadLineSet();
  if (!windowed) return;
  // Dragging starts off, over the whole client rectangle.
  GetClientRect(&m_rcDrag);
  m_bDragging = 0;
  m_owed.NoteSetInStep();
  // Auto-connect is not started here: the timer fires after start-up returns, and OnTimer turns it
  // into one posted WM_AUTO_CONNECT.
  SetTimer(IDT_AUTOCONNECT, AUTOCONNECT_DELAY_MS, nullptr);
}

// A null model is allowed: the link is told of it, but only a real model gets this window for its
// notices, and that handle is itself null without a window.
void CNarvelView::AttachModel(CKTV_Data* model) {
  m_pKtvData = model;
  m_link.SetModel(model);
  if (model) model->SetNotifyWnd(GetSafeHwnd());
}

void CNarvelView::AttachLink() {
  LoadNetTargetFromEnvironment();
  // The link, the serial side and the shared transfer view all get this window's handle or the
  // link's command engine, so their messages reach this view's map.
  m_link.SetLinkWnd(GetSafeHwnd());
  m_serial.SetCommand(&m_link.Command());
  m_serial.SetLinkUi(this);
  UpdateTransferView().SetWindow(GetSafeHwnd());
  m_link.Command().SetTransferView(&UpdateTransferView());
  m_link.SetUpdateUi(this);
  // Without a document no model is attached and m_pKtvData keeps what it held.
  if (CNarvelDoc* doc = GetDocument()) AttachModel(&doc->m_ktvData);
  // The link menu is loaded only once, so a second attach does not load it again.
  if (!m_menuLink.GetSafeHmenu()) m_menuLink.LoadMenu(IDR_LINK_MENU);
  m_link.SetConnected(FALSE);
}

// clang-format off
BEGIN_MESSAGE_MAP(CNarvelView, CFormView)
  ON_BN_CLICKED(IDC_CONNECT, &CNarvelView::ToggleConnection)
  ON_BN_CLICKED(IDC_RECALL, &CNarvelView::OnRecallButton)
  ON_BN_CLICKED(IDC_STORE, &CNarvelView::OnStorePresetButton)
  ON_COMMAND_RANGE(ID_MACHINE_LOAD, ID_MACHINE_DELETE, &CNarvelView::OnMachinePresetCommand)
  ON_COMMAND(ID_FILE_LOAD_PRESET, &CNarvelView::LoadPresetFile)
  ON_COMMAND(ID_FILE_SAVE_PRESET, &CNarvelView::SavePresetFile)
  ON_COMMAND(ID_FILE_LOAD_ALL, &CNarvelView::LoadAllPresetsFile)
  ON_COMMAND(ID_FILE_SAVE_ALL, &CNarvelView::OnSaveAllPresetsCommand)
  ON_BN_CLICKED(IDC_MENU_PRESET, &CNarvelView::OnPresetMenuButton)
  ON_BN_CLICKED(IDC_MENU_SYSTEM, &CNarvelView::OnSystemMenuButton)
  ON_BN_CLICKED(IDC_MENU_8803, &CNarvelView::OnLimiterDialog)
  ON_COMMAND(ID_FIRMWARE_UPDATE, &CNarvelView::OnFirmwareUpdate)
  ON_COMMAND(ID_ADVANCED, &CNarvelView::OnAdvancedSettings)
  ON_COMMAND(ID_LANGUAGE, &CNarvelView::OnToggleLanguage)
  ON_COMMAND(ID_HELP_FILE, &CNarvelView::OnHelpFile)
  ON_COMMAND(ID_ABOUT, &CNarvelView::OnVersion)
  ON_COMMAND(ID_FACTORY_RESET, &CNarvelView::OnFactoryReset)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGE_1, IDC_PAGE_2, &CNarvelView::OnPageButton)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_POSITION_1, IDC_POSITION_4, &CNarvelView::OnPositionButton)
  ON_BN_CLICKED(IDC_MINIMISE, &CNarvelView::OnMinimise)
  ON_BN_CLICKED(IDC_CLOSE, &CNarvelView::OnCloseButton)
  ON_BN_CLICKED(IDC_MIX_BUTTON, &CNarvelView::OnMixButton)
  ON_BN_CLICKED(IDC_PAGE_SWITCH, &CNarvelView::OnMixPageButton)
  ON_MESSAGE(WM_SHOW_PAGE2, &CNarvelView::OnShowPage2)
  ON_MESSAGE(WM_SHOW_MIX_PAGE, &CNarvelView::OnShowMixPage)
  ON_MESSAGE(WM_SETTINGCHANGE, &CNarvelView::OnSettingChange)
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_COMMAND(ID_LINK_USB, &CNarvelView::OnConnectUsb)
  ON_COMMAND(ID_LINK_NETWORK, &CNarvelView::OnConnectNetwork)
  ON_COMMAND_RANGE(ID_LINK_PICK_FIRST, ID_LINK_PICK_LAST, &CNarvelView::OnLinkMenuPick)
  ON_MESSAGE(WM_LINK_LOST, &CNarvelView::OnLinkLost)
  ON_MESSAGE(WM_FIRMWARE_OUTDATED, &CNarvelView::OnFirmwareOutdated)
  ON_MESSAGE(WM_TRANSFER_DONE, &CNarvelView::OnTransferDone)
  ON_MESSAGE(WM_UPDATE_FINISHED, &CNarvelView::OnUpdateFinished)
  ON_MESSAGE(WM_TRANSFER_BAR_POS, &CNarvelView::OnTransferBarPos)
  ON_MESSAGE(WM_UPDATE_BAR_STEP, &CNarvelView::OnUpdateBarStep)
  ON_MESSAGE(WM_UPDATE_STATUS_TEXT, &CNarvelView::OnUpdateStatusText)
  ON_MESSAGE(WM_UPDATE_FAILED, &CNarvelView::OnUpdateFailed)
  ON_MESSAGE(WM_NET_DEVICE_FOUND, &CNarvelView::OnNetDeviceFoundMsg)
  ON_MESSAGE(WM_STOP_NET_MONITOR, &CNarvelView::OnStopNetMonitorMsg)
  ON_MESSAGE(WM_NET_RETRY, &CNarvelView::OnNetRetry)
  ON_MESSAGE(WM_LINK_NOTICE, &CNarvelView::OnLinkNotice)
  ON_MESSAGE(WM_TRANSFER_CUT, &CNarvelView::OnTransferCut)
  ON_MESSAGE(WM_QUEUE_DRAINED, &CNarvelView::OnQueueDrained)
  ON_MESSAGE(WM_AUTO_CONNECT, &CNarvelView::OnAutoConnect)
  ON_MESSAGE(WM_DEVICECHANGE, &CNarvelView::OnDeviceChangeMsg)
  ON_MESSAGE(WM_USB_REOPEN, &CNarvelView::OnUsbReopenMsg)
  ON_MESSAGE(WM_PRESET_NAME_CHANGED, &CNarvelView::OnPresetNameChanged)
  ON_MESSAGE(WM_DEVICE_VERSION, &CNarvelView::OnDeviceVersion)
  ON_MESSAGE(WM_DEVICE_BLOCKS_READ, &CNarvelView::OnDeviceBlocksRead)
  ON_MESSAGE(WM_ALL_PRESETS_READ, &CNarvelView::OnAllPresetsRead)
  ON_MESSAGE(WM_DEVICE_SETUP_READ, &CNarvelView::OnDeviceSetupRead)
  ON_MESSAGE(WM_DEVICE_STATUS, &CNarvelView::OnDeviceStatus)
  ON_MESSAGE(WM_SOURCE_SET_READ, &CNarvelView::OnSourceSetRead)
  ON_MESSAGE(WM_WIFI_RESET_RESULT, &CNarvelView::OnWifiResetResult)
  ON_MESSAGE(WM_EFFECT_DATA_READ, &CNarvelView::OnEffectDataRead)
  ON_MESSAGE(WM_NET_DATA, &CNarvelView::OnNetData)
  ON_MESSAGE(WM_MASTER_LEVEL_CHANGED, &CNarvelView::OnMasterLevelChanged)
  ON_MESSAGE(WM_SELECT_OUTPUT, &CNarvelView::OnSelectOutput)
  ON_MESSAGE(WM_MIX_SELECT_OUTPUT, &CNarvelView::OnSelectOutput)
  ON_MESSAGE(WM_OUTPUT_ONOFF, &CNarvelView::OnOutputOnOff)
  ON_MESSAGE(WM_OUTPUT_POLARITY, &CNarvelView::OnOutputPolarity)
  ON_MESSAGE(WM_OUTPUT_LEVEL, &CNarvelView::OnOutputLevel)
  ON_MESSAGE(WM_SPEAKER_TYPE_CHANGED, &CNarvelView::OnSpeakerTypeChanged)
  ON_MESSAGE(WM_MIX_SPEAKER_TYPE, &CNarvelView::OnMixSpeakerType)
  ON_MESSAGE(WM_MIX_TOGGLE_SET, &CNarvelView::OnMixToggleSet)
  ON_MESSAGE(WM_COMBO_SELECT, &CNarvelView::OnComboSelChange)
  ON_MESSAGE(WM_LOCK_STATE_CHANGED, &CNarvelView::ApplyLockState)
  ON_BN_CLICKED(IDC_LR_LINK, &CNarvelView::OnLRLinkButton)
  ON_BN_CLICKED(IDC_OUTPUT_MAP, &CNarvelView::OnReMapButton)
  ON_BN_CLICKED(IDC_LOCK, &CNarvelView::OnLockButton)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_TIMER()
  ON_NOTIFY(TCN_SELCHANGE, IDC_PAGE_AREA, &CNarvelView::OnTabSelChange)
END_MESSAGE_MAP()
// clang-format on

// An empty stored language takes the locale's choice and is stored at once; only "Chinese" is Chinese.
void CNarvelView::ApplyStoredLanguage() {
  // The comparison is exact and case-sensitive: a stored "chinese" gives 0.
  if (g_strLanguage.IsEmpty()) {
    g_strLanguage = g_nLanguage ? "Chinese" : "English";
    SaveDspMcuSettings();
  } else {
    g_nLanguage = g_strLanguage == "Chinese" ? 1 : 0;
  }
}

BOOL CNarvelView::PreCreateWindow(CFrameCreate& cs) {
  cs.style &= ~(WS_BORDER | WS_THICKFRAME);
  return CFormView::PreCreateWindow(cs);
}

BOOL CNarvelView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CNarvelView::ReadStartDirectory() {
  char dir[FOLDER_CAPACITY] = {};
  // A failed getcwd leaves an empty folder name; the shared and the view's copy always get the
  // same text.
  if (!::getcwd(dir, sizeof dir)) dir[0] = '\0';
  g_szAppDir = dir;
  m_szStartDir = dir;
}

void CNarvelView::DoDataExchange(CDataExchange* dx) {
  // Array slots do not follow the ids' numbers: m_btnPage[0] is IDC_PAGE_1 and [1] is IDC_PAGE_0,
  // and m_btnPosition[0] is IDC_POSITION_4 down to [3] for IDC_POSITION_1; keep this mapping when
  // indexing them.
  DDX_Control(dx, IDC_ALT_SOURCE, m_cmbAltSource);
  DDX_Control(dx, IDC_STORE, m_btnStore);
  DDX_Control(dx, IDC_RECALL, m_btnRecall);
  DDX_Control(dx, IDC_LOCK, m_btnLock);
  DDX_Control(dx, IDC_PAGE_SWITCH, m_btnPageSwitch);
  DDX_Control(dx, IDC_LINK_LAMP, m_lampLink);
  DDX_Control(dx, IDC_MINIMISE, m_btnMinimise);
  DDX_Control(dx, IDC_CLOSE, m_btnClose);
  DDX_Control(dx, IDC_PRESET_NAME, m_btnPresetName);
  DDX_Control(dx, IDC_PAGE_1, m_btnPage[0]);
  DDX_Control(dx, IDC_PAGE_0, m_btnPage[1]);
  DDX_Control(dx, IDC_PAGE_2, m_btnPage[2]);
  DDX_Control(dx, IDC_POSITION_4, m_btnPosition[0]);
  DDX_Control(dx, IDC_POSITION_3, m_btnPosition[1]);
  DDX_Control(dx, IDC_POSITION_2, m_btnPosition[2]);
  DDX_Control(dx, IDC_POSITION_1, m_btnPosition[3]);
  DDX_Control(dx, IDC_NAME_EDIT, m_editName);
  DDX_Control(dx, IDC_MENU_PRESET, m_btnMenu[0]);
  DDX_Control(dx, IDC_MENU_8803, m_btnMenu[1]);
  DDX_Control(dx, IDC_MENU_REPORT, m_btnMenu[2]);
  DDX_Control(dx, IDC_MENU_SYSTEM, m_btnMenu[3]);
  DDX_Control(dx, IDC_CONNECT, m_btnConnect);
  DDX_Control(dx, IDC_PROGRESS, m_progTransfer);
  DDX_Control(dx, IDC_PAGE_AREA, m_tab);
  DDX_Control(dx, IDC_INPUT_MODE, m_cmbInputMode);
  DDX_Control(dx, IDC_MIX_BUTTON, m_btnMix);
  DDX_Control(dx, IDC_OUTPUT_MAP, m_btnOutputMap);
  DDX_Control(dx, IDC_LR_LINK, m_btnLRLink);
  DDX_Control(dx, IDC_STRIPS_LOCK, m_btnStripsLock);
}

// Enter and Escape only take the focus away from a field; Tab on the output page goes to its first band.
BOOL CNarvelView::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
    SetFocus();
    // Returning FALSE without calling the base class keeps the key from being handled as a dialog
    // key; it is dispatched to the view, which now has the focus.
    return FALSE;
  }
  if (msg->wParam != VK_TAB) return CFormView::PreTranslateMessage(msg);
  if (g_nCurPage == PAGE_OUTPUT) FocusFirstBandEdit();
  // Tab on pages PAGE_INPUT to PAGE_SYSTEM is kept from the base class, so dialog tab order does
  // not move the focus; other pages keep normal Tab handling.
  if (g_nCurPage >= PAGE_INPUT && g_nCurPage <= PAGE_SYSTEM) return FALSE;
  return CFormView::PreTranslateMessage(msg);
}

// The background of the current language at (2, 0) in its own size; nothing else is painted.
void CNarvelView::OnPaint() {
  CPaintDC dc(this);
  CBitmap& back = m_back.Current();
  if (!back.GetSafeHandle()) return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  // The previous bitmap is selected back before the memory DC goes out of scope, so the background
  // is never left selected in it.
  CBitmap* old = memory.SelectObject(&back);
  const CSize size = back.GetSize();
  dc.BitBlt(2, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

// Nothing is erased; the background comes only from OnPaint.
BOOL CNarvelView::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CNarvelView::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  // Only the form's own background uses the shared dialog brush; controls keep the base class
  // colours.
  if (ctlColor == CTLCOLOR_DLG) return &g_brushDlgBk;
  return CFormView::OnCtlColor(dc, wnd, ctlColor);
}

void CNarvelView::OnTimer(UINT_PTR id) {
  // Each id is checked on its own; only the auto-connect timer is killed here, the others keep
  // firing.
  if (id == IDT_METER_DEMO) StepDemoMeters();
  if (id == IDT_LINK_CLOSE) FinishPendingClose();
  if (id == IDT_NET_RETRY) OnNetRetryPause();
  if (id != IDT_AUTOCONNECT) return;
  // Killing the timer first makes auto-connect one-shot, and posting lets the attempt run from the
  // message queue after the current work.
  KillTimer(IDT_AUTOCONNECT);
  PostMessage(WM_AUTO_CONNECT, 0, 0);
}

void CNarvelView::OnTabSelChange(NMHDR*, LRESULT* result) { *result = 0; }
