// The input page's handlers: band edits, bypasses, keyboard movement and the source settings.
#include "controls/MsgBox.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/GlobalData.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "pages/InPutDlg.h"


namespace {

// The field numbers order the id blocks searched by FieldOfEdit and, in MoveFocusFrom, the
// parametric cycle index field * INPUT_SHOWN_BANDS + band, so frequency fields come first, then Q,
// then gain.
enum Field { FIELD_FREQ = 0, FIELD_Q = 1, FIELD_GAIN = 2 };
// These match the virtual-key codes VK_LEFT and VK_RIGHT; they travel as the lParam of
// WM_EDIT_NAVIGATE.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// Band and field of an edit id, or false.
bool FieldOfEdit(UINT id, int* band, int* field) {
  // Each field's edits take INPUT_BANDS consecutive ids from its first id, so IDC_IN_Q + 3 gives
  // band 3, field 1. An id outside all three blocks returns false and leaves band and field as the
  // caller set them.
  const UINT firsts[3] = {IDC_IN_FREQ, IDC_IN_Q, IDC_IN_GAIN};
  for (int f = 0; f < 3; ++f)
    if (id >= firsts[f] && id < firsts[f] + INPUT_BANDS) {
      *band = static_cast<int>(id - firsts[f]);
      *field = f;
      return true;
    }
  return false;
}

}  // namespace

// This is the common tail of every band handler: the graph redraws that band, then the band's
// label and the edited field are highlighted.
void CInPutDlg::FinishBandEdit(int band, int field) {
  m_graph.Redraw(band);
  HighlightBandLabel(band, TRUE);
  HighlightEdit(band, field, TRUE);
}

void CInPutDlg::OnFieldCommand(UINT id) {
  // Spin ids map onto their edits by the distance between the first frequency spin and the first
  // frequency edit. Any id at or above IDC_IN_FREQ_SPIN counts as a spin, so the spin blocks must
  // keep the same offsets as the edit blocks.
  const UINT spinOffset = IDC_IN_FREQ_SPIN - IDC_IN_FREQ;
  if (id >= IDC_IN_FREQ_SPIN) id -= spinOffset;
  int band = 0, field = 0;
  if (!FieldOfEdit(id, &band, &field)) return;
  if (field == FIELD_FREQ) OnFreqChanged(band);
  else if (field == FIELD_Q) OnQChanged(band);
  else OnGainChanged(band);
}

void CInPutDlg::OnFreqChanged(int b) {
  // The band is fetched again from the current input on each call. With no input or no such band,
  // nothing on the page changes.
  m_pBand = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!m_pBand) return;
  m_nFreq = m_spinFreq[b].GetPos();
  if (m_nFreq != m_pBand->GetFreq()) m_pBand->SetFreq(m_nFreq, TRUE);
  FinishBandEdit(b, FIELD_FREQ);
}

void CInPutDlg::OnQChanged(int b) {
  m_pBand = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!m_pBand) return;
  m_nQ = m_spinQ[b].GetPos();
  if (m_nQ != m_pBand->GetQIndex()) m_pBand->SetBandwidthIndex(m_nQ);
  FinishBandEdit(b, FIELD_Q);
}

void CInPutDlg::OnGainChanged(int b) {
  m_pBand = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!m_pBand) return;
  m_nGain = m_spinGain[b].GetPos();
  // The slider follows the spin even when the value is unchanged.
  m_sldGain[b].SetValue(m_nGain);
  // IsBypassed is read after the new gain is stored, so the bypass button and the EQ-bypass button
  // show the state the model leaves.
  if (m_nGain != m_pBand->GetGainIndex()) {
    m_pBand->SetGainIndex(m_nGain);
    ShowBandBypass(m_pBand->IsBypassed(), b);
    UpdateEqBypassButton();
  }
  FinishBandEdit(b, FIELD_GAIN);
}

void CInPutDlg::OnGainSlider(int b) {
  m_pBand = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!m_pBand) return;
  // A disabled slider still follows the wheel; the band keeps its gain and the slider shows it again.
  if (!m_sldGain[b].IsEnabled()) {
    ShowBandValues(b);
    return;
  }
  m_nGain = m_sldGain[b].GetValue();
  if (m_nGain != m_pBand->GetGainIndex()) {
    // The spin is moved before the model, so the field shows the slider's value.
    m_spinGain[b].SetPos(m_nGain);
    m_pBand->SetGainIndex(m_nGain);
    ShowBandBypass(m_pBand->IsBypassed(), b);
    UpdateEqBypassButton();
  }
  FinishBandEdit(b, FIELD_GAIN);
}

