/*
 * Runs one room's match: it seats persons by token, passes their moves to the turn machine, lets a
 * computer stand in for whoever is away, and writes the room as text that `restore` can rebuild.
 * What the machine answers goes through `take`, which gathers events and hints until `publish`
 * sends each connected player a state and clears them. The machine plays by `options_`, which
 * `computeOptions` derives from `asked_` and which has to be derived again whenever
 * `computerPlays` changes. A match starts once every person has joined; from then on `advance` has
 * to be called as time passes, and `nextDue` says when.
 */
#include "online/Room.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>

#include "core/MatchRules.h"
#include "core/Phases.h"
#include "core/PlayerColours.h"
#include "core/Seats.h"
#include "online/PublicView.h"
#include "online/Tokens.h"
#include "platform/Decimal.h"

namespace wc::online {

namespace {
// The strongest level the computer player has: a level asked for above it plays as it.
constexpr int kStrongestLevel = kExpert;
// The level that plays for a person who is away.
constexpr int kStandInLevel = 2;  // Normal
constexpr const char* kWaitingText = "Waiting for players";

std::string playerName(int p) { return "Player " + decimal(p); }
}  // namespace

// Gives 0 to 99. The sum wraps at 64 bits by design, and `state_` is all that carries over from
// draw to draw, so a record that keeps it lets a restored room go on with the same sequence.
int SeededDraws::draw() {
  // SplitMix64: a small, well-mixed generator; a room's draws follow from its seed alone.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<int>(z % 100);
}

// The constructor checks none of this, so it is to be asked before a room is made. Colours may be
// left out altogether, but when given there must be one for each of the `kSeats` rows, since the
// constructor reads them all.
std::optional<Refusal> Room::refusal(const ClientMessage& create) {
  const bool any =
      std::any_of(create.players.begin(), create.players.end(), [](const PlayerChoice& p) { return p.person; });
  if (!any) return Refusal{"malformed", "a room needs a person among its players"};
  if (!create.colours.empty()) {
    // In layout 1 just the first two rows are compared: a later row may repeat one of their
    // colours without harm to the request. The other layouts compare all four, even where two
    // players share them.
    const int rows = create.layout == 1 ? 2 : 4;
    for (int a = 0; a < rows; ++a)
      for (int b = a + 1; b < rows; ++b)
        if (create.colours[a] == create.colours[b]) return Refusal{"malformed", "two players in one colour"};
  }
  return std::nullopt;
}

// `seed` becomes the draws' state as it is, which is how `restore` continues a saved sequence. A
// match handed in through `startFrom` is kept for `startIfReady` to resume instead of beginning a
// new one.
Room::Room(std::string code, const ClientMessage& create, std::uint64_t seed, RoomTiming timing, std::int64_t now,
           std::optional<Match> startFrom)
    : code_(std::move(code)), timing_(timing), draws_(seed) {
  asked_.cups = create.cups == 6 ? CupCount::Six : CupCount::Three;
  asked_.layout = static_cast<MatchLayout>(create.layout);
  shown_.cups = create.cups;
  shown_.layout = create.layout;
  playerCount_ = static_cast<int>(create.players.size());
  for (int p = 1; p <= playerCount_; ++p) {
    players_[p].choice = create.players[static_cast<std::size_t>(p - 1)];
    shown_.minds[p] = players_[p].choice.person ? kHuman : players_[p].choice.level;
  }
  for (int p = 1; p <= kSeats; ++p) {
    int index = create.colours.empty() ? playercolours::firstColourIndex(asked_.layout, p)
                                       : create.colours[static_cast<std::size_t>(p - 1)];
    if (index < 0) index = p;  // a row the layout does not use keeps a colour of its own
    asked_.colourIndex[p] = index;
    asked_.colour[p] = playercolours::tableColor(p, index);
    shown_.colours[p] = index;
  }
  // Only the machine's level is capped. `shown_`, which goes out in the joined message, keeps the
  // level that was asked for.
  for (int p = 1; p <= playerCount_; ++p)
    asked_.mind[p] = players_[p].choice.person ? kHuman : std::min(players_[p].choice.level, kStrongestLevel);
  // Has to come after `asked_` is filled, which it copies, and before `setOutBoard`, which is
  // given the result.
  computeOptions();
  if (startFrom) {
    match_ = std::move(*startFrom);
    match_.restored = true;
    restored_ = true;
  } else {
    rules::setOutBoard(match_, options_);
  }
  match_.status = kWaitingText;
  emptySince_ = now;
}

// The machine's options: as asked, with a Normal computer for every person it plays for.
void Room::computeOptions() {
  // Starting afresh from `asked_` each time means that a person who returns gets the seat back
  // with no undoing: clearing `computerPlays` and calling this is enough.
  options_ = asked_;
  for (int p = 1; p <= playerCount_; ++p)
    if (players_[p].choice.person && players_[p].computerPlays) options_.mind[p] = kStandInLevel;
  for (int s = 1; s <= kSeats; ++s) options_.seatLevel[s] = seats::seatMind(options_, s);
}

int Room::playerOf(ConnId c) const {
  // Zero means no connection. Without this test it would match the first player who is away or is
  // a computer.
  if (c == 0) return 0;
  for (int p = 1; p <= playerCount_; ++p)
    if (players_[p].connection == c) return p;
  return 0;
}

int Room::persons() const {
  int n = 0;
  for (int p = 1; p <= playerCount_; ++p) n += players_[p].choice.person;
  return n;
}

int Room::connectedPersons() const {
  int n = 0;
  for (int p = 1; p <= playerCount_; ++p) n += players_[p].connection != 0;
  return n;
}

// Asking clears the flag, so a change is reported once: after one change the first call adds 1 to
// `version_` and gives true, and a second call gives false and leaves the version alone.
bool Room::takeDirty() {
  const bool was = dirty_;
  dirty_ = false;
  version_ += was;
  return was;
}

std::vector<ConnId> Room::connections() const {
  std::vector<ConnId> all;
  for (int p = 1; p <= playerCount_; ++p)
    if (players_[p].connection != 0) all.push_back(players_[p].connection);
  return all;
}

// Sends to the connection held in the player's entry, so `join` and `rejoin` set that before they
// call it.
void Room::joinedMessage(int p, const std::string& token, std::vector<Outgoing>& out) const {
  ServerMessage m{ServerMessage::Kind::Joined};
  m.room = code_;
  m.player = p;
  m.token = token;
  m.options = shown_;
  if (servers_) m.servers = *servers_;
  out.push_back({players_[p].connection, write(m)});
}

// Takes the lowest person's seat that nobody has joined. With player 1 joined, player 2 a computer
// and player 3 a person not yet here, the newcomer becomes player 3. `joined` stays set after a
// leave, so a seat once given is not given to a newcomer.
std::optional<Refusal> Room::join(ConnId c, std::int64_t now, std::vector<Outgoing>& out) {
  int p = 1;
  while (p <= playerCount_ && (!players_[p].choice.person || players_[p].joined)) ++p;
  if (p > playerCount_) return Refusal{"room_full", "every person's seat in this room is taken"};
  Player& pl = players_[p];
  const std::string token = tokens::newToken();
  // The room keeps only the digest; the token itself goes out in the joined message and is not in
  // the record.
  pl.tokenDigest = tokens::digest(token);
  pl.joined = true;
  pl.connection = c;
  dirty_ = true;
  joinedMessage(p, token, out);
  // Before `publish`, so the last person to join brings everyone the started match at once and not
  // another waiting state.
  startIfReady(now, out);
  publish(out, p);
  return std::nullopt;
}

// Works before the match starts as well as during it. Someone who left is passed over, so the seat
// can't be taken up again with the old token.
std::optional<Refusal> Room::rejoin(ConnId c, const std::string& token, std::int64_t now, std::vector<Outgoing>& out) {
  const std::string d = tokens::digest(token);
  int p = 0;
  for (int q = 1; q <= playerCount_; ++q)
    if (players_[q].joined && !players_[q].left && tokens::same(players_[q].tokenDigest, d)) p = q;
  if (p == 0) return Refusal{"bad_token", "that token opens no seat in this room"};
  Player& pl = players_[p];
  if (pl.connection != 0 && pl.connection != c) {
    ServerMessage bye{ServerMessage::Kind::Error};
    bye.error = {"replaced", "this seat was taken up again by another connection"};
    out.push_back({pl.connection, write(bye), true});
  }
  // From here the old connection belongs to no player, so when it closes later `drop` finds nobody
  // and the person who has just returned isn't marked as away.
  pl.connection = c;
  dirty_ = true;
  joinedMessage(p, token, out);
  if (pl.computerPlays) handBack(p, now);
  publish(out, p);
  return std::nullopt;
}

// Asks whether each person has joined, not whether they are still connected: one who joined and
// then lost the connection does not hold the start up.
void Room::startIfReady(std::int64_t now, std::vector<Outgoing>& out) {
  if (started_) return;
  for (int p = 1; p <= playerCount_; ++p)
    if (players_[p].choice.person && !players_[p].joined) return;
  started_ = true;
  dirty_ = true;
  take(restored_ ? turn::resume(match_, options_, now, draws_) : turn::begin(match_, options_, now, draws_), 0);
}

// `hintsOnlyFor` is a player's number, or 0 to give the hints to all. Events are added to those
// still unsent, as several calls may come before one `publish`.
void Room::take(const turn::Events& events, int hintsOnlyFor) {
  for (const turn::Event& e : events) {
    if (e.kind == turn::Event::Kind::Hint) {
      if (hintsOnlyFor)
        hints_[hintsOnlyFor] = e.text;
      else
        hintAll(e.text);
    } else if (e.kind == turn::Event::Kind::Save) {
      dirty_ = true;
    }
  }
  std::vector<PublicEvent> shown = publicEvents(events);
  events_.insert(events_.end(), shown.begin(), shown.end());
}

// A player has room for one hint, so a later one replaces an earlier one that was not yet sent.
void Room::hintAll(const std::string& text, int except) {
  for (int p = 1; p <= playerCount_; ++p)
    if (p != except) hints_[p] = text;
}

void Room::apply(int p, const turn::Intent& intent, std::int64_t now) {
  const bool touch = intent.kind == turn::Intent::Kind::TouchCell || intent.kind == turn::Intent::Kind::TouchBoard;
  // A hint about a touch concerns only the player who touched; what follows from any other intent
  // is told to everyone.
  take(turn::apply(match_, options_, intent, now, draws_), touch ? p : 0);
  if (!match_.challenge.shown) challenger_ = 0;
}

// Each refusal returns before anything is applied or published, so a refused message leaves the
// match as it was and sends the other players nothing.
std::optional<Refusal> Room::act(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out) {
  using K = ClientMessage::Kind;
  using I = turn::Intent::Kind;
  const int p = playerOf(c);
  if (p == 0) return Refusal{"not_in_room", "join a room first"};
  if (!started_) return Refusal{"not_started", "the match starts when every player has joined"};
  const std::vector<int> mine = seatsOf(options_, p);
  auto ownSeat = [&mine](int seat) { return std::find(mine.begin(), mine.end(), seat) != mine.end(); };
  const bool choosing = match_.phase == Phase::Choosing;
  switch (m.kind) {
    case K::Touch:
      if (!ownSeat(match_.seatToMove)) return Refusal{"not_your_turn", "none of your seats is to move"};
      apply(p, {I::TouchCell, m.cell}, now);
      break;
    case K::Challenge: {
      if (!mayChallenge(options_, match_, p))
        return Refusal{"not_your_option", "none of your seats may challenge this move"};
      if (!match_.challengeOffered) return Refusal{"no_challenge", "there is no move to challenge now"};
      apply(p, {I::Challenge}, now);
      if (match_.phase == Phase::Choosing && match_.challenge.shown && !match_.challenge.byComputer) {
        challenger_ = p;
        // A challenger with one seat to challenge with has it picked at once.
        int only = 0, count = 0;
        // Options count from 1, their arrays from 0. If only the entries at index 1 are open and
        // this player's, `only` is 2 and `count` is 1, and option 2 is picked below. With two such
        // options the player has to send a pick.
        for (int k = 1; k <= 3; ++k)
          if (match_.challenge.openToPerson[k - 1] && ownSeat(match_.challenge.optionSeat[k - 1])) {
            only = k;
            ++count;
          }
        if (count == 1) apply(p, {I::Pick, {}, only}, now);
      }
      break;
    }
    case K::Pick: {
      if (!choosing) return Refusal{"no_panel", "no challenge is being chosen"};
      const int k = m.option;
      if (challenger_ != p || !match_.challenge.openToPerson[k - 1] || !ownSeat(match_.challenge.optionSeat[k - 1]))
        return Refusal{"not_your_option", "that option is not yours to pick"};
      apply(p, {I::Pick, {}, k}, now);
      break;
    }
    case K::Confirm:
    case K::Cancel:
      if (!choosing) return Refusal{"no_panel", "no challenge is being chosen"};
      if (challenger_ != p) return Refusal{"not_your_option", "only the challenger confirms or calls off"};
      apply(p, {m.kind == K::Confirm ? I::Confirm : I::Cancel}, now);
      break;
    default: return Refusal{"malformed", "not a move in a match"};
  }
  // Naming the player as actor gets them a state even when the move changed nothing, so their
  // client has an answer to each accepted message.
  publish(out, p);
  return std::nullopt;
}

// The player's number is looked up before `drop`, which clears the connection it is found by.
// Unlike a drop, leaving also discards the token's digest.
void Room::leave(ConnId c, std::int64_t now, std::vector<Outgoing>& out) {
  const int p = playerOf(c);
  if (p == 0) return;
  drop(c, now, out);
  Player& pl = players_[p];
  pl.left = true;
  pl.tokenDigest.clear();
  // One who leaves before the start is not replaced here; `advance` does it once the match runs
  // and `awayTakeover` has passed since they went.
  if (started_ && !pl.computerPlays) takeOver(p, now);
  publish(out);
}

// The seat and its token stay, so the person may rejoin. `awaySince` starts the wait after which
// `advance` puts a computer in.
void Room::drop(ConnId c, std::int64_t now, std::vector<Outgoing>& out) {
  const int p = playerOf(c);
  if (p == 0) return;
  Player& pl = players_[p];
  pl.connection = 0;
  pl.awaySince = now;
  dirty_ = true;
  // A panel the player was choosing in closes as a cancel would close it.
  if (challenger_ == p && match_.phase == Phase::Choosing) apply(0, {turn::Intent::Kind::Cancel}, now);
  if (connectedPersons() == 0) emptySince_ = now;
  publish(out);
}

// The options are derived before the turn is restarted, because `restartWaitingTurn` reads from
// them who plays the seat to move.
void Room::takeOver(int p, std::int64_t now) {
  players_[p].computerPlays = true;
  dirty_ = true;
  computeOptions();
  hintAll("The computer plays for " + playerName(p), p);
  restartWaitingTurn(now);
}

// Sets no `dirty_`, since `rejoin` has done so. The turn isn't restarted either: the machine meets
// the changed options at its next call.
void Room::handBack(int p, std::int64_t now) {
  players_[p].computerPlays = false;
  computeOptions();
  hintAll(playerName(p) + " is back", p);
}

// A match waiting for a person's move would go on waiting after a computer took that seat;
// resuming lets the machine start the turn again under the new options. If the seat to move is
// still a person's, nothing is disturbed.
void Room::restartWaitingTurn(std::int64_t now) {
  if (!started_ || match_.won || match_.noWinner || match_.phase != Phase::PersonToMove) return;
  if (!seats::playedByComputer(options_, match_.seatToMove, seats::Reading::PlayerMind)) return;
  take(turn::resume(match_, options_, now, draws_), 0);
}

void Room::advance(std::int64_t now, std::vector<Outgoing>& out) {
  if (started_ && !match_.won && !match_.noWinner)
    for (int p = 1; p <= playerCount_; ++p) {
      const Player& pl = players_[p];
      if (pl.choice.person && pl.joined && pl.connection == 0 && !pl.computerPlays &&
          now - pl.awaySince >= timing_.awayTakeover)
        takeOver(p, now);
    }
  if (started_) {
    // Copies of the three values, not references, so they can be compared with what the machine
    // leaves behind.
    const auto before = std::make_tuple(match_.phase, match_.step, match_.timeline);
    take(turn::advance(match_, options_, now, draws_), 0);
    if (!match_.challenge.shown) challenger_ = 0;
    // Every step of the turn reaches the store, not only the saves the machine asks for.
    if (std::make_tuple(match_.phase, match_.step, match_.timeline) != before) dirty_ = true;
  }
  publish(out);
}

// The earliest of the machine's own next step, a takeover and the closing of an empty room;
// nothing when none is pending. The times agree with the `>=` tests elsewhere: away since 1000
// with a wait of 500 is due at 1500, and `advance` called at 1500 takes over at once.
std::optional<std::int64_t> Room::nextDue() const {
  std::optional<std::int64_t> due;
  auto consider = [&due](std::int64_t t) {
    if (!due || t < *due) due = t;
  };
  if (started_) {
    if (auto d = turn::nextDue(match_)) consider(*d);
    if (!match_.won && !match_.noWinner)
      for (int p = 1; p <= playerCount_; ++p) {
        const Player& pl = players_[p];
        if (pl.choice.person && pl.joined && pl.connection == 0 && !pl.computerPlays)
          consider(pl.awaySince + timing_.awayTakeover);
      }
  }
  if (connectedPersons() == 0) consider(emptySince_ + timing_.closeEmpty);
  return due;
}

bool Room::closed(std::int64_t now) const { return connectedPersons() == 0 && now - emptySince_ >= timing_.closeEmpty; }

PublicState Room::stateFor(int p) const {
  PublicState s;
  if (started_) {
    ViewOf view;
    view.player = p;
    view.challenger = challenger_;
    const int waitingOn = seats::playerNumber(match_.seatToMove, options_.layout);
    // Said only while the match really waits for the absent person; once a computer plays for them
    // the usual status returns. `isSeat` comes first because the number then indexes `players_`.
    if (match_.phase == Phase::PersonToMove && isSeat(waitingOn) && players_[waitingOn].choice.person &&
        players_[waitingOn].connection == 0 && !players_[waitingOn].computerPlays)
      view.status = playerName(waitingOn) + " is away";
    s = publicState(options_, match_, view);
  } else {
    s.board = publicBoard(match_.board);
    s.phase = "waiting";
    s.status = kWaitingText;
    s.player = p;
    s.seats = seatsOf(options_, p);
  }
  // `away` also holds those who left and those a computer plays for, as they joined and have no
  // connection.
  for (int q = 1; q <= playerCount_; ++q) {
    const Player& pl = players_[q];
    if (!pl.choice.person) continue;
    if (!pl.joined)
      s.waiting.push_back(q);
    else if (pl.connection == 0)
      s.away.push_back(q);
  }
  return s;
}

// `actor` is sent a state in any case; the others only when their state changed or there is an
// event or hint for them.
void Room::publish(std::vector<Outgoing>& out, int actor) {
  ServerMessage m{ServerMessage::Kind::State};
  for (int p = 1; p <= playerCount_; ++p) {
    Player& pl = players_[p];
    if (pl.connection == 0) {
      // Hints are not saved up for someone away: on return they get the present state, not old
      // messages.
      hints_[p].reset();
      continue;
    }
    m.state = stateFor(p);
    std::string core = write(m);
    const bool changed = core != lastSent_[p];
    if (!changed && p != actor && events_.empty() && !hints_[p]) continue;
    // Kept without events and hints, which are told once. Were they included, the next call would
    // see a difference when they were gone and send the same state again.
    lastSent_[p] = core;
    if (!events_.empty() || hints_[p]) {
      m.state.events = events_;
      m.state.hint = hints_[p];
      core = write(m);
    }
    hints_[p].reset();
    out.push_back({pl.connection, std::move(core)});
  }
  // Only after the loop, since every connected player gets the same events.
  events_.clear();
}

namespace {
constexpr std::string_view kRecordMagic = "whosecup room 1\n";

// A status text on one line: its line breaks as '|', which no status holds.
std::string oneLine(std::string t) {
  std::replace(t.begin(), t.end(), '\n', '|');
  return t;
}

// The record's lines before the match, read a word at a time.
class Words {
 public:
  // Holds a view and no copy, so the text has to outlive it.
  explicit Words(std::string_view line) : rest_(line) {}
  // From "12 ab" it gives "12" and leaves "ab"; then "ab", leaving nothing; after that, empty
  // words. The `min` calls keep the last word, which has no space after it, from running past the
  // end.
  std::string_view word() {
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view w = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return w;
  }
  template <class T>
  bool number(T& out, T lo, T hi) {
    // The whole word must be the number: "12x" fails because reading stops before the x, and a
    // value too large for the type fails through `ec`. On failure `out` is untouched, but the word
    // is used up.
    const std::string_view w = word();
    T v{};
    auto [at, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc{} || at != w.data() + w.size() || w.empty() || v < lo || v > hi) return false;
    out = v;
    return true;
  }
  bool flag(bool& out) {
    int v = 0;
    if (!number(v, 0, 1)) return false;
    out = v == 1;
    return true;
  }
  std::string_view rest() const { return rest_; }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};
}  // namespace

// `restore` reads these lines in this same order, so a change here needs the same change there.
std::string Room::record(std::int64_t now) const {
  std::string r(kRecordMagic);
  r += "code " + code_ + "\ntable " + decimal(shown_.cups) + " " + decimal(shown_.layout);
  for (int p = 1; p <= kSeats; ++p) r += " " + decimal(shown_.colours[p]);
  r += "\nstarted " + decimal(started_) + "\n";
  for (int p = 1; p <= playerCount_; ++p) {
    const Player& pl = players_[p];
    // Times are kept as lengths, because the process that restores the room may have another
    // clock. Away since 2000 at 5000 is written as 3000, and read at 100 it becomes -2900, still
    // 3000 ago. -1 means connected, and the `max` keeps an absence from ever looking like it.
    const std::int64_t away = pl.connection != 0 ? -1 : std::max<std::int64_t>(0, now - pl.awaySince);
    r += "player " + decimal(p) + " " + (pl.choice.person ? "person" : "computer") + " " + decimal(pl.choice.level) +
         " " + decimal(pl.joined) + " " + decimal(pl.left) + " " + decimal(pl.computerPlays) + " " +
         std::to_string(away) + " " + (pl.tokenDigest.empty() ? "-" : pl.tokenDigest) + "\n";
  }
  r += "draws " + std::to_string(draws_.state()) + "\n";
  r += "empty " + std::to_string(connectedPersons() == 0 ? std::max<std::int64_t>(0, now - emptySince_) : -1) + "\n";
  // A finished match needs no match record: who ended it, the status and the board are enough to
  // show it.
  if (match_.won || match_.noWinner) {
    r += "over " + decimal(match_.won) + " " + decimal(match_.seatToMove) + " " + oneLine(match_.status) + "\nboard";
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) r += " " + decimal(match_.board[x][y]);
    r += "\n";
  } else if (started_) {
    r += matchrecord::write(asked_, match_);
  }
  return r;
}

