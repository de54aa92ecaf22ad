// The level and delay page's frame: its message map, creation, loading, language, painting and
// keyboard order.
#include "dialogs/Level_Delay_Dlg.h"
#include "model/AppMessages.h"

#include "controls/ControlNotify.h"
#include "dialogs/PageMessages.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRole.h"
#include "res/SharedDrawing.h"

// Set by OnInitDialog and cleared by OnDestroy or the destructor, but only while it still names
// that same page, so a newer page is never cleared by an older one going away.
CWnd* g_pLevelDelayDlg = nullptr;
// May stay null; SelectSource checks it before posting to the input-source page or asking it to
// check the alternate source.
IInputSourcePage* g_pInputSourcePage = nullptr;
// Read by SetupDelayFields and SetDelayUnit and written only by SetDelayUnit, so a reopened page
// starts in the unit last chosen.
int g_nLDDelayUnit = 1;

namespace {

// At start no level and delay page is open, no input-source page is known and delays are in milliseconds.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] {
  g_pLevelDelayDlg = nullptr;
  g_pInputSourcePage = nullptr;
  g_nLDDelayUnit = 1;
});

}  // namespace

BEGIN_MESSAGE_MAP(CPngPicture, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPngPicture::SetImage(UINT id) {
  // A failed load leaves the image id 0, so GetImageId reports that nothing was loaded.
  m_nImageId = m_png.Load(id, "PNG") ? id : 0;
  // SetImage can run before the static has a window, so invalidating waits until m_hWnd exists.
  if (m_hWnd) Invalidate();
}

void CPngPicture::OnPaint() {
  CPaintDC dc(this);
  Gdiplus::Bitmap* image = m_png.GetBitmap();
  if (!image) return;
  Gdiplus::Graphics graphics(&dc);
  // The image is drawn at its own pixel size from the corner and is not scaled to the control;
  // with no bitmap the handler only validates the area through CPaintDC.
  graphics.DrawImage(image, 0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

// Every range handler receives the control id and subtracts the first id of its block, so each
// block must be consecutive ids; a row's edit and spin share one handler, which tells them apart
// by the block the id falls in.
BEGIN_MESSAGE_MAP(CLevel_Delay_Dlg, CDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_CONTROL(0, IDC_LD_MASTER_EDIT, &CLevel_Delay_Dlg::OnMasterLevel)
ON_CONTROL(0, IDC_LD_MASTER_SPIN, &CLevel_Delay_Dlg::OnMasterLevel)
ON_CONTROL(0, IDC_LD_MASTER_ONOFF, &CLevel_Delay_Dlg::OnMasterOnOff)
ON_CONTROL_RANGE(0, IDC_LD_SRC_EDIT, IDC_LD_SRC_EDIT + LD_SOURCE_ROWS - 1, &CLevel_Delay_Dlg::OnInputLevelCommand)
ON_CONTROL_RANGE(0, IDC_LD_SRC_SPIN, IDC_LD_SRC_SPIN + LD_SOURCE_ROWS - 1, &CLevel_Delay_Dlg::OnInputLevelCommand)
ON_CONTROL_RANGE(0, IDC_LD_SRC_BUTTON, IDC_LD_SRC_BUTTON + LD_SOURCE_ROWS - 1, &CLevel_Delay_Dlg::OnSourceCommand)
ON_CONTROL_RANGE(0, IDC_LD_OUT_EDIT, IDC_LD_OUT_EDIT + OUTPUT_CHANNELS - 1, &CLevel_Delay_Dlg::OnOutputLevelCommand)
ON_CONTROL_RANGE(0, IDC_LD_OUT_SPIN, IDC_LD_OUT_SPIN + OUTPUT_CHANNELS - 1, &CLevel_Delay_Dlg::OnOutputLevelCommand)
ON_CONTROL_RANGE(0, IDC_LD_OUT_ONOFF, IDC_LD_OUT_ONOFF + OUTPUT_CHANNELS - 1, &CLevel_Delay_Dlg::OnOnOffCommand)
ON_CONTROL_RANGE(0, IDC_LD_OUT_POLARITY, IDC_LD_OUT_POLARITY + OUTPUT_CHANNELS - 1, &CLevel_Delay_Dlg::OnPolarityCommand)
ON_CONTROL_RANGE(0, IDC_LD_DELAY_EDIT, IDC_LD_DELAY_EDIT + LD_DELAY_FIELDS - 1, &CLevel_Delay_Dlg::OnDelayCommand)
ON_CONTROL_RANGE(0, IDC_LD_DELAY_SPIN, IDC_LD_DELAY_SPIN + LD_DELAY_FIELDS - 1, &CLevel_Delay_Dlg::OnDelayCommand)
ON_CONTROL_RANGE(0, IDC_LD_UNIT_MS, IDC_LD_UNIT_INCH, &CLevel_Delay_Dlg::OnUnitCommand)
ON_CONTROL_RANGE(0, IDC_LD_POSITION, IDC_LD_POSITION + LD_POSITIONS - 1, &CLevel_Delay_Dlg::OnPositionCommand)
ON_CONTROL_RANGE(0, IDC_LD_GROUP_LINK, IDC_LD_GROUP_LINK + LD_GROUP_LINKS - 1, &CLevel_Delay_Dlg::OnGroupLinkCommand)
ON_MESSAGE(WM_SLIDER_MOVED, &CLevel_Delay_Dlg::OnSliderMoved)
ON_MESSAGE(WM_SLIDER_MOVING, &CLevel_Delay_Dlg::OnSliderMoving)
ON_MESSAGE(WM_CTRL_HOVER, &CLevel_Delay_Dlg::OnCtrlHover)
ON_MESSAGE(WM_SPIN_DELAY_STEP, &CLevel_Delay_Dlg::OnSpinDelayStep)
ON_MESSAGE(WM_INPUT_SOURCE_REFRESH, &CLevel_Delay_Dlg::OnInputSourceRefresh)
ON_MESSAGE(WM_LD_SOURCE_BUTTONS_CHECK, &CLevel_Delay_Dlg::OnSourceButtonsCheck)
ON_MESSAGE(WM_EDIT_NAVIGATE, &CLevel_Delay_Dlg::OnEditNavigate)
END_MESSAGE_MAP()

CLevel_Delay_Dlg::CLevel_Delay_Dlg(CWnd* parent) : CDialog(IDD_LEVEL_DELAY, parent) {}

// The input page posts to g_pLevelDelayDlg; a page that is gone must not stay named there.
CLevel_Delay_Dlg::~CLevel_Delay_Dlg() {
  if (g_pLevelDelayDlg == this) g_pLevelDelayDlg = nullptr;
}

void CLevel_Delay_Dlg::OnDestroy() {
  // Clearing here, not only in the destructor, stops the input page posting to a page object whose
  // window is already gone.
  if (g_pLevelDelayDlg == this) g_pLevelDelayDlg = nullptr;
  CDialog::OnDestroy();
}

void CLevel_Delay_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // DDX_Control subclasses each control by its id; index k of an array maps to the k-th id of its
  // block, the same mapping the message map and the handlers use.
  for (int k = 0; k < LD_GROUP_LINKS; ++k) DDX_Control(dx, IDC_LD_GROUP_LINK + k, m_btnGroupLink[k]);
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    DDX_Control(dx, IDC_LD_OUT_PLACEHOLDER + k, m_btnPlaceholder[k]);
    DDX_Control(dx, IDC_LD_OUT_ROLE + k, m_btnRole[k]);
    DDX_Control(dx, IDC_LD_OUT_METER + k, m_meter[k]);
    DDX_Control(dx, IDC_LD_OUT_ONOFF + k, m_btnOnOff[k]);
    DDX_Control(dx, IDC_LD_OUT_POLARITY + k, m_btnPolarity[k]);
    DDX_Control(dx, IDC_LD_OUT_EDIT + k, m_editOut[k]);
    DDX_Control(dx, IDC_LD_OUT_SPIN + k, m_spinOut[k]);
    DDX_Control(dx, IDC_LD_OUT_SLIDER + k, m_sliderOut[k]);
  }
  DDX_Control(dx, IDC_LD_LR_LINK, m_stLRLink);
  DDX_Control(dx, IDC_LD_MASTER_ONOFF, m_btnMasterOnOff);
  for (int k = 0; k < LD_SOURCE_ROWS; ++k) {
    DDX_Control(dx, IDC_LD_SRC_BUTTON + k, m_btnSource[k]);
    DDX_Control(dx, IDC_LD_SRC_EDIT + k, m_editSource[k]);
    DDX_Control(dx, IDC_LD_SRC_SLIDER + k, m_sliderSource[k]);
  }
  // The source spins use their own count, LD_SOURCE_SPINS, not the row count.
  for (int k = 0; k < LD_SOURCE_SPINS; ++k) DDX_Control(dx, IDC_LD_SRC_SPIN + k, m_spinSource[k]);
  // The three unit buttons take consecutive ids in the order milliseconds, centimetres, inches,
  // which OnUnitCommand turns back into units 1 to 3.
  for (int k = 0; k < 3; ++k) DDX_Control(dx, IDC_LD_UNIT_MS + k, m_btnUnit[k]);
  for (int i = 0; i < LD_DELAY_FIELDS; ++i) {
    DDX_Control(dx, IDC_LD_DELAY_SPIN + i, m_spinDelay[i]);
    DDX_Control(dx, IDC_LD_DELAY_EDIT + i, m_editDelay[i]);
  }
  for (int k = 0; k < LD_POSITIONS; ++k) DDX_Control(dx, IDC_LD_POSITION + k, m_btnPosition[k]);
  DDX_Control(dx, IDC_LD_MASTER_EDIT, m_editMaster);
  DDX_Control(dx, IDC_LD_MASTER_SPIN, m_spinMaster);
  DDX_Control(dx, IDC_LD_MASTER_SLIDER, m_sliderMaster);
}

BOOL CLevel_Delay_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both backgrounds are loaded once here, so a language change only needs a repaint.
  m_bmpBackEn.LoadBitmap(IDB_LD_BACK_EN);
  m_bmpBackZh.LoadBitmap(IDB_LD_BACK_ZH);
  // The page names itself before its controls are set up; posted messages are handled only after
  // OnInitDialog returns.
  g_pLevelDelayDlg = this;
  SetupControls();
  // The meters start cleared until the owner calls UpdateMeters.
  ClearMeters();
  m_editMaster.SetFocus();
  return TRUE;
}

void CLevel_Delay_Dlg::SetupControls() {
  // The link picture is loaded hidden; LoadLevels shows it when g_bLRLinked is set.
  m_stLRLink.SetImage(IDP_LD_LR_LINK);
  m_stLRLink.ShowWindow(SW_HIDE);
  SetupMasterAndSources();
  // Row rectangles are recorded after the master slider may have moved and before any
  // LayoutSourceRows call moves rows, so they hold the template places MoveSourceRow reuses.
  RememberSourceRows();
  SetupOutputColumns();
  SetupPositionPictures();
  SetupDelayFields();
  // The order is the master, then the source rows, the delay fields and the output fields;
  // together the four blocks must fit the NAV_COUNT entries, and entries left over keep 0.
  int n = 0;
  m_NavOrder[n++] = IDC_LD_MASTER_EDIT;
  for (int k = 0; k < LD_SOURCE_ROWS; ++k) m_NavOrder[n++] = IDC_LD_SRC_EDIT + k;
  for (int i = 0; i < LD_DELAY_FIELDS; ++i) m_NavOrder[n++] = IDC_LD_DELAY_EDIT + i;
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) m_NavOrder[n++] = IDC_LD_OUT_EDIT + k;
}

