// The challenge panel and its verdict, on the headless backend and virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurnHelpers.h"
#include "challenge/ChallengePanel.h"
#include "challenge/Swatch.h"
#include "core/BoardRules.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "menus/MatchOptionsScreen.h"
#include "menus/PlayersScreen.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"
#include "support/Seating.h"

namespace wc {
namespace {

const Color32 kRed{220, 40, 40, 255};
const Color32 kBlue{40, 90, 220, 255};
const Color32 kGreen{40, 180, 80, 255};
const Color32 kYellow{240, 200, 30, 255};

Color c32(Color32 c) { return Color::from32(c); }

class Challenge : public ::testing::Test {
 protected:
  headless::Driver d;

  // A match of three cups a seat in `layout`, minds by player (0 human).
  void start(int layout, std::vector<int> minds = {0, 0, 0, 0}) {
    resetProgramState();
    registerScenes(engine());
    matchOptions().cups = CupCount::Three;
    matchOptions().layout = static_cast<MatchLayout>(layout);
    matchOptions().colour[1] = kRed;
    matchOptions().colour[2] = kBlue;
    matchOptions().colour[3] = kGreen;
    matchOptions().colour[4] = kYellow;
    testing::seatPlayers(static_cast<MatchLayout>(layout), {minds[0], minds[1], minds[2], minds[3]});
    d.boot("Game");
    d.advance(1.0);  // the match start has passed the turn to seat 3
    ch = engine().find("challenge script")->get<ChallengePanel>();
    sb = engine().find("SetBoard script")->get<MatchSetup>();
  }

  // A move by `mover` of the cup at `from` to `to`, made by hand, and its countdown started
  // ("Challenge?\n4"): board, cups, record, the open move, the locked board and the button.
  void moved(int mover, Cell from, Cell to) {
    auto& board = currentMatch().board;
    const int code = board[from.x][from.y];
    board[to.x][to.y] = code;
    board[from.x][from.y] = 0;
    currentMatch().lastMove = LastMove{from, to, code, mover, {}};
    currentMatch().seatToMove = mover;
    currentMatch().moveOpen = true;
    currentMatch().advanced = false;
    currentMatch().selection.reset();
    sb->setOutPieces();
    testing::countdownNow();
  }
  // The countdown runs to its end (3.2 s after the move): the turn passes on to `next` and
  // the knowledge is carried with the cup.
  void countdownEnded(int next) {
    d.advance(3.2);
    ASSERT_EQ(currentMatch().seatToMove, next);
    ASSERT_TRUE(currentMatch().advanced);
  }
  const ChallengeState& panelState() const { return currentMatch().challenge; }
  MatchDriver* driver() const { return testing::matchDriver(); }

  // A person's move through the board: touch the cup, then the target marker.
  void touchMove(Cell from, Cell to) {
    engine().pointerDownWorld({rules::cellCoord(from.x), rules::cellCoord(from.y)});
    d.frame();
    ASSERT_NE(engine().find("blue(Clone)"), nullptr) << "no selection";
    engine().pointerDownWorld({rules::cellCoord(to.x), rules::cellCoord(to.y)});
    d.frame();
    ASSERT_EQ(currentMatch().lastMove.to.x, to.x);
    ASSERT_EQ(currentMatch().lastMove.to.y, to.y);
  }

  void press(const std::string& name) {
    GameObject* b = engine().find(name);
    ASSERT_NE(b, nullptr) << name << " is not shown";
    engine().press(b);
    d.frame();
  }
  bool shown(GameObject* o) const { return o && o->activeInHierarchy(); }
  bool shown(const std::string& name) const { return engine().find(name) != nullptr; }
  Color colour(GameObject* o) const { return swatch::color(o); }
  std::string status() const { return engine().find("Text Status")->get<Text>()->text(); }
  bool panelOpen() const { return shown(wc::testing::matchSetup()->challengePanel); }
  bool waitObject() const { return engine().find("Wait script(Clone)") != nullptr; }

