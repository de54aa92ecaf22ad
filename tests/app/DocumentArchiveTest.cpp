/*
 * Tests the three document archive formats: all presets, one preset and mode. Each stores a
 * fixed-length byte stream led by a length-prefixed text. Loading restores the global data, but
 * refuses wrong text or a short stream without changing anything. The fixture resets the globals
 * before and after each test. Store and Load run a format, chosen by member pointer, over an
 * in-memory CArchive.
 */
#include "app/NarvelDoc.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/GlobalData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class DocumentArchiveTest : public ::testing::Test {
protected:
  // Each test starts with default data, no data lock and an empty password, so earlier tests
  // cannot shape its archives.
  void SetUp() override {
    InitDefaultData();
    g_nFlag[FLAG_DATA_LOCKED] = 0;
    g_strLockPassword.Empty();
  }
  // Restores the defaults so globals changed here do not reach later tests.
  void TearDown() override {
    InitDefaultData();
    g_nFlag[FLAG_DATA_LOCKED] = 0;
  }
  // A failed store is reported without stopping the test, so the caller still gets whatever bytes
  // were written.
  std::vector<BYTE> Store(BOOL (CNarvelDoc::*format)(CArchive&)) {
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    EXPECT_TRUE((m_doc.*format)(ar));
    return bytes;
  }
  // The bytes are taken by value, so a test can load an altered copy and keep its original
  // archive.
  BOOL Load(BOOL (CNarvelDoc::*format)(CArchive&), std::vector<BYTE> bytes) {
    CArchive ar(bytes, CArchive::load);
    return (m_doc.*format)(ar);
  }

  CNarvelDoc m_doc;
};

}  // namespace

TEST_F(DocumentArchiveTest, ArchivesHaveTheirFixedLengthsAndLeadingText) {
  const struct {
    BOOL (CNarvelDoc::*format)(CArchive&);
    size_t length;
    const char* text;
  } cases[] = {{&CNarvelDoc::SerializeAllPresets, 26763, "Narvel0_ALLFile_2.0"},
               {&CNarvelDoc::SerializePreset, 3833, "Narvel0_File_2.0"},
               {&CNarvelDoc::SerializeMode, 27, "Mode_File"}};
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes = Store(c.format);
    ASSERT_EQ(bytes.size(), c.length) << c.text;
    // The first byte counts the text's characters. For example, "Mode_File" gives bytes[0] == 9,
    // with the text in bytes 1 to 9.
    EXPECT_EQ(bytes[0], std::strlen(c.text));
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + bytes[0]), c.text);
  }
}

TEST_F(DocumentArchiveTest, AllPresetsRoundTripRestoresPresetsAndSystemBytes) {
  g_Preset[3].Bytes()[100] = 0x5A;
  g_bySystemData[0] = 0x34;
  g_bySystemData[1] = 0x12;
  g_bySystemSpkType[15] = 9;
  g_byPcSourceSet[SRC_INPUT] = 1;
  g_byPcSourceSet[SRC_BUTTON_LAYOUT] = 9;  // no correction
  const std::vector<BYTE> bytes = Store(&CNarvelDoc::SerializeAllPresets);
  // The two system bytes are stored low byte first, 29 bytes before the end of the 26763-byte
  // archive.
  EXPECT_EQ(bytes[26734], 0x34);
  EXPECT_EQ(bytes[26735], 0x12);
  g_Preset[3].Bytes()[100] = 0;
  g_bySystemData[0] = 0;
  g_bySystemSpkType[15] = 0;
  g_byPcSourceSet[SRC_INPUT] = 4;
  ASSERT_TRUE(Load(&CNarvelDoc::SerializeAllPresets, bytes));
  EXPECT_EQ(g_Preset[3].Bytes()[100], 0x5A);
  EXPECT_EQ(g_bySystemData[0], 0x34);
  EXPECT_EQ(g_bySystemSpkType[15], 9);
  EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], 1);
}

