// whosecup-loadtest: R rooms of scripted clients on loopback for S seconds against a match
// server of the build's own (or one already running), then one line of figures: messages,
// the latency from a client's message to the answer it gets, errors, the server's memory and
// its CPU.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bot.h"
#include "ServerLaunch.h"
#include "online/Protocol.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace wc::online;

constexpr const char* kUsage =
    "usage: whosecup-loadtest [--rooms R] [--seconds S] [--server PATH | --port PORT] [--threads N]\n"
    "  --rooms R      rooms of two scripted people each (default 100)\n"
    "  --seconds S    how long they play (default 20)\n"
    "  --server PATH  the match server to start on a free loopback port (default: beside this program)\n"
    "  --port PORT    use the server already listening on 127.0.0.1:PORT instead (its memory and CPU\n"
    "                 are read when --pid PID says which process it is)\n"
    "  --threads N    the clients' threads (default 4)\n"
    "prints: rooms R, clients C, messages M, p50 X ms, p99 Y ms, errors E, server RSS Z MB, server CPU W %\n";

struct Stats {
  std::mutex lock;
  std::vector<double> latencies;  // ms
  std::atomic<long> sent{0}, received{0}, errors{0};
  std::vector<std::string> errorSamples;
  void error(const std::string& what) {
    ++errors;
    std::lock_guard<std::mutex> g(lock);
    if (errorSamples.size() < 5) errorSamples.push_back(what);
  }
};

struct Room;

// One person at a table: a WebSocket, a bot, a think time before each move.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(asio::io_context& io, Stats& stats, std::shared_ptr<Room> room, bool creator, std::uint64_t seed)
      : ws_(asio::make_strand(io)),
        timer_(ws_.get_executor()),
        stats_(stats),
        room_(std::move(room)),
        creator_(creator),
        bot_(seed, 20),
        rng_(seed) {}

  void start(const tcp::endpoint& at);
  void stop() {
    asio::post(ws_.get_executor(), [self = shared_from_this()] {
      self->stopped_ = true;
      self->timer_.cancel();
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
  }
  void joinRoom(const std::string& code);

 private:
  void send(const ClientMessage& m) {
    out_.push_back(write(m));
    if (!writing_) writeNext();
  }
  void writeNext();
  void read();
  void got(const std::string& text);
  void think();

  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  Stats& stats_;
  std::shared_ptr<Room> room_;
  bool creator_;
  Bot bot_;
  std::mt19937_64 rng_;
  beast::flat_buffer buffer_;
  std::deque<std::string> out_;
  bool writing_ = false, stopped_ = false, thinking_ = false, fresh_ = false;
  std::optional<Clock::time_point> asked_;
  std::optional<PublicState> state_;
};

// The two players of a room: the second joins once both the code has come and its own
// connection is up, whichever is later.
struct Room {
  std::mutex lock;
  std::string code;
  std::weak_ptr<Player> second;
  bool secondReady = false, joinSent = false;
  // The second player joins if it may now; call with the lock held.
  void joinIfReady() {
    auto player = second.lock();
    if (joinSent || code.empty() || !secondReady || !player) return;
    joinSent = true;
    player->joinRoom(code);
  }
};

void Player::start(const tcp::endpoint& at) {
  auto self = shared_from_this();
  beast::get_lowest_layer(ws_).async_connect(at, [self](beast::error_code ec) {
    if (ec) return self->stats_.error("connect: " + ec.message());
    self->ws_.async_handshake("127.0.0.1", "/ws", [self](beast::error_code ec2) {
      if (ec2) return self->stats_.error("handshake: " + ec2.message());
      self->read();
      if (self->creator_) {
        ClientMessage m{ClientMessage::Kind::Create};
        m.players = {{true, 0}, {true, 0}};
        self->asked_ = Clock::now();
        self->send(m);
      } else {
        std::lock_guard<std::mutex> g(self->room_->lock);
        self->room_->secondReady = true;
        self->room_->joinIfReady();
      }
    });
  });
}

void Player::joinRoom(const std::string& code) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), code] {
    ClientMessage m{ClientMessage::Kind::Join};
    m.room = code;
    self->asked_ = Clock::now();
    self->send(m);
  });
}

void Player::writeNext() {
  if (out_.empty() || stopped_) return;
  writing_ = true;
  ws_.text(true);
  ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->writing_ = false;
    if (ec) {
      if (!self->stopped_) self->stats_.error("write: " + ec.message());
      return;
    }
    ++self->stats_.sent;
    self->out_.pop_front();
    self->writeNext();
  });
}

void Player::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      if (!self->stopped_) self->stats_.error("read: " + ec.message());
      return;
    }
    ++self->stats_.received;
    self->got(beast::buffers_to_string(self->buffer_.data()));
    self->buffer_.consume(self->buffer_.size());
    self->read();
  });
}

