/*
 * Steps a numeric field's up-down control and mirrors its own position into the buddy edit. A spin
 * notice (OnDeltaPos) or Step works out the next position by mode, and MoveTo clamps it.
 * FinishStep then writes the position to the field and sends the change notice. While the mouse
 * holds the button, only the field is updated, and m_bChanged lets the repeat timer or the button
 * release send the notice. SetPos asks before accepting an out-of-range value, and a running load
 * scope suppresses every question after the first Yes.
 */
#include "controls/NumSpin.h"

#include "controls/MsgBox.h"
#include "controls/NumEdit.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CNumSpin, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CNumSpin::OnDeltaPos)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
END_MESSAGE_MAP()

int AskRestoreDefaultData() {
  return LanguageBox("数据异常,是否恢复默认数据?", "Data exception, do you want to restore the default data?",
                     BoxKind::Prompt, MB_YESNO);
}

namespace {

// The running load: how many scopes are open and whether a value was refused since the first opened.
struct SpinLoad {
  int depth = 0;
  BOOL refused = FALSE;
};
// Shared by every spin. depth counts the live CSpinLoadScope objects, and refused is cleared only
// when the outermost scope ends.
SpinLoad g_spinLoad;

// At start no load runs.
[[maybe_unused]] const bool s_registered = RegisterStateStart([] { g_spinLoad = SpinLoad{}; });

}  // namespace

CSpinLoadScope::CSpinLoadScope() { ++g_spinLoad.depth; }

CSpinLoadScope::~CSpinLoadScope() {
  if (--g_spinLoad.depth == 0) g_spinLoad.refused = FALSE;
}

BOOL CSpinLoadScope::Refused() { return g_spinLoad.refused; }

CNumSpin::CNumSpin() = default;

void CNumSpin::SetBuddy(CNumEdit* edit) { CSpinButtonCtrl::SetBuddy(edit); }

CNumEdit* CNumSpin::GetBuddy() const { return dynamic_cast<CNumEdit*>(CSpinButtonCtrl::GetBuddy()); }

void CNumSpin::GetRange32(int& lower, int& upper) const { CSpinButtonCtrl::GetRange32(lower, upper); }

void CNumSpin::SetRange32(int lower, int upper) {
  m_nMin = lower;
  m_nMax = upper;
  if ((m_pBuddyEdit = GetBuddy())) {
    m_pBuddyEdit->SetRange(lower, upper);
    m_nMode = m_pBuddyEdit->GetType();
  }
  CSpinButtonCtrl::SetRange32(lower, upper);
}

int CNumSpin::GetPos() {
  if ((m_pBuddyEdit = GetBuddy())) m_nPos = m_pBuddyEdit->GetValue();
  return m_nPos;
}

BOOL CNumSpin::SetPos(int value) {
  m_pBuddyEdit = GetBuddy();
  BOOL result = TRUE;
  // Outside a load, depth is 0, so refused never becomes TRUE and every out-of-range value asks
  // again. Inside a load, the first Yes sets refused, so later values skip the question and return
  // TRUE.
  if ((value > m_nMax || value < m_nMin) && !g_spinLoad.refused) {
    const int answer = AskRestoreDefaultData();
    if (answer == IDYES) result = FALSE;
    if (answer == IDYES && g_spinLoad.depth > 0) g_spinLoad.refused = TRUE;
  }
  // Either answer still clamps the value. Taking the smaller bound keeps std::clamp's lo <= hi
  // rule; with an inverted range (min 10, max 5) the bounds become [5, 5], so every value is
  // pinned to 5.
  value = std::clamp(value, std::min(m_nMin, m_nMax), m_nMax);
  m_nPos = value;
  if (m_pBuddyEdit) m_pBuddyEdit->SetValue(value);
  return result;
}

BOOL CNumSpin::IsBuddyModified() const {
  const CNumEdit* edit = GetBuddy();
  return edit && edit->IsModified();
}

int CNumSpin::GetBuddyType() const {
  const CNumEdit* edit = GetBuddy();
  return edit ? edit->GetType() : 0;
}

int CNumSpin::GetDelayPos() {
  if ((m_pBuddyEdit = GetBuddy())) m_nPos = m_pBuddyEdit->ApplyDelayText();
  return m_nPos;
}

// Compression ratio: tenths up to 10, then steps of 5 (11, 16, 21 ...).
int CNumSpin::RatioStep(int a, int delta) const {
  // Going up, 10 goes to 11 and 11 to 16. Going down, 16 goes to 11, 11 goes to 6 rather than 10,
  // 6 goes to 5, and 0 goes to -5 before the clamp.
  if (delta >= 1) return a <= 10 ? a + 1 : a + 5;
  if (delta < 0) return a >= 1 && a <= 10 ? a - 1 : a - 5;
  return a;
}

void CNumSpin::MoveTo(int b) {
  b = std::clamp(b, std::min(m_nMin, m_nMax), m_nMax);
  // m_bChanged is set only on a real move, so holding the button at a range end queues no notice.
  if (b != m_nPos) {
    m_nPos = b;
    m_bChanged = TRUE;
  }
}

