// Three match servers on loopback sharing their rooms through a Redis of the test's own: a
// room made at one process and joined at another, its owner killed in the middle of a
// countdown and the match going on at another process from its last move, and Redis stopped
// and gone for ten seconds with every match going on and every record written again after;
// the game itself sent on to its room's process, and back in its seat after that one went.
// Skipped, saying so, where redis-server is not installed.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Bot.h"
#include "ClusterLaunch.h"
#include "PublicCheck.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "platform/net/WebSocketLink.h"
#include "scenes/Program.h"

namespace wc::online::testing {
namespace {

using K = ClientMessage::Kind;
using Kind = ServerMessage::Kind;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// GET of a path on 127.0.0.1:port, the body of the answer.
std::string httpGet(int port, const std::string& path) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<unsigned short>(port));
  std::string all;
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const std::string req = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (::write(s, req.data(), req.size()) == static_cast<ssize_t>(req.size())) {
      char buf[4096];
      ssize_t n;
      while ((n = ::read(s, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(s);
  const auto body = all.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : all.substr(body + 4);
}

// A metric's value in a /metrics text, or -1.
double metric(const std::string& text, const std::string& name) {
  const auto at = text.find("\n" + name + " ");
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + name.size() + 2);
}

// A Redis of its own and three servers sharing rooms through it.
class Cluster : public ::testing::Test {
 protected:
  void SetUp() override {
    if (findProgram("redis-server").empty())
      GTEST_SKIP() << "redis-server is not installed (scripts/install-deps.sh --with-test installs it): the cluster "
                      "tests need it";
    redisPort_ = freePort();
    redisPid_ = launchRedis(redisPort_);
    ASSERT_GT(redisPid_, 0) << "redis-server did not start";
    for (int i = 0; i < 3; ++i) servers_.push_back(std::make_unique<ServerProcess>(args()));
    waitForCluster();
  }
  // Every process sees the three.
  void waitForCluster() {
    const auto start = Clock::now();
    for (auto& s : servers_)
      while (metric(httpGet(s->port(), "/metrics"), "whosecup_cluster_processes") != 3 && msSince(start) < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  void TearDown() override {
    servers_.clear();
    stopRedis();
  }
  std::vector<std::string> args() const {
    // The rooms' clock four times the real one; the leases keep real time.
    return {"--redis", "127.0.0.1:" + std::to_string(redisPort_), "--web", "/nonexistent", "--speed", "4"};
  }
  void stopRedis() {
    if (redisPid_ <= 0) return;
    ::kill(redisPid_, SIGCONT);
    ::kill(redisPid_, SIGKILL);
    int status = 0;
    waitpid(redisPid_, &status, 0);
    redisPid_ = -1;
  }
  std::string redisGet(const std::string& key, const std::string& field) {
    timeval tv{1, 0};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", redisPort_, tv);
    std::string value;
    if (c && !c->err) {
      auto* r = static_cast<redisReply*>(redisCommand(c, "HGET %s %s", key.c_str(), field.c_str()));
      if (r && r->type == REDIS_REPLY_STRING) value.assign(r->str, r->len);
      if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return value;
  }

  std::unique_ptr<TestClient> client(int server) {
    auto c = std::make_unique<TestClient>(servers_[static_cast<std::size_t>(server)]->url());
    c->follow = true;
    c->connect();
    return c;
  }
  // A room of two people made at one server and joined at another; both seated.
  std::pair<std::unique_ptr<TestClient>, std::unique_ptr<TestClient>> room(int madeAt, int joinedAt) {
    auto a = client(madeAt);
    ClientMessage create{K::Create};
    create.players = {{true, 0}, {true, 0}};
    a->send(create);
    EXPECT_TRUE(a->waitForType(Kind::Joined));
    auto b = client(joinedAt);
    ClientMessage join{K::Join};
    join.room = a->room;
    b->send(join);
    EXPECT_TRUE(b->waitForType(Kind::Joined));
    for (TestClient* c : {a.get(), b.get()})
      EXPECT_TRUE(c->waitFor([](const ServerMessage& m) { return m.kind == Kind::State && m.state.started; }));
    return {std::move(a), std::move(b)};
  }

  int redisPort_ = 0, redisPid_ = -1;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
};

// Bots play both clients' seats for a while, at a person's pace.
struct Players {
  std::vector<TestClient*> clients;
  std::vector<Bot> bots;
  std::vector<std::size_t> acted;
  std::vector<Clock::time_point> last;
  int moves = 0;
  explicit Players(std::vector<TestClient*> c) : clients(std::move(c)), acted(clients.size()) {
    for (std::size_t i = 0; i < clients.size(); ++i) bots.emplace_back(11 + i, 0);
    last.assign(clients.size(), Clock::now());
  }
  void step() {
    for (std::size_t i = 0; i < clients.size(); ++i) {
      TestClient& c = *clients[i];
      c.poll();
      for (; acted[i] < c.messages.size(); ++acted[i])
        if (i == 0 && c.messages[acted[i]].kind == Kind::State)
          for (const PublicEvent& e : c.messages[acted[i]].state.events) moves += e.kind == PublicEvent::Kind::Moved;
      if (!c.state || Clock::now() - last[i] < std::chrono::milliseconds(60)) continue;
      if (auto m = bots[i].next(*c.state)) {
        c.send(*m);
        last[i] = Clock::now();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  void playFor(int millis) {
    const auto until = Clock::now() + std::chrono::milliseconds(millis);
    while (Clock::now() < until) step();
  }
};

TEST_F(Cluster, ARoomMadeAtOneProcessIsJoinedAtAnother) {
  auto [a, b] = room(0, 1);
  // The joiner was sent to the room's process and followed.
  EXPECT_EQ(b->moves, 1);
  EXPECT_EQ(b->url(), servers_[0]->url());
  // Each knows the other processes, for when its own goes.
  ASSERT_FALSE(b->servers.empty());
  for (const std::string& url : b->servers) EXPECT_NE(url, servers_[0]->url());
  // The code is known everywhere; another process's rooms are its own.
  auto c = client(2);
  ClientMessage join{K::Join};
  join.room = a->room;
  c->send(join);
  auto refused = c->waitForError();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, "room_full");
  EXPECT_EQ(c->moves, 1);
  // Each process shows its own figures.
  const std::string m0 = httpGet(servers_[0]->port(), "/metrics"), m1 = httpGet(servers_[1]->port(), "/metrics");
  EXPECT_EQ(metric(m0, "whosecup_rooms"), 1) << m0;
  EXPECT_EQ(metric(m0, "whosecup_clients"), 2) << m0;
  EXPECT_EQ(metric(m1, "whosecup_rooms"), 0) << m1;
  EXPECT_EQ(metric(m0, "whosecup_redis_up"), 1) << m0;
  EXPECT_NE(m0.find("whosecup_answer_seconds{quantile=\"0.99\"}"), std::string::npos) << m0;
  // A code no process has is unknown everywhere.
  auto d = client(1);
  join.room = "ZZZZZ";
  d->send(join);
  refused = d->waitForError();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, "unknown_room");
  for (TestClient* t : {a.get(), b.get(), c.get()})
    for (const std::string& text : t->received) EXPECT_EQ(publicFault(text), "") << text;
}

TEST_F(Cluster, AnOwnerKilledMidCountdownHasItsMatchGoOnElsewhereFromItsLastMove) {
  auto [a, b] = room(1, 2);
  ASSERT_EQ(b->url(), servers_[1]->url());
  Players players({a.get(), b.get()});
  // Play until a move's countdown is running.
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < until && !(players.moves > 0 && a->state && a->state->phase == "countdown")) players.step();
  ASSERT_TRUE(a->state && a->state->phase == "countdown") << "no move was made";
  const auto board = a->state->board;
  const auto lastMove = a->state->lastMove;
  ASSERT_TRUE(lastMove);
  const std::string owner = servers_[1]->url();
  const auto killed = Clock::now();
  servers_[1]->kill();
  // Both come back by themselves, at another process, to the match as it was after the move.
  double back[2] = {-1, -1};
  TestClient* both[2] = {a.get(), b.get()};
  const std::size_t before[2] = {a->messages.size(), b->messages.size()};
  while (msSince(killed) < 10000 && (back[0] < 0 || back[1] < 0))
    for (int i = 0; i < 2; ++i) {
      both[i]->poll();
      if (back[i] < 0 && both[i]->url() != owner && both[i]->messages.size() > before[i] && both[i]->state &&
          both[i]->messages.back().kind == Kind::State && both[i]->state->away.empty())
        back[i] = msSince(killed);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  ASSERT_GE(back[0], 0) << "the first client did not come back";
  ASSERT_GE(back[1], 0) << "the second client did not come back";
  std::printf("the match went on elsewhere: clients back %.0f ms and %.0f ms after the kill\n", back[0], back[1]);
  EXPECT_LE(std::max(back[0], back[1]), 3000);
  EXPECT_EQ(a->url(), b->url());
  EXPECT_EQ(a->state->board, board);
  ASSERT_TRUE(a->state->lastMove);
  EXPECT_EQ(a->state->lastMove->to, lastMove->to);
  EXPECT_GE(a->reconnects, 1);
  // The turn starts again from the move: its countdown, then the next seat's turn.
  EXPECT_TRUE(a->waitFor([&](const ServerMessage& m) {
    return m.kind == Kind::State && m.state.phase != "countdown" && m.state.phase != "turnPass";
  })) << "the match did not go on";
  const int movesBefore = players.moves;
  players.playFor(4000);
  EXPECT_GT(players.moves, movesBefore) << "no move after the match went on";
}

TEST_F(Cluster, RedisStoppedForTenSecondsStopsNoMatchAndTheRecordsCatchUp) {
  auto [a, b] = room(0, 1);
  auto [c, d] = room(2, 0);
  Players players({a.get(), b.get(), c.get(), d.get()});
  players.playFor(1500);
  // Redis stops answering (slow: every call runs into its time limit), then goes, and comes
  // back empty ten seconds after it stopped.
  ::kill(redisPid_, SIGSTOP);
  const auto stopped = Clock::now();
  const int movesAtStop = players.moves;
  players.playFor(5000);
  stopRedis();
  players.playFor(5000);
  const int movesInOutage = players.moves - movesAtStop;
  EXPECT_GT(movesInOutage, 0) << "the matches stopped while Redis was gone";
  for (TestClient* t : {a.get(), b.get(), c.get(), d.get()}) {
    EXPECT_FALSE(t->closed) << "a client lost its connection while Redis was gone";
    EXPECT_EQ(t->reconnects, 0);
  }
  redisPid_ = launchRedis(redisPort_);
  ASSERT_GT(redisPid_, 0);
  std::printf("Redis was away %.0f ms; %d moves were made meanwhile\n", msSince(stopped), movesInOutage);
  // The records catch up: each room's record is back in Redis, owned by its process.
  const auto back = Clock::now();
  bool caughtUp = false;
  while (!caughtUp && msSince(back) < 5000) {
    players.step();
    caughtUp = !redisGet("wc:room:" + a->room, "record").empty() && !redisGet("wc:room:" + c->room, "record").empty();
  }
  EXPECT_TRUE(caughtUp) << "the records were not written again";
  std::printf("records back in Redis %.0f ms after it was\n", msSince(back));
  const std::string m0 = httpGet(servers_[0]->port(), "/metrics");
  EXPECT_GT(metric(m0, "whosecup_redis_errors_total"), 0) << m0;
  // And they are the matches as they are now: with the owner of the first room killed, it
  // goes on elsewhere from its latest move, not from one before the outage.
  players.playFor(1500);
  const auto wait = Clock::now();
  while (msSince(wait) < 3000 && !(a->state && a->state->phase == "countdown")) players.step();
  ASSERT_TRUE(a->state && a->state->phase == "countdown");
  const auto board = a->state->board;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the record is written within that
  servers_[0]->kill();
  EXPECT_TRUE(a->waitFor(
      [&](const ServerMessage& m) { return m.kind == Kind::State && a->url() != servers_[0]->url(); }, 10000));
  EXPECT_EQ(a->state->board, board);
}

TEST_F(Cluster, TheGameFollowsItsRoomToTheProcessThatHasItAndComesBackAfterThatProcessGoes) {
  TestClient host(servers_[0]->url());
  host.follow = true;
  host.connect();
  ClientMessage create{K::Create};
  create.players = {{true, 0}, {true, 0}};
  host.send(create);
  ASSERT_TRUE(host.waitForType(Kind::Joined));
  // The game's own server is another process of the cluster: it is sent on to the room's.
  net::WebSocketLink link(servers_[1]->url());
  headless::Driver d;
  resetProgramState();
  registerScenes(engine());
  d.random.strict = false;
  d.link = &link;
  auto until = [&](const std::function<bool()>& done, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end && !done()) {
      d.advance(0.02);
      host.poll();
      link.waitForArrival(5);
    }
    return done();
  };
  d.boot("Online");
  GameObject* join = engine().find("Button join room");
  ASSERT_TRUE(join);
  engine().press(join);
  d.advance(0.05);
  for (char c : host.room) engine().type(c);
  engine().type('\n');
  ASSERT_TRUE(until([] { return engine().sceneName() == "Game"; }, 15));
  EXPECT_EQ(onlineSession().stage(), OnlineSession::Stage::Playing);
  // The room's process goes: both come back by themselves at another, the game to its seat.
  const std::size_t before = host.messages.size();
  servers_[0]->kill();
  const auto killed = Clock::now();
  // Back: the host has a state from another process that shows nobody away.
  auto bothBack = [&] {
    if (host.url() == servers_[0]->url()) return false;
    for (std::size_t i = host.messages.size(); i > before; --i)
      if (host.messages[i - 1].kind == Kind::State) return host.messages[i - 1].state.away.empty();
    return false;
  };
  ASSERT_TRUE(until(
      [&] {
        return bothBack() && !onlineSession().reconnecting() &&
               onlineSession().stage() == OnlineSession::Stage::Playing;
      },
      20))
      << "the game or the host did not come back";
  std::printf("the game was back in its seat %.0f ms after its room's process went\n", msSince(killed));
  EXPECT_EQ(engine().sceneName(), "Game");
  ASSERT_TRUE(OnlineSession::keptSeat());
  EXPECT_EQ(OnlineSession::keptSeat()->room, host.room);
}

}  // namespace
}  // namespace wc::online::testing
