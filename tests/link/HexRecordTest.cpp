// The HEX text reader and the version check of its image: records that add data, set the extended
// address or give the version, records refused as malformed, and the check's three answers.
#include "link/HexRecord.h"
#include "link/LinkState.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// ":LLAAAATT<data>CC" with the checksum that makes the record's bytes sum to 0.
std::string Record(int address, int type, const std::vector<BYTE>& data) {
  // Count, address high and low bytes, and type come first, then the data. The last byte is the
  // two's complement of their sum, so for address 0x5000, a data record and {1, 2} the sum is 0x55
  // and the checksum is 0xAB.
  std::vector<BYTE> bytes = {static_cast<BYTE>(data.size()), static_cast<BYTE>(address >> 8),
                             static_cast<BYTE>(address & 0xFF), static_cast<BYTE>(type)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  BYTE sum = 0;
  for (BYTE b : bytes) sum = static_cast<BYTE>(sum + b);
  // When the sum is 0, the subtraction gives 0x100, which the cast turns into 0.
  bytes.push_back(static_cast<BYTE>(0x100 - sum));
  std::string line = ":";
  char hex[3];
  for (BYTE b : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    line += hex;
  }
  return line + "\r\n";
}

// Takes the upper 16 address bits, high byte first, so after Extended(0x0800) the later records
// lie at 0x0800xxxx.
std::string Extended(int high) { return Record(0, HEX_RECORD_EXTENDED_LINEAR, {static_cast<BYTE>(high >> 8), static_cast<BYTE>(high)}); }

std::vector<BYTE> Text(const char* s) { return std::vector<BYTE>(s, s + std::char_traits<char>::length(s)); }

class UpdateUiRecorder : public IUpdateUi {
public:
  // Keeps each message box's text and code in order, so tests can compare the exact boxes shown.
  void ShowUpdateMessage(const CString& text, int code) override { boxes.emplace_back(text.str(), code); }
  void SetTransferRange(int) override {}
  void SetTransferPopupRange(int) override {}
  std::vector<std::pair<std::string, int>> boxes;
};

class HexRecordTest : public ::testing::Test {
protected:
  // ClearUpdateHeader, the zeroed first four header bytes and language 0 give each test the same
  // starting globals.
  void SetUp() override {
    ClearUpdateHeader();
    g_byHexHeader[0] = g_byHexHeader[1] = g_byHexHeader[2] = g_byHexHeader[3] = 0;
    g_nLanguage = 0;
  }
  void TearDown() override { g_nLanguage = 0; }

  // An image at 0x08005000 with the version record at 0x08008000.
  void ReadImage(const char* version) {
    ASSERT_TRUE(ParseHexRecord(Extended(0x0800).c_str(), image));
    ASSERT_TRUE(ParseHexRecord(Record(0x5000, HEX_RECORD_DATA, {1, 2, 3, 4}).c_str(), image));
    ASSERT_TRUE(ParseHexRecord(Record(0x8000, HEX_RECORD_DATA, Text(version)).c_str(), image));
  }

  // Passes a question callback that logs each question and returns the given answer, so a test
  // sees both what was asked and what ConfirmUpdateVersion did with the reply.
  BOOL Confirm(bool answer) {
    return ConfirmUpdateVersion(&ui, [&](const CString& text) {
      questions.push_back(text.str());
      return answer;
    });
  }

  std::vector<BYTE> image;
  UpdateUiRecorder ui;
  std::vector<std::string> questions;
};

// The header comes from the first data record: the extended high word 0x0800 and that record's
// address 0x5000 give 08 00 50 00, and later records only append their data.
TEST_F(HexRecordTest, DataRecordsAreAppendedAndTheFirstOneGivesTheImageHeader) {
  ASSERT_TRUE(ParseHexRecord(Extended(0x0800).c_str(), image));
  EXPECT_TRUE(image.empty()) << "an address record adds no data";
  ASSERT_TRUE(ParseHexRecord(Record(0x5000, HEX_RECORD_DATA, {0xAA, 0xBB}).c_str(), image));
  ASSERT_TRUE(ParseHexRecord(Record(0x5002, HEX_RECORD_DATA, {0xCC}).c_str(), image));
  ASSERT_TRUE(ParseHexRecord(":00000001FF", image)) << "the end record is read and changes nothing";
  EXPECT_EQ(image, (std::vector<BYTE>{0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(std::vector<BYTE>(g_byHexHeader, g_byHexHeader + 4), (std::vector<BYTE>{0x08, 0x00, 0x50, 0x00}));
  EXPECT_EQ(g_byHexVersion[0], 0) << "no record at 0x08008000 yet";
}

TEST_F(HexRecordTest, TheRecordAt08008000GivesElevenCharactersOfVersion) {
  // The 17-character record is appended whole to the image, but only its first 11 characters
  // become the version.
  ReadImage("MDZQ-FV1.37-build");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_byHexVersion)), "MDZQ-FV1.37");
  EXPECT_EQ(image.size(), 4u + 17u);
}

// Under 0x0801 the same low address 0x8000 is a different place, so no version is taken from it.
TEST_F(HexRecordTest, TheVersionAddressCountsOnlyUnderTheExtendedAddress0800) {
  ASSERT_TRUE(ParseHexRecord(Extended(0x0801).c_str(), image));
  ASSERT_TRUE(ParseHexRecord(Record(0x8000, HEX_RECORD_DATA, Text("MDZQ-FV1.00")).c_str(), image));
  EXPECT_EQ(g_byHexVersion[0], 0);
}

TEST_F(HexRecordTest, MalformedRecordsAreRefusedAndChangeNothing) {
  std::string badSum = Record(0x5000, HEX_RECORD_DATA, {1, 2});
  // size - 3 steps past CR and LF to the last checksum digit and sets it to '0', or to '1' if it
  // was '0'; with checksum AB the line ends in A0.
  badSum[badSum.size() - 3] = badSum[badSum.size() - 3] == '0' ? '1' : '0';
  const std::string good = Record(0x5000, HEX_RECORD_DATA, {1, 2});
  // The not-hex line is the good record for {1, 2} with one digit replaced by G; the odd-digits
  // case keeps only 9 hex digits after the colon.
  const std::pair<const char*, std::string> cases[] = {
      {"no colon", good.substr(1)},
      {"checksum", badSum},
      {"count longer than the data", ":03500000010200"},
      {"odd digits", good.substr(0, 10)},
      {"not hex", ":02500000G102AB"},
      {"empty", ""},
      {"address record of three bytes", Record(0, HEX_RECORD_EXTENDED_LINEAR, {8, 0, 0})},
  };
  // The cases run without a reset in between, so a refused line that left data or address bytes
  // behind would also fail every later case.
  for (const auto& [name, line] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseHexRecord(line.c_str(), image));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(g_byHexHeader[4] + g_byHexHeader[5] + g_byHexAddr[0] + g_byHexAddr[1], 0);
  }
  EXPECT_FALSE(ParseHexRecord(nullptr, image));
}

