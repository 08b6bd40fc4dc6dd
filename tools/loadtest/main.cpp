// whosecup-loadtest: R rooms of scripted clients on loopback for S seconds against a match
// server of the build's own, a cluster of its own, or servers already running, then one line
// of figures: messages, the latency from a client's message to the answer it gets, errors,
// the servers' memory and CPU; and, for a cluster, a second line: rooms lost, moves lost,
// reconnects and the longest time a client was without its room. With --kill-every it kills
// the process that owns a random room (SIGKILL) every S seconds and starts it again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bot.h"
#include "ClusterLaunch.h"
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
    "usage: whosecup-loadtest [--rooms R] [--seconds S] [--server PATH | --port PORT [--pid PID]]\n"
    "                         [--servers N | --servers HOST:PORT,HOST:PORT,...] [--kill-every S [--restart-after S]]\n"
    "                         [--threads N]\n"
    "  --rooms R        rooms of two scripted people each (default 100)\n"
    "  --seconds S      how long they play (default 20)\n"
    "  --server PATH    the match server to start on a free loopback port (default: beside this program)\n"
    "  --port PORT      use the server already listening on 127.0.0.1:PORT instead (its memory and CPU\n"
    "                   are read when --pid PID says which process it is)\n"
    "  --servers N      start a cluster: a Redis of its own and N servers sharing rooms through it\n"
    "  --servers LIST   use the cluster already running at these loopback addresses (make cluster)\n"
    "  --kill-every S   every S seconds SIGKILL the process that owns a random room, and start it again\n"
    "  --restart-after S  that many seconds after the kill (default 4: the others have claimed its rooms by\n"
    "                   then; 0: at once, and it takes its rooms back itself)\n"
    "  --threads N      the clients' threads (default 4)\n"
    "prints: rooms R, clients C, messages M, p50 X ms, p99 Y ms, errors E, server RSS Z MB, server CPU W %\n"
    "  and with a cluster: rooms lost L, moves lost K, reconnects N, longest gap G ms (p99 outside the\n"
    "  seconds after a kill; the Redis's memory and CPU when the load test started it)\n";

// After a kill, answers are slow for a while: the p99 that counts leaves these seconds out.
constexpr auto kAfterKill = std::chrono::seconds(4);

struct Stats {
  std::mutex lock;
  std::vector<std::pair<Clock::time_point, double>> latencies;  // when asked, ms
  std::atomic<long> sent{0}, received{0}, errors{0}, reconnects{0}, retries{0}, movesLost{0};
  std::atomic<long> longestGapMs{0};
  std::vector<std::string> errorSamples;
  void error(const std::string& what) {
    ++errors;
    sample(what);
  }
  void sample(const std::string& what) {
    std::lock_guard<std::mutex> g(lock);
    if (errorSamples.size() < 5) errorSamples.push_back(what);
  }
  void gap(long ms) {
    long seen = longestGapMs.load();
    while (ms > seen && !longestGapMs.compare_exchange_weak(seen, ms)) {
    }
  }
};

// The servers to use, by loopback port; where a client goes first.
struct Servers {
  std::vector<int> ports;
  std::string url(int port) const { return "ws://127.0.0.1:" + std::to_string(port) + "/ws"; }
};

int portOf(const std::string& url) {
  const auto colon = url.rfind(':');
  return colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
}

struct Room;

// Whether `now` is the latest board seen with one move more: the two differ only at the last
// move's ends.
bool oneMoveOn(const std::deque<std::array<std::string, 8>>& seen, const PublicState& now) {
  if (seen.empty() || !now.lastMove) return false;
  const auto& before = seen.back();
  const wc::Cell ends[2] = {now.lastMove->from, now.lastMove->to};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool end = std::any_of(std::begin(ends), std::end(ends), [&](wc::Cell c) { return c.x == x && c.y == y; });
      if (!end && before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] !=
                      now.board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
        return false;
    }
  return before != now.board;
}

