#pragma once
// This copy of the game's place in an online room: the connection to the match server
// (through the engine's link), the room's code, the seat's token (kept in the store so a
// dropped connection comes back to the same seat, by itself), the room's options and the
// states the server sent that the game has not shown yet. The online screen and the match
// scene share it; it lasts from screen to screen.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/Match.h"
#include "online/Protocol.h"

namespace wc {

// What the online screen says of the session, in English as the game writes it.
namespace onlinewords {
inline constexpr const char* kConnecting = "Connecting to the match server...";
inline constexpr const char* kWaiting = "Waiting for the other players";
inline constexpr const char* kWaitingFor = "Waiting for Player %s";  // the players' numbers
// The session's own problems; a problem the server names comes in its words.
inline constexpr const char* kCannotPlay = "This copy of the game cannot play online";
inline constexpr const char* kUnreachable = "The match server cannot be reached";
// Every one shown whole, for the check that each is translated.
inline constexpr const char* kAll[] = {kConnecting, kWaiting, kCannotPlay, kUnreachable};
}  // namespace onlinewords

class OnlineSession {
 public:
  enum class Stage : std::uint8_t {
    Idle,        // in no room
    Connecting,  // asking for a room (create or join) or coming back to one
    Waiting,     // seated; the match starts when every person has joined
    Playing,     // the match is under way (or over)
    Failed,      // refused or unreachable: `problem` says why
  };

  // A new room with the options screens' choices: each player a person (mind 0) or a
  // computer at its level.
  void create(const MatchOptions& o);
  void join(const std::string& code);
  // Back to the seat kept in the store, if there is one; false when none is.
  bool rejoinKept();
  // Leaves the room for good: the computer plays on for this player.
  void leave();
  void send(const online::ClientMessage& m);

  // Takes what the link brought; true if anything changed. A connection lost while in a room
  // is tried again after a while (`retryAt`), with the token.
  bool poll(std::int64_t now);
  std::optional<std::int64_t> retryAt() const { return retryAt_; }

  Stage stage() const { return stage_; }
  const std::string& problem() const { return problem_; }
  const std::string& room() const { return room_; }
  int player() const { return player_; }
  const online::RoomOptions& roomOptions() const { return options_; }
  // Whether the connection is down and being tried again.
  bool reconnecting() const { return retryAt_.has_value(); }
  std::string shareUrl() const;
  // States not yet shown, oldest first; the match scene takes them.
  std::deque<online::PublicState> states;
  std::optional<online::PublicState> latest;
  // What the server refused in the match (a touch out of turn, a challenge too late), by code.
  std::deque<online::Refusal> refusals;
  // The options screens are choosing for a new room, not for a match at this table.
  bool choosing = false;
  // A code to join as the online screen opens (the page's address named one).
  std::string joinOnOpen;

  // The seat kept in the store: the room, the token and the player.
  static void keepSeat(const std::string& room, const std::string& token, int player);
  static void forgetSeat();
  struct Kept {
    std::string room, token;
    int player = 0;
  };
  static std::optional<Kept> keptSeat();

 private:
  void connect(const online::ClientMessage& first);
  void lost(std::int64_t now, const std::string& why);
  // Where to try next after the connection went: the process it was on, this copy's own
  // server, then every other process the room's server named, in turn.
  std::string retryUrl() const;

  Stage stage_ = Stage::Idle;
  std::string problem_;
  std::string room_, token_;
  int player_ = 0;
  online::RoomOptions options_;
  std::optional<online::ClientMessage> first_;   // what to send as the connection opens
  std::optional<online::ClientMessage> asking_;  // what was sent first on this connection
  std::string url_;                              // the server this connection is to
  std::vector<std::string> servers_;             // the other processes sharing the room
  int hops_ = 0;                                 // "moved" answers followed in a row
  std::optional<std::int64_t> retryAt_;
  int retries_ = 0;
  bool open_ = false;
  bool rejoining_ = false;
};

}  // namespace wc
