// The saved match: the records whole computer matches write read back field for field and
// byte for byte; every truncated, changed, foreign or inconsistent record is refused; a
// refused record leaves the store with one line on stderr.
#include <gtest/gtest.h>

#include <string>

#include "core/BoardRules.h"
#include "core/MatchRecord.h"
#include "core/MatchRules.h"
#include "core/Phases.h"
#include "core/SavedMatch.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/Seating.h"

namespace wc {
namespace {

// Plays matches on virtual time, takes the records they leave in the driver's save store, and
// checks what the reader makes of them, whole or altered. startMatch sets the program-wide options
// and boots the game; as time advances the store fills, and each new record is read, compared with
// the live match and written again. The refusal tests start from one good record, change a piece
// of it and look at the reason given. Most of them seal the altered text anew, so that the reader
// gets past the seal to the words and numbers. The last test goes through savedmatch::recall,
// which also empties the store.
void expectSameGrid(const Grid& a, const Grid& b, const char* what) {
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) EXPECT_EQ(a[x][y], b[x][y]) << what << " at " << x << "," << y;
}

// `s` read back from a record of `m`. A verdict given before the turn passed is saved as the
// match will go on: with the turn passing at once, without a countdown.
void expectSame(const matchrecord::Saved& s, const MatchOptions& o, const Match& m) {
  EXPECT_EQ(s.options.cups, o.cups);
  EXPECT_EQ(s.options.layout, o.layout);
  for (int i = 1; i <= kSeats; ++i) {
    EXPECT_EQ(s.options.seatLevel[i], o.seatLevel[i]);
    EXPECT_EQ(s.options.colourIndex[i], o.colourIndex[i]);
    EXPECT_EQ(s.options.colour[i], o.colour[i]);
    EXPECT_EQ(s.options.mind[i], o.mind[i]);
    EXPECT_EQ(s.match.turnsToSitOut[i], m.turnsToSitOut[i]);
  }
  expectSameGrid(s.match.board, m.board, "board");
  for (int l = 0; l <= kSeats; ++l) expectSameGrid(s.match.knowledge[l], m.knowledge[l], "layer");
  EXPECT_EQ(s.match.seatToMove, m.seatToMove);
  EXPECT_EQ(s.match.lastMove.from, m.lastMove.from);
  EXPECT_EQ(s.match.lastMove.to, m.lastMove.to);
  EXPECT_EQ(s.match.lastMove.cup, m.lastMove.cup);
  EXPECT_EQ(s.match.lastMove.mover, m.lastMove.mover);
  EXPECT_EQ(s.match.won, m.won);
  EXPECT_EQ(s.match.moveOpen, m.moveOpen);
  EXPECT_EQ(s.match.advanced, m.advanced);
  EXPECT_EQ(s.match.skipCountdown, m.skipCountdown || turn::turnPassesNext(m));
  EXPECT_EQ(s.match.computerChallenges, m.computerChallenges);
  EXPECT_EQ(s.match.challengerSeat, m.challengerSeat);
  EXPECT_EQ(s.match.challengeChecked, m.challengeChecked);
  EXPECT_EQ(s.match.noWinner, m.noWinner);
  EXPECT_EQ(s.match.turnsWithoutMove, m.turnsWithoutMove);
  for (int p = 1; p <= kSeats; ++p) {
    const PlayerTally &a = s.match.tally.player[p], &b = m.tally.player[p];
    EXPECT_EQ(a.moves, b.moves) << "player " << p;
    EXPECT_EQ(a.challengesMade, b.challengesMade) << "player " << p;
    EXPECT_EQ(a.challengesWon, b.challengesWon) << "player " << p;
    EXPECT_EQ(a.turnsSatOut, b.turnsSatOut) << "player " << p;
  }
  EXPECT_EQ(s.match.tally.lengthMicros, m.tally.lengthMicros);
  ASSERT_EQ(s.match.plannedMove.has_value(), m.plannedMove.has_value());
  if (m.plannedMove) {
    EXPECT_EQ(s.match.plannedMove->from, m.plannedMove->from);
    EXPECT_EQ(s.match.plannedMove->to, m.plannedMove->to);
  }
  EXPECT_EQ(s.match.seenPositions, m.seenPositions);
  // An Expert seat's reading of the play goes on as it was; nobody else keeps one.
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (o.seatLevel[seat] == kExpert && rules::seatInPlay(o, seat)) {
      EXPECT_TRUE(s.match.beliefs[seat] == m.beliefs[seat]) << "seat " << seat;
    }
  }
}