// One person at a table: a WebSocket, a bot, a think time before each move. It follows a
// "moved" answer, and when its connection goes it comes back by itself with its token: to
// the process it was on, then to the other servers in turn, a fifth of a second apart.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(asio::io_context& io, Stats& stats, const Servers& servers, std::shared_ptr<Room> room, bool creator,
         std::uint64_t seed, int firstPort)
      : strand_(asio::make_strand(io)),
        timer_(strand_),
        stats_(stats),
        servers_(servers),
        room_(std::move(room)),
        creator_(creator),
        bot_(seed, 20),
        rng_(seed),
        port_(firstPort) {}

  void start() {
    asio::post(strand_, [self = shared_from_this()] { self->connect(); });
  }
  void stop() {
    asio::post(strand_, [self = shared_from_this()] {
      self->stopped_ = true;
      self->timer_.cancel();
      if (self->ws_) {
        beast::error_code ignored;
        beast::get_lowest_layer(*self->ws_).socket().close(ignored);
      }
    });
  }
  void joinRoom(const std::string& code);
  int port() const { return port_; }
  // Whether it is in its room now (for the figures at the end), and whether it could not get back.
  bool seated() const { return seated_; }
  bool refused() const { return refused_; }
  const std::string& code() const { return code_; }

 private:
  using Stream = websocket::stream<beast::tcp_stream>;
  void connect();
  void send(const ClientMessage& m) {
    if (m.kind == ClientMessage::Kind::Create || m.kind == ClientMessage::Kind::Join ||
        m.kind == ClientMessage::Kind::Rejoin)
      first_ = m;
    out_.push_back(write(m));
    if (!writing_ && open_) writeNext();
  }
  void writeNext();
  void read();
  void got(const std::string& text);
  void think();
  void lost();
  void comeBack();

  asio::strand<asio::io_context::executor_type> strand_;
  std::shared_ptr<Stream> ws_;
  int generation_ = 0;  // which connection the callbacks are for
  asio::steady_timer timer_;
  Stats& stats_;
  const Servers& servers_;
  std::shared_ptr<Room> room_;
  bool creator_;
  Bot bot_;
  std::mt19937_64 rng_;
  int port_;
  beast::flat_buffer buffer_;
  std::deque<std::string> out_;
  bool writing_ = false, stopped_ = false, thinking_ = false, fresh_ = false, open_ = false;
  bool seated_ = false, refused_ = false;
  std::optional<Clock::time_point> asked_, lostAt_;
  std::optional<PublicState> state_;
  std::optional<ClientMessage> first_;
  std::string code_, token_;
  int tries_ = 0;
  bool back_ = false;                              // the first state after coming back is still to come
  std::deque<std::array<std::string, 8>> boards_;  // the boards it saw, latest last
};

// The two players of a room: the second joins once both the code has come and its own
// connection is up, whichever is later.
struct Room {
  std::mutex lock;
  std::string code;
  std::weak_ptr<Player> second;
  bool secondReady = false, joinSent = false;
  void joinIfReady() {
    auto player = second.lock();
    if (joinSent || code.empty() || !secondReady || !player) return;
    joinSent = true;
    player->joinRoom(code);
  }
};

