// CChEnEdit: a single-line edit for names that mix Chinese and Latin characters. In alignment mode a
// blank goes in before a double-byte character typed at an odd byte length, so a fixed-width byte
// field cut from the text never splits a character. User-interface thread only.
#pragma once

#include "platform/gui/Edit.h"

// True when the character takes two bytes in GB2312, the code page of the device's name fields.
bool IsDoubleByteChar(UINT ch);

class CChEnEdit : public CEdit {
public:
  CChEnEdit() = default;
  ~CChEnEdit() override;

  // 1: align double-byte characters on even byte offsets; 0: refuse them.
  void SetMode(int align) { m_bAlign = align; }
  int GetMode() const { return m_bAlign; }

protected:
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

private:
  int m_bAlign = 1;
};
