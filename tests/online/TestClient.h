#pragma once
// The server's tests talk to it as clients do: a WebSocket each (the desktop game's link),
// every message kept as it came, the last state and the seat it was given.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/Protocol.h"
#include "platform/net/WebSocketLink.h"

namespace wc::online::testing {

class TestClient {
 public:
  explicit TestClient(std::string url);
  void connect();
  void send(const ClientMessage& m) {
    if (m.kind == ClientMessage::Kind::Create || m.kind == ClientMessage::Kind::Join ||
        m.kind == ClientMessage::Kind::Rejoin)
      first_ = m;
    link_.send(write(m));
  }
  void sendRaw(const std::string& text) { link_.send(text); }
  // Takes what has arrived without waiting; true if anything did.
  bool poll();
  // Waits for a message that `want` accepts (returned), taking everything before it.
  std::optional<ServerMessage> waitFor(const std::function<bool(const ServerMessage&)>& want, int millis = 15000);
  std::optional<ServerMessage> waitForType(ServerMessage::Kind k, int millis = 15000) {
    return waitFor([k](const ServerMessage& m) { return m.kind == k; }, millis);
  }
  std::optional<Refusal> waitForError(int millis = 15000);
  // The connection goes as a network would lose it; `rejoin` comes back with the token.
  void drop();
  void rejoin();

  std::vector<std::string> received;  // every message's text, in order
  std::vector<ServerMessage> messages;
  std::optional<PublicState> state;
  std::string room, token;
  int player = 0;
  RoomOptions options;
  bool open = false, closed = false;
  // As the game's client does: a "moved" answer is followed, and a seated client whose
  // connection goes comes back by itself (to the process it was on, then to the others the
  // server named, in turn, a fifth of a second apart).
  bool follow = false;
  int moves = 0, reconnects = 0;
  std::vector<std::string> servers;
  const std::string& url() const { return url_; }

 private:
  void reopen(const std::string& url);
  void handle(const std::string& text);
  std::string url_;
  net::WebSocketLink link_;
  std::size_t seen_ = 0;
  std::optional<ClientMessage> first_;
  std::optional<std::chrono::steady_clock::time_point> retryAt_;
  int tries_ = 0;
};

}  // namespace wc::online::testing
