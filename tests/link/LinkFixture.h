// Shared set-up of the link tests: known image contents, cleared flags, an engine whose messages
// go to a recorder on the test thread and whose progress goes to a recording transfer view.
#pragma once

#include "FrameCheck.h"
#include "model/FramePacket.h"
#include "link/KTVCommand.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/GlobalData.h"
#include "model/LinkGroups.h"
#include "platform/core/RecordingTarget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <vector>

// True when another thread can take g_csSend now, i.e. the calling thread does not hold it.
inline bool SendLockIsFree() {
  return std::async(std::launch::async, [] {
           if (!g_csSend.try_lock()) return false;
           g_csSend.unlock();
           return true;
         }).get();
}

// Records every call and checks that none arrives while g_csSend is held.
class RecordingTransferView : public ITransferView {
public:
  void SetTransferPos(int pos) override { Note("transfer " + std::to_string(pos)); }
  // Moves a bar of updateUpper as the view's does.
  void StepUpdate(UpdateStep step) override {
    updatePos = StepUpdatePos(updatePos, updateUpper, step);
    Note("update " + std::to_string(updatePos));
  }
  void SetUpdateStatus(const CString& text) override { Note(std::string("status ") + text.GetString()); }

  std::vector<std::string> calls;
  int updatePos = 0;
  int updateUpper = 100;
  bool calledUnderLock = false;

private:
  void Note(std::string s) {
    calledUnderLock |= !SendLockIsFree();
    calls.push_back(std::move(s));
  }
};

// A view stand-in whose handler checks that the message the engine sends (and waits for) does not
// arrive under g_csSend: the view's handler queues frames and takes the lock itself.
class CheckingTarget : public CRecordingTarget {
public:
  LRESULT OnTargetMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DEVICE_SETUP_READ) calledUnderLock |= !SendLockIsFree();
    return CRecordingTarget::OnTargetMessage(message, wParam, lParam);
  }
  bool calledUnderLock = false;
};

inline void FillImage(PRESET_IMAGE& image, int base) {
  BYTE* b = image.Bytes();
  for (size_t i = 0; i < IMAGE_SIZE; ++i) b[i] = static_cast<BYTE>((i * 7 + static_cast<size_t>(base) * 13 + 1) & 0xFF);
}

inline void ResetLinkGlobals() {
  FillImage(g_CurImage, 0);
  for (int p = 0; p < PRESET_COUNT; ++p) FillImage(g_Preset[p], p + 1);
  std::memset(g_byPcSourceSet, 0x11, sizeof g_byPcSourceSet);
  std::memset(g_bySystemData, 0x22, sizeof g_bySystemData);
  std::memset(g_bySystemSpkType, 0x33, sizeof g_bySystemSpkType);
  std::memset(g_byCurPreset, 0, sizeof g_byCurPreset);
  std::memset(g_bySoundDelayField, 0x44, sizeof g_bySoundDelayField);
  std::memset(g_byItem97, 0x55, sizeof g_byItem97);
  std::memset(g_byTxFrame, 0, TX_FRAME_BUF_SIZE);
  std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
  std::memset(g_nDevStatus, 0, sizeof g_nDevStatus);
  for (auto& f : g_nFlag) f = 0;
  ResetLinkGroups();
  g_strLockPassword = "";
  g_bDataChanged = 0;
  g_bCommStopped = 0;
  g_bUpdateHalted = 0;
  g_bCommPaused = 0;
  g_nLanguage = 0;
}

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLinkGlobals();
    engine.SetNotifyWnd(view.GetTargetHandle());
    engine.SetTransferView(&transfer);
  }

  // Feeds bytes as one network receive and delivers the messages it posted.
  int Feed(const Bytes& bytes) {
    Bytes copy = bytes;
    const int r = engine.ReceiveNetworkData(copy.data(), static_cast<int>(copy.size()));
    Pump();
    return r;
  }
  void Pump() { CThreadMessageQueue::ForCurrentThread().PumpPending(); }

  // Queues a read request of a system item.
  CSendData* Queue(int item = ITEM_STATUS) {
    auto frame = BuildSystemRequest(item, 0);
    CSendData* raw = frame.get();
    engine.Enqueue(std::move(frame));
    return raw;
  }

  // Queues the request that the reply answers: a read request of its block and item for a data
  // reply, a write of them for an acknowledge or a reject.
  CSendData* QueueFor(const Bytes& reply) {
    const CheckedFrame r = CheckFrame(reply.data(), static_cast<int>(reply.size()));
    const Bytes request = MakeFrame(r.command == 0x53 ? 0xA2 : 0xA1, r.preset, r.block, r.item, r.piece, Bytes(8, 0));
    auto frame = std::make_unique<CSendData>();
    auto bytes = std::make_unique<BYTE[]>(request.size());
    std::copy(request.begin(), request.end(), bytes.get());
    frame->SetData(std::move(bytes));
    frame->SetLength(static_cast<int>(request.size()));
    CSendData* raw = frame.get();
    engine.Enqueue(std::move(frame));
    return raw;
  }

  CheckingTarget view;
  RecordingTransferView transfer;
  CKTVCommand engine;
};
