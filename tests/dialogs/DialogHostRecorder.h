// Stands in for the main view as the dialogs' host: the link state and transfer popup the test sets,
// and a log of every call as "Name arg arg". The pages' recorder extends it with their operations.
#pragma once

#include "dialogs/DialogHost.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

template <class Host>
class CHostRecorderOf : public Host {
public:
  BOOL connected = FALSE;
  // The link state a toggle leaves.
  BOOL connectedAfterToggle = TRUE;
  int transferPopup = -1;
  std::vector<std::string> calls;

  void SendChangeNotice() override { Log("SendChangeNotice"); }
  void SendCmd(int item, int preset) override { Log("SendCmd", item, preset); }
  void SetSystemDataDirty(BOOL on) override { Log("SetSystemDataDirty", on); }
  void SetSourceSetDirty(BOOL on) override { Log("SetSourceSetDirty", on); }
  void OnSourceSetChanged() override { Log("OnSourceSetChanged"); }
  int SaveLineSet() override {
    Log("SaveLineSet");
    return 1;
  }
  BOOL IsConnected() const override { return connected; }
  void ToggleConnectionState() override {
    Log("ToggleConnectionState");
    connected = connectedAfterToggle;
  }
  void ReadPresetFromDevice(int preset) override { Log("ReadPresetFromDevice", preset); }
  void ApplyLanguage() override { Log("ApplyLanguage"); }
  int GetTransferPopupShown() const override { return transferPopup; }
  void ShowAltSource(int mainSource, int flag) override { Log("ShowAltSource", mainSource, flag); }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      return call == name || call.starts_with(name + " ");
    }));
  }

protected:
  template <class... Args>
  void Log(const char* name, Args... args) {
    std::string call = name;
    ((call += " " + std::to_string(args)), ...);
    calls.push_back(std::move(call));
  }
};

using CDialogHostRecorder = CHostRecorderOf<IDialogHost>;
