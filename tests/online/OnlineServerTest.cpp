// The match server from outside: started on a free loopback port, played through with
// clients over WebSockets. Whole matches of every layout, both verdicts, a reveal, a win, a
// match with no winner, a dropped and rejoined client, a computer standing in for a player
// away, every refusal; and every message any client got holds the public picture only.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "Bot.h"
#include "PublicCheck.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "core/MatchRecord.h"
#include "core/MatchRules.h"

namespace wc::online::testing {
namespace {

using K = ClientMessage::Kind;
using Kind = ServerMessage::Kind;
using Clock = std::chrono::steady_clock;

ClientMessage createOf(int layout, std::vector<PlayerChoice> players, int cups = 3) {
  ClientMessage m{K::Create};
  m.cups = cups;
  m.layout = layout;
  m.players = std::move(players);
  return m;
}
const PlayerChoice kPerson{true, 0};
PlayerChoice computer(int level) { return {false, level}; }

ClientMessage joinOf(const std::string& room) {
  ClientMessage m{K::Join};
  m.room = room;
  return m;
}
ClientMessage touchOf(Cell c) {
  ClientMessage m{K::Touch};
  m.cell = c;
  return m;
}

bool isState(const ServerMessage& m) { return m.kind == Kind::State; }
using Cups = std::vector<std::pair<Cell, int>>;

// Every message a client got passes the public check.
void expectPublic(const TestClient& c) {
  for (const std::string& text : c.received) {
    const std::string fault = publicFault(text);
    ASSERT_TRUE(fault.empty()) << fault << "\n" << text;
  }
}

std::unique_ptr<TestClient> connected(const ServerProcess& server) {
  auto c = std::make_unique<TestClient>(server.url());
  c->connect();
  return c;
}

// A room made by one client and joined by the rest: every client has its seat.
std::vector<std::unique_ptr<TestClient>> seated(const ServerProcess& server, const ClientMessage& create, int persons) {
  std::vector<std::unique_ptr<TestClient>> clients;
  clients.push_back(connected(server));
  clients[0]->send(create);
  EXPECT_TRUE(clients[0]->waitForType(Kind::Joined));
  for (int i = 1; i < persons; ++i) {
    clients.push_back(connected(server));
    clients.back()->send(joinOf(clients[0]->room));
    EXPECT_TRUE(clients.back()->waitForType(Kind::Joined));
  }
  for (auto& c : clients) EXPECT_TRUE(c->waitFor([](const ServerMessage& m) { return isState(m) && m.state.started; }));
  return clients;
}

// Bots play every client's seats until each match is over (or the time is up), at most one
// message every 40 ms on a connection, well within the server's limit.
void playOut(std::vector<TestClient*> clients, int seconds, std::uint64_t seed = 7) {
  std::vector<Bot> bots;
  std::vector<Clock::time_point> last(clients.size(), Clock::now());
  std::vector<std::size_t> acted(clients.size(), 0);
  for (std::size_t i = 0; i < clients.size(); ++i) bots.emplace_back(seed + i, 30);
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < until) {
    bool allOver = true;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      TestClient& c = *clients[i];
      c.poll();
      if (!c.state || !c.state->over) allOver = false;
      if (!c.state || acted[i] == c.messages.size() || Clock::now() - last[i] < std::chrono::milliseconds(40)) continue;
      acted[i] = c.messages.size();
      if (auto m = bots[i].next(*c.state)) {
        c.send(*m);
        last[i] = Clock::now();
      }
    }
    if (allOver) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string writeRecordFile(const MatchOptions& o, const Match& m, const std::string& name) {
  std::string why;
  const std::string record = matchrecord::write(o, m);
  EXPECT_TRUE(matchrecord::read(record, why)) << why;
  const std::string path = std::string(WC_TEST_TMP) + "/" + name;
  std::ofstream(path, std::ios::binary) << record;
  return path;
}

// A position by hand: corners, the given cups, every layer picturing what a seat knows of
// them (its own, locked and its own revealed ones as such, the rest somebody else's), and the
// turn at the start of `seat`'s turn.
Match position(const Cups& cups, int seat) {
  Match m;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int v = rules::isCorner(x, y) ? cellcode::kCorner : 0;
      m.board[x][y] = v;
      for (auto& layer : m.knowledge) layer[x][y] = v;
    }
  for (auto& [c, code] : cups) {
    m.board[c.x][c.y] = code;
    for (int s = 1; s <= kSeats; ++s)
      m.knowledge[s][c.x][c.y] = code == cellcode::kLocked ? knowledge::kLocked
                                 : code == s               ? knowledge::kOwn
                                 : code == s + 10          ? knowledge::kRevealedOwn
                                                           : knowledge::kOther;
  }
  m.seatToMove = seat;
  m.advanced = true;
  return m;
}

MatchOptions twoPlayers(int mind1, int mind2) {
  MatchOptions o;
  o.cups = CupCount::Three;
  o.layout = MatchLayout::TwoPlayers;
  o.mind[1] = mind1;
  o.mind[2] = mind2;
  o.colourIndex[1] = 9;
  o.colourIndex[2] = 12;
  o.colour[1] = {96, 96, 96, 255};
  o.colour[2] = {127, 51, 0, 255};
  o.seatLevel[1] = o.seatLevel[2] = mind1;
  o.seatLevel[3] = o.seatLevel[4] = mind2;
  return o;
}

TEST(OnlineServer, WholeMatchesOfEveryLayoutEndAndShowOnlyThePublicPicture) {
  ServerProcess server({"--speed", "60", "--seed", "11"});
  struct Table {
    ClientMessage create;
    int persons;
  };
  const Table tables[] = {
      {createOf(1, {kPerson, computer(2)}), 1},
      {createOf(1, {kPerson, kPerson}, 6), 2},
      {createOf(2, {kPerson, computer(3)}), 1},
      {createOf(2, {kPerson, kPerson}), 2},
      {createOf(3, {kPerson, computer(1), kPerson, computer(4)}), 2},
      {createOf(3, {computer(2), kPerson, computer(3), computer(1)}), 1},
  };
  std::vector<std::vector<std::unique_ptr<TestClient>>> rooms;
  std::vector<TestClient*> all;
  for (const Table& t : tables) {
    rooms.push_back(seated(server, t.create, t.persons));
    for (auto& c : rooms.back()) all.push_back(c.get());
  }
  playOut(all, 150);
  int won = 0, moves = 0, challenges = 0;
  for (TestClient* c : all) {
    ASSERT_TRUE(c->state && c->state->over) << "room " << c->room << " did not end";
    expectPublic(*c);
    won += c->state->winner.has_value();
    for (const ServerMessage& m : c->messages)
      if (m.kind == Kind::State) {
        for (const PublicEvent& e : m.state.events) moves += e.kind == PublicEvent::Kind::Moved;
        challenges += m.state.panel && m.state.panel->owner == PublicPanel::Owner::Seat;
      }
  }
  EXPECT_GT(won, 0);
  EXPECT_GT(moves, 50);
  EXPECT_GT(challenges, 0);
  // Each client's seats as its player has them.
  EXPECT_EQ(rooms[2][0]->state->seats, (std::vector<int>{1, 2}));
  EXPECT_EQ(rooms[4][1]->state->seats, (std::vector<int>{3}));
  EXPECT_TRUE(server.running());
}

// Seat 1 moves its own cup and is challenged: the challenger loses a turn. Then it moves one
// of seat 3's cups and is challenged again: the move is taken back.
TEST(OnlineServer, AChallengeOfEachVerdictIsJudgedOnTheServer) {
  const Cups cups = {{{1, 4}, 1}, {{2, 5}, 1}, {{5, 5}, 1}, {{3, 4}, 3}, {{4, 2}, 3}, {{6, 2}, 3}};
  const std::string file = writeRecordFile(twoPlayers(0, 0), position(cups, 1), "verdicts.sav");
  ServerProcess server({"--speed", "20", "--start-from", file});
  auto clients = seated(server, createOf(1, {kPerson, kPerson}), 2);
  TestClient& one = *clients[0];
  TestClient& two = *clients[1];
  auto toMove = [](TestClient& c, int seat) {
    return c.waitFor([seat](const ServerMessage& m) {
      return isState(m) && m.state.toMove == seat && m.state.phase == "personToMove";
    });
  };
  auto moveCup = [&](TestClient& c, Cell cup, Cell to) {
    c.send(touchOf(cup));
    ASSERT_TRUE(c.waitFor([cup](const ServerMessage& m) { return isState(m) && m.state.selected == cup; }));
    c.send(touchOf(to));
    ASSERT_TRUE(c.waitFor([](const ServerMessage& m) { return isState(m) && m.state.countdown; }));
  };
  auto challengeIt = [](TestClient& c) {
    ASSERT_TRUE(c.waitFor([](const ServerMessage& m) { return isState(m) && m.state.challenge; }));
    c.send(ClientMessage{K::Challenge});
    // Its only seat is picked for it; it confirms.
    auto panel = c.waitFor([](const ServerMessage& m) { return isState(m) && m.state.panel && m.state.panel->picked; });
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->state.panel->yours);
    c.send(ClientMessage{K::Confirm});
  };
  ASSERT_TRUE(toMove(one, 1));
  moveCup(one, {1, 4}, {1, 3});
  // Player 1 may not challenge its own move; player 2 may.
  one.send(ClientMessage{K::Challenge});
  auto refused = one.waitForError();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, "not_your_option");
  challengeIt(two);
  auto ruling =
      two.waitFor([](const ServerMessage& m) { return isState(m) && m.state.panel && m.state.panel->loserText; });
  ASSERT_TRUE(ruling);
  EXPECT_EQ(ruling->state.panel->ownerWho, 3) << "the challenger's seat lost";
  EXPECT_EQ(ruling->state.hint.value_or(""), "Player 2 sits out the next turn");

  // Seat 3 sits its turn out; seat 1 moves one of seat 3's cups.
  ASSERT_TRUE(toMove(one, 1));
  moveCup(one, {3, 4}, {3, 3});
  challengeIt(two);
  auto back = two.waitFor([](const ServerMessage& m) {
    return isState(m) && std::any_of(m.state.events.begin(), m.state.events.end(),
                                     [](const PublicEvent& e) { return e.kind == PublicEvent::Kind::TakenBack; });
  });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->state.hint.value_or(""), "The move is taken back");
  EXPECT_EQ(back->state.board[4][3], 'o');
  EXPECT_EQ(back->state.board[3][3], '.');
  expectPublic(one);
  expectPublic(two);
}