// A value of the model out of its field's range asks once; Yes queues the change notice (as the pages
// do) and the rest of the page loads clamped without asking.
void CLevel_Delay_Dlg::LoadPage() {
  // Without both the view and the model nothing is loaded.
  if (!Ready()) return;
  CSpinLoadScope load;
  LoadLevels();
  // The selection is dropped without unlighting; LoadDelays turns every position picture off
  // anyway.
  m_nSelOutput = -1;
  LoadDelays();
  // Passing the stored unit again still works: its button is turned off and straight back on, and
  // every delay field is retyped.
  SetDelayUnit(g_nLDDelayUnit);
}

void CLevel_Delay_Dlg::ApplyLanguage() {
  // Any nonzero g_nLanguage selects the Chinese images, the same test that OnPaint and the levels
  // code use.
  const BOOL zh = g_nLanguage != 0;
  m_editMaster.ToggleOffText();
  for (int k = 0; k < LD_CHANNEL_ROWS; ++k) m_editSource[k].ToggleOffText();
  // The labels light the sources with the plain picture whatever the automatic source flag; the next
  // refresh of the sources brings the flag's picture back.
  SetSourceButtonImages(false);
  const UINT master = zh ? IDB_LD_MASTER_ZH : IDB_LD_MASTER_EN;
  // Each two-state button takes six consecutive images from one base, here master to master + 5.
  m_btnMasterOnOff.SetBitmaps(master, master + 1, master + 2, master + 3, master + 4, master + 5);
  const UINT pol = zh ? IDB_LD_POL_ZH : IDB_LD_POL_EN;
  const UINT polDisabled = zh ? IDB_LD_POL_ZH_DISABLED : IDB_LD_POL_EN_DISABLED;
  for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
    m_editOut[k].ToggleOffText();
    const int role = g_SpkRole.byOutRole[k];
    // A role code that fails IsValidSpeakerRole shows image offset 0, the same as no role.
    const UINT roleImage = IsValidSpeakerRole(role) ? role : 0;
    m_btnRole[k].SetDisabledBitmaps((zh ? IDB_LD_ROLE_ZH : IDB_LD_ROLE_EN) + roleImage, (zh ? IDB_LD_ROLE_ZH : IDB_LD_ROLE_EN) + roleImage);
    m_btnPolarity[k].SetBitmaps(pol, pol + 1, pol + 2, pol + 3, pol + 4, pol + 5);
    m_btnPolarity[k].SetDisabledBitmaps(polDisabled, polDisabled + 1);
  }
  const UINT unit = zh ? IDB_LD_UNIT_ZH : IDB_LD_UNIT_EN;
  for (UINT k = 0; k < 3; ++k) {
    // Each unit button has three images: button k starts at unit + 3k, so k = 2 uses unit + 6 to
    // unit + 8, and the last four slots all reuse its third image.
    const UINT a = unit + 3 * k;
    m_btnUnit[k].SetBitmaps(a, a + 1, a + 2, a + 2, a + 2, a + 2);
  }
  for (CNumEdit& field : m_editDelay) field.ToggleOffText();
  // The whole page is repainted so OnPaint swaps the background.
  Invalidate();
}

