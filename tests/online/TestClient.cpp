/*
 * Drives a WebSocket link by polling: poll() empties the link, handle() parses each text and
 * appends one entry to messages, and waitFor() walks that list with the cursor seen_. The public
 * fields change with arrivals only while poll() runs, directly or through waitFor(). When
 * following, poll() also opens new connections, and first_ is what they send first.
 */
#include "TestClient.h"

#include <chrono>

namespace wc::online::testing {

TestClient::TestClient(std::string url) : url_(url), link_(url) {}

void TestClient::connect() {
  open = closed = false;
  link_.open(url_);
}

void TestClient::handle(const std::string& text) {
  received.push_back(text);
  auto m = parseServer(text);
  if (!m) {
    // Unreadable text is stored as an Error, so messages keeps one entry for each entry in
    // received and waitForError() can find it.
    ServerMessage bad{ServerMessage::Kind::Error};
    bad.error = {"unreadable", text};
    messages.push_back(bad);
    return;
  }
  if (m->kind == ServerMessage::Kind::Joined) {
    room = m->room;
    token = m->token;
    player = m->player;
    options = m->options;
    servers = m->servers;
    tries_ = 0;
  } else if (m->kind == ServerMessage::Kind::State) {
    state = m->state;
  }
  messages.push_back(std::move(*m));
}

void TestClient::reopen(const std::string& url) {
  url_ = url;
  open = closed = false;
  link_.open(url_);
  if (first_) link_.send(write(*first_));
}

bool TestClient::poll() {
  bool any = false;
  if (follow && retryAt_ && std::chrono::steady_clock::now() >= *retryAt_) {
    retryAt_.reset();
    std::vector<std::string> all = {url_};
    for (const std::string& s : servers)
      if (s != url_) all.push_back(s);
    ++reconnects;
    ClientMessage m{ClientMessage::Kind::Rejoin};
    m.room = room;
    m.token = token;
    first_ = m;
    reopen(all[static_cast<std::size_t>(tries_++) % all.size()]);
  }
  for (auto& a : link_.take()) {
    any = true;
    if (a.kind == NetLink::Arrival::Kind::Opened) open = true;
    if (a.kind == NetLink::Arrival::Kind::Closed) {
      closed = true;
      // Without a token there is no seat to come back to, so the loss is final.
      if (follow && !token.empty()) retryAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    }
    if (a.kind == NetLink::Arrival::Kind::Message) {
      handle(a.text);
      if (follow && messages.back().kind == ServerMessage::Kind::Moved) {
        ++moves;
        reopen(messages.back().url);
        break;  // the rest is the old connection's end
      }
    }
  }
  return any;
}

std::optional<ServerMessage> TestClient::waitFor(const std::function<bool(const ServerMessage&)>& want, int millis) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    poll();
    while (seen_ < messages.size()) {
      // The cursor also passes messages that `want` refuses, so a later wait cannot find them.
      const ServerMessage& m = messages[seen_++];
      if (want(m)) return m;
    }
    // Tested after the list is used up, so a message that came just before the close still counts.
    if (closed && !follow) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // Sleeps 50 ms at most, since a retry falling due in poll() is no arrival and would not end
    // the wait.
    link_.waitForArrival(static_cast<int>(std::min<long>(left.count(), 50)));
  }
}

std::optional<Refusal> TestClient::waitForError(int millis) {
  auto m = waitForType(ServerMessage::Kind::Error, millis);
  if (!m) return std::nullopt;
  return m->error;
}

void TestClient::drop() {
  link_.close();
  open = false;
  closed = true;
  // Messages from before the drop must not satisfy a wait made after it.
  seen_ = messages.size();
}

void TestClient::rejoin() {
  connect();
  ClientMessage m{ClientMessage::Kind::Rejoin};
  m.room = room;
  m.token = token;
  send(m);
}

}  // namespace wc::online::testing
