// CNumSpin: the up-down control of a numeric field. Keeps its own position and range, steps the field
// by mode (plain, frequency grid, whole-centimetre or whole-inch delay steps, compression ratio),
// writes each value into the field and tells the parent with WM_COMMAND (at most every 400 ms while
// the mouse holds it). User-interface thread only.
#pragma once

#include "controls/NumEditValue.h"
#include "model/AppMessages.h"
#include "model/ValueRanges.h"
#include "platform/gui/UpDown.h"

class CNumEdit;

inline constexpr UINT_PTR IDT_SPIN_REPEAT = 550;
inline constexpr int SPIN_REPEAT_DELAY_MS = 400;

// Step modes, taken from the buddy field's value type; any other type steps plainly.
inline constexpr int SPIN_MODE_DELAY = NUM_TYPE_DELAY_INCH;
inline constexpr int SPIN_MODE_FREQ = NUM_TYPE_INTEGER;
inline constexpr int SPIN_MODE_FREQ_HZ = NUM_TYPE_HZ;
inline constexpr int SPIN_MODE_FREQ_20K = NUM_TYPE_HZ_TO_20K;
inline constexpr int SPIN_MODE_RATIO = NUM_TYPE_RATIO;

// The question asked when a value to be shown lies outside its field: "Data exception, do you want to
// restore the default data?" in the current language, Yes and No; returns IDYES or IDNO.
int AskRestoreDefaultData();

// One load of a page, or of every page at once: while a scope lives, the first value a spin refuses
// (its out-of-range question answered Yes) is the only one: every later out-of-range value of any spin
// is clamped without a question and accepted, so a load queues one change notice and still fills every
// control from the output it shows. Scopes nest; the outermost one ends the load.
class CSpinLoadScope {
public:
  CSpinLoadScope();
  ~CSpinLoadScope();
  CSpinLoadScope(const CSpinLoadScope&) = delete;
  CSpinLoadScope& operator=(const CSpinLoadScope&) = delete;
  // Whether the running load has had a value refused.
  static BOOL Refused();
};

class CNumSpin : public CSpinButtonCtrl {
public:
  CNumSpin();

  virtual void SetBuddy(CNumEdit* edit);
  virtual CNumEdit* GetBuddy() const;
  virtual void GetRange32(int& lower, int& upper) const;
  virtual void SetRange32(int lower, int upper);
  // The range of the value the field shows (model/ValueRanges.h).
  void SetValueRange(const ValueRange& range) { SetRange32(range.min, range.max); }
  virtual int GetPos();
  virtual BOOL SetPos(int value);
  virtual BOOL IsBuddyModified() const;

  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  int GetBuddyType() const;
  void Step(int delta);
  void SetUserData(int data) { m_nUserData = data; }
  int GetUserData() const { return m_nUserData; }
  int GetDelayPos();

protected:
  void OnDeltaPos(NMHDR* nm, LRESULT* result);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  int RatioStep(int a, int delta) const;
  void MoveTo(int b);
  void NextFreq();
  bool IsFreqMode() const;
  void FinishStep(int old, int delta);

  CNumEdit* m_pBuddyEdit = nullptr;
  int m_nPos = 0;
  int m_nMin = 0;
  int m_nMax = 0;
  CWnd* m_pParentWnd = nullptr;
  int m_nRepeatDelay = SPIN_REPEAT_DELAY_MS;
  BOOL m_bPressed = FALSE;
  BOOL m_bChanged = FALSE;
  int m_nMode = 0;
  int m_nUserData = -1;
};
