// "How to 1": what the game is about: hidden cups and the race to the far edge.
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designHowTo1(Scene& s) {
  using namespace kit;
  page(s, "How to play 1/3");
  Navigation* go = navigation(s);
  text(nullptr, s, "Text rules",
       "All cups look the same, but every cup has an owner. At the start your cups stand on your own edge "
       "of the board, so you know which ones are yours. Get all of them to the opposite edge, your goal line.",
       540, 430, 980, 360, 44, kInk);
  // The four-player start with three cups each; the dark corners are out of play.
  std::vector<Mark> start;
  for (int x : {3, 4, 5}) start.push_back({x, 7, Mark::Cup});
  for (int x : {2, 3, 4}) start.push_back({x, 0, Mark::Cup});
  for (int y : {3, 4, 5}) start.push_back({0, y, Mark::Cup});
  for (int y : {2, 3, 4}) start.push_back({7, y, Mark::Cup});
  boardPicture(s, "Picture start", 540, 1000, 70, start);
  text(nullptr, s, "Text caption",
       "Four players, three cups each. Bottom plays up, top plays down, left plays right, right plays left. "
       "The dark corners are out of play.",
       540, 1410, 980, 180, 38, kDim);
  text(nullptr, s, "Text layouts",
       "Play with 2 players, 2 teams of 2 or 4 players, 3 or 6 cups each.", 540, 1570, 980, 100, 38, kDim);
  navButton(s, go, "Menu", "Menu", 290, 1740, 440, 140, kGrey);
  navButton(s, go, "Howto2", "Next", 790, 1740, 440, 140);

  howToLandscape(s, {"Text rules", "Text caption", "Text layouts"}, "Picture start", "Button Menu",
                 "Button Howto2");
}

}  // namespace wc::scenes
