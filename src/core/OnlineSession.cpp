/*
 * Keeps one seat in an online room through lost connections. create, join and rejoinKept each
 * build a first message and hand it to connect, which only opens the link; poll does the rest,
 * sending that message once the link is open and turning the server's answers into stages, queued
 * states and refusals. A loss while seated sets a retry time, and a later poll opens the link
 * again with the room and token. The seat is also written to the store, so that rejoinKept can
 * find it.
 */
#include "core/OnlineSession.h"

#include <algorithm>

#include "platform/Engine.h"

namespace wc {

namespace {
using online::ClientMessage;
using K = ClientMessage::Kind;

// Waits before trying a lost connection again: 1 s, 2 s, 4 s, then every 8 s.
std::int64_t retryDelay(int retries) { return 1'000'000LL << (retries < 3 ? retries : 3); }

// The store keeps whole numbers: the code as a number in its alphabet, the token as four
// 32-bit words.
constexpr const char* kRoomKey = "online.room";
constexpr const char* kPlayerKey = "online.player";
const char* const kTokenKeys[4] = {"online.token.1", "online.token.2", "online.token.3", "online.token.4"};

// Reads the code as digits in base B, the alphabet's size: two characters at places 2 and 5 give
// (1 * B + 2) * B + 5. A character outside the alphabet gives 0, which keptSeat takes as no seat.
int codeNumber(const std::string& code) {
  int n = 1;  // a leading 1, so that no code is 0
  for (char c : code) {
    const auto at = online::kCodeAlphabet.find(c);
    if (at == std::string_view::npos) return 0;
    n = n * static_cast<int>(online::kCodeAlphabet.size()) + static_cast<int>(at);
  }
  return n;
}
// Undoes codeNumber by taking digits off the low end, so the last character comes out first and
// each goes in at the front. After kCodeLength digits exactly the leading 1 must remain; any other
// rest means the number was not made from a code of that length, and the result is empty.
std::string codeOf(int n) {
  std::string code;
  const int base = static_cast<int>(online::kCodeAlphabet.size());
  for (int i = 0; i < online::kCodeLength; ++i) {
    code.insert(code.begin(), online::kCodeAlphabet[static_cast<std::size_t>(n % base)]);
    n /= base;
  }
  return n == 1 ? code : std::string();
}
// Takes lower-case digits only, as keptSeat writes them; any other character gives -1.
int hexDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; }
}  // namespace

void OnlineSession::keepSeat(const std::string& room, const std::string& token, int player) {
  if (token.size() != 32) return;
  PrefStore& p = engine().prefs();
  for (int w = 0; w < 4; ++w) {
    std::uint32_t word = 0;
    for (int i = 0; i < 8; ++i) {
      const int d = hexDigit(token[static_cast<std::size_t>(w * 8 + i)]);
      if (d < 0) return;
      // The high digit comes first, so "0000001f" becomes 31.
      word = word << 4 | static_cast<std::uint32_t>(d);
    }
    // A word of 80000000 or more is stored as a negative int; keptSeat casts it back to unsigned
    // before it takes the digits out.
    p.set(kTokenKeys[w], static_cast<int>(word));
  }
  p.set(kPlayerKey, player);
  p.set(kRoomKey, codeNumber(room));
}

// Clearing the room is enough, since keptSeat gives up on a room of 0 before it looks at the token
// words left in the store.
void OnlineSession::forgetSeat() { engine().prefs().set(kRoomKey, 0); }

std::optional<OnlineSession::Kept> OnlineSession::keptSeat() {
  PrefStore& p = engine().prefs();
  const auto room = p.get(kRoomKey);
  if (!room || *room <= 0) return std::nullopt;
  Kept k;
  k.room = codeOf(*room);
  k.player = p.get(kPlayerKey).value_or(0);
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char* key : kTokenKeys) {
    const auto word = p.get(key);
    if (!word) return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(*word);
    // Going from the top four bits down keeps leading zeros, so each word gives back exactly eight
    // characters and the token its full 32.
    for (int shift = 28; shift >= 0; shift -= 4) k.token += kHex[(bits >> shift) & 15];
  }
  if (k.room.empty()) return std::nullopt;
  return k;
}

