#include "platform/core/AtomicFile.h"
#include "platform/core/Settings.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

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
  // A file of the given size whose bytes take no room on the disk.
  static void MakeSparse(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
  }
  std::set<std::string> TemporaryNames() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
      if (IsAtomicWriteTemporaryName(e.path().filename().string())) names.insert(e.path().filename().string());
    return names;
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
  ASSERT_TRUE(ReadWholeFile(path, data, 100));
  EXPECT_EQ(data, "old contents");
  int files = 0;
  for (const auto& e : fs::directory_iterator(m_dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  ASSERT_TRUE(AtomicWriteFile(path, "new"));
  ASSERT_TRUE(ReadWholeFile(path, data, 100));
  EXPECT_EQ(data, "new");
}

TEST_F(AtomicFile, WriteIntoMissingFolderFails) {
  EXPECT_FALSE(AtomicWriteFile(m_dir + "/nowhere/x.bin", "x"));
  std::string data;
  EXPECT_FALSE(ReadWholeFile(m_dir + "/nothing", data, 100));
}

// A preset path that names a device, a pipe nobody writes to, or a huge file must neither end the
// program nor freeze it: each is refused at once, and only a regular file within the limit is read.
TEST_F(AtomicFile, ReadsTakeOnlyRegularFilesWithinTheLimit) {
  constexpr size_t kLimit = 4096;
  ASSERT_EQ(::symlink("/dev/zero", (m_dir + "/zero.vpsx").c_str()), 0);
  ASSERT_EQ(::mkfifo((m_dir + "/fifo.vpsx").c_str(), 0600), 0);
  MakeSparse(m_dir + "/huge.vpsx", off_t{3} << 30);
  MakeSparse(m_dir + "/over.vpsx", kLimit + 1);
  MakeSparse(m_dir + "/full.vpsx", kLimit);
  ASSERT_EQ(::symlink("full.vpsx", (m_dir + "/link.vpsx").c_str()), 0);
  fs::create_directory(m_dir + "/folder.vpsx");
  const struct {
    const char* name;
    FileRead result;
  } cases[] = {
      {"zero.vpsx", FileRead::Refused}, {"fifo.vpsx", FileRead::Refused}, {"huge.vpsx", FileRead::Refused},
      {"over.vpsx", FileRead::Refused}, {"folder.vpsx", FileRead::Refused}, {"nothing.vpsx", FileRead::Missing},
      {"full.vpsx", FileRead::Read},    {"link.vpsx", FileRead::Read},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(ReadFileUpTo(m_dir + "/" + c.name, kLimit, out), c.result) << c.name;
    EXPECT_EQ(out.size(), c.result == FileRead::Read ? kLimit : 9u) << c.name;
  }
}

// Saving keeps what the user set on the file: its mode, the link that points at it, its long name.
TEST_F(AtomicFile, ASaveKeepsTheModeWritesThroughALinkAndTakesTheLongestNames) {
  const std::string kept = m_dir + "/private.vpsx";
  ASSERT_TRUE(AtomicWriteFile(kept, "old"));
  ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
  ASSERT_TRUE(AtomicWriteFile(kept, "new"));
  EXPECT_EQ(ModeOf(kept), 0600u);

  const mode_t before = ::umask(027);
  ASSERT_TRUE(AtomicWriteFile(m_dir + "/fresh.vpsx", "x"));
  ::umask(before);
  EXPECT_EQ(ModeOf(m_dir + "/fresh.vpsx"), 0640u) << "a new file follows the umask";

  fs::create_directory(m_dir + "/real");
  ASSERT_EQ(::symlink("real/target.vpsx", (m_dir + "/shortcut.vpsx").c_str()), 0);
  ASSERT_TRUE(AtomicWriteFile(m_dir + "/shortcut.vpsx", "through"));
  EXPECT_TRUE(fs::is_symlink(m_dir + "/shortcut.vpsx"));
  std::string data;
  ASSERT_TRUE(ReadWholeFile(m_dir + "/real/target.vpsx", data, 100));
  EXPECT_EQ(data, "through");

  for (size_t length : {246u, 250u, 255u}) {
    const std::string name = std::string(length - 5, 'n') + ".vpsx";
    EXPECT_TRUE(AtomicWriteFile(m_dir + "/" + name, "long")) << length;
    EXPECT_TRUE(fs::exists(m_dir + "/" + name)) << length;
  }
  EXPECT_TRUE(TemporaryNames().empty());
}

// A program killed between writing its temporary file and renaming it leaves the file behind; the next
// save in that folder removes it, but never a temporary file of a copy still running (this one).
TEST_F(AtomicFile, TheNextSaveRemovesTemporariesOfEndedProgramsOnly) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetAtomicWriteLeaveTemporaryForTest(true);
    AtomicWriteFile(m_dir + "/killed.vpsx", "half");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::set<std::string> left = TemporaryNames();
  ASSERT_EQ(left.size(), 1u) << "the ended program's temporary file";
  SetAtomicWriteLeaveTemporaryForTest(true);
  EXPECT_FALSE(AtomicWriteFile(m_dir + "/running.vpsx", "busy"));
  SetAtomicWriteLeaveTemporaryForTest(false);
  const std::set<std::string> running = TemporaryNames();
  EXPECT_EQ(running.count(*left.begin()), 0u) << "removed by the next save in the folder";
  ASSERT_EQ(running.size(), 1u);
  ASSERT_TRUE(AtomicWriteFile(m_dir + "/next.vpsx", "next"));
  EXPECT_EQ(TemporaryNames(), running) << "a running program's temporary file stays";
  EXPECT_FALSE(fs::exists(m_dir + "/killed.vpsx"));
}