LRESULT CInPutDlg::OnSliderMoving(WPARAM wParam, LPARAM) {
  // Only slider ids inside the band range are handled. The message reports 1 either way.
  if (wParam >= IDC_IN_SLIDER && wParam < IDC_IN_SLIDER + INPUT_BANDS) OnGainSlider(static_cast<int>(wParam - IDC_IN_SLIDER));
  return 1;
}

LRESULT CInPutDlg::OnSliderMoved(WPARAM wParam, LPARAM) {
  if (wParam >= IDC_IN_SLIDER && wParam < IDC_IN_SLIDER + INPUT_BANDS) {
    OnGainSlider(static_cast<int>(wParam - IDC_IN_SLIDER));
    // When a drag ends, the keyboard focus returns to the last highlighted field.
    if (m_pHotEdit) m_pHotEdit->SetFocus();
  }
  return 1;
}

void CInPutDlg::OnBypassCommand(UINT id) { OnBandBypass(static_cast<int>(id - IDC_IN_BYPASS)); }

void CInPutDlg::OnBandBypass(int b) {
  m_pBand = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!m_pBand) return;
  // A checked button asks for the band to be restored and an unchecked one for it to be bypassed.
  // The resulting state is then read back from the model rather than assumed.
  m_pBand->SetBypass(m_btnBypass[b].GetCheck() ? FALSE : TRUE);
  m_bBandBypass = m_pBand->IsBypassed();
  if (m_bBandBypass) {
    ShowBandBypass(TRUE, b);
  } else {
    // On restore, the spin and slider get the stored gain again and the button is unchecked.
    m_spinGain[b].SetPos(m_pBand->GetGainIndex());
    m_sldGain[b].SetValue(m_pBand->GetGainIndex());
    m_btnBypass[b].SetCheck(FALSE);
  }
  UpdateEqBypassButton();
  FinishBandEdit(b, FIELD_GAIN);
  m_editGain[b].SetFocus();
}

// This copies the model's frequency, Q, gain and bypass into every control of one band. It also
// undoes a slider move the band refused.
void CInPutDlg::ShowBandValues(int b) {
  CFilter* band = m_pInput ? m_pInput->GetBand(b) : nullptr;
  if (!band) return;
  m_spinFreq[b].SetPos(band->GetFreq());
  m_spinQ[b].SetPos(band->GetQIndex());
  m_spinGain[b].SetPos(band->GetGainIndex());
  m_sldGain[b].SetValue(band->GetGainIndex());
  ShowBandBypass(band->IsBypassed(), b);
}

void CInPutDlg::OnEqBypass() {
  if (!m_pInput) return;
  HighlightBandLabel(0, FALSE);
  HighlightEdit(0, 0, FALSE);
  // The hot band is cleared so that the whole-graph redraw marks no band.
  m_graph.m_pHotBand = nullptr;
  m_graph.Redraw(-1);
  // The requested state is the opposite of the button's lit state.
  m_bEqBypass = m_btnEqBypass.IsOn() ? FALSE : TRUE;
  m_pInput->SetEqBypass(m_bEqBypass);
  // Every band bypassed one by one: restoring has nothing to restore.
  if (!m_bEqBypass && m_pInput->UpdateEqBypassed()) {
    m_pInput->SetEqBypass(TRUE);
    m_btnEqBypass.SetOn(TRUE);
    return;
  }
  // From here on, the state is the one the model reports after the change, not the one requested.
  m_bEqBypass = m_pInput->UpdateEqBypassed();
  const bool yes = m_bEqBypass ? AskInLanguage("是否直通所有均衡?", "Whether ByPass All EQ?")
                               : AskInLanguage("是否恢复所有均衡?", "Whether Restore All EQ?");
  if (!yes) {
    // If the user declines, the model and the button are put to the opposite of the model's state.
    m_pInput->SetEqBypass(!m_bEqBypass);
    m_btnEqBypass.SetOn(!m_bEqBypass);
    return;
  }
  // After a yes, every band shows either bypassed or its stored values, and then the current input
  // channel is sent to the view.
  for (int b = 0; b < INPUT_BANDS; ++b) {
    if (m_bEqBypass) ShowBandBypass(TRUE, b);
    else ShowBandValues(b);
  }
  if (m_pView) m_pView->SendInputChannel(InputSource());
  m_btnEqBypass.SetOn(m_bEqBypass);
  m_graph.Redraw(-1);
}

