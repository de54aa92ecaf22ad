#include "pages/GainDlg.h"

#include "controls/DropList.h"
#include "dialogs/PageMessages.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "res/Resource.h"
#include "res/ResourceOutputPage.h"
#include "res/ResourcePages.h"
#include "res/SharedDrawing.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGainDlg, CDialog)
ON_WM_PAINT()
ON_CONTROL(0, IDC_GAIN_LEVEL_EDIT, &CGainDlg::OnLevelCommand)
ON_CONTROL(0, IDC_GAIN_LEVEL_SPIN, &CGainDlg::OnLevelCommand)
ON_BN_CLICKED(IDC_GAIN_MINUS, &CGainDlg::OnMinus)
ON_BN_CLICKED(IDC_GAIN_PLUS, &CGainDlg::OnPlus)
ON_BN_CLICKED(IDC_GAIN_MUTE, &CGainDlg::OnMute)
ON_MESSAGE(WM_SLIDER_MOVING, &CGainDlg::OnSliderMoving)
ON_MESSAGE(WM_SLIDER_MOVED, &CGainDlg::OnSliderMoved)
ON_MESSAGE(WM_COMBO_SELECT, &CGainDlg::OnComboSelect)
ON_MESSAGE(WM_EDIT_NAVIGATE, &CGainDlg::OnEditNavigate)
ON_MESSAGE(WM_EDIT_NEXT_FIELD, &CGainDlg::OnEditNextField)
END_MESSAGE_MAP()

CGainDlg::CGainDlg(CWnd* parent) : CDialog(IDD_GAIN_STRIP, parent) {}

CGainDlg::~CGainDlg() = default;

void CGainDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GAIN_MINUS, m_btnMinus);
  DDX_Control(dx, IDC_GAIN_PLUS, m_btnPlus);
  DDX_Control(dx, IDC_GAIN_MUTE, m_btnMute);
  DDX_Control(dx, IDC_GAIN_LEVEL_EDIT, m_editLevel);
  DDX_Control(dx, IDC_GAIN_LEVEL_SPIN, m_spinLevel);
  DDX_Control(dx, IDC_GAIN_LEVEL_SLIDER, m_sliderLevel);
  DDX_Control(dx, IDC_GAIN_UNIT_LIST, m_btnUnit);
}

BOOL CGainDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_spinLevel.SetBuddy(&m_editLevel);
  m_spinLevel.SetValueRange(RANGE_MASTER_LEVEL);
  m_editLevel.SetStep(1.0);
  m_editLevel.SetOffset(60.0);
  m_editLevel.SetType(NUM_TYPE_GAIN_DB);
  m_editLevel.SetFont(&g_fontArial14);
  m_editLevel.SetPartner(&m_sliderLevel);
  m_sliderLevel.SetRange(RANGE_MASTER_LEVEL.min, RANGE_MASTER_LEVEL.max, FALSE);
  m_sliderLevel.SetMargins(4, 4, 4, 3);
  m_sliderLevel.SetVertical(FALSE);
  m_btnMute.SetBitmaps(IDB_MUTE_OFF, IDB_MUTE_OFF_HOVER, IDB_MUTE_ON, IDB_MUTE_ON, IDB_MUTE_ON, IDB_MUTE_OFF);
  m_btnUnit.CreateDropList(this, IDC_GAIN_UNIT_LIST);
  m_btnUnit.EnableHoverNotify(TRUE);
  m_btnPlus.SetBitmaps(IDB_GAIN_PLUS, IDB_GAIN_PLUS_HOVER, IDB_GAIN_PLUS_HOVER, IDB_GAIN_PLUS, IDB_GAIN_PLUS_HOVER,
                       IDB_GAIN_PLUS_HOVER);
  m_btnMinus.SetBitmaps(IDB_GAIN_MINUS, IDB_GAIN_MINUS_HOVER, IDB_GAIN_MINUS_HOVER, IDB_GAIN_MINUS,
                        IDB_GAIN_MINUS_HOVER, IDB_GAIN_MINUS_HOVER);
  return TRUE;
}

void CGainDlg::SetBackground(UINT id) {
  m_bmpBack.DeleteObject();
  m_bmpBack.LoadBitmap(id);
}

void CGainDlg::SetComboBitmaps(UINT normalId, UINT) { m_btnUnit.SetBitmaps(normalId, normalId); }
void CGainDlg::AddComboItem(LPCSTR text) { m_btnUnit.AddString(text); }
void CGainDlg::SetComboSel(int index) { m_btnUnit.SetCurSel(index); }
int CGainDlg::GetComboSel() const { return m_btnUnit.GetCurSel(); }
void CGainDlg::ResetCombo() { m_btnUnit.ResetContent(); }

void CGainDlg::SetSliderChannelBitmap(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y) {
  m_sliderLevel.SetBitmapChannel(id, activeId, transparent, key, x, y);
}

void CGainDlg::SetSliderThumbBitmap(UINT id, UINT activeId, BOOL transparent, COLORREF key, int x, int y) {
  m_sliderLevel.SetBitmapThumb(id, activeId, transparent, key, x, y);
}