  // Each seat in play has its cups on the board exactly once under its own code, a cup
  // object stands on every occupied cell and on no other, and the corners hold 9.
  void expectBoardSound(int layout) {
    auto& board = currentMatch().board;
    std::vector<int> seatsInPlay = layout == 1 ? std::vector<int>{1, 3} : std::vector<int>{1, 2, 3, 4};
    for (int s : seatsInPlay) {
      int n = 0;
      for (auto& col : board)
        for (int v : col) n += (v == s || v == s + 10) ? 1 : 0;
      EXPECT_EQ(n, 3) << "seat " << s;
    }
    for (int x : {0, 7})
      for (int y : {0, 7}) EXPECT_EQ(board[x][y], 9);
    auto cups = engine().findWithTag("unclicked");
    int occupied = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        if (rules::isCorner(x, y)) continue;
        int here = 0;
        for (GameObject* cup : cups) here += cup->position() == rules::cellToPosition({x, y}, 5) ? 1 : 0;
        EXPECT_EQ(here, board[x][y] != 0 ? 1 : 0) << "cell " << x << "," << y;
        occupied += board[x][y] != 0;
      }
    EXPECT_EQ(static_cast<int>(cups.size()), occupied);
  }

  ChallengePanel* ch = nullptr;
  MatchSetup* sb = nullptr;
};

// ---------------------------------------------------------------- the panel opens

TEST_F(Challenge, TwoPlayersShowOnlyTheOtherPlayerAndTheMoverColour) {
  start(1);
  moved(3, {2, 0}, {2, 1});
  press("Button challenge");
  ASSERT_TRUE(panelOpen());
  EXPECT_FALSE(shown("Button challenge"));
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(shown(ch->optionFrame[0]));
  EXPECT_TRUE(shown(ch->optionFrame[1]));
  EXPECT_FALSE(shown(ch->optionFrame[2]));
  for (GameObject* o : {ch->ownerFrame, ch->ownerText, ch->loserText, ch->cancelledText}) EXPECT_FALSE(shown(o));
  EXPECT_TRUE(shown(ch->confirmButton));
  EXPECT_TRUE(shown(ch->cancelButton));
  EXPECT_EQ(colour(ch->moverSwatch), c32(kBlue));  // seat 3 is player 2
  EXPECT_EQ(colour(ch->optionSwatch[1]), c32(kRed));
  EXPECT_EQ(colour(ch->challengerSwatch), colours::kChosen);
  EXPECT_EQ(ch->optionButton[1]->get<Image>()->color(), colours::kNotChosen);
  EXPECT_TRUE(panelState().openToPerson[1]);

  // A and C never act in this layout; B picks the other player and can be pressed again.
  press("Button option 2");
  EXPECT_EQ(colour(ch->challengerSwatch), c32(kRed));
  EXPECT_EQ(ch->optionButton[1]->get<Image>()->color(), colours::kChosen);
  currentMatch().challenge.openToPerson[0] = currentMatch().challenge.openToPerson[2] = true;
  driver()->pick(1);
  driver()->pick(3);
  EXPECT_EQ(colour(ch->challengerSwatch), c32(kRed));
  EXPECT_EQ(ch->optionButton[1]->get<Image>()->color(), colours::kChosen);
}

// The scene design hands the panel every one of its objects, also those inside the hidden
// panel: the panel looks nothing up by name.
TEST_F(Challenge, TheSceneAssignsEveryObjectOfTheHiddenPanel) {
  start(3);
  ASSERT_FALSE(panelOpen());
  const std::pair<GameObject*, const char*> objects[] = {
      {ch->panel, "Challenge bg"},
      {ch->optionFrame[0], "white 1"},
      {ch->optionFrame[1], "white 2"},
      {ch->optionFrame[2], "white 3"},
      {ch->optionSwatch[0], "color option 1"},
      {ch->optionSwatch[1], "color option 2"},
      {ch->optionSwatch[2], "color option 3"},
      {ch->optionButton[0], "Button option 1"},
      {ch->optionButton[1], "Button option 2"},
      {ch->optionButton[2], "Button option 3"},
      {ch->ownerFrame, "white 4"},
      {ch->ownerSwatch, "color 4"},
      {ch->challengerSwatch, "color A"},
      {ch->moverSwatch, "color D"},
      {ch->confirmButton, "Button challenge2"},
      {ch->cancelButton, "Button canel"},
      {ch->ownerText, "Text is"},
      {ch->loserText, "Text lost"},
      {ch->cancelledText, "Text canel"},
  };
  for (auto [o, name] : objects) {
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->name(), name);
  }
  EXPECT_EQ(ch->panel, sb->challengePanel);
}

