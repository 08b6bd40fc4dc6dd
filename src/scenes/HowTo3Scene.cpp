// "How to 3": the goal line's discs, locked and revealed cups, challenges and their
// verdicts, the challenge button after the countdown, how a match is won, and what a
// match offers around the board: pausing, leaving, continuing later, sound and motion.
#include "challenge/ChallengePanel.h"
#include "core/MatchRules.h"
#include "core/SeatShape.h"
#include "core/Seats.h"
#include "scenes/BoardPicture.h"
#include "scenes/ChallengePanelArt.h"
#include "scenes/RulesPositions.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {

// The panel as a person sees it after tapping their colour, in the layout of the board
// beside it: in a two-player match player 1 (seat 1) challenges player 2's move (seat 3), the
// other player being the only option. Every shown swatch carries its player's shape.
void challengePicture(Scene& s, const MatchOptions& o, Vec2 at, float scale) {
  using namespace kit;
  const art::PanelObjects p = art::addChallengePanelObjects(s, art::Placement{at, scale}, nullptr);
  p.bg->setName("Picture challenge");
  p.bg->illustration = true;
  const int mover = 3, challenger = 1;
  auto paint = [&](GameObject* swatch, int seat) {
    swatch->get<Image>()->setColor(Color::from32(seats::seatColor(o, seat).value_or(Color32{255, 255, 255, 255})));
    auto* shape = swatch->child(swatch->name() + " shape")->get<Image>();
    shape->setSprite(seats::shapeSprite(seats::playerNumber(seat, o.layout)));
    shape->setEnabled(true);
  };
  paint(p.moverSwatch, mover);
  paint(p.challengerSwatch, challenger);
  const bool one = layoutInfo(o.layout).oneChallenger;
  for (int k = 1; k <= 3; ++k) {
    // With one challenger only the middle option is offered, for the other seat.
    const int seat = one ? (k == 2 ? challenger : 0) : rules::challengeOptionSeat(mover, k);
    p.optionFrame[k - 1]->setActive(seat != 0);
    if (seat == 0) continue;
    paint(p.optionSwatch[k - 1], seat);
    p.optionButton[k - 1]->get<Image>()->setColor(seat == challenger ? colours::kChosen : colours::kNotChosen);
  }
  for (GameObject* hidden : {p.ownerFrame, p.ownerText, p.loserText, p.cancelledText}) hidden->setActive(false);
}

}  // namespace

void designHowTo3(Scene& s) {
  using namespace kit;
  page(s, "How to play 3/3");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  text(nullptr, s, "Text rules",
       "A cup moved into your goal line shows its owner's colour. Your own cup is locked there for good; a "
       "rival's cup must be moved on by its owner next turn. Lock all your cups there to win; in teams, both "
       "partners must finish.",
       540, 365, 1000, 210, 38, kInk);
  // Left: player 2 (bottom) has one cup locked at the top and has just moved player 1's cup
  // into the top row. Right: a challenge in the same two-player match.
  pictureScale(s, 76);
  const MatchOptions two = pages::firstOptions(MatchLayout::TwoPlayers, CupCount::Three);
  const Match goal = pages::goalPosition(two);
  art::addPositionPicture(s, "Picture goal", {275, 775}, {goal, two, {}, {}, {goal.lastMove.from, goal.lastMove.to}});
  challengePicture(s, two, {808, 775}, 0.5f);
  text(nullptr, s, "Text challenge",
       "After a move the others have four seconds to tap Challenge! if they doubt the cup is the mover's. "
       "Tap your colour, then Challenge! again. The owner is shown: an honest mover costs the challenger a "
       "turn, a dishonest one loses the move.",
       540, 1165, 1000, 230, 36, kDim);
  text(nullptr, s, "Text after",
       "After the countdown the button stays until the next move, and still challenges the last move.", 540, 1335, 1000,
       100, 36, kDim);
  text(nullptr, s, "Text match",
       "The pause button stops the clock: Resume, New match or Leave match. Closed the game mid-match? "
       "Continue match on the menu picks it up. Sound and Motion on the menu switch sounds and moving cups "
       "on or off.",
       540, 1530, 1000, 270, 36, kDim);
  navButton(s, go, "Howto2", "Back", 290, 1740, 440, 140, kGrey);
  navButton(s, go, "Menu", "Menu", 790, 1740, 440, 140);

  howToLandscape(s, {"Text rules", "Text challenge", "Text after", "Text match"}, "Picture goal", "Button Howto2",
                 "Button Menu", {"Picture challenge"});
}

}  // namespace wc::scenes
