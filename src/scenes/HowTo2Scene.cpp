// "How to 2": moving, including somebody else's cup, and chains of jumps.
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designHowTo2(Scene& s) {
  using namespace kit;
  page(s, "How to play 2/3");
  Navigation* go = navigation(s);
  text(nullptr, s, "Text rules",
       "On your turn move any cup that is not locked: yours or anybody's. A cup steps one cell forward, "
       "diagonally forward or sideways, never back. It may also jump over a cup next to it onto the empty cell "
       "behind, and keep jumping.",
       540, 430, 980, 360, 44, kInk);
  // Bottom player's turn: the selected cup can step to three cells, or jump twice.
  boardPicture(s, "Picture move", 540, 1000, 70,
               {{3, 2, Mark::Selected},
                {3, 3, Mark::Cup},
                {3, 5, Mark::Cup},
                {5, 4, Mark::Cup},
                {2, 3, Mark::Target},
                {4, 3, Mark::Target},
                {2, 2, Mark::Target},
                {4, 2, Mark::Target},
                {3, 4, Mark::Target},
                {3, 6, Mark::Target}});
  text(nullptr, s, "Text caption",
       "Tap a cup (blue) to see where it can go, then tap a green mark. Here it jumps over one cup, then "
       "over another. Tap the cup again to choose another.",
       540, 1430, 980, 220, 38, kDim);
  navButton(s, go, "Howto1", "Back", 290, 1740, 440, 140, kGrey);
  navButton(s, go, "Howto3", "Next", 790, 1740, 440, 140);

  howToLandscape(s, {"Text rules", "Text caption"}, "Picture move", "Button Howto1", "Button Howto3");
}

}  // namespace wc::scenes
