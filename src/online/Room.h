#pragma once
// One room of the match server: its options, its match on the turn machine, its players
// (who plays each, the digest of each person's token, their connection and how long they
// have been away) and the computer's draws. It knows no network: connections are numbers,
// time is the server's clock in microseconds, and what it says to each client comes out as
// text. Its state is a saved-match record plus its players and their away timers
// (`record`), so a store can keep it after every step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Draws.h"
#include "core/Match.h"
#include "core/MatchRecord.h"
#include "core/TurnMachine.h"
#include "online/Protocol.h"

namespace wc::online {

using ConnId = std::uint64_t;

// Something to send to a connection; `close` ends the connection after it.
struct Outgoing {
  ConnId to = 0;
  std::string text;
  bool close = false;
};

// How long a room waits, in microseconds of the server's clock.
struct RoomTiming {
  std::int64_t awayTakeover = 120'000'000;  // a person away this long: the computer plays their seats
  std::int64_t closeEmpty = 600'000'000;    // no person connected this long: the room closes
};

// The computer players' chance in a room: SplitMix64 from the room's seed.
class SeededDraws final : public Draws {
 public:
  explicit SeededDraws(std::uint64_t seed) : state_(seed) {}
  int draw() override;
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t state_;
};

class Room {
 public:
  // Why a create message cannot make a room, if it cannot.
  static std::optional<Refusal> refusal(const ClientMessage& create);
  // `startFrom`, for tests: the room plays on from that position instead of a new match.
  Room(std::string code, const ClientMessage& create, std::uint64_t seed, RoomTiming timing, std::int64_t now,
       std::optional<Match> startFrom = std::nullopt);

  const std::string& code() const { return code_; }
  // The next person player not yet joined takes `c`: "joined" with a new token, then the state.
  std::optional<Refusal> join(ConnId c, std::int64_t now, std::vector<Outgoing>& out);
  // Back in the seat of the token's player (a connection it had before is closed).
  std::optional<Refusal> rejoin(ConnId c, const std::string& token, std::int64_t now, std::vector<Outgoing>& out);
  // A touch, challenge, pick, confirm or cancel of the connection's player.
  std::optional<Refusal> act(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out);
  // The player leaves for good: the computer plays on for them, their token is void.
  void leave(ConnId c, std::int64_t now, std::vector<Outgoing>& out);
  // The connection went: its player is away.
  void drop(ConnId c, std::int64_t now, std::vector<Outgoing>& out);
  // Every step due by `now`: the match's, a computer taking over for a player away.
  void advance(std::int64_t now, std::vector<Outgoing>& out);
  std::optional<std::int64_t> nextDue() const;
  // No person connected for the close time: the room can go.
  bool closed(std::int64_t now) const;
  bool holds(ConnId c) const { return playerOf(c) != 0; }
  // The connections of its players.
  std::vector<ConnId> connections() const;
  // The other processes' addresses, told to each player as it joins (a cluster's rooms).
  void setServers(const std::vector<std::string>* servers) { servers_ = servers; }
  // The number of the last record taken, counting every change that reached a store.
  std::uint64_t version() const { return version_; }
  // Whether the last change should reach a store (a move, a verdict, a turn, a player).
  bool takeDirty();

  // The room's state as text, at `now`: its table, its players (how long each has been
  // away, not since when, as clocks differ from process to process) and its draws, then the
  // match's saved record (or, once it is over, the board it ended on).
  std::string record(std::int64_t now) const;
  // A room read back from its record at `now`, in another process or after a restart: its
  // connections are all gone, and a match under way goes on as a continued match does (the
  // turn starts again). None, with the reason, for a record that is not a whole one.
  static std::unique_ptr<Room> restore(const std::string& record, RoomTiming timing, std::int64_t now,
                                       std::string& why);

  const Match& match() const { return match_; }
  const MatchOptions& options() const { return options_; }
  bool started() const { return started_; }

 private:
  struct Player {
    PlayerChoice choice;
    std::string tokenDigest;  // persons who joined
    bool joined = false;
    bool left = false;
    ConnId connection = 0;
    std::int64_t awaySince = 0;
    bool computerPlays = false;  // away long enough, or left
  };

  int playerOf(ConnId c) const;
  int persons() const;
  int connectedPersons() const;
  void computeOptions();
  void startIfReady(std::int64_t now, std::vector<Outgoing>& out);
  // Runs an intent of player `p` (0 the room itself) and what it made due at once.
  void apply(int p, const turn::Intent& intent, std::int64_t now);
  void take(const turn::Events& events, int hintsOnlyFor);
  void hintAll(const std::string& text, int except = 0);
  void takeOver(int p, std::int64_t now);
  void handBack(int p, std::int64_t now);
  // The computer's player now plays the seat to move: a turn waiting for it starts again.
  void restartWaitingTurn(std::int64_t now);
  void joinedMessage(int p, const std::string& token, std::vector<Outgoing>& out) const;
  PublicState stateFor(int p) const;
  // The state to every connected player whose picture changed, and to `actor` in any case.
  void publish(std::vector<Outgoing>& out, int actor = 0);

  std::string code_;
  RoomTiming timing_;
  MatchOptions asked_;    // as created: people, and computers at their own levels
  MatchOptions options_;  // what the machine plays with: a computer in place of those away
  RoomOptions shown_;
  Player players_[kSeats + 1];
  int playerCount_ = 0;
  Match match_;
  SeededDraws draws_;
  bool started_ = false;
  bool restored_ = false;
  int challenger_ = 0;  // the player whose challenge opened the panel
  std::int64_t emptySince_ = 0;
  bool dirty_ = true;
  std::uint64_t version_ = 0;
  const std::vector<std::string>* servers_ = nullptr;
  // What this change made: events for everyone, a hint for each player.
  std::vector<PublicEvent> events_;
  std::optional<std::string> hints_[kSeats + 1];
  std::string lastSent_[kSeats + 1];
};

}  // namespace wc::online