LRESULT CInPutDlg::OnGraphChanged(WPARAM wParam, LPARAM lParam) {
  const int b = static_cast<int>(wParam);
  // Notices for another input source or a band out of range are ignored.
  if (lParam != InputSource() || b < 0 || b >= INPUT_BANDS) return 0;
  ShowBandValues(b);
  UpdateEqBypassButton();
  HighlightBandLabel(b, TRUE);
  HighlightEdit(b, FIELD_GAIN, TRUE);
  // m_bReleased is a one-shot flag. It is cleared here so that the focus jumps to the gain field
  // once per release.
  if (m_graph.m_bReleased) {
    m_graph.m_bReleased = FALSE;
    m_editGain[b].SetFocus();
  }
  return 0;
}

LRESULT CInPutDlg::OnGraphSelectBand(WPARAM wParam, LPARAM lParam) {
  const int b = static_cast<int>(wParam);
  if (lParam != InputSource() || b < 0 || b >= INPUT_BANDS) return 0;
  HighlightBandLabel(b, TRUE);
  HighlightEdit(b, FIELD_GAIN, TRUE);
  m_editGain[b].SetFocus();
  return 0;
}

// After a reset the page shows the reset bands at once rather than the values they had.
void CInPutDlg::ResetEqAndReload() {
  if (m_pView) m_pView->ResetInputEq(InputSource());
  LoadInput();
}

void CInPutDlg::OnResetEq() {
  if (AskInLanguage("是否重置所有均衡?", "Whether the reset All EQ?")) ResetEqAndReload();
}

void CInPutDlg::OnEqMode() {
  // A lit button means graphic mode, so a press asks for the other mode: lit gives 0, unlit gives
  // 1.
  const int mode = m_btnEqMode.IsOn() ? 0 : 1;
  const bool yes = mode ? AskInLanguage("是否把参量均衡模式转换为图示均衡模式?", "Whether the P.EQ Mode convert to G.EQ Mode?")
                        : AskInLanguage("是否把图示均衡模式转换为参量均衡模式?", "Whether the G.EQ Mode convert to P.EQ Mode?");
  if (!yes) return;
  m_btnEqMode.SetOn(mode);
  ApplyEqModeLayout(mode);
  m_nEqMode = mode;
  if (m_pInput) m_pInput->SetEqMode(mode);
  // The layout and stored mode change first. The EQ is then reset and reloaded, so the page shows
  // the reset bands in the new mode.
  ResetEqAndReload();
  m_graph.Redraw(-1);
}

// Keyboard movement between the band fields.

void CInPutDlg::FocusFirstField() {
  CWnd* focus = CWnd::GetFocus();
  int band = 0, field = 0;
  // If a band field already has the focus, nothing moves.
  if (focus && FieldOfEdit(static_cast<UINT>(focus->GetDlgCtrlID()), &band, &field)) return;
  // Posting Right from the id just before the first gain or frequency field makes MoveFocusFrom
  // start at band 0 of that field.
  PostMessage(WM_EDIT_NAVIGATE, m_btnEqMode.IsOn() ? IDC_IN_GAIN - 1 : IDC_IN_FREQ - 1, kKeyRight);
  HighlightEdit(0, 0, FALSE);
  SelectBand(0);
}

BOOL CInPutDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    CWnd* focus = CWnd::GetFocus();
    int band = 0, field = 0;
    const bool onEdit = focus && FieldOfEdit(static_cast<UINT>(focus->GetDlgCtrlID()), &band, &field);
    const WPARAM id = onEdit ? static_cast<WPARAM>(focus->GetDlgCtrlID()) : 0;
    // In graphic mode, Enter moves right like Tab. In parametric mode it goes to the band's next
    // field. Enter and Tab are swallowed even when no band field has the focus.
    if (msg->wParam == VK_RETURN) {
      if (onEdit) {
        if (m_btnEqMode.IsOn()) PostMessage(WM_EDIT_NAVIGATE, id, kKeyRight);
        else PostMessage(WM_EDIT_NEXT_FIELD, id, 0);
      }
      return TRUE;
    }
    if (msg->wParam == VK_TAB) {
      if (onEdit) PostMessage(WM_EDIT_NAVIGATE, id, kKeyRight);
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
      // Escape gives the focus to the page itself.
      SetFocus();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CInPutDlg::FocusField(CNumEdit* edit) {
  if (!edit) return;
  edit->SetFocus();
  int band = 0, field = 0;
  if (FieldOfEdit(static_cast<UINT>(edit->GetDlgCtrlID()), &band, &field)) SelectBand(band);
}

LRESULT CInPutDlg::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  MoveFocusFrom(static_cast<UINT>(wParam), lParam);
  // After each move, the graph's pointer is taken off.
  m_graph.MovePointerOff();
  return 0;
}

