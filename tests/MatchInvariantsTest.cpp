// What every match that can arise in play keeps, and the positions the saved match refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MatchInvariants.h"
#include "core/MatchRecord.h"
#include "core/MatchRules.h"

namespace wc {
namespace {

// Colours are filed by player, not by seat: seat 2 is out of play in this layout, yet entry 2 is
// filled. The two must differ, or every position built on these options would be faulted for its
// colours.
MatchOptions twoPlayers() {
  MatchOptions o;
  o.layout = MatchLayout::TwoPlayers;
  o.cups = CupCount::Three;
  o.colour[1] = {200, 30, 30, 255};
  o.colour[2] = {30, 30, 200, 255};
  return o;
}

// A match just started, seat 3 to move: the board set out, every layer knowing it.
Match fresh(const MatchOptions& o) {
  Match m;
  rules::setOutBoard(m, o);
  rules::beginMatch(m);
  m.seatToMove = 3;
  // True goes with layers that picture the board as it stands; carrying out a move turns it false
  // until the turn advances.
  m.advanced = true;
  m.skipCountdown = false;
  return m;
}

TEST(MatchInvariants, AMatchInPlayKeepsThemAndItsRecordReadsBack) {
  const MatchOptions o = twoPlayers();
  Match m = fresh(o);
  EXPECT_TRUE(invariants::faults(m, o).empty());
  rules::MoveRequest r;
  r.seat = 3;
  r.from = {2, 0};
  r.to = {2, 1};
  rules::carryOutMove(m, o, r);
  // Before the turn advance the other layers still picture the cup on its source.
  EXPECT_TRUE(invariants::faults(m, o).empty());
  std::string why;
  const auto back = matchrecord::read(matchrecord::write(o, m), why);
  // Stops the test here on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->match.lastMove.path, (std::vector<Cell>{{2, 0}, {2, 1}}));
  EXPECT_FALSE(back->match.advanced);
}

// Each case starts from a sound match, breaks one rule and names a fragment of the fault expected.
// The same forgery is then written as a record, which reading must refuse for the same reason.
TEST(MatchInvariants, PositionsThatCannotArise) {
  const MatchOptions o = twoPlayers();
  const struct Case {
    const char* what;
    std::function<void(Match&, MatchOptions&)> forge;
    const char* says;
  } cases[] = {
      {"a last move the board does not show",
       [](Match& m, MatchOptions&) {
         // The board is left untouched, so the cup said to have gone from (2, 0) to (2, 1) still
         // stands on (2, 0).
         m.lastMove = {{2, 0}, {2, 1}, 3, 3, {}};
       },
       "has its source holding 3"},
      {"a layer picturing a cup where the board has none",
       [](Match& m, MatchOptions&) { m.knowledge[1][1][6] = knowledge::kOther; }, "holds 5 where the board holds 0"},
      {"a corner that is no corner in a layer", [](Match& m, MatchOptions&) { m.knowledge[2][0][7] = 0; },
       "holds 0, not 9"},
      {"a revealed cup outside another seat's goal line",
       [](Match& m, MatchOptions&) {
         m.board[5][7] = 0;
         m.board[5][6] = 11;
         // The layers follow the cup from (5, 7) to (5, 6), so that its place is the fault found
         // and not a layer at odds with the board. Copy first, then clear: the other way round
         // would copy a 0.
         for (int s = 1; s <= kSeats; ++s) m.knowledge[s][5][6] = m.knowledge[s][5][7], m.knowledge[s][5][7] = 0;
       },
       "is not in another seat's goal line"},
      {"a locked cup outside every goal line",
       [](Match& m, MatchOptions&) {
         m.board[2][0] = 0;
         m.board[2][3] = 7;
         for (int s = 1; s <= kSeats; ++s) m.knowledge[s][2][3] = m.knowledge[s][2][0], m.knowledge[s][2][0] = 0;
       },
       "outside every goal line"},
      {"a cup too many", [](Match& m, MatchOptions&) { m.board[6][0] = 3; }, "seat 3 has 4 cups"},
      {"two players in one colour", [](Match&, MatchOptions& op) { op.colour[2] = op.colour[1]; }, "wear one colour"},
      {"a lost turn owed by a seat out of play", [](Match& m, MatchOptions&) { m.turnsToSitOut[2] = 1; },
       "seat 2 owes 1 turns"},
      {"more lost turns than any match owes", [](Match& m, MatchOptions&) { m.turnsToSitOut[1] = 5000; },
       "seat 1 owes 5000 turns"},
      {"a seat to move out of play", [](Match& m, MatchOptions&) { m.seatToMove = 2; }, "seat 2 to move"},
      {"a move taken back still open",
       [](Match& m, MatchOptions&) {
         // A source of (0, 0), a corner where no cup can stand, marks a move taken back.
         m.lastMove = {{0, 0}, {2, 1}, 3, 3, {}};
         m.moveOpen = true;
       },
       "still open to challenge"},
  };
  for (const Case& c : cases) {
    Match m = fresh(o);
    MatchOptions forged = o;
    c.forge(m, forged);
    const std::vector<std::string> faults = invariants::faults(m, forged);
    ASSERT_FALSE(faults.empty()) << c.what;
    // Only the first fault is compared, so a forgery that also upsets a rule checked earlier fails
    // here.
    EXPECT_NE(faults.front().find(c.says), std::string::npos) << c.what << ": " << faults.front();
    // The saved match refuses it with that reason, check line and all.
    std::string why;
    EXPECT_FALSE(matchrecord::read(matchrecord::write(forged, m), why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

TEST(MatchInvariants, AMatchSetUpWithoutColoursIsNoMatchInOneColour) {
  MatchOptions o = twoPlayers();
  // Equal colours are refused above when opaque, with alpha 255; here both have alpha 0 and pass.
  o.colour[1] = o.colour[2] = Color32{};  // never chosen: see-through
  EXPECT_TRUE(invariants::faults(fresh(o), o).empty());
}

}  // namespace
}  // namespace wc
