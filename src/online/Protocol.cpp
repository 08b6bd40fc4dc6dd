/*
 * Converts the online messages between structs and JSON text, in both directions and for both
 * sides. The parse functions check shape and ranges before a value enters a struct, and the two
 * write() functions build the matching JSON. Client text that does not pass gives a Refusal with a
 * code and a message; server text that does not pass gives nullopt. The small field readers turn a
 * missing field and a wrongly typed one into the same empty result, so their callers test once. No
 * state is kept between calls.
 */
#include "online/Protocol.h"

#include <nlohmann/json.hpp>

namespace wc::online {

namespace {

using json = nlohmann::json;

// Client strings never reach a dump as they came: a string that is not UTF-8 is written
// with replacement characters instead of stopping the program.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// A whole number from lo to hi, whatever its JSON spelling; none for anything else
// (a fraction, a huge number, a string, a missing field).
std::optional<int> smallInt(const json* v, int lo, int hi) {
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) {
    // Compared at 64 bits before the cast, so 4294967297 is refused instead of wrapping to 1. The
    // upper bound is cast to unsigned, so hi must not be negative.
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
    const int n = static_cast<int>(u);
    if (n < lo) return std::nullopt;
    return n;
  }
  // The library also answers true here for unsigned values, which is why they are handled first;
  // negative numbers in parsed text arrive here. A number parsed as floating point, such as 3.0,
  // matches neither branch and gives none.
  if (v->is_number_integer()) {
    const auto n = v->get<std::int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<int>(n);
  }
  return std::nullopt;
}

// The result points into o, so it is valid only while o lives unchanged. On a value that is not an
// object find() returns end(), which gives null as well.
const json* field(const json& o, const char* name) {
  auto it = o.find(name);
  return it == o.end() ? nullptr : &*it;
}

// The limit counts bytes, not characters, so a letter outside ASCII uses up more than one.
std::optional<std::string> text(const json* v, std::size_t maxLength) {
  if (!v || !v->is_string()) return std::nullopt;
  const auto& s = v->get_ref<const std::string&>();
  if (s.size() > maxLength) return std::nullopt;
  return s;
}

// Both coordinates must be whole numbers from 0 to 7: [7, 0] is a cell, [8, 0] is none. Code that
// indexes an 8 by 8 board can rely on that range.
std::optional<Cell> cell(const json* v) {
  if (!v || !v->is_array() || v->size() != 2) return std::nullopt;
  const auto x = smallInt(&(*v)[0], 0, 7), y = smallInt(&(*v)[1], 0, 7);
  if (!x || !y) return std::nullopt;
  return Cell{*x, *y};
}

ParsedClient refuse(const char* code, std::string message) { return {std::nullopt, Refusal{code, std::move(message)}}; }

json cellJson(Cell c) { return json::array({c.x, c.y}); }

json cellsJson(const std::vector<Cell>& cells) {
  json a = json::array();
  for (Cell c : cells) a.push_back(cellJson(c));
  return a;
}

// All or nothing: one bad cell refuses the whole list rather than shortening it. The length is
// tested before anything is copied, and an empty array is a valid empty list.
std::optional<std::vector<Cell>> cells(const json* v, std::size_t most) {
  if (!v || !v->is_array() || v->size() > most) return std::nullopt;
  std::vector<Cell> out;
  for (const json& c : *v) {
    auto one = cell(&c);
    if (!one) return std::nullopt;
    out.push_back(*one);
  }
  return out;
}

// Follows the same rule as cells(), with every number held to lo..hi. Callers that need an exact
// count test the size themselves, since only the maximum is checked here.
std::optional<std::vector<int>> ints(const json* v, std::size_t most, int lo, int hi) {
  if (!v || !v->is_array() || v->size() > most) return std::nullopt;
  std::vector<int> out;
  for (const json& n : *v) {
    auto one = smallInt(&n, lo, hi);
    if (!one) return std::nullopt;
    out.push_back(*one);
  }
  return out;
}

// Checks cups, layout, players and then colours, and reports the first one that fails. The message
// is filled as it goes but is returned only when everything passed.
ParsedClient parseCreate(const json& o) {
  ClientMessage m{ClientMessage::Kind::Create};
  const auto cups = smallInt(field(o, "cups"), 3, 6);
  // The range lets 4 and 5 through, so the two allowed values are tested again by name.
  if (!cups || (*cups != 3 && *cups != 6)) return refuse("malformed", "cups must be 3 or 6");
  const auto layout = smallInt(field(o, "layout"), 1, 3);
  if (!layout) return refuse("malformed", "layout must be 1, 2 or 3");
  m.cups = *cups;
  m.layout = *layout;
  const json* players = field(o, "players");
  // Layout 3 lists four players, layouts 1 and 2 list two; any other count is refused.
  const std::size_t want = *layout == 3 ? 4 : 2;
  if (!players || !players->is_array() || players->size() != want)
    return refuse("malformed", want == 4 ? "players must list 4 players" : "players must list 2 players");
  for (const json& p : *players) {
    if (!p.is_object()) return refuse("malformed", "a player must be an object");
    const auto kind = text(field(p, "kind"), 16);
    PlayerChoice choice;
    // This compares an optional with a string: a missing or overlong kind is empty, equals neither
    // word and falls to the refusal below.
    if (kind == "person") {
      choice.person = true;
    } else if (kind == "computer") {
      const auto level = smallInt(field(p, "level"), kMinLevel, kMaxLevel);
      if (!level) return refuse("malformed", "a computer's level must be 1 to 4");
      choice.person = false;
      choice.level = *level;
    } else {
      return refuse("malformed", "a player's kind must be \"person\" or \"computer\"");
    }
    m.players.push_back(choice);
  }
  // Colours may be left out, and m.colours then stays as it was built. If the field is there it
  // must hold four indices whatever the layout, so null or an empty list is refused.
  if (const json* colours = field(o, "colours")) {
    auto list = ints(colours, 4, 0, 12);
    if (!list || list->size() != 4) return refuse("malformed", "colours must list 4 colour indices from 0 to 12");
    m.colours = *list;
  }
  return {m, {}};
}

}  // namespace

