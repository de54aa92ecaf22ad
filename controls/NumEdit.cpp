/*
 * Edits one parameter through CNumEditValue. The program sets the value, and Refresh formats it
 * into the window text and the spin face. Typing only marks the field modified; Commit, on focus
 * loss or when called, parses the text back, stores it clamped and sends WM_COMMAND to the parent.
 * GetValue parses too, but rejects out-of-range text. The field paints with a null brush over its
 * parent, so every change invalidates the parent's area beneath it. While focused it paints with
 * the highlight brush and lights its partner slider.
 */
#include "controls/NumEdit.h"

#include "controls/BitmapSlider.h"
#include "model/GlobalData.h"

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
  ON_CONTROL_REFLECT(EN_UPDATE, &CNumEdit::OnUpdate)
  ON_CONTROL_REFLECT(EN_SETFOCUS, &CNumEdit::OnSetFocus)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNumEdit::CNumEdit() { m_brHighlight.CreateSolidBrush(m_crHighlight); }

// The spin face is a child window and is destroyed only if CreateSpinButton made it.
CNumEdit::~CNumEdit() {
  if (m_bSpinBtnCreated) m_spinBtn.DestroyWindow();
}

// Setting the range also resets the value to the minimum, without refreshing the shown text.
void CNumEdit::SetRange(int min, int max) {
  m_value.m_nMin = min;
  m_value.m_nMax = max;
  m_value.m_nValue = min;
}

// The value the program sets replaces whatever was typed and not yet taken: that text is never
// committed later in its place.
void CNumEdit::SetValue(int value) {
  // An out-of-range value is ignored outright, and the shown text and the modified flag stay as
  // they were.
  if (value < m_value.m_nMin || value > m_value.m_nMax) return;
  m_value.m_nValue = value;
  m_bModified = FALSE;
  Refresh();
}

int CNumEdit::GetValue() {
  // Typed text is parsed once. Text outside the range is rejected and leaves the previous value,
  // and the flag is cleared either way.
  if (m_bModified) {
    CString text;
    GetWindowText(text);
    m_value.Parse(text);
    m_bModified = FALSE;
  }
  return m_value.m_nValue;
}

void CNumEdit::SetType(int type, CString unit) {
  m_value.m_nType = type;
  m_value.m_strUnit = std::move(unit);
  Refresh();
}

void CNumEdit::SetTemperature(int code) {
  m_value.m_nTemperature = code;
  Refresh();
}

void CNumEdit::StepValue(int delta) {
  // The lower bound min(m_nMin, m_nMax) keeps std::clamp's bounds ordered. With range 0..100, 98
  // stepped by +5 gives 100; with a reversed range such as 10..5, every step lands on 5.
  m_value.m_nValue = std::clamp(m_value.m_nValue + delta, std::min(m_value.m_nMin, m_value.m_nMax), m_value.m_nMax);
  Refresh();
  NotifyParent();
}

BOOL CNumEdit::Refresh() {
  // Types that keep their text format to nothing, and the window text is then left alone.
  if (const std::optional<CString> text = m_value.Format(g_nLanguage != 0)) ShowText(*text);
  // The spin face copies the field's current text, even when Format left it unchanged.
  if (m_bSpinBtnCreated) {
    CString text;
    GetWindowText(text);
    m_spinBtn.SetWindowText(text);
  }
  RepaintParentArea();
  return TRUE;
}

// A new text shown while the field has the focus is selected whole, as the focus's arrival selects
// it: a character typed next replaces it and is never spliced into it.
void CNumEdit::ShowText(const CString& text) {
  CString shown;
  GetWindowText(shown);
  // Setting identical text would still reset the selection and caret while the user types.
  if (shown == text) return;
  SetWindowText(text);
  if (GetFocus() == this && !(GetStyle() & ES_READONLY)) SetSel(0, -1);
}

// Sent rather than posted, so the parent has handled the change before the caller goes on.
void SendChangeNotice(CWnd* control) {
  if (CWnd* parent = control->GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(control->GetDlgCtrlID()), 0),
                        reinterpret_cast<LPARAM>(control->m_hWnd));
}

// The field has no background of its own: the skin behind it is repainted on every change.
void CNumEdit::RepaintParentArea() {
  CWnd* parent = GetParent();
  if (!m_hWnd || !parent) return;
  CRect rc;
  GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  parent->InvalidateRect(&rc, TRUE);
}

void CNumEdit::OnUpdate() {
  // The edit's modify flag is set only by the user's edits and is cleared by SetWindowText, so
  // text set by the program never marks the field.
  if (SendMessage(EM_GETMODIFY)) m_bModified = TRUE;
}

void CNumEdit::Commit() {
  CString text;
  GetWindowText(text);
  // CNumEditValue::Commit returns false when nothing was typed or the type keeps its text; then
  // there is neither a refresh nor a notice.
  if (!m_value.Commit(text, m_bModified != FALSE)) return;
  Refresh();
  NotifyParent();
}

int CNumEdit::ApplyDelayText() {
  switch (m_value.m_nType) {
    // Only the delay types 0, 1, 2 and 19 are committed here.
    case NUM_TYPE_DELAY_MS: case NUM_TYPE_DELAY_CM: case NUM_TYPE_DELAY_INCH: case NUM_TYPE_DELAY_MS_TYPED_TO_60: Commit(); break;
    default: break;
  }
  return m_value.m_nValue;
}

