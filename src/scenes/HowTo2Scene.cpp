// "How to 2": moving any cup, steps and chains of jumps, the last move's trace and the
// hint line under the board.
#include "core/Reach.h"
#include "scenes/BoardPicture.h"
#include "scenes/RulesPositions.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designHowTo2(Scene& s) {
  using namespace kit;
  page(s, "How to play 2/3");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  text(nullptr, s, "Text rules",
       "On your turn move any cup that is not locked: yours or anybody's. A cup steps one cell forward, "
       "diagonally forward or sideways, never back. It may jump over a cup next to it onto the empty cell "
       "behind, and keep jumping.",
       540, 380, 1000, 250, 40, kInk);
  // Two players: player 1 (top) has just stepped down the middle; player 2 (bottom) has
  // picked up a cup that can step, or jump twice up the middle.
  pictureScale(s, 100);
  const MatchOptions options = pages::firstOptions(MatchLayout::TwoPlayers, CupCount::Three);
  pages::MovePosition position = pages::movePosition(options);
  Match& m = position.match;
  const std::vector<Cell> targets = rules::personTargets(m.board, position.chosen, m.seatToMove);
  art::addPositionPicture(s, "Picture move", {540, 850},
                          {m, options, position.chosen, targets, {m.lastMove.from, m.lastMove.to}});
  text(nullptr, s, "Text caption",
       "Tap a cup: a blue ring marks it and green marks show where it can go, here a step or two jumps up "
       "the middle. Tap the cup again to choose another.",
       540, 1290, 1000, 150, 36, kDim);
  text(nullptr, s, "Text trace",
       "The last move stays marked until the next one: a ring where the cup stood and a line along its way, "
       "in the mover's colour.",
       540, 1450, 1000, 110, 36, kDim);
  text(nullptr, s, "Text hint", "When a tap does nothing, the line under the board says why.", 540, 1590, 1000, 70, 36,
       kDim);
  navButton(s, go, "Howto1", "Back", 290, 1740, 440, 140, kGrey);
  navButton(s, go, "Howto3", "Next", 790, 1740, 440, 140);

  howToLandscape(s, {"Text rules", "Text caption", "Text trace", "Text hint"}, "Picture move", "Button Howto1",
                 "Button Howto3");
}

}  // namespace wc::scenes