// Entry point for text from a client. The size is tested before parsing, so an oversized message
// costs no parsing. After that the type word selects which fields are read; other fields in the
// object are ignored.
ParsedClient parseClient(std::string_view textIn) {
  if (textIn.size() > kMaxMessageBytes) return refuse("too_big", "messages are at most 4096 bytes");
  // The last two arguments mean no callback and no exceptions: bad text comes back as a discarded
  // value, tested next.
  json o = json::parse(textIn.begin(), textIn.end(), nullptr, false);
  if (o.is_discarded()) return refuse("malformed", "not JSON");
  if (!o.is_object()) return refuse("malformed", "a message is one JSON object");
  const auto type = text(field(o, "type"), 16);
  if (!type) return refuse("malformed", "a message needs a \"type\" string");
  using K = ClientMessage::Kind;
  if (*type == "create") return parseCreate(o);
  // Both need a room; only a rejoin needs the token too. Just type and length are checked here, so
  // whether the room exists or the token fits is for the caller to find out.
  if (*type == "join" || *type == "rejoin") {
    ClientMessage m{*type == "join" ? K::Join : K::Rejoin};
    const auto room = text(field(o, "room"), 16);
    if (!room) return refuse("malformed", "a room code is a string");
    m.room = *room;
    if (m.kind == K::Rejoin) {
      const auto token = text(field(o, "token"), 64);
      if (!token) return refuse("malformed", "a token is a string");
      m.token = *token;
    }
    return {m, {}};
  }
  if (*type == "touch") {
    const json* c = field(o, "cell");
    const auto at = cell(c);
    if (!at) {
      // Tells a well-formed pair that lies off the board from something that is no pair of whole
      // numbers: [8, 3] is "bad_cell", while [1.5, 3] and a missing cell are "malformed".
      const bool pair =
          c && c->is_array() && c->size() == 2 && (*c)[0].is_number_integer() && (*c)[1].is_number_integer();
      return refuse(pair ? "bad_cell" : "malformed", pair ? "the cell is off the board" : "a cell is [x, y]");
    }
    ClientMessage m{K::Touch};
    m.cell = *at;
    return {m, {}};
  }
  if (*type == "pick") {
    const auto k = smallInt(field(o, "option"), 1, 3);
    if (!k) return refuse("malformed", "an option is 1, 2 or 3");
    ClientMessage m{K::Pick};
    m.option = *k;
    return {m, {}};
  }
  if (*type == "challenge") return {ClientMessage{K::Challenge}, {}};
  if (*type == "confirm") return {ClientMessage{K::Confirm}, {}};
  if (*type == "cancel") return {ClientMessage{K::Cancel}, {}};
  if (*type == "leave") return {ClientMessage{K::Leave}, {}};
  return refuse("unknown_type", "no message has that type");
}

