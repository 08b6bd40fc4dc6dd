#pragma once
// Starts a match server of the build's own on a free loopback port, for the tests and the
// load test: it dies with the process that started it.
#include <string>
#include <vector>

namespace wc::online {

// The server's process id and the port it listens on (from the line it prints first), or
// -1 when it did not start.
int launchServer(const std::string& program, const std::vector<std::string>& args, int& port);

}  // namespace wc::online