// Seat 1 moves seat 3's cup into its goal line (revealed as seat 3's), then, with its own
// last cup, fills the line and wins.
TEST(OnlineServer, ARevealAndAWin) {
  const Cups cups = {{{1, 0}, 7}, {{2, 0}, 7}, {{4, 1}, 1}, {{3, 1}, 3}, {{1, 7}, 7}, {{2, 7}, 7}};
  const std::string file = writeRecordFile(twoPlayers(0, 2), position(cups, 1), "reveal-win.sav");
  ServerProcess server({"--speed", "20", "--start-from", file});
  auto clients = seated(server, createOf(1, {kPerson, computer(2)}), 1);
  TestClient& me = *clients[0];
  auto myTurn = [&] {
    return me.waitFor(
        [](const ServerMessage& m) { return isState(m) && m.state.toMove == 1 && m.state.phase == "personToMove"; });
  };
  auto move = [&](Cell from, Cell to) {
    me.send(touchOf(from));
    ASSERT_TRUE(me.waitFor([from](const ServerMessage& m) { return isState(m) && m.state.selected == from; }));
    me.send(touchOf(to));
  };
  ASSERT_TRUE(myTurn());
  move({3, 1}, {3, 0});
  auto revealed = me.waitFor([](const ServerMessage& m) { return isState(m) && m.state.board[0][3] == 'c'; });
  ASSERT_TRUE(revealed) << "seat 3's cup shows as seat 3's";
  ASSERT_TRUE(myTurn());
  move({4, 1}, {4, 0});
  auto over = me.waitFor([](const ServerMessage& m) { return isState(m) && m.state.over; });
  ASSERT_TRUE(over);
  EXPECT_EQ(over->state.winner, 1);
  EXPECT_EQ(over->state.status, "Player 1\nWon");
  expectPublic(me);
}

