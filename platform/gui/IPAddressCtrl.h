// CIPAddressCtrl: an edit for an IPv4 address in dotted form; each change of the text tells the
// parent IPN_FIELDCHANGED. User-interface thread only.
#pragma once

#include "platform/gui/Edit.h"

inline constexpr UINT IPN_FIELDCHANGED = static_cast<UINT>(-860);

struct NMIPADDRESS {
  NMHDR hdr;
  int iField = 0;
  int iValue = 0;
};

class CIPAddressCtrl : public CEdit {
public:
  // The four fields; returns 4 when the text holds a whole address, else the fields read.
  int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
  void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3);

protected:
  void OnTextChange();
  DECLARE_MESSAGE_MAP()
};