// The counterpart of parseClient(): type words and field names must stay the same in both. A new
// kind needs a case here and a branch there.
std::string write(const ClientMessage& m) {
  using K = ClientMessage::Kind;
  json o;
  switch (m.kind) {
    case K::Create: {
      o["type"] = "create";
      o["cups"] = m.cups;
      o["layout"] = m.layout;
      json players = json::array();
      // A person is written without a level, which parseCreate() reads only for computers.
      for (const PlayerChoice& p : m.players)
        players.push_back(p.person ? json{{"kind", "person"}} : json{{"kind", "computer"}, {"level", p.level}});
      o["players"] = std::move(players);
      // Left out when empty, because parseCreate() accepts a missing list but refuses an empty
      // one.
      if (!m.colours.empty()) o["colours"] = m.colours;
      break;
    }
    case K::Join:
      o["type"] = "join";
      o["room"] = m.room;
      break;
    case K::Rejoin:
      o["type"] = "rejoin";
      o["room"] = m.room;
      o["token"] = m.token;
      break;
    case K::Touch:
      o["type"] = "touch";
      o["cell"] = cellJson(m.cell);
      break;
    case K::Challenge: o["type"] = "challenge"; break;
    case K::Pick:
      o["type"] = "pick";
      o["option"] = m.option;
      break;
    case K::Confirm: o["type"] = "confirm"; break;
    case K::Cancel: o["type"] = "cancel"; break;
    case K::Leave: o["type"] = "leave"; break;
  }
  return dumped(o);
}

// ------------------------------------------------------------------ server messages

