/*
 * Starts processes with fork and exec and inspects running ones through Linux's /proc. Both
 * launchRedis and relaunch go through spawn, which returns the child's pid without knowing whether
 * its exec succeeded. What commandLineOf reads is what relaunch needs, and it has to be read while
 * the process still runs, because its /proc entry goes with it.
 */
#include "ClusterLaunch.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace wc::online {

// The port field stays zero, so bind lets the kernel choose a port and getsockname reads it back.
// The socket is closed before returning so that another program can bind that port; 0 means
// failure.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// Tries at least once, even with `millis` at 0, then every 20 ms with a new socket until the
// deadline. The steady clock keeps changes of the system time from stretching or cutting the wait.
bool waitForPort(int port, int millis) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  do {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<unsigned short>(port));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

std::string findProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Added last, so a match in the caller's own PATH wins; the sbin folders are often not in an
  // ordinary user's PATH.
  path += ":/usr/sbin:/usr/bin:/sbin:/bin";
  std::istringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string full = dir + "/" + name;
    if (access(full.c_str(), X_OK) == 0) return full;
  }
  return {};
}

namespace {
// `log`: a file that takes its output (appended); else stderr is this process's own unless `quiet`.
int spawn(const std::vector<std::string>& args, const std::string& folder, bool dieWithMe, bool quiet,
          const std::string& log = {}) {
  const int pid = fork();
  // The parent leaves here with the child's pid, or -1 when fork failed; everything below runs in
  // the child.
  if (pid != 0) return pid;
  // The death signal setting survives the exec. Without it, the child gets a session of its own,
  // so the terminal's Ctrl-C does not reach it.
  if (dieWithMe)
    prctl(PR_SET_PDEATHSIG, SIGTERM);
  else
    setsid();
  // Done before the exec, so a relative program path is resolved against `folder`.
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  if (quiet) dup2(null, STDERR_FILENO);
  if (!log.empty()) {
    // There is no O_CREAT: the log must already exist, or output stays as set above. O_CLOEXEC
    // drops this extra descriptor at the exec, while the two copies made by dup2 stay open.
    const int out = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
  }
  // execv wants writable, null-terminated pointers, so they point into a copy that lives until the
  // exec.
  std::vector<std::string> all = args;
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}
}  // namespace

int launchRedis(int port) {
  const std::string program = findProgram("redis-server");
  if (program.empty()) return -1;
  const int pid = spawn({program, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "", "--appendonly",
                         "no", "--dir", "/tmp", "--loglevel", "warning", "--daemonize", "no"},
                        "", true, true);
  // A pid only shows that fork worked; the port answering within ten seconds shows that the server
  // is up.
  if (pid <= 0 || !waitForPort(port, 10000)) return -1;
  return pid;
}

// The kernel ends each argument with a zero byte, so "a\0\0b\0" gives three arguments, the middle
// one empty. Returns false when no argument could be read, as for a process that has gone.
bool commandLineOf(int pid, CommandLine& out) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), {});
  out.argv.clear();
  std::string one;
  for (char c : all) {
    if (c == '\0') {
      out.argv.push_back(one);
      one.clear();
    } else {
      one += c;
    }
  }
  char buf[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/cwd").c_str(), buf, sizeof buf - 1);
  out.folder = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  // Its error output, when that is a file (a cluster's log).
  const ssize_t l = readlink(("/proc/" + std::to_string(pid) + "/fd/2").c_str(), buf, sizeof buf - 1);
  const std::string log = l > 0 ? std::string(buf, static_cast<std::size_t>(l)) : std::string();
  struct stat st {};
  // Descriptor 2 may also be a pipe, whose link reads like "pipe:[123]", or a device such as
  // /dev/null; only a regular file is kept as the log.
  out.log = !log.empty() && log[0] == '/' && stat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? log : std::string();
  // A bare name was found through PATH, which execv does not search, so the path of the running
  // executable replaces it for relaunch.
  if (!out.argv.empty() && out.argv[0].find('/') == std::string::npos) {
    const ssize_t e = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buf, sizeof buf - 1);
    if (e > 0) out.argv[0] = std::string(buf, static_cast<std::size_t>(e));
  }
  return !out.argv.empty();
}

int relaunch(const CommandLine& c, bool dieWithMe) {
  // One this process did not start writes where it wrote before, or nowhere: never to this
  // process's own output, which it would hold open after this process ends.
  return spawn(c.argv, c.folder, dieWithMe, !dieWithMe, dieWithMe ? std::string() : c.log);
}

int listenerOf(int port) {
  // The socket's inode from the kernel's table of listening sockets, then the process with it open.
  std::string inode;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream f(table);
    std::string line;
    std::getline(f, line);
    while (std::getline(f, line)) {
      std::istringstream in(line);
      std::string slot, local, remote, state, queues, timer, retr, uid, timeout, node;
      in >> slot >> local >> remote >> state >> queues >> timer >> retr >> uid >> timeout >> node;
      const auto colon = local.rfind(':');
      // 0A is the listening state; connected sockets on the same port are passed over.
      if (state != "0A" || colon == std::string::npos) continue;
      if (std::strtol(local.c_str() + colon + 1, nullptr, 16) == port) inode = node;
    }
  }
  if (inode.empty()) return 0;
  const std::string want = "socket:[" + inode + "]";
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  int found = 0;
  while (dirent* e = readdir(proc)) {
    const int pid = std::atoi(e->d_name);
    // Entries that are not processes, such as "self", become 0 and are skipped.
    if (pid <= 0 || found) continue;
    const std::string fds = "/proc/" + std::string(e->d_name) + "/fd";
    DIR* d = opendir(fds.c_str());
    // Another user's descriptors usually cannot be opened, so such a process is passed over.
    if (!d) continue;
    while (dirent* fd = readdir(d)) {
      char buf[64];
      const ssize_t n = readlink((fds + "/" + fd->d_name).c_str(), buf, sizeof buf - 1);
      if (n > 0 && std::string(buf, static_cast<std::size_t>(n)) == want) {
        found = pid;
        break;
      }
    }
    closedir(d);
  }
  closedir(proc);
  return found;
}

}  // namespace wc::online
