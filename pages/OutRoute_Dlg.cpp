#include "pages/OutRoute_Dlg.h"

#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/StripKeys.h"
#include "platform/gui/Resources.h"
#include "res/Resource.h"
#include "res/SharedDrawing.h"

namespace {

constexpr COLORREF kTypeText = RGB(220, 220, 220);
constexpr COLORREF kTypeTextHot = RGB(255, 102, 0);
constexpr COLORREF kTypeTextDisabled = RGB(210, 210, 210);
constexpr COLORREF kSelectedFrame = RGB(14, 181, 42);

// Where role r sits in the role menu: the top popup's item, its sub-popup (-1 none) and position.
struct RoleItemPlace {
  int popup;
  int subPopup;
  int position;
};

RoleItemPlace PlaceOfRole(int role) {
  if (role <= 0) return {-1, -1, 0};
  if (role <= 12) return {1, (role - 1) / 6, (role - 1) % 6};
  if (role <= 18) return {2, (role - 13) / 3, (role - 13) % 3};
  if (role <= 21) return {3, -1, role - 19};
  return {4, -1, role - 22};
}

// The menu that holds role r's item, with the item's position in it.
CMenu* MenuOfRole(CMenu* top, int role, int& position) {
  const RoleItemPlace place = PlaceOfRole(role);
  position = place.position;
  if (!top || place.popup < 0) return top;
  CMenu* menu = top->GetSubMenu(place.popup);
  if (menu && place.subPopup >= 0) menu = menu->GetSubMenu(place.subPopup);
  return menu;
}

}  // namespace

IOutStripHost* COutRoute_Dlg::s_pHost = nullptr;

namespace {

// At start no view hosts the strips.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { COutRoute_Dlg::SetHost(nullptr); });

}  // namespace

BEGIN_MESSAGE_MAP(COutRoute_Dlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONDOWN()
ON_BN_CLICKED(IDC_STRIP_TITLE, &COutRoute_Dlg::OnTitleClick)
ON_BN_CLICKED(IDC_STRIP_SPEAKER_TYPE, &COutRoute_Dlg::OnSpeakerTypeButton)
ON_BN_CLICKED(IDC_STRIP_LINK_GROUP, &COutRoute_Dlg::OnLinkGroupButton)
ON_CONTROL_RANGE(BN_CLICKED, 2819, 2824, &COutRoute_Dlg::OnSourceToggle)
ON_CONTROL_RANGE(BN_CLICKED, 2831, 2840, &COutRoute_Dlg::OnSourceToggle)
AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, ID_SPEAKER_ROLE_FIRST, ID_SPEAKER_ROLE_FIRST + SPK_ROLE_COUNT - 1,
          self->OnUpdateRole(reinterpret_cast<CCmdUI*>(lParam)); return 0;)
ON_UPDATE_COMMAND_UI(200, &COutRoute_Dlg::OnUpdateIdle)
ON_UPDATE_COMMAND_UI(201, &COutRoute_Dlg::OnUpdateIdle)
ON_COMMAND(ID_STRIP_NEW_GROUP, &COutRoute_Dlg::OnNewLinkGroup)
ON_COMMAND(ID_STRIP_JOIN_GROUP, &COutRoute_Dlg::OnJoinLinkGroup)
ON_COMMAND(ID_STRIP_LEAVE_GROUP, &COutRoute_Dlg::OnLeaveLinkGroup)
ON_COMMAND(ID_STRIP_DISSOLVE_GROUP, &COutRoute_Dlg::OnDissolveLinkGroup)
ON_MESSAGE(WM_STRIP_COPY, &COutRoute_Dlg::OnCopy)
ON_MESSAGE(WM_STRIP_PASTE, &COutRoute_Dlg::OnPaste)
ON_MESSAGE(WM_SLIDER_MOVING, &COutRoute_Dlg::OnSliderMessage)
ON_MESSAGE(WM_SLIDER_MOVED, &COutRoute_Dlg::OnSliderMessage)
ON_MESSAGE(WM_GROUPBTN_CLICK, &COutRoute_Dlg::OnGroupButtonClick)
END_MESSAGE_MAP()

COutRoute_Dlg::COutRoute_Dlg(CWnd* parent) : CDialog(IDD_OUT_STRIP, parent), m_pOwner(parent) {}

COutRoute_Dlg::~COutRoute_Dlg() = default;

void COutRoute_Dlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_STRIP_SPEAKER_TYPE, m_btnSpeakerType);
  DDX_Control(dx, IDC_STRIP_LINK_GROUP, m_btnLinkGroup);
  DDX_Control(dx, IDC_STRIP_TITLE, m_btnTitle);
  for (int k = 0; k < STRIP_SOURCE_COUNT; ++k) DDX_Control(dx, kStripSourceIds[k], m_btnSource[k]);
}

