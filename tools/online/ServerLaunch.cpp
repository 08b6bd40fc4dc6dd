/*
 * Starts the server as a child with its standard output on a pipe, then blocks until the first
 * line it prints, which tells the port chosen for it.
 */
#include "ServerLaunch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

namespace wc::online {

int launchServer(const std::string& program, const std::vector<std::string>& args, int& port) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const int pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<std::string> all = {program, "--bind", "127.0.0.1", "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write end open, a child that exits without printing would never give end of
  // file.
  close(out[1]);
  // "whosecup-server: listening on http://127.0.0.1:PORT/ ..."
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const auto at = line.find("127.0.0.1:");
  if (at == std::string::npos) return -1;
  port = std::atoi(line.c_str() + at + 10);
  return pid;
}

}  // namespace wc::online