TEST_F(Challenge, OpeningRemovesTheWaitObject) {
  start(1);
  moved(3, {2, 0}, {2, 1});
  ASSERT_TRUE(waitObject());  // the countdown runs
  press("Button challenge");
  EXPECT_FALSE(waitObject());
  EXPECT_TRUE(panelOpen());
}

// Options per mover in layouts 2 and 3: the other seats ascending, their colours, and
// which a person may pick (a human seat's player; never the partner in the two teams).
TEST_F(Challenge, OptionsPerMoverAndLayout) {
  struct Case {
    int layout, mover;
    std::vector<int> minds;
    int seats[3];
    bool open[3];
  };
  const Case cases[] = {
      {3, 1, {0, 0, 0, 0}, {2, 3, 4}, {true, true, true}},
      {3, 2, {0, 0, 2, 0}, {1, 3, 4}, {true, false, true}},
      {3, 3, {1, 0, 0, 3}, {1, 2, 4}, {false, true, false}},
      {3, 4, {0, 2, 0, 0}, {1, 2, 3}, {true, false, true}},
      {2, 1, {0, 0, 0, 0}, {2, 3, 4}, {false, true, true}},  // seat 2 is the partner
      {2, 2, {0, 0, 0, 0}, {1, 3, 4}, {false, true, true}},
      {2, 3, {0, 0, 0, 0}, {1, 2, 4}, {true, true, false}},
      {2, 4, {0, 0, 0, 0}, {1, 2, 3}, {true, true, false}},
      // The table reads the mind numbered like the seat: in this layout player 2 is a
      // computer, yet the options for seats 3 and 4 stay open (their minds stay 0).
      {2, 1, {0, 2, 0, 0}, {2, 3, 4}, {false, true, true}},
      {2, 3, {2, 0, 0, 0}, {1, 2, 4}, {false, true, false}},
  };
  const Color32 colours[5] = {{}, kRed, kBlue, kGreen, kYellow};
  for (const Case& c : cases) {
    SCOPED_TRACE("layout " + std::to_string(c.layout) + " mover " + std::to_string(c.mover));
    start(c.layout, c.minds);
    Cell from = c.mover == 1 ? Cell{3, 7} : c.mover == 2 ? Cell{7, 3} : c.mover == 3 ? Cell{3, 0} : Cell{0, 3};
    Cell to = c.mover == 1 ? Cell{3, 6} : c.mover == 2 ? Cell{6, 3} : c.mover == 3 ? Cell{3, 1} : Cell{1, 3};
    moved(c.mover, from, to);
    press("Button challenge");
    EXPECT_EQ(colour(ch->moverSwatch), c32(colours[c.mover]));
    GameObject* swatches[3] = {ch->optionSwatch[0], ch->optionSwatch[1], ch->optionSwatch[2]};
    GameObject* buttons[3] = {ch->optionButton[0], ch->optionButton[1], ch->optionButton[2]};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rules::challengeOptionSeat(c.mover, k + 1), c.seats[k]);
      EXPECT_EQ(colour(swatches[k]), c32(colours[c.seats[k]]));
      EXPECT_EQ(buttons[k]->get<Image>()->color(), colours::kNotChosen);
      EXPECT_TRUE(shown(buttons[k]));
      EXPECT_EQ(panelState().openToPerson[k], c.open[k]) << "option " << k + 1;
      EXPECT_EQ(panelState().optionSeat[k], c.seats[k]) << "option " << k + 1;
    }
    // Picking: a closed option leaves the choice as it was, an open one takes it over.
    const char* names[3] = {"Button option 1", "Button option 2", "Button option 3"};
    for (int k = 0; k < 3; ++k) {
      Color before = colour(ch->challengerSwatch);
      press(names[k]);
      if (c.open[k]) {
        EXPECT_EQ(colour(ch->challengerSwatch), c32(colours[c.seats[k]]));
        for (int j = 0; j < 3; ++j)
          EXPECT_EQ(buttons[j]->get<Image>()->color(), j == k ? colours::kChosen : colours::kNotChosen);
      } else {
        EXPECT_EQ(colour(ch->challengerSwatch), before);
      }
    }
  }
}

// ---------------------------------------------------------------- the verdict