namespace {

// Indexed by the enum's value when writing, and the position found is cast back to the enum when
// reading. The order must therefore follow PublicPanel::Owner.
const char* const kOwnerNames[] = {"hidden", "player", "seat"};
// Tied in the same way to the order of PublicEvent::Kind; inserting a name in the middle would
// shift the meaning of those after it.
const char* const kEventNames[] = {"sound", "vibrate", "moved", "takenBack", "traceShown", "traceCleared"};

json panelJson(const PublicPanel& p) {
  json o;
  o["mover"] = p.mover;
  o["byComputer"] = p.byComputer;
  o["options"] = json::array({p.optionSeat[0], p.optionSeat[1], p.optionSeat[2]});
  o["open"] = json::array({p.openToYou[0], p.openToYou[1], p.openToYou[2]});
  o["picked"] = p.picked;
  o["choices"] = p.choices;
  o["yours"] = p.yours;
  o["owner"] = kOwnerNames[static_cast<int>(p.owner)];
  o["ownerWho"] = p.ownerWho;
  o["ownerText"] = p.ownerText;
  o["loserText"] = p.loserText;
  o["calledOff"] = p.calledOff;
  return o;
}

json eventJson(const PublicEvent& e) {
  json o;
  o["kind"] = kEventNames[static_cast<int>(e.kind)];
  switch (e.kind) {
    case PublicEvent::Kind::Sound: o["name"] = e.name; break;
    case PublicEvent::Kind::Moved:
      o["from"] = cellJson(e.from);
      o["to"] = cellJson(e.to);
      o["path"] = cellsJson(e.path);
      o["mover"] = e.mover;
      o["goal"] = e.goal;
      o["disc"] = e.disc;
      o["discsGone"] = e.discsGone;
      break;
    case PublicEvent::Kind::TakenBack:
      o["from"] = cellJson(e.from);
      o["to"] = cellJson(e.to);
      break;
    // The remaining kinds carry nothing but their name.
    default: break;
  }
  return o;
}

json stateJson(const PublicState& s) {
  json o;
  o["type"] = "state";
  o["started"] = s.started;
  o["waiting"] = s.waiting;
  o["away"] = s.away;
  o["board"] = s.board;
  o["toMove"] = s.toMove;
  o["phase"] = s.phase;
  o["status"] = s.status;
  // An absent value is written as null, so the key is present in every state; the reader takes
  // null as none.
  o["hint"] = s.hint ? json(*s.hint) : json(nullptr);
  o["countdown"] = s.countdown ? json(*s.countdown) : json(nullptr);
  if (s.lastMove) {
    // The library turns a brace list of pairs that each start with a string into an object.
    o["lastMove"] = {{"from", cellJson(s.lastMove->from)},
                     {"to", cellJson(s.lastMove->to)},
                     {"path", cellsJson(s.lastMove->path)},
                     {"mover", s.lastMove->mover}};
  } else {
    o["lastMove"] = nullptr;
  }
  o["selected"] = s.selected ? cellJson(*s.selected) : json(nullptr);
  o["targets"] = cellsJson(s.targets);
  o["panel"] = s.panel ? panelJson(*s.panel) : json(nullptr);
  // Two levels of null keep two cases apart: null means the match goes on, {"winner": null} that
  // it ended without a winner, and {"winner": 2} that 2 won.
  o["over"] = s.over ? json{{"winner", s.winner ? json(*s.winner) : json(nullptr)}} : json(nullptr);
  o["challenge"] = s.challenge;
  o["endButtons"] = s.endButtons;
  o["you"] = {{"player", s.player}, {"seats", s.seats}};
  json events = json::array();
  for (const PublicEvent& e : s.events) events.push_back(eventJson(e));
  o["events"] = std::move(events);
  return o;
}

// Missing or not a boolean reads as false, so a flag can never make a message fail.
bool flag(const json& o, const char* name) {
  const json* v = field(o, name);
  return v && v->is_boolean() && v->get<bool>();
}

// A missing, mistyped or out-of-range number becomes 0, whatever lo is. Use it only where 0 may
// stand for "none"; fields that must be valid go through smallInt() and a test.
int number(const json& o, const char* name, int lo, int hi) { return smallInt(field(o, name), lo, hi).value_or(0); }

template <std::size_t N>
int indexOf(const char* const (&names)[N], const std::optional<std::string>& name) {
  // A missing name and an unknown one both give -1, which callers must test before casting to the
  // enum.
  if (!name) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (*name == names[i]) return static_cast<int>(i);
  return -1;
}

// The options, the open list and the owner are required; a flag or number that cannot be read
// falls back to false or 0.
std::optional<PublicPanel> readPanel(const json& o) {
  if (!o.is_object()) return std::nullopt;
  PublicPanel p;
  p.mover = number(o, "mover", 0, kSeats);
  p.byComputer = flag(o, "byComputer");
  const auto options = ints(field(o, "options"), 3, 0, kSeats);
  const json* open = field(o, "open");
  if (!options || options->size() != 3 || !open || !open->is_array() || open->size() != 3) return std::nullopt;
  for (int k = 0; k < 3; ++k) {
    p.optionSeat[k] = (*options)[k];
    // An entry that is not a boolean counts as not open, instead of refusing the panel.
    p.openToYou[k] = (*open)[k].is_boolean() && (*open)[k].get<bool>();
  }
  p.picked = number(o, "picked", 0, 3);
  p.choices = flag(o, "choices");
  p.yours = flag(o, "yours");
  const int owner = indexOf(kOwnerNames, text(field(o, "owner"), 16));
  if (owner < 0) return std::nullopt;
  p.owner = static_cast<PublicPanel::Owner>(owner);
  p.ownerWho = number(o, "ownerWho", 0, kSeats);
  p.ownerText = flag(o, "ownerText");
  p.loserText = flag(o, "loserText");
  p.calledOff = flag(o, "calledOff");
  return p;
}

std::optional<PublicEvent> readEvent(const json& o) {
  if (!o.is_object()) return std::nullopt;
  const int kind = indexOf(kEventNames, text(field(o, "kind"), 16));
  // An unknown kind is an error, not skipped, and readState() then refuses the whole state. The
  // reading side must know a new kind before the writing side sends it.
  if (kind < 0) return std::nullopt;
  PublicEvent e{static_cast<PublicEvent::Kind>(kind)};
  switch (e.kind) {
    case PublicEvent::Kind::Sound: {
      auto name = text(field(o, "name"), 32);
      if (!name) return std::nullopt;
      e.name = *name;
      break;
    }
    case PublicEvent::Kind::Moved: {
      auto from = cell(field(o, "from")), to = cell(field(o, "to"));
      // Up to 64 cells, as many as an 8 by 8 board has.
      auto path = cells(field(o, "path"), 64);
      if (!from || !to || !path) return std::nullopt;
      e.from = *from;
      e.to = *to;
      e.path = *path;
      e.mover = number(o, "mover", 0, kSeats);
      e.goal = flag(o, "goal");
      e.disc = number(o, "disc", 0, kSeats);
      e.discsGone = flag(o, "discsGone");
      break;
    }
    case PublicEvent::Kind::TakenBack: {
      auto from = cell(field(o, "from")), to = cell(field(o, "to"));
      if (!from || !to) return std::nullopt;
      e.from = *from;
      e.to = *to;
      break;
    }
    default: break;
  }
  return e;
}

// Reads a full state or nothing. The board, waiting, away, status, targets, you with its seats,
// and the events are required. Flags and plain numbers fall back to false or 0, the phase to an
// empty string, and the hint, countdown and selected cell to none.
std::optional<PublicState> readState(const json& o) {
  PublicState s;
  s.started = flag(o, "started");
  const json* board = field(o, "board");
  if (!board || !board->is_array() || board->size() != 8) return std::nullopt;
  for (int y = 0; y < 8; ++y) {
    // The outer index is y, and each row must be exactly 8 bytes, so s.board[y][x] can be read for
    // x from 0 to 7. Which characters a row holds is not checked.
    auto row = text(&(*board)[y], 8);
    if (!row || row->size() != 8) return std::nullopt;
    s.board[y] = *row;
  }
  auto waiting = ints(field(o, "waiting"), kSeats, 1, kSeats), away = ints(field(o, "away"), kSeats, 1, kSeats);
  if (!waiting || !away) return std::nullopt;
  s.waiting = *waiting;
  s.away = *away;
  s.toMove = number(o, "toMove", 0, kSeats);
  s.phase = text(field(o, "phase"), 32).value_or("");
  auto status = text(field(o, "status"), 200);
  if (!status) return std::nullopt;
  s.status = *status;
  s.hint = text(field(o, "hint"), 200);
  s.countdown = smallInt(field(o, "countdown"), 1, 4);
  // Null or any other non-object means no last move, but an object with a bad cell or path refuses
  // the state.
  if (const json* lm = field(o, "lastMove"); lm && lm->is_object()) {
    auto from = cell(field(*lm, "from")), to = cell(field(*lm, "to"));
    auto path = cells(field(*lm, "path"), 64);
    if (!from || !to || !path) return std::nullopt;
    s.lastMove = PublicMove{*from, *to, *path, number(*lm, "mover", 0, kSeats)};
  }
  s.selected = cell(field(o, "selected"));
  auto targets = cells(field(o, "targets"), 64);
  if (!targets) return std::nullopt;
  s.targets = *targets;
  // Stricter than lastMove: any value but null must be a readable panel, so a number or a string
  // here refuses the state.
  if (const json* p = field(o, "panel"); p && !p->is_null()) {
    s.panel = readPanel(*p);
    if (!s.panel) return std::nullopt;
  }
  if (const json* over = field(o, "over"); over && over->is_object()) {
    // The object's presence alone ends the match; a null or unreadable winner leaves s.winner
    // empty.
    s.over = true;
    s.winner = smallInt(field(*over, "winner"), 1, kSeats);
  }
  s.challenge = flag(o, "challenge");
  s.endButtons = flag(o, "endButtons");
  const json* you = field(o, "you");
  if (!you || !you->is_object()) return std::nullopt;
  s.player = number(*you, "player", 0, kSeats);
  auto seats = ints(field(*you, "seats"), kSeats, 1, kSeats);
  if (!seats) return std::nullopt;
  s.seats = *seats;
  const json* events = field(o, "events");
  // The count is limited before the loop, so an overlong list is refused without reading its
  // events.
  if (!events || !events->is_array() || events->size() > 256) return std::nullopt;
  for (const json& e : *events) {
    auto one = readEvent(e);
    if (!one) return std::nullopt;
    s.events.push_back(std::move(*one));
  }
  return s;
}

}  // namespace

