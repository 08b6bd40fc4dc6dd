#pragma once
// A cluster of match servers on loopback for the tests and the load test: a Redis of its own
// (Debian's redis-server, no files kept) on a free port, and servers that share rooms through
// it, each on a port of its own; and a process killed and started again as it was.
#include <string>
#include <vector>

namespace wc::online {

// A loopback port no one listens on now.
int freePort();
// Whether something accepts connections on 127.0.0.1:port, waiting up to `millis`.
bool waitForPort(int port, int millis);
// The path of `name` on PATH (or in /usr/sbin and /usr/bin), or empty.
std::string findProgram(const std::string& name);
// redis-server on 127.0.0.1:port, keeping nothing on disk: its pid, or -1. It dies with the
// process that started it.
int launchRedis(int port);

// A process's command line, working folder and log file, read from /proc while it runs.
struct CommandLine {
  std::vector<std::string> argv;
  std::string folder;
  std::string log;  // the file its error output went to, if it went to one
};
bool commandLineOf(int pid, CommandLine& out);
// Starts the command again: its pid, or -1. With `dieWithMe` it goes when this process goes.
int relaunch(const CommandLine& c, bool dieWithMe);
// The pid of the process listening on 127.0.0.1:port (or any address), from /proc; 0 if none
// of this user's processes is.
int listenerOf(int port);

}  // namespace wc::online
