// The view's preset-file commands through answered file dialogs: names and extensions of saved files,
// loads that apply the set and send it only while connected, refused files and the output map.
#include "ViewLinkFixture.h"
#include "app/preset/JsonPreset.h"
#include "app/preset/OutputMapFile.h"
#include "model/SpeakerGroups.h"
#include "platform/core/AtomicFile.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <functional>
#include <sys/stat.h>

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

  // The text of a preset file, and a file written from a text.
  static std::string PresetText(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes, PRESET_FILE_MAX_SINGLE)) << path;
    CJsonPreset::Scramble(bytes);
    return bytes;
  }
  static void WritePresetText(const std::string& path, std::string text) {
    CJsonPreset::Scramble(text);
    ASSERT_TRUE(AtomicWriteFile(path, text));
  }

  // The live names (item 0 of the live set) the change scheduler sends, turn by turn, until it polls.
  std::vector<std::string> LiveNamesScheduled() {
    std::vector<std::string> names;
    for (int turn = 0; turn < 10; ++turn) {
      BOOL notify = FALSE;
      const std::unique_ptr<CSendData> frame = model->BuildNextChangePacket(notify);
      const BYTE* d = frame->GetData();
      if (d[FRAME_BLOCK] != BLOCK_SYSTEM) continue;
      if (d[FRAME_CHANNEL] == ITEM_STATUS) break;
      if (d[FRAME_CHANNEL] != ITEM_PRESET_NAME) continue;
      names.emplace_back(FieldToString(d + FRAME_HEADER_SIZE, PRESET_NAME_SIZE).GetString());
    }
    return names;
  }

  std::string m_answer;
  std::vector<FileDialogRequest> m_requests;
};

// The head of the file loaded last (the customer and the shop) is what the next save writes.
TEST_F(PresetFileCommandsTest, TheHeadOfALoadedFileGoesIntoTheNextSave) {
  m_answer = File("plain.vpsx");
  ASSERT_TRUE(view->SavePresetFile());
  std::string text = PresetText(File("plain.vpsx"));
  const std::string from = "\"data_user_name\":\t\"\"", to = "\"data_user_name\":\t\"Lee\"";
  const std::string brandFrom = "\"data_car_brand\":\t\"2016-02-30\"", brandTo = "\"data_car_brand\":\t\"Volvo\"";
  ASSERT_NE(text.find(from), std::string::npos);
  ASSERT_NE(text.find(brandFrom), std::string::npos);
  text.replace(text.find(from), from.size(), to);
  text.replace(text.find(brandFrom), brandFrom.size(), brandTo);
  WritePresetText(File("customer.vpsx"), text);
  m_answer = File("customer.vpsx");
  ASSERT_TRUE(view->LoadPresetFile());
  m_answer = File("again.vpsx");
  ASSERT_TRUE(view->SavePresetFile());
  const std::string again = PresetText(File("again.vpsx"));
  EXPECT_NE(again.find(to), std::string::npos);
  EXPECT_NE(again.find(brandTo), std::string::npos);
}

// A file's values outside the fields that show them are asked about before the set is queued, and the
// queued set holds them brought into range whatever the answer.
TEST_F(PresetFileCommandsTest, OutOfRangeValuesOfAFileAreAskedAboutAndNeverQueued) {
  OUTPUT_CHANNEL_RECORD& out = g_CurImage.Output[2];
  out.by[OUT_MIX_A + 3] = 255;
  PutLE16(out.by + BandOffset(7) + BAND_FREQ, 25000);
  PutLE16(out.by + OUT_DELAY, 0xFFFF);  // -1 as the delay field reads it
  CJsonPreset writer;
  ASSERT_TRUE(writer.SaveSingle(File("odd.vpsx").c_str()));
  PretendConnected();
  for (const int answer : {IDNO, IDYES}) {
    boxes.Push(answer);
    m_answer = File("odd.vpsx");
    ASSERT_TRUE(view->LoadPresetFile());
    ASSERT_FALSE(BoxTexts().empty()) << "no question at the load";
    EXPECT_EQ(BoxTexts().back(), "Data exception, do you want to restore the default data?");
    bool written = false, notice = false;
    for (const QueuedFrame& f : TakeQueue()) {
      notice |= f.IsItemWrite(ITEM_CHANGE_NOTICE);
      if (!f.IsBlock(CMD_WRITE, BLOCK_OUTPUT, 2) || f.payload.size() < sizeof(OUTPUT_CHANNEL_RECORD)) continue;
      written = true;
      EXPECT_EQ(f.payload[OUT_MIX_A + 3], 100);
      EXPECT_EQ(GetLE16(f.payload.data() + BandOffset(7) + BAND_FREQ), 20000);
      EXPECT_EQ(GetLE16(f.payload.data() + OUT_DELAY), 0);
    }
    EXPECT_TRUE(written) << answer;
    EXPECT_EQ(notice, answer == IDYES);
  }
  EXPECT_EQ(BoxTexts().size(), 2u) << "one question per load";
}