// With the right start and version family, a question is asked on each call and the answer decides
// the result; language 1 switches the question's text, and no message box appears.
TEST_F(HexRecordTest, AnImageOfTheFamilyIsSentOnlyWhenTheUserSaysYes) {
  ReadImage("MDZQ-FV1.37");
  EXPECT_TRUE(Confirm(true));
  EXPECT_FALSE(Confirm(false));
  EXPECT_EQ(questions, (std::vector<std::string>(2, "Firmware Update toMDZQ-FV1.37?")));
  g_nLanguage = 1;
  EXPECT_TRUE(Confirm(true));
  EXPECT_EQ(questions.back(), "是否将当前固件更新到MDZQ-FV1.37版本?");
  EXPECT_TRUE(ui.boxes.empty());
}

struct ConfirmErrorCase {
  const char* name;
  int start;            // address of the first data record under 0x0800
  const char* version;
  int language;
  std::pair<std::string, int> box;
};

// A wrong start address or version ends in exactly one message box and no question; both the
// message and its code depend on the language.
TEST_F(HexRecordTest, AWrongStartOrVersionIsRefusedWithoutAsking) {
  const ConfirmErrorCase cases[] = {
      {"start elsewhere", 0x4000, "MDZQ-FV1.00", 0, {"Update file is error!", -3}},
      {"start elsewhere, Chinese", 0x4000, "MDZQ-FV1.00", 1, {"更新文件错误!", -2}},
      {"other major digit", 0x5000, "MDZQ-FV2.00", 0, {"Update version error!", -3}},
      {"other family, Chinese", 0x5000, "ABCD-FV1.00", 1, {"更新版本错误!", -2}},
  };
  for (const ConfirmErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp is called by hand so each case starts from cleared globals; image and boxes are
    // cleared as well, while questions collects across all cases and must stay empty.
    SetUp();
    image.clear();
    ASSERT_TRUE(ParseHexRecord(Extended(0x0800).c_str(), image));
    ASSERT_TRUE(ParseHexRecord(Record(c.start, HEX_RECORD_DATA, {1}).c_str(), image));
    ASSERT_TRUE(ParseHexRecord(Record(0x8000, HEX_RECORD_DATA, Text(c.version)).c_str(), image));
    g_nLanguage = c.language;
    ui.boxes.clear();
    EXPECT_FALSE(Confirm(true));
    EXPECT_EQ(ui.boxes, (std::vector<std::pair<std::string, int>>{c.box}));
  }
  EXPECT_TRUE(questions.empty());
}

}  // namespace
