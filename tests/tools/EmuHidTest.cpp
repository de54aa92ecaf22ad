/*
 * Tests the emulator's HID backend: enumeration, the rules for opening a path, requests and
 * replies carried as 65-byte reports, time-outs, purge, stuck and unplugged devices, fault rules
 * and hot-plug notices. The fixture cuts every scaled delay to a hundredth for the length of a
 * test. It also records each hot-plug notice together with the thread it arrived on, so tests can
 * check that notices come from the backend's own thread. Requests are built and replies parsed
 * with the test client's separate frame code, and most reads wait the scaled USB read time.
 */
#include "platform/core/Timing.h"
#include "tests/support/PumpUntil.h"
#include "tests/tools/EmuTestClient.h"
#include "tools/emulator/Emulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

using namespace emutest;
using emu::CEmuHidBackend;

namespace {

// One hot-plug notice: arrival or departure, the device path, and the thread that ran the
// callback.
struct Notice {
  bool arrived;
  std::string path;
  std::thread::id thread;
};

class EmuHid : public ::testing::Test {
protected:
  void SetUp() override {
    // Keeps the caller's scale so that TearDown can put it back; 0.01 turns a 500 ms delay into 5
    // ms.
    m_scale = GetTimingScale();
    SetTimingScale(0.01);
    // The callback can run on the backend's thread, so every touch of m_notices is taken under
    // m_mutex.
    emu.Hid().SetHotplugCallback([this](bool arrived, const HidDeviceInfo& info) {
      std::lock_guard lock(m_mutex);
      m_notices.push_back({arrived, info.path, std::this_thread::get_id()});
    });
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so m_notices and m_mutex go before emu; clearing the
    // callback first keeps a late notice from reaching them.
    emu.Hid().SetHotplugCallback({});
    SetTimingScale(m_scale);
  }
  // Returns a copy taken under the lock, so the caller can read it while further notices arrive.
  std::vector<Notice> Notices() {
    std::lock_guard lock(m_mutex);
    return m_notices;
  }
  // The USB read wait after scaling, used as the limit for reads that expect an answer.
  DWORD ReadWait() const { return TimingMs(TimingId::UsbReadWait); }

  emu::CEmulator emu;
  double m_scale = 1;
  std::mutex m_mutex;
  std::vector<Notice> m_notices;
};

TEST_F(EmuHid, EnumeratesTheProcessorIdentity) {
  const std::vector<HidDeviceInfo> devices = emu.Hid().Enumerate();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].vendorId, 0x0483);
  EXPECT_EQ(devices[0].productId, 0x5750);
  EXPECT_EQ(devices[0].releaseNumber, 0x0200);
  // Only the default path is present until a second device is added.
  EXPECT_EQ(devices[0].path, CEmuHidBackend::kDefaultPath);
}

TEST_F(EmuHid, InstalledBackendIsTheProgramsUntilRemoved) {
  // While installed, the program-wide accessor returns the emulator's backend; after uninstalling
  // it returns some other backend.
  emu.InstallHid();
  EXPECT_EQ(&GetHidBackend(), &emu.Hid());
  emu.UninstallHid();
  EXPECT_NE(&GetHidBackend(), &emu.Hid());
}

TEST_F(EmuHid, HandshakeVersionAndReadBackOverReports) {
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(d);
  // The handshake reply has a one-byte payload of zero, and the version reply has twelve bytes.
  EXPECT_EQ(HidAsk(*d, ReadItem(0xCC), ReadWait()).payload, Bytes{0});
  EXPECT_EQ(HidAsk(*d, ReadItem(4), ReadWait()).payload.size(), 12u);
  // Each preset read echoes its preset number, and each item read echoes its item.
  for (BYTE p = 1; p <= 6; ++p) EXPECT_EQ(HidAsk(*d, ReadItem(0, p), ReadWait()).preset, p);
  for (BYTE item : {0, 52, 2, 5, 6, 3}) EXPECT_EQ(HidAsk(*d, ReadItem(item), ReadWait()).item, item);
  // Block reads answer 288 bytes on channels 0 to 3 of block 3 and 296 bytes on channels 0 to 7 of
  // block 4.
  for (BYTE ch = 0; ch < 4; ++ch) EXPECT_EQ(HidAsk(*d, ReadBlock(3, ch), ReadWait()).payload.size(), 288u);
  for (BYTE ch = 0; ch < 8; ++ch) EXPECT_EQ(HidAsk(*d, ReadBlock(4, ch), ReadWait()).payload.size(), 296u);
  // A frame is 16 bytes plus its payload, so this write is 16 + 296 = 312 bytes; at 64 frame bytes
  // per report that takes five reports, the last carrying 56.
  EXPECT_EQ(HidAsk(*d, Frame(0xA1, 0, 4, 0, 0, Bytes(296, 1)), ReadWait()).cmd, 0x51) << "a 312-byte write in five reports";
  // None of the requests above broke a protocol rule the emulator checks.
  EXPECT_EQ(emu.ViolationCount(), 0u);
}

