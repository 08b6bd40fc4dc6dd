/*
 * Accepts TCP connections, reads HTTP on them and turns those that ask for /ws into WebSocket
 * sessions, on the one thread that runs `io`, so nothing here takes a lock. A session passes a
 * whole message and the rooms' time to the hub, which fills a list that `Shared::deliver` spreads
 * over the sessions' queues. Sessions, hub, timer and metrics meet in one `Shared`. A call that
 * can change what the hub has due must be followed by `deliver`, even with an empty list, because
 * the timer is set again there.
 */
#include "online/Server.h"

#include <unistd.h>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "online/ServerMetrics.h"

namespace wc::online {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// A connection's queue of messages not yet written: past this it is too slow to keep.
constexpr std::size_t kMaxQueued = 512;
// The largest frame Beast reads before it gives up on a connection; a message over the
// protocol's limit is read to its end and refused without keeping it.
constexpr std::size_t kHardMessageLimit = 1 << 20;
constexpr const char* kMetricsType = "text/plain; version=0.0.4; charset=utf-8";

class WsSession;

// What every session shares: the hub, the clock, the sessions by number, the hub's timer.
struct Shared {
  // The hub keeps a plain pointer to the store, so `redis` must outlive this object. `withStore`
  // is static because it runs while the members are still being built.
  Shared(asio::io_context& context, const ServerOptions& o, std::unique_ptr<RedisRoomStore>& redis)
      : io(context), options(o), hub(withStore(o, redis)), timer(context), started(Clock::now()) {
    if (!o.webDir.empty()) {
      std::error_code ec;
      // `fileFor` compares resolved paths with this root, so the root is resolved too. If that
      // fails, `webRoot` stays empty and file requests get 404, while /ws and /metrics still work.
      auto canon = std::filesystem::canonical(o.webDir, ec);
      if (!ec) webRoot = canon.string();
    }
    if (redis) {
      store = redis.get();
      // The store's answers run on this thread, with what they say sent at once.
      store->start([this](RedisRoomStore::Task task) {
        // Posting brings the task to the thread of `io`, where it can touch the hub and the
        // sessions. The clock is read when the task runs, not when it was posted.
        asio::post(io, [this, task = std::move(task)] {
          std::vector<Outgoing> out;
          task(hub, now(), out);
          deliver(out);
        });
      });
    }
  }
  static HubSettings withStore(const ServerOptions& o, std::unique_ptr<RedisRoomStore>& redis) {
    // With `speed` 10 the wait becomes 500,000 on the rooms' clock, which passes in 50 ms. A
    // `recordWait` given in the options is overwritten.
    HubSettings h = o.hub;
    if (redis) h.store = redis.get();
    // The wait for a record is a real 50 ms, whatever the rooms' clock.
    h.recordWait = static_cast<std::int64_t>(50'000 * o.speed);
    return h;
  }
  asio::io_context& io;
  ServerOptions options;
  RoomHub hub;
  RedisRoomStore* store = nullptr;
  ServerMetrics metrics;
  // When each connection's last message came, until it is answered.
  std::unordered_map<ConnId, Clock::time_point> asked;
  asio::steady_timer timer;
  Clock::time_point started;
  std::string webRoot;
  // Weak, so the map keeps no session alive: the pending handlers do that. An entry stands from
  // the finished handshake until `gone`.
  std::unordered_map<ConnId, std::weak_ptr<WsSession>> sessions;
  ConnId nextId = 1;

  // The rooms' clock, in microseconds.
  std::int64_t now() const {
    // The rooms' clock counts from `started`: at speed 100 a quarter of a real second reads as
    // 25,000,000. `rearm` divides by the same `speed`, so the two must change together.
    const double real = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
    return static_cast<std::int64_t>(real * options.speed);
  }
  // Real seconds, left unscaled by `speed`, so the message rates are per real second.
  std::int64_t second() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
  }
  void deliver(std::vector<Outgoing>& out);
  void rearm();
  std::string metricsText() const {
    StoreFigures f;
    if (store) f = {true, store->up(), store->errors(), store->claimed(), store->lost(), store->processes()};
    return metrics.text(second(), hub.rooms(), hub.connections(), f);
  }
};

// Beast allows one read and one write at a time on a stream. The next read starts after the last
// one is handled, and `writing_` with `queue_` keeps the writes in line. The handlers hold a
// shared pointer, so the session lasts while one is pending.
class WsSession : public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(tcp::socket&& socket, Shared& shared) : ws_(std::move(socket)), shared_(shared), id_(shared.nextId++) {}