BOOL COutRoute_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nStateA = m_nStateB = m_nStateC = 0;
  m_menuLink.LoadMenu(IDR_STRIP_LINK_MENU);
  m_btnLinkGroup.SetBitmaps(IDB_STRIP_GROUP_NONE_ZH, IDB_STRIP_GROUP_NONE_ZH, IDB_STRIP_GROUP_NONE_ZH, 0, 0, 0);
  m_btnSpeakerType.SetBitmaps(IDB_STRIP_TYPE, IDB_STRIP_TYPE_HOVER, IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE,
                              IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE);
  m_btnSpeakerType.SetDisabledTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  m_btnSpeakerType.SetTextColors(kTypeText, kTypeTextHot, kTypeTextHot, kTypeText, kTypeText, kTypeText);
  m_btnSpeakerType.SetDisabledBitmaps(IDB_STRIP_TYPE_DISABLED, IDB_STRIP_TYPE_DISABLED);
  m_btnSpeakerType.SetDisabledTextColor(kTypeTextDisabled);
  m_btnSpeakerType.SetFont(&g_fontArial14);
  for (int s = 0; s < STRIP_GROUP_SLOTS; ++s) {
    m_nGroupBmpZh[s] = static_cast<int>(kStripGroupBmpZh[s]);
    m_nGroupBmpEn[s] = static_cast<int>(kStripGroupBmpEn[s]);
  }
  m_nClickKind = 0;
  return TRUE;
}

void COutRoute_Dlg::SetBackground(UINT id, int, int, int) {
  m_bmpBackground.DeleteObject();
  m_bmpBackground.LoadBitmap(id);
  BITMAP bm{};
  m_bmpBackground.GetBitmap(&bm);
  m_nBackHeight = bm.bmHeight;
  m_nBackWidth = bm.bmWidth;
  if (m_hWnd) SetTimer(IDT_STRIP_BACKGROUND, STRIP_BACKGROUND_TICK_MS, nullptr);
}

void COutRoute_Dlg::SetTitleBitmaps(UINT normal, UINT hover, UINT pressed) {
  m_btnTitle.SetBitmaps(normal, hover, pressed, pressed, pressed, pressed);
}

void COutRoute_Dlg::SetSelected(BOOL on) { m_btnTitle.SetOn(on); }

BOOL COutRoute_Dlg::SetActiveLook(BOOL active) {
  if (active)
    m_btnSpeakerType.SetBitmaps(IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE,
                                IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE, IDB_STRIP_TYPE_ACTIVE);
  else
    m_btnSpeakerType.SetBitmaps(IDB_STRIP_TYPE, IDB_STRIP_TYPE_HOVER, IDB_STRIP_TYPE_HOVER, IDB_STRIP_TYPE_HOVER,
                                IDB_STRIP_TYPE_HOVER, IDB_STRIP_TYPE_HOVER);
  return TRUE;
}

int COutRoute_Dlg::CurrentRole() const { return g_SpkRole.byOutRole[m_nIndex]; }

void COutRoute_Dlg::LoadRoleText(int role, CString& text) {
  text = AfxLoadString((g_nLanguage ? IDS_ROLE_ZH_BASE : IDS_ROLE_EN_BASE) + static_cast<UINT>(role));
}

void COutRoute_Dlg::UpdateSpeakerTypeText() {
  CString text;
  LoadRoleText(CurrentRole(), text);
  m_btnSpeakerType.SetWindowText(text);
}

// On: B normal, H hover, A pressed; off: A normal, N hover, B pressed. The on-state ids of each set are
// the other set's, so a toggle pressed into its new state already shows it.
void COutRoute_Dlg::SetSourceToggle(int k, int on) {
  if (k < 1 || k > STRIP_SOURCE_COUNT) return;
  const StripToggleBitmaps& t = kStripToggleBitmaps[k - 1];
  m_nSourceOn[k - 1] = on;
  if (on) m_btnSource[k - 1].SetBitmaps(t.b, t.h, t.a, t.a, t.n, t.b);
  else m_btnSource[k - 1].SetBitmaps(t.a, t.n, t.b, t.b, t.n, t.a);
}

void COutRoute_Dlg::OnSourceToggle(UINT id) {
  for (int k = 0; k < STRIP_SOURCE_COUNT; ++k) {
    if (kStripSourceIds[k] != static_cast<int>(id)) continue;
    const int state = m_nSourceOn[k] ? 0 : 1;
    SetSourceToggle(k + 1, state);
    if (m_pOwner) m_pOwner->PostMessage(WM_MIX_TOGGLE_1 + static_cast<UINT>(k), static_cast<WPARAM>(m_nIndex), state);
    return;
  }
}

void COutRoute_Dlg::OnPaint() {
  CPaintDC dc(this);
  DrawBackground(dc);
}

void COutRoute_Dlg::DrawBackground(CDC& dc) {
  if (m_bmpBackground.GetSafeHandle()) DrawBitmapAtOrigin(dc, m_bmpBackground);
  if (m_nIndex != g_nCurOutput) return;
  CPen pen(PS_SOLID, 1, kSelectedFrame);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.GetCurrentBrush();
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(0, 0, m_nBackWidth + 2, m_nBackHeight + 2);
  dc.SelectObject(oldPen);
  if (oldBrush) dc.SelectObject(oldBrush);
}

