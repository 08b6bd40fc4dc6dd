#pragma once
// Every room of one server process, and which room each connection is in: it reads each
// message, creates, joins and rejoins rooms, hands moves to their room, runs each room's
// steps when they fall due and closes rooms left empty. Like a room it knows no network;
// the server feeds it text and the time and sends what it returns.
//
// With a store that several processes share, a room this process does not have is asked
// for (`located` answers: it lives elsewhere, it was claimed for this process, there is no
// such room, or no answer can be had now), rooms whose owner went are taken on (`adopt`),
// a room another process claimed is let go (`lose`), and what a change shows its players
// waits until the store holds the change's record (`recorded`), for a short while at most.
#include <cstdint>
#include <deque>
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
  // How long a change's messages wait for the shared store to hold its record, at most.
  std::int64_t recordWait = 50'000;
};

// Where a shared store found a room that was asked for.
struct Location {
  enum class Kind : std::uint8_t {
    Elsewhere,  // another process plays it, at `url`
    Here,       // its owner was gone: claimed for this process, from `record`
    Nowhere,    // no room has that code
    Unsure,     // the store cannot say now
  } kind{};
  std::string url;
  std::string record;
};

class RoomHub {
 public:
  explicit RoomHub(HubSettings settings) : settings_(std::move(settings)) {}

  // A message from connection `c`: every message is answered (a state, "joined", "moved" or
  // an error), at once or when the store has answered.
  void receive(ConnId c, std::string_view text, std::int64_t now, std::vector<Outgoing>& out);
  // The connection is gone.
  void disconnected(ConnId c, std::int64_t now, std::vector<Outgoing>& out);
  // Every room step due by `now`, and messages that waited for the store long enough.
  void advance(std::int64_t now, std::vector<Outgoing>& out);
  std::optional<std::int64_t> nextDue() const;

  // The shared store's answers.
  void located(const std::string& code, const Location& where, std::int64_t now, std::vector<Outgoing>& out);
  // A room whose owner went, claimed for this process: it goes on from its record.
  void adopt(const std::string& record, std::int64_t now, std::vector<Outgoing>& out);
  // Another process holds the room now: its players are sent there, and this process
  // forgets it (the record stays the new owner's).
  void lose(const std::string& code, const std::string& url, std::vector<Outgoing>& out);
  void recorded(const std::string& code, std::uint64_t version, std::vector<Outgoing>& out);
  // The store has codes again, or cannot get any: rooms asked for meanwhile are answered.
  void codesReady(std::int64_t now, std::vector<Outgoing>& out);
  // The other processes' addresses, told to each player as they join.
  void setServers(std::vector<std::string> urls) { servers_ = std::move(urls); }

  std::size_t rooms() const { return rooms_.size(); }
  std::size_t connections() const { return roomOfConnection_.size(); }
  std::vector<std::string> codes() const;
  const Room* room(const std::string& code) const;
  static std::string errorText(const Refusal& r);

 private:
  struct Waiting {
    ConnId connection;
    ClientMessage message;
  };
  struct Held {
    std::uint64_t version;
    std::int64_t until;
    std::vector<Outgoing> out;
  };

  Room* roomOf(ConnId c);
  void handle(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out);
  void create(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out);
  Room& add(std::unique_ptr<Room> room);
  // The room's next step in the schedule; its record to the store if it changed; what it
  // said (`said`) out now, or held until the store has the record.
  void settle(Room& room, std::int64_t now, std::vector<Outgoing>& said, std::vector<Outgoing>& out);
  void close(const std::string& code, std::vector<Outgoing>& out);
  void unschedule(const std::string& code);
  void release(const std::string& code, std::uint64_t version, std::int64_t now, std::vector<Outgoing>& out);
  bool waitsForStore() const;

  HubSettings settings_;
  std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
  std::unordered_map<ConnId, std::string> roomOfConnection_;
  std::set<std::pair<std::int64_t, std::string>> schedule_;
  std::unordered_map<std::string, std::int64_t> scheduled_;
  std::uint64_t made_ = 0;
  // Joins and rejoins of rooms asked of the store, by code; rooms asked for while no code was
  // to be had.
  std::map<std::string, std::vector<Waiting>> lookups_;
  std::deque<Waiting> creates_;
  // Messages waiting for the store, by room; when the oldest of them go out in any case.
  std::unordered_map<std::string, std::deque<Held>> held_;
  std::deque<std::pair<std::int64_t, std::string>> holdDeadlines_;
  std::vector<std::string> servers_;
};

}  // namespace wc::online
