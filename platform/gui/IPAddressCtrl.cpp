/*
 * Keeps an IPv4 address as dotted text in an edit control: GetAddress parses the text, SetAddress
 * writes it, and each reflected EN_CHANGE becomes an IPN_FIELDCHANGED notification to the parent.
 */
#include "platform/gui/IPAddressCtrl.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CIPAddressCtrl, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, &CIPAddressCtrl::OnTextChange)
END_MESSAGE_MAP()

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
  CString text;
  GetWindowText(text);
  unsigned v[4] = {0, 0, 0, 0};
  // Fields that are not read stay 0. sscanf returns a negative value for empty text, which becomes
  // 0. Example: "10.0.1" gives 3, with f3 set to 0.
  const int read = std::sscanf(text.GetString(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
  f0 = static_cast<BYTE>(v[0]);
  f1 = static_cast<BYTE>(v[1]);
  f2 = static_cast<BYTE>(v[2]);
  f3 = static_cast<BYTE>(v[3]);
  return read < 0 ? 0 : read;
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
  CString text;
  // Writing the text itself raises EN_CHANGE, so SetAddress also notifies the parent.
  text.Format("%u.%u.%u.%u", f0, f1, f2, f3);
  SetWindowText(text);
}

void CIPAddressCtrl::OnTextChange() {
  CWnd* parent = GetParent();
  if (!parent) return;
  // iField and iValue keep their default 0; only the header says which control changed.
  NMIPADDRESS nm;
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), IPN_FIELDCHANGED};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}
