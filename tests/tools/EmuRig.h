// A session over no transport: requests go in as bytes, the outputs come back at once. Test thread only.
#pragma once

#include "tests/tools/EmuTestClient.h"
#include "tools/emulator/EmuSession.h"

#include <gtest/gtest.h>

namespace emutest {

struct SessionRig {
  explicit SessionRig(emu::EmuConfig config = {}, bool overUsb = false)
      : device(std::move(config)), session(device, faults, log, overUsb, "rig") {}

  emu::EmuSessionResult Feed(const Bytes& request) { return session.OnBytes(request.data(), request.size()); }

  // The first bytes to send back for the request, parsed; an empty reply when nothing is sent.
  Reply Ask(const Bytes& request) {
    for (const emu::EmuOutput& o : Feed(request).outputs)
      if (o.kind == emu::EmuActionKind::Send) return Parse(o.bytes);
    return {};
  }

  emu::CEmuLog log;
  emu::CEmuDevice device;
  emu::CEmuFaults faults;
  emu::CEmuSession session;
};

}  // namespace emutest