  template <class Request>
  void run(Request&& request) {
    // A client that goes quiet is pinged, and one that answers nothing for a minute is gone.
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.idle_timeout = std::chrono::seconds(60);
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.read_message_max(kHardMessageLimit);
    ws_.async_accept(request, beast::bind_front_handler(&WsSession::accepted, shared_from_this()));
  }

  // Queues the text and starts a write if none is running; otherwise `written` comes to it in
  // turn. An empty text with `close` set just asks for the close, which waits until the queue is
  // empty, so a last error reaches the client first. A full queue closes the connection without
  // that wait.
  void send(std::string text, bool close) {
    if (closing_) return;
    if (!text.empty()) {
      if (queue_.size() >= kMaxQueued) {
        closeNow();
        return;
      }
      queue_.push_back(std::move(text));
    }
    if (close) closeAfterQueue_ = true;
    if (!writing_) writeNext();
  }

 private:
  void accepted(beast::error_code ec) {
    if (ec) return;
    // The session is entered after the handshake, so one that fails is never known to the hub and
    // needs no `gone`.
    shared_.sessions[id_] = weak_from_this();
    windowStart_ = Clock::now();
    readMore();
  }

  void readMore() {
    ws_.async_read_some(buffer_.prepare(2048), beast::bind_front_handler(&WsSession::readSome, shared_from_this()));
  }

  void readSome(beast::error_code ec, std::size_t bytes) {
    if (ec) return gone();
    buffer_.commit(bytes);
    // A message arrives in pieces of up to 2048 bytes. Once the sum passes the limit, the text is
    // freed and the later pieces are read and dropped, so the connection stays in step for the
    // next message.
    if (!tooBig_) {
      message_.append(static_cast<const char*>(buffer_.data().data()), buffer_.size());
      if (message_.size() > kMaxMessageBytes) {
        tooBig_ = true;
        message_.clear();
        message_.shrink_to_fit();
      }
    }
    buffer_.consume(buffer_.size());
    if (!ws_.is_message_done()) return readMore();
    const bool binary = ws_.got_binary();
    const bool tooBig = tooBig_;
    std::string text = std::move(message_);
    // A moved-from string has no certain content, so it is cleared before the next message is
    // gathered in it.
    message_.clear();
    tooBig_ = false;
    // Refused and binary messages count towards the rate too. Over the limit no further read is
    // started, and the close asked for in `counted` ends the session.
    if (!counted()) return;
    std::vector<Outgoing> out;
    if (tooBig)
      out.push_back({id_, RoomHub::errorText({"too_big", "messages are at most 4096 bytes"})});
    else if (binary)
      out.push_back({id_, RoomHub::errorText({"malformed", "messages are JSON text"})});
    else {
      shared_.metrics.messageIn(shared_.second());
      // `try_emplace` keeps an earlier time that is still unanswered, so two messages sent before
      // an answer are measured once, from the first.
      shared_.asked.try_emplace(id_, Clock::now());
      shared_.hub.receive(id_, text, shared_.now(), out);
    }
    shared_.deliver(out);
    if (!closing_) readMore();
  }

  // At most so many messages in any second; the one over it closes the connection.
  bool counted() {
    const auto now = Clock::now();
    // The window starts anew with the first message that comes a second or more after its start;
    // no timer is needed for it.
    if (now - windowStart_ >= std::chrono::seconds(1)) {
      windowStart_ = now;
      inWindow_ = 0;
    }
    if (++inWindow_ <= kMaxMessagesPerSecond) return true;
    send(RoomHub::errorText({"too_many_messages", "more than 30 messages in a second: the connection closes"}), true);
    return false;
  }

  void writeNext() {
    if (queue_.empty()) {
      if (closeAfterQueue_) closeNow();
      return;
    }
    writing_ = true;
    ws_.text(true);
    // The buffer points into the front string, which must stay in place until `written` pops it.
    // Adding to the back of a deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()), beast::bind_front_handler(&WsSession::written, shared_from_this()));
  }

  void written(beast::error_code ec, std::size_t) {
    writing_ = false;
    if (ec) return gone();
    queue_.pop_front();
    writeNext();
  }

