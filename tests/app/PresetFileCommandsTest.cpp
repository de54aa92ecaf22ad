// The view's preset-file commands through answered file dialogs: names and extensions of saved files,
// loads that apply the set and send it only while connected, refused files and the output map.
#include "ViewLinkFixture.h"
#include "app/preset/OutputMapFile.h"
#include "model/SpeakerGroups.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

class PresetFileCommandsTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    ASSERT_TRUE(view->m_btnPresetName.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 60, 20), view.get(),
                                             IDC_PRESET_NAME));
    AfxSetFileDialogHook([this](const FileDialogRequest& request, CString& path) {
      m_requests.push_back(request);
      if (m_answer.empty()) return false;
      path = m_answer.c_str();
      return true;
    });
  }

  std::string File(const char* name) const { return m_dir.path().toStdString() + "/" + name; }
  static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }
  static void WriteBytes(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  std::string m_answer;
  std::vector<FileDialogRequest> m_requests;
};

TEST_F(PresetFileCommandsTest, SavingAddsTheExtensionUnlessTheNameEndsInExactlyIt) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  const Case cases[] = {{"plain", "plain.vpsx"}, {"kept.vpsx", "kept.vpsx"}, {"upper.VPSX", "upper.VPSX.vpsx"}};
  for (const Case& c : cases) {
    m_answer = File(c.chosen);
    g_bDataChanged = 1;
    EXPECT_TRUE(view->SavePresetFile()) << c.chosen;
    EXPECT_TRUE(Exists(File(c.written))) << c.chosen;
    EXPECT_EQ(g_bDataChanged, 0);
  }
  ASSERT_FALSE(m_requests.empty());
  EXPECT_FALSE(m_requests[0].open);
  EXPECT_EQ(std::string(m_requests[0].filter.GetString()), ".vpsx|*.vpsx||");
}

// The name display cuts the title to its own width.
TEST_F(PresetFileCommandsTest, TheSavedFilesTitleBecomesThePresetName) {
  m_answer = File("A very long file name.vpsx");
  ASSERT_TRUE(view->SavePresetFile());
  const std::string shown = view->GetShownPresetName().GetString();
  EXPECT_EQ(shown.rfind("A very long", 0), 0u) << shown;
  EXPECT_LE(shown.size(), 13u);
}

TEST_F(PresetFileCommandsTest, ACancelledDialogWritesAndQueuesNothing) {
  PretendConnected();
  m_answer.clear();
  EXPECT_FALSE(view->SavePresetFile());
  EXPECT_FALSE(view->LoadPresetFile());
  EXPECT_FALSE(view->LoadAllPresetsFile());
  EXPECT_FALSE(view->ReadAllPresetsFromDevice());
  EXPECT_TRUE(TakeQueue().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

// A load takes the file's set into the live image and the model; the set is sent only while connected.
TEST_F(PresetFileCommandsTest, LoadingASinglePresetFileAppliesItAndSendsItOnlyWhileConnected) {
  m_answer = File("road.vpsx");
  ASSERT_TRUE(view->SavePresetFile());
  PRESET_IMAGE saved;
  std::memcpy(&saved, &g_CurImage, sizeof saved);
  for (const bool connected : {false, true}) {
    if (connected) PretendConnected();
    std::memset(&g_CurImage.Output, 0x11, sizeof g_CurImage.Output);
    EXPECT_TRUE(view->LoadPresetFile());
    EXPECT_EQ(std::memcmp(&g_CurImage.Output, &saved.Output, sizeof saved.Output), 0);
    EXPECT_EQ(std::string(view->GetShownPresetName().GetString()), "road");
    size_t blockWrites = 0;
    for (const QueuedFrame& f : TakeQueue()) blockWrites += f.command == CMD_WRITE && f.block == BLOCK_OUTPUT;
    EXPECT_EQ(blockWrites, connected ? 8u : 0u);
  }
}

TEST_F(PresetFileCommandsTest, RefusedFilesChangeNothingAndSayWhich) {
  WriteBytes(File("broken.vpsx"), "not a preset file");
  WriteBytes(File("broken.vpax"), "not a preset file");
  std::memset(&g_CurImage.Output, 0x22, sizeof g_CurImage.Output);
  PRESET_IMAGE before;
  std::memcpy(&before, &g_CurImage, sizeof before);
  m_answer = File("broken.vpsx");
  EXPECT_FALSE(view->LoadPresetFile());
  m_answer = File("broken.vpax");
  EXPECT_FALSE(view->LoadAllPresetsFile());
  EXPECT_EQ(std::memcmp(&g_CurImage, &before, sizeof before), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Read presets file  error!", "Read all presets file error!"}));
}

TEST_F(PresetFileCommandsTest, AWholeMachineFileWithoutAlternateSourceLoadsWithNone) {
  g_byPcSourceSet[0] = 1;
  g_byPcSourceSet[1] = 0;
  g_byPcSourceSet[4] = 255;
  std::memcpy(g_CurImage.byName, "Stage", 6);
  g_strAllPresetPath = File("machine.vpax").c_str();
  g_strAllPresetName = "x";
  ASSERT_TRUE(view->SaveAllPresetsFile());
  EXPECT_TRUE(g_strAllPresetName.IsEmpty());
  g_AltSrcTable.SetCurrent(2);
  std::memset(g_CurImage.byName, 0, PRESET_NAME_SIZE);
  m_answer = File("machine.vpax");
  EXPECT_TRUE(view->LoadAllPresetsFile());
  EXPECT_EQ(g_AltSrcTable.GetCurrent(), CAltSourceTable::NONE);
  EXPECT_EQ(g_nInputSource, 1);
  EXPECT_EQ(std::string(view->GetShownPresetName().GetString()), "Stage");
}

TEST_F(PresetFileCommandsTest, AWholeMachineFileThatCannotBeWrittenIsReported) {
  g_strAllPresetPath = File("missing-folder/machine.vpax").c_str();
  EXPECT_FALSE(view->SaveAllPresetsFile());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save all presets file error!"}));
}

TEST_F(PresetFileCommandsTest, AnOutputMapWithAWrongMagicTextIsRefusedWhole) {
  for (int i = 0; i < SYSTEM_SPK_TYPE_SIZE; ++i) g_bySystemSpkType[i] = static_cast<BYTE>(i);
  m_answer = File("map");
  ASSERT_TRUE(view->SaveOutputMap());
  QFile f(QString::fromStdString(File("map.vpsx")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  ASSERT_EQ(bytes.size(), OUTPUT_MAP_FILE_SIZE);
  bytes[5] = 'x';
  WriteBytes(File("bad.vpsx"), bytes);
  std::memset(g_bySystemSpkType, 0x33, SYSTEM_SPK_TYPE_SIZE);
  m_answer = File("bad.vpsx");
  EXPECT_FALSE(view->LoadOutputMap());
  EXPECT_EQ(g_bySystemSpkType[1], 0x33);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Read output map error!"}));
  m_answer = File("map.vpsx");
  EXPECT_TRUE(view->LoadOutputMap());
  EXPECT_EQ(g_bySystemSpkType[1], 1);
}

}  // namespace