// The reveal swatch, instant by instant from the confirmation: player 1 for 0.4 s, then
// the flicker, then the owner's colour for 4.0 s, then the loser's for 3.0 s.
struct Frame {
  double at;
  int player;  // whose colour the reveal swatch shows
};

TEST_F(Challenge, FailedChallengeInTwoPlayersCostsTheChallengerATurn) {
  start(1);
  moved(3, {2, 0}, {2, 1});  // seat 3 moves its own cup
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  EXPECT_FALSE(shown(ch->optionFrame[1]));
  EXPECT_FALSE(shown(ch->confirmButton));
  EXPECT_FALSE(shown(ch->cancelButton));
  EXPECT_TRUE(shown(ch->ownerText));
  EXPECT_TRUE(shown(ch->ownerFrame));

  const Frame
      frames[] = {{0.0, 1},  {0.399, 1}, {0.4, 2},  {0.699, 2}, {0.7, 1}, {0.899, 1},
                  {0.9, 2},  {0.999, 2}, {1.0, 1},  {1.099, 1}, {1.1, 1}, {1.149, 1},
                  {1.15, 2}, {1.649, 2}, {1.65, 2}, {5.649, 2}};  // the reveal: seat 3's cup is player 2's colour
  const Color32 players[3] = {{}, kRed, kBlue};
  double now = 0;
  for (const Frame& f : frames) {
    d.advance(f.at - now);
    now = f.at;
    EXPECT_EQ(colour(ch->ownerSwatch), c32(players[f.player])) << "at " << f.at;
    EXPECT_TRUE(shown(ch->ownerText)) << "at " << f.at;
    EXPECT_FALSE(shown(ch->loserText));
  }
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 0);
  d.advance(5.65 - now);
  EXPECT_FALSE(shown(ch->ownerText));
  EXPECT_TRUE(shown(ch->loserText));
  EXPECT_EQ(colour(ch->ownerSwatch), c32(kRed));  // the challenger lost
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 1);
  EXPECT_EQ(currentMatch().turnsToSitOut[3], 0);
  EXPECT_FALSE(currentMatch().moveOpen);
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(currentMatch().knowledge[seat][2][1], seat == 3 ? 1 : 5) << "seat " << seat;
    EXPECT_EQ(currentMatch().knowledge[seat][2][0], 0) << "seat " << seat;
  }
  EXPECT_EQ(currentMatch().board[2][1], 3);
  expectBoardSound(1);

  d.advance(2.999);
  EXPECT_TRUE(panelOpen());
  EXPECT_FALSE(waitObject());
  d.advance(0.001);  // 8.65 s after the confirmation
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(shown("Button challenge"));
  EXPECT_TRUE(waitObject());  // the turn is passed on without a countdown
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
}

TEST_F(Challenge, SuccessfulChallengeTakesTheMoveBack) {
  start(1);
  moved(1, {4, 7}, {4, 6});
  moved(3, {4, 6}, {3, 6});  // seat 3 moves a cup of seat 1's sideways
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(5.649);
  EXPECT_EQ(colour(ch->ownerSwatch), c32(kRed));  // the cup is player 1's
  d.advance(0.001);
  EXPECT_EQ(colour(ch->ownerSwatch), c32(kBlue));  // the mover lost
  EXPECT_EQ(currentMatch().board[4][6], 1);
  EXPECT_EQ(currentMatch().board[3][6], 0);
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(currentMatch().knowledge[seat][4][6], seat == 1 ? 1 : 5) << "seat " << seat;
    EXPECT_EQ(currentMatch().knowledge[seat][3][6], 0) << "seat " << seat;
  }
  EXPECT_EQ(currentMatch().lastMove.from.x, 0);
  EXPECT_EQ(currentMatch().lastMove.from.y, 0);
  EXPECT_EQ(currentMatch().lastMove.to.x, 3);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(currentMatch().turnsToSitOut[s], 0);
  EXPECT_FALSE(currentMatch().moveOpen);
  expectBoardSound(1);
  d.advance(3.0);
  EXPECT_FALSE(panelOpen());
}

