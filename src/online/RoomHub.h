#pragma once
// Every room of one server process, and which room each connection is in: it reads each
// message, creates, joins and rejoins rooms, hands moves to their room, runs each room's
// steps when they fall due and closes rooms left empty. Like a room it knows no network;
// the server feeds it text and the time and sends what it returns.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "online/Room.h"
#include "online/RoomStore.h"

namespace wc::online {

struct HubSettings {
  RoomTiming timing;
  std::size_t maxRooms = kMaxRooms;
  // Tests: every room's draws from this seed (plus the room's number), and a position rooms
  // start from instead of a new match.
  std::optional<std::uint64_t> seed;
  std::optional<Match> startFrom;
  RoomStore* store = nullptr;  // none: the rooms live in this process only
};

class RoomHub {
 public:
  explicit RoomHub(HubSettings settings) : settings_(std::move(settings)) {}

  // A message from connection `c`: every message is answered (a state, "joined", or an error).
  void receive(ConnId c, std::string_view text, std::int64_t now, std::vector<Outgoing>& out);
  // The connection is gone.
  void disconnected(ConnId c, std::int64_t now, std::vector<Outgoing>& out);
  // Every room step due by `now`.
  void advance(std::int64_t now, std::vector<Outgoing>& out);
  std::optional<std::int64_t> nextDue() const;

  std::size_t rooms() const { return rooms_.size(); }
  const Room* room(const std::string& code) const;
  static std::string errorText(const Refusal& r);

 private:
  Room* roomOf(ConnId c);
  void create(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out);
  // The room's next step in the schedule; its record to the store if it changed.
  void settle(Room& room);
  void close(const std::string& code);

  HubSettings settings_;
  std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
  std::unordered_map<ConnId, std::string> roomOfConnection_;
  std::set<std::pair<std::int64_t, std::string>> schedule_;
  std::unordered_map<std::string, std::int64_t> scheduled_;
  std::uint64_t made_ = 0;
};

}  // namespace wc::online
