/*
 * Builds a port dialog's list and picks its selection. ChoosePort lists the non-empty labels and
 * looks up the remembered port, then the first USB record's label, with FindPortItem's wrapping
 * prefix search.
 */
#include "link/PortChoice.h"

#include <strings.h>

namespace {

// The list's own search starts after its second item.
constexpr int kSearchStart = 1;
const char kNoPort[] = "NULL";

bool StartsWithNoCase(const CString& item, const CString& text) {
  return item.GetLength() >= text.GetLength() && ::strncasecmp(item.GetString(), text.GetString(), text.GetLength()) == 0;
}

}  // namespace

int FindPortItem(const std::vector<CString>& items, int start, const CString& text) {
  const int count = static_cast<int>(items.size());
  // n runs 1..count, so index start is tried last. For example, count 4 and start 1 visit 2, 3, 0,
  // 1. An empty list returns -1.
  for (int n = 1; n <= count; ++n) {
    const int i = (start + n) % count;
    if (StartsWithNoCase(items[i], text)) return i;
  }
  return -1;
}

PortChoice ChoosePort(const std::vector<SERIAL_PORT_RECORD>& records, const CString& remembered) {
  PortChoice choice;
  for (const SERIAL_PORT_RECORD& record : records)
    if (!record.strLabel.IsEmpty()) choice.items.push_back(record.strLabel);
  if (records.empty() || choice.items.empty()) {
    choice.items = {kNoPort};
    choice.port = kNoPort;
    return choice;
  }
  int found = remembered.IsEmpty() ? -1 : FindPortItem(choice.items, kSearchStart, remembered);
  if (found < 0) {
    for (const SERIAL_PORT_RECORD& record : records) {
      // Only the first USB record's label is searched; when it matches nothing, item 0 is
      // selected.
      if (!record.bUsb) continue;
      found = FindPortItem(choice.items, kSearchStart, record.strLabel);
      break;
    }
  }
  choice.selected = found < 0 ? 0 : found;
  choice.port = choice.items[choice.selected];
  return choice;
}
