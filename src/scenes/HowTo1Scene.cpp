// "How to 1": hidden cups, the sides and their players, the corners, the layouts and the
// computer's levels.
#include "scenes/BoardPicture.h"
#include "scenes/LandscapeKit.h"
#include "scenes/RulesPositions.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designHowTo1(Scene& s) {
  using namespace kit;
  page(s, "How to play 1/3");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  text(nullptr, s, "Text rules",
       "All cups look the same, but every cup has an owner. Your cups start on your side, so you know which "
       "are yours. Get them all to the far side: your goal line.",
       540, 355, 1000, 190, 40, kInk);
  // Four players, three cups each, as a match starts: player 3 at the bottom moves first.
  pictureScale(s, 100);
  const MatchOptions options = pages::firstOptions(MatchLayout::FourPlayers, CupCount::Three);
  const Match start = pages::startPosition(options);
  art::addPositionPicture(s, "Picture start", {540, 820}, {start, options, {}, {}, {}});
  text(nullptr, s, "Text caption",
       "Each side has a strip in its player's colour, with the player's number and shape: 1 circle, "
       "2 triangle, 3 square, 4 diamond. The ringed corners say Start and Finish for the player to move; "
       "the rings and the cross take that player's colour.",
       540, 1320, 1000, 230, 38, kDim);
  text(nullptr, s, "Text layouts", "Play with 2 players, 2 teams of 2 or 4 players, 3 or 6 cups each.", 540, 1495, 1000,
       100, 38, kDim);
  text(nullptr, s, "Text levels",
       "A player may be the computer: Easy, Normal, Hard or Expert. Expert: reads the others' moves and bluffs", 540,
       1605, 1000, 100, 36, kDim);
  // Three in a row, 8 CSS pixels apart on the smallest phone.
  navButton(s, go, "Menu", "Menu", 170, 1740, 320, 140, kGrey);
  // A guided first match, to try a move, a challenge and a reveal.
  button(nullptr, s, "Button tutorial", "Learn to play", 540, 1740, 360, 140,
         std::bind_front(&Navigation::toTutorial, go), kGreen, 44);
  navButton(s, go, "Howto2", "Next", 910, 1740, 320, 140);

  howToLandscape(s, {"Text rules", "Text caption", "Text layouts", "Text levels"}, "Picture start", "Button Menu",
                 "Button Howto2");
  // The texts fill the left column to its foot: the three buttons share the right half's row,
  // 8 CSS pixels apart on the smallest phone.
  place(named(s, "Button Menu"), 1050, 985, 210, 150);
  place(named(s, "Button tutorial"), 1370, 985, 360, 150);
  place(named(s, "Button Howto2"), 1739, 985, 320, 150);
}

}  // namespace wc::scenes