// Both backgrounds have the size of the English one.
void CLevel_Delay_Dlg::OnPaint() {
  CPaintDC dc(this);
  CBitmap& back = g_nLanguage ? m_bmpBackZh : m_bmpBackEn;
  // A background that failed to load leaves the page unpainted by this handler.
  if (back.GetSafeHandle()) DrawBitmapAtOrigin(dc, back);
}

void CLevel_Delay_Dlg::EnsureEditFocus() {
  // A null focus or any focused window that is not an edit fails the cast; focus then goes to the
  // master field and the selection is dropped.
  if (dynamic_cast<CEdit*>(CWnd::GetFocus())) return;
  m_editMaster.SetFocus();
  SelectOutput(-1);
}

// Tab in a field walks the page's own order, and so does Enter: a key posted to a control skips this
// translation, so Enter takes the Tab's road at once instead of posting a Tab. Esc leaves the fields.
BOOL CLevel_Delay_Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    CWnd* focus = CWnd::GetFocus();
    // Enter is swallowed in every case, so outside an edit it does nothing and never reaches the
    // dialog's default button.
    if (msg->wParam == VK_RETURN) {
      if (dynamic_cast<CEdit*>(focus))
        PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(focus->GetDlgCtrlID()), VK_RIGHT);
      return TRUE;
    }
    // Returning FALSE before the base call skips IsDialogMessage, so the template's tab order
    // never moves the focus; the posted WM_EDIT_NAVIGATE does.
    if (msg->wParam == VK_TAB && dynamic_cast<CEdit*>(focus)) {
      PostMessage(WM_EDIT_NAVIGATE, static_cast<WPARAM>(focus->GetDlgCtrlID()), VK_RIGHT);
      return FALSE;
    }
    // Esc also bypasses IsDialogMessage, so it does not close the dialog; focus moves to the page
    // itself.
    if (msg->wParam == VK_ESCAPE) {
      SetFocus();
      return FALSE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// An id not in the order gives place 0, so navigating from it acts as if from the master field.
int CLevel_Delay_Dlg::NavPlace(int id) const {
  for (int p = 0; p < NAV_COUNT; ++p)
    if (m_NavOrder[p] == id) return p;
  return 0;
}

LRESULT CLevel_Delay_Dlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  // Only VK_LEFT and VK_RIGHT move the focus; any other lParam is ignored.
  if (lParam == VK_LEFT) FocusNavField(NavPlace(static_cast<int>(wParam)), -1);
  else if (lParam == VK_RIGHT) FocusNavField(NavPlace(static_cast<int>(wParam)), +1);
  return 0;
}

