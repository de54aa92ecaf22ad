/*
 * Exercises how CNarvelView keeps its folders, its DspMcu values and its line setting in the
 * settings store, each under its own subkey reached through the fixture's Key helper. Each test
 * runs a load or save on a fresh view, then compares the view's buffers or globals with what
 * Stored reads back, with m_documents as the fallback folder. The folder helpers share one
 * numbering: selectors 1 to 4 pick the file, all-file, map and hex folders in both Buffer and
 * kFolderValues. Several tests first call SaveFolder(FOLDER_NONE) or LoadDspMcuSettings so the
 * subkey exists before values are written into it.
 */
#include "AppTestEnv.h"

#include <QFile>

#include <cstring>

namespace {


// Maps a selector to the view's folder buffer; slot 0 is a null placeholder so the index matches
// the 1-based selector, and callers pass only 1 to 4.
char* Buffer(CNarvelView& view, int selector) {
  char* const buffers[] = {nullptr, view.Folders().m_szFileDir, view.Folders().m_szAllFileDir, view.Folders().m_szMapDir, view.Folders().m_szHexDir};
  return buffers[selector];
}

// Value names under PC_File, in the same order as Buffer, so one selector picks both a buffer and
// its stored name.
const char* const kFolderValues[] = {nullptr, "File_Path", "AllFile_Path", "Map_Path", "Hex"};

}  // namespace

TEST_F(AppSettingsTest, FirstStartCreatesEverySubkeyWithDefaults) {
  CNarvelView view;
  // A first show on an empty store creates every subkey with defaults, so each folder value and
  // each buffer equals the documents folder.
  view.OnInitialUpdate();
  for (int selector = 1; selector <= 4; ++selector) {
    EXPECT_EQ(Stored("PC_File", kFolderValues[selector]), m_documents) << kFolderValues[selector];
    EXPECT_STREQ(Buffer(view, selector), m_documents.c_str());
  }
  EXPECT_EQ(Stored("DspMcu", "Name"), "");
  EXPECT_EQ(Stored("DspMcu", "Path"), m_documents);
  EXPECT_EQ(Stored("DspMcu", "Language"), "English");
  EXPECT_EQ(Stored("Line_Set", "Line_Set"), "1");
  // The first show opens the device-claim key, creating it empty.
  EXPECT_TRUE(CSettingsStore::Instance().KeyExists(Key("USB")));
}

TEST_F(AppSettingsTest, LoadedFolderThatIsGoneOrAFileFallsBackToDocumentsAndIsWrittenBack) {
  CNarvelView view;
  // Creating the subkey writes the default folders, which SetString below then overwrites one at a
  // time.
  view.SaveFolder(FOLDER_NONE);  // creates the subkey
  const std::string gone = m_dir.path().toStdString() + "/deleted";
  const std::string file = m_dir.path().toStdString() + "/a-file";
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const std::string kept = MakeFolder("presets");
  const struct {
    const char* stored;
    std::string expected;
  } cases[] = {{gone.c_str(), m_documents}, {file.c_str(), m_documents}, {kept.c_str(), kept}};
  for (const auto& c : cases) {
    CSettingsStore::Instance().SetString(Key("PC_File"), "File_Path", c.stored);
    view.LoadFolder(FOLDER_PRESET);
    EXPECT_STREQ(view.Folders().m_szFileDir, c.expected.c_str()) << c.stored;
    EXPECT_EQ(Stored("PC_File", "File_Path"), c.expected) << c.stored;
  }
}

TEST_F(AppSettingsTest, FolderLongerThanItsBufferIsNotReadAndBecomesDocuments) {
  CNarvelView view;
  view.SaveFolder(FOLDER_NONE);
  // A value of FOLDER_CAPACITY characters needs one more byte for its terminating zero, so the
  // load refuses it and writes the documents folder back.
  CSettingsStore::Instance().SetString(Key("PC_File"), "Map_Path", std::string(FOLDER_CAPACITY, 'x'));
  view.LoadFolder(FOLDER_MAP);
  EXPECT_STREQ(view.Folders().m_szMapDir, m_documents.c_str());
  EXPECT_EQ(Stored("PC_File", "Map_Path"), m_documents);
}

TEST_F(AppSettingsTest, SavingOneFolderWritesOnlyItsValue) {
  CNarvelView view;
  view.SaveFolder(FOLDER_NONE);
  const std::string maps = MakeFolder("maps");
  std::snprintf(view.Folders().m_szMapDir, sizeof view.Folders().m_szMapDir, "%s", maps.c_str());
  // Changed in memory only, to show that saving the map folder does not write the other buffers.
  std::snprintf(view.Folders().m_szHexDir, sizeof view.Folders().m_szHexDir, "%s", "/changed/but/not/saved");
  view.SaveFolder(FOLDER_MAP);
  EXPECT_EQ(Stored("PC_File", "Map_Path"), maps);
  EXPECT_EQ(Stored("PC_File", "Hex"), m_documents);
  // Neither the none selector nor an unknown one such as 7 writes the Hex value, so it keeps the
  // default.
  view.SaveFolder(FOLDER_NONE);
  view.SaveFolder(7);
  EXPECT_EQ(Stored("PC_File", "Hex"), m_documents);
}

