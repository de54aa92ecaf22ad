/*
 * Passes digits, ASCII letters and backspace on to the default edit handling; OnChar drops every
 * other character.
 */
#include "controls/PassWordEdit.h"

BEGIN_MESSAGE_MAP(CPassWordEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

CPassWordEdit::~CPassWordEdit() = default;

bool CPassWordEdit::Accepts(UINT ch) {
  return ch == VK_BACK || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

void CPassWordEdit::OnChar(UINT ch, UINT, UINT) {
  if (Accepts(ch)) Default();
}