// Previous from place 0 wraps to the end; Next that finds no visible field lands on the master field.
void CLevel_Delay_Dlg::FocusNavField(int place, int direction) {
  int target = -1;
  if (direction < 0) {
    // Only place 0 wraps: from place 3 the scan checks 2, 1 and 0 and stops there; when nothing is
    // visible the focus stays where it is.
    for (int p = place > 0 ? place - 1 : NAV_COUNT - 1; p >= 0 && target < 0; --p)
      if (CWnd* w = GetDlgItem(m_NavOrder[p]); w && w->IsWindowVisible()) target = p;
    if (target < 0) return;
  } else {
    // Hidden fields, such as delay fields no role uses, are skipped by their visibility.
    for (int p = place + 1; p < NAV_COUNT && target < 0; ++p)
      if (CWnd* w = GetDlgItem(m_NavOrder[p]); w && w->IsWindowVisible()) target = p;
    if (target < 0) target = 0;
  }
  if (CWnd* field = GetDlgItem(m_NavOrder[target])) field->SetFocus();
  // The selection follows the target's id even if GetDlgItem found no window.
  OnFieldFocused(m_NavOrder[target]);
}

void CLevel_Delay_Dlg::OnFieldFocused(int id) {
  // An output field redraws its link mates, selects the output unless it is already the lit
  // selection, and lights its own picture.
  if (id >= IDC_LD_OUT_EDIT && id < IDC_LD_OUT_EDIT + OUTPUT_CHANNELS) {
    const int k = id - IDC_LD_OUT_EDIT;
    RefreshLinkedLevels(k);
    SelectOutputIfChanged(k);
    LightPositionPicture(k, TRUE);
  } else if (id >= IDC_LD_DELAY_EDIT && id < IDC_LD_DELAY_EDIT + LD_DELAY_FIELDS) {
    // A delay field selects the output its spin serves, read from the spin's user data; an
    // out-of-range value only drops the selection.
    SelectOutput(m_spinDelay[id - IDC_LD_DELAY_EDIT].GetUserData());
  } else {
    // Master and source fields drop the selection.
    SelectOutput(-1);
  }
}

CKTV_OutData* CLevel_Delay_Dlg::Output(int output) const {
  // Null when there is no model or the index is outside 0 to OUTPUT_CHANNELS - 1; every caller
  // checks the result.
  return m_pData && output >= 0 && output < OUTPUT_CHANNELS ? m_pData->GetOutput(output) : nullptr;
}

// Rows 5 and 6 have no channel behind them.
CMusic_InData* CLevel_Delay_Dlg::Input(int row) const {
  return m_pData && row >= 0 && row < LD_CHANNEL_ROWS ? m_pData->GetInput(row) : nullptr;
}
