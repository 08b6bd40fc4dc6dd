/*
 * Runs one WebSocket connection per open() on a worker with its own Asio thread, and turns its
 * progress into arrivals that the owner collects. Control goes in by posting to the worker's
 * io_context, so once the thread runs, the socket, outbox and state flags are touched on that
 * thread alone. Results come back through the arrivals list, the one part shared under the mutex.
 * Resolve, connect and handshake lead to a read loop that re-arms itself and a write chain that
 * drains the outbox.
 */
#include "WebSocketLink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace wc::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

bool parseWsUrl(const std::string& url, WsUrl& out) {
  const std::string scheme = "ws://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  const std::string rest = url.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : rest.substr(slash);
  const std::size_t colon = authority.rfind(':');
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  if (colon == std::string::npos) {
    out.host = authority;
    out.port = "80";
  } else {
    out.host = authority.substr(0, colon);
    out.port = authority.substr(colon + 1);
  }
  if (out.host.empty() || out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return true;
}

std::string shareUrlFor(const std::string& wsUrl, const std::string& code) {
  std::string base = wsUrl;
  if (base.compare(0, 6, "wss://") == 0)
    base = "https://" + base.substr(6);
  else if (base.compare(0, 5, "ws://") == 0)
    base = "http://" + base.substr(5);
  if (base.size() >= 3 && base.compare(base.size() - 3, 3, "/ws") == 0) base.resize(base.size() - 2);
  if (base.empty() || base.back() != '/') base += '/';
  return base + "#room=" + code;
}

// Handlers capture a shared_ptr to the worker, which keeps it alive until the last of them has
// run, even after the link has let go of it.
struct WebSocketLink::Worker : std::enable_shared_from_this<Worker> {
  explicit Worker(std::function<void()> w) : wake(std::move(w)) {}

  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending; resetting it lets the thread finish.
  asio::executor_work_guard<asio::io_context::executor_type> guard{io.get_executor()};
  tcp::resolver resolver{io};
  websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  std::deque<std::string> outbox;
  bool writing = false, isOpen = false, ended = false;
  WsUrl url;
  std::function<void()> wake;
  std::thread thread;
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<NetLink::Arrival> arrivals;

  // `wake` runs on the calling thread, usually the network one, and after the lock is released, so
  // a wake that calls take() does not deadlock.
  void say(NetLink::Arrival a) {
    {
      std::lock_guard<std::mutex> g(lock);
      arrivals.push_back(std::move(a));
    }
    arrived.notify_all();
    if (wake) wake();
  }

  // The first reason wins: closing the socket makes pending operations fail, and their calls back
  // into here return at `ended`, so the owner gets one Closed.
  void end(const std::string& why) {
    if (ended) return;
    ended = true;
    isOpen = false;
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
    guard.reset();
    say({NetLink::Arrival::Kind::Closed, why});
  }

  void connect() {
    auto self = shared_from_this();
    resolver.async_resolve(url.host, url.port, [self](beast::error_code ec, tcp::resolver::results_type found) {
      if (ec) return self->end("cannot find the server: " + ec.message());
      beast::get_lowest_layer(self->ws).expires_after(std::chrono::seconds(5));
      beast::get_lowest_layer(self->ws).async_connect(found, [self](beast::error_code ec2, tcp::endpoint) {
        if (ec2) return self->end("cannot reach the server: " + ec2.message());
        // The five-second limit covers connecting only; from here the WebSocket stream's own
        // timeouts take over.
        beast::get_lowest_layer(self->ws).expires_never();
        self->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // A message above 1 MiB fails the read, which ends the connection.
        self->ws.read_message_max(1 << 20);
        self->ws.async_handshake(self->url.host + ":" + self->url.port, self->url.path, [self](beast::error_code ec3) {
          if (ec3) return self->end("the server refused the connection: " + ec3.message());
          self->isOpen = true;
          self->say({NetLink::Arrival::Kind::Opened, {}});
          self->read();
          // Sends the texts queued before the handshake was done.
          self->writeNext();
        });
      });
    });
  }

  void read() {
    auto self = shared_from_this();
    ws.async_read(buffer, [self](beast::error_code ec, std::size_t) {
      if (ec) return self->end(ec == websocket::error::closed ? "the server closed the connection" : ec.message());
      self->say({NetLink::Arrival::Kind::Message, beast::buffers_to_string(self->buffer.data())});
      // Without this the next message would be appended to this one.
      self->buffer.consume(self->buffer.size());
      self->read();
    });
  }

  // One write at a time, as Beast requires. The front text stays in the outbox until its write
  // completes, because the buffer only points at it; adding at the back does not move it.
  void writeNext() {
    if (!isOpen || writing || outbox.empty()) return;
    writing = true;
    auto self = shared_from_this();
    ws.text(true);
    ws.async_write(asio::buffer(outbox.front()), [self](beast::error_code ec, std::size_t) {
      self->writing = false;
      if (ec) return self->end(ec.message());
      self->outbox.pop_front();
      self->writeNext();
    });
  }

  // Ends the connection with a close handshake (a second at most), then the thread.
  void shutDown() {
    auto self = shared_from_this();
    asio::post(io, [self] {
      if (self->ended) return;
      // Set before closing, so the failing read reports no Closed to an owner who asked for the
      // end.
      self->ended = true;
      if (!self->isOpen) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws).socket().close(ignored);
        self->resolver.cancel();
        self->guard.reset();
        return;
      }
      self->isOpen = false;
      // What was sent goes first, then the close; a server that does not answer it within a
      // second has the socket closed under it.
      auto late = std::make_shared<asio::steady_timer>(self->io, std::chrono::seconds(1));
      auto drop = [self, late] {
        late->cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws).socket().close(ignored);
        self->guard.reset();
      };
      late->async_wait([drop](beast::error_code ec) {
        // A cancelled timer arrives here with an error and does nothing.
        if (!ec) drop();
      });
      self->ws.async_close(websocket::close_code::normal, [drop](beast::error_code) { drop(); });
    });
    // Blocks the caller until the thread ends, so close() must not be called from `wake` on the
    // network thread.
    if (thread.joinable()) thread.join();
  }
};

