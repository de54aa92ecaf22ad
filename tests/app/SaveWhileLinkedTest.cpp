// A single-preset save while the link worker runs its change scheduler on its own thread: the save
// names the live set (the image's name, the name shown, "data changed") while the worker reads and
// writes the same under the frame lock to build its frames. Run under the thread sanitizer, this
// shows whether the two threads' accesses are ordered.
#include "ViewLinkFixture.h"

#include <QLineEdit>

#include <atomic>
#include <chrono>

namespace {

// The emulator's HID backend with every report the link writes counted, on the writing thread and
// with no ordering, so a test can watch the worker go round without synchronising with it.
class CCountingHidBackend : public IHidBackend {
public:
  // The backend counted; set before the link opens.
  void SetInner(IHidBackend* inner) { m_inner = inner; }
  std::vector<HidDeviceInfo> Enumerate() override { return m_inner->Enumerate(); }
  std::unique_ptr<IHidDevice> Open(const std::string& path) override {
    std::unique_ptr<IHidDevice> device = m_inner->Open(path);
    return device ? std::make_unique<Device>(std::move(device), m_writes) : nullptr;
  }
  void SetHotplugCallback(HidHotplugCallback callback) override { m_inner->SetHotplugCallback(std::move(callback)); }
  size_t Writes() const { return m_writes.load(std::memory_order_relaxed); }

private:
  class Device : public IHidDevice {
  public:
    Device(std::unique_ptr<IHidDevice> inner, std::atomic<size_t>& writes) : m_inner(std::move(inner)), m_writes(writes) {}
    bool Write(const BYTE* report65) override {
      m_writes.fetch_add(1, std::memory_order_relaxed);
      return m_inner->Write(report65);
    }
    int Read(BYTE* report65, DWORD timeoutMs) override { return m_inner->Read(report65, timeoutMs); }
    void Purge() override { m_inner->Purge(); }

  private:
    std::unique_ptr<IHidDevice> m_inner;
    std::atomic<size_t>& m_writes;
  };

  IHidBackend* m_inner = nullptr;
  std::atomic<size_t> m_writes{0};
};

class SaveWhileLinkedTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    counting.SetInner(&emulator->Hid());
    SetHidBackend(&counting);
    ASSERT_TRUE(view->m_editName.Create(WS_CHILD, CRect(0, 0, 60, 20), view.get(), IDC_NAME_EDIT));
    AfxSetFileDialogHook([this](const FileDialogRequest&, CString& path) {
      path = (m_dir.path().toStdString() + "/Night drive").c_str();
      return true;
    });
  }
  void TearDown() override {
    ViewLinkTest::TearDown();
    SetHidBackend(nullptr);
  }

  // Waits, without any synchronisation with the worker, until it has written this many more reports:
  // each turn of an idle link writes one status poll, built after the scheduler looked at the name.
  bool LetTheWorkerGoRound(size_t reports) const {
    const size_t target = counting.Writes() + reports;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
    while (counting.Writes() < target)
      if (std::chrono::steady_clock::now() > limit) return false;
    return true;
  }

  // Pumps the view until the emulator has received three more status polls: whatever was queued has
  // gone, and the scheduler is consulted on every turn.
  bool LetTheLinkIdle() {
    const size_t target = Requests(ItemRead(ITEM_STATUS)) + 3;
    return PumpViewUntil([&] { return Requests(ItemRead(ITEM_STATUS)) >= target; });
  }

  CCountingHidBackend counting;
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
