// USB discovery, claims between running copies, open and close, and hot-plug, against the emulated
// processor behind the fake HID backend.
#include "LinkHostFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The emulator's processor path, used below for claims, opens and plugging.
const std::string kPath = emu::CEmuHidBackend::kDefaultPath;

// The emulator's backend with further HID devices of any identity beside it; records every open.
class CMixedHidBackend : public IHidBackend {
public:
  // Wraps the emulator's backend: enumeration lists its devices first and then the added ones, and
  // every open is recorded and then passed on to the inner backend.
  explicit CMixedHidBackend(IHidBackend& inner) : m_inner(inner) {}
  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> all = m_inner.Enumerate();
    all.insert(all.end(), m_others.begin(), m_others.end());
    return all;
  }
  std::unique_ptr<IHidDevice> Open(const std::string& path) override {
    opened.push_back(path);
    return m_inner.Open(path);
  }
  void SetHotplugCallback(HidHotplugCallback callback) override {
    // The callback is copied before it is moved on to the inner backend, so Arrive can still use
    // it.
    m_callback = callback;
    m_inner.SetHotplugCallback(std::move(callback));
  }
  // Another device arrives, with its notice delivered from a thread of its own as the backends do.
  void Arrive(const HidDeviceInfo& info) {
    // The device is listed before the notice goes out, so an enumeration the notice triggers
    // already sees it. The join means Arrive returns only once the callback has run.
    m_others.push_back(info);
    std::thread([cb = m_callback, info] { cb(true, info); }).join();
  }
  std::vector<std::string> opened;

private:
  IHidBackend& m_inner;
  std::vector<HidDeviceInfo> m_others;
  HidHotplugCallback m_callback;
};

// Any stored value under the path's name in the claim key counts as a claim.
bool HasClaim(CSettingsStore& store, const std::string& path) {
  return store.GetString(CUsbClaims::ClaimKey(), path).has_value();
}

}  // namespace

TEST_F(LinkHostTest, ConnectOpensClaimsAndCloseReleases) {
  // The claim key is set up before connecting, so the connect can record its claim.
  view->host.EnsureDeviceClaimKey();
  ASSERT_TRUE(view->host.ConnectUsb());
  EXPECT_EQ(g_nLinkType, LINK_USB);
  EXPECT_EQ(view->host.GetHidPath().str(), kPath);
  EXPECT_TRUE(emulator.Hid().IsOpen(kPath));
  EXPECT_TRUE(HasClaim(store, kPath));
  EXPECT_FALSE(view->host.IsDeviceUnclaimed(CString(kPath)));

  // The worker is stopped before the close; the UI list records what the close reported, in order.
  view->host.StopComm(TRUE);
  view->host.CloseUsbLink();
  EXPECT_FALSE(emulator.Hid().IsOpen(kPath));
  EXPECT_FALSE(HasClaim(store, kPath));
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_EQ(view->ui, (std::vector<std::string>{"wifi reset off", "reset controls", "disconnected"}));
}

// Opening the processor while no link is open starts the network reconnect count anew; a device
// opened again on an open link (the worker's reopen) leaves the count.
TEST_F(LinkHostTest, OpeningTheProcessorWithoutAnOpenLinkClearsTheNetworkRetries) {
  // Runs once without and once with an open link, from a retry count of 2 each time.
  for (const BOOL linkOpen : {FALSE, TRUE}) {
    SCOPED_TRACE(linkOpen ? "link open" : "no link open");
    g_nNetRetry = 2;
    view->host.SetConnected(linkOpen);
    view->host.SetHidPath(CString(kPath));
    ASSERT_TRUE(view->host.OpenUsbDevice());
    EXPECT_EQ(g_nNetRetry.load(), linkOpen ? 2 : 0);
    // The connected flag is dropped before the close, so the next round starts with no link open.
    view->host.SetConnected(FALSE);
    view->host.CloseUsbLink();
  }
  // The global count is reset so later tests do not start at 2.
  g_nNetRetry = 0;
}

// An open device leaves the USB link up until its flags are cleared, which the close does last, also
// when no worker ran to take the link down.
TEST_F(LinkHostTest, ClosingTheUsbLinkClearsItsFlags) {
  view->host.EnsureDeviceClaimKey();
  ASSERT_TRUE(view->host.ConnectUsb());
  EXPECT_TRUE(view->host.IsUsbUp());
  // Clearing the flags alone takes the link down while the device is still open.
  view->host.ClearUsbLinkFlags();
  EXPECT_FALSE(view->host.IsUsbUp());
  view->host.CloseUsbLink();

  // The second connect shows that the close clears the flags itself.
  ASSERT_TRUE(view->host.ConnectUsb());
  EXPECT_TRUE(view->host.IsUsbUp());
  view->host.CloseUsbLink();
  EXPECT_FALSE(view->host.IsUsbUp());
}