// Starts a match on the headless backend with these options; computer seats by `minds`.
void startMatch(headless::Driver& d, int cups, int layout, const std::array<int, 4>& minds) {
  resetProgramState();
  registerScenes(engine());
  MatchOptions& o = matchOptions();
  o.cups = static_cast<CupCount>(cups);
  o.layout = static_cast<MatchLayout>(layout);
  for (int p = 1; p <= kSeats; ++p) {
    o.colourIndex[p] = p + 5;
    o.colour[p] = Color32{static_cast<std::uint8_t>(40 * p), 90, static_cast<std::uint8_t>(200 - 30 * p), 255};
  }
  testing::seatPlayers(static_cast<MatchLayout>(layout), minds);
  d.boot("Game");
}

// Saved at every move, verdict and turn start.
TEST(MatchRecord, EverySaveOfComputerMatchesReadsBackWhole) {
  int ended = 0;
  for (int layout = 1; layout <= 3; ++layout)
    for (int cups = 1; cups <= 2; ++cups) {
      SCOPED_TRACE("layout " + std::to_string(layout) + ", cups " + std::to_string(cups));
      headless::Driver d;
      startMatch(d, cups, layout, {4, 1, 2, 3});
      int seen = 0;
      // Up to five minutes of play, or the end of the match.
      for (int i = 0; i < 3000 && !currentMatch().won && !currentMatch().noWinner; ++i) {
        d.advance(0.1);
        if (d.saves.saves == seen || !d.saves.bytes) continue;
        seen = d.saves.saves;
        std::string why;
        auto saved = matchrecord::read(*d.saves.bytes, why);
        ASSERT_TRUE(saved) << why << "\n" << *d.saves.bytes;
        expectSame(*saved, matchOptions(), currentMatch());
        EXPECT_EQ(matchrecord::write(saved->options, saved->match), *d.saves.bytes);
        if (::testing::Test::HasFailure()) return;
      }
      EXPECT_GT(seen, 10);
      if (currentMatch().won || currentMatch().noWinner) {
        ++ended;
        EXPECT_FALSE(d.saves.bytes) << "a finished match leaves no save";
      }
    }
  EXPECT_GE(ended, 2);
}

// The record of a two-player, three-cup match at seat 3's first turn.
std::string firstTurnRecord() {
  headless::Driver d;
  startMatch(d, 1, 1, {0, 0, 0, 0});
  d.advance(1);
  // With nothing saved the result is empty, and the callers fail at their first use of it: it
  // neither reads as a record nor contains any text to replace.
  return d.saves.bytes.value_or("");
}

TEST(MatchRecord, EveryCutAndEveryChangedByteIsRefused) {
  const std::string good = firstTurnRecord();
  std::string why;
  ASSERT_TRUE(matchrecord::read(good, why)) << why;
  // Cuts run from the empty string to one byte short. Flipping the lowest bit turns '0' into '1'
  // and '8' into '9', so a changed number often still looks like a proper one and the words alone
  // could not give it away.
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(matchrecord::read(good.substr(0, n), why)) << "cut to " << n;
    std::string changed = good;
    changed[n] = static_cast<char>(changed[n] ^ 0x01);
    EXPECT_FALSE(matchrecord::read(changed, why)) << "byte " << n << " changed";
  }
  EXPECT_FALSE(matchrecord::read(good + "x", why));
  EXPECT_FALSE(matchrecord::read(good + good, why));
}

// `good` with its first `from` written as `to`; the test fails if `from` is not in it.
void replaceFirst(const std::string& good, const char* from, const char* to, std::string& text) {
  // The result goes out through `text` because a function using ASSERT must return void. Each call
  // starts again from `good`, so changes do not pile up from case to case.
  text = good;
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in\n" << good;
  text.replace(at, std::string(from).size(), to);
}

