// A fixture for tests of the parameter set: start-up defaults, the shared flags cleared before
// and after each test, and helpers that read the frames the model builds.
#pragma once

#include "model/DataTable.h"
#include "model/FramePacket.h"
#include "model/GlobalData.h"
#include "model/KTV_Data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

class ModelTest : public ::testing::Test {
protected:
  // Members of derived fixtures are built after this, so they see the start-up defaults.
  ModelTest() { ResetShared(); }
  void SetUp() override { ResetShared(); }
  void TearDown() override { ResetShared(); }

  static void ResetShared() {
    InitDefaultData();
    g_bSendLive = 0;
    g_bDataChanged = 0;
    g_bSavedEditsUnsent = 0;
    g_bNameChanged = 0;
    g_nLanguage = 0;
    for (auto& flag : g_nFlag) flag = 0;
    g_strShownName = "";
  }

  // What a frame addresses and carries, for comparisons in tables.
  struct FrameInfo {
    int command = 0;
    int block = 0;
    int channel = 0;
    int piece = 0;
    std::array<BYTE, 8> payload{};
    bool operator==(const FrameInfo&) const = default;
  };

  static FrameInfo Info(const std::unique_ptr<CSendData>& f) {
    FrameInfo info;
    if (!f) return info;
    const BYTE* d = f->GetData();
    info.command = d[FRAME_COMMAND];
    info.block = d[FRAME_BLOCK];
    info.channel = d[FRAME_CHANNEL];
    info.piece = d[FRAME_PIECE];
    std::memcpy(info.payload.data(), d + FRAME_HEADER_SIZE, std::min(8, f->GetLength() - FRAME_OVERHEAD));
    return info;
  }

  static bool IsStatusPoll(const std::unique_ptr<CSendData>& f) {
    const FrameInfo i = Info(f);
    return i.command == CMD_READ && i.block == BLOCK_SYSTEM && i.channel == ITEM_STATUS;
  }

  static int PayloadFreq(const std::unique_ptr<CSendData>& f) { return GetLEU16(f->GetData() + FRAME_HEADER_SIZE); }
};