TEST_F(EmuHid, BlockReplySpansFiveZeroFilledReports) {
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(HidWrite(*d, ReadBlock(4, 0)));
  // Filled with 0xEE so that any byte the backend leaves unwritten would be visible.
  Bytes r(65, 0xEE);
  for (int i = 0; i < 5; ++i) {
    // Read gives 1 for each report it delivers; byte 0 is always report id 0.
    ASSERT_EQ(d->Read(r.data(), ReadWait()), 1);
    EXPECT_EQ(r[0], 0);
  }
  // The reply is 312 bytes: four full reports hold 256, the fifth holds the remaining 56 bytes
  // followed by 8 zeros, so its last byte is zero.
  EXPECT_EQ(r.back(), 0) << "the last report is zero-filled after the 312 frame bytes";
  // A 1 ms read giving 0 shows that no sixth report is queued.
  EXPECT_EQ(d->Read(r.data(), 1), 0);
}

TEST_F(EmuHid, OpenFailsForAnOpenPathAnUnknownPathOrByFault) {
  std::unique_ptr<IHidDevice> first = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(first);
  EXPECT_TRUE(emu.Hid().IsOpen(CEmuHidBackend::kDefaultPath));
  // A path that is already open refuses a second open, and the refusal is logged once as "already
  // open".
  EXPECT_FALSE(emu.Hid().Open(CEmuHidBackend::kDefaultPath));
  EXPECT_FALSE(emu.Hid().Open("no-such-device"));
  first.reset();
  emu::EmuFaultRule r;
  r.kind = emu::EmuFaultKind::OpenFail;
  // nth 1 fails only the first open after the rule is added; the next open succeeds and its handle
  // is dropped at once.
  r.nth = 1;
  emu.Faults().Add(r);
  EXPECT_FALSE(emu.Hid().Open(CEmuHidBackend::kDefaultPath));
  EXPECT_TRUE(emu.Hid().Open(CEmuHidBackend::kDefaultPath));
  EXPECT_EQ(emu.Log().CountContaining("already open"), 1u);
  EXPECT_EQ(emu.Log().CountContaining("fault: open-fail"), 1u);
}

TEST_F(EmuHid, ReadTimesOutWhenNothingIsDueAndPurgeDropsReplies) {
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  Bytes r(65, 0);
  // With nothing queued, a read gives 0 when it times out, not the -1 of an error.
  EXPECT_EQ(d->Read(r.data(), 5), 0);
  ASSERT_TRUE(HidWrite(*d, ReadItem(4)));
  // Purge drops the queued version reply, so the wait that follows gets nothing.
  d->Purge();
  EXPECT_EQ(d->Read(r.data(), ReadWait()), 0);
  // The handle still works after a purge: a new request is answered.
  EXPECT_EQ(HidAsk(*d, ReadItem(0xCC), ReadWait()).item, 0xCC);
}

TEST_F(EmuHid, StuckDeviceTakesWritesButNeverAnswers) {
  // Marked stuck before opening; the device takes writes but queues no reply.
  emu.Hid().SetStuck(CEmuHidBackend::kDefaultPath, true);
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(d);
  ASSERT_TRUE(HidWrite(*d, ReadItem(0xCC)));
  Bytes r(65, 0);
  EXPECT_EQ(d->Read(r.data(), ReadWait()), 0);
  emu.Hid().SetStuck(CEmuHidBackend::kDefaultPath, false);
  // Once unstuck, a new request is answered even though the request sent while stuck never was.
  EXPECT_EQ(HidAsk(*d, ReadItem(0xCC), ReadWait()).cmd, 0x53);
}

