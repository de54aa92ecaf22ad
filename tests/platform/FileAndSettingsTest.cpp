#include "platform/core/AtomicFile.h"
#include "platform/core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tavro-test-XXXXXX";
    m_dir = ::mkdtemp(tmpl);
  }
  void TearDown() override {
    SetAtomicWriteFailAfterForTest(-1);
    fs::remove_all(m_dir);
  }
  std::string m_dir;
};

using AtomicFile = TempDir;
using Settings = TempDir;

TEST_F(AtomicFile, InterruptedWriteLeavesTheOldFileWholeAndNoTemporary) {
  std::string path = m_dir + "/preset.vpsx";
  ASSERT_TRUE(AtomicWriteFile(path, "old contents"));
  SetAtomicWriteFailAfterForTest(3);
  EXPECT_FALSE(AtomicWriteFile(path, "new contents that never land"));
  SetAtomicWriteFailAfterForTest(-1);
  std::string data;
  ASSERT_TRUE(ReadWholeFile(path, data));
  EXPECT_EQ(data, "old contents");
  int files = 0;
  for (const auto& e : fs::directory_iterator(m_dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  ASSERT_TRUE(AtomicWriteFile(path, "new"));
  ASSERT_TRUE(ReadWholeFile(path, data));
  EXPECT_EQ(data, "new");
}

TEST_F(AtomicFile, WriteIntoMissingFolderFails) {
  EXPECT_FALSE(AtomicWriteFile(m_dir + "/nowhere/x.bin", "x"));
  std::string data;
  EXPECT_FALSE(ReadWholeFile(m_dir + "/nothing", data));
}

TEST_F(Settings, ValuesRoundTripThroughARestartWithEscapedNames) {
  setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
  const std::string usb = std::string(kAppRegistryKey) + "\\USB";
  const std::string pcFile = std::string(kAppRegistryKey) + "\\PC_File";
  const std::pair<std::string, std::string> values[] = {
      {"/dev/hidraw3", "0"},
      {"\\\\?\\hid#vid_0483&pid_5750#7&1=2[3];#x", "0"},
      {" leading space", "value with\nnewline and 100% "},
  };
  {
    CSettingsStore store{std::string()};
    for (const auto& [name, value] : values) ASSERT_TRUE(store.SetString(usb, name, value));
    ASSERT_TRUE(store.SetString(pcFile, "File_Path", "/home/u/Documents"));
  }
  CSettingsStore again{std::string()};  // a new process would read the same file
  EXPECT_EQ(again.FilePath(), "");
  auto listed = again.EnumValues(usb + "\\");
  ASSERT_EQ(listed.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(listed[i], values[i]);
  EXPECT_EQ(again.GetString(pcFile, "file_path"), "/home/u/Documents");  // names ignore case, like the registry
  EXPECT_TRUE(fs::exists(m_dir + "/" + kAppConfigFolder + "/registry.ini"));
}

TEST_F(Settings, DeleteKeyRemovesSubkeysAndValues) {
  CSettingsStore store(m_dir + "/r.ini");
  const std::string app = kAppRegistryKey;
  ASSERT_TRUE(store.SetString(app + "\\USB", "/dev/hidraw0", "0"));
  ASSERT_TRUE(store.SetString(app + "\\USB\\Sub", "x", "1"));
  ASSERT_TRUE(store.SetString(app + "\\USBX", "y", "2"));
  EXPECT_TRUE(store.DeleteKey(app + "\\USB"));
  EXPECT_FALSE(store.KeyExists(app + "\\USB"));
  EXPECT_FALSE(store.KeyExists(app + "\\USB\\Sub"));
  EXPECT_TRUE(store.KeyExists(app + "\\USBX"));
  EXPECT_TRUE(store.CreateKey(app + "\\USB"));
  EXPECT_TRUE(store.EnumValues(app + "\\USB").empty());
  EXPECT_FALSE(store.GetString(app + "\\USB", "/dev/hidraw0").has_value());
  EXPECT_FALSE(store.DeleteValue(app + "\\USB", "missing"));
}

}  // namespace
