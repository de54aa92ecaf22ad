// CNumEdit: the numeric field of the parameter pages. Holds one parameter as a raw value with range,
// value type and display scale (CNumEditValue), shows it in its unit, takes typed text back on focus
// loss and tells its parent with WM_COMMAND; highlights itself and a partner slider while focused and
// can lie under a bitmap spin face while read-only. A value the program sets while the user types
// (a page refreshed by a transfer's end) replaces the typed text whole and, in the focused field,
// stands selected: what is typed next replaces it, and no mix of the two is ever committed.
// User-interface thread only.
#pragma once

#include "controls/NumEditValue.h"
#include "controls/SpinBtn.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GdiObjects.h"

class CBitmapSlider;
class CNumSpin;

// Fields of the advanced settings dialog draw black text on their light skin.
inline constexpr int NUMEDIT_DARK_TEXT_FIRST_ID = 3581;
inline constexpr int NUMEDIT_DARK_TEXT_LAST_ID = 3584;
inline constexpr COLORREF NUMEDIT_HIGHLIGHT = RGB(137, 172, 209);

// The change notice of the numeric fields and their spin controls: WM_COMMAND (control id, code 0,
// the control's window) sent to the control's parent.
void SendChangeNotice(CWnd* control);

class CNumEdit : public CEdit {
public:
  CNumEdit();
  ~CNumEdit() override;

  void SetRange(int min, int max);
  void SetValue(int value);
  int GetValue();
  void SetStep(double step) { m_value.m_dStep = step; }
  void SetOffset(double offset) { m_value.m_dOffset = offset; }
  void SetType(int type, CString unit = CString());
  int GetType() const { return m_value.m_nType; }
  void SetTemperature(int code);
  BOOL IsModified() const { return m_bModified; }
  void SetModified(BOOL modified) { m_bModified = modified; }
  void SetPartner(CBitmapSlider* slider) { m_pPartner = slider; }
  void StepValue(int delta);
  // The commit of the delay types (0, 19, 1, 2); returns the value.
  int ApplyDelayText();
  // The typed text becomes the value now, as when the field loses the focus (the parent is told when
  // it changed).
  void Commit();

  virtual BOOL Refresh();
  BOOL ShowWindow(int cmd) override;
  virtual BOOL SetReadOnly(BOOL readOnly = TRUE);

  void SetHighlight(BOOL highlight);
  BOOL IsHighlighted() const { return m_bHighlight; }
  void CreateSpinButton(UINT id);
  void SetSpinButtonBuddy(UINT id, CNumSpin* spin);
  CSpinBtn* GetSpinButton() { return m_bSpinBtnCreated ? &m_spinBtn : nullptr; }
  // Swaps the OFF word for the current language (the delay types are rebuilt).
  void ToggleOffText();

  int GetMin() const { return m_value.m_nMin; }
  int GetMax() const { return m_value.m_nMax; }
  BOOL IsVisibleFlag() const { return m_bVisible; }
  void NotifyParent() { SendChangeNotice(this); }

protected:
  void OnUpdate();
  void OnSetFocus();
  void OnKillFocus(CWnd* next);
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  void OnChar(UINT ch, UINT rep, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void RepaintParentArea();
  void ShowText(const CString& text);

  CBitmapSlider* m_pPartner = nullptr;
  CSpinBtn m_spinBtn;
  BOOL m_bSpinBtnCreated = FALSE;
  CNumEditValue m_value;  // value, type, range, step, offset, temperature and unit
  BOOL m_bModified = FALSE;
  CBrush m_brHighlight;
  COLORREF m_crHighlight = NUMEDIT_HIGHLIGHT;
  BOOL m_bHighlight = FALSE;
  BOOL m_bVisible = TRUE;
};