WebSocketLink::WebSocketLink(std::string serverUrl, std::function<void()> wake)
    : serverUrl_(std::move(serverUrl)), wake_(std::move(wake)) {}

WebSocketLink::~WebSocketLink() { close(); }

void WebSocketLink::open(const std::string& url) {
  close();
  auto w = std::make_shared<Worker>(wake_);
  worker_ = w;
  if (!parseWsUrl(url, w->url)) {
    w->ended = true;
    // A bad address is reported as an arrival, like a failed connection.
    w->say({Arrival::Kind::Closed, "not a ws:// address: " + url});
    return;
  }
  // Only queues the resolve; its handler waits for the thread to run the io_context.
  w->connect();
  w->thread = std::thread([w] { w->io.run(); });
}

void WebSocketLink::send(const std::string& text) {
  auto w = worker_;
  if (!w) return;
  asio::post(w->io, [w, text] {
    if (w->ended) return;
    w->outbox.push_back(text);
    w->writeNext();
  });
}

// Arrivals not yet taken go with the worker.
void WebSocketLink::close() {
  if (!worker_) return;
  auto w = std::move(worker_);
  worker_.reset();
  w->shutDown();
}

std::vector<NetLink::Arrival> WebSocketLink::take() {
  std::vector<Arrival> out;
  if (!worker_) return out;
  std::lock_guard<std::mutex> g(worker_->lock);
  out.swap(worker_->arrivals);
  return out;
}

void WebSocketLink::cut() {
  if (auto w = worker_) asio::post(w->io, [w] { w->end("the connection was lost"); });
}

// True also when something was already waiting; it stays there for take().
bool WebSocketLink::waitForArrival(int millis) {
  if (!worker_) return false;
  std::unique_lock<std::mutex> g(worker_->lock);
  return worker_->arrived.wait_for(g, std::chrono::milliseconds(millis), [this] { return !worker_->arrivals.empty(); });
}

}  // namespace wc::net
