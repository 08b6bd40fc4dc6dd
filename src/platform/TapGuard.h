#pragma once
// Which touches from a real screen reach the game. One finger at a time: a second finger
// that goes down while another is down presses nothing. And a tap meant for one screen never
// presses the next: no button is pressed by a finger that went down before the shown buttons
// changed, nor for a moment after they changed, and for a longer moment at the place of the
// tap before the change, where the second tap of a slow double tap lands. A new screen holds
// its board (what lies under no button) to the same rule, so a double tap on a button that
// opens a match does not touch a cell.
#include <cstdint>
#include <optional>
#include <vector>

#include "Vec.h"

namespace wc {

class TapGuard {
 public:
  static constexpr std::int64_t kSettleMicros = 300000;     // anywhere
  static constexpr std::int64_t kSamePlaceMicros = 400000;  // near the last tap before the change
  // "Near": within a fingertip's width and a little, in canvas pixels (a phone shows about 0.36
  // CSS px to one, so about 55 CSS px); the next button along a column is further away.
  static constexpr float kSamePlacePixels = 150;
  static constexpr int kMouse = -1;  // the mouse is one pointer, never a second finger

  // A pointer went down; false if another finger is down already. The same finger
  // reported down again was lifted without our hearing of it.
  bool down(int pointer);
  void up(int pointer);
  void lost() { fingers_.clear(); }  // every finger counts as lifted (focus lost)

  // The shown buttons, as a signature, at engine time `now`. A change starts the settle
  // time again, but the first screen has nothing before it to carry a tap over.
  void buttonsShown(std::uint64_t signature, std::int64_t now);
  // Whether a tap that went down at engine time `at` on canvas point `place` may press a
  // button; either way it is the last tap from now on.
  bool mayPress(std::int64_t at, Vec2 place);
  // A new screen at engine time `now`; the first has nothing before it.
  void sceneShown(std::int64_t now);
  // Whether such a tap that hits no button may touch what lies below (the board).
  bool mayTouch(std::int64_t at, Vec2 place);
  void reset();

 private:
  struct Change {
    std::optional<std::int64_t> at;
    std::optional<Vec2> tapBefore;  // the last tap before it
  };
  static bool allows(const Change& change, std::int64_t at, Vec2 place);

  std::vector<int> fingers_;
  bool seen_ = false, sceneSeen_ = false;
  std::uint64_t signature_ = 0;
  Change buttons_, scene_;       // the last change of the shown buttons, of the screen
  std::optional<Vec2> lastTap_;  // the last tap that reached the game
};

}  // namespace wc