// Drops what an earlier room left to show and any planned retry, then opens the link. Nothing is
// sent here: the message waits in first_ until poll sees the link opened. Without a link the
// session fails at once.
void OnlineSession::connect(const ClientMessage& first) {
  NetLink* link = engine().link();
  states.clear();
  latest.reset();
  problem_.clear();
  retryAt_.reset();
  if (!link) {
    stage_ = Stage::Failed;
    problem_ = onlinewords::kCannotPlay;
    return;
  }
  first_ = first;
  open_ = false;
  stage_ = Stage::Connecting;
  hops_ = 0;
  servers_.clear();
  url_ = link->serverUrl();
  link->open(url_);
}

void OnlineSession::create(const MatchOptions& o) {
  ClientMessage m{K::Create};
  m.cups = o.cups == CupCount::Six ? 6 : 3;
  m.layout = static_cast<int>(o.layout);
  const int players = o.layout == MatchLayout::FourPlayers ? 4 : 2;
  // Players count from 1 in the options' arrays but go into the message from place 0. Only the
  // layout's two or four are sent, while the colours below go for all kSeats.
  for (int p = 1; p <= players; ++p) m.players.push_back({o.mind[p] == kHuman, o.mind[p]});
  for (int p = 1; p <= kSeats; ++p) m.colours.push_back(o.colourIndex[p]);
  retries_ = 0;
  room_.clear();
  connect(m);
}

void OnlineSession::join(const std::string& code) {
  ClientMessage m{K::Join};
  m.room = code;
  retries_ = 0;
  room_.clear();
  connect(m);
}

// True means that a kept seat was found, not that the server was reached: without a link the stage
// is already Failed on return.
bool OnlineSession::rejoinKept() {
  auto kept = keptSeat();
  if (!kept) return false;
  room_ = kept->room;
  token_ = kept->token;
  player_ = kept->player;
  ClientMessage m{K::Rejoin};
  m.room = room_;
  m.token = token_;
  retries_ = 0;
  connect(m);
  rejoining_ = true;
  return true;
}

void OnlineSession::leave() {
  if (NetLink* link = engine().link()) {
    // The server can be told only over an open connection, and before the link closes. The kept
    // seat is forgotten either way.
    if (open_) link->send(online::write(ClientMessage{K::Leave}));
    link->close();
  }
  forgetSeat();
  stage_ = Stage::Idle;
  open_ = false;
  retryAt_.reset();
  states.clear();
  latest.reset();
  room_.clear();
}

void OnlineSession::send(const ClientMessage& m) {
  if (NetLink* link = engine().link(); link && open_) link->send(online::write(m));
}

std::string OnlineSession::shareUrl() const {
  NetLink* link = engine().link();
  return link && !room_.empty() ? link->shareUrl(room_) : std::string();
}

// Lists the current server, then the link's own, then the room's others that are not listed yet.
// lost has already counted the coming try, so the first has retries_ at 1 and takes place 0, the
// current server; the second takes place 1, the link's own.
std::string OnlineSession::retryUrl() const {
  NetLink* link = engine().link();
  std::vector<std::string> all;
  for (const std::string& u : {url_, link ? link->serverUrl() : std::string()})
    if (!u.empty()) all.push_back(u);
  for (const std::string& u : servers_)
    if (std::find(all.begin(), all.end(), u) == all.end()) all.push_back(u);
  if (all.empty()) return {};
  // The first try after a loss goes back where the room was; the next ones go round.
  return all[static_cast<std::size_t>(retries_ > 0 ? retries_ - 1 : 0) % all.size()];
}