TEST_F(DocumentArchiveTest, RefusedOrShortArchiveChangesNothing) {
  std::vector<BYTE> bytes = Store(&CNarvelDoc::SerializeAllPresets);
  g_Preset[1].Bytes()[0] = 0x77;
  std::vector<BYTE> wrongText = bytes;
  // Byte 5 falls inside the leading text (bytes 1 to 19), so only the text no longer matches.
  wrongText[5] = 'X';
  std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 1);
  for (const auto& archive : {wrongText, truncated}) {
    EXPECT_FALSE(Load(&CNarvelDoc::SerializeAllPresets, archive));
    EXPECT_EQ(g_Preset[1].Bytes()[0], 0x77);
  }
  EXPECT_FALSE(Load(&CNarvelDoc::SerializePreset, bytes)) << "another format's text";
}

TEST_F(DocumentArchiveTest, LockMarkerByteDecidesTheDataLockWhenLoaded) {
  g_nFlag[FLAG_DATA_LOCKED] = 1;
  g_strLockPassword = "abc123";
  std::vector<BYTE> bytes = Store(&CNarvelDoc::SerializePreset);
  // Offset 17 is one length byte plus the 16 characters of "Narvel0_File_2.0". The lock marker
  // sits 1736 bytes into the data, and the password starts at 1738.
  EXPECT_EQ(bytes[17 + 1736], '!');
  EXPECT_EQ(std::string(bytes.begin() + 17 + 1738, bytes.begin() + 17 + 1744), "abc123");
  const struct {
    BYTE marker;
    int locked;
  } cases[] = {{'!', 1}, {'x', 1}, {' ', 0}};
  for (const auto& c : cases) {
    bytes[17 + 1736] = c.marker;
    // The flag starts opposite to the expected result, so each load must set it.
    g_nFlag[FLAG_DATA_LOCKED] = 1 - c.locked;
    ASSERT_TRUE(Load(&CNarvelDoc::SerializePreset, bytes));
    EXPECT_EQ(g_nFlag[FLAG_DATA_LOCKED], c.locked) << c.marker;
  }
  g_nFlag[FLAG_DATA_LOCKED] = 0;
  bytes = Store(&CNarvelDoc::SerializePreset);
  EXPECT_EQ(bytes[17 + 1736], ' ');
}

TEST_F(DocumentArchiveTest, LoadedInputSourceIsCorrectedByTheButtonLayout) {
  const struct {
    BYTE layout;
    BYTE stored;
    BYTE expected;
  } cases[] = {{0, 0, 5}, {0, 2, 5}, {0, 1, 1}, {1, 0, 5}, {1, 2, 2}, {2, 2, 5}, {2, 0, 0}, {3, 0, 0}};
  for (const auto& c : cases) {
    g_byPcSourceSet[SRC_INPUT] = c.stored;
    const std::vector<BYTE> bytes = Store(&CNarvelDoc::SerializeAllPresets);
    g_byPcSourceSet[SRC_BUTTON_LAYOUT] = c.layout;
    SetInputSource(5);
    ASSERT_TRUE(Load(&CNarvelDoc::SerializeAllPresets, bytes));
    EXPECT_EQ(g_byPcSourceSet[SRC_INPUT], c.expected) << int(c.layout) << "/" << int(c.stored);
  }
}

TEST_F(DocumentArchiveTest, ModeArchiveLoadsIntoTheLoadedPositionAndRefusesAPositionPastFour) {
  g_bySoundDelayField[64] = 2;
  for (int i = 0; i < 16; ++i) g_bySoundDelayField[32 + i] = static_cast<BYTE>(i + 1);
  std::vector<BYTE> bytes = Store(&CNarvelDoc::SerializeMode);
  // Offset 10 follows the length byte and the nine characters of "Mode_File", and holds the
  // position 2.
  EXPECT_EQ(bytes[10], 2);
  std::memset(&g_bySoundDelayField[32], 0, 16);
  g_bySoundDelayField[64] = 0;
  ASSERT_TRUE(Load(&CNarvelDoc::SerializeMode, bytes));
  EXPECT_EQ(g_bySoundDelayField[64], 0) << "the current position stays";
  EXPECT_EQ(g_bySoundDelayField[65], 2);
  EXPECT_EQ(g_bySoundDelayField[47], 16);
  // A position of 4 fails the load and leaves the field at 1.
  bytes[10] = 4;
  g_bySoundDelayField[65] = 1;
  EXPECT_FALSE(Load(&CNarvelDoc::SerializeMode, bytes));
  EXPECT_EQ(g_bySoundDelayField[65], 1);
}
