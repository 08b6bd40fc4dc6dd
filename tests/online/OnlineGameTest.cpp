// The game as a player sees it online, on the headless backend with a real WebSocket to a
// server of its own: "Play online" from the menu, a room created with the options screens'
// choices and its code shown, a room joined by typing its code, the match drawn from the
// server's states with "You are Player N" on this device's strips, a move and a challenge
// through the server, a lost connection that comes back by itself, and leaving the room.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>

#include "ServerProcess.h"
#include "TestClient.h"
#include "core/MatchRules.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "platform/net/WebSocketLink.h"
#include "scenes/Program.h"

namespace wc::online::testing {
namespace {

using Kind = ServerMessage::Kind;
using K = ClientMessage::Kind;

class OnlineGame : public ::testing::Test {
 protected:
  OnlineGame() : server({"--speed", "5"}), link(server.url()) {}
  void SetUp() override {
    resetProgramState();
    registerScenes(engine());
    d.random.strict = false;
    d.link = &link;
  }

  // Runs frames (on the virtual clock, a little at a time) until `done` or 15 s of real time.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
      d.advance(0.02);
      if (done()) return true;
      link.waitForArrival(5);
    }
    return done();
  }
  bool press(const char* name) {
    GameObject* b = engine().find(name);
    if (!b) return false;
    engine().press(b);
    d.advance(0.05);
    return true;
  }
  static std::string text(const char* name) {
    GameObject* o = engine().find(name);
    auto* t = o ? o->get<Text>() : nullptr;
    return t ? t->text() : std::string("(none)");
  }
  static bool inScene(const char* name) { return engine().sceneName() == name; }
  // The side strips that say "You are Player N".
  static std::vector<std::string> yours() {
    std::vector<std::string> out;
    engine().forEachShown([&](GameObject& o) {
      if (o.name() == "Text you")
        if (auto* t = o.get<Text>()) out.push_back(o.parent()->name() + ": " + t->text());
    });
    return out;
  }

  ServerProcess server;
  net::WebSocketLink link;
  headless::Driver d;
};

TEST_F(OnlineGame, ARoomCreatedFromTheMenuIsJoinedByItsCodeAndPlayedThroughTheServer) {
  d.boot("Menu");
  ASSERT_TRUE(press("Button online"));
  ASSERT_TRUE(inScene("Online"));
  ASSERT_TRUE(press("Button create room"));
  ASSERT_TRUE(inScene("Setting 1"));
  ASSERT_TRUE(press("Button Setting2"));
  ASSERT_TRUE(inScene("Setting 2"));
  EXPECT_EQ(text("Button Game/Text"), "Create room");
  ASSERT_TRUE(press("Button Game"));
  ASSERT_TRUE(until([] { return inScene("Online") && text("Text room code").find('.') == std::string::npos; }));
  const std::string code = text("Text room code");
  ASSERT_EQ(code.size(), 5u);
  EXPECT_EQ(text("Text room link"), "http://127.0.0.1:" + std::to_string(server.port()) + "/#room=" + code);
  EXPECT_TRUE(until([] { return text("Text online status") == "Waiting for Player 2"; }));

  // A friend joins: the match starts on both.
  TestClient friendly(server.url());
  friendly.connect();
  ClientMessage join{K::Join};
  join.room = code;
  friendly.send(join);
  ASSERT_TRUE(friendly.waitForType(Kind::Joined));
  ASSERT_TRUE(until([] { return inScene("Game"); }));
  EXPECT_EQ(yours(), (std::vector<std::string>{"Seat side 1: You are Player 1"}));
  // Seat 3 (the friend) moves first; the game shows it travel there.
  ASSERT_TRUE(friendly.waitFor(
      [](const ServerMessage& m) { return m.kind == Kind::State && m.state.phase == "personToMove"; }));
  ASSERT_TRUE(until([] { return text("Text Status") == "Player 2's\nTurn"; }));
  const Cell from = rules::startingCells(3, CupCount::Three).cell[1];
  ClientMessage touch{K::Touch};
  touch.cell = from;
  friendly.send(touch);
  auto sel = friendly.waitFor([](const ServerMessage& m) { return m.kind == Kind::State && !m.state.targets.empty(); });
  ASSERT_TRUE(sel);
  touch.cell = sel->state.targets[0];
  friendly.send(touch);
  const Cell to = touch.cell;
  ASSERT_TRUE(until([&] {
    return cellcode::holdsCup(currentMatch().board[to.x][to.y]) &&
           !cellcode::holdsCup(currentMatch().board[from.x][from.y]);
  }));
  // Player 1 challenges it from the game's own buttons; its seat is picked for it.
  ASSERT_TRUE(until([] { return engine().find("Button challenge") != nullptr; }));
  ASSERT_TRUE(press("Button challenge"));
  ASSERT_TRUE(until([] { return currentMatch().challenge.shown && currentMatch().challenge.picked == 2; }));
  ASSERT_TRUE(press("Button challenge2"));
  ASSERT_TRUE(until([] { return currentMatch().challenge.loserTextShown; }));
  EXPECT_EQ(currentMatch().challenge.ownerWho, 1) << "the cup was seat 3's own: the challenger loses a turn";

  // Leaving from the pause panel: the menu here, the computer for player 1 there.
  ASSERT_TRUE(press("Button pause"));
  ASSERT_TRUE(press("Button leave"));
  EXPECT_TRUE(inScene("Menu"));
  EXPECT_TRUE(friendly.waitFor([](const ServerMessage& m) {
    return m.kind == Kind::State && m.state.hint == std::optional<std::string>("The computer plays for Player 1");
  }));
  EXPECT_FALSE(OnlineSession::keptSeat());
}

