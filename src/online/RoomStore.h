#pragma once
// Where a server keeps its rooms' records beyond its own memory: written after every change
// (a move, a turn step, a verdict, a player joining or going away), dropped when the room
// closes. One process needs none. A store that several processes share (`shared()`) is also
// the rooms' directory: it hands out codes no process uses, says where a room lives, and
// says back when it holds a record, so that a process shows a move only once it is kept.
// Its answers come later, on the hub's own thread, through the hub's `located`, `adopt`,
// `lose`, `recorded` and `codesReady`.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace wc::online {

class RoomStore {
 public:
  virtual ~RoomStore() = default;
  // The room's record, numbered by the room's own count of records (a shared store answers
  // with `recorded(code, version)` once it holds it).
  virtual void put(const std::string& code, const std::string& record, std::uint64_t version) = 0;
  virtual void drop(const std::string& code) = 0;

  // Whether other processes share the store.
  virtual bool shared() const { return false; }
  // Whether the store answers now (a shared store that is slow or gone does not): a hub waits
  // for no answer from a store that does not.
  virtual bool reachable() const { return false; }
  // A room code no process uses, reserved for this one; none when none is to be had now.
  virtual std::optional<std::string> reserveCode() { return std::nullopt; }
  // Where the room with this code lives: the answer comes as `located` (claimed for this
  // process if its owner is gone).
  virtual void locate(const std::string&) {}
};

// The records in this process's memory (tests read them).
class MemoryRoomStore final : public RoomStore {
 public:
  void put(const std::string& code, const std::string& record, std::uint64_t) override { records[code] = record; }
  void drop(const std::string& code) override { records.erase(code); }
  std::map<std::string, std::string> records;
};

}  // namespace wc::online