void COutRoute_Dlg::OnTitleClick() {
  if (m_pOwner) m_pOwner->PostMessage(WM_SELECT_OUTPUT, static_cast<WPARAM>(m_nIndex), 0);
}

// The menu offers the roles this output could take if it had none: the table is taken with the
// output's role released, then the role is claimed again.
void COutRoute_Dlg::OnSpeakerTypeButton() {
  CRect rc;
  m_btnSpeakerType.GetWindowRect(&rc);
  const int role = CurrentRole();
  ReleaseSpeakerRole(role, m_nIndex);
  g_SpkRole.byOutRole[m_nIndex] = 0;
  ClaimSpeakerRole(0, m_nIndex);
  m_roleSnapshot = g_SpkRole;
  ReleaseSpeakerRole(0, m_nIndex);
  g_SpkRole.byOutRole[m_nIndex] = static_cast<BYTE>(role);
  ClaimSpeakerRole(role, m_nIndex);
  m_roleSnapshot.byOutRole[m_nIndex] = static_cast<BYTE>(role);
  UpdateSpeakerMenu();
  if (CMenu* popup = g_menuSpkType.GetSubMenu(0))
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void COutRoute_Dlg::UpdateSpeakerMenu() {
  CMenu* top = g_menuSpkType.GetSubMenu(0);
  if (!top) return;
  top->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
  const int own = CurrentRole();
  for (int role = 1; role < SPK_ROLE_COUNT; ++role) {
    int pos = 0;
    CMenu* menu = MenuOfRole(top, role, pos);
    if (!menu) continue;
    const UINT at = static_cast<UINT>(pos);
    if (role == own) {
      menu->CheckMenuItem(at, MF_BYPOSITION | MF_CHECKED);
      menu->EnableMenuItem(at, MF_BYPOSITION | MF_ENABLED);
      continue;
    }
    switch (m_roleSnapshot.byState[role]) {
      case ROLE_TAKEN:
        menu->CheckMenuItem(at, MF_BYPOSITION | MF_CHECKED);
        menu->EnableMenuItem(at, MF_BYPOSITION | MF_GRAYED | MF_DISABLED);
        break;
      case ROLE_BLOCKED:
        menu->CheckMenuItem(at, MF_BYPOSITION | MF_UNCHECKED);
        menu->EnableMenuItem(at, MF_BYPOSITION | MF_GRAYED | MF_DISABLED);
        break;
      case ROLE_FREE:
        menu->CheckMenuItem(at, MF_BYPOSITION | MF_UNCHECKED);
        menu->EnableMenuItem(at, MF_BYPOSITION | MF_ENABLED);
        break;
      default:
        break;
    }
  }
}

// A picked role arrives as its command, whose enable check runs this once: that is where the choice
// is posted. The pass over the items before the popup shows (it names the menu) only reads states.
void COutRoute_Dlg::OnUpdateRole(CCmdUI* ui) {
  if (ui->m_pMenu) return;
  const int role = static_cast<int>(ui->m_nID - ID_SPEAKER_ROLE_FIRST);
  if (role == CurrentRole() || !m_pOwner) return;
  m_pOwner->PostMessage(WM_SPEAKER_TYPE_CHANGED, static_cast<WPARAM>(m_nIndex), role);
}

void COutRoute_Dlg::OpenPhasePanel() {
  m_dlgPhase.m_pOwner = this;
  m_dlgPhase.m_nIndex = m_nIndex;
  m_dlgPhase.m_pOutData = m_pOutData;
  m_btnSpeakerType.GetWindowText(m_dlgPhase.m_strName);
  m_dlgPhase.DoModal();
}

BOOL COutRoute_Dlg::IsLinkedToOther() const { return HasGroupMate(m_nIndex) ? TRUE : FALSE; }

// Some output outside this output's group is linked with another.
BOOL COutRoute_Dlg::IsOtherGroupLinked() const { return HasLinkedGroupApartFrom(m_nIndex) ? TRUE : FALSE; }

// All eight outputs form the one group of the full link mask.
BOOL COutRoute_Dlg::AreAllLinkGroupsUnset() {
  for (int j = 0; j < OUTPUT_CHANNELS; ++j)
    if (g_nLinkGroup[j] != LinkGroupKeyOfMask(j, 0xFF)) return FALSE;
  return TRUE;
}

// A press anywhere takes the focus to the strip; Ctrl+C and Ctrl+V post to the strip itself; Enter,
// Escape and Tab take the focus and go on untranslated, so the dialog manager never sees them.
BOOL COutRoute_Dlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN) SetFocus();
  else if (TakeStripKey(*this, *msg)) return FALSE;
  return CDialog::PreTranslateMessage(msg);
}