TEST_F(Challenge, FourSeatFlickerAndASharedColourStillCostsTheChallengersSeat) {
  // Players 2 and 3 share a colour: the verdict goes by seat, so seat 3, which challenged,
  // loses the turn, and seat 2, which wears the same colour, does not.
  start(3);
  matchOptions().colour[3] = kBlue;
  moved(1, {3, 7}, {3, 6});
  press("Button challenge");
  press("Button option 2");  // seat 3
  press("Button challenge2");
  const Color32 players[5] = {{}, kRed, kBlue, kBlue, kYellow};
  const Frame frames[] = {{0.0, 1}, {0.4, 4}, {0.7, 2}, {0.9, 3}, {1.0, 1}, {1.1, 4}, {1.15, 2}, {1.65, 1}};
  double now = 0;
  for (const Frame& f : frames) {
    d.advance(f.at - now);
    now = f.at;
    EXPECT_EQ(colour(ch->ownerSwatch), c32(players[f.player])) << "at " << f.at;
  }
  d.advance(5.65 - now);
  EXPECT_EQ(currentMatch().turnsToSitOut[3], 1);
  EXPECT_EQ(currentMatch().turnsToSitOut[2], 0);
  EXPECT_EQ(panelState().ownerWho, 3);  // the loser's swatch shows the challenger's seat
  expectBoardSound(3);
}

// ---------------------------------------------------------------- computer challenges

TEST_F(Challenge, ComputerChallengeConfirmsAtOnceAndWaitsThreeSecondsMore) {
  start(1, {2, 0, 0, 0});  // player 1 (seats 1, 2) is a computer, Normal
  moved(3, {3, 0}, {3, 1});
  currentMatch().knowledge[1][3][0] = 1;  // seat 1 takes the moved cup for its own
  d.advance(1.999);
  EXPECT_FALSE(panelOpen());
  d.advance(0.001);  // the computers' look, 2.0 s into the countdown: seat 1 challenges
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(currentMatch().challengerSeat, 1);
  EXPECT_FALSE(shown(ch->confirmButton));
  EXPECT_FALSE(shown(ch->cancelButton));
  EXPECT_FALSE(shown(ch->optionFrame[1]));  // confirmed at once
  EXPECT_EQ(ch->optionButton[1]->get<Image>()->color(), colours::kChosen);
  EXPECT_EQ(colour(ch->challengerSwatch), c32(kRed));
  // A person cannot change a computer's choice.
  driver()->pick(2);
  EXPECT_EQ(colour(ch->challengerSwatch), c32(kRed));
  d.advance(2.999);
  EXPECT_FALSE(shown(ch->ownerFrame));
  d.advance(0.001);
  EXPECT_TRUE(shown(ch->ownerFrame));
  EXPECT_EQ(colour(ch->ownerSwatch), c32(kRed));
  d.advance(8.649);
  EXPECT_TRUE(panelOpen());
  EXPECT_TRUE(currentMatch().computerChallenges);
  d.advance(0.001);  // 11.65 s after the panel opened
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 1);
}

TEST_F(Challenge, ComputerChallengeInFourSeatsSelectsItsOption) {
  start(3, {0, 0, 2, 0});
  moved(1, {3, 7}, {3, 6});
  currentMatch().knowledge[3][3][7] = 1;  // seat 3, Normal, takes the moved cup for its own
  d.advance(2.0);
  ASSERT_TRUE(panelOpen());
  ASSERT_EQ(currentMatch().challengerSeat, 3);  // option 2
  EXPECT_EQ(ch->optionButton[1]->get<Image>()->color(), colours::kChosen);
  EXPECT_EQ(ch->optionButton[0]->get<Image>()->color(), colours::kNotChosen);
  EXPECT_EQ(colour(ch->challengerSwatch), c32(kGreen));
  for (bool open : panelState().openToPerson) EXPECT_FALSE(open);
  d.advance(8.65);
  EXPECT_EQ(currentMatch().turnsToSitOut[3], 1);
}

TEST_F(Challenge, ComputerChallengeMatchingNoOptionIsCancelledAtOnce) {
  // The mover's seat is a person by its player's mind but a computer by its level (the two
  // readings part only in a match set up by hand), and its own layer knows the cup: at
  // the look it challenges its own move, and its seat is no option.
  start(3);
  matchOptions().seatLevel[1] = 2;
  moved(1, {3, 7}, {3, 6});
  currentMatch().knowledge[1][3][7] = 1;
  d.advance(2.0);
  EXPECT_EQ(currentMatch().challengerSeat, 1);
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(waitObject());
  EXPECT_TRUE(currentMatch().computerChallenges);  // a cancel leaves it for the next check
  EXPECT_TRUE(currentMatch().moveOpen);
}