TEST(MatchRecord, SealedRecordsThatCannotGoOnAreRefusedWithTheirReason) {
  const std::string good = firstTurnRecord();
  struct Case {
    const char* from;
    const char* to;
    const char* why;
  };
  const Case cases[] = {
      {"whosecup match 1\n", "whosecup match 2\n", "written by another version"},
      {"options 1 1", "options 2 1",
       "inconsistent: a position that cannot arise in play: seat 1 has 3 cups on the board, not 6"},
      {"options 1 1", "options 1 3",
       "inconsistent: a position that cannot arise in play: seat 2 has 0 cups on the board, not 3"},
      {"options 1 1", "options 3 1", "inconsistent: options out of range"},
      {"levels 0 0 0 0", "levels 0 5 0 0", "inconsistent: a level, mind or colour out of range"},
      {"player 2 7", "player 2 13", "inconsistent: a level, mind or colour out of range"},
      {"player 2 7 80 90 140 255", "player 2 7 80 90 256 255", "damaged"},
      {"player 2", "player 3", "damaged"},
      {"board\n9 0 0 1 1 1 0 9\n", "board\n9 0 0 1 1 0 0 9\n",
       "inconsistent: a position that cannot arise in play: seat 1 has 2 cups on the board, not 3"},
      {"board\n9 0 0 1 1 1 0 9\n", "board\n9 0 0 1 1 1 1 9\n",
       "inconsistent: a position that cannot arise in play: seat 1 has 4 cups on the board, not 3"},
      {"board\n9 0 0 1", "board\n0 0 0 1",
       "inconsistent: a position that cannot arise in play: board corner (0, 7) holds 0, not 9"},
      {"board\n9 0 0 1", "board\n9 0 0 8",
       "inconsistent: a position that cannot arise in play: board code 8 at (3, 7)"},
      {"board\n9 0 0 1", "board\n9 0 0 2",
       "inconsistent: a position that cannot arise in play: seat 1 has 2 cups on the board, not 3"},
      {"board\n9 0 0 1 1 1 0 9\n0", "board\n9 0 0 1 1 1 0 9\n7",
       "inconsistent: a position that cannot arise in play: locked cup at (0, 6) outside every goal line"},
      {"layer 1\n9 0 0 1", "layer 1\n9 0 0 16",
       "inconsistent: a position that cannot arise in play: the layer of seat 1 at (3, 7) holds 16"},
      {"layer 0\n0", "layer 0\n-1",
       "inconsistent: a position that cannot arise in play: the layer of seat 0 at (0, 7) holds -1"},
      {"seat 3", "seat 2", "inconsistent: a position that cannot arise in play: seat 2 to move"},
      {"seat 3", "seat 3 1", "damaged"},
      {"sitout 0 0 0 0", "sitout 0 0 -1 0", "inconsistent: a position that cannot arise in play: seat 3 owes -1 turns"},
      {"last 0 0 0 0 0 0", "last 0 8 0 0 0 0",
       "inconsistent: a position that cannot arise in play: the last move (0, 8) to (0, 0) leaves the board"},
      {"flags 0", "flags 1", "inconsistent: a finished match"},
      {"flags 0", "flags 2", "damaged"},
      {" 0\nunmoved", " 1\nunmoved", "inconsistent: a finished match"},
      {"unmoved 0", "unmoved -1", "inconsistent: a position that cannot arise in play: -1 turns without a move"},
      {"challenger 0", "challenger 5", "inconsistent: a position that cannot arise in play: challenger 5"},
      {"planned none", "planned 0 0 9 0", "inconsistent: a planned move out of range"},
      {"planned none\n", "", "damaged"},
      {"tally 1 0 0 0 0", "tally 1 0 0 0 -1", "damaged"},
      {"tally 2 ", "tally 3 ", "damaged"},
      {"tally 4 0 0 0 0\n", "", "damaged"},
      {"length 0 0", "length 0 1000000", "damaged"},
      {"length 0 0", "length -1 0", "damaged"},
      {"length 0 0\n", "", "damaged"},
  };
  for (const Case& c : cases) {
    std::string text;
    ASSERT_NO_FATAL_FAILURE(replaceFirst(good, c.from, c.to, text));
    std::string why;
    EXPECT_FALSE(matchrecord::read(matchrecord::seal(text), why)) << c.to;
    EXPECT_EQ(why, c.why) << c.from << " -> " << c.to;
  }
}

