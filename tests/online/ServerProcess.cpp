/*
 * Runs the server binary as a child process bound to one object: the constructor launches it, and
 * kill() or the destructor signals it and waits until it has ended.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <stdexcept>

#include "ServerLaunch.h"

namespace wc::online::testing {

ServerProcess::ServerProcess(std::vector<std::string> args) {
  pid_ = launchServer(WC_SERVER_BINARY, args, port_);
  if (pid_ <= 0) throw std::runtime_error("the server did not start");
}

bool ServerProcess::running() const {
  int status = 0;
  return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
}

void ServerProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Clearing the pid turns a second kill() and the destructor into no-ops.
  pid_ = -1;
}

ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace wc::online::testing
