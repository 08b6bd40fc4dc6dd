// "Tutorial": the guided first match. A real two-player match of three cups on the real
// board, the person at the bottom (seat 3) against a computer (seat 1) whose moves are
// scripted and whose draws are fixed; the turn machine and the rules run it unchanged. One
// instruction at a time walks through a move and its countdown, a challenge of the computer's
// move of the person's cup with its verdict, a chain of jumps into the goal line, where the
// cup is locked, and a cup of the computer's revealed there, which it must then move.
#include "challenge/ChallengePanel.h"
#include "core/GuidedMatch.h"
#include "core/HintLine.h"
#include "core/MatchDriver.h"
#include "core/MatchSetup.h"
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

// The computer's moves, in order: one of the person's cups taken sideways (challenged and
// taken back), its cups down towards the person, two of them where the person's chain jumps
// over them, and last its revealed cup moved out of the person's goal line.
constexpr Cell kComputerMoves[][2] = {{{3, 1}, {2, 1}}, {{4, 7}, {4, 6}}, {{4, 6}, {4, 5}}, {{5, 7}, {5, 6}},
                                      {{4, 5}, {4, 4}}, {{4, 4}, {4, 3}}, {{4, 7}, {4, 6}}};

using K = GuideStep::Kind;
using U = GuideStep::Until;
constexpr const char* kWait = "Now the computer moves. Wait for your turn.";
constexpr const char* kUp = "Move this cup one cell up: tap it, then the green mark in the frame.";
constexpr const char* kAny = "Any of your cups may move. Move this one up.";
constexpr const char* kDiagonal = "Cups also step diagonally forward, or sideways. Move this one diagonally.";

constexpr GuideStep kSteps[] = {
    {K::Touch, "Your cups start at the bottom. Tap the cup in the yellow frame.", {3, 0}},
    {K::Touch, "The green marks show where it can go. Tap the one in the frame.", {3, 1}},
    {K::Watch, "For a moment the others may challenge your move. Then the computer moves.", {}, 0, U::ComputerMoved},
    {K::Challenge, "The computer moved one of your cups! Tap Challenge!"},
    {K::Pick, "Who challenges? Tap your colour.", {}, 2},
    {K::Confirm, "Now tap Challenge! to confirm."},
    {K::Watch, "The owner is shown: the cup is yours, so the computer's move is taken back."},
    {K::Touch, kUp, {3, 1}},
    {K::Touch, kUp, {3, 2}},
    {K::Watch, kWait},
    {K::Touch, kUp, {3, 2}},
    {K::Touch, kUp, {3, 3}},
    {K::Watch, kWait},
    {K::Touch, kAny, {2, 0}},
    {K::Touch, kAny, {2, 1}},
    {K::Watch, kWait},
    {K::Touch, kDiagonal, {4, 0}},
    {K::Touch, kDiagonal, {5, 1}},
    {K::Watch, kWait},
    {K::Touch, "A cup may jump over the cup next to it, and keep jumping. Tap this cup.", {3, 3}},
    {K::Touch, "Jump twice: tap the green mark in the top row, your goal line.", {5, 7}},
    {K::Watch, "Your own cup is now locked in your goal line. Lock all three to win."},
    {K::Touch, "You may move any cup, even the computer's. Tap this one.", {5, 6}},
    {K::Touch, "Move it into your goal line.", {4, 7}},
    {K::Watch, "It shows its owner's colour there: the computer must move that cup next.", {}, 0, U::ComputerMoved},
};

// The instruction, the frame and the way out.
void addGuide(Scene& s, Match& m, MatchScreen& screen) {
  using namespace kit;
  static FixedDraws draws;
  auto* guide = s.add("Tutorial script")->add<GuidedMatch>(m, kSteps, kPerson, kComputer);
  guide->text = text(nullptr, s, "Text tutorial", "", 370, 105, 700, 200, 36, kInk, true)->get<Text>();
  GameObject* focus = s.add("Tutorial focus", true);
  for (const char* bar : {"Tutorial focus top", "Tutorial focus bottom", "Tutorial focus left", "Tutorial focus right"})
    image(focus, s, bar, 0, 0, 1, 1, kButton);
  focus->setActive(false);
  guide->focus = focus;
  guide->hint = screen.hint;
  guide->challengeButton = screen.setup->challengeButton;
  for (int i = 0; i < 3; ++i) guide->optionFrame[i] = screen.panel->optionFrame[i];
  guide->confirmButton = screen.panel->confirmButton;
  guide->finished = [] { engine().loadScene("Menu"); };
  button(nullptr, s, "Button skip tutorial", "Skip", 900, 95, 340, 130, std::bind_front(&GuidedMatch::skip, guide),
         kGrey, 36);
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
  for (const auto& [from, to] : kComputerMoves) m.scriptedMoves.push_back(PlannedMove{from, to, {from, to}});

  MatchScreen screen = addMatchScreen(s, m, o, false);
  addGuide(s, m, screen);
  finishMatchScreen(s, screen);
  using namespace kit;
  // The status a little lower than in a match, clear of the skip button above it.
  place(named(s, "Text Status"), 1488, 265, 820, 300);
  place(named(s, "Text tutorial"), 1488, 485, 820, 150);
  place(named(s, "Button skip tutorial"), 1745, 85);
}

}  // namespace wc::scenes
