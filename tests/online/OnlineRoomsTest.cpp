// The rooms without a network, on a clock of the test's own: every kind of match played
// through the room hub by scripted players, every message checked against the match the
// server keeps, the store kept after every change, the limits of the hub.
#include <gtest/gtest.h>

#include <map>

#include "Bot.h"
#include "PublicCheck.h"
#include "online/PublicView.h"
#include "online/RoomHub.h"
#include "online/Tokens.h"

namespace wc::online::testing {
namespace {

using K = ClientMessage::Kind;

// One room to be played. dropAfter counts the moves of connection 2 alone, so a table that sets it
// needs a second person.
struct Table {
  int layout, cups;
  std::vector<PlayerChoice> players;
  int dropAfter = 0;  // a person's connection goes after this many of its moves (0: never)
};

// Tallies are taken per message, not per match: a move reported to two connections counts twice.
// They serve as signs that something happened, not as exact numbers.
struct Played {
  int messages = 0, moves = 0, verdicts = 0, reveals = 0, takeovers = 0;
  bool over = false, won = false;
};

// Plays one room to its end on the hub, checking every message as it is made.
Played play(const Table& t, std::uint64_t seed) {
  // Declared before the hub, which is given its address, so that it is destroyed after the hub.
  MemoryRoomStore store;
  HubSettings settings;
  settings.seed = seed;
  settings.store = &store;
  settings.timing.awayTakeover = 20'000'000;
  RoomHub hub(settings);
  Played got;
  std::int64_t now = 1'000'000;
  std::vector<Outgoing> out;
  // The newest state each connection got, and whether its bot has yet to look at it. A later state
  // in a batch replaces an earlier one.
  std::map<ConnId, PublicState> latest;
  std::map<ConnId, bool> fresh;
  std::string code;
  // Takes everything the last hub call produced and empties the batch, so no message is counted
  // twice. It has to run after each call, since the bots learn of the match only through it.
  auto check = [&](std::vector<Outgoing>& batch) {
    for (const Outgoing& o : batch) {
      if (o.text.empty()) continue;
      ++got.messages;
      auto m = parseServer(o.text);
      EXPECT_TRUE(m) << o.text;
      if (!m) continue;
      // Read before the room is looked up, so the states that follow in the same batch can already
      // be compared with the match.
      if (m->kind == ServerMessage::Kind::Joined) code = m->room;
      if (m->kind == ServerMessage::Kind::Error) ADD_FAILURE() << "refused: " << o.text;
      // The match is read after the hub call has returned, so every state in a batch has to agree
      // with the position at the end of that call.
      if (const Room* room = hub.room(code)) {
        const std::string fault = truthFault(o.text, room->match());
        EXPECT_TRUE(fault.empty()) << fault << "\n" << o.text;
      }
      if (m->kind != ServerMessage::Kind::State) continue;
      for (const PublicEvent& e : m->state.events) {
        got.moves += e.kind == PublicEvent::Kind::Moved;
        got.reveals += e.kind == PublicEvent::Kind::Moved && e.goal && m->state.board[e.to.y][e.to.x] >= 'a';
      }
      got.verdicts += m->state.panel && m->state.panel->loserText;
      // rfind from position 0 tests for a prefix; the name that follows differs by player.
      got.takeovers += m->state.hint && m->state.hint->rfind("The computer plays for", 0) == 0;
      latest[o.to] = m->state;
      fresh[o.to] = true;
    }
    batch.clear();
  };
  ClientMessage create{K::Create};
  create.layout = t.layout;
  create.cups = t.cups;
  create.players = t.players;
  // The creator is connection 1. Its Joined answer yields the room code, which the joins below
  // need.
  hub.receive(1, write(create), now, out);
  check(out);
  int persons = 0;
  for (const PlayerChoice& p : t.players) persons += p.person;
  // Computers need no connection: with four persons, connections 2, 3 and 4 join; with one, nobody
  // does.
  for (ConnId c = 2; c <= static_cast<ConnId>(persons); ++c) {
    ClientMessage join{K::Join};
    join.room = code;
    hub.receive(c, write(join), now, out);
    check(out);
  }
  std::map<ConnId, Bot> bots;
  std::map<ConnId, int> moves;
  // With at most four persons to a table, seed * 10 + c differs for every bot of the test: seed
  // 107 gives connection 2 the seed 1072.
  for (ConnId c = 1; c <= static_cast<ConnId>(persons); ++c) bots.emplace(c, Bot(seed * 10 + c, 35));
  bool dropped = false;
  // The bound turns a match that stalls into a failed check of `over` in the caller instead of an
  // endless loop.
  for (int step = 0; step < 40000; ++step) {
    bool acted = false;
    for (auto& [c, bot] : bots) {
      if (!fresh[c] || (dropped && c == 2)) continue;
      // Cleared before the bot is asked, so a bot with nothing to do is left alone until another
      // state arrives.
      fresh[c] = false;
      if (auto m = bot.next(latest[c])) {
        // A move takes two touches, cup and then target, so only a touch made with a cup selected
        // counts. This must be read before the hub answers, because check replaces latest[c].
        if (m->kind == K::Touch && latest[c].selected) ++moves[c];
        hub.receive(c, write(*m), now, out);
        check(out);
        acted = true;
      }
    }
    // Happens once at most. From here on connection 2 sends nothing, and its seat depends on the
    // hub's own timing.
    if (t.dropAfter && !dropped && moves[2] >= t.dropAfter) {
      dropped = true;
      hub.disconnected(2, now, out);
      check(out);
    }
    // The map is ordered, so this is the lowest connection with a state; connection 1 is never
    // dropped.
    if (!latest.empty() && latest.begin()->second.over) break;
    if (acted) continue;
    const auto due = hub.nextDue();
    // Time moves only when no bot acted, straight to the next due moment. At 1'000'000, a due time
    // of 1'300'000 is jumped to, while one of 900'000 leaves the clock where it is, as it must not
    // run back. With nothing due it goes on by 100'000.
    now = due ? std::max(now, *due) : now + 100'000;
    hub.advance(now, out);
    check(out);
  }
  const PublicState& end = latest.begin()->second;
  got.over = end.over;
  got.won = end.winner.has_value();
  // The store holds the room's record: its players and, for a match that goes on, its save.
  EXPECT_EQ(store.records.count(code), 1u);
  return got;
}

TEST(OnlineRooms, EveryMessageOfEveryKindOfMatchShowsOnlyThePublicPicture) {
  const PlayerChoice person{true, 0};
  auto computer = [](int level) { return PlayerChoice{false, level}; };
  // The last two tables lose connection 2 after 3 and 2 moves, which gives a computer cause to
  // take over.
  const Table tables[] = {
      {1, 3, {person, computer(2)}},
      {1, 6, {person, person}},
      {1, 3, {computer(3), person}},
      {2, 3, {person, person}},
      {2, 6, {person, computer(1)}},
      {3, 3, {person, person, person, person}},
      {3, 6, {person, computer(4), computer(2), person}},
      {3, 3, {person, person, computer(3), computer(1)}, 3},
      {1, 3, {person, person}, 2},
  };
  Played total;
  int n = 0;
  for (const Table& t : tables) {
    SCOPED_TRACE("table " + std::to_string(n));
    // Seeds run from 100 to 108, one per table, so adding a table at the end leaves the seeds of
    // the others as they were.
    const Played p = play(t, 100 + static_cast<std::uint64_t>(n++));
    EXPECT_TRUE(p.over);
    total.messages += p.messages;
    total.moves += p.moves;
    total.verdicts += p.verdicts;
    total.reveals += p.reveals;
    total.takeovers += p.takeovers;
    total.won += p.won;
  }
  // Checked over all tables together, since a single match may well end without a verdict, a
  // reveal or a winner.
  EXPECT_GT(total.moves, 200);
  EXPECT_GT(total.verdicts, 0);
  EXPECT_GT(total.reveals, 0);
  EXPECT_GT(total.takeovers, 0);
  EXPECT_GT(total.won, 0);
}

TEST(OnlineRooms, ARecordHoldsNoTokenAndTheSavedMatchOfARoomThatGoesOn) {
  MemoryRoomStore store;
  HubSettings settings;
  settings.store = &store;
  RoomHub hub(settings);
  std::vector<Outgoing> out;
  ClientMessage create{K::Create};
  create.players = {{true, 0}, {false, 4}};
  hub.receive(1, write(create), 0, out);
  auto joined = parseServer(out.at(0).text);
  ASSERT_TRUE(joined && joined->kind == ServerMessage::Kind::Joined);
  ASSERT_EQ(joined->token.size(), 32u);
  const std::string& record = store.records.at(joined->room);
  EXPECT_EQ(record.find(joined->token), std::string::npos);
  // The digest is enough to recognise a returning player's token without keeping the token itself.
  EXPECT_NE(record.find(tokens::digest(joined->token)), std::string::npos);
  EXPECT_NE(record.find("whosecup match 1"), std::string::npos);
  // The computer asked for at level 4 plays at the strongest level there is: the Expert.
  EXPECT_EQ(hub.room(joined->room)->options().seatLevel[3], kExpert);
  // The options sent to the client keep the level as it was asked for, 4, whatever the seat's own
  // level is called.
  EXPECT_EQ(joined->options.minds[2], 4);
}

TEST(OnlineRooms, CodesAndTokens) {
  std::set<std::string> codes;
  for (int i = 0; i < 200; ++i) {
    const std::string c = tokens::newRoomCode();
    ASSERT_EQ(c.size(), 5u);
    for (char ch : c) EXPECT_EQ(std::string("0O1IL").find(ch), std::string::npos);
    codes.insert(c);
  }
  // The set drops repeats. Codes are random, so a few repeats among 200 are allowed for.
  EXPECT_GT(codes.size(), 190u);
  EXPECT_EQ(tokens::normalCode("abcde"), "ABCDE");
  // An empty answer means no valid code: here for a character outside the alphabet, next for a
  // sixth character.
  EXPECT_EQ(tokens::normalCode("ABCD0"), "");
  EXPECT_EQ(tokens::normalCode("ABCDEF"), "");
  EXPECT_NE(tokens::newToken(), tokens::newToken());
  EXPECT_TRUE(tokens::same(tokens::digest("x"), tokens::digest("x")));
  EXPECT_FALSE(tokens::same(tokens::digest("x"), tokens::digest("y")));
}

TEST(OnlineRooms, TheProtocolReadsBackWhatItWrites) {
  ClientMessage m{K::Create};
  m.cups = 6;
  m.layout = 3;
  m.players = {{true, 0}, {false, 1}, {false, 4}, {true, 0}};
  m.colours = {1, 2, 3, 4};
  auto back = parseClient(write(m));
  ASSERT_TRUE(back.message);
  EXPECT_EQ(back.message->cups, 6);
  EXPECT_EQ(back.message->players.size(), 4u);
  EXPECT_EQ(back.message->players[2].level, 4);
  EXPECT_EQ(back.message->colours, m.colours);
  // Create is left out, being covered above.
  for (K k : {K::Touch, K::Challenge, K::Pick, K::Confirm, K::Cancel, K::Leave, K::Join, K::Rejoin}) {
    ClientMessage one{k};
    one.cell = {3, 5};
    one.option = 2;
    one.room = "ABCDE";
    one.token = "t";
    auto again = parseClient(write(one));
    ASSERT_TRUE(again.message);
    EXPECT_EQ(again.message->kind, k);
    // The texts are compared, not the fields: every field is set for every kind, and one that a
    // kind does not send need not come back.
    EXPECT_EQ(write(*again.message), write(one));
  }
}

}  // namespace
}  // namespace wc::online::testing