// Left and right walk the cycle of fields of the EQ mode; other keys move nothing.
void CInPutDlg::MoveFocusFrom(UINT id, LPARAM key) {
  int band = 0, field = 0;
  // The ids just before the first field start the cycle at its beginning.
  const bool start = id == IDC_IN_FREQ - 1 || id == IDC_IN_GAIN - 1;
  if (start) {
    band = -1;
    field = id == IDC_IN_GAIN - 1 ? FIELD_GAIN : FIELD_FREQ;
  } else if (!FieldOfEdit(id, &band, &field) || band >= INPUT_SHOWN_BANDS) {
    return;
  }
  if (key != kKeyLeft && key != kKeyRight) return;
  const bool graphic = m_btnEqMode.IsOn() != FALSE;
  const int count = graphic ? INPUT_SHOWN_BANDS : 3 * INPUT_SHOWN_BANDS;
  int index = graphic ? band : field * INPUT_SHOWN_BANDS + band;
  // Adding count before the modulo keeps Left from band 0 non-negative. In graphic mode with N
  // shown bands, Left from index 0 gives (0 - 1 + N) % N = N - 1, the last gain field.
  index = (index + (key == kKeyRight ? 1 : -1) + count) % count;
  FocusField(graphic ? &m_editGain[index] : EditOf(index % INPUT_SHOWN_BANDS, index / INPUT_SHOWN_BANDS));
}

LRESULT CInPutDlg::OnEditNextField(WPARAM wParam, LPARAM) {
  int band = 0, field = 0;
  if (!FieldOfEdit(static_cast<UINT>(wParam), &band, &field) || band >= INPUT_SHOWN_BANDS) return 0;
  if (field < FIELD_GAIN) FocusField(EditOf(band, field + 1));
  else FocusField(EditOf((band + 1) % INPUT_SHOWN_BANDS, FIELD_FREQ));
  return 0;
}

// Source settings.

void CInPutDlg::ClearSourceLock() {
  // The level-delay page is told the lock byte and the current source before the byte is cleared,
  // even when the lock is already off.
  if (g_pLevelDelayDlg) g_pLevelDelayDlg->PostMessage(WM_INPUT_SOURCE_REFRESH, SystemByte(SYS_MANUAL_SOURCE_OFF), InputSource());
  if (!SystemByte(SYS_MANUAL_SOURCE_OFF)) return;
  StoreSystemByte(SYS_MANUAL_SOURCE_OFF, 0);
  m_btnAltSource.SetOn(FALSE);
  // Command 5 is sent only when a lock was actually cleared.
  if (m_pView) m_pView->SendCmd(5, 0);
  ApplySourceLock();
}

// The old source's button off, the new source stored and queued, the page shown for it.
void CInPutDlg::ChangeSource(int source, BOOL reload) {
  // The new source is stored first, so CheckAltSource and the view's send both see it.
  // ShowInputSource then draws the page for it.
  SetInputSource(source);
  CheckAltSource(source, InputLayout());
  if (m_pView) m_pView->SendSourceChoice();
  ShowInputSource(reload);
}

void CInPutDlg::OnSourceCommand(UINT id) { OnSourceButton(static_cast<int>(id - IDC_IN_SOURCE)); }

void CInPutDlg::OnSourceButton(int k) {
  // The source lock is cleared even when the pressed button is the current source.
  ClearSourceLock();
  if (k == InputSource()) return;
  LightSourceButton(FALSE);
  ChangeSource(k, FALSE);
}

LRESULT CInPutDlg::OnInputModeChosen(WPARAM, LPARAM lParam) {
  const int source = static_cast<int>(lParam);
  if (source < 0 || source > 6) return 0;
  ClearSourceLock();
  // Only source 6 has no button. The old button darkens only on a real change, but ChangeSource
  // runs either way with reload, so the page reloads.
  if (source != InputSource()) LightSourceButton(FALSE);
  ChangeSource(source, TRUE);
  return 0;
}

void CInPutDlg::OnLayoutCommand(UINT id) { SetLayout(static_cast<int>(id - IDC_IN_LAYOUT)); }