void Player::got(const std::string& text) {
  if (asked_) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - *asked_).count();
    asked_.reset();
    std::lock_guard<std::mutex> g(stats_.lock);
    stats_.latencies.push_back(ms);
  }
  auto m = parseServer(text);
  if (!m) return stats_.error("unreadable: " + text.substr(0, 80));
  if (m->kind == ServerMessage::Kind::Error) return stats_.error(m->error.code + ": " + m->error.message);
  if (m->kind == ServerMessage::Kind::Joined && creator_) {
    std::lock_guard<std::mutex> g(room_->lock);
    room_->code = m->room;
    room_->joinIfReady();
    return;
  }
  if (m->kind != ServerMessage::Kind::State) return;
  state_ = std::move(m->state);
  fresh_ = true;
  think();
}

// A person looks at the board a moment before acting on what it shows then.
void Player::think() {
  if (thinking_ || stopped_ || !fresh_) return;
  thinking_ = true;
  timer_.expires_after(std::chrono::milliseconds(50 + rng_() % 200));
  timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    self->thinking_ = false;
    if (ec || self->stopped_ || !self->state_) return;
    self->fresh_ = false;
    if (auto m = self->bot_.next(*self->state_)) {
      self->asked_ = Clock::now();
      self->send(*m);
    }
    self->think();
  });
}

// The server's resident memory (MB) and its CPU time (s), from /proc.
bool processFigures(int pid, double& rssMb, double& cpuSeconds) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  rssMb = 0;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) rssMb = std::atof(line.c_str() + 6) / 1024.0;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  const auto close = all.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return rssMb > 0;
}

double quantile(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

bool number(const char* s, int& out, int lo, int hi) {
  const char* end = s + std::strlen(s);
  auto [at, ec] = std::from_chars(s, end, out);
  return ec == std::errc{} && at == end && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  int rooms = 100, seconds = 20, port = 0, pid = 0, threads = 4;
  std::string server;
  {
    std::string self = argv[0];
    const auto slash = self.rfind('/');
    server = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/whosecup-server";
  }
  for (int i = 1; i < argc; ++i) {
    const bool v = i + 1 < argc;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--rooms") == 0 && v && number(argv[i + 1], rooms, 1, 10000)) {
      ++i;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && v && number(argv[i + 1], seconds, 1, 3600)) {
      ++i;
    } else if (std::strcmp(argv[i], "--threads") == 0 && v && number(argv[i + 1], threads, 1, 64)) {
      ++i;
    } else if (std::strcmp(argv[i], "--port") == 0 && v && number(argv[i + 1], port, 1, 65535)) {
      ++i;
    } else if (std::strcmp(argv[i], "--pid") == 0 && v && number(argv[i + 1], pid, 1, 1 << 30)) {
      ++i;
    } else if (std::strcmp(argv[i], "--server") == 0 && v) {
      server = argv[++i];
    } else {
      std::fprintf(stderr, "whosecup-loadtest: bad argument '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  bool started = false;
  if (port == 0) {
    pid = launchServer(server, {"--web", "/nonexistent"}, port);
    if (pid <= 0) {
      std::fprintf(stderr, "whosecup-loadtest: cannot start %s\n", server.c_str());
      return 1;
    }
    started = true;
  }
  double rssBefore = 0, cpuBefore = 0, rss = 0, cpu = 0;
  if (pid) processFigures(pid, rssBefore, cpuBefore);

  asio::io_context io;
  auto work = asio::make_work_guard(io);
  Stats stats;
  const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
  std::vector<std::shared_ptr<Player>> players;
  std::uint64_t seed = 1;
  for (int r = 0; r < rooms; ++r) {
    auto room = std::make_shared<Room>();
    auto a = std::make_shared<Player>(io, stats, room, true, seed++);
    auto b = std::make_shared<Player>(io, stats, room, false, seed++);
    room->second = b;
    players.push_back(a);
    players.push_back(b);
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back([&io] { io.run(); });
  // The rooms open over the first second, not all in one instant.
  const auto begin = Clock::now();
  for (std::size_t i = 0; i < players.size(); i += 2) {
    players[i + 1]->start(at);
    players[i]->start(at);
    std::this_thread::sleep_until(
        begin + std::chrono::microseconds(1'000'000 * static_cast<long>(i) / static_cast<long>(players.size())));
  }
  std::this_thread::sleep_until(begin + std::chrono::seconds(seconds));
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  if (pid) processFigures(pid, rss, cpu);
  for (auto& p : players) p->stop();
  work.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  io.stop();
  for (auto& t : pool) t.join();
  players.clear();
  if (started) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  std::vector<double> lat;
  {
    std::lock_guard<std::mutex> g(stats.lock);
    lat = stats.latencies;
  }
  const double p50 = quantile(lat, 0.5), p99 = quantile(lat, 0.99);
  std::printf(
      "rooms %d, clients %d, messages %ld, p50 %.2f ms, p99 %.2f ms, errors %ld, server RSS %.1f MB, server CPU %.1f "
      "%%\n",
      rooms, rooms * 2, stats.sent.load() + stats.received.load(), p50, p99, stats.errors.load(), rss,
      100.0 * (cpu - cpuBefore) / wall);
  std::printf("answers timed %zu; server memory per room %.1f KB (RSS %.1f MB before the rooms)\n", lat.size(),
              (rss - rssBefore) * 1024.0 / rooms, rssBefore);
  for (const std::string& e : stats.errorSamples) std::fprintf(stderr, "  error: %s\n", e.c_str());
  return stats.errors.load() == 0 ? 0 : 1;
}
