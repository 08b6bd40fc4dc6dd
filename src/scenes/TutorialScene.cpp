// "Tutorial": the guided first match. A real two-player match of three cups on the real
// board, the person at the bottom (seat 3) against a computer (seat 1) whose moves are
// scripted and whose draws are fixed; the turn machine and the rules run it unchanged. One
// instruction at a time walks through a move and its countdown, a challenge of the computer's
// move of the person's cup with its verdict, a chain of jumps into the goal line, where the
// cup is locked, and a cup of the computer's revealed there, which it must then move.
#include "core/GuidedMatch.h"
#include "core/HintLine.h"
#include "core/MatchDriver.h"
#include "core/MatchSetup.h"
#include "challenge/ChallengePanel.h"
#include "scenes/LandscapeKit.h"
#include "scenes/MatchScreen.h"
#include "scenes/RulesPositions.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {

constexpr int kPerson = 3;    // at the bottom, player 2
constexpr int kComputer = 1;  // at the top, player 1

// The computer's draws: never asked for (its moves are scripted, and at its level a
// challenge needs none), and the same every time if they were.
struct FixedDraws final : Draws {
  int draw() override { return 50; }
};

PlannedMove computerMove(Cell from, Cell to) { return PlannedMove{from, to, {from, to}}; }

// The computer's moves, in order: one of the person's cups taken sideways (challenged and
// taken back), its cups down towards the person, two of them where the person's chain jumps
// over them, and last its revealed cup moved out of the person's goal line.
std::vector<PlannedMove> computerMoves() {
  return {computerMove({3, 1}, {2, 1}), computerMove({4, 7}, {4, 6}), computerMove({4, 6}, {4, 5}),
          computerMove({5, 7}, {5, 6}), computerMove({4, 5}, {4, 4}), computerMove({4, 4}, {4, 3}),
          computerMove({4, 7}, {4, 6})};
}

using K = GuideStep::Kind;
using U = GuideStep::Until;

GuideStep touch(Cell c, const char* text) { return {K::Touch, text, c}; }
GuideStep watch(U until, const char* text) { return {K::Watch, text, {}, 0, until}; }

std::vector<GuideStep> steps() {
  const char* wait = "Now the computer moves. Wait for your turn.";
  const char* up = "Move this cup one cell up: tap it, then the green mark in the frame.";
  return {
      touch({3, 0}, "Your cups start at the bottom. Tap the cup in the yellow frame."),
      touch({3, 1}, "The green marks show where it can go. Tap the one in the frame."),
      watch(U::ComputerMoved, "For a moment the others may challenge your move. Then the computer moves."),
      {K::Challenge, "The computer moved one of your cups! Tap Challenge!"},
      {K::Pick, "Who challenges? Tap your colour.", {}, 2},
      {K::Confirm, "Now tap Challenge! to confirm."},
      watch(U::PersonToMove, "The owner is shown: the cup is yours, so the computer's move is taken back."),
      touch({3, 1}, up),
      touch({3, 2}, up),
      watch(U::PersonToMove, wait),
      touch({3, 2}, up),
      touch({3, 3}, up),
      watch(U::PersonToMove, wait),
      touch({2, 0}, "Any of your cups may move. Move this one up."),
      touch({2, 1}, "Any of your cups may move. Move this one up."),
      watch(U::PersonToMove, wait),
      touch({4, 0}, "Cups also step diagonally forward, or sideways. Move this one diagonally."),
      touch({5, 1}, "Cups also step diagonally forward, or sideways. Move this one diagonally."),
      watch(U::PersonToMove, wait),
      touch({3, 3}, "A cup may jump over the cup next to it, and keep jumping. Tap this cup."),
      touch({5, 7}, "Jump twice: tap the green mark in the top row, your goal line."),
      watch(U::PersonToMove, "Your own cup is now locked in your goal line. Lock all three to win."),
      touch({5, 6}, "You may move any cup, even the computer's. Tap this one."),
      touch({4, 7}, "Move it into your goal line."),
      watch(U::ComputerMoved, "It shows its owner's colour there: the computer must move that cup next."),
  };
}

// The instruction, the frame and the way out.
void addGuide(Scene& s, Match& m, MatchScreen& screen) {
  using namespace kit;
  static FixedDraws draws;
  auto* guide = s.add("Tutorial script")->add<GuidedMatch>(m, steps(), kPerson, kComputer);
  guide->text = text(nullptr, s, "Text tutorial", "", 410, 95, 780, 170, 40, kInk, true)->get<Text>();
  GameObject* focus = s.add("Tutorial focus", true);
  for (const char* bar : {"Tutorial focus top", "Tutorial focus bottom", "Tutorial focus left", "Tutorial focus right"})
    image(focus, s, bar, 0, 0, 1, 1, kButton);
  focus->setActive(false);
  guide->focus = focus;
  guide->hint = screen.hint;
  guide->challengeButton = screen.setup->challengeButton;
  for (int i = 0; i < 3; ++i) guide->optionButton[i] = screen.panel->optionButton[i];
  guide->confirmButton = screen.panel->confirmButton;
  guide->finished = [] { engine().loadScene("Menu"); };
  button(nullptr, s, "Button skip tutorial", "Skip", 945, 95, 240, 130, std::bind_front(&GuidedMatch::skip, guide),
         kGrey, 44);
  // Back leaves the guided match as Skip does.
  backKey(s, std::bind_front(&GuidedMatch::skip, guide));

  screen.driver->saves = false;  // a saved match of the player's own stays as it is
  screen.driver->draws = &draws;
  screen.driver->allows = std::bind_front(&GuidedMatch::allows, guide);
  screen.driver->changed = std::bind_front(&GuidedMatch::changed, guide);
}

}  // namespace

void designTutorial(Scene& s, Match& m, MatchOptions& o) {
  o = pages::firstOptions(MatchLayout::TwoPlayers, CupCount::Three);
  o.mind[1] = 2;  // player 1, at the top, a Normal computer; player 2 a person
  o.mind[2] = kHuman;
  for (int seat = 1; seat <= kSeats; ++seat) o.seatLevel[seat] = seat == kComputer ? 2 : kHuman;
  m = Match{};
  m.scriptedMoves = computerMoves();

  MatchScreen screen = addMatchScreen(s, m, o, false);
  addGuide(s, m, screen);
  finishMatchScreen(s, screen);
  using namespace kit;
  place(named(s, "Text tutorial"), 1488, 460, 820, 150);
  place(named(s, "Button skip tutorial"), 1800, 75);
}

}  // namespace wc::scenes