// ---------------------------------------------------------------- cancelling

TEST_F(Challenge, CancelDuringTheCountdownPassesTheTurnOnWithoutACountdown) {
  start(1);
  moved(3, {2, 0}, {2, 1});
  press("Button challenge");
  press("Button canel");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(shown("Button challenge"));
  EXPECT_TRUE(waitObject());
  EXPECT_TRUE(turn::boardLocked(currentMatch()));
  EXPECT_TRUE(currentMatch().moveOpen);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(currentMatch().turnsToSitOut[s], 0);
}

TEST_F(Challenge, ConfirmingWithoutAChallengerCancels) {
  start(3);
  moved(1, {3, 7}, {3, 6});
  press("Button challenge");
  press("Button challenge2");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(shown("Button challenge"));
  EXPECT_TRUE(waitObject());
}

TEST_F(Challenge, CancelAfterTheCountdownResumesPlayForTheSeatInTurn) {
  // Seat 3 moves; the seat after it is a person's (two players) or a computer's (four
  // players, with player 1 a person to challenge).
  struct Case {
    int layout;
    std::vector<int> minds;
    bool computer;
    int next;
  };
  for (const Case& c : {Case{1, {0, 0, 0, 0}, false, 1}, Case{3, {0, 0, 0, 2}, true, 4}}) {
    SCOPED_TRACE(c.computer ? "computer next" : "person next");
    start(c.layout, c.minds);
    moved(3, {2, 0}, {2, 1});
    countdownEnded(c.next);
    d.random.strict = false;  // the computer's move draws as it likes
    press("Button challenge");
    driver()->cancel();
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(shown("Button challenge"));
    // A computer seat moves at once, and its move's countdown starts; a person gets the board.
    EXPECT_EQ(status(), c.computer ? "Challenge?\n4" : "Player 1's\nTurn");
    EXPECT_EQ(turn::boardLocked(currentMatch()), c.computer);
    // No wait object passes a person's turn on.
    EXPECT_EQ(currentMatch().lastMove.mover, c.computer ? 4 : 3);
    EXPECT_EQ(waitObject(), c.computer);
  }
}

TEST_F(Challenge, VerdictAfterTheCountdownResumesPlayWithoutAWaitObject) {
  start(3);
  moved(1, {3, 7}, {3, 6});
  countdownEnded(2);
  press("Button challenge");
  press("Button option 3");  // seat 4
  press("Button challenge2");
  d.advance(8.65);
  EXPECT_FALSE(panelOpen());
  EXPECT_FALSE(waitObject());
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_EQ(status(), "Player 2's\nTurn");
  EXPECT_EQ(currentMatch().turnsToSitOut[4], 1);
  // The knowledge had already moved with the cup; the verdict rewrites it at the target.
  for (int seat = 1; seat <= kSeats; ++seat) EXPECT_EQ(currentMatch().knowledge[seat][3][6], seat == 1 ? 1 : 5);
  expectBoardSound(3);
}

// ---------------------------------------------------------------- mended faults

// Only an open move can be challenged: the button does nothing otherwise, and a verdict
// closes the move so the same move cannot be taken back twice.
TEST_F(Challenge, MoveThatIsNotOpenCannotBeChallenged) {
  start(1);
  moved(3, {2, 0}, {2, 1});
  currentMatch().moveOpen = false;  // the button still stands, but the move is closed
  ASSERT_TRUE(shown("Button challenge"));
  press("Button challenge");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(waitObject());
  EXPECT_EQ(status(), "Challenge?\n4");

  // A successful verdict, and then a second press on the same move.
  start(1);
  moved(1, {4, 7}, {4, 6});
  moved(3, {4, 6}, {3, 6});
  countdownEnded(1);
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(8.65);
  ASSERT_FALSE(panelOpen());
  EXPECT_FALSE(shown("Button challenge"));
  driver()->challenge();
  d.frame();
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(currentMatch().board[0][0], 9);
  expectBoardSound(1);
}