TEST_F(EmuHid, UnplugFailsTheOpenDeviceAndNotifiesFromTheBackendThread) {
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  emu.Hid().Unplug();
  Bytes r(65, 0);
  // After the unplug the open handle fails: writes return false and reads give -1, an error and
  // not a time-out.
  EXPECT_FALSE(d->Write(BurstReport().data()));
  EXPECT_EQ(d->Read(r.data(), ReadWait()), -1);
  EXPECT_TRUE(emu.Hid().Enumerate().empty());
  // The notice is delivered on the backend's thread; WaitIdle waits until that thread has
  // finished, so the count below is settled.
  ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
  const std::vector<Notice> n = Notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_FALSE(n[0].arrived);
  EXPECT_NE(n[0].thread, std::this_thread::get_id());
  emu.Hid().Plug();
  ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
  ASSERT_EQ(Notices().size(), 2u);
  EXPECT_TRUE(Notices()[1].arrived);
  d.reset();
  // With the device plugged back and the old handle released, the default path opens again.
  EXPECT_TRUE(emu.Hid().Open(CEmuHidBackend::kDefaultPath));
}

// One replug mode, whether the device comes back, and whether it comes back at the path it had.
struct ReplugCase {
  emu::EmuReplug mode;
  bool comesBack;
  bool samePath;
};

TEST_F(EmuHid, ReplugFaultReturnsAtTheSamePathANewOneOrNever) {
  const ReplugCase cases[] = {
      {emu::EmuReplug::SamePath, true, true},
      {emu::EmuReplug::NewPath, true, false},
      {emu::EmuReplug::Never, false, false},
  };
  // The log's "arrival notice" count adds up over the cases, so the wait asks for the running
  // total.
  size_t arrivals = 0;
  for (const ReplugCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Taken again for each case, because a NewPath return leaves the device at a different path.
    const std::string path = emu.Hid().Paths().at(0);
    emu::EmuFaultRule r;
    r.kind = emu::EmuFaultKind::Replug;
    r.item = 4;
    r.nth = 1;
    r.delayMs = 500;
    r.replug = c.mode;
    // Cleared so that only this case's rule applies; the rule fires on the first request for item
    // 4 and holds the replug for 500 ms, after scaling.
    emu.Faults().Clear();
    emu.Faults().Add(r);
    std::unique_ptr<IHidDevice> d = emu.Hid().Open(path);
    ASSERT_TRUE(d);
    ASSERT_TRUE(HidWrite(*d, ReadItem(4)));
    Bytes report(65, 0);
    // The read fails with -1, because the device leaves the bus instead of answering.
    EXPECT_EQ(d->Read(report.data(), pump::kHangGuardMs), -1) << "the device leaves instead of answering";
    if (c.comesBack) {
      ++arrivals;
      ASSERT_TRUE(emu.Log().WaitFor("arrival notice", pump::kHangGuardMs, arrivals));
      ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
      ASSERT_EQ(emu.Hid().Paths().size(), 1u);
      EXPECT_EQ(emu.Hid().Paths()[0] == path, c.samePath);
    } else {
      ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
      EXPECT_TRUE(emu.Hid().Paths().empty());
    }
  }
  // Each of the three cases fired its rule exactly once.
  EXPECT_EQ(emu.Log().CountContaining("fault: replug"), 3u);
}

// The processor leaves after "HEXApply" and comes back at the times its configuration gives, however
// far behind the backend's own thread is (a loaded machine; here held in a hot-plug notice): the old
// handle is dead and the returned loader opens as soon as the return is due. The apply is not
// answered, so the departure and the immediate return are both due at once.
TEST_F(EmuHid, APlugChangeFallsDueAtItsTimeWhileTheBackendsThreadIsHeldUp) {
  emu::EmuConfig config;
  // A zero replug delay makes the loader return the moment the processor leaves.
  config.replugDelayMs = 0;
  emu::CEmulator own(config);
  std::mutex held;
  std::atomic<bool> inNotice{false};
  // Each notice sets inNotice and then blocks on held while the test holds it, which keeps the
  // backend's thread stuck inside the callback.
  own.Hid().SetHotplugCallback([&](bool, const HidDeviceInfo&) {
    inNotice = true;
    std::lock_guard wait(held);
  });
  // Held only once the callback is set: the backend takes its callback's lock and then this one, so
  // setting the callback while holding this one would take them the other way round.
  std::unique_lock hold(held);
  // The arrival of the second device starts a notice, which runs into the held lock.
  own.Hid().AddSecondDevice();
  // The notice is logged before the callback runs: wait for the callback itself.
  ASSERT_TRUE(pump::Until([&] { return inNotice.load(); }, std::chrono::milliseconds(pump::kHangGuardMs)))
      << "the backend's thread is held";
  // A rule on item 54 with no other field set; the apply written below is not answered.
  emu::EmuFaultRule silence;
  silence.item = 54;
  own.Faults().Add(silence);
  std::unique_ptr<IHidDevice> d = own.Hid().Open(CEmuHidBackend::kDefaultPath);
  ASSERT_TRUE(d);
  // Three firmware burst reports, then the apply, are sent while the backend's thread is still
  // blocked.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(d->Write(BurstReport().data()));
  ASSERT_TRUE(HidWrite(*d, WriteItem(54, Bytes(16, 0))));
  EXPECT_FALSE(d->Write(BurstReport().data())) << "the old handle died with the departure";
  d.reset();
  EXPECT_TRUE(own.Hid().Open(CEmuHidBackend::kDefaultPath)) << "the returned loader opens";
  // The departure was carried out exactly once without the backend's thread.
  EXPECT_EQ(own.Log().CountContaining("device leaves the bus"), 1u);
  // Releasing the lock lets the blocked notice finish, so the backend can drain before the
  // callback is cleared.
  hold.unlock();
  ASSERT_TRUE(own.Hid().WaitIdle(pump::kHangGuardMs));
  own.Hid().SetHotplugCallback({});
}