void CInPutDlg::SetLayout(int n) {
  // The lock is cleared before the layout is validated, so even an invalid or unchanged layout
  // clears it.
  ClearSourceLock();
  if (n == InputLayout() || n < 0 || n > 2) return;
  // Buttons hidden by the old layout are shown again: layout 1 re-shows button 5, and layout 2
  // re-shows buttons 4 and 5.
  if (InputLayout() == 1) m_btnSource[5].ShowWindow(SW_SHOW);
  if (InputLayout() == 2) {
    m_btnSource[4].ShowWindow(SW_SHOW);
    m_btnSource[5].ShowWindow(SW_SHOW);
  }
  int source = InputSource();
  // Sources the new layout does not allow fall back to source 3. For example, source 5 under
  // layout 1 becomes 3, and source 4 under layout 2 becomes 3.
  if (n == 1 && (source == 5 || source == 6)) source = 3;
  if (n == 2 && source >= 4 && source <= 6) source = 3;
  LightSourceButton(FALSE);
  SetInputLayout(n);
  ChangeSource(source, TRUE);
}

LRESULT CInPutDlg::OnSelectSourceMessage(WPARAM, LPARAM lParam) {
  SelectSource(static_cast<int>(lParam));
  return 0;
}

void CInPutDlg::SelectSource(int src) {
  // Unlike OnSourceButton, this clears no lock and sends nothing. It only changes the stored
  // source and the page.
  if (src == InputSource() || InputSource() > 6 || src < 0 || src > 6) return;
  LightSourceButton(FALSE);
  SetInputSource(src);
  ShowInputSource(FALSE);
}

LRESULT CInPutDlg::OnInputSourceRefresh(WPARAM wParam, LPARAM lParam) {
  // A non-zero wParam means the lock was cleared elsewhere, so the alternate-source button darkens
  // and the lock look is reapplied.
  if (wParam) {
    m_btnAltSource.SetOn(FALSE);
    ApplySourceLock();
  }
  const int source = static_cast<int>(lParam);
  if (source == InputSource() || source < 0 || source > 6) return 0;
  // The button of the named source is turned off. Source 6 has none.
  if (source <= 5) m_btnSource[source].SetOn(FALSE);
  ShowInputSource(FALSE);
  return 0;
}

void CInPutDlg::SetInputLayoutAndSource(int layout, int source) {
  // Here only a move away from layout 2 re-shows button 5. The choice is sent as command 2 before
  // the page reloads.
  if (InputLayout() == 2 && layout != 2) m_btnSource[5].ShowWindow(SW_SHOW);
  LightSourceButton(FALSE);
  SetInputLayout(layout);
  SetInputSource(source);
  if (m_pView) m_pView->SendCmd(2, 0);
  ShowInputSource(TRUE);
}

void CInPutDlg::SetHiLevelMode(int mode) {
  // An unchanged mode returns at once. The two buttons act as a pair, with exactly one lit.
  if (SourceSetByte(SRC_OPTION) == mode) return;
  m_btnHiLevel1Way.SetOn(mode == 0);
  m_btnHiLevel2Way.SetOn(mode == 1);
  StoreSourceSetByte(SRC_OPTION, static_cast<BYTE>(mode));
  if (m_pView) m_pView->SendCmd(2, 0);
}

void CInPutDlg::OnAltSourceButton() {
  CMenu* popup = m_menuAltSource.GetSubMenu(0);
  if (!popup) return;
  static const char* const kZh[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
  static const char* const kEn[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
  // The menu is rebuilt on each press. Each of the seven items gets the label for the current
  // language and is enabled or greyed by position from the allowed table.
  for (UINT a = 0; a < 7; ++a) {
    const UINT id = IDM_ALT_SOURCE_FIRST + a;
    popup->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, g_nLanguage ? kZh[a] : kEn[a]);
    popup->EnableMenuItem(a, MF_BYPOSITION | (g_AltSrcTable.GetAllowed()[a] ? MF_ENABLED : MF_GRAYED));
  }
  CRect rc;
  m_btnAltSource.GetWindowRect(&rc);
  // The popup opens two pixels below the button's lower-left corner.
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void CInPutDlg::OnAltSourceCommand(UINT id) { SetAltSource(static_cast<int>(id - IDM_ALT_SOURCE_FIRST)); }

void CInPutDlg::SetAltSource(int a) {
  if (a == g_AltSrcTable.GetCurrent()) return;
  g_AltSrcTable.SetCurrent(a);
  // Menu item 6 ("OFF") is stored as 0xFF. Every other item is stored as its own index.
  StoreSourceSetByte(SRC_ALT, a >= 6 ? 0xFF : static_cast<BYTE>(a));
  UpdateAltSourceButton();
  if (m_pView) m_pView->SendCmd(2, 0);
}
