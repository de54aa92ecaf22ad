/*
 * Tests a file dialog wrapper without ever showing a real dialog: a hook installed with
 * AfxSetFileDialogHook receives each request and either supplies a path or cancels, so a test can
 * check both what the wrapper asked for and what it keeps afterwards. Fill writes the selection
 * buffer directly so the multi-selection walk can be tested with no dialog at all, and Walk reads
 * paths back through GetStartPosition and GetNextPathName. TearDown clears the hook before the
 * base fixture tears down, because the installed lambda captures the fixture.
 */
#include "StaticsFixture.h"

#include "controls/FileDialogST.h"

#include <cstring>

namespace {

class FileDialogSTTest : public StaticsTest {
protected:
  // The hook is cleared first because the lambda from Answer holds this; a later DoModal would
  // otherwise reach a destroyed fixture.
  void TearDown() override {
    AfxSetFileDialogHook({});
    StaticsTest::TearDown();
  }
  // Answers the next dialog with the path (or Cancel with none) and keeps what it was asked.
  void Answer(const char* path) {
    // The lambda captures the pointer path, not the text, so the caller's string must outlive the
    // DoModal call. Returning false stands for Cancel and leaves chosen untouched.
    AfxSetFileDialogHook([this, path](const FileDialogRequest& request, CString& chosen) {
      m_requests.push_back(request);
      if (!path) return false;
      chosen = path;
      return true;
    });
  }
  // Puts a selection into the buffer as the dialog leaves it: strings ended by NUL, then an empty one.
  static void Fill(CFileDialogST& dlg, std::initializer_list<const char*> parts) {
    // Zeroing first supplies the empty string after the last part and clears whatever an earlier
    // fill left.
    std::memset(dlg.m_szFile, 0, sizeof(dlg.m_szFile));
    char* p = dlg.m_szFile;
    for (const char* s : parts) {
      // The parts, one NUL each and the final empty string must fit in m_szFile together.
      std::strcpy(p, s);
      p += std::strlen(s) + 1;
    }
  }
  // The cap of ten ends a walk whose position never runs out, so a looping walk fails the
  // comparison instead of hanging the test.
  static std::vector<std::string> Walk(const CFileDialogST& dlg) {
    std::vector<std::string> paths;
    CFileDialogST::Position pos = dlg.GetStartPosition();
    while (pos && paths.size() < 10) paths.push_back(dlg.GetNextPathName(pos).str());
    return paths;
  }

  // Every request the hook saw, in order, so tests can check the count as well as the fields.
  std::vector<FileDialogRequest> m_requests;
};

// RecordSizeFor uses only the low byte of the version: 4 gives 76 and 5 gives 88, whatever the
// higher bytes hold. DoModal then writes the chosen size into m_ofn.lStructSize.
TEST_F(FileDialogSTTest, TheRecordTakesTheSizeOfTheSystemVersion) {
  EXPECT_EQ(CFileDialogST::RecordSizeFor(4), 76u);
  EXPECT_EQ(CFileDialogST::RecordSizeFor(0x0A280004), 76u);  // only the low byte counts
  EXPECT_EQ(CFileDialogST::RecordSizeFor(5), 88u);
  EXPECT_EQ(CFileDialogST::RecordSizeFor(0x23F00206), 88u);
  CFileDialogST dlg(TRUE, "vpsx", "", 0, "Presets\0*.vpsx\0\0", &m_page);
  // A cancel is enough, because the size is stored whether or not a path comes back.
  Answer(nullptr);
  dlg.DoModal();
  EXPECT_EQ(dlg.m_ofn.lStructSize, 88u);
}

TEST_F(FileDialogSTTest, TheConstructorFillsTheRecord) {
  CFileDialogST plain;
  EXPECT_TRUE(plain.m_bOpenFileDialog);
  // A default-constructed dialog adds no flags, unlike one built with arguments, which gains
  // OFN_EXPLORER.
  EXPECT_EQ(plain.m_ofn.Flags, 0u);
  EXPECT_EQ(plain.GetPathName(), "");

  const char* filter = "Presets\0*.vpsx\0All\0*.*\0\0";
  // The filter pointer is kept as passed rather than copied, and the default name is placed in
  // m_szFile, whose 260 bytes are what nMaxFile reports.
  CFileDialogST dlg(FALSE, "vpsx", "Car.vpsx", OFN_OVERWRITEPROMPT, filter, &m_page);
  EXPECT_FALSE(dlg.m_bOpenFileDialog);
  EXPECT_EQ(dlg.m_ofn.Flags, OFN_OVERWRITEPROMPT | OFN_EXPLORER);
  EXPECT_EQ(dlg.m_ofn.lpstrFilter, filter);
  EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "vpsx");
  EXPECT_EQ(dlg.m_ofn.lpstrFile, dlg.m_szFile);
  EXPECT_EQ(dlg.m_ofn.nMaxFile, 260u);
  EXPECT_EQ(dlg.m_ofn.lpstrFileTitle, dlg.m_szFileTitle);
  EXPECT_EQ(dlg.m_ofn.hwndOwner, m_page.m_hWnd);
  EXPECT_EQ(dlg.GetPathName(), "Car.vpsx");
}

