// The serial-port list of the upgrade and connection dialogs: which labels are listed and which one is
// selected for the port the dialog remembers. Pure logic; any thread.
#pragma once

#include "link/SerialPort.h"

#include <vector>

struct PortChoice {
  std::vector<CString> items;  // the list's texts, in order
  int selected = 0;            // the item to select
  CString port;                // the port the dialog remembers from now on
};

// Every non-empty label is listed. The remembered port is found by a case-insensitive prefix search
// that starts after the second item and wraps to the top; failing that, the first USB port's label is
// searched the same way; failing that, the first item is taken. With no record the list is "NULL".
PortChoice ChoosePort(const std::vector<SERIAL_PORT_RECORD>& records, const CString& remembered);
// The list's find-string search: the first item after index start (wrapping) that begins with text,
// ignoring case; -1 when none does. Start -1 searches from the top.
int FindPortItem(const std::vector<CString>& items, int start, const CString& text);
