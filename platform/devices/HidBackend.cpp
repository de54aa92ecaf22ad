/*
 * Holds the process-wide HID backend: one installed by SetHidBackend, otherwise a hidraw backend
 * built on first use.
 */
#include "platform/devices/HidBackend.h"

#include "platform/devices/HidrawBackend.h"

#include <atomic>

namespace {

std::atomic<IHidBackend*> g_backend{nullptr};

IHidBackend& DefaultBackend() {
  static CHidrawBackend backend;
  return backend;
}

}  // namespace

IHidBackend& GetHidBackend() {
  IHidBackend* b = g_backend.load();
  return b ? *b : DefaultBackend();
}

void SetHidBackend(IHidBackend* backend) { g_backend.store(backend); }
