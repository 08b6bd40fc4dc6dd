#pragma once
// The match server's protocol: JSON text messages, one object each, with a "type". This is
// the one place that reads and writes them, for the server, the game's clients, the load
// test and the tests alike (docs/online.md describes every field). Reading never throws and
// never trusts a field: what does not fit is a refusal with a code and a message.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoardRules.h"

namespace wc::online {

// Limits that keep a server up, and what the protocol accepts.
inline constexpr std::size_t kMaxMessageBytes = 4096;
inline constexpr int kMaxMessagesPerSecond = 30;
inline constexpr std::size_t kMaxRooms = 10000;
inline constexpr int kCodeLength = 5;
// A room code's letters: no 0 or O, no 1, I or L, which read alike.
inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr int kTokenHexDigits = 32;  // 128 random bits
// The levels a computer player may be asked for; the top one plays as the strongest there is.
inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 4;

// A refusal, sent as {"type":"error","code":…,"message":…}.
struct Refusal {
  std::string code;
  std::string message;
};

// Who plays a player's seats: a person, or the computer at a level.
struct PlayerChoice {
  bool person = true;
  int level = 0;  // 1 to 4 for a computer
};

// What a client sends.
struct ClientMessage {
  enum class Kind : std::uint8_t { Create, Join, Rejoin, Touch, Challenge, Pick, Confirm, Cancel, Leave } kind{};
  // create: the options screens' choices, the players by number, and (optional) each player
  // row's colour index as the players screen steps them
  int cups = 3;  // 3 or 6
  int layout = 1;
  std::vector<PlayerChoice> players{};
  std::vector<int> colours{};  // empty, or four indices
  // join and rejoin
  std::string room{};
  std::string token{};
  // touch, pick
  Cell cell{};
  int option = 0;
};

// Exactly one of the two is set.
struct ParsedClient {
  std::optional<ClientMessage> message;
  Refusal refusal;
};
ParsedClient parseClient(std::string_view text);
std::string write(const ClientMessage& m);

// ------------------------------------------------------------------ what the server sends

// The match's options as every client of a room needs them to draw it.
struct RoomOptions {
  int cups = 3;
  int layout = 1;
  int minds[kSeats + 1] = {};    // [player]: 0 a person, else the computer's level as asked
  int colours[kSeats + 1] = {};  // [player row]: the colour index
};

struct PublicMove {
  Cell from;
  Cell to;
  std::vector<Cell> path;
  int mover = 0;
};

// The challenge panel as everyone at the table sees it, with what is open to this client.
struct PublicPanel {
  int mover = 0;
  bool byComputer = false;
  int optionSeat[3] = {};
  bool openToYou[3] = {};  // options this client may pick (it opened the panel)
  int picked = 0;
  bool choices = false;  // the options, confirm and cancel are shown
  bool yours = false;    // this client opened it: it confirms or cancels
  // The owner's swatch: nothing, a player's colour (the flicker) or a seat's (the verdict).
  enum class Owner : std::uint8_t { Hidden, Player, Seat } owner = Owner::Hidden;
  int ownerWho = 0;
  bool ownerText = false;
  bool loserText = false;
  bool calledOff = false;
};

// What happened once, for the client to show: a sound, a vibration, a cup travelling (a
// goal move puts a disc in seat `disc`'s colour on it), a move taken back, the trace.
struct PublicEvent {
  enum class Kind : std::uint8_t { Sound, Vibrate, Moved, TakenBack, TraceShown, TraceCleared } kind{};
  std::string name{};  // Sound
  Cell from{}, to{};
  std::vector<Cell> path{};
  int mover = 0;
  bool goal = false;
  int disc = 0;
  bool discsGone = false;
};

// A room's match as one client may see it: the public picture only.
struct PublicState {
  bool started = false;
  std::vector<int> waiting;          // person players not joined yet
  std::vector<int> away;             // person players whose connection is gone
  std::array<std::string, 8> board;  // row y = 0 first, x = 0 to 7 in each
  int toMove = 0;
  std::string phase;
  std::string status;
  std::optional<std::string> hint;
  std::optional<int> countdown;
  std::optional<PublicMove> lastMove;
  std::optional<Cell> selected;
  std::vector<Cell> targets;
  std::optional<PublicPanel> panel;
  bool over = false;
  std::optional<int> winner;  // when over: the winner's player number, none for no winner
  bool challenge = false;     // "Button challenge" is there for this client
  bool endButtons = false;
  int player = 0;  // you
  std::vector<int> seats;
  std::vector<PublicEvent> events;
};

// The longest server address a message carries, and how many of them.
inline constexpr std::size_t kMaxUrlLength = 200;
inline constexpr std::size_t kMaxServers = 16;
// Whether `url` is a WebSocket address a client may be sent to: ws:// or wss://, short,
// printable, with no spaces.
bool serverUrl(std::string_view url);

struct ServerMessage {
  enum class Kind : std::uint8_t { Joined, State, Error, Moved } kind{};
  // joined
  std::string room{};
  int player = 0;
  std::string token{};
  RoomOptions options{};
  // joined: the other match servers that share this room (a client tries them when its own
  // goes); moved: `url` is where the room lives
  std::vector<std::string> servers{};
  std::string url{};
  // state
  PublicState state{};
  // error
  Refusal error{};
};

std::string write(const ServerMessage& m);
// A server message as a client reads it; none for anything that is not one.
std::optional<ServerMessage> parseServer(std::string_view text);

// Board characters.
inline constexpr char kCornerChar = '#', kEmptyChar = '.', kHiddenChar = 'o';

}  // namespace wc::online
