// The processor's six stored presets: the picker's buttons on the view, and the recall, store and
// delete operations the picker calls, and a stored name shown once its write is settled.
#include "app/DisplayDlg.h"
#include "app/LoadSaveDlg.h"
#include "app/NarvelView.h"
#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "app/StoredPresetOps.h"
#include "controls/MsgBox.h"
#include "dialogs/MessageBox.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"

namespace {

// The first bytes of a name that tell stored presets apart.
constexpr int PRESET_NAME_COMPARED = 13;

const char kNotConnectedZh[] = "未连接设备!";
const char kNotConnectedEn[] = "Not connected to device!";

void ShowNotConnected() { LanguageBox(kNotConnectedZh, kNotConnectedEn, BoxKind::Plain); }

}  // namespace

void CNarvelView::OnRecallButton() { OpenPresetPicker(1); }

void CNarvelView::OnStorePresetButton() { OpenPresetPicker(0); }

// The machine-preset manager (720 load, 721 save as, 722 delete); its pointer is cleared as it closes.
void CNarvelView::OnMachinePresetCommand(UINT id) {
  CProgramDlg manager;
  manager.m_pView = this;
  manager.m_nMode = static_cast<int>(id - ID_MACHINE_LOAD);
  manager.DoModal();
}

void CNarvelView::OpenPresetPicker(int mode) {
  CLoadSaveDlg picker(this);
  picker.SetMode(mode);
  m_pOpenPicker = &picker;
  picker.DoModal();
  m_pOpenPicker = nullptr;
}

// A stored preset written whole takes its name on the open picker and the machine-preset dialog.
void CNarvelView::ShowStoredName(int preset) {
  if (m_pOpenPicker && m_pOpenPicker->GetSafeHwnd()) m_pOpenPicker->ShowPresetTexts();
  if (auto* manager = dynamic_cast<CProgramDlg*>(g_pProgramDlg)) manager->ShowStoredName(preset);
}

CString CNarvelView::SaveMachinePreset(int mode, int n) {
  if (n < 1 || n >= PRESET_COUNT || !CheckStoredPresetLink()) return CString();
  if (mode == 1) {
    RecallStoredPreset(*this, n);
    return CString();
  }
  const CAskingLink asking(m_link);
  CSaveDlg entry(this);
  entry.m_nPreset = n;
  if (entry.DoModal() != IDOK) return CString();
  const CString name = entry.m_strName;
  if (name.IsEmpty()) {
    TimedMessageBox(this, "请输入场景名!", "提示", MB_OK, g_nLanguage, 2000);
    return CString();
  }
  BYTE field[PRESET_NAME_SIZE] = {};
  if (!MakeStoredPresetName(name, n, field) || !asking.CheckAnswer()) return CString();
  StoreLiveSetAs(n, field);
  return name;
}

// Not live, before the question or by the answer, nothing could be cleared or sent: the deletion
// reports the missing device and fails, so the picker keeps the name.
BOOL CNarvelView::DeleteMachinePreset(const CString& /*name*/, int n) {
  if (n < 1 || n >= PRESET_COUNT || !AskDeleteStoredPreset(m_link, n)) return FALSE;
  ClearStoredPreset(*this, n);
  return TRUE;
}

BOOL CheckStoredPresetLink() {
  if (g_bSendLive) return TRUE;
  ShowNotConnected();
  return FALSE;
}

CAskingLink::CAskingLink(const CLinkHost& link)
    : m_link(link), m_serial(link.SessionSerial()), m_bOpen(link.IsConnected()) {}

BOOL CAskingLink::StillOpen() const {
  return m_bOpen && m_link.IsConnected() && m_link.SessionSerial() == m_serial;
}

BOOL CAskingLink::Replaced() const { return m_link.IsConnected() && !StillOpen(); }

BOOL CAskingLink::CheckAnswer() const {
  if (!m_bOpen || StillOpen()) return TRUE;
  TellNotCarriedOut(kNotConnectedZh, kNotConnectedEn, BoxKind::Plain);
  return FALSE;
}

// "Not connected" would be untrue while a link is open: the one asked on has ended, or one opened
// where none was, and an answer given in one link state is not carried out in another.
BOOL CAskingLink::TellIfReplaced(BoxKind kind) const {
  if (!Replaced()) return FALSE;
  if (m_bOpen)
    LanguageBox("提问时的连接已中断，未执行任何操作。请重新操作。",
                "The connection this question was asked on has ended: nothing was done. Please try again.", kind);
  else
    LanguageBox("提问期间已建立新的连接，未执行任何操作。请重新操作。",
                "A connection was opened while this question was open: nothing was done. Please try again.", kind);
  return TRUE;
}

void CAskingLink::TellNotCarriedOut(const CString& noLinkZh, const CString& noLinkEn, BoxKind kind) const {
  if (!TellIfReplaced(kind)) LanguageBox(noLinkZh, noLinkEn, kind);
}

BOOL MakeStoredPresetName(const CString& name, int n, BYTE* field) {
  if (IsBlankString(name)) {
    LanguageBox("机器预置场景名不能全为空格!", "The machine preset name can not be all spaces!", BoxKind::Prompt);
    return FALSE;
  }
  if (!StringToField(field, PRESET_NAME_SIZE, name)) return FALSE;
  if (IsPresetNameUsed(n - 1, field, 1, PRESET_NAME_COMPARED)) {
    LanguageBox("已有相同的机器预置场景名!", "Have been the same machine preset name!", BoxKind::Prompt);
    return FALSE;
  }
  return TRUE;
}

void RecallStoredPreset(CNarvelView& view, int n) { view.ReadPresetFromDevice(n); }

BOOL AskDeleteStoredPreset(const CLinkHost& link, int n) {
  if (!CheckStoredPresetLink()) return FALSE;
  const CAskingLink asking(link);
  CString zh, en;
  zh.Format("是否删除第%d组场景?", n);
  en.Format("Are you delete No.%d preset?", n);
  return AskInLanguage(zh, en) && asking.CheckAnswer();
}

void ClearStoredPreset(CNarvelView& view, int n) {
  if (g_bSendLive) view.DeleteStoredName(n);
}