// Numbers and spacing as the reader takes them: runs of spaces, tabs and returns between
// words, leading zeros and a minus; whole numbers up to a million either way and nothing
// else; titles and "planned none" exactly as written.
TEST(MatchRecord, SealedRecordsReadByTheirWordsAndNumbers) {
  const std::string good = firstTurnRecord();
  struct Case {
    const char* from;
    const char* to;
    const char* why;  // empty: read back as the record itself
  };
  const Case cases[] = {
      {"options 1 1", "options\t1  1 \r", ""},
      {"seat 3", "  seat 03", ""},
      {"unmoved 0", "unmoved -0", ""},
      {"unmoved 0", "unmoved 1000000",
       "inconsistent: a position that cannot arise in play: 1000000 turns without a move"},
      {"unmoved 0", "unmoved -1000000",
       "inconsistent: a position that cannot arise in play: -1000000 turns without a move"},
      {"unmoved 0", "unmoved 1000001", "damaged"},
      {"unmoved 0", "unmoved -1000001", "damaged"},
      {"unmoved 0", "unmoved 99999999999", "damaged"},
      {"unmoved 0", "unmoved +1", "damaged"},
      {"unmoved 0", "unmoved 1-", "damaged"},
      {"unmoved 0", "unmoved --1", "damaged"},
      {"unmoved 0", "unmoved -", "damaged"},
      {"unmoved 0", "unmoved0", "damaged"},
      {"board\n", "board \n", "damaged"},
      {"planned none", "planned  none", "damaged"},
      {"planned none\n", "planned none\n\n", "damaged"},
  };
  for (const Case& c : cases) {
    std::string text;
    ASSERT_NO_FATAL_FAILURE(replaceFirst(good, c.from, c.to, text));
    std::string why;
    const auto saved = matchrecord::read(matchrecord::seal(text), why);
    if (*c.why) {
      EXPECT_FALSE(saved) << c.to;
      EXPECT_EQ(why, c.why) << c.from << " -> " << c.to;
    } else {
      ASSERT_TRUE(saved) << c.to << ": " << why;
      EXPECT_EQ(matchrecord::write(saved->options, saved->match), good) << c.to;
    }
  }
}

// The record of a two-player, three-cup match at seat 3's first turn, player 1 (seats 1 and 2)
// the Expert: its reading of the set-out and the positions it faced are kept.
std::string expertsFirstTurnRecord() {
  headless::Driver d;
  startMatch(d, 1, 1, {kExpert, 0, 0, 0});
  d.advance(1);
  return d.saves.bytes.value_or("");
}

