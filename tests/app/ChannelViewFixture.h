// The main view with its pages and strips on the factory defaults, for the channel operations, the
// left/right link, the input-source lists and the data lock: the queue read back by the emulator's own
// frame decoder, the frames written as short shapes, and dialogs answered as they open.
#pragma once

#include "MainViewFixture.h"
#include "model/DataDefine.h"
#include "model/DataTable.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerRole.h"
#include "pages/StripGroupTables.h"
#include "tools/emulator/EmuFrame.h"

#include <functional>
#include <string>
#include <vector>

class ChannelViewTest : public MainViewTest {
protected:
  void SetUp() override {
    g_nCurOutput = 0;
    MainViewTest::SetUp();
    NoAutoConnect();
    InitDefaultData();
    for (auto& flag : g_nFlag) flag = 0;
    g_strLockPassword.Empty();
    StripGroupTables() = CStripGroupTables{};  // every strip-group slot free, whatever an earlier test founded
    model->LoadFromBlock(&g_CurImage, -1);
    view->RefreshPages();
    view->ResetLinkState();
    view->Link().Command().ClearQueue();
  }

  void TearDown() override {
    AfxSetModalHook(nullptr);
    view->Link().SetConnected(FALSE);
    g_nLinkType = LINK_NONE;
    g_bSendLive = 0;
    MainViewTest::TearDown();
    g_nCurOutput = 0;
    InitDefaultData();
    for (auto& flag : g_nFlag) flag = 0;
  }

  // The queue emptied, each frame as raw bytes, head first.
  std::vector<std::vector<BYTE>> TakeRaw() {
    std::vector<std::vector<BYTE>> frames;
    CKTVCommand& command = view->Link().Command();
    while (CSendData* head = command.GetHead()) {
      frames.emplace_back(head->GetData(), head->GetData() + head->GetLength());
      command.PopHead();
    }
    return frames;
  }
  std::vector<emu::EmuFrame> TakeFrames() {
    std::vector<emu::EmuFrame> frames;
    for (const auto& raw : TakeRaw()) frames.push_back(emu::DecodeFrame(raw));
    return frames;
  }
  // "M0"/"M1" item 5 with the master enable byte, "I<n>" another item, "B<type>.<ch>" a whole block (more than one piece),
  // "P<type>.<ch>.<piece>" a piece; writes only, space-separated.
  static std::string Shape(const std::vector<emu::EmuFrame>& frames) {
    std::string shape;
    for (const emu::EmuFrame& f : frames) {
      if (!shape.empty()) shape += ' ';
      if (f.block == emu::kBlockSystem && f.item == ITEM_SYSTEM_DATA)
        shape += "M" + std::to_string(f.payload.size() > SYS_MASTER_ENABLE ? f.payload[SYS_MASTER_ENABLE] : -1);
      else if (f.block == emu::kBlockSystem)
        shape += "I" + std::to_string(f.item);
      else if (f.payload.size() > PIECE_SIZE)
        shape += "B" + std::to_string(f.block) + "." + std::to_string(f.item);
      else
        shape += "P" + std::to_string(f.block) + "." + std::to_string(f.item) + "." + std::to_string(f.piece);
    }
    return shape;
  }
  std::string TakeShape() { return Shape(TakeFrames()); }

  // Runs the next modal dialog through act, which ends it.
  template <class Dialog>
  void OnNextDialog(std::function<void(Dialog&)> act) {
    AfxSetModalHook([act](CDialog& shown) {
      if (auto* dialog = dynamic_cast<Dialog*>(&shown)) act(*dialog);
      else shown.EndDialog(IDCANCEL);
    });
  }

  static void Group(std::initializer_list<int> outputs) {
    for (int i : outputs) g_nLinkGroup[i] = *outputs.begin();
  }
  CKTV_OutData* Out(int i) const { return model->GetOutput(i); }
  COutRoute_Dlg& Strip(int i) const { return view->m_strips[i]; }
  static BYTE* Record(int output) { return g_CurImage.Output[output].by; }
};
