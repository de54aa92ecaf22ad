// Stands in for the main view as the pages' host: every call is logged as "Name arg arg", frames the
// page queues by what they carry ("notice" item 98, "mute" item 5, "level<n>" output n's level piece,
// "block<n>" output n's whole block), and messages posted to the view in their own list.
#pragma once

#include "model/DataDefine.h"
#include "model/FramePacket.h"
#include "model/SendData.h"
#include "pages/PageHost.h"
#include "tests/dialogs/DialogHostRecorder.h"

#include <ostream>
#include <string>

struct PostedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const PostedMessage&) const = default;
};

inline void PrintTo(const PostedMessage& m, std::ostream* os) {
  *os << "{WM_USER+" << (m.message - WM_USER) << ", " << m.wParam << ", " << m.lParam << "}";
}

class CPageHostRecorder : public CHostRecorderOf<IPageHost> {
public:
  std::vector<PostedMessage> posted;
  CMixInPutCom* mixPage = nullptr;
  CGainDlg* gainStrip = nullptr;
  std::vector<int> broughtSources;  // what BringOutputsIntoRange answers

  void SendSourceChoice() override { Log("SendSourceChoice"); }
  void SendInputChannel(int ch) override { Log("SendInputChannel", ch); }
  void SendOutputChannel(int ch) override { Log("SendOutputChannel", ch); }
  void SendOutputChannelEq(int ch) override { Log("SendOutputChannelEq", ch); }
  // Recorded as "BringOutputsIntoRange 0 > 1 2" (sources > copies); returns broughtSources.
  std::vector<int> BringOutputsIntoRange(const std::vector<int>& sources, const std::vector<int>& copies) override {
    std::string call = "BringOutputsIntoRange";
    for (int o : sources) call += " " + std::to_string(o);
    call += " >";
    for (int o : copies) call += " " + std::to_string(o);
    calls.push_back(call);
    return broughtSources;
  }
  void SwitchOutputOffOnDevice(int ch) override { Log("SwitchOutputOffOnDevice", ch); }
  void SendOutputSetup(int ch, int mode) override { Log("SendOutputSetup", ch, mode); }
  void ResetOutputEq() override { Log("ResetOutputEq"); }
  void ResetInputEq(int input) override { Log("ResetInputEq", input); }
  void QueueFrame(std::unique_ptr<CSendData> frame) override { calls.push_back(FrameName(*frame)); }
  void PostToView(UINT message, WPARAM wParam, LPARAM lParam) override { posted.push_back({message, wParam, lParam}); }
  CMixInPutCom* GetMixPage() override { return mixPage; }
  CGainDlg* GetGainStrip() override { return gainStrip; }
  void RedrawStripArea() override { Log("RedrawStripArea"); }
  void SelectOutput(int output) override { Log("SelectOutput", output); }

  std::vector<PostedMessage> TakePosted() { return std::exchange(posted, {}); }

private:
  static std::string FrameName(const CSendData& frame) {
    const BYTE* b = frame.GetData();
    const int type = b[7], channel = b[8];
    if (type == BLOCK_SYSTEM && channel == ITEM_CHANGE_NOTICE) return "notice";
    if (type == BLOCK_SYSTEM && channel == ITEM_SYSTEM_DATA) return "mute";
    if (type == BLOCK_OUTPUT) return (frame.GetLength() > 24 ? "block" : "level") + std::to_string(channel);
    return "other";
  }
};
