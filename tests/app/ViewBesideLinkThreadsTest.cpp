// The view's reads and writes of what a link thread writes or reads, met by the real link threads: the
// link worker storing the processor's version from a new link's handshake while the version dialog
// opens, and the Wi-Fi watch reading the module's address while the network dialog applies a new one.
// The test times the link thread without synchronising with it (relaxed counters, no pumping), so only
// the program's own locks order the two threads' accesses; run under the thread sanitizer, these show
// whether they do.
#include "ViewLinkFixture.h"
#include "app/VersionDlg.h"
#include "dialogs/Adv_Seting.h"
#include "res/Resource.h"
#include "res/ResourceApp.h"
#include "res/ResourceDialogs.h"

#include <atomic>
#include <chrono>

namespace {

// Spins, without pumping and without any ordering, until the condition holds or the hang guard passes.
bool SpinUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
  while (!done())
    if (std::chrono::steady_clock::now() > limit) return false;
  return true;
}

// The emulator's HID backend with every report the link writes counted, and the report that starts
// one read request of a system item held back on the writing thread until the test lets it go; the
// count and the hold are ordered with nothing.
class CHoldingHidBackend : public IHidBackend {
public:
  void SetInner(IHidBackend* inner) { m_inner = inner; }
  void HoldRead(int item) { m_heldItem = item; }
  void LetGo() { m_let.store(true, std::memory_order_relaxed); }
  bool Holding() const { return m_holding.load(std::memory_order_relaxed); }
  size_t Writes() const { return m_writes.load(std::memory_order_relaxed); }

  std::vector<HidDeviceInfo> Enumerate() override { return m_inner->Enumerate(); }
  std::unique_ptr<IHidDevice> Open(const std::string& path) override {
    std::unique_ptr<IHidDevice> device = m_inner->Open(path);
    return device ? std::make_unique<Device>(std::move(device), *this) : nullptr;
  }
  void SetHotplugCallback(HidHotplugCallback callback) override { m_inner->SetHotplugCallback(std::move(callback)); }

private:
  class Device : public IHidDevice {
  public:
    Device(std::unique_ptr<IHidDevice> inner, CHoldingHidBackend& owner) : m_inner(std::move(inner)), m_owner(owner) {}
    bool Write(const BYTE* report65) override {
      if (m_owner.IsHeldRead(report65)) {
        m_owner.m_holding.store(true, std::memory_order_relaxed);
        SpinUntil([&] { return m_owner.m_let.load(std::memory_order_relaxed); });
      }
      m_owner.m_writes.fetch_add(1, std::memory_order_relaxed);
      return m_inner->Write(report65);
    }
    int Read(BYTE* report65, DWORD timeoutMs) override { return m_inner->Read(report65, timeoutMs); }
    void Purge() override { m_inner->Purge(); }

  private:
    std::unique_ptr<IHidDevice> m_inner;
    CHoldingHidBackend& m_owner;
  };

  // The report starts a frame (report byte 0 is the report id) that reads the held item.
  bool IsHeldRead(const BYTE* r) const {
    return !m_let.load(std::memory_order_relaxed) && r[1] == FRAME_SYNC && r[4] == FRAME_SYNC_LAST &&
           r[1 + FRAME_COMMAND] == CMD_READ && r[1 + FRAME_BLOCK] == BLOCK_SYSTEM && r[1 + FRAME_CHANNEL] == m_heldItem;
  }

  IHidBackend* m_inner = nullptr;
  int m_heldItem = -1;
  std::atomic<bool> m_let{false};
  std::atomic<bool> m_holding{false};
  std::atomic<size_t> m_writes{0};
};

// Counts the watch's probes of the module, which it makes right after reading the module's address;
// the module never answers.
class CCountingProbe : public IReachProbe {
public:
  bool Probe(const std::string&, DWORD) override {
    m_probes.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  size_t Probes() const { return m_probes.load(std::memory_order_relaxed); }

private:
  std::atomic<size_t> m_probes{0};
};

class ViewBesideLinkThreadsTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    holding.SetInner(&emulator->Hid());
    SetHidBackend(&holding);
  }
  void TearDown() override {
    AfxSetModalHook({});
    holding.LetGo();
    ViewLinkTest::TearDown();
    SetHidBackend(nullptr);
  }

  CHoldingHidBackend holding;
};

// The version dialog opens while a new link's handshake waits for the processor's version: the dialog
// reads the version before the worker stores it, and the view takes no lock meanwhile. The worker's
// store is ordered after the dialog's read by the frame lock alone. The dialog shows what was there
// when it opened; the program then takes the version the processor sent.
TEST_F(ViewBesideLinkThreadsTest, TheVersionDialogsReadAndTheHandshakesStoreAreOrderedByTheFrameLock) {
  holding.HoldRead(ITEM_VERSION);
  view->ToggleConnection();
  ASSERT_EQ(g_nLinkType, LINK_USB);
  ASSERT_TRUE(SpinUntil([&] { return holding.Holding(); }));
  const size_t written = holding.Writes();

  CString shown;
  bool stored = false;
  AfxSetModalHook([&](CDialog& d) {
    d.GetDlgItem(IDC_VERSION_DEVICE)->GetWindowText(shown);
    holding.LetGo();
    // The held request and the next frame: the reply between them is stored.
    stored = SpinUntil([&] { return holding.Writes() >= written + 2; });
    d.EndDialog(IDOK);
  });
  view->SendMessage(WM_COMMAND, ID_ABOUT, 0);
  AfxSetModalHook({});
  EXPECT_TRUE(stored);
  EXPECT_EQ(shown, "Device version ");

  ASSERT_TRUE(PumpViewUntil([&] { return Requests(ItemRead(ITEM_SPK_TYPE_LOW)) > 0; })) << "the read-back began";
  const DeviceVersionText version = DeviceVersionNow();
  EXPECT_STREQ(version.data(), "MDZQ-FV1.00");
}

// The network dialog applies a new module address while the Wi-Fi watch looks for the module on its own
// thread, reading the address on every look. The watch reads it under the address's lock: the dialog's
// change is ordered with those reads only if it goes through the same lock.
TEST_F(ViewBesideLinkThreadsTest, TheNetworkDialogsNewAddressReachesTheWatchThroughTheAddressLock) {
  CCountingProbe probes;
  SetReachProbe(&probes);
  SetNetTarget("127.0.0.1", 8899);
  CAdv_Seting dialog;
  dialog.m_pData = view->GetModel();
  dialog.m_pView = view.get();
  bool looked = false;
  AfxSetModalHook([&](CDialog& d) {
    view->Link().Net().StartMonitor();
    ASSERT_TRUE(SpinUntil([&] { return probes.Probes() >= 1; })) << "the watch looks";
    d.GetDlgItem(IDC_ADV_PORT)->SetWindowText("9000");
    d.GetDlgItem(IDC_ADV_ADDRESS)->SetWindowText("127.0.0.2");
    GuiTest::Click(&d, IDC_ADV_APPLY);
    const size_t after = probes.Probes();
    looked = SpinUntil([&] { return probes.Probes() >= after + 2; });
    view->Link().Net().StopMonitor(TRUE);
    d.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  AfxSetModalHook({});
  SetReachProbe(&probe);
  EXPECT_TRUE(looked) << "the watch looked again after the change";
  CString ip;
  int port = 0;
  GetNetTarget(&ip, &port);
  EXPECT_EQ(ip, "127.0.0.2");
  EXPECT_EQ(port, 9000);
}

}  // namespace