// Seat 1 (a person) sits out a lost turn and seat 3 (a computer that takes its last cup for
// another's) has no move: a round without a move, no winner.
TEST(OnlineServer, ARoundWithoutAMoveEndsWithNoWinner) {
  const Cups cups = {{{1, 0}, 7}, {{2, 0}, 7}, {{4, 3}, 1}, {{1, 7}, 7}, {{2, 7}, 7}, {{3, 4}, 3}};
  Match m = position(cups, 1);
  m.knowledge[3][3][4] = knowledge::kOther;
  m.turnsToSitOut[1] = 1;
  const std::string file = writeRecordFile(twoPlayers(0, 2), m, "no-winner.sav");
  ServerProcess server({"--speed", "20", "--start-from", file});
  auto clients = seated(server, createOf(1, {kPerson, computer(2)}), 1);
  auto over = clients[0]->waitFor([](const ServerMessage& s) { return isState(s) && s.state.over; });
  ASSERT_TRUE(over);
  EXPECT_FALSE(over->state.winner.has_value());
  EXPECT_EQ(over->state.status, "No winner");
}

TEST(OnlineServer, ADroppedClientRejoinsWithItsTokenAndAPlayerAwayIsWaitedFor) {
  ServerProcess server({"--speed", "20"});
  auto clients = seated(server, createOf(1, {kPerson, kPerson}), 2);
  TestClient& one = *clients[0];
  TestClient& two = *clients[1];
  // Player 2 (seat 3, first to move) goes: the match waits for it, and says so.
  ASSERT_TRUE(two.waitFor([](const ServerMessage& m) { return isState(m) && m.state.phase == "personToMove"; }));
  two.drop();
  auto away = one.waitFor([](const ServerMessage& m) { return isState(m) && m.state.status == "Player 2 is away"; });
  ASSERT_TRUE(away);
  EXPECT_EQ(away->state.away, (std::vector<int>{2}));
  // Back with the token: the same seat, the state as it stands.
  two.rejoin();
  auto joined = two.waitForType(Kind::Joined);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->player, 2);
  auto back = two.waitFor(isState);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->state.toMove, 3);
  EXPECT_EQ(back->state.seats, (std::vector<int>{3}));
  EXPECT_TRUE(back->state.away.empty());
  EXPECT_TRUE(one.waitFor([](const ServerMessage& m) { return isState(m) && m.state.status == "Player 2's\nTurn"; }));
  // A token of no seat opens nothing.
  TestClient stranger(server.url());
  stranger.connect();
  ClientMessage bad{K::Rejoin};
  bad.room = one.room;
  bad.token = std::string(32, 'a');
  stranger.send(bad);
  auto refused = stranger.waitForError();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, "bad_token");
}