  void closeNow() {
    if (closing_) return;
    closing_ = true;
    ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->gone(); });
  }

  // Once, whichever way the connection ended.
  void gone() {
    // A failed read, a failed write and a finished close can each lead here, and closing the
    // socket below makes a pending read fail as well. The flag lets the hub hear of it once.
    if (goneSaid_) return;
    goneSaid_ = true;
    closing_ = true;
    // Taken out before the hub is told, so anything the hub still addresses to this connection is
    // skipped in `deliver`.
    shared_.sessions.erase(id_);
    shared_.asked.erase(id_);
    std::vector<Outgoing> out;
    shared_.hub.disconnected(id_, shared_.now(), out);
    shared_.deliver(out);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  websocket::stream<beast::tcp_stream> ws_;
  Shared& shared_;
  ConnId id_;
  beast::flat_buffer buffer_;
  std::string message_;
  bool tooBig_ = false;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool closing_ = false;
  bool closeAfterQueue_ = false;
  bool goneSaid_ = false;
  Clock::time_point windowStart_;
  int inWindow_ = 0;
};

void Shared::deliver(std::vector<Outgoing>& out) {
  for (Outgoing& o : out) {
    // A receiver may have gone since the hub wrote to it; its messages are dropped. `send` ends no
    // session on the spot, since Asio runs handlers later, so the map does not change during this
    // loop.
    auto it = sessions.find(o.to);
    if (it == sessions.end()) continue;
    if (!o.text.empty()) {
      metrics.messageOut(second());
      if (auto a = asked.find(o.to); a != asked.end()) {
        metrics.answered(std::chrono::duration<double>(Clock::now() - a->second).count());
        asked.erase(a);
      }
    }
    if (auto s = it->second.lock()) s->send(std::move(o.text), o.close);
  }
  out.clear();
  rearm();
}

void Shared::rearm() {
  // Nothing due means no wake-up: the next `deliver` sets the timer again if a room has a step by
  // then.
  const auto due = hub.nextDue();
  if (!due) {
    timer.cancel();
    return;
  }
  // The rooms' time turned back into real time: at speed 10 a step due at 2,000,000 comes 0.2 s
  // after `started`. A time already past makes the wait end at once.
  const auto at =
      started + std::chrono::microseconds(static_cast<std::int64_t>(static_cast<double>(*due) / options.speed));
  // Setting a new time cancels the wait before it, whose handler then gets an error and returns.
  // So calling this after each delivery does not pile up waits.
  timer.expires_at(at);
  timer.async_wait([this](beast::error_code ec) {
    if (ec) return;
    std::vector<Outgoing> out;
    hub.advance(now(), out);
    deliver(out);
  });
}

// ------------------------------------------------------------------ files over HTTP

const char* contentType(const std::string& path) {
  // The length is tested first, since `path.size() - n` would wrap round for a path shorter than
  // the ending. Case counts: "A.PNG" falls through to the general type.
  auto ends = [&path](const char* s) {
    const std::size_t n = std::char_traits<char>::length(s);
    return path.size() >= n && path.compare(path.size() - n, n, s) == 0;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".wasm")) return "application/wasm";
  if (ends(".webmanifest")) return "application/manifest+json";
  if (ends(".json")) return "application/json";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".png")) return "image/png";
  if (ends(".css")) return "text/css; charset=utf-8";
  return "application/octet-stream";
}

// The file under the web folder that a request's path names, or none: a path with a
// parent step, a backslash or a NUL names nothing, nor does one that leads outside the
// folder through a link.
std::optional<std::string> fileFor(const std::string& root, std::string_view target) {
  if (root.empty() || target.empty() || target[0] != '/') return std::nullopt;
  // The query and fragment do not name the file: "/app.js?v=2" becomes "/app.js". The leading
  // slash remains, so `path.back()` below has a character to read.
  target = target.substr(0, target.find_first_of("?#"));
  std::string path(target);
  // Percent escapes are not decoded here, so a path with one is refused.
  if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos || path.find('%') != std::string::npos)
    return std::nullopt;
  if (path.back() == '/') path += "index.html";
  std::error_code ec;
  auto canon = std::filesystem::canonical(root + path, ec);
  // A folder named without its final slash is no regular file and gives none; "/" itself has
  // become "/index.html" above.
  if (ec || !std::filesystem::is_regular_file(canon, ec)) return std::nullopt;
  const std::string full = canon.string();
  // The slash after the root matters: with root "/srv/web", the file "/srv/web2/a" would pass a
  // comparison without it.
  if (full.compare(0, root.size() + 1, root + "/") != 0) return std::nullopt;
  return full;
}

