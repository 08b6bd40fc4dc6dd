// "How to 3": challenges, the goal line's coloured discs and how a match is won.
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designHowTo3(Scene& s) {
  using namespace kit;
  page(s, "How to play 3/3");
  Navigation* go = navigation(s);
  text(nullptr, s, "Text rules",
       "After a move the others have a few seconds to press Challenge! if they think the cup is not the "
       "mover's own. Its owner is shown: if the mover was honest, the challenger misses a turn; if not, the "
       "cup goes back.",
       540, 440, 980, 380, 44, kInk);
  const Color mine{0.38f, 0.38f, 0.38f, 1};
  const Color theirs{0.50f, 0.20f, 0.0f, 1};
  boardPicture(s, "Picture goal", 540, 980, 62,
               {{2, 7, Mark::Disc, mine}, {4, 7, Mark::Disc, mine}, {5, 7, Mark::Disc, theirs}, {3, 5, Mark::Cup}});
  text(nullptr, s, "Text goal",
       "A cup moved into your goal line shows its owner's colour. Your own cup stays there for good; a "
       "rival's cup must be moved on by its owner next turn. Lock all your cups in your goal line to win; "
       "in teams, both partners must finish.",
       540, 1450, 980, 300, 40, kDim);
  navButton(s, go, "Howto2", "Back", 290, 1740, 440, 140, kGrey);
  navButton(s, go, "Menu", "Menu", 790, 1740, 440, 140);

  howToLandscape(s, {"Text rules", "Text goal"}, "Picture goal", "Button Howto2", "Button Menu");
}

}  // namespace wc::scenes
