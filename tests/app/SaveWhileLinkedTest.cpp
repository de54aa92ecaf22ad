// A single-preset save while the link worker runs its change scheduler on its own thread: the save
// names the live set (the image's name, the name shown, "data changed") while the worker reads and
// writes the same under the frame lock to build its frames. Run under the thread sanitizer, this
// shows whether the two threads' accesses are ordered.
#include "LinkedWorkerFixture.h"

#include <QLineEdit>

namespace {

class SaveWhileLinkedTest : public LinkedWorkerTest {
protected:
  void SetUp() override {
    LinkedWorkerTest::SetUp();
    ASSERT_TRUE(view->m_editName.Create(WS_CHILD, CRect(0, 0, 60, 20), view.get(), IDC_NAME_EDIT));
    AfxSetFileDialogHook([this](const FileDialogRequest&, CString& path) {
      path = (m_dir.path().toStdString() + "/Night drive").c_str();
      return true;
    });
  }
};

// The live set already renamed "Custom" after edits the link sent, so the scheduler reads its name on
// every turn. The save names it while the worker goes round: right before the name is written (as the
// name field takes its text) the worker has gone round several times since the view last synchronised
// with it. The name's writes are ordered with the worker's reads only by the frame lock; the processor
// gets the file's title and keeps it.
TEST_F(SaveWhileLinkedTest, TheSavesNameAndTheSchedulersReadsAreOrderedByTheFrameLock) {
  ConnectWithButton();
  ASSERT_TRUE(PumpViewUntil([&] { return g_nFlag[FLAG_HANDSHAKE_WAIT] == 0; }));
  ASSERT_TRUE(LetTheLinkIdle());
  {
    CSingleLock lock(&g_csSend, TRUE);
    StringToField(g_CurImage.byName, PRESET_NAME_SIZE, g_strCustom);
    g_strShownName = g_strCustom;
    g_byCurPreset[0] = 0;
    g_bDataChanged = 1;
  }
  g_bSendLive = 1;
  ASSERT_TRUE(LetTheWorkerGoRound(3));

  auto* field = qobject_cast<QLineEdit*>(view->m_editName.GetWidget());
  ASSERT_NE(field, nullptr);
  bool wentRound = false;
  const QMetaObject::Connection hook =
      QObject::connect(field, &QLineEdit::textChanged, [&] { wentRound = LetTheWorkerGoRound(3); });
  const BOOL saved = view->SavePresetFile();
  QObject::disconnect(hook);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(wentRound);

  ASSERT_TRUE(PumpViewUntil([&] { return emulator->Device().PresetName(0) == "Night drive"; }));
  ASSERT_TRUE(LetTheLinkIdle());
  EXPECT_EQ(emulator->Device().PresetName(0), "Night drive");
  EXPECT_EQ(GetShownName(), "Night drive");
}

}  // namespace