// "Has the turn passed?" is asked directly: in two players a served lost turn brings the
// turn back to the mover, which must not read as "not passed yet".
TEST_F(Challenge, TurnBackWithTheMoverAfterALostTurnStillCountsAsPassed) {
  start(1);
  moved(3, {2, 0}, {2, 1});
  currentMatch().turnsToSitOut[1] = 1;
  d.advance(3.2 + 3.0);  // seat 1 sat out its turn, so seat 3 is to move again
  ASSERT_EQ(currentMatch().seatToMove, 3);
  ASSERT_TRUE(currentMatch().advanced);
  press("Button challenge");
  press("Button canel");
  EXPECT_FALSE(waitObject());
  EXPECT_EQ(status(), "Player 2's\nTurn");
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
}

// ---------------------------------------------------------------- whole turns

TEST_F(Challenge, FailedChallengeServesTheLostTurnAndTheMoverMovesAgain) {
  start(1);
  // Seat 3's memory of its own cup has faded and seat 1 doubts it; the verdict must win
  // over both when the turn is passed on (the knowledge transfer follows the verdict).
  currentMatch().knowledge[3][2][0] = 2;
  currentMatch().knowledge[1][2][0] = 3;
  touchMove({2, 0}, {2, 1});
  d.advance(1.0);
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(8.65);
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(status(), "Player 1\nLost a Turn");
  EXPECT_EQ(currentMatch().seatToMove, 1);
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(currentMatch().knowledge[seat][2][1], seat == 3 ? 1 : 5) << "seat " << seat;
    EXPECT_EQ(currentMatch().knowledge[seat][2][0], 0) << "seat " << seat;
  }
  d.advance(2.999);
  EXPECT_EQ(currentMatch().seatToMove, 1);
  d.advance(0.001);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(status(), "Player 2's\nTurn");
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 0);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  expectBoardSound(1);
  touchMove({3, 0}, {3, 1});
  EXPECT_EQ(currentMatch().lastMove.mover, 3);
  EXPECT_TRUE(shown("Button challenge"));
}

TEST_F(Challenge, SuccessfulChallengePassesTheTurnOnWithTheCupBack) {
  start(1);
  touchMove({2, 0}, {2, 1});
  d.advance(4.0);
  touchMove({4, 7}, {4, 6});  // seat 1 brings a cup off its line
  d.advance(4.0);
  touchMove({4, 6}, {3, 6});  // seat 3 moves that cup of seat 1's sideways
  EXPECT_TRUE(currentMatch().moveOpen);
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(8.65);
  EXPECT_EQ(currentMatch().board[4][6], 1);
  EXPECT_EQ(currentMatch().board[3][6], 0);
  expectBoardSound(1);
  EXPECT_EQ(currentMatch().seatToMove, 1);  // the turn passed on: the mover does not move again
  d.advance(0.8);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_EQ(status(), "Player 1's\nTurn");
  for (int seat = 1; seat <= kSeats; ++seat)
    EXPECT_EQ(currentMatch().knowledge[seat][4][6], seat == 1 ? 1 : 5) << "seat " << seat;
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(currentMatch().turnsToSitOut[s], 0);
  touchMove({4, 6}, {4, 5});  // the cup is back where seat 1 can move it
}

TEST_F(Challenge, ComputerChallengesTwoSecondsIntoTheCountdown) {
  start(1, {1, 0, 0, 0});                 // player 1 is Easy
  d.random.queue = {51};                  // its draw on a cup it is sure of: challenge
  touchMove({2, 0}, {3, 1});              // seat 3 moves its own cup
  currentMatch().knowledge[1][2][0] = 1;  // seat 1 takes that cup for its own
  d.advance(1.999);
  EXPECT_FALSE(panelOpen());
  d.advance(0.001);
  ASSERT_TRUE(panelOpen());
  EXPECT_FALSE(waitObject());
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(shown(ch->confirmButton));
  d.advance(11.649);
  EXPECT_TRUE(panelOpen());
  d.random.strict = false;  // the computer's next move draws as it likes
  d.advance(0.001);
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 1);  // the cup was seat 3's own
  EXPECT_EQ(status(), "Player 1\nLost a Turn");
  d.advance(3.0);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  expectBoardSound(1);
}

