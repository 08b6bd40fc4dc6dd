#pragma once
// The match server's WebSocket for the desktop game and the tests: Boost.Beast's client
// over Asio on a thread of its own. The game's thread sends and takes; arrivals wait under
// a lock and the owner's `wake` is called for each, so a sleeping frame loop gets up.
#include <functional>
#include <memory>
#include <string>

#include "../Services.h"

namespace wc::net {

// "ws://host:port/path" in its parts; false for anything else (wss:// needs the proxy's TLS,
// which this client leaves to a browser).
struct WsUrl {
  std::string host, port, path;
};
bool parseWsUrl(const std::string& url, WsUrl& out);
// "http://host:port/#room=CODE" for a server at ws://host:port/ws.
std::string shareUrlFor(const std::string& wsUrl, const std::string& code);

class WebSocketLink final : public NetLink {
 public:
  explicit WebSocketLink(std::string serverUrl, std::function<void()> wake = {});
  ~WebSocketLink() override;
  WebSocketLink(const WebSocketLink&) = delete;
  WebSocketLink& operator=(const WebSocketLink&) = delete;

  void open(const std::string& url) override;
  void send(const std::string& text) override;
  void close() override;
  std::vector<Arrival> take() override;
  std::string serverUrl() override { return serverUrl_; }
  std::string shareUrl(const std::string& code) override { return shareUrlFor(serverUrl_, code); }

  // Blocks until something arrives or `millis` pass (tests that have no frame loop).
  bool waitForArrival(int millis);
  // The connection breaks as a lost network breaks it: no close handshake, and the owner
  // hears that it closed.
  void cut();

 private:
  struct Worker;
  std::string serverUrl_;
  std::function<void()> wake_;
  std::shared_ptr<Worker> worker_;
};

}  // namespace wc::net
