#pragma once
// The match server's network side: one port, HTTP for the built page's files and a
// WebSocket at /ws for the protocol, on Boost.Beast over Asio in one thread. It reads every
// message within the limits (4 KB a message, 30 messages a second on a connection), hands it
// to the room hub with the time, sends what the hub answers, and wakes the hub when its next
// step falls due.
#include <cstdint>
#include <optional>
#include <string>

#include "online/RedisRoomStore.h"
#include "online/RoomHub.h"

namespace wc::online {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8765;     // 0: any free port (the line printed at start says which)
  std::string webDir;  // the built page; none: /ws only
  // Tests: the rooms' clock runs this many times faster than the real one.
  double speed = 1;
  HubSettings hub;
  // Several processes sharing their rooms: Redis at host:port, and the address clients reach
  // this process at (its "moved" answers name it). Empty: one process, its rooms its own.
  std::string redis;
  std::string publicUrl;
  // A file that holds this process's id while it runs.
  std::string pidFile;
};

// Runs until SIGINT or SIGTERM; 0 on a clean stop, 1 when the port cannot be had.
int runServer(const ServerOptions& options);

}  // namespace wc::online