TEST_F(Challenge, ComputerChallengeAtTheCountdownsEndShowsTheNextTurn) {
  // A person opens and cancels before the computer check has run; the check then runs at
  // the end of the skipped countdown, in the same step as the turn advance. Four players:
  // seat 3 moves, player 4 is a person who may challenge, player 1 is Normal.
  start(3, {2, 0, 0, 0});
  touchMove({3, 0}, {3, 1});  // seat 3 moves its own cup
  currentMatch().knowledge[1][3][0] = 1;
  press("Button challenge");
  EXPECT_FALSE(panelState().openToPerson[0]);  // option 1, seat 1: a computer, no person may pick it
  press("Button option 1");
  press("Button challenge2");  // no challenger: cancelled
  ASSERT_TRUE(panelOpen());    // reopened at once by the computer
  EXPECT_TRUE(currentMatch().computerChallenges);
  EXPECT_EQ(currentMatch().challengerSeat, 1);
  EXPECT_EQ(status(), "Player 4's\nTurn");
  EXPECT_EQ(currentMatch().seatToMove, 4);
  EXPECT_TRUE(currentMatch().advanced);
  d.advance(11.65);
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 1);  // the cup was seat 3's own
  // The person in turn has the board.
  EXPECT_EQ(currentMatch().seatToMove, 4);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  expectBoardSound(3);
}

TEST_F(Challenge, CancelAfterTheCountdownLeavesThePersonInTurnToPlay) {
  start(1);
  touchMove({2, 0}, {2, 1});
  d.advance(3.2 + 0.8);
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_TRUE(shown("Button challenge"));  // still there after the countdown
  press("Button challenge");
  press("Button canel");
  EXPECT_EQ(status(), "Player 1's\nTurn");
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_FALSE(waitObject());
  EXPECT_TRUE(shown("Button challenge"));
  touchMove({4, 7}, {4, 6});
  EXPECT_EQ(currentMatch().lastMove.mover, 1);
}

TEST_F(Challenge, OpeningThePanelCancelsASelection) {
  start(1);
  touchMove({2, 0}, {2, 1});
  d.advance(3.2 + 0.8);
  engine().pointerDownWorld({rules::cellCoord(4), rules::cellCoord(7)});  // seat 1 selects
  d.frame();
  ASSERT_NE(engine().find("blue(Clone)"), nullptr);
  ASSERT_FALSE(engine().findWithTag("green").empty());
  press("Button challenge");
  EXPECT_EQ(engine().find("blue(Clone)"), nullptr);
  EXPECT_TRUE(engine().findWithTag("green").empty());
  EXPECT_TRUE(engine().findWithTag("clicked").empty());
  EXPECT_EQ(engine().findWithTag("unclicked").size(), 6u);
}

TEST_F(Challenge, GoalMoveCannotBeChallenged) {
  start(1);
  moved(3, {3, 0}, {3, 6});  // a cup of seat 3 one step from its goal line
  testing::giveBoard(3);
  touchMove({3, 6}, {2, 7});
  EXPECT_FALSE(currentMatch().moveOpen);
  EXPECT_FALSE(shown("Button challenge"));
  driver()->challenge();
  d.frame();
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(waitObject());
}

TEST_F(Challenge, TurnBackWithTheMoverInRealPlay) {
  // Seat 1 challenges after the countdown and fails: it plays on and keeps its lost turn,
  // which it sits out after seat 3's next move, so the turn comes back to seat 3 while
  // that move is still open. A cancel then must leave seat 3 to play.
  start(1);
  touchMove({2, 0}, {2, 1});
  d.advance(4.0);
  press("Button challenge");
  press("Button option 2");
  press("Button challenge2");
  d.advance(8.65);
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 1);
  EXPECT_EQ(currentMatch().seatToMove, 1);
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  touchMove({4, 7}, {4, 6});
  d.advance(4.0);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  touchMove({3, 0}, {3, 1});
  d.advance(3.2 + 3.0);
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_EQ(currentMatch().turnsToSitOut[1], 0);
  EXPECT_TRUE(currentMatch().moveOpen);
  press("Button challenge");
  press("Button canel");
  EXPECT_EQ(currentMatch().seatToMove, 3);
  EXPECT_FALSE(waitObject());
  EXPECT_FALSE(turn::boardLocked(currentMatch()));
  EXPECT_EQ(status(), "Player 2's\nTurn");
}

}  // namespace
}  // namespace wc
