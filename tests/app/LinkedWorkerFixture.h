// The view linked to the emulated processor over the fake HID backend with the link worker running
// on its own thread, and every report the link writes counted, so a test can let the worker go round
// right before the view touches what the worker reads or writes, without synchronising with it. Run
// under the thread sanitizer, such a test shows whether the two threads' accesses are ordered.
#pragma once

#include "ViewLinkFixture.h"

#include <atomic>
#include <chrono>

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
    Device(std::unique_ptr<IHidDevice> inner, std::atomic<size_t>& writes)
        : m_inner(std::move(inner)), m_writes(writes) {}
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

class LinkedWorkerTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    counting.SetInner(&emulator->Hid());
    SetHidBackend(&counting);
  }
  void TearDown() override {
    ViewLinkTest::TearDown();
    SetHidBackend(nullptr);
  }

  // Waits, without any synchronisation with the worker, until it has written this many more reports:
  // each turn of an idle link writes one status poll, built after the scheduler looked at the name.
  bool LetTheWorkerGoRound(size_t reports) const { return LetTheWorkerWriteUntil(counting.Writes() + reports); }

  // The same, until the count of reports written reaches `total`.
  bool LetTheWorkerWriteUntil(size_t total) const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(pump::kHangGuardMs);
    while (counting.Writes() < total)
      if (std::chrono::steady_clock::now() > limit) return false;
    return true;
  }

  // Pumps the view until the emulator has received three more status polls: whatever was queued has
  // gone, and the scheduler is consulted on every turn.
  bool LetTheLinkIdle() {
    const size_t target = Requests(ItemRead(ITEM_STATUS)) + 3;
    return PumpViewUntil([&] { return Requests(ItemRead(ITEM_STATUS)) >= target; });
  }

  // Connects with the button and waits until the live set's read-back has ended and the link is idle.
  void ConnectAndSettle() {
    ConnectWithButton();
    ASSERT_TRUE(PumpViewUntil([&] { return g_nFlag[FLAG_HANDSHAKE_WAIT] == 0; }));
    ASSERT_TRUE(LetTheLinkIdle());
  }

  CCountingHidBackend counting;
};