void CNumEdit::OnKillFocus(CWnd*) {
  // Default runs first, so the edit finishes its own focus handling before the text is read.
  Default();
  Commit();
  if (m_bSpinBtnCreated) m_spinBtn.SetActive(FALSE);
  m_bHighlight = FALSE;
  RepaintParentArea();
  if (m_pPartner) m_pPartner->SetActive(FALSE);
}

void CNumEdit::OnSetFocus() {
  m_bHighlight = TRUE;
  RepaintParentArea();
  if (m_pPartner) m_pPartner->SetActive(TRUE);
  if (GetStyle() & ES_READONLY) {
    if (m_bSpinBtnCreated) m_spinBtn.SetActive(TRUE);
  } else {
    // An editable field selects all its text when it gets the focus; a read-only one shows its
    // spin face instead.
    SetSel(0, -1);
  }
}

void CNumEdit::SetHighlight(BOOL highlight) {
  // An unchanged state costs no repaint.
  if (highlight == m_bHighlight) return;
  m_bHighlight = highlight;
  RepaintParentArea();
}

HBRUSH CNumEdit::CtlColor(CDC* dc, UINT) {
  if (m_bHighlight) {
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(m_crHighlight);
    return &m_brHighlight;
  }
  const int id = GetDlgCtrlID();
  // Fields with ids in this range get black text; all others get white text over the dark skin.
  const bool dark = id >= NUMEDIT_DARK_TEXT_FIRST_ID && id <= NUMEDIT_DARK_TEXT_LAST_ID;
  dc->SetTextColor(dark ? RGB(0, 0, 0) : RGB(255, 255, 255));
  dc->SetBkMode(TRANSPARENT);
  // The null brush with transparent mode leaves the parent's skin showing, which is why every
  // change repaints the parent's area.
  return static_cast<CBrush*>(GetStockObject(NULL_BRUSH));
}

// A character arrives as one code point; what is not plain ASCII would be a double-byte character
// and is dropped.
void CNumEdit::OnChar(UINT ch, UINT, UINT) {
  if (ch >= 0x80) return;
  RepaintParentArea();
  Default();
}

void CNumEdit::OnLButtonDown(UINT, CPoint) {
  NotifyParent();
  // Every click notifies the parent first. A click that brings the focus skips the edit's own
  // click handling, so the select-all done by OnSetFocus stands.
  if (GetFocus() != this) {
    SetFocus();
    return;
  }
  Default();
}

void CNumEdit::OnLButtonDblClk(UINT, CPoint) {
  Default();
  // The posted WM_SETFOCUS arrives after the double-click has selected a word, and through
  // EN_SETFOCUS it selects the whole text.
  PostMessage(WM_SETFOCUS, 0, 0);
}

// A read-only field takes no drag selection.
void CNumEdit::OnMouseMove(UINT, CPoint) {
  if (GetStyle() & ES_READONLY) return;
  Default();
}

BOOL CNumEdit::SetReadOnly(BOOL readOnly) {
  RepaintParentArea();
  // The spin face is shown only over a read-only field.
  if (m_bSpinBtnCreated) m_spinBtn.ShowWindow(readOnly ? SW_SHOW : SW_HIDE);
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
}

BOOL CNumEdit::ShowWindow(int cmd) {
  // m_bVisible records what the program last asked for. A request that does not change it only
  // re-syncs a window whose real visibility differs, and the return value is m_bVisible rather
  // than the previous visibility.
  const BOOL shown = (GetStyle() & WS_VISIBLE) != 0;
  if (m_bVisible && cmd == SW_HIDE) {
    m_bVisible = FALSE;
    return CEdit::ShowWindow(SW_HIDE);
  }
  if (!m_bVisible && cmd == SW_SHOW) {
    m_bVisible = TRUE;
    return CEdit::ShowWindow(SW_SHOW);
  }
  if (m_bVisible && !shown && cmd == SW_SHOW) return CEdit::ShowWindow(SW_SHOW);
  if (!m_bVisible && shown && cmd == SW_HIDE) return CEdit::ShowWindow(SW_HIDE);
  return m_bVisible;
}

void CNumEdit::CreateSpinButton(UINT id) {
  CRect rc;
  GetClientRect(&rc);
  // The spin face covers the client area and starts hidden until SetReadOnly shows it.
  m_spinBtn.Create("", WS_CHILD | WS_VISIBLE | BS_TOP, rc, this, id);
  m_spinBtn.ShowWindow(SW_HIDE);
  m_spinBtn.SetFont(GetFont());
  m_bSpinBtnCreated = TRUE;
}

void CNumEdit::SetSpinButtonBuddy(UINT id, CNumSpin* spin) {
  if (m_bSpinBtnCreated) m_spinBtn.SetBuddy(id, spin);
}

void CNumEdit::ToggleOffText() {
  switch (m_value.m_nType) {
    // The delay types rebuild their whole text, units included, through Refresh. For the other
    // types only an exact OFF word is swapped, and any other text is written back unchanged.
    case NUM_TYPE_DELAY_MS: case NUM_TYPE_DELAY_CM: case NUM_TYPE_DELAY_INCH:
      Refresh();
      return;
    default: break;
  }
  CString text;
  GetWindowText(text);
  if (g_nLanguage && text == "OFF") text = "关闭";
  else if (!g_nLanguage && text == "关闭") text = "OFF";
  SetWindowText(text);
}
