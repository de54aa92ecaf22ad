#include "app/NarvelView.h"

#include "app/NarvelDoc.h"
#include "link/LinkMessages.h"
#include "link/NetTarget.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "res/ResourceLink.h"

#include <cstdio>

CNarvelView::CNarvelView() : CFormView(IDD_NARVEL_FORM), CLinkHost(static_cast<ILinkUi&>(*this)) {}

// The worker and the Wi-Fi watch end before the view's members they reach are gone.
CNarvelView::~CNarvelView() {
  StopComm(FALSE);
  m_net.StopMonitor(FALSE);
}

CNarvelDoc* CNarvelView::GetDocument() const { return static_cast<CNarvelDoc*>(CFormView::GetDocument()); }

void CNarvelView::OnInitialUpdate() {
  AttachLink();
  std::snprintf(m_szHexDir, sizeof m_szHexDir, "%s", GetDocumentsFolder().GetString());
  LoadDspMcuSettings();
  ApplyStoredLanguage();
  LoadDspMcuSettings();
  SaveFolder(FOLDER_NONE);
  LoadLineSet();
}

void CNarvelView::AttachModel(CKTV_Data* model) {
  m_pKtvData = model;
  SetModel(model);
  if (model) model->SetNotifyWnd(GetSafeHwnd());
}

void CNarvelView::AttachLink() {
  LoadNetTargetFromEnvironment();
  SetLinkWnd(GetSafeHwnd());
  m_serial.SetCommand(&m_command);
  if (CNarvelDoc* doc = GetDocument()) AttachModel(&doc->m_ktvData);
  if (!m_menuLink.GetSafeHmenu()) m_menuLink.LoadMenu(IDR_LINK_MENU);
  m_bConnected = FALSE;
}

// clang-format off
BEGIN_MESSAGE_MAP(CNarvelView, CFormView)
  ON_BN_CLICKED(IDC_CONNECT, &CNarvelView::ToggleConnection)
  ON_BN_CLICKED(IDC_RECALL, &CNarvelView::OnRecallButton)
  ON_BN_CLICKED(IDC_STORE, &CNarvelView::OnStorePresetButton)
  ON_COMMAND(ID_FILE_LOAD_PRESET, &CNarvelView::LoadPresetFile)
  ON_COMMAND(ID_FILE_SAVE_PRESET, &CNarvelView::SavePresetFile)
  ON_COMMAND(ID_FILE_LOAD_ALL, &CNarvelView::LoadAllPresetsFile)
  ON_COMMAND(ID_FILE_SAVE_ALL, &CNarvelView::ReadAllPresetsFromDevice)
  ON_COMMAND(ID_LINK_USB, &CNarvelView::OnConnectUsb)
  ON_COMMAND(ID_LINK_NETWORK, &CNarvelView::OnConnectNetwork)
  ON_COMMAND_RANGE(ID_LINK_PICK_FIRST, ID_LINK_PICK_LAST, &CNarvelView::OnLinkMenuPick)
  ON_MESSAGE(WM_LINK_LOST, &CNarvelView::OnLinkLost)
  ON_MESSAGE(WM_FIRMWARE_OUTDATED, &CNarvelView::OnFirmwareOutdated)
  ON_MESSAGE(WM_TRANSFER_DONE, &CNarvelView::OnTransferDone)
  ON_MESSAGE(WM_UPDATE_FINISHED, &CNarvelView::OnUpdateFinished)
  ON_MESSAGE(WM_UPDATE_FAILED, &CNarvelView::OnUpdateFailed)
  ON_MESSAGE(WM_NET_DEVICE_FOUND, &CNarvelView::OnNetDeviceFoundMsg)
  ON_MESSAGE(WM_STOP_NET_MONITOR, &CNarvelView::OnStopNetMonitorMsg)
  ON_MESSAGE(WM_NET_RETRY, &CNarvelView::OnNetRetry)
  ON_MESSAGE(WM_LINK_NOTICE, &CNarvelView::OnLinkNotice)
  ON_MESSAGE(WM_AUTO_CONNECT, &CNarvelView::OnAutoConnect)
  ON_MESSAGE(WM_DEVICECHANGE, &CNarvelView::OnDeviceChangeMsg)
  ON_MESSAGE(WM_USB_REOPEN, &CNarvelView::OnUsbReopenMsg)
END_MESSAGE_MAP()
// clang-format on

// An empty stored language takes the locale's choice and is stored at once; only "Chinese" is Chinese.
void CNarvelView::ApplyStoredLanguage() {
  if (g_strLanguage.IsEmpty()) {
    g_strLanguage = g_nLanguage ? "Chinese" : "English";
    SaveDspMcuSettings();
  } else {
    g_nLanguage = g_strLanguage == "Chinese" ? 1 : 0;
  }
}
