#pragma once
// A match server of the build's own, started on a free loopback port for one test and
// stopped with it.
#include <string>
#include <vector>

namespace wc::online::testing {

class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  int port() const { return port_; }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/ws"; }
  bool running() const;
  int pid() const { return pid_; }
  // Ends it at once (SIGKILL: no goodbye to anyone) and waits for it.
  void kill();

 private:
  int pid_ = -1;
  int port_ = 0;
};

}  // namespace wc::online::testing
