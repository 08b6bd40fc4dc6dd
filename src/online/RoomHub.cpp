/*
 * Routes client messages to rooms and carries what the rooms say back out, with time passed in by
 * the caller. After a room has acted, settle plans its next due time, puts a changed record in the
 * store and either sends the messages or holds them until recorded or a deadline releases them.
 * With a shared store, joins to codes not held here wait for located, and creates without a code
 * in hand wait for codesReady. The caller runs advance at the time nextDue gives.
 */
#include "online/RoomHub.h"

#include <cstdio>
#include <limits>
#include <random>

#include "online/Tokens.h"

namespace wc::online {

namespace {
// Its text promises that the connection closes, so each use sends it with `close` set.
const Refusal kTryAgain{"try_again", "the room cannot be reached just now; the connection closes, try again"};
}  // namespace

std::string RoomHub::errorText(const Refusal& r) {
  ServerMessage m{ServerMessage::Kind::Error};
  m.error = r;
  return write(m);
}

const Room* RoomHub::room(const std::string& code) const {
  auto it = rooms_.find(code);
  return it == rooms_.end() ? nullptr : it->second.get();
}

std::vector<std::string> RoomHub::codes() const {
  std::vector<std::string> all;
  for (const auto& [code, room] : rooms_) all.push_back(code);
  return all;
}

// Looks up in two steps because close erases a room but not its connections' entries: an entry
// naming a room that is gone counts as no room.
Room* RoomHub::roomOf(ConnId c) {
  auto it = roomOfConnection_.find(c);
  if (it == roomOfConnection_.end()) return nullptr;
  auto r = rooms_.find(it->second);
  return r == rooms_.end() ? nullptr : r->second.get();
}

bool RoomHub::waitsForStore() const { return settings_.store && settings_.store->shared(); }

void RoomHub::receive(ConnId c, std::string_view text, std::int64_t now, std::vector<Outgoing>& out) {
  ParsedClient parsed = parseClient(text);
  if (!parsed.message) {
    out.push_back({c, errorText(parsed.refusal)});
    return;
  }
  handle(c, *parsed.message, now, out);
}

void RoomHub::handle(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out) {
  auto refuse = [&](const Refusal& r) { out.push_back({c, errorText(r)}); };
  using K = ClientMessage::Kind;
  Room* mine = roomOf(c);
  // What the room says is gathered here rather than in `out`, so that settle can hold it back.
  std::vector<Outgoing> said;
  if (m.kind == K::Create || m.kind == K::Join || m.kind == K::Rejoin) {
    if (mine) return refuse({"already_in_room", "this connection is in a room already"});
    if (m.kind == K::Create) return create(c, m, now, out);
    const std::string code = tokens::normalCode(m.room);
    auto it = code.empty() ? rooms_.end() : rooms_.find(code);
    if (it == rooms_.end()) {
      if (code.empty() || !waitsForStore()) return refuse({"unknown_room", "no room has that code"});
      // Another process may have it, or had it and went: the store says.
      auto& waiting = lookups_[code];
      // Only the first to wait for a code asks the store; three joins for one code while it is
      // being looked up make one locate call.
      if (waiting.empty()) settings_.store->locate(code);
      waiting.push_back({c, m});
      return;
    }
    Room& room = *it->second;
    auto refused = m.kind == K::Join ? room.join(c, now, said) : room.rejoin(c, m.token, now, said);
    if (refused) return refuse(*refused);
    // Set only once the room has accepted, so a refused connection stays free to try another room.
    roomOfConnection_[c] = code;
    settle(room, now, said, out);
    return;
  }
  if (!mine) return refuse({"not_in_room", "join a room first"});
  if (m.kind == K::Leave) {
    mine->leave(c, now, said);
    roomOfConnection_.erase(c);
    // The closing message goes through `said`, so it stays behind the room's last messages even
    // when those are held.
    said.push_back({c, {}, true});
    settle(*mine, now, said, out);
    return;
  }
  // A refusal goes straight to `out`, past anything held. The room is settled either way.
  if (auto refused = mine->act(c, m, now, said)) refuse(*refused);
  settle(*mine, now, said, out);
}

void RoomHub::create(ConnId c, const ClientMessage& m, std::int64_t now, std::vector<Outgoing>& out) {
  if (rooms_.size() >= settings_.maxRooms) {
    out.push_back({c, errorText({"too_many_rooms", "this server holds as many rooms as it can"})});
    return;
  }
  if (auto refused = Room::refusal(m)) {
    out.push_back({c, errorText(*refused)});
    return;
  }
  std::string code;
  // Reached only after the limit and the options have passed, so a refused create uses up no
  // reserved code.
  if (waitsForStore()) {
    // A code that no process of the cluster uses, from those the store keeps in hand.
    auto reserved = settings_.store->reserveCode();
    if (!reserved) {
      if (!settings_.store->reachable()) {
        out.push_back({c, errorText(kTryAgain), true});
        return;
      }
      creates_.push_back({c, m});
      return;
    }
    code = *reserved;
  } else {
    do code = tokens::newRoomCode();
    while (rooms_.count(code));
  }
  std::uint64_t seed = 0;
  if (settings_.seed) {
    // Makes runs repeatable while rooms still differ: with a seed of 100 and made_ at 3 this room
    // gets 103 and the next 104.
    seed = *settings_.seed + made_;
  } else {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  ++made_;
  std::optional<Match> start;
  if (settings_.startFrom) start = *settings_.startFrom;
  Room& r = add(std::make_unique<Room>(code, m, seed, settings_.timing, now, std::move(start)));
  std::vector<Outgoing> said;
  // The creator joins before the first settle, so the first record put already has them in it.
  r.join(c, now, said);
  roomOfConnection_[c] = code;
  settle(r, now, said, out);
}

// The reference stays good after the move, since the room itself does not change place; it ends
// when close or lose erases the room. Rooms keep a pointer to servers_, so the hub must outlive
// them.
Room& RoomHub::add(std::unique_ptr<Room> room) {
  Room& r = *room;
  r.setServers(&servers_);
  rooms_[r.code()] = std::move(room);
  return r;
}

void RoomHub::codesReady(std::int64_t now, std::vector<Outgoing>& out) {
  std::deque<Waiting> waiting;
  // Swapped out first because create may put a request back on creates_, which would upset a loop
  // running over it.
  waiting.swap(creates_);
  // Each is asked again: it takes a code, waits once more, or is told to try again.
  for (const Waiting& w : waiting) create(w.connection, w.message, now, out);
}

void RoomHub::disconnected(ConnId c, std::int64_t now, std::vector<Outgoing>& out) {
  // A list may end up empty while its lookup is still under way; the next join for that code then
  // asks the store again.
  for (auto& [code, waiting] : lookups_) std::erase_if(waiting, [c](const Waiting& w) { return w.connection == c; });
  std::erase_if(creates_, [c](const Waiting& w) { return w.connection == c; });
  Room* room = roomOf(c);
  roomOfConnection_.erase(c);
  if (!room) return;
  std::vector<Outgoing> said;
  room->drop(c, now, said);
  settle(*room, now, said, out);
}

// schedule_ is ordered by time and scheduled_ remembers each room's time, which is needed to find
// its exact pair. Both must change together.
void RoomHub::unschedule(const std::string& code) {
  if (auto old = scheduled_.find(code); old != scheduled_.end()) {
    schedule_.erase({old->second, code});
    scheduled_.erase(old);
  }
}

void RoomHub::settle(Room& room, std::int64_t now, std::vector<Outgoing>& said, std::vector<Outgoing>& out) {
  const std::string& code = room.code();
  unschedule(code);
  if (auto due = room.nextDue()) {
    schedule_.insert({*due, code});
    scheduled_[code] = *due;
  }
  // takeDirty comes first so that it is called even when there is no store.
  const bool changed = room.takeDirty() && settings_.store;
  if (changed) settings_.store->put(code, room.record(now), room.version());
  // What the players see of a change waits for the change's record to be kept (and what
  // comes after it waits behind it), unless the store cannot answer now.
  auto held = held_.find(code);
  // Keeps the order: while version 7 is held, later messages that changed nothing queue behind it,
  // also as version 7, and recorded with 7 lets both go in turn.
  const bool behind = held != held_.end() && !held->second.empty();
  if (!said.empty() && waitsForStore() && ((changed && settings_.store->reachable()) || behind)) {
    const std::int64_t until = now + settings_.recordWait;
    held_[code].push_back({room.version(), until, std::move(said)});
    // Added at the back without sorting: advance and nextDue look only at the front, which relies
    // on `now` not going backwards and on the wait staying the same.
    holdDeadlines_.push_back({until, code});
    said.clear();
    return;
  }
  for (Outgoing& o : said) out.push_back(std::move(o));
  said.clear();
}

void RoomHub::release(const std::string& code, std::uint64_t version, std::int64_t now, std::vector<Outgoing>& out) {
  auto it = held_.find(code);
  if (it == held_.end()) return;
  auto& queue = it->second;
  // Stops at the first entry neither recorded nor out of time. With versions 5, 6 and 7 queued, a
  // call for 6 sends 5 and 6 and keeps 7.
  while (!queue.empty() && (queue.front().version <= version || queue.front().until <= now)) {
    for (Outgoing& o : queue.front().out) out.push_back(std::move(o));
    queue.pop_front();
  }
  if (queue.empty()) held_.erase(it);
}

void RoomHub::recorded(const std::string& code, std::uint64_t version, std::vector<Outgoing>& out) {
  // No deadline is as early as the smallest time, so here the version alone decides.
  release(code, version, std::numeric_limits<std::int64_t>::min(), out);
}

void RoomHub::close(const std::string& code, std::vector<Outgoing>& out) {
  unschedule(code);
  // The highest version covers every held entry, so nothing is left waiting for a room that is
  // going.
  release(code, ~std::uint64_t{0}, 0, out);
  if (settings_.store) settings_.store->drop(code);
  rooms_.erase(code);
}

void RoomHub::advance(std::int64_t now, std::vector<Outgoing>& out) {
  // Messages that waited for the store as long as they may go out as they are.
  while (!holdDeadlines_.empty() && holdDeadlines_.front().first <= now) {
    // Copied because pop_front destroys the entry. Its messages may have gone out already on
    // recorded; release then finds nothing due.
    const std::string code = holdDeadlines_.front().second;
    holdDeadlines_.pop_front();
    release(code, 0, now, out);
  }
  // Each room due now runs once; whatever it makes due at once waits for the next call.
  std::vector<std::string> due;
  // The codes are collected first because settle and close change schedule_.
  for (auto it = schedule_.begin(); it != schedule_.end() && it->first <= now; ++it) due.push_back(it->second);
  for (const std::string& code : due) {
    auto it = rooms_.find(code);
    if (it == rooms_.end()) continue;
    Room& room = *it->second;
    std::vector<Outgoing> said;
    room.advance(now, said);
    if (room.closed(now)) {
      for (Outgoing& o : said) out.push_back(std::move(o));
      close(code, out);
    } else {
      settle(room, now, said, out);
    }
  }
}

std::optional<std::int64_t> RoomHub::nextDue() const {
  std::optional<std::int64_t> due;
  if (!schedule_.empty()) due = schedule_.begin()->first;
  if (!holdDeadlines_.empty() && (!due || holdDeadlines_.front().first < *due)) due = holdDeadlines_.front().first;
  return due;
}

void RoomHub::located(const std::string& code, const Location& where, std::int64_t now, std::vector<Outgoing>& out) {
  auto it = lookups_.find(code);
  std::vector<Waiting> waiting;
  if (it != lookups_.end()) {
    waiting = std::move(it->second);
    // Removed before the replies, since the requests are handled anew below and the code may need
    // a fresh lookup later.
    lookups_.erase(it);
  }
  if (where.kind == Location::Kind::Here) adopt(where.record, now, out);
  for (const Waiting& w : waiting) {
    // While it waited, the connection may have entered another room; its old request is then
    // passed over.
    if (roomOf(w.connection)) continue;
    switch (where.kind) {
      case Location::Kind::Here:
        // When adopt could not make the room, handle would look the code up again, so the refusal
        // is given here.
        if (rooms_.count(code))
          handle(w.connection, w.message, now, out);
        else
          out.push_back({w.connection, errorText({"unknown_room", "no room has that code"})});
        break;
      case Location::Kind::Elsewhere: {
        ServerMessage m{ServerMessage::Kind::Moved};
        m.url = where.url;
        out.push_back({w.connection, write(m), true});
        break;
      }
      case Location::Kind::Nowhere:
        out.push_back({w.connection, errorText({"unknown_room", "no room has that code"})});
        break;
      case Location::Kind::Unsure: out.push_back({w.connection, errorText(kTryAgain), true}); break;
    }
  }
}

void RoomHub::adopt(const std::string& record, std::int64_t now, std::vector<Outgoing>& out) {
  std::string why;
  auto room = Room::restore(record, settings_.timing, now, why);
  if (!room) {
    std::fprintf(stderr, "whosecup-server: a room's record could not be read (%s); it is dropped\n", why.c_str());
    // The room could not be read, so its code is cut from the raw text: the match is six
    // characters long, and the code starts right after it.
    const std::size_t at = record.find("\ncode ");
    if (at != std::string::npos && settings_.store)
      settings_.store->drop(tokens::normalCode(std::string_view(record).substr(at + 6, kCodeLength)));
    return;
  }
  // A room already running under this code stays, and the one just read back is discarded.
  if (rooms_.count(room->code())) return;
  Room& r = add(std::move(room));
  std::vector<Outgoing> said;
  settle(r, now, said, out);
}

// Gives the room up here but, unlike close, leaves its record in the store. Its players are sent
// to `url`, or told to try again when serverUrl does not accept it.
void RoomHub::lose(const std::string& code, const std::string& url, std::vector<Outgoing>& out) {
  auto it = rooms_.find(code);
  if (it == rooms_.end()) return;
  // What waited for a record the store would not take is never shown.
  held_.erase(code);
  ServerMessage moved{ServerMessage::Kind::Moved};
  moved.url = url;
  for (ConnId c : it->second->connections()) {
    roomOfConnection_.erase(c);
    if (serverUrl(url))
      out.push_back({c, write(moved), true});
    else
      out.push_back({c, errorText(kTryAgain), true});
  }
  unschedule(code);
  rooms_.erase(it);
}

}  // namespace wc::online