TEST_F(LinkHostTest, EnumerationWithoutAProcessorDropsEveryClaim) {
  // A claim on a path that does not exist; with the processor unplugged, enumeration finds nothing
  // and clears every claim but keeps the key.
  store.SetString(CUsbClaims::ClaimKey(), "/dev/hidraw9", "0");
  emulator.Hid().Unplug(kPath);
  EXPECT_FALSE(view->host.EnumHidDevices());
  EXPECT_FALSE(HasClaim(store, "/dev/hidraw9"));
  EXPECT_TRUE(store.KeyExists(CUsbClaims::ClaimKey()));
  EXPECT_FALSE(view->host.ConnectUsb());
  EXPECT_EQ(g_nLinkType, LINK_NONE);
}

TEST_F(LinkHostTest, ConnectTakesTheNextProcessorWhenTheFirstWillNotOpen) {
  const std::string second = emulator.Hid().AddSecondDevice();
  emu::EmuFaultRule openFail;
  openFail.kind = emu::EmuFaultKind::OpenFail;
  openFail.times = 2;  // the chosen device, then the same one again in the fallback round
  emulator.Faults().Add(openFail);
  ASSERT_TRUE(view->host.ConnectUsb());
  EXPECT_EQ(view->host.GetHidPath().str(), second);
  // The path that failed to open keeps no claim; only the device that opened is claimed.
  EXPECT_FALSE(HasClaim(store, kPath));
  EXPECT_TRUE(HasClaim(store, second));
}

TEST_F(LinkHostTest, TwoHostsOnOneStoreKeepOffEachOthersProcessor) {
  // A second host on the same store stands in for another running copy.
  CTestLinkView second(store);
  ConnectAndHandshake(*view);

  EXPECT_FALSE(second.host.ConnectUsb());
  // The claim stops the second host before any open is tried, so no open failure is logged.
  EXPECT_EQ(emulator.Log().CountContaining("open failed"), 0u);
  ASSERT_TRUE(second.host.EnumHidDevices());
  for (const CString& path : second.host.GetHidPaths()) EXPECT_FALSE(second.host.IsDeviceUnclaimed(path));
  EXPECT_FALSE(second.host.ConnectUsbPath(CString(kPath)));
  EXPECT_TRUE(view->host.IsConnected());

  view->host.StopComm(TRUE);
  view->host.CloseUsbLink();
  // Once the first host closes and releases its claim, the second host can connect.
  EXPECT_TRUE(second.host.ConnectUsb());
  second.host.StopComm(TRUE);
  second.host.CloseUsbLink();
}

// The claim value stays behind when a copy is killed; its lock does not, so the claim counts as free.
TEST_F(LinkHostTest, ClaimOfAKilledCopyDoesNotBlockTheProcessor) {
  // The pipe lets the parent wait until the child has made its claim.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child claims, reports the result and then sleeps until it is killed, so it holds its lock
  // until then.
  if (child == 0) {
    CUsbClaims claims(store);
    const char ok = claims.Claim(kPath) ? 1 : 0;
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  // While the child is alive, its claim keeps this host off the processor.
  EXPECT_FALSE(view->host.ConnectUsb());

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(HasClaim(store, kPath));
  // The value is left in the store, yet the path counts as unclaimed because no process holds the
  // lock.
  EXPECT_TRUE(view->host.IsDeviceUnclaimed(CString(kPath)));
  EXPECT_TRUE(view->host.ConnectUsb());
}

TEST_F(LinkHostTest, UnplugClosesTheLinkAndReplugReconnectsWithTheHandshake) {
  // The hot-plug notices must be registered before connecting, or the unplug below goes unseen.
  view->host.RegisterHidNotification();
  ConnectAndHandshake(*view);
  emulator.Hid().Unplug(kPath);
  ASSERT_TRUE(PumpUntil([&] { return !view->host.IsConnected() && !view->host.IsUsbOpen(); }));
  EXPECT_EQ(view->CountUi("usb failure"), 1u);
  EXPECT_FALSE(HasClaim(store, kPath));
  EXPECT_EQ(g_nLinkType, LINK_NONE);
  EXPECT_FALSE(view->host.HasCommThread());

  emulator.Hid().Plug(kPath);
  // Two version messages: one from the first handshake and one from the handshake after the
  // replug.
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICE_VERSION) == 2; }));
  EXPECT_TRUE(view->host.IsConnected());
  EXPECT_EQ(CountRequests(emulator, ItemRead(ITEM_HANDSHAKE)), 2u);
  EXPECT_TRUE(WaitPolls(1));
  EXPECT_EQ(emulator.ViolationCount(), 0u);
}