void Player::connect() {
  if (stopped_) return;
  ws_ = std::make_shared<Stream>(strand_);
  open_ = false;
  writing_ = false;
  buffer_.consume(buffer_.size());
  const int gen = ++generation_;
  auto self = shared_from_this();
  const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
  beast::get_lowest_layer(*ws_).expires_after(std::chrono::seconds(3));
  beast::get_lowest_layer(*ws_).async_connect(at, [self, gen](beast::error_code ec) {
    if (gen != self->generation_) return;
    if (ec) return self->lost();
    beast::get_lowest_layer(*self->ws_).expires_never();
    self->ws_->async_handshake("127.0.0.1", "/ws", [self, gen](beast::error_code ec2) {
      if (gen != self->generation_) return;
      if (ec2) return self->lost();
      self->open_ = true;
      self->read();
      if (self->first_) {
        self->asked_ = Clock::now();
        self->out_.push_front(write(*self->first_));
        self->writeNext();
        return;
      }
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
  asio::post(strand_, [self = shared_from_this(), code] {
    ClientMessage m{ClientMessage::Kind::Join};
    m.room = code;
    self->asked_ = Clock::now();
    self->send(m);
  });
}

void Player::writeNext() {
  if (out_.empty() || stopped_ || !open_) return;
  writing_ = true;
  ws_->text(true);
  auto ws = ws_;
  const int gen = generation_;
  ws->async_write(asio::buffer(out_.front()), [self = shared_from_this(), ws, gen](beast::error_code ec, std::size_t) {
    if (gen != self->generation_) return;
    self->writing_ = false;
    if (ec) return self->lost();
    ++self->stats_.sent;
    self->out_.pop_front();
    self->writeNext();
  });
}

void Player::read() {
  auto ws = ws_;
  const int gen = generation_;
  ws->async_read(buffer_, [self = shared_from_this(), ws, gen](beast::error_code ec, std::size_t) {
    if (gen != self->generation_) return;
    if (ec) return self->lost();
    ++self->stats_.received;
    std::string text = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    self->got(text);
    if (gen == self->generation_) self->read();
  });
}

// The connection went (or could not be made): back with the token soon, to the next server.
void Player::lost() {
  if (stopped_) return;
  ++generation_;
  open_ = false;
  writing_ = false;
  if (ws_) {
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().close(ignored);
  }
  // Not seated yet, the room is asked for again as it was.
  if (seated_ && !lostAt_) lostAt_ = Clock::now();
  seated_ = false;
  ++stats_.retries;
  timer_.expires_after(std::chrono::milliseconds(200));
  thinking_ = false;
  timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (ec || self->stopped_) return;
    self->comeBack();
  });
}

void Player::comeBack() {
  if (!token_.empty()) {
    ClientMessage m{ClientMessage::Kind::Rejoin};
    m.room = code_;
    m.token = token_;
    first_ = m;
    // First where it was, then every server in turn.
    if (tries_++ > 0 && !servers_.ports.empty())
      port_ = servers_.ports[static_cast<std::size_t>(tries_) % servers_.ports.size()];
  }
  out_.clear();
  connect();
}

void Player::got(const std::string& text) {
  if (asked_) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - *asked_).count();
    std::lock_guard<std::mutex> g(stats_.lock);
    stats_.latencies.push_back({*asked_, ms});
    asked_.reset();
  }
  auto m = parseServer(text);
  if (!m) return stats_.error("unreadable: " + text.substr(0, 80));
  using SK = ServerMessage::Kind;
  if (m->kind == SK::Moved) {
    port_ = portOf(m->url);
    ++generation_;
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().close(ignored);
    out_.clear();
    return connect();
  }
  if (m->kind == SK::Error) {
    if (m->error.code == "try_again") return;  // the connection closes; it comes back then
    if (!token_.empty() && (m->error.code == "bad_token" || m->error.code == "unknown_room")) {
      refused_ = true;
      stopped_ = true;
    }
    return stats_.error(m->error.code + ": " + m->error.message);
  }
  if (m->kind == SK::Joined) {
    if (!token_.empty()) {
      ++stats_.reconnects;
      back_ = true;
    }
    code_ = m->room;
    token_ = m->token;
    tries_ = 0;
    seated_ = true;
    if (creator_) {
      std::lock_guard<std::mutex> g(room_->lock);
      room_->code = m->room;
      room_->joinIfReady();
    }
    return;
  }
  if (m->kind != SK::State) return;
  if (lostAt_) {
    stats_.gap(static_cast<long>(std::chrono::duration<double, std::milli>(Clock::now() - *lostAt_).count()));
    lostAt_.reset();
  }
  if (back_ && creator_) {
    // Back in the room: the board it shows is the latest it saw, or that one with one move more
    // (made and recorded as the connection went, before its state reached this client); one it
    // saw before the latest means moves were lost.
    back_ = false;
    auto it = std::find(boards_.rbegin(), boards_.rend(), m->state.board);
    const long lost = it != boards_.rend()            ? static_cast<long>(it - boards_.rbegin())
                      : !oneMoveOn(boards_, m->state) ? 1
                                                      : 0;
    if (lost > 0) {
      stats_.movesLost += lost;
      stats_.sample(
          "room " + code_ + ": back " +
          (it != boards_.rend() ? std::to_string(lost) + " boards behind" : std::string("at a board it never saw")) +
          ", at '" + m->state.phase + "'; it had seen '" + (state_ ? state_->phase : std::string()) + "'");
    }
  }
  if (creator_ && (boards_.empty() || boards_.back() != m->state.board)) {
    boards_.push_back(m->state.board);
    if (boards_.size() > 64) boards_.pop_front();
  }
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
    if (ec || self->stopped_ || !self->state_ || !self->open_) return;
    self->fresh_ = false;
    if (auto m = self->bot_.next(*self->state_)) {
      self->asked_ = Clock::now();
      self->send(*m);
    }
    self->think();
  });
}