// Serves one request at a time: `read`, `onRead`, an answer through `send`, then `read` again if
// the connection is kept. `buffer_` lives across requests because it may already hold the start of
// the next one.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}
  void run() { read(); }

 private:
  void read() {
    // A parser takes a single message, so each request gets a new one.
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(1024);
    // The deadline stays in force after the read, so it covers the wait for a request on a kept
    // connection, its reading and its answer.
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
  }

  void onRead(beast::error_code ec, std::size_t) {
    if (ec) return shut();
    http::request<http::string_body> req = parser_->release();
    if (websocket::is_upgrade(req)) {
      if (req.target() == "/ws") {
        // The WebSocket stream has timeouts of its own, and Beast wants the TCP stream's timer off
        // before they take over.
        stream_.expires_never();
        std::make_shared<WsSession>(stream_.release_socket(), shared_)->run(std::move(req));
        return;
      }
      return answer(req, http::status::not_found, "no WebSocket there; the match server's is at /ws\n");
    }
    if (req.method() != http::verb::get && req.method() != http::verb::head)
      return answer(req, http::status::method_not_allowed, "only GET and HEAD\n");
    // Answered before the files, so a file called "metrics" in the web folder is not served.
    if (req.target() == "/metrics") return answer(req, http::status::ok, shared_.metricsText(), kMetricsType);
    const auto file = fileFor(shared_.webRoot, std::string_view(req.target().data(), req.target().size()));
    if (!file) return answer(req, http::status::not_found, "not found\n");
    serveFile(req, *file);
  }

  void serveFile(const http::request<http::string_body>& req, const std::string& file) {
    // The build's zopfli copy, when the browser takes gzip and the copy is not older.
    std::string chosen = file;
    bool gz = false;
    const auto accept = req[http::field::accept_encoding];
    if (accept.find("gzip") != beast::string_view::npos) {
      std::error_code ec1, ec2;
      const auto plain = std::filesystem::last_write_time(file, ec1);
      const auto packed = std::filesystem::last_write_time(file + ".gz", ec2);
      // A missing copy sets `ec2` and the plain file is sent; so does a copy older than the file,
      // which would show the page before its last change.
      if (!ec1 && !ec2 && packed >= plain) {
        chosen = file + ".gz";
        gz = true;
      }
    }
    beast::error_code ec;
    http::file_body::value_type body;
    body.open(chosen.c_str(), beast::file_mode::scan, ec);
    if (ec) return answer(req, http::status::not_found, "not found\n");
    const auto size = body.size();
    auto res = std::make_shared<http::response<http::file_body>>(
        std::piecewise_construct, std::make_tuple(std::move(body)), std::make_tuple(http::status::ok, req.version()));
    // The type comes from the plain name, since the ".gz" of the chosen file would give the
    // general type.
    res->set(http::field::content_type, contentType(file));
    res->set(http::field::cache_control, "no-cache");
    // Set for the plain file too, so a cache does not give one browser's form of the file to
    // another.
    res->set(http::field::vary, "Accept-Encoding");
    res->set("X-Content-Type-Options", "nosniff");
    if (gz) res->set(http::field::content_encoding, "gzip");
    res->content_length(size);
    res->keep_alive(req.keep_alive());
    if (req.method() == http::verb::head) {
      auto head = std::make_shared<http::response<http::empty_body>>(http::status::ok, req.version());
      // HEAD gets the headers GET would send, with the file's length, but no body.
      head->base() = res->base();
      head->content_length(size);
      return send(head);
    }
    send(res);
  }

  void answer(const http::request<http::string_body>& req, http::status status, std::string text,
              const char* type = "text/plain; charset=utf-8") {
    auto res = std::make_shared<http::response<http::string_body>>(status, req.version());
    res->set(http::field::content_type, type);
    res->body() = text;
    res->prepare_payload();
    res->keep_alive(req.keep_alive());
    send(res);
  }

  template <class Response>
  void send(std::shared_ptr<Response> res) {
    const bool keep = res->keep_alive();
    // `async_write` refers to the response until it is done, so the handler holds `res` as well as
    // the session.
    http::async_write(stream_, *res, [self = shared_from_this(), res, keep](beast::error_code ec, std::size_t) {
      if (ec || !keep) return self->shut();
      self->read();
    });
  }

  void shut() {
    beast::error_code ignored;
    // Ends the sending side; the socket itself closes when the last handler lets go of the
    // session.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  Shared& shared_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

void accept(tcp::acceptor& acceptor, Shared& shared) {
  acceptor.async_accept(shared.io, [&acceptor, &shared](beast::error_code ec, tcp::socket socket) {
    // A failed accept loses that one connection, and the next accept is still started below. Both
    // references must stay valid while `io` runs.
    if (!ec) std::make_shared<HttpSession>(std::move(socket), shared)->run();
    if (acceptor.is_open()) accept(acceptor, shared);
  });
}

}  // namespace