TEST_F(FileDialogSTTest, TheDialogIsAskedWithTheRecordAndLeavesThePathAndItsParts) {
  CFileDialogST dlg(FALSE, "vpsx", "Car", 0, "Presets\0*.vpsx\0All\0*.*\0\0", &m_page);
  // Fields set on m_ofn after construction still reach the request.
  dlg.m_ofn.lpstrTitle = "Save";
  dlg.m_ofn.lpstrInitialDir = "/home/user/presets";
  Answer("/home/user/presets/Car.One.vpsx");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_FALSE(m_requests[0].open);
  EXPECT_EQ(m_requests[0].title, "Save");
  EXPECT_EQ(m_requests[0].initialDir, "/home/user/presets");
  EXPECT_EQ(m_requests[0].fileName, "Car");
  // The NUL-separated filter reaches the hook with each NUL turned into a bar, so the double NUL
  // at its end becomes two bars.
  EXPECT_EQ(m_requests[0].filter, "Presets|*.vpsx|All|*.*||");
  EXPECT_EQ(m_requests[0].defaultExt, "vpsx");
  EXPECT_EQ(dlg.GetPathName(), "/home/user/presets/Car.One.vpsx");
  // The name splits at its last dot, so Car.One keeps its inner dot in the title and only .vpsx is
  // the extension. The directory keeps its trailing slash, and a path with no drive letter has an
  // empty drive.
  EXPECT_EQ(dlg.GetFileName(), "Car.One.vpsx");
  EXPECT_EQ(dlg.GetFileTitle(), "Car.One");
  EXPECT_EQ(dlg.GetFileExt(), ".vpsx");
  EXPECT_EQ(dlg.GetFileDir(), "/home/user/presets/");
  EXPECT_EQ(dlg.GetFileDrive(), "");
  EXPECT_EQ(Walk(dlg), std::vector<std::string>{"/home/user/presets/Car.One.vpsx"});

  Answer(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // 301 characters cannot fit the 260-byte buffer, so this answer is refused like a cancel and the
  // earlier path stays.
  const std::string tooLong = "/" + std::string(300, 'x');
  Answer(tooLong.c_str());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetPathName(), "/home/user/presets/Car.One.vpsx");
}

TEST_F(FileDialogSTTest, APathWithADriveSplitsIntoItsParts) {
  CFileDialogST dlg;
  // Backslashes split a drive path the same way: C: is the drive, the directory runs through the
  // last backslash, and a name with no dot has an empty extension.
  std::strcpy(dlg.m_szFile, "C:\\Presets\\Old\\car");
  EXPECT_EQ(dlg.GetFileDrive(), "C:");
  EXPECT_EQ(dlg.GetFileDir(), "C:\\Presets\\Old\\");
  EXPECT_EQ(dlg.GetFileTitle(), "car");
  EXPECT_EQ(dlg.GetFileExt(), "");
}

