#pragma once
// Where a server keeps its rooms' records beyond its own memory: written after every change
// that matters (a move, a verdict, a turn, a player joining or going away), dropped when the
// room closes. One process needs none; a store shared by several processes lets another one
// go on with a room.
#include <map>
#include <string>

namespace wc::online {

class RoomStore {
 public:
  virtual ~RoomStore() = default;
  virtual void put(const std::string& code, const std::string& record) = 0;
  virtual void drop(const std::string& code) = 0;
};

// The records in this process's memory (tests read them).
class MemoryRoomStore final : public RoomStore {
 public:
  void put(const std::string& code, const std::string& record) override { records[code] = record; }
  void drop(const std::string& code) override { records.erase(code); }
  std::map<std::string, std::string> records;
};

}  // namespace wc::online
