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
  } else if (m->kind == ServerMessage::Kind::State) {
    state = m->state;
  }
  messages.push_back(std::move(*m));
}

bool TestClient::poll() {
  bool any = false;
  for (auto& a : link_.take()) {
    any = true;
    if (a.kind == NetLink::Arrival::Kind::Opened) open = true;
    if (a.kind == NetLink::Arrival::Kind::Closed) closed = true;
    if (a.kind == NetLink::Arrival::Kind::Message) handle(a.text);
  }
  return any;
}

std::optional<ServerMessage> TestClient::waitFor(const std::function<bool(const ServerMessage&)>& want, int millis) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    poll();
    while (seen_ < messages.size()) {
      const ServerMessage& m = messages[seen_++];
      if (want(m)) return m;
    }
    if (closed) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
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