namespace {

// "host:port" of Redis; false for anything else.
bool redisAddress(const std::string& text, RedisSettings& s) {
  // The last colon splits the text, so "::1:6379" gives host "::1" and port 6379.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string port = text.substr(colon + 1);
  // Five digits at most keep `stoi` from overflowing; 70000 gets through here and fails the range
  // test below, with `s` already filled.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  s.host = text.substr(0, colon);
  s.port = std::stoi(port);
  return s.port > 0 && s.port < 65536;
}

// The pid file is written whole (a new file moved over the old) and removed at the end only
// if it still names this process (a process started in its place has written its own).
void writePidFile(const std::string& path) {
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream, and so writes the number out, before the rename. A reader
    // thus finds the old file or the full new one.
    std::ofstream f(temporary, std::ios::trunc);
    f << getpid() << "\n";
    if (!f) return;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
}
void removePidFile(const std::string& path) {
  std::ifstream f(path);
  long pid = 0;
  if (f >> pid && pid == getpid()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

}  // namespace

int runServer(const ServerOptions& given) {
  ServerOptions options = given;
  asio::io_context io{1};
  beast::error_code ec;
  // Takes numeric addresses only; a host name such as "localhost" is refused.
  const auto address = asio::ip::make_address(options.bind, ec);
  if (ec) {
    std::fprintf(stderr, "whosecup-server: '%s' is not an address to listen on\n", options.bind.c_str());
    return 1;
  }
  RedisSettings redisSettings;
  if (!options.redis.empty() && !redisAddress(options.redis, redisSettings)) {
    std::fprintf(stderr, "whosecup-server: '%s' is not a Redis address (HOST:PORT)\n", options.redis.c_str());
    return 2;
  }
  tcp::acceptor acceptor(io);
  const tcp::endpoint at(address, static_cast<unsigned short>(options.port));
  acceptor.open(at.protocol(), ec);
  // Lets a restarted server bind while old connections on the port are still winding down. Each
  // step here runs only if the ones before it worked, so `ec` keeps the first failure.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(at, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    std::fprintf(stderr, "whosecup-server: cannot listen on %s:%d: %s\n", options.bind.c_str(), options.port,
                 ec.message().c_str());
    return 1;
  }
  // With port 0 the system picks one, so the address and the printed line take the port from here,
  // not from the options.
  const auto bound = acceptor.local_endpoint();
  std::unique_ptr<RedisRoomStore> redis;
  if (!options.redis.empty()) {
    if (options.publicUrl.empty()) {
      const std::string host = bound.address().is_unspecified() ? "127.0.0.1" : bound.address().to_string();
      options.publicUrl = "ws://" + host + ":" + std::to_string(bound.port()) + "/ws";
    }
    redisSettings.publicUrl = options.publicUrl;
    redis = std::make_unique<RedisRoomStore>(redisSettings);
  }
  Shared shared(io, options, redis);
  if (!options.pidFile.empty()) writePidFile(options.pidFile);
  std::printf("whosecup-server: listening on http://%s:%u/ (WebSocket /ws)%s%s\n", bound.address().to_string().c_str(),
              bound.port(), shared.webRoot.empty() ? "" : ", page from ", shared.webRoot.c_str());
  if (redis)
    std::printf("whosecup-server: sharing rooms through Redis at %s as %s (process %s)\n", options.redis.c_str(),
                options.publicUrl.c_str(), redis->id().c_str());
  // Output to a pipe or file is held back in a buffer, and whoever started the server may be
  // waiting for this line.
  std::fflush(stdout);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  // `stop` makes `run` return without the handlers still waiting, so the steps after it meet no
  // more hub calls from `io`.
  signals.async_wait([&io](beast::error_code, int) { io.stop(); });
  accept(acceptor, shared);
  io.run();
  // The rooms' latest records kept, and the lease given up: another process goes on with them.
  if (redis) redis->stop();
  if (!options.pidFile.empty()) removePidFile(options.pidFile);
  return 0;
}

}  // namespace wc::online
