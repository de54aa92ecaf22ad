#include "platform/devices/HidBackend.h"

#include <atomic>

namespace {

// Until the hidraw backend is built, the default backend finds nothing and opens nothing.
class CNullHidBackend : public IHidBackend {
public:
  std::vector<HidDeviceInfo> Enumerate() override { return {}; }
  std::unique_ptr<IHidDevice> Open(const std::string&) override { return nullptr; }
  void SetHotplugCallback(HidHotplugCallback) override {}
};

std::atomic<IHidBackend*> g_backend{nullptr};

IHidBackend& DefaultBackend() {
  static CNullHidBackend backend;
  return backend;
}

}  // namespace

IHidBackend& GetHidBackend() {
  IHidBackend* b = g_backend.load();
  return b ? *b : DefaultBackend();
}

void SetHidBackend(IHidBackend* backend) { g_backend.store(backend); }