void OnlineSession::lost(std::int64_t now, const std::string& why) {
  open_ = false;
  // Seated: the connection is tried again with the token; otherwise that was the answer.
  if (!token_.empty() && !room_.empty() && (stage_ == Stage::Waiting || stage_ == Stage::Playing)) {
    // The delay is taken from the count before it goes up: 1 s after the first loss, 2 s if that
    // try is lost too. The stage stays Waiting or Playing meanwhile, so a further loss comes
    // through here again.
    retryAt_ = now + retryDelay(retries_++);
    return;
  }
  stage_ = Stage::Failed;
  problem_ = why.empty() ? onlinewords::kUnreachable : why;
}

// `now` is in microseconds, on the same clock as retryAt_. A retry that is due opens its
// connection before the arrivals are taken.
bool OnlineSession::poll(std::int64_t now) {
  NetLink* link = engine().link();
  if (!link) return false;
  bool changed = false, moving = false;
  if (retryAt_ && now >= *retryAt_) {
    retryAt_.reset();
    ClientMessage m{K::Rejoin};
    m.room = room_;
    m.token = token_;
    first_ = m;
    rejoining_ = true;
    url_ = retryUrl();
    hops_ = 0;
    link->open(url_);
    changed = true;
  }
  for (NetLink::Arrival& a : link->take()) {
    // What came after a "moved" is the old connection's end: the new one is opening.
    if (moving) break;
    changed = true;
    switch (a.kind) {
      case NetLink::Arrival::Kind::Opened:
        open_ = true;
        if (first_) link->send(online::write(*first_));
        // The message is kept after sending, because a "moved" answer needs it again for the next
        // server.
        asking_ = first_;
        first_.reset();
        break;
      case NetLink::Arrival::Kind::Closed: lost(now, a.text.empty() ? "" : "The match server cannot be reached"); break;
      case NetLink::Arrival::Kind::Message: {
        auto m = online::parseServer(a.text);
        // A message that cannot be parsed is dropped, though poll still reports a change.
        if (!m) break;
        if (m->kind == online::ServerMessage::Kind::Joined) {
          room_ = m->room;
          token_ = m->token;
          player_ = m->player;
          options_ = m->options;
          // Being seated starts the count afresh, so the next loss waits 1 s again.
          retries_ = 0;
          rejoining_ = false;
          hops_ = 0;
          servers_ = m->servers;
          keepSeat(room_, token_, player_);
          // A seat regained during the match keeps the stage at Playing.
          if (stage_ == Stage::Connecting) stage_ = Stage::Waiting;
        } else if (m->kind == online::ServerMessage::Kind::State) {
          if (m->state.started && stage_ != Stage::Idle) stage_ = Stage::Playing;
          // The copy must come before the move below, which empties the state.
          latest = m->state;
          states.push_back(std::move(m->state));
        } else if (m->kind == online::ServerMessage::Kind::Moved) {
          // The room lives at another process of the same cluster: asked again there.
          if (!asking_ || ++hops_ > 4) {
            // Four "moved" answers in a row are followed; the fifth counts as a lost connection,
            // so servers naming each other cannot keep the session going round.
            lost(now, "The match server cannot be reached");
            link->close();
            break;
          }
          first_ = asking_;
          open_ = false;
          url_ = m->url;
          link->open(url_);
          moving = true;
        } else if (m->error.code == "try_again" && !token_.empty() && !room_.empty()) {
          // The connection closes next; the seat is tried again then.
        } else if (stage_ == Stage::Connecting || rejoining_) {
          // A refusal of the room asked for: the kept seat is no use any more.
          if (m->error.code == "bad_token" || m->error.code == "unknown_room") forgetSeat();
          token_.clear();
          rejoining_ = false;
          stage_ = Stage::Failed;
          problem_ = m->error.message;
          link->close();
        } else {
          // A refusal once seated, such as a touch out of turn, leaves the stage and the
          // connection as they are.
          refusals.push_back(m->error);
        }
        break;
      }
    }
  }
  return changed;
}

}  // namespace wc