// Gives null with `why` set unless the whole text passes; no room is made before its lines are
// checked. On success `why` is empty.
std::unique_ptr<Room> Room::restore(const std::string& text, RoomTiming timing, std::int64_t now, std::string& why) {
  why = "damaged";
  if (!std::string_view(text).starts_with(kRecordMagic)) return nullptr;
  std::string_view rest = std::string_view(text).substr(kRecordMagic.size());
  // Moves past a line only if its keyword matches. That lets "over" be tried below and, if it
  // isn't there, leaves the text whole for the match record.
  auto line = [&rest](std::string_view keyword) -> std::optional<Words> {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    Words w(rest.substr(0, end));
    if (w.word() != keyword) return std::nullopt;
    rest.remove_prefix(end + 1);
    return w;
  };
  auto codeLine = line("code");
  if (!codeLine) return nullptr;
  const std::string code = tokens::normalCode(codeLine->word());
  auto table = line("table");
  ClientMessage create{ClientMessage::Kind::Create};
  if (code.empty() || !table || !table->number(create.cups, 3, 6) || !table->number(create.layout, 1, 3) ||
      (create.cups != 3 && create.cups != 6))
    return nullptr;
  for (int p = 1; p <= kSeats; ++p) {
    int c = 0;
    if (!table->number(c, 0, 12)) return nullptr;
    create.colours.push_back(c);
  }
  auto startedLine = line("started");
  bool started = false;
  if (!startedLine || !startedLine->flag(started)) return nullptr;
  // The record holds no count of players; it follows from the layout.
  const int count = create.layout == 3 ? 4 : 2;
  struct Read {
    bool joined, left, computerPlays;
    std::int64_t away;
    std::string digest;
  } read[kSeats + 1]{};
  for (int p = 1; p <= count; ++p) {
    auto w = line("player");
    int n = 0;
    // With both limits at `p`, the player lines must come complete and in order.
    if (!w || !w->number(n, p, p)) return nullptr;
    const std::string_view kind = w->word();
    PlayerChoice choice{kind == "person", 0};
    if ((kind != "person" && kind != "computer") || !w->number(choice.level, 0, kMaxLevel) ||
        (!choice.person && choice.level < kMinLevel))
      return nullptr;
    Read& r = read[p];
    // The limit of 2^50 keeps the later subtraction from `now` well inside 64 bits.
    if (!w->flag(r.joined) || !w->flag(r.left) || !w->flag(r.computerPlays) ||
        !w->number(r.away, std::int64_t{-1}, std::int64_t{1} << 50))
      return nullptr;
    const std::string_view digest = w->word();
    if (digest != "-" && (digest.size() != 40 || digest.find_first_not_of("0123456789abcdef") != std::string::npos))
      return nullptr;
    r.digest = digest == "-" ? "" : std::string(digest);
    if (!w->done()) return nullptr;
    create.players.push_back(choice);
  }
  auto drawsLine = line("draws");
  std::uint64_t drawState = 0;
  if (!drawsLine || !drawsLine->number(drawState, std::uint64_t{0}, ~std::uint64_t{0})) return nullptr;
  auto emptyLine = line("empty");
  std::int64_t emptyFor = 0;
  if (!emptyLine || !emptyLine->number(emptyFor, std::int64_t{-1}, std::int64_t{1} << 50)) return nullptr;
  // The rules for a new room hold for a restored one too.
  if (Room::refusal(create)) return nullptr;

  std::optional<Match> match;
  bool over = false;
  Match finished;
  if (auto o = line("over")) {
    int seat = 0;
    if (!o->flag(finished.won) || !o->number(seat, 1, kSeats)) return nullptr;
    // Only a finished match gets an "over" line, so 0 there means it ended without a winner.
    finished.noWinner = !finished.won;
    finished.seatToMove = seat;
    // The status is last on its line so that it may contain spaces.
    finished.status = std::string(o->rest());
    std::replace(finished.status.begin(), finished.status.end(), '|', '\n');
    auto b = line("board");
    if (!b) return nullptr;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (!b->number(finished.board[x][y], -100, 100)) return nullptr;
    if (!b->done() || !rest.empty()) return nullptr;
    over = true;
  } else if (started) {
    // The match record checks itself; what stands before it is checked above.
    std::string matchWhy;
    auto saved = matchrecord::read(std::string(rest), matchWhy);
    if (!saved) {
      why = matchWhy;
      return nullptr;
    }
    match = std::move(saved->match);
  }
  auto room = std::make_unique<Room>(code, create, drawState, timing, now, std::move(match));
  Room& rm = *room;
  for (int p = 1; p <= count; ++p) {
    Player& pl = rm.players_[p];
    const Read& r = read[p];
    // The connection stays 0, so each person has to rejoin with their token.
    pl.joined = r.joined && pl.choice.person;
    pl.left = r.left;
    pl.computerPlays = r.computerPlays;
    pl.tokenDigest = r.digest;
    // Whoever was connected lost the connection as the process that had the room went.
    pl.awaySince = now - std::max<std::int64_t>(0, r.away);
  }
  // -1, when someone was still connected, counts as empty from now, which gives them the full
  // `closeEmpty` to return.
  rm.emptySince_ = now - std::max<std::int64_t>(0, emptyFor);
  // The constructor derived the options before `computerPlays` was known, and the resume below
  // needs the right ones.
  rm.computeOptions();
  if (over) {
    rm.match_ = std::move(finished);
    rm.match_.phase = Phase::Over;
    rm.match_.step = 1;
    rm.match_.endShown = rm.match_.endButtonsShown = true;
    rm.started_ = true;
  } else if (started) {
    rm.started_ = true;
    // `startIfReady` does nothing for a room already started, so the match is resumed here.
    rm.take(turn::resume(rm.match_, rm.options_, now, rm.draws_), 0);
  }
  // Nobody is connected yet to see what the resume reported, and a later `publish` would show it
  // as new.
  rm.events_.clear();
  // Makes the next `takeDirty` report the restored room as changed.
  rm.dirty_ = true;
  why.clear();
  return room;
}

}  // namespace wc::online