TEST(OnlineServer, AfterItsAwayTimeANormalComputerPlaysForThePlayerUntilItReturns) {
  ServerProcess server({"--speed", "20", "--away-seconds", "30"});
  auto clients = seated(server, createOf(1, {kPerson, kPerson}), 2);
  TestClient& one = *clients[0];
  TestClient& two = *clients[1];
  ASSERT_TRUE(two.waitFor([](const ServerMessage& m) { return isState(m) && m.state.phase == "personToMove"; }));
  two.drop();
  // 30 s on the server's clock, 1.5 s here.
  auto told = one.waitFor(
      [](const ServerMessage& m) { return isState(m) && m.state.hint == "The computer plays for Player 2"; });
  ASSERT_TRUE(told);
  auto moved = one.waitFor(
      [](const ServerMessage& m) { return isState(m) && m.state.lastMove && m.state.lastMove->mover == 3; });
  ASSERT_TRUE(moved) << "the computer moved for seat 3";
  two.rejoin();
  ASSERT_TRUE(two.waitForType(Kind::Joined));
  EXPECT_TRUE(one.waitFor([](const ServerMessage& m) { return isState(m) && m.state.hint == "Player 2 is back"; }));
}

TEST(OnlineServer, EveryRefusalIsAnErrorAndTheConnectionStaysUsable) {
  ServerProcess server({"--max-rooms", "2"});
  auto clients = seated(server, createOf(1, {kPerson, kPerson}), 2);
  TestClient& one = *clients[0];
  ASSERT_TRUE(one.waitFor([](const ServerMessage& m) { return isState(m) && m.state.phase == "personToMove"; }));
  struct Case {
    std::string text;
    const char* code;
  };
  const Case cases[] = {
      {"{not json", "malformed"},
      {"[1,2]", "malformed"},
      {"{}", "malformed"},
      {R"({"type":7})", "malformed"},
      {R"({"type":"dance"})", "unknown_type"},
      {R"({"type":"touch","cell":"a1"})", "malformed"},
      {R"({"type":"touch","cell":[8,0]})", "bad_cell"},
      {R"({"type":"touch","cell":[-1,3]})", "bad_cell"},
      {R"({"type":"touch","cell":[1e300,3]})", "malformed"},
      {R"({"type":"touch","cell":[99999999999999999999999,3]})", "malformed"},
      {R"({"type":"pick","option":4})", "malformed"},
      {R"({"type":"pick","option":true})", "malformed"},
      {R"({"type":"touch","cell":[3,7]})", "not_your_turn"},  // seat 3 is to move, player 1 plays seat 1
      {R"({"type":"challenge"})", "no_challenge"},
      {R"({"type":"pick","option":2})", "no_panel"},
      {R"({"type":"confirm"})", "no_panel"},
      {R"({"type":"join","room":"ABCDE"})", "already_in_room"},
      {std::string(5000, ' '), "too_big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    one.sendRaw(c.text);
    auto e = one.waitForError();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, c.code);
  }
  // A client in no room.
  TestClient lone(server.url());
  lone.connect();
  const Case loneCases[] = {
      {R"({"type":"touch","cell":[1,1]})", "not_in_room"},
      {R"({"type":"join","room":"ZZZZZ"})", "unknown_room"},
      {R"({"type":"join","room":"0O1IL"})", "unknown_room"},
      {R"({"type":"join","room":")" + one.room + "\"}", "room_full"},
      {R"({"type":"create","cups":4,"layout":1,"players":[{"kind":"person"},{"kind":"person"}]})", "malformed"},
      {R"({"type":"create","cups":3,"layout":3,"players":[{"kind":"person"},{"kind":"person"}]})", "malformed"},
      {R"({"type":"create","cups":3,"layout":1,"players":[{"kind":"computer","level":5},{"kind":"person"}]})",
       "malformed"},
      {R"({"type":"create","cups":3,"layout":1,"players":[{"kind":"computer","level":1},{"kind":"computer","level":2}]})",
       "malformed"},
  };
  for (const Case& c : loneCases) {
    SCOPED_TRACE(c.text);
    lone.sendRaw(c.text);
    auto e = lone.waitForError();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, c.code);
  }
  // The second room fits; the third does not.
  lone.send(createOf(1, {kPerson, kPerson}));
  ASSERT_TRUE(lone.waitForType(Kind::Joined));
  TestClient third(server.url());
  third.connect();
  third.send(createOf(1, {kPerson, kPerson}));
  auto full = third.waitForError();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->code, "too_many_rooms");
  // The one who joined the room waits for the match to start: nothing else yet.
  lone.sendRaw(R"({"type":"challenge"})");
  auto early = lone.waitForError();
  ASSERT_TRUE(early);
  EXPECT_EQ(early->code, "not_started");
  // Still usable: a touch of one's own after all of that is answered with the state.
  ASSERT_TRUE(clients[1]->waitFor([](const ServerMessage& m) { return isState(m); }));
  clients[1]->send(touchOf(rules::startingCells(3, CupCount::Three).cell[0]));
  EXPECT_TRUE(clients[1]->waitFor([](const ServerMessage& m) { return isState(m) && m.state.selected; }));
  // Forty messages in a burst: an error, and the connection closes.
  for (int i = 0; i < 40; ++i) third.sendRaw(R"({"type":"confirm"})");
  auto flood = third.waitFor(
      [](const ServerMessage& m) { return m.kind == Kind::Error && m.error.code == "too_many_messages"; });
  ASSERT_TRUE(flood);
  third.waitFor([](const ServerMessage&) { return false; }, 3000);
  EXPECT_TRUE(third.closed);
  expectPublic(one);
  EXPECT_TRUE(server.running());
}

TEST(OnlineServer, ARoomWithNobodyConnectedClosesAfterItsTime) {
  ServerProcess server({"--close-seconds", "1"});
  auto clients = seated(server, createOf(1, {kPerson, computer(1)}), 1);
  const std::string room = clients[0]->room;
  clients[0]->drop();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  TestClient later(server.url());
  later.connect();
  later.send(joinOf(room));
  auto e = later.waitForError();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, "unknown_room");
}

}  // namespace
}  // namespace wc::online::testing