TEST_F(FileDialogSTTest, AMultipleSelectionWalksEveryNameJoinedToTheFolder) {
  struct Case {
    DWORD flags;
    std::initializer_list<const char*> buffer;
    std::vector<std::string> paths;
  };
  // With OFN_EXPLORER a multi-selection is the folder followed by each name. A single entry is a
  // full path on its own, and without OFN_ALLOWMULTISELECT only the first string counts. Without
  // OFN_EXPLORER the names follow the folder separated by blanks. The join adds a backslash unless
  // the folder already ends in one, and uses a slash for a folder written with slashes.
  const Case cases[] = {
      {OFN_EXPLORER | OFN_ALLOWMULTISELECT, {"C:\\Presets", "a.vpsx", "b.vpsx"}, {"C:\\Presets\\a.vpsx", "C:\\Presets\\b.vpsx"}},
      {OFN_EXPLORER | OFN_ALLOWMULTISELECT, {"C:\\", "a.vpsx", "b.vpsx"}, {"C:\\a.vpsx", "C:\\b.vpsx"}},
      {OFN_EXPLORER | OFN_ALLOWMULTISELECT, {"/home/p", "a.vpsx", "b.vpsx"}, {"/home/p/a.vpsx", "/home/p/b.vpsx"}},
      {OFN_EXPLORER | OFN_ALLOWMULTISELECT, {"C:\\Presets\\a.vpsx"}, {"C:\\Presets\\a.vpsx"}},
      {OFN_EXPLORER, {"C:\\Presets", "a.vpsx", "b.vpsx"}, {"C:\\Presets"}},
      {OFN_ALLOWMULTISELECT, {"C:\\Presets a.vpsx b.vpsx"}, {"C:\\Presets\\a.vpsx", "C:\\Presets\\b.vpsx"}},
      {OFN_ALLOWMULTISELECT, {"C:\\Presets\\a.vpsx"}, {"C:\\Presets\\a.vpsx"}},
  };
  for (const Case& c : cases) {
    CFileDialogST dlg;
    dlg.m_ofn.Flags = c.flags;
    Fill(dlg, c.buffer);
    // The first buffer entry names the failing case.
    EXPECT_EQ(Walk(dlg), c.paths) << *c.buffer.begin();
  }
}

TEST_F(FileDialogSTTest, AWalkOverAFullBufferStaysInsideIt) {
  CFileDialogST dlg;
  dlg.m_ofn.Flags = OFN_ALLOWMULTISELECT;
  // The only NUL is the buffer's last byte, so the whole buffer is one entry with no list after
  // it, and the walk must return it as a single path.
  std::memset(dlg.m_szFile, 'x', sizeof(dlg.m_szFile) - 1);
  dlg.m_szFile[sizeof(dlg.m_szFile) - 1] = '\0';
  EXPECT_EQ(Walk(dlg).size(), 1u);
  dlg.m_ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  // Bytes 0 to 99 become the folder and bytes 101 to 258 a 158-character name ending at the final
  // NUL. No room is left for the empty string that normally ends the list, so the walk must stop
  // at the buffer's end. The joined path is 100 + 1 + 158 = 259.
  dlg.m_szFile[100] = '\0';  // a folder, then one name that runs to the buffer's end
  const auto paths = Walk(dlg);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].size(), 100u + 1 + 158);
}

TEST_F(FileDialogSTTest, TheFolderBrowserStartsAtTheGivenFolder) {
  CFileDialogST dlg;
  Answer("/home/user/exports");
  // SelectFolder sends its title and start folder through the same hook and keeps the answer for
  // GetSelectedFolder.
  EXPECT_EQ(dlg.SelectFolder("Folder", "/home/user", 0, &m_page), IDOK);
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_EQ(m_requests[0].title, "Folder");
  EXPECT_EQ(m_requests[0].initialDir, "/home/user");
  EXPECT_EQ(dlg.GetSelectedFolder(), "/home/user/exports");

  Answer(nullptr);
  // A null start folder and a null parent are accepted. A cancel, or an answer too long for the
  // buffer, gives IDCANCEL.
  EXPECT_EQ(dlg.SelectFolder("Folder", nullptr, 0, nullptr), IDCANCEL);
  const std::string tooLong = "/" + std::string(300, 'x');
  Answer(tooLong.c_str());
  EXPECT_EQ(dlg.SelectFolder("Folder", nullptr, 0, nullptr), IDCANCEL);
}

}  // namespace