TEST_F(AppSettingsTest, MissingFolderSubkeyIsCreatedWhateverTheSelector) {
  CNarvelView view;
  // Although the buffer holds a path, a missing subkey makes the save write the documents folder
  // into File_Path and AllFile_Path instead.
  std::snprintf(view.Folders().m_szFileDir, sizeof view.Folders().m_szFileDir, "%s", "/somewhere");
  view.SaveFolder(FOLDER_PRESET);
  EXPECT_EQ(Stored("PC_File", "File_Path"), m_documents);
  EXPECT_EQ(Stored("PC_File", "AllFile_Path"), m_documents);
}

TEST_F(AppSettingsTest, DspMcuValuesRoundTripAndRespectTheirCapacities) {
  CNarvelView view;
  view.LoadDspMcuSettings();  // creates the subkey
  const std::string hex = MakeFolder("firmware");
  CSettingsStore::Instance().SetString(Key("DspMcu"), "Name", hex + "/update.bin");
  CSettingsStore::Instance().SetString(Key("DspMcu"), "Path", hex);
  CSettingsStore::Instance().SetString(Key("DspMcu"), "Language", "Chinese");
  // Now that the subkey exists, Name goes to g_strUpdateFile, Path to the hex buffer and Language
  // to g_strLanguage.
  view.LoadDspMcuSettings();
  EXPECT_EQ(std::string(g_strUpdateFile.GetString()), hex + "/update.bin");
  EXPECT_STREQ(view.Folders().m_szHexDir, hex.c_str());
  EXPECT_EQ(g_strLanguage, "Chinese");

  // Ten bytes and the terminating zero do not fit the language buffer: the held text stays.
  CSettingsStore::Instance().SetString(Key("DspMcu"), "Language", "0123456789");
  // A path that does not exist puts the documents folder in the hex buffer but, unlike the folder
  // loader, leaves the stored path as it was.
  CSettingsStore::Instance().SetString(Key("DspMcu"), "Path", "/no/such/folder");
  view.LoadDspMcuSettings();
  EXPECT_EQ(g_strLanguage, "Chinese");
  EXPECT_STREQ(view.Folders().m_szHexDir, m_documents.c_str());
  EXPECT_EQ(Stored("DspMcu", "Path"), "/no/such/folder");  // the fallback is not written back

  // Saving writes the current language and the hex buffer, which now holds the fallback, over the
  // stored path.
  g_strLanguage = "English";
  view.SaveDspMcuSettings();
  EXPECT_EQ(Stored("DspMcu", "Language"), "English");
  EXPECT_EQ(Stored("DspMcu", "Path"), m_documents);
}

TEST_F(AppSettingsTest, SaveDspMcuWritesNothingWithoutItsSubkey) {
  CNarvelView view;
  g_strLanguage = "English";
  // Without the DspMcu subkey the save creates nothing, unlike the folder save.
  view.SaveDspMcuSettings();
  EXPECT_FALSE(CSettingsStore::Instance().KeyExists(Key("DspMcu")));
}

TEST_F(AppSettingsTest, LineSetTextIsReadAsADecimalNumber) {
  CNarvelView view;
  view.LoadLineSet();
  EXPECT_EQ(Stored("Line_Set", "Line_Set"), "1");
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"12", 12}, {"abc", 0}, {"-3", -3}, {"123456789", 123456789}};
  for (const auto& c : cases) {
    g_nLineSet = 99;
    CSettingsStore::Instance().SetString(Key("Line_Set"), "Line_Set", c.text);
    view.LoadLineSet();
    EXPECT_EQ(g_nLineSet, c.expected) << c.text;
  }
  g_nLineSet = 99;
  CSettingsStore::Instance().SetString(Key("Line_Set"), "Line_Set", "1234567890");  // does not fit
  view.LoadLineSet();
  // A value too long to read leaves g_nLineSet untouched, so the sentinel 99 survives.
  EXPECT_EQ(g_nLineSet, 99);
  g_nLineSet = 7;
  view.SaveLineSet();
  EXPECT_EQ(Stored("Line_Set", "Line_Set"), "7");
}

TEST_F(AppSettingsTest, ResetDeviceClaimsLeavesAnEmptyUsbSubkey) {
  // A claim stored before the view exists must be gone after the reset, while the USB subkey
  // itself stays.
  CSettingsStore::Instance().SetString(Key("USB"), "/dev/hidraw3", "0");
  CNarvelView view;
  view.Link().ResetDeviceClaims();
  EXPECT_TRUE(CSettingsStore::Instance().KeyExists(Key("USB")));
  EXPECT_TRUE(CSettingsStore::Instance().EnumValues(Key("USB")).empty());
}

TEST_F(AppSettingsTest, DocumentsFolderComesFromTheEnvironmentElseHomeDocumentsWithoutCreatingIt) {
  // At first the folder equals m_documents, taken from XDG_DOCUMENTS_DIR; once that is unset the
  // result is HOME plus Documents.
  EXPECT_EQ(std::string(GetDocumentsFolder().GetString()), m_documents);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  const QByteArray home = qgetenv("HOME");
  const std::string fakeHome = m_dir.path().toStdString() + "/home";
  QDir().mkpath(QString::fromStdString(fakeHome));
  ::setenv("HOME", fakeHome.c_str(), 1);
  const std::string documents(GetDocumentsFolder().GetString());
  ::setenv("HOME", home.constData(), 1);
  EXPECT_EQ(documents, fakeHome + "/Documents");
  EXPECT_FALSE(QDir(QString::fromStdString(documents)).exists());
}
