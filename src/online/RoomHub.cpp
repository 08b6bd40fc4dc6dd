#include "online/RoomHub.h"

#include <random>

#include "online/Tokens.h"

namespace wc::online {

std::string RoomHub::errorText(const Refusal& r) {
  ServerMessage m{ServerMessage::Kind::Error};
  m.error = r;
  return write(m);
}

const Room* RoomHub::room(const std::string& code) const {
  auto it = rooms_.find(code);
  return it == rooms_.end() ? nullptr : it->second.get();
}

Room* RoomHub::roomOf(ConnId c) {
  auto it = roomOfConnection_.find(c);
  if (it == roomOfConnection_.end()) return nullptr;
  auto r = rooms_.find(it->second);
  return r == rooms_.end() ? nullptr : r->second.get();
}

void RoomHub::receive(ConnId c, std::string_view text, std::int64_t now, std::vector<Outgoing>& out) {
  ParsedClient parsed = parseClient(text);
  auto refuse = [&](const Refusal& r) { out.push_back({c, errorText(r)}); };
  if (!parsed.message) return refuse(parsed.refusal);
  const ClientMessage& m = *parsed.message;
  using K = ClientMessage::Kind;
  Room* mine = roomOf(c);
  if (m.kind == K::Create || m.kind == K::Join || m.kind == K::Rejoin) {
    if (mine) return refuse({"already_in_room", "this connection is in a room already"});
    if (m.kind == K::Create) return create(c, m, now, out);
    const std::string code = tokens::normalCode(m.room);
    auto it = code.empty() ? rooms_.end() : rooms_.find(code);
    if (it == rooms_.end()) return refuse({"unknown_room", "no room has that code"});
    Room& room = *it->second;
    auto refused = m.kind == K::Join ? room.join(c, now, out) : room.rejoin(c, m.token, now, out);
    if (refused) return refuse(*refused);
    roomOfConnection_[c] = code;
    settle(room);
    return;
  }
  if (!mine) return refuse({"not_in_room", "join a room first"});
  if (m.kind == K::Leave) {
    mine->leave(c, now, out);
    roomOfConnection_.erase(c);
    out.push_back({c, {}, true});
    settle(*mine);
    return;
  }
  if (auto refused = mine->act(c, m, now, out)) refuse(*refused);
  settle(*mine);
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
  do code = tokens::newRoomCode();
  while (rooms_.count(code));
  std::uint64_t seed = 0;
  if (settings_.seed) {
    seed = *settings_.seed + made_;
  } else {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  ++made_;
  std::optional<Match> start;
  if (settings_.startFrom) start = *settings_.startFrom;
  auto room = std::make_unique<Room>(code, m, seed, settings_.timing, now, std::move(start));
  Room& r = *room;
  rooms_.emplace(code, std::move(room));
  r.join(c, now, out);
  roomOfConnection_[c] = code;
  settle(r);
}

void RoomHub::disconnected(ConnId c, std::int64_t now, std::vector<Outgoing>& out) {
  Room* room = roomOf(c);
  roomOfConnection_.erase(c);
  if (!room) return;
  room->drop(c, now, out);
  settle(*room);
}

void RoomHub::settle(Room& room) {
  const std::string& code = room.code();
  if (auto old = scheduled_.find(code); old != scheduled_.end()) {
    schedule_.erase({old->second, code});
    scheduled_.erase(old);
  }
  if (auto due = room.nextDue()) {
    schedule_.insert({*due, code});
    scheduled_[code] = *due;
  }
  if (room.takeDirty() && settings_.store) settings_.store->put(code, room.record());
}

void RoomHub::close(const std::string& code) {
  if (auto old = scheduled_.find(code); old != scheduled_.end()) {
    schedule_.erase({old->second, code});
    scheduled_.erase(old);
  }
  if (settings_.store) settings_.store->drop(code);
  rooms_.erase(code);
}

void RoomHub::advance(std::int64_t now, std::vector<Outgoing>& out) {
  // Each room due now runs once; whatever it makes due at once waits for the next call.
  std::vector<std::string> due;
  for (auto it = schedule_.begin(); it != schedule_.end() && it->first <= now; ++it) due.push_back(it->second);
  for (const std::string& code : due) {
    auto it = rooms_.find(code);
    if (it == rooms_.end()) continue;
    Room& room = *it->second;
    room.advance(now, out);
    if (room.closed(now))
      close(code);
    else
      settle(room);
  }
}

std::optional<std::int64_t> RoomHub::nextDue() const {
  if (schedule_.empty()) return std::nullopt;
  return schedule_.begin()->first;
}

}  // namespace wc::online