// What a save meets at its path, and whether it lands: an ordinary user is stopped by the file's and
// the folder's permissions; the superuser, whom permissions do not stop, by a file no one may write.
struct SaveCase {
  const char* what;
  mode_t fileMode;  // 0: no file there yet
  mode_t folderMode;
  bool throughLink;
  bool savedByUser;
  bool savedBySuperuser;
};
constexpr SaveCase kSaveCases[] = {
    {"a writable file", 0644, 0755, false, true, true},
    {"a read-only file", 0444, 0755, false, false, false},
    {"a read-only file reached through a link", 0444, 0755, true, false, false},
    {"a file only its owner may read", 0400, 0755, false, false, false},
    {"a file only others may write", 0446, 0755, false, false, true},
    {"a new file", 0, 0755, false, true, true},
    {"a new file in a read-only folder", 0, 0555, false, false, true},
    {"a writable file in a read-only folder", 0644, 0555, false, false, true},
};

// Runs every case in a fresh folder below root; returns a line for each thing that went otherwise.
std::string RunSaveCases(const std::string& root, bool superuser) {
  const std::string before(26614, 'o');
  std::string faults;
  int n = 0;
  for (const SaveCase& c : kSaveCases) {
    const auto fault = [&](const std::string& text) { faults += std::string(c.what) + ": " + text + "\n"; };
    const std::string dir = root + "/" + std::to_string(n++);
    const std::string file = dir + "/preset.vpsx";
    const std::string path = c.throughLink ? dir + "/link.vpsx" : file;
    if (::mkdir(dir.c_str(), 0755) != 0) fault("no folder");
    if (c.fileMode && (!AtomicWriteFile(file, before) || ::chmod(file.c_str(), c.fileMode) != 0)) fault("no file");
    if (c.throughLink && ::symlink("preset.vpsx", path.c_str()) != 0) fault("no link");
    if (::chmod(dir.c_str(), c.folderMode) != 0) fault("no folder mode");

    const bool expected = superuser ? c.savedBySuperuser : c.savedByUser;
    if (AtomicWriteFile(path, "new") != expected) fault(expected ? "not saved" : "reported as saved");
    std::string now = "<missing>";
    ReadWholeFile(file, now, before.size());
    if (now != (expected ? "new" : c.fileMode ? before : "<missing>")) fault("holds " + std::to_string(now.size()) + " bytes");
    if (c.fileMode && ModeOf(file) != c.fileMode) fault("mode changed");
    for (const auto& e : fs::directory_iterator(dir))
      if (IsAtomicWriteTemporaryName(e.path().filename().string())) fault("temporary file left");
    ::chmod(dir.c_str(), 0755);
  }
  return faults;
}

// The cases as an ordinary user, run by the superuser in a child process that gives up its rights.
// Returns what went otherwise.
std::string RunSaveCasesAsAUser(const std::string& root) {
  constexpr uid_t kNobody = 65534;
  if (::mkdir(root.c_str(), 0755) != 0 || ::chown(root.c_str(), kNobody, kNobody) != 0) return "no folder for the user";
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    const std::string faults = dropped ? RunSaveCases(root, false) : "cannot become an ordinary user";
    const bool sent = ::write(out[1], faults.data(), faults.size()) == static_cast<ssize_t>(faults.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(out[1]);
  std::string faults;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) faults.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0) faults += "the user's process failed";
  return faults;
}

// A save never replaces a file its user may not write, though the rename needs only the folder: the
// file stays byte for byte with its mode and the call fails. The tests often run as the superuser, so
// the cases run as that user and as an ordinary one.
TEST_F(AtomicFile, ASaveReplacesOnlyAFileItsUserMayWrite) {
  ASSERT_EQ(::chmod(m_dir.c_str(), 0711), 0);
  EXPECT_EQ(RunSaveCases(m_dir, ::geteuid() == 0), "");
  if (::geteuid() == 0) {
    EXPECT_EQ(RunSaveCasesAsAUser(m_dir + "/user"), "");
  }
}

// A settings file that is there but cannot be read is not replaced by one holding only the new value;
// one the user made read-only is not replaced at all.
TEST_F(Settings, AFileThatCannotBeReadOrWrittenIsLeftAloneAndTheWriteFails) {
  const std::string app = kAppRegistryKey;
  const std::string huge = m_dir + "/huge.ini";
  MakeSparse(huge, off_t{64} << 20);
  const std::string locked = m_dir + "/locked.ini";
  ASSERT_TRUE(CSettingsStore(locked).SetString(app, "kept", "1"));
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const std::string readOnly = m_dir + "/read-only.ini";
  ASSERT_TRUE(CSettingsStore(readOnly).SetString(app, "kept", "1"));
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  std::vector<std::string> paths = {huge, readOnly};
  if (::geteuid() != 0) paths.push_back(locked);  // the superuser reads every file
  for (const std::string& path : paths) {
    const auto size = fs::file_size(path);
    CSettingsStore store(path);
    EXPECT_FALSE(store.SetString(app, "new", "2")) << path;
    EXPECT_FALSE(store.CreateKey(app + "\\Other")) << path;
    EXPECT_FALSE(store.DeleteKey(app)) << path;
    EXPECT_EQ(fs::file_size(path), size) << path;
    EXPECT_FALSE(store.GetString(app, "new").has_value()) << path;
  }
  EXPECT_EQ(CSettingsStore(readOnly).GetString(app, "kept"), "1");
  ::chmod(locked.c_str(), 0600);
}

TEST_F(Settings, ValuesRoundTripThroughARestartWithEscapedNames) {
  setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
  const std::string usb = AppSubKey("USB");
  const std::string pcFile = AppSubKey("PC_File");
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