// A return falls due while the backend's thread waits for it: a caller that finds it due first (here
// one that keeps enumerating) carries it out and drops it, and the waiting thread must not read the
// dropped task's time when it wakes. Repeated, as either side may come first.
TEST_F(EmuHid, AReturnTakenByACallerLeavesTheBackendsWaitingThreadSound) {
  const std::string path = emu.Hid().Paths().at(0);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // The processor leaves and is due back at the same path 500 ms later, after scaling.
    emu.Hid().Replug(path, 500, emu::EmuReplug::SamePath);
    // Asks without a pause, so that it often holds the backend's lock when the return falls due.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
    // A busy loop with no sleep, so the enumerating caller often finds the return due before the
    // backend's thread does.
    while (emu.Hid().Paths().empty() && std::chrono::steady_clock::now() < end) {
    }
    ASSERT_FALSE(emu.Hid().Paths().empty()) << "the processor never came back";
    ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
  }
  // After twenty returns exactly one device is left, at its first path.
  EXPECT_EQ(emu.Hid().Paths(), std::vector<std::string>{path});
}

TEST_F(EmuHid, ReadAndWriteErrorsFailTheCallThatMeetsThem) {
  std::unique_ptr<IHidDevice> d = emu.Hid().Open(CEmuHidBackend::kDefaultPath);
  emu::EmuFaultRule readError;
  // A read error on item 5 fails the read of its reply with -1; a write error on item 2 fails the
  // write of that request.
  readError.kind = emu::EmuFaultKind::ReadError;
  readError.item = 5;
  emu.Faults().Add(readError);
  emu::EmuFaultRule writeError;
  writeError.kind = emu::EmuFaultKind::WriteError;
  writeError.item = 2;
  emu.Faults().Add(writeError);
  ASSERT_TRUE(HidWrite(*d, ReadItem(5)));
  Bytes r(65, 0);
  EXPECT_EQ(d->Read(r.data(), ReadWait()), -1);
  EXPECT_FALSE(HidWrite(*d, ReadItem(2)));
  // Requests for other items are still answered, so each fault hits only the call that meets it.
  EXPECT_EQ(HidAsk(*d, ReadItem(6), ReadWait()).item, 6);
  EXPECT_EQ(emu.Log().CountContaining("fault: read-error"), 1u);
  EXPECT_EQ(emu.Log().CountContaining("fault: write-error"), 1u);
}

TEST_F(EmuHid, SecondDeviceEnumeratesUnderItsOwnPathAndOpensBesideTheFirst) {
  // Adding the device raises an arrival notice; WaitIdle lets it be recorded before the checks.
  const std::string second = emu.Hid().AddSecondDevice();
  ASSERT_TRUE(emu.Hid().WaitIdle(pump::kHangGuardMs));
  const std::vector<HidDeviceInfo> devices = emu.Hid().Enumerate();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[1].path, second);
  EXPECT_EQ(devices[1].productId, 0x5750);
  std::unique_ptr<IHidDevice> a = emu.Hid().Open(devices[0].path);
  std::unique_ptr<IHidDevice> b = emu.Hid().Open(second);
  // The two devices open side by side, and the second one answers on its own.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(HidAsk(*b, ReadItem(0xCC), ReadWait()).cmd, 0x53);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(Notices()[0].arrived);
}

}  // namespace
