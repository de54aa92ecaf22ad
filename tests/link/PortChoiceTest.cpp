// The port list of the upgrade and connection dialogs: what is listed and which port is selected.
#include "link/PortChoice.h"

#include <gtest/gtest.h>

namespace {

SERIAL_PORT_RECORD Port(const char* label, BOOL usb = FALSE) {
  SERIAL_PORT_RECORD r;
  r.strLabel = label;
  r.bUsb = usb;
  return r;
}

// Each case lists the records and the remembered name, then the expected labels, selected index
// and selected port text: empty labels are dropped, and with nothing left the list is the single
// item "NULL"; the match ignores case and may be a label's prefix; remembered "ttyS1" among ttyS1,
// ttyS10, ttyS11 must select index 2, "ttyS11"; with no match the first USB port is chosen, else
// index 0.
TEST(PortChoice, SelectsTheRememberedPortElseTheFirstUsbPortElseTheFirst) {
  const struct {
    const char* name;
    std::vector<SERIAL_PORT_RECORD> records;
    const char* remembered;
    std::vector<std::string> items;
    int selected;
    const char* port;
  } cases[] = {
      {"no port", {}, "ttyS0", {"NULL"}, 0, "NULL"},
      {"only empty labels", {Port("")}, "", {"NULL"}, 0, "NULL"},
      {"remembered found, case ignored", {Port("ttyS0"), Port("ttyS1"), Port("ttyUSB0", TRUE)}, "TTYS1", {"ttyS0", "ttyS1", "ttyUSB0"}, 1, "ttyS1"},
      {"remembered as a prefix", {Port("ttyS0 (board)"), Port("ttyUSB0 (adapter)", TRUE)}, "ttyS0", {"ttyS0 (board)", "ttyUSB0 (adapter)"}, 0, "ttyS0 (board)"},
      {"the search starts after the second item", {Port("ttyS1"), Port("ttyS10"), Port("ttyS11")}, "ttyS1", {"ttyS1", "ttyS10", "ttyS11"}, 2, "ttyS11"},
      {"not found: the first USB port", {Port("ttyS0"), Port("ttyUSB3", TRUE), Port("ttyUSB4", TRUE)}, "ttyACM9", {"ttyS0", "ttyUSB3", "ttyUSB4"}, 1, "ttyUSB3"},
      {"nothing remembered: the first USB port", {Port("ttyS0"), Port("ttyUSB3", TRUE)}, "", {"ttyS0", "ttyUSB3"}, 1, "ttyUSB3"},
      {"no USB port: the first item", {Port("ttyS4"), Port("ttyS5")}, "NULL", {"ttyS4", "ttyS5"}, 0, "ttyS4"},
      {"empty labels are left out", {Port(""), Port("ttyS2")}, "ttyS2", {"ttyS2"}, 0, "ttyS2"},
  };
  // Items are turned into std::string so the whole list compares in one check, and every failure
  // message names its case.
  for (const auto& c : cases) {
    const PortChoice choice = ChoosePort(c.records, c.remembered);
    std::vector<std::string> items;
    for (const CString& item : choice.items) items.push_back(item.GetString());
    EXPECT_EQ(items, c.items) << c.name;
    EXPECT_EQ(choice.selected, c.selected) << c.name;
    EXPECT_STREQ(choice.port.GetString(), c.port) << c.name;
  }
}

}  // namespace