TEST_F(LinkHostTest, RemovalOfAnotherDeviceOnlyRefreshesTheList) {
  view->host.RegisterHidNotification();
  ConnectAndHandshake(*view);
  const std::string second = emulator.Hid().AddSecondDevice();
  // The added device raises a device-change notice but is never opened.
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICECHANGE) == 1; }));
  EXPECT_FALSE(emulator.Hid().IsOpen(second));
  view->host.EnumHidDevices();
  ASSERT_EQ(view->host.GetHidPaths().GetSize(), 2);
  emulator.Hid().Unplug(second);
  // Removing the other device only shrinks the list; the open link is left alone.
  ASSERT_TRUE(PumpUntil([&] { return view->host.GetHidPaths().GetSize() == 1; }));
  EXPECT_TRUE(view->host.IsConnected());
  EXPECT_TRUE(WaitPolls(1));
  EXPECT_EQ(view->CountUi("usb failure"), 0u);
}

struct ForeignCase {
  const char* name;
  WORD vendor, product, release;
};

void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignArrivalTest : public LinkHostTest, public ::testing::WithParamInterface<ForeignCase> {};

// Only the processor's full identity is opened on arrival; the processor itself still connects.
TEST_P(ForeignArrivalTest, ArrivalOfAnotherDeviceIsIgnored) {
  CMixedHidBackend mixed(emulator.Hid());
  SetHidBackend(&mixed);
  // Puts the emulator's backend back on every exit, including an early return from a failed
  // ASSERT.
  struct Restore {
    emu::CEmulator& e;
    ~Restore() { SetHidBackend(&e.Hid()); }
  } restore{emulator};
  view->host.RegisterHidNotification();
  // The processor is unplugged first, so only the arrival of the other device could open anything.
  emulator.Hid().Unplug(kPath);
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICECHANGE) == 1; }));

  const ForeignCase& c = GetParam();
  mixed.Arrive({"/dev/hidraw-other", c.vendor, c.product, c.release});
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICECHANGE) == 2; }));
  EXPECT_TRUE(mixed.opened.empty());
  EXPECT_FALSE(view->host.IsConnected());
  // No processor is present, so enumeration finds nothing to use.
  EXPECT_FALSE(view->host.EnumHidDevices());

  emulator.Hid().Plug(kPath);
  ASSERT_TRUE(PumpUntil([&] { return view->Count(WM_DEVICE_VERSION) == 1; }));
  // The processor's path is the only one ever opened.
  EXPECT_EQ(mixed.opened, std::vector<std::string>{kPath});
  view->host.StopComm(TRUE);
  view->host.CloseUsbLink();
}

// The first three cases each change one field of the processor's identity; the fourth changes the
// vendor and the product.
INSTANTIATE_TEST_SUITE_P(Identities, ForeignArrivalTest,
                         ::testing::Values(ForeignCase{"OtherVendor", 0x046D, g_nUsbPid, g_nUsbVersion},
                                           ForeignCase{"OtherProduct", g_nUsbVid, 0xC077, g_nUsbVersion},
                                           ForeignCase{"OtherRelease", g_nUsbVid, g_nUsbPid, 0x0100},
                                           ForeignCase{"Mouse", 0x046D, 0xC077, 0x7200}),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

TEST(UsbClaimsTest, LockFileNamesKeepDevicePathsApart) {
  CSettingsStore store("/nonexistent/registry.ini");
  CUsbClaims claims(store, "/run/x");
  // Slashes are written as %2F, so "/dev/hidraw3" becomes "%2Fdev%2Fhidraw3.lock" in the lock
  // folder.
  EXPECT_EQ(claims.LockFilePath("/dev/hidraw3"), "/run/x/%2Fdev%2Fhidraw3.lock");
  EXPECT_NE(claims.LockFilePath("a/b"), claims.LockFilePath("a_b"));
  // A literal "%2F" in a path must not give the same name as an encoded slash.
  EXPECT_NE(claims.LockFilePath("a%2Fb"), claims.LockFilePath("a/b"));
}

// Without a lock folder the value alone claims: the processor stays usable, a second copy keeps off.
TEST(UsbClaimsTest, ClaimWithoutALockFolderRestsOnTheValue) {
  // A fresh folder from mkdtemp, which fills in the XXXXXX in place, so the store starts with no
  // claims.
  std::string dir = (std::filesystem::temp_directory_path() / "tavro-claims-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  CSettingsStore store(dir + "/registry.ini");
  // Both instances use a lock folder under /proc that cannot exist, so no lock file can be made.
  CUsbClaims first(store, "/proc/no-such-folder/locks");
  CUsbClaims second(store, "/proc/no-such-folder/locks");
  EXPECT_TRUE(first.Claim(kPath));
  EXPECT_TRUE(HasClaim(store, kPath));
  EXPECT_FALSE(second.IsUnclaimed(kPath));
  first.Release(kPath);
  EXPECT_FALSE(HasClaim(store, kPath));
  EXPECT_TRUE(second.IsUnclaimed(kPath));
  // Removes the temporary folder and the store file inside it.
  std::filesystem::remove_all(dir);
}