// Through the real dialog: "victim" typed over an existing "victim.vpsx" is asked about, and No writes
// nothing.
TEST_F(PresetFileCommandsTest, ANameTypedWithoutItsExtensionIsAskedAboutBeforeItIsOverwritten) {
  AfxSetFileDialogHook({});
  WritePresetText(File("victim.vpsx"), "the customer's set");
  view->LoadFolder(FOLDER_PRESET);  // a first call only makes the folder settings
  std::snprintf(view->Folders().m_szFileDir, FOLDER_CAPACITY, "%s", m_dir.path().toUtf8().constData());
  view->SaveFolder(FOLDER_PRESET);
  QString asked;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("victim"));
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = box->text();
        box->button(QMessageBox::No)->click();
      }
    });
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    if (dialog->isVisible()) dialog->reject();
  });
  EXPECT_FALSE(view->SavePresetFile());
  EXPECT_TRUE(asked.startsWith(QStringLiteral("victim.vpsx "))) << asked.toStdString();
  EXPECT_EQ(PresetText(File("victim.vpsx")), "the customer's set");
}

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
  // The file holds the set as the window shows it, packed over the live image.
  const PRESET_IMAGE saved = model->PackedImage();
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

// A reply the link worker stores into the live image between the end of a read and the save (a recall
// picked while Save All read the stored presets) stays there: the file holds the live set as the window
// shows it, packed over a copy, and the recall's take-in later finds the processor's value.
TEST_F(PresetFileCommandsTest, ASaveWritesTheWindowsSetAndLeavesAReplyStoredInTheLiveImage) {
  constexpr int kShownGain = 620, kReplyGain = 590;  // +2.0 dB in the window, -1.0 dB in the reply
  const size_t gainAt = BandOffset(0) + BAND_GAIN;
  const struct {
    const char* file;
    bool all;
    std::function<BOOL()> save;
  } saves[] = {
      {"single.vpsx", false, [this] { return view->SavePresetFile(); }},
      {"machine.vpax", true, [this] { return view->SaveAllPresetsFile(); }},
  };
  g_strAllPresetPath = File("machine.vpax").c_str();
  for (const auto& save : saves) {
    CFilter* band = model->GetOutput(0)->GetBand(0);
    band->SetBypass(FALSE);
    band->SetGainIndex(kShownGain - 400);
    g_CurImage.Output[0].Put16At(gainAt, kReplyGain);
    m_answer = File(save.file);
    ASSERT_TRUE(save.save()) << save.file;
    EXPECT_EQ(g_CurImage.Output[0].Get16At(gainAt), kReplyGain) << save.file;
    CPresetFileRead read;
    ASSERT_TRUE(CJsonPreset().Read(File(save.file).c_str(), save.all, read)) << save.file;
    EXPECT_EQ(read.copy->Group[0].Output[0].Get16At(gainAt), kShownGain) << save.file;
  }
}

// A file loaded without a link after the last link sent edits: once a link runs, the change scheduler
// sends the file's name and never renames the set "Custom" (which it does for edits it sent itself).
TEST_F(PresetFileCommandsTest, AFileLoadedWithoutALinkIsNeverRenamedCustomByEarlierEdits) {
  m_answer = File("road.vpsx");
  ASSERT_TRUE(view->SavePresetFile());
  g_strAllPresetPath = File("machine.vpax").c_str();
  ASSERT_TRUE(view->SaveAllPresetsFile());
  const struct {
    const char* file;
    std::function<BOOL()> load;
  } loads[] = {
      {"road.vpsx", [this] { return view->LoadPresetFile(); }},
      {"machine.vpax", [this] { return view->LoadAllPresetsFile(); }},
  };
  for (const auto& load : loads) {
    g_bDataChanged = 1;
    m_answer = File(load.file);
    ASSERT_TRUE(load.load()) << load.file;
    EXPECT_EQ(LiveNamesScheduled(), std::vector<std::string>{"road"}) << load.file;
    EXPECT_EQ(FieldToString(g_CurImage.byName, PRESET_NAME_SIZE), CString("road")) << load.file;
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
  EXPECT_EQ(InputSource(), 1);
  EXPECT_EQ(std::string(view->GetShownPresetName().GetString()), "Stage");
}

TEST_F(PresetFileCommandsTest, AWholeMachineFileThatCannotBeWrittenIsReported) {
  g_strAllPresetPath = File("missing-folder/machine.vpax").c_str();
  EXPECT_FALSE(view->SaveAllPresetsFile());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save all presets file error!"}));
}

// Each save over a file the user made read-only leaves it whole, returns FALSE and shows its own box;
// the single-preset save neither renames the set nor counts it as saved.
TEST_F(PresetFileCommandsTest, AReadOnlyFileIsNotSavedOverAndEachSaveSaysSo) {
  const struct {
    const char* file;
    std::function<BOOL()> save;
    const char* box;
  } saves[] = {
      {"locked.vpsx", [this] { return view->SavePresetFile(); }, "Save presets file error!"},
      {"locked.vpax", [this] { return view->SaveAllPresetsFile(); }, "Save all presets file error!"},
      {"locked map.vpsx", [this] { return view->SaveOutputMap(); }, "Save output map error!"},
  };
  const std::string kept = "a preset the installer locked";
  view->SetPresetName("Before");
  std::vector<std::string> shown;
  for (const auto& save : saves) {
    const std::string path = File(save.file);
    ASSERT_TRUE(AtomicWriteFile(path, kept));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    m_answer = path;
    g_strAllPresetPath = path.c_str();
    g_bDataChanged = 1;
    EXPECT_FALSE(save.save()) << save.file;
    shown.push_back(save.box);
    EXPECT_EQ(BoxTexts(), shown);
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes, PRESET_FILE_MAX_ALL) && bytes == kept) << save.file;
    struct stat st {};
    EXPECT_TRUE(::stat(path.c_str(), &st) == 0 && (st.st_mode & 07777) == 0444) << save.file;
    EXPECT_EQ(g_bDataChanged, 1) << save.file;
    EXPECT_EQ(std::string(view->GetShownPresetName().GetString()), "Before") << save.file;
  }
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