bool serverUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength || !(url.starts_with("ws://") || url.starts_with("wss://"))) return false;
  // Only visible ASCII passes. Bytes from 128 up fail one of the two tests whether char is signed
  // or not.
  for (char c : url)
    if (c <= ' ' || c > '~') return false;
  return url.size() > 6;
}

std::string write(const ServerMessage& m) {
  json o;
  switch (m.kind) {
    case ServerMessage::Kind::Joined: {
      o["type"] = "joined";
      o["room"] = m.room;
      o["player"] = m.player;
      o["token"] = m.token;
      json minds = json::array(), colours = json::array();
      // The struct's arrays count seats from 1 and the JSON arrays from 0: minds[1] is written at
      // index 0. parseServer() shifts back by the same one.
      for (int p = 1; p <= kSeats; ++p) {
        minds.push_back(m.options.minds[p]);
        colours.push_back(m.options.colours[p]);
      }
      o["options"] = {{"cups", m.options.cups}, {"layout", m.options.layout}, {"minds", minds}, {"colours", colours}};
      // Written only when there are addresses; the reader leaves its list empty if the field is
      // missing.
      if (!m.servers.empty()) o["servers"] = m.servers;
      break;
    }
    case ServerMessage::Kind::Moved:
      o["type"] = "moved";
      o["url"] = m.url;
      break;
    // stateJson() sets the type field too, so it replaces the whole object.
    case ServerMessage::Kind::State: o = stateJson(m.state); break;
    case ServerMessage::Kind::Error:
      o["type"] = "error";
      o["code"] = m.error.code;
      o["message"] = m.error.message;
      break;
  }
  return dumped(o);
}