// The lines that came with the Expert and the positions seen are each read exactly or refused,
// and a record without them (as earlier versions wrote) reads as one with nothing seen yet and
// an Expert that reads the play afresh.
TEST(MatchRecord, TheLinesOfPositionsSeenAndOfAnExpertsReadingOfThePlay) {
  const std::string good = expertsFirstTurnRecord();
  std::string why;
  const auto saved = matchrecord::read(good, why);
  ASSERT_TRUE(saved) << why;
  ASSERT_EQ(saved->match.seenPositions.size(), 1u);
  EXPECT_EQ(saved->match.seenPositions[0].times, 1);
  EXPECT_EQ(saved->match.beliefs[1].against[3][7][0], 0) << "a cup seat 1 set out is seat 1's";
  EXPECT_EQ(saved->match.beliefs[1].against[3][7][2], CupBeliefs::kRuledOut);
  ASSERT_NE(good.find("\nbelief 1 2 0 60 60 0 60 0 0 0\n"), std::string::npos) << good;
  ASSERT_NE(good.find("\nfaced 1 "), std::string::npos) << good;

  struct Case {
    const char* from;
    const char* to;
    const char* why;  // empty: reads
  };
  const Case cases[] = {
      {"\nseen ", "\nseen 65536 ", "damaged"},
      {"\nseen ", "\nseen -1 ", "damaged"},
      {" 1\nbelief 1 2 0", " 49\nbelief 1 2 0", ""},
      {" 1\nbelief 1 2 0", " 50\nbelief 1 2 0", "damaged"},  // the match would have ended
      {" 1\nbelief 1 2 0", " 0\nbelief 1 2 0", "damaged"},
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 3 2 0 60 60 0 60 0 0 0", "damaged"},  // seat 3 is no Expert
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 2 0 61 60 0 60 0 0 0", "damaged"},
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 2 0 60 60 0 60 50 40 10", ""},
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 2 0 60 60 0 60 50 40 11", "damaged"},
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 2 9 60 60 0 60 0 0 0", "damaged"},
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 7 7 60 60 0 60 0 0 0", "damaged"},  // out of order
      {"belief 1 2 0 60 60 0 60 0 0 0", "belief 1 2 0 60 60 0 60 0 0", "damaged"},
      {"faced 1 0 0 0", "faced 1 0 0 256", "damaged"},
      {"faced 1 0 0 0", "faced 1 0 0 255", ""},
      {"faced 1 0 0 0", "faced 3 0 0 0", "damaged"},
  };
  for (const Case& c : cases) {
    std::string text;
    ASSERT_NO_FATAL_FAILURE(replaceFirst(good, c.from, c.to, text));
    const auto read = matchrecord::read(matchrecord::seal(text), why);
    if (*c.why) {
      EXPECT_FALSE(read) << c.from << " -> " << c.to;
      EXPECT_EQ(why, c.why) << c.from << " -> " << c.to;
    } else {
      ASSERT_TRUE(read) << c.to << ": " << why;
      EXPECT_EQ(matchrecord::write(read->options, read->match), matchrecord::seal(text)) << c.to;
    }
  }

  // Without those lines: nothing seen, and the Expert's beliefs all to be read anew.
  std::string older;
  for (std::size_t at = 0, end; at < good.size(); at = end + 1) {
    end = good.find('\n', at);
    const std::string line = good.substr(at, end - at + 1);
    if (!line.starts_with("seen ") && !line.starts_with("belief ") && !line.starts_with("faced ")) older += line;
  }
  const auto old = matchrecord::read(matchrecord::seal(older), why);
  ASSERT_TRUE(old) << why;
  EXPECT_TRUE(old->match.seenPositions.empty());
  EXPECT_TRUE(old->match.beliefs[1] == CupBeliefs{});
}

// What each player did and how long the match lasted are kept as the record's last lines; a
// record without them, as earlier versions wrote, reads as a match with nothing counted yet.
TEST(MatchRecord, TheTallyIsKeptAndARecordWithoutItStillReads) {
  Match m;
  MatchOptions o;
  {
    headless::Driver d;
    startMatch(d, 1, 3, {0, 0, 0, 0});
    d.advance(1);
    o = matchOptions();
    m = currentMatch();
  }
  m.tally.player[1] = {7, 2, 1, 0};
  m.tally.player[4] = {5, 0, 0, 3};
  m.tally.lengthMicros = 754'120'000;
  const std::string text = matchrecord::write(o, m);
  EXPECT_NE(
      text.find("\ntally 1 7 2 1 0\ntally 2 0 0 0 0\ntally 3 0 0 0 0\ntally 4 5 0 0 3\nlength 754 120000\ncheck "),
      std::string::npos)
      << text;
  std::string why;
  const auto back = matchrecord::read(text, why);
  ASSERT_TRUE(back) << why;
  expectSame(*back, o, m);

  const std::string earlier = matchrecord::seal(text.substr(0, text.find("tally 1 ")));
  const auto old = matchrecord::read(earlier, why);
  ASSERT_TRUE(old) << why << "\n" << earlier;
  EXPECT_EQ(old->match.tally.player[1].moves, 0);
  EXPECT_EQ(old->match.tally.player[4].turnsSatOut, 0);
  EXPECT_EQ(old->match.tally.lengthMicros, 0);
  expectSameGrid(old->match.board, m.board, "board");
}