TEST_F(OnlineGame, ARoomIsJoinedByTypingItsCodeAndALostConnectionComesBackByItself) {
  TestClient host(server.url());
  host.connect();
  ClientMessage create{K::Create};
  create.players = {{true, 0}, {true, 0}};
  host.send(create);
  ASSERT_TRUE(host.waitForType(Kind::Joined));
  d.boot("Online");
  ASSERT_TRUE(press("Button join room"));
  // The first letter on the screen's keys, the rest on the keyboard; a slip taken back.
  ASSERT_TRUE(press((std::string("Key ") + host.room[0]).c_str()));
  engine().type('Q');
  engine().type('\b');
  for (char c : host.room.substr(1)) engine().type(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  d.advance(0.05);
  EXPECT_EQ(text("Text code entry"), host.room);
  engine().type('\n');
  ASSERT_TRUE(until([] { return inScene("Game"); }));
  EXPECT_EQ(yours(), (std::vector<std::string>{"Seat side 3: You are Player 2"}));
  ASSERT_TRUE(OnlineSession::keptSeat());
  EXPECT_EQ(OnlineSession::keptSeat()->room, host.room);

  // The network goes: the host sees player 2 away, then back, without a touch here.
  ASSERT_TRUE(until([] { return currentMatch().phase == Phase::PersonToMove; }));
  link.cut();
  EXPECT_TRUE(host.waitFor(
      [](const ServerMessage& m) { return m.kind == Kind::State && m.state.away == std::vector<int>{2}; }));
  ASSERT_TRUE(until([&] {
    host.poll();
    return host.state && host.state->away.empty();
  }));
  EXPECT_TRUE(inScene("Game"));
  EXPECT_EQ(onlineSession().stage(), OnlineSession::Stage::Playing);
  // Still this device's seat: its touch of its own cup selects it.
  const Cell mine = rules::startingCells(3, CupCount::Three).cell[0];
  engine().pointerDownWorld({rules::cellCoord(mine.x), rules::cellCoord(mine.y)});
  ASSERT_TRUE(until([] { return currentMatch().selection.has_value(); }));
}

}  // namespace
}  // namespace wc::online::testing