// Entry point for text from the server. It gives nullopt for bad JSON, an unknown type or an
// unreadable required field, without saying which.
std::optional<ServerMessage> parseServer(std::string_view textIn) {
  json o = json::parse(textIn.begin(), textIn.end(), nullptr, false);
  if (o.is_discarded() || !o.is_object()) return std::nullopt;
  const auto type = text(field(o, "type"), 16);
  if (!type) return std::nullopt;
  ServerMessage m;
  if (*type == "joined") {
    m.kind = ServerMessage::Kind::Joined;
    auto room = text(field(o, "room"), 16), token = text(field(o, "token"), 64);
    const json* options = field(o, "options");
    if (!room || !token || !options || !options->is_object()) return std::nullopt;
    m.room = *room;
    m.token = *token;
    m.player = number(o, "player", 0, kSeats);
    auto cups = smallInt(field(*options, "cups"), 3, 6), layout = smallInt(field(*options, "layout"), 1, 3);
    auto minds = ints(field(*options, "minds"), kSeats, 0, kMaxLevel);
    auto colours = ints(field(*options, "colours"), kSeats, 0, 12);
    // The exact sizes matter: ints() also accepts shorter lists, and the loop below reads index p
    // - 1 up to kSeats - 1.
    if (!cups || !layout || !minds || !colours || minds->size() != kSeats || colours->size() != kSeats)
      return std::nullopt;
    m.options.cups = *cups;
    m.options.layout = *layout;
    for (int p = 1; p <= kSeats; ++p) {
      m.options.minds[p] = (*minds)[p - 1];
      m.options.colours[p] = (*colours)[p - 1];
    }
    // Addresses that are not WebSocket ones are left out, not followed.
    if (const json* servers = field(o, "servers"); servers && servers->is_array() && servers->size() <= kMaxServers)
      for (const json& s : *servers)
        if (auto url = text(&s, kMaxUrlLength); url && serverUrl(*url)) m.servers.push_back(*url);
    return m;
  }
  if (*type == "moved") {
    m.kind = ServerMessage::Kind::Moved;
    auto url = text(field(o, "url"), kMaxUrlLength);
    // The address is all this message carries, so a bad one refuses the message; in "joined" a bad
    // address is just dropped from the list.
    if (!url || !serverUrl(*url)) return std::nullopt;
    m.url = *url;
    return m;
  }
  if (*type == "state") {
    m.kind = ServerMessage::Kind::State;
    auto state = readState(o);
    if (!state) return std::nullopt;
    m.state = std::move(*state);
    return m;
  }
  if (*type == "error") {
    m.kind = ServerMessage::Kind::Error;
    auto code = text(field(o, "code"), 64), message = text(field(o, "message"), 400);
    if (!code || !message) return std::nullopt;
    m.error = {*code, *message};
    return m;
  }
  return std::nullopt;
}

}  // namespace wc::online