TEST(SavedMatch, ARefusedRecordIsRemovedWithOneLineOnStderr) {
  headless::Driver d;
  startMatch(d, 1, 1, {0, 0, 0, 0});
  d.advance(1);
  const std::string good = *d.saves.bytes;
  ASSERT_TRUE(savedmatch::recall());
  EXPECT_EQ(d.saves.bytes, good) << "a good record stays";

  // Half a record is refused as "truncated", not as "damaged" like the badly formed but sealed
  // texts above.
  d.saves.bytes = good.substr(0, good.size() / 2);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(savedmatch::recall());
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The whole output is compared, so a second line would fail as well as a missing one.
  EXPECT_EQ(said, "whosecup: the saved match was ignored and removed (truncated)\n");
  EXPECT_FALSE(d.saves.bytes);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(savedmatch::recall());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing saved: nothing to say";
}

// A challenge that takes the last move back leaves a record that reads back, at the verdict
// and at the turn start after it: the match can still be continued.
TEST(SavedMatch, TheRecordsAfterAMoveTakenBackReadBack) {
  headless::Driver d;
  startMatch(d, 1, 1, {0, 0, 0, 0});
  d.advance(1);
  auto touch = [&d](Cell c) {
    engine().pointerDownWorld({rules::cellCoord(c.x), rules::cellCoord(c.y)});
    d.frame();
  };
  auto press = [&d](const char* name) {
    GameObject* b = engine().find(name);
    ASSERT_NE(b, nullptr) << name;
    engine().press(b);
    d.frame();
  };
  touch({2, 0});
  touch({2, 1});
  d.advance(4.0);
  touch({4, 7});  // seat 1 brings a cup off its line
  touch({4, 6});
  d.advance(4.0);
  touch({4, 6});  // seat 3 moves that cup of seat 1's sideways
  touch({3, 6});
  ASSERT_EQ(currentMatch().lastMove.mover, 3);
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(5.65);  // the verdict: the move is taken back
  ASSERT_EQ(currentMatch().lastMove.from, (Cell{0, 0}));
  ASSERT_TRUE(d.saves.bytes);
  std::string why;
  EXPECT_TRUE(matchrecord::read(*d.saves.bytes, why)) << why << "\n" << *d.saves.bytes;
  d.advance(3.0 + 0.8);  // the panel closes, the turn passes on to seat 1
  ASSERT_EQ(currentMatch().seatToMove, 1);
  ASSERT_TRUE(d.saves.bytes);
  EXPECT_TRUE(matchrecord::read(*d.saves.bytes, why)) << why << "\n" << *d.saves.bytes;
}

// Two copies of the game on one store: a copy that ends its match (or starts a new one in
// its place) removes only the record it saved, or went on from, itself; another copy's newer
// save stays.
TEST(SavedMatch, ACopyForgetsOnlyTheMatchItSavedItself) {
  headless::Driver d;
  auto forgetHere = [] { savedmatch::forget(); };
  startMatch(d, 1, 1, {0, 0, 0, 0});
  d.advance(1);
  ASSERT_TRUE(d.saves.bytes);
  MatchOptions elsewhere = matchOptions();
  elsewhere.colourIndex[1] = 2;
  const std::string others = matchrecord::write(elsewhere, currentMatch());
  ASSERT_NE(others, *d.saves.bytes);
  d.saves.bytes = others;  // another copy saved its match meanwhile
  forgetHere();
  EXPECT_EQ(d.saves.bytes, others) << "the other copy's save stays";

  // This copy goes on from that save and ends it: that one was its own to remove.
  ASSERT_TRUE(savedmatch::recall());
  savedmatch::adopt(*savedmatch::recall(), matchOptions(), currentMatch());
  d.boot("Game");
  forgetHere();
  EXPECT_FALSE(d.saves.bytes);

  // And a match of its own, saved at its start, goes when it ends.
  startMatch(d, 1, 1, {0, 0, 0, 0});
  d.advance(1);
  ASSERT_TRUE(d.saves.bytes);
  forgetHere();
  EXPECT_FALSE(d.saves.bytes);
}

}  // namespace
}  // namespace wc