void CGainDlg::SetSliderThumbDisabled(UINT id) { m_sliderLevel.SetBitmapThumbDisabled(id); }
void CGainDlg::SetSliderRange(int min, int max, BOOL redraw) { m_sliderLevel.SetRange(min, max, redraw); }
int CGainDlg::GetLevel() const { return m_sliderLevel.GetPos(); }

// The spin takes its position from the field again, so the next arrow key steps from the loaded level.
void CGainDlg::SetLevel(int level) {
  m_sliderLevel.SetPos(std::clamp(level, RANGE_MASTER_LEVEL.min, RANGE_MASTER_LEVEL.max));
  m_editLevel.SetValue(level);
  m_spinLevel.GetPos();
}

void CGainDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_bmpBack.GetSafeHandle()) DrawBitmapAtOrigin(dc, m_bmpBack);
}

void CGainDlg::ReportLevel(int level) {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_MASTER_LEVEL_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), level);
}

BOOL CGainDlg::GiveSpin(int level) {
  if (m_spinLevel.SetPos(level)) return TRUE;
  if (m_pView) m_pView->SendChangeNotice();
  return FALSE;
}

void CGainDlg::OnLevelCommand() {
  m_nLevel = m_spinLevel.GetPos();
  m_sliderLevel.SetPos(m_nLevel);
  ReportLevel(m_nLevel);
}

// A level beyond the range that the user keeps (No to the spin's question) reaches the slider, which
// holds it at its end; the report carries the level the slider holds.
void CGainDlg::StepLevel(int delta, bool clamp) {
  m_nLevel = m_sliderLevel.GetPos() + delta;
  if (clamp) m_nLevel = std::clamp(m_nLevel, RANGE_MASTER_LEVEL.min, RANGE_MASTER_LEVEL.max);
  if (!GiveSpin(m_nLevel)) return;
  m_sliderLevel.SetPos(m_nLevel);
  ReportLevel(GetLevel());
}

void CGainDlg::StepByOwnId() {
  const int id = GetDlgCtrlID();
  if (id == IDC_GAIN_PLUS) StepLevel(1);
  else if (id == IDC_GAIN_MINUS) StepLevel(-1);
}

void CGainDlg::ReportSliderLevel() {
  const int level = m_sliderLevel.GetPos();
  if (GiveSpin(level)) ReportLevel(level);
}

void CGainDlg::StepUnclamped(BOOL up) { StepLevel(up ? 1 : -1, false); }

void CGainDlg::ReportLastLevel() {
  if (GiveSpin(m_nLevel)) ReportLevel(m_nLevel);
}

void CGainDlg::OnMinus() { StepLevel(-1); }
void CGainDlg::OnPlus() { StepLevel(1); }

void CGainDlg::OnMute() {
  const BOOL muted = !m_btnMute.IsOn();
  StoreSystemByte(SYS_MASTER_ENABLE, muted ? 0 : 1);
  if (m_pView) m_pView->SetSystemDataDirty(TRUE);
  m_btnMute.SetOn(muted);
}

LRESULT CGainDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) == IDC_GAIN_LEVEL_SLIDER) ReportSliderLevel();
  return 1;
}

// The release also takes the focus to the level field. Whether a window had the focus before says
// nothing about the level, so the release is reported either way.
LRESULT CGainDlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) != IDC_GAIN_LEVEL_SLIDER) return 1;
  const int level = m_sliderLevel.GetPos();
  if (!GiveSpin(level)) return 1;
  m_editLevel.SetFocus();
  ReportLevel(level);
  return 1;
}

LRESULT CGainDlg::OnComboSelect(WPARAM, LPARAM) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_DELAY_UNIT_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), GetComboSel() + 1);
  return 1;
}

// Enter, Tab and the arrows leave the field for the output page; the keys go on untranslated so
// Enter never reaches a default button. Escape takes the focus to the strip, committing the field.
BOOL CGainDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT key = static_cast<UINT>(msg->wParam);
    CWnd* focus = GetFocus();
    if ((key == VK_RETURN || key == VK_TAB || key == VK_RIGHT || key == VK_LEFT) && dynamic_cast<CEdit*>(focus)) {
      PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(focus->GetDlgCtrlID()), key == VK_LEFT ? VK_LEFT : VK_RIGHT);
      return FALSE;
    }
    if (key == VK_ESCAPE) {
      SetFocus();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// The output page takes the keys only while its data is unlocked and the window layer gives its field
// the focus (a field hidden under the mix page or the lock page takes none). Otherwise the focus, and
// every key after, stays in the level field, which takes what was typed as a move away would.
void CGainDlg::FocusOutputField(int id) {
  CWnd* field = m_pOutputPage && !IsDataLocked() ? m_pOutputPage->GetDlgItem(id) : nullptr;
  if (field) field->SetFocus();
  if (!field || GetFocus() != field) m_editLevel.Commit();
}

LRESULT CGainDlg::OnEditNavigate(WPARAM, LPARAM lParam) {
  if (lParam == VK_LEFT) FocusOutputField(IDC_OUT_DELAY_EDIT);
  else if (lParam == VK_RIGHT) FocusOutputField(IDC_OUT_HPF_FREQ_EDIT);
  return 0;
}

LRESULT CGainDlg::OnEditNextField(WPARAM, LPARAM) {
  FocusOutputField(IDC_OUT_HPF_FREQ_EDIT);
  return 0;
}