bool CNumSpin::IsFreqMode() const {
  return m_nMode == SPIN_MODE_FREQ || m_nMode == SPIN_MODE_FREQ_HZ || m_nMode == SPIN_MODE_FREQ_20K;
}

// Moves a frequency one 1/24-octave grid point from the field's value, toward m_nPos.
void CNumSpin::NextFreq() {
  // m_nPos already holds the field's value plus delta; its direction relative to the field picks
  // the next or previous table entry.
  if (!m_pBuddyEdit || m_nPos == m_pBuddyEdit->GetValue()) return;
  const int i = FreqToIndex(m_nPos);
  if (m_nPos > m_pBuddyEdit->GetValue()) {
    // The index is capped at the table's last entry and the frequency at m_nMax. Going down, the
    // index is floored at 1 and the frequency at m_nMin.
    m_nPos = std::min(static_cast<int>(g_dFreqTable[std::min(i + 1, FREQ_TABLE_SIZE - 1)]), m_nMax);
  } else {
    m_nPos = std::max(static_cast<int>(g_dFreqTable[std::max(i - 1, 1)]), m_nMin);
  }
  SetPos(m_nPos);
}

// What an idle step does after the new position is known: the delay mode walks whole centimetres or
// inches by the field's type and reports the step; every other mode just shows the position.
void CNumSpin::FinishStep(int old, int delta) {
  // Only delay mode walks centimetres or inches from the old position. For a delay-mode field of
  // any other type, the field is left untouched, yet the notice and the posted step still go out.
  if (m_nMode != SPIN_MODE_DELAY) {
    m_pBuddyEdit->SetValue(m_nPos);
    SendChangeNotice(this);
    return;
  }
  switch (m_pBuddyEdit->GetType()) {
    case NUM_TYPE_DELAY_MS: m_pBuddyEdit->SetValue(m_nPos); break;
    case NUM_TYPE_DELAY_CM:
      m_nPos = std::clamp(DelayStepByCm(old, delta), std::min(m_nMin, m_nMax), m_nMax);
      m_pBuddyEdit->SetValue(m_nPos);
      break;
    case NUM_TYPE_DELAY_INCH:
      m_nPos = std::clamp(DelayStepByInch(old, delta), std::min(m_nMin, m_nMax), m_nMax);
      m_pBuddyEdit->SetValue(m_nPos);
      break;
    default: break;
  }
  SendChangeNotice(this);
  // The parent gets the control ID and the raw delta, not the new position.
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_SPIN_DELAY_STEP, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(delta));
}

void CNumSpin::OnDeltaPos(NMHDR* nm, LRESULT* result) {
  *result = 0;
  m_pBuddyEdit = GetBuddy();
  if (!m_pBuddyEdit) return;
  // If the user has typed into the field, the step starts from the typed value rather than from
  // the stored position.
  const int delta = reinterpret_cast<NMUPDOWN*>(nm)->iDelta;
  int a = m_nPos;
  if (IsBuddyModified()) a = m_nPos = GetPos();
  MoveTo(m_nMode == SPIN_MODE_RATIO ? RatioStep(a, delta) : a + delta);
  if (IsFreqMode()) NextFreq();
  // While the button is held, only the field is refreshed; the notice waits for the timer or the
  // release, and delay-mode walking is skipped.
  if (m_bPressed) {
    m_pBuddyEdit->SetValue(m_nPos);
    return;
  }
  FinishStep(a, delta);
}

void CNumSpin::Step(int delta) {
  m_pBuddyEdit = GetBuddy();
  if (!m_pBuddyEdit) return;
  // GetPos reloads m_nPos from the field. Step uses neither the ratio rule nor the frequency grid.
  // While the button is held, it leaves the field unchanged.
  const int a = GetPos();
  MoveTo(a + delta);
  if (m_bPressed) return;
  FinishStep(a, delta);
}

void CNumSpin::OnLButtonDown(UINT, CPoint) {
  // The 400 ms repeat timer limits notices during a hold to one per tick.
  SetTimer(IDT_SPIN_REPEAT, static_cast<UINT>(m_nRepeatDelay));
  m_bPressed = TRUE;
  // Default() lets the control run its own press handling, which produces the UDN_DELTAPOS
  // notices.
  Default();
}

void CNumSpin::OnLButtonUp(UINT, CPoint) {
  m_bPressed = FALSE;
  KillTimer(IDT_SPIN_REPEAT);
  if (m_bChanged) {
    m_bChanged = FALSE;
    SendChangeNotice(this);
  }
  Default();
}

void CNumSpin::OnTimer(UINT_PTR id) {
  // A tick with no change since the last notice sends nothing.
  if (id == IDT_SPIN_REPEAT && m_bChanged && (m_pParentWnd = GetParent())) {
    m_bChanged = FALSE;
    SendChangeNotice(this);
  }
  Default();
}