// A process's resident memory (MB) and its CPU time (s), from /proc.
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

// A whole number in [lo, hi] into `out`; `out` is left as it was when `s` is not one.
bool number(const char* s, int& out, int lo, int hi) {
  const char* end = s + std::strlen(s);
  int v = 0;
  auto [at, ec] = std::from_chars(s, end, v);
  if (ec != std::errc{} || at != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "127.0.0.1:8771,127.0.0.1:8772": the ports; false for anything not on loopback.
bool portList(const std::string& text, std::vector<int>& ports) {
  std::istringstream in(text);
  std::string one;
  while (std::getline(in, one, ',')) {
    const auto colon = one.rfind(':');
    const std::string host = colon == std::string::npos ? "127.0.0.1" : one.substr(0, colon);
    int port = 0;
    const std::string p = colon == std::string::npos ? one : one.substr(colon + 1);
    if ((host != "127.0.0.1" && host != "localhost") || !number(p.c_str(), port, 1, 65535)) return false;
    ports.push_back(port);
  }
  return !ports.empty();
}

// One server of the run: its port, and its process (0 when not known).
struct Process {
  int port = 0;
  int pid = 0;
  bool mine = false;                    // started by this program: it waits for it and it dies with this program
  double cpuBefore = 0, cpuKilled = 0;  // CPU seconds of processes killed, counted in the figures
};

}  // namespace

int main(int argc, char** argv) {
  int rooms = 100, seconds = 20, port = 0, pid = 0, threads = 4, clusterSize = 0, killEvery = 0, restartAfter = 4;
  std::string server, serversArg;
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
    } else if (std::strcmp(argv[i], "--kill-every") == 0 && v && number(argv[i + 1], killEvery, 1, 3600)) {
      ++i;
    } else if (std::strcmp(argv[i], "--restart-after") == 0 && v && number(argv[i + 1], restartAfter, 0, 3600)) {
      ++i;
    } else if (std::strcmp(argv[i], "--servers") == 0 && v) {
      serversArg = argv[++i];
    } else if (std::strcmp(argv[i], "--server") == 0 && v) {
      server = argv[++i];
    } else {
      std::fprintf(stderr, "whosecup-loadtest: bad argument '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  Servers servers;
  std::vector<Process> procs;
  int redisPid = 0;
  const bool cluster = !serversArg.empty();
  if (cluster && !number(serversArg.c_str(), clusterSize, 1, 16) && !portList(serversArg, servers.ports)) {
    std::fprintf(stderr, "whosecup-loadtest: --servers takes a count or loopback addresses: '%s'\n%s",
                 serversArg.c_str(), kUsage);
    return 2;
  }
  if (killEvery && !cluster) {
    std::fprintf(stderr, "whosecup-loadtest: --kill-every needs --servers\n");
    return 2;
  }
  if (killEvery && restartAfter >= killEvery) {
    std::fprintf(stderr, "whosecup-loadtest: --restart-after must be shorter than --kill-every\n");
    return 2;
  }
  if (clusterSize > 0) {
    // A Redis of its own and servers on fixed ports, so that one started again is where it was.
    const int redisPort = freePort();
    redisPid = launchRedis(redisPort);
    if (redisPid <= 0) {
      std::fprintf(stderr, "whosecup-loadtest: cannot start redis-server (is it installed?)\n");
      return 1;
    }
    for (int k = 0; k < clusterSize; ++k) {
      const int p = freePort();
      int got = 0;
      const int child = launchServer(
          server,
          {"--port", std::to_string(p), "--web", "/nonexistent", "--redis", "127.0.0.1:" + std::to_string(redisPort)},
          got);
      if (child <= 0) {
        std::fprintf(stderr, "whosecup-loadtest: cannot start %s\n", server.c_str());
        return 1;
      }
      servers.ports.push_back(got);
      procs.push_back({got, child, true});
    }
  } else if (cluster) {
    for (int p : servers.ports) procs.push_back({p, listenerOf(p), false});
  } else {
    if (port == 0) {
      pid = launchServer(server, {"--web", "/nonexistent"}, port);
      if (pid <= 0) {
        std::fprintf(stderr, "whosecup-loadtest: cannot start %s\n", server.c_str());
        return 1;
      }
      procs.push_back({port, pid, true});
    } else {
      procs.push_back({port, pid, false});
    }
    servers.ports = {port};
  }
  if (cluster) {
    // Every process sees the others before the rooms open.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  double rssBefore = 0, redisCpuBefore = 0, unused = 0;
  for (Process& p : procs) {
    double rss = 0;
    if (p.pid) processFigures(p.pid, rss, p.cpuBefore);
    rssBefore += rss;
  }
  if (redisPid) processFigures(redisPid, unused, redisCpuBefore);

  asio::io_context io;
  auto work = asio::make_work_guard(io);
  Stats stats;
  std::vector<std::shared_ptr<Player>> players;
  std::uint64_t seed = 1;
  std::mt19937_64 pick(12345);
  for (int r = 0; r < rooms; ++r) {
    auto room = std::make_shared<Room>();
    // Rooms are made at each server in turn and joined at any: most joins are sent on.
    const int home = servers.ports[static_cast<std::size_t>(r) % servers.ports.size()];
    const int other = servers.ports[pick() % servers.ports.size()];
    auto a = std::make_shared<Player>(io, stats, servers, room, true, seed++, home);
    auto b = std::make_shared<Player>(io, stats, servers, room, false, seed++, other);
    room->second = b;
    players.push_back(a);
    players.push_back(b);
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back([&io] { io.run(); });
  // The rooms open over the first second, not all in one instant.
  const auto begin = Clock::now();
  for (std::size_t i = 0; i < players.size(); i += 2) {
    players[i + 1]->start();
    players[i]->start();
    std::this_thread::sleep_until(
        begin + std::chrono::microseconds(1'000'000 * static_cast<long>(i) / static_cast<long>(players.size())));
  }
  std::vector<Clock::time_point> kills;
  int killed = 0;
  auto nextKill = begin + std::chrono::seconds(killEvery);
  const auto end = begin + std::chrono::seconds(seconds);
  while (killEvery && nextKill < end) {
    std::this_thread::sleep_until(nextKill);
    nextKill += std::chrono::seconds(killEvery);
    // The owner of a random room is where its maker is now.
    const int owner = players[2 * (pick() % static_cast<std::size_t>(rooms))]->port();
    auto proc = std::find_if(procs.begin(), procs.end(), [owner](const Process& p) { return p.port == owner; });
    if (proc == procs.end()) continue;
    if (!proc->mine) proc->pid = listenerOf(owner);
    wc::online::CommandLine line;
    if (proc->pid <= 0 || !commandLineOf(proc->pid, line)) {
      std::fprintf(stderr, "whosecup-loadtest: cannot find the process on port %d to kill\n", owner);
      continue;
    }
    double rss = 0, cpu = 0;
    processFigures(proc->pid, rss, cpu);
    proc->cpuKilled += cpu - proc->cpuBefore;
    proc->cpuBefore = 0;
    kills.push_back(Clock::now());
    kill(proc->pid, SIGKILL);
    if (proc->mine) {
      int status = 0;
      waitpid(proc->pid, &status, 0);
    }
    ++killed;
    // Started again as it was, on its own port: at once, it takes its rooms back as its own
    // predecessor's; later, the others have claimed them when its lease lapsed.
    std::this_thread::sleep_for(std::chrono::seconds(restartAfter));
    proc->pid = relaunch(line, proc->mine);
    if (proc->pid <= 0 || !waitForPort(owner, 5000))
      std::fprintf(stderr, "whosecup-loadtest: the server on port %d did not start again\n", owner);
  }
  std::this_thread::sleep_until(end);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  double rss = 0, cpu = 0, redisRss = 0, redisCpu = 0;
  for (Process& p : procs) {
    double r = 0, c = 0;
    if (!p.mine && cluster) p.pid = listenerOf(p.port);
    if (p.pid > 0) processFigures(p.pid, r, c);
    rss += r;
    cpu += c - p.cpuBefore + p.cpuKilled;
  }
  if (redisPid) processFigures(redisPid, redisRss, redisCpu);
  // Rooms a player of which could not get back, or is not back by the end.
  int roomsLost = 0;
  for (std::size_t i = 0; i < players.size(); i += 2)
    roomsLost +=
        players[i]->refused() || players[i + 1]->refused() || !players[i]->seated() || !players[i + 1]->seated();
  // Every room has a code of its own, across all the processes.
  std::map<std::string, int> codes;
  for (std::size_t i = 0; i < players.size(); i += 2)
    if (!players[i]->code().empty() && ++codes[players[i]->code()] == 2) stats.error("two rooms had one code");
  for (auto& p : players) p->stop();
  work.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  io.stop();
  for (auto& t : pool) t.join();
  players.clear();
  for (Process& p : procs)
    if (p.mine && p.pid > 0) {
      kill(p.pid, SIGTERM);
      int status = 0;
      waitpid(p.pid, &status, 0);
    }
  if (redisPid > 0) {
    kill(redisPid, SIGTERM);
    int status = 0;
    waitpid(redisPid, &status, 0);
  }
  std::vector<double> all, calm;
  {
    std::lock_guard<std::mutex> g(stats.lock);
    for (const auto& [at, ms] : stats.latencies) {
      all.push_back(ms);
      const bool nearKill = std::any_of(kills.begin(), kills.end(),
                                        [at = at](Clock::time_point k) { return at >= k && at < k + kAfterKill; });
      if (!nearKill) calm.push_back(ms);
    }
  }
  const double p50 = quantile(all, 0.5), p99 = quantile(calm, 0.99), p99all = quantile(all, 0.99);
  std::printf(
      "rooms %d, clients %d, messages %ld, p50 %.2f ms, p99 %.2f ms, errors %ld, server RSS %.1f MB, server CPU %.1f "
      "%%\n",
      rooms, rooms * 2, stats.sent.load() + stats.received.load(), p50, p99, stats.errors.load(), rss,
      100.0 * cpu / wall);
  if (cluster) {
    std::printf("rooms lost %d, moves lost %ld, reconnects %ld, longest gap %ld ms\n", roomsLost,
                stats.movesLost.load(), stats.reconnects.load(), stats.longestGapMs.load());
    std::printf(
        "servers %zu, kills %d, p99 over all answers %.2f ms (the p99 above leaves out the %lld s after each "
        "kill)\n",
        servers.ports.size(), killed, p99all, static_cast<long long>(kAfterKill.count()));
    if (redisPid)
      std::printf("redis RSS %.1f MB, redis CPU %.1f %%\n", redisRss, 100.0 * (redisCpu - redisCpuBefore) / wall);
  }
  std::printf("answers timed %zu; server memory per room %.1f KB (RSS %.1f MB before the rooms)\n", all.size(),
              (rss - rssBefore) * 1024.0 / rooms, rssBefore);
  for (const std::string& e : stats.errorSamples) std::fprintf(stderr, "  %s\n", e.c_str());
  return stats.errors.load() == 0 && roomsLost == 0 ? 0 : 1;
}
