// The emulated Wi-Fi module: listens on 127.0.0.1 only and serves one client at a time; a
// connection that closes without sending is a reachability probe. Runs its own thread; every
// public member may be called from any thread.
#pragma once

#include "tools/emulator/EmuOutbox.h"
#include "tools/emulator/EmuSession.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace emu {

class CEmuTcpServer {
public:
  static constexpr WORD kDefaultPort = 8899;

  CEmuTcpServer(CEmuDevice& device, CEmuFaults& faults, CEmuLog& log);
  ~CEmuTcpServer();
  CEmuTcpServer(const CEmuTcpServer&) = delete;
  CEmuTcpServer& operator=(const CEmuTcpServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and starts serving; false when the port cannot be bound.
  bool Start(WORD port = kDefaultPort);
  void Stop();
  // The bound port, 0 before Start.
  WORD Port() const { return m_port.load(); }

  bool HasClient() const { return m_hasClient.load(); }
  // Connections accepted and served, and those that closed without sending anything.
  size_t ClientCount() const { return m_clients.load(); }
  size_t ProbeCount() const { return m_probes.load(); }
  bool Listening() const { return m_listening.load(); }
  // The module answers a ping while it listens, and while it only refuses new connections.
  bool AnswersPing() const { return m_listening.load() || m_refusing.load(); }

  // Test controls: stop listening for ms (0: until Start again) and drop the client now.
  void TakeListenerDown(DWORD ms);
  void DropClient(bool reset);
  // Test control: the port stops taking connections (a connect is refused) while the module still
  // answers pings and the client being served stays; false listens again.
  void RefuseNewClients(bool refuse);

private:
  struct Control {
    EmuActionKind kind;
    DWORD paramMs;
  };

  void Run();
  int PollTimeout() const;
  bool OpenListener();
  void CloseListener();
  void Accept();
  void Receive();
  void CloseClient(bool reset, const char* why);
  void Carry(const EmuOutput& output);
  void RunControls();
  void FollowRefusal();
  void Wake();

  CEmuDevice& m_device;
  CEmuFaults& m_faults;
  CEmuLog& m_log;
  CEmuOutbox m_outbox;
  std::unique_ptr<CEmuSession> m_session;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<WORD> m_port{0};
  std::atomic<bool> m_hasClient{false};
  std::atomic<bool> m_listening{false};
  std::atomic<bool> m_refusing{false};
  bool m_closedForRefusal = false;
  std::atomic<size_t> m_clients{0};
  std::atomic<size_t> m_probes{0};
  int m_listenFd = -1;
  int m_clientFd = -1;
  int m_wake[2] = {-1, -1};
  bool m_clientSpoke = false;
  bool m_reopenPending = false;
  std::chrono::steady_clock::time_point m_reopenAt;
  std::mutex m_controlMutex;
  std::vector<Control> m_controls;
};

}  // namespace emu
